#include "statistics/visit_search.h"

#include "foundation/cfg_store.h"
#include "foundation/conversions.h"
#include "foundation/error_report.h"
#include "foundation/local_database.h"
#include "foundation/log.h"
#include "foundation/shared_loaders.h"
#include "foundation/text_helpers.h"
#include "waiting_board/member_table.h"
#include "waiting_board/waiting_history.h"

#include <exception>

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

// The field's value joined to an empty text: a NULL gives "".
QString fieldText(const JetRecordset& rs, int row, int column)
{
    return column < 0 ? QString() : rs.value(row, column).toString();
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
    sql += QStringLiteral(" FROM ") + variant.table
        + QStringLiteral(" WHERE 방문일 BETWEEN ? AND ? GROUP BY cPhoneT) AS g JOIN ") + variant.table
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

VisitSearch runVisitSearch(const VisitVariant& variant, const QDate& from, const QDate& to, qint64 minimumVisits)
{
    VisitSearch search;
    const QString where = QStringLiteral("E)") + kModule + QStringLiteral("->") + variant.procedure;
    JetDatabase db;
    JetRecordset rs;
    const QString path = historyDatabasePath();
    if (!JetOpenDB(db, path)) {
        MsgLog(where + QStringLiteral(" DB OPEN Error: '") + path + QStringLiteral("'"));
        return search;
    }
    const JetQuery query = visitQuery(variant, from, to);
    if (!JetOpenRST(db, rs, query, kJetDynaset)) {
        // The dates are bound, not in the text: the line names them beside the statement.
        MsgLog(where + QStringLiteral(" RS OPEN Error: \r\n") + query.sql + QStringLiteral("\r\n(") + dayText(from)
               + QStringLiteral(", ") + dayText(to) + QStringLiteral(")"));
        return search;
    }
    try {
        const int fNum = rs.fieldIndex(QStringLiteral("fNum"));
        const int fNameT = rs.fieldIndex(QStringLiteral("fNameT"));
        const int fLevelT = rs.fieldIndex(QStringLiteral("fLevelT"));
        const int cPhoneT = rs.fieldIndex(QStringLiteral("cPhoneT"));
        const int fSexT = rs.fieldIndex(QStringLiteral("fSexT"));
        const int fAgeT = rs.fieldIndex(QStringLiteral("fAgeT"));
        const int fBirthdayT = rs.fieldIndex(QStringLiteral("fBirthdayT"));
        const int s금액 = variant.amount ? rs.fieldIndex(QStringLiteral("s금액")) : -1;
        const std::array<int, 3> f지역 = {rs.fieldIndex(QStringLiteral("f지역1")), rs.fieldIndex(QStringLiteral("f지역2")),
                                          rs.fieldIndex(QStringLiteral("f지역3"))};
        const int f최초방문일 = rs.fieldIndex(QStringLiteral("f최초방문일"));
        const int m방문일 = rs.fieldIndex(QStringLiteral("m방문일"));
        const int 방문수 = rs.fieldIndex(QStringLiteral("방문수"));
        const int f총방문수 = rs.fieldIndex(QStringLiteral("f총방문수"));
        const int fMemoT = rs.fieldIndex(QStringLiteral("fMemoT"));
        const QString dash = QStringLiteral("-");
        const QString revisit = QStringLiteral("O");

        search.rows.reserve(size_t(rs.RecordCount()));
        for (int r = 0; r < rs.RecordCount(); ++r) {
            const QString visitsText = fieldText(rs, r, 방문수);
            const qint64 visits = CLngEx(visitsText);
            if (visits < minimumVisits)
                continue;
            VisitRow& row = search.rows.emplace_back();
            auto& cells = row.cells;
            cells[1] = fieldText(rs, r, fNum);
            cells[3] = fieldText(rs, r, fNameT);
            if (cells[3].isEmpty())
                cells[3] = dash;
            cells[4] = fieldText(rs, r, fLevelT);
            const QString phone = fieldText(rs, r, cPhoneT);
            cells[5] = FormatPhone(phone, false);
            if (cells[5].isEmpty())
                cells[5] = phone;
            cells[6] = fieldText(rs, r, fSexT);
            cells[7] = fieldText(rs, r, fAgeT);
            cells[8] = fieldText(rs, r, fBirthdayT);
            if (variant.amount)
                cells[kAmountCol] = fieldText(rs, r, s금액);
            cells[kVisitsCol] = visitsText;
            cells[kTotalVisitsCol] = fieldText(rs, r, f총방문수);
            if (variant.areas) {
                for (int c = kFirstAreaCol; c <= kLastAreaCol; ++c)
                    cells[size_t(c)] = fieldText(rs, r, f지역[size_t(c - kFirstAreaCol)]);
            }
            cells[16] = fieldText(rs, r, fMemoT);
            search.periodVisits += visits;
            row.purple = visitsText != cells[kTotalVisitsCol];
            if (fieldText(rs, r, f최초방문일) == fieldText(rs, r, m방문일)) {
                ++search.newGuests;
            } else {
                ++search.returningGuests;
                cells[kRevisitCol] = revisit;
            }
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
