/*
 * Replaces the MsgBox handler while the object lives, so each box is recorded and answered in
 * code. For each request the handler goes through a fixed order: record, take the activation if
 * asked, run the waiting action, give the activation back, answer.
 */
#include "testsupport/windows/message_box_script.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QStringList>
#include <QTest>

#include <memory>
#include <utility>

namespace tn::test {

MessageBoxScript::MessageBoxScript()
{
    m_previous = MsgBox::setHandler([this](const MsgRequest& request) {
        m_shown.append(request);
        // The box's window over the active one, which is active again once the box has gone.
        QPointer<QWidget> under = QApplication::activeWindow();
        std::unique_ptr<QDialog> box;
        if (m_takeActivation) {
            box = std::make_unique<QDialog>(under);
            box->setWindowTitle(request.title);
            box->resize(240, 100);
            box->show();
            box->activateWindow();
            (void)QTest::qWaitForWindowActive(box.get());
        }
        // The action is taken out before it runs, so a box it opens itself does not run it again,
        // and it may set one for a later box.
        if (m_whileShown)
            std::exchange(m_whileShown, {})();
        if (box) {
            box.reset();
            // The action may have destroyed the window underneath; the QPointer is null then.
            if (under) {
                under->activateWindow();
                (void)QTest::qWaitForWindowActive(under.data());
            }
        }
        // Any box uses up a queued answer, a plain notice too. With one answer queued and two
        // YesNo boxes, the first gets it and the second gets Yes.
        if (!m_answers.empty()) {
            const MsgAnswer answer = m_answers.front();
            m_answers.pop_front();
            return answer;
        }
        return request.buttons == MsgButtons::YesNo || request.buttons == MsgButtons::YesNoCancel ? MsgAnswer::Yes
                                                                                                  : MsgAnswer::Ok;
    });
}

MessageBoxScript::~MessageBoxScript()
{
    // Nested scripts must end in reverse order, since the handler put back here may point into the
    // outer script.
    MsgBox::setHandler(m_previous);
}

QStringList MessageBoxScript::texts() const
{
    QStringList out;
    for (const MsgRequest& request : m_shown)
        out.append(request.text);
    return out;
}

bool MessageBoxScript::sawText(const QString& part) const
{
    for (const MsgRequest& request : m_shown) {
        if (request.text.contains(part))
            return true;
    }
    return false;
}

} // namespace tn::test
