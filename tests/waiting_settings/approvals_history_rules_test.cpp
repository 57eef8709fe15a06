/*
 * Checks the rules behind the approvals, the message history and the category printers as plain
 * functions, with no service and no window. Answer texts go in and records, outcomes or totals
 * come out; values go in and form bodies come out. The cases lean towards the edges: missing
 * fields, reversed dates, totals beyond an int and typed text that looks like a form field.
 */
#include "foundation/settings/app_state.h"
#include "waiting_settings/approvals/staff_approvals.h"
#include "waiting_settings/category_printers.h"
#include "waiting_settings/message_history.h"

#include <gtest/gtest.h>

using namespace tn;
using namespace tn::settings;

TEST(StaffApprovalRules, RequestsAreReadRecordByRecord)
{
    // The second request lacks its phone: it must not take the third one's.
    const QString answer = QStringLiteral(
        "num[1]num ph[010-1]ph memo[가]memo YN[Y]YN\n"
        "num[2]num memo[나]memo YN[y]YN\n"
        "num[3]num ph[010-3]ph memo[다]memo YN[N]YN\n"
        "num[4]num ph[010-4]ph memo[라]memo YN[]YN\n"
        "num[5]num ph[010-5]ph memo[마]memo\n");
    const QVector<StaffRequest> requests = readStaffRequests(answer);
    // A record that lacks its phone or its YN still counts, so five num fields give five requests.
    // The check also guards the indexing below.
    ASSERT_EQ(requests.size(), 5);
    EXPECT_EQ(requests[0], (StaffRequest{QStringLiteral("1"), QStringLiteral("010-1"), QStringLiteral("가"), QStringLiteral("Y")}));
    EXPECT_EQ(requests[1], (StaffRequest{QStringLiteral("2"), QString(), QStringLiteral("나"), QStringLiteral("y")}));
    EXPECT_EQ(requests[2].phone, QStringLiteral("010-3"));
    EXPECT_EQ(requests[4].yn, QString());

    // Of these values just the capital Y reads as approved. The lower case y, N, an empty YN and a
    // missing one all read as refused, so a damaged record never looks approved.
    const QString states[] = {QStringLiteral("승인"), QStringLiteral("거부"), QStringLiteral("거부"), QStringLiteral("거부"),
                              QStringLiteral("거부")};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(approvalStateText(requests[i].yn), states[i]) << i;

    // Without a num field there is no record to start, so stray fields yield nothing.
    EXPECT_TRUE(readStaffRequests(QStringLiteral("ph[1]ph memo[x]memo")).isEmpty());
    EXPECT_TRUE(readStaffRequests(QString()).isEmpty());
}

TEST(StaffApprovalRules, ApprovalBodyAndOutcome)
{
    LoginValues login;
    login.LoginID = QStringLiteral("demo");
    login.LoginPW = QStringLiteral("secret");
    // The line break in the name is sent as !줄!, and even plain letters are escaped: a&b becomes
    // %61%26%62.
    const FormBody body = approvalBody(login, QStringLiteral("a&b\n둘"), true, QStringLiteral("12"));
    // memot is percent-encoded by the system itself and passes the body builder unchanged.
    EXPECT_EQ(QString::fromUtf8(body.encoded()),
              QStringLiteral("ID=demo&PassWord=secret&memot=%61%26%62%21%EC%A4%84%21%EB%91%98&YNt=Y&numt=12"));
    EXPECT_EQ(approvalBody(login, QString(), false, QStringLiteral("3")).value(QStringLiteral("YNt")), QStringLiteral("N"));

    EXPECT_EQ(approvalOutcome({QStringLiteral("성공"), 200}), ApprovalOutcome::Applied);
    // When an answer holds both words, 성공 wins over 초과.
    EXPECT_EQ(approvalOutcome({QStringLiteral("초과 성공"), 200}), ApprovalOutcome::Applied);
    EXPECT_EQ(approvalOutcome({QStringLiteral("초과"), 200}), ApprovalOutcome::OverLimit);
    EXPECT_EQ(approvalOutcome({QStringLiteral("실패"), 200}), ApprovalOutcome::Failed);
    EXPECT_EQ(approvalOutcome({}), ApprovalOutcome::Failed);
    // The status outranks the text: under a 500 the word 성공 proves nothing.
    EXPECT_EQ(approvalOutcome({QStringLiteral("<h1>500</h1> 성공"), 500}), ApprovalOutcome::Unknown);
    // An answer with no text but its fifth member set is Unknown, where the default answer above
    // is Failed.
    EXPECT_EQ(approvalOutcome({{}, 0, {}, TransportFault::None, true}), ApprovalOutcome::Unknown);
}

TEST(MessageHistoryRules, PagesAndRowNumbers)
{
    // A page holds 30 messages and a started page counts: 30 give 1 page, 31 give 2 and 61 give 3.
    // Zero and negative totals still give one page.
    const std::pair<qint64, qint64> counts[] = {{0, 1}, {29, 1}, {30, 1}, {31, 2}, {61, 3}, {100000, 3334},
                                                {2147483647, 71582789}, {-5, 1}};
    for (const auto& [total, pages] : counts)
        EXPECT_EQ(pageCount(total), pages) << total;
    // The choices stop at 1000: 29970 / 30 is 999, 29971 starts page 1000, and larger totals add
    // no more. The last total lies near the top of qint64, where rounding up must not overflow.
    const std::pair<qint64, int> choices[] = {{0, 1}, {29970, 999}, {29971, 1000}, {30000, 1000}, {2000000000, 1000},
                                              {9000000000000000000LL, 1000}};
    for (const auto& [total, items] : choices)
        EXPECT_EQ(pageChoiceCount(total), items) << total;
    // The first argument is a page index from 0, so row 1 of index 2 is 2 * 30 + 1 = 61. An index
    // of -1 is treated as the first page.
    EXPECT_EQ(messageRowNumber(2, 1), 61);
    EXPECT_EQ(messageRowNumber(2, 2), 62);
    EXPECT_EQ(messageRowNumber(-1, 1), 1);
}

TEST(MessageHistoryRules, BodyAndAnswer)
{
    // The first date lies after the last on purpose: the body builder passes dates on and does not
    // judge their order.
    const QDate first(2026, 12, 1);
    const QDate last(2026, 11, 30);
    const FormBody all = messageHistoryBody(LoginValues{}, HistoryPeriod::of(true, first, last), 1);
    EXPECT_EQ(all.value(QStringLiteral("day")), QStringLiteral("all"));
    EXPECT_EQ(all.value(QStringLiteral("day2")), QStringLiteral("all"));
    EXPECT_EQ(all.value(QStringLiteral("page")), QStringLiteral("1"));
    const FormBody period = messageHistoryBody(LoginValues{}, HistoryPeriod::of(false, first, last), 3);
    EXPECT_EQ(period.value(QStringLiteral("day")), QStringLiteral("2026-12-01"));
    EXPECT_EQ(period.value(QStringLiteral("day2")), QStringLiteral("2026-11-30")); // as picked, even reversed
    EXPECT_EQ(period.value(QStringLiteral("page")), QStringLiteral("3"));

    const MessagePage page = readMessagePage(QStringLiteral(
        "<totalrow>31</totalrow><menuvlrs>num[7]num Phone[010-1]Phone regdate[2026-12-01 10:00:00]regdate "
        "MSG[하나\r\n둘\r\n셋]MSG</menuvlrs><menuvlrs>num[8]num MSG[x]MSG</menuvlrs>").toUtf8());
    ASSERT_TRUE(page.total.has_value());
    EXPECT_EQ(*page.total, 31);
    ASSERT_EQ(page.messages.size(), 2);
    EXPECT_EQ(page.messages[0].text, QStringLiteral("하나↘둘↘셋"));
    EXPECT_EQ(page.messages[1].phone, QString());
    // An answer without a totalrow has no total at all, which differs from a total of 0.
    EXPECT_FALSE(readMessagePage({}).total.has_value());
    // Totals beyond the range of an int are read whole.
    const std::pair<const char*, qint64> totals[] = {{"2147483648", 2147483648LL}, {" 99,999,999,999 ", 99999999999LL},
                                                     {"-3", 0}, {"abc", 0}};
    // Blanks and thousands commas are dropped before reading, while a negative or unreadable total
    // becomes 0 and still counts as present.
    for (const auto& [text, total] : totals)
        EXPECT_EQ(readMessagePage(QByteArray(QByteArray("<totalrow>") + text + "</totalrow>")).total, total) << text;
}

TEST(CategoryPrinterRules, ThePrintValueJoinsThreeTrimmedNames)
{
    // The value has two semicolons even when names are missing, so a name's position tells which
    // printer it belongs to. Outer blanks and tabs go, the blank inside 주방 1 stays.
    const std::pair<QStringList, QString> cases[] = {
        {{QString(), QString(), QString()}, QStringLiteral(";;")},
        {{}, QStringLiteral(";;")},
        {{QStringLiteral("  주방 1 "), QStringLiteral("\t바"), QString()}, QStringLiteral("주방 1;바;")},
        {{QStringLiteral("a&categorynum=5"), QString(), QStringLiteral("홀")}, QStringLiteral("a&categorynum=5;;홀")},
    };
    for (const auto& [names, value] : cases)
        EXPECT_EQ(categoryPrintValue(names), value);
    // A typed name cannot add or change a field.
    const FormBody body = categoryPrintBody(LoginValues{}, QStringLiteral("3"), QStringLiteral("a&categorynum=5;;"));
    // The name's & and = arrive as %26 and %3D, so categorynum keeps its 3 and the typed text
    // stays inside print.
    EXPECT_TRUE(QString::fromUtf8(body.encoded()).endsWith(QStringLiteral("&categorynum=3&print=a%26categorynum%3D5%3B%3B")));
}
