#include "statistics/visit_search.h"

#include "foundation/text/conversions.h"
#include "foundation/error_report.h"
#include "foundation/local_database.h"
#include "foundation/log.h"
#include "foundation/session/shop_session.h"
#include "foundation/settings/cfg_store.h"
#include "foundation/tables/shared_loaders.h"
#include "foundation/text/text_helpers.h"
#include "statistics/bulk_message.h"
#include "waiting_board/history/history_database.h"

#include <array>
#include <charconv>
#include <exception>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

namespace tn::statistics {

namespace {

const QString kModule = QStringLiteral("frm통계");

const std::array<VisitVariant, 4>& variants()
{
    static const std::array<VisitVariant, 4> table = {{
        {QStringLiteral("예약"), QStringLiteral("Load_예약검색결과"), QStringLiteral("예약"), false, false, false, false,
         QStringLiteral("검색된 회원 (확정, 완료 중): ")},
        {QStringLiteral("포장"), QStringLiteral("Load_포장검색결과"), QStringLiteral("포장"), true, false, false, false,
         QStringLiteral("검색된 회원 (접수, 완료 중): ")},
        {QStringLiteral("웨이팅"), QStringLiteral("Load_웨이팅검색결과"), QStringLiteral("웨이팅"), false, false, true, true,
         QStringLiteral("검색된 회원 (호출, 완료 중): ")},
        {QStringLiteral("배달"), QStringLiteral("Load_배달검색결과"), QStringLiteral("배달"), true, true, false, false,
         QStringLiteral("검색된 회원 (수락, 완료 중): ")},
    }};
    return table;
}

QString dayText(const QDate& day)
{
    return day.toString(QStringLiteral("yyyy-MM-dd"));
}

// CLngEx of the field's text; a whole number in CLngEx's range is that number itself, read
// without a text.
qint64 visitCount(const JetRow& row, int column)
{
    const JetCell cell = row.cellOf(column);
    if (cell.type == JetCell::Type::Integer && cell.integer >= std::numeric_limits<int>::min()
        && cell.integer <= std::numeric_limits<int>::max())
        return cell.integer;
    return CLngEx(row.text(cell, column));
}

// Two fields compared as the texts they show, made only where their values differ in kind.
bool sameText(const JetRow& row, int a, int b)
{
    const JetCell left = row.cellOf(a);
    const JetCell right = row.cellOf(b);
    if (left.type == JetCell::Type::Text && right.type == JetCell::Type::Text)
        return left.utf8 == right.utf8;
    if (left.type == JetCell::Type::Integer && right.type == JetCell::Type::Integer)
        return left.integer == right.integer;
    return row.text(left, a) == row.text(right, b);
}

// The rows a batch of the listed rows holds, and the bytes a row is given room for at first (a
// row of the history holds about a hundred).
constexpr qsizetype kBatchRows = 512;
constexpr qsizetype kBatchRowBytes = 160;

// The listed guests as the statement gave them, in batches of kBatchRows rows made with room
// for them (a long result grows by a batch, never by moving the rows kept already), and the
// texts the grid shows made from them cell by cell as it reads them.
class VisitRows final : public GridCellSource, public RecipientRows
{
public:
    // The statement's columns the listing reads.
    struct Fields
    {
        int fNum, fNameT, fLevelT, cPhoneT, fSexT, fAgeT, fBirthdayT, s금액, f최초방문일, m방문일, 방문수, f총방문수, fMemoT;
        std::array<int, 3> f지역;
    };

    // room: batches of earlier rows, used again (emptied) before any new one is made.
    VisitRows(const VisitVariant& variant, const Fields& fields, int columns, std::vector<JetRowBatch> room)
        : m_variant(variant), m_fields(fields), m_columns(columns), m_room(std::move(room))
    {
        std::erase_if(m_room, [columns](const JetRowBatch& batch) { return batch.columns() != columns; });
    }
    const Fields& fields() const { return m_fields; }

    // The room no rows use given back.
    void dropRoom() { m_room = {}; }
    // The batches of these rows, and the room still unused, for rows to come.
    std::vector<JetRowBatch> takeRoom() &&
    {
        std::vector<JetRowBatch> room = std::move(m_room);
        for (JetRowBatch& batch : m_batches)
            room.push_back(std::move(batch));
        m_batches.clear();
        return room;
    }

    // Keeps the current row of the statement, the guest's visits marked returning or not, its
    // two visit counts purple or not.
    void keep(const JetRow& row, bool returning, bool purple)
    {
        if (m_batches.empty() || m_batches.back().size() >= kBatchRows) {
            if (!m_room.empty()) {
                // A batch of earlier rows: its room is mapped already, and none is given back.
                m_batches.push_back(std::move(m_room.back()));
                m_room.pop_back();
                m_batches.back().clear();
            } else {
                JetRowBatch batch(m_columns);
                batch.reserve(kBatchRows, kBatchRowBytes);
                m_batches.push_back(std::move(batch));
            }
        }
        m_batches.back().append(row);
        m_returning.push_back(returning);
        m_purple.push_back(purple);
    }

    bool gives(int col) const override
    {
        if (col == kAmountCol)
            return m_variant.amount;
        if (col >= kFirstAreaCol && col <= kLastAreaCol)
            return m_variant.areas;
        return col == 1 || (col >= 3 && col <= kVisitCols);
    }

    QString text(int col, int row) const override
    {
        const qsizetype index = row - 1;
        const JetRowBatch::Row values = m_batches[size_t(index / kBatchRows)].row(index % kBatchRows);
        const Fields& f = m_fields;
        switch (col) {
        case 1:
            return values.text(f.fNum);
        case 3: {
            QString name = values.text(f.fNameT);
            return name.isEmpty() ? QStringLiteral("-") : name;
        }
        case 4:
            return values.text(f.fLevelT);
        case 5: {
            // The phone is formatted from its bytes; only one that cannot be is shown as it stands.
            const JetCell phone = values.cellOf(f.cPhoneT);
            QString formatted = phone.type == JetCell::Type::Text ? FormatPhone(phone.utf8, false)
                                                                  : FormatPhone(values.text(phone, f.cPhoneT), false);
            return formatted.isEmpty() ? values.text(phone, f.cPhoneT) : formatted;
        }
        case 6:
            return values.text(f.fSexT);
        case 7:
            return values.text(f.fAgeT);
        case 8:
            return values.text(f.fBirthdayT);
        case kAmountCol:
            return values.text(f.s금액);
        case kRevisitCol:
            return m_returning[size_t(index)] ? QStringLiteral("O") : QString();
        case kVisitsCol:
            return values.text(f.방문수);
        case kTotalVisitsCol:
            return values.text(f.f총방문수);
        case kVisitCols:
            return values.text(f.fMemoT);
        default:
            if (col >= kFirstAreaCol && col <= kLastAreaCol)
                return values.text(f.f지역[size_t(col - kFirstAreaCol)]);
            return {};
        }
    }

    // The member number and the phone from their bytes when the history holds them as it writes
    // them (the phone's digits alone, which the grid shows with two dashes put between); any
    // other value goes by the texts the grid shows.
    void addRecipient(int row, RecipientList& list) const override
    {
        const qsizetype index = row - 1;
        const JetRowBatch::Row values = m_batches[size_t(index / kBatchRows)].row(index % kBatchRows);
        const JetCell phone = values.cellOf(m_fields.cPhoneT);
        if (phone.type == JetCell::Type::Text && phoneFormatsByDashesAlone(phone.utf8)) {
            const JetCell number = values.cellOf(m_fields.fNum);
            switch (number.type) {
            case JetCell::Type::Text:
                list.add(number.utf8, phone.utf8);
                return;
            case JetCell::Type::Null:
                list.add(QByteArrayView(), phone.utf8);
                return;
            case JetCell::Type::Integer: {
                std::array<char, 24> digits {};
                const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), number.integer).ptr;
                list.add(QByteArrayView(digits.data(), end - digits.data()), phone.utf8);
                return;
            }
            default:
                break;
            }
        }
        list.add(text(1, row), text(5, row));
    }

    // The two visit counts of a guest who also came outside the period are purple, the others
    // black.
    QColor textColour(int col, int row) const override
    {
        if (col != kVisitsCol && col != kTotalVisitsCol)
            return {};
        return m_purple[size_t(row - 1)] ? QColor(0xC0, 0x00, 0xC0) : QColor(Qt::black);
    }

private:
    const VisitVariant& m_variant;
    const Fields m_fields;
    const int m_columns;
    std::vector<JetRowBatch> m_batches;
    std::vector<bool> m_returning;
    std::vector<bool> m_purple;
    std::vector<JetRowBatch> m_room;
};

// The batches of an earlier search's rows, for the room of the next one's.
std::vector<JetRowBatch> roomOf(std::unique_ptr<const GridCellSource> previous)
{
    // The rows are this search's own now: only the grid, done with them, read them as const.
    auto* rows = const_cast<VisitRows*>(dynamic_cast<const VisitRows*>(previous.get()));
    return rows ? std::move(*rows).takeRoom() : std::vector<JetRowBatch> {};
}

} // namespace

const VisitVariant* visitVariant(const QString& kind)
{
    for (const VisitVariant& variant : variants()) {
        if (variant.kind == kind)
            return &variant;
    }
    return nullptr;
}

JetQuery visitQuery(const VisitVariant& variant, const QDate& from, const QDate& to)
{
    // The grouped part finds each phone's first row of the period by its rowid; the outer part
    // reads that row's fields, which is what First() gave.
    QString sql = QStringLiteral(
        "SELECT w.cNum AS fNum, w.cNameT AS fNameT, w.cLevelT AS fLevelT, g.cPhoneT AS cPhoneT,"
        " w.cSexT AS fSexT, w.cAgeT AS fAgeT, w.cBirthdayT AS fBirthdayT,");
    if (variant.amount)
        sql += QStringLiteral(" g.s금액 AS s금액,");
    if (variant.areas)
        sql += QStringLiteral(" w.지역1 AS f지역1, w.지역2 AS f지역2, w.지역3 AS f지역3,");
    sql += QStringLiteral(" w.최초방문일 AS f최초방문일, g.m방문일 AS m방문일, g.방문수 AS 방문수,"
                          " w.총방문수 AS f총방문수, w.cMemoT AS fMemoT"
                          " FROM (SELECT cPhoneT, min(rowid) AS firstRow, min(방문일) AS m방문일, count(*) AS 방문수");
    if (variant.amount)
        sql += QStringLiteral(", sum(금액) AS s금액");
    // A short period is found through the day index and its few visits sorted by phone. For a
    // long one "+방문일" keeps the planner off the day index: the phone index, which holds the
    // day too, gives the groups in phone order without sorting the visits of the period.
    const bool shortPeriod = from.daysTo(to) < kDayIndexPeriodDays;
    sql += QStringLiteral(" FROM ") + variant.table
        + (shortPeriod ? QStringLiteral(" WHERE 방문일") : QStringLiteral(" WHERE +방문일"))
        + QStringLiteral(" BETWEEN ? AND ? GROUP BY cPhoneT) AS g JOIN ") + variant.table
        + QStringLiteral(" AS w ON w.rowid = g.firstRow ORDER BY g.cPhoneT");
    return JetQuery(sql, {dayText(from), dayText(to)});
}

MemberCounts memberCounts(const VisitVariant& variant, const HistoryCounts& history)
{
    MemberCounts counts;
    counts.full = history.fullMembers;
    counts.associates = qint64(history.tempMembers) + (variant.addsUnregistered ? history.unregisteredGuests : 0);
    return counts;
}

qint64 minimumVisitsOf(const VisitVariant& variant, const QString& boxText)
{
    return variant.minimumVisits ? CLngEx(boxText) : 0;
}

Loaded<VisitSearch> runVisitSearch(const VisitVariant& variant, const QDate& from, const QDate& to,
                                   qint64 minimumVisits, const std::atomic<bool>* stop,
                                   std::unique_ptr<const GridCellSource> previous)
{
    // The earlier rows go here, on the search's thread: their room holds the new rows, and what
    // the new rows do not need is let go with the search.
    std::vector<JetRowBatch> room = roomOf(std::move(previous));
    const auto stopped = [stop] { return stop && stop->load(); };
    VisitSearch search;
    const QString where = QStringLiteral("E)") + kModule + QStringLiteral("->") + variant.procedure;
    JetDatabase db;
    const QString path = historyDatabasePath();
    // Only this thread touches the connection.
    if (stopped())
        return std::unexpected(kVisitSearchStopped);
    if (!JetOpenDB(db, path, false, false, {}, {}, true)) {
        MsgLog(where + QStringLiteral(" DB OPEN Error: '") + path + QStringLiteral("'"));
        return std::unexpected(QStringLiteral("이력 파일을 열지 못함"));
    }
    std::unique_ptr<VisitRows> listed;
    // Each attempt at the statement starts the list over.
    const auto begin = [&](const QStringList& names) {
        const auto field = [&names](const char* name) { return JetFieldIndex(names, QString::fromUtf8(name)); };
        const VisitRows::Fields fields = {field("fNum"), field("fNameT"), field("fLevelT"), field("cPhoneT"),
                                          field("fSexT"), field("fAgeT"), field("fBirthdayT"), field("s금액"),
                                          field("f최초방문일"), field("m방문일"), field("방문수"), field("f총방문수"),
                                          field("fMemoT"), {field("f지역1"), field("f지역2"), field("f지역3")}};
        if (listed)
            room = std::move(*listed).takeRoom();
        listed = std::make_unique<VisitRows>(variant, fields, int(names.size()), std::move(room));
        search.rows = search.periodVisits = search.newGuests = search.returningGuests = 0;
    };
    // A row is kept as its values; only what the counts and colours need is read now.
    const auto keep = [&](const JetRow& row) {
        const VisitRows::Fields& f = listed->fields();
        const qint64 visits = visitCount(row, f.방문수);
        if (visits < minimumVisits)
            return;
        const bool isNew = sameText(row, f.f최초방문일, f.m방문일);
        listed->keep(row, !isNew, !sameText(row, f.방문수, f.f총방문수));
        ++search.rows;
        search.periodVisits += visits;
        ++(isNew ? search.newGuests : search.returningGuests);
    };
    const JetQuery query = visitQuery(variant, from, to);
    db.stopWhen(stop);
    try {
        const bool read = JetReadRows(db, query, begin, keep);
        if (stopped())
            return std::unexpected(kVisitSearchStopped);
        if (!read) {
            // The dates are bound, not in the text: the line names them beside the statement.
            MsgLog(where + QStringLiteral(" RS OPEN Error: \r\n") + query.sql + QStringLiteral("\r\n(") + dayText(from)
                   + QStringLiteral(", ") + dayText(to) + QStringLiteral(")"));
            return std::unexpected(QStringLiteral("이력을 읽지 못함"));
        }
        search.complete = true;
    } catch (const std::exception& error) {
        // The rows listed before the error stay; a row it stopped halfway is not counted.
        logException(kModule, variant.procedure, 0, error);
    }
    db.close();
    if (listed)
        listed->dropRoom();
    search.listed = std::move(listed);
    return search;
}

QString memberCaption(qint64 count)
{
    return formatCount(count) + QStringLiteral(" 명");
}

QString percentText(qint64 count, qint64 total)
{
    QString text = QString::number(CfgStore::RoundTo(double(count) / double(total) * 100.0, 1), 'f', 1);
    if (text.endsWith(QStringLiteral(".0")))
        text.chop(2);
    return text;
}

QString shareCaption(qint64 count, qint64 total, const QString& unit)
{
    if (total == 0)
        return formatCount(count) + unit + QStringLiteral(" ( 0% )");
    return formatCount(count) + unit + QStringLiteral(" (") + percentText(count, total) + QStringLiteral("%)");
}

QString summaryText(const VisitVariant& variant, qint64 rows)
{
    return variant.summary + formatCount(rows) + QStringLiteral("명");
}

} // namespace tn::statistics
