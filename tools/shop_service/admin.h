#pragma once

#include "shop_service/shop_service.h"

#include <vector>

namespace shop {

// The service's administration: its own account (distinct from a shop's login) and the member
// list its "/bestAdmin/" endpoints answer with.
struct AdminMember
{
    QString num;
    QString id;
    QString storeName;
    QString ezposcheck = QStringLiteral("N");
    QString okposcheck = QStringLiteral("N");
    QString okposnumber;
};

struct AdminState
{
    QString id;
    QString password;
    std::vector<AdminMember> members;

    static AdminState fromSeed(const QJsonObject& seed);
};

} // namespace shop
