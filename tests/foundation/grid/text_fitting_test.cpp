#include "foundation/grid/text_fitting.h"

#include <QApplication>
#include <QFontMetrics>

#include <gtest/gtest.h>

using namespace tn;

TEST(Grid, AFittedTextShowsWholeOnTheLinesTheCellHolds)
{
    QFont font = QApplication::font();
    font.setPointSizeF(12);
    const struct {
        const char* text;
        QSize cell;
    } cases[] = {
        {"3분", {55, 56}},           // fits as it is
        {"1시간 5분", {55, 56}},      // two lines
        {"12시간 30분", {55, 56}},
        {"123시간 45분", {55, 28}},   // one line's height: a smaller font
        {"1시간5분", {40, 56}},       // no blank to break at: between syllables
        {"입장완료", {40, 56}},
        {"noshow", {40, 56}},         // a smaller font
    };
    for (const auto& c : cases) {
        QString text = QString::fromUtf8(c.text);
        SCOPED_TRACE(c.text);
        const GridFittedText fitted = fitCellText(text, font, c.cell);
        EXPECT_EQ(fitted.lines.join(QString()), text.remove(QLatin1Char(' ')));
        const QFontMetrics metrics(fitted.font);
        for (const QString& line : fitted.lines)
            EXPECT_LE(metrics.horizontalAdvance(line), c.cell.width() - 2 * kFitMargin) << line.toStdString();
        EXPECT_LE(fitted.lines.size() * metrics.lineSpacing(), c.cell.height());
        EXPECT_LE(fitted.font.pointSizeF(), 12.0);
    }
    // A text that fits keeps the column's font.
    EXPECT_EQ(fitCellText(QStringLiteral("3분"), font, {55, 56}).font.pointSizeF(), 12.0);
    // A state word breaks between its syllables before its font gets hard to read.
    const GridFittedText state = fitCellText(QStringLiteral("입장완료"), font, {40, 56});
    EXPECT_EQ(state.lines, (QStringList{QStringLiteral("입장"), QStringLiteral("완료")}));
    EXPECT_GE(state.font.pointSizeF(), 9.0);
    // A date breaks after a hyphen, which stays on its line.
    QFont small = font;
    small.setPointSizeF(10);
    const GridFittedText date = fitCellText(QStringLiteral("1999-03-09"), small, {44, 25});
    EXPECT_EQ(date.lines, (QStringList{QStringLiteral("1999-"), QStringLiteral("03-09")}));
    const QFontMetrics dateMetrics(date.font);
    EXPECT_LE(date.lines.size() * dateMetrics.lineSpacing(), 25);
    for (const QString& line : date.lines)
        EXPECT_LE(dateMetrics.horizontalAdvance(line), 44 - 2 * kFitMargin);
}

// Below the easily read size a text that fits keeps its font; a text that fits at no size
// ends at the smallest one, whole.
TEST(TextFitting, ASmallFontKeepsItsSizeAndATextThatFitsNowhereEndsAtTheSmallest)
{
    QFont font = QApplication::font();
    font.setPointSizeF(8);
    const GridFittedText small = fitCellText(QStringLiteral("3분"), font, {55, 28});
    EXPECT_EQ(small.font.pointSizeF(), 8.0);
    EXPECT_EQ(small.lines, QStringList{QStringLiteral("3분")});

    font.setPointSizeF(12);
    const struct {
        const char* text;
        QSize cell;
    } cases[] = {
        {"가나다라마바사아자차카타파하", {20, 12}},  // breaks everywhere, still too tall
        {"noshowatall", {10, 10}},                  // nowhere to break
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        SCOPED_TRACE(c.text);
        const GridFittedText fitted = fitCellText(text, font, c.cell, 7);
        EXPECT_EQ(fitted.font.pointSizeF(), 7.0);
        EXPECT_EQ(fitted.lines.join(QString()), text);
    }
}
