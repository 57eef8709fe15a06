#include "foundation/text/conversions.h"

#include "foundation/text/text_helpers.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tn {

namespace {
// The longest prefix of text that forms a signed decimal number, as a double ("" and "-" give 0).
double leadingNumber(QStringView text)
{
    qsizetype i = 0;
    if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        ++i;
    const qsizetype digitsStart = i;
    while (i < text.size() && text[i].isDigit() && text[i].unicode() < 128)
        ++i;
    if (i < text.size() && text[i] == QLatin1Char('.')) {
        ++i;
        while (i < text.size() && text[i].isDigit() && text[i].unicode() < 128)
            ++i;
    }
    if (i == digitsStart || (i == digitsStart + 1 && text[digitsStart] == QLatin1Char('.')))
        return 0.0;
    bool ok = false;
    const double value = text.left(i).toString().toDouble(&ok);
    return ok ? value : 0.0;
}

// Steps 2 and 3 of the conversion: drop ",", optionally trim, keep the leading run.
QString numericRun(const QString& v, bool trim)
{
    QString text = v;
    text.remove(QLatin1Char(','));
    if (trim)
        text = text.trimmed();
    qsizetype end = 0;
    while (end < text.size()) {
        const QChar c = text.at(end);
        const bool keep = (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('+')
            || c == QLatin1Char('-') || c == QLatin1Char('.');
        if (!keep)
            break;
        ++end;
    }
    return text.left(end);
}

QString variantText(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return {};
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return v.toString();
}
} // namespace

int CLngEx(const QString& v)
{
    // Nine digits or fewer (a record's number, read once for each of a list's hundreds of
    // thousands of records) are their own value and always fit: read without the copies and the
    // reading of a decimal that any other text takes.
    if (v.size() <= 9 && isAllDigits(v)) {
        int value = 0;
        for (const QChar c : v)
            value = value * 10 + (c.unicode() - u'0');
        return value;
    }
    const QString lower = v.toLower();
    if (lower == QLatin1String("true"))
        return -1;
    if (lower == QLatin1String("false"))
        return 0;
    const double value = std::nearbyint(leadingNumber(numericRun(lower, true))); // half to even
    if (!std::isfinite(value) || value > std::numeric_limits<int>::max() || value < std::numeric_limits<int>::min())
        return 0;
    return int(value);
}

bool CLngExFits(const QString& v)
{
    const double value = std::nearbyint(leadingNumber(numericRun(v.toLower(), true)));
    return std::isfinite(value) && value <= std::numeric_limits<int>::max() && value >= std::numeric_limits<int>::min();
}

bool rateAccepted(const QString& typed)
{
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return true;
    // Three digits at most: a longer run of digits would not fit the number it is read into.
    return isAllDigits(text) && text.size() <= 3 && text.toInt() <= 100;
}

int CLngEx(const QVariant& v)
{
    return CLngEx(variantText(v));
}

double CDblEx(const QString& v)
{
    const QString lower = v.toLower();
    if (lower == QLatin1String("true"))
        return -1.0;
    if (lower == QLatin1String("false"))
        return 0.0;
    const double value = leadingNumber(numericRun(lower, false));
    return std::isfinite(value) ? value : 0.0;
}

double CDblEx(const QVariant& v)
{
    return CDblEx(variantText(v));
}

bool CBoolEx(const QString& v)
{
    const QString lower = v.toLower();
    if (lower == QLatin1String("true") || lower == QLatin1String("yes") || lower == QLatin1String("t")
        || lower == QLatin1String("y"))
        return true;
    return CDblEx(v) != 0.0;
}

bool CBoolEx(const QVariant& v)
{
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    return CBoolEx(variantText(v));
}

double CDblNz(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return 0.0;
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? -1.0 : 0.0;
    bool ok = false;
    const double value = v.toString().trimmed().toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

bool IsNumericOrEmpty(const QString& v)
{
    if (v.isEmpty())
        return true;
    // Plain digits are a number (up to the length a double still holds): no parsing needed.
    if (v.size() <= 300
        && std::all_of(v.begin(), v.end(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }))
        return true;
    QString text = v.trimmed();
    text.remove(QLatin1Char(','));
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok && std::isfinite(value);
}

QString yesNo(bool on)
{
    return on ? QStringLiteral("Y") : QStringLiteral("N");
}

} // namespace tn
