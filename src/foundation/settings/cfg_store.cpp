/*
 * Reads and writes single keys of INI files, either through a store object that remembers one path
 * or through free functions given a path with each call. Both roads resolve the path and build a
 * short-lived IniFile for that one access, so no file content is held between calls. A store whose
 * path is empty answers reads with the caller's default and logs writes as failed.
 */
#include "foundation/settings/cfg_store.h"

#include "foundation/text/code_page.h"
#include "foundation/text/conversions.h"
#include "foundation/log.h"
#include "foundation/paths.h"
#include "foundation/settings/ini_file.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>

namespace tn {

namespace {
// "\Tnhall.cfg" and "\tnhall.cfg" name one file. An existing file is found whatever the case of
// its name (the path is resolved again at every access, since another road may have created
// it meanwhile); a configuration file that does not exist yet is always created as
// "Tnhall.cfg", so whichever road writes first, the other one finds it.
QString settingsPath(const QString& path)
{
    const QString resolved = resolvePath(path);
    const QFileInfo info(resolved);
    if (!info.exists() && info.fileName().compare(QLatin1String("Tnhall.cfg"), Qt::CaseInsensitive) == 0)
        return info.dir().filePath(QStringLiteral("Tnhall.cfg"));
    return resolved;
}
} // namespace

void CfgStore::setFileName(const QString& path)
{
    // The resolved path is kept, so FileName() may differ from the text passed in. Each access
    // resolves it once more.
    m_fileName = settingsPath(path);
}

QString CfgStore::ReadValue(const QString& section, const QString& key, const QString& def) const
{
    if (m_fileName.isEmpty())
        return def;
    return IniFile(settingsPath(m_fileName)).value(section, key, def);
}

QString CfgStore::ReadRawValue(const QString& section, const QString& key, const QString& def) const
{
    if (m_fileName.isEmpty())
        return def;
    return IniFile(settingsPath(m_fileName)).value(section, key, def, IniFile::Blanks::Keep);
}

int CfgStore::ReadValue(const QString& section, const QString& key, int def) const
{
    if (m_fileName.isEmpty())
        return def;
    const IniFile file(settingsPath(m_fileName));
    // value() alone cannot tell a missing key from an empty one, so presence is checked first.
    // Only a missing key yields def; a present one goes through CLngEx whatever its text.
    if (!file.contains(section, key))
        return def;
    return CLngEx(file.value(section, key));
}

void CfgStore::WriteValue(const QString& section, const QString& key, const QString& value) const
{
    // An empty path short-circuits the test, so an unset store logs the failure without touching a
    // file.
    if (m_fileName.isEmpty() || !IniFile(settingsPath(m_fileName)).setValue(section, key, value))
        MsgLog(QStringLiteral("CfgStore.WriteValue ... 저장 실패: [") + section + QStringLiteral("] ") + key);
}

void CfgStore::WriteValue(const QString& section, const QString& key, int value) const
{
    WriteValue(section, key, QString::number(value));
}

void CfgStore::ReportError(const QString& text, int, int) const
{
    // The two numbers have no influence here: every report goes to MsgLog.
    MsgLog(text);
}

QString CfgStore::TrimNull(const QString& text)
{
    // "ab", NUL, "cd" gives "ab"; a text that starts with NUL gives an empty one.
    const qsizetype nul = text.indexOf(QChar(0));
    return nul < 0 ? text : text.left(nul);
}

int CfgStore::AnsiLen(const QString& text)
{
    return tn::AnsiLen(text);
}

QString CfgStore::AnsiLeft(const QString& text, int n)
{
    return tn::AnsiLeft(text, n);
}

double CfgStore::RoundTo(double value, int digits)
{
    // Digits may be negative: 1234 with -2 becomes 12.34, then 12, then 1200. std::round takes
    // halves away from zero, so -2.5 with 0 digits gives -3.
    const double scale = std::pow(10.0, digits);
    return std::round(value * scale) / scale;
}

QString configFilePath()
{
    return programPath(QStringLiteral("Tnhall.cfg"));
}

void WriteINI(const QString& section, const QString& key, const QString& value, const QString& file)
{
    IniFile(settingsPath(file)).setValue(section, key, value);
}

QString ReadINI(const QString& section, const QString& key, const QString& file)
{
    return IniFile(settingsPath(file)).value(section, key).left(254);
}

QString waitingTableYN()
{
    return ReadINI(QStringLiteral("Set"), QStringLiteral("WaittingTableYN"), programPath(QStringLiteral("\\tnhall.cfg")));
}

} // namespace tn
