/*
 * Turns an order's text into the rows the pad draws, and computes list scrolling and the
 * countdown. The functions keep no state: the caller holds the strip's top and the deadline and
 * passes them in again.
 */
#include "menu_pad/pad_order.h"

#include "foundation/clock.h"
#include "foundation/text/conversions.h"
#include "foundation/tables/order_lines.h"
#include "foundation/tables/shared_loaders.h"

namespace tn::pad {

int PadOrderView::listHeight() const
{
    // The last row has no 5-pixel gap under it: three rows give 415.
    return rows.isEmpty() ? 0 : int(rows.size()) * kRowPitch - 5;
}

PadOrderView padOrderView(const QString& orderText)
{
    PadOrderView view;
    const QVector<OrderLine> lines = splitOrderText(orderText);
    view.lineCount = int(lines.size());
    for (int i = 0; i < lines.size(); ++i) {
        const OrderLine& line = lines[i];
        const QStringList main = line.value(0);
        // Added before the row limit is tested, so lines beyond the 20th still count. value()
        // gives an empty text for a missing field instead of reading out of range.
        view.total += CLngEx(main.value(4));
        if (i >= kOrderRows)
            continue;
        PadOrderRow row;
        row.serial = QString::number(i + 1);
        row.name = main.value(0);
        row.count = main.value(2);
        row.unitPrice = main.value(3);
        row.price = formatCount(CLngEx(main.value(4))) + QStringLiteral("원");
        QString summary;
        for (qsizetype p = 1; p < line.size(); ++p) {
            const QStringList& fields = line[p];
            if (fields.size() < 2)
                continue;
            summary += QStringLiteral(" / ") + fields[0] + QLatin1Char(':') + fields[1];
            // Names stand at 1, 3, 5 and so on: the fields Topping, Cheese, 500, Bacon, 700 give "
            // / Topping:Cheese,Bacon". The first separator is cut off below by mid(3).
            for (qsizetype k = 3; k < fields.size(); k += 2)
                summary += QLatin1Char(',') + fields[k];
        }
        row.hasOptions = !summary.isEmpty();
        row.options = summary.mid(3);
        view.rows.append(row);
    }
    return view;
}

// Options move the name up by 10 and the price by 15; a long name moves the name up by 10 and the
// price down by 5.
NamePlacement namePlacement(bool hasOptions, bool longName)
{
    if (hasOptions)
        return longName ? NamePlacement {5, 44} : NamePlacement {15, 39};
    return longName ? NamePlacement {15, 59} : NamePlacement {25, 54};
}

int scrolledListTop(int top, int height, int viewport, bool up)
{
    if (height < viewport)
        return 0;
    int moved = up ? top + 420 : top - 420;
    if (up && moved >= 0)
        return 0;
    if (!up && moved > 0)
        return 0;
    if (!up && moved == 0)
        return top;
    // Stops at the lower end: with height 1395, viewport 700 and top -420, one more press down
    // gives -840, which is pulled back to -695.
    if (height + moved < viewport)
        moved = viewport - height;
    return moved;
}

int32_t deadlineFromNow()
{
    // Added unsigned because the tick count may wrap, and signed overflow is undefined.
    return static_cast<int32_t>(static_cast<uint32_t>(GetTickCountEx()) + uint32_t(kCountdownMs));
}

std::optional<QString> countdownCaption(int32_t deadline, int32_t now)
{
    // The unsigned difference read as signed stays right across the wrap as long as the two
    // moments are less than 2^31 ms apart.
    const auto remaining = static_cast<int32_t>(static_cast<uint32_t>(deadline) - static_cast<uint32_t>(now));
    if (remaining < 0)
        return std::nullopt;
    // 29999 ms left gives "30초", and 999 down to 0 gives "1초".
    return QString::number(remaining / 1000 + 1) + QStringLiteral("초");
}

} // namespace tn::pad
