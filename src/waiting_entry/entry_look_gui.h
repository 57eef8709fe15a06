#pragma once

// The look shared by the windows of the waiting entry folder: the panel font and the keys and
// clicks their dialogs take (the order grid has a file of its own). Panel buttons
// (panelButton), plain-text labels (plainLabel) and skin pictures (skinPicturePath) are the
// foundation's.

#include "foundation/ui/window_helpers_gui.h"

#include <QColor>
#include <QFont>

#include <functional>

class QEvent;
class QKeyEvent;
class QLabel;
class QObject;

namespace tn {

inline constexpr QColor kEntryAccent = kPageBlue;

// The panel font of the buttons, lists and phrase texts of these windows ("Mapo당인리발전소").
QFont panelFont(double pointSize);

// The dialogs of this folder close through their close area only and give Enter no meaning:
// true when the key is one of those and has been taken.
bool swallowDialogKey(QKeyEvent* event);
// A release on the close area runs close (its press is taken too: it moves no window); a double
// press on a button is only its first press. True when the event has been taken.
bool filterCloseAreaAndDoublePress(QObject* watched, QEvent* event, QLabel* closeArea,
                                   const std::function<void()>& close);

} // namespace tn
