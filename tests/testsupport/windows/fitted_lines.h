#pragma once

// What a fitted cell shows (fitCellText): its lines lie inside the cell and show the ends a
// test looks for (an order line's count) in the order of the text. Header only.
#include "foundation/grid/text_fitting.h"

#include <QFontMetrics>
#include <QStringList>

#include <gtest/gtest.h>

namespace tn::test {

// Each of ends ends one of the lines, later ends on later lines.
inline void expectLinesEndInOrder(const QStringList& lines, const QStringList& ends)
{
    qsizetype from = 0;
    for (const QString& end : ends) {
        qsizetype found = -1;
        for (qsizetype i = from; i < lines.size() && found < 0; ++i) {
            if (lines[i].endsWith(end))
                found = i;
        }
        EXPECT_GE(found, 0) << end.toStdString() << " in " << lines.join(u'|').toStdString();
        from = found + 1;
    }
}

// Every line is no wider than a cell of width allows, in the fitted font.
inline void expectLinesWithin(const GridFittedText& fitted, int width)
{
    const QFontMetrics metrics(fitted.font);
    for (const QString& line : fitted.lines)
        EXPECT_LE(metrics.horizontalAdvance(line), width - 2 * kFitMargin) << line.toStdString();
}

} // namespace tn::test
