#include "waiting_board/history/history_database.h"

#include "foundation/text/conversions.h"
#include "foundation/file_helpers.h"
#include "foundation/local_database.h"
#include "foundation/log.h"
#include "foundation/paths.h"
#include "waiting_board/history/batch_queue.h"

#include <QFile>
#include <QScopeGuard>
#include <QFileInfo>
#include <QStringEncoder>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tn {

namespace {

const QString kWhere = QStringLiteral("E)lib_VLM_WaitDesk->Load_웨이팅_전체");

const QString kInsert = QStringLiteral(
    "INSERT INTO 웨이팅 (NUM, 방문일, cPhoneT, cNum, cNameT, cLevelT, cSexT, cAgeT, cBirthdayT, cMemoT, cKindT, "
    "최초방문일, 총방문수) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");

// What the writing keeps of one cPhoneT: its first visit day and visit count, the grouped query
// of the statistics done as the visits arrive, so that each row is written with them once the
// list is in; the phone itself, and its member once looked up. All in one place, as the rows of
// each phone are written far apart: one wait on memory a row, not one for each of them.
struct VisitTotals
{
    static constexpr int kNotLookedUp = -2;
    static constexpr size_t kShortPhone = 16;

    std::array<char, 10> first {};
    bool phonelessVisit = false; // one of its visits had no phone (so no member)
    bool phoneVisit = false;     // one had a phone (its member, if any, is the phone's)
    int count = 0;
    int member = kNotLookedUp;   // its member's row, -1 for none; looked up at its first row written
    quint32 phoneSize = 0;
    // The phone when it is short (nearly every one), else where it starts among the long ones.
    union {
        std::array<char, kShortPhone> shortPhone;
        qsizetype longPhoneAt;
    };

    VisitTotals()
        : shortPhone {}
    {
    }
};

// The totals of every cPhoneT by its place; the phones longer than a short one one after another
// in a block of their own.
struct PhoneTotals
{
    std::vector<VisitTotals> totals;
    QByteArray longPhones;

    // Room for about count phones: growing would copy the totals of every phone so far into
    // memory touched for the first time, and a page touched first costs more than its copy.
    // Twice as many are asked for, as the room not used is never touched.
    void reserve(size_t count) { totals.reserve(count * 2); }
    VisitTotals& of(const HistoryVisit& visit)
    {
        // Places come in order: a new one is the next.
        Q_ASSERT(size_t(visit.place) <= totals.size());
        if (size_t(visit.place) == totals.size()) {
            VisitTotals& t = totals.emplace_back();
            t.phoneSize = quint32(visit.phone.size());
            if (t.phoneSize <= VisitTotals::kShortPhone) {
                std::copy(visit.phone.begin(), visit.phone.end(), t.shortPhone.begin());
            } else {
                t.longPhoneAt = longPhones.size();
                longPhones.append(visit.phone);
            }
            return t;
        }
        return totals[size_t(visit.place)];
    }
    QByteArrayView phone(const VisitTotals& t) const
    {
        if (t.phoneSize <= VisitTotals::kShortPhone)
            return QByteArrayView(t.shortPhone.data(), qsizetype(t.phoneSize));
        return QByteArrayView(longPhones).sliced(t.longPhoneAt, qsizetype(t.phoneSize));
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

// One visit as it waits for the totals of its phone: its own texts, its member and its phone's
// place among the totals.
struct WaitingVisit
{
    QByteArrayView num;
    QByteArrayView requestName;
    std::array<char, 10> day {};
    bool phoneless = false;
    int place = 0;
};

// The visits of the list while it comes, waiting for their totals, which are known only once all
// of it is in: written one after another into a file of their own beside the history, a file
// without a name that goes with the writer (or with the process, whatever ends it), and read
// back in the same order. So that the visits of a whole history are never held in memory, and
// each row is written once, with its totals.
class VisitSpill
{
public:
    VisitSpill() = default;
    ~VisitSpill() { close(); }
    Q_DISABLE_COPY_MOVE(VisitSpill)

    // False (errno set) when no such file can be made in folder.
    bool open(const QString& folder)
    {
        close();
        const QByteArray path = QFile::encodeName(folder);
        m_fd = ::open(path.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, S_IRUSR | S_IWUSR);
        if (m_fd < 0) {
            // A file system without unnamed files: a named one, its name removed at once.
            QByteArray name = path + "/tnHallOrder.visits.XXXXXX";
            m_fd = ::mkostemp(name.data(), O_CLOEXEC);
            if (m_fd >= 0)
                ::unlink(name.constData());
        }
        m_failed = m_fd < 0;
        m_error = m_failed ? errno : 0;
        return !m_failed;
    }
    void close()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
        m_buffer = {};
        m_at = 0;
    }
    // False once a write failed (the disk is full, for one): the visits are then incomplete.
    bool failed() const { return m_failed; }
    // What the system said of the failure.
    QString error() const { return QString::fromLocal8Bit(std::strerror(m_error)); }

    void append(const WaitingVisit& visit)
    {
        Head head;
        head.numSize = quint32(visit.num.size());
        head.nameSize = quint32(visit.requestName.size());
        head.phoneless = visit.phoneless ? 1 : 0;
        head.place = visit.place;
        head.day = visit.day;
        m_buffer.append(reinterpret_cast<const char*>(&head), sizeof(head));
        m_buffer.append(visit.num.data(), size_t(visit.num.size()));
        m_buffer.append(visit.requestName.data(), size_t(visit.requestName.size()));
        if (m_buffer.size() >= kChunk)
            writeBuffer();
    }
    // Every visit appended is in the file, which is read from its start now on.
    bool rewind()
    {
        writeBuffer();
        if (!m_failed && ::lseek(m_fd, 0, SEEK_SET) != 0)
            fail(errno);
        m_buffer.clear();
        m_at = 0;
        return !m_failed;
    }
    // The next visit read back (its texts valid until the next call); false at the end of the
    // file and on a failed read (failed() then tells).
    bool next(WaitingVisit& visit)
    {
        if (!fill(sizeof(Head)))
            return false;
        Head head;
        std::memcpy(&head, m_buffer.data() + m_at, sizeof(head));
        const size_t size = sizeof(Head) + head.numSize + head.nameSize;
        if (!fill(size)) {
            fail(EIO); // a visit cut short: the file is not what was written
            return false;
        }
        const char* texts = m_buffer.data() + m_at + sizeof(Head);
        visit.num = QByteArrayView(texts, qsizetype(head.numSize));
        visit.requestName = QByteArrayView(texts + head.numSize, qsizetype(head.nameSize));
        visit.day = head.day;
        visit.phoneless = head.phoneless != 0;
        visit.place = head.place;
        m_at += size;
        return true;
    }

private:
    struct Head
    {
        quint32 numSize = 0;
        quint32 nameSize = 0;
        quint32 phoneless = 0;
        qint32 place = 0;
        std::array<char, 10> day {};
    };
    static constexpr size_t kChunk = size_t(1) << 20;

    void fail(int error)
    {
        if (!m_failed)
            m_error = error;
        m_failed = true;
    }

    void writeBuffer()
    {
        for (size_t done = 0; !m_failed && done < m_buffer.size();) {
            const ssize_t written = ::write(m_fd, m_buffer.data() + done, m_buffer.size() - done);
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0)
                fail(written < 0 ? errno : ENOSPC);
            else
                done += size_t(written);
        }
        m_buffer.clear();
    }
    // At least size bytes from m_at on in the buffer; false when the file ends before them.
    bool fill(size_t size)
    {
        if (m_buffer.size() - m_at >= size)
            return true;
        m_buffer.erase(0, m_at);
        m_at = 0;
        const size_t want = std::max(size, kChunk);
        while (!m_failed && m_buffer.size() < size) {
            const size_t had = m_buffer.size();
            m_buffer.resize(std::max(want, had));
            const ssize_t got = ::read(m_fd, m_buffer.data() + had, m_buffer.size() - had);
            if (got < 0 && errno == EINTR) {
                m_buffer.resize(had);
                continue;
            }
            m_buffer.resize(had + size_t(std::max<ssize_t>(got, 0)));
            if (got < 0)
                fail(errno);
            if (got <= 0)
                return false;
        }
        return !m_failed;
    }

    int m_fd = -1;
    bool m_failed = false;
    int m_error = 0;
    std::string m_buffer; // what waits to be written, or what was read and not yet taken
    size_t m_at = 0;
};

// Rows on their way to the insert: every text of them one after another in one block kept from
// one batch to the next, each of the thirteen cells of a row its kind and its place there.
struct RowBatch
{
    static constexpr size_t kRows = 1024;
    static constexpr int kColumns = 13;
    struct Cell
    {
        enum Kind : qint32
        {
            Null,
            Integer,
            Text,
        };
        qint64 value = 0; // the integer, or where the text starts
        qint32 size = 0;
        Kind kind = Null;

        void integer(qint64 number)
        {
            kind = Integer;
            value = number;
        }
    };
    std::string texts;
    std::vector<Cell> cells;

    size_t size() const { return cells.size() / kColumns; }
    bool empty() const { return cells.empty(); }
    void clear()
    {
        texts.clear();
        cells.clear();
    }
    // The cells of a new row, every one null.
    Cell* addRow()
    {
        cells.resize(cells.size() + kColumns);
        return cells.data() + cells.size() - kColumns;
    }
    void text(Cell& cell, QByteArrayView bytes)
    {
        cell.kind = Cell::Text;
        cell.value = qint64(texts.size());
        cell.size = qint32(bytes.size());
        texts.append(bytes.data(), size_t(bytes.size()));
    }
    // Binds the cells of row to the insert; the texts stay where they are until the batch is
    // given back.
    void bind(size_t row, JetBinder& binder) const
    {
        const Cell* cell = cells.data() + row * kColumns;
        for (int c = 0; c < kColumns; ++c, ++cell) {
            if (cell->kind == Cell::Integer)
                binder.integer(c + 1, cell->value);
            else if (cell->kind == Cell::Text)
                binder.utf8(c + 1, QByteArrayView(texts.data() + cell->value, cell->size));
        }
    }
};

} // namespace

struct HistoryWriter::Copy
{
    explicit Copy(const std::atomic<bool>* stop)
        : cancel(stop)
    {
    }
    bool stopped() const { return cancel && cancel->load(); }
    // Every visit written into the copy with its totals and its member; then the indexes, and
    // the commit.
    bool complete(const HistoryMembers& members);
    void drop();

    const std::atomic<bool>* cancel;
    int unregistered = 0;
    PhoneTotals totals;
    VisitSpill spill;
    QString building;
    JetDatabase db;
    QStringList indexes;
    bool writing = false; // begin() succeeded: add() takes visits
    bool open = false;
};

bool HistoryWriter::Copy::complete(const HistoryMembers& members)
{
    static const QByteArray associateLevel = QStringLiteral("(준)").toUtf8();
    static const QByteArray guestLevel = QStringLiteral("(미)").toUtf8();
    static const QByteArray guestKind = QStringLiteral("미등록").toUtf8();
    if (!spill.rewind()) {
        MsgLog(kWhere + QStringLiteral(" VISIT FILE Error: ") + spill.error());
        return false;
    }
    // The rows are gathered on a thread of their own while SQLite inserts the ones before:
    // reading a visit back and finding its phone's totals and its member's columns, each a wait
    // on memory somewhere else, cost a third of what the insert itself does.
    BatchQueue<RowBatch> rows;
    std::atomic<bool> cancelled {false};
    unregistered = 0;
    std::jthread gathering([&](std::stop_token insertEnded) {
        // The member of each cPhoneT is looked up once for all its visits, at the first of them:
        // there, rather than before the first row goes in, the insert does not wait for it.
        // Every cPhoneT has a visit, so each is counted once the last row is gathered.
        WaitingVisit visit;
        RowBatch batch;
        for (qint64 row = 0;; ++row) {
            // A stop is looked at every thousand rows: a fraction of a millisecond apart.
            if (row % 1000 == 0 && (stopped() || insertEnded.stop_requested())) {
                cancelled = true;
                break;
            }
            if (!spill.next(visit))
                break;
            VisitTotals& t = totals.totals[size_t(visit.place)];
            const QByteArrayView phone = totals.phone(t);
            if (t.member == VisitTotals::kNotLookedUp) {
                t.member = members.memberOf(phone);
                if (t.phonelessVisit || (t.phoneVisit && t.member < 0))
                    ++unregistered;
            }
            const int member = visit.phoneless ? -1 : t.member;
            RowBatch::Cell* cells = batch.addRow();
            batch.text(cells[0], visit.num);
            batch.text(cells[1], QByteArrayView(visit.day.data(), qsizetype(visit.day.size())));
            batch.text(cells[2], phone);
            if (member >= 0) {
                const bool full = members.full(member);
                cells[3].integer(members.num(member));
                batch.text(cells[4], full ? members.text(member, 1) : visit.requestName);
                batch.text(cells[5], full ? members.text(member, 2) : QByteArrayView(associateLevel));
                for (int c = 4; c <= 8; ++c)
                    batch.text(cells[c + 2], members.text(member, c));
            } else {
                batch.text(cells[4], visit.requestName);
                batch.text(cells[5], guestLevel);
                batch.text(cells[10], guestKind);
            }
            // As the statistics' grouped query has them: none for a row without a phone.
            if (!phone.isEmpty()) {
                batch.text(cells[11], QByteArrayView(t.first.data(), qsizetype(t.first.size())));
                cells[12].integer(t.count);
            }
            if (batch.size() >= RowBatch::kRows) {
                if (!rows.push(std::move(batch)))
                    return; // the insert failed: nothing more is taken
                batch = rows.emptyBatch();
            }
        }
        if (!cancelled && !batch.empty())
            rows.push(std::move(batch));
        rows.close();
    });
    RowBatch batch;
    size_t next = 0;
    int affected = 0;
    const auto bindNext = [&](JetBinder& bind) {
        if (next == batch.size()) {
            rows.giveBack(std::move(batch));
            batch = {};
            next = 0;
            if (!rows.pop(batch))
                return false;
        }
        batch.bind(next++, bind);
        return true;
    };
    bool inserted = false;
    {
        // However the insert ends (done, failed, or an exception on its way out), it takes no
        // more rows and the gathering ends at its next batch, waited for before what it reads goes.
        const auto endGathering = qScopeGuard([&] {
            rows.end();
            gathering.request_stop();
            gathering.join();
        });
        inserted = JetExecMany(db, kInsert, bindNext, affected);
    }
    if (!inserted) {
        MsgLog(kWhere + QStringLiteral(" SQL EXEC Error: \r\n") + kInsert);
        return false;
    }
    if (cancelled)
        return false;
    if (spill.failed()) {
        MsgLog(kWhere + QStringLiteral(" VISIT FILE Error: ") + spill.error());
        return false;
    }
    spill.close();
    // The rows already written go to the disk while the indexes are made, which keep one
    // processor busy and the disk idle: the flush before the rename then waits for the indexes
    // alone. Its failure fails the history: the later flush, on a file opened after it, would
    // no longer hear of an error this one was told.
    int flushError = 0;
    std::jthread rowsToDisk([&flushError, path = QFile::encodeName(building)] {
        const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0 || ::fdatasync(fd) != 0)
            flushError = errno;
        if (fd >= 0)
            ::close(fd);
    });
    // The table's indexes are made again once its rows are in, from their own definitions: one
    // sort each, where keeping them up row by row costs more than the rows themselves.
    for (const QString& definition : indexes) {
        if (stopped() || !exec(db, definition))
            return false;
    }
    const bool committed = exec(db, QStringLiteral("COMMIT"));
    rowsToDisk.join();
    if (flushError != 0) {
        MsgLog(kWhere + QStringLiteral(" DB FLUSH Error: '") + building + QStringLiteral("' ")
               + QString::fromLocal8Bit(std::strerror(flushError)));
        return false;
    }
    return committed;
}

void HistoryWriter::Copy::drop()
{
    writing = false;
    spill.close();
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

HistoryMembers::HistoryMembers(const MemberTable& members)
    : m_phones(members)
{
    m_records.reserve(size_t(members.rows.size()));
    // Room for the longest the records can be, the texts in UTF-8 (three bytes a UTF-16 unit),
    // so that the block is never copied as it grows; what is not used of it is never touched.
    qsizetype longest = 0;
    for (const MemberRow& member : members.rows) {
        longest += qsizetype(sizeof(Head)) + kAlign;
        for (int c = 0; c < 9; ++c)
            longest += member.column(c).size() * 3;
    }
    m_block.resize(longest);
    char* const block = m_block.data();
    qsizetype at = 0;
    QStringEncoder utf8(QStringEncoder::Utf8);
    for (const MemberRow& member : members.rows) {
        Head head;
        head.num = CLngEx(member.num);
        head.full = member.isFullMember();
        char* const texts = block + at + qsizetype(sizeof(Head));
        char* end = texts;
        for (int c = 0; c < 9; ++c) {
            // Encoded straight into the block: no text of its own for each column.
            end = utf8.appendToBuffer(end, member.column(c));
            head.ends[size_t(c)] = quint32(end - texts);
        }
        std::memcpy(block + at, &head, sizeof(Head));
        m_records.push_back(int(at / kAlign));
        at = (end - block + kAlign - 1) / kAlign * kAlign;
    }
    m_block.resize(at);
}

int HistoryMembers::memberOf(QByteArrayView phone) const
{
    const int row = m_phones.memberOf(phone);
    return row < 0 ? -1 : m_records[size_t(row)];
}

HistoryMembers::Head HistoryMembers::head(int member) const
{
    Head head;
    std::memcpy(&head, m_block.constData() + qsizetype(member) * kAlign, sizeof(Head));
    return head;
}

QByteArrayView HistoryMembers::text(int member, int column) const
{
    const Head h = head(member);
    const quint32 start = column > 0 ? h.ends[size_t(column - 1)] : 0;
    const qsizetype texts = qsizetype(member) * kAlign + qsizetype(sizeof(Head));
    return QByteArrayView(m_block).sliced(texts + start, h.ends[size_t(column)] - start);
}

HistoryWriter::HistoryWriter(const std::atomic<bool>* cancel)
    : m_copy(std::make_unique<Copy>(cancel))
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
        return programFolderWritable() ? HistoryWrite::Failed : HistoryWrite::FolderUnwritable;
    }
    copy.open = true;
    const auto fail = [&] {
        copy.drop();
        return copy.stopped() ? HistoryWrite::Cancelled : HistoryWrite::Failed;
    };
    // Only the preparation's thread uses the copy: SQLite takes no lock around each of the
    // millions of calls that bind and insert its rows.
    if (!JetOpenDB(copy.db, copy.building, false, false, {}, {}, true)) {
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
    if (!copy.spill.open(QFileInfo(copy.building).absolutePath())) {
        MsgLog(kWhere + QStringLiteral(" VISIT FILE Error: '") + QFileInfo(copy.building).absolutePath() + QStringLiteral("' ")
               + copy.spill.error());
        return fail();
    }
    copy.writing = true;
    return HistoryWrite::Written;
}

void HistoryWriter::expectPhones(size_t count)
{
    m_copy->totals.reserve(count);
}

void HistoryWriter::add(const HistoryVisit& visit)
{
    Copy& copy = *m_copy;
    if (!copy.writing)
        return;
    VisitTotals& t = copy.totals.of(visit);
    if (t.count == 0 || std::lexicographical_compare(visit.day.begin(), visit.day.end(), t.first.begin(), t.first.end()))
        t.first = visit.day;
    ++t.count;
    (visit.phoneless ? t.phonelessVisit : t.phoneVisit) = true;
    copy.spill.append({visit.num, visit.requestName, visit.day, visit.phoneless, visit.place});
}

HistoryWrite HistoryWriter::finish(const HistoryMembers& members)
{
    Copy& copy = *m_copy;
    const bool written = copy.writing && copy.complete(members);
    copy.writing = false;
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
    return m_copy->unregistered;
}

} // namespace tn
