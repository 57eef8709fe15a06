/*
 * Drives the option editor in two ways: alone, to check how its five groups load and what it hands
 * back, and from the menu page, to check what an apply sends and what the page shows afterwards. A
 * group travels as one string joined by ◈: flag, title, minimum, then a name and a price per
 * option; an unused group is an empty string. An apply hands back all five, and the page then
 * registers a new item or, after a question, edits the loaded one. Closing hands back nothing. The
 * page tests clear the recorded requests before opening the editor, so that only its own are
 * counted.
 */
#include "structure_fixture.h"

#include "foundation/grid/grid_widget.h"
#include "foundation/tables/menu_table.h"
#include "menu_structure/option_editor_dialog.h"
#include "testsupport/windows/modal_watch.h"
#include "testsupport/windows/user_choice.h"
#include "testsupport/windows/user_view.h"
#include "testsupport/windows/widget_lookup.h"
#include "testsupport/windows/wired_activation.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

using namespace tn;
using namespace tn::structure;
using tn::test::closeMark;
using tn::test::commandButton;
using tn::test::namedChild;
using tn::test::titleLabel;
using tn::test::typeIntoCell;

namespace {

// The path a request went to tells whether an apply registered a new item or edited a loaded one.
const std::string kAdd = "/Admin/menuadd.php";
const std::string kEdit = "/Admin/menuaddedit.php";

// The controls of option group g (0 to 4), found by their names.
QRadioButton* requiredOption(const QWidget& editor, int g)
{
    return namedChild<QRadioButton>(editor, QStringLiteral("선택_필수사용%1").arg(g));
}

QRadioButton* usedOption(const QWidget& editor, int g)
{
    return namedChild<QRadioButton>(editor, QStringLiteral("선택_사용%1").arg(g));
}

QLineEdit* titleBox(const QWidget& editor, int g)
{
    return namedChild<QLineEdit>(editor, QStringLiteral("선택_타이틀%1").arg(g));
}

QLineEdit* minimumBox(const QWidget& editor, int g)
{
    return namedChild<QLineEdit>(editor, QStringLiteral("선택_최소갯수%1").arg(g));
}

Grid* optionGrid(const QWidget& editor, int g)
{
    return namedChild<Grid>(editor, QStringLiteral("MenuL%1").arg(g));
}

// Command button 0 applies: it hides the editor and leaves the groups in appliedGroups().
void clickApply(frm메뉴설정_옵션메뉴* editor)
{
    tn::test::press(commandButton(*editor, 0));
}

void clickClose(frm메뉴설정_옵션메뉴* editor)
{
    tn::test::press(closeMark(*editor));
}

class OptionEditorTest : public tn::test::StructureTest
{
protected:
    // Opens the editor through the page's button and runs the work on it. The watch is set before
    // the press because the work has to run while the press is still in progress: the flag is read
    // right after it. The flag makes a test fail when the editor never opens, instead of skipping
    // its work unnoticed. The work should end with clickApply() or clickClose(), so that the
    // editor is closed again.
    void openEditor(std::function<void(frm메뉴설정_옵션메뉴*)> work)
    {
        bool ran = false;
        tn::test::whenModalOpens<frm메뉴설정_옵션메뉴>(m_main.get(), [&](frm메뉴설정_옵션메뉴* editor) {
            ran = true;
            work(editor);
        });
        tn::test::press(namedChild<QPushButton>(*m_page, QStringLiteral("CMD4")));
        EXPECT_TRUE(ran);
    }

    // Collects column 1 of the page's option grid from row 1 down, leaving out the header row 0.
    // Tests compare whole lists from before and after to see that a redraw changed nothing.
    QStringList optionGridRows() const
    {
        QStringList rows;
        for (int row = 1; row <= namedChild<Grid>(*m_page, QStringLiteral("SPR"))->maxRows(); ++row)
            rows << namedChild<Grid>(*m_page, QStringLiteral("SPR"))->text(1, row);
        return rows;
    }
};

// The editor alone, as the page opens it, with the result it closes with.
class OptionEditorAloneTest : public ::testing::Test
{
protected:
    // The activation is armed before show(), since showing the window is what leads to its first
    // activation. A second call replaces the editor and destroys the earlier one, so references
    // into that one must not be used any more.
    void open(const std::array<QString, 5>& groups)
    {
        m_editor = std::make_unique<frm메뉴설정_옵션메뉴>(groups);
        m_editor->armFirstActivation();
        m_editor->show();
        ASSERT_TRUE(tn::test::waitUntilOpened(*m_editor));
    }

    // The groups it applied; fails when it has none.
    std::array<QString, 5> applied() const
    {
        // EXPECT lets the test go on, so value_or() supplies five empty groups where reading the
        // missing value directly would throw.
        EXPECT_TRUE(m_editor->appliedGroups().has_value());
        return m_editor->appliedGroups().value_or(std::array<QString, 5>{});
    }

    // Owned by the fixture, so the editor outlives its closing and tests can still read its boxes
    // and its result afterwards.
    std::unique_ptr<frm메뉴설정_옵션메뉴> m_editor;
};

} // namespace

TEST_F(OptionEditorAloneTest, ItLoadsTheFiveGroupsAndAppliesThemBack)
{
    // Twenty-five options, more than the 20 rows a grid starts with, so that loading has to add
    // rows. The last pair is "토핑25" at 2500.
    QString many = QStringLiteral("N◈토핑◈0");
    for (int i = 1; i <= 25; ++i)
        many += QStringLiteral("◈토핑%1◈%2").arg(i).arg(i * 100);
    // Group 2 carries a flag other than "Y" and an option name with a "12</subnum>" prefix. It
    // loads as not required with the name "콜라", and it is written back with "N" and without the
    // prefix.
    open({QStringLiteral("Y◈맵기◈1◈순한맛◈0◈매운맛◈1000"), QString(), QStringLiteral("X◈음료◈2◈12</subnum>콜라◈1500"),
          QString(), many});
    frm메뉴설정_옵션메뉴& e = *m_editor;
    EXPECT_TRUE(requiredOption(e, 0)->isChecked());
    EXPECT_EQ(titleBox(e, 0)->text(), QStringLiteral("맵기"));
    EXPECT_EQ(optionGrid(e, 0)->text(1, 2), QStringLiteral("매운맛"));
    // Model indexes start at 0 and leave out the headers, and they take the row first: index(1, 1)
    // is column 2, row 2 of the grid. The view shows the thousands separator, while text() gives
    // the bare number.
    EXPECT_EQ(optionGrid(e, 0)->view()->model()->index(1, 1).data().toString(), QStringLiteral("1,000"));
    EXPECT_EQ(optionGrid(e, 0)->maxRows(), 20);
    EXPECT_EQ(optionGrid(e, 0)->text(0, 20), QStringLiteral("20"));
    // The empty state.
    EXPECT_TRUE(requiredOption(e, 1)->isChecked());
    EXPECT_EQ(titleBox(e, 1)->text(), QString());
    EXPECT_EQ(minimumBox(e, 1)->text(), QStringLiteral("0"));
    EXPECT_TRUE(usedOption(e, 2)->isChecked());
    EXPECT_EQ(optionGrid(e, 2)->text(1, 1), QStringLiteral("콜라"));
    EXPECT_EQ(optionGrid(e, 4)->maxRows(), 25);
    EXPECT_EQ(QApplication::focusWidget(), titleBox(e, 0));

    // Row 1 stays blank on purpose: the apply skips it and writes "곱빼기" as the first option, with
    // the empty price as 0. The cleared minimum becomes 1 because the group is required, and the
    // box itself is corrected too.
    typeIntoCell(optionGrid(e, 1), 1, 2, QStringLiteral("곱빼기"));
    titleBox(e, 1)->setText(QStringLiteral("사이즈"));
    minimumBox(e, 1)->clear();
    clickApply(&e);
    EXPECT_TRUE(e.isHidden());
    const std::array<QString, 5> result = applied();
    EXPECT_EQ(result[0], QStringLiteral("Y◈맵기◈1◈순한맛◈0◈매운맛◈1000"));
    EXPECT_EQ(result[1], QStringLiteral("Y◈사이즈◈1◈곱빼기◈0"));
    EXPECT_EQ(minimumBox(e, 1)->text(), QStringLiteral("1"));
    EXPECT_EQ(result[2], QStringLiteral("N◈음료◈2◈콜라◈1500"));
    EXPECT_EQ(result[3], QString());
    EXPECT_EQ(result[4], many);
}

TEST_F(OptionEditorAloneTest, FiveEmptyTitlesGiveFiveEmptyGroupsAndTheCloseLabelGivesZero)
{
    open({QStringLiteral("Y◈맵기◈1◈순한맛◈0"), QString(), QString(), QString(), QString()});
    // A group without a title is dropped whole, even though its option "순한맛" is still in the grid.
    titleBox(*m_editor, 0)->clear();
    clickApply(m_editor.get());
    // Five empty groups equal the fallback in applied() as well; its has_value() check is what
    // proves that an apply took place.
    EXPECT_EQ(applied(), (std::array<QString, 5>{}));

    open({QStringLiteral("Y◈맵기◈1◈순한맛◈0"), QString(), QString(), QString(), QString()});
    titleBox(*m_editor, 0)->setText(QStringLiteral("바뀜"));
    clickClose(m_editor.get());
    EXPECT_TRUE(m_editor->isHidden());
    // No value means closed without applying, which differs from an apply that gave five empty
    // groups.
    EXPECT_FALSE(m_editor->appliedGroups().has_value());
}

TEST_F(OptionEditorAloneTest, EnterMovesOnFromTheBoxesButStaysInTheGridAndPricesTakeNumbersOnly)
{
    open({});
    frm메뉴설정_옵션메뉴& e = *m_editor;
    // Focus is only reported for the active window, so the editor is made active before focus is
    // checked.
    QApplication::setActiveWindow(&e);
    titleBox(e, 0)->setFocus();
    QTest::keyClick(titleBox(e, 0), Qt::Key_Return);
    EXPECT_NE(QApplication::focusWidget(), titleBox(e, 0));
    EXPECT_TRUE(e.isVisible());

    QTableView* view = optionGrid(e, 0)->view();
    view->setFocus();
    view->setCurrentIndex(view->model()->index(0, 0));
    // Enter in a cell must neither move the focus out of the grid nor close or apply the editor.
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), view);
    EXPECT_TRUE(e.isVisible());
    EXPECT_FALSE(e.appliedGroups().has_value());

    // Letters never reach a price cell; the number shows its separators.
    const QModelIndex price = view->model()->index(0, 1);
    view->setCurrentIndex(price);
    view->edit(price);
    auto* editor = qobject_cast<QLineEdit*>(view->indexWidget(price));
    ASSERT_NE(editor, nullptr);
    // The letters, the typed comma and the minus are dropped, leaving 1, 2, 5, 0, 0; the comma in
    // "12,500" is the editor's own separator.
    QTest::keyClicks(editor, "1x2,5a-00");
    EXPECT_EQ(editor->text(), QStringLiteral("12,500"));
    optionGrid(e, 0)->commitEditing();
    EXPECT_EQ(optionGrid(e, 0)->text(2, 1), QStringLiteral("12500"));
    EXPECT_EQ(price.data().toString(), QStringLiteral("12,500"));
    // A price beyond what a price can hold is refused as it is typed.
    view->edit(price);
    // The commit ended the first edit, so the line edit is looked up again rather than reusing the
    // old pointer.
    editor = qobject_cast<QLineEdit*>(view->indexWidget(price));
    ASSERT_NE(editor, nullptr);
    // With the old price selected, typing replaces it. Of the eleven nines the first nine stay and
    // the last two are refused.
    editor->selectAll();
    QTest::keyClicks(editor, "99999999999");
    EXPECT_EQ(editor->text(), QStringLiteral("999999999"));
}

TEST_F(OptionEditorTest, AGroupChangedOnALoadedItemIsSavedAfterTheQuestion)
{
    frm메뉴설정_옵션메뉴* seen = nullptr;
    catalogue::frm메뉴설정& p = openPage();
    tn::test::press(namedChild<QPushButton>(p, QStringLiteral("ssrMenuTitle0")));
    tn::test::press(namedChild<QPushButton>(p, QStringLiteral("sspMenu%1").arg(tileOf(QStringLiteral("짜장면")))));
    ASSERT_EQ(namedChild<QLabel>(p, QStringLiteral("AN"))->text(), QStringLiteral("1"));
    // Loading the page and the item may already have sent requests; from here on only those caused
    // by the editor count.
    service().clearRequests();
    // The answer is queued up front because the question is asked before openEditor() returns.
    m_boxes.answerNext(MsgAnswer::Yes);
    openEditor([&](frm메뉴설정_옵션메뉴* editor) {
        seen = editor;
        EXPECT_EQ(editor->objectName(), QStringLiteral("frm메뉴설정_옵션메뉴"));
        EXPECT_EQ(editor->size(), QSize(1000, 630));
        EXPECT_EQ(titleBox(*editor, 0)->text(), QStringLiteral("맵기"));
        EXPECT_EQ(optionGrid(*editor, 0)->text(1, 2), QStringLiteral("매운맛"));
        // Rows 1 and 2 hold the loaded options, so row 3 is the first free one. The name contains
        // "&" and "%" to exercise the escaping on the way out.
        typeIntoCell(optionGrid(*editor, 0), 1, 3, QStringLiteral("A&B 100%"));
        typeIntoCell(optionGrid(*editor, 0), 2, 3, QStringLiteral("1500"));
        titleBox(*editor, 2)->setText(QStringLiteral("음료"));
        tn::test::tick(usedOption(*editor, 2));
        typeIntoCell(optionGrid(*editor, 2), 1, 1, QStringLiteral("사이다"));
        clickApply(editor);
    });
    EXPECT_NE(seen, nullptr);
    EXPECT_EQ(m_boxes.texts(), QStringList{QStringLiteral("메뉴를 수정하시겠습니까?")});
    const auto edits = requestsTo(kEdit);
    ASSERT_EQ(edits.size(), 1u);
    EXPECT_TRUE(requestsTo(kAdd).empty());
    EXPECT_EQ(edits[0].field(QStringLiteral("number")), QStringLiteral("1"));
    // Fields count from 1 and groups from 0, so add1 is group 0. The required choice travels in
    // nooption, "Y" here and "N" for group 2 below, while yn is "Y" in both. "&" goes out as
    // "!123!" and "%" as "ddee!!".
    EXPECT_EQ(edits[0].field(QStringLiteral("add1")),
              QStringLiteral("<menuadd1><yn>Y</yn><nooption>Y</nooption><field>맵기</field><mincount>1</mincount>"
                             "<subtitle>순한맛</subtitle><subprice>0</subprice><subtitle>매운맛</subtitle><subprice>500</subprice>"
                             "<subtitle>A!123!B 100ddee!!</subtitle><subprice>1500</subprice></menuadd1>"));
    // An unused group is still sent, with a fixed word as its content instead of being left out.
    EXPECT_EQ(edits[0].field(QStringLiteral("add2")), QStringLiteral("<menuadd2>없어</menuadd2>"));
    EXPECT_EQ(edits[0].field(QStringLiteral("add3")),
              QStringLiteral("<menuadd3><yn>Y</yn><nooption>N</nooption><field>음료</field><mincount>0</mincount>"
                             "<subtitle>사이다</subtitle><subprice>0</subprice></menuadd3>"));

    // After the reload the item shows its groups again.
    tn::test::press(namedChild<QPushButton>(p, QStringLiteral("sspMenu%1").arg(tileOf(QStringLiteral("짜장면")))));
    // "%" comes back as typed, but "&" returns full-width, so the text differs from what was
    // entered.
    EXPECT_EQ(p.formValues().옵션그룹[0], QStringLiteral("Y◈맵기◈1◈순한맛◈0◈매운맛◈500◈A＆B 100%◈1500"));
    EXPECT_EQ(p.formValues().옵션그룹[2], QStringLiteral("N◈음료◈0◈사이다◈0"));
    EXPECT_TRUE(optionGridRows().contains(QStringLiteral("[ 옵션메뉴2 ]")));
}

TEST_F(OptionEditorTest, ANewItemWithANameIsRegisteredOnApply)
{
    catalogue::frm메뉴설정& p = openPage();
    tn::test::press(namedChild<QPushButton>(p, QStringLiteral("ssrMenuTitle2")));  // "분식", no items
    namedChild<QLineEdit>(p, QStringLiteral("상품명"))->setText(QStringLiteral("떡볶이"));
    namedChild<QLineEdit>(p, QStringLiteral("가격"))->setText(QStringLiteral("4000"));
    service().clearRequests();
    openEditor([&](frm메뉴설정_옵션메뉴* editor) {
        titleBox(*editor, 0)->setText(QStringLiteral("추가"));
        typeIntoCell(optionGrid(*editor, 0), 1, 1, QStringLiteral("치즈"));
        // The separator is accepted when typed but not sent: "1,000" goes out as 1000. The minimum
        // was left at 0 and goes out as 1, because a new group starts as required.
        typeIntoCell(optionGrid(*editor, 0), 2, 1, QStringLiteral("1,000"));
        clickApply(editor);
    });
    // Registering asks no question, unlike editing a loaded item, so no answer is queued in this
    // test.
    EXPECT_TRUE(m_boxes.shown().isEmpty()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    const auto adds = requestsTo(kAdd);
    ASSERT_EQ(adds.size(), 1u);
    EXPECT_TRUE(requestsTo(kEdit).empty());
    EXPECT_EQ(adds[0].field(QStringLiteral("title")), QStringLiteral("떡볶이"));
    EXPECT_EQ(adds[0].field(QStringLiteral("add1")),
              QStringLiteral("<menuadd1><yn>Y</yn><nooption>Y</nooption><field>추가</field><mincount>1</mincount>"
                             "<subtitle>치즈</subtitle><subprice>1000</subprice></menuadd1>"));
    const int tile = tileOf(QStringLiteral("떡볶이"));
    // The next step builds a button name from this number, so the test stops here if the new item
    // has no tile.
    ASSERT_GE(tile, 0);
    tn::test::press(namedChild<QPushButton>(p, QStringLiteral("sspMenu%1").arg(tile)));
    EXPECT_EQ(p.formValues().옵션그룹[0], QStringLiteral("Y◈추가◈1◈치즈◈1000"));
}

TEST_F(OptionEditorTest, TheCloseLabelSendsNothingAndRedrawsTheUnchangedGroupsAlsoAfterAnApply)
{
    catalogue::frm메뉴설정& p = openPage();
    tn::test::press(namedChild<QPushButton>(p, QStringLiteral("ssrMenuTitle0")));
    tn::test::press(namedChild<QPushButton>(p, QStringLiteral("sspMenu%1").arg(tileOf(QStringLiteral("짜장면")))));
    const QStringList before = optionGridRows();
    // Without this, comparing the rows later could succeed with two empty lists.
    ASSERT_FALSE(before.isEmpty());
    service().clearRequests();
    openEditor([&](frm메뉴설정_옵션메뉴* editor) {
        titleBox(*editor, 0)->setText(QStringLiteral("바뀜"));
        clickClose(editor);
    });
    EXPECT_EQ(p.formValues().옵션그룹[0], QStringLiteral("Y◈맵기◈1◈순한맛◈0◈매운맛◈500"));
    EXPECT_EQ(optionGridRows(), before);
    EXPECT_TRUE(requestsTo(kEdit).empty());
    EXPECT_TRUE(m_boxes.shown().isEmpty());

    // Applied once (and saved), then opened again and closed: 0 again and nothing more sent.
    m_boxes.answerNext(MsgAnswer::Yes);
    // Applying without any change still saves: exactly one edit request goes out.
    openEditor([&](frm메뉴설정_옵션메뉴* editor) { clickApply(editor); });
    EXPECT_EQ(requestsTo(kEdit).size(), 1u);
    tn::test::press(namedChild<QPushButton>(p, QStringLiteral("sspMenu%1").arg(tileOf(QStringLiteral("짜장면")))));
    // Requests and boxes are both emptied after the save, so the checks at the end see only what
    // the second opening and its closing caused.
    service().clearRequests();
    m_boxes.clear();
    const std::array<QString, 5> applied = p.formValues().옵션그룹;
    openEditor([&](frm메뉴설정_옵션메뉴* editor) { clickClose(editor); });
    EXPECT_EQ(p.formValues().옵션그룹, applied);
    EXPECT_EQ(optionGridRows(), before);
    EXPECT_TRUE(requestsTo(kEdit).empty());
    EXPECT_TRUE(requestsTo(kAdd).empty());
    EXPECT_TRUE(m_boxes.shown().isEmpty());
}

TEST_F(OptionEditorTest, AGroupTitleWithReservedCharactersReadsBackAsTyped)
{
    catalogue::frm메뉴설정& p = openPage();
    tn::test::press(namedChild<QPushButton>(p, QStringLiteral("ssrMenuTitle0")));
    tn::test::press(namedChild<QPushButton>(p, QStringLiteral("sspMenu%1").arg(tileOf(QStringLiteral("짜장면")))));
    service().clearRequests();
    m_boxes.answerNext(MsgAnswer::Yes);
    openEditor([&](frm메뉴설정_옵션메뉴* editor) {
        tn::test::expectWindowWhole(*editor, titleLabel(*editor), closeMark(*editor), QStringLiteral("frm메뉴설정_옵션메뉴"));
        titleBox(*editor, 0)->setText(QStringLiteral("맵기&+%"));
        clickApply(editor);
    });
    const auto edits = requestsTo(kEdit);
    ASSERT_EQ(edits.size(), 1u);
    // Each reserved character has its own replacement: "&" becomes "!123!", "+" becomes "플랏뚜ㅋ" and
    // "%" becomes "ddee!!", in the order typed.
    EXPECT_TRUE(edits[0].field(QStringLiteral("add1")).contains(QStringLiteral("<field>맵기!123!플랏뚜ㅋddee!!</field>")));

    // The page and the shared table the menu pad reads show the title, "&" full width as the
    // service's escaping gives it back.
    tn::test::press(namedChild<QPushButton>(p, QStringLiteral("sspMenu%1").arg(tileOf(QStringLiteral("짜장면")))));
    EXPECT_EQ(p.formValues().옵션그룹[0], QStringLiteral("Y◈맵기＆+%◈1◈순한맛◈0◈매운맛◈500"));
    EXPECT_TRUE(optionGridRows().contains(QStringLiteral("  ◎ 필수사용  ◎ 맵기＆+%  ◎ 최소선택: 1")))
        << optionGridRows().join(QLatin1Char('|')).toStdString();
    // The row is looked up by the item's number, "1", and its first option column must hold the
    // same joined string as group 0 of the form.
    EXPECT_EQ(session().메뉴목록[menuRowOf(session().메뉴목록, QStringLiteral("1"))][MenuCol::Add1], p.formValues().옵션그룹[0]);
}
