#include "waiting_board/waiting_store.h"

#include "foundation/fresh_room.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <iterator>
#include <optional>
#include <string_view>
#include <utility>

namespace tn {

namespace {

template <typename T>
void prefetchForWrite(const T* objects, size_t count)
{
#if defined(__GNUC__)
    const char* bytes = reinterpret_cast<const char*>(objects);
    const size_t size = sizeof(T) * count;
    for (size_t line = 0; line < size; line += 64)
        __builtin_prefetch(bytes + line, 1);
    __builtin_prefetch(bytes + size - 1, 1);
#else
    Q_UNUSED(objects);
    Q_UNUSED(count);
#endif
}

} // namespace

void WaitingStore::clear(bool keepRows)
{
    // The rows stay for their buffers; the numbers go first, so that the texts they shared
    // with the rows are the rows' alone again.
    m_numbers.clear();
    m_order.clear();
    m_marks.clear();
    m_places.clear();
    m_waiting.clear();
    m_keeping = keepRows;
    if (m_cells.size() < cellOf(0))
        m_cells.resize(cellOf(0));
}

namespace {

// A list this long gets a room of its own (SharedRoom); a shorter one is a few small pieces of
// the heap, where a room would hold a huge page for them: below some 2,000 rows the room fills
// less than its huge page, and clearing the whole page for a new board costs more than the
// small pages the heap maps as they are reached.
constexpr size_t kRoomRows = 2048;
// What a row takes there: its cells and number, its places in the two orders, its registration
// time, key and sort key (twice: the sort moves it between two rooms), up to four slots of the
// table of rows by number (a field's view, its hash and the row), and the cell types the board's
// grid gives its cells, which grow in its texts' room; and room for the fill's few others (its
// tables of shared texts, the sort's counts).
constexpr size_t kRoomPerRow = size_t(kBoardColumnCount + 1) * sizeof(QString) + 2 * sizeof(int)
    + sizeof(QStringView) + 2 * sizeof(quint64) + 2 * sizeof(quint64) + 4 * (sizeof(QStringView) + 2 * sizeof(quint64))
    + size_t(kBoardColumnCount) * sizeof(qint8);
constexpr size_t kRoomBase = 64 * 1024;

} // namespace

void WaitingStore::reserve(int rows)
{
    const size_t count = size_t(std::max(rows, 0));
    // A list's own texts in one block where they fit: numbers, a time and the end of a phone
    // come to some 45 code units a row.
    constexpr qsizetype rowChars = 48;
    // A long list beyond the room of the rows: its rows, numbers and order, the fill's own
    // working room and the rows' own texts, in one new room, made ready as it is written.
    if (count >= kRoomRows && m_cells.capacity() < cellOf(int(count))) {
        m_room = RoomAllocator<char>::inNewRoom(count * kRoomPerRow + kRoomBase, qsizetype(count) * rowChars);
        if (SharedRoom* room = m_room.room())
            m_texts.writeInto(room->texts());
    }
    reserveInRoom(m_cells, cellOf(int(count)), m_room);
    reserveInRoom(m_numbers, count, m_room);
    reserveInRoom(m_order, count, m_room);
    reserveFreshRoom(m_marks, count);
    m_texts.setBlockChars(std::max(PackedTexts::kDefaultBlockChars, qsizetype(count) * rowChars));
}

std::size_t WaitingStore::capacity() const
{
    return std::max(m_cells.capacity(), cellOf(0)) / kBoardColumnCount - 1;
}

WaitingStore::RecordMark WaitingStore::RecordMark::at(QByteArrayView bytes) const
{
    RecordMark mark = *this;
    mark.record = bytes;
    return mark;
}

std::optional<WaitingStore::RecordMark> WaitingStore::RecordMark::withOtherElapsed(QByteArrayView bytes,
                                                                                  QByteArrayView& elapsed) const
{
    static constexpr QByteArrayView kClose = "]timeeffect";
    const auto bracketFree = [](QByteArrayView value) { return !value.contains('[') && !value.contains(']'); };
    if (elapsedAt < 0 || bytes.size() < elapsedAt || !bracketFree(record.sliced(elapsedAt, elapsedSize)))
        return std::nullopt;
    // The same bytes up to the value, the value up to its close tag, the same bytes after it.
    if (std::memcmp(bytes.data(), record.data(), size_t(elapsedAt)) != 0)
        return std::nullopt;
    const qsizetype end = bytes.indexOf(kClose, elapsedAt);
    if (end < 0)
        return std::nullopt;
    const QByteArrayView value = bytes.sliced(elapsedAt, end - elapsedAt);
    const QByteArrayView after = record.sliced(elapsedAt + elapsedSize);
    if (!bracketFree(value) || bytes.size() - end != after.size()
        || std::memcmp(bytes.data() + end, after.data(), size_t(after.size())) != 0)
        return std::nullopt;
    RecordMark mark = at(bytes);
    const qint32 shift = qint32(value.size()) - elapsedSize;
    for (qint32* place : {&mark.numberAt, &mark.registeredAt}) {
        if (*place > elapsedAt)
            *place += shift;
    }
    mark.elapsedSize = qint32(value.size());
    elapsed = value;
    return mark;
}

WaitingStore::RowTexts WaitingStore::appendRow(QStringView entryNumber, const RecordMark& mark)
{
    const int listed = rowCount();
    m_order.push_back(listed);
    m_marks.push_back(mark);
    const RowTexts row = [&] {
        if (m_keeping) {
            // The cells still hold the rows kept: a row made waits beside them.
            m_places.push_back(kWaiting + qint32(m_waiting.size() / kBoardColumnCount));
            m_waiting.resize(m_waiting.size() + kBoardColumnCount);
            return RowTexts(m_waiting.data() + m_waiting.size() - kBoardColumnCount, kBoardColumnCount);
        }
        const bool kept = cellOf(listed + 1) <= m_cells.size();
        if (!kept)
            m_cells.resize(cellOf(listed + 1));
        const RowTexts texts = textsAt(listed);
        // A row kept from before lets its texts go; a new one has nothing to let go. Each is
        // given a null text of its own (a move, where a copy of one would be a library call a
        // cell).
        if (kept) {
            for (QString& cell : texts)
                cell = QString();
        }
        return texts;
    }();
    QString& number = row[board::Col_num];
    number = m_texts.append(entryNumber).take();
    m_numbers.push_back(number);
    return row;
}

void WaitingStore::appendKeptRow(int row, const RecordMark& mark)
{
    Q_ASSERT(m_keeping);
    m_order.push_back(rowCount());
    m_marks.push_back(mark);
    m_places.push_back(qint32(row));
    m_numbers.push_back(textsAt(row)[board::Col_num]);
}

WaitingStore::RowTexts WaitingStore::listedRow(int listed)
{
    if (!m_keeping)
        return textsAt(listed);
    const qint32 place = m_places[size_t(listed)];
    if (place < kWaiting)
        return textsAt(place);
    return RowTexts(m_waiting.data() + size_t(place - kWaiting) * kBoardColumnCount, kBoardColumnCount);
}

void WaitingStore::placeRows(RoomVector<int>& from)
{
    // Each cycle of the order is walked once, each step exchanging the row at a place for the
    // one that belongs there (from the place from names): every row moves once, within the room
    // it was made in. The walk jumps about the list, so the rows a few steps on are fetched while
    // it exchanges. A list in the order of the last keeps its rows where they are.
    constexpr int kAhead = 8;
    const int rows = rowCount();
    std::vector<bool> placed(size_t(rows), false);
    for (int start = 0; start < rows; ++start) {
        if (placed[size_t(start)])
            continue;
        int ahead = start;
        for (int step = 0; step < kAhead && from[size_t(ahead)] != start; ++step) {
            ahead = from[size_t(ahead)];
            prefetchForWrite(textsAt(ahead).data(), kBoardColumnCount);
        }
        for (int at = start;;) {
            placed[size_t(at)] = true;
            const int source = from[size_t(at)];
            if (source == start)
                break; // the exchanges before gave this place the cycle's first row
            if (from[size_t(ahead)] != start) {
                ahead = from[size_t(ahead)];
                prefetchForWrite(textsAt(ahead).data(), kBoardColumnCount);
            }
            const RowTexts here = textsAt(at);
            std::swap_ranges(here.begin(), here.end(), textsAt(source).begin());
            at = source;
        }
    }
}

void WaitingStore::setOrder(RoomVector<int>&& order)
{
    Q_ASSERT(order.size() == m_order.size());
    m_order = std::move(order);
    const int rows = rowCount();
    if (!m_keeping) {
        placeRows(m_order);
    } else {
        // The rows kept lie where the last order put them, the rows made beside the cells. Each
        // row made, and each kept one that lies past the rows of this list, takes a place of the
        // first rows that no kept row holds (its texts, of a row that did not come again, are let
        // go); then every row is moved from where it lies to its place in the order.
        if (m_cells.size() < cellOf(rows))
            m_cells.resize(cellOf(rows));
        std::vector<bool> taken(size_t(rows), false);
        for (const qint32 place : m_places) {
            if (place < rows)
                taken[size_t(place)] = true;
        }
        size_t free = 0;
        for (qint32& place : m_places) {
            if (place < rows)
                continue;
            while (taken[free])
                ++free;
            const RowTexts source = place >= kWaiting
                ? RowTexts(m_waiting.data() + size_t(place - kWaiting) * kBoardColumnCount, kBoardColumnCount)
                : textsAt(place);
            const RowTexts target = textsAt(int(free));
            std::move(source.begin(), source.end(), target.begin());
            taken[free] = true;
            place = qint32(free);
        }
        RoomVector<int> from(m_order.get_allocator());
        reserveFreshRoom(from, size_t(rows));
        for (const int listed : m_order)
            from.push_back(m_places[size_t(listed)]);
        placeRows(from);
        m_keeping = false;
        m_places.clear();
        m_waiting.clear();
    }
    for (int row = 0; row < rows; ++row)
        m_marks[size_t(m_order[size_t(row)])].row = row;
}

std::span<const WaitingStore::RecordMark> WaitingStore::keptRecords(QStringView madeWith) const
{
    if (madeWith.isEmpty() || madeWith != m_keptMadeWith)
        return {};
    // Only the cells handed over, given back whole: any others hold other rows.
    if (m_cells.data() != m_handedOver || m_cells.size() != m_handedSize)
        return {};
    return m_kept;
}

void WaitingStore::fetchRow(int row) const
{
#if defined(__GNUC__)
    if (row >= 0 && cellOf(row + 1) <= m_cells.size())
        __builtin_prefetch(m_cells.data() + cellOf(row) + board::Col_num);
#else
    Q_UNUSED(row);
#endif
}

bool WaitingStore::holdsRow(int row, QByteArrayView number) const
{
    if (row < 0 || cellOf(row + 1) > m_cells.size())
        return false;
    const QString& text = m_cells[cellOf(row) + board::Col_num];
    if (text.size() != number.size())
        return false;
    for (qsizetype i = 0; i < number.size(); ++i) {
        const uchar byte = uchar(number[i]);
        if (byte >= 0x80 || text[i].unicode() != byte)
            return false;
    }
    return true;
}

void WaitingStore::keepRecords(const QByteArray& answer, const QString& madeWith, bool eachRowItsRecord)
{
    m_kept.clear();
    if (eachRowItsRecord && !madeWith.isEmpty()) {
        std::swap(m_kept, m_marks);
        m_keptAnswer = answer;
        m_keptMadeWith = madeWith;
    } else {
        m_keptAnswer = QByteArray();
        m_keptMadeWith.clear();
    }
    m_marks.clear();
}

GridTexts WaitingStore::handOver()
{
    m_cells.resize(cellOf(rowCount()));
    m_handedOver = m_cells.data();
    m_handedSize = m_cells.size();
    return std::exchange(m_cells, {});
}

void WaitingStore::takeBack(GridTexts&& texts)
{
    m_cells = std::move(texts);
}

std::optional<quint64> RegistrationOrder::timeKey(QByteArrayView text)
{
    static constexpr char shape[] = "0000-00-00 00:00:00";
    if (text.size() != qsizetype(std::size(shape) - 1))
        return std::nullopt;
    quint64 key = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (shape[i] == '0') {
            if (c < '0' || c > '9')
                return std::nullopt;
            key = key * 10 + quint64(c - '0');
        } else if (c != shape[i]) {
            return std::nullopt;
        }
    }
    return key;
}


RegistrationOrder::RegistrationOrder(const RoomAllocator<char>& allocator) : m_texts(allocator), m_keys(allocator)
{
}

void RegistrationOrder::clear()
{
    m_texts.clear();
    m_keys.clear();
}

void RegistrationOrder::reserve(qsizetype rows)
{
    reserveFreshRoom(m_texts, size_t(std::max<qsizetype>(rows, 0)));
    reserveFreshRoom(m_keys, size_t(std::max<qsizetype>(rows, 0)));
}

void RegistrationOrder::set(int row, QByteArrayView registered)
{
    const std::optional<quint64> key = timeKey(registered);
    set(row, registered, key.value_or(0), key.has_value());
}

void RegistrationOrder::set(int row, QByteArrayView registered, quint64 key, bool ofTheServicesShape)
{
    const TimeKey keyed {key, row, ofTheServicesShape};
    if (size_t(row) == m_texts.size()) {
        m_texts.push_back(registered);
        m_keys.push_back(keyed);
        return;
    }
    m_texts[size_t(row)] = registered;
    m_keys[size_t(row)] = keyed;
}

namespace {

// Orders items stably on keyBits bits of keyOf(item) from bit lowBit up, ascending: a digit of a
// few bits a pass, each pass a count of the digits and one move of every item into the room of
// its digit. A long list orders in a few passes read and written in turn, where a sort by
// comparisons would jump about it a log of its length times. A pass whose digit all items share
// moves nothing.
template <typename T, typename KeyOf>
void stableRadixSort(RoomVector<T>& items, int keyBits, int lowBit, KeyOf keyOf)
{
    if (items.size() < 2 || keyBits <= 0)
        return;
    // Digits no wider than the list is long, so that counting them stays a small part of a pass
    // over a short list, and the passes as few as that width allows, all alike.
    constexpr int widestDigit = 11;
    const int widest = std::clamp(int(std::bit_width(items.size())) - 1, 4, widestDigit);
    const int passes = (keyBits + widest - 1) / widest;
    const int digitBits = (keyBits + passes - 1) / passes;
    const quint64 digitMask = (quint64(1) << digitBits) - 1;
    RoomVector<T> moved(items.get_allocator());
    reserveFreshRoom(moved, items.size());
    moved.resize(items.size());
    // The counts lie in the items' room too: on a new board, fresh stack would be fresh pages.
    const size_t digits = size_t(digitMask) + 1;
    RoomVector<quint32> starts(RoomAllocator<quint32>(items.get_allocator()));
    reserveFreshRoom(starts, digits);
    starts.resize(digits);
    for (int pass = 0; pass < passes; ++pass) {
        const int shift = lowBit + pass * digitBits;
        const auto digitOf = [&](const T& item) { return size_t((keyOf(item) >> shift) & digitMask); };
        std::fill(starts.begin(), starts.end(), 0);
        for (const T& item : items)
            ++starts[digitOf(item)];
        if (starts[digitOf(items.front())] == items.size())
            continue;
        quint32 start = 0;
        for (size_t digit = 0; digit < digits; ++digit)
            start += std::exchange(starts[digit], start);
        for (const T& item : items)
            moved[starts[digitOf(item)]++] = item;
        items.swap(moved);
    }
}

} // namespace

RoomVector<int> RegistrationOrder::newestFirst() const
{
    RoomVector<int> order(m_keys.get_allocator());
    reserveFreshRoom(order, m_texts.size());
    order.resize(m_texts.size());
    if (std::all_of(m_keys.begin(), m_keys.end(), [](const TimeKey& k) { return k.ofTheServicesShape; })) {
        // The service's times all have one shape: then the positions are ordered on fixed-size
        // numbers held beside them, not on texts looked up through them. Newest first is the
        // ascending order of each time's distance below the newest; a stable order keeps the
        // rows of the same moment in their order, as the stable sort of the texts does. The
        // distances span only the list's own times, a few bits of the fourteen digits' 47.
        if (m_keys.empty())
            return order;
        const auto [oldest, newest] =
            std::minmax_element(m_keys.begin(), m_keys.end(), [](const TimeKey& a, const TimeKey& b) { return a.key < b.key; });
        const quint64 newestKey = newest->key;
        const int distanceBits = int(std::bit_width(newestKey - oldest->key));
        const int positionBits = int(std::bit_width(m_keys.size() - 1));
        if (distanceBits + positionBits <= 64) {
            // One number a row: the distance above the position, which the order keeps.
            const quint64 lastPosition = (quint64(1) << positionBits) - 1;
            RoomVector<quint64> packed(m_keys.get_allocator());
            reserveFreshRoom(packed, m_keys.size());
            for (const TimeKey& k : m_keys)
                packed.push_back(((newestKey - k.key) << positionBits) | quint64(k.index));
            stableRadixSort(packed, distanceBits, positionBits, [](quint64 p) { return p; });
            for (size_t i = 0; i < packed.size(); ++i)
                order[i] = int(packed[i] & lastPosition);
            return order;
        }
        struct Placed
        {
            quint64 distance;
            int index;
        };
        RoomVector<Placed> placed(m_keys.get_allocator());
        reserveFreshRoom(placed, m_keys.size());
        for (const TimeKey& k : m_keys)
            placed.push_back({newestKey - k.key, k.index});
        stableRadixSort(placed, distanceBits, 0, [](const Placed& p) { return p.distance; });
        for (size_t i = 0; i < placed.size(); ++i)
            order[i] = placed[i].index;
        return order;
    }
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = int(i);
    // The keys compared as the texts compare (code unit by code unit, then by length), in a
    // loop the compiler sees rather than a library call for every comparison. A time of another
    // shape is rare: the texts are made of the times then, so that they order as texts do.
    std::vector<QString> texts;
    texts.reserve(m_texts.size());
    for (const QByteArrayView time : m_texts)
        texts.push_back(QString::fromUtf8(time));
    const auto key = [&texts](int index) {
        const QStringView text = texts[size_t(index)];
        return std::u16string_view(text.utf16(), size_t(text.size()));
    };
    std::stable_sort(order.begin(), order.end(), [&key](int a, int b) { return key(a) > key(b); });
    return order;
}

std::vector<std::array<QString, kBoardColumnCount>> WaitingStore::block(int first, int rows) const
{
    std::vector<std::array<QString, kBoardColumnCount>> out(size_t(std::max(rows, 0)));
    for (int i = 0; i < rows; ++i) {
        const int source = first + i;
        if (source >= 0 && source < rowCount())
            std::ranges::copy(row(source), out[size_t(i)].begin());
    }
    return out;
}

} // namespace tn
