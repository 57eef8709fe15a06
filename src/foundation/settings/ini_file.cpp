#include "foundation/settings/ini_file.h"

#include "foundation/text/code_page.h"
#include "foundation/log.h"

#include <QByteArrayList>
#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringList>

#include <optional>

namespace tn {

namespace {
// The file as it stands on disk: its lines as bytes (each without its "\n", a "\r" before it
// kept) and as text. A file that is not valid UTF-8 is read in the Korean code page, as a file
// carried over from a Windows counter is written. A write rewrites a file of the code page in
// UTF-8 when its text gives every byte back (lossless), and otherwise keeps each line that it
// does not change byte for byte, as it does in a UTF-8 file.
struct IniLines
{
    QByteArray byteOrderMark;
    QByteArrayList raw;
    QStringList text;
    bool lossless = true;
};

bool validUtf8(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = utf8(bytes); // the decoder works only when its result is taken
    return !utf8.hasError();
}

// No lines for a missing file, nothing for a file that exists but cannot be read.
std::optional<IniLines> readLines(const QString& path, QString* error = nullptr)
{
    QFile file(path);
    if (!file.exists())
        return IniLines();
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
    IniLines lines;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        lines.byteOrderMark = bytes.left(3);
        bytes.remove(0, 3);
    }
    const bool inUtf8 = validUtf8(bytes);
    lines.raw = bytes.split('\n');
    lines.text.reserve(lines.raw.size());
    for (const QByteArray& raw : std::as_const(lines.raw)) {
        // Line by line, so that a line written in UTF-8 into a file of the code page (or beside
        // a stray byte) still reads as written.
        const bool lineInUtf8 = inUtf8 || validUtf8(raw);
        QString line = lineInUtf8 ? QString::fromUtf8(raw) : fromCp949(raw);
        if (!lineInUtf8 && toCp949(line) != raw)
            lines.lossless = false;
        // Only the line's own ending goes: a lone "\r" inside a value stays.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        lines.text.append(line);
    }
    if (!inUtf8 && lines.lossless) {
        for (qsizetype i = 0; i < lines.raw.size(); ++i) {
            const bool crlf = lines.raw.at(i).endsWith('\r');
            lines.raw[i] = lines.text.at(i).toUtf8() + (crlf ? QByteArray("\r") : QByteArray());
        }
    }
    return lines;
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
    const std::optional<IniLines> lines = readLines(path);
    if (!lines)
        return std::nullopt;
    for (const QString& line : lines->text) {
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
    std::optional<IniLines> read = readLines(m_path, &error);
    if (!read) {
        // Writing now would replace every other key of the file with this one.
        MsgLog(QStringLiteral("IniFile ... 읽을 수 없는 파일이라 저장하지 않음: ") + m_path + QStringLiteral(" [")
               + section + QStringLiteral("] ") + key + QStringLiteral(" (") + error + QStringLiteral(")"));
        return false;
    }
    IniLines& lines = *read;

    QString flat = value;
    flat.replace(QLatin1String("\r\n"), QLatin1String(" "));
    flat.replace(QLatin1Char('\n'), QLatin1Char(' '));
    // Blanks around a value, or quotes around it, would be lost on reading: quote it.
    const bool quote = flat != flat.trimmed()
        || (flat.size() >= 2 && flat.startsWith(QLatin1Char('"')) && flat.endsWith(QLatin1Char('"')));
    const QByteArray entry = (key + QLatin1Char('=') + (quote ? QLatin1Char('"') + flat + QLatin1Char('"') : flat)).toUtf8();

    // The lines past the last one with something in it: the file's final line ending and any
    // blank lines after it, kept after whatever is added.
    qsizetype end = lines.text.size();
    while (end > 0 && lines.text.at(end - 1).trimmed().isEmpty())
        --end;

    qsizetype sectionStart = -1;
    qsizetype insertAt = -1;
    bool replaced = false;
    for (qsizetype i = 0; i < end && !replaced; ++i) {
        if (auto name = sectionName(lines.text.at(i))) {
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
        if (splitEntry(lines.text.at(i), &k, nullptr)) {
            if (k.compare(key, Qt::CaseInsensitive) == 0) {
                const bool crlf = lines.raw.at(i).endsWith('\r');
                lines.raw[i] = entry + (crlf ? QByteArray("\r") : QByteArray());
                replaced = true;
            } else {
                insertAt = i + 1;
            }
        }
    }
    if (!replaced) {
        QByteArrayList added;
        if (sectionStart < 0) {
            if (end > 0)
                added.append(QByteArray("\r"));
            added.append(QByteArray("[") + section.toUtf8() + "]\r");
            insertAt = end;
        }
        added.append(entry + "\r");
        // The file ends with a line ending after what is added.
        if (insertAt == lines.raw.size())
            lines.raw.append(QByteArray());
        for (qsizetype j = 0; j < added.size(); ++j)
            lines.raw.insert(insertAt + j, added.at(j));
    }

    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(lines.byteOrderMark + lines.raw.join('\n'));
    return file.commit();
}

} // namespace tn
