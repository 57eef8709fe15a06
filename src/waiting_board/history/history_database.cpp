#include "waiting_board/history/history_database.h"

#include "foundation/conversions.h"
#include "foundation/file_helpers.h"
#include "foundation/local_database.h"
#include "foundation/log.h"
#include "foundation/paths.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <filesystem>

#include <unistd.h>

namespace tn {

namespace {

const QString kWhere = QStringLiteral("E)lib_VLM_WaitDesk->Load_웨이팅_전체");

const QString kInsert = QStringLiteral(
    "INSERT INTO 웨이팅 (NUM, 방문일, cPhoneT, cNum, cNameT, cLevelT, cSexT, cAgeT, cBirthdayT, cMemoT, cKindT, "
    "최초방문일, 총방문수) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");

// The member columns as they are written, converted once rather than once per visit.
struct MemberColumns
{
    qint64 num = 0;
    bool full = false;
    std::array<QByteArray, 9> texts;
};

struct VisitTotals
{
    std::array<char, 10> first {};
    int count = 0;
};

bool exec(JetDatabase& db, const QString& sql)
{
    int affected = 0;
    if (JetExec(db, JetQuery(sql), kJetFailOnError, affected))
        return true;
    MsgLog(kWhere + QStringLiteral(" SQL EXEC Error: \r\n") + sql);
    return false;
}

bool insertVisits(JetDatabase& db, const std::vector<HistoryVisit>& visits, const MemberTable& members,
                  const std::atomic<bool>* cancel)
{
    std::vector<MemberColumns> columns(size_t(members.rows.size()));
    for (qsizetype r = 0; r < members.rows.size(); ++r) {
        const MemberRow& member = members.rows.at(r);
        MemberColumns& out = columns[size_t(r)];
        out.num = CLngEx(member.num);
        out.full = member.isFullMember();
        for (int c = 0; c < 9; ++c)
            out.texts[size_t(c)] = member.column(c).toUtf8();
    }
    // First visit day and visit count per cPhoneT, the grouped query of the statistics done
    // once in memory so that every row is written whole in one pass.
    QHash<QByteArray, VisitTotals> totals;
    totals.reserve(qsizetype(visits.size() / 2));
    for (const HistoryVisit& visit : visits) {
        VisitTotals& t = totals[visit.phone];
        if (t.count == 0 || std::lexicographical_compare(visit.day.begin(), visit.day.end(), t.first.begin(), t.first.end()))
            t.first = visit.day;
        ++t.count;
    }
    static const QByteArray associateLevel = QStringLiteral("(준)").toUtf8();
    static const QByteArray guestLevel = QStringLiteral("(미)").toUtf8();
    static const QByteArray guestKind = QStringLiteral("미등록").toUtf8();

    size_t next = 0;
    int affected = 0;
    bool cancelled = false;
    const auto bindNext = [&](JetBinder& bind) {
        // A stop is looked at every thousand rows: a fraction of a millisecond apart.
        if (cancel && next % 1000 == 0 && cancel->load())
            cancelled = true;
        if (cancelled || next >= visits.size())
            return false;
        const HistoryVisit& visit = visits[next++];
        bind.utf8(1, visit.num);
        bind.utf8(2, visit.dayText());
        bind.utf8(3, visit.phone);
        if (visit.member >= 0) {
            const MemberColumns& member = columns[size_t(visit.member)];
            bind.integer(4, member.num);
            bind.utf8(5, member.full ? QByteArrayView(member.texts[1]) : QByteArrayView(visit.requestName));
            bind.utf8(6, member.full ? QByteArrayView(member.texts[2]) : QByteArrayView(associateLevel));
            for (int c = 4; c <= 8; ++c)
                bind.utf8(c + 3, member.texts[size_t(c)]);
        } else {
            bind.utf8(5, visit.requestName);
            bind.utf8(6, guestLevel);
            bind.utf8(11, guestKind);
        }
        if (!visit.phone.isEmpty()) {
            const VisitTotals& t = totals[visit.phone];
            bind.utf8(12, QByteArrayView(t.first.data(), qsizetype(t.first.size())));
            bind.integer(13, t.count);
        }
        return true;
    };
    if (!JetExecMany(db, kInsert, bindNext, affected)) {
        MsgLog(kWhere + QStringLiteral(" SQL EXEC Error: \r\n") + kInsert);
        return false;
    }
    return !cancelled;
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

bool build(const QString& building, const std::vector<HistoryVisit>& visits, const MemberTable& members,
           const std::atomic<bool>* cancel)
{
    JetDatabase db;
    if (!JetOpenDB(db, building)) {
        MsgLog(kWhere + QStringLiteral(" DB OPEN Error: '") + building + QStringLiteral("'"));
        return false;
    }
    // The copy is private until it is renamed into place: a crash only leaves a copy that the
    // next start or preparation removes, so it needs no journal of its own.
    if (!exec(db, QStringLiteral("PRAGMA journal_mode=OFF")) || !exec(db, QStringLiteral("PRAGMA synchronous=OFF"))
        || !exec(db, QStringLiteral("DELETE FROM 웨이팅")) || !exec(db, QStringLiteral("BEGIN")))
        return false;
    // The table's indexes are made again once its rows are in, from their own definitions: one
    // sort each, where keeping them up row by row costs more than the rows themselves.
    JetRecordset indexes;
    if (!JetOpenRST(db, indexes,
                    JetQuery(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'index' "
                                            "AND tbl_name = '웨이팅' AND sql IS NOT NULL"))))
        return false;
    QStringList definitions;
    for (int r = 0; r < indexes.RecordCount(); ++r) {
        if (!exec(db, QStringLiteral("DROP INDEX \"%1\"").arg(indexes.text(r, 0).replace(u'"', QStringLiteral("\"\"")))))
            return false;
        definitions << indexes.text(r, 1);
    }
    indexes.close();
    if (!insertVisits(db, visits, members, cancel))
        return false;
    for (const QString& definition : definitions) {
        if ((cancel && cancel->load()) || !exec(db, definition))
            return false;
    }
    return exec(db, QStringLiteral("COMMIT"));
}

} // namespace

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

HistoryWrite writeHistoryDatabase(const std::vector<HistoryVisit>& visits, const MemberTable& members,
                                  const std::atomic<bool>* cancel)
{
    const auto stopped = [cancel] { return cancel && cancel->load(); };
    const QString target = historyDatabasePath();
    QString base = historyTemplatePath();
    if (!QFileInfo(base).isFile())
        base = target;
    if (!QFileInfo(base).isFile())
        return HistoryWrite::NoDatabase;
    const QString building = historyCopyPath();
    removeLeftoverHistoryCopy();
    if (FileCopyShell(base, building) != 0
        || !QFile::setPermissions(building, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        MsgLog(kWhere + QStringLiteral(" DB COPY Error: '") + base + QStringLiteral("' → '") + building + QStringLiteral("'"));
        return HistoryWrite::Failed;
    }
    std::error_code error;
    if (!build(building, visits, members, cancel) || !flushToDisk(building) || stopped()) {
        removeLeftoverHistoryCopy();
        return stopped() ? HistoryWrite::Cancelled : HistoryWrite::Failed;
    }
    std::filesystem::rename(QFile::encodeName(building).toStdString(), QFile::encodeName(target).toStdString(), error);
    if (error) {
        MsgLog(kWhere + QStringLiteral(" DB RENAME Error: '") + target + QStringLiteral("' ") + QString::fromStdString(error.message()));
        removeLeftoverHistoryCopy();
        return HistoryWrite::Failed;
    }
    return HistoryWrite::Written;
}

} // namespace tn
