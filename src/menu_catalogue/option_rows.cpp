/*
 * Turns each non-empty group string into display rows: fields 0 to 2 are read as the required
 * flag, title and minimum, and the rest as name and price pairs.
 */
#include "menu_catalogue/option_rows.h"

#include "foundation/settings/app_state.h"
#include "foundation/tables/order_text.h"

namespace tn::catalogue {

QStringList optionGridRows(const std::array<QString, 5>& groups)
{
    QStringList rows;
    for (int slot = 0; slot < int(groups.size()); ++slot) {
        const QString& group = groups[size_t(slot)];
        if (group.isEmpty())
            continue;
        const QStringList a = group.split(Env.FieldSep);
        rows << QStringLiteral("[ 옵션메뉴") + QString::number(slot) + QStringLiteral(" ]");
        const QString used = a.value(0) == QLatin1String("Y") ? QStringLiteral("필수사용") : QStringLiteral("사용");
        rows << QStringLiteral("  ◎ ") + used + QStringLiteral("  ◎ ") + a.value(1) + QStringLiteral("  ◎ 최소선택: ")
                + a.value(2);
        // With seven fields k takes 3 and 5, giving two options. A last name without a price still
        // gets its row, since value() returns an empty string past the end.
        for (int k = 3; k < a.size(); k += 2) {
            QString name = a[k];
            const qsizetype cut = name.indexOf(QLatin1String("</subnum>"));
            if (cut >= 0)
                name = name.mid(cut + 9);
            rows << QStringLiteral("  - ") + name + QStringLiteral(" : ") + formatPriceText(a.value(k + 1))
                    + QStringLiteral("원");
        }
    }
    return rows;
}

} // namespace tn::catalogue
