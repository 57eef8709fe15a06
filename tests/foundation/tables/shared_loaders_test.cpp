#include "foundation/settings/app_state.h"
#include "foundation/settings/cfg_store.h"
#include "foundation/settings/secrets.h"
#include "foundation/tables/shared_loaders.h"
#include "shop_service/coupon.h"
#include "testsupport/service/load_reasons.h"
#include "testsupport/service/loaded_checks.h"
#include "testsupport/service/service_test.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

#include <span>

namespace tn {
namespace {

// ---- Coupon descriptions ---------------------------------------------------------------------

struct DescriptionCase
{
    // Also becomes the suffix of the generated test name, so it must be unique among the cases and
    // hold only letters, digits and underscores.
    const char* what;
    const char* record;
    const char* expected;
};

// GoogleTest finds this overload through the argument's namespace and shows a failing case by its
// short name; without it the struct would be printed as raw bytes.
void PrintTo(const DescriptionCase& c, std::ostream* out)
{
    *out << c.what;
}

class CouponDescriptionTest : public ::testing::TestWithParam<DescriptionCase>
{
};

TEST_P(CouponDescriptionTest, ComposesThePiecesExactly)
{
    const DescriptionCase& c = GetParam();
    EXPECT_EQ(couponDescription(QByteArrayView(c.record)).toStdString(), std::string(c.expected));
}

// A benefit line appears only when its flag is exactly "Y". For the validity, "0" means the same
// day, "D" gives the range time1 ~ time2, and any other text is put before "일간": 7 gives "7일간", a
// lower-case d gives "d일간", and an empty or absent token leaves "일간" alone. Unless USE is exactly
// "Y" the whole description is empty. The lines end in CRLF except the validity, which ends in a
// single line feed.
INSTANTIATE_TEST_SUITE_P(
    Variants, CouponDescriptionTest,
    ::testing::Values(
        DescriptionCase {"discount_days",
                         "num[1]numcouponname[생일쿠폰]couponnameUSE[Y]USEdiscountYN[Y]discountYNdiscount[10%]discount"
                         "savingYN[N]savingYNgiftYN[N]giftYNtimeText[7]timeText",
                         "쿠폰: 생일쿠폰\r\n할인:10%\r\n기한 : 7일간\n"},
        DescriptionCase {"nothing_same_day",
                         "couponname[A]couponnameUSE[Y]USEdiscountYN[N]discountYNdiscount[5]discounttimeText[0]timeText",
                         "쿠폰: A\r\n기한 : 당일\n"},
        DescriptionCase {"all_three_range",
                         "couponname[B]couponnamecouponname2[b2]couponname2USE[Y]USEdiscountYN[Y]discountYN"
                         "discount[3000]discountsavingYN[Y]savingYNsaving[5%]savinggiftYN[Y]giftYNgiftText[콜라]giftText"
                         "timeText[D]timeTexttime1[2024-01-01]time1time2[2024-12-31]time2",
                         "쿠폰: B\r\n할인:3000\r\n적립:5%\r\n상품:콜라\r\n기한 : 2024-01-01 ~ 2024-12-31\n"},
        DescriptionCase {"empty_validity", "couponname[C]couponnameUSE[Y]USEtimeText[]timeText", "쿠폰: C\r\n기한 : 일간\n"},
        DescriptionCase {"no_validity_token", "couponname[C]couponnameUSE[Y]USE", "쿠폰: C\r\n기한 : 일간\n"},
        DescriptionCase {"lower_case_yes",
                         "couponname[D]couponnameUSE[Y]USEdiscountYN[y]discountYNdiscount[1]discounttimeText[d]timeText",
                         "쿠폰: D\r\n기한 : d일간\n"},
        DescriptionCase {"stopped", "couponname[E]couponnameUSE[N]USEdiscountYN[Y]discountYNtimeText[0]timeText", ""},
        DescriptionCase {"lower_case_use", "couponname[E]couponnameUSE[y]USEtimeText[0]timeText", ""}),
    [](const ::testing::TestParamInfo<DescriptionCase>& info) { return std::string(info.param.what); });

TEST(CouponTableTest, RowsFollowTheAnswerAndALackingTokenIsEmpty)
{
    // The first block has both names and a number but is not in use, so its description is empty.
    // The second lacks couponname2 and num, and those cells must be empty without shifting the
    // others. The columns are name, second name, number and description.
    const QString answer = QStringLiteral(
        "<menuvlrs>num[7]numcouponname[첫째]couponnamecouponname2[하나]couponname2USE[N]USE</menuvlrs>"
        "<menuvlrs>couponname[둘째]couponnameUSE[Y]USEtimeText[0]timeText</menuvlrs>");
    const CouponTable table = readCouponTable(answer.toUtf8());
    // upperBound is the highest row index: two rows give 1, and an answer without any block gives
    // -1.
    ASSERT_EQ(table.upperBound(), 1);
    EXPECT_EQ(table.cell(0, 0), QStringLiteral("첫째"));
    EXPECT_EQ(table.cell(0, 1), QStringLiteral("하나"));
    EXPECT_EQ(table.cell(0, 2), QStringLiteral("7"));
    EXPECT_EQ(table.cell(0, 3), QString());
    EXPECT_EQ(table.cell(1, 1), QString());
    EXPECT_EQ(table.cell(1, 2), QString());
    EXPECT_EQ(table.cell(1, 3), QStringLiteral("쿠폰: 둘째\r\n기한 : 당일\n"));
    EXPECT_EQ(readCouponTable("실패").upperBound(), -1);
}

// ---- POS kind ----------------------------------------------------------------------------------

struct PosCase
{
    const char* answer;
    // 1 when ezposcheck is "Y", 0 when only okposcheck is, -1 when the answer settles neither.
    int kind;
    // 0 beside kind 1, the received number beside kind 0 when it is 1 or 2, otherwise -1, as with
    // the received 3.
    int number;
};

TEST(PosKindTest, StateAnswerGivesKindAndNumber)
{
    // When both flags are "Y", ezposcheck wins and okposnumber is ignored. The flags are
    // case-sensitive, so "y" counts as no. The sixth answer gives -1 in spite of its two flags,
    // because it lacks the storename token.
    const PosCase cases[] = {
        {"storename[가]storenameezposcheck[Y]ezposcheckokposcheck[Y]okposcheckokposnumber[2]okposnumber", 1, 0},
        {"storename[가]storenameezposcheck[N]ezposcheckokposcheck[Y]okposcheckokposnumber[2]okposnumber", 0, 2},
        {"storename[가]storenameokposcheck[Y]okposcheckokposnumber[1]okposnumber", 0, 1},
        {"storename[가]storenameokposcheck[Y]okposcheckokposnumber[3]okposnumber", 0, -1},
        {"storename[가]storenameezposcheck[y]ezposcheckokposcheck[N]okposcheck", -1, -1},
        {"ezposcheck[Y]ezposcheckokposcheck[Y]okposcheck", -1, -1},
        {"", -1, -1},
    };
    for (const PosCase& c : cases) {
        SCOPED_TRACE(c.answer);
        const PosKindValues values = readPosKind(QString::fromUtf8(c.answer));
        EXPECT_EQ(values.kind, c.kind);
        EXPECT_EQ(values.number, c.number);
    }
}

TEST(PosKindTest, MemberNumberComesFromTheExactIdOnly)
{
    // The "demo" ahead of the first <vlr> is not a member entry, so number 1 must not be found.
    // "demo2" and "DEMO" rule out prefix and case-insensitive matches. Of the two exact entries
    // the first one, 12, is taken.
    const QString members = QStringLiteral("head ID[demo]ID num[1]num<vlr>num[10]numID[demo2]ID<vlr>num[11]numID[DEMO]ID"
                                           "</vlr><vlr>num[12]numID[demo]ID</vlr><vlr>num[13]numID[demo]ID</vlr>");
    EXPECT_EQ(findMemberNumber(members, QStringLiteral("demo")), QStringLiteral("12"));
    EXPECT_EQ(findMemberNumber(members, QStringLiteral("nobody")), QString());
    // An empty id must not match an entry that merely lacks its ID token.
    EXPECT_EQ(findMemberNumber(QStringLiteral("<vlr>num[5]num</vlr>"), QString()), QString());
}

// ---- Against the stand-in ----------------------------------------------------------------------

class LoadersServiceTest : public test::ServiceTest
{
protected:
    // The data is picked to expose loose matching: "demo-x" stands before "demo" and begins with
    // the same letters, so a prefix search would return member 40 instead of 41. The
    // administrative password holds "&", which would cut the form field short if sent unescaped.
    // One of the two coupons is out of use.
    QJsonObject seed() const override
    {
        return QJsonDocument::fromJson(R"({
          "account": {"id": "demo", "password": "demo1234", "smsPoint": 0},
          "coupons": [
            {"num": "11", "couponname": "생일쿠폰", "couponname2": "생일", "USE": "Y", "discountYN": "Y",
             "discount": "10%", "timeText": "7"},
            {"num": "12", "couponname": "중지", "couponname2": "", "USE": "N", "timeText": "0"}],
          "admin": {"id": "boss", "password": "adm!n&pw", "members": [
            {"num": "40", "ID": "demo-x", "storename": "x", "ezposcheck": "Y"},
            {"num": "41", "ID": "demo", "storename": "데모", "okposcheck": "Y", "okposnumber": "2"}]}
        })")
            .object();
    }

    // Without these two settings Load_포스종류 sends no request at all, so tests that need its answers
    // call this first. The password is stored in protected form, while the request must carry the
    // plain one.
    void configureAdmin()
    {
        gCfg.WriteValue(QStringLiteral("Admin"), QStringLiteral("ID"), QStringLiteral("boss"));
        gCfg.WriteValue(QStringLiteral("Admin"), QStringLiteral("Password"), protectSecret(QStringLiteral("adm!n&pw")));
    }

    void SetUp() override
    {
        ServiceTest::SetUp();
        // The count of points calls outlives a single test; left as it was, it would shift which
        // call is the tenth.
        resetPointsCallCountForTest();
        // No load in these tests yields 7, so a value that was never written can be told from 0, 2
        // or -1.
        session().PosKind = 7;
        session().PosNumber = 7;
    }
};

TEST_F(LoadersServiceTest, CouponTableIsRebuiltFromTheService)
{
    // A leftover row shows whether the load replaces the table or appends to it: appending would
    // make the upper bound 2.
    session().쿠폰목록.rows = {CouponRow {QStringLiteral("old"), {}, {}, {}}};
    ASSERT_TRUE(Load_쿠폰(session()));
    ASSERT_EQ(session().쿠폰목록.upperBound(), 1);
    EXPECT_EQ(session().쿠폰목록.cell(0, 0), QStringLiteral("생일쿠폰"));
    EXPECT_EQ(session().쿠폰목록.cell(0, 1), QStringLiteral("생일"));
    EXPECT_EQ(session().쿠폰목록.cell(0, 2), QStringLiteral("11"));
    EXPECT_EQ(session().쿠폰목록.cell(0, 3), QStringLiteral("쿠폰: 생일쿠폰\r\n할인:10%\r\n기한 : 7일간\n"));
    EXPECT_EQ(session().쿠폰목록.cell(1, 0), QStringLiteral("중지"));
    // A coupon out of use keeps its row and its name; only the description is empty.
    EXPECT_EQ(session().쿠폰목록.cell(1, 3), QString());

    const auto sent = requestsTo("/vbPHP/couponload.php");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].keys(), (QStringList {QStringLiteral("ID"), QStringLiteral("PassWord")}));
    EXPECT_EQ(sent[0].field(QStringLiteral("PassWord")), QStringLiteral("demo1234"));
    EXPECT_FALSE(readLog(QStringLiteral("_WinHttp")).contains(QStringLiteral("demo1234")));
}

TEST_F(LoadersServiceTest, ACouponLoadThatDidNotComeBackKeepsThePreviousTable)
{
    // A good load comes first, so that there is a table the failed loads could damage.
    ASSERT_TRUE(Load_쿠폰(session()));
    const QVector<CouponRow> before = session().쿠폰목록.rows;
    ASSERT_EQ(before.size(), 2);
    // Stops at the opening bracket, so the line can be counted whatever the reason is; the
    // complete line is checked once the reason is known.
    const QString failureLine = QStringLiteral("Load_쿠폰() ... 불러오지 못했습니다. (");
    for (const auto& [faultName, fault] : tn::test::kListLoadFaults) {
        SCOPED_TRACE(faultName);
        service().setFault("/vbPHP/couponload.php", fault);
        // Lines of earlier faults are still in the log, so the difference is compared, not the
        // total. It has to be taken before the second failing load at the end of the round.
        const qsizetype linesBefore = readLog().count(failureLine);
        const QString reason = test::reasonOf(Load_쿠폰(session()));
        EXPECT_TRUE(test::isLoadReason(reason, fault));
        EXPECT_EQ(readLog().count(failureLine) - linesBefore, 1);
        EXPECT_TRUE(readLog().contains(failureLine + reason + QStringLiteral(")")));
        EXPECT_EQ(session().쿠폰목록.rows, before);
        // A session begun after it keeps none of them: its own table is empty.
        ShopSession next(accountLogin());
        EXPECT_FALSE(Load_쿠폰(next));
        EXPECT_TRUE(next.쿠폰목록.isEmpty());
    }
}

TEST_F(LoadersServiceTest, AnAnswerWithoutCouponsIsAnEmptyTable)
{
    session().쿠폰목록.rows = {CouponRow {QStringLiteral("old"), {}, {}, {}}};
    // A shop without coupons: the stand-in's own empty list.
    service().withLock([](shop::ShopService& s) { s.state<shop::CouponState>().coupons.clear(); });
    // An empty list is a successful load and clears the old row, whereas a failed load keeps the
    // previous rows.
    EXPECT_TRUE(Load_쿠폰(session()));
    EXPECT_EQ(session().쿠폰목록.upperBound(), -1);
}

TEST_F(LoadersServiceTest, MessagePointsReadTheTolerantNumber)
{
    struct Case
    {
        const char* answer;
        std::optional<qint64> points; // nullopt: no points came
        const char* reason = "";      // and why
    };
    // A thousands separator is skipped and reading stops at the first letter, so "1,234" gives
    // 1234 and "12abc" gives 12. A received 0 is a valid number and differs from no number at all.
    // "smsPointless" begins like the token but has no bracketed value, which is reported as
    // missing data, while an empty answer and a refusal have reasons of their own.
    const Case cases[] = {{"smsPoint[1,234]smsPoint", 1234}, {"smsPoint[12abc]smsPoint", 12},
                          {"smsPoint[22500]smsPoint", 22500}, {"smsPoint[0]smsPoint", 0},
                          {"smsPointless", std::nullopt, "자료 없음"}, {"", std::nullopt, "빈 응답"},
                          {"<result>실패</result>", std::nullopt, "서비스가 거절함"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        // The handler captures its own copy of the text, so it does not depend on the loop
        // variable.
        const std::string answer = c.answer;
        service().on("/program/alramsavingLoading.php", [answer](const shop::Request&) { return answer; });
        const Loaded<qint64> points = VLM_남은문자(session().login());
        EXPECT_EQ(test::valueOf(points), c.points);
        EXPECT_EQ(test::reasonOf(points), QString::fromUtf8(c.reason));
    }
    // An error page that holds the token is no answer either.
    service().on("/program/alramsavingLoading.php", [](const shop::Request&) { return std::string("smsPoint[5]smsPoint"); });
    service().setFault("/program/alramsavingLoading.php", shop::Fault::Status500WithAnswer);
    EXPECT_EQ(test::reasonOf(VLM_남은문자(session().login())), QStringLiteral("HTTP 500"));
    EXPECT_TRUE(readLog().contains(QStringLiteral("VLM_남은문자() ... 남은 문자를 불러오지 못했습니다. (HTTP 500)")));
    service().clearFaults();
    const auto sent = requestsTo("/program/alramsavingLoading.php");
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent[0].keys(), (QStringList {QStringLiteral("ID"), QStringLiteral("PassWord")}));
}

TEST_F(LoadersServiceTest, EveryTenthPointsCallIsLoggedInFullWithThePasswordMasked)
{
    // An answer that echoes the request's password: the full line masks it there too.
    service().on("/program/alramsavingLoading.php", [](const shop::Request& request) {
        return "smsPoint[0]smsPoint echo[" + request.field(QStringLiteral("PassWord")).toStdString() + "]echo";
    });
    // Twenty calls must give full lines for calls 10 and 20 and short ones for the other 18. This
    // holds only because SetUp resets the count.
    for (int i = 0; i < 20; ++i)
        VLM_남은문자(session().login());
    const QStringList lines = readLog(QStringLiteral("_WinHttp_1")).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    QStringList full;
    int shortLines = 0;
    for (const QString& line : lines) {
        // The address has to be tested first: a full line also contains the opening that
        // identifies a short one.
        if (line.contains(QStringLiteral("alramsavingLoading.php")))
            full.append(line);
        else if (line.contains(QStringLiteral("VLM_남은문자() ... (")))
            ++shortLines;
    }
    EXPECT_EQ(shortLines, 18);
    ASSERT_EQ(full.size(), 2);
    EXPECT_TRUE(full[0].contains(QStringLiteral("VLM_남은문자() ... (10) https://")));
    EXPECT_TRUE(full[1].contains(QStringLiteral("(20) ")));
    EXPECT_TRUE(full[0].contains(QStringLiteral("PassWord=**** → smsPoint[0]smsPoint echo[****]echo")));
    EXPECT_FALSE(readLog(QStringLiteral("_WinHttp_1")).contains(QStringLiteral("demo1234")));
}

TEST_F(LoadersServiceTest, PosKindIsSkippedWithoutAnAdministrativeAccount)
{
    // Having no administrative account is not a failure: the load returns true, sets both values
    // to -1, sends nothing and leaves one line in the log.
    EXPECT_TRUE(Load_포스종류(session()));
    EXPECT_EQ(session().PosKind, -1);
    EXPECT_EQ(session().PosNumber, -1);
    EXPECT_TRUE(requestsTo("/bestAdmin/memberloading.php").empty());
    EXPECT_EQ(readLog(QStringLiteral("_WinHttp")).count(QStringLiteral("Load_포스종류")), 1);
}

TEST_F(LoadersServiceTest, PosKindAsksWithTheAdministrativeAccountAndNeverLogsTheAnswers)
{
    // The load takes two requests. The member list yields number 41 for the login id "demo", and
    // the state is then asked for with that number as membersrl. The seeded okposcheck "Y" and
    // okposnumber 2 give kind 0 and number 2.
    configureAdmin();
    EXPECT_TRUE(Load_포스종류(session()));
    EXPECT_EQ(session().PosKind, 0);
    EXPECT_EQ(session().PosNumber, 2);

    const auto list = requestsTo("/bestAdmin/memberloading.php");
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].keys(), (QStringList {QStringLiteral("ID"), QStringLiteral("PassWord")}));
    EXPECT_EQ(list[0].field(QStringLiteral("ID")), QStringLiteral("boss"));
    EXPECT_EQ(list[0].field(QStringLiteral("PassWord")), QStringLiteral("adm!n&pw"));
    const auto state = requestsTo("/bestAdmin/memberstate.php");
    ASSERT_EQ(state.size(), 1u);
    EXPECT_EQ(state[0].keys(),
              (QStringList {QStringLiteral("ID"), QStringLiteral("PassWord"), QStringLiteral("membersrl")}));
    EXPECT_EQ(state[0].field(QStringLiteral("membersrl")), QStringLiteral("41"));

    const QString log = readLog(QStringLiteral("_WinHttp"));
    // Neither the password nor anything from the answers may be logged: "demo-x" would betray the
    // member list, "okposcheck" the state.
    EXPECT_FALSE(log.contains(QStringLiteral("adm!n&pw")));
    EXPECT_FALSE(log.contains(QStringLiteral("demo-x")));
    EXPECT_FALSE(log.contains(QStringLiteral("okposcheck")));
}

TEST_F(LoadersServiceTest, PosKindStopsWhenTheShopIsNotAMember)
{
    configureAdmin();
    LoginValues login = accountLogin();
    // No seeded member has this id. The list is still requested, but with no number to ask about
    // the second request must not follow. Not being a member is a valid result, so the load
    // returns true with both values at -1.
    login.LoginID = QStringLiteral("demo-y");
    ShopSession other(login);
    other.PosKind = other.PosNumber = 7;
    EXPECT_TRUE(Load_포스종류(other));
    EXPECT_EQ(other.PosKind, -1);
    EXPECT_EQ(other.PosNumber, -1);
    EXPECT_EQ(requestsTo("/bestAdmin/memberloading.php").size(), 1u);
    EXPECT_TRUE(requestsTo("/bestAdmin/memberstate.php").empty());
}

// A member list or a state that did not come back is no "neither POS program": the load fails
// with its reason, logged once, and both values say "not known".
TEST_F(LoadersServiceTest, APosKindAnswerThatDidNotComeBackIsAFailedLoad)
{
    configureAdmin();
    struct Step
    {
        const char* path;
        const char* what;
        std::span<const test::LoadFault> faults;
    };
    const Step steps[] = {{"/bestAdmin/memberloading.php", "회원 목록을 ", test::kListLoadFaults},
                          {"/bestAdmin/memberstate.php", "POS 종류를 ", test::kLoadFaults}};
    for (const Step& step : steps) {
        const QString failureLine = QStringLiteral("Load_포스종류() ... ") + QString::fromUtf8(step.what)
            + QStringLiteral("불러오지 못했습니다. (");
        for (const auto& [faultName, fault] : step.faults) {
            SCOPED_TRACE(std::string(step.path) + " " + faultName);
            service().setFault(step.path, fault);
            // Set again in each round, because the round before left both at -1 and a load that
            // wrote nothing would go unnoticed.
            session().PosKind = 7;
            session().PosNumber = 7;
            const qsizetype linesBefore = readLog().count(failureLine);
            const QString reason = test::reasonOf(Load_포스종류(session()));
            EXPECT_TRUE(test::isLoadReason(reason, fault));
            EXPECT_EQ(readLog().count(failureLine) - linesBefore, 1);
            EXPECT_TRUE(readLog().contains(failureLine + reason + QStringLiteral(")")));
            EXPECT_EQ(session().PosKind, -1);
            EXPECT_EQ(session().PosNumber, -1);
            // The fault must go before the next step: the state request is reached only when the
            // member list loads properly.
            service().clearFaults();
        }
    }
    // And the shop's state read again after the faults.
    EXPECT_TRUE(Load_포스종류(session()));
    EXPECT_EQ(session().PosKind, 0);
}

TEST(FormatCountTest, GroupsThousands)
{
    EXPECT_EQ(formatCount(0), QStringLiteral("0"));
    EXPECT_EQ(formatCount(999), QStringLiteral("999"));
    EXPECT_EQ(formatCount(1499), QStringLiteral("1,499"));
    EXPECT_EQ(formatCount(1234567), QStringLiteral("1,234,567"));
    // The sign does not count as a digit when grouping.
    EXPECT_EQ(formatCount(-1500), QStringLiteral("-1,500"));
}

} // namespace
} // namespace tn
