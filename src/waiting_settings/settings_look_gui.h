#pragma once

#include "foundation/grid/grid_presets_gui.h"
#include "foundation/ui/window_helpers_gui.h"

#include <QColor>
#include <QRect>
#include <QString>

#include <span>

class QLabel;
class QPushButton;
class QWidget;

namespace tn {
class Grid;
}

namespace tn::settings {

// The blue of the panels is the shared page blue (kPageBlue).

// The font of the panel buttons of these windows: their blue buttons are panelButtons without a
// fill (the shared page button) in it.
QFont panelFont();
// A panel whose colours change (the template kinds): rounded, a frame of frameWidth pixels in
// frameColour, white on blue to start with.
QPushButton* colouredPanel(QWidget* parent, const QString& name, const QString& text, const QRect& geometry,
                           const QColor& frameColour, int frameWidth);
// The colours of a panel: the selected template kind is white on blue, the others grey on white.
void setPanelColours(QPushButton* button, const QColor& fore, const QColor& back, const QColor& frameColour,
                     int frameWidth);

// Where the labels of these windows (plainLabel) put their text unless told otherwise.
inline constexpr Qt::Alignment kLabelLeft = Qt::AlignLeft | Qt::AlignVCenter;

// The wait picture picWait of a window (the shared one), centred and hidden.
WaitPicture* makeWaitPicture(QWidget* window);

// A list grid of these windows: no rows, one row selected at a time, rows of 39 pixels under a
// header row of 25, font size 10, the columns as the list gives them from column 0 on, the
// colour preset of the list windows and the owner-drawn header row of the menu and settings pages.
void setUpListGrid(Grid& grid, std::span<const GridColumn> columns);
// The frame BD(0) around a grid: one pixel outside it, three pixels larger.
void frameAround(QWidget* grid);

} // namespace tn::settings
