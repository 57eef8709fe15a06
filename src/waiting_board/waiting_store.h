#pragma once

#include "waiting_board/board_pages.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <span>
#include <vector>

namespace tn {

// The store has the columns of the page grids (board_pages.h).
constexpr int kBoardColumnCount = board::kBoardCols + 1;

// The whole loaded list in display form, one party a row, kept outside any widget so that a
// refresh of thousands of parties is plain string work and the window copies one page at a time.
class WaitingStore
{
public:
    struct Row
    {
        std::array<QString, kBoardColumnCount> cells;
    };

    void clear();
    void reserve(int rows);
    int capacity() const { return int(m_rows.capacity()); }
    int rowCount() const { return int(m_rows.size()); }
    // 0-based.
    const Row& row(int index) const { return m_rows[size_t(index)]; }
    const std::vector<Row>& rows() const { return m_rows; }

    // The index of the row holding this entry number, appended when there is none.
    int indexForNum(const QString& num);
    Row& rowAt(int index) { return m_rows[size_t(index)]; }

    // Newest registration first; rows registered at the same moment keep their order.
    // registered[i] is row i's full registration time ("yyyy-MM-dd HH:mm:ss"): the display
    // text of the time drops the date for today, so it cannot order the rows by itself.
    void sortByRegistration(std::span<const QStringView> registered);

    // rows texts of every column starting at 0-based row first; rows past the end come out as
    // empty texts (the last page shows empty rows after its last party).
    std::vector<std::array<QString, kBoardColumnCount>> block(int first, int rows) const;

private:
    std::vector<Row> m_rows;
    std::vector<int> m_order;  // kept between sorts for its memory
    QHash<QString, int> m_indexByNum;
};

} // namespace tn
