/*
 * Drives the message area of the statistics page through its real widgets: the tests type, paste
 * and choose, then read the labels, the message boxes and the requests that reached the test
 * service. The fixture builds a fresh page for each test with two coupons already in the session,
 * and its helpers imitate a finished search by writing rows into the grid and ticking them. The
 * earlier tests settle how a text is classed and counted and where its limits lie; the later ones
 * press the send button and compare the posted fields, the points spent and what stays on screen.
 */
#include "statistics/statistics_window.h"

#include "foundation/grid/grid_widget.h"
#include "foundation/service/http_transport.h"
#include "foundation/service/writes.h"
#include "foundation/tables/shared_loaders.h"
#include "foundation/ui/window_helpers_gui.h"
#include "shop_service/account.h"
#include "testsupport/windows/message_box_script.h"
#include "testsupport/service/service_test.h"
#include "testsupport/windows/user_choice.h"
#include "testsupport/windows/user_view.h"
#include "testsupport/windows/widget_lookup.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>

#include <memory>

using namespace tn;
using namespace tn::statistics;
using tn::test::namedChild;

namespace {

// Two lines end in CR LF and the last in a bare LF, so the send test can see what becomes of each:
// the LF is replaced by a marker while the CR stays.
const QString kCoupon = QStringLiteral("쿠폰: 재방문\r\n적립:500원\r\n기한 : 당일\n");

// The message area of the statistics page, driven through its own controls.
class SmsWindowTest : public test::ServiceTest
{
protected:
    // The coupons must be in the session before the page opens, because the page fills its coupon
    // box from them at that time. If the window is not exposed in time, the ASSERT ends SetUp and
    // GoogleTest skips the test body.
    void SetUp() override
    {
        test::ServiceTest::SetUp();
        // The third field is the number posted as couponNum, the fourth the text shown in lbl쿠폰내용.
        // Entry 0 of the combo box means no coupon, so the second row here is chosen with combo
        // index 2.
        session().쿠폰목록.rows = {{QStringLiteral("생일쿠폰"), QString(), QStringLiteral("11"), QStringLiteral("쿠폰: 생일쿠폰\r\n기한 : 7일간\n")},
                        {QStringLiteral("재방문"), QString(), QStringLiteral("12"), kCoupon}};
        m_page = std::make_unique<frm통계>(session());
        m_page->armFirstActivation();
        m_page->setStatisticsKind(QStringLiteral("웨이팅"));
        m_page->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_page.get()));
    }

    void TearDown() override
    {
        // The page was built on the fixture's session, so it goes before the base class takes down
        // its own part.
        m_page.reset();
        test::ServiceTest::TearDown();
    }

    QPlainTextEdit* box() const { return m_page->findChild<QPlainTextEdit*>(QStringLiteral("txtSMS")); }
    QComboBox* coupons() const { return m_page->findChild<QComboBox*>(QStringLiteral("cob쿠폰")); }
    QString label(const char* name) const
    {
        return m_page->findChild<QLabel*>(QString::fromUtf8(name))->text();
    }
    // Joins the message class and the byte count, as in "SMS/90 Byte". A lone "/" means both
    // labels are still empty, which differs from "SMS/0 Byte".
    QString figures() const { return label("lblSMS_LMS") + QLatin1Char('/') + label("lblSMS_Len"); }

    // Rows as a search leaves them: member number, phone as shown.
    void fillGrid(const QList<std::pair<QString, QString>>& rows)
    {
        // Grid rows count from 1 and the list from 0, hence r - 1. Column 2, the tick, is left
        // alone here.
        Grid& grid = *namedChild<Grid>(*m_page, QStringLiteral("SPR(0)"));
        grid.setMaxRows(int(rows.size()));
        for (int r = 1; r <= rows.size(); ++r) {
            grid.setText(1, r, rows[r - 1].first);
            grid.setText(3, r, QStringLiteral("손님%1").arg(r));
            grid.setText(5, r, rows[r - 1].second);
        }
        // The send posts this label's text as groupText, so the send test finds the count written
        // here in the request.
        namedChild<QLabel>(*m_page, QStringLiteral("lblInfo"))->setText(QStringLiteral("검색된 회원 (호출, 완료 중): %1명").arg(rows.size()));
    }

    // Clicks the tick cell as a user would. A click toggles, so a second call for the same row
    // takes the tick away again.
    void tick(int row)
    {
        tn::test::pressCell(*namedChild<Grid>(*m_page, QStringLiteral("SPR(0)")), 2, row);
    }

    // The tests check results straight after this call, so they rely on the whole send, its boxes
    // included, being over when the press returns.
    void pressSend()
    {
        tn::test::press(m_page->findChild<QWidget*>(QStringLiteral("CMD(5)")));
    }

    // Exists before SetUp runs, so boxes are recorded from the moment the page is built.
    test::MessageBoxScript m_boxes;
    std::unique_ptr<frm통계> m_page;
};

TEST_F(SmsWindowTest, TypingClassifiesTheMessage)
{
    EXPECT_EQ(figures(), QStringLiteral("/"));
    box()->setFocus();
    // Ninety one-byte letters are the most an SMS holds here.
    QTest::keyClicks(box(), QStringLiteral("a").repeated(90));
    EXPECT_EQ(figures(), QStringLiteral("SMS/90 Byte"));
    QTest::keyClick(box(), Qt::Key_A);
    // Past 90 bytes the count switches to the encoded length, where a plain letter takes 5: 91 * 5
    // = 455.
    EXPECT_EQ(figures(), QStringLiteral("LMS/455 Byte"));
    // A Hangul syllable counts as two bytes, so 45 of them land exactly on the SMS limit.
    box()->setPlainText(QStringLiteral("가").repeated(45));
    EXPECT_EQ(figures(), QStringLiteral("SMS/90 Byte"));
    // A line break of the box counts as CR LF.
    box()->setPlainText(QStringLiteral("가나\n다"));
    EXPECT_EQ(figures(), QStringLiteral("SMS/8 Byte"));
    EXPECT_TRUE(m_boxes.shown().isEmpty());
}

TEST_F(SmsWindowTest, ACouponMakesItAnLms)
{
    box()->setPlainText(QStringLiteral("a").repeated(10));
    coupons()->setCurrentIndex(2);
    // The coupon alone changes the class. The count stays at the plain 10 and does not become 10 *
    // 5, because the text itself still fits an SMS.
    EXPECT_EQ(figures(), QStringLiteral("LMS/10 Byte"));
    EXPECT_EQ(label("lbl쿠폰내용"), kCoupon);
    coupons()->setCurrentIndex(0);
    EXPECT_EQ(figures(), QStringLiteral("SMS/10 Byte"));
    EXPECT_EQ(label("lbl쿠폰내용"), QString());
}

// The message area as the staff see it with ticked rows, a text and a coupon chosen.
TEST_F(SmsWindowTest, TheShownMessageAreaIsWhole)
{
    fillGrid({{QStringLiteral("7"), QStringLiteral("010-1111-2222")}, {QStringLiteral("8"), QStringLiteral("010-3333-4444")}});
    tick(1);
    box()->setPlainText(QStringLiteral("이번 주말 방문해 주세요"));
    tn::test::chooseWithKeys(coupons(), 2);
    EXPECT_EQ(label("lbl쿠폰내용"), kCoupon);
    test::expectWindowWhole(*m_page, namedChild<QLabel>(*m_page, QStringLiteral("lblTitle")),
                            namedChild<QLabel>(*m_page, QStringLiteral("lblTerminate")), QStringLiteral("frm통계_문자"));
}

TEST_F(SmsWindowTest, TheTypingLimitRestoresTheLastText)
{
    // 598 letters at 5 each make 2990, and the line break adds 8.
    const QString accepted = QStringLiteral("a").repeated(598) + QStringLiteral("\n"); // encoded 2998
    box()->setPlainText(accepted);
    EXPECT_EQ(figures(), QStringLiteral("LMS/2998 Byte"));
    // setPlainText leaves the cursor at the start; the move makes the next key append to the text.
    box()->moveCursor(QTextCursor::End);
    QTest::keyClick(box(), Qt::Key_A); // 3003
    EXPECT_EQ(m_boxes.texts(), QStringList({QStringLiteral("3000 Byte 이상은 작성하실 수 없습니다.")}));
    EXPECT_EQ(box()->toPlainText(), accepted);
    EXPECT_EQ(figures(), QStringLiteral("LMS/2998 Byte"));
    m_boxes.clear();
    // 600 * 5 is exactly 3000 and passes without a box, so the refusal starts above that figure.
    box()->setPlainText(QStringLiteral("a").repeated(600));
    EXPECT_EQ(figures(), QStringLiteral("LMS/3000 Byte"));
    EXPECT_TRUE(m_boxes.shown().isEmpty());
}

TEST_F(SmsWindowTest, BackToNoCouponKeepsALongText)
{
    const QString text = QStringLiteral("a").repeated(500); // encoded 2500
    box()->setPlainText(text);
    coupons()->setCurrentIndex(1);
    coupons()->setCurrentIndex(0);
    // The two coupon changes together show one box. The text is 500 over the limit named in it,
    // yet it is neither cut nor replaced.
    EXPECT_EQ(m_boxes.texts(), QStringList({QStringLiteral("2000 Byte 이상은 작성하실 수 없습니다.")}));
    EXPECT_EQ(box()->toPlainText(), text);
    EXPECT_EQ(figures(), QStringLiteral("LMS/2500 Byte"));
}

// A refused change falls back to the last accepted text. Nothing was accepted before this paste,
// so the box ends up empty, and the labels show a counted zero instead of their blank opening
// state.
TEST_F(SmsWindowTest, APasteBeyondTheLimitLeavesTheBoxEmpty)
{
    QApplication::clipboard()->setText(QStringLiteral("가").repeated(700));
    box()->setFocus();
    box()->paste();
    EXPECT_EQ(m_boxes.texts(), QStringList({QStringLiteral("3000 Byte 이상은 작성하실 수 없습니다.")}));
    EXPECT_EQ(box()->toPlainText(), QString());
    EXPECT_EQ(figures(), QStringLiteral("SMS/0 Byte"));
}

TEST_F(SmsWindowTest, SendsTheTickedGuestsWithTheCoupon)
{
    // Row 2 has no member number and no full phone number, and row 4 stays unticked. Three rows
    // are ticked but only rows 1 and 3 can receive the message, which is why the label says 2.
    fillGrid({{QStringLiteral("7"), QStringLiteral("010-1234-5678")},
              {QString(), QStringLiteral("17")},
              {QStringLiteral("9"), QStringLiteral("010-2222-3333")},
              {QStringLiteral("10"), QStringLiteral("010-4444-5555")}});
    tick(1);
    tick(2);
    tick(3);
    box()->setPlainText(QStringLiteral("감사합니다\n또 오세요"));
    coupons()->setCurrentIndex(2);
    const long long before = service().withLock([](shop::ShopService& s) { return s.state<shop::AccountState>().smsPoint; });
    pressSend();
    EXPECT_EQ(m_boxes.texts(), QStringList({QStringLiteral("전송하시겠습니까?"), QStringLiteral("성공!")}));
    EXPECT_EQ(label("lbl전송대상"), QStringLiteral("선택된 회원: 2명"));
    const auto sent = requestsTo("/program/sendCouponSMS.php");
    ASSERT_EQ(sent.size(), 1u);
    // Each recipient is written as b[member number]b followed by a[phone]a, with the hyphens
    // removed and nothing between recipients.
    EXPECT_EQ(sent[0].field(QStringLiteral("sendphonetext")), QStringLiteral("b[7]ba[01012345678]ab[9]ba[01022223333]a"));
    EXPECT_EQ(sent[0].field(QStringLiteral("bytec")), QStringLiteral("21")); // 10 + CR LF + 9
    EXPECT_EQ(sent[0].field(QStringLiteral("couponNum")), QStringLiteral("12"));
    // Each LF becomes the marker and the CR before it stays. The coupon's own final LF gives one
    // marker and a further one closes the field.
    EXPECT_EQ(sent[0].field(QStringLiteral("couponText")), QStringLiteral("쿠폰: 재방문\r!줄!적립:500원\r!줄!기한 : 당일!줄!!줄!"));
    // The box holds its line break as a bare LF, so no CR remains beside the marker, although
    // bytec counts the break as two bytes.
    EXPECT_EQ(sent[0].field(QStringLiteral("sendTEXT")), QStringLiteral("감사합니다!줄!또 오세요"));
    EXPECT_EQ(sent[0].field(QStringLiteral("groupText")), QStringLiteral("검색된 회원 (호출, 완료 중): 4명"));
    const long long after = service().withLock([](shop::ShopService& s) { return s.state<shop::AccountState>().smsPoint; });
    // Each of the two recipients costs 45 points; the ticked row that was left out costs nothing.
    EXPECT_EQ(after, before - 2 * 45);
    // Nothing is reset: the same message can go again.
    EXPECT_EQ(box()->toPlainText(), QStringLiteral("감사합니다\n또 오세요"));
    EXPECT_EQ(coupons()->currentIndex(), 2);
    EXPECT_EQ(namedChild<Grid>(*m_page, QStringLiteral("SPR(0)"))->checkValue(2, 1), 1);
    EXPECT_FALSE(namedChild<WaitPicture>(*m_page, QStringLiteral("picWait"))->isVisible());
    EXPECT_TRUE(m_page->findChild<QWidget*>(QStringLiteral("CMD(5)"))->isEnabled());
}

// With no row ticked the page skips the confirmation question and shows only the refusal, after
// bringing the count label up to date.
TEST_F(SmsWindowTest, NothingTickedBeforeAnySearch)
{
    box()->setPlainText(QStringLiteral("안녕하세요"));
    pressSend();
    EXPECT_EQ(m_boxes.texts(), QStringList({QStringLiteral("선택된 회원이 없습니다!")}));
    EXPECT_EQ(label("lbl전송대상"), QStringLiteral("선택된 회원: 0명"));
    EXPECT_TRUE(requestsTo("/program/alramsavingLoading.php").empty());
}

// Each way the service can answer the send. Where the script may have sent the messages (an empty
// answer, a PHP error printed in place of its answer, a 5xx, an answer lost after the work) the
// owner is told to look at the message history before sending again; only a refusal, or a page
// on which no script ran, says to try again. The send goes once, and everything stays for a
// second one.
TEST_F(SmsWindowTest, AnUnansweredSendKeepsEverything)
{
    const QString sent = QStringLiteral("성공!");
    const QString failed = QStringLiteral("실패! 잠시후 다시 시도해주세요.");
    const QString unknown = QStringLiteral("전송 결과를 확인하지 못했습니다.\r\n문자내역을 확인한 뒤 다시 보내주세요.");
    const struct
    {
        const char* name;
        shop::Fault fault;
        const char* text;
        // A reference to one of the three strings above, which therefore have to outlive the
        // table.
        const QString& said;
    } cases[] = {
        {"answered", shop::Fault::None, "", sent},
        {"refusal", shop::Fault::Refusal, "", failed},
        {"a 4xx page", shop::Fault::Status403, "", failed},
        {"empty answer", shop::Fault::EmptyBody, "", unknown},
        {"PHP warning in place of the answer", shop::Fault::Text, shop::kPhpWarningText, unknown},
        {"PHP fatal error half way", shop::Fault::Text, shop::kPhpFatalErrorText, unknown},
        {"500 page after the work", shop::Fault::Status500WithAnswer, "", unknown},
        {"gateway time-out after the sending", shop::Fault::GatewayTimeout, "", unknown},
        {"dropped after the work", shop::Fault::DropAfterWork, "", unknown},
        {"stalled past the time-out after the work", shop::Fault::StallAfterWork, "", unknown},
    };
    fillGrid({{QStringLiteral("7"), QStringLiteral("010-1234-5678")}});
    tick(1);
    box()->setPlainText(QStringLiteral("안녕하세요"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_boxes.clear();
        // Requests and faults pile up in the service across cases; clearing both makes the count
        // of one below belong to this case alone.
        service().clearRequests();
        service().clearFaults();
        service().setFault("/program/sendCouponSMS.php", c.fault, 0, c.text);
        // Only the stalled answer runs with a shortened time-out. The override is lifted right
        // after the press so that it does not reach the next case.
        setTimeoutOverrideForTest(c.fault == shop::Fault::StallAfterWork ? std::optional<int>(500) : std::nullopt);
        pressSend();
        setTimeoutOverrideForTest(std::nullopt);
        EXPECT_EQ(m_boxes.texts(), QStringList({QStringLiteral("전송하시겠습니까?"), c.said}));
        EXPECT_EQ(requestsTo("/program/sendCouponSMS.php").size(), 1u) << "a send never goes twice";
        EXPECT_FALSE(writeOnItsWay());
        EXPECT_EQ(box()->toPlainText(), QStringLiteral("안녕하세요"));
        EXPECT_EQ(namedChild<Grid>(*m_page, QStringLiteral("SPR(0)"))->checkValue(2, 1), 1);
        EXPECT_FALSE(namedChild<WaitPicture>(*m_page, QStringLiteral("picWait"))->isVisible());
    }
}

} // namespace
