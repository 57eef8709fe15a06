#pragma once

// The look shared by the windows of the waiting entry folder: panel text buttons and the keys
// and clicks their dialogs take (the order grid has a file of its own). Plain-text labels
// (plainLabel) and skin pictures (skinPicturePath) are the foundation's.

#include "foundation/ui/window_helpers_gui.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

#include <functional>

class QEvent;
class QKeyEvent;
class QLabel;
class QObject;
class QPushButton;
class QWidget;

namespace tn {

inline constexpr QColor kEntryAccent = kPageBlue;

// The panel font of the buttons, lists and phrase texts of these windows ("Mapo당인리발전소").
QFont panelFont(double pointSize);

// White text on the button colour, the colours swapped while the mouse holds it, a rounded
// outline of three pixels in the button colour; greyed while the button is disabled.
QString panelButtonStyle(const QColor& colour);
QPushButton* panelButton(QWidget* parent, const QString& name, const QString& text, const QRect& geometry,
                         const QColor& colour, double pointSize);

// The dialogs of this folder close through their close area only and give Enter no meaning:
// true when the key is one of those and has been taken.
bool swallowDialogKey(QKeyEvent* event);
// A release on the close area runs close; a double press on a button is only its first press.
// True when the event has been taken.
bool filterCloseAreaAndDoublePress(QObject* watched, QEvent* event, QLabel* closeArea,
                                   const std::function<void()>& close);

} // namespace tn
