/*
 * Drives the points and coupons window through its own widgets and checks what the user sees, what
 * is sent to the service, what is logged and what message boxes say. The fixture seeds the
 * service, and each test opens the window itself, acts on widgets found by object name, then reads
 * the recorded requests. Most checks centre on the coupon page, whose single editor serves both
 * new coupons and edits; the caption of its CMD13 button tells which mode it is in. Where a box is
 * expected, a MessageBoxScript is created before the press that raises it, because it records the
 * texts and supplies the answers.
 */
#include "foundation/service/writes.h"
#include "coupons/coupon/coupon_page_gui.h"
#include "coupons/points_coupons_window.h"
#include "coupons/rewards/first_signup_page_gui.h"
#include "coupons/rewards/recommend_page_gui.h"
#include "coupons/sns/sns_application_page_gui.h"
#include "coupons/sns/sns_event_page_gui.h"

#include "foundation/grid/grid_widget.h"
#include "foundation/settings/app_state.h"
#include "foundation/tables/shared_loaders.h"
#include "foundation/ui/disabled_look_gui.h"
#include "foundation/ui/window_helpers_gui.h"
#include "testsupport/standins/fake_main_window.h"
#include "testsupport/windows/message_box_script.h"
#include "testsupport/service/service_test.h"
#include "testsupport/windows/user_choice.h"
#include "testsupport/windows/user_view.h"
#include "testsupport/windows/widget_lookup.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QHeaderView>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

#include <cstdlib>
#include <memory>

using namespace tn;
using test::namedChild;
using namespace tn::coupons;
using tn::test::namedChild;

namespace {

// Builds one seeded coupon row. The three named values are inserted after the extra fields are
// parsed, so they win if the extra text repeats one of their keys.
QJsonObject coupon(const char* num, const char* name, const char* timeText, const char* extra = "{}")
{
    // Text that is not valid JSON gives an empty object here without an error, so a typo in a
    // row's extra text shows up later as missing fields, not as a parse failure.
    QJsonObject o = QJsonDocument::fromJson(extra).object();
    o.insert(QStringLiteral("num"), QString::fromUtf8(num));
    o.insert(QStringLiteral("couponname"), QString::fromUtf8(name));
    o.insert(QStringLiteral("timeText"), QString::fromUtf8(timeText));
    return o;
}

class PointsCouponsTest : public test::ServiceTest
{
protected:
    // Four coupons and one SNS event, each coupon covering a different validity: 7 days, a date
    // range, the same day and 60 days. Several tests depend on these exact numbers and on the
    // count of four, so a row added here changes their expected values.
    QJsonObject seed() const override
    {
        QJsonArray coupons;
        coupons.append(coupon("11", "생일쿠폰", "7",
                              R"({"discountYN":"Y","discount":"10%","discounText":"생일 할인","USE":"Y"})"));
        // The validity "D" goes with the two dates, which the list shows as a range. This is the
        // one row with editcheck, and it is the coupon the tests use where stopping must be
        // refused.
        coupons.append(coupon("12", "재방문", "D",
                              R"({"savingYN":"Y","saving":"500원","giftYN":"Y","giftText":"음료",)"
                              R"("time1":"2025-03-01","time2":"2025-04-30","editcheck":"X"})"));
        // A validity of "0" is listed as "당일", and USE "N" makes the row read "진행중지". The discount
        // in won also contrasts with the percentage of coupon 11.
        coupons.append(coupon("13", "오픈기념", "0", R"({"discountYN":"Y","discount":"3000원","USE":"N"})"));
        // Sixty days stands for a validity outside the usual choices, which an edit must carry
        // through unchanged.
        coupons.append(coupon("14", "두달쿠폰", "60", R"({"discount":"5%"})"));
        QJsonObject seed;
        seed.insert(QStringLiteral("coupons"), coupons);
        // The event number 77 matches no coupon number, so a request that carried the wrong page's
        // number would be recognisable.
        seed.insert(QStringLiteral("snsEvents"),
                    QJsonDocument::fromJson(R"([{"num":"77","SNSname":"인스타","EventName":"후기"}])").array());
        return seed;
    }

    // The base class goes first because open() needs the session it provides, and the main window
    // exists before the window under test is built.
    void SetUp() override
    {
        test::ServiceTest::SetUp();
        m_main = std::make_unique<test::FakeMainWindow>();
    }

    void TearDown() override
    {
        // Teardown runs in reverse: the window goes while the main window and the service session
        // still exist.
        m_window.reset();
        m_main.reset();
        test::ServiceTest::TearDown();
    }

    // As top button 3 opens it: the flag set, then shown.
    frm포인트쿠폰& open()
    {
        // The assignment builds the new window before it destroys an old one, so a second call in
        // one test would briefly have two alive. The tests call it once each.
        m_window = std::make_unique<frm포인트쿠폰>(session());
        m_window->armFirstActivation();
        m_window->show();
        // EXPECT is used because ASSERT returns without a value and so cannot stand in a function
        // that returns a reference. If the window is not exposed, the test is marked failed but
        // carries on.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
        return *m_window;
    }

    // The coupon of the given grid row opened from its "→" cell.
    void openCoupon(int row)
    {
        // Column 8 holds the arrow, the cell that loads a record into the editor.
        tn::test::pressCell(*namedChild<Grid>(m_window->coupons(), "SPR2"), 8, row);
        // The caption "수 정" shows that the editor is in edit mode; for a new coupon it is "등 록". A
        // failed ASSERT leaves only this helper, so the calling test still runs on to its next
        // line.
        ASSERT_EQ(namedChild<PageButton>(m_window->coupons(), "CMD13")->text(), QStringLiteral("수 정"));
    }

    // Finds a coupon by its number in hidden column 1, so that tests need not rely on the list's
    // order. Rows count from 1.
    int rowOf(const QString& num) const
    {
        for (int row = 1; row <= namedChild<Grid>(m_window->coupons(), "SPR2")->maxRows(); ++row)
            if (namedChild<Grid>(m_window->coupons(), "SPR2")->text(1, row) == num)
                return row;
        // Row 0 is the header, so a missing coupon leads the caller to compare header text and
        // fail there.
        return 0;
    }

    std::unique_ptr<test::FakeMainWindow> m_main;
    // Null until open() is called; rowOf() and openCoupon() dereference it, so they must come
    // after open().
    std::unique_ptr<frm포인트쿠폰> m_window;
};

TEST_F(PointsCouponsTest, OpensOnTheCouponTabWithItsList)
{
    frm포인트쿠폰& w = open();
    EXPECT_EQ(m_main->work, QStringLiteral("[ 포인트/쿠폰 - 쿠폰 설정 ]"));
    // The choosers' table at the load, then the list of the tab.
    EXPECT_EQ(requestsTo("/vbPHP/couponload.php").size(), 2u);
    ASSERT_EQ(namedChild<Grid>(w.coupons(), "SPR2")->maxRows(), 4);
    EXPECT_EQ(namedChild<Grid>(w.coupons(), "SPR2")->text(2, 1), QStringLiteral("생일쿠폰"));
    // Exactly one page frame may be visible, and index 3 is the coupon tab.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(namedChild<QWidget>(w, QStringLiteral("picFrame%1").arg(i))->isVisible(), i == 3) << i;
    EXPECT_FALSE(namedChild<WaitPicture>(w, QStringLiteral("picWait"))->isVisible());
    // Four choosers on three other pages offer the same coupons. The count of 4 includes coupon
    // 13, so a stopped coupon is still listed in them.
    for (QComboBox* chooser : {namedChild<QComboBox>(w.snsEvents(), "cob쿠폰"),
                               namedChild<QComboBox>(w.recommendation(), "cob추천인_쿠폰"),
                               namedChild<QComboBox>(w.recommendation(), "cob피추천인_쿠폰"),
                               namedChild<QComboBox>(w.firstSignup(), "cobE쿠폰")}) {
        EXPECT_EQ(chooser->count(), 4);
        EXPECT_EQ(chooser->currentIndex(), 0);
    }
    EXPECT_EQ(namedChild<QComboBox>(w.snsApplications(), "cobKind")->currentText(), QStringLiteral("대기+처리중"));
    EXPECT_TRUE(readLog().contains(QStringLiteral("  [frm포인트쿠폰→Form_Activate] Enter")));

    // The tab already shown loads again; another activation leaves the page as it is.
    tn::test::press(namedChild<QPushButton>(w, QStringLiteral("CMD3")));
    // Two requests came from opening and one from pressing the tab that was already shown, which
    // makes three.
    EXPECT_EQ(requestsTo("/vbPHP/couponload.php").size(), 3u);
    EXPECT_TRUE(namedChild<QPushButton>(w, QStringLiteral("CMD3"))->isEnabled());
    // Called directly to stand for a later activation. The count must stay at three, because only
    // the first activation after the flag was set loads the page.
    w.Form_Activate();
    EXPECT_EQ(requestsTo("/vbPHP/couponload.php").size(), 3u);

    tn::test::press(namedChild<QPushButton>(w, QStringLiteral("CMD0")));
    EXPECT_EQ(m_main->work, QStringLiteral("[ 포인트/쿠폰 - SNS 이벤트 ]"));
    EXPECT_TRUE(namedChild<QWidget>(w, QStringLiteral("picFrame0"))->isVisible());
    EXPECT_FALSE(namedChild<QWidget>(w, QStringLiteral("picFrame3"))->isVisible());

    // Once the page has loaded, the applications' state filter hears a choice: it lists them again.
    tn::test::press(namedChild<QPushButton>(w, QStringLiteral("CMD1")));
    // The count is taken after the tab has loaded its own list, so the difference of one below
    // belongs to the filter choice alone.
    const size_t listed = requestsTo("/Admin/snsorderLoad.php").size();
    tn::test::chooseWithKeys(namedChild<QComboBox>(w.snsApplications(), "cobKind"), 1);
    EXPECT_EQ(requestsTo("/Admin/snsorderLoad.php").size(), listed + 1);
}

TEST_F(PointsCouponsTest, TheDisabledDeleteButtonOnlyLogsItsClick)
{
    frm포인트쿠폰& w = open();
    ASSERT_FALSE(namedChild<PageButton>(w.coupons(), "CMD14")->isEnabled());
    // The length of the log before the call; cutting the log there leaves just the text this click
    // wrote.
    const qsizetype before = readLog().size();
    w.coupons().CMD_Click(14); // the dispatcher's own guard: a disabled button takes no press
    // Everything up to the first "]" is dropped, which removes the prefix, and the rest must match
    // in full. A second log line would therefore fail the comparison, which is how the test shows
    // that the click did nothing more.
    EXPECT_EQ(readLog().mid(before).trimmed().section(QLatin1Char(']'), 1),
              QStringLiteral("CMD_Click Start CMD(14).Enabled := False"));
    EXPECT_FALSE(namedChild<PageButton>(w.coupons(), "CMD14")->isEnabled());
}

// A disabled button looks as disabled buttons do in the other windows: a grey caption on a
// light grey fill; the enabled ones stay blue.
TEST_F(PointsCouponsTest, ADisabledButtonLooksDisabled)
{
    frm포인트쿠폰& w = open();
    tn::test::press(namedChild<QPushButton>(w, QStringLiteral("CMD3")));
    ASSERT_FALSE(namedChild<PageButton>(w.coupons(), "CMD14")->isEnabled());
    ASSERT_TRUE(namedChild<PageButton>(w.coupons(), "CMD14")->isVisible());
    // Counts the enabled buttons met, so the loop cannot pass without having compared at least one
    // of them.
    int enabled = 0;
    // The search goes through the pages of every tab, so buttons on hidden pages have to be
    // skipped before their painted look is read.
    for (PageButton* button : w.findChildren<PageButton*>()) {
        if (!button->isVisible())
            continue;
        SCOPED_TRACE(button->objectName().toStdString() + " " + button->text().toStdString());
        const QColor fill = tn::test::shownBackground(button);
        if (button->isEnabled()) {
            EXPECT_NE(fill, kDisabledFill);
            ++enabled;
        } else {
            EXPECT_EQ(fill, kDisabledFill);
            const QImage grab = button->grab().toImage();
            bool greyCaption = false;
            for (int y = 0; y < grab.height() && !greyCaption; ++y)
                for (int x = 0; x < grab.width() && !greyCaption; ++x)
                {
                    const QColor c = grab.pixelColor(x, y);
                    // Sums the differences of the three colour channels instead of asking for an
                    // exact match, since smoothed text blends the caption colour with the fill. A
                    // pixel off by 13 in each channel gives 39 and counts as grey; 14 in each
                    // gives 42 and does not.
                    greyCaption = std::abs(c.red() - kDisabledCaption.red()) + std::abs(c.green() - kDisabledCaption.green())
                                      + std::abs(c.blue() - kDisabledCaption.blue())
                                  < 40;
                }
            EXPECT_TRUE(greyCaption) << "the caption is drawn grey";
        }
    }
    EXPECT_GT(enabled, 0);
    tn::test::saveGrab(w, QStringLiteral("frm포인트쿠폰_disabled_delete"));
}

// Presses Return in nine multi-line boxes and in three other controls. In the nine, focus stays
// and a line break appears; in the others, focus must leave the control.
TEST_F(PointsCouponsTest, EnterMakesANewLineOnlyInTheNineBoxes)
{
    frm포인트쿠폰& w = open();
    // Each row gives the tab to open first, the control and whether Return makes a new line there.
    // The last row is a multi-line box too, so the behaviour depends on the particular box and not
    // on the widget's class.
    const struct {
        int tab;
        QWidget* control;
        bool newLine;
    } cases[] = {
        {0, namedChild<QPlainTextEdit>(w.snsEvents(), "txt키워드"), true},
        {0, namedChild<QPlainTextEdit>(w.snsEvents(), "txt참여방법"), true},
        {0, namedChild<QPlainTextEdit>(w.snsEvents(), "txt기타사항"), true},
        {0, namedChild<QPlainTextEdit>(w.snsEvents(), "txt평가방법"), true},
        {1, namedChild<QPlainTextEdit>(w.snsApplications(), "txt요청사항"), true},
        {1, namedChild<QPlainTextEdit>(w.snsApplications(), "txt혜택"), true},
        {1, namedChild<QPlainTextEdit>(w.snsApplications(), "txt전달사항"), true},
        {2, namedChild<QPlainTextEdit>(w.recommendation(), "txt추천인_혜택"), true},
        {2, namedChild<QPlainTextEdit>(w.recommendation(), "txt피추천인_혜택"), true},
        {0, namedChild<QLineEdit>(w.snsEvents(), "txtSNS명"), false},
        {3, namedChild<Grid>(w.coupons(), "SPR2")->view(), false},
        {1, namedChild<QPlainTextEdit>(w.snsApplications(), "txt완료_전달사항"), false},
    };
    // A widget reports focus only while its window is active, so without this the waits below
    // could time out.
    w.activateWindow();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control->objectName().toStdString());
        tn::test::press(namedChild<QPushButton>(w, QStringLiteral("CMD%1").arg(c.tab)));
        // Some of the boxes sit in these two frames, and a hidden widget cannot take focus, so
        // both are shown before focus is set.
        namedChild<QFrame>(w.snsApplications(), "fr처리")->show();
        namedChild<QFrame>(w.snsApplications(), "fr완료")->show();
        c.control->setFocus();
        // Focus can arrive after the call that asks for it, once the window system has activated
        // the window, so the test waits for it before sending the key.
        ASSERT_TRUE(QTest::qWaitFor([&] { return c.control->hasFocus(); }));
        QTest::keyClick(c.control, Qt::Key_Return);
        EXPECT_EQ(c.control->hasFocus(), c.newLine);
        // The cast is null for the line edit and the grid view, which have no multi-line text to
        // compare. The expected text is a lone line break because the boxes start empty.
        if (auto* box = qobject_cast<QPlainTextEdit*>(c.control)) {
            EXPECT_EQ(box->toPlainText(), c.newLine ? QStringLiteral("\n") : QString());
        }
    }
}

TEST_F(PointsCouponsTest, GridsHaveTheirRowsAndOnlyTheArrowOpensARecord)
{
    frm포인트쿠폰& w = open();
    Grid* grid = namedChild<Grid>(w.coupons(), "SPR2");
    EXPECT_EQ(grid->rowHeight(1), 40);
    EXPECT_EQ(grid->view()->horizontalHeader()->height(), 25);
    EXPECT_TRUE(grid->isColHidden(1));

    // Column 2 is the name: pressing it selects the row but must leave the editor empty, in new
    // mode and with no record requested.
    tn::test::pressCell(*grid, 2, 2);
    EXPECT_EQ(grid->selectedRow(), 2);
    EXPECT_TRUE(namedChild<QLineEdit>(w.coupons(), "txtA쿠폰명")->text().isEmpty());
    EXPECT_EQ(namedChild<PageButton>(w.coupons(), "CMD13")->text(), QStringLiteral("등 록"));
    EXPECT_TRUE(requestsTo("/vbPHP/couponload3.php").empty());

    openCoupon(2);
    EXPECT_EQ(requestsTo("/vbPHP/couponload3.php").back().field(QStringLiteral("numt")), QStringLiteral("12"));
    // Remembered so that the presses on a row number and a header cell can be shown to leave the
    // opened coupon alone.
    const QString opened = namedChild<QLineEdit>(w.coupons(), "txtA쿠폰명")->text();
    EXPECT_FALSE(opened.isEmpty());
    tn::test::pressCell(*grid, 0, 1);  // a row number
    tn::test::pressCell(*grid, 8, 0);  // a header cell
    EXPECT_EQ(namedChild<QLineEdit>(w.coupons(), "txtA쿠폰명")->text(), opened);
    EXPECT_EQ(requestsTo("/vbPHP/couponload3.php").size(), 1u);

    // Header cells from column 2 on are blue with white text; the corner keeps the preset.
    const QImage shot = grid->grab().toImage();
    // The cell's rectangle is relative to the widget that draws it, while the picture is of the
    // whole grid, so the rectangle is moved by that widget's offset before pixels are read.
    const QPoint origin = grid->cellArea(2, 0).widget->mapTo(grid, QPoint(0, 0));
    const QRect header = grid->cellArea(2, 0).rect.translated(origin);
    // Three pixels in from the corner keeps the sample on the fill, away from the cell's border
    // and its centred line of text.
    EXPECT_EQ(QColor(shot.pixel(header.left() + 3, header.top() + 3)), kPageBlue);
    bool white = false;
    // Scans the middle line of the header cell for a bright pixel of the caption. Reading the red
    // channel can tell text from background only while the red of kPageBlue is 200 or less.
    for (int x = header.left(); x < header.right(); ++x)
        white = white || QColor(shot.pixel(x, header.center().y())).red() > 200;
    EXPECT_TRUE(white);
    EXPECT_EQ(QColor(shot.pixel(3, 3)), grid->colours().headerBack);
}

// Follows stored values into the list and then into the editor. "10%" must split into the number
// 10 and unit index 1, and "3000원" into 3000 and unit index 0.
TEST_F(PointsCouponsTest, TheListShowsTheValidityAndOpensRatesAndAmounts)
{
    frm포인트쿠폰& w = open();
    Grid* grid = namedChild<Grid>(w.coupons(), "SPR2");
    // Both dates are shortened to two-digit years and put on two lines, so 2025-03-01 becomes
    // 25.03.01.
    EXPECT_EQ(grid->text(7, rowOf(QStringLiteral("12"))), QStringLiteral("25.03.01 ~\r\n25.04.30"));
    EXPECT_EQ(grid->text(7, rowOf(QStringLiteral("13"))), QStringLiteral("당일"));
    EXPECT_EQ(grid->text(7, rowOf(QStringLiteral("14"))), QStringLiteral("60일간"));
    EXPECT_EQ(grid->text(3, rowOf(QStringLiteral("13"))), QStringLiteral("진행중지"));

    openCoupon(rowOf(QStringLiteral("11")));
    EXPECT_EQ(namedChild<QLineEdit>(w.coupons(), "txtA쿠폰명")->text(), QStringLiteral("생일쿠폰"));
    EXPECT_TRUE(namedChild<QCheckBox>(w.coupons(), "chkA할인적용")->isChecked());
    EXPECT_EQ(namedChild<QComboBox>(w.coupons(), "cobA할인")->currentIndex(), 1);
    EXPECT_EQ(namedChild<QLabel>(w.coupons(), "lblA할인")->text(), QStringLiteral("%"));
    EXPECT_EQ(namedChild<QLineEdit>(w.coupons(), "txtA할인")->text(), QStringLiteral("10"));
    EXPECT_EQ(namedChild<QLineEdit>(w.coupons(), "txtA할인메모")->text(), QStringLiteral("생일 할인"));
    EXPECT_EQ(namedChild<QComboBox>(w.coupons(), "cobA사용기한")->currentText(), QStringLiteral("7일"));
    EXPECT_EQ(requestsTo("/vbPHP/couponload3.php").back().field(QStringLiteral("numt")), QStringLiteral("11"));

    // Opened straight after a percentage coupon, so this also shows that the unit, its label and
    // the validity are set afresh and do not linger from the last record.
    openCoupon(rowOf(QStringLiteral("13")));
    EXPECT_EQ(namedChild<QComboBox>(w.coupons(), "cobA할인")->currentIndex(), 0);
    EXPECT_EQ(namedChild<QLabel>(w.coupons(), "lblA할인")->text(), QStringLiteral("원"));
    EXPECT_EQ(namedChild<QLineEdit>(w.coupons(), "txtA할인")->text(), QStringLiteral("3000"));
    EXPECT_TRUE(namedChild<QRadioButton>(w.coupons(), "optA진행중지")->isChecked());
    EXPECT_EQ(namedChild<QComboBox>(w.coupons(), "cobA사용기한")->currentIndex(), 0);

    openCoupon(rowOf(QStringLiteral("12")));
    EXPECT_EQ(namedChild<QComboBox>(w.coupons(), "cobA사용기한")->currentText(), QStringLiteral("날짜선택"));
    // The two date boxes can be used here because the validity is "날짜선택".
    EXPECT_TRUE(namedChild<QDateEdit>(w.coupons(), "기간A1")->isEnabled());
    EXPECT_EQ(namedChild<QDateEdit>(w.coupons(), "기간A1")->date(), QDate(2025, 3, 1));
    EXPECT_EQ(namedChild<QDateEdit>(w.coupons(), "기간A2")->date(), QDate(2025, 4, 30));
    EXPECT_EQ(namedChild<QLineEdit>(w.coupons(), "txtA적립")->text(), QStringLiteral("500"));
    EXPECT_TRUE(namedChild<QCheckBox>(w.coupons(), "chkA상품증정")->isChecked());
    // An SNS event pays this coupon out: it cannot be stopped.
    test::MessageBoxScript boxes;
    namedChild<QRadioButton>(w.coupons(), "optA진행중지")->setChecked(true);
    tn::test::press(namedChild<PageButton>(w.coupons(), "CMD13"));
    EXPECT_TRUE(boxes.sawText(QStringLiteral("해당 쿠폰을 지급하는 SNS 이벤트가 있습니다."))) << boxes.texts().join(u'|').toStdString();
    EXPECT_TRUE(requestsTo("/program/CouponOrderEdit.php").empty());
}

TEST_F(PointsCouponsTest, ANewCouponIsWrittenInOrderAndTheChoosersAreRefilled)
{
    test::MessageBoxScript boxes;
    frm포인트쿠폰& w = open();
    // Every chooser is moved off the first coupon, because otherwise the final check for index 0
    // would pass even if nothing had been refilled.
    for (QComboBox* chooser : {namedChild<QComboBox>(w.snsEvents(), "cob쿠폰"),
                               namedChild<QComboBox>(w.recommendation(), "cob추천인_쿠폰"),
                               namedChild<QComboBox>(w.recommendation(), "cob피추천인_쿠폰"),
                               namedChild<QComboBox>(w.firstSignup(), "cobE쿠폰")})
        chooser->setCurrentIndex(2);
    tn::test::press(namedChild<PageButton>(w.coupons(), "CMD12"));
    // The focus check is waived when the window is not active, since no widget can report focus
    // then.
    EXPECT_TRUE(namedChild<QLineEdit>(w.coupons(), "txtA쿠폰명")->hasFocus() || !w.isActiveWindow());
    // The line break in the name must reach the service as a space: "봄 맞이".
    namedChild<QLineEdit>(w.coupons(), "txtA쿠폰명")->setText(QStringLiteral("봄\n맞이"));
    namedChild<QCheckBox>(w.coupons(), "chkA적립적용")->setChecked(true);
    tn::test::chooseWithKeys(namedChild<QComboBox>(w.coupons(), "cobA적립"), 1);
    // Set after the unit was chosen, because changing the unit puts the amount back to "0".
    namedChild<QLineEdit>(w.coupons(), "txtA적립")->setText(QStringLiteral("3"));
    // An emptied amount is sent as zero with its unit, "0원", and not as an empty field.
    namedChild<QLineEdit>(w.coupons(), "txtA할인")->clear();
    tn::test::press(namedChild<PageButton>(w.coupons(), "CMD13"));

    const auto writes = requestsTo("/program/CouponOrder.php");
    ASSERT_EQ(writes.size(), 1u);
    // The whole key list is compared in order, so a field that is added, dropped or moved fails
    // the test. A new coupon has no numt.
    EXPECT_EQ(writes[0].keys(), (QStringList {"ID", "PassWord", "couponname", "discountYN", "discount", "discountText",
                                              "savingYN", "saving", "giftYN", "giftText", "timeText", "time1", "time2",
                                              "USE"}));
    EXPECT_EQ(writes[0].field(QStringLiteral("couponname")), QStringLiteral("봄 맞이"));
    EXPECT_EQ(writes[0].field(QStringLiteral("discount")), QStringLiteral("0원"));
    EXPECT_EQ(writes[0].field(QStringLiteral("saving")), QStringLiteral("3%"));
    EXPECT_EQ(writes[0].field(QStringLiteral("timeText")), QStringLiteral("0"));
    EXPECT_TRUE(writes[0].field(QStringLiteral("time1")).isEmpty());
    EXPECT_EQ(boxes.texts(), (QStringList {QStringLiteral("쿠폰을 등록하시겠습니까?"), QStringLiteral("등록완료!")}));

    // Cleared, the list and the shared table reloaded, every chooser on the first coupon.
    EXPECT_TRUE(namedChild<QLineEdit>(w.coupons(), "txtA쿠폰명")->text().isEmpty());
    // The four seeded coupons and the new one. The shared table and the four choosers must reach
    // the same count, which shows that they were reloaded after the write.
    EXPECT_EQ(namedChild<Grid>(w.coupons(), "SPR2")->maxRows(), 5);
    EXPECT_EQ(session().쿠폰목록.rows.size(), 5);
    for (QComboBox* chooser : {namedChild<QComboBox>(w.snsEvents(), "cob쿠폰"),
                               namedChild<QComboBox>(w.recommendation(), "cob추천인_쿠폰"),
                               namedChild<QComboBox>(w.recommendation(), "cob피추천인_쿠폰"),
                               namedChild<QComboBox>(w.firstSignup(), "cobE쿠폰")}) {
        EXPECT_EQ(chooser->count(), 5);
        EXPECT_EQ(chooser->currentIndex(), 0);
    }
}

// Edits the 60-day coupon after a detour to another page, then checks that its number and its
// validity survived.
TEST_F(PointsCouponsTest, AnEditSendsItsNumberFirstAndKeepsAnUnusualValidity)
{
    test::MessageBoxScript boxes;
    frm포인트쿠폰& w = open();
    openCoupon(rowOf(QStringLiteral("14")));
    // The list says "60일간" for the same value, while the editor's chooser says "60일".
    EXPECT_EQ(namedChild<QComboBox>(w.coupons(), "cobA사용기한")->currentText(), QStringLiteral("60일"));
    // A click in another page's grid does not change the coupon the editor writes.
    tn::test::press(namedChild<QPushButton>(w, QStringLiteral("CMD0")));
    ASSERT_EQ(namedChild<Grid>(w.snsEvents(), "SPR0")->text(1, 1), QStringLiteral("77"));
    // This press loads event 77. If the pages shared one current number, the write below would
    // carry 77 where 14 is expected.
    tn::test::pressCell(*namedChild<Grid>(w.snsEvents(), "SPR0"), 3, 1);
    EXPECT_EQ(requestsTo("/program/SNSLoading.php").back().field(QStringLiteral("numt")), QStringLiteral("77"));
    tn::test::press(namedChild<QPushButton>(w, QStringLiteral("CMD3")));
    namedChild<QLineEdit>(w.coupons(), "txtA쿠폰명")->setText(QStringLiteral("두 달 쿠폰"));
    tn::test::press(namedChild<PageButton>(w.coupons(), "CMD13"));

    const auto writes = requestsTo("/program/CouponOrderEdit.php");
    ASSERT_EQ(writes.size(), 1u);
    // On an edit, numt stands between the login fields and the coupon fields; in the request for a
    // new coupon that place is empty.
    EXPECT_EQ(writes[0].keys().mid(0, 4), (QStringList {"ID", "PassWord", "numt", "couponname"}));
    EXPECT_EQ(writes[0].field(QStringLiteral("numt")), QStringLiteral("14"));
    EXPECT_EQ(writes[0].field(QStringLiteral("timeText")), QStringLiteral("60"));
    EXPECT_EQ(writes[0].field(QStringLiteral("discount")), QStringLiteral("5%"));
    EXPECT_TRUE(boxes.sawText(QStringLiteral("수정완료!")));
    // Back to five entries after the save, so the entry for 60 days does not stay in the chooser
    // for the next coupon.
    EXPECT_EQ(namedChild<QComboBox>(w.coupons(), "cobA사용기한")->count(), 5);
    EXPECT_EQ(namedChild<PageButton>(w.coupons(), "CMD13")->text(), QStringLiteral("등 록"));
    EXPECT_EQ(namedChild<Grid>(w.coupons(), "SPR2")->text(2, rowOf(QStringLiteral("14"))), QStringLiteral("두 달 쿠폰"));
    EXPECT_EQ(namedChild<Grid>(w.coupons(), "SPR2")->text(7, rowOf(QStringLiteral("14"))), QStringLiteral("60일간"));
}

// Runs one editor through a refusal, a declined question, failed writes, a write with an unknown
// result and an empty name. The steps build on each other, since each starts from the state the
// one before left.
TEST_F(PointsCouponsTest, RefusalsDeclinesAndFailuresKeepWhatWasTyped)
{
    test::MessageBoxScript boxes;
    frm포인트쿠폰& w = open();

    // A coupon that an event pays out cannot be stopped.
    openCoupon(rowOf(QStringLiteral("12")));
    // The name is changed first, so that a form reloaded from the service would show the old name
    // and be noticed.
    namedChild<QLineEdit>(w.coupons(), "txtA쿠폰명")->setText(QStringLiteral("재방문 새이름"));
    namedChild<QRadioButton>(w.coupons(), "optA진행중지")->setChecked(true);
    tn::test::press(namedChild<PageButton>(w.coupons(), "CMD13"));
    EXPECT_EQ(boxes.texts(), QStringList {QStringLiteral("해당 쿠폰을 지급하는 SNS 이벤트가 있습니다.\n"
                                                         "수정하시려면 해당 이벤트에서 쿠폰을 제거하세요.")});
    EXPECT_TRUE(requestsTo("/program/CouponOrderEdit.php").empty());
    EXPECT_EQ(namedChild<QLineEdit>(w.coupons(), "txtA쿠폰명")->text(), QStringLiteral("재방문 새이름"));
    EXPECT_EQ(namedChild<PageButton>(w.coupons(), "CMD13")->text(), QStringLiteral("수 정"));

    // No at the question.
    boxes.clear();
    namedChild<QRadioButton>(w.coupons(), "optA진행중")->setChecked(true);
    // Prepares the answer before the press, because the question is raised and answered while the
    // press is still running.
    boxes.answerNext(MsgAnswer::No);
    tn::test::press(namedChild<PageButton>(w.coupons(), "CMD13"));
    EXPECT_TRUE(requestsTo("/program/CouponOrderEdit.php").empty());
    EXPECT_EQ(namedChild<QLineEdit>(w.coupons(), "txtA쿠폰명")->text(), QStringLiteral("재방문 새이름"));

    // A write the service did not take.
    for (const shop::Fault fault : {shop::Fault::EmptyBody, shop::Fault::Refusal}) {
        // Both faults must look the same to the user. As the editor stays in edit mode after the
        // first failure, the second pass can press the same button again.
        boxes.clear();
        // Emptying the record makes the count of one belong to this pass alone.
        service().clearRequests();
        service().setFault("/program/CouponOrderEdit.php", fault);
        tn::test::press(namedChild<PageButton>(w.coupons(), "CMD13"));
        EXPECT_EQ(requestsTo("/program/CouponOrderEdit.php").size(), 1u);
        // Only the last text is compared, because the question whether to save comes before the
        // failure message.
        EXPECT_EQ(boxes.texts().last(), QStringLiteral("실패! 잠시후 다시 시도해주세요."));
        EXPECT_EQ(namedChild<QLineEdit>(w.coupons(), "txtA쿠폰명")->text(), QStringLiteral("재방문 새이름"));
        EXPECT_EQ(namedChild<PageButton>(w.coupons(), "CMD13")->text(), QStringLiteral("수 정"));
    }

    // A write that may have been taken says so, and the page reads its list again as after a
    // save: the coupon is not sent twice.
    boxes.clear();
    service().clearRequests();
    // The answer comes with an error status, so the page cannot tell whether the coupon was
    // stored. This is why the expected message differs from that of a plain failure.
    service().setFault("/program/CouponOrderEdit.php", shop::Fault::Status500WithAnswer);
    tn::test::press(namedChild<PageButton>(w.coupons(), "CMD13"));
    EXPECT_EQ(requestsTo("/program/CouponOrderEdit.php").size(), 1u);
    EXPECT_TRUE(boxes.texts().contains(writeUnknownMessage())) << boxes.texts().join(u'|').toStdString();
    EXPECT_FALSE(requestsTo("/vbPHP/couponload.php").empty());
    service().clearFaults();

    // An empty name is refused before anything else.
    boxes.clear();
    namedChild<QLineEdit>(w.coupons(), "txtA쿠폰명")->clear();
    // A second field is filled in to show that the refusal over the name does not clear the rest
    // of the form.
    namedChild<QLineEdit>(w.coupons(), "txtA할인메모")->setText(QStringLiteral("메모"));
    tn::test::press(namedChild<PageButton>(w.coupons(), "CMD13"));
    EXPECT_EQ(boxes.texts(), QStringList {QStringLiteral("쿠폰명은 필수 입력 입니다!")});
    EXPECT_EQ(namedChild<QLineEdit>(w.coupons(), "txtA할인메모")->text(), QStringLiteral("메모"));
}

TEST_F(PointsCouponsTest, ARateOutsideZeroToAHundredIsRefusedAndNothingSent)
{
    test::MessageBoxScript boxes;
    frm포인트쿠폰& w = open();
    tn::test::press(namedChild<PageButton>(w.coupons(), "CMD12"));
    namedChild<QLineEdit>(w.coupons(), "txtA쿠폰명")->setText(QStringLiteral("가을 쿠폰"));
    // The discount and the saving have separate boxes and unit choosers, so the same values are
    // tried on both.
    for (const bool saving : {false, true}) {
        QComboBox* unit = saving ? namedChild<QComboBox>(w.coupons(), "cobA적립") : namedChild<QComboBox>(w.coupons(), "cobA할인");
        QLineEdit* amount = saving ? namedChild<QLineEdit>(w.coupons(), "txtA적립") : namedChild<QLineEdit>(w.coupons(), "txtA할인");
        QLineEdit* other = saving ? namedChild<QLineEdit>(w.coupons(), "txtA할인") : namedChild<QLineEdit>(w.coupons(), "txtA적립");
        // The other amount is emptied so that the refusal can come only from the box being tested.
        other->clear();
        // Unit index 1 is percent. It is chosen before the amount is set, because a change of unit
        // overwrites the amount.
        tn::test::chooseWithKeys(unit, 1);
        // Two values above the range, with 101 just past its end, one below it, and one that is
        // not a whole number. They are set directly, which bypasses the filter on typed keys, so
        // the check made on saving has to catch them.
        for (const char* typed : {"150", "-1", "2.5", "101"}) {
            SCOPED_TRACE(std::string(saving ? "적립 " : "할인 ") + typed);
            boxes.clear();
            amount->setText(QString::fromUtf8(typed));
            tn::test::press(namedChild<PageButton>(w.coupons(), "CMD13"));
            EXPECT_EQ(boxes.texts(), QStringList {QStringLiteral("할인율/적립율은 0에서 100 사이의 숫자로 입력해주세요!")});
            EXPECT_EQ(amount->text(), QString::fromUtf8(typed));
            // The refused value is left selected in full, so the user's next typing replaces it.
            EXPECT_EQ(amount->selectedText(), QString::fromUtf8(typed));
            EXPECT_EQ(namedChild<QLineEdit>(w.coupons(), "txtA쿠폰명")->text(), QStringLiteral("가을 쿠폰"));
        }
        amount->clear();
        // Back to won, so that this box, now emptied, is not judged as a rate while the other one
        // is tested.
        tn::test::chooseWithKeys(unit, 0);
    }
    EXPECT_TRUE(requestsTo("/program/CouponOrder.php").empty());

    // 100 % is a rate, 150 won an amount.
    boxes.answerNext(MsgAnswer::Yes);
    tn::test::chooseWithKeys(namedChild<QComboBox>(w.coupons(), "cobA할인"), 1);
    namedChild<QLineEdit>(w.coupons(), "txtA할인")->setText(QStringLiteral("100"));
    // The saving is still in won, so 150 goes through here although it was refused as a rate
    // above.
    namedChild<QLineEdit>(w.coupons(), "txtA적립")->setText(QStringLiteral("150"));
    tn::test::press(namedChild<PageButton>(w.coupons(), "CMD13"));
    const auto writes = requestsTo("/program/CouponOrder.php");
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0].field(QStringLiteral("discount")), QStringLiteral("100%"));
    EXPECT_EQ(writes[0].field(QStringLiteral("saving")), QStringLiteral("150원"));
}

TEST_F(PointsCouponsTest, AnAnswerWithoutTheCouponLeavesTheEditorNew)
{
    test::MessageBoxScript boxes;
    frm포인트쿠폰& w = open();
    service().setFault("/vbPHP/couponload3.php", shop::Fault::EmptyBody);
    // The cell is pressed directly because openCoupon() asserts that the editor enters edit mode,
    // and here it must not.
    tn::test::pressCell(*namedChild<Grid>(w.coupons(), "SPR2"), 8, 1);
    EXPECT_EQ(boxes.texts(), QStringList {QStringLiteral("실패! 잠시후 다시 시도해주세요.")});
    EXPECT_EQ(namedChild<PageButton>(w.coupons(), "CMD13")->text(), QStringLiteral("등 록"));
    EXPECT_TRUE(namedChild<QLineEdit>(w.coupons(), "txtA쿠폰명")->text().isEmpty());
}

TEST_F(PointsCouponsTest, AmountBoxesFilterTypedKeysByTheirUnit)
{
    frm포인트쿠폰& w = open();
    w.activateWindow();
    namedChild<QLineEdit>(w.coupons(), "txtA할인")->setFocus();
    // With the unit in won, the point and the letter are both dropped, so "1.5a" leaves 15.
    QTest::keyClicks(namedChild<QLineEdit>(w.coupons(), "txtA할인"), QStringLiteral("1.5a"));
    EXPECT_EQ(namedChild<QLineEdit>(w.coupons(), "txtA할인")->text(), QStringLiteral("15"));
    tn::test::chooseWithKeys(namedChild<QComboBox>(w.coupons(), "cobA할인"), 1);
    EXPECT_EQ(namedChild<QLineEdit>(w.coupons(), "txtA할인")->text(), QStringLiteral("0"));
    // Removes the "0" that the change of unit put in, so the keys below start from an empty box.
    namedChild<QLineEdit>(w.coupons(), "txtA할인")->clear();
    QTest::keyClicks(namedChild<QLineEdit>(w.coupons(), "txtA할인"), QStringLiteral("12.5.1"));
    // A percentage accepts one decimal point: in "12.5.1" the second is dropped while the digit
    // after it is kept, which gives 12.51.
    EXPECT_EQ(namedChild<QLineEdit>(w.coupons(), "txtA할인")->text(), QStringLiteral("12.51"));
    // Backspace has to pass the key filter, or a wrong digit could not be removed.
    QTest::keyClick(namedChild<QLineEdit>(w.coupons(), "txtA할인"), Qt::Key_Backspace);
    EXPECT_EQ(namedChild<QLineEdit>(w.coupons(), "txtA할인")->text(), QStringLiteral("12.5"));
}

// What the service cannot hold as it was typed is refused before anything is sent; the form
// stays as it was typed.
TEST_F(PointsCouponsTest, AnAmountBeyondTheServiceOrAPeriodEndingBeforeItStartsSendsNothing)
{
    test::MessageBoxScript boxes;
    frm포인트쿠폰& w = open();
    // The first amount has twenty digits, too many even for a 64-bit integer. The second is
    // 2147483648, one more than a signed 32-bit integer holds. The third has valid amounts but a
    // period that ends the day before it starts.
    const struct {
        const char* name;
        const char* discount;
        const char* saving;
        bool dated;
        QDate first, last;
        const char* message;
    } cases[] = {
        {"discount", "99999999999999999999", "", false, {}, {}, "입력한 숫자가 너무 큽니다!"},
        {"saving", "100", "2147483648", false, {}, {}, "입력한 숫자가 너무 큽니다!"},
        {"period", "100", "10", true, {2025, 4, 10}, {2025, 4, 9}, "기간을 확인해주세요!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        // Puts the editor into new mode before each case, so the values below are filled into a
        // fresh form.
        tn::test::press(namedChild<PageButton>(w.coupons(), "CMD12"));
        namedChild<QLineEdit>(w.coupons(), "txtA쿠폰명")->setText(QStringLiteral("큰 쿠폰"));
        namedChild<QCheckBox>(w.coupons(), "chkA할인적용")->setChecked(true);
        namedChild<QLineEdit>(w.coupons(), "txtA할인")->setText(QString::fromUtf8(c.discount));
        namedChild<QLineEdit>(w.coupons(), "txtA적립")->setText(QString::fromUtf8(c.saving));
        if (c.dated) {
            // Entry 4 of the validity chooser is the date choice. It is selected before the two
            // dates are set.
            tn::test::chooseWithKeys(namedChild<QComboBox>(w.coupons(), "cobA사용기한"), 4);
            namedChild<QDateEdit>(w.coupons(), "기간A1")->setDate(c.first);
            namedChild<QDateEdit>(w.coupons(), "기간A2")->setDate(c.last);
        }
        tn::test::press(namedChild<PageButton>(w.coupons(), "CMD13"));
        EXPECT_EQ(boxes.texts(), QStringList {QString::fromUtf8(c.message)});
        EXPECT_TRUE(requestsTo("/program/CouponOrder.php").empty());
        EXPECT_EQ(namedChild<QLineEdit>(w.coupons(), "txtA쿠폰명")->text(), QStringLiteral("큰 쿠폰"));
        EXPECT_EQ(namedChild<QLineEdit>(w.coupons(), "txtA할인")->text(), QString::fromUtf8(c.discount));
        EXPECT_EQ(namedChild<QLineEdit>(w.coupons(), "txtA적립")->text(), QString::fromUtf8(c.saving));
        EXPECT_EQ(namedChild<PageButton>(w.coupons(), "CMD13")->text(), QStringLiteral("등 록"));
        if (c.dated) {
            EXPECT_EQ(namedChild<QDateEdit>(w.coupons(), "기간A2")->date(), c.last);
        }
    }

    // The largest whole number and a one-day range go out.
    boxes.clear();
    // Continues from the form the period case left behind, with its name, its saving of 10 and its
    // first date of 2025-04-10. That case must therefore stay last in the table. 2147483647 is the
    // largest signed 32-bit value.
    namedChild<QLineEdit>(w.coupons(), "txtA할인")->setText(QStringLiteral("2147483647"));
    // Moving the end to the first date makes a one-day period, which shows that equal dates are
    // accepted.
    namedChild<QDateEdit>(w.coupons(), "기간A2")->setDate(QDate(2025, 4, 10));
    tn::test::press(namedChild<PageButton>(w.coupons(), "CMD13"));
    const auto writes = requestsTo("/program/CouponOrder.php");
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0].field(QStringLiteral("discount")), QStringLiteral("2147483647원"));
    EXPECT_EQ(writes[0].field(QStringLiteral("time1")), QStringLiteral("2025-04-10"));
    EXPECT_EQ(writes[0].field(QStringLiteral("time2")), QStringLiteral("2025-04-10"));
}

// The demo shop's events, applications ("포인트 1000" given) and coupons (one "진행중지").
class PointsCouponsDemoTest : public PointsCouponsTest
{
protected:
    // Replaces the small seed of the parent fixture, so coupons 11 to 14 cannot be counted on in
    // tests of this class.
    QJsonObject seed() const override { return demoShopSeed(); }
};

// Every page of the window as a user first sees it, with the demo shop's texts. The pages have
// no close of their own (the main window's top buttons leave them): each page's heading and its
// tab stand for the title and the close control.
TEST_F(PointsCouponsDemoTest, EveryShownPageIsWholeAndItsGridNumbersItsRows)
{
    frm포인트쿠폰& w = open();
    // Used as parts of the saved picture names and indexed by tab number, so the order must match
    // tabs 0 to 4.
    const char* names[] = {"SNS이벤트", "SNS신청관리", "매장추천설정", "쿠폰설정", "첫가입이벤트"};
    for (int tab = 0; tab < 5; ++tab) {
        tn::test::press(namedChild<QPushButton>(w, QStringLiteral("CMD%1").arg(tab)));
        const QWidget* page = namedChild<QWidget>(w, QStringLiteral("picFrame%1").arg(tab));
        auto* heading = page->findChild<QLabel*>(QStringLiteral("lblInfo%1").arg(tab));
        // Stops the test before a null heading is handed to the check below.
        ASSERT_NE(heading, nullptr) << tab;
        test::expectWindowWhole(w, heading, namedChild<QPushButton>(w, QStringLiteral("CMD%1").arg(tab)),
                                QStringLiteral("frm포인트쿠폰_") + QString::fromUtf8(names[tab]));
    }
    tn::test::press(namedChild<QPushButton>(w, QStringLiteral("CMD3")));
    Grid& coupons = *namedChild<Grid>(w.coupons(), "SPR2");
    // With two rows or more, the loop below proves that the numbers go up and not just that a
    // first one exists.
    ASSERT_GE(coupons.maxRows(), 2);
    // Grid rows count from 1 with the header at 0, while the model counts data rows from 0; grid
    // row 1 is therefore model row 0 and must show "1".
    for (int row = 1; row <= coupons.maxRows(); ++row)
        EXPECT_EQ(coupons.view()->model()->headerData(row - 1, Qt::Vertical).toString(), QString::number(row));
    // The model having the right number is not enough: the row number cell must also be visible on
    // the screen.
    EXPECT_TRUE(test::userCanSee(coupons.cellArea(0, 1).widget));
}

} // namespace
