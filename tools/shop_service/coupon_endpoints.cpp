/*
 * Loads the shop's coupons from the seed and sends them as tagged records. CouponState::fromSeed
 * fills the list, and the endpoint joins the record() of each coupon in list order once the shop
 * login matches.
 */
#include "shop_service/account.h"
#include "shop_service/coupon.h"

#include <QJsonArray>

namespace shop {

std::string Coupon::record() const
{
    return "<menuvlrs>" + token("num", num) + token("couponname", couponname) + token("couponname2", couponname2)
        + token("USE", use) + token("discountYN", discountYN) + token("discount", discount)
        + token("discounText", discounText) + token("savingYN", savingYN) + token("saving", saving)
        + token("giftYN", giftYN) + token("giftText", giftText) + token("timeText", timeText)
        + token("time1", time1) + token("time2", time2) + token("editcheck", editcheck) + "</menuvlrs>";
}

// A seed without a coupons array gives an empty list.
CouponState CouponState::fromSeed(const QJsonObject& seed)
{
    CouponState state;
    const QJsonArray coupons = seed.value(QStringLiteral("coupons")).toArray();
    for (const QJsonValue& value : coupons) {
        const QJsonObject o = value.toObject();
        Coupon c;
        // The default applies only when the key is absent. Whole numbers become text, so 1500 and
        // "1500" load alike, while a null or boolean gives an empty string.
        const auto text = [&o](const char* key, const QString& def) {
            const QJsonValue v = o.value(QLatin1String(key));
            return v.isUndefined() ? def : v.isDouble() ? QString::number(v.toInteger()) : v.toString();
        };
        // Numbered by position, from the size before this coupon is added: the third entry without
        // a num gets 3.
        c.num = text("num", QString::number(state.coupons.size() + 1));
        c.couponname = text("couponname", {});
        c.couponname2 = text("couponname2", {});
        // Passing the member's own value as default keeps the one set in the struct, here Y.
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

// Coupons are sent whatever their USE value, and an empty list gives an empty answer.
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
}

} // namespace shop
