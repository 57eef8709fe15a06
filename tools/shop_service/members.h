#pragma once

#include "shop_service/shop_service.h"

#include <vector>

namespace shop {

// One member of the shop, as the member lookup by phone answers it.
struct MemberRecord
{
    QString phone;  // as stored, with "-"
    QString name;
    QString memo;
    bool associate = false; // registered at the counter without a sign-up
    QString num;            // the member number ("" for one registered here: its position counts)
    QString level;
    QString sex;
    QString age;
    QString birthday;
};

// The shop's members (seed section "members").
struct MemberState
{
    std::vector<MemberRecord> members;

    static MemberState fromSeed(const QJsonObject& seed);

    // The member with this phone, "-" ignored on both sides.
    MemberRecord* findByPhone(const QString& phone);
};

// "01012345678" -> "010-1234-5678" (three, four, the rest), as the service stores phones.
QString formatStoredPhone(const QString& phone);

} // namespace shop
