#pragma once

#include "foundation/tables/shared_loaders.h"

#include <QDate>
#include <QString>
#include <QVector>

namespace tn::statistics {

// A period of the statistics page, both days included.
struct StatPeriod
{
    QDate from;
    QDate to;
    bool operator==(const StatPeriod&) const = default;
};

// The period a period button sets: 0 the last seven days, 1 the last fourteen, 2 one calendar
// month back plus a day (the last day of a shorter month stands in); all ending today.
StatPeriod periodOfButton(int button, const QDate& today);

// One coupon the page listed at its loading. The message reads its number and description from
// this copy, never from the shared table that the coupon page reloads meanwhile.
struct StatCoupon
{
    QString name;
    QString num;
    QString description;
};

// The coupons in the order of the table; combo item i + 1 stands for entry i, item 0 for none.
QVector<StatCoupon> couponChoices(const CouponTable& table);

// "선택된 회원: 1,234명".
QString selectedMembersText(qint64 count);

} // namespace tn::statistics
