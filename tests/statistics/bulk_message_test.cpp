/*
 * Covers the bulk text message from typed text to reported outcome. The first tests call the rules
 * directly: length and class, which recipients are fit, the exact body, the price and the reading
 * of an answer. The SmsSendTest fixture then runs Send_문자 against the shop service, with scripted
 * message boxes and hooks that record the count and the wait display. The checks follow the order
 * of a sending: recipients and text, points, the question to the user, the coupon, the request and
 * its outcome. A stop at one step must leave the later ones undone.
 */
#include "statistics/bulk_message.h"

#include "foundation/log.h"
#include "foundation/service/field_encoding.h"
#include "foundation/service/http_transport.h"
#include "foundation/settings/app_state.h"
#include "foundation/tables/shared_loaders.h"
#include "shop_service/account.h"
#include "shop_service/settings.h"
#include "testsupport/windows/message_box_script.h"
#include "testsupport/service/service_test.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace tn;
using namespace tn::statistics;

namespace {

QString repeated(const QString& piece, int times)
{
    return piece.repeated(times);
}

// Up to 90 bytes the label shows the plain byte count and the class is SMS. Above that the class
// is LMS and the label switches to the encoded length, where a letter counts 5: 91 letters give
// 455. A coupon makes even 10 bytes an LMS, yet the label stays at the plain count.
TEST(SmsLengthRule, ClassAndFigures)
{
    struct Case
    {
        const char* name;
        QString text;
        int limit;
        bool coupon;
        bool accepted;
        QString length;
        QString kind;
    };
    // 598 letters at 5 each make 2990 and the line break adds 8. One more letter then gives 3003,
    // just past the typing limit, while 600 letters give exactly 3000.
    const QString letters598 = repeated(QStringLiteral("a"), 598) + QStringLiteral("\r\n"); // encoded 2998
    const Case cases[] = {
        {"empty", QString(), kTypingLimit, false, true, QStringLiteral("0 Byte"), QStringLiteral("SMS")},
        {"90 letters", repeated(QStringLiteral("a"), 90), kTypingLimit, false, true, QStringLiteral("90 Byte"), QStringLiteral("SMS")},
        {"45 syllables", repeated(QStringLiteral("가"), 45), kTypingLimit, false, true, QStringLiteral("90 Byte"), QStringLiteral("SMS")},
        {"91 letters", repeated(QStringLiteral("a"), 91), kTypingLimit, false, true, QStringLiteral("455 Byte"), QStringLiteral("LMS")},
        {"10 bytes with a coupon", repeated(QStringLiteral("a"), 10), kNoCouponLimit, true, true, QStringLiteral("10 Byte"), QStringLiteral("LMS")},
        {"line break counts 2 bytes", QStringLiteral("가\r\n가"), kTypingLimit, false, true, QStringLiteral("6 Byte"), QStringLiteral("SMS")},
        {"encoded 2998", letters598, kTypingLimit, false, true, QStringLiteral("2998 Byte"), QStringLiteral("LMS")},
        {"encoded 3000 is accepted", repeated(QStringLiteral("a"), 600), kTypingLimit, false, true, QStringLiteral("3000 Byte"), QStringLiteral("LMS")},
        {"encoded 3003 is refused", letters598 + QStringLiteral("a"), kTypingLimit, false, false, QString(), QStringLiteral("LMS")},
        {"encoded 2500 under the coupon limit", repeated(QStringLiteral("a"), 500), kNoCouponLimit, false, false, QString(), QStringLiteral("LMS")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LengthVerdict verdict = lengthRule(c.text, c.limit, c.coupon);
        EXPECT_EQ(verdict.accepted, c.accepted);
        EXPECT_EQ(verdict.lengthLabel, c.length);
        EXPECT_EQ(verdict.classLabel, c.kind);
        // A refused text has an empty length label but still a class, and its refusal names the
        // limit that was passed in. An accepted one has no refusal text.
        EXPECT_EQ(verdict.refusal, c.accepted ? QString() : QString::number(c.limit) + QStringLiteral(" Byte 이상은 작성하실 수 없습니다."));
    }
}

// A lone line feed becomes CR LF, and an existing CR LF is not doubled. Both counts are taken
// after this step: "a\nb" is 4 plain bytes, or 5 + 8 + 5 = 18 encoded.
TEST(SmsLengthRule, TheBoxIsCountedWithCrLf)
{
    EXPECT_EQ(messageText(QStringLiteral("첫줄\n둘째\n")), QStringLiteral("첫줄\r\n둘째\r\n"));
    EXPECT_EQ(messageText(QStringLiteral("a\r\nb")), QStringLiteral("a\r\nb"));
    EXPECT_EQ(LenMbcs(messageText(QStringLiteral("a\nb"))), 4);
    EXPECT_EQ(encodedLength(messageText(QStringLiteral("a\nb"))), 18);
}

// The recipient list uses brackets and letters as its delimiters, so a phone or member number
// containing them could break a record apart; such rows are left out. Full-width digits are
// refused although Unicode classes them as digits. An empty member number is allowed and gives
// b[].
TEST(SmsRecipients, OnlyFitRowsAreSentAndCounted)
{
    struct Case
    {
        const char* name;
        TickedRow row;
        bool sent;
    };
    const Case cases[] = {
        {"mobile with hyphens", {QStringLiteral("7"), QStringLiteral("010-1234-5678")}, true},
        {"ten digits", {QStringLiteral("12"), QStringLiteral("0212345678")}, true},
        {"empty member number", {QString(), QStringLiteral("010-9999-0000")}, true},
        {"short phone (a waiting number)", {QStringLiteral("3"), QStringLiteral("17")}, false},
        {"nine characters", {QStringLiteral("3"), QStringLiteral("010-12-34")}, false},
        {"phone with a letter", {QStringLiteral("4"), QStringLiteral("010-1234-567a")}, false},
        {"phone with &", {QStringLiteral("4"), QStringLiteral("010&1234&5678")}, false},
        {"phone with ]a", {QStringLiteral("4"), QStringLiteral("0101234]a5678")}, false},
        {"phone with b[", {QStringLiteral("4"), QStringLiteral("b[01012345678")}, false},
        {"full-width digits", {QStringLiteral("4"), QStringLiteral("０１０１２３４５６７８")}, false},
        {"member number with a letter", {QStringLiteral("7x"), QStringLiteral("010-1234-5678")}, false},
        {"member number with a bracket", {QStringLiteral("7]b"), QStringLiteral("010-1234-5678")}, false},
    };
    QVector<TickedRow> all;
    QString expected;
    int expectedCount = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(isSendable(c.row), c.sent);
        all << c.row;
        if (c.sent) {
            ++expectedCount;
            // The expected list is built only from rows marked as sent, in row order. Each record
            // is b[number]ba[phone]a, with the hyphens taken out of the phone.
            expected += QStringLiteral("b[") + c.row.memberNumber + QStringLiteral("]ba[")
                + QString(c.row.phone).remove(QLatin1Char('-')) + QStringLiteral("]a");
        }
    }
    const Recipients recipients = collectRecipients(all);
    EXPECT_EQ(recipients.count, expectedCount);
    // The list is written encoded, as the form's encoding of its plain text would be.
    EXPECT_EQ(recipients.encodedList, formEncode(expected));
    // The same list spelled out, so that the check does not rest on the loop above alone.
    EXPECT_EQ(recipients.encodedList, formEncode(QStringLiteral("b[7]ba[01012345678]ab[12]ba[0212345678]ab[]ba[01099990000]a")));
    EXPECT_EQ(collectRecipients({}).count, 0);
    EXPECT_TRUE(collectRecipients({}).encodedList.isEmpty());
}

// The body of a small message byte for byte, as the service has always received it: the list
// and the plain fields form-encoded once, the free texts as URLEncodeUTF8 wrote them; the log
// shows the list unencoded.
TEST(SmsRecipients, BodyByteForByte)
{
    LoginValues login;
    login.LoginID = QStringLiteral("demo");
    login.LoginPW = QStringLiteral("demo1234");
    BulkMessage message;
    message.text = QStringLiteral("첫 줄\r\n둘째 줄");
    message.groupText = QStringLiteral("검색된 회원 (호출, 완료 중): 2명");
    message.couponNum = QStringLiteral("12");
    message.couponText = QStringLiteral("쿠폰: 재방문\r\n적립:500원\n");
    // The middle row has too short a phone and is dropped, which leaves a count of 2.
    message.recipients = collectRecipients({{QStringLiteral("7"), QStringLiteral("010-1234-5678")},
                                            {QStringLiteral("3"), QStringLiteral("17")},
                                            {QString(), QStringLiteral("0212345678")}});
    EXPECT_EQ(message.recipients.count, 2);
    const FormBody body = bulkMessageBody(login, message);
    // The field's value shows the list as it reads, not as it is sent; the log says it by its
    // count and size, the guests' phones left out.
    const QString plainList = QStringLiteral("b[7]ba[01012345678]ab[]ba[0212345678]a");
    EXPECT_EQ(body.value(QStringLiteral("sendphonetext")), plainList);
    // The 54 bytes are the encoded size: the plain list has 20 + 18 = 38 characters, and each of
    // its 8 brackets grows from one byte to three, adding 16. The bytec of 14 is the plain length
    // of the message text, with two bytes a syllable and two for the line break.
    EXPECT_TRUE(body.forLog().contains(QStringLiteral("&bytec=14&sendphonetext=(수신자 2명, 54바이트)&groupText=")));
    EXPECT_FALSE(body.forLog().contains(QStringLiteral("01012345678")));
    // The two encodings differ visibly: URLEncodeUTF8 escapes even digits, so 500 becomes
    // %35%30%30, while the phones in the list stay plain. Line breaks travel as the mark !줄!. In
    // sendTEXT the mark replaces the whole CR LF; in couponText it replaces only the line feed, so
    // the CR remains, and one more mark closes the text.
    EXPECT_EQ(body.encoded().toStdString(),
              "ID=demo&PassWord=demo1234&bytec=14&sendphonetext=b%5B7%5Dba%5B01012345678%5Dab%5B%5Dba%5B0212345678%5Da"
              "&groupText=%EA%B2%80%EC%83%89%EB%90%9C%20%ED%9A%8C%EC%9B%90%20%28%ED%98%B8%EC%B6%9C%2C%20%EC%99%84%EB%A3%8C"
              "%20%EC%A4%91%29%3A%20%32%EB%AA%85&couponNum=12&couponText=%EC%BF%A0%ED%8F%B0%3A%20%EC%9E%AC%EB%B0%A9%EB%AC%B8"
              "%0D%21%EC%A4%84%21%EC%A0%81%EB%A6%BD%3A%35%30%30%EC%9B%90%21%EC%A4%84%21%21%EC%A4%84%21"
              "&sendTEXT=%EC%B2%AB%20%EC%A4%84%21%EC%A4%84%21%EB%91%98%EC%A7%B8%20%EC%A4%84");
}

// An SMS costs 20 points a recipient and an LMS 45. With 100 points, five SMS fit exactly and six
// need 120; two LMS need 90 and three need 135.
TEST(SmsPoints, PriceByClass)
{
    EXPECT_TRUE(pointsCover(100, QStringLiteral("SMS"), 5));
    EXPECT_FALSE(pointsCover(100, QStringLiteral("SMS"), 6));
    EXPECT_TRUE(pointsCover(100, QStringLiteral("LMS"), 2));
    EXPECT_FALSE(pointsCover(100, QStringLiteral("LMS"), 3));
    EXPECT_FALSE(pointsCover(100, QString(), 3)); // no class yet: priced as LMS
}

// Failed is kept for cases where nothing can have gone out, such as a refusal, a 403 or 404 page,
// or a request that never left. Where messages may already have been sent, the outcome is Unknown.
// The status counts before the text: a 500 page containing the success word is still Unknown.
TEST(SmsAnswer, OnlyAnAnsweredSuccessIsSuccess)
{
    struct Case
    {
        QString answer;
        int status;
        SendOutcome outcome;
        bool sent = true; // the request went out
    };
    const Case cases[] = {
        {QStringLiteral("성공"), 200, SendOutcome::Sent},
        {QString(), 200, SendOutcome::Unknown},
        {QStringLiteral(" \r\n"), 200, SendOutcome::Unknown},
        {QString(), 0, SendOutcome::Unknown},
        // Nothing went out (no connection): nothing was sent to anyone.
        {QString(), 0, SendOutcome::Failed, false},
        // A PHP warning printed in place of the answer may come after some messages went out.
        {QString::fromUtf8(shop::kPhpWarningText), 200, SendOutcome::Unknown},
        {QStringLiteral("실패"), 200, SendOutcome::Failed},
        // A server's error page may follow the sending: its outcome is not known.
        {QStringLiteral("<h1>500</h1> 성공"), 500, SendOutcome::Unknown},
        {QString(), 500, SendOutcome::Unknown},
        {QStringLiteral("<h1>504 Gateway Time-out</h1>"), 504, SendOutcome::Unknown},
        {QStringLiteral("<h1>404</h1>"), 404, SendOutcome::Failed},
        {QStringLiteral("<h1>403</h1>"), 403, SendOutcome::Failed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer.toStdString() + " " + std::to_string(c.status));
        EXPECT_EQ(sendOutcome({c.answer, c.status, {}, TransportFault::None, c.sent}), c.outcome);
    }
    // The wording sends the user to the message history first, because repeating a sending that
    // did go through would reach the guests twice.
    EXPECT_EQ(outcomeMessage(SendOutcome::Unknown),
              QStringLiteral("전송 결과를 확인하지 못했습니다.\r\n문자내역을 확인한 뒤 다시 보내주세요."));
}

// The sending against the stand-in service.
class SmsSendTest : public test::ServiceTest
{
protected:
    // The balance belongs to the running service, so it is read and written under the service's
    // lock.
    void setPoints(long long points)
    {
        service().withLock([points](shop::ShopService& s) { s.state<shop::AccountState>().smsPoint = points; });
    }
    long long points()
    {
        return service().withLock([](shop::ShopService& s) { return s.state<shop::AccountState>().smsPoint; });
    }

    // Rows are numbered from 1 and have distinct phones from 010-1000-1000 upwards, all of them
    // fit to send, so n rows give n recipients.
    static QVector<TickedRow> rows(int n)
    {
        QVector<TickedRow> out;
        for (int i = 0; i < n; ++i)
            out << TickedRow {QString::number(i + 1), QStringLiteral("010-1000-%1").arg(1000 + i)};
        return out;
    }

    // A valid two-recipient SMS that each test alters in one respect. The coupon index is left at
    // its default, which means no coupon; the two coupon numbers are there for tests that pick
    // one, counting from 1.
    SendInput input(int recipients = 2) const
    {
        SendInput in;
        in.recipients = collectRecipients(rows(recipients));
        in.text = QStringLiteral("첫 줄\r\n둘째 줄");
        in.classLabel = QStringLiteral("SMS");
        in.groupText = QStringLiteral("검색된 회원 (호출, 완료 중): 2명");
        in.couponNums = {QStringLiteral("11"), QStringLiteral("12")};
        return in;
    }

    // Resets the wait counters for each sending but not m_count, which keeps the last count shown.
    bool send(const SendInput& in)
    {
        m_waitShown = m_waitHidden = 0;
        SendHooks hooks;
        hooks.showCount = [this](int count) { m_count = count; };
        hooks.showWait = [this] { ++m_waitShown; };
        hooks.hideWait = [this] { ++m_waitHidden; };
        return Send_문자(session().login(), in, hooks);
    }

    // Counts requests since the record was last cleared, including those answered with a fault.
    size_t sends() const { return requestsTo("/program/sendCouponSMS.php").size(); }

    // Collects the texts of the boxes shown until cleared; unless told otherwise, its answer to
    // the question lets the sending go on.
    test::MessageBoxScript m_boxes;
    // Starts at -1 so that a shown count of 0 can be told from no call at all.
    int m_count = -1;
    int m_waitShown = 0;
    int m_waitHidden = 0;
};

TEST_F(SmsSendTest, BodyInTheOrderOfTheFields)
{
    ASSERT_TRUE(send(input()));
    EXPECT_EQ(m_boxes.texts(), QStringList({QStringLiteral("전송하시겠습니까?"), QStringLiteral("성공!")}));
    EXPECT_EQ(m_count, 2);
    EXPECT_EQ(m_waitShown, 1);
    // Hiding the wait display more than once does no harm here; leaving it up would.
    EXPECT_GE(m_waitHidden, 1);
    const auto sent = requestsTo("/program/sendCouponSMS.php");
    ASSERT_EQ(sent.size(), 1u);
    const shop::Request& r = sent.front();
    EXPECT_EQ(r.keys(), QStringList({"ID", "PassWord", "bytec", "sendphonetext", "groupText", "couponNum", "couponText", "sendTEXT"}));
    EXPECT_EQ(r.field(QStringLiteral("bytec")), QStringLiteral("14"));
    EXPECT_EQ(r.field(QStringLiteral("sendphonetext")), QStringLiteral("b[1]ba[01010001000]ab[2]ba[01010001001]a"));
    // Without a coupon the number is sent as x and the description is just the closing mark.
    EXPECT_EQ(r.field(QStringLiteral("couponNum")), QStringLiteral("x"));
    EXPECT_EQ(r.field(QStringLiteral("couponText")), QStringLiteral("!줄!"));
    EXPECT_EQ(r.field(QStringLiteral("sendTEXT")), QStringLiteral("첫 줄!줄!둘째 줄"));
    EXPECT_EQ(r.field(QStringLiteral("groupText")), input().groupText);
    // The free texts arrive as URLEncodeUTF8 wrote them, the others encoded once by the builder.
    const QString raw = QString::fromStdString(r.rawBody);
    EXPECT_TRUE(raw.contains(QStringLiteral("&couponText=") + URLEncodeUTF8(QStringLiteral("!줄!")) + QStringLiteral("&")));
    // The plain list was encoded exactly once; a second pass would have turned %5B into %255B.
    EXPECT_TRUE(raw.contains(QStringLiteral("&sendphonetext=b%5B1%5Dba%5B01010001000%5Da")));
    // The log shows the request with the password masked, and the answer.
    QFile log(logFilePath(QStringLiteral("_WinHttp")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString logged = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(logged.contains(QStringLiteral("Send_문자() ... ") + serviceUrl(session().login(), QStringLiteral("/program/sendCouponSMS.php"))
                                + QStringLiteral("?ID=demo&PassWord=****&bytec=14&sendphonetext=(수신자 2명, ")));
    // The guests' phones stay out of the log.
    EXPECT_FALSE(logged.contains(QStringLiteral("01010001000")));
    EXPECT_TRUE(logged.contains(QStringLiteral("Send_문자() ... ResponseStr:\r\n성공")));
}

TEST_F(SmsSendTest, CouponDescriptionOfThreeLines)
{
    SendInput in = input();
    // The index counts from 1, so 2 picks the second number, 12.
    in.couponIndex = 2;
    in.classLabel = QStringLiteral("LMS");
    in.couponText = QStringLiteral("쿠폰: 재방문\r\n적립:500원\r\n기한 : 당일\n");
    ASSERT_TRUE(send(in));
    const auto sent = requestsTo("/program/sendCouponSMS.php");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent.front().field(QStringLiteral("couponNum")), QStringLiteral("12"));
    // The last line ends in a bare line feed, so its mark has no CR before it and is followed at
    // once by the closing mark.
    EXPECT_EQ(sent.front().field(QStringLiteral("couponText")),
              QStringLiteral("쿠폰: 재방문\r!줄!적립:500원\r!줄!기한 : 당일!줄!!줄!"));
    // The service keeps one message a recipient in its history, the coupon under the text.
    const auto messages = service().withLock([](shop::ShopService& s) { return s.state<shop::SettingsState>().messages; });
    ASSERT_GE(messages.size(), 2u);
    EXPECT_EQ(messages.back().phone, QStringLiteral("01010001001"));
    // The service turns each mark back into a line break without doubling a CR already there. The
    // two marks at the end therefore become two line breaks.
    EXPECT_EQ(messages.back().text, QStringLiteral("첫 줄\r\n둘째 줄\r\n쿠폰: 재방문\r\n적립:500원\r\n기한 : 당일\r\n\r\n"));
}

TEST_F(SmsSendTest, PointsAreCheckedAndLowered)
{
    struct Case
    {
        const char* kind;
        int recipients;
        bool sent;
    };
    // Each pair sits on either side of what 100 points can pay for: 5 × 20 uses them up, 2 × 45
    // leaves 10.
    const Case cases[] = {{"SMS", 5, true}, {"SMS", 6, false}, {"LMS", 2, true}, {"LMS", 3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(c.recipients));
        setPoints(100);
        // Without this, sends() would also count the requests of the earlier cases.
        service().clearRequests();
        m_boxes.clear();
        SendInput in = input(c.recipients);
        in.classLabel = QString::fromLatin1(c.kind);
        // The service prices an LMS by its length.
        if (in.classLabel == QStringLiteral("LMS"))
            in.text = QStringLiteral("a").repeated(91);
        EXPECT_EQ(send(in), c.sent);
        EXPECT_EQ(sends(), c.sent ? 1u : 0u);
        if (c.sent) {
            EXPECT_EQ(points(), 100 - (in.classLabel == QStringLiteral("SMS") ? 20 : 45) * c.recipients);
            // The balance as the program reads it must match the one the service holds after the
            // charge.
            EXPECT_EQ(VLM_남은문자(session().login()), points());
        } else {
            // The only box is the one about points, so the user is not asked to confirm a sending
            // that cannot be paid for.
            EXPECT_EQ(m_boxes.texts(), QStringList({QStringLiteral("남은 문자가 모자랍니다!\r\n충전해 주세요.")}));
            EXPECT_EQ(points(), 100);
        }
    }
}

// These refusals come before any request. The count is shown before the text is checked, which is
// why the cases with an empty or blank text still report 2.
TEST_F(SmsSendTest, RefusedBeforeTheRequest)
{
    struct Case
    {
        const char* name;
        std::function<void(SendInput&)> change;
        QString message;
        int count;
    };
    const Case cases[] = {
        {"no ticked row", [](SendInput& in) { in.recipients = collectRecipients({}); }, QStringLiteral("선택된 회원이 없습니다!"), 0},
        {"unfit rows alone",
         [](SendInput& in) {
             // Each row fails for its own reason: a phone too short, a letter in the phone, a
             // letter as member number.
             in.recipients = collectRecipients({{QStringLiteral("1"), QStringLiteral("17")},
                                                {QStringLiteral("2"), QStringLiteral("010-1234-567a")},
                                                {QStringLiteral("x"), QStringLiteral("010-1234-5678")}});
         },
         QStringLiteral("선택된 회원이 없습니다!"), 0},
        {"blanks only", [](SendInput& in) { in.text = QStringLiteral("   "); }, QStringLiteral("보낼 문자를 작성해 주세요!"), 2},
        {"empty text", [](SendInput& in) { in.text.clear(); }, QStringLiteral("보낼 문자를 작성해 주세요!"), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_boxes.clear();
        SendInput in = input();
        c.change(in);
        EXPECT_FALSE(send(in));
        EXPECT_EQ(m_boxes.texts(), QStringList({c.message}));
        EXPECT_EQ(m_count, c.count);
        // The wait display must be taken down on the early returns too.
        EXPECT_GE(m_waitHidden, 1);
    }
    EXPECT_EQ(sends(), 0u);
    // Even the balance is not asked for when the input itself is refused.
    EXPECT_TRUE(requestsTo("/program/alramsavingLoading.php").empty());
}

// Blanks alone are refused as an empty text, but a line break among them counts as content.
TEST_F(SmsSendTest, BlanksAndALineBreakPass)
{
    SendInput in = input();
    in.text = QStringLiteral("  \r\n ");
    EXPECT_TRUE(send(in));
}

TEST_F(SmsSendTest, NoToTheQuestionSendsNothing)
{
    m_boxes.answerNext(MsgAnswer::No);
    EXPECT_FALSE(send(input()));
    EXPECT_EQ(m_boxes.texts(), QStringList({QStringLiteral("전송하시겠습니까?")}));
    EXPECT_EQ(sends(), 0u);
}

TEST_F(SmsSendTest, PointsWithoutAnAnswerSendNothing)
{
    service().setFault("/program/alramsavingLoading.php", shop::Fault::Status500);
    EXPECT_FALSE(send(input()));
    EXPECT_EQ(m_boxes.texts(), QStringList({QStringLiteral("실패! 잠시후 다시 시도해주세요.")}));
    // A failed balance reading is not repeated, and it is reported as a failure rather than as too
    // few points.
    EXPECT_EQ(requestsTo("/program/alramsavingLoading.php").size(), 1u);
    EXPECT_EQ(sends(), 0u);
}

TEST_F(SmsSendTest, AFailedRequestIsNoSuccess)
{
    struct Case
    {
        const char* name;
        shop::Fault fault;
        long long points;
        QString message;
    };
    const QString unknown = QStringLiteral("전송 결과를 확인하지 못했습니다.\r\n문자내역을 확인한 뒤 다시 보내주세요.");
    const Case cases[] = {
        {"500 page", shop::Fault::Status500, 1234, unknown},
        // The script sent the messages and took their points; the gateway did not wait for it.
        {"gateway time-out after the sending", shop::Fault::GatewayTimeout, 1234, unknown},
        {"empty body", shop::Fault::EmptyBody, 1234, unknown},
        {"dropped connection", shop::Fault::Drop, 1234, unknown},
        {"refusal", shop::Fault::Refusal, 1234, QStringLiteral("실패! 잠시후 다시 시도해주세요.")},
        {"the service refuses", shop::Fault::None, 40, QStringLiteral("실패! 잠시후 다시 시도해주세요.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        service().clearFaults();
        // Only the sending path gets the fault, so the balance check still passes and the question
        // is reached.
        service().setFault("/program/sendCouponSMS.php", c.fault);
        setPoints(c.points);
        m_boxes.clear();
        SendInput in = input();
        // The program prices this as an SMS; the service, seeing a coupon, asks 45 a recipient.
        in.couponIndex = 1;
        EXPECT_FALSE(send(in));
        EXPECT_EQ(m_boxes.texts(), QStringList({QStringLiteral("전송하시겠습니까?"), c.message}));
    }
    // The record is not cleared between cases, so one request for each case shows that no failed
    // sending was retried, not even after the dropped connection.
    EXPECT_EQ(sends(), std::size(cases));
}

TEST_F(SmsSendTest, ACouponBeyondTheListIsAnError)
{
    SendInput in = input();
    // One past the two coupons in the input. The lookup comes after the question, so the user has
    // already said yes when it fails, but no request has been made.
    in.couponIndex = 3;
    EXPECT_FALSE(send(in));
    EXPECT_EQ(m_boxes.texts(), QStringList({QStringLiteral("전송하시겠습니까?"), QStringLiteral("실패! 잠시후 다시 시도해주세요.")}));
    EXPECT_EQ(sends(), 0u);
    // The error goes to the log with the empty suffix, not to the _WinHttp log that holds the
    // requests.
    QFile log(logFilePath(QString()));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(QStringLiteral("e)frm통계->Send_문자[Erl:=8")));
}

} // namespace
