#pragma once

// The rules of the board's pages: which store rows a page shows, how the page buttons move through the page combo and how a menu cell becomes its text tip.

#include <QString>

namespace tn::board {

// The columns of the board's three grids (the two pages and the store).
enum BoardColumn : int
{
    Col_번호 = 0,      // the row-header cell: the running number or the waiting number
    Col_num = 1,       // the entry's number on the service (hidden)
    Col_체크 = 2,      // " ": the check cell (hidden)
    Col_순번 = 3,      // "순번": waitnums (hidden)
    Col_접수시간 = 4,  // "접수시간"
    Col_연락처 = 5,    // "연락처": a click opens the entry detail
    Col_인원 = 6,      // "인원"
    Col_경과 = 7,      // "경과"
    Col_방문 = 8,      // "방문"
    Col_형태 = 9,      // "형태"
    Col_좌석 = 10,     // "좌석"
    Col_메뉴 = 11,     // "메뉴": the pre-order, listed by the text tip
    Col_상태 = 12,     // "상태"
    Col_분리 = 13,     // "분리"
};
inline constexpr int kBoardCols = 13;

inline constexpr int kPageSize = 20;                  // store rows on one page
inline constexpr int kPageGridRows = kPageSize / 2;   // rows of each page grid

// The first store row that page p (1-based) puts into the left grid; the right grid starts
// kPageGridRows further on.
constexpr int firstStoreRow(int page) { return (page - 1) * kPageSize + 1; }

// The page combo's item after the previous / next page button, wrapping around both ends.
int previousPageIndex(int selected, int count);
int nextPageIndex(int selected, int count);

// The tip of a menu cell: its pieces joined by " ▣" become one line each, every line after
// the first starting with "▣".
QString menuTipText(const QString& menuText);

} // namespace tn::board
