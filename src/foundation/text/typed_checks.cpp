/*
 * Checks typed numbers with the blanks around them trimmed, and periods by their two ends, showing
 * a message box when a period is refused.
 */
#include "foundation/text/typed_checks.h"

#include "foundation/message_box.h"
#include "foundation/text/text_helpers.h"

#include <algorithm>

namespace tn {

bool wholeNumberOrEmpty(const QString& typed)
{
    const QString text = typed.trimmed();
    return text.isEmpty() || isAllDigits(text);
}

bool positiveWholeNumber(const QString& typed)
{
    const QString text = typed.trimmed();
    // Zeros alone are refused by the last test: "007" passes, "000" does not.
    return !text.isEmpty() && isAllDigits(text) && std::any_of(text.begin(), text.end(), [](QChar c) { return c != u'0'; });
}

QString rateRefusal()
{
    return QStringLiteral("할인율/적립율은 0에서 100 사이의 숫자로 입력해주세요!");
}

bool periodInOrder(const QDateTime& first, const QDateTime& last)
{
    if (last >= first)
        return true;
    MsgBox::show(QStringLiteral("기간을 확인해주세요!"));
    return false;
}

bool periodInOrder(const QDate& first, const QDate& last)
{
    // Both days count from their first moment, so a period of one day passes.
    return periodInOrder(first.startOfDay(), last.startOfDay());
}

} // namespace tn
