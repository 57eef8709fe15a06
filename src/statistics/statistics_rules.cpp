#include "statistics/statistics_rules.h"

namespace tn::statistics {

StatPeriod periodOfButton(int button, const QDate& today)
{
    switch (button) {
    case 1:
        return {today.addDays(-14 + 1), today};
    case 2:
        // QDate::addMonths takes the last day of a shorter month, as the system's month step does.
        return {today.addMonths(-1).addDays(1), today};
    default:
        return {today.addDays(-7 + 1), today};
    }
}

QVector<StatCoupon> couponChoices(const CouponTable& table)
{
    QVector<StatCoupon> choices;
    choices.reserve(table.rows.size());
    for (const CouponRow& row : table.rows)
        choices.append({row.name, row.num, row.description});
    return choices;
}

QString selectedMembersText(qint64 count)
{
    return QStringLiteral("선택된 회원: ") + formatCount(count) + QStringLiteral("명");
}

} // namespace tn::statistics
