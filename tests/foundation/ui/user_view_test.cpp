// The window tests rely on these checks to fail on what a user cannot see or read.
#include "testsupport/user_view.h"

#include <QLabel>
#include <QPushButton>
#include <QWidget>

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

} // namespace
} // namespace tn::test
