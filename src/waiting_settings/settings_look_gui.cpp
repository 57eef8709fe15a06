/*
 * Holds the look these windows share, so that colours, fonts and frames are set in one place. A
 * coloured panel is first placed as an ordinary button and then dressed by setPanelColours, which
 * a window calls again whenever the panel changes state. The grid helpers work on a grid that
 * already exists, and frameAround also needs it to have its final geometry.
 */
#include "waiting_settings/settings_look_gui.h"

#include "foundation/grid/grid_presets_gui.h"
#include "foundation/grid/grid_widget.h"
#include "foundation/text/text_helpers.h"
#include "foundation/ui/window_helpers_gui.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace tn::settings {

void setPanelColours(QPushButton* button, const QColor& fore, const QColor& back, const QColor& frameColour,
                     int frameWidth)
{
    // The three colours go in with one arg call and the width with a second, which fills the %4
    // left over. Pressing swaps text and background colour: a white on blue panel turns blue on
    // white while held down.
    button->setStyleSheet(QStringLiteral("QPushButton { color: %1; background-color: %2; border: %4px solid %3;"
                                         " border-radius: 3px; }"
                                         "QPushButton:pressed { color: %2; background-color: %1; }")
                              .arg(styleSheetRgb(fore), styleSheetRgb(back), styleSheetRgb(frameColour))
                              .arg(frameWidth)
                          // Shut (a lasting wait), the panel shows it as every window's buttons do.
                          + disabledButtonRule());
}

QFont panelFont()
{
    QFont font(QStringLiteral("나눔고딕 ExtraBold"));
    font.setPointSize(11);
    return font;
}

QPushButton* colouredPanel(QWidget* parent, const QString& name, const QString& text, const QRect& geometry,
                           const QColor& frameColour, int frameWidth)
{
    QPushButton* button = placedButton(parent, name, text, geometry, {.font = panelFont(), .takesFocus = false});
    setPanelColours(button, Qt::white, kPageBlue, frameColour, frameWidth);
    return button;
}

WaitPicture* makeWaitPicture(QWidget* window)
{
    auto* picWait = new WaitPicture(window, QSize(100, 100), QStringLiteral("잠시만 기다려 주세요..."));
    picWait->readSkin();
    return picWait;
}

void setUpListGrid(Grid& grid, std::span<const GridColumn> columns)
{
    setUpListGridLook(grid, 39, columns);
    스프레드_색상초기화7(grid);
    ownerDrawnHeaderRow(grid);
}

void frameAround(QWidget* grid)
{
    auto* frame = new QFrame(grid->parentWidget());
    frame->setObjectName(QStringLiteral("BD_0"));
    // A grid at (10, 20) of 300 by 200 gets a frame at (9, 19) of 303 by 203. The frame is
    // measured once and does not follow a grid that is moved or resized later.
    frame->setGeometry(grid->x() - 1, grid->y() - 1, grid->width() + 3, grid->height() + 3);
    frame->setStyleSheet(QStringLiteral("QFrame#BD_0 { border: 1px solid rgb(112, 112, 112); }"));
    // The frame is a sibling of the grid made after it, so without this it would lie on top and
    // take the grid's mouse clicks.
    frame->lower();
}


} // namespace tn::settings
