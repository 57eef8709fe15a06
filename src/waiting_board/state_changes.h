#pragma once

#include "foundation/service/form_body.h"
#include "waiting_board/waiting_store.h"

#include <QSet>
#include <QString>
#include <QVector>

#include <functional>

namespace tn {

struct LoginValues;

// The board's three state changes: 0 guide ("안내"), 1 call ("호출"), 2 entered ("완료").
FormBody stateChangeBody(const LoginValues& login, int action, int entryNumber);

// The entries ticked on the board, kept by entry number so that a tick survives the refresh
// of the page grids and a page change.
class CheckedEntries
{
public:
    void toggle(const QString& num);
    void set(const QString& num, bool checked);
    bool contains(const QString& num) const { return m_nums.contains(num); }
    bool isEmpty() const { return m_nums.isEmpty(); }
    void clear() { m_nums.clear(); }
    // Drops the ticks of entries the store no longer lists.
    void keepListed(const WaitingStore& store);
    // The ticked entries in store order; numbers below 1 name no entry and are left out.
    QVector<int> inStoreOrder(const WaitingStore& store) const;

private:
    QSet<QString> m_nums;
};

struct StateChangeOutcome
{
    bool nothingChecked = false; // nothing was sent: no reload either
    int successes = 0;
    int failures = 0; // refused: "n건의 변경에 실패했습니다!"
    int unknowns = 0; // no answer says what became of them: the reload that follows shows it
};

// Sends one state change per entry, in order, and reports the failures in one message.
// "선택된 주문이 없습니다." when there is no entry.
StateChangeOutcome sendStateChanges(const LoginValues& login, int action, const QVector<int>& entryNumbers,
                                    const std::function<void(bool)>& busy = {});

enum class UndoOutcome
{
    Undone,        // reload
    NothingToUndo, // "이전 내용이 없습니다!", no reload
    Failed,        // refused, or no answer says what became of it; reload to show what it holds
};
// Asks the service to take back the shop's last state change, with the messages the staff see.
UndoOutcome requestUndo(const LoginValues& login, const std::function<void(bool)>& busy = {});

} // namespace tn
