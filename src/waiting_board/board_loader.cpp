#include "waiting_board/board_loader.h"

#include "foundation/clock.h"
#include "foundation/text/code_page.h"
#include "foundation/text/conversions.h"
#include "foundation/fresh_room.h"
#include "foundation/log.h"
#include "foundation/service/field_encoding.h"
#include "foundation/service/form_body.h"
#include "foundation/service/http_transport.h"
#include "foundation/service/loaded.h"
#include "foundation/service/server_answer.h"
#include "foundation/service/together.h"
#include "foundation/settings/app_state.h"
#include "waiting_board/entry_texts.h"
#include "waiting_board/service_switches.h"
#include "waiting_board/waiting_entry_record.h"

#include <QHash>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace tn {

namespace {

const QString kListPath = QStringLiteral("/vbPHP/waittingorderload.php");
const QString kListChannel = QStringLiteral("_WinHttp_2");

void applyToken(const QString& answer, QStringView name, const std::function<void(QStringView)>& apply)
{
    if (auto value = findServerToken(answer, name))
        apply(*value);
}

// The display text of an escaped field, decoded with VlmDecodeAA; a field without an escape
// (most of a long list) is read where it stands.
QString decodedText(QStringView field, QString (*display)(QStringView))
{
    if (!holdsVlmEscapes(field))
        return display(field);
    return display(VlmDecodeAA(field.toString()));
}

// The text of a field of the answer's UTF-8, in room kept for it: a field of ASCII (most fields
// of a long list) is widened into the room, which keeps its capacity from one party to the
// next; any other is decoded. The view is valid until the room is used again; a missing field
// gives the null view.
QStringView fieldText(QByteArrayView field, QString& room)
{
    if (field.isNull())
        return {};
    const char* bytes = field.data();
    const qsizetype size = field.size();
    if (!std::all_of(bytes, bytes + size, [](char c) { return uchar(c) < 0x80; })) {
        room = QString::fromUtf8(field);
        return room;
    }
    room.resize(size);
    char16_t* units = reinterpret_cast<char16_t*>(room.data());
    for (qsizetype i = 0; i < size; ++i)
        units[i] = uchar(bytes[i]);
    return QStringView(units, size);
}

// Most fields are a few bytes, where a plain loop beats a call to memcmp; a pre-order's runs
// to hundreds.
bool sameBytes(QByteArrayView a, QByteArrayView b)
{
    if (a.size() != b.size())
        return false;
    const char* x = a.data();
    const char* y = b.data();
    if (a.size() > 16)
        return std::memcmp(x, y, size_t(a.size())) == 0;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (x[i] != y[i])
            return false;
    }
    return true;
}

// Values by fields of the answer being read (views into its UTF-8), in one flat table: a hash table of
// nodes makes room for its entries as they come, and on a new board each new piece of room is a
// fresh page that stops the fill. The table's room is cut from the room the store gives (a long
// list's, made ready with its rows), and grows by doubling.
template <typename Value>
class FieldTable
{
public:
    FieldTable(qsizetype expected, const RoomAllocator<char>& room) : m_slots(room), m_seed(QHashSeed::globalSeed())
    {
        rehash(slotsFor(size_t(std::max<qsizetype>(expected, 0))));
    }

    // The value of field; a field not seen before gets make() first.
    template <typename Make>
    Value& of(QByteArrayView field, Make&& make)
    {
        return of(field, hashOf(field), std::forward<Make>(make));
    }

    // The hash of field for of(), its first slot fetched ahead: a long list's table is larger
    // than the caches, and each party's lookup would otherwise wait for memory. Work done between
    // the two calls hides the wait.
    size_t fetchAhead(QByteArrayView field) const
    {
        const size_t hash = hashOf(field);
        fetchSlot(hash);
        return hash;
    }
    // The first slot of a field whose hash is known (fetchAhead gave it for the same bytes).
    void fetchSlot(size_t hash) const
    {
#if defined(__GNUC__)
        __builtin_prefetch(&m_slots[hash & m_mask]);
#else
        Q_UNUSED(hash);
#endif
    }

    // of(field), with the hash fetchAhead gave.
    template <typename Make>
    Value& of(QByteArrayView field, size_t hash, Make&& make)
    {
        for (size_t at = hash & m_mask;; at = (at + 1) & m_mask) {
            Slot& slot = m_slots[at];
            if (slot.taken && slot.hash == hash && sameBytes(slot.field, field))
                return slot.value;
            if (!slot.taken)
                break;
        }
        if ((m_used + 1) * 2 > m_slots.size())
            rehash(m_slots.size() * 2);
        Slot& slot = m_slots[freeSlot(hash)];
        slot = Slot {field, hash, true, make()};
        ++m_used;
        return slot.value;
    }

private:
    struct Slot
    {
        QByteArrayView field;
        size_t hash = 0;
        bool taken = false;
        Value value {};
    };

    // Fields are a few bytes: a short inline hash, seeded per process as the library's, costs
    // less than a call into the library's for each of them.
    size_t hashOf(QByteArrayView field) const
    {
        if (field.size() > 24)
            return qHash(field, size_t(m_seed)); // the library's hash is quicker over a long field
        quint64 hash = m_seed ^ (quint64(field.size()) * 0x9E3779B97F4A7C15ull);
        const char* bytes = field.data();
        qsizetype left = field.size();
        for (; left >= 8; left -= 8, bytes += 8) {
            quint64 word;
            std::memcpy(&word, bytes, 8);
            hash = (hash ^ word) * 0xBF58476D1CE4E5B9ull;
            hash ^= hash >> 29;
        }
        quint64 word = 0;
        // An empty field may have no bytes at all to copy from.
        if (left > 0)
            std::memcpy(&word, bytes, size_t(left));
        // The mix of splitmix64: every bit of the field reaches the low bits the table uses.
        hash ^= word;
        hash = (hash ^ (hash >> 30)) * 0xBF58476D1CE4E5B9ull;
        hash = (hash ^ (hash >> 27)) * 0x94D049BB133111EBull;
        return size_t(hash ^ (hash >> 31));
    }

    // At most half the slots taken: the runs of taken slots stay short.
    static size_t slotsFor(size_t entries) { return std::bit_ceil(std::max<size_t>(entries * 2, 16)); }

    size_t freeSlot(size_t hash) const
    {
        size_t at = hash & m_mask;
        while (m_slots[at].taken)
            at = (at + 1) & m_mask;
        return at;
    }

    void rehash(size_t count)
    {
        RoomVector<Slot> old(m_slots.get_allocator());
        old.swap(m_slots);
        reserveFreshRoom(m_slots, count);
        m_slots.resize(count);
        m_mask = count - 1;
        for (Slot& slot : old) {
            if (slot.taken)
                m_slots[freeSlot(slot.hash)] = std::move(slot);
        }
    }

    RoomVector<Slot> m_slots;
    quint64 m_seed;
    size_t m_mask = 0;
    size_t m_used = 0;
};

// The display texts of one list reading, by the field they were made from: fields that repeat
// across many parties (states, visit counts, waiting times, party sizes, pre-orders) are made
// once, from the field's text, and shared, not made again for each row.
class SharedTexts
{
public:
    explicit SharedTexts(const RoomAllocator<char>& room) : m_texts(0, room) {}

    template <typename Make>
    const QString& of(QByteArrayView field, Make&& make)
    {
        return m_texts.of(field, [&] { return make(fieldText(field, m_room)); });
    }

private:
    FieldTable<QString> m_texts;
    QString m_room;
};

QString plainText(QStringView field)
{
    return field.toString();
}

bool keptInView(const QString& state, bool threeLists)
{
    if (threeLists)
        return state == QStringLiteral("접수") || state == QStringLiteral("안내") || state == QStringLiteral("호출");
    return state == QStringLiteral("입장완료") || state == QStringLiteral("계산완료") || state == QStringLiteral("취소")
        || state == QStringLiteral("noshow");
}

QString requestLine(const QString& label, const QString& url, const FormBody& body)
{
    return label + QStringLiteral(" ... ") + url + QStringLiteral("?") + body.forLog();
}

// The failure of the board's load of what (the settings, the list), logged once.
std::unexpected<QString> boardNotLoaded(const QString& reason, const QString& what)
{
    return notLoaded(QStringLiteral("Load_검색"), reason, what);
}

const QString kListWhat = QStringLiteral("목록을 ");

} // namespace

void applyWaitSettings(const QString& answer, WaitSettings& settings)
{
    applyToken(answer, u"persontype", [&](QStringView v) { settings.인원구분 = CLngEx(v.toString()); });
    applyToken(answer, u"waitnotpersonuseYN", [&](QStringView v) { settings.인원사용 = v != u"Y"; });
    applyToken(answer, u"WaitMenu", [&](QStringView v) { settings.메뉴사용 = v == u"Y"; });
    applyToken(answer, u"WaitDirectin", [&](QStringView v) { settings.바로입장 = v == u"Y"; });
}

BoardCounts readBoardCounts(QByteArrayView answer)
{
    static const char* const names[] = {"allcount", "scount", "acount", "hcount",
                                        "fcount", "fcount2", "xcount", "nscounts"};
    BoardCounts counts {};
    for (size_t i = 0; i < counts.size(); ++i) {
        if (auto value = findServerToken(answer, QByteArrayView(names[i])))
            counts[i] = CLngEx(answerText(*value));
    }
    return counts;
}

QString countLabelText(int count)
{
    if (count == 0)
        return {};
    QString digits = QString::number(std::abs(qint64(count)));
    for (qsizetype pos = digits.size() - 3; pos > 0; pos -= 3)
        digits.insert(pos, QLatin1Char(','));
    return count < 0 ? QStringLiteral("-") + digits : digits;
}

QColor countTileColour(bool selected)
{
    return selected ? QColor(255, 0, 0) : QColor(153, 153, 240);
}

WaitingSummary waitingSummary(int waitingParties)
{
    WaitingSummary summary;
    summary.text = QStringLiteral("대기: ") + QString::number(waitingParties) + QStringLiteral("건");
    if (waitingParties == 0) {
        summary.colour = QColor(23, 67, 155);
        summary.displayStyle = 0;
    } else {
        summary.colour = QColor(128, 0, 0);
        summary.displayStyle = 3;
    }
    return summary;
}

namespace {

// How far past the record expected next a refill looks for the record of an entry number: the
// records of entries that left the list lie between.
constexpr size_t kKeptLookAhead = 32;
// How many records ahead a refill fetches the row and the number's slot of a record kept.
constexpr size_t kKeptFetchAhead = 8;

// The mark of the last fill's record of number, looked for from next on; next moves past it
// when found. Null when number was not listed there.
const WaitingStore::RecordMark* keptRecordOf(std::span<const WaitingStore::RecordMark> kept, size_t& next,
                                             QByteArrayView number)
{
    const size_t end = std::min(kept.size(), next + kKeptLookAhead);
    for (size_t at = next; at < end; ++at) {
        if (sameBytes(kept[at].number(), number)) {
            next = at + 1;
            return &kept[at];
        }
    }
    return nullptr;
}

// Fills the store from the list answer, keeping the rows of kept (the last fill's records, whose
// rows the store holds) that came again byte for byte, or with other minutes since registration
// alone: a record that did not change makes the texts it made then, and one a minute on only
// the text of its new minutes. False when a number was listed twice while rows were kept: the
// fill must then be made again without them. repeated tells whether a number was listed twice.
bool fillRows(QByteArrayView answer, const StoreFillOptions& options, WaitingStore& store,
              std::span<const WaitingStore::RecordMark> kept, bool& repeated)
{
    const bool keeping = !kept.empty();
    store.clear(keeping);
    repeated = false;
    const QString today = options.today.toString(QStringLiteral("yyyy-MM-dd"));
    const QStringView open = u"<menuvlrs>";
    const QStringView close = u"</menuvlrs>";
    const bool onlyTheViewsStates = options.테이블사용 == QStringLiteral("N");
    // The service counts the list before it: room for every row at once, no counting pass. A
    // count beyond the records the answer can hold at their smallest is false and is cut to
    // that; a list of records shorter still grows from there.
    qsizetype expected = 0;
    if (auto listed = findServerToken(answer, "allcount"))
        expected = qsizetype(std::clamp<qint64>(CLngEx(answerText(*listed)), 0, answer.size() / smallestWaitingRecordSize()));
    store.reserve(int(expected));
    // The fill's working room is cut from the room of the store's rows.
    const RoomAllocator<char> room = store.room<char>();
    FieldTable<int> rowOfNum(expected, room); // a row by its entry number
    RegistrationOrder registered(room);
    registered.reserve(expected);
    int running = 0;
    size_t nextKept = 0; // the last fill's record expected next
    Utf8RecordReader records(answer, open, close);
    Utf8Tokens tokens;
    // One table per column, so that equal fields of two columns cannot share a wrong text.
    SharedTexts stateTexts(room), elapsedTexts(room), partySizeTexts(room), visitTexts(room), menuTexts(room),
        seatTexts(room), channelTexts(room);
    // The room the fields a row keeps as they stand are made texts in.
    QString numberRoom, registeredRoom, phoneRoom, tableRoom;
    // Each row's texts are made while its record is at hand, in the order of the list; the
    // rows are given their order at the end.
    while (auto record = records.next()) {
        // A record as it came last time (most of a refreshed list) keeps its row: it was kept in
        // the view then, and its texts would come out the same. It is known by its bytes alone.
        // The rows kept lie in the last order, not the list's, and their numbers' slots about the
        // table: the row and slot of a record some steps on are fetched while this one is read.
        if (nextKept + kKeptFetchAhead < kept.size()) {
            const WaitingStore::RecordMark& ahead = kept[nextKept + kKeptFetchAhead];
            store.fetchRow(ahead.row);
            rowOfNum.fetchSlot(ahead.numberHash);
        }
        // A record that differs from its last one in the minutes since registration alone (each
        // party's, once a minute) keeps its row too, that one text made anew.
        const WaitingStore::RecordMark* same = nullptr;
        std::optional<WaitingStore::RecordMark> otherElapsed;
        QByteArrayView minutes;
        if (nextKept < kept.size()) {
            if (sameBytes(*record, kept[nextKept].record)
                || (otherElapsed = kept[nextKept].withOtherElapsed(*record, minutes)))
                same = &kept[nextKept++];
        }
        Utf8WaitingEntryView entry;
        bool read = false;
        if (!same) {
            tokens.reset(*record);
            entry = Utf8WaitingEntryView::fromTokens(tokens);
            read = true;
            if (keeping) {
                same = keptRecordOf(kept, nextKept, entry.num);
                if (same && !sameBytes(*record, same->record) && !(otherElapsed = same->withOtherElapsed(*record, minutes)))
                    same = nullptr; // the entry changed: its row is made anew
            }
        }
        if (same && store.holdsRow(same->row, same->number())) {
            const WaitingStore::RecordMark mark = otherElapsed ? *otherElapsed : same->at(*record);
            ++running;
            bool added = false;
            const int index = rowOfNum.of(mark.number(), mark.numberHash, [&] {
                added = true;
                store.appendKeptRow(same->row, mark);
                return store.rowCount() - 1;
            });
            if (!added)
                return false;
            registered.set(index, mark.registered(), mark.timeKey, mark.timeOfTheServicesShape);
            if (otherElapsed && options.threeLists)
                store.listedRow(index)[board::Col_경과] = elapsedTexts.of(minutes, plainText);
            continue;
        }
        if (!read) {
            tokens.reset(*record);
            entry = Utf8WaitingEntryView::fromTokens(tokens);
        }
        QString state = stateTexts.of(entry.YN, entryStateText);
        if (onlyTheViewsStates && !keptInView(state, options.threeLists))
            continue;
        ++running;
        // The row of the number is fetched while every text of the row is made: a long list's
        // table of rows lies beyond the caches, and the wait is hidden only behind that much work.
        const size_t numberHash = rowOfNum.fetchAhead(entry.num);

        // A row's own texts are packed with the others' (a number listed again writes them anew).
        PackedTexts& texts = store.texts();
        QString waitNumber = texts.appendUtf8(entry.waitnums).take();
        QString shownNumber = options.showRunningNumbers ? texts.appendNumber(running).take() : waitNumber;
        appendRegistrationText(texts, fieldText(entry.regdate, registeredRoom), today);
        QString registeredText = texts.take();
        QString phone = texts.append(entryPhoneText(fieldText(entry.phone, phoneRoom))).take();
        QString elapsed = options.threeLists ? elapsedTexts.of(entry.timeeffect, plainText) : QString();
        QString separateSeat, partySize;
        if (options.인원사용) {
            separateSeat = decodedText(fieldText(entry.Table, tableRoom), entrySeparateSeatMark);
            partySize = partySizeTexts.of(entry.personcount, entryPartySizeText);
        }
        QString visits = visitTexts.of(entry.checkcount, plainText);
        QString menu = menuTexts.of(entry.menu, [](QStringView menu) { return decodedText(menu, entryMenuText); });
        QString seats = seatTexts.of(entry.SelectTables, plainText);
        QString channel = channelTexts.of(entry.waitname, entryChannelText);

        // A number listed again keeps its row and takes the later values.
        const std::optional<quint64> timeKey = RegistrationOrder::timeKey(entry.regdate);
        bool added = false;
        const int index = rowOfNum.of(entry.num, numberHash, [&] {
            added = true;
            WaitingStore::RecordMark mark;
            mark.record = *record;
            mark.numberAt = qint32(entry.num.data() - record->data());
            mark.numberSize = qint32(entry.num.size());
            mark.registeredAt = qint32(entry.regdate.data() - record->data());
            mark.registeredSize = qint32(entry.regdate.size());
            if (!entry.timeeffect.isNull()) {
                mark.elapsedAt = qint32(entry.timeeffect.data() - record->data());
                mark.elapsedSize = qint32(entry.timeeffect.size());
            }
            mark.numberHash = numberHash;
            mark.timeKey = timeKey.value_or(0);
            mark.timeOfTheServicesShape = timeKey.has_value();
            store.appendRow(fieldText(entry.num, numberRoom), mark);
            return store.rowCount() - 1;
        });
        if (!added) {
            if (keeping)
                return false;
            repeated = true;
        }
        registered.set(index, entry.regdate, timeKey.value_or(0), timeKey.has_value());
        const WaitingStore::RowTexts cells = store.listedRow(index);
        cells[board::Col_순번] = std::move(waitNumber);
        cells[board::Col_번호] = std::move(shownNumber);
        cells[board::Col_접수시간] = std::move(registeredText);
        if (options.threeLists)
            cells[board::Col_경과] = std::move(elapsed);
        cells[board::Col_상태] = std::move(state);
        cells[board::Col_연락처] = std::move(phone);
        if (options.인원사용) {
            cells[board::Col_분리] = std::move(separateSeat);
            cells[board::Col_인원] = std::move(partySize);
        }
        cells[board::Col_방문] = std::move(visits);
        cells[board::Col_메뉴] = std::move(menu);
        cells[board::Col_좌석] = std::move(seats);
        cells[board::Col_형태] = std::move(channel);
    }
    store.setOrder(registered.newestFirst());
    return true;
}

} // namespace

int fillWaitingStore(const QByteArray& answer, const StoreFillOptions& options, WaitingStore& store)
{
    // What a row's texts depend on beside its record; running numbers depend on the rows
    // before it, so a list that shows them makes every row anew.
    const QString madeWith = options.showRunningNumbers
        ? QString()
        : QStringLiteral("%1 %2 %3 %4")
              .arg(int(options.threeLists))
              .arg(int(options.인원사용))
              .arg(options.today.toString(Qt::ISODate), options.테이블사용);
    bool repeated = false;
    if (!fillRows(answer, options, store, store.keptRecords(madeWith), repeated))
        fillRows(answer, options, store, {}, repeated);
    store.keepRecords(answer, madeWith, !repeated);
    return store.rowCount();
}

Loaded<void> boardListLoaded(const ServiceAnswer& answer)
{
    return answer.loaded({}, answer.holds(u"allcount["));
}

int newEntryAlarmCount(QByteArrayView answer)
{
    static const QByteArray marker = QStringLiteral("[알림해라]").toUtf8();
    return tokenCount(answer, QByteArrayView(marker));
}

int pageCountOf(int storeRows)
{
    return (storeRows - 1) / board::kPageSize + 1;
}

QStringList pageComboItems(int storeRows)
{
    const int pages = pageCountOf(storeRows);
    QStringList items;
    items.reserve(pages);
    for (int i = 1; i <= pages; ++i) {
        QString text = QString::number(i) + QStringLiteral(" / ") + QString::number(pages);
        const int bytes = AnsiLen(text);
        if (bytes < 10) {
            // Half to even, as the combo always did: only five-byte texts get a space.
            const int spaces = int(std::nearbyint((7 - bytes) / 2.0));
            if (spaces > 0)
                text.prepend(QString(spaces, QChar(0x3000)));
        }
        items.append(text);
    }
    return items;
}

int pageToSelect(int previousIndex, int itemCount)
{
    return previousIndex >= 0 && previousIndex < itemCount ? previousIndex : 0;
}

QString periodStart(int periodIndex, const QDate& today)
{
    switch (periodIndex) {
    case 3:
        return QStringLiteral("all");
    case 2:
        return today.addMonths(-1).toString(QStringLiteral("yyyy-MM-dd"));
    case 1:
        return today.addDays(-7).toString(QStringLiteral("yyyy-MM-dd"));
    default:
        return today.addDays(-1).toString(QStringLiteral("yyyy-MM-dd"));
    }
}

namespace {
FormBody loginBody(const LoginValues& login)
{
    return FormBody::withCredentials(login.LoginID, login.LoginPW);
}
} // namespace

// Posts body to url and logs it under label. An answer that came as asked (came) is logged in
// full when it differs from previous (the last answer of the same request), else as one short
// line; one that did not is logged with its request and a line that says it failed, never as
// the same as before. previous takes the answer that came, and forgets the one before a
// failure. The answer comes as its UTF-8, as the service sent it.
ServiceAnswer WaitingListClient::postAndLogChanges(const QString& label, const QString& url, const FormBody& body,
                                                   QByteArray& previous,
                                                   const std::function<Loaded<void>(const ServiceAnswer&)>& came,
                                                   const std::atomic<bool>* cancel)
{
    const int32_t startTick = GetTickCountEx();
    ServiceAnswer answer = GetWinHttp(url, body, true, cancel, AnswerForm::Utf8);
    const QString took = QString::number(elapsedTicks(startTick, GetTickCountEx())) + QStringLiteral("ms 걸림.");
    const Loaded<void> judged = came(answer);
    // The lines of one request stay together, whichever request of the round answers first.
    const std::lock_guard<std::mutex> lock(m_logGuard);
    if (judged && answer.bytes == previous) {
        MsgLog(label + QStringLiteral(" ... ResponseStr: 직전과 동일. ") + took, kListChannel);
    } else {
        const QString line = requestLine(label, url, body);
        MsgLog(line);
        MsgLog(line, kListChannel);
        if (answer.answered())
            MsgLog(label + QStringLiteral(" ... ResponseStr:\r\n") + answerForLog(QByteArrayView(answer.bytes)), kListChannel);
        if (!judged)
            MsgLog(label + QStringLiteral(" ... ResponseStr: 실패 (") + judged.error() + QStringLiteral("). ") + took,
                   kListChannel);
    }
    previous = judged ? answer.bytes : QByteArray();
    return answer;
}

namespace {
Loaded<void> settingsLoaded(const ServiceAnswer& answer)
{
    return answer.listLoaded({u"persontype", u"waitnotpersonuseYN", u"WaitMenu", u"WaitDirectin"});
}
} // namespace

Loaded<QString> WaitingListClient::requestSettings(const LoginValues& login, const std::atomic<bool>* cancel)
{
    const ServiceAnswer answer = postAndLogChanges(QStringLiteral("Load_검색(1)"),
                                                   login.ServerURL + QStringLiteral("/program/waitloading.php"),
                                                   loginBody(login), m_lastSettingsAnswer, settingsLoaded, cancel);
    // A shop that has set no option yet is sent the empty text: nothing to apply, and no failure
    // to log at every refresh.
    if (const Loaded<void> came = settingsLoaded(answer); !came)
        return boardNotLoaded(came.error(), QStringLiteral("설정을 "));
    return QString::fromUtf8(answer.bytes);
}

ServiceAnswer WaitingListClient::requestState(const LoginValues& login, int state, const std::atomic<bool>* cancel)
{
    static const QString states[] = {QStringLiteral("접수"), QStringLiteral("안내"), QStringLiteral("호출")};
    FormBody body = loginBody(login);
    body.add(QStringLiteral("day"), QStringLiteral("all"))
        .add(QStringLiteral("day2"), QStringLiteral("all"))
        .add(QStringLiteral("noshowt"), QStringLiteral("N"))
        .add(QStringLiteral("select"), states[state]);
    return postAndLogChanges(QStringLiteral("Load_검색(2-%1)").arg(state + 1), login.ServerURL + kListPath, body,
                             m_lastStateAnswers[size_t(state)], boardListLoaded, cancel);
}

Loaded<QByteArray> WaitingListClient::joinedLists(const std::array<ServiceAnswer, 3>& answers)
{
    QByteArray joined;
    for (const ServiceAnswer& answer : answers) {
        if (const Loaded<void> came = boardListLoaded(answer); !came)
            return boardNotLoaded(came.error(), kListWhat);
        joined += answer.bytes;
    }
    return joined;
}

Loaded<QByteArray> WaitingListClient::requestThreeLists(const LoginValues& login, const std::atomic<bool>* cancel)
{
    std::array<ServiceAnswer, 3> answers;
    std::vector<TogetherRequest> lists;
    for (int i = 0; i < 3; ++i)
        lists.push_back([&, i](const std::atomic<bool>* handed) { answers[size_t(i)] = requestState(login, i, handed); });
    runTogether(lists, cancel);
    return joinedLists(answers);
}

Loaded<QByteArray> WaitingListClient::requestPeriod(const LoginValues& login, int periodIndex, const QDate& today,
                                                 const std::atomic<bool>* cancel)
{
    const QString from = periodStart(periodIndex, today);
    FormBody body = loginBody(login);
    body.add(QStringLiteral("day"), from)
        .add(QStringLiteral("day2"), from == QStringLiteral("all") ? QStringLiteral("all") : QStringLiteral("2099-12-31"))
        .add(QStringLiteral("noshowt"), QStringLiteral("N"))
        .add(QStringLiteral("select"), QStringLiteral("all"));
    const ServiceAnswer answer = postAndLogChanges(QStringLiteral("Load_검색(3-2)"), login.ServerURL + kListPath, body,
                                                   m_lastListAnswer, boardListLoaded, cancel);
    if (const Loaded<void> came = boardListLoaded(answer); !came)
        return boardNotLoaded(came.error(), kListWhat);
    return answer.bytes;
}

BoardLoadAnswers WaitingListClient::load(const LoginValues& login, const BoardLoadRequest& request,
                                         const std::atomic<bool>* cancel)
{
    // None of the round's requests needs another's answer: the switches, the settings and the
    // list go at once, and the round takes the time of its slowest answer.
    BoardLoadAnswers answers;
    std::vector<TogetherRequest> round;
    for (size_t i = 0; request.withSwitches && i < answers.switches.size(); ++i)
        round.push_back([&, i](const std::atomic<bool>* handed) { answers.switches[i] = readFunctionState(login, handed); });
    round.push_back([&](const std::atomic<bool>* handed) { answers.settings = requestSettings(login, handed); });
    std::array<ServiceAnswer, 3> states;
    if (!request.settingsOnly) {
        if (request.threeLists) {
            for (int i = 0; i < 3; ++i)
                round.push_back([&, i](const std::atomic<bool>* handed) { states[size_t(i)] = requestState(login, i, handed); });
        } else {
            round.push_back([&](const std::atomic<bool>* handed) {
                answers.list = requestPeriod(login, request.periodIndex, request.today, handed);
            });
        }
    }
    runTogether(round, cancel);
    if (!request.settingsOnly && request.threeLists)
        answers.list = joinedLists(states);
    return answers;
}

bool ReadingOrder::take(quint64 stamp)
{
    if (stamp <= m_shown)
        return false;
    m_shown = stamp;
    return true;
}

bool RoundGate::begin(Trigger trigger)
{
    if (trigger == Trigger::Timer && running())
        return false;
    ++m_onTheirWay;
    return true;
}

void RoundGate::finish()
{
    if (m_onTheirWay > 0)
        --m_onTheirWay;
}

} // namespace tn
