#pragma once

#include <QString>

namespace tn {

// A plain INI text file (UTF-8): "[section]" lines, then "key=value" lines. Section and key
// names compare case-insensitively. Every read looks at the file as it is on disk and every
// write replaces the file at once, so all roads to one file see each other's writes.
class IniFile
{
public:
    explicit IniFile(QString path);

    const QString& path() const { return m_path; }

    // The stored value, or def when the file, the section or the key is missing.
    QString value(const QString& section, const QString& key, const QString& def = {}) const;
    bool contains(const QString& section, const QString& key) const;

    // Stores the value, creating the file and the section when needed. False when the file
    // could not be written.
    bool setValue(const QString& section, const QString& key, const QString& value);

private:
    QString m_path;
};

} // namespace tn
