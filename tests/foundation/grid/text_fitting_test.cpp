#include "foundation/grid/text_fitting.h"
#include "foundation/ui/fitted_names_gui.h"
#include "testsupport/windows/fitted_lines.h"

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

// Every line of a fitted text lies inside the cell, and the lines together too.
void expectInside(const GridFittedText& fitted, const QSize& cell)
{
    const QFontMetrics metrics(fitted.font);
    for (const QString& line : fitted.lines)
        EXPECT_LE(metrics.horizontalAdvance(line), cell.width() - 2 * kFitMargin) << line.toStdString();
    EXPECT_LE(metrics.height() + (fitted.lines.size() - 1) * metrics.lineSpacing(), cell.height());
}

const QString kEllipsis(QChar(0x2026));

// Below the easily read size a text that fits keeps its font; a text that fits at no size
// ends at the smallest one, on the lines the cell holds, cut with an ellipsis.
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
        {"가나다라마바사아자차카타파하", {40, 24}},  // breaks everywhere, still too tall
        {"noshowatallnoshowatall", {40, 24}},       // nowhere to break
        {"김치찌개 돼지고기 듬뿍 곱빼기 세트", {60, 24}},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        SCOPED_TRACE(c.text);
        const GridFittedText fitted = fitCellText(text, font, c.cell, 7);
        EXPECT_EQ(fitted.font.pointSizeF(), 7.0);
        expectInside(fitted, c.cell);
        ASSERT_FALSE(fitted.lines.isEmpty());
        EXPECT_TRUE(fitted.lines.last().endsWith(kEllipsis)) << fitted.lines.last().toStdString();
        // What is shown is the text's beginning.
        QString shown = fitted.lines.join(QString());
        shown.chop(1);
        EXPECT_TRUE(QString(text).remove(QLatin1Char(' ')).startsWith(shown.remove(QLatin1Char(' '))))
            << shown.toStdString();
    }
}

// A name keeps its box's font: broken onto the lines the box holds, so that two long names
// that differ only at their end still read apart; where the box holds no more, an ellipsis.
TEST(TextFitting, ANameWrapsInItsOwnFontOntoTheLinesItsBoxHoldsThenEndsInAnEllipsis)
{
    QFont font = QApplication::font();
    font.setPointSizeF(9);
    const QSize tile(99, 55);
    for (const char* name : {"아이스 아메리카노 벤티 사이즈", "아이스 아메리카노 톨 사이즈"}) {
        SCOPED_TRACE(name);
        const QString text = QString::fromUtf8(name);
        const GridFittedText fitted = fitNameText(text, font, tile);
        EXPECT_EQ(fitted.font.pointSizeF(), 9.0);
        EXPECT_GE(fitted.lines.size(), 2);
        EXPECT_EQ(fitted.lines.join(QLatin1Char(' ')), text);
        expectInside(fitted, tile);
    }
    const QString longName = QStringLiteral("스페셜 모둠 해물 누룽지 솥밥 정식 곱빼기와 계란찜 그리고 된장찌개 세트");
    const GridFittedText cut = fitNameText(longName, font, tile);
    EXPECT_EQ(cut.font.pointSizeF(), 9.0);
    expectInside(cut, tile);
    EXPECT_GE(cut.lines.size(), 2);
    EXPECT_TRUE(cut.lines.last().endsWith(kEllipsis)) << cut.lines.last().toStdString();
    EXPECT_TRUE(longName.startsWith(cut.lines.first()));

    // A tile's price, after its line break, stays whole on its line below the cut name.
    const GridFittedText tileText = fitNameText(longName + QStringLiteral("\n12,000"), font, tile);
    expectInside(tileText, tile);
    EXPECT_EQ(tileText.lines.last(), QStringLiteral("12,000"));
    ASSERT_GE(tileText.lines.size(), 2);
    EXPECT_TRUE(tileText.lines[tileText.lines.size() - 2].endsWith(kEllipsis));
}

// Korean names break at their blanks wherever a line holds a whole word ("마감하게", never
// "마감하" / "게"); only a word too wide for a line of its own breaks between its syllables.
TEST(TextFitting, AWordBreaksBetweenItsSyllablesOnlyWhereItFillsNoLineOfItsOwn)
{
    QFont font = QApplication::font();
    font.setPointSizeF(12);
    const QFontMetrics metrics(font);
    const struct {
        const char* text;
        const char* widthOf;  // the cell is as wide as this text
        int rows;
        QStringList lines;
    } cases[] = {
        {"2~3인분 세트", "2~3인분", 2, {"2~3인분", "세트"}},
        {"영업을 마감하게 되었습니다", "되었습니다", 3, {"영업을", "마감하게", "되었습니다"}},
        {"오늘 마감하게", "마감하게", 2, {"오늘", "마감하게"}},
        {"아메리카노", "아메리", 2, {"아메리", "카노"}},         // the word fills more than a line
        {"아이스 아메리카노", "아메리", 3, {"아이스", "아메리", "카노"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const QSize cell(metrics.horizontalAdvance(QString::fromUtf8(c.widthOf)) + 2 * kFitMargin,
                         c.rows * metrics.lineSpacing());
        const GridFittedText fitted = fitNameText(QString::fromUtf8(c.text), font, cell);
        EXPECT_EQ(fitted.lines, c.lines);
        EXPECT_EQ(fitted.font.pointSizeF(), 12.0);
    }
    // In a cell a text that needs a smaller font still keeps its words whole where they fit.
    const QString text = QStringLiteral("매장 사정으로 오늘 영업을 마감하게 되었습니다");
    const QSize cell(metrics.horizontalAdvance(QStringLiteral("되었습니다")) + 2 * kFitMargin, 2 * metrics.lineSpacing());
    const GridFittedText fitted = fitCellText(text, font, cell);
    expectInside(fitted, cell);
    EXPECT_EQ(fitted.lines.join(QLatin1Char(' ')), text);
}

// Only the last line shown may end in "…", and nothing follows it: a word too wide for the
// cell's line ends the text there, however many lines the cell would still hold.
TEST(TextFitting, NothingFollowsTheEllipsis)
{
    QFont font = QApplication::font();
    font.setPointSizeF(12);
    const struct {
        const char* text;
        QSize cell;
        qreal minimum;
    } cases[] = {
        {"매주 월요일 공휴일제외포장할인이벤트진행 가", {60, 120}, 12},  // a name in its own font
        {"가 noshowatallnoshowatall 나다", {60, 120}, 12},
        {"가 noshowatallnoshowatall 나다", {40, 80}, 6},               // a cell at its smallest font
        {"토요일 공휴일 제외 포장 가능", {30, 40}, 6},
        {"짧은 이름", {200, 30}, 6},                                     // nothing is cut
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        SCOPED_TRACE(c.text);
        const GridFittedText fitted = fitCellText(text, font, c.cell, c.minimum);
        expectInside(fitted, c.cell);
        ASSERT_FALSE(fitted.lines.isEmpty());
        for (qsizetype i = 0; i + 1 < fitted.lines.size(); ++i)
            EXPECT_FALSE(fitted.lines[i].contains(kEllipsis)) << fitted.lines[i].toStdString();
        // What is shown is the text's beginning, the ellipsis at most at its end.
        QString shown = fitted.lines.join(QString());
        if (shown.endsWith(kEllipsis))
            shown.chop(1);
        EXPECT_TRUE(QString(text).remove(QLatin1Char(' ')).startsWith(shown.remove(QLatin1Char(' ')))) << shown.toStdString();
    }
}

// A column of names and a column of order lines fit as the others do, at their blanks, but stop
// at a legible size and cut there with "…"; an order line's count stays whole at its end, and
// every line keeps a line of its own while the cell has room.
TEST(TextFitting, NamesAndOrderLinesStopAtALegibleSizeAndKeepTheirCounts)
{
    QFont font = QApplication::font();
    font.setPointSizeF(10);
    const QString example = QStringLiteral("▣국내산 한우 차돌박이 듬뿍 들어간 얼큰 된장찌개 특대 사이즈");
    const QString longName = example + QStringLiteral(" 두부 추가 공기밥 포함 2인분 세트");
    const GridFit orders {.minimumPoints = kLegiblePoints, .keepCounts = true};
    const GridFit names {.minimumPoints = kLegiblePoints};
    const struct {
        const char* name;
        QString text;
        GridFit fit;
        QSize cell;
        bool cut;
        QStringList counts; // the line ends that must show, in order
    } cases[] = {
        {"short order", QStringLiteral("▣김밥 x1\r\n▣라면 x2"), orders, {135, 56}, false, {" x1", " x2"}},
        // As a view hands its text to the painter: line breaks as line separators.
        {"short order in a view", QStringLiteral("▣김밥 x1") + QChar(QChar::LineSeparator) + QStringLiteral("▣라면 x2"), orders,
         {135, 56}, false, {" x1", " x2"}},
        {"long order line", longName + QStringLiteral(" x1"), orders, {135, 56}, true, {" x1"}},
        {"long line over a short one", longName + QStringLiteral(" x1\r\n▣라면 x12"), orders, {135, 56}, true, {" x1", " x12"}},
        {"more lines than room", QStringLiteral("▣김밥 x1\r\n▣라면 x2\r\n▣만두 x3\r\n▣떡볶이 x4\r\n▣순대 x5"), orders, {135, 56}, true,
         {" x1", " x2"}},
        {"a count in a word is no count", QStringLiteral("▣BOX x-large 세트 메뉴 특별 구성 한정판 대용량"), orders, {135, 28}, true, {}},
        {"a long category name", QStringLiteral("계절 한정 특선 메뉴 모음 (여름 시즌 시원한 냉면과 콩국수)"), names, {155, 30}, true, {}},
        {"a short category name", QStringLiteral("식사류"), names, {155, 30}, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const GridFittedText fitted = fitCellText(c.text, font, c.cell, c.fit);
        expectInside(fitted, c.cell);
        EXPECT_GE(fitted.font.pointSizeF(), std::min<qreal>(kLegiblePoints, font.pointSizeF()));
        EXPECT_EQ(fitted.cut, c.cut) << fitted.lines.join(u'|').toStdString();
        if (c.cut) {
            EXPECT_TRUE(fitted.lines.join(QString()).contains(QChar(0x2026))) << fitted.lines.join(u'|').toStdString();
        }
        // Each count shows whole, in the order of its lines.
        test::expectLinesEndInOrder(fitted.lines, c.counts);
        if (!c.cut) {
            EXPECT_EQ(fitted.lines.join(QChar(u' ')).remove(QChar(u' ')), QString(c.text).remove(QLatin1Char('\r')).replace(QLatin1Char('\n'), QChar(u' ')).replace(QChar(QChar::LineSeparator), QChar(u' ')).remove(QChar(u' ')));
        }
    }
    // The board's example shows whole, its count included; longer still, it is cut before its count.
    const GridFittedText board = fitCellText(example + QStringLiteral(" x1"), font, {135, 56}, orders);
    EXPECT_FALSE(board.cut);
    EXPECT_TRUE(board.lines.last().endsWith(QStringLiteral(" x1"))) << board.lines.join(u'|').toStdString();
    const GridFittedText longer = fitCellText(longName + QStringLiteral(" x1"), font, {135, 56}, orders);
    EXPECT_TRUE(longer.lines.last().endsWith(QStringLiteral("… x1"))) << longer.lines.join(u'|').toStdString();
    EXPECT_TRUE(longer.lines.first().startsWith(QStringLiteral("▣국내산 한우")));
}
