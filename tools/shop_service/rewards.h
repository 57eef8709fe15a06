#pragma once

#include "shop_service/shop_service.h"

#include <QStringList>

#include <map>

namespace shop {

// The shop's two reward settings: the store recommendation record, kept field by field as the
// page sends it, and the first sign-up text, kept whole.
struct RewardState
{
    std::map<QString, QString> recommend;
    QString firstSignupText;

    // The record's fields in the order the load answers them; the run flag travels as "YNS".
    static QStringList recommendFields();
    static RewardState fromSeed(const QJsonObject& seed);
};

} // namespace shop
