#include "waiting_board/waiting_store.h"

#include <algorithm>
#include <iterator>
#include <optional>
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

int WaitingStore::indexForNum(QStringView num)
{
    auto it = m_indexByNum.constFind(num);
    if (it != m_indexByNum.constEnd())
        return *it;
    const int index = int(m_rows.size());
    m_indexByNum.insert(num, index);
    m_rows.emplace_back();
    m_rows.back().cells[board::Col_num] = num.toString();
    return index;
}

namespace {

// The fourteen digits of "yyyy-MM-dd HH:mm:ss" as one number, or nothing for any other text.
// Among texts of that one shape the numbers order exactly as the texts do.
std::optional<quint64> timeKey(QStringView text)
{
    static constexpr char16_t shape[] = u"0000-00-00 00:00:00";
    if (text.size() != qsizetype(std::size(shape) - 1))
        return std::nullopt;
    quint64 key = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (shape[i] == u'0') {
            if (c < u'0' || c > u'9')
                return std::nullopt;
            key = key * 10 + quint64(c - u'0');
        } else if (c != shape[i]) {
            return std::nullopt;
        }
    }
    return key;
}

} // namespace

bool WaitingStore::sortByTimeKeys(std::span<const QStringView> registered)
{
    // The service's times all have one shape: then the rows are ordered on fixed-size numbers
    // held beside their positions, not on texts looked up through them.
    if (registered.size() < m_rows.size())
        return false;
    m_keys.resize(m_rows.size());
    for (size_t i = 0; i < m_keys.size(); ++i) {
        const std::optional<quint64> key = timeKey(registered[i]);
        if (!key)
            return false;
        m_keys[i] = {*key, int(i)};
    }
    // Newest first; the same moment keeps the rows' order, as the stable sort of the texts does.
    std::sort(m_keys.begin(), m_keys.end(), [](const TimeKey& a, const TimeKey& b) {
        return a.key != b.key ? a.key > b.key : a.index < b.index;
    });
    for (size_t i = 0; i < m_keys.size(); ++i)
        m_order[i] = m_keys[i].index;
    return true;
}

void WaitingStore::sortByRegistration(std::span<const QStringView> registered)
{
    // Rows are large: order their positions, then put each row in its place by swaps along the
    // cycles of the order, with no second list of rows.
    m_order.resize(m_rows.size());
    if (!sortByTimeKeys(registered)) {
        for (size_t i = 0; i < m_order.size(); ++i)
            m_order[i] = int(i);
        // The keys compared as the texts compare (code unit by code unit, then by length), in a
        // loop the compiler sees rather than a library call for every comparison.
        const auto key = [&registered](int index) {
            const QStringView text = size_t(index) < registered.size() ? registered[size_t(index)] : QStringView();
            return std::u16string_view(text.utf16(), size_t(text.size()));
        };
        std::stable_sort(m_order.begin(), m_order.end(), [&key](int a, int b) { return key(a) > key(b); });
    }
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
    // The numbers were views into the list just read, and their positions have moved.
    m_indexByNum.clear();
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
