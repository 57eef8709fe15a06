#include "waiting_board/waiting_store.h"

#include <algorithm>

namespace tn {

void WaitingStore::clear()
{
    m_rows.clear();
    m_indexByNum.clear();
}

void WaitingStore::reserve(int rows)
{
    m_rows.reserve(size_t(std::max(rows, 0)));
    m_indexByNum.reserve(rows);
}

WaitingStore::Row& WaitingStore::rowForNum(const QString& num)
{
    auto it = m_indexByNum.constFind(num);
    if (it != m_indexByNum.constEnd())
        return m_rows[size_t(*it)];
    m_indexByNum.insert(num, int(m_rows.size()));
    m_rows.emplace_back();
    m_rows.back().cells[board::Col_num] = num;
    return m_rows.back();
}

void WaitingStore::sortByRegistration()
{
    // Rows are large: order their positions, then move each row once.
    std::vector<int> order(m_rows.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = int(i);
    std::stable_sort(order.begin(), order.end(),
                     [this](int a, int b) { return m_rows[size_t(a)].sortKey > m_rows[size_t(b)].sortKey; });
    std::vector<Row> sorted;
    sorted.reserve(m_rows.size());
    m_indexByNum.clear();
    for (int index : order) {
        sorted.push_back(std::move(m_rows[size_t(index)]));
        m_indexByNum.insert(sorted.back().cells[board::Col_num], int(sorted.size()) - 1);
    }
    m_rows = std::move(sorted);
}

std::vector<std::array<QString, kBoardColumnCount>> WaitingStore::block(int first, int rows) const
{
    std::vector<std::array<QString, kBoardColumnCount>> out(size_t(std::max(rows, 0)));
    for (int i = 0; i < rows; ++i) {
        const int source = first + i;
        if (source >= 0 && source < rowCount())
            out[size_t(i)] = m_rows[size_t(source)].cells;
    }
    return out;
}

} // namespace tn
