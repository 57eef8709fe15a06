/*
 * Translates coupons between the service's texts and the page: a list record into grid cells, an
 * opened coupon's answer into optional fields, and the editor's values into a request body. An
 * amount travels with its unit attached, "5000원" for a price and "10%" for a rate, and the
 * validity as "D", "0" or a number of days. The functions share no state.
 */
#include "coupons/coupon/coupon_records.h"

#include "coupons/line_breaks.h"
#include "foundation/service/server_answer.h"
#include "foundation/text/conversions.h"

namespace tn::coupons {

// The first form looks at ten characters only, so a time after the date is ignored. The two
// fallbacks have to match the whole text.
QDate couponDate(const QString& text)
{
    QDate date = QDate::fromString(text.left(10), QLatin1String(kCouponDateFormat));
    if (!date.isValid())
        date = QDate::fromString(text, QStringLiteral("yyyy.MM.dd"));
    if (!date.isValid())
        date = QDate::fromString(text, QStringLiteral("yyyyMMdd"));
    return date;
}

QString couponPeriodText(const QString& timeText, const QString& time1, const QString& time2)
{
    if (timeText == QLatin1String("D")) {
        const auto shortDate = [](const QString& text) {
            const QDate date = couponDate(text);
            // A text that is no date is shown as it came, so the cell does not hide it.
            return date.isValid() ? date.toString(QStringLiteral("yy.MM.dd")) : text;
        };
        return shortDate(time1) + QStringLiteral(" ~\r\n") + shortDate(time2);
    }
    if (timeText == QLatin1String("0"))
        return QStringLiteral("당일");
    return timeText + QStringLiteral("일간");
}

QStringList couponGridRow(QByteArrayView record)
{
    const auto token = [record](const char* name) { return ServerToken(record, name); };
    // A benefit whose flag is not "Y" gives an empty cell, even when the record carries a value
    // for it.
    const auto ifYes = [&token](const char* flag, const char* value) {
        return token(flag) == QLatin1String("Y") ? token(value) : QString();
    };
    // The order follows kColumns after "NO": the number goes into the hidden "AN", the arrow into
    // "수정".
    return {
        token("num"),
        token("couponname"),
        token("USE") == QLatin1String("Y") ? QStringLiteral("진행중") : QStringLiteral("진행중지"),
        ifYes("discountYN", "discount"),
        ifYes("savingYN", "saving"),
        ifYes("giftYN", "giftText"),
        couponPeriodText(token("timeText"), token("time1"), token("time2")),
        QStringLiteral("→"),
    };
}

CouponRecord readCouponRecord(const QString& answer)
{
    CouponRecord r;
    r.couponname = optionalToken(answer, u"couponname");
    r.editcheck = optionalToken(answer, u"editcheck");
    r.discountYN = optionalToken(answer, u"discountYN");
    r.discount = optionalToken(answer, u"discount");
    r.discounText = optionalToken(answer, u"discounText");
    r.savingYN = optionalToken(answer, u"savingYN");
    r.saving = optionalToken(answer, u"saving");
    r.giftYN = optionalToken(answer, u"giftYN");
    r.giftText = optionalToken(answer, u"giftText");
    r.timeText = optionalToken(answer, u"timeText");
    r.time1 = optionalToken(answer, u"time1");
    r.time2 = optionalToken(answer, u"time2");
    r.use = optionalToken(answer, u"USE");
    return r;
}

// couponWriteBody adds the unit again on a save; with the unit left in, "5000원" would come back as
// "5000원원".
QString bareAmount(QString amount)
{
    return amount.remove(QStringLiteral("원")).remove(QLatin1Char('%'));
}

FormBody couponWriteBody(const LoginValues& login, const CouponWrite& c, const std::optional<QString>& numt)
{
    FormBody body = FormBody::withLogin(login);
    if (numt)
        body.add(QStringLiteral("numt"), *numt);
    // Without "D" the keys time1 and time2 are still sent, with empty texts.
    const bool dated = c.timeText == QLatin1String("D");
    body.add(QStringLiteral("couponname"), oneLineField(c.name))
        .add(QStringLiteral("discountYN"), yesNo(c.discountOn))
        .add(QStringLiteral("discount"), c.discount + (c.discountRate ? QStringLiteral("%") : QStringLiteral("원")))
        .add(QStringLiteral("discountText"), c.discountText)
        .add(QStringLiteral("savingYN"), yesNo(c.savingOn))
        .add(QStringLiteral("saving"), c.saving + (c.savingRate ? QStringLiteral("%") : QStringLiteral("원")))
        .add(QStringLiteral("giftYN"), yesNo(c.giftOn))
        .add(QStringLiteral("giftText"), c.giftText)
        .add(QStringLiteral("timeText"), c.timeText)
        .add(QStringLiteral("time1"), dated ? c.time1 : QString())
        .add(QStringLiteral("time2"), dated ? c.time2 : QString())
        .add(QStringLiteral("USE"), yesNo(c.running));
    return body;
}

} // namespace tn::coupons
