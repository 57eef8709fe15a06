#pragma once

#include "foundation/grid/text_fitting.h"

#include <QSize>
#include <QString>

class QAbstractButton;
class QFont;
class QLabel;

namespace tn {

// A name (of an item, a category, a phrase) in a box: in the box's own font, broken onto the
// lines the box holds as fitCellText breaks it, the last one ending in "…" where it holds no more.
// Lines after a line break in the text (a tile's price) keep a line each below the name.
GridFittedText fitNameText(const QString& text, const QFont& font, const QSize& box);

// A name shown whole where it fits: wrapped onto the lines the label or button holds in its own
// font, the last one ending in "…" where it holds no more, the whole name then in its tip.
// A button's caption keeps a typed "&" (no shortcut letter).
void setFittedName(QLabel* label, const QString& name);
void setFittedName(QAbstractButton* button, const QString& name);

// The room a button's caption has: inside its frame, beside its icon or its check mark.
QSize captionRoom(const QAbstractButton* button);

} // namespace tn
