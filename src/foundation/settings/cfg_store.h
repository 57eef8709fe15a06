#pragma once

#include <QString>

namespace tn {

// The settings component: keys of one INI file plus a few text and number utilities.
// gCfg stays on the configuration file; gUtil is switched to the patch files for a moment
// by the self-update.
class CfgStore
{
public:
    const QString& FileName() const { return m_fileName; }
    void setFileName(const QString& path);

    QString ReadValue(const QString& section, const QString& key, const QString& def) const;
    // The value as it stands after the "=", blanks around it included (printer names).
    QString ReadRawValue(const QString& section, const QString& key, const QString& def) const;
    int ReadValue(const QString& section, const QString& key, int def) const;
    void WriteValue(const QString& section, const QString& key, const QString& value) const;
    void WriteValue(const QString& section, const QString& key, int value) const;

    // Error reports that a few procedures hand here instead of the main log.
    void ReportError(const QString& text, int kind = 3, int target = 2) const;

    static QString TrimNull(const QString& text);
    static int AnsiLen(const QString& text);
    static QString AnsiLeft(const QString& text, int n);
    static double RoundTo(double value, int digits);

private:
    QString m_fileName;
};

inline CfgStore gCfg;
inline CfgStore gUtil;

// The configuration file, program folder + "\Tnhall.cfg".
QString configFilePath();

// The private-profile road to an INI file. ReadINI returns at most 254 characters, as the
// 255-character buffer of the original allowed.
void WriteINI(const QString& section, const QString& key, const QString& value, const QString& file);
QString ReadINI(const QString& section, const QString& key, const QString& file);

// Set/WaittingTableYN of the configuration file: how parties are received, as the waiting
// settings last wrote it ("Y": seated at a table by the staff; "N": each view keeps only its
// own states); "" when it was never written. The board and the entry windows read it here.
QString waitingTableYN();

} // namespace tn
