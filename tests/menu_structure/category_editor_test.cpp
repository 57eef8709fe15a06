/*
 * Runs the category editor against the test shop service and checks how it lists, steps through,
 * registers, renames, deletes and reorders categories, and what the page behind it shows
 * afterwards. Tests press the editor's numbered buttons, then compare the requests the service
 * received, the message boxes recorded in m_boxes and the rows and fields on screen. The editor
 * loads its list on opening, so service state is prepared before that. Requests and boxes pile up
 * until cleared, hence the clearing just before a step under test. Modal windows are handled by
 * callbacks registered before the press that opens them.
 */
#include "structure_fixture.h"

#include "foundation/grid/grid_widget.h"
#include "foundation/tables/menu_table.h"
#include "menu_structure/category_editor_dialog.h"
#include "menu_structure/order_dialog.h"
#include "shop_service/menu.h"
#include "testsupport/windows/fitted_lines.h"
#include "testsupport/windows/modal_watch.h"
#include "testsupport/windows/user_choice.h"
#include "testsupport/windows/user_view.h"
#include "testsupport/windows/widget_lookup.h"
#include "testsupport/windows/wired_activation.h"

#include <QApplication>
#include <QFontMetrics>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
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
using tn::test::namedChild;
using tn::test::titleLabel;
using tn::test::typeIntoCell;

namespace {

// These paths pick out the requests of one kind and say which kind a fault applies to. The
// expected request lists spell the paths out in full.
const std::string kLoad = "/Admin/categoryloading.php";
const std::string kAdd = "/Admin/categoryAdd.php";
const std::string kEdit = "/Admin/categoryedit.php";
const std::string kDelete = "/Admin/categorydelete.php";
const std::string kSort = "/Admin/categorysortedit.php";

// Order and repeats are kept, so comparing the result with a list also proves that nothing else
// was sent.
QStringList paths(const std::vector<shop::Request>& requests)
{
    QStringList out;
    for (const shop::Request& request : requests)
        out << QString::fromStdString(request.path);
    return out;
}

// The editor's boxes 분류명, 할인율 and 적립율, its fold flag and the number of the loaded category.
QLineEdit* box(const QWidget& editor, const char* name)
{
    return namedChild<QLineEdit>(editor, name);
}

QCheckBox* unfoldedBox(const QWidget& editor)
{
    return namedChild<QCheckBox>(editor, "펼쳐보기");
}

QLabel* numberLabel(const QWidget& editor)
{
    return namedChild<QLabel>(editor, "AN");
}

class CategoryEditorTest : public tn::test::StructureTest
{
protected:
    // The caller owns the editor. As a local of the test it is destroyed before the fixture and
    // the main window it was given.
    std::unique_ptr<frm메뉴설정_대분류> openEditor()
    {
        auto editor = std::make_unique<frm메뉴설정_대분류>(session(), m_main.get());
        // The first activation is what loads the list, so it is armed before show() and waited for
        // after it.
        editor->armFirstActivation();
        editor->show();
        EXPECT_TRUE(tn::test::waitUntilOpened(*editor));
        // QApplication::focusWidget() is null while no window of the application is active, so the
        // focus checks depend on this.
        QApplication::setActiveWindow(editor.get());
        return editor;
    }

    // Cuts the service's list to its first count categories, under the service's lock. It has to
    // be called before openEditor, since an open editor keeps the rows it loaded. A count above
    // the current size would append blank categories, as resize does.
    void keepCategories(int count)
    {
        service().withLock([count](shop::ShopService& s) { s.state<shop::MenuState>().categories.resize(size_t(count)); });
    }

    // By index, 1 registers, 2 modifies, 3 deletes, 5 is ▲, 6 is ▼ and 7 opens the order window.
    static void click(frm메뉴설정_대분류& editor, int index) { tn::test::press(commandButton(editor, index)); }

    // Overwrites all four inputs and leaves the loaded name alone. A tick toggles the box, so it
    // is pressed only when its state differs from the wanted one.
    static void fill(frm메뉴설정_대분류& editor, const QString& name, const QString& discount, const QString& saving,
                     bool unfolded)
    {
        box(editor, "분류명")->setText(name);
        box(editor, "할인율")->setText(discount);
        box(editor, "적립율")->setText(saving);
        if (unfoldedBox(editor)->isChecked() != unfolded)
            tn::test::tick(unfoldedBox(editor));
    }

    // Gives, in this order, the number, the name in its box, the name as it was loaded, the
    // discount, the saving and "O" for a ticked 펼쳐보기. The second and third differ while a category
    // is being renamed. Emptied fields read as five blanks and "O", because clearing ticks the
    // box.
    static QStringList fields(const frm메뉴설정_대분류& e)
    {
        return {numberLabel(e)->text(), box(e, "분류명")->text(), e.loadedName(), box(e, "할인율")->text(),
                box(e, "적립율")->text(), unfoldedBox(e)->isChecked() ? QStringLiteral("O") : QString()};
    }
};

} // namespace

TEST_F(CategoryEditorTest, TheFirstActivationListsTheCategoriesAndTheArrowsStepFromTheLastRow)
{
    std::unique_ptr<frm메뉴설정_대분류> editor = openEditor();
    frm메뉴설정_대분류& e = *editor;
    EXPECT_EQ(e.size(), QSize(680, 600));
    EXPECT_EQ(paths(service().requests()), QStringList{QStringLiteral("/Admin/categoryloading.php")});
    // In this grid, column 2 holds the names, column 1 the numbers, column 3 the discounts and
    // column 5 an "O" for an unfolded category. Cells are addressed by column first, then row, and
    // rows count from 1.
    EXPECT_EQ(column(grid(e), 2), (QStringList{QStringLiteral("면류"), QStringLiteral("음료"), QStringLiteral("분식")}));
    EXPECT_EQ(column(grid(e), 1), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    EXPECT_EQ(column(grid(e), 5), (QStringList{QStringLiteral("O"), QString(), QStringLiteral("O")}));
    EXPECT_TRUE(grid(e)->isColHidden(1));
    EXPECT_TRUE(grid(e)->isColHidden(6));
    // No row is highlighted, yet the current row is already the last one. The arrows start from
    // the current row, so ▼ wraps from 3 to 1, while ▲ goes from 3 to 2.
    EXPECT_EQ(grid(e)->selectedRow(), 0);
    EXPECT_EQ(e.currentRow(), 3);
    EXPECT_EQ(fields(e), (QStringList{QString(), QString(), QString(), QString(), QString(), QStringLiteral("O")}));
    EXPECT_EQ(QApplication::focusWidget(), box(e, "분류명"));

    // ▼ right after the opening loads row 1; a double click on ▼ moves two rows.
    click(e, 6);
    EXPECT_EQ(fields(e), (QStringList{QStringLiteral("1"), QStringLiteral("면류"), QStringLiteral("면류"),
                                      QStringLiteral("5"), QStringLiteral("1"), QStringLiteral("O")}));
    EXPECT_EQ(grid(e)->selectedRow(), 1);
    // Both presses of the double click count: from row 1 to 2 and on to 3.
    tn::test::doublePress(commandButton(e, 6));
    EXPECT_EQ(e.currentRow(), 3);
    EXPECT_EQ(box(e, "분류명")->text(), QStringLiteral("분식"));
    // ▼ on the last row goes to row 1, ▲ on row 1 to the last row.
    click(e, 6);
    EXPECT_EQ(box(e, "분류명")->text(), QStringLiteral("면류"));
    click(e, 5);
    EXPECT_EQ(box(e, "분류명")->text(), QStringLiteral("분식"));
    EXPECT_EQ(grid(e)->selectedRow(), 3);

    // ▲ right after the opening loads the row before the last.
    std::unique_ptr<frm메뉴설정_대분류> again = openEditor();
    click(*again, 5);
    EXPECT_EQ(fields(*again), (QStringList{QStringLiteral("2"), QStringLiteral("음료"), QStringLiteral("음료"),
                                           QStringLiteral("0"), QStringLiteral("0"), QString()}));
    EXPECT_EQ(grid(*again)->selectedRow(), 2);
}

TEST_F(CategoryEditorTest, ARegistrationSendsTheTrimmedNameThenItsRatesAndListsIt)
{
    std::unique_ptr<frm메뉴설정_대분류> editor = openEditor();
    frm메뉴설정_대분류& e = *editor;
    service().clearRequests();
    // The spaces around the name and the discount have to be gone from the requests, and the empty
    // saving has to go out as 0.
    fill(e, QStringLiteral(" 국밥 "), QStringLiteral(" 25 "), QString(), false);
    click(e, 1);
    EXPECT_TRUE(m_boxes.shown().isEmpty()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    // A registration takes two requests, since the first carries nothing but the name: the second
    // adds the rates to the category just made. The list is fetched last, so it already shows
    // both.
    EXPECT_EQ(paths(service().requests()),
              (QStringList{QStringLiteral("/Admin/categoryAdd.php"), QStringLiteral("/Admin/categoryedit.php"),
                           QStringLiteral("/Admin/categoryloading.php")}));
    const shop::Request add = requestsTo(kAdd).at(0);
    EXPECT_EQ(add.keys(), (QStringList{QStringLiteral("ID"), QStringLiteral("PassWord"), QStringLiteral("categoryt")}));
    EXPECT_EQ(add.field(QStringLiteral("categoryt")), QStringLiteral("국밥"));
    const shop::Request edit = requestsTo(kEdit).at(0);
    EXPECT_EQ(edit.keys(), (QStringList{QStringLiteral("ID"), QStringLiteral("PassWord"), QStringLiteral("categoryt"),
                                        QStringLiteral("categoryt2"), QStringLiteral("discount"), QStringLiteral("saving"),
                                        QStringLiteral("foldYN")}));
    // An edit carries the name the category has and the name it shall get. Straight after the add
    // the two are the same.
    EXPECT_EQ(edit.field(QStringLiteral("categoryt")), QStringLiteral("국밥"));
    EXPECT_EQ(edit.field(QStringLiteral("categoryt2")), QStringLiteral("국밥"));
    EXPECT_EQ(edit.field(QStringLiteral("discount")), QStringLiteral("25"));
    EXPECT_EQ(edit.field(QStringLiteral("saving")), QStringLiteral("0"));
    // foldYN is the reverse of the box: 펼쳐보기 unticked goes out as Y, and column 5 stays blank for
    // that row.
    EXPECT_EQ(edit.field(QStringLiteral("foldYN")), QStringLiteral("Y"));

    ASSERT_EQ(grid(e)->maxRows(), 4);
    EXPECT_EQ(grid(e)->text(2, 4), QStringLiteral("국밥"));
    EXPECT_EQ(grid(e)->text(3, 4), QStringLiteral("25"));
    EXPECT_EQ(grid(e)->text(5, 4), QString());
    // The new row is current and highlighted, but the fields are emptied for the next name. No
    // category counts as loaded, so 수정 would first ask for one.
    EXPECT_EQ(e.currentRow(), 4);
    EXPECT_EQ(grid(e)->selectedRow(), 4);
    EXPECT_EQ(fields(e), (QStringList{QString(), QString(), QString(), QString(), QString(), QStringLiteral("O")}));
    EXPECT_EQ(QApplication::focusWidget(), box(e, "분류명"));
}

// A long name stops shrinking where it is still legible and ends in "…" on the lines its cell
// holds; the whole name is its cell's tip. A short name shows whole in the grid's font.
TEST_F(CategoryEditorTest, ALongNameStaysLegibleAndEndsInAnEllipsisWithItsTip)
{
    const QString longName = QStringLiteral("계절 한정 특선 메뉴 모음 여름 시즌 시원한 냉면과 콩국수 그리고 수박화채");
    std::unique_ptr<frm메뉴설정_대분류> editor = openEditor();
    frm메뉴설정_대분류& e = *editor;
    fill(e, longName, QString(), QString(), false);
    click(e, 1);
    ASSERT_EQ(grid(e)->maxRows(), 4);
    // The cell's text stays whole; shortening affects what is drawn, which fittedText reports.
    ASSERT_EQ(grid(e)->text(2, 4), longName);
    tn::test::saveGrab(e, QStringLiteral("frm메뉴설정_대분류_long_name"));
    // Row 1 holds the short 면류 and row 4 the long name just registered.
    const struct {
        int row;
        bool cut;
    } cases[] = {{1, false}, {4, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        const GridFittedText shown = grid(e)->fittedText(2, c.row);
        EXPECT_GE(shown.font.pointSizeF(), 9.0);
        EXPECT_EQ(shown.cut, c.cut);
        test::expectLinesWithin(shown, grid(e)->colWidth(2));
        const QFontMetrics metrics(shown.font);
        // A block of lines takes one font height plus a line spacing for each further line. Three
        // lines, for example, need height + 2 × lineSpacing, and that must fit into the row.
        EXPECT_LE(metrics.height() + (shown.lines.size() - 1) * metrics.lineSpacing(), grid(e)->rowHeight(c.row));
        if (c.cut) {
            EXPECT_TRUE(shown.lines.last().endsWith(QChar(0x2026))) << shown.lines.join(u'|').toStdString();
            EXPECT_EQ(grid(e)->cutText(2, c.row), longName);
        } else {
            // A name drawn whole has no cut text at all: nullopt, not an empty string.
            EXPECT_EQ(grid(e)->cutText(2, c.row), std::nullopt);
        }
    }
}

TEST_F(CategoryEditorTest, AnAmpersandComesBackFullWidthAndIsStillFoundAndCaught)
{
    std::unique_ptr<frm메뉴설정_대분류> editor = openEditor();
    frm메뉴설정_대분류& e = *editor;
    fill(e, QStringLiteral("면&밥"), QString(), QString(), true);
    click(e, 1);
    ASSERT_EQ(grid(e)->maxRows(), 4);
    // The typed & is listed as the full-width ＆. Later comparisons of a typed name with the list
    // have to allow for that.
    EXPECT_EQ(grid(e)->text(2, 4), QStringLiteral("면＆밥"));
    EXPECT_EQ(e.currentRow(), 4);  // the refill found it, not row 1

    service().clearRequests();
    // The first name differs from its listed form in the ampersand and the second in a leading
    // space, yet both must match an existing row. The third is blank once trimmed.
    const struct {
        const char* typed;
        const char* message;
        MsgIcon icon;
    } cases[] = {
        {"면&밥", "[분류명]이 이미 있습니다!", MsgIcon::Critical},
        {" 면류", "[분류명]이 이미 있습니다!", MsgIcon::Critical},
        {"  ", "[분류명]을 정확히 넣어 주십시오!", MsgIcon::Information},
    };
    for (const auto& c : cases) {
        m_boxes.clear();
        box(e, "분류명")->setText(QString::fromUtf8(c.typed));
        // The focus is moved away first, so finding it on the name box afterwards shows that the
        // refusal put it there.
        box(e, "할인율")->setFocus();
        click(e, 1);
        ASSERT_EQ(m_boxes.shown().size(), 1) << c.typed;
        EXPECT_EQ(m_boxes.shown()[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(m_boxes.shown()[0].icon, c.icon);
        EXPECT_EQ(QApplication::focusWidget(), box(e, "분류명"));
        EXPECT_EQ(box(e, "분류명")->text(), QString::fromUtf8(c.typed));
    }
    // All three names were refused from the list on screen, before any request went out.
    EXPECT_TRUE(service().requests().empty());
}

TEST_F(CategoryEditorTest, ModifyRenamesOrChangesRatesAndDeleteAsksFirst)
{
    std::unique_ptr<frm메뉴설정_대분류> editor = openEditor();
    frm메뉴설정_대분류& e = *editor;
    tn::test::pressCell(*grid(e), 2, 2);
    EXPECT_EQ(fields(e), (QStringList{QStringLiteral("2"), QStringLiteral("음료"), QStringLiteral("음료"),
                                      QStringLiteral("0"), QStringLiteral("0"), QString()}));
    EXPECT_EQ(QApplication::focusWidget(), box(e, "분류명"));
    service().clearRequests();
    fill(e, QStringLiteral("음료수 "), QStringLiteral("3"), QStringLiteral("100"), true);
    click(e, 2);
    const auto edits = requestsTo(kEdit);
    ASSERT_EQ(edits.size(), 1u);
    // categoryt is the name as loaded, which tells the service what to change; categoryt2 is the
    // trimmed content of the box. Sending the new name in both would point at a category that does
    // not exist yet.
    EXPECT_EQ(edits[0].field(QStringLiteral("categoryt")), QStringLiteral("음료"));
    EXPECT_EQ(edits[0].field(QStringLiteral("categoryt2")), QStringLiteral("음료수"));
    EXPECT_EQ(edits[0].field(QStringLiteral("discount")), QStringLiteral("3"));
    EXPECT_EQ(edits[0].field(QStringLiteral("saving")), QStringLiteral("100"));
    // The ticked box goes out as N, and the reloaded row shows its "O".
    EXPECT_EQ(edits[0].field(QStringLiteral("foldYN")), QStringLiteral("N"));
    EXPECT_EQ(grid(e)->text(2, 2), QStringLiteral("음료수"));
    EXPECT_EQ(grid(e)->text(5, 2), QStringLiteral("O"));
    // The row stays current after the change, but its name is no longer loaded. That is why a cell
    // is pressed again before the next modification.
    EXPECT_EQ(e.currentRow(), 2);
    EXPECT_EQ(e.loadedName(), QString());

    // Its own name with new rates is accepted; the name of another category is not.
    tn::test::pressCell(*grid(e), 2, 1);
    // The name box still holds 면류, which is in the list. The duplicate check must pass over the
    // loaded category itself, or rates could not be changed without renaming.
    box(e, "할인율")->setText(QStringLiteral("7"));
    click(e, 2);
    EXPECT_EQ(grid(e)->text(3, 1), QStringLiteral("7"));
    tn::test::pressCell(*grid(e), 2, 1);
    box(e, "분류명")->setText(QStringLiteral("분식"));
    service().clearRequests();
    click(e, 2);
    EXPECT_EQ(m_boxes.texts(), QStringList{QStringLiteral("[분류명]이 이미 있습니다!")});
    EXPECT_TRUE(service().requests().empty());
    EXPECT_EQ(e.currentRow(), 3);  // where the scan stopped

    // Answered "no", the deletion sends nothing and keeps the loaded row; "yes" deletes it.
    m_boxes.clear();
    tn::test::pressCell(*grid(e), 2, 3);
    // Taken after the row is loaded, to compare with the fields once the deletion has been
    // declined.
    const QStringList loaded = fields(e);
    // The answer serves the next question alone. The second press on 삭제 has none queued and goes
    // through as a yes.
    m_boxes.answerNext(MsgAnswer::No);
    click(e, 3);
    EXPECT_EQ(m_boxes.texts(), QStringList{QStringLiteral("분류를 삭제하시겠습니까?")});
    EXPECT_EQ(m_boxes.shown()[0].buttons, MsgButtons::YesNo);
    EXPECT_TRUE(requestsTo(kDelete).empty());
    EXPECT_EQ(fields(e), loaded);
    EXPECT_EQ(column(grid(e), 2), (QStringList{QStringLiteral("면류"), QStringLiteral("음료수"), QStringLiteral("분식")}));
    EXPECT_TRUE(commandButton(e, 3)->isEnabled());

    m_boxes.clear();
    click(e, 3);
    EXPECT_EQ(m_boxes.texts(), QStringList{QStringLiteral("분류를 삭제하시겠습니까?")});
    const auto deletes = requestsTo(kDelete);
    ASSERT_EQ(deletes.size(), 1u);
    // The deletion goes by the loaded name.
    EXPECT_EQ(deletes[0].field(QStringLiteral("categoryt")), QStringLiteral("분식"));
    EXPECT_EQ(column(grid(e), 2), (QStringList{QStringLiteral("면류"), QStringLiteral("음료수")}));
    // The editor is back in the state it has after opening: nothing highlighted, the fields
    // emptied and the current row the last of the two that are left.
    EXPECT_EQ(grid(e)->selectedRow(), 0);
    EXPECT_EQ(e.currentRow(), 2);
    EXPECT_EQ(fields(e), (QStringList{QString(), QString(), QString(), QString(), QString(), QStringLiteral("O")}));
}

TEST_F(CategoryEditorTest, EachRefusalShowsItsMessageAndKeepsWhatWasTyped)
{
    std::unique_ptr<frm메뉴설정_대분류> editor = openEditor();
    frm메뉴설정_대분류& e = *editor;
    // The first two cases stop in the editor because no category is loaded. The other three reach
    // the service, where the fault on their own path refuses them. A fault on another path would
    // not touch them.
    const struct {
        int button;
        bool loadRow;
        std::string fault;
        const char* message;
        MsgIcon icon;
    } cases[] = {
        {2, false, "", "먼저 '수정'할 분류명을 선택하세요!", MsgIcon::Information},
        {3, false, "", "먼저 '삭제'할 분류명을 선택하세요!", MsgIcon::Information},
        {1, false, kAdd, "등록에 실패했습니다!", MsgIcon::Critical},
        {2, true, kEdit, "수정에 실패했습니다!", MsgIcon::Critical},
        {3, true, kDelete, "삭제에 실패했습니다!", MsgIcon::Critical},
    };
    for (const auto& c : cases) {
        // Each case starts from emptied fields, so nothing typed or loaded in the case before
        // carries over.
        e.ClearTEXT();
        if (c.loadRow)
            tn::test::pressCell(*grid(e), 2, 1);
        // 국수 is not in the list, so the duplicate check does not stop the case before it gets to
        // its own refusal.
        box(e, "분류명")->setText(QStringLiteral("국수"));
        service().clearFaults();
        if (!c.fault.empty())
            service().setFault(c.fault, shop::Fault::Refusal);
        m_boxes.clear();
        click(e, c.button);
        // A deletion of a loaded row is asked first.
        const int asked = c.button == 3 && c.loadRow ? 1 : 0;
        // Deleting a loaded row shows two boxes, the question at index 0 and the refusal at index
        // 1. In the other cases the refusal stands alone at index 0, so asked serves as its index.
        ASSERT_EQ(m_boxes.shown().size(), 1 + asked) << c.message;
        if (asked) {
            EXPECT_EQ(m_boxes.shown()[0].text, QStringLiteral("분류를 삭제하시겠습니까?"));
        }
        EXPECT_EQ(m_boxes.shown()[asked].text, QString::fromUtf8(c.message));
        EXPECT_EQ(m_boxes.shown()[asked].icon, c.icon) << c.message;
        EXPECT_EQ(box(e, "분류명")->text(), QStringLiteral("국수")) << c.message;
        // A refused change must leave the rows as they were, and the button has to be usable for
        // another try.
        EXPECT_EQ(column(grid(e), 2), (QStringList{QStringLiteral("면류"), QStringLiteral("음료"), QStringLiteral("분식")}));
        EXPECT_TRUE(commandButton(e, c.button)->isEnabled());
    }

    // The category is made but its rates are refused: it is listed, and the user is told.
    service().clearFaults();
    // The fault is on the edit request alone: the add before it succeeds, so the category exists
    // when its rates are refused.
    service().setFault(kEdit, shop::Fault::Refusal);
    m_boxes.clear();
    e.ClearTEXT();
    fill(e, QStringLiteral("국밥"), QStringLiteral("5"), QStringLiteral("1"), true);
    click(e, 1);
    ASSERT_EQ(m_boxes.shown().size(), 1);
    EXPECT_EQ(m_boxes.shown()[0].text, QStringLiteral("분류는 등록되었으나 할인율/적립율 저장에 실패했습니다!"));
    EXPECT_EQ(m_boxes.shown()[0].icon, MsgIcon::Warning);
    ASSERT_EQ(grid(e)->maxRows(), 4);
    EXPECT_EQ(grid(e)->text(2, 4), QStringLiteral("국밥"));
    // The typed discount was 5. The add made the category with 0, and the reloaded list shows what
    // the service holds, not what was typed.
    EXPECT_EQ(grid(e)->text(3, 4), QStringLiteral("0"));
}

TEST_F(CategoryEditorTest, WithFewerThanTwoRowsThereIsNothingToOrderAndAnEmptyListLoadsNothing)
{
    keepCategories(1);
    std::unique_ptr<frm메뉴설정_대분류> one = openEditor();
    // Ordering needs at least two rows, so one category gets the same message as none.
    click(*one, 7);
    ASSERT_EQ(m_boxes.shown().size(), 1);
    EXPECT_EQ(m_boxes.shown()[0].text, QStringLiteral("대상이 없습니다!"));
    EXPECT_EQ(m_boxes.shown()[0].icon, MsgIcon::None);
    // With a single row, ▲ wraps from row 1 to row 1 and loads it.
    click(*one, 5);
    EXPECT_EQ(box(*one, "분류명")->text(), QStringLiteral("면류"));
    one.reset();

    // A shop without categories: the stand-in's empty list loads as an empty list.
    keepCategories(0);
    m_boxes.clear();
    std::unique_ptr<frm메뉴설정_대분류> editor = openEditor();
    frm메뉴설정_대분류& e = *editor;
    EXPECT_EQ(grid(e)->maxRows(), 0);
    // There is no row to load, so the fields stay blank. The fold box ends up unticked as well,
    // although ClearTEXT ticks it, as the emptied fields in the other tests show.
    for (int button : {5, 6, 4}) {
        e.ClearTEXT();
        click(e, button);
        EXPECT_EQ(fields(e), (QStringList{QString(), QString(), QString(), QString(), QString(), QString()})) << button;
    }
    click(e, 7);
    EXPECT_EQ(m_boxes.texts(), QStringList{QStringLiteral("대상이 없습니다!")});
    service().clearRequests();
    // Without a loaded category the deletion ends before any request.
    click(e, 3);
    EXPECT_TRUE(service().requests().empty());

    // The new shop registers its first category.
    m_boxes.clear();
    fill(e, QStringLiteral("면류"), QString(), QString(), true);
    click(e, 1);
    // Read from the service rather than the grid, so this shows what was stored and not just what
    // is displayed.
    QStringList names;
    service().withLock([&](shop::ShopService& s) {
        for (const shop::MenuCategory& category : s.state<shop::MenuState>().categories)
            names << category.name;
    });
    EXPECT_EQ(names, QStringList {QStringLiteral("면류")});
    EXPECT_EQ(grid(e)->maxRows(), 1);
}

// A list that did not come back is said when it happens and keeps the rows it showed; a new
// name is not checked against it (등록 asks for the list again) and the order window does not
// open from it. Both on a first opening and on one after another counter added a category; a
// good load allows the registration again.
TEST_F(CategoryEditorTest, AListThatDidNotComeBackIsSaidAndRegistersNothingFromIt)
{
    // Reads the names straight from the service under its lock. Compared before and after a press,
    // they tell whether a registration got through, whatever the screen shows.
    const auto stored = [this] {
        QStringList names;
        service().withLock([&](shop::ShopService& s) {
            for (const shop::MenuCategory& category : s.state<shop::MenuState>().categories)
                names << category.name;
        });
        return names;
    };
    // The service keeps its categories from one fault to the next, so the number gives each round
    // a new name: 국밥1, then 국밥2.
    int round = 0;
    for (const auto& [faultName, fault] : tn::test::kListLoadFaults) {
        SCOPED_TRACE(int(fault));
        const QString added = QStringLiteral("국밥%1").arg(++round);
        QStringList before = stored();
        m_boxes.clear();
        service().setFault(kLoad, fault);
        std::unique_ptr<frm메뉴설정_대분류> first = openEditor();
        EXPECT_EQ(m_boxes.texts(), QStringList {kCategoriesNotLoaded});
        EXPECT_EQ(grid(*first)->maxRows(), 0);
        if (fault == shop::Fault::Text)
            tn::test::saveGrab(*first, QStringLiteral("category_editor_load_failed"));
        // 면류 exists in the service but not in the empty list on screen. Checked against that list
        // it would pass as new and be registered a second time.
        fill(*first, QStringLiteral("면류"), QString(), QString(), true);
        click(*first, 1);
        click(*first, 7);
        // Three messages: one from the opening, one from 등록, which asked for the list again, and
        // one from the order button.
        EXPECT_EQ(m_boxes.texts(), QStringList(3, kCategoriesNotLoaded));
        EXPECT_EQ(stored(), before);
        // Asked again, the list comes back: the name is found in it.
        service().clearFaults();
        m_boxes.clear();
        click(*first, 1);
        EXPECT_EQ(m_boxes.texts(), QStringList {QStringLiteral("[분류명]이 이미 있습니다!")});
        // The grid now matches the service. That is 3 rows in the first round and 5 in the second,
        // because a round leaves two more categories behind.
        EXPECT_EQ(grid(*first)->maxRows(), int(before.size()));
        first.reset();

        // Another counter adds a category; the next opening's list does not come back.
        service().withLock([&](shop::ShopService& s) {
            shop::MenuState& menu = s.state<shop::MenuState>();
            shop::MenuCategory category;
            // Takes the service's next number and moves it on, so the category registered later in
            // the round gets a different one.
            category.num = menu.nextCategoryNum++;
            category.name = added;
            menu.categories.push_back(category);
        });
        // Taken again, because the other counter's category now belongs to the expected state.
        before = stored();
        m_boxes.clear();
        service().setFault(kLoad, fault);
        std::unique_ptr<frm메뉴설정_대분류> second = openEditor();
        fill(*second, added, QString(), QString(), true);
        click(*second, 1);
        // One message from the opening and one from 등록; the order button is not pressed this time.
        EXPECT_EQ(m_boxes.texts(), QStringList(2, kCategoriesNotLoaded));
        EXPECT_EQ(stored(), before);
        service().clearFaults();
        m_boxes.clear();
        // The name that the other counter added is caught as soon as a list has come back,
        // although this editor had not shown it before.
        click(*second, 1);
        EXPECT_EQ(m_boxes.texts(), QStringList {QStringLiteral("[분류명]이 이미 있습니다!")});
        fill(*second, added + QStringLiteral("밥"), QString(), QString(), true);
        click(*second, 1);
        // One good load is enough for registering to work again, and the new name lands at the end
        // of the service's list.
        EXPECT_EQ(stored(), before + QStringList {added + QStringLiteral("밥")});
    }
    // The order button was pressed once in each round on a list that had not loaded, and no new
    // order was sent from any of them.
    EXPECT_TRUE(requestsTo(kSort).empty());
}

TEST_F(CategoryEditorTest, EnterMovesOnFromTheFieldsButIsLeftToTheGrid)
{
    std::unique_ptr<frm메뉴설정_대분류> editor = openEditor();
    frm메뉴설정_대분류& e = *editor;
    box(e, "분류명")->setFocus();
    // Key_Return is the main key and Key_Enter the one on the keypad; the two presses here check
    // that both move on to the next field.
    QTest::keyClick(box(e, "분류명"), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), box(e, "할인율"));
    QTest::keyClick(box(e, "할인율"), Qt::Key_Enter);
    EXPECT_EQ(QApplication::focusWidget(), box(e, "적립율"));

    QTableView* view = grid(e)->view();
    view->setFocus();
    view->setCurrentIndex(view->model()->index(0, 1));
    // In the grid the key must neither move the focus on nor close the window.
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), view);
    EXPECT_TRUE(e.isVisible());
    // A click on a row number loads nothing.
    tn::test::pressCell(*grid(e), 0, 2);
    EXPECT_EQ(box(e, "분류명")->text(), QString());
}

TEST_F(CategoryEditorTest, TheOrderButtonOpensTheCategoryOrderAndTheListShowsItAfter)
{
    std::unique_ptr<frm메뉴설정_대분류> editor = openEditor();
    frm메뉴설정_대분류& e = *editor;
    service().clearRequests();
    // Set inside the callback. If the order window did not open, the checks in there would not run
    // and could not fail, so ran is tested afterwards.
    bool ran = false;
    // Taken before the order window opens: it shows a list of the same name inside the editor.
    const Grid* listed = grid(e);
    // Registered before the press on 7, which does not return until the order window has closed.
    tn::test::whenModalOpens<OrderDialog>(m_main.get(), [&](OrderDialog* order) {
        ran = true;
        EXPECT_EQ(order->objectName(), QStringLiteral("frm메뉴설정_대분류_순서변경"));
        EXPECT_EQ(column(grid(*order), 2), column(listed, 2));
        // Row 3 is 분식 and column 3 takes its position. 0 sorts before the others, which gives 분식,
        // 면류, 음료.
        typeIntoCell(grid(*order), 3, 3, QStringLiteral("0"));
        tn::test::press(commandButton(*order, 0));
    });
    click(e, 7);
    EXPECT_TRUE(ran);
    // The new order is saved first and the list fetched after it; the other way round the editor
    // would show the old order.
    EXPECT_EQ(paths(service().requests()),
              (QStringList{QStringLiteral("/Admin/categorysortedit.php"), QStringLiteral("/Admin/categoryloading.php")}));
    EXPECT_EQ(column(grid(e), 2), (QStringList{QStringLiteral("분식"), QStringLiteral("면류"), QStringLiteral("음료")}));
    // The editor is active again once the order window's close has been handled.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == box(e, "분류명"); }));

    // Closed without saving, the list is fetched again all the same.
    service().clearRequests();
    tn::test::whenModalOpens<OrderDialog>(m_main.get(), [&](OrderDialog* order) {
        tn::test::press(closeMark(*order));
    });
    click(e, 7);
    // A single request: closing by the mark sends no order, but the list is still loaded again.
    EXPECT_EQ(paths(service().requests()), QStringList{QStringLiteral("/Admin/categoryloading.php")});
}

TEST_F(CategoryEditorTest, AfterTheEditorThePageShowsTheNewNamesAndOrderAndKeepsItsChosenName)
{
    catalogue::frm메뉴설정& page = openPage();
    // 분식 is the third category at this point and becomes the first below. This lets the test tell
    // a choice kept by name from one kept by position.
    namedChild<QComboBox>(page, QStringLiteral("대분류"))->setCurrentText(QStringLiteral("분식"));
    ASSERT_EQ(namedChild<QComboBox>(page, QStringLiteral("대분류"))->currentText(), QStringLiteral("분식"));
    bool ran = false;
    tn::test::whenModalOpens<frm메뉴설정_대분류>(m_main.get(), [&](frm메뉴설정_대분류* editor) {
        ran = true;
        EXPECT_EQ(editor->objectName(), QStringLiteral("frm메뉴설정_대분류"));
        // Loads 음료 from row 2, which 수정 needs before it can rename it.
        tn::test::pressCell(*grid(*editor), 2, 2);
        box(*editor, "분류명")->setText(QStringLiteral("음료수"));
        click(*editor, 2);
        // Registered while the editor is already open, since the order window opens from within
        // the editor's own modal run.
        tn::test::whenModalOpens<OrderDialog>(m_main.get(), [&](OrderDialog* order) {
            typeIntoCell(grid(*order), 3, 3, QStringLiteral("0"));
            tn::test::press(commandButton(*order, 0));
        });
        click(*editor, 7);
        // Cleared just before closing, so the list checked below holds what the page fetches once
        // the editor is gone: the categories first, then the items.
        service().clearRequests();
        tn::test::press(closeMark(*editor));
    });
    tn::test::press(namedChild<QPushButton>(page, QStringLiteral("CMD3")));
    EXPECT_TRUE(ran);
    EXPECT_TRUE(m_boxes.shown().isEmpty()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(paths(service().requests()),
              (QStringList{QStringLiteral("/Admin/categoryloading.php"), QStringLiteral("/Admin/menuloading1.php")}));
    EXPECT_EQ(page.categoryButton(0).caption, QStringLiteral("분식"));
    EXPECT_EQ(page.categoryButton(1).caption, QStringLiteral("면류"));
    EXPECT_EQ(page.categoryButton(2).caption, QStringLiteral("음료수"));
    // 분식 has moved from the third button to the first and is still the chosen one, in the page and
    // in its combo box.
    EXPECT_EQ(page.selectedCategory().caption, QStringLiteral("분식"));
    EXPECT_EQ(namedChild<QComboBox>(page, QStringLiteral("대분류"))->currentText(), QStringLiteral("분식"));
    EXPECT_EQ(namedChild<QComboBox>(page, QStringLiteral("대분류"))->count(), 3);
    // The renamed category keeps its items.
    tn::test::press(namedChild<QPushButton>(page, QStringLiteral("ssrMenuTitle2")));
    // The first line of a tile's caption is the item's name. 콜라 under the third button shows that
    // the items followed 음료 to its new name.
    EXPECT_EQ(page.tile(0).caption.section(QLatin1Char('\n'), 0, 0), QStringLiteral("콜라"));
}

TEST_F(CategoryEditorTest, ARateThatIsNoWholeNumberFromZeroToHundredIsRefusedAndNothingIsSent)
{
    std::unique_ptr<frm메뉴설정_대분류> editor = openEditor();
    frm메뉴설정_대분류& e = *editor;
    const QString message = QStringLiteral("할인율/적립율은 0에서 100 사이의 숫자로 입력해주세요!");
    // discountWrong says which of the two boxes should get the focus. In the last case the blank
    // discount is accepted and the saving of -1 is blamed, so an empty rate is not an error.
    const struct {
        const char* discount;
        const char* saving;
        bool discountWrong;
    } cases[] = {
        {"abc", "1", true}, {"-5", "1", true},  {"101", "1", true},    {"2.5", "1", true},
        {"5", "10%", false}, {"5", "1000", false}, {"", "-1", false},
    };
    // Registering and modifying apply the same rule. A modification also needs a loaded row, or it
    // would stop at the request to select one.
    for (const int button : {1, 2}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.discount) + " / " + c.saving + (button == 1 ? " register" : " modify"));
            e.ClearTEXT();
            if (button == 2)
                tn::test::pressCell(*grid(e), 2, 2);
            box(e, "분류명")->setText(QStringLiteral("국밥"));
            box(e, "할인율")->setText(QString::fromUtf8(c.discount));
            box(e, "적립율")->setText(QString::fromUtf8(c.saving));
            service().clearRequests();
            m_boxes.clear();
            click(e, button);
            // Exactly one box: the rates are refused before anything is sent, and no second
            // message follows.
            EXPECT_EQ(m_boxes.texts(), QStringList{message});
            EXPECT_TRUE(service().requests().empty());
            EXPECT_EQ(box(e, "분류명")->text(), QStringLiteral("국밥"));
            EXPECT_EQ(box(e, "할인율")->text(), QString::fromUtf8(c.discount));
            EXPECT_EQ(box(e, "적립율")->text(), QString::fromUtf8(c.saving));
            EXPECT_EQ(QApplication::focusWidget(), c.discountWrong ? box(e, "할인율") : box(e, "적립율"));
            EXPECT_TRUE(commandButton(e, button)->isEnabled());
        }
    }
    // The bounds themselves go out.
    e.ClearTEXT();
    // 0 and 100 are themselves allowed, so this registration goes through without a message.
    fill(e, QStringLiteral("국밥"), QStringLiteral("0"), QStringLiteral("100"), true);
    service().clearRequests();
    m_boxes.clear();
    click(e, 1);
    EXPECT_TRUE(m_boxes.shown().isEmpty()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(requestsTo(kEdit).size(), 1u);
    EXPECT_EQ(requestsTo(kEdit)[0].field(QStringLiteral("saving")), QStringLiteral("100"));
}

TEST_F(CategoryEditorTest, TheEditorShowsItsTitleAndCloseMarkAndClosesByTheMark)
{
    catalogue::frm메뉴설정& page = openPage();
    bool ran = false;
    tn::test::whenModalOpens<frm메뉴설정_대분류>(m_main.get(), [&](frm메뉴설정_대분류* editor) {
        ran = true;
        tn::test::expectWindowWhole(*editor, titleLabel(*editor), closeMark(*editor), QStringLiteral("frm메뉴설정_대분류"));
        // "닫  기" lies below the window: no one sees it, the close mark closes.
        EXPECT_FALSE(commandButton(*editor, 0)->isVisible());
        // By now the editor has loaded its own list. What arrives after this comes from the page,
        // which fetches categories and items again even though nothing was changed.
        service().clearRequests();
        tn::test::press(closeMark(*editor));
        EXPECT_TRUE(editor->isHidden());
    });
    tn::test::press(namedChild<QPushButton>(page, QStringLiteral("CMD3")));
    EXPECT_TRUE(ran);
    EXPECT_EQ(paths(service().requests()),
              (QStringList{QStringLiteral("/Admin/categoryloading.php"), QStringLiteral("/Admin/menuloading1.php")}));
}

// A category name too long for the list's column wraps in its row and ends in "…".
TEST_F(CategoryEditorTest, ALongCategoryNameWrapsInTheListAndEndsInAnEllipsis)
{
    const QString tooLong = QStringLiteral("계절 한정 특선 메뉴 모음 여름 보양식 삼계탕 냉면 콩국수 그리고 빙수 "
                                           "가을 전어구이 대하구이 겨울 굴국밥 방어회 봄 주꾸미볶음 도다리쑥국");
    // Changed in the service before the page opens, so both the page and the editor load the long
    // name.
    service().withLock([&](shop::ShopService& s) { s.state<shop::MenuState>().categories[1].name = tooLong; });
    catalogue::frm메뉴설정& page = openPage();
    bool ran = false;
    tn::test::whenModalOpens<frm메뉴설정_대분류>(m_main.get(), [&](frm메뉴설정_대분류* editor) {
        ran = true;
        // Rows count from 1, so 0 can stand for "not found". The search works because the cell's
        // text stays whole even where its drawing is shortened.
        int row = 0;
        for (int r = 1; r <= grid(*editor)->maxRows(); ++r)
            if (grid(*editor)->text(2, r) == tooLong)
                row = r;
        ASSERT_NE(row, 0);
        const GridFittedText fitted = grid(*editor)->fittedText(2, row);
        // The name has to use at least two lines before it is cut; a single line ending in "…"
        // would mean that it did not wrap.
        EXPECT_GE(fitted.lines.size(), 2);
        EXPECT_TRUE(fitted.lines.last().endsWith(QChar(0x2026))) << fitted.lines.join(QLatin1Char('|')).toStdString();
        tn::test::expectWindowWhole(*editor, titleLabel(*editor), closeMark(*editor), QStringLiteral("frm메뉴설정_대분류_long_name_from_page"));
        tn::test::press(closeMark(*editor));
    });
    tn::test::press(namedChild<QPushButton>(page, QStringLiteral("CMD3")));
    EXPECT_TRUE(ran);
}
