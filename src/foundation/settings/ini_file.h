#pragma once

#include <QString>

namespace tn {

// A plain INI text file: "[section]" lines, then "key=value" lines. Section and key names
// compare case-insensitively. Every read looks at the file as it is on disk and every write
// replaces the file at once, so all roads to one file see each other's writes. A write changes
// only its own line and keeps every other line byte for byte; what it writes is UTF-8. A file
// that is not valid UTF-8 is read in the Korean code page (CP949), line by line, and rewritten
// in UTF-8 by its first write when that loses nothing.
class IniFile
{
public:
    // Values are read without the blanks around them, or as they stand after the "=". A value
    // in double quotes gives the text inside them either way.
    enum class Blanks
    {
        Trim,
        Keep,
    };

    explicit IniFile(QString path);

    const QString& path() const { return m_path; }

    // The stored value, or def when the file, the section or the key is missing (or the file
    // cannot be read).
    QString value(const QString& section, const QString& key, const QString& def = {},
                  Blanks blanks = Blanks::Trim) const;
    bool contains(const QString& section, const QString& key) const;

    // Stores the value, creating the file and the section when needed. False when the file
    // could not be written, and when an existing file could not be read: it is left as it is
    // (and the failure logged) rather than replaced by a file that holds only this key.
    bool setValue(const QString& section, const QString& key, const QString& value);

private:
    QString m_path;
};

} // namespace tn
