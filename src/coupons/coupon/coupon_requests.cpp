/*
 * Sends the coupon page's three kinds of request and turns each answer into grid rows, a coupon
 * record or a write outcome.
 */
#include "coupons/coupon/coupon_requests.h"

#include "coupons/list_rows.h"
#include "foundation/service/http_transport.h"
#include "foundation/service/writes.h"

namespace tn::coupons {

Loaded<QList<QStringList>> loadCouponRows(const LoginValues& login)
{
    return loadListRows(login, QStringLiteral("Load_쿠폰설정"), QStringLiteral("/vbPHP/couponload.php"), FormBody::withLogin(login),
                        u"<menuvlrs>", u"</menuvlrs>", couponGridRow);
}

Loaded<CouponRecord> loadCoupon(const LoginValues& login, const QString& number)
{
    const QString procedure = QStringLiteral("Load_쿠폰설정_A");
    const ServiceAnswer answer = postAndLog(login, procedure, QStringLiteral("/vbPHP/couponload3.php"),
                                            FormBody::withLogin(login).add(QStringLiteral("numt"), number));
    CouponRecord coupon = readCouponRecord(answer.text);
    // The name token decides whether the answer counts as a coupon; the page reads the name
    // without a further test and relies on this.
    if (const Loaded<void> came = answer.loaded({}, coupon.couponname.has_value()); !came)
        return notLoaded(procedure, came.error());
    return coupon;
}

WriteOutcome postCoupon(const LoginValues& login, const CouponWrite& coupon, const std::optional<QString>& number)
{
    // The number alone decides between modifying and registering: it picks the procedure and the
    // path here and adds "numt" to the body, so the three cannot disagree.
    const bool edit = number.has_value();
    return postWrite(login, edit ? QStringLiteral("Update_쿠폰설정") : QStringLiteral("Insert_쿠폰설정"),
                     edit ? QStringLiteral("/program/CouponOrderEdit.php") : QStringLiteral("/program/CouponOrder.php"),
                     couponWriteBody(login, coupon, number));
}

} // namespace tn::coupons
