#pragma once

#include <QColor>

class QComboBox;
class QLabel;
class QWidget;

namespace tn {

// Rounded corners: the window's shape becomes a rounded rectangle with corner x corner ellipses.
void FormRound(QWidget* window, double corner);

// The opacity (0..255) SetWindowAlpha gives a percentage: (100 - percent) / 100 * 255, halves to
// even (50 gives 128). Returns 0 when applicable, 1 when outside 0..255, 2 when the percentage is
// beyond a 16-bit number.
int windowAlphaFor(int percent, int* opacity);

// Makes the window half transparent while a dialog is open (50) and opaque again (0).
int SetWindowAlpha(QWidget* window, int percent);

// Covers the picture's window with a darkened snapshot of what it shows: every pixel ANDed with
// colour (RGB 128,128,128 when colour is 0 or invalid), drawn at (x, y) of the picture.
void CopyForegroundWindow(QLabel* picture, QColor colour = {}, int x = 0, int y = 0);

// A drop-down list of about rows visible items.
void ComboDisplayNo2(QWidget* window, QComboBox* combo, int rows);

// No part of the program adds a notification-area icon through this road; kept for the exit paths.
void TrayIconDelete(QWidget* window);

// Only "{TAB}" is ever sent: the focus moves to the next field of the focused window.
void SendKeysW10(const QString& keys, bool wait = false);

// Enter moves to the next field, as the windows of the system do, except in multi-line text
// boxes, grids and on buttons (where Enter presses the button). The filter is owned by window.
void installEnterMovesToNextField(QWidget* window);

} // namespace tn
