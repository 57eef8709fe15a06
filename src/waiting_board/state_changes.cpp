/*
 * Collects the ticked entries and sends their state changes, and the undo of the last one, to the
 * service. inStoreOrder turns the ticks into the numbers that sendStateChanges takes, which posts
 * them one after another and counts the results by outcome. Messages wait until the loop is over,
 * so a long selection gives at most one per kind of trouble. Neither request function alters the
 * ticks or the store; that is left to the caller.
 */
#include "waiting_board/state_changes.h"

#include "foundation/text/conversions.h"
#include "foundation/message_box.h"
#include "foundation/service/http_transport.h"
#include "foundation/service/server_answer.h"
#include "foundation/service/writes.h"

namespace tn {

FormBody stateChangeBody(const LoginValues& login, int action, int entryNumber)
{
    static const QString words[] = {QStringLiteral("안내"), QStringLiteral("호출"), QStringLiteral("완료")};
    FormBody body = FormBody::withLogin(login);
    // An action outside 0 to 2 falls back to the first word, so 5 sends the same as 0 and the
    // array is not read out of bounds.
    body.add(QStringLiteral("msgt"), words[action < 0 || action > 2 ? 0 : action]);
    body.add(QStringLiteral("zzimnum"), qint64(entryNumber));
    // The board completes only shops that do not record table numbers: an empty table.
    if (action == 2)
        body.add(QStringLiteral("table"), QString());
    return body;
}

void CheckedEntries::toggle(const QString& num)
{
    set(num, !contains(num));
}

void CheckedEntries::set(const QString& num, bool checked)
{
    if (checked)
        m_nums.insert(num);
    else
        m_nums.remove(num);
}

void CheckedEntries::keepListed(const WaitingStore& store)
{
    // Building a new set from the store's numbers avoids removing from m_nums while walking it. An
    // empty store therefore clears every tick.
    QSet<QString> listed;
    for (const QString& num : store.entryNumbers()) {
        if (m_nums.contains(num))
            listed.insert(num);
    }
    m_nums = listed;
}

QVector<int> CheckedEntries::inStoreOrder(const WaitingStore& store) const
{
    QVector<int> out;
    for (const QString& num : store.entryNumbers()) {
        // Walking the store gives its order, which a QSet does not have. With "7", "0" and "3"
        // ticked and the store listing 3, 0, 7, the result is 3, 7.
        if (m_nums.contains(num) && CLngEx(num) >= 1)
            out.append(CLngEx(num));
    }
    return out;
}

StateChangeOutcome sendStateChanges(const LoginValues& login, int action, const QVector<int>& entryNumbers,
                                    const std::function<void(bool)>& busy)
{
    StateChangeOutcome outcome;
    if (entryNumbers.isEmpty()) {
        outcome.nothingChecked = true;
        MsgBox::show(QStringLiteral("선택된 주문이 없습니다."));
        return outcome;
    }
    for (int num : entryNumbers) {
        if (busy)
            busy(true);
        const WriteOutcome written =
            postWrite(login, QStringLiteral("상태_변경"), QStringLiteral("/Admin/waitstatechange.php"),
                      stateChangeBody(login, action, num));
        if (busy)
            busy(false);
        // A refused or unanswered entry does not stop the loop: Done, Refused, Done ends with two
        // successes and one failure.
        switch (written) {
        case WriteOutcome::Done:
            ++outcome.successes;
            break;
        case WriteOutcome::Refused:
            ++outcome.failures;
            break;
        case WriteOutcome::Unknown:
            ++outcome.unknowns;
            break;
        }
    }
    if (outcome.failures > 0)
        MsgBox::show(QString::number(outcome.failures) + QStringLiteral("건의 변경에 실패했습니다!"));
    // The board's reload after the changes shows whether these were made.
    if (outcome.unknowns > 0)
        MsgBox::show(writeUnknownMessage());
    return outcome;
}

UndoOutcome requestUndo(const LoginValues& login, const std::function<void(bool)>& busy)
{
    FormBody body = FormBody::withLogin(login);
    body.add(QStringLiteral("checkname"), QStringLiteral("웨이팅"));
    if (busy)
        busy(true);
    const ServiceAnswer answer =
        sendWrite(login, QStringLiteral("되돌리기"), QStringLiteral("/Admin/waitstateOldNew.php"), body);
    if (busy)
        busy(false);
    // Refused alone leaves the switch, because only then does the answer's text decide between an
    // empty history and a real failure.
    switch (answer.writeOutcome()) {
    case WriteOutcome::Done:
        return UndoOutcome::Undone;
    case WriteOutcome::Unknown:
        MsgBox::show(writeUnknownMessage());
        return UndoOutcome::Failed;
    case WriteOutcome::Refused:
        break;
    }
    if (answer.says(u"목록없음")) {
        MsgBox::show(QStringLiteral("이전 내용이 없습니다!"));
        return UndoOutcome::NothingToUndo;
    }
    MsgBox::show(QStringLiteral("직전복구에 실패했습니다. 잠시후 다시 이용해주세요."));
    return UndoOutcome::Failed;
}

} // namespace tn
