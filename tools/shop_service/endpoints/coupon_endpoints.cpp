/*
 * Keeps the shop's coupons: builds them from the seed, lists them, answers a single one and takes
 * new and edited ones. The list is made with record() and the single answer with single(), which
 * name their fields alike. Adding and editing share takeWrittenFields, so both store the same set
 * of fields. All handlers work on the coupons of one CouponState and look a coupon up by its
 * number.
 */
#include "shop_service/account.h"
#include "shop_service/coupon.h"
#include "shop_service/numbered.h"
#include "shop_service/sns.h"

#include <QJsonArray>


namespace shop {

// The list form. Unlike single() it carries the number and couponname2 and wraps each coupon in
// its own element, so that a reader can split the list.
std::string Coupon::record() const
{
    return "<menuvlrs>" + token("num", num) + token("couponname", couponname) + token("couponname2", couponname2)
        + token("USE", use) + token("discountYN", discountYN) + token("discount", discount)
        + token("discounText", discounText) + token("savingYN", savingYN) + token("saving", saving)
        + token("giftYN", giftYN) + token("giftText", giftText) + token("timeText", timeText)
        + token("time1", time1) + token("time2", time2) + token("editcheck", editcheck) + "</menuvlrs>";
}

// Reads every value as text whether the seed holds a string or a number: 10 and "10" both give
// "10". A missing key takes the default passed in. A fraction such as 12.5 has to be seeded as a
// string, because toInteger gives 0 for a number that isn't whole.
CouponState CouponState::fromSeed(const QJsonObject& seed)
{
    CouponState state;
    const QJsonArray coupons = seed.value(QStringLiteral("coupons")).toArray();
    for (const QJsonValue& value : coupons) {
        const QJsonObject o = value.toObject();
        Coupon c;
        const auto text = [&o](const char* key, const QString& def) {
            const QJsonValue v = o.value(QLatin1String(key));
            return v.isUndefined() ? def : v.isDouble() ? QString::number(v.toInteger()) : v.toString();
        };
        // Without a number the coupon takes its place in the list: with two coupons already
        // stored, the third gets "3".
        c.num = text("num", QString::number(state.coupons.size() + 1));
        c.couponname = text("couponname", {});
        c.couponname2 = text("couponname2", {});
        // Passing the field itself as the default keeps the initial value that Coupon gives it;
        // the other fields passed this way work alike.
        c.use = text("USE", c.use);
        c.discountYN = text("discountYN", c.discountYN);
        c.discount = text("discount", {});
        c.discounText = text("discounText", {});
        c.savingYN = text("savingYN", c.savingYN);
        c.saving = text("saving", {});
        c.giftYN = text("giftYN", c.giftYN);
        c.giftText = text("giftText", {});
        c.timeText = text("timeText", c.timeText);
        c.time1 = text("time1", {});
        c.time2 = text("time2", {});
        c.editcheck = text("editcheck", {});
        state.coupons.push_back(c);
    }
    return state;
}

namespace {

// The fields a coupon write sends; the notice travels as "discountText" and is kept as the
// single answer names it, "discounText".
void takeWrittenFields(Coupon& c, const Request& request)
{
    // Every field here is overwritten, so an edit has to send the whole coupon, not just what
    // changed. The number, couponname2 and editcheck aren't taken from the request and stay as
    // they are.
    c.couponname = request.field(QStringLiteral("couponname"));
    c.discountYN = request.field(QStringLiteral("discountYN"));
    c.discount = request.field(QStringLiteral("discount"));
    c.discounText = request.field(QStringLiteral("discountText"));
    c.savingYN = request.field(QStringLiteral("savingYN"));
    c.saving = request.field(QStringLiteral("saving"));
    c.giftYN = request.field(QStringLiteral("giftYN"));
    c.giftText = request.field(QStringLiteral("giftText"));
    c.timeText = request.field(QStringLiteral("timeText"));
    c.time1 = request.field(QStringLiteral("time1"));
    c.time2 = request.field(QStringLiteral("time2"));
    c.use = request.field(QStringLiteral("USE"));
}

} // namespace

// The form for one coupon, without the number, which the caller sent itself.
std::string Coupon::single() const
{
    return token("couponname", couponname) + token("editcheck", editcheck) + token("discountYN", discountYN)
        + token("discount", discount) + token("discounText", discounText) + token("savingYN", savingYN)
        + token("saving", saving) + token("giftYN", giftYN) + token("giftText", giftText)
        + token("timeText", timeText) + token("time1", time1) + token("time2", time2) + token("USE", use);
}

void registerCouponEndpoints(ShopService& service)
{
    service.on("/vbPHP/couponload.php", [&service](const Request& request) -> std::string {
        if (!isShopLogin(service, request))
            return "실패";
        std::string answer;
        for (const Coupon& coupon : service.state<CouponState>().coupons)
            answer += coupon.record();
        return answer;
    });
    service.on("/vbPHP/couponload3.php", [&service](const Request& request) -> std::string {
        if (!isShopLogin(service, request))
            return "실패";
        // An unknown number gets an empty answer here, not the failure text that the edit gives.
        const Coupon* found = findByNum(service.state<CouponState>().coupons, request.field(QStringLiteral("numt")));
        if (!found)
            return {};
        // A coupon that an event pays out may not be stopped.
        Coupon coupon = *found;
        // The mark is set on the copy only. It is worked out anew for each answer, so the stored
        // editcheck stays unchanged and returns once no event pays the coupon out.
        if (service.state<SnsState>().paysOutCoupon(coupon.num))
            coupon.editcheck = QStringLiteral("X");
        return coupon.single();
    });
    service.on("/program/CouponOrder.php", [&service](const Request& request) -> std::string {
        if (!isShopLogin(service, request))
            return "실패";
        // Fills the new entry in place through the reference that appendNumbered returns; the
        // number isn't among the written fields, so it survives.
        takeWrittenFields(appendNumbered(service.state<CouponState>().coupons), request);
        return "성공";
    });
    service.on("/program/CouponOrderEdit.php", [&service](const Request& request) -> std::string {
        if (!isShopLogin(service, request))
            return "실패";
        // The pointer leads into the stored list, so the write below changes the coupon itself.
        Coupon* coupon = findByNum(service.state<CouponState>().coupons, request.field(QStringLiteral("numt")));
        if (!coupon)
            return "실패";
        takeWrittenFields(*coupon, request);
        return "성공";
    });
}

} // namespace shop
