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
    bool cut = false; // the lines do not hold the whole text: it belongs in a tip
};
inline constexpr int kFitMargin = 2;
GridFittedText fitCellText(const QString& text, const QFont& font, const QSize& cell, qreal minimumPoints = 6);

// How a column fits its texts. A column of names stops at a legible size and cuts there; a
// column of order lines ("▣name x2", one a line) keeps each line's count whole at its end.
struct GridFit
{
    qreal minimumPoints = 6;
    bool keepCounts = false;
};
inline constexpr qreal kLegiblePoints = 9;

// fitCellText by the column's rule. A text of several lines (its line breaks) keeps them: each
// wraps at its blanks, at the smallest size each line that does not fit ends in "…" (before its
// count where counts are kept), a line for every later one kept while the cell has room, and
// a last line shown ends in "…" where lines after it find no room.
GridFittedText fitCellText(const QString& text, const QFont& font, const QSize& cell, const GridFit& fit);

// A tip's text broken the same way onto lines no wider than kTipWidth pixels in the tip's font
// (a tip of one line would run across the screen); its own line breaks stay.
inline constexpr int kTipWidth = 420;
QString wrappedTipText(const QString& text, const QFont& font);

} // namespace tn
