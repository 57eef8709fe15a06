/*
 * Turns two sets of reward settings, recommendation and first sign-up, into what the service
 * takes, and its answers back into records. The reading side keeps a missing token as nullopt, so
 * a caller can tell "not sent" from a value. Recommendation settings travel as separate form
 * fields, while first sign-up settings are packed into one text of bracketed tokens.
 */
#include "coupons/rewards/reward_settings.h"

#include "coupons/coupon/coupon_records.h"
#include "coupons/line_breaks.h"
#include "foundation/text/conversions.h"
#include "foundation/service/server_answer.h"

namespace tn::coupons {

namespace {
// Wraps a value in its token's name on both sides: piece("YN", "Y") gives " YN[Y]YN ". The blanks
// belong to the piece, so two joined pieces stand two blanks apart.
QString piece(const char* name, const QString& value)
{
    const QString token = QString::fromLatin1(name);
    return QLatin1Char(' ') + token + QLatin1Char('[') + value + QLatin1Char(']') + token + QLatin1Char(' ');
}
} // namespace

// Asks whether a token was found, not whether it holds text, so one engaged but empty value is
// enough for true. A field added to the record has to join this list too, or an answer holding
// nothing else would count as empty.
bool RecommendRecord::any() const
{
    for (const auto* value : {&yns, &eventName, &saveYN1, &saveText1, &saveText1s, &couponYN1, &couponNum1, &saveYN2,
                              &saveText2, &saveText2s, &couponYN2, &couponNum2, &time1, &benefitText, &benefitText2}) {
        if (value->has_value())
            return true;
    }
    return false;
}

RecommendRecord readRecommendation(const QString& answer)
{
    RecommendRecord r;
    r.yns = optionalToken(answer, u"YNS");
    r.eventName = optionalToken(answer, u"eventName");
    r.saveYN1 = optionalToken(answer, u"SaveYN1");
    r.saveText1 = optionalToken(answer, u"SaveText1");
    r.saveText1s = optionalToken(answer, u"SaveText1s");
    r.couponYN1 = optionalToken(answer, u"CouponYN1");
    r.couponNum1 = optionalToken(answer, u"CouponNum1");
    r.saveYN2 = optionalToken(answer, u"SaveYN2");
    r.saveText2 = optionalToken(answer, u"SaveText2");
    r.saveText2s = optionalToken(answer, u"SaveText2s");
    r.couponYN2 = optionalToken(answer, u"CouponYN2");
    r.couponNum2 = optionalToken(answer, u"CouponNum2");
    r.time1 = optionalToken(answer, u"time1");
    r.benefitText = optionalToken(answer, u"benefitText");
    r.benefitText2 = optionalToken(answer, u"benefitText2");
    return r;
}

FormBody recommendWriteBody(const LoginValues& login, const RecommendWrite& s)
{
    // The running state goes out as "YNs" but is read back as "YNS", so the two spellings are not
    // interchangeable. The event name passes through oneLineField() and the benefit texts through
    // multiLineField(); amounts, coupon numbers and the days go as they stand.
    return FormBody::withLogin(login)
        .add(QStringLiteral("eventName"), oneLineField(s.eventName))
        .add(QStringLiteral("SaveYN1"), yesNo(s.save1))
        .add(QStringLiteral("SaveText1"), s.saveText1)
        .add(QStringLiteral("SaveText1s"), s.saveText1s)
        .add(QStringLiteral("CouponYN1"), yesNo(s.coupon1))
        .add(QStringLiteral("CouponNum1"), s.couponNum1)
        .add(QStringLiteral("SaveYN2"), yesNo(s.save2))
        .add(QStringLiteral("SaveText2"), s.saveText2)
        .add(QStringLiteral("SaveText2s"), s.saveText2s)
        .add(QStringLiteral("CouponYN2"), yesNo(s.coupon2))
        .add(QStringLiteral("benefitText"), multiLineField(s.benefitText))
        .add(QStringLiteral("benefitText2"), multiLineField(s.benefitText2))
        .add(QStringLiteral("CouponNum2"), s.couponNum2)
        .add(QStringLiteral("time1"), s.time1)
        .add(QStringLiteral("YNs"), yesNo(s.running));
}

// Empty and "0" are compared as text and the rest by its number: "-3" becomes "1", while "7" comes
// back unchanged.
QString correctedDays(const QString& days)
{
    if (days.isEmpty() || days == QLatin1String("0") || CLngEx(days) < 0)
        return QStringLiteral("1");
    return days;
}

QString firstSignupText(const FirstSignup& s)
{
    return piece("YN", yesNo(s.running)) + piece("YNPOINT", yesNo(s.points)) + piece("YNCoupon", yesNo(s.coupon))
        + piece("YNPOINTTEXT", s.pointText) + piece("YNCOUPONTEXT", s.couponNum);
}

// Works in two steps: the outer FirstSignupText is cut out first, and the inner tokens are looked
// up in that piece alone, so a "YN" elsewhere in the answer is not taken for this one. A missing
// outer token gives nullopt; a missing inner one leaves just its own field empty. The inner names
// must match those firstSignupText() writes.
std::optional<FirstSignupRecord> readFirstSignup(const QString& answer)
{
    const auto text = optionalToken(answer, u"FirstSignupText");
    if (!text)
        return std::nullopt;
    FirstSignupRecord r;
    r.yn = optionalToken(*text, u"YN");
    r.ynPoint = optionalToken(*text, u"YNPOINT");
    r.ynCoupon = optionalToken(*text, u"YNCoupon");
    r.pointText = optionalToken(*text, u"YNPOINTTEXT");
    r.couponText = optionalToken(*text, u"YNCOUPONTEXT");
    return r;
}

} // namespace tn::coupons
