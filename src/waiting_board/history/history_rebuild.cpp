#include "waiting_board/history/history_rebuild.h"

#include "foundation/local_database.h"
#include "foundation/log.h"
#include "foundation/message_box.h"
#include "foundation/paths.h"
#include "waiting_board/history/history_database.h"
#include "waiting_board/history/waiting_history.h"

namespace tn {

namespace {

// What a step of the writing came to, as the preparation tells it (Ready: it went on).
HistoryResult::Outcome outcomeOf(HistoryWrite write)
{
    switch (write) {
    case HistoryWrite::Written:
        return HistoryResult::Outcome::Ready;
    case HistoryWrite::NoDatabase:
        return HistoryResult::Outcome::NoDatabase;
    case HistoryWrite::Failed:
        return HistoryResult::Outcome::WriteFailed;
    case HistoryWrite::FolderUnwritable:
        return HistoryResult::Outcome::FolderUnwritable;
    case HistoryWrite::Cancelled:
        break;
    }
    return HistoryResult::Outcome::Cancelled;
}

} // namespace

HistoryResult prepareHistory(const LoginValues& login, const std::atomic<bool>& cancel)
{
    HistoryResult result;
    const auto stopped = [&] { return cancel.load(); };
    // A copy left by a run cut short goes now, not only once this run's lists are in.
    removeLeftoverHistoryCopy();
    // The members are read while the waiting list comes: they are needed only once it is in,
    // to write its rows, and what the writing looks up of them is made on their own thread.
    std::optional<HistoryMembers> lookup;
    MemberReader memberReader([&lookup](const MemberTable& table) { lookup.emplace(table); });
    const Loaded<int> memberRecords = Load_회원_전체(login, memberReader, &cancel);
    if (stopped())
        return result;
    if (!memberRecords) {
        MsgLog(QStringLiteral("E)lib_VLM_WaitDesk->Load_회원_전체 회원 목록을 받지 못함"));
        result.outcome = HistoryResult::Outcome::MembersFailed;
        return result;
    }
    // Their index and what the writing looks up are made while the waiting list comes, not
    // once it is in, when the writing waits for them.
    memberReader.close();
    // The visits are written as they arrive, into a copy that takes the place of the history
    // only once the whole list came back.
    HistoryWriter writer(&cancel);
    result.outcome = outcomeOf(writer.begin());
    if (result.outcome != HistoryResult::Outcome::Ready)
        return result;
    // Most members come, and about as many guests again: room for that many phones at first.
    const Loaded<void> visits = Load_웨이팅_전체(login, writer, size_t(*memberRecords) * 2, &cancel);
    if (stopped())
        return {};
    if (!visits) {
        MsgLog(QStringLiteral("E)lib_VLM_WaitDesk->Load_웨이팅_전체 웨이팅 목록을 받지 못함"));
        result.outcome = HistoryResult::Outcome::VisitsFailed;
        return result;
    }
    Loaded<MemberTable> members = memberReader.finish(false);
    if (stopped() || !members || !lookup)
        return {};
    result.outcome = outcomeOf(writer.finish(*lookup));
    if (result.outcome == HistoryResult::Outcome::Ready) {
        result.unregisteredGuests = writer.unregisteredGuests();
        result.members = std::move(*members);
    }
    return result;
}

bool takeHistoryResult(const HistoryResult& result)
{
    switch (result.outcome) {
    case HistoryResult::Outcome::Ready:
        return true;
    case HistoryResult::Outcome::Cancelled:
        return false;
    case HistoryResult::Outcome::NoDatabase: {
        // The database layer tells the user, once, that there is no database to open.
        JetDatabase db;
        JetOpenDB(db, historyDatabasePath());
        return false;
    }
    case HistoryResult::Outcome::FolderUnwritable:
        MsgBox::show(unwritableProgramFolderText(), MsgButtons::Ok, MsgIcon::Warning);
        return false;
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
