#pragma once

#include "foundation/fresh_room.h"
#include "foundation/grid/grid_model.h"
#include "foundation/text/packed_texts.h"
#include "waiting_board/board_pages.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <optional>
#include <ranges>
#include <span>
#include <vector>

namespace tn {

// The store has the columns of the page grids (board_pages.h).
constexpr int kBoardColumnCount = board::kBoardCols + 1;

// The whole loaded list in display form, one party a row, kept outside any widget so that a
// refresh of thousands of parties is plain string work. The rows lie in the store grid's own
// layout (kBoardColumnCount texts a row, after the places of the header row), so that the board
// hands them over to its grid whole (handOver), after which the store keeps the rows' entry
// numbers only.
//
// A refresh of a long list allocates next to nothing for its rows: the grid gives its previous
// texts back in exchange (takeBack), room and all, and the next fill writes its rows into that
// room. A row's own texts (its numbers, time and phone) are packed into a few shared blocks
// (texts()) rather than allocated one by one: a new board's first long list would otherwise
// reach thousands of fresh pages one small text at a time.
class WaitingStore
{
public:
    // A row's texts, by column.
    using Row = std::span<const QString, kBoardColumnCount>;
    using RowTexts = std::span<QString, kBoardColumnCount>;

    // Starts a fill. keepRows: the rows the store holds stay where they lie, for appendKeptRow;
    // rows made meanwhile wait beside them until setOrder.
    void clear(bool keepRows = false);
    void reserve(int rows);
    int rowCount() const { return int(m_order.size()); }
    // The rows there is room for before the store grows.
    std::size_t capacity() const;
    // In the store's order, 0-based: the rows' texts from their fill until their hand-over.
    Row row(int index) const { return Row(m_cells.data() + cellOf(index), kBoardColumnCount); }
    auto rows() const
    {
        return std::views::iota(0, rowCount()) | std::views::transform([this](int index) { return row(index); });
    }
    // The rows' entry numbers, which stay after the hand-over.
    const QString& entryNumber(int index) const { return m_numbers[size_t(m_order[size_t(index)])]; }
    auto entryNumbers() const
    {
        return m_order | std::views::transform([this](int listed) -> const QString& { return m_numbers[size_t(listed)]; });
    }

    // Filling: rows are added in the order of the list (appendRow, with the entry number in
    // Col_num; listedRow finds one again by its place in the list) and given their order once,
    // by setOrder: row i is then the one listed at order[i], which holds every place once, and
    // the rows are moved to their places within their own room. An appended row's other texts
    // are empty; the fill writes a row's own texts with texts().
    //
    // Each row is given the mark of the record it was made from (a view into the fill's answer);
    // keepRecords keeps the marks with that answer for the next fill.
    struct RecordMark
    {
        QByteArrayView record;
        qint32 numberAt = 0; // the entry number's bytes in the record
        qint32 numberSize = 0;
        qint32 registeredAt = 0; // the registration time's bytes in the record
        qint32 registeredSize = 0;
        qint32 elapsedAt = -1; // the minutes since registration ("timeeffect"); -1: none
        qint32 elapsedSize = 0;
        qint32 row = 0; // where the row lies in the store's order
        bool timeOfTheServicesShape = false; // the registration time's key (RegistrationOrder)
        quint64 timeKey = 0;
        std::size_t numberHash = 0; // the fill's hash of the number, the same for the same bytes

        QByteArrayView number() const { return record.sliced(numberAt, numberSize); }
        QByteArrayView registered() const { return record.sliced(registeredAt, registeredSize); }
        // The same mark for the same bytes at another place.
        RecordMark at(QByteArrayView bytes) const;
        // The minutes since registration change once a minute, the rest of a waiting party's
        // record seldom: the mark of bytes that are this record with another "timeeffect" value
        // alone, that value's bytes given in elapsed; nothing for any other bytes. Neither value
        // may hold a bracket, so every other field reads the same from both.
        std::optional<RecordMark> withOtherElapsed(QByteArrayView bytes, QByteArrayView& elapsed) const;
    };
    RowTexts appendRow(QStringView entryNumber, const RecordMark& mark);
    // A row of the last fill, the one at row in its order, taken as it was made (clear(true)).
    void appendKeptRow(int row, const RecordMark& mark);
    PackedTexts& texts() { return m_texts; }
    RowTexts listedRow(int listed);
    void setOrder(RoomVector<int>&& order);

    // Refilling from the rows kept: the marks of the last fill's rows, in the order of its list,
    // when the store holds those rows as it handed them over and the fill was made the same way
    // (madeWith, never empty); else none. A mark's row was handed over holding entry number
    // number() (holdsRow checks it).
    std::span<const RecordMark> keptRecords(QStringView madeWith) const;
    bool holdsRow(int row, QByteArrayView number) const;
    // Fetches a row kept ahead of holdsRow: a long list's rows lie beyond the caches.
    void fetchRow(int row) const;
    // Ends a fill: its marks and its answer kept for the next when made (madeWith) from records
    // each of its own row; else none.
    void keepRecords(const QByteArray& answer, const QString& madeWith, bool eachRowItsRecord);

    // The rows' texts in the store's order, in the store grid's layout (the header row's places
    // first, empty), for the grid to take over whole; rows kept from a longer list are let go
    // there. The store then holds no rows' texts until takeBack gives it the grid's previous
    // ones, in the same layout, whose buffers its next fill writes into.
    GridTexts handOver();
    void takeBack(GridTexts&& texts);

    // Where a fill's own working room comes from: the room of the store's newest rows, so that a
    // new board's first list finds it ready with theirs.
    template <typename T>
    RoomAllocator<T> room() const { return RoomAllocator<T>(m_room); }

    // rows texts of every column starting at 0-based row first; rows past the end come out as
    // empty texts (the last page shows empty rows after its last party).
    std::vector<std::array<QString, kBoardColumnCount>> block(int first, int rows) const;

private:
    // Where row index's texts start; the header row's places come first.
    static size_t cellOf(int index) { return size_t(index + 1) * size_t(kBoardColumnCount); }
    // The texts of the row at a place of the room: listed there while the store fills, in the
    // store's order from setOrder on.
    RowTexts textsAt(int place) { return RowTexts(m_cells.data() + cellOf(place), kBoardColumnCount); }

    // Where each listed row's texts lie while rows are kept (clear(true)): a row of the cells,
    // or the waiting row kWaiting + i of m_waiting.
    static constexpr qint32 kWaiting = qint32(1) << 30;
    // The rows' texts moved to the places of the list (setOrder) and handed from place to place.
    void placeRows(RoomVector<int>& from);

    RoomAllocator<char> m_room;      // where the store's newest room was made
    GridTexts m_cells;               // the header row's places, then the rows, then rows kept as room
    RoomVector<QString> m_numbers;   // in the order of the list
    RoomVector<int> m_order;         // the store's order: places in the list
    PackedTexts m_texts;             // the rows' own texts

    bool m_keeping = false;
    std::vector<qint32> m_places;    // while keeping: where each listed row's texts lie
    GridTexts m_waiting;             // while keeping: the rows made, kBoardColumnCount texts each
    std::vector<RecordMark> m_marks; // the fill's, by row in the order of the list
    std::vector<RecordMark> m_kept;  // the last fill's, with its answer and how it was made
    QByteArray m_keptAnswer;
    QString m_keptMadeWith;
    const QString* m_handedOver = nullptr; // the cells handed over last, and their size
    std::size_t m_handedSize = 0;
};

// The rows' full registration times ("yyyy-MM-dd HH:mm:ss"), by row, and the rows' order
// newest first: the display text of the time drops the date for today, so it cannot order the
// rows by itself. Each time is read as it is set, while its record is at hand.
class RegistrationOrder
{
public:
    // Its room (and that of the order it gives) taken with allocator.
    explicit RegistrationOrder(const RoomAllocator<char>& allocator = {});

    void clear();
    void reserve(qsizetype rows);
    // The time of row (rows are added in turn, 0 first, or set again), the UTF-8 of the list
    // answer as it came; a view that must stay valid until newestFirst.
    void set(int row, QByteArrayView registered);
    // The same for a time whose key (timeKey) is known: the time of a record kept.
    void set(int row, QByteArrayView registered, quint64 key, bool ofTheServicesShape);
    // A time's key: its fourteen digits as one number, when it has the service's shape
    // "yyyy-MM-dd HH:mm:ss"; the texts of that one shape order as their keys do.
    static std::optional<quint64> timeKey(QByteArrayView registered);

    // The positions of the rows newest first; rows registered at the same moment keep their
    // order.
    RoomVector<int> newestFirst() const;

private:
    struct TimeKey
    {
        quint64 key;
        int index;
        bool ofTheServicesShape;
    };
    RoomVector<QByteArrayView> m_texts;
    RoomVector<TimeKey> m_keys;
};

} // namespace tn
