#include "statistics/visit_search.h"

#include "foundation/conversions.h"
#include "foundation/error_report.h"
#include "foundation/local_database.h"
#include "foundation/log.h"
#include "foundation/settings/cfg_store.h"
#include "foundation/tables/shared_loaders.h"
#include "foundation/text_helpers.h"
#include "waiting_board/history_database.h"
#include "waiting_board/member_table.h"
#include "waiting_board/waiting_history.h"

#include <exception>
#include <limits>
#include <string_view>
#include <unordered_map>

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

// The texts of the columns that many guests share (levels, ages, counts, memos), made once per
// distinct value and shared by every cell that shows it: a long result then holds few copies.
class SharedTexts
{
public:
    explicit SharedTexts(const JetRecordset& rs)
        : m_rs(rs)
    {
    }

    // The field's value joined to an empty text: a NULL gives "".
    const QString& operator()(int row, int column)
    {
        if (m_rs.isNull(row, column))
            return m_empty;
        const QByteArrayView bytes = m_rs.utf8(row, column);
        if (bytes.isNull()) {
            const QVariant value = m_rs.value(row, column);
            if (value.metaType().id() != QMetaType::LongLong) { // a real number or bytes: seldom
                m_other = m_rs.text(row, column);
                return m_other;
            }
            const qint64 number = value.toLongLong();
            auto found = m_numbers.find(number);
            if (found == m_numbers.end())
                found = m_numbers.emplace(number, QString::number(number)).first;
            return found->second;
        }
        const auto key = std::string_view(bytes.data(), size_t(bytes.size()));
        auto found = m_utf8.find(key);
        if (found == m_utf8.end())
            found = m_utf8.emplace(key, QString::fromUtf8(bytes)).first;
        return found->second;
    }

private:
    const JetRecordset& m_rs;
    const QString m_empty;
    // Keys point into the recordset's own bytes, which stay while it is open.
    std::unordered_map<std::string_view, QString> m_utf8;
    std::unordered_map<qint64, QString> m_numbers;
    QString m_other;
};

// CLngEx of the field's text; a whole number in CLngEx's range is that number itself.
qint64 visitCount(const JetRecordset& rs, int row, int column, const QString& text)
{
    const QVariant value = rs.value(row, column);
    if (value.metaType().id() == QMetaType::LongLong && value.toLongLong() >= std::numeric_limits<int>::min()
        && value.toLongLong() <= std::numeric_limits<int>::max())
        return value.toLongLong();
    return CLngEx(text);
}

// Two fields compared as texts.
bool sameText(const JetRecordset& rs, int row, int a, int b)
{
    const QByteArrayView left = rs.utf8(row, a);
    const QByteArrayView right = rs.utf8(row, b);
    if (!left.isNull() && !right.isNull())
        return left == right;
    return rs.text(row, a) == rs.text(row, b);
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

MemberCounts memberCounts(const VisitVariant& variant)
{
    MemberCounts counts;
    counts.full = FullMemberCount;
    counts.associates = qint64(TempMemberCount) + (variant.addsUnregistered ? UnregisteredGuestCount : 0);
    return counts;
}

qint64 minimumVisitsOf(const VisitVariant& variant, const QString& boxText)
{
    return variant.minimumVisits ? CLngEx(boxText) : 0;
}

VisitSearch runVisitSearch(const VisitVariant& variant, const QDate& from, const QDate& to, qint64 minimumVisits,
                           const std::function<void(int phones)>& expect, const std::function<void(const VisitRow&)>& add)
{
    VisitSearch search;
    const QString where = QStringLiteral("E)") + kModule + QStringLiteral("->") + variant.procedure;
    JetDatabase db;
    JetRecordset rs;
    const QString path = historyDatabasePath();
    if (!JetOpenDB(db, path)) {
        MsgLog(where + QStringLiteral(" DB OPEN Error: '") + path + QStringLiteral("'"));
        search.unreadable = true;
        return search;
    }
    const JetQuery query = visitQuery(variant, from, to);
    if (!JetOpenRST(db, rs, query, kJetDynaset)) {
        // The dates are bound, not in the text: the line names them beside the statement.
        MsgLog(where + QStringLiteral(" RS OPEN Error: \r\n") + query.sql + QStringLiteral("\r\n(") + dayText(from)
               + QStringLiteral(", ") + dayText(to) + QStringLiteral(")"));
        search.unreadable = true;
        return search;
    }
    try {
        const auto field = [&rs](const char* name) { return rs.fieldIndex(QString::fromUtf8(name)); };
        const int fNum = field("fNum"), fNameT = field("fNameT"), fLevelT = field("fLevelT"), cPhoneT = field("cPhoneT");
        const int fSexT = field("fSexT"), fAgeT = field("fAgeT"), fBirthdayT = field("fBirthdayT");
        const int s금액 = field("s금액");
        const std::array<int, 3> f지역 = {field("f지역1"), field("f지역2"), field("f지역3")};
        const int f최초방문일 = field("f최초방문일"), m방문일 = field("m방문일");
        const int 방문수 = field("방문수"), f총방문수 = field("f총방문수"), fMemoT = field("fMemoT");
        const QString dash = QStringLiteral("-");
        const QString revisit = QStringLiteral("O");
        SharedTexts shared(rs);

        if (expect)
            expect(rs.RecordCount());
        VisitRow row;
        auto& cells = row.cells;
        for (int r = 0; r < rs.RecordCount(); ++r) {
            const QString visitsText = shared(r, 방문수);
            const qint64 visits = visitCount(rs, r, 방문수, visitsText);
            if (visits < minimumVisits)
                continue;
            cells[1] = rs.text(r, fNum);
            cells[3] = rs.text(r, fNameT);
            if (cells[3].isEmpty())
                cells[3] = dash;
            cells[4] = shared(r, fLevelT);
            const QString phone = rs.text(r, cPhoneT);
            cells[5] = FormatPhone(phone, false);
            if (cells[5].isEmpty())
                cells[5] = phone;
            cells[6] = shared(r, fSexT);
            cells[7] = shared(r, fAgeT);
            cells[8] = shared(r, fBirthdayT);
            cells[kAmountCol] = variant.amount ? rs.text(r, s금액) : QString();
            cells[kVisitsCol] = visitsText;
            cells[kTotalVisitsCol] = shared(r, f총방문수);
            for (int c = kFirstAreaCol; c <= kLastAreaCol; ++c)
                cells[size_t(c)] = variant.areas ? shared(r, f지역[size_t(c - kFirstAreaCol)]) : QString();
            cells[16] = shared(r, fMemoT);
            row.purple = visitsText != cells[kTotalVisitsCol];
            const bool isNew = sameText(rs, r, f최초방문일, m방문일);
            cells[kRevisitCol] = isNew ? QString() : revisit;
            add(row);
            ++search.rows;
            search.periodVisits += visits;
            ++(isNew ? search.newGuests : search.returningGuests);
        }
        search.ok = true;
    } catch (const std::exception& error) {
        logException(kModule, variant.procedure, 0, error);
    }
    rs.close();
    db.close();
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
