/*
 * Exercises the window helpers on real Qt widgets: each test builds a small window, applies a
 * helper and reads back what Qt reports, such as the mask, the focus widget, attributes or grabbed
 * pixels. The focus tests show and activate their window before sending keys, because Qt gives
 * keyboard focus only inside the active window. The colour tests read pixels from a grab or from
 * the pixmap a helper left on its label. No widget is shared between tests; the one piece of
 * global state set here is Env.SkinPath, which the wait picture test empties at its end.
 */
#include "foundation/ui/window_helpers_gui.h"

#include "foundation/settings/app_state.h"
#include "foundation/ui/disabled_look_gui.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMovie>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>

using namespace tn;

// The percentage is transparency, so opacity falls as it rises: 0 gives 255, 100 gives 0, and 50
// gives 255 * 50 / 100 = 127.5, rounded up to 128. Values outside 0 to 100 are refused with a
// nonzero result, 1 for 101 and -1 but 2 for 40000.
TEST(WindowHelpers, SetWindowAlphaComputesOpacity)
{
    const struct {
        int percent;
        int result;
        int opacity;
    } cases[] = {{50, 0, 128}, {0, 0, 255}, {100, 0, 0}, {101, 1, -1}, {-1, 1, -1}, {40000, 2, -1}};
    for (const auto& c : cases) {
        // -1 lies outside the opacity range of 0 to 255, so the refused rows show that the caller
        // gets no usable value.
        int opacity = -1;
        EXPECT_EQ(windowAlphaFor(c.percent, &opacity), c.result) << c.percent;
        EXPECT_EQ(opacity, c.opacity) << c.percent;
    }
    QWidget window;
    EXPECT_EQ(SetWindowAlpha(&window, 50), 0);
    EXPECT_NEAR(window.windowOpacity(), 128 / 255.0, 0.01);
    // A refused percentage must leave the window as it was: the opacity is still 128 / 255, about
    // 0.502, from the accepted call before it.
    EXPECT_EQ(SetWindowAlpha(&window, 101), 1);
    EXPECT_NEAR(window.windowOpacity(), 128 / 255.0, 0.01);
}

namespace {

// A window of that size on white, its text in text, to be shaded.
void whiteWindow(QWidget& window, QSize size, QColor text = Qt::black)
{
    // The background is fixed to pure white so that the expected pixel values do not depend on the
    // palette of the desktop the test runs on.
    window.resize(size);
    window.setAutoFillBackground(true);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QColor(255, 255, 255));
    palette.setColor(QPalette::WindowText, text);
    window.setPalette(palette);
}

} // namespace

// A rounded window is cut alike at its four corners and keeps the whole of its edges between
// them: the login window (corner 60), the download window (12), the smaller dialogs (7 to 20).
TEST(WindowHelpers, ARoundedWindowIsCutAlikeAtItsFourCorners)
{
    const struct {
        QSize size;
        double corner;
    } cases[] = {{{386, 524}, 60}, {{370, 136}, 12}, {{400, 300}, 20}, {{300, 200}, 11}, {{300, 200}, 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 x %2, corner %3").arg(c.size.width()).arg(c.size.height()).arg(c.corner).toStdString());
        QWidget window;
        window.resize(c.size);
        FormRound(&window, c.corner);
        const QRegion mask = window.mask();
        const int w = c.size.width();
        const int h = c.size.height();
        // The rounded mask still has to touch all four sides; a smaller bounding box would mean a
        // lost row or column of the window.
        EXPECT_EQ(mask.boundingRect(), QRect(QPoint(0, 0), c.size));
        // Differing pixels are counted and checked once per size, so a lopsided mask gives one
        // failure that shows its extent instead of thousands of lines.
        int unlike = 0;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const bool in = mask.contains(QPoint(x, y));
                // Each pixel is compared with its mirror images across the two middle axes: in a
                // 300 x 200 window (0, 0) pairs with (299, 0) and (0, 199). A shape that is one
                // pixel short on the right or at the bottom fails here.
                if (in != mask.contains(QPoint(w - 1 - x, y)) || in != mask.contains(QPoint(x, h - 1 - y)))
                    ++unlike;
            }
        }
        EXPECT_EQ(unlike, 0);
        // Half the corner value, cut to a whole number, decides whether the outermost corner
        // pixels must be gone. 60 gives 30 and 7 gives 3, so all sizes in the table expect them
        // outside the mask; a corner below 2 would keep them.
        const int half = int(c.corner / 2);
        for (const QPoint& edge : {QPoint(w / 2, 0), QPoint(w / 2, h - 1), QPoint(0, h / 2), QPoint(w - 1, h / 2)})
            EXPECT_TRUE(mask.contains(edge)) << edge.x() << "," << edge.y();
        for (const QPoint& corner : {QPoint(0, 0), QPoint(w - 1, 0), QPoint(0, h - 1), QPoint(w - 1, h - 1)})
            EXPECT_EQ(mask.contains(corner), half == 0) << corner.x() << "," << corner.y();
    }
}

// Passing black does not paint the window black: white, 255, has to come out at the half-bright
// grey 128. The result is read from the label's pixmap, which is where the helper leaves the
// shaded copy.
TEST(WindowHelpers, CopyForegroundWindowDarkensWithGreyByDefault)
{
    QWidget window;
    whiteWindow(window, {40, 40});
    auto* shadow = new QLabel(&window);
    shadow->setGeometry(0, 0, 40, 40);
    window.show();
    CopyForegroundWindow(shadow, QColor(0, 0, 0));
    const QImage image = shadow->pixmap().toImage();
    EXPECT_EQ(QColor(image.pixel(10, 10)), QColor(128, 128, 128));
    EXPECT_TRUE(shadow->isVisible());
}

// Text under the shade is drawn whole: the smoothed edges of its strokes keep a shade of their
// own instead of turning into the background.
TEST(WindowHelpers, CopyForegroundWindowKeepsTextWhole)
{
    QWidget window;
    whiteWindow(window, {300, 40}, QColor(64, 64, 64));
    auto* help = new QLabel(QStringLiteral("대기취소:  대기 취소가 필요한 경우 사용"), &window);
    help->setGeometry(0, 0, 300, 40);
    auto* shadow = new QLabel(&window);
    shadow->setGeometry(0, 0, 300, 40);
    // Explicitly hidden, the label stays hidden when the window is shown, so the first grab holds
    // just the text on white.
    shadow->hide();
    window.show();
    const QImage before = window.grab().toImage();
    CopyForegroundWindow(shadow, QColor(128, 128, 128));
    const QImage after = shadow->pixmap().toImage();
    // Ink is counted as pixels a little darker than the background: below 250 where white is 255,
    // and below 125 where shaded white is 128, as in the test above. Faint smoothed edges
    // therefore count as ink in both pictures.
    int inkBefore = 0;
    int inkAfter = 0;
    for (int y = 0; y < before.height(); ++y) {
        for (int x = 0; x < before.width(); ++x) {
            inkBefore += qGray(before.pixel(x, y)) < 250;
            inkAfter += qGray(after.pixel(x, y)) < 125;
        }
    }
    // Without this check a font that draws nothing would pass, since 0 shaded pixels are at least
    // nine tenths of 0.
    ASSERT_GT(inkBefore, 100);
    // Up to a tenth of the ink may fade into the background; with 200 ink pixels before, at least
    // 180 must remain.
    EXPECT_GE(inkAfter, inkBefore * 9 / 10) << inkAfter << " of " << inkBefore;
}

TEST(WindowHelpers, EnterMovesToTheNextField)
{
    QWidget window;
    auto* first = new QLineEdit(&window);
    auto* second = new QLineEdit(&window);
    second->move(0, 30);
    installEnterMovesToNextField(&window);
    window.show();
    window.activateWindow();
    first->setFocus();
    // Activation arrives through the event loop, so the test waits until the field really has the
    // focus; a key sent earlier would prove nothing about where Enter leads.
    ASSERT_TRUE(QTest::qWaitFor([&] { return first->hasFocus(); }));
    QTest::keyClick(first, Qt::Key_Return);
    EXPECT_TRUE(second->hasFocus());
    EXPECT_TRUE(first->text().isEmpty());
}

namespace {

// Gives target the focus, presses Return on it and returns the widget that holds the focus
// afterwards: target itself if it kept the key, otherwise the next field. The window must already
// be shown and active, or the wait for the focus fails. The result is null if no widget has the
// focus.
QWidget* focusAfterEnter(QWidget* target)
{
    target->setFocus();
    EXPECT_TRUE(QTest::qWaitFor([&] { return target->hasFocus(); }));
    QTest::keyClick(target, Qt::Key_Return);
    return QApplication::focusWidget();
}

} // namespace

// With a list of boxes passed in, just those boxes keep Enter for themselves. Qt's default tab
// order is the order of creation, so the expected path is line, kept, unnamed, table, last, with
// kept the one stop that does not pass the focus on.
TEST(WindowHelpers, ANamedListKeepsEnterOnlyInItsBoxes)
{
    QWidget window;
    auto* line = new QLineEdit(&window);
    auto* kept = new QPlainTextEdit(&window);
    kept->move(0, 30);
    auto* unnamed = new QPlainTextEdit(&window);
    unnamed->move(0, 130);
    auto* table = new QTableWidget(3, 3, &window);
    table->move(0, 230);
    // A known start cell makes a wrongly handled key visible: a Tab taken by the grid would move
    // the current column from 0 to 1.
    table->setCurrentCell(0, 0);
    auto* last = new QLineEdit(&window);
    last->move(0, 400);
    installEnterMovesToNextField(&window, {kept});
    window.resize(300, 450);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    EXPECT_EQ(focusAfterEnter(line), kept);
    EXPECT_EQ(focusAfterEnter(kept), kept);
    // The line break shows that the key reached the box and was typed there; unchanged focus alone
    // would also fit a key that was swallowed.
    EXPECT_EQ(kept->toPlainText(), QStringLiteral("\n"));
    // An unnamed multi-line box and a grid move on as a line box does: the grid's own Tab would
    // only have moved its current cell, the box's own Tab typed a tab.
    EXPECT_EQ(focusAfterEnter(unnamed), table);
    EXPECT_TRUE(unnamed->toPlainText().isEmpty());
    EXPECT_EQ(focusAfterEnter(table), last);
    EXPECT_EQ(table->currentColumn(), 0);
}

// Called without a list, the helper spares multi-line boxes: the same kind of box that passes
// Enter on in the test above keeps it here and gets a line break. Callers that add a list must
// therefore name each box that should still accept line breaks.
TEST(WindowHelpers, TheUnnamedRuleStillLeavesMultiLineBoxesAlone)
{
    QWidget window;
    auto* box = new QPlainTextEdit(&window);
    installEnterMovesToNextField(&window);
    window.resize(300, 300);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_EQ(focusAfterEnter(box), box);
    EXPECT_EQ(box->toPlainText(), QStringLiteral("\n"));
}

TEST(WindowHelpers, AGridInsideAPanelKeepsItsEnter)
{
    // The grid leaves Enter unhandled, so it reaches the panel and the window as well: the
    // focus must stay in the grid there too.
    QWidget window;
    auto* panel = new QWidget(&window);
    panel->setGeometry(0, 0, 300, 200);
    auto* table = new QTableWidget(3, 3, panel);
    table->setCurrentCell(1, 1);
    // A field that could take the focus has to exist, otherwise the focus would stay in the grid
    // simply for want of another place to go.
    auto* after = new QLineEdit(&window);
    after->move(0, 220);
    installEnterMovesToNextField(&window);
    window.resize(300, 260);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_EQ(focusAfterEnter(table), table);
    EXPECT_EQ(table->currentRow(), 1);
}

TEST(WindowHelpers, PageButtonsAreBlueAndShowThePressedLookWhileDown)
{
    QWidget window;
    auto* button = new PageButton(QStringLiteral("검색"), &window);
    button->setGeometry(10, 10, 120, 40);
    window.resize(200, 80);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Each call grabs the button afresh, so the colour belongs to its state at that moment. The
    // sample points lie near the edges, clear of the caption in the middle.
    const auto pixel = [button](int x, int y) { return QColor(button->grab().toImage().pixel(x, y)); };
    EXPECT_EQ(pixel(60, 3), kPageBlue);
    EXPECT_EQ(pixel(8, 20), kPageBlue);

    // Press and release are sent separately so that the look can be checked while the button is
    // still down.
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(60, 20));
    EXPECT_TRUE(button->pressedLook());
    EXPECT_EQ(pixel(1, 20), kPageBlue);           // the border shows as an outline
    EXPECT_EQ(pixel(8, 20), QColor(Qt::white));   // on a white fill
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(60, 20));
    EXPECT_FALSE(button->pressedLook());
    EXPECT_EQ(pixel(8, 20), kPageBlue);

    // The window region is the rounded shape of the button's size.
    EXPECT_EQ(button->mask().boundingRect(), QRect(0, 0, 120, 40));

    // Disabled, it takes no press and shows the disabled look.
    button->setEnabled(false);
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(60, 20));
    EXPECT_FALSE(button->pressedLook());
    EXPECT_EQ(pixel(8, 20), kDisabledFill);
}

// Handlers are given as down, up and double click, and each receives the index its button was
// installed with, 7 or 2 here. The last one may be left empty, and that changes how many clicks a
// double click makes.
TEST(WindowHelpers, AButtonsMouseHandlersGetItsIndexAndMayTakeTheDoubleClick)
{
    QWidget window;
    // The buttons live on the stack and are declared after the window, so they are destroyed first
    // and leave its child list. In the opposite order the window would try to delete stack
    // objects.
    QPushButton taking(QStringLiteral("a"), &window);
    QPushButton passing(QStringLiteral("b"), &window);
    passing.move(0, 40);
    QStringList seen;
    int takingClicks = 0;
    int passingClicks = 0;
    QObject::connect(&taking, &QPushButton::clicked, [&] { ++takingClicks; });
    QObject::connect(&passing, &QPushButton::clicked, [&] { ++passingClicks; });
    installButtonMouse(&taking, 7,
                       {[&](int i) { seen << QStringLiteral("down %1").arg(i); },
                        [&](int i) { seen << QStringLiteral("up %1").arg(i); },
                        [&](int i) { seen << QStringLiteral("double %1").arg(i); }});
    installButtonMouse(&passing, 2,
                       {[&](int i) { seen << QStringLiteral("down %1").arg(i); },
                        [&](int i) { seen << QStringLiteral("up %1").arg(i); }, {}});
    window.show();

    // A person's double click: press and release, then the double click and a second release.
    for (QPushButton* button : {&taking, &passing}) {
        QTest::mouseClick(button, Qt::LeftButton);
        QTest::mouseDClick(button, Qt::LeftButton);
        QTest::mouseRelease(button, Qt::LeftButton);
    }
    // Qt treats a double click that nobody takes as a second press, so the release after it clicks
    // again: 2 for passing. Where the handler takes it, the button is not pressed and that release
    // clicks nothing, which leaves 1.
    EXPECT_EQ(takingClicks, 1);
    EXPECT_EQ(passingClicks, 2);
    EXPECT_EQ(seen.count(QStringLiteral("double 7")), 1);
    EXPECT_FALSE(seen.contains(QStringLiteral("double 2")));
    // The first two entries fix the order: down comes before up, and both come from the first
    // button in the loop.
    EXPECT_EQ(seen.first(), QStringLiteral("down 7"));
    EXPECT_EQ(seen.at(1), QStringLiteral("up 7"));
    EXPECT_TRUE(seen.contains(QStringLiteral("down 2")));
    EXPECT_TRUE(seen.contains(QStringLiteral("up 2")));
}

// Checks the placing helpers first with their defaults and then with every label option set. The
// defaults matter as much as the options, since a widget that sets no font, palette or cursor of
// its own goes on following its window.
TEST(WindowHelpers, PlacedLabelsAndButtonsTakeTheirNamePlaceAndLook)
{
    QDialog window;
    QLabel* plain = placedLabel(&window, QStringLiteral("lbl이름"), QStringLiteral("<b>홍길동</b>"), {10, 20, 100, 30});
    EXPECT_EQ(plain->objectName(), QStringLiteral("lbl이름"));
    EXPECT_EQ(plain->geometry(), QRect(10, 20, 100, 30));
    // Plain text is the default, so the tags in the caption are shown as typed and data containing
    // markup cannot change how a label looks.
    EXPECT_EQ(plain->textFormat(), Qt::PlainText);
    EXPECT_EQ(plain->alignment(), Qt::AlignCenter);
    // Qt sets these attributes when a widget is given its own font, palette or cursor; unset, they
    // show that the helper left all three to be inherited.
    EXPECT_FALSE(plain->testAttribute(Qt::WA_SetFont));
    EXPECT_FALSE(plain->testAttribute(Qt::WA_SetPalette));
    EXPECT_FALSE(plain->testAttribute(Qt::WA_SetCursor));
    EXPECT_FALSE(plain->wordWrap());
    EXPECT_TRUE(plainLabel(&window, QStringLiteral("기 간"), {0, 0, 40, 20})->objectName().isEmpty());

    QFont font = windowFont(QStringLiteral("나눔고딕"), 11.25);
    font.setBold(true);
    QLabel* looked = placedLabel(&window, QStringLiteral("lblTerminate"), QStringLiteral("✕"), {0, 0, 50, 50},
                                 {.alignment = Qt::AlignLeft | Qt::AlignTop,
                                  .format = Qt::AutoText,
                                  .font = font,
                                  .colour = Qt::white,
                                  .wordWrap = true,
                                  .cursor = Qt::PointingHandCursor,
                                  .mouseThrough = true});
    EXPECT_EQ(looked->alignment(), Qt::AlignLeft | Qt::AlignTop);
    EXPECT_EQ(looked->textFormat(), Qt::AutoText);
    EXPECT_EQ(looked->font().family(), QStringLiteral("나눔고딕"));
    EXPECT_DOUBLE_EQ(looked->font().pointSizeF(), 11.25);
    EXPECT_TRUE(looked->font().bold());
    EXPECT_EQ(looked->palette().color(QPalette::WindowText), QColor(Qt::white));
    EXPECT_TRUE(looked->wordWrap());
    EXPECT_EQ(looked->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_TRUE(looked->testAttribute(Qt::WA_TransparentForMouseEvents));

    // In a dialog a button would be a default button that Enter presses; a placed one never is.
    QPushButton* button = placedButton(&window, QStringLiteral("CMD_0"), QStringLiteral("검 색"), {5, 5, 70, 30});
    EXPECT_EQ(button->objectName(), QStringLiteral("CMD_0"));
    EXPECT_EQ(button->text(), QStringLiteral("검 색"));
    EXPECT_EQ(button->geometry(), QRect(5, 5, 70, 30));
    EXPECT_FALSE(button->autoDefault());
    // By default the button takes the focus by Tab and by click; takesFocus = false, as on the
    // second button, turns both off.
    EXPECT_EQ(button->focusPolicy(), Qt::StrongFocus);
    EXPECT_FALSE(button->testAttribute(Qt::WA_SetFont));
    EXPECT_TRUE(button->styleSheet().isEmpty());
    QPushButton* touch = placedButton(&window, QStringLiteral("CmdLabel_0"), QStringLiteral("닫 기"), {},
                                      {.font = font, .takesFocus = false, .styleSheet = QStringLiteral("color: white;")});
    EXPECT_EQ(touch->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(touch->font(), font);
    EXPECT_EQ(touch->styleSheet(), QStringLiteral("color: white;"));
}

TEST(WindowHelpers, APlainWaitLabelComesInFrontWhileShownAndGoesForAScope)
{
    QWidget window;
    window.resize(200, 100);
    QLabel picWait(&window);
    QLabel later(&window);  // made after picWait, so above it until picWait is raised
    window.show();
    picWait.hide();
    showWaitPicture(&picWait, true);
    EXPECT_TRUE(picWait.isVisible());
    // raise() moves a widget to the end of its parent's child list, so being last here means being
    // drawn on top of later.
    EXPECT_EQ(window.children().last(), &picWait);
    showWaitPicture(&picWait, false);
    EXPECT_FALSE(picWait.isVisible());
    {
        // WaitShown shows the label for as long as the object lives and hides it in its
        // destructor, so leaving the block by any path ends the wait display.
        WaitShown wait(&picWait);
        EXPECT_TRUE(picWait.isVisible());
    }
    EXPECT_FALSE(picWait.isVisible());
}

// An empty skin folder comes first, then one with 0106.gif in it. In the first case readSkin
// returns false and the picture falls back to a pixmap of its own; in the second the label plays
// the file as a movie.
TEST(WindowHelpers, TheWaitPictureIsTheSkinsGifOrTheBuiltInOne)
{
    QTemporaryDir skin;
    ASSERT_TRUE(skin.isValid());
    Env.SkinPath = skin.path();
    QWidget window;
    window.resize(400, 300);
    WaitPicture builtIn(&window, QSize(100, 100), QStringLiteral("잠시만"));
    EXPECT_FALSE(builtIn.readSkin());
    EXPECT_FALSE(builtIn.fromSkin());
    EXPECT_FALSE(builtIn.imgWait()->pixmap().isNull());
    // The picture is centred in its parent: (400 - 100) / 2 = 150 across and (300 - 100) / 2 = 100
    // down.
    EXPECT_EQ(builtIn.pos(), QPoint(150, 100));
    EXPECT_TRUE(builtIn.isHidden());

    // A one-pixel GIF.
    const QByteArray gif = QByteArray::fromBase64("R0lGODlhAQABAIAAAP///wAAACwAAAAAAQABAAACAkQBADs=");
    QFile file(QDir(skin.path()).filePath(QStringLiteral("0106.gif")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(gif);
    // Closing writes out the buffered bytes, so the whole GIF is on disk before the next picture
    // reads it.
    file.close();
    WaitPicture skinned(&window, QSize(100, 100), QStringLiteral("잠시만"));
    EXPECT_TRUE(skinned.readSkin());
    ASSERT_NE(skinned.imgWait()->movie(), nullptr);
    EXPECT_EQ(skinned.imgWait()->movie()->fileName(), file.fileName());
    // A child counts as visible only when its parent is shown too, so the window must be up before
    // start() can be checked.
    window.show();
    skinned.start();
    EXPECT_TRUE(skinned.isVisible());
    skinned.stop();
    EXPECT_FALSE(skinned.isVisible());
    // Env outlives this test while the temporary folder does not, so the path is emptied to keep
    // later code from looking in a deleted folder.
    Env.SkinPath.clear();
}

// A long list (the board's pages, the closing hours) opens as tall as the rows it is given,
// the rest behind a scroll bar, not as tall as the screen.
TEST(WindowHelpers, AListOpensWithTheRowsItIsGivenAndAScrollBar)
{
    // Two row counts show that the height follows the argument and not some fixed limit. Both are
    // well below the 46 entries, so the list must scroll, and the window is 1000 high to leave it
    // room.
    for (const int rows : {20, 25}) {
        SCOPED_TRACE(rows);
        QWidget window;
        window.resize(400, 1000);
        auto* combo = new QComboBox(&window);
        combo->setGeometry(10, 10, 120, 24);
        for (int i = 0; i < 46; ++i)
            combo->addItem(QStringLiteral("%1시").arg(i));
        ComboDisplayNo2(&window, combo, rows);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        combo->showPopup();
        QAbstractItemView* list = combo->view();
        ASSERT_TRUE(QTest::qWaitFor([&] { return list->isVisible(); }));
        const int rowHeight = list->sizeHintForRow(0);
        // The row height is the divisor below, so zero has to stop the test here.
        ASSERT_GT(rowHeight, 0);
        // The visible height divided by the row height gives the rows in view; one row of slack
        // allows for frames and rounding.
        EXPECT_NEAR(list->viewport()->height() / double(rowHeight), rows, 1.0);
        EXPECT_TRUE(list->verticalScrollBar()->isVisible());
        combo->hidePopup();
    }
}

// A flat picture button, its caption drawn black in its picture, shut: each colour of the
// picture goes no darker than the disabled caption grey, and ready it is drawn as it was.
TEST(WindowHelpers, AShutPictureButtonGreysItsPictureAndTheCaptionInIt)
{
    struct Shade
    {
        QColor ready;
        QColor shut;
    };
    // Shut, a colour loses its hue and becomes a grey between the disabled caption grey and white,
    // lighter the lighter it was. The blue has a qGray of 107 and becomes 199, the red has 136 and
    // becomes 210; black and white are the two ends.
    const Shade shades[] = {
        {Qt::black, kDisabledCaption},
        {Qt::white, Qt::white},
        {QColor(0, 141, 238), QColor(199, 199, 199)},
        {QColor(255, 74, 74), QColor(210, 210, 210)},
    };
    // Four bands, each 10 pixels high, hold one colour apiece, so a single button covers the whole
    // table.
    QPixmap picture(64, 4 * 10);
    picture.fill(Qt::transparent);
    {
        // The block ends the painter before the pixmap is used; a pixmap should not be copied or
        // drawn while a painter is still active on it.
        QPainter painter(&picture);
        for (int i = 0; i < 4; ++i)
            painter.fillRect(QRect(0, i * 10, 64, 10), shades[i].ready);
    }
    QWidget window;
    window.resize(100, 60);
    auto* button = new QPushButton(&window);
    button->setFlat(true);
    button->setGeometry(0, 0, 64, 40);
    button->setIcon(pictureWithShutLook(picture));
    // Icon and button are both 64 x 40, so the picture is drawn unscaled and its bands keep their
    // places in the grab.
    button->setIconSize(picture.size());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The second true checks that enabling the button again brings back the original colours and
    // not a greyed copy.
    for (const bool ready : {true, false, true}) {
        button->setEnabled(ready);
        const QImage shown = button->grab().toImage();
        for (int i = 0; i < 4; ++i) {
            const QColor expected = ready ? shades[i].ready : shades[i].shut;
            // Samples the middle of band i, at y = 5, 15, 25 and 35, away from the borders where
            // neighbouring colours could blend.
            const QColor seen = shown.pixelColor(32, i * 10 + 5);
            // The differences of the three channels are added up and may reach 6 in all, enough
            // for rounding but far less than the 11 steps per channel between the two greys 199
            // and 210.
            EXPECT_LE(std::abs(seen.red() - expected.red()) + std::abs(seen.green() - expected.green())
                          + std::abs(seen.blue() - expected.blue()),
                      6)
                << (ready ? "ready " : "shut ") << i << ": " << seen.name().toStdString() << " for "
                << expected.name().toStdString();
        }
    }
    // What was transparent around the picture stays so.
    QPixmap clear(8, 8);
    clear.fill(Qt::transparent);
    EXPECT_EQ(qAlpha(pictureWithShutLook(clear).pixmap(clear.size(), QIcon::Disabled).toImage().pixel(4, 4)), 0);
}
