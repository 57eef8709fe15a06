#include "waiting_board/history/history_database.h"

#include "foundation/conversions.h"
#include "foundation/file_helpers.h"
#include "foundation/local_database.h"
#include "foundation/log.h"
#include "foundation/paths.h"
#include "waiting_board/history/batch_queue.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

namespace tn {

namespace {

const QString kWhere = QStringLiteral("E)lib_VLM_WaitDesk->Load_웨이팅_전체");

const QString kInsert = QStringLiteral(
    "INSERT INTO 웨이팅 (NUM, 방문일, cPhoneT, cNum, cNameT, cLevelT, cSexT, cAgeT, cBirthdayT, cMemoT, cKindT, "
    "최초방문일, 총방문수) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");

// The member columns as they are written, converted once rather than once per visit: the UTF-8
// texts of every member one after another, each member's nine columns found by their ends.
class MemberColumns
{
public:
    explicit MemberColumns(const MemberTable& members)
    {
        m_members.reserve(size_t(members.rows.size()));
        for (const MemberRow& member : members.rows) {
            Member out;
            out.num = CLngEx(member.num);
            out.full = member.isFullMember();
            for (int c = 0; c < 9; ++c) {
                m_texts += member.column(c).toUtf8();
                out.ends[size_t(c)] = quint32(m_texts.size());
            }
            m_members.push_back(out);
        }
    }
    qint64 num(int member) const { return m_members[size_t(member)].num; }
    bool full(int member) const { return m_members[size_t(member)].full; }
    QByteArrayView text(int member, int column) const
    {
        const Member& m = m_members[size_t(member)];
        const quint32 start = column > 0 ? m.ends[size_t(column - 1)] : member > 0 ? m_members[size_t(member - 1)].ends[8] : 0;
        return QByteArrayView(m_texts).sliced(start, m.ends[size_t(column)] - start);
    }

private:
    struct Member
    {
        qint64 num = 0;
        bool full = false;
        std::array<quint32, 9> ends {};
    };
    QByteArray m_texts;
    std::vector<Member> m_members;
};

// The first visit day and the visit count of one cPhoneT, the grouped query of the statistics
// done as the visits arrive, so that each row gets them in one pass at the end.
struct VisitTotals
{
    std::array<char, 10> first {};
    int count = 0;
    bool unregistered = false;
};

// The totals of every cPhoneT, each phone its place among them. A row waits for its totals
// holding its phone's place in their stead, so that filling them in needs no search by phone.
struct PhoneTotals
{
    QHash<QByteArray, int> places;
    std::vector<VisitTotals> totals;

    // The place of phone, new when it came for the first time.
    int placeOf(const QByteArray& phone)
    {
        const auto found = places.constFind(phone);
        if (found != places.constEnd())
            return found.value();
        const int place = int(totals.size());
        places.insert(phone, place);
        totals.emplace_back();
        return place;
    }
    // A place written as a text of the size of a day (ten digits), the form the row holds.
    static std::array<char, 10> placeText(int place)
    {
        std::array<char, 10> text {};
        for (size_t i = text.size(); i-- > 0; place /= 10)
            text[i] = char('0' + place % 10);
        return text;
    }
    // The totals of the place a row holds; null for any other text.
    const VisitTotals* ofPlaceText(sqlite3_value* value) const
    {
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
        if (!text || sqlite3_value_bytes(value) != 10)
            return nullptr;
        size_t place = 0;
        for (int i = 0; i < 10; ++i) {
            if (text[i] < '0' || text[i] > '9')
                return nullptr;
            place = place * 10 + size_t(text[i] - '0');
        }
        return place < totals.size() ? &totals[place] : nullptr;
    }
};

bool exec(JetDatabase& db, const QString& sql)
{
    int affected = 0;
    if (JetExec(db, JetQuery(sql), kJetFailOnError, affected))
        return true;
    MsgLog(kWhere + QStringLiteral(" SQL EXEC Error: \r\n") + sql);
    return false;
}

// Writes the file's data to the disk before it is renamed into place, so that a power cut never
// leaves a renamed but empty history.
bool flushToDisk(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    return ::fsync(file.handle()) == 0;
}

// A batch of visits on their way to the copy's thread: their texts one after another in one
// block, each visit its ends there, so that queuing a visit copies bytes into memory the batch
// keeps from one use to the next instead of allocating its three texts.
struct VisitBatch
{
    struct Visit
    {
        quint32 numEnd = 0;
        quint32 phoneEnd = 0;
        quint32 nameEnd = 0;
        std::array<char, 10> day {};
        int member = -1;
        int place = 0; // the phone's place among the totals
    };
    std::string texts;
    std::vector<Visit> visits;

    size_t size() const { return visits.size(); }
    bool empty() const { return visits.empty(); }
    void clear()
    {
        texts.clear();
        visits.clear();
    }
    void append(const HistoryVisit& visit, int place)
    {
        Visit v;
        texts.append(visit.num.constData(), size_t(visit.num.size()));
        v.numEnd = quint32(texts.size());
        texts.append(visit.phone.constData(), size_t(visit.phone.size()));
        v.phoneEnd = quint32(texts.size());
        texts.append(visit.requestName.constData(), size_t(visit.requestName.size()));
        v.nameEnd = quint32(texts.size());
        v.day = visit.day;
        v.member = visit.member;
        v.place = place;
        visits.push_back(v);
    }
    QByteArrayView num(size_t i) const { return text(i > 0 ? visits[i - 1].nameEnd : 0, visits[i].numEnd); }
    QByteArrayView phone(size_t i) const { return text(visits[i].numEnd, visits[i].phoneEnd); }
    QByteArrayView requestName(size_t i) const { return text(visits[i].phoneEnd, visits[i].nameEnd); }
    QByteArrayView day(size_t i) const { return QByteArrayView(visits[i].day.data(), qsizetype(visits[i].day.size())); }

private:
    QByteArrayView text(quint32 start, quint32 end) const { return QByteArrayView(texts.data() + start, qsizetype(end - start)); }
};

// The visits on their way from the list's reader to the copy's thread, a batch at a time.
using VisitQueue = BatchQueue<VisitBatch>;
constexpr size_t kBatchRows = 2048;

// tn_first(place) and tn_count(place): the totals of the phone whose place a row holds, for the
// one UPDATE that fills them in.
void firstVisitDay(sqlite3_context* context, int, sqlite3_value** values)
{
    const VisitTotals* t = static_cast<const PhoneTotals*>(sqlite3_user_data(context))->ofPlaceText(values[0]);
    if (t)
        sqlite3_result_text(context, t->first.data(), int(t->first.size()), SQLITE_TRANSIENT);
    else
        sqlite3_result_null(context);
}

void visitCount(sqlite3_context* context, int, sqlite3_value** values)
{
    const VisitTotals* t = static_cast<const PhoneTotals*>(sqlite3_user_data(context))->ofPlaceText(values[0]);
    if (t)
        sqlite3_result_int(context, t->count);
    else
        sqlite3_result_null(context);
}

} // namespace

struct HistoryWriter::Copy
{
    Copy(const MemberTable& table, const std::atomic<bool>* stop)
        : members(table)
        , cancel(stop)
    {
    }
    bool stopped() const { return cancel && cancel->load(); }
    // Runs on the copy's own thread: every visit of the queue inserted with one statement.
    void insertAll();
    // The insert's thread is done; true when it wrote every visit it was given.
    bool joinInserter();
    // Fills in the totals, makes the indexes again and commits.
    bool complete();
    void drop();

    const MemberTable& members;
    const std::atomic<bool>* cancel;
    std::unique_ptr<MemberColumns> columns;
    PhoneTotals totals;
    QString building;
    JetDatabase db;
    QStringList indexes;
    VisitQueue queue;
    VisitBatch filling;
    std::thread inserter;
    std::atomic<bool> inserted {true};
    bool open = false;
};

void HistoryWriter::Copy::insertAll()
{
    static const QByteArray associateLevel = QStringLiteral("(준)").toUtf8();
    static const QByteArray guestLevel = QStringLiteral("(미)").toUtf8();
    static const QByteArray guestKind = QStringLiteral("미등록").toUtf8();
    // Made here rather than before the list is asked for: the first visits arrive meanwhile.
    columns = std::make_unique<MemberColumns>(members);
    VisitBatch batch;
    size_t next = 0;
    qint64 rows = 0;
    bool cancelled = false;
    int affected = 0;
    std::array<char, 10> placeText {}; // bound until the row has run
    const auto bindNext = [&](JetBinder& bind) {
        // A stop is looked at every thousand rows: a fraction of a millisecond apart.
        if (rows++ % 1000 == 0 && stopped())
            cancelled = true;
        if (cancelled)
            return false;
        if (next >= batch.size()) {
            queue.giveBack(std::move(batch));
            batch = {};
            next = 0;
            if (!queue.pop(batch))
                return false;
        }
        const size_t at = next++;
        const int member = batch.visits[at].member;
        const QByteArrayView phone = batch.phone(at);
        bind.utf8(1, batch.num(at));
        bind.utf8(2, batch.day(at));
        bind.utf8(3, phone);
        if (member >= 0) {
            const bool full = columns->full(member);
            bind.integer(4, columns->num(member));
            bind.utf8(5, full ? columns->text(member, 1) : batch.requestName(at));
            bind.utf8(6, full ? columns->text(member, 2) : QByteArrayView(associateLevel));
            for (int c = 4; c <= 8; ++c)
                bind.utf8(c + 3, columns->text(member, c));
        } else {
            bind.utf8(5, batch.requestName(at));
            bind.utf8(6, guestLevel);
            bind.utf8(11, guestKind);
        }
        // The totals are known once the whole list is in: the row holds a stand-in of the same
        // size (its phone's place written as a day, a small count), so that filling them in
        // rewrites it in place.
        if (!phone.isEmpty()) {
            placeText = PhoneTotals::placeText(batch.visits[at].place);
            bind.utf8(12, QByteArrayView(placeText.data(), qsizetype(placeText.size())));
            bind.integer(13, 2);
        }
        return true;
    };
    bool ok = JetExecMany(db, kInsert, bindNext, affected);
    if (!ok)
        MsgLog(kWhere + QStringLiteral(" SQL EXEC Error: \r\n") + kInsert);
    inserted = ok && !cancelled;
    queue.end();
}

bool HistoryWriter::Copy::joinInserter()
{
    if (!inserter.joinable())
        return false;
    if (!filling.empty())
        queue.push(std::move(filling));
    filling = {};
    queue.close();
    inserter.join();
    return inserted;
}

bool HistoryWriter::Copy::complete()
{
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    if (sqlite3_create_function(db.handle(), "tn_first", 1, flags, &totals, firstVisitDay, nullptr, nullptr) != SQLITE_OK
        || sqlite3_create_function(db.handle(), "tn_count", 1, flags, &totals, visitCount, nullptr, nullptr) != SQLITE_OK)
        return false;
    // Both read the place the row holds before the UPDATE writes over it.
    const bool filled = !stopped()
        && exec(db, QStringLiteral("UPDATE 웨이팅 SET 최초방문일 = tn_first(최초방문일), 총방문수 = tn_count(최초방문일) "
                                   "WHERE cPhoneT <> ''"));
    sqlite3_create_function(db.handle(), "tn_first", 1, flags, nullptr, nullptr, nullptr, nullptr);
    sqlite3_create_function(db.handle(), "tn_count", 1, flags, nullptr, nullptr, nullptr, nullptr);
    if (!filled)
        return false;
    // The table's indexes are made again once its rows are in, from their own definitions: one
    // sort each, where keeping them up row by row costs more than the rows themselves.
    for (const QString& definition : indexes) {
        if (stopped() || !exec(db, definition))
            return false;
    }
    return exec(db, QStringLiteral("COMMIT"));
}

void HistoryWriter::Copy::drop()
{
    if (inserter.joinable()) {
        queue.end();
        inserter.join();
    }
    db.close();
    if (open)
        removeLeftoverHistoryCopy();
    open = false;
}

QString historyDatabasePath()
{
    return programPath(QStringLiteral("tnHallOrder.db"));
}

QString historyTemplatePath()
{
    return programPath(QStringLiteral("tnHallOrder.0.db"));
}

QString historyCopyPath()
{
    return programPath(QStringLiteral("tnHallOrder.building.db"));
}

bool removeLeftoverHistoryCopy()
{
    const QString building = historyCopyPath();
    const QFileInfo info(building);
    if (!info.exists() && !info.isSymLink())
        return true;
    QFile file(building);
    if (file.remove())
        return true;
    MsgLog(kWhere + QStringLiteral(" DB REMOVE Error: '") + building + QStringLiteral("' ") + file.errorString());
    return false;
}

HistoryWriter::HistoryWriter(const MemberTable& members, const std::atomic<bool>* cancel)
    : m_copy(std::make_unique<Copy>(members, cancel))
{
}

HistoryWriter::~HistoryWriter()
{
    m_copy->drop();
}

HistoryWrite HistoryWriter::begin()
{
    Copy& copy = *m_copy;
    const QString target = historyDatabasePath();
    QString base = historyTemplatePath();
    if (!QFileInfo(base).isFile())
        base = target;
    if (!QFileInfo(base).isFile())
        return HistoryWrite::NoDatabase;
    copy.building = historyCopyPath();
    removeLeftoverHistoryCopy();
    if (FileCopyShell(base, copy.building) != 0
        || !QFile::setPermissions(copy.building, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        MsgLog(kWhere + QStringLiteral(" DB COPY Error: '") + base + QStringLiteral("' → '") + copy.building + QStringLiteral("'"));
        return HistoryWrite::Failed;
    }
    copy.open = true;
    const auto fail = [&] {
        copy.drop();
        return copy.stopped() ? HistoryWrite::Cancelled : HistoryWrite::Failed;
    };
    if (!JetOpenDB(copy.db, copy.building)) {
        MsgLog(kWhere + QStringLiteral(" DB OPEN Error: '") + copy.building + QStringLiteral("'"));
        return fail();
    }
    // The copy is private until it is renamed into place: a crash only leaves a copy that the
    // next start or preparation removes, so it needs no journal of its own.
    if (!exec(copy.db, QStringLiteral("PRAGMA journal_mode=OFF")) || !exec(copy.db, QStringLiteral("PRAGMA synchronous=OFF"))
        || !exec(copy.db, QStringLiteral("DELETE FROM 웨이팅")) || !exec(copy.db, QStringLiteral("BEGIN")))
        return fail();
    // The rows go in without the table's indexes; finish() makes them again from their own
    // definitions.
    JetRecordset indexes;
    if (!JetOpenRST(copy.db, indexes,
                    JetQuery(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'index' "
                                            "AND tbl_name = '웨이팅' AND sql IS NOT NULL"))))
        return fail();
    for (int r = 0; r < indexes.RecordCount(); ++r) {
        if (!exec(copy.db, QStringLiteral("DROP INDEX \"%1\"").arg(indexes.text(r, 0).replace(u'"', QStringLiteral("\"\"")))))
            return fail();
        copy.indexes << indexes.text(r, 1);
    }
    indexes.close();
    if (copy.stopped())
        return fail();
    copy.inserter = std::thread([&copy] { copy.insertAll(); });
    return HistoryWrite::Written;
}

void HistoryWriter::add(const HistoryVisit& visit)
{
    Copy& copy = *m_copy;
    if (!copy.inserter.joinable())
        return;
    const int place = copy.totals.placeOf(visit.phone);
    VisitTotals& t = copy.totals.totals[size_t(place)];
    if (t.count == 0 || std::lexicographical_compare(visit.day.begin(), visit.day.end(), t.first.begin(), t.first.end()))
        t.first = visit.day;
    ++t.count;
    if (visit.member < 0)
        t.unregistered = true;
    copy.filling.append(visit, place);
    if (copy.filling.size() >= kBatchRows) {
        copy.queue.push(std::move(copy.filling));
        copy.filling = copy.queue.emptyBatch();
    }
}

HistoryWrite HistoryWriter::finish()
{
    Copy& copy = *m_copy;
    const bool written = copy.joinInserter() && copy.complete();
    copy.db.close();
    if (!written || !flushToDisk(copy.building) || copy.stopped()) {
        const bool stopped = copy.stopped();
        copy.drop();
        return stopped ? HistoryWrite::Cancelled : HistoryWrite::Failed;
    }
    const QString target = historyDatabasePath();
    std::error_code error;
    std::filesystem::rename(QFile::encodeName(copy.building).toStdString(), QFile::encodeName(target).toStdString(), error);
    if (error) {
        MsgLog(kWhere + QStringLiteral(" DB RENAME Error: '") + target + QStringLiteral("' ") + QString::fromStdString(error.message()));
        copy.drop();
        return HistoryWrite::Failed;
    }
    copy.open = false;
    return HistoryWrite::Written;
}

int HistoryWriter::unregisteredGuests() const
{
    int count = 0;
    for (const VisitTotals& t : m_copy->totals.totals)
        count += t.unregistered ? 1 : 0;
    return count;
}

} // namespace tn
