#pragma once

#include "foundation/service/form_body.h"

#include <QString>

#include <optional>

namespace tn::coupons {

// ---- Store recommendation ------------------------------------------------------------------

// The tokens of "/vbPHP/ShopRecommendLoading.php"; nothing for a token the answer lacks. Suffix
// 1 is the guest who recommends, 2 the guest recommended.
struct RecommendRecord
{
    std::optional<QString> yns, eventName, saveYN1, saveText1, saveText1s, couponYN1, couponNum1, saveYN2, saveText2,
        saveText2s, couponYN2, couponNum2, time1, benefitText, benefitText2;

    // False for an answer holding none of the record's tokens (an empty answer, an error page).
    bool any() const;
};
RecommendRecord readRecommendation(const QString& answer);

// What the page saves; the benefit texts come with CR LF breaks.
struct RecommendWrite
{
    bool running = false;
    QString eventName;
    bool save1 = false, coupon1 = false, save2 = false, coupon2 = false;
    QString saveText1, saveText1s, saveText2, saveText2s;  // amounts with their units
    QString couponNum1, couponNum2;
    QString time1;
    QString benefitText, benefitText2;
};
FormBody recommendWriteBody(const LoginValues& login, const RecommendWrite& settings);

// The days box before a save: empty, "0" or below zero becomes "1".
QString correctedDays(const QString& days);

// ---- First sign-up ---------------------------------------------------------------------------

struct FirstSignup
{
    bool running = false;
    bool points = false;
    bool coupon = false;
    QString pointText;
    QString couponNum;
};

// FirstSignupText: five tokens, each between blanks (" YN[Y]YN  YNPOINT[N]YNPOINT ...").
QString firstSignupText(const FirstSignup& settings);

// The tokens of the FirstSignupText of an answer; nothing when the answer has none.
struct FirstSignupRecord
{
    std::optional<QString> yn, ynPoint, ynCoupon, pointText, couponText;
};
std::optional<FirstSignupRecord> readFirstSignup(const QString& answer);

} // namespace tn::coupons
