#pragma once

#include "foundation/grid/grid_model.h"
#include "foundation/service/loaded.h"

#include <QDate>
#include <QString>

#include <atomic>
#include <memory>

namespace tn {
struct HistoryCounts;
struct JetQuery;
} // namespace tn

namespace tn::statistics {

// One service kind the statistics page searches: its table of the local history and what its
// search shows.
struct VisitVariant
{
    QString kind;       // the page's 통계구분
    QString procedure;  // the search's name in the log, "Load_웨이팅검색결과"
    QString table;      // fixed here, never a value of the window
    bool amount = false;           // "매출" filled from Sum(금액)
    bool areas = false;            // "지역1" to "지역3" filled
    bool minimumVisits = false;    // txt방문수 filters the rows
    bool addsUnregistered = false; // the unregistered guests join the associates and the total
    QString summary;               // "검색된 회원 (호출, 완료 중): "
};

// The variant of a kind; nullptr for any other text.
const VisitVariant* visitVariant(const QString& kind);

// Periods shorter than this many days are read through the day index, longer ones in phone
// order: the day index wins while the period holds a small share of the history.
inline constexpr qint64 kDayIndexPeriodDays = 93;

// The grouped statement of a variant, the two days bound as "yyyy-MM-dd" texts: one row per
// phone that came in the period, in phone order. The first-named fields come from the phone's
// first row in the period (the lowest rowid, the order the rows were written in).
JetQuery visitQuery(const VisitVariant& variant, const QDate& from, const QDate& to);

// The grid columns of a result row, numbered as the page's grid numbers them.
inline constexpr int kVisitCols = 16;
inline constexpr int kAmountCol = 9;
inline constexpr int kRevisitCol = 10;
inline constexpr int kVisitsCol = 11;
inline constexpr int kTotalVisitsCol = 12;
inline constexpr int kFirstAreaCol = 13;
inline constexpr int kLastAreaCol = 15;

// The members a search's percentages are taken of.
struct MemberCounts
{
    qint64 full = 0;        // count label 0
    qint64 associates = 0;  // count label 1: temporary members, plus unregistered guests for 웨이팅
    qint64 total() const { return full + associates; }
};
// Those of the counts of the last history the variant takes.
MemberCounts memberCounts(const VisitVariant& variant, const HistoryCounts& history);

struct VisitSearch
{
    bool complete = false; // the record loop ran to its end
    qint64 rows = 0;  // guests listed
    qint64 periodVisits = 0;
    qint64 newGuests = 0;
    qint64 returningGuests = 0;
    // The listed guests' rows, the first as data row 1: their values kept as the statement gave
    // them, each cell's text (columns 1 and 3 to 16) made when the grid first reads it, and the
    // colour of the two visit counts: purple for a guest who also came outside the period.
    std::unique_ptr<const GridCellSource> listed;
};
// The smallest number of visits in the period a listed guest has: CLngEx of the box for a variant
// that filters, 0 (every guest) for the others.
qint64 minimumVisitsOf(const VisitVariant& variant, const QString& boxText);

// Runs the search on "tnHallOrder.db", keeping each listed row of the statement as its values.
// A database or statement that does not open, or fails while its rows are read, is logged
// ("E)frm통계->" + procedure + " DB OPEN Error: '" ... or " RS OPEN Error: ") and gives the
// reason in place of rows (a damaged, cut or missing file, never an empty period); a run-time
// error keeps the rows listed before it, the search not complete. The search sends nothing to
// the service. Once *stop turns true the statement stops where it is and the search gives
// kVisitSearchStopped in place of rows, logging nothing: any thread may run it. previous, the
// listed rows of an earlier search (the grid's source), is let go by the search, its room
// holding the new rows.
Loaded<VisitSearch> runVisitSearch(const VisitVariant& variant, const QDate& from, const QDate& to,
                                   qint64 minimumVisits, const std::atomic<bool>* stop = nullptr,
                                   std::unique_ptr<const GridCellSource> previous = nullptr);
// The reason of a search stopped on its way.
inline const QString kVisitSearchStopped = QStringLiteral("검색을 멈춤");

// Captions of the count labels: "1,234 명"; "20,480회 (33.3%)", and "0회 ( 0% )" for a total of
// 0; the percentage with one decimal as plain number text ("33.3", "50", "0").
QString memberCaption(qint64 count);
QString shareCaption(qint64 count, qint64 total, const QString& unit);
QString percentText(qint64 count, qint64 total);
// "검색된 회원 (호출, 완료 중): 1,234명".
QString summaryText(const VisitVariant& variant, qint64 rows);

} // namespace tn::statistics
