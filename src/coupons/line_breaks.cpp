/*
 * Swaps line feeds for a blank or a text token, and the token back into line breaks; sending and
 * loading share one token.
 */
#include "coupons/line_breaks.h"

namespace tn::coupons {

namespace {
const QString kLineToken = QStringLiteral("!줄바꿈!");
}

QString oneLineField(QString text)
{
    return text.replace(QLatin1Char('\n'), QLatin1Char(' '));
}

QString multiLineField(QString text)
{
    return text.replace(QLatin1Char('\n'), kLineToken);
}

QString loadedLines(QString text, bool crlf)
{
    return text.replace(kLineToken, crlf ? QStringLiteral("\r\n") : QStringLiteral("\n"));
}

} // namespace tn::coupons
