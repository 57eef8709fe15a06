/*
 * Checks the item form of the menu page: how a stored row becomes control states, what a reset
 * leaves behind, and how the switches enable or blank the fields that depend on them. Rows are put
 * straight into the session's list, then ClearTEXT() resets the form and LoadTEXT() finds the row
 * by number and fills the controls. LoadTEXT() answers true for a complete load; a value that does
 * not fit its control falls back to a default, the remaining fields still load, and partlyLoaded()
 * reports it. The clock is fixed, so default dates can be compared exactly.
 */
#include "catalogue_fixture.h"

#include "foundation/clock.h"
#include "foundation/grid/grid_widget.h"
#include "foundation/tables/menu_table.h"
#include "testsupport/windows/user_view.h"
#include "testsupport/windows/widget_lookup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <functional>

using namespace tn;
using namespace tn::catalogue;
using tn::test::namedChild;

namespace {

// Lies well away from the 2024 dates stored in the test rows, so a default date cannot pass for a
// loaded one.
const QDate kToday(2026, 12, 15);

// A row that loads completely, with every value kept as text. The cases copy it and change a few
// columns, so a failure points at those columns. Number 7 is also the name of the item's picture
// file, 7.png, in a later test.
MenuRecord baseRow()
{
    MenuRecord row;
    row[MenuCol::Num] = QStringLiteral("7");
    row[MenuCol::Title] = QStringLiteral("비빔밥");
    row[MenuCol::Price] = QStringLiteral("9000");
    row[MenuCol::Category] = QStringLiteral("분류3");
    row[MenuCol::Type] = QStringLiteral("단품");
    // Differs from the reset value 1, so the tests can tell a loaded minimum from a default one.
    row[MenuCol::MenuMin] = QStringLiteral("3");
    row[MenuCol::Round] = QStringLiteral("0");
    row[MenuCol::MaxYN] = QStringLiteral("N");
    // The text maxCountText() gives when the limit is switched off, matching the "N" above.
    row[MenuCol::MaxCount] = QStringLiteral("999999999999999999");
    // Two semicolons make three empty slots, the count the printer combos need; texts with two or
    // four slots leave the first combo blank.
    row[MenuCol::PrintText] = QStringLiteral(";;");
    // Zero is the first entry of the hour and minute lists. The columns are set explicitly, so the
    // cases start from values that fit.
    for (int col : {MenuCol::SoldOutStartHour, MenuCol::SoldOutStartMinute, MenuCol::SoldOutEndHour, MenuCol::SoldOutEndMinute})
        row[col] = QStringLiteral("0");
    for (int col : {MenuCol::TakeoutMenuYN, MenuCol::ReservationMenuYN, MenuCol::WaitMenuYN, MenuCol::DeliveryMenuYN,
                    MenuCol::QRMenuYN})
        row[col] = QStringLiteral("Y");
    return row;
}

// Opens the page at a fixed time and offers helpers that fetch controls by name; session rows are
// replaced by load().
class ItemFormTest : public tn::test::CatalogueTest
{
protected:
    void SetUp() override
    {
        CatalogueTest::SetUp();
        // Set before openPage(), so that the page already sees the fixed day while it is being
        // built.
        Clock::setNowForTest(QDateTime(kToday, QTime(14, 5)));
        openPage();
    }

    // Loads one row into a fresh form, as a tile click does.
    bool load(const MenuRecord& row)
    {
        // The list holds this row alone. ClearTEXT() comes before LoadTEXT() because the cases
        // share one page, and values from the previous case would otherwise remain. The result is
        // LoadTEXT()'s own: false when a value had to fall back or no row matched.
        session().메뉴목록 = {row};
        m_page->ClearTEXT();
        return m_page->LoadTEXT(row[MenuCol::Num]);
    }

    // The controls of the form carrying these names, in this order.
    template <typename T>
    QList<T*> controls(std::initializer_list<const char*> names) const
    {
        // Names are looked up with the type T, so a list of mixed controls has to be asked for as
        // QWidget.
        QList<T*> found;
        for (const char* name : names)
            found << namedChild<T>(*m_page, name);
        return found;
    }

    // The controls that 매진사용 enables and disables as a group. The switch itself is left out, since
    // it has to stay usable while the others are off.
    QList<QWidget*> soldOutControls() const
    {
        return controls<QWidget>({"포장매진", "예약매진", "웨이팅매진", "배달매진", "QR매진", "매진일0", "매진일1",
                                  "매진시0", "매진시1", "매진분0", "매진분1"});
    }

    QStringList gridRows() const
    {
        QStringList rows;
        // Rows count from 1 up to and including maxRows(), and the text stands in column 1; an
        // empty grid gives an empty list.
        for (int r = 1; r <= namedChild<Grid>(*m_page, QStringLiteral("SPR"))->maxRows(); ++r)
            rows << namedChild<Grid>(*m_page, QStringLiteral("SPR"))->text(1, r);
        return rows;
    }
};

} // namespace

TEST_F(ItemFormTest, ClearTextGivesTheNewItemDefaults)
{
    frm메뉴설정& p = *m_page;
    // Selects 분류3, which is also the category of the row loaded next; the reset form must still
    // show it in 대분류.
    tn::test::press(namedChild<QPushButton>(p, QStringLiteral("ssrMenuTitle2")));  // 분류3
    // Fills the form first, so the reset has something to undo: the title 비빔밥, the price 9000 and
    // the minimum 3.
    load(baseRow());
    p.ClearTEXT();
    EXPECT_EQ(namedChild<QLabel>(p, QStringLiteral("AN"))->text(), QString());
    EXPECT_FALSE(namedChild<QCheckBox>(p, QStringLiteral("인분단품0"))->isChecked());
    EXPECT_TRUE(namedChild<QCheckBox>(p, QStringLiteral("인분단품1"))->isChecked());
    // 단품 is the default type, and with it the minimum is locked and goes back to 1.
    EXPECT_FALSE(namedChild<QLineEdit>(p, QStringLiteral("최소갯수"))->isEnabled());
    EXPECT_EQ(namedChild<QLineEdit>(p, QStringLiteral("최소갯수"))->text(), QStringLiteral("1"));
    EXPECT_EQ(namedChild<QComboBox>(p, QStringLiteral("대분류"))->currentText(), QStringLiteral("분류3"));
    for (QLineEdit* box : controls<QLineEdit>({"상품명", "가격", "메뉴구성", "최대수량", "txt이미지"}))
        EXPECT_EQ(box->text(), QString()) << box->objectName().toStdString();
    EXPECT_EQ(namedChild<QPlainTextEdit>(p, QStringLiteral("메뉴설명"))->toPlainText(), QString());
    EXPECT_EQ(namedChild<QComboBox>(p, QStringLiteral("배지설정"))->currentIndex(), 0);
    for (QCheckBox* box : controls<QCheckBox>({"할인적용", "적립적용", "고객요청", "최대수량사용", "면세", "매진사용", "포장매진", "예약매진",
                                               "웨이팅매진", "배달매진", "QR매진"}))
        EXPECT_FALSE(box->isChecked()) << box->objectName().toStdString();
    // The order channels start ticked, unlike the flags above, so a new item can be ordered
    // through them unless the user unticks one.
    for (QCheckBox* box : controls<QCheckBox>({"포장주문", "예약주문", "웨이팅주문", "배달주문", "QR주문"}))
        EXPECT_TRUE(box->isChecked()) << box->objectName().toStdString();
    for (QWidget* control : soldOutControls())
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    EXPECT_FALSE(namedChild<QLineEdit>(p, QStringLiteral("최대수량"))->isEnabled());
    EXPECT_EQ(namedChild<QDateEdit>(p, QStringLiteral("매진일0"))->date(), kToday);
    EXPECT_EQ(namedChild<QDateEdit>(p, QStringLiteral("매진일1"))->date(), kToday);
    // The stored option texts and the grid that displays them are separate, so both must be empty;
    // otherwise a group from the old item could be sent with the new one.
    EXPECT_EQ(p.formValues().옵션그룹, (std::array<QString, 5>{}));
    EXPECT_EQ(namedChild<Grid>(p, QStringLiteral("SPR"))->maxRows(), 0);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(namedChild<QComboBox>(p, QStringLiteral("프린터%1").arg(i))->currentText(), QString()) << i;
    // These buttons are off while no item has been loaded; the picture test further down shows
    // which of them LoadTEXT() switches on.
    for (int button : {9, 10, 12})
        EXPECT_FALSE(namedChild<QPushButton>(p, QStringLiteral("CMD%1").arg(button))->isEnabled()) << button;
}

TEST_F(ItemFormTest, LoadTextFromRowsToControls)
{
    frm메뉴설정& p = *m_page;
    // One load: a change to the base row, the checks after it, and whether the load should be
    // complete. An empty change means the base row as it stands.
    struct Case
    {
        const char* name;
        std::function<void(MenuRecord&)> change;
        std::function<void()> check;
        // Expected result of LoadTEXT(). Cases in which a value falls back set it to false, and
        // partlyLoaded() must then be true.
        bool whole = true;
    };
    const std::vector<Case> cases = {
        {"인분", [](MenuRecord& r) { r[MenuCol::Type] = QStringLiteral("인분"); },
         [&] {
             EXPECT_TRUE(namedChild<QCheckBox>(p, QStringLiteral("인분단품0"))->isChecked());
             EXPECT_FALSE(namedChild<QCheckBox>(p, QStringLiteral("인분단품1"))->isChecked());
             EXPECT_TRUE(namedChild<QLineEdit>(p, QStringLiteral("최소갯수"))->isEnabled());
         }},
        {"단품", {}, [&] {
             EXPECT_TRUE(namedChild<QCheckBox>(p, QStringLiteral("인분단품1"))->isChecked());
             EXPECT_FALSE(namedChild<QLineEdit>(p, QStringLiteral("최소갯수"))->isEnabled());
             // The field is locked for 단품 but still shows the stored 3 and not the reset value 1.
             EXPECT_EQ(namedChild<QLineEdit>(p, QStringLiteral("최소갯수"))->text(), QStringLiteral("3"));
         }},
        {"no type", [](MenuRecord& r) { r[MenuCol::Type] = QString(); },
         [&] {
             // An empty type loads as 단품 and counts as a complete load.
             EXPECT_TRUE(namedChild<QCheckBox>(p, QStringLiteral("인분단품1"))->isChecked());
             EXPECT_EQ(namedChild<QLineEdit>(p, QStringLiteral("최소갯수"))->text(), QStringLiteral("3"));
         }},
        {"flags", [](MenuRecord& r) {
             r[MenuCol::Discount] = QStringLiteral("Y");
             // Lower case on purpose: a box is ticked for "Y" alone, so "y", "N" and an empty text
             // leave it unticked.
             r[MenuCol::Saving] = QStringLiteral("y");
             r[MenuCol::HallCheck] = QStringLiteral("N");
             r[MenuCol::TaxCheck] = QStringLiteral("Y");
             r[MenuCol::ReservationMenuYN] = QString();
         },
         [&] {
             EXPECT_TRUE(namedChild<QCheckBox>(p, QStringLiteral("할인적용"))->isChecked());
             EXPECT_FALSE(namedChild<QCheckBox>(p, QStringLiteral("적립적용"))->isChecked());
             EXPECT_FALSE(namedChild<QCheckBox>(p, QStringLiteral("고객요청"))->isChecked());
             EXPECT_TRUE(namedChild<QCheckBox>(p, QStringLiteral("면세"))->isChecked());
             // This box is ticked after a reset, so an empty column has to untick it actively.
             EXPECT_FALSE(namedChild<QCheckBox>(p, QStringLiteral("예약주문"))->isChecked());
             EXPECT_TRUE(namedChild<QCheckBox>(p, QStringLiteral("포장주문"))->isChecked());
         }},
        {"round 13", [](MenuRecord& r) { r[MenuCol::Round] = QStringLiteral("13"); },
         [&] { EXPECT_EQ(namedChild<QComboBox>(p, QStringLiteral("배지설정"))->currentText(), QStringLiteral("맵기강도 5")); }},
        {"three printers", [](MenuRecord& r) { r[MenuCol::PrintText] = QStringLiteral("주방;바;숯불"); },
         [&] {
             // Three slots fill the three combos in order. The next two cases hold two and four
             // slots: the first combo stays blank, yet the load counts as complete.
             EXPECT_EQ(namedChild<QComboBox>(p, QStringLiteral("프린터0"))->currentText(), QStringLiteral("주방"));
             EXPECT_EQ(namedChild<QComboBox>(p, QStringLiteral("프린터2"))->currentText(), QStringLiteral("숯불"));
         }},
        {"two printers", [](MenuRecord& r) { r[MenuCol::PrintText] = QStringLiteral("주방;바"); },
         [&] { EXPECT_EQ(namedChild<QComboBox>(p, QStringLiteral("프린터0"))->currentText(), QString()); }},
        {"four printers", [](MenuRecord& r) { r[MenuCol::PrintText] = QStringLiteral("a;b;c;d"); },
         [&] { EXPECT_EQ(namedChild<QComboBox>(p, QStringLiteral("프린터0"))->currentText(), QString()); }},
        {"sold out off with stored dates", [](MenuRecord& r) {
             // A start of 09:30 is stored, but the switch column is not "Y", so the form keeps
             // today's date and the first hour and minute.
             r[MenuCol::SoldOutStart] = QStringLiteral("2024-05-01 09:30:00");
             r[MenuCol::SoldOutStartHour] = QStringLiteral("9");
             r[MenuCol::SoldOutStartMinute] = QStringLiteral("3");
         },
         [&] {
             EXPECT_EQ(namedChild<QDateEdit>(p, QStringLiteral("매진일0"))->date(), kToday);
             EXPECT_EQ(namedChild<QComboBox>(p, QStringLiteral("매진시0"))->currentIndex(), 0);
             EXPECT_EQ(namedChild<QComboBox>(p, QStringLiteral("매진분0"))->currentIndex(), 0);
             for (QWidget* control : soldOutControls())
                 EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
         }},
        {"sold out on", [](MenuRecord& r) {
             r[MenuCol::SoldOutYN] = QStringLiteral("Y");
             r[MenuCol::SoldOutWaiting] = QStringLiteral("Y");
             // The date edit takes its day from this text, while hour and minute have columns of
             // their own. Minutes are stored in tens: 5 selects "50분", and hour 21 selects "오후
             // 9시".
             r[MenuCol::SoldOutEnd] = QStringLiteral("2024-05-02 21:50:00");
             r[MenuCol::SoldOutEndHour] = QStringLiteral("21");
             r[MenuCol::SoldOutEndMinute] = QStringLiteral("5");
         },
         [&] {
             // An empty date is no failure: the form shows today and the load stays complete,
             // unlike the unreadable date in the last case.
             EXPECT_EQ(namedChild<QDateEdit>(p, QStringLiteral("매진일0"))->date(), kToday);  // empty SOregdate1
             EXPECT_EQ(namedChild<QDateEdit>(p, QStringLiteral("매진일1"))->date(), QDate(2024, 5, 2));
             EXPECT_EQ(namedChild<QComboBox>(p, QStringLiteral("매진시1"))->currentText(), QStringLiteral("오후 9시"));
             EXPECT_EQ(namedChild<QComboBox>(p, QStringLiteral("매진분1"))->currentText(), QStringLiteral("50분"));
             EXPECT_TRUE(namedChild<QCheckBox>(p, QStringLiteral("웨이팅매진"))->isChecked());
             for (QWidget* control : soldOutControls())
                 EXPECT_TRUE(control->isEnabled()) << control->objectName().toStdString();
         }},
        {"options", [](MenuRecord& r) {
             // A group reads flag, name, minimum, then pairs of title and price, split at ◈. This
             // one has a number before the first </subnum>, a second </subnum> in the title, and a
             // price that is no number.
             r[MenuCol::Add1 + 1] = QStringLiteral("Y◈맵기◈1◈12</subnum>순한맛</subnum>◈2500◈매운맛◈싯가");
             r[MenuCol::Add1 + 3] = QStringLiteral("N◈추가◈0◈달걀◈500");
         },
         [&] {
             // "Y" displays as 필수사용 and "N" as 사용. The title loses its text up to the first
             // </subnum> and keeps the second one. 2500 gets a thousands separator, while 싯가 stays
             // as it is with 원 added. The number in the heading is the column's offset from Add1,
             // here 1 and 3.
             EXPECT_EQ(gridRows(), (QStringList{QStringLiteral("[ 옵션메뉴1 ]"),
                                                QStringLiteral("  ◎ 필수사용  ◎ 맵기  ◎ 최소선택: 1"),
                                                QStringLiteral("  - 순한맛</subnum> : 2,500원"),
                                                QStringLiteral("  - 매운맛 : 싯가원"), QStringLiteral("[ 옵션메뉴3 ]"),
                                                QStringLiteral("  ◎ 사용  ◎ 추가  ◎ 최소선택: 0"),
                                                QStringLiteral("  - 달걀 : 500원")}));
             // The group is kept in its stored form at the same offset, so saving does not depend
             // on the formatted grid text.
             EXPECT_EQ(p.formValues().옵션그룹[3], QStringLiteral("N◈추가◈0◈달걀◈500"));
             // Drawing must be on again once the grid is filled, or the rows would not appear.
             EXPECT_TRUE(namedChild<Grid>(p, QStringLiteral("SPR"))->redraw());
         }},
        {"description", [](MenuRecord& r) { r[MenuCol::InfoText2] = QStringLiteral("첫 줄\r\n둘째 줄"); },
         [&] { EXPECT_EQ(namedChild<QPlainTextEdit>(p, QStringLiteral("메뉴설명"))->toPlainText(),
                         QStringLiteral("첫 줄\n둘째 줄")); }},
        {"round out of its list", [](MenuRecord& r) {
             // One past 13, which an earlier case loads as 맵기강도 5. The badge falls back to the
             // first entry, and the load is reported as partial.
             r[MenuCol::Round] = QStringLiteral("14");
             r[MenuCol::PrintText] = QStringLiteral("주방;;");
         },
         [&] {
             EXPECT_EQ(namedChild<QComboBox>(p, QStringLiteral("배지설정"))->currentIndex(), 0);
             EXPECT_EQ(namedChild<QComboBox>(p, QStringLiteral("프린터0"))->currentText(),
                       QStringLiteral("주방"));  // the fields after it still load
         },
         false},
        {"hour out of its list", [](MenuRecord& r) {
             r[MenuCol::SoldOutYN] = QStringLiteral("Y");
             // Hours run from 0 to 23, so 24 selects the first entry; the minute stored beside it
             // still loads as entry 2.
             r[MenuCol::SoldOutStartHour] = QStringLiteral("24");
             r[MenuCol::SoldOutStartMinute] = QStringLiteral("2");
         },
         [&] {
             EXPECT_EQ(namedChild<QComboBox>(p, QStringLiteral("매진시0"))->currentIndex(), 0);
             EXPECT_EQ(namedChild<QComboBox>(p, QStringLiteral("매진분0"))->currentIndex(), 2);
         },
         false},
        {"minute out of its list", [](MenuRecord& r) {
             r[MenuCol::SoldOutYN] = QStringLiteral("Y");
             // Minutes count in tens from 0 to 5; 6 would stand for 60 and falls back to the first
             // entry.
             r[MenuCol::SoldOutEndMinute] = QStringLiteral("6");
         },
         [&] { EXPECT_EQ(namedChild<QComboBox>(p, QStringLiteral("매진분1"))->currentIndex(), 0); }, false},
        {"no date", [](MenuRecord& r) {
             r[MenuCol::SoldOutYN] = QStringLiteral("Y");
             // Month 13 and day 45 make no date, so today stays in the control and the load is
             // partial.
             r[MenuCol::SoldOutStart] = QStringLiteral("2024-13-45");
         },
         [&] { EXPECT_EQ(namedChild<QDateEdit>(p, QStringLiteral("매진일0"))->date(), kToday); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MenuRecord row = baseRow();
        // The 단품 case has no change, and calling an empty std::function would throw.
        if (c.change)
            c.change(row);
        EXPECT_EQ(load(row), c.whole);
        EXPECT_EQ(p.partlyLoaded(), !c.whole);
        // Number, title and category must be right in each case, including those where another
        // field fell back.
        EXPECT_EQ(namedChild<QLabel>(p, QStringLiteral("AN"))->text(), QStringLiteral("7"));
        EXPECT_EQ(namedChild<QLineEdit>(p, QStringLiteral("상품명"))->text(), QStringLiteral("비빔밥"));
        EXPECT_EQ(namedChild<QComboBox>(p, QStringLiteral("대분류"))->currentText(), QStringLiteral("분류3"));
        c.check();
    }
}

TEST_F(ItemFormTest, ANumberNoRowHoldsKeepsTheResetForm)
{
    frm메뉴설정& p = *m_page;
    // QImage::save() creates no folders, so menu_img has to be there by then; the picture saved
    // next replaces this empty file.
    writeFile(QStringLiteral("menu_img/NoImage.gif"), {});
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // The format is named because save() would otherwise take it from the .gif suffix, and Qt does
    // not write GIF.
    ASSERT_TRUE(picture.save(path(QStringLiteral("menu_img/NoImage.gif")), "PNG"));
    session().메뉴목록 = {baseRow()};
    p.ClearTEXT();
    // The list holds number 7 alone, so 8 finds nothing and the text fields stay as ClearTEXT()
    // left them.
    EXPECT_FALSE(p.LoadTEXT(QStringLiteral("8")));
    EXPECT_EQ(namedChild<QLabel>(p, QStringLiteral("AN"))->text(), QString());
    EXPECT_EQ(namedChild<QLineEdit>(p, QStringLiteral("txt이미지"))->text(), QString());
    EXPECT_EQ(namedChild<QLineEdit>(p, QStringLiteral("상품명"))->text(), QString());
    // Even without a row the placeholder picture is shown, and buttons 9 and 10 come on, as they
    // do for an item that has no picture of its own.
    EXPECT_FALSE(namedChild<QLabel>(p, QStringLiteral("img이미지"))->pixmap().isNull());
    EXPECT_TRUE(namedChild<QPushButton>(p, QStringLiteral("CMD9"))->isEnabled());
    EXPECT_TRUE(namedChild<QPushButton>(p, QStringLiteral("CMD10"))->isEnabled());
    EXPECT_FALSE(namedChild<QPushButton>(p, QStringLiteral("CMD12"))->isEnabled());
    EXPECT_TRUE(readLog().contains(QStringLiteral("E)frm메뉴설정->LoadTEXT")));

    // An item with its own picture: 12 on, 9 and 10 off.
    ASSERT_TRUE(picture.save(path(QStringLiteral("menu_img/7.png")), "PNG"));
    EXPECT_TRUE(p.LoadTEXT(QStringLiteral("7")));
    // The picture is found under the item's number, and the field shows that name without its
    // suffix.
    EXPECT_EQ(namedChild<QLineEdit>(p, QStringLiteral("txt이미지"))->text(), QStringLiteral("7"));
    EXPECT_FALSE(namedChild<QPushButton>(p, QStringLiteral("CMD9"))->isEnabled());
    EXPECT_FALSE(namedChild<QPushButton>(p, QStringLiteral("CMD10"))->isEnabled());
    EXPECT_TRUE(namedChild<QPushButton>(p, QStringLiteral("CMD12"))->isEnabled());
}

TEST_F(ItemFormTest, TheSwitchesKeepTheirFieldsConsistent)
{
    frm메뉴설정& p = *m_page;
    // Blank and zero are no usable limits, so switching the limit on turns both into 1.
    for (const char* typed : {"", "0"}) {
        // The first round leaves the box ticked, so it is unticked here for the press to switch it
        // on again. The text follows afterwards, since switching the limit off may blank the
        // field.
        namedChild<QCheckBox>(p, QStringLiteral("최대수량사용"))->setChecked(false);
        namedChild<QLineEdit>(p, QStringLiteral("최대수량"))->setText(QString::fromUtf8(typed));
        tn::test::press(namedChild<QCheckBox>(p, QStringLiteral("최대수량사용")));
        EXPECT_EQ(namedChild<QLineEdit>(p, QStringLiteral("최대수량"))->text(), QStringLiteral("1"));
        EXPECT_TRUE(namedChild<QLineEdit>(p, QStringLiteral("최대수량"))->isEnabled());
    }
    // The loop ends with the limit on, so the next press switches it off; the 5 must go, leaving
    // the locked field blank.
    namedChild<QLineEdit>(p, QStringLiteral("최대수량"))->setText(QStringLiteral("5"));
    tn::test::press(namedChild<QCheckBox>(p, QStringLiteral("최대수량사용")));
    EXPECT_EQ(namedChild<QLineEdit>(p, QStringLiteral("최대수량"))->text(), QString());
    EXPECT_FALSE(namedChild<QLineEdit>(p, QStringLiteral("최대수량"))->isEnabled());

    tn::test::press(namedChild<QCheckBox>(p, QStringLiteral("매진사용")));
    for (QWidget* control : soldOutControls())
        EXPECT_TRUE(control->isEnabled()) << control->objectName().toStdString();
    // The switch must touch its own group alone; a field outside it stays enabled.
    EXPECT_TRUE(namedChild<QLineEdit>(p, QStringLiteral("상품명"))->isEnabled());
    tn::test::press(namedChild<QCheckBox>(p, QStringLiteral("매진사용")));
    for (QWidget* control : soldOutControls())
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();

    // A click on the ticked box of the pair leaves it ticked; on the other, moves the tick.
    tn::test::press(namedChild<QCheckBox>(p, QStringLiteral("인분단품1")));
    EXPECT_TRUE(namedChild<QCheckBox>(p, QStringLiteral("인분단품1"))->isChecked());
    EXPECT_FALSE(namedChild<QCheckBox>(p, QStringLiteral("인분단품0"))->isChecked());
    tn::test::press(namedChild<QCheckBox>(p, QStringLiteral("인분단품0")));
    EXPECT_TRUE(namedChild<QCheckBox>(p, QStringLiteral("인분단품0"))->isChecked());
    EXPECT_FALSE(namedChild<QCheckBox>(p, QStringLiteral("인분단품1"))->isChecked());
    // The minimum follows the tick: 인분 unlocks it, as loading a row of that type does.
    EXPECT_TRUE(namedChild<QLineEdit>(p, QStringLiteral("최소갯수"))->isEnabled());
}
