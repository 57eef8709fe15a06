#include "catalogue_fixture.h"

#include "foundation/grid/grid_widget.h"
#include "foundation/settings/app_state.h"
#include "foundation/tables/category_table.h"
#include "foundation/tables/menu_table.h"
#include "foundation/ui/disabled_look_gui.h"
#include "menu_catalogue/catalogue_dialogs.h"
#include "shop_service/menu.h"
#include "testsupport/standins/catalogue_standin_dialog.h"
#include "testsupport/windows/modal_watch.h"
#include "testsupport/windows/user_view.h"
#include "testsupport/windows/widget_lookup.h"
#include "testsupport/windows/wired_activation.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <cstdlib>

using namespace tn;
using namespace tn::catalogue;
using tn::test::namedChild;
using tn::test::CatalogueTest;

namespace {

const std::string kMenuPath = "/Admin/menuloading1.php";
const std::string kCategoryPath = "/Admin/categoryloading.php";

} // namespace

// The page is made without a request: both lists are asked for by its first activation, once
// it is shown, the categories first.
TEST_F(CatalogueTest, TheFirstActivationFetchesTheCategoriesThenTheMenu)
{
    // Built by hand and not through openPage(), because the states before the first armed
    // activation are what is being checked.
    auto page = std::make_unique<frm메뉴설정>(session(), m_main.get());
    EXPECT_TRUE(service().requests().empty());
    EXPECT_EQ(namedChild<QComboBox>(*page, QStringLiteral("배지설정"))->count(), 14);
    EXPECT_EQ(namedChild<QComboBox>(*page, QStringLiteral("배지설정"))->itemText(13), QStringLiteral("맵기강도 5"));
    // Shown before its opener armed it, as the main window shows a new page: nothing yet.
    page->show();
    EXPECT_TRUE(service().requests().empty());
    // Nor does an activation the opener did not arm.
    page->Form_Activate();
    EXPECT_TRUE(service().requests().empty());

    // This activation comes armed, as from the opener, and is the one that loads. The order of the
    // two requests is part of the check.
    tn::test::activateAsWired(*page);
    ASSERT_EQ(service().requests().size(), 2u);
    EXPECT_EQ(service().requests()[0].path, kCategoryPath);
    EXPECT_EQ(service().requests()[1].path, kMenuPath);
    EXPECT_EQ(namedChild<QComboBox>(*page, QStringLiteral("대분류"))->count(), 11);
    EXPECT_EQ(namedChild<QComboBox>(*page, QStringLiteral("대분류"))->currentText(), QStringLiteral("국수"));
    const auto menus = requestsTo(kMenuPath);
    ASSERT_EQ(menus.size(), 1u);
    // The list comparison fixes the order of the fields as well as their names.
    EXPECT_EQ(menus[0].keys(), (QStringList{QStringLiteral("ID"), QStringLiteral("PassWord"), QStringLiteral("category")}));
    EXPECT_EQ(menus[0].field(QStringLiteral("category")), QStringLiteral("전체"));

    // Eleven categories are loaded but a page has ten buttons, so all ten are filled here and the
    // eleventh waits on page 2.
    for (int i = 0; i < kCategoryButtons; ++i)
        EXPECT_FALSE(page->categoryButton(i).caption.isEmpty()) << i;
    EXPECT_EQ(namedChild<QPushButton>(*page, QStringLiteral("ssrMenuTitle1"))->text(), QStringLiteral("빈분류"));
    EXPECT_EQ(page->selectedCategory(), (PanelText{QStringLiteral("1"), QStringLiteral("국수")}));
    EXPECT_EQ(namedChild<QPushButton>(*page, QStringLiteral("sspMenuTitle"))->text(), QStringLiteral("국수"));
    EXPECT_EQ(namedChild<QPushButton>(*page, QStringLiteral("sspMenu0"))->text(), QStringLiteral("국수1\n1,000"));
    EXPECT_EQ(page->tile(29).tag, QStringLiteral("30"));
    EXPECT_EQ(namedChild<QPushButton>(*page, QStringLiteral("sspMenu29"))->text(), QStringLiteral("국수30\n30,000"));
    // With no item chosen the page is ready for a new one: CMD6 is open, while CMD7 and CMD8 stay
    // shut because they act on an existing item.
    EXPECT_EQ(namedChild<QLabel>(*page, QStringLiteral("AN"))->text(), QString());
    EXPECT_TRUE(namedChild<QPushButton>(*page, QStringLiteral("CMD6"))->isEnabled());
    EXPECT_FALSE(namedChild<QPushButton>(*page, QStringLiteral("CMD7"))->isEnabled());
    EXPECT_FALSE(namedChild<QPushButton>(*page, QStringLiteral("CMD8"))->isEnabled());
    EXPECT_TRUE(readLog().contains(QStringLiteral("  [frm메뉴설정→Form_Activate] Enter")));

    // Another activation its opener did not arm fetches nothing.
    service().clearRequests();
    page->Form_Activate();
    EXPECT_TRUE(service().requests().empty());
    EXPECT_TRUE(readLog().contains(QStringLiteral("  [frm메뉴설정→Form_Activate] Quit")));
}

TEST_F(CatalogueTest, CategoryAndTilePagesFollowTheButtons)
{
    frm메뉴설정& page = openPage();
    // 35 items of 국수 make two tile pages. The second holds 31 to 35 on tiles 0 to 4, so tile 4
    // shows the last item and tile 5 is blank.
    tn::test::press(namedChild<QPushButton>(page, QStringLiteral("CMD2")));
    EXPECT_EQ(page.메뉴페이지(), 2);
    EXPECT_EQ(namedChild<QPushButton>(page, QStringLiteral("sspMenu4"))->text(), QStringLiteral("국수35\n35,000"));
    EXPECT_EQ(namedChild<QPushButton>(page, QStringLiteral("sspMenu5"))->text(), QString());
    // CMD2 wraps from the last page to the first, but CMD1 does not wrap the other way: on page 1
    // it stays there.
    tn::test::press(namedChild<QPushButton>(page, QStringLiteral("CMD2")));
    EXPECT_EQ(page.메뉴페이지(), 1);
    EXPECT_EQ(page.tile(0).tag, QStringLiteral("1"));
    tn::test::press(namedChild<QPushButton>(page, QStringLiteral("CMD1")));
    EXPECT_EQ(page.메뉴페이지(), 1);
    EXPECT_EQ(page.tile(0).tag, QStringLiteral("1"));

    // The next category page holds the eleventh alone and selects it.
    tn::test::press(namedChild<QPushButton>(page, QStringLiteral("CMD0")));
    EXPECT_EQ(page.분류페이지(), 2);
    EXPECT_EQ(namedChild<QPushButton>(page, QStringLiteral("ssrMenuTitle0"))->text(), QStringLiteral("분류11"));
    for (int i = 1; i < kCategoryButtons; ++i)
        EXPECT_EQ(namedChild<QPushButton>(page, QStringLiteral("ssrMenuTitle%1").arg(i))->text(), QString()) << i;
    EXPECT_EQ(page.selectedCategory().caption, QStringLiteral("분류11"));
    // Changing the category page also changes the selected category, and the tiles follow it: 분류11
    // has no items, so the first tile is empty.
    EXPECT_EQ(page.tile(0), PanelText{});

    // An empty button: no category, no tiles.
    tn::test::press(namedChild<QPushButton>(page, QStringLiteral("ssrMenuTitle3")));
    EXPECT_EQ(page.selectedCategory(), PanelText{});
    EXPECT_EQ(namedChild<QPushButton>(page, QStringLiteral("sspMenuTitle"))->text(), QString());
    for (int i = 0; i < kTiles; ++i)
        EXPECT_EQ(namedChild<QPushButton>(page, QStringLiteral("sspMenu%1").arg(i))->text(), QString());

    // From page 2 of 2 the same button wraps to page 1, where the first category is selected and
    // not the one that was chosen before.
    tn::test::press(namedChild<QPushButton>(page, QStringLiteral("CMD0")));
    EXPECT_EQ(page.분류페이지(), 1);
    EXPECT_EQ(page.selectedCategory().caption, QStringLiteral("국수"));

    // A tile picks its item; an empty tile starts a new one.
    tn::test::press(namedChild<QPushButton>(page, QStringLiteral("sspMenu2")));
    // Tile 2 is the third tile and carries item 3. Choosing it reverses the three item buttons: no
    // registering, but modifying and deleting.
    EXPECT_EQ(namedChild<QLabel>(page, QStringLiteral("AN"))->text(), QStringLiteral("3"));
    EXPECT_FALSE(namedChild<QPushButton>(page, QStringLiteral("CMD6"))->isEnabled());
    EXPECT_TRUE(namedChild<QPushButton>(page, QStringLiteral("CMD7"))->isEnabled());
    EXPECT_TRUE(namedChild<QPushButton>(page, QStringLiteral("CMD8"))->isEnabled());
    // Button 1 is 빈분류, a category without items, so its tile 0 is empty and pressing it drops the
    // choice of item 3.
    tn::test::press(namedChild<QPushButton>(page, QStringLiteral("ssrMenuTitle1")));
    tn::test::press(namedChild<QPushButton>(page, QStringLiteral("sspMenu0")));
    EXPECT_EQ(namedChild<QLabel>(page, QStringLiteral("AN"))->text(), QString());
    EXPECT_TRUE(namedChild<QPushButton>(page, QStringLiteral("CMD6"))->isEnabled());
    EXPECT_FALSE(namedChild<QPushButton>(page, QStringLiteral("CMD7"))->isEnabled());
}

TEST_F(CatalogueTest, ButtonsCheckWhatTheyNeedFirst)
{
    frm메뉴설정& page = openPage();
    struct Case
    {
        int button;
        const char* category;  // "": the empty button 9 of the second page
        const char* message;
    };
    // The first two cases tell the two refusals of CMD5 apart: a category that has no items, and
    // no category at all. In the other four a category is chosen but no item.
    const Case cases[] = {
        {5, "빈분류", "메뉴가 없습니다!"},
        {5, "", "분류가 선택되지 않았습니다!"},
        {4, "국수", "메뉴가 선택되지 않았습니다!"},
        {9, "국수", "메뉴가 선택되지 않았습니다!"},
        {10, "국수", "메뉴가 선택되지 않았습니다!"},
        {12, "국수", "메뉴가 선택되지 않았습니다!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        const QString category = QString::fromUtf8(c.category);
        // CMD0 leads from page 1 to page 2, where only button 0 is filled, so button 9 clears the
        // selection. This relies on the case before it having left page 1 showing.
        if (category.isEmpty()) {
            tn::test::press(namedChild<QPushButton>(page, QStringLiteral("CMD0")));
            tn::test::press(namedChild<QPushButton>(page, QStringLiteral("ssrMenuTitle9")));
        } else {
            // The empty-category case leaves page 2 showing; CMD0 wraps back to page 1, where
            // buttons 0 and 1 are 국수 and 빈분류.
            if (page.분류페이지() != 1)
                tn::test::press(namedChild<QPushButton>(page, QStringLiteral("CMD0")));
            tn::test::press(namedChild<QPushButton>(page, QStringLiteral("ssrMenuTitle%1").arg(category == QStringLiteral("국수") ? 0 : 1)));
        }
        // A disabled button takes no click, so it is enabled by hand to let the press reach the
        // check inside the action.
        namedChild<QPushButton>(page, QStringLiteral("CMD%1").arg(c.button))->setEnabled(true);
        // Cleared only after the navigation above, so that the one expected message and the
        // absence of requests belong to the button under test.
        m_boxes.clear();
        service().clearRequests();
        tn::test::press(namedChild<QPushButton>(page, QStringLiteral("CMD%1").arg(c.button)));
        EXPECT_EQ(m_boxes.texts(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_TRUE(service().requests().empty());
        EXPECT_EQ(test::frontWindow(), nullptr);
    }
    // Buttons 7 and 8 need an item number, a typed name is not enough: refused, and shut again
    // until an item is chosen.
    for (int button : {7, 8}) {
        // The name is filled in on purpose: it would satisfy buttons 4, 9, 10 and 12, which shows
        // that 7 and 8 look at the number alone.
        namedChild<QLineEdit>(page, QStringLiteral("상품명"))->setText(QStringLiteral("새 메뉴"));
        namedChild<QPushButton>(page, QStringLiteral("CMD%1").arg(button))->setEnabled(true);
        m_boxes.clear();
        tn::test::press(namedChild<QPushButton>(page, QStringLiteral("CMD%1").arg(button)));
        EXPECT_EQ(m_boxes.texts(), QStringList{QStringLiteral("메뉴가 선택되지 않았습니다!")});
        EXPECT_FALSE(namedChild<QPushButton>(page, QStringLiteral("CMD%1").arg(button))->isEnabled());
    }
    // The exit steps leave the picture buttons as the actions set them.
    namedChild<QLineEdit>(page, QStringLiteral("상품명"))->clear();
    // The name had to be emptied first, since it alone would let these three buttons through. Each
    // is opened by hand, refuses, and must end up shut.
    for (int button : {9, 10, 12}) {
        namedChild<QPushButton>(page, QStringLiteral("CMD%1").arg(button))->setEnabled(true);
        tn::test::press(namedChild<QPushButton>(page, QStringLiteral("CMD%1").arg(button)));
        EXPECT_FALSE(namedChild<QPushButton>(page, QStringLiteral("CMD%1").arg(button))->isEnabled()) << button;
    }
}

TEST_F(CatalogueTest, TheCategoryEditorOpensOverTheShadowAndBothTablesAreFetchedAfter)
{
    frm메뉴설정& page = openPage();
    tn::test::press(namedChild<QPushButton>(page, QStringLiteral("CMD0")));
    tn::test::press(namedChild<QPushButton>(page, QStringLiteral("ssrMenuTitle0")));
    // The last entry is picked because 국수 is what a fresh load shows; only another choice can
    // prove that refilling the list keeps the user's selection.
    namedChild<QComboBox>(page, QStringLiteral("대분류"))->setCurrentText(QStringLiteral("분류11"));
    service().clearRequests();
    // The checks in the hook run only if a dialog appears. Without this flag a press that opened
    // nothing would skip them unnoticed.
    bool checked = false;
    whenModalShown([&](QDialog* dialog) {
        checked = true;
        EXPECT_EQ(dialog->objectName(), QStringLiteral("frm메뉴설정_대분류"));
        // The dialog has to arrive armed, since an activation without that loads nothing on the
        // catalogue page either.
        EXPECT_TRUE(static_cast<CatalogueDialogStandIn*>(dialog)->firstActivationArmed());
        EXPECT_TRUE(namedChild<QLabel>(page, QStringLiteral("picShadow"))->isVisible());
        EXPECT_FALSE(namedChild<QLabel>(page, QStringLiteral("picShadow"))->pixmap().isNull());
        // The button stays disabled while its action runs; a click that still reaches it (the
        // page lets events run) is only logged.
        EXPECT_FALSE(namedChild<QPushButton>(page, QStringLiteral("CMD3"))->isEnabled());
        // Calling the slot directly goes around the disabled button and stands for a click that
        // was already on its way.
        page.CMD_Click(3);
        EXPECT_TRUE(readLog().contains(QStringLiteral("CMD_Click Start CMD(3).Enabled := False")));
    });
    tn::test::press(namedChild<QPushButton>(page, QStringLiteral("CMD3")));
    EXPECT_TRUE(checked);
    EXPECT_FALSE(namedChild<QLabel>(page, QStringLiteral("picShadow"))->isVisible());
    const auto all = service().requests();
    // Exactly two requests: the blocked second click inside the hook must not have added a round
    // of its own.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].path, kCategoryPath);
    EXPECT_EQ(all[1].path, kMenuPath);
    EXPECT_EQ(namedChild<QComboBox>(page, QStringLiteral("대분류"))->currentText(), QStringLiteral("분류11"));
    EXPECT_EQ(namedChild<QComboBox>(page, QStringLiteral("대분류"))->count(), 11);
    EXPECT_TRUE(namedChild<QPushButton>(page, QStringLiteral("CMD3"))->isEnabled());
}

TEST_F(CatalogueTest, TheOptionEditorFetchesNothingAndRebuildsTheGrid)
{
    frm메뉴설정& page = openPage();
    namedChild<QLineEdit>(page, QStringLiteral("상품명"))->setText(QStringLiteral("새 메뉴"));
    service().clearRequests();
    // Points at the values the page passes by reference, so the hooks below can write into them as
    // an editor would. The factory sets it again at each opening, before the dialog is shown.
    OptionEditorValues* seen = nullptr;
    std::vector<std::array<QString, 5>> handedIn;
    m_dialogs.createOptionEditor = [&](QWidget* parent, OptionEditorValues& values) -> QDialog* {
        seen = &values;
        // Copies the groups as they were at the opening; edits made later through the pointer do
        // not reach this record.
        handedIn.push_back(values.옵션그룹);
        auto* dialog = new QDialog(parent);
        dialog->setObjectName(QStringLiteral("frm메뉴설정_옵션메뉴"));
        return dialog;
    };
    // The factory was changed in the test's own m_dialogs, so the set is handed to the page again
    // before the first press.
    page.setDialogs(m_dialogs);
    // The groups an editor hands back are the form's from then on, also without applying: the
    // next opening is handed them.
    whenModalShown([&](QDialog*) {
        seen->옵션그룹[1] = QStringLiteral("Y◈맵기◈1◈순한맛◈0◈매운맛◈1500");
        seen->옵션결과 = 0;
    });
    tn::test::press(namedChild<QPushButton>(page, QStringLiteral("CMD4")));
    whenModalShown([&](QDialog* dialog) {
        EXPECT_EQ(dialog->objectName(), QStringLiteral("frm메뉴설정_옵션메뉴"));
        EXPECT_TRUE(namedChild<QLabel>(page, QStringLiteral("picShadow"))->isVisible());
        seen->옵션그룹[3] = QStringLiteral("N◈추가◈0◈달걀◈500");
        seen->옵션결과 = 0;
    });
    tn::test::press(namedChild<QPushButton>(page, QStringLiteral("CMD4")));
    // The first opening gets five empty groups, the second gets the group written during the
    // first, although the result then was 0.
    ASSERT_EQ(handedIn.size(), 2u);
    EXPECT_EQ(handedIn[0], (std::array<QString, 5>{}));
    EXPECT_EQ(handedIn[1][1], QStringLiteral("Y◈맵기◈1◈순한맛◈0◈매운맛◈1500"));
    // Closed without applying: nothing saved.
    EXPECT_TRUE(service().requests().empty());
    EXPECT_EQ(page.formValues().옵션그룹[3], QStringLiteral("N◈추가◈0◈달걀◈500"));
    // Group 1 takes rows 1 to 4, ending with its second choice, whose 1500 is shown as 1,500원.
    // Group 3 starts right below on row 5 and takes the remaining three, so the empty group 2
    // between them adds no row. The number in a heading is the index in the array.
    ASSERT_EQ(namedChild<Grid>(page, QStringLiteral("SPR"))->maxRows(), 7);
    EXPECT_EQ(namedChild<Grid>(page, QStringLiteral("SPR"))->text(1, 1), QStringLiteral("[ 옵션메뉴1 ]"));
    EXPECT_EQ(namedChild<Grid>(page, QStringLiteral("SPR"))->text(1, 4), QStringLiteral("  - 매운맛 : 1,500원"));
    EXPECT_EQ(namedChild<Grid>(page, QStringLiteral("SPR"))->text(1, 5), QStringLiteral("[ 옵션메뉴3 ]"));
    // Redrawing must be on again once the rows are rebuilt, or the grid would not show later
    // changes.
    EXPECT_TRUE(namedChild<Grid>(page, QStringLiteral("SPR"))->redraw());
}

TEST_F(CatalogueTest, TheItemOrderWindowGetsTheCategoryAndThePageSelectsItAgain)
{
    frm메뉴설정& page = openPage();
    tn::test::press(namedChild<QPushButton>(page, QStringLiteral("ssrMenuTitle0")));
    // Chooses item 5, so that the blank number at the end shows the choice being dropped and not
    // merely never made.
    tn::test::press(namedChild<QPushButton>(page, QStringLiteral("sspMenu4")));
    service().clearRequests();
    whenModalShown([&](QDialog* dialog) {
        EXPECT_EQ(dialog->objectName(), QStringLiteral("frm메뉴설정_순서변경"));
        EXPECT_EQ(static_cast<CatalogueDialogStandIn*>(dialog)->category(), QStringLiteral("국수"));
        EXPECT_TRUE(namedChild<QLabel>(page, QStringLiteral("picShadow"))->isVisible());
    });
    tn::test::press(namedChild<QPushButton>(page, QStringLiteral("CMD5")));
    const auto all = service().requests();
    // Unlike the category editor, this window leads to a fetch of the menu alone; the categories
    // are not asked for again.
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].path, kMenuPath);
    EXPECT_EQ(page.selectedCategory().caption, QStringLiteral("국수"));
    EXPECT_EQ(namedChild<QLabel>(page, QStringLiteral("AN"))->text(), QString());
}

TEST_F(CatalogueTest, ADoubleClickRunsTheActionOnce)
{
    frm메뉴설정& page = openPage();
    // What a person's double click delivers: press and release, then the double click and a
    // second release.
    tn::test::doublePress(namedChild<QPushButton>(page, QStringLiteral("CMD2")));
    // There are two tile pages, so a second run would have wrapped back to page 1.
    EXPECT_EQ(page.메뉴페이지(), 2);
    // The line logged for a click on a button held disabled begins with the same text, so a count
    // of one rules out a blocked second click too.
    EXPECT_EQ(readLog().count(QStringLiteral("CMD_Click Start CMD(2)")), 1);
}

TEST_F(CatalogueTest, EnterInTheDescriptionLeavesOnlyAfterTwoLineBreaks)
{
    frm메뉴설정& page = openPage();
    // Qt reports a focus widget only for the active window, so the focus checks below depend on
    // this.
    page.activateWindow();
    // Return adds a line break until the text ends in two. The next one moves the focus on and
    // takes both breaks away, so "첫 줄" needs three presses to leave and comes out unchanged.
    const struct {
        const char* text;
        const char* after;
        bool leaves;
    } cases[] = {
        {"첫 줄\n\n", "첫 줄", true},
        {"첫 줄\n", "첫 줄\n\n", false},
        {"첫 줄", "첫 줄\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        namedChild<QPlainTextEdit>(page, QStringLiteral("메뉴설명"))->setPlainText(QString::fromUtf8(c.text));
        // setPlainText() leaves the cursor at the start, where Return would put its break in front
        // of the text.
        namedChild<QPlainTextEdit>(page, QStringLiteral("메뉴설명"))->moveCursor(QTextCursor::End);
        namedChild<QPlainTextEdit>(page, QStringLiteral("메뉴설명"))->setFocus();
        QTest::keyClick(namedChild<QPlainTextEdit>(page, QStringLiteral("메뉴설명")), Qt::Key_Return);
        EXPECT_EQ(namedChild<QPlainTextEdit>(page, QStringLiteral("메뉴설명"))->toPlainText(), QString::fromUtf8(c.after));
        EXPECT_EQ(QApplication::focusWidget() != namedChild<QPlainTextEdit>(page, QStringLiteral("메뉴설명")), c.leaves);
    }
    // A single-line field has no breaks to wait for: the first Return moves on.
    namedChild<QLineEdit>(page, QStringLiteral("상품명"))->setFocus();
    QTest::keyClick(namedChild<QLineEdit>(page, QStringLiteral("상품명")), Qt::Key_Return);
    EXPECT_NE(QApplication::focusWidget(), namedChild<QLineEdit>(page, QStringLiteral("상품명")));
}

// An empty answer is the service's empty menu: nothing is said, the page stays usable, and its
// empty tile page is a menu without items.
TEST_F(CatalogueTest, AnEmptyMenuAnswerIsAnEmptyMenuAndThePageStaysUsable)
{
    // The session's own menu list is emptied and the fault set before the page opens, because the
    // page loads while opening. Otherwise earlier items could fill the tiles and hide the effect
    // of the empty answer.
    session().메뉴목록.clear();
    service().setFault(kMenuPath, shop::Fault::EmptyBody);
    frm메뉴설정& page = openPage();
    EXPECT_TRUE(m_boxes.texts().isEmpty()) << m_boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(page.selectedCategory().caption, QStringLiteral("국수"));
    for (int i = 0; i < kTiles; ++i)
        EXPECT_EQ(namedChild<QPushButton>(page, QStringLiteral("sspMenu%1").arg(i))->text(), QString());
    m_boxes.clear();
    tn::test::press(namedChild<QPushButton>(page, QStringLiteral("CMD2")));
    tn::test::press(namedChild<QPushButton>(page, QStringLiteral("CMD5")));
    // An empty menu counts as loaded, so paging and the order button must not claim that it is
    // missing.
    EXPECT_FALSE(m_boxes.sawText(kMenuNotLoaded));
    EXPECT_TRUE(namedChild<QPushButton>(page, QStringLiteral("CMD5"))->isEnabled());
}

// Two long names that differ only near their end read apart on their tiles: wrapped onto the
// lines a tile holds, the price below; a name longer still ends in "…" and is whole in its tip.
TEST_F(CatalogueTest, LongNamesWrapOnTheirTilesAndEndInAnEllipsis)
{
    const QString tooLong = QStringLiteral("스페셜 모둠 해물 누룽지 솥밥 정식 곱빼기와 계란찜 그리고 된장찌개 세트");
    // The names are changed in the service before the page opens, so they arrive with its first
    // load. Items 0 to 2 appear on tiles 0 to 2, and category 2 on button 2.
    service().withLock([&](shop::ShopService& s) {
        auto& items = s.state<shop::MenuState>().items;
        items[0].values[QStringLiteral("title")] = QStringLiteral("아이스 아메리카노 벤티 사이즈");
        items[1].values[QStringLiteral("title")] = QStringLiteral("아이스 아메리카노 톨 사이즈");
        items[2].values[QStringLiteral("title")] = tooLong;
        s.state<shop::MenuState>().categories[2].name = QStringLiteral("계절 한정 특선 메뉴 모음 여름 보양식 세트");
    });
    frm메뉴설정& page = openPage();
    const QPushButton* firstTile = namedChild<QPushButton>(page, QStringLiteral("sspMenu0"));
    // Runs the event loop until the first tile has its caption; reading at once might find it not
    // filled yet.
    ASSERT_TRUE(QTest::qWaitFor([&] { return firstTile->text().contains(QStringLiteral("아메리카노")); }));
    const QStringList first = namedChild<QPushButton>(page, QStringLiteral("sspMenu0"))->text().split(QLatin1Char('\n'));
    const QStringList second = namedChild<QPushButton>(page, QStringLiteral("sspMenu1"))->text().split(QLatin1Char('\n'));
    // The last line is the price, the ones before it the name. Joining them with spaces gives the
    // name back only if it was broken at its spaces; a word split in two would gain a space.
    EXPECT_EQ(first.mid(0, first.size() - 1).join(QLatin1Char(' ')), QStringLiteral("아이스 아메리카노 벤티 사이즈"));
    EXPECT_EQ(second.mid(0, second.size() - 1).join(QLatin1Char(' ')), QStringLiteral("아이스 아메리카노 톨 사이즈"));
    EXPECT_EQ(first.last(), QStringLiteral("1,000"));
    const QStringList cut = namedChild<QPushButton>(page, QStringLiteral("sspMenu2"))->text().split(QLatin1Char('\n'));
    // Guards the index below: the line before the last is the end of the cut name, and the price
    // must still have a line of its own.
    ASSERT_GE(cut.size(), 2);
    EXPECT_TRUE(cut[cut.size() - 2].endsWith(QChar(0x2026)))
        << namedChild<QPushButton>(page, QStringLiteral("sspMenu2"))->text().toStdString();
    EXPECT_EQ(cut.last(), QStringLiteral("3,000"));
    // The tip is broken into lines too, so it is joined before the comparison. It carries the full
    // name and the price.
    EXPECT_EQ(test::tipText(namedChild<QPushButton>(page, QStringLiteral("sspMenu2"))).split(QLatin1Char('\n')).join(QLatin1Char(' ')),
              tooLong + QStringLiteral(" 3,000"));
    // A name that fits its tile gets no tip.
    EXPECT_TRUE(namedChild<QPushButton>(page, QStringLiteral("sspMenu0"))->toolTip().isEmpty());
    // A category button holds two lines: a longer name is cut there with the ellipsis.
    EXPECT_TRUE(namedChild<QPushButton>(page, QStringLiteral("ssrMenuTitle2"))->text().endsWith(QChar(0x2026)))
        << namedChild<QPushButton>(page, QStringLiteral("ssrMenuTitle2"))->text().toStdString();
    test::expectWindowWhole(page, nullptr, nullptr, QStringLiteral("frm메뉴설정_long_names"));
}

// The picture buttons with two caption lines show both inside their outline: the row of pixels
// just inside the outline's foot is clear of the caption.
TEST_F(CatalogueTest, TwoLinePictureButtonsShowTheirSecondLineWhole)
{
    frm메뉴설정& page = openPage();
    for (int index : {9, 11, 12}) {
        QPushButton* button = namedChild<QPushButton>(page, QStringLiteral("CMD%1").arg(index));
        SCOPED_TRACE(button->text().toStdString());
        // With a one-line caption the pixel check below would pass without proving anything.
        ASSERT_TRUE(button->text().contains(QLatin1Char('\n')));
        const QImage grab = button->grab().toImage();
        const QColor ground = test::shownBackground(button);
        int caption = 0;
        // Rows run from 0 to height - 1, so this is the row above the bottom one: 38 in a grab 40
        // high. A caption that is too tall would leave marks here.
        const int y = grab.height() - 2;
        {
            // Two columns are left out at either end, where the sides of the outline would count
            // as caption.
            for (int x = 2; x < grab.width() - 2; ++x) {
                const QColor c = grab.pixelColor(x, y);
                // The sum is compared first and the result adds 0 or 1. A pixel counts when its
                // three channels differ from the background by more than 60 in total: 20 each is
                // still tolerated, 21 each is not.
                caption += std::abs(c.red() - ground.red()) + std::abs(c.green() - ground.green())
                               + std::abs(c.blue() - ground.blue())
                           > 60;
            }
        }
        EXPECT_EQ(caption, 0) << "the second line runs into the outline";
    }
    test::saveGrab(page, QStringLiteral("frm메뉴설정_picture_buttons"));
}

// The item and picture buttons, disabled in turn, look it as the other windows' disabled buttons
// do (grey caption on a light grey fill, the outline gone grey too); enabled, they keep their colours.
TEST_F(CatalogueTest, DisabledItemAndPictureButtonsLookDisabled)
{
    frm메뉴설정& page = openPage();
    tn::test::press(namedChild<QPushButton>(page, QStringLiteral("ssrMenuTitle0")));
    // Checks each button against the state it is in, so one helper serves both situations below
    // and each button is held to the look of its current state.
    const auto expectLooks = [&](const char* when) {
        SCOPED_TRACE(when);
        for (int index : {6, 7, 8, 9, 10, 12}) {
            QPushButton* button = namedChild<QPushButton>(page, QStringLiteral("CMD%1").arg(index));
            SCOPED_TRACE(button->text().toStdString());
            // A failed assertion here leaves only the lambda; the test itself goes on with its
            // next step.
            ASSERT_TRUE(button->isVisible());
            const QImage grab = button->grab().toImage();
            // Taken near the top edge at half the width, away from the corners and above the
            // caption.
            const QColor outline = grab.pixelColor(grab.width() / 2, 1);
            if (button->isEnabled()) {
                EXPECT_NE(test::shownBackground(button), kDisabledFill);
                EXPECT_NE(outline, kDisabledFill);
                continue;
            }
            EXPECT_EQ(test::shownBackground(button), kDisabledFill);
            // Disabled, the outline takes the colour of the fill, so it no longer stands out from
            // it.
            EXPECT_EQ(outline, kDisabledFill);
            int greyCaption = 0;
            for (int y = 0; y < grab.height(); ++y)
                for (int x = 0; x < grab.width(); ++x) {
                    const QColor c = grab.pixelColor(x, y);
                    // Text edges are blended with the fill, so a pixel counts as grey caption
                    // within a total distance below 40: 13 in each channel gives 39 and counts.
                    greyCaption += std::abs(c.red() - kDisabledCaption.red()) + std::abs(c.green() - kDisabledCaption.green())
                                       + std::abs(c.blue() - kDisabledCaption.blue())
                                   < 40;
                }
            // More than ten such pixels are asked for, so that a few stray ones cannot pass for a
            // caption.
            EXPECT_GT(greyCaption, 10);
        }
    };
    // A new item: register only. An item without a picture: modify, delete and the picture's choice.
    ASSERT_FALSE(namedChild<QPushButton>(page, QStringLiteral("CMD7"))->isEnabled());
    expectLooks("new item");
    // Tile 0 holds an item, which turns CMD6, CMD7 and CMD8 round, so the second pass sees these
    // buttons in the opposite state.
    tn::test::press(namedChild<QPushButton>(page, QStringLiteral("sspMenu0")));
    ASSERT_FALSE(namedChild<QPushButton>(page, QStringLiteral("CMD6"))->isEnabled());
    ASSERT_TRUE(namedChild<QPushButton>(page, QStringLiteral("CMD7"))->isEnabled());
    // This item has no picture, so CMD12 stays shut even with an item chosen.
    ASSERT_FALSE(namedChild<QPushButton>(page, QStringLiteral("CMD12"))->isEnabled());
    expectLooks("chosen item");
    test::saveGrab(page, QStringLiteral("frm메뉴설정_disabled_buttons"));
}
