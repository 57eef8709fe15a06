#pragma once

#include "waiting_board/board_pages.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <ranges>
#include <span>
#include <vector>

namespace tn {

// The store has the columns of the page grids (board_pages.h).
constexpr int kBoardColumnCount = board::kBoardCols + 1;

// The whole loaded list in display form, one party a row, kept outside any widget so that a
// refresh of thousands of parties is plain string work. The board hands the texts over to its
// store grid (handOver), after which the store keeps the rows' entry numbers only.
//
// A refresh of a long list allocates next to nothing for its rows: the grid gives its previous
// texts back in exchange, the rows keep them as buffers, and the next fill writes its texts
// into them (a row listed at the same place gets the same buffers again, in the order they lie
// in memory).
class WaitingStore
{
public:
    struct Row
    {
        std::array<QString, kBoardColumnCount> cells;
    };

    void clear();
    void reserve(int rows);
    int rowCount() const { return int(m_order.size()); }
    // The rows there is room for before the store grows.
    std::size_t capacity() const { return m_rows.capacity(); }
    // In the store's order, 0-based: the rows' texts from their fill until their hand-over.
    const Row& row(int index) const { return m_rows[size_t(m_order[size_t(index)])]; }
    auto rows() const
    {
        return m_order | std::views::transform([this](int listed) -> const Row& { return m_rows[size_t(listed)]; });
    }
    // The rows' entry numbers, which stay after the hand-over.
    const QString& entryNumber(int index) const { return m_numbers[size_t(m_order[size_t(index)])]; }
    auto entryNumbers() const
    {
        return m_order | std::views::transform([this](int listed) -> const QString& { return m_numbers[size_t(listed)]; });
    }

    // Filling: rows are added in the order of the list (appendRow, with the entry number in
    // Col_num; listedRow finds one again by its place in the list) and given their order once,
    // by setOrder: row i is then the one listed at order[i], which holds every place once. The
    // rows themselves stay where they were made: a row is large, and a grid takes its texts in
    // the store's order anyway. An appended row's other texts are empty, and those nobody else
    // holds keep their buffers, for the fill to append its texts to; rows past a shorter list
    // are kept, with their buffers, for a longer one.
    Row& appendRow(QStringView entryNumber);
    Row& listedRow(int listed) { return m_rows[size_t(listed)]; }
    void setOrder(std::vector<int>&& order);

    // The texts of row index (in the store's order) to be handed over to a grid row of the same
    // columns in exchange for the texts that row held, which the store's row keeps as buffers
    // for the next fill (a new grid row leaves it empty texts). Asked for in the store's order.
    std::span<QString> textsToHandOver(int index);

    // rows texts of every column starting at 0-based row first; rows past the end come out as
    // empty texts (the last page shows empty rows after its last party).
    std::vector<std::array<QString, kBoardColumnCount>> block(int first, int rows) const;

private:
    std::vector<Row> m_rows;         // in the order of the list, then rows kept from longer lists
    std::vector<QString> m_numbers;  // in the order of the list
    std::vector<int> m_order;        // the store's order: places in m_rows
};

// Empties text for a text of its own to be appended: the buffer is kept when nobody else holds
// it, and let go otherwise.
QString& emptiedKeepingBuffer(QString& text);

// The rows' full registration times ("yyyy-MM-dd HH:mm:ss"), by row, and the rows' order
// newest first: the display text of the time drops the date for today, so it cannot order the
// rows by itself. Each time is read as it is set, while its record is at hand.
class RegistrationOrder
{
public:
    void clear();
    void reserve(qsizetype rows);
    // The time of row (rows are added in turn, 0 first, or set again); a view that must stay
    // valid until newestFirst.
    void set(int row, QStringView registered);

    // The positions of the rows newest first; rows registered at the same moment keep their
    // order.
    std::vector<int> newestFirst() const;

private:
    struct TimeKey
    {
        quint64 key;
        int index;
        bool ofTheServicesShape;
    };
    std::vector<QStringView> m_texts;
    std::vector<TimeKey> m_keys;
};

} // namespace tn
