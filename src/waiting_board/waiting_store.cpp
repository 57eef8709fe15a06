#include "waiting_board/waiting_store.h"

#include <algorithm>

namespace tn {

QColor boardStateColour(const QString& stateText)
{
    if (stateText == QStringLiteral("호출") || stateText == QStringLiteral("입장완료") || stateText == QStringLiteral("계산완료"))
        return QColor(255, 0, 0);
    if (stateText == QStringLiteral("취소") || stateText == QStringLiteral("noshow"))
        return QColor(170, 170, 170);
    return QColor(0, 141, 238);
}

void WaitingStore::clear()
{
    m_rows.clear();
    m_indexByNum.clear();
}

WaitingStore::Row& WaitingStore::rowForNum(const QString& num)
{
    auto it = m_indexByNum.constFind(num);
    if (it != m_indexByNum.constEnd())
        return m_rows[size_t(*it)];
    m_indexByNum.insert(num, int(m_rows.size()));
    m_rows.emplace_back();
    m_rows.back().cells[ColNum] = num;
    return m_rows.back();
}

void WaitingStore::sortByRegistration()
{
    std::stable_sort(m_rows.begin(), m_rows.end(), [](const Row& a, const Row& b) { return a.sortKey > b.sortKey; });
    m_indexByNum.clear();
    for (int i = 0; i < int(m_rows.size()); ++i)
        m_indexByNum.insert(m_rows[size_t(i)].cells[ColNum], i);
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
