#include "foundation/service/field_encoding.h"

#include <QUrl>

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
    return QUrl::toPercentEncoding(text);
}

} // namespace tn
