#include "waiting_board/history/history_rebuild.h"

#include "foundation/local_database.h"
#include "foundation/log.h"
#include "foundation/message_box.h"
#include "waiting_board/history/history_database.h"
#include "waiting_board/history/waiting_history.h"

namespace tn {

HistoryResult prepareHistory(const LoginValues& login, const std::atomic<bool>& cancel)
{
    HistoryResult result;
    const auto stopped = [&] { return cancel.load(); };
    // A copy left by a run cut short goes now, not only once this run's lists are in.
    removeLeftoverHistoryCopy();
    std::optional<MemberTable> members = Load_회원_전체(login, &cancel);
    if (stopped())
        return result;
    if (!members) {
        MsgLog(QStringLiteral("E)lib_VLM_WaitDesk->Load_회원_전체 회원 목록을 받지 못함"));
        result.outcome = HistoryResult::Outcome::MembersFailed;
        return result;
    }
    const std::optional<std::vector<HistoryVisit>> visits = Load_웨이팅_전체(*members, login, &cancel);
    if (stopped())
        return result;
    if (!visits) {
        MsgLog(QStringLiteral("E)lib_VLM_WaitDesk->Load_웨이팅_전체 웨이팅 목록을 받지 못함"));
        result.outcome = HistoryResult::Outcome::VisitsFailed;
        return result;
    }
    switch (writeHistoryDatabase(*visits, *members, &cancel)) {
    case HistoryWrite::Written:
        result.outcome = HistoryResult::Outcome::Ready;
        result.unregisteredGuests = unregisteredGuestCount(*visits);
        result.members = std::move(*members);
        break;
    case HistoryWrite::NoDatabase:
        result.outcome = HistoryResult::Outcome::NoDatabase;
        break;
    case HistoryWrite::Failed:
        result.outcome = HistoryResult::Outcome::WriteFailed;
        break;
    case HistoryWrite::Cancelled:
        break;
    }
    return result;
}

bool takeHistoryResult(const HistoryResult& result)
{
    switch (result.outcome) {
    case HistoryResult::Outcome::Ready:
        keepMemberTable(result.members);
        UnregisteredGuestCount = result.unregisteredGuests;
        return true;
    case HistoryResult::Outcome::Cancelled:
        return false;
    case HistoryResult::Outcome::NoDatabase: {
        // The database layer tells the user, once, that there is no database to open.
        JetDatabase db;
        JetOpenDB(db, historyDatabasePath());
        return false;
    }
    case HistoryResult::Outcome::MembersFailed:
    case HistoryResult::Outcome::VisitsFailed:
    case HistoryResult::Outcome::WriteFailed:
        break;
    }
    MsgBox::show(QStringLiteral("통계 자료를 준비하지 못했습니다.\r\n잠시 후 다시 시도해 주세요."), MsgButtons::Ok,
                 MsgIcon::Warning);
    return false;
}

} // namespace tn
