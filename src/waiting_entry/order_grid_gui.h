#pragma once

// The order grid of the registration, its edit mode and the entry detail: the pre-order's
// lines and their options under "NO", "메뉴", "갯수" and "가격", with the folder's accent
// headers. Each window gives its own look; the columns and the rows' look are one.

#include "waiting_entry/order_rows.h"

#include <QVector>

#include <array>

namespace tn {

class Grid;

struct OrderGridLook
{
    int rowHeight = 25;  // of every row as it is added
    int headerHeight = 20;
    std::array<int, 6> widths{};  // NO, AN (hidden), 메뉴, 갯수, 가격, 구분 (hidden)
    bool namesLeftPricesRight = false;  // otherwise every column is centred
    int shownRowHeight = 0;  // each row showOrderRows fills; 0: as added
    bool numberedLines = true;  // "NO" numbers the order lines, option rows stay unnumbered
};

void layOutOrderGrid(Grid& grid, const OrderGridLook& look);

// The grid emptied and filled with the rows: order lines black in 11 points, their options
// grey in 10.
void showOrderRows(Grid& grid, const QVector<OrderGridRow>& rows, const OrderGridLook& look);

// The header row and column 0 of an order grid: owner-drawn, white text centred on the accent.
void installAccentHeaders(Grid& grid);

} // namespace tn
