/*
 * Changes how windows look and how keys move through them: rounded masks, opacity, a darkened
 * snapshot, list length and Enter as Tab. The functions keep no state of their own and do nothing
 * to a null widget. SendKeysW10 and the Enter filter both move the focus by sending a Tab press to
 * a widget and leaving the move to Qt.
 */
#include "foundation/window_helpers_gui.h"

#include "foundation/log.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QRegion>
#include <QTextEdit>

#include <cmath>
#include <limits>

namespace tn {

void FormRound(QWidget* window, double corner)
{
    if (!window)
        return;
    const int size = int(std::nearbyint(corner));
    QPainterPath path;
    // The corner is a diameter: 12 gives radii of 6. The mask fits the size at the time of the
    // call, so a resized window needs another call.
    path.addRoundedRect(QRectF(0, 0, window->width() + 1, window->height() + 1), size / 2.0, size / 2.0);
    window->setMask(QRegion(path.toFillPolygon().toPolygon()));
}

int windowAlphaFor(int percent, int* opacity)
{
    if (percent < std::numeric_limits<int16_t>::min() || percent > std::numeric_limits<int16_t>::max())
        return 2;
    // 0 gives 255 and 100 gives 0; 101 gives -2.55, rounded to -3, and is refused with 1. On a
    // refusal the caller's opacity is left untouched.
    const double value = std::nearbyint((100.0 - percent) / 100.0 * 255.0);
    if (value < 0 || value > 255)
        return 1;
    if (opacity)
        *opacity = int(value);
    return 0;
}

int SetWindowAlpha(QWidget* window, int percent)
{
    int opacity = 255;
    const int result = windowAlphaFor(percent, &opacity);
    if (result == 0 && window)
        window->setWindowOpacity(opacity / 255.0);
    return result;
}

void CopyForegroundWindow(QLabel* picture, QColor colour, int x, int y)
{
    if (!picture || !picture->parentWidget())
        return;
    if (!colour.isValid() || colour.rgb() == qRgb(0, 0, 0))
        colour = QColor(128, 128, 128);
    // The picture lies in the window being grabbed, so it is hidden first or it would appear in
    // its own snapshot.
    picture->hide();
    QApplication::processEvents();
    QWidget* window = picture->parentWidget();
    QImage shot = window->grab(picture->geometry()).toImage().convertToFormat(QImage::Format_RGB32);
    // AND works on bits and does not scale: with a channel of 100, 255 becomes 100 but 200 becomes
    // 64. The top byte stays set so that the fourth byte of each pixel is kept.
    const QRgb mask = colour.rgb() | 0xFF000000u;
    for (int row = 0; row < shot.height(); ++row) {
        auto* line = reinterpret_cast<QRgb*>(shot.scanLine(row));
        for (int col = 0; col < shot.width(); ++col)
            line[col] &= mask;
    }
    QPixmap canvas(picture->size());
    // With an offset the snapshot leaves part of the canvas uncovered, and that part shows the
    // plain colour.
    canvas.fill(colour);
    QPainter painter(&canvas);
    painter.drawImage(x, y, shot);
    painter.end();
    picture->setPixmap(canvas);
    picture->show();
    picture->raise();
}

void ComboDisplayNo2(QWidget*, QComboBox* combo, int rows)
{
    if (combo && rows > 0)
        combo->setMaxVisibleItems(rows);
}

void TrayIconDelete(QWidget*)
{
}

void SendKeysW10(const QString& keys, bool)
{
    if (keys != QLatin1String("{TAB}"))
        return;
    if (QWidget* focus = QApplication::focusWidget()) {
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(focus, &tab);
    }
}

namespace {
class EnterMovesToNextField : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            return false;
        // Returning false lets the Enter go on to the widget, which then handles it itself.
        QWidget* widget = qobject_cast<QWidget*>(watched);
        if (!widget || qobject_cast<QTextEdit*>(widget) || qobject_cast<QPlainTextEdit*>(widget)
            || qobject_cast<QAbstractItemView*>(widget) || qobject_cast<QAbstractButton*>(widget))
            return false;
        // Viewports of multi-line boxes and grids receive the keys of their owners.
        if (widget->parentWidget()
            && (qobject_cast<QTextEdit*>(widget->parentWidget()) || qobject_cast<QPlainTextEdit*>(widget->parentWidget())
                || qobject_cast<QAbstractItemView*>(widget->parentWidget())))
            return false;
        // This Tab passes the same filter again and is let through, as it is neither Return nor
        // Enter. Returning true afterwards swallows the Enter.
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(widget, &tab);
        return true;
    }
};

void installOnChildren(QWidget* window, QObject* filter)
{
    window->installEventFilter(filter);
    // Only children that exist now get the filter, so call this after the controls are built.
    const auto children = window->findChildren<QWidget*>();
    for (QWidget* child : children)
        child->installEventFilter(filter);
}
} // namespace

void installEnterMovesToNextField(QWidget* window)
{
    if (!window)
        return;
    installOnChildren(window, new EnterMovesToNextField(window));
}

} // namespace tn
