/*
 * Reads and writes settings in INI files, either through a CfgStore that remembers one resolved
 * path or through free functions that take the file with each call. A store needs setFileName
 * first: until then reads return the caller's default and writes only log a failure. Each access
 * builds its own IniFile, so the store holds nothing but the path.
 */
#include "foundation/cfg_store.h"

#include "foundation/code_page.h"
#include "foundation/conversions.h"
#include "foundation/ini_file.h"
#include "foundation/log.h"
#include "foundation/paths.h"

#include <cmath>

namespace tn {

void CfgStore::setFileName(const QString& path)
{
    m_fileName = resolvePath(path);
}

QString CfgStore::ReadValue(const QString& section, const QString& key, const QString& def) const
{
    if (m_fileName.isEmpty())
        return def;
    return IniFile(m_fileName).value(section, key, def);
}

int CfgStore::ReadValue(const QString& section, const QString& key, int def) const
{
    if (m_fileName.isEmpty())
        return def;
    const IniFile file(m_fileName);
    // The default covers a missing key only. A key that exists goes through CLngEx whatever its
    // text is.
    if (!file.contains(section, key))
        return def;
    return CLngEx(file.value(section, key));
}

void CfgStore::WriteValue(const QString& section, const QString& key, const QString& value) const
{
    if (m_fileName.isEmpty() || !IniFile(m_fileName).setValue(section, key, value))
        MsgLog(QStringLiteral("CfgStore.WriteValue ... 저장 실패: [") + section + QStringLiteral("] ") + key);
}

void CfgStore::WriteValue(const QString& section, const QString& key, int value) const
{
    WriteValue(section, key, QString::number(value));
}

void CfgStore::ReportError(const QString& text, int, int) const
{
    MsgLog(text);
}

QString CfgStore::TrimNull(const QString& text)
{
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
    // With digits 2, 1.234 becomes 123.4, then 123, then 1.23. Halves round away from zero, and
    // negative digits round left of the point: 127 with -1 gives 130.
    const double scale = std::pow(10.0, digits);
    return std::round(value * scale) / scale;
}

QString configFilePath()
{
    return programPath(QStringLiteral("Tnhall.cfg"));
}

void WriteINI(const QString& section, const QString& key, const QString& value, const QString& file)
{
    IniFile(resolvePath(file)).setValue(section, key, value);
}

QString ReadINI(const QString& section, const QString& key, const QString& file)
{
    // The result is cut to 254 QString characters, not bytes, so longer values come back
    // shortened.
    return IniFile(resolvePath(file)).value(section, key).left(254);
}

} // namespace tn
