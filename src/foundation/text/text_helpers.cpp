#include "foundation/text/text_helpers.h"

#include "foundation/text/code_page.h"
#include "foundation/text/conversions.h"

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

namespace {

struct PhoneParts
{
    int kind = PhoneNotSplit;
    QStringView area;
    QStringView middle;
    QStringView last;
};

// The number without the blanks around it, "-" and ")". Shares the text when it has none of them.
QString phoneDigits(const QString& phone)
{
    QString s = phone.trimmed();
    s.remove(QLatin1Char('-'));
    s.remove(QLatin1Char(')'));
    return s;
}

// The parts as views into v (the result of phoneDigits), which must outlive them.
PhoneParts splitDigits(QStringView v)
{
    if (v.size() < 9)
        return {};
    if (v.startsWith(u"02"))
        return {PhoneAreaCode, v.left(2), v.mid(2, v.size() - 6), v.right(4)};
    if (v.size() < 10 || !((v.size() <= 300 && isAllDigits(v)) || IsNumericOrEmpty(v.toString())))
        return {};
    const QStringView area = v.left(3);
    static constexpr std::array<QStringView, 6> mobilePrefixes {u"010", u"011", u"016", u"017", u"018", u"019"};
    const bool mobile = std::find(mobilePrefixes.begin(), mobilePrefixes.end(), area) != mobilePrefixes.end();
    const int kind = mobile ? PhoneMobile : PhoneAreaCode;
    // Longer numbers keep their first eleven digits only.
    if (v.size() > 11)
        return {kind, area, v.mid(3, 4), v.mid(7, 4)};
    return {kind, area, v.mid(3, v.size() - 7), v.right(4)};
}

} // namespace

int SplitPhone(const QString& phone, QString& area, QString& middle, QString& last)
{
    const QString digits = phoneDigits(phone);
    const PhoneParts parts = splitDigits(digits);
    if (parts.kind == PhoneNotSplit)
        return PhoneNotSplit;
    area = parts.area.toString();
    middle = parts.middle.toString();
    last = parts.last.toString();
    return parts.kind;
}

namespace {

QString formatParts(const PhoneParts& parts, bool mask)
{
    if (parts.kind == PhoneNotSplit)
        return {};
    // One allocation: long lists format a phone per row.
    QString out;
    out.reserve(parts.area.size() + parts.middle.size() + parts.last.size() + 2);
    out += parts.area;
    if (!parts.middle.isEmpty()) {
        out += QLatin1Char('-');
        if (mask && parts.middle.size() == 4) {
            out += parts.middle.left(1);
            out += u"**";
            out += parts.middle.right(1);
        } else {
            out += parts.middle;
        }
    }
    if (!parts.last.isEmpty()) {
        out += QLatin1Char('-');
        out += parts.last;
    }
    return out;
}

bool isAsciiSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

} // namespace

QString FormatPhone(const QString& phone, bool mask)
{
    const QString digits = phoneDigits(phone);
    return formatParts(splitDigits(digits), mask);
}

bool phoneFormatsByDashesAlone(QByteArrayView utf8)
{
    return (utf8.size() == 10 || utf8.size() == 11) && !utf8.startsWith("02")
        && std::all_of(utf8.begin(), utf8.end(), [](char c) { return c >= '0' && c <= '9'; });
}

QString FormatPhone(QByteArrayView utf8, bool mask)
{
    // An ASCII number, as the history holds them, is read in place; anything else goes the
    // way of the text.
    constexpr qsizetype kLongest = 64;
    // The history's own shape, ten or eleven digits and nothing else, outside Seoul's "02": the
    // parts splitDigits gives (three digits, the middle, the last four) written straight into
    // the text, which long lists make once a row.
    if (phoneFormatsByDashesAlone(utf8)) {
        const qsizetype middle = utf8.size() - 7;
        QString out(utf8.size() + 2, Qt::Uninitialized);
        QChar* to = out.data();
        const auto copy = [&](qsizetype from, qsizetype count) {
            for (qsizetype i = from; i < from + count; ++i)
                *to++ = QLatin1Char(utf8[i]);
        };
        copy(0, 3);
        *to++ = QLatin1Char('-');
        copy(3, middle);
        if (mask && middle == 4) {
            to[-3] = QLatin1Char('*');
            to[-2] = QLatin1Char('*');
        }
        *to++ = QLatin1Char('-');
        copy(3 + middle, 4);
        return out;
    }
    const bool ascii = std::all_of(utf8.begin(), utf8.end(), [](char c) { return uchar(c) < 0x80; });
    if (!ascii || utf8.size() > kLongest)
        return FormatPhone(QString::fromUtf8(utf8), mask);
    // As phoneDigits: the blanks around it go first, then every "-" and ")".
    qsizetype first = 0, end = utf8.size();
    while (first < end && isAsciiSpace(utf8[first]))
        ++first;
    while (end > first && isAsciiSpace(utf8[end - 1]))
        --end;
    std::array<char16_t, kLongest> digits {};
    qsizetype size = 0;
    for (qsizetype i = first; i < end; ++i) {
        if (utf8[i] != '-' && utf8[i] != ')')
            digits[size_t(size++)] = char16_t(uchar(utf8[i]));
    }
    return formatParts(splitDigits(QStringView(digits.data(), size)), mask);
}

bool isAllDigits(QStringView text)
{
    return !text.isEmpty()
        && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

QString withoutFieldSep(QString text)
{
    return text.replace(QStringLiteral("◈"), QStringLiteral("◇"));
}

QString trueFalse(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

} // namespace tn
