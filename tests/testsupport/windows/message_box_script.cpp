#include "testsupport/windows/message_box_script.h"

#include <QStringList>

#include <utility>

namespace tn::test {

MessageBoxScript::MessageBoxScript()
{
    m_previous = MsgBox::setHandler([this](const MsgRequest& request) {
        m_shown.append(request);
        if (m_whileShown)
            std::exchange(m_whileShown, {})();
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
