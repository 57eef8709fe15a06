#include "foundation/service/field_encoding.h"


namespace tn {

QString VlmEncodeAA(const QString& text)
{
    QString out = text;
    out.replace(QLatin1String("%"), QStringLiteral("ddee!!"));
    out.replace(QLatin1String("+"), QStringLiteral("플랏뚜ㅋ"));
    out.replace(QLatin1String("&"), QStringLiteral("!123!"));
    out.replace(QStringLiteral("＆"), QStringLiteral("!123!"));
    out.replace(QLatin1String("\r\n"), QStringLiteral("!줄바꿈!"));
    out.replace(QLatin1String("\n"), QStringLiteral("!줄!"));
    return out;
}

bool holdsVlmEscapes(QStringView text)
{
    // Every escape but one holds a "!".
    return text.contains(u'!') || (text.contains(u'플') && text.contains(u"플랏뚜ㅋ"));
}

QString VlmDecodeAA(const QString& text)
{
    // Most fields of a long list hold no escape and are shared as they are.
    if (!holdsVlmEscapes(text))
        return text;
    QString out = text;
    out.replace(QLatin1String("ddee!!"), QStringLiteral("%"));
    out.replace(QLatin1String("ccdd!!"), QStringLiteral("+"));
    out.replace(QStringLiteral("플랏뚜ㅋ"), QStringLiteral("+"));
    out.replace(QLatin1String("!123!"), QStringLiteral("＆"));
    out.replace(QStringLiteral("!줄바꿈!"), QStringLiteral("\r\n"));
    out.replace(QStringLiteral("!줄!"), QStringLiteral("\r\n"));
    return out;
}

QString URLEncodeUTF8(const QString& text)
{
    static const char hex[] = "0123456789ABCDEF";
    const QByteArray bytes = text.toUtf8();
    QString out;
    out.reserve(bytes.size() * 3);
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        out.append(QLatin1Char('%'));
        out.append(QLatin1Char(hex[b >> 4]));
        out.append(QLatin1Char(hex[b & 0x0F]));
    }
    return out;
}

QString URLEncodeRaw(const QString& text)
{
    QString out;
    for (const QChar c : text) {
        const ushort unit = c.unicode();
        out += QLatin1Char('%') + QString::number(unit & 0xFF, 16).toUpper();
        out += QLatin1Char('%') + QString::number(unit >> 8, 16).toUpper();
    }
    return out;
}

QByteArray formEncode(const QString& text)
{
    // QUrl::toPercentEncoding's result (the UTF-8 bytes, all but A-Z a-z 0-9 - . _ ~ as "%XX"),
    // written in one pass over the text straight into the result: a bulk message's recipient
    // list runs to megabytes. Text outside ASCII goes through the UTF-8 conversion a run at a time.
    static const char hex[] = "0123456789ABCDEF";
    const auto unreserved = [](char16_t c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'-' || c == u'.'
            || c == u'_' || c == u'~';
    };
    const char16_t* chars = QStringView(text).utf16();
    const qsizetype size = text.size();
    // Room for every ASCII character encoded; a run outside ASCII makes more when it needs it.
    QByteArray out(size * 3, Qt::Uninitialized);
    char* p = out.data();
    qsizetype pos = 0;
    const auto encodeByte = [&](unsigned char b) {
        p[pos] = '%';
        p[pos + 1] = hex[b >> 4];
        p[pos + 2] = hex[b & 0x0F];
        pos += 3;
    };
    for (qsizetype i = 0; i < size;) {
        const char16_t c = chars[i];
        if (c < 0x80) {
            if (unreserved(c))
                p[pos++] = char(c);
            else
                encodeByte(static_cast<unsigned char>(c));
            ++i;
            continue;
        }
        qsizetype end = i + 1;
        while (end < size && chars[end] >= 0x80)
            ++end;
        const QByteArray utf8 = QStringView(text).sliced(i, end - i).toUtf8();
        const qsizetype needed = pos + utf8.size() * 3 + (size - end) * 3;
        if (needed > out.size()) {
            out.resize(needed);
            p = out.data();
        }
        for (const char b : utf8)
            encodeByte(static_cast<unsigned char>(b));
        i = end;
    }
    out.resize(pos);
    return out;
}

} // namespace tn
