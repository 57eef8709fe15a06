#pragma once

#include "foundation/message_box.h"

#include <QList>

#include <deque>
#include <functional>

namespace tn::test {

// Answers the program's message boxes in a test and records what they said. Unscripted
// questions get their first button (Ok / Yes). Restores the previous handler when it ends.
class MessageBoxScript
{
public:
    MessageBoxScript();
    ~MessageBoxScript();
    MessageBoxScript(const MessageBoxScript&) = delete;
    MessageBoxScript& operator=(const MessageBoxScript&) = delete;

    void answerNext(MsgAnswer answer) { m_answers.push_back(answer); }
    // Runs while the next box is up, before it is answered: the user leaving it open a while.
    void whileNextShown(std::function<void()> action) { m_whileShown = std::move(action); }
    // Each box is a window of its own, as under a window manager: it takes the activation from
    // the window under it while it is up and gives it back once it is answered.
    void takeActivation(bool take) { m_takeActivation = take; }
    const QList<MsgRequest>& shown() const { return m_shown; }
    QStringList texts() const;
    bool sawText(const QString& part) const;
    void clear() { m_shown.clear(); }

private:
    std::deque<MsgAnswer> m_answers;
    std::function<void()> m_whileShown;
    bool m_takeActivation = false;
    QList<MsgRequest> m_shown;
    MsgBox::Handler m_previous;
};

} // namespace tn::test
