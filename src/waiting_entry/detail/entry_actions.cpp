/*
 * Turns an action chosen for one waiting entry into a POST and stores the last reason typed. The
 * action is mapped twice, to the "msgt" word in the body and to the label of the log lines, and
 * postEntryChange joins both with the path in one postWrite call. It does not touch the reason
 * memory, which its caller reads and writes separately.
 */
#include "waiting_entry/detail/entry_actions.h"

#include "foundation/service/http_transport.h"
#include "foundation/service/writes.h"
#include "foundation/settings/user_store.h"

namespace tn {

namespace {

const QString kChangePath = QStringLiteral("/Admin/waitstatechange.php");

// Entry and payment differ only by the final digit, "완료" against "완료2", and entryStateCaption
// tells the same two words apart. A value outside the enum gives an empty word.
QString stateWord(EntryAction action)
{
    switch (action) {
    case EntryAction::계산완료:
        return QStringLiteral("완료2");
    case EntryAction::대기취소:
        return QStringLiteral("취소");
    case EntryAction::노쇼:
        return QStringLiteral("noshow");
    case EntryAction::안내:
        return QStringLiteral("안내");
    case EntryAction::호출:
        return QStringLiteral("호출");
    case EntryAction::입장:
        return QStringLiteral("완료");
    }
    return {};
}

} // namespace

QString entryChangeLabel(EntryAction action)
{
    switch (action) {
    case EntryAction::계산완료:
        return QStringLiteral("cmd계산완료");
    case EntryAction::대기취소:
        return QStringLiteral("cmd취소_Click");
    case EntryAction::노쇼:
        return QStringLiteral("cmd노쇼_Click");
    case EntryAction::안내:
        return QStringLiteral("cmd안내");
    case EntryAction::호출:
        return QStringLiteral("cmd호출");
    case EntryAction::입장:
        return QStringLiteral("cmd입장완료");
    }
    return {};
}

FormBody entryChangeBody(const LoginValues& login, const EntryChange& change)
{
    FormBody body = FormBody::withLogin(login);
    body.add(QStringLiteral("msgt"), stateWord(change.action));
    // The same extra text goes out under a field name that depends on the action.
    switch (change.action) {
    case EntryAction::계산완료:
        body.add(QStringLiteral("paytype"), change.extra);
        break;
    case EntryAction::대기취소:
    case EntryAction::노쇼:
        body.add(QStringLiteral("reason"), change.extra);
        break;
    case EntryAction::입장:
        // Outside seat mode "table" is left out altogether, not sent empty.
        if (change.seatMode)
            body.add(QStringLiteral("table"), change.extra);
        break;
    case EntryAction::안내:
    case EntryAction::호출:
        break;
    }
    body.add(QStringLiteral("zzimnum"), change.waitNumber);
    return body;
}

WriteOutcome postEntryChange(const LoginValues& login, const EntryChange& change)
{
    return postWrite(login, entryChangeLabel(change.action), kChangePath, entryChangeBody(login, change));
}

QString readReasonMemory()
{
    return UserStore::read(QStringLiteral("tnOrder"), QStringLiteral("AutoText"), QStringLiteral("Waiting"));
}

// Must use the same three keys as readReasonMemory; an empty reason replaces the stored one too.
void writeReasonMemory(const QString& reason)
{
    UserStore::write(QStringLiteral("tnOrder"), QStringLiteral("AutoText"), QStringLiteral("Waiting"), reason);
}

} // namespace tn
