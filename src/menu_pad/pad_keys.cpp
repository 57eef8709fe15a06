/*
 * Classifies input events for the pad by key or by event type.
 */
#include "menu_pad/pad_keys.h"

#include <QKeyEvent>

namespace tn::pad {

bool swallowEnterAndEscape(QEvent* keyPress)
{
    // The cast is unchecked: the caller must pass a key event.
    auto* key = static_cast<QKeyEvent*>(keyPress);
    // Key_Return is the main key, Key_Enter the one on the keypad.
    if (key->key() != Qt::Key_Escape && key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return false;
    key->accept();
    return true;
}

bool isTouch(const QEvent* event)
{
    return event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
}

} // namespace tn::pad
