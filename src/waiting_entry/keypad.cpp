/*
 * Turns keypad presses into grouped phone text: pressPhoneKey edits the text, then formatPhone
 * regroups the whole of it.
 */
#include "waiting_entry/keypad.h"

namespace tn {

QString formatPhone(const QString& text)
{
    QString digits = text;
    digits.remove(QLatin1Char('-'));
    // Everything after the seventh character forms the last group: "01012345678" becomes
    // "010-1234-5678".
    if (digits.size() >= 8)
        return digits.left(3) + QLatin1Char('-') + digits.mid(3, 4) + QLatin1Char('-') + digits.mid(7);
    if (digits.size() >= 4)
        return digits.left(3) + QLatin1Char('-') + digits.mid(3);
    return digits;
}

std::optional<QString> pressPhoneKey(const QString& text, int index)
{
    QString next = text;
    if (index >= 0 && index <= 9)
        next += QString::number(index);
    else if (index == PhoneKey010)
        next = QStringLiteral("010");
    else if (index == PhoneKeyBack)
        next.chop(1);
    else
        return std::nullopt;
    // Regrouping also drops a dash left at the end: the back key on "010-1234-5" leaves
    // "010-1234-", which becomes "010-1234".
    return formatPhone(next);
}

QString phoneKeyLogLabel(int index)
{
    if (index >= 0 && index <= 9)
        return {};
    if (index == PhoneKey010)
        return QStringLiteral(" 010 ");
    if (index == PhoneKeyBack)
        return QStringLiteral(" ← ");
    return QStringLiteral(" (") + QString::number(index) + QLatin1Char(')');
}

} // namespace tn
