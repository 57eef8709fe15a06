/*
 * Sends an event up the chain of parents, one at a time, until one accepts it.
 */
#include "foundation/ui/list_changed_gui.h"

#include <QCoreApplication>
#include <QWidget>

namespace tn {

QEvent::Type waitingListChangedEvent()
{
    static const auto type = QEvent::Type(QEvent::registerEventType());
    return type;
}

void tellWaitingListChanged(QWidget* changed)
{
    for (QWidget* opener = changed ? changed->parentWidget() : nullptr; opener; opener = opener->parentWidget()) {
        QEvent news(waitingListChangedEvent());
        // A new event starts out accepted; without this the first opener would end the walk
        // unread.
        news.ignore();
        QCoreApplication::sendEvent(opener, &news);
        if (news.isAccepted())
            return;
    }
}

} // namespace tn
