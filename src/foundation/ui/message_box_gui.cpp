#include "foundation/ui/message_box_gui.h"

#include "foundation/guarded_wait.h"
#include "foundation/message_box.h"
#include "foundation/ui/screen_fit_gui.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QScreen>

#include <algorithm>

namespace tn {

namespace {
// A window manager elides a title wider than the room its frame leaves beside its icon and
// buttons: the program's name over a box of one short sentence read "Wa… sk" or "…". The title
// is measured in the application's font, bold as frames show it, with room for the frame's icon
// and its three buttons (each about as wide as the title bar is high) and a margin either side.
int titleRoom(const QString& title)
{
    QFont font = QApplication::font();
    font.setBold(true);
    const QFontMetrics metrics(font);
    const int button = metrics.height() + 8;
    return metrics.horizontalAdvance(title) + 4 * button + 2 * metrics.height();
}

// The box sizes itself to its layout whenever that changes: a row of no height across the whole
// box asks its layout for that room, and its text and buttons are laid out as the box lays them.
void makeRoomForTitle(QMessageBox& box, const QString& title)
{
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid)
        return;
    int room = titleRoom(title);
    if (const QScreen* shown = box.screen())
        room = std::min(room, shown->availableGeometry().width());
    grid->addItem(new QSpacerItem(room, 0, QSizePolicy::Fixed, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

// The dialog places itself by the size it has before the box fixes its size to its text and
// buttons, just before it is shown: a short box came to lie left of its opener. It is placed
// over its opener (or in the screen's available area without one) once its size is known.
class PlacedMessageBox : public QMessageBox
{
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override
    {
        QMessageBox::showEvent(event);
        placeOver(this, parentWidget());
    }
};

MsgAnswer showDialog(const MsgRequest& request)
{
    PlacedMessageBox box(QApplication::activeWindow());
    // A box shown while a press waits for its answer (the question of 종료) takes its own input.
    const AllowedDuringWait answerable(&box);
    box.setWindowTitle(request.title);
    box.setTextFormat(Qt::PlainText);
    box.setText(request.text);
    switch (request.icon) {
    case MsgIcon::None:
        break;
    case MsgIcon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case MsgIcon::Warning:
        box.setIcon(QMessageBox::Warning);
        break;
    case MsgIcon::Critical:
        box.setIcon(QMessageBox::Critical);
        break;
    case MsgIcon::Question:
        box.setIcon(QMessageBox::Question);
        break;
    }
    switch (request.buttons) {
    case MsgButtons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case MsgButtons::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    case MsgButtons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    case MsgButtons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    // Last: setting the icon lays the box out anew.
    makeRoomForTitle(box, request.title);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return MsgAnswer::Yes;
    case QMessageBox::No:
        return MsgAnswer::No;
    case QMessageBox::Cancel:
        return MsgAnswer::Cancel;
    default:
        return MsgAnswer::Ok;
    }
}
} // namespace

void installMessageBoxDialogs()
{
    MsgBox::setHandler(showDialog);
}

} // namespace tn
