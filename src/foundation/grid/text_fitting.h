#pragma once

#include <QFont>
#include <QSize>
#include <QString>
#include <QStringList>

namespace tn {

// How a text is shown whole in a cell of the given size: broken at its blanks and after its
// hyphens onto as many lines as the height holds, in a smaller font as far as needed for the
// widest line; where that would take a font below 9 points, a word too wide for a line of its
// own also between its Korean syllables, and smaller still down to minimumPoints. A text that fits at no size takes, at
// minimumPoints, the lines the cell holds, the last one ending in "…". Each line fits the width
// less kFitMargin on either side.
struct GridFittedText
{
    QFont font;
    QStringList lines;
};
inline constexpr int kFitMargin = 2;
GridFittedText fitCellText(const QString& text, const QFont& font, const QSize& cell, qreal minimumPoints = 6);

// A tip's text broken the same way onto lines no wider than kTipWidth pixels in the tip's font
// (a tip of one line would run across the screen); its own line breaks stay.
inline constexpr int kTipWidth = 420;
QString wrappedTipText(const QString& text, const QFont& font);

} // namespace tn
