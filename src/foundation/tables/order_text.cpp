/*
 * Converts a pre-order between the in-memory order text and the tagged form exchanged with the
 * service. XML_Order and TOKEN_Order run buildXml and readOrder through guarded, which turns a
 * MalformedOrder thrown at any depth into a log entry and an empty result. A caller therefore gets
 * the whole order or nothing, and cannot tell an empty order from a malformed one by the result.
 * The wire form carries name, count and line total but no unit price, so reading has to work that
 * out again.
 */
#include "foundation/tables/order_text.h"

#include "foundation/error_report.h"
#include "foundation/service/field_encoding.h"
#include "foundation/service/server_answer.h"
#include "foundation/settings/app_state.h"
#include "foundation/text/text_helpers.h"

#include <QLocale>
#include <QStringList>

#include <cmath>
#include <optional>
#include <stdexcept>

namespace tn {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Where in each conversion a malformed order was found; the error line names the step.
enum FailStep {
    StepMainFields = 30,
    StepOptionPrice = 50,
    StepBlockTag = 120,
    StepCount = 130,
    StepGroupTitle = 150,
    StepOptionPrices = 160,
};

// Carries the step from the place that found the defect to guarded, which logs it.
struct MalformedOrder : std::runtime_error
{
    MalformedOrder(int step, const char* what)
        : std::runtime_error(what)
        , step(step)
    {
    }
    int step;
};

std::optional<double> readNumber(const QString& text)
{
    bool ok = false;
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    // "inf" and "nan" can parse as numbers, so a successful conversion alone is not enough for the
    // arithmetic that follows.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// "#,##0": a whole number with "," between thousands; a text that is no number stays as it is.
QString formatPrice(const QString& price)
{
    const auto value = readNumber(price);
    if (!value)
        return price;
    const double rounded = std::round(*value);
    // The sign is set aside so that it does not count as a digit. Working from the right keeps the
    // remaining positions valid: "1234567" becomes "1234,567", then "1,234,567".
    QString digits = QString::number(std::fabs(rounded), 'f', 0);
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, QLatin1Char(','));
    return rounded < 0 ? QLatin1Char('-') + digits : digits;
}

// A plain decimal number with up to 15 significant digits, never in exponent form.
QString plainNumber(double value)
{
    // Zero has to leave here, since its logarithm below is not finite and could not be converted
    // to int.
    if (value == 0.0 || !std::isfinite(value))
        return QStringLiteral("0");
    // For 833.333… the logarithm is about 2.92, which gives 3 integer digits and leaves 12
    // decimals.
    const int integerDigits = static_cast<int>(std::floor(std::log10(std::fabs(value)))) + 1;
    const int decimals = std::max(0, 15 - integerDigits);
    QString text = QString::number(value, 'f', decimals);
    // Zeros are cut only behind a decimal point: "2500.00000000000" becomes "2500", whereas a text
    // without a point keeps the zeros that belong to its value.
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

std::optional<QStringView> between(QStringView text, QStringView open, QStringView close)
{
    return textBetween(text, open, close);
}

// The returned view points into block, whose text has to outlive it.
QStringView required(QStringView block, QStringView open, QStringView close)
{
    if (auto value = between(block, open, close))
        return *value;
    throw MalformedOrder(StepBlockTag, "주문 블록에 이름, 수량 또는 금액이 없습니다");
}

// Undoes the dressing buildXml gives an option price: "+2,500원" becomes "2500". The rest is not
// checked for being a number.
QString price(QStringView text)
{
    QString digits = text.toString();
    digits.remove(QLatin1Char(' '));
    digits.remove(QStringLiteral("원"));
    digits.remove(QLatin1Char(','));
    digits.remove(QLatin1Char('+'));
    return digits;
}

QString buildXml(const QString& orderText)
{
    const QString& sep = Env.FieldSep;
    const QString lineSep = sep + sep + sep;
    const QString partSep = sep + sep;
    QString xml;
    // An empty text would otherwise split into one line with a single field and be refused as
    // malformed.
    if (orderText.isEmpty())
        return xml;
    for (const QString& line : orderText.split(lineSep)) {
        xml += QStringLiteral("<menuliner>") + kCrLf;
        const QStringList parts = line.split(partSep);
        for (qsizetype p = 0; p < parts.size(); ++p) {
            const QStringList fields = parts[p].split(sep);
            if (p == 0) {
                // Fields 0, 2 and 4 are read below, so the size is checked first. Field 1 and the
                // unit price in field 3 are not sent.
                if (fields.size() < 5)
                    throw MalformedOrder(StepMainFields, "주문 줄의 필드가 다섯 개보다 적습니다");
                xml += QStringLiteral("<mnuname>") + fields[0] + QStringLiteral("</mnuname>") + kCrLf;
                xml += QStringLiteral("<mnucount>") + fields[2] + QStringLiteral("</mnucount>") + kCrLf;
                xml += QStringLiteral("<mnuprice>") + fields[4] + QStringLiteral("</mnuprice>") + kCrLf;
                continue;
            }
            xml += QStringLiteral("<menuvlr>") + kCrLf;
            xml += QStringLiteral("<field>") + fields[0] + QStringLiteral("</field>") + kCrLf;
            // Field 0 is the title, so names sit at odd positions with their price right behind.
            // Title, "A", "500", "B" fails at k = 3, because there is no field 4.
            for (qsizetype k = 1; k < fields.size(); k += 2) {
                if (k + 1 >= fields.size())
                    throw MalformedOrder(StepOptionPrice, "옵션에 가격이 없습니다");
                xml += QStringLiteral("<submenu>") + fields[k] + QStringLiteral("</submenu>") + kCrLf;
                xml += QStringLiteral("<subprice>+") + formatPrice(fields[k + 1]) + QStringLiteral("원</subprice>")
                    + kCrLf;
            }
            xml += QStringLiteral("</menuvlr>") + kCrLf;
        }
        xml += QStringLiteral("</menuliner>") + kCrLf;
    }
    return xml;
}

void appendGroup(QString& text, QStringView group)
{
    const QString& sep = Env.FieldSep;
    const auto title = between(group, u"<field>", u"</field>");
    if (!title)
        throw MalformedOrder(StepGroupTitle, "옵션 그룹에 제목이 없습니다");
    // A "◈" inside a service text would split the order's fields: it reads as "◇", as in the menu.
    text += sep + sep + withoutFieldSep(title->toString());
    // Two readers walk the same group side by side, so the first name takes the first price and so
    // on. Prices left over after the last name are ignored.
    RecordReader names(group, u"<submenu>", u"</submenu>");
    RecordReader prices(group, u"<subprice>", u"</subprice>");
    while (auto name = names.next()) {
        const auto value = prices.next();
        if (!value)
            throw MalformedOrder(StepOptionPrices, "옵션의 가격이 옵션보다 적습니다");
        text += sep + withoutFieldSep(name->toString()) + sep + withoutFieldSep(price(*value));
    }
}

QString readOrder(const QString& answer)
{
    const QString& sep = Env.FieldSep;
    QString text;
    RecordReader blocks(answer, u"<menuliner>", u"</menuliner>");
    bool first = true;
    while (auto raw = blocks.next()) {
        // Blocks are cut from the raw answer and unescaped afterwards, so decoded text cannot
        // shift their borders. The views taken below point into this string, which has to live
        // until the groups have been read.
        const QString block = VlmDecodeAA(raw->toString());
        const QStringView name = required(block, u"<mnuname>", u"</mnuname>");
        const QStringView count = required(block, u"<mnucount>", u"</mnucount>");
        const QStringView total = required(block, u"<mnuprice>", u"</mnuprice>");
        const auto countValue = readNumber(count.toString());
        const auto totalValue = readNumber(total.toString());
        // Refusing a count of zero also protects the division below.
        if (!countValue || *countValue == 0.0 || !totalValue)
            throw MalformedOrder(StepCount, "주문 줄의 수량이나 금액을 숫자로 읽을 수 없습니다");
        if (!first)
            text += sep + sep + sep;
        first = false;
        // Count "3" and total "7500" give the unit price "2500"; a total of "2500" gives
        // "833.333333333333". Count and total themselves are kept as sent, apart from field
        // separators.
        text += withoutFieldSep(name.toString()) + sep + QStringLiteral("1") + sep + withoutFieldSep(count.toString())
            + sep + plainNumber(*totalValue / *countValue) + sep + withoutFieldSep(total.toString());
        RecordReader groups(block, u"<menuvlr>", u"</menuvlr>");
        while (auto group = groups.next())
            appendGroup(text, *group);
    }
    return text;
}

template<typename Convert>
QString guarded(const char* procedure, Convert convert, const QString& input)
{
    // MalformedOrder has to be caught before std::exception, its base, or the step would be lost.
    // Text built up to the throw is dropped with the converter's local string.
    try {
        return convert(input);
    } catch (const MalformedOrder& error) {
        logError(QStringLiteral("lib_misc"), QString::fromLatin1(procedure), error.step, 9,
                 QString::fromUtf8(error.what()));
    } catch (const std::exception& error) {
        logException(QStringLiteral("lib_misc"), QString::fromLatin1(procedure), 0, error);
    }
    return {};
}

} // namespace

QString XML_Order(const QString& orderText)
{
    return guarded("XML_Order", buildXml, orderText);
}

QString TOKEN_Order(const QString& answer)
{
    return guarded("TOKEN_Order", readOrder, answer);
}

QString formatPriceText(const QString& price)
{
    return formatPrice(price);
}

} // namespace tn
