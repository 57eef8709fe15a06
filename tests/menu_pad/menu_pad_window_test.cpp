/*
 * Drives the menu pad through its widgets against a test service: a registration window opens,
 * onPad brings the pad up from it, and a lambda presses buttons by object name and reads back
 * captions, tiles and page marks. The fixture's readers turn widget state into plain values, so a
 * test can compare a whole state in one line. The tests steer what the pad loads by editing the
 * service's menu under its lock, replacing an answer or setting a fault, which has to be cleared
 * before a load can succeed again. Orders travel as one ◈-separated string, handed in with
 * giveOrder and read back from m_handedBack.
 */
#include "foundation/grid/grid_widget.h"
#include "foundation/settings/app_state.h"
#include "menu_pad/pad_menu.h"
#include "pad_test_support.h"
#include "shop_service/menu.h"
#include "testsupport/service/loaded_checks.h"
#include "testsupport/service/request_moments.h"
#include "testsupport/standins/fake_main_window.h"
#include "testsupport/windows/message_box_script.h"
#include "testsupport/windows/modal_watch.h"
#include "testsupport/windows/user_view.h"

#include <QApplication>
#include <QDir>
#include <QFontMetrics>
#include <QImage>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

using namespace tn;
using pad::frmMenuSelectMain;

namespace {

// The readers below find widgets by object name, so renaming a widget in the pad breaks these
// tests when they run, not when they compile.
class MenuPadTest : public test::PadTest
{
protected:
    // Item counts for 분류1 to 분류6, chosen around the 20 tiles of a page: 20 fills one page exactly,
    // 21 spills one item onto a second, 41 needs three pages, 0 leaves a category empty, and 1 and
    // 2 fill part of a page. Six categories also overflow the five category buttons, which gives a
    // second category page.
    QJsonObject seed() const override { return test::padSeed({20, 21, 41, 0, 1, 2}); }

    // The result has five entries even on a part-filled page, because a button without a category
    // contributes an empty string.
    static QStringList categoryCaptions(frmMenuSelectMain& pad)
    {
        QStringList captions;
        for (int i = 0; i < 5; ++i)
            captions.append(child<QPushButton>(pad, QStringLiteral("대분류_%1").arg(i))->text());
        return captions;
    }

    // A picture property of 2 marks the current category's button. Returns that button's index, -1
    // when no button is marked and -2 when more than one is.
    static int highlighted(frmMenuSelectMain& pad)
    {
        // With buttons 1 and 3 marked, found goes from -1 to 1 to -2, and a further mark leaves it
        // at -2, so a double highlight cannot pass for a valid index.
        int found = -1;
        for (int i = 0; i < 5; ++i) {
            if (child<QPushButton>(pad, QStringLiteral("대분류_%1").arg(i))->property("picture").toInt() == 2)
                found = found == -1 ? i : -2;
        }
        return found;
    }

    // Counts with isVisibleTo, which asks whether a tile would show if the pad does. The count
    // therefore depends on what the pad hid itself, not on whether the pad is on screen at that
    // moment.
    static int visibleTiles(frmMenuSelectMain& pad)
    {
        int shown = 0;
        for (int i = 0; i < 20; ++i)
            shown += child<QWidget>(pad, QStringLiteral("picMenu_%1").arg(i))->isVisibleTo(&pad) ? 1 : 0;
        return shown;
    }

    // The page label and the marker's top (-1 when hidden).
    static std::pair<QString, int> pageMark(frmMenuSelectMain& pad)
    {
        // The height is in the coordinates of the marker's parent, so the expected numbers in the
        // tests move with the pad's layout, not with the pad's place on the screen.
        auto* marker = child<QLabel>(pad, QStringLiteral("img페이지"));
        return {text(pad, QStringLiteral("페이지")), marker->isVisibleTo(&pad) ? marker->y() : -1};
    }
};

TEST_F(MenuPadTest, MenuSelectionLoadsTheMenuThenTheFirstCategory)
{
    test::FakeMainWindow main;
    QWidget mainWindow;
    // An offset that is neither zero nor equal in x and y, so a pad left at the screen's corner or
    // with its coordinates swapped does not match by accident.
    mainWindow.setGeometry(37, 45, 1024, 768);
    main.dim = &mainWindow;
    frm웨이팅_수기등록 window(session());
    openWindow(window);
    // Opening the registration window may send requests of its own. Clearing them here makes the
    // path list further down hold just what opening the pad sent.
    m_service->clearRequests();
    // The pad's wait picture is drawn before its first request and gone once the menu is in.
    test::RequestMoments moments(*m_service, test::namedIn(QStringLiteral("picWait"), QStringLiteral("frmMenuSelectMain")));
    ASSERT_TRUE(onPad(window, [&](frmMenuSelectMain& pad) {
        EXPECT_FALSE(child<QWidget>(pad, QStringLiteral("picWait"))->isVisible());
        // Over the main window, and moved inside the screen that the main window runs past (the
        // test's screen is narrower than the pad: it keeps the left edge).
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        // A pad wider than the screen cannot fit anywhere, so its left edge wins and the right
        // side runs off. Otherwise it takes the main window's x of 37.
        EXPECT_EQ(pad.x(), area.width() >= pad.width() ? mainWindow.x() : area.x());
        // The pad moves up just far enough for its bottom edge to stay on the screen. On an 800
        // high area a 768 high pad would go to min(45, 32) = 32, while a 700 high one would stay
        // at 45.
        EXPECT_EQ(pad.y(), std::min(mainWindow.y(), area.y() + area.height() - pad.height()));
        EXPECT_EQ(categoryCaptions(pad), (QStringList {"분류1", "분류2", "분류3", "분류4", "분류5"}));
        EXPECT_EQ(highlighted(pad), 0);
        EXPECT_EQ(visibleTiles(pad), 20);
        EXPECT_EQ(text(pad, QStringLiteral("메뉴이름_0")), QStringLiteral("메뉴1-1"));
        // Prices in the seeded category rise by 1000 per item, so the last tile, number 19, holds
        // the twentieth item at 20,000. Checking both ends of the page shows that the tiles follow
        // the order of the menu.
        EXPECT_EQ(text(pad, QStringLiteral("가격_19")), QStringLiteral("20,000원"));
        // Names come from the service, so the label must not treat tags in them as rich text.
        EXPECT_EQ(child<QLabel>(pad, QStringLiteral("메뉴이름_0"))->textFormat(), Qt::PlainText);
    }));

    std::vector<std::string> paths;
    for (const shop::Request& request : m_service->requests())
        paths.push_back(request.path);
    // The order counts as well as the set: categories first, then the menu table, and last the
    // pad's own list, whose option counts are worked out from that table.
    EXPECT_EQ(paths, (std::vector<std::string> {"/Admin/categoryloading.php", "/Admin/menuloading1.php", "/shop/menuloading3.php"}));
    const auto waitDrawn = moments.first(QEvent::Paint);
    ASSERT_TRUE(waitDrawn);
    // Zero requests at the first paint means the wait picture was on screen before the pad began
    // to load. Drawn any later, the user would face an unchanged screen during the first request.
    EXPECT_EQ(waitDrawn->requests, 0u);
    EXPECT_EQ(requestsTo("/Admin/menuloading1.php")[0].field(QStringLiteral("category")), QStringLiteral("전체"));
    const std::string body = requestsTo("/shop/menuloading3.php")[0].rawBody;
    // The field is sent even though it has no value, and it comes last in the body.
    EXPECT_TRUE(body.ends_with("&checktypes=")) << body;
    const QString httpLog = readLog(QStringLiteral("_WinHttp"));
    EXPECT_TRUE(httpLog.contains(QStringLiteral("menuloading3() ... ") + session().login().ServerURL + QStringLiteral("/shop/menuloading3.php?")));
    EXPECT_TRUE(httpLog.contains(QStringLiteral("menuloading3() ... ResponseStr:\r\n<menuvlr>")));
    // The address and the answer are written to the log, but the login's password must not be.
    EXPECT_FALSE(httpLog.contains(session().login().LoginPW));
    EXPECT_TRUE(readLog().contains(QStringLiteral("  [MenuSelectMain→Form_Activate] Enter")));
}

TEST_F(MenuPadTest, CategoryPagesWrapAroundAndHighlightTheCurrentCategory)
{
    frm웨이팅_수기등록 window(session());
    openWindow(window);
    ASSERT_TRUE(onPad(window, [&](frmMenuSelectMain& pad) {
        const QStringList first = {"분류1", "분류2", "분류3", "분류4", "분류5"};
        const QStringList last = {"분류6", "", "", "", ""};
        test::pressNamed(pad, QStringLiteral("대분류_2"));
        // Moving off button 0 first makes the later return to 0 meaningful. Without this step a
        // page change that left the highlight alone would pass.
        EXPECT_EQ(highlighted(pad), 2);
        // The next page makes its first category the current one.
        test::pressNamed(pad, QStringLiteral("CmdLabel_1"));
        EXPECT_EQ(categoryCaptions(pad), last);
        EXPECT_EQ(highlighted(pad), 0);
        // The items follow the highlight: the tiles already show 분류6, although no category button
        // was pressed on this page.
        EXPECT_EQ(text(pad, QStringLiteral("메뉴이름_1")), QStringLiteral("메뉴6-2"));
        // A button without a category does nothing.
        test::pressNamed(pad, QStringLiteral("대분류_3"));
        EXPECT_EQ(highlighted(pad), 0);
        EXPECT_EQ(visibleTiles(pad), 2);
        // Going forward from the last page leads to the first, and the previous button below does
        // the same in the other direction. With two pages both buttons swap between the same two
        // sets of captions.
        test::pressNamed(pad, QStringLiteral("CmdLabel_1"));
        EXPECT_EQ(categoryCaptions(pad), first);
        EXPECT_EQ(highlighted(pad), 0);
        test::pressNamed(pad, QStringLiteral("CmdLabel_0"));
        EXPECT_EQ(categoryCaptions(pad), last);
        test::pressNamed(pad, QStringLiteral("CmdLabel_0"));
        EXPECT_EQ(categoryCaptions(pad), first);
    }));
}

TEST_F(MenuPadTest, TilePagesWrapAroundWithTheirLabelAndMarker)
{
    frm웨이팅_수기등록 window(session());
    openWindow(window);
    ASSERT_TRUE(onPad(window, [&](frmMenuSelectMain& pad) {
        using Mark = std::pair<QString, int>;
        // With a single page there is nothing to turn, so the label is empty and the marker
        // hidden. The press that follows must leave that as it is.
        EXPECT_EQ(pageMark(pad), (Mark {"", -1})); // 20 items: one page
        test::pressNamed(pad, QStringLiteral("CmdLabel_3"));
        EXPECT_EQ(pageMark(pad), (Mark {"", -1}));
        EXPECT_EQ(visibleTiles(pad), 20);

        test::pressNamed(pad, QStringLiteral("대분류_1")); // 21 items
        // 21 items over 20 tiles make two pages. The marker stands at 372 on the first page and at
        // 472 on the last, whatever the number of pages.
        EXPECT_EQ(pageMark(pad), (Mark {"1/2", 372}));
        EXPECT_EQ(visibleTiles(pad), 20);
        test::pressNamed(pad, QStringLiteral("CmdLabel_3"));
        EXPECT_EQ(pageMark(pad), (Mark {"2/2", 472}));
        // Item 21 is alone on page two and takes tile 0; the other 19 tiles have to be hidden so
        // that items of page one do not stay visible.
        EXPECT_EQ(visibleTiles(pad), 1);
        EXPECT_EQ(text(pad, QStringLiteral("메뉴이름_0")), QStringLiteral("메뉴2-21"));
        test::pressNamed(pad, QStringLiteral("CmdLabel_3"));
        EXPECT_EQ(pageMark(pad), (Mark {"1/2", 372}));
        // The previous button on page one wraps to the last page, as the next button wraps from
        // the last to the first.
        test::pressNamed(pad, QStringLiteral("CmdLabel_2"));
        EXPECT_EQ(pageMark(pad), (Mark {"2/2", 472}));

        test::pressNamed(pad, QStringLiteral("대분류_2")); // 41 items, back on the first page
        EXPECT_EQ(pageMark(pad), (Mark {"1/3", 372}));
        test::pressNamed(pad, QStringLiteral("CmdLabel_3"));
        // The middle page of three puts the marker at 424, which is not the exact midpoint of 372
        // and 472 (422). A change to the position formula has to keep this rounding.
        EXPECT_EQ(pageMark(pad), (Mark {"2/3", 424}));
        test::pressNamed(pad, QStringLiteral("CmdLabel_2"));
        // Two steps back from page 2 go through page 1 and wrap to page 3, where 41 - 40 = 1 item
        // is left.
        test::pressNamed(pad, QStringLiteral("CmdLabel_2"));
        EXPECT_EQ(pageMark(pad), (Mark {"3/3", 472}));
        EXPECT_EQ(visibleTiles(pad), 1);

        test::pressNamed(pad, QStringLiteral("대분류_3")); // a category without items
        EXPECT_EQ(pageMark(pad), (Mark {"", -1}));
        EXPECT_EQ(visibleTiles(pad), 0);
        // Leaves the pad on the second page of the second category, so that the reopening below
        // has something to reset.
        test::pressNamed(pad, QStringLiteral("대분류_1"));
        test::pressNamed(pad, QStringLiteral("CmdLabel_3"));
    }));
    // A reopening starts on the first category's first page.
    ASSERT_TRUE(onPad(window, [&](frmMenuSelectMain& pad) {
        EXPECT_EQ(highlighted(pad), 0);
        // The first category's 20 items fit one page, so the mark must be gone as well as the old
        // page.
        EXPECT_EQ(pageMark(pad), (std::pair<QString, int> {"", -1}));
        EXPECT_EQ(text(pad, QStringLiteral("메뉴이름_0")), QStringLiteral("메뉴1-1"));
    }));
}

TEST_F(MenuPadTest, AMenuChangeShowsAtTheNextOpening)
{
    frm웨이팅_수기등록 window(session());
    openWindow(window);
    ASSERT_TRUE(onPad(window, [&](frmMenuSelectMain& pad) { EXPECT_EQ(text(pad, QStringLiteral("메뉴이름_0")), QStringLiteral("메뉴1-1")); }));
    // The edit is made under the service's lock, so it cannot fall in the middle of an answer
    // being built from the same state. The new title holds tags, which also shows that the name is
    // displayed letter for letter.
    m_service->withLock([](shop::ShopService& service) {
        service.state<shop::MenuState>().items.front().values[QStringLiteral("title")] = QStringLiteral("<b>새 이름</b>");
    });
    // The same window opens the pad again without being recreated, so the new name can appear only
    // if the menu is fetched at each opening.
    ASSERT_TRUE(onPad(window, [&](frmMenuSelectMain& pad) {
        EXPECT_EQ(text(pad, QStringLiteral("메뉴이름_0")), QStringLiteral("<b>새 이름</b>"));
    }));
}

TEST_F(MenuPadTest, PhotosComeFromTheirNumberedFileOrThePlaceholder)
{
    QImage photo(400, 267, QImage::Format_RGB32);
    photo.fill(Qt::red);
    QDir().mkpath(path(QStringLiteral("menu_img")));
    ASSERT_TRUE(photo.save(path(QStringLiteral("menu_img/1002.png"))));
    // The service names one item "../1": no file outside the picture folder is read for it.
    ASSERT_TRUE(photo.save(path(QStringLiteral("1.png"))));
    // Three items that differ in the number between !2!!! and @2@@@: 1001 has no picture file,
    // 1002 has one, and ../1 would lead to the 1.png saved one level above menu_img.
    m_service->on("/shop/menuloading3.php", [](const shop::Request&) -> std::string {
        return "<menuvlr><mainmenuname>분류1</mainmenuname>"
               "<submenuname>가 !!!!1000@@@@ !1!!!@1@@@ !2!!!1001@2@@@ !3!!!@3@@@ !4!!!@4@@@ !5!!!@5@@@</submenuname>"
               "<submenuname>나 !!!!1000@@@@ !1!!!@1@@@ !2!!!1002@2@@@ !3!!!@3@@@ !4!!!@4@@@ !5!!!@5@@@</submenuname>"
               "<submenuname>다 !!!!1000@@@@ !1!!!@1@@@ !2!!!../1@2@@@ !3!!!@3@@@ !4!!!@4@@@ !5!!!@5@@@</submenuname>"
               "</menuvlr>";
    });
    frm웨이팅_수기등록 window(session());
    openWindow(window);
    ASSERT_TRUE(onPad(window, [&](frmMenuSelectMain& pad) {
        const auto placeholder = [&](int tile) {
            return child<QLabel>(pad, QStringLiteral("메뉴사진_%1").arg(tile))->property("placeholder").toBool();
        };
        EXPECT_TRUE(placeholder(0));
        EXPECT_FALSE(placeholder(1));
        // The picture takes the full 132 by 70, where 400 by 267 scaled in proportion to that
        // height would be about 105 wide.
        EXPECT_EQ(child<QLabel>(pad, QStringLiteral("메뉴사진_1"))->pixmap().size(), QSize(132, 70));
        // The file that ../1 points at does exist, so a placeholder here shows that the number was
        // refused, not that the file was missing.
        EXPECT_TRUE(placeholder(2));
        // The placeholder names itself in Korean: its grey letters span "이미지 없음", centred.
        const QImage none = child<QLabel>(pad, QStringLiteral("메뉴사진_0"))->pixmap().toImage();
        // Starting values that any match replaces. If no pixel matches, right - left + 1 becomes
        // minus the picture's width and the width check below fails.
        int left = none.width(), right = -1;
        for (int y = 0; y < none.height(); ++y) {
            for (int x = 0; x < none.width(); ++x) {
                // Fully opaque and darker than 200 picks out the letters and leaves out
                // transparent areas and lighter parts of the picture.
                if (qAlpha(none.pixel(x, y)) == 255 && qGray(none.pixel(x, y)) < 200) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
        }
        // Measured with the application's font instead of a fixed number, so the check holds on
        // machines with other fonts. The tolerance of 4 covers the difference between a text's
        // advance and the pixels it inks.
        const int expected = QFontMetrics(QApplication::font()).horizontalAdvance(QStringLiteral("이미지 없음"));
        EXPECT_NEAR(right - left + 1, expected, 4);
        // For centred letters the first and last columns add up to about the width: in a picture
        // 132 wide, columns 36 to 95 give 131.
        EXPECT_NEAR(left + right, none.width(), 4);
        test::saveGrab(*child<QLabel>(pad, QStringLiteral("메뉴사진_0")), QStringLiteral("menu_pad_no_picture"));
    }));
    EXPECT_TRUE(readLog().contains(QStringLiteral("refused item number \"../1\"")));
}

TEST_F(MenuPadTest, EveryOpeningBringsThePadOverTheWindowThatOpenedIt)
{
    frm웨이팅_수기등록 window(session());
    openWindow(window);
    // Two order lines separated by ◈◈◈, the first with an option group after ◈◈. In a line's main
    // part the last three fields are quantity, unit price and amount, here 2, 2000 and 4000.
    giveOrder(window, QStringLiteral("메뉴1-2◈1◈2◈2000◈4000◈◈맛◈매운맛◈0◈◈◈메뉴1-1◈1◈1◈1000◈1000"));
    // The second round matters because the pad is hidden between openings, and its place above the
    // window has to hold when it is shown again.
    for (int opening = 1; opening <= 2; ++opening) {
        // The registration window is the active one when its button is pressed.
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &window; }, 2000));
        ASSERT_TRUE(onPad(window, [&](frmMenuSelectMain& pad) {
            EXPECT_EQ(QApplication::activeWindow(), &pad) << "opening " << opening;
            ASSERT_NE(pad.windowHandle(), nullptr);
            // The transient parent is what makes the window system keep the pad above the
            // registration window; being active alone would not.
            EXPECT_EQ(pad.windowHandle()->transientParent(), window.windowHandle()) << "opening " << opening;
            if (opening == 2)
                test::expectWindowWhole(pad, nullptr, child<QWidget>(pad, QStringLiteral("CmdLabel_6")), QStringLiteral("menu_pad"));
        }));
        // menuPad still gives a pad to ask after closing: it is hidden, not gone.
        EXPECT_FALSE(pad::menuPad()->isVisible());
    }
}

} // namespace

namespace {

// A menu that did not come back is said when the pad opens, and no tile is offered until a load
// comes back: no order at an old name or price. The lines taken already stay editable.
TEST_F(MenuPadTest, AfterAMenuThatDidNotComeBackNoTileIsOfferedAndTheOrderStaysEditable)
{
    // Lives for the whole test, so the texts are cleared before each opening whose messages are
    // counted.
    test::MessageBoxScript boxes;
    frm웨이팅_수기등록 window(session());
    openWindow(window);
    // A good load first, which fills the tiles. The failing loads after it must then clear a menu
    // that was really there.
    ASSERT_TRUE(onPad(window, [](frmMenuSelectMain&) {}));
    ASSERT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(QLatin1Char('|')).toStdString();
    const QString taken = QStringLiteral("메뉴1-1◈1◈1◈1000◈1000");
    int renamed = 0;
    // Runs each kind of fault against both menu requests, since losing either one has to empty the
    // pad.
    for (const auto& [faultName, fault] : test::kLoadFaults) {
        for (const char* path : {"/shop/menuloading3.php", "/Admin/menuloading1.php"}) {
            // The empty answer of the menu table is the list of a shop without items.
            if (fault == shop::Fault::EmptyBody && std::string(path) == "/Admin/menuloading1.php")
                continue;
            SCOPED_TRACE(std::string(faultName) + " " + path);
            // Another counter renames the first item and changes its price before this opening.
            const QString name = QStringLiteral("바뀐 이름 %1").arg(++renamed);
            m_service->withLock([&](shop::ShopService& s) {
                s.state<shop::MenuState>().items.front().values[QStringLiteral("title")] = name;
                s.state<shop::MenuState>().items.front().values[QStringLiteral("price")] = QStringLiteral("1100");
            });
            // The order is given again in each round because the last one changed its quantity.
            // Its price is the old 1000, while the service now asks 1100.
            giveOrder(window, taken);
            boxes.clear();
            m_service->setFault(path, fault);
            ASSERT_TRUE(onPad(window, [&](frmMenuSelectMain& pad) {
                EXPECT_EQ(boxes.texts(), QStringList {kMenuNotLoaded});
                EXPECT_EQ(visibleTiles(pad), 0);
                EXPECT_EQ(categoryCaptions(pad), QStringList(5, QString()));
                // With no categories loaded no button may stay marked, hence -1 and not 0.
                EXPECT_EQ(highlighted(pad), -1);
                EXPECT_EQ(pageMark(pad), (std::pair<QString, int> {QString(), -1}));
                // A touch where a tile stood opens no item dialog.
                pad.picMenu_Click(0);
                EXPECT_EQ(test::frontWindow(), &pad);
                // Still one message: the touch on the missing tile is ignored without a second
                // one.
                EXPECT_EQ(boxes.texts(), QStringList {kMenuNotLoaded});
                if (fault == shop::Fault::Text && std::string(path) == "/shop/menuloading3.php")
                    test::saveGrab(pad, QStringLiteral("menu_pad_load_failed"));
                // The line taken before is still the owner's to change and confirm.
                test::pressNamed(pad, QStringLiteral("SetNum_Add_0"));
                EXPECT_EQ(text(pad, QStringLiteral("SetNum_0")), QStringLiteral("2"));
                test::pressNamed(pad, QStringLiteral("CmdLabel_7"));
            }));
            // Quantity went from 1 to 2 and the amount from 1000 to 2000. The line keeps the price
            // it was taken at, not the 1100 of the changed menu.
            EXPECT_EQ(m_handedBack, QStringLiteral("메뉴1-1◈1◈2◈1000◈2000"));
            m_service->clearFaults();

            // The next load that comes back offers the service's menu again.
            boxes.clear();
            // Nothing but the fault was removed, so a failed load must leave no state that blocks
            // the next one.
            ASSERT_TRUE(onPad(window, [&](frmMenuSelectMain& pad) {
                EXPECT_EQ(visibleTiles(pad), 20);
                EXPECT_EQ(text(pad, QStringLiteral("메뉴이름_0")), name);
                EXPECT_EQ(text(pad, QStringLiteral("가격_0")), QStringLiteral("1,100원"));
            }));
            EXPECT_TRUE(boxes.texts().isEmpty());
        }
    }
}

// The pad's menu answer loads when it holds its list, whatever the list holds; otherwise the
// load gives its reason and logs it once.
TEST_F(MenuPadTest, TheMenuAnswerThatDidNotLoadGivesItsReason)
{
    // The first answer holds 실패 as a category name inside a proper list and still loads, while the
    // same word in a result tag is a refusal. A 500 status and a server warning outweigh the list
    // tags that come with them.
    const struct
    {
        const char* answer;
        shop::Fault fault;
        const char* reason; // "" when it loaded
    } cases[] = {
        {"<menuvlr><mainmenuname>실패</mainmenuname></menuvlr>", shop::Fault::None, ""},
        {"<menuvlr><mainmenuname>찌개</mainmenuname></menuvlr>", shop::Fault::Status500WithAnswer, "HTTP 500"},
        {"", shop::Fault::None, "빈 응답"},
        {"<result>실패</result>", shop::Fault::None, "서비스가 거절함"},
        {"<b>Warning</b>: mysqli_connect() <menuvlr></menuvlr>", shop::Fault::None, "서버 오류"},
        {"메뉴 없음", shop::Fault::None, "자료 없음"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        const std::string answer = c.answer;
        // The answer is captured by value because the service keeps the handler beyond this
        // statement and calls it during the request.
        m_service->on("/shop/menuloading3.php", [answer](const shop::Request&) { return answer; });
        m_service->setFault("/shop/menuloading3.php", c.fault);
        const QString reason = QString::fromUtf8(c.reason);
        const QString line = QStringLiteral("menuloading3() ... 불러오지 못했습니다. (") + reason + QLatin1Char(')');
        // The log grows across the cases, so the check compares counts before and after the load
        // instead of looking for a single line.
        const qsizetype lines = readLog().count(line);
        const Loaded<QString> loaded = pad::menuloading3(session().login());
        EXPECT_EQ(test::reasonOf(loaded), reason);
        // A loaded answer comes back unchanged; taking it apart is left to the parser.
        if (loaded)
            EXPECT_EQ(*loaded, QString::fromStdString(answer));
        else
            EXPECT_EQ(readLog().count(line), lines + 1);
        m_service->clearFaults();
    }
}

} // namespace

namespace {

// Made of words with single spaces, which lets the test join a wrapped tip with spaces and get the
// same title back.
const QString kLongTitle = QStringLiteral("스페셜 모둠 해물 누룽지 솥밥 정식 곱빼기와 계란찜 그리고 된장찌개 세트");

class LongNamePadTest : public test::PadTest
{
protected:
    QJsonObject seed() const override
    {
        // Both items belong to 분류1, so one page shows a short name on tile 0 next to the long one
        // on tile 1.
        return test::padSeed({1}, {QJsonObject {{QStringLiteral("num"), 1002}, {QStringLiteral("title"), kLongTitle},
                                                {QStringLiteral("price"), 9000}, {QStringLiteral("category"), QStringLiteral("분류1")}}});
    }
};

// The lines a label shows lie whole inside it, in its own font.
void expectLinesInside(const QLabel* label)
{
    // The label's text already carries its line breaks, so each part is measured as one unwrapped
    // line.
    const QStringList lines = label->text().split(QLatin1Char('\n'));
    const QFontMetrics metrics(label->font());
    for (const QString& line : lines)
        EXPECT_LE(metrics.horizontalAdvance(line), label->contentsRect().width()) << line.toStdString();
    // The first line takes the font's height and each further one a line spacing: two lines at
    // height 15 and spacing 16 need 31 pixels.
    EXPECT_LE(metrics.height() + (lines.size() - 1) * metrics.lineSpacing(), label->contentsRect().height())
        << label->text().toStdString();
}

} // namespace

// A name too long for its tile or its order line shows on the lines they hold, cut with "…",
// and whole in the tip; a name that fits has no tip.
TEST_F(LongNamePadTest, ALongNameFitsItsTileAndItsOrderLineAndShowsWholeInTheTip)
{
    frm웨이팅_수기등록 window(session());
    openWindow(window);
    giveOrder(window, kLongTitle + QStringLiteral("◈1◈1◈9000◈9000"));
    ASSERT_TRUE(onPad(window, [&](frmMenuSelectMain& pad) {
        for (const QString name : {QStringLiteral("메뉴이름_1"), QStringLiteral("SetMenuName_0")}) {
            SCOPED_TRACE(name.toStdString());
            auto* label = child<QLabel>(pad, name);
            expectLinesInside(label);
            EXPECT_TRUE(label->text().endsWith(QChar(0x2026))) << label->text().toStdString();
            // The first line must be an unaltered start of the title, so the cut can fall on the
            // end only.
            EXPECT_TRUE(kLongTitle.startsWith(label->text().split(QLatin1Char('\n')).first()));
            EXPECT_EQ(test::tipText(label).split(QLatin1Char('\n')).join(QLatin1Char(' ')), kLongTitle);
        }
        // The order line's name keeps clear of its number's badge and of its delete mark.
        const QRect name = child<QLabel>(pad, QStringLiteral("SetMenuName_0"))->geometry();
        // QRect::right is the last pixel inside, so a badge ending at 19 puts the name at 22 or
        // later, with two pixels free between them.
        EXPECT_GE(name.left(), child<QLabel>(pad, QStringLiteral("SetSerial_0"))->geometry().right() + 3);
        const auto* remove = child<QPushButton>(pad, QStringLiteral("Set_Delete_0"));
        // Measured to the mark's own left edge, half its text width from the button's centre,
        // since the button is wider than the mark it shows and the name may reach into its empty
        // margin.
        EXPECT_LT(name.right(), remove->geometry().center().x() - QFontMetrics(remove->font()).horizontalAdvance(remove->text()) / 2);
        EXPECT_EQ(text(pad, QStringLiteral("메뉴이름_0")), QStringLiteral("메뉴1-1"));
        EXPECT_TRUE(child<QLabel>(pad, QStringLiteral("메뉴이름_0"))->toolTip().isEmpty());
        test::saveGrab(pad, QStringLiteral("menu_pad_long_name"));
    }));
}
