/*
 * Drives the pad's two item dialogs, the plain one and the one with option groups, through their
 * named controls and checks the labels, the time limit and the line handed over on closing. Each
 * test builds a menu record, opens a dialog on it without blocking, presses controls, and compares
 * the chosen line, whose parts are joined by ◈. Option groups come from the same kind of ◈ text in
 * the record's columns, and their parsing is also tested on its own. Where time matters, tests
 * shift the clock or call the timer slots directly, so few of them have to wait.
 */
#include "foundation/clock.h"
#include "foundation/tables/menu_table.h"
#include "menu_pad/item_dialog.h"
#include "menu_pad/menu_select_main_window.h"
#include "menu_pad/option_groups.h"
#include "menu_pad/option_item_dialog.h"
#include "pad_test_support.h"
#include "testsupport/windows/message_box_script.h"
#include "testsupport/process/program_folder.h"
#include "testsupport/windows/user_view.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace tn;
using namespace tn::pad;

namespace {

// Builds the record a dialog is opened on. Groups fill the columns from Add1 on, at most five, and
// further ones are dropped. An empty string keeps its place, so a gap between columns can be
// tested.
MenuRecord item(const QString& num, const QString& title, const QString& price, const QStringList& groups = {})
{
    MenuRecord record;
    record[MenuCol::Num] = num;
    record[MenuCol::Title] = title;
    record[MenuCol::Price] = price;
    // Carries markup on purpose, so a test can tell whether the label shows the tags as
    // characters.
    record[MenuCol::InfoText1] = QStringLiteral("<b>구성</b>");
    record[MenuCol::InfoText2] = QStringLiteral("설명");
    for (int i = 0; i < groups.size() && i < 5; ++i)
        record[MenuCol::Add1 + i] = groups[i];
    return record;
}

// Shared by all the tests here: opens dialogs, reads the chosen line and measures the time left.
class ItemDialogTest : public test::ProgramFolderTest, public test::PadWidgets
{
protected:
    // A dialog for the item of record, shown (not modally) and filled.
    template <typename Dialog>
    std::unique_ptr<Dialog> open(const MenuRecord& record)
    {
        // The caller owns the dialog. When the result is assigned to a variable that already holds
        // one, the new dialog is built and shown before the old one is destroyed.
        auto dialog = std::make_unique<Dialog>(menuPad(), record);
        dialog->show();
        return dialog;
    }

    // Presses "선 택": the line the dialog hands the pad as it closes ("none" when it stays).
    static QString selectedLine(ItemDialog& dialog)
    {
        // The dialog must be hidden by the time the press returns, since nothing waits before the
        // next check. A refused selection fails that check and, with no line chosen, yields
        // \"none\".
        test::pressNamed(dialog, QStringLiteral("CmdLabel_3"));
        EXPECT_FALSE(dialog.isVisible());
        return dialog.chosenLine().value_or(QStringLiteral("none"));
    }

    // Subtracts as unsigned and reads the result as signed, so it stays right when the tick count
    // wraps. With now at 2147483000 and the deadline wrapped to -2147483000, it gives 1296, where
    // a signed subtraction would overflow. A deadline already past comes out negative.
    static int32_t remaining(const ItemDialog& dialog)
    {
        return int32_t(uint32_t(dialog.deadline()) - uint32_t(GetTickCountEx()));
    }
};

TEST_F(ItemDialogTest, ThePlainDialogBuildsItsLineWithinOneAndNinetyNine)
{
    auto dialog = open<frmMenuSelectSubA>(item(QStringLiteral("11"), QStringLiteral("김밥"), QStringLiteral("12000")));
    EXPECT_EQ(text(*dialog, QStringLiteral("메뉴가격")), QStringLiteral("12,000"));
    EXPECT_EQ(text(*dialog, QStringLiteral("메뉴구성")), QStringLiteral("<b>구성</b>"));
    // Plain text keeps the tags in a menu text from being rendered as formatting.
    EXPECT_EQ(child<QLabel>(*dialog, QStringLiteral("메뉴구성"))->textFormat(), Qt::PlainText);
    EXPECT_TRUE(child<QLabel>(*dialog, QStringLiteral("메뉴사진"))->property("placeholder").toBool());
    // The minus button at quantity 1 changes nothing, so neither 0 nor a negative total can arise.
    test::pressNamed(*dialog, QStringLiteral("SetNum_Add_0"));
    EXPECT_EQ(text(*dialog, QStringLiteral("SetNum")), QStringLiteral("1"));
    EXPECT_EQ(text(*dialog, QStringLiteral("Total")), QStringLiteral("12,000"));
    // The line holds title, 1, quantity, unit price and total. Its amounts have no thousands
    // separator, unlike the labels.
    EXPECT_EQ(selectedLine(*dialog), QStringLiteral("김밥◈1◈1◈12000◈12000"));

    dialog = open<frmMenuSelectSubA>(item(QStringLiteral("11"), QStringLiteral("김밥"), QStringLiteral("12000")));
    test::pressNamed(*dialog, QStringLiteral("SetNum_Add_1"));
    test::pressNamed(*dialog, QStringLiteral("SetNum_Add_1"));
    EXPECT_EQ(text(*dialog, QStringLiteral("Total")), QStringLiteral("36,000"));
    EXPECT_EQ(selectedLine(*dialog), QStringLiteral("김밥◈1◈3◈12000◈36000"));

    dialog = open<frmMenuSelectSubA>(item(QStringLiteral("11"), QStringLiteral("김밥"), QStringLiteral("12000")));
    // Starting from 1, a hundred presses would reach 101; the quantity stops at 99, and 99 x 12000
    // gives 1188000.
    for (int i = 0; i < 100; ++i)
        test::pressNamed(*dialog, QStringLiteral("SetNum_Add_1"));
    EXPECT_EQ(text(*dialog, QStringLiteral("SetNum")), QStringLiteral("99"));
    EXPECT_EQ(text(*dialog, QStringLiteral("Total")), QStringLiteral("1,188,000"));
    EXPECT_EQ(selectedLine(*dialog), QStringLiteral("김밥◈1◈99◈12000◈1188000"));
}

TEST_F(ItemDialogTest, SelectHandsTheLineOnceEvenWhenTheDialogIsTouchedWhileItCloses)
{
    auto dialog = open<frmMenuSelectSubA>(item(QStringLiteral("11"), QStringLiteral("김밥"), QStringLiteral("3000")));
    // During the short pause before the dialog goes, its labels and countdown are still live.
    QTimer::singleShot(30, dialog.get(), [&] {
        // All that could still close or change the dialog is tried in the pause: a second
        // selection, the close label and a countdown 40 seconds on. None may replace the line or
        // turn the result into a rejection.
        test::pressNamed(*dialog, QStringLiteral("CmdLabel_3"));
        test::pressNamed(*dialog, QStringLiteral("CmdLabel_0"));
        Clock::moveTicksForTest(40000);
        dialog->Timer3_Timer();
    });
    test::pressNamed(*dialog, QStringLiteral("CmdLabel_3"));
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dialog->chosenLine(), QStringLiteral("김밥◈1◈1◈3000◈3000"));

    auto closed = open<frmMenuSelectSubA>(item(QStringLiteral("11"), QStringLiteral("김밥"), QStringLiteral("3000")));
    test::pressNamed(*closed, QStringLiteral("CmdLabel_0"));
    EXPECT_FALSE(closed->isVisible());
    // Closing leaves no line at all rather than an empty one, so the receiver can tell it from an
    // order.
    EXPECT_EQ(closed->chosenLine(), std::nullopt);
    auto requested = open<frmMenuSelectSubA>(item(QStringLiteral("11"), QStringLiteral("김밥"), QStringLiteral("3000")));
    requested->close(); // a close request is the close label
    EXPECT_FALSE(requested->isVisible());
    EXPECT_EQ(requested->chosenLine(), std::nullopt);
}

TEST_F(ItemDialogTest, AHeldQuantityButtonRepeatsFromTheSixthTick)
{
    auto dialog = open<frmMenuSelectSubA>(item(QStringLiteral("11"), QStringLiteral("김밥"), QStringLiteral("1000")));
    auto* plus = child<QPushButton>(*dialog, QStringLiteral("SetNum_Add_1"));
    ASSERT_TRUE(test::userCanSee(plus));
    // Pressed but not released, so the button counts as held while the timer slot is called by
    // hand and the ticks are exact.
    QTest::mousePress(plus, Qt::LeftButton);
    for (int tick = 1; tick <= 5; ++tick)
        dialog->AutoIncrement_Timer();
    EXPECT_EQ(text(*dialog, QStringLiteral("SetNum")), QStringLiteral("1"));
    // The first five ticks are a grace period. Ticks six and seven each add one, giving 3, and the
    // release adds the click itself.
    dialog->AutoIncrement_Timer();
    EXPECT_EQ(text(*dialog, QStringLiteral("SetNum")), QStringLiteral("2"));
    dialog->AutoIncrement_Timer();
    QTest::mouseRelease(plus, Qt::LeftButton);
    EXPECT_EQ(text(*dialog, QStringLiteral("SetNum")), QStringLiteral("4")); // two repeats and the click
    EXPECT_EQ(text(*dialog, QStringLiteral("Total")), QStringLiteral("4,000"));

    // A short press on the real 50 ms timer is one step; a long one repeats.
    QTest::mousePress(plus, Qt::LeftButton);
    QTest::qWait(120); // the user's short hold: fewer than the five ticks before the repeat
    QTest::mouseRelease(plus, Qt::LeftButton);
    EXPECT_EQ(text(*dialog, QStringLiteral("SetNum")), QStringLiteral("5"));
    auto* minus = child<QPushButton>(*dialog, QStringLiteral("SetNum_Add_0"));
    ASSERT_TRUE(test::userCanSee(minus));
    QTest::mousePress(minus, Qt::LeftButton);
    // Held from 5, the repeats bring the quantity down to 2 and the release takes the last step to
    // 1. A repeat that slips in before the release does no harm, as 1 is the lowest value.
    EXPECT_TRUE(QTest::qWaitFor([&] { return text(*dialog, QStringLiteral("SetNum")) == QStringLiteral("2"); }, 3000));
    QTest::mouseRelease(minus, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return text(*dialog, QStringLiteral("SetNum")) == QStringLiteral("1"); }, 3000));
}

TEST_F(ItemDialogTest, ADialogLeftAloneClosesAfterThirtySecondsAndAnyTouchRestartsIt)
{
    // Puts the count 5000 ticks before the largest 32-bit value, so a deadline 30 seconds ahead
    // falls beyond the wrap. The 64-bit operand keeps the subtraction from overflowing.
    Clock::moveTicksForTest(qint64(INT32_MAX) - GetTickCountEx() - 5000); // the count changes sign meanwhile
    auto dialog = open<frmMenuSelectSubA>(item(QStringLiteral("11"), QStringLiteral("김밥"), QStringLiteral("1000")));
    // Leaves three seconds, then touches a label that has no action of its own; the limit must
    // start again from 30 seconds. The check allows one second for the machine's own delay.
    Clock::moveTicksForTest(remaining(*dialog) - 3000);
    test::pressNamed(*dialog, QStringLiteral("메뉴설명"));
    EXPECT_GT(remaining(*dialog), 29000);
    // The last second shows "1초": each look puts the deadline 900 ms ahead again, so a tick that
    // comes late on a loaded machine still falls inside that second.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            if (text(*dialog, QStringLiteral("ssp타이머")) == QStringLiteral("1초"))
                return true;
            Clock::moveTicksForTest(remaining(*dialog) - 900);
            return false;
        },
        30000));
    EXPECT_TRUE(dialog->isVisible());
    // One tick past the deadline. The dialog's own timer has to notice it, hence the wait.
    Clock::moveTicksForTest(remaining(*dialog) + 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog->isVisible(); }, 30000));
    // The label goes from one second straight to closing and never shows zero.
    EXPECT_EQ(text(*dialog, QStringLiteral("ssp타이머")), QStringLiteral("1초"));
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(dialog->chosenLine(), std::nullopt);
}

TEST_F(ItemDialogTest, OptionGroupsReadTheirMinimumAsTheyMayBeMet)
{
    const struct {
        // The group as it stands in the menu column: kind, title, minimum, then pairs of option
        // and price.
        const char* text;
        // False when a price is missing after an option; such a text gives no group at all, not a
        // shortened one.
        bool shown;
        // True means one choice out of the group, false means the options can be ticked
        // independently.
        bool single;
        // The minimum after capping at the number of options: 5 asked of three options becomes 3.
        // An empty minimum counts as 0 and \"01\" as 1.
        int required;
        // A minimum is spelled out only from 2 upwards, so the group that needs just one choice
        // shows its title alone.
        const char* caption;
    } cases[] = {
        {"Y◈맵기◈1◈순한맛◈0◈매운맛◈500", true, true, 0, "2) 맵기"},
        {"N◈토핑◈2◈치즈◈1000◈베이컨◈1500◈옥수수◈500", true, false, 2, "2) 토핑 (최소: 2개 선택)"},
        {"N◈추가◈0◈밥◈1000", true, false, 0, "2) 추가"},
        {"N◈추가◈◈밥◈1000", true, false, 0, "2) 추가"},
        {"N◈추가◈01◈밥◈1000", true, false, 1, "2) 추가"},
        {"N◈소스◈5◈a◈1◈b◈2◈c◈3", true, false, 3, "2) 소스 (최소: 3개 선택)"},
        {"N◈추가◈0◈밥", false, false, 0, ""},
        {"N◈추가◈0◈밥◈1000◈라면", false, false, 0, ""},
    };
    for (const auto& c : cases) {
        // The index counts from 0 and the caption from 1, so index 1 gives the \"2)\" in the
        // expected captions.
        const auto group = readOptionGroup(QString::fromUtf8(c.text), 1);
        ASSERT_EQ(group.has_value(), c.shown) << c.text;
        if (!group)
            continue;
        EXPECT_EQ(group->singleChoice, c.single) << c.text;
        EXPECT_EQ(group->required, c.required) << c.text;
        EXPECT_EQ(group->caption, QString::fromUtf8(c.caption)) << c.text;
    }
    // A price that is a number gets separators, while any other text is kept as it is. Read back,
    // that text adds nothing to the price.
    EXPECT_EQ(readOptionGroup(QStringLiteral("N◈x◈0◈밥◈1500◈죽◈무료"), 0)->priceCaptions,
              (QStringList {"(+1,500)", "(+무료)"}));
    EXPECT_EQ(surchargeOf(QStringLiteral("(+1,500)")), 1500);
    EXPECT_EQ(surchargeOf(QStringLiteral("(+무료)")), 0);
}

TEST_F(ItemDialogTest, TheOptionDialogPricesChoicesAndRefusesAGroupBelowItsMinimum)
{
    // Created before the dialog, so the box that refuses the selection is answered and recorded
    // rather than left waiting.
    test::MessageBoxScript boxes;
    const QStringList groups = {QStringLiteral("Y◈Size◈1◈Regular◈0◈Large◈1000"),
                                QStringLiteral("N◈Topping◈2◈Cheese◈500◈Bacon◈700◈Corn◈300"),
                                QStringLiteral("N◈Extra◈0◈Pickle◈200")};
    auto dialog = open<frmMenuSelectSubB>(item(QStringLiteral("21"), QStringLiteral("피자"), QStringLiteral("8000"), groups));
    EXPECT_EQ(text(*dialog, QStringLiteral("lbl선택갯수")), QStringLiteral("3"));
    EXPECT_EQ(text(*dialog, QStringLiteral("AddMenu_Title_0")), QStringLiteral("1) Size"));
    EXPECT_EQ(text(*dialog, QStringLiteral("AddMenu_Title_1")), QStringLiteral("2) Topping (최소: 2개 선택)"));
    // A single-choice group starts with its first option chosen, while check boxes start empty and
    // can therefore fall short of their minimum.
    EXPECT_TRUE(child<QRadioButton>(*dialog, QStringLiteral("AddMenu_Option0_0"))->isChecked());
    EXPECT_FALSE(child<QCheckBox>(*dialog, QStringLiteral("AddMenu_Check1_0"))->isChecked());
    EXPECT_EQ(text(*dialog, QStringLiteral("Total")), QStringLiteral("8,000"));

    test::pressNamed(*dialog, QStringLiteral("AddMenu_Option0_1"));
    test::pressNamed(*dialog, QStringLiteral("SetNum_Add_1"));
    // Options are charged per piece: (8000 + 1000) x 2 gives 18000.
    EXPECT_EQ(text(*dialog, QStringLiteral("Total")), QStringLiteral("18,000"));
    test::pressNamed(*dialog, QStringLiteral("AddMenu_Check1_0"));
    // One topping of the required two is ticked, so the selection is refused and the dialog stays
    // open with its choices.
    test::pressNamed(*dialog, QStringLiteral("CmdLabel_3"));
    EXPECT_EQ(boxes.texts(), QStringList {QStringLiteral("최소 선택 갯수를 확인하세요!")});
    EXPECT_TRUE(dialog->isVisible());
    // A price label ticks its check box; a second touch unticks it and lowers the total.
    test::pressNamed(*dialog, QStringLiteral("AddMenu_Price1_1"));
    EXPECT_TRUE(child<QCheckBox>(*dialog, QStringLiteral("AddMenu_Check1_1"))->isChecked());
    // With Cheese at 500 and Bacon at 700 the unit price is 10200, which makes 20400 for two.
    EXPECT_EQ(text(*dialog, QStringLiteral("Total")), QStringLiteral("20,400"));
    test::pressNamed(*dialog, QStringLiteral("AddMenu_Price2_0"));
    test::pressNamed(*dialog, QStringLiteral("AddMenu_Price2_0"));
    EXPECT_EQ(text(*dialog, QStringLiteral("Total")), QStringLiteral("20,400"));
    // With three groups the arrows move nothing.
    test::pressNamed(*dialog, QStringLiteral("CmdLabel_2"));
    EXPECT_EQ(child<QWidget>(*dialog, QStringLiteral("picList_0"))->x(), 0);
    // The unit price includes the options. Each group with a choice follows after an empty part,
    // with its title and then its pairs; Extra has nothing ticked and is left out.
    EXPECT_EQ(selectedLine(*dialog), QStringLiteral("피자◈1◈2◈10200◈20400◈◈Size◈Large◈1000◈◈Topping◈Cheese◈500◈Bacon◈700"));
    EXPECT_EQ(boxes.shown().size(), 1);
}

TEST_F(ItemDialogTest, TheOptionDialogsLineNamesTheDefaultChoiceOfASingleChoiceGroup)
{
    const QStringList groups = {QStringLiteral("Y◈Size◈1◈Regular◈0◈Large◈1000")};
    auto dialog = open<frmMenuSelectSubB>(item(QStringLiteral("21"), QStringLiteral("피자"), QStringLiteral("8000"), groups));
    // Nothing was touched, yet the default option appears with its price of 0, so the kitchen side
    // of the line is complete for a single-choice group.
    EXPECT_EQ(selectedLine(*dialog), QStringLiteral("피자◈1◈1◈8000◈8000◈◈Size◈Regular◈0"));
}

TEST_F(ItemDialogTest, GroupsFillPanelsInColumnOrderAndPageInTwo)
{
    // The empty middle column takes no panel: B moves up to the second one and is numbered 2, not
    // 3.
    QStringList columns = {QStringLiteral("N◈A◈0◈a◈1"), QString(), QStringLiteral("N◈B◈0◈b◈2")};
    auto twoGroups = open<frmMenuSelectSubB>(item(QStringLiteral("31"), QStringLiteral("x"), QStringLiteral("100"), columns));
    EXPECT_EQ(text(*twoGroups, QStringLiteral("lbl선택갯수")), QStringLiteral("2"));
    EXPECT_EQ(child<QLabel>(*twoGroups, QStringLiteral("AddMenu_Title_1"))->text(), QStringLiteral("2) B"));
    EXPECT_EQ(twoGroups->findChild<QLabel*>(QStringLiteral("AddMenu_Title_2")), nullptr);
    // The first group has nothing chosen: no part for it, also before the chosen one.
    test::pressNamed(*twoGroups, QStringLiteral("AddMenu_Check1_0"));
    EXPECT_EQ(selectedLine(*twoGroups), QStringLiteral("x◈1◈1◈102◈102◈◈B◈b◈2"));

    columns = {QStringLiteral("N◈A◈0◈a◈1"), QStringLiteral("N◈B◈0◈b◈2"), QStringLiteral("N◈C◈0◈c◈3"),
               QStringLiteral("N◈D◈0◈d◈4")};
    auto fourGroups = open<frmMenuSelectSubB>(item(QStringLiteral("32"), QStringLiteral("x"), QStringLiteral("100"), columns));
    auto* first = child<QWidget>(*fourGroups, QStringLiteral("picList_0"));
    auto* fourth = child<QWidget>(*fourGroups, QStringLiteral("picList_3"));
    // Three groups fit on a page, so the fourth starts at the left edge of the second page while
    // the first moves out to the left.
    test::pressNamed(*fourGroups, QStringLiteral("CmdLabel_2"));
    EXPECT_EQ(first->x(), -690);
    EXPECT_EQ(fourth->x(), 0);
    test::pressNamed(*fourGroups, QStringLiteral("CmdLabel_1"));
    EXPECT_EQ(first->x(), 0);
    // Back from the first page wraps round to the second, so either arrow reaches both pages.
    test::pressNamed(*fourGroups, QStringLiteral("CmdLabel_1"));
    EXPECT_EQ(first->x(), -690);
    test::pressNamed(*fourGroups, QStringLiteral("CmdLabel_0"));
}

TEST_F(ItemDialogTest, EveryOptionOfALongGroupCanBeReachedAndAMinimumAboveTheOptionsIsMetByAll)
{
    // Twelve options, 맛0 to 맛11, priced 0 to 1100, make the group longer than its panel shows at
    // once.
    QString longGroup = QStringLiteral("Y◈맛◈1");
    for (int i = 0; i < 12; ++i)
        longGroup += QStringLiteral("◈맛%1◈%2").arg(i).arg(i * 100);
    auto dialog = open<frmMenuSelectSubB>(item(QStringLiteral("41"), QStringLiteral("x"), QStringLiteral("1000"),
                                               {longGroup, QStringLiteral("N◈소스◈5◈a◈1◈b◈2◈c◈3")}));
    auto* panel = child<QScrollArea>(*dialog, QStringLiteral("picList_0"));
    auto* tenth = child<QRadioButton>(*dialog, QStringLiteral("AddMenu_Option0_9"));
    panel->ensureWidgetVisible(tenth);
    // Taken in the viewport's coordinates, a point inside its rectangle is one the scrolling has
    // really brought into view.
    const QPoint inPanel = tenth->mapTo(panel->viewport(), QPoint(5, 5));
    EXPECT_TRUE(panel->viewport()->rect().contains(inPanel));
    test::press(tenth, Qt::LeftButton, QPoint(5, 18));
    EXPECT_TRUE(tenth->isChecked());
    EXPECT_EQ(child<QLabel>(*dialog, QStringLiteral("AddMenu_Title_1"))->text(), QStringLiteral("2) 소스 (최소: 3개 선택)"));
    for (int i = 0; i < 3; ++i)
        test::pressNamed(*dialog, QStringLiteral("AddMenu_Check1_%1").arg(i));
    EXPECT_TRUE(dialog->selectAllowed());
    // 1000 + 900 + 1 + 2 + 3 gives 1906. The minimum of 5 is met by all three options, as the
    // group could otherwise never be ordered.
    EXPECT_EQ(selectedLine(*dialog), QStringLiteral("x◈1◈1◈1906◈1906◈◈맛◈맛9◈900◈◈소스◈a◈1◈b◈2◈c◈3"));
}

TEST_F(ItemDialogTest, BothFormsShowWholeWithEveryOptionOnItsPage)
{
    auto plain = open<frmMenuSelectSubA>(item(QStringLiteral("11"), QStringLiteral("김밥"), QStringLiteral("3000")));
    test::expectWindowWhole(*plain, child<QWidget>(*plain, QStringLiteral("메뉴이름")),
                            child<QWidget>(*plain, QStringLiteral("CmdLabel_0")), QStringLiteral("item_dialog_plain"));
    test::pressNamed(*plain, QStringLiteral("CmdLabel_0"));

    const QStringList groups = {QStringLiteral("Y◈맵기◈1◈순한맛◈0◈보통◈0◈매운맛◈500"),
                                QStringLiteral("N◈사리 추가◈0◈라면사리◈1500◈햄사리◈2000◈공기밥◈1000"),
                                QStringLiteral("Y◈곁들임◈01◈계란말이◈1000◈김◈500"),
                                QStringLiteral("N◈토핑◈2◈치즈◈1000◈베이컨◈1500◈옥수수◈500◈떡◈500◈만두◈1000◈버섯◈500")};
    auto options = open<frmMenuSelectSubB>(item(QStringLiteral("101"), QStringLiteral("김치찌개"), QStringLiteral("9000"), groups));
    QWidget* name = child<QWidget>(*options, QStringLiteral("메뉴이름"));
    QWidget* close = child<QWidget>(*options, QStringLiteral("CmdLabel_0"));
    test::expectWindowWhole(*options, name, close, QStringLiteral("item_dialog_options"));
    const auto seen = [&](const QString& control) { return bool(test::userCanSee(child<QWidget>(*options, control))); };
    // What the first page must show. The names are put together as AddMenu_, kind, slot, _ and
    // index, for example AddMenu_Option0_2.
    const struct {
        int slot;
        const char* kind;
        int options;
    } shown[] = {{0, "Option", 3}, {1, "Check", 3}, {2, "Check", 2}};
    // The third group is marked Y but writes its minimum as \"01\", and it is expected with check
    // boxes, unlike the first, which is marked Y with a plain 1.
    for (const auto& group : shown) {
        EXPECT_TRUE(test::userCanRead(child<QWidget>(*options, QStringLiteral("AddMenu_Title_%1").arg(group.slot))));
        for (int i = 0; i < group.options; ++i) {
            EXPECT_TRUE(test::userCanRead(child<QWidget>(
                *options, QStringLiteral("AddMenu_%1%2_%3").arg(QLatin1String(group.kind)).arg(group.slot).arg(i))));
            EXPECT_TRUE(test::userCanRead(child<QWidget>(*options, QStringLiteral("AddMenu_Price%1_%2").arg(group.slot).arg(i))));
        }
    }
    EXPECT_FALSE(seen(QStringLiteral("AddMenu_Title_3")));

    test::pressNamed(*options, QStringLiteral("CmdLabel_2"));
    test::expectWindowWhole(*options, name, close, QStringLiteral("item_dialog_options_second_page"));
    EXPECT_FALSE(seen(QStringLiteral("AddMenu_Title_0")));
    EXPECT_TRUE(test::userCanRead(child<QWidget>(*options, QStringLiteral("AddMenu_Title_3"))));
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(seen(QStringLiteral("AddMenu_Check3_%1").arg(i))) << i;
    // Ticked in reverse order on the second page; the line still lists them in the order of the
    // group.
    test::pressNamed(*options, QStringLiteral("AddMenu_Check3_5"));
    test::pressNamed(*options, QStringLiteral("AddMenu_Price3_0"));
    // Turning back hides the fourth group but must keep what was ticked there.
    test::pressNamed(*options, QStringLiteral("CmdLabel_1"));
    test::pressNamed(*options, QStringLiteral("AddMenu_Check2_1"));
    EXPECT_TRUE(options->selectAllowed());
    // 9000 + 500 for 김 + 1000 + 500 gives 11000. 사리 추가 has no choice and no minimum, so it does
    // not appear.
    EXPECT_EQ(selectedLine(*options), QStringLiteral("김치찌개◈1◈1◈11000◈11000◈◈맵기◈순한맛◈0◈◈곁들임◈김◈500◈◈토핑◈치즈◈1000◈버섯◈500"));
}

} // namespace
