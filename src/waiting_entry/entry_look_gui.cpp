#include "waiting_entry/entry_look_gui.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace tn {

namespace {
const QString kPanelFont = QStringLiteral("Mapo당인리발전소");
} // namespace

QFont panelFont(double pointSize)
{
    return windowFont(kPanelFont, pointSize);
}

bool swallowDialogKey(QKeyEvent* event)
{
    const int key = event->key();
    if (key != Qt::Key_Escape && key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    event->accept();
    return true;
}

bool filterCloseAreaAndDoublePress(QObject* watched, QEvent* event, QLabel* closeArea,
                                   const std::function<void()>& close)
{
    if (watched == closeArea) {
        // The press stays with the close area: in a window that moves by its surface it would
        // begin a move, which the window manager goes on with after the close's boxes.
        if (event->type() == QEvent::MouseButtonPress)
            return true;
        if (event->type() == QEvent::MouseButtonRelease) {
            close();
            return true;
        }
    }
    return event->type() == QEvent::MouseButtonDblClick && qobject_cast<QPushButton*>(watched);
}

} // namespace tn
