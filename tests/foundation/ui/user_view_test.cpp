// The window tests rely on these checks to fail on what a user cannot see or read.
#include "testsupport/windows/user_view.h"

#include "foundation/grid/grid_widget.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace tn::test {
namespace {

TEST(UserView, SeesOnlyShownControlsInsideTheirWindowAndParents)
{
    QWidget window;
    window.resize(200, 100);
    auto* panel = new QWidget(&window);
    panel->setGeometry(0, 0, 100, 100);
    auto* inside = new QPushButton(QStringLiteral("a"), panel);
    inside->setGeometry(10, 10, 50, 20);
    auto* cutByPanel = new QPushButton(QStringLiteral("b"), panel);
    cutByPanel->setGeometry(80, 10, 50, 20);
    auto* belowWindow = new QPushButton(QStringLiteral("c"), &window);
    belowWindow->setGeometry(10, 90, 50, 20);
    auto* neverShown = new QPushButton(QStringLiteral("d"), panel);
    neverShown->setGeometry(10, 40, 50, 20);

    EXPECT_FALSE(userCanSee(inside)) << "the window is not shown yet";
    window.show();
    neverShown->hide();
    EXPECT_TRUE(userCanSee(inside));
    EXPECT_FALSE(userCanSee(cutByPanel));
    EXPECT_FALSE(userCanSee(belowWindow));
    EXPECT_FALSE(userCanSee(neverShown));
}

TEST(UserView, ReadsTextOnlyWhenItStandsApartFromItsBackground)
{
    QWidget window;
    window.resize(200, 60);
    window.setStyleSheet(QStringLiteral("background: white;"));
    auto* whiteOnWhite = new QLabel(QStringLiteral("제목"), &window);
    whiteOnWhite->setGeometry(0, 0, 100, 30);
    whiteOnWhite->setStyleSheet(QStringLiteral("color: white; font-size: 16px;"));
    auto* blackOnWhite = new QLabel(QStringLiteral("제목"), &window);
    blackOnWhite->setGeometry(100, 0, 100, 30);
    blackOnWhite->setStyleSheet(QStringLiteral("color: black; font-size: 16px;"));
    auto* empty = new QLabel(&window);
    empty->setGeometry(0, 30, 100, 30);
    window.show();

    EXPECT_FALSE(userCanRead(whiteOnWhite));
    EXPECT_TRUE(userCanRead(blackOnWhite));
    EXPECT_FALSE(userCanRead(empty));
}

// The window tests' check that a shown grid draws its texts whole: a state word wider than its
// 40-pixel column is found cut, in a data cell as in a header; fitted to the column it passes.
TEST(UserView, FindsAGridCellThatCutsItsText)
{
    Grid grid;
    grid.resize(320, 200);
    grid.setMaxCols(2);
    grid.setMaxRows(3);
    grid.setColWidth(1, 40);
    grid.setColWidth(2, 160);
    grid.setRowHeight(GridAll, 40);
    grid.setFontSize(GridAll, GridAll, 12);
    grid.setText(1, 0, QStringLiteral("상태"));
    grid.setText(2, 0, QStringLiteral("연락처"));
    grid.setText(1, 1, QStringLiteral("접수"));
    grid.setText(2, 1, QStringLiteral("010-1234-5678"));
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    EXPECT_TRUE(gridTextsWhole(grid));

    grid.setText(1, 2, QStringLiteral("입장완료"));
    const ::testing::AssertionResult cut = gridTextsWhole(grid);
    EXPECT_FALSE(cut);
    EXPECT_NE(std::string(cut.message()).find("cell (1, 2)"), std::string::npos) << cut.message();
    grid.setFitText(1, true);
    EXPECT_TRUE(gridTextsWhole(grid));

    grid.setText(2, 0, QStringLiteral("고객의 휴대전화 번호와 연락처"));
    EXPECT_FALSE(gridTextsWhole(grid)) << "a cut header";
    grid.setText(2, 0, QStringLiteral("연락처"));
    grid.setText(2, 3, QStringLiteral("2명\r\n성인 1\r\n아이 1"));
    EXPECT_FALSE(gridTextsWhole(grid)) << "three lines in a 40-pixel row";
}

// A label pressed as a button (the pointer shows a hand over it) is held to what a button is:
// cut by the window's edge, the window is not whole.
TEST(UserView, AClickableLabelCutByTheWindowIsFound)
{
    QWidget window;
    window.resize(200, 60);
    auto* plain = new QLabel(QStringLiteral("안내"), &window);
    plain->setGeometry(150, 0, 100, 30);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    expectWindowWhole(window, nullptr, nullptr, QStringLiteral("plain_label"));

    plain->setCursor(Qt::PointingHandCursor);
    EXPECT_NONFATAL_FAILURE(expectWindowWhole(window, nullptr, nullptr, QStringLiteral("clickable_label")),
                            "a label pressed as a button");
}

} // namespace
} // namespace tn::test
