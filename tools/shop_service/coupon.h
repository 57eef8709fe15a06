#pragma once

#include "shop_service/shop_service.h"

#include <vector>

namespace shop {

// One coupon of the shop, every token the service sends for it.
struct Coupon
{
    QString num;
    QString couponname;
    QString couponname2;
    QString use = QStringLiteral("Y");    // USE
    QString discountYN = QStringLiteral("N");
    QString discount;
    QString discounText;
    QString savingYN = QStringLiteral("N");
    QString saving;
    QString giftYN = QStringLiteral("N");
    QString giftText;
    QString timeText = QStringLiteral("0");
    QString time1;
    QString time2;
    QString editcheck;

    // The record as couponload.php sends it: "<menuvlrs>" tokens "</menuvlrs>", num first.
    std::string record() const;
    // The answer of couponload3.php: the coupon's tokens without a record tag.
    std::string single() const;
};

struct CouponState
{
    std::vector<Coupon> coupons;

    static CouponState fromSeed(const QJsonObject& seed);
};

} // namespace shop
