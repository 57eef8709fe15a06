/*
 * Measures and cuts texts by their ANSI byte length, splits and formats phone numbers, and holds
 * two small text helpers. SplitPhone strips the number, then cuts it by position, and writes to
 * its three out parameters only once it can be split. FormatPhone builds on that and joins the
 * parts with dashes.
 */
#include "foundation/text_helpers.h"

#include "foundation/code_page.h"
#include "foundation/conversions.h"

#include <algorithm>
#include <array>

namespace tn {

int GetByteLen(const QString& text)
{
    return AnsiLen(text);
}

QString LeftByte(const QString& text, int n)
{
    return AnsiLeft(text, n);
}

int SplitPhone(const QString& phone, QString& area, QString& middle, QString& last)
{
    QString s = phone.trimmed();
    s.remove(QLatin1Char('-'));
    s.remove(QLatin1Char(')'));
    if (s.size() < 9)
        return PhoneNotSplit;

    // Tested before the ten-character rule below, as a "02" number may have nine.
    if (s.startsWith(QLatin1String("02"))) {
        area = QStringLiteral("02");
        last = s.right(4);
        // What lies between "02" and the last four: "0212345678" gives 1234.
        middle = s.mid(2, s.size() - 6);
        return PhoneAreaCode;
    }
    if (s.size() < 10 || !IsNumericOrEmpty(s))
        return PhoneNotSplit;

    static const std::array<QString, 6> mobilePrefixes {
        QStringLiteral("010"), QStringLiteral("011"), QStringLiteral("016"),
        QStringLiteral("017"), QStringLiteral("018"), QStringLiteral("019"),
    };
    area = s.left(3);
    const bool mobile = std::find(mobilePrefixes.begin(), mobilePrefixes.end(), area) != mobilePrefixes.end();
    if (s.size() > 11) {
        // Longer numbers keep their first eleven digits only.
        middle = s.mid(3, 4);
        last = s.mid(7, 4);
    } else {
        last = s.right(4);
        // Ten characters leave a middle of three, eleven one of four: "0101234567" gives 010, 123,
        // 4567.
        middle = s.mid(3, s.size() - 7);
    }
    return mobile ? PhoneMobile : PhoneAreaCode;
}

QString FormatPhone(const QString& phone, bool mask)
{
    QString area;
    QString middle;
    QString last;
    // The result can be ignored: a number that is not split leaves the parts empty, and so the
    // returned text.
    SplitPhone(phone, area, middle, last);
    if (mask && middle.size() == 4)
        middle = middle.left(1) + QStringLiteral("**") + middle.right(1);
    QString out = area;
    if (!middle.isEmpty())
        out += QLatin1Char('-') + middle;
    if (!last.isEmpty())
        out += QLatin1Char('-') + last;
    return out;
}

bool isAllDigits(QStringView text)
{
    return !text.isEmpty()
        && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

QString trueFalse(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

} // namespace tn
