#pragma once

#include "foundation/message_box.h"

#include <QList>

#include <deque>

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
    const QList<MsgRequest>& shown() const { return m_shown; }
    QStringList texts() const;
    bool sawText(const QString& part) const;
    void clear() { m_shown.clear(); }

private:
    std::deque<MsgAnswer> m_answers;
    QList<MsgRequest> m_shown;
    MsgBox::Handler m_previous;
};

} // namespace tn::test
