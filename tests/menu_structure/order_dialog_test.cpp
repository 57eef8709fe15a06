/*
 * Drives the window that reorders categories or menu items, from typed positions to the list the
 * service receives and the order it then returns. The tests read the table into the session first,
 * because the window lists what the session holds and fetches nothing itself. They type positions
 * into column 3, press the button or the close mark, and look at the recorded requests, the
 * message boxes and the grid. Some open the window alone; others go through the menu page, which
 * fetches the menu again once the window has closed.
 */
#include "structure_fixture.h"

#include "foundation/grid/grid_widget.h"
#include "foundation/tables/category_table.h"
#include "foundation/tables/menu_table.h"
#include "menu_structure/order_dialog.h"
#include "shop_service/menu.h"
#include "testsupport/windows/modal_watch.h"
#include "testsupport/windows/user_view.h"
#include "testsupport/windows/widget_lookup.h"
#include "testsupport/windows/wired_activation.h"

#include <QApplication>
#include <QLabel>
#include <QScrollBar>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace tn;
using namespace tn::structure;
using tn::test::closeMark;
using tn::test::namedChild;
using tn::test::column;
using tn::test::commandButton;
using tn::test::grid;
using tn::test::titleLabel;
using tn::test::typeIntoCell;

namespace {

const std::string kCategorySort = "/Admin/categorysortedit.php";
const std::string kMenuSort = "/Admin/menusortedit.php";
const std::string kMenuLoad = "/Admin/menuloading1.php";

// Builds the expected order list: each key in change1 with its place, counted from 1, in change2.
// For {"3", "1"} key 3 gets place 1 and key 1 gets place 2. The second arg() call runs over the
// text that already holds the key, so a key must not contain a percent sign followed by a digit;
// "1+1 50%" is fine because "<" follows.
QString pairs(std::initializer_list<const char*> keys)
{
    QString list;
    int i = 0;
    for (const char* key : keys)
        list += QStringLiteral("<change1>%1</change1><change2>%2</change2>").arg(QString::fromUtf8(key)).arg(++i);
    return list;
}

QStringList categoryNames(const CategoryTable& categories)
{
    QStringList names;
    for (const CategoryRecord& category : categories)
        names << category.name;
    return names;
}

class OrderWindowTest : public tn::test::StructureTest
{
protected:
    // The category order window alone over the categories the table holds now.
    std::unique_ptr<OrderDialog> openAlone(OrderKind kind, const QString& category = {})
    {
        // The category is set before show(), so the window opens on the right rows; the categories
        // kind gets an empty one. The caller owns the window and must let it go before TearDown
        // destroys m_main, which a local variable in the test body does.
        auto window = std::make_unique<OrderDialog>(session(), kind, m_main.get());
        window->armFirstActivation();
        window->setCategory(category);
        window->show();
        EXPECT_TRUE(tn::test::waitUntilOpened(*window));
        return window;
    }

    void clickOrder(OrderDialog* window) { tn::test::press(commandButton(*window, 0)); }

    QStringList tileTitles() const
    {
        QStringList titles;
        for (int i = 0; i < catalogue::kTiles; ++i) {
            // The title is the caption's first line; tiles without one are left out. The page must
            // have been opened, as m_page is used unchecked.
            const QString title = m_page->tile(i).caption.section(QLatin1Char('\n'), 0, 0);
            if (!title.isEmpty())
                titles << title;
        }
        return titles;
    }
};

} // namespace

TEST_F(OrderWindowTest, TheListSentFollowsTheTypedPositionsNumberedOneToN)
{
    Read_대분류_전체(session());
    ASSERT_EQ(categoryNames(session().대분류목록), (QStringList{QStringLiteral("면류"), QStringLiteral("음료"), QStringLiteral("분식")}));
    // Each case types one number per row, for 면류, 음료 and 분식 in that order. With 10, 30, 20 the
    // ascending order is 면류 (10), 분식 (20), 음료 (30); with 2, 1, 1 the two tied rows stay as 음료
    // before 분식, which needs a stable sort. The gaps between typed numbers are not sent, just the
    // resulting places.
    const struct {
        std::initializer_list<const char*> typed;
        QString sent;
    } cases[] = {
        {{"1", "2", "3"}, pairs({"면류", "음료", "분식"})},    // unedited
        {{"10", "30", "20"}, pairs({"면류", "분식", "음료"})}, // first, third, second
        {{"1", "2", "0"}, pairs({"분식", "면류", "음료"})},    // a row typed 0 goes first
        {{"2", "1", "1"}, pairs({"음료", "분식", "면류"})},    // ties keep their listed order
    };
    for (const auto& c : cases) {
        // A new window for each case: its positions start at 1, 2, 3 again, which also shows that
        // the sort before it left the session's table alone.
        std::unique_ptr<OrderDialog> window = openAlone(OrderKind::Categories);
        EXPECT_EQ(column(grid(*window), 3), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
        int row = 0;
        // Cells are addressed by row number, so the rows must hold still while numbers are typed
        // and move when sortByPosition() is called.
        for (const char* typed : c.typed)
            typeIntoCell(grid(*window), 3, ++row, QString::fromUtf8(typed));
        window->sortByPosition();
        EXPECT_EQ(window->orderListOfRows(), c.sent) << c.sent.toStdString();
        // The typed numbers stay; the row numbers run 1 to n again.
        EXPECT_EQ(column(grid(*window), 0), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    }
    // With no categories in the session the window opens without rows and its order list is an
    // empty string.
    session().대분류목록.clear();
    std::unique_ptr<OrderDialog> empty = openAlone(OrderKind::Categories);
    EXPECT_EQ(grid(*empty)->maxRows(), 0);
    EXPECT_EQ(empty->orderListOfRows(), QString());
}

TEST_F(OrderWindowTest, TheCategoryOrderIsSavedAndTheWindowClosesOnSuccess)
{
    // A name with "+" and "%" arrives as the grid shows it, encoded once.
    service().withLock([](shop::ShopService& s) {
        auto& categories = s.state<shop::MenuState>().categories;
        // This category goes into the service's own state, so the session sees it after the fetch
        // below. The name is put in as stored; the list sent and the later fetch are both expected
        // to carry "1+1 50%".
        categories.push_back({});
        categories.back().num = 9;
        categories.back().name = QStringLiteral("1플랏뚜ㅋ1 50ddee!!");
    });
    Read_대분류_전체(session());
    std::unique_ptr<OrderDialog> window = openAlone(OrderKind::Categories);
    EXPECT_EQ(window->objectName(), QStringLiteral("frm메뉴설정_대분류_순서변경"));
    EXPECT_EQ(titleLabel(*window)->text(), QStringLiteral("대분류 순서변경"));
    EXPECT_EQ(window->size(), QSize(680, 600));
    EXPECT_EQ(column(grid(*window), 1), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                                  QStringLiteral("9")}));
    // The window opens with the first row's position cell current. The model counts from 0, so its
    // column 2 is the grid's column 3.
    EXPECT_EQ(grid(*window)->view()->currentIndex(), grid(*window)->model()->index(0, 2));
    // The positions become 9, 2, 3, 0 for 면류, 음료, 분식 and the new category, so the new one is sent
    // first and 면류 last.
    typeIntoCell(grid(*window), 3, 4, QStringLiteral("0"));
    typeIntoCell(grid(*window), 3, 1, QStringLiteral("9"));
    // Drops the requests of the fetch, so that what is recorded from here on comes from the press.
    service().clearRequests();
    clickOrder(window.get());
    const auto sent = requestsTo(kCategorySort);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].keys(), (QStringList{QStringLiteral("ID"), QStringLiteral("PassWord"), QStringLiteral("tests")}));
    EXPECT_EQ(sent[0].field(QStringLiteral("tests")), pairs({"1+1 50%", "음료", "분식", "면류"}));
    EXPECT_TRUE(window->isHidden());
    EXPECT_TRUE(m_boxes.shown().isEmpty());
    // The table in memory is not touched; the next fetch lists the new order.
    EXPECT_EQ(categoryNames(session().대분류목록).first(), QStringLiteral("면류"));
    Read_대분류_전체(session());
    EXPECT_EQ(categoryNames(session().대분류목록), (QStringList{QStringLiteral("1+1 50%"), QStringLiteral("음료"), QStringLiteral("분식"),
                                            QStringLiteral("면류")}));
}

TEST_F(OrderWindowTest, ARefusedSaveKeepsTheWindowOpenWithTheRowsSortedAndSendsAgain)
{
    Read_대분류_전체(session());
    std::unique_ptr<OrderDialog> window = openAlone(OrderKind::Categories);
    // 면류 moves from 1 to 5 and so behind 음료 (2) and 분식 (3). The numbers travel with their rows,
    // which is why column 3 reads 2, 3, 5 after the failed save.
    typeIntoCell(grid(*window), 3, 1, QStringLiteral("5"));
    service().setFault(kCategorySort, shop::Fault::Refusal);
    clickOrder(window.get());
    ASSERT_EQ(m_boxes.shown().size(), 1);
    EXPECT_EQ(m_boxes.shown()[0].text, QStringLiteral("수정에 실패했습니다!"));
    EXPECT_EQ(m_boxes.shown()[0].icon, MsgIcon::None);
    EXPECT_TRUE(window->isVisible());
    // The button has to be usable again after a failure, or the user could not retry without
    // reopening the window.
    EXPECT_TRUE(commandButton(*window, 0)->isEnabled());
    EXPECT_EQ(column(grid(*window), 2), (QStringList{QStringLiteral("음료"), QStringLiteral("분식"), QStringLiteral("면류")}));
    EXPECT_EQ(column(grid(*window), 3), (QStringList{QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("5")}));

    // An answer without the word is a failure as well; a press sends the same list again.
    service().clearFaults();
    service().setFault(kCategorySort, shop::Fault::EmptyBody);
    clickOrder(window.get());
    EXPECT_EQ(m_boxes.shown().size(), 2);
    const auto sent = requestsTo(kCategorySort);
    ASSERT_EQ(sent.size(), 2u);
    // The rows are already sorted at the second press, and sorting them again changes nothing, so
    // both requests carry the same list.
    EXPECT_EQ(sent[0].field(QStringLiteral("tests")), sent[1].field(QStringLiteral("tests")));
    EXPECT_TRUE(window->isVisible());

    // Enter in a cell being typed keeps the number and moves on; it never presses the button.
    service().clearRequests();
    // Key events need a focused editor in an active window. typeIntoCell will not do here, because
    // it commits through the grid and sends no Enter.
    QApplication::setActiveWindow(window.get());
    QTableView* view = grid(*window)->view();
    const QModelIndex cell = view->model()->index(0, 2);
    view->setFocus();
    view->setCurrentIndex(cell);
    view->edit(cell);
    QWidget* editor = view->indexWidget(cell);
    ASSERT_NE(editor, nullptr);
    // The letter is not kept: the cell is expected to hold 7 alone.
    QTest::keyClicks(editor, "7x");
    QTest::keyClick(editor, Qt::Key_Return);
    // Waits for the text, as the commit may come after the key event has returned. Row 1 is 음료 by
    // now, since the rows were sorted by the first press.
    EXPECT_TRUE(QTest::qWaitFor([&] { return grid(*window)->text(3, 1) == QStringLiteral("7"); }));
    EXPECT_TRUE(service().requests().empty());
    EXPECT_TRUE(window->isVisible());
    // The close mark sends nothing.
    tn::test::press(closeMark(*window));
    EXPECT_TRUE(window->isHidden());
    EXPECT_TRUE(service().requests().empty());
}

TEST_F(OrderWindowTest, TheItemOrderWindowListsOnlyTheCategoryAndThePageShowsTheNewOrder)
{
    service().withLock([](shop::ShopService& s) {
        shop::MenuState& menu = s.state<shop::MenuState>();
        // Two categories differ from 면류 by a space alone, so a lookup that trimmed or ignored
        // spaces would list their items as well. Each insert goes to index 1, which leaves 짜장면 at
        // 0, the three extra items at 1 to 3, and 짬뽕, 우동 and 콜라 at 4 to 6.
        for (const char* category : {"면류 ", "면 류", "음료"}) {
            shop::MenuItem item = menu.newItem();
            item.values[QStringLiteral("title")] = QStringLiteral("다른 메뉴");
            item.values[QStringLiteral("category")] = QString::fromUtf8(category);
            menu.items.insert(menu.items.begin() + 1, item);
        }
    });
    catalogue::frm메뉴설정& page = openPage();
    tn::test::press(namedChild<QPushButton>(page, QStringLiteral("ssrMenuTitle0")));
    ASSERT_EQ(page.selectedCategory().caption, QStringLiteral("면류"));
    ASSERT_EQ(tileTitles(), (QStringList{QStringLiteral("짜장면"), QStringLiteral("짬뽕"), QStringLiteral("우동")}));
    service().clearRequests();
    bool ran = false;
    // Registered before the press on CMD5, because the callback has to work the modal window while
    // that press is still under way. The flag proves that it ran; without it, a window that never
    // opened would skip these checks unnoticed.
    tn::test::whenModalOpens<OrderDialog>(m_main.get(), [&](OrderDialog* window) {
        ran = true;
        EXPECT_EQ(window->objectName(), QStringLiteral("frm메뉴설정_순서변경"));
        EXPECT_EQ(titleLabel(*window)->text(), QStringLiteral("[ 면류 ] 순서변경"));
        EXPECT_EQ(column(grid(*window), 1), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
        EXPECT_EQ(column(grid(*window), 2),
                  (QStringList{QStringLiteral("짜장면"), QStringLiteral("짬뽕"), QStringLiteral("우동")}));
        EXPECT_EQ(column(grid(*window), 3), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
        EXPECT_TRUE(service().requests().empty());  // the window fetches nothing
        // Swaps the outer rows: 짜장면 gets 3, 우동 gets 1 and 짬뽕 keeps 2, so the item numbers are sent
        // as 3, 2, 1.
        typeIntoCell(grid(*window), 3, 1, QStringLiteral("3"));
        typeIntoCell(grid(*window), 3, 3, QStringLiteral("1"));
        clickOrder(window);
        EXPECT_TRUE(window->isHidden());
    });
    tn::test::press(namedChild<QPushButton>(page, QStringLiteral("CMD5")));
    EXPECT_TRUE(ran);
    const auto sent = requestsTo(kMenuSort);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].field(QStringLiteral("tests")), pairs({"3", "2", "1"}));
    // Closing the window makes the page load the menu once, and the tiles below show the new order
    // from that answer.
    EXPECT_EQ(requestsTo(kMenuLoad).size(), 1u);
    EXPECT_EQ(page.selectedCategory().caption, QStringLiteral("면류"));
    EXPECT_EQ(tileTitles(), (QStringList{QStringLiteral("우동"), QStringLiteral("짬뽕"), QStringLiteral("짜장면")}));
    // The items not named kept their places.
    int row = 0;
    // The three sorted items share out the places 0, 4 and 5 they held before, so 콜라 must still be
    // at 6. If it were not found, the count would end at 7 and fail too.
    for (const MenuRecord& item : session().메뉴목록) {
        if (item[MenuCol::Title] == QStringLiteral("콜라"))
            break;
        ++row;
    }
    EXPECT_EQ(row, 6);
}

TEST_F(OrderWindowTest, AnEmptyItemListSendsAnEmptyListAndTheCloseMarkStillRefetches)
{
    // The page opens no order window for a category without items; opened anyway, it sends an
    // empty list, which the service confirms.
    Read_메뉴(session(), QStringLiteral("전체"));
    // No item in the seed belongs to 분식, so this window has no rows.
    std::unique_ptr<OrderDialog> window = openAlone(OrderKind::Items, QStringLiteral("분식"));
    EXPECT_EQ(grid(*window)->maxRows(), 0);
    service().clearRequests();
    clickOrder(window.get());
    const auto sent = requestsTo(kMenuSort);
    ASSERT_EQ(sent.size(), 1u);
    // field() alone could not tell an empty value from an absent one, so the field's presence is
    // checked separately.
    EXPECT_TRUE(sent[0].has(QStringLiteral("tests")));
    EXPECT_EQ(sent[0].field(QStringLiteral("tests")), QString());
    EXPECT_TRUE(window->isHidden());

    catalogue::frm메뉴설정& page = openPage();
    tn::test::press(namedChild<QPushButton>(page, QStringLiteral("ssrMenuTitle0")));
    service().clearRequests();
    tn::test::whenModalOpens<OrderDialog>(m_main.get(), [&](OrderDialog* opened) {
        // The typed 9 is dropped with the window: the single request is the page's own reload, no
        // order is posted, and the tiles keep their order.
        typeIntoCell(grid(*opened), 3, 1, QStringLiteral("9"));
        tn::test::press(closeMark(*opened));
    });
    tn::test::press(namedChild<QPushButton>(page, QStringLiteral("CMD5")));
    ASSERT_EQ(service().requests().size(), 1u);
    EXPECT_EQ(service().requests()[0].path, kMenuLoad);
    EXPECT_EQ(tileTitles(), (QStringList{QStringLiteral("짜장면"), QStringLiteral("짬뽕"), QStringLiteral("우동")}));
}

TEST_F(OrderWindowTest, TheServiceRefusesAnUnknownKeyAndChangesNothing)
{
    // Each list mixes a known key with an unknown one. The service must refuse the list as a
    // whole; if it applied the known half, 음료 or item 2 would have moved in the checks below.
    EXPECT_EQ(postOrder(session().login(), OrderKind::Categories, pairs({"음료", "없는분류"})), WriteOutcome::Refused);
    EXPECT_EQ(postOrder(session().login(), OrderKind::Items, pairs({"2", "99"})), WriteOutcome::Refused);
    EXPECT_EQ(postOrder(session().login(), OrderKind::Items, QString()), WriteOutcome::Done);
    Read_대분류_전체(session());
    EXPECT_EQ(categoryNames(session().대분류목록), (QStringList{QStringLiteral("면류"), QStringLiteral("음료"), QStringLiteral("분식")}));
    // Named items swap their places; the others stay.
    EXPECT_EQ(postOrder(session().login(), OrderKind::Items, pairs({"4", "1"})), WriteOutcome::Done);
    Read_메뉴(session(), QStringLiteral("전체"));
    QStringList numbers;
    for (const MenuRecord& item : session().메뉴목록)
        numbers << item[MenuCol::Num];
    EXPECT_EQ(numbers, (QStringList{QStringLiteral("4"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("1")}));
}

TEST_F(OrderWindowTest, BothWindowsShowTitleCloseMarkAndEveryColumnWholeAndCloseByTheMark)
{
    // Two-digit numbers and a long name: each column still shows its text whole.
    service().withLock([](shop::ShopService& s) {
        auto& categories = s.state<shop::MenuState>().categories;
        categories.push_back({});
        // The new category is the last row, the one measured below, so its two-digit number and
        // long name are what the columns must fit.
        categories.back().num = 47;
        categories.back().name = QStringLiteral("아주 긴 이름의 계절 한정 대분류");
    });
    Read_대분류_전체(session());
    Read_메뉴(session(), QStringLiteral("전체"));
    const struct {
        OrderKind kind;
        const char* category;
        const char* grab;
    } windows[] = {
        {OrderKind::Categories, "", "frm메뉴설정_대분류_순서변경"},
        {OrderKind::Items, "면류", "frm메뉴설정_순서변경"},
    };
    for (const auto& w : windows) {
        SCOPED_TRACE(w.grab);
        std::unique_ptr<OrderDialog> window = openAlone(w.kind, QString::fromUtf8(w.category));
        tn::test::expectWindowWhole(*window, titleLabel(*window), closeMark(*window), QString::fromUtf8(w.grab));
        QTableView* view = grid(*window)->view();
        EXPECT_FALSE(view->horizontalScrollBar()->isVisible());
        const int last = grid(*window)->maxRows();
        ASSERT_GE(last, 1);
        for (int col = 1; col <= 3; ++col) {
            // Grid columns and rows count from 1, model indexes from 0, hence the two
            // subtractions.
            const QRect cell = view->visualRect(grid(*window)->model()->index(last - 1, col - 1));
            EXPECT_TRUE(view->viewport()->rect().contains(cell)) << col;
            // The column must be as wide as the text on a single line plus 4 pixels, so wrapping
            // does not count as fitting here.
            EXPECT_GE(cell.width(), view->fontMetrics().horizontalAdvance(grid(*window)->text(col, last)) + 4) << col;
        }
        EXPECT_EQ(grid(*window)->colWidth(1), 50);
        EXPECT_EQ(grid(*window)->colWidth(3), 60);
        service().clearRequests();
        tn::test::press(closeMark(*window));
        EXPECT_TRUE(window->isHidden());
        EXPECT_TRUE(service().requests().empty());
    }
}

// A name too long for its row wraps onto the lines the row holds (ending in "…" where they hold
// no more); two long names that differ near their end still read apart.
TEST_F(OrderWindowTest, LongNamesWrapInTheirRowsAndEndInAnEllipsis)
{
    const QString tooLong = QStringLiteral(
        "스페셜 모둠 해물 누룽지 솥밥 정식 곱빼기와 계란찜 그리고 된장찌개 세트 주말 한정 가족 모임 특가 구성 "
        "음료 두 잔과 후식 아이스크림 포함 포장 가능 배달 불가 예약 필수 매장 식사 전용");
    service().withLock([&](shop::ShopService& s) {
        // The first three seeded items are those of 면류, so the changed titles fill rows 1 to 3 of
        // the window.
        auto& items = s.state<shop::MenuState>().items;
        items[0].values[QStringLiteral("title")] = tooLong;
        items[1].values[QStringLiteral("title")] = QStringLiteral("아이스 아메리카노 벤티 사이즈 샷 추가 시럽 추가 휘핑 많이");
        items[2].values[QStringLiteral("title")] = QStringLiteral("아이스 아메리카노 벤티 사이즈 샷 추가 시럽 추가 휘핑 조금");
    });
    Read_메뉴(session(), QStringLiteral("전체"));
    std::unique_ptr<OrderDialog> window = openAlone(OrderKind::Items, QStringLiteral("면류"));
    ASSERT_GE(grid(*window)->maxRows(), 3);
    // Whole on its lines, or as much as they hold and "…".
    const GridFittedText cut = grid(*window)->fittedText(2, 1);
    EXPECT_GE(cut.lines.size(), 2);
    // Either result is right, depending on how much the row holds. Spaces are taken out of both
    // sides because a line break can swallow the one it falls on, and the copy of tooLong is
    // needed since remove() edits in place.
    EXPECT_TRUE(cut.lines.last().endsWith(QChar(0x2026))
                || cut.lines.join(QString()).remove(QLatin1Char(' ')) == QString(tooLong).remove(QLatin1Char(' ')))
        << cut.lines.join(QLatin1Char('|')).toStdString();
    const GridFittedText many = grid(*window)->fittedText(2, 2);
    const GridFittedText few = grid(*window)->fittedText(2, 3);
    EXPECT_GE(many.lines.size(), 2);
    // The names differ in their last word, 많이 or 조금. Were both cut before it, their lines would be
    // equal and the user could not tell the rows apart.
    EXPECT_NE(many.lines, few.lines);
    tn::test::expectWindowWhole(*window, titleLabel(*window), closeMark(*window), QStringLiteral("frm메뉴설정_순서변경_long_names"));
    tn::test::press(closeMark(*window));
}
