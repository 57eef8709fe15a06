#pragma once

#include "shop_service/shop_service.h"

#include <vector>

namespace shop {

// One review event of the shop.
struct SnsEvent
{
    QString num;
    QString snsName;
    QString eventName;
    QString gift = QStringLiteral("포인트 적립");
    QString giftText;
    QString keyWord, howT, etcT, howT2;
    QString urlYN = QStringLiteral("N");
    QString use = QStringLiteral("Y");
};

// One guest's application for an event.
struct SnsApplication
{
    QString num;
    QString event;
    QString name;
    QString phone;
    QString regdate;  // "yyyy-MM-dd HH:mm"
    QString yn = QStringLiteral("S");  // S waiting, Y in progress, F completed, N refused
    QString gift = QStringLiteral("포인트 적립");
    QString giftText;
    QString gifts;    // what the list shows under "지급"
    QString comment, finish, numm, etc, url;
};

struct SnsState
{
    std::vector<SnsEvent> events;
    std::vector<SnsApplication> applications;

    // True when a running or stopped event pays out this coupon.
    bool paysOutCoupon(const QString& couponNum) const;

    static SnsState fromSeed(const QJsonObject& seed);
};

} // namespace shop
