#include "waiting_board/waiting_store.h"

#include <algorithm>
#include <string_view>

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

int WaitingStore::indexForNum(const QString& num)
{
    auto it = m_indexByNum.constFind(num);
    if (it != m_indexByNum.constEnd())
        return *it;
    const int index = int(m_rows.size());
    m_indexByNum.insert(num, index);
    m_rows.emplace_back();
    m_rows.back().cells[board::Col_num] = num;
    return index;
}

void WaitingStore::sortByRegistration(std::span<const QStringView> registered)
{
    // Rows are large: order their positions, then put each row in its place by swaps along the
    // cycles of the order, with no second list of rows.
    m_order.resize(m_rows.size());
    for (size_t i = 0; i < m_order.size(); ++i)
        m_order[i] = int(i);
    // The keys compared as the texts compare (code unit by code unit, then by length), in a
    // loop the compiler sees rather than a library call for every comparison.
    const auto key = [&registered](int index) {
        const QStringView text = size_t(index) < registered.size() ? registered[size_t(index)] : QStringView();
        return std::u16string_view(text.utf16(), size_t(text.size()));
    };
    std::stable_sort(m_order.begin(), m_order.end(), [&key](int a, int b) { return key(a) > key(b); });
    // Row i takes the row at m_order[i]; each cycle is walked once, marked done by -1.
    for (size_t start = 0; start < m_order.size(); ++start) {
        if (m_order[start] < 0)
            continue;
        size_t at = start;
        while (size_t(m_order[at]) != start) {
            const auto from = size_t(m_order[at]);
            std::swap(m_rows[at], m_rows[from]);
            m_order[at] = -1;
            at = from;
        }
        m_order[at] = -1;
    }
    // The numbers stay the same: only the positions they map to change, in place.
    for (size_t i = 0; i < m_rows.size(); ++i)
        *m_indexByNum.find(m_rows[i].cells[board::Col_num]) = int(i);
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
