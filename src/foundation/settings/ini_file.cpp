#include "foundation/settings/ini_file.h"

#include "foundation/log.h"
#include "foundation/service/code_page.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringList>

#include <optional>

namespace tn {

namespace {
// The text of the file as lines; no lines for a missing file, nothing for a file that exists but
// cannot be read. A file that is not valid UTF-8 is read in the Korean code page, as a file
// carried over from a Windows counter is written.
std::optional<QStringList> readLines(const QString& path, QString* error = nullptr)
{
    QFile file(path);
    if (!file.exists())
        return QStringList();
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return std::nullopt;
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        if (error)
            *error = file.errorString();
        return std::nullopt;
    }
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    if (utf8.hasError())
        text = fromCp949(bytes);
    text.remove(QLatin1Char('\r'));
    return text.split(QLatin1Char('\n'));
}

std::optional<QString> sectionName(const QString& line)
{
    const QString trimmed = line.trimmed();
    if (trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']')))
        return trimmed.mid(1, trimmed.size() - 2).trimmed();
    return std::nullopt;
}

// Splits "key=value"; comments and lines without "=" give nothing.
bool splitEntry(const QString& line, QString* key, QString* value, IniFile::Blanks blanks = IniFile::Blanks::Trim)
{
    const QString trimmed = line.trimmed();
    if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char(';')))
        return false;
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq < 0)
        return false;
    *key = line.left(eq).trimmed();
    if (value) {
        const QString raw = line.mid(eq + 1);
        *value = raw.trimmed();
        // A value in double quotes keeps the blanks inside them.
        if (value->size() >= 2 && value->startsWith(QLatin1Char('"')) && value->endsWith(QLatin1Char('"')))
            *value = value->mid(1, value->size() - 2);
        else if (blanks == IniFile::Blanks::Keep)
            *value = raw;
    }
    return true;
}

std::optional<QString> lookup(const QString& path, const QString& section, const QString& key,
                              IniFile::Blanks blanks = IniFile::Blanks::Trim)
{
    bool inSection = false;
    const QStringList lines = readLines(path).value_or(QStringList());
    for (const QString& line : lines) {
        if (auto name = sectionName(line)) {
            inSection = name->compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        QString k;
        QString v;
        if (inSection && splitEntry(line, &k, &v, blanks) && k.compare(key, Qt::CaseInsensitive) == 0)
            return v;
    }
    return std::nullopt;
}
} // namespace

IniFile::IniFile(QString path)
    : m_path(std::move(path))
{
}

QString IniFile::value(const QString& section, const QString& key, const QString& def, Blanks blanks) const
{
    return lookup(m_path, section, key, blanks).value_or(def);
}

bool IniFile::contains(const QString& section, const QString& key) const
{
    return lookup(m_path, section, key).has_value();
}

bool IniFile::setValue(const QString& section, const QString& key, const QString& value)
{
    QString error;
    std::optional<QStringList> read = readLines(m_path, &error);
    if (!read) {
        // Writing now would replace every other key of the file with this one.
        MsgLog(QStringLiteral("IniFile ... 읽을 수 없는 파일이라 저장하지 않음: ") + m_path + QStringLiteral(" [")
               + section + QStringLiteral("] ") + key + QStringLiteral(" (") + error + QStringLiteral(")"));
        return false;
    }
    QStringList lines = std::move(*read);
    while (!lines.isEmpty() && lines.constLast().trimmed().isEmpty())
        lines.removeLast();

    QString flat = value;
    flat.replace(QLatin1String("\r\n"), QLatin1String(" "));
    flat.replace(QLatin1Char('\n'), QLatin1Char(' '));
    // Blanks around a value, or quotes around it, would be lost on reading: quote it.
    const bool quote = flat != flat.trimmed()
        || (flat.size() >= 2 && flat.startsWith(QLatin1Char('"')) && flat.endsWith(QLatin1Char('"')));
    const QString entry = key + QLatin1Char('=') + (quote ? QLatin1Char('"') + flat + QLatin1Char('"') : flat);

    qsizetype sectionStart = -1;
    qsizetype insertAt = -1;
    bool replaced = false;
    for (qsizetype i = 0; i < lines.size() && !replaced; ++i) {
        if (auto name = sectionName(lines.at(i))) {
            if (sectionStart >= 0)
                break;
            if (name->compare(section, Qt::CaseInsensitive) == 0) {
                sectionStart = i;
                insertAt = i + 1;
            }
            continue;
        }
        if (sectionStart < 0)
            continue;
        QString k;
        if (splitEntry(lines.at(i), &k, nullptr)) {
            if (k.compare(key, Qt::CaseInsensitive) == 0) {
                lines[i] = entry;
                replaced = true;
            } else {
                insertAt = i + 1;
            }
        }
    }
    if (!replaced) {
        if (sectionStart < 0) {
            if (!lines.isEmpty())
                lines.append(QString());
            lines.append(QLatin1Char('[') + section + QLatin1Char(']'));
            lines.append(entry);
        } else {
            lines.insert(insertAt, entry);
        }
    }

    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write((lines.join(QLatin1String("\r\n")) + QLatin1String("\r\n")).toUtf8());
    return file.commit();
}

} // namespace tn
