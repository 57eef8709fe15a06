/*
 * Fetches the member list first because the waiting list load takes it as input, then hands both
 * to the database writer, each step running only if the one before succeeded.
 */
#include "waiting_board/history_rebuild.h"

#include "foundation/log.h"
#include "foundation/ui/message_box.h"
#include "waiting_board/history_database.h"

namespace tn {

namespace {
void tellFailure()
{
    MsgBox::show(QStringLiteral("통계 자료를 준비하지 못했습니다.\r\n잠시 후 다시 시도해 주세요."), MsgButtons::Ok,
                 MsgIcon::Warning);
}
} // namespace

bool prepareHistory()
{
    const std::optional<MemberTable> members = Load_회원_전체();
    if (!members) {
        MsgLog(QStringLiteral("E)lib_VLM_WaitDesk->Load_회원_전체 회원 목록을 받지 못함"));
        tellFailure();
        return false;
    }
    const std::optional<std::vector<HistoryVisit>> visits = Load_웨이팅_전체(*members);
    if (!visits) {
        MsgLog(QStringLiteral("E)lib_VLM_WaitDesk->Load_웨이팅_전체 웨이팅 목록을 받지 못함"));
        tellFailure();
        return false;
    }
    switch (writeHistoryDatabase(*visits, *members)) {
    case HistoryWrite::Written:
        break;
    case HistoryWrite::NoDatabase:
        return false;
    case HistoryWrite::Failed:
        tellFailure();
        return false;
    }
    // Reached only after Written, so none of the returns above leaves the member table or the
    // guest count ahead of the stored history.
    keepMemberTable(*members);
    UnregisteredGuestCount = unregisteredGuestCount(*visits);
    return true;
}

} // namespace tn
