#include "waiting_entry/entry_look_gui.h"

#include "foundation/ui/disabled_look_gui.h"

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

QString panelButtonStyle(const QColor& colour)
{
    return QStringLiteral("QPushButton { color: white; background-color: %1; border: 3px solid %1; border-radius: 3px; }"
                          "QPushButton:pressed { color: %1; background-color: white; }"
                          "QPushButton:disabled { color: %2; background-color: %3; border-color: %3; }")
        .arg(styleSheetRgb(colour), styleSheetRgb(kDisabledCaption), styleSheetRgb(kDisabledFill));
}

QPushButton* panelButton(QWidget* parent, const QString& name, const QString& text, const QRect& geometry,
                         const QColor& colour, double pointSize)
{
    return placedButton(parent, name, text, geometry, {.font = panelFont(pointSize), .styleSheet = panelButtonStyle(colour)});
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
    if (watched == closeArea && event->type() == QEvent::MouseButtonRelease) {
        close();
        return true;
    }
    return event->type() == QEvent::MouseButtonDblClick && qobject_cast<QPushButton*>(watched);
}

} // namespace tn
