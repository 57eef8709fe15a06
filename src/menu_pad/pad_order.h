#pragma once

#include <QString>
#include <QVector>

#include <cstdint>
#include <optional>

namespace tn::pad {

inline constexpr int kOrderRows = 20;
inline constexpr int kRowPitch = 140;
inline constexpr int kCountdownMs = 30000;

// What one row of the pad's order list shows of an order line.
struct PadOrderRow
{
    QString serial;    // line number from 1
    QString name;      // field 0
    QString count;     // field 2
    QString unitPrice; // field 3, kept for the quantity buttons
    QString price;     // field 4 as "#,##0" + "원"
    QString options;   // "Size:Large / Topping:Cheese,Bacon"
    bool hasOptions = false;

    bool operator==(const PadOrderRow&) const = default;
};

// The list drawn from an order: rows for its first 20 lines, the count and total of all lines.
struct PadOrderView
{
    QVector<PadOrderRow> rows;
    int lineCount = 0;
    qint64 total = 0;

    // The strip's height for the rows: rows × 140 − 5 (0 without rows).
    int listHeight() const;
};

PadOrderView padOrderView(const QString& orderText);

// Tops of the name and price labels in a row: by whether the line has options and whether its
// name is long (160 pixels or more in the list's font).
struct NamePlacement
{
    int nameTop = 0;
    int priceTop = 0;

    bool operator==(const NamePlacement&) const = default;
};
NamePlacement namePlacement(bool hasOptions, bool longName);

// The strip's top after "list up" (earlier rows) or "list down", for a strip of the given
// height in a viewport of the given height: three rows a press, never past either end.
int scrolledListTop(int top, int height, int viewport, bool up);

// The moment 30 seconds from now on the tick count (wrapping around in 32 bits).
int32_t deadlineFromNow();

// The countdown's caption ("30초"; "31초" with the whole 30000 ms left, "1초" in the last
// second); nothing once the deadline has passed. Correct across the 32-bit wrap.
std::optional<QString> countdownCaption(int32_t deadline, int32_t now);

} // namespace tn::pad
