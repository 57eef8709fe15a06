#pragma once

#include "shop_service/shop_service.h"

namespace shop {

// The shop's account, the message points and the coupons.
struct AccountState
{
    QString id;
    QString password;
    QString shopNumber;
    QString storeName;
    QString qrUrl;
    QString qrCode;   // token QRC of the login answer: the path the login appends to its address
    long long smsPoint = 0;

    static AccountState fromSeed(const QJsonObject& seed);
};

// True when the request carries the shop's own ID and PassWord.
bool isShopLogin(ShopService& service, const Request& request);

} // namespace shop
