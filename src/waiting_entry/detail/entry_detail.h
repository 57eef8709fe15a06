#pragma once

#include "foundation/service/loaded.h"
#include "waiting_entry/order_rows.h"

#include <QString>
#include <QVector>

#include <atomic>
#include <optional>

namespace tn {

struct LoginValues;

// One waiting party as "/Admin/WaittingLoad.php" answers it (WaitingEntryDetail): value
// tokens and the pre-order's "<menuliner>" blocks in any order. A token the answer lacks is
// nothing, so the window keeps what that control showed.
struct EntryDetail
{
    std::optional<QString> regdate;
    std::optional<QString> timeeffect;   // whole minutes since registration
    std::optional<QString> names;
    std::optional<QString> phone;
    std::optional<QString> YN;           // the state word
    std::optional<QString> paytype;      // "현금" or "카드" of a paid entry
    std::optional<QString> SelectTable;  // the seat given at entry completion
    std::optional<QString> personcounts; // PersonCountXml
    std::optional<QString> CheckTable;   // "Y": the party must sit together
};
EntryDetail readEntryDetail(const QString& answer);
// The answer holds at least one of the entry's tokens or order blocks.
bool holdsEntry(const QString& answer);

// The state as the window shows it: "완료" "입장완료", "완료2" "계산완료(" paytype ")", any
// other word as received.
QString entryStateCaption(const QString& yn, const QString& paytype);
// "4명", "남 2명 / 여 1명", "대 3명 / 소 2명"; "" for another mode or no party size.
QString entryPartyCaption(const QString& personCounts);
// Only "Y" (exact) asks for one table.
QString entrySeatingCaption(const std::optional<QString>& checkTable);

// The order grid of the detail window from the answer's order blocks (each unescaped): a
// "main" row per line ("x " count, the line total "#,##0원  "), a "sub" row per chosen option
// ("  " title " - " option, its surcharge text + "  ").
QVector<OrderGridRow> entryOrderRows(const QString& answer);
// The order's total: the line totals of the "main" rows, which already hold the surcharges.
qint64 entryOrderTotal(const QVector<OrderGridRow>& rows);

// Load_웨이팅데이터: the answer for one wait number; the reason when no entry came back: the
// answer did not load (ServiceAnswer::loaded) or holds nothing of an entry. The detail and the
// edit window read the entry by this one rule (the edit window also needs its party size). It
// reads no shared value (login is a copy the caller took), so a worker may run it; *cancel ends
// it at once.
Loaded<QString> loadEntryDetailAnswer(const LoginValues& login, int waitNumber,
                                      const std::atomic<bool>* cancel = nullptr);

} // namespace tn
