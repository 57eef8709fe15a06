/*
 * Checks how SNS applications are listed, opened and moved to another state, against seeded rows
 * in the fixture's service. A call is judged from both ends: by the value it returns, and by the
 * request that the service received together with the logged line. Faults are then put on the same
 * endpoints, which keeps a failed load apart from an empty list and an unconfirmed save apart from
 * a refused one.
 */
#include "coupons/sns/sns_application_requests.h"

#include "request_fixture.h"

using namespace tn;
using namespace tn::coupons;

namespace {

class SnsApplicationRequestsTest : public CouponRequestTest
{
protected:
    QJsonObject seed() const override
    {
        return seedOf("snsApplications", R"([
            {"num":"501","Event":"후기","name":"김","phone":"010-1","regdate":"2025-03-01 12:30","YN":"S","numm":"9001",
             "etc":"a!줄바꿈!b","url":"http://x","Gift":"포인트 적립","GiftText":"100","gifts":"포인트 100"},
            {"num":"502","Event":"리뷰","name":"이","YN":"Y"},
            {"num":"507","Event":"후기","name":"조","YN":"F","comment":"감사","Finish":"포인트 100"}])");
    }
};

TEST_F(SnsApplicationRequestsTest, TheListSendsItsFilterRawAndGivesTheRowsOfItsStates)
{
    // This filter covers the states S and Y, so 501 and 502 come back and 507, with F, stays out.
    const QList<QStringList> waiting = loadApplicationRows(session().login(), QStringLiteral("대기+처리중")).value();
    ASSERT_EQ(waiting.size(), 2);
    // The list row is made for display: S becomes 대기, and "2025-03-01 12:30" loses its century and
    // breaks between date and time. The benefit cell matches the seeded "gifts", not Gift joined
    // with GiftText.
    EXPECT_EQ(waiting[0], (QStringList {QStringLiteral("501"), QStringLiteral("후기"), QStringLiteral("김"), QStringLiteral("대기"),
                                        QStringLiteral("25-03-01\r\n12:30"), QStringLiteral("포인트 100"), QStringLiteral("→")}));
    EXPECT_EQ(waiting[1].first(), QStringLiteral("502"));
    // The raw body is compared because a form decoder reads an unescaped + as a space, so the
    // decoded field would not show how the filter was sent.
    EXPECT_TRUE(QByteArray::fromStdString(requestsTo("/Admin/snsorderLoad.php").back().rawBody)
                    .endsWith(QStringLiteral("&checktext=대기+처리중").toUtf8()));
    EXPECT_TRUE(logged("Load_SNS신청관리() ... "));

    EXPECT_EQ(loadApplicationRows(session().login(), QStringLiteral("처리완료")).value().size(), 1);
    EXPECT_EQ(loadApplicationRows(session().login(), QStringLiteral("전체")).value().size(), 3);

    // A list that did not come back is no empty list.
    expectLoadFaults("Load_SNS신청관리", "/Admin/snsorderLoad.php", test::kListLoadFaults,
                     [this] { return loadApplicationRows(session().login(), QStringLiteral("전체")); });
}

TEST_F(SnsApplicationRequestsTest, OneApplicationGivesItsTokensAndAMissingOneReadsEmpty)
{
    const ApplicationRecord first = loadApplication(session().login(), QStringLiteral("501")).value();
    EXPECT_EQ(requestsTo("/Admin/snsstateLoad.php").back().field(QStringLiteral("snsnum")), QStringLiteral("501"));
    // Unlike the list, the single record keeps the service's tokens: S stays S, and the line break
    // marker in etc is not replaced.
    EXPECT_EQ(first.yn, QStringLiteral("S"));
    EXPECT_EQ(first.numm, QStringLiteral("9001"));
    EXPECT_EQ(first.name, QStringLiteral("김"));
    EXPECT_EQ(first.phone, QStringLiteral("010-1"));
    EXPECT_EQ(first.etc, QStringLiteral("a!줄바꿈!b"));
    EXPECT_EQ(first.url, QStringLiteral("http://x"));
    EXPECT_EQ(first.gift, QStringLiteral("포인트 적립"));
    EXPECT_EQ(first.giftText, QStringLiteral("100"));
    EXPECT_TRUE(logged("Load_SNS신청관리_A() ... "));

    const ApplicationRecord done = loadApplication(session().login(), QStringLiteral("507")).value();
    EXPECT_EQ(done.comment, QStringLiteral("감사"));
    EXPECT_EQ(done.finish, QStringLiteral("포인트 100"));
    EXPECT_TRUE(done.numm.isEmpty());  // not that of the application before

    // An answer that did not come back with the application's state is no application.
    expectLoadFaults("Load_SNS신청관리_A", "/Admin/snsstateLoad.php", test::kLoadFaults,
                     [this] { return loadApplication(session().login(), QStringLiteral("501")); });
}

TEST_F(SnsApplicationRequestsTest, AStateChangeIsTrueOnlyWhenTheServiceTookIt)
{
    EXPECT_EQ(postApplicationState(session().login(), QStringLiteral("501"), QStringLiteral("9001"), QStringLiteral("확인"), {},
                                   QStringLiteral("처리")),
              WriteOutcome::Done);
    const shop::Request sent = requestsTo("/Admin/SNSstatechangeYN.php").back();
    // All eight keys travel in this order, although this call passes no points.
    EXPECT_EQ(sent.keys(), (QStringList {"ID", "PassWord", "snsnum", "mnum", "comment", "PointText", "CheckPoint", "YNt"}));
    EXPECT_EQ(sent.field(QStringLiteral("YNt")), QStringLiteral("Y"));
    EXPECT_TRUE(logged("Update_SNS신청관리() ... "));

    // 999 is not seeded. The service does answer here, which makes this a refusal and not an
    // unconfirmed save.
    EXPECT_EQ(postApplicationState(session().login(), QStringLiteral("999"), {}, {}, {}, QStringLiteral("거절")),
              WriteOutcome::Refused);  // no such one
    expectSavesUnconfirmed("/Admin/SNSstatechangeYN.php", [this] {
        return postApplicationState(session().login(), QStringLiteral("502"), {}, {}, QStringLiteral("100"), QStringLiteral("포인"));
    });
}

} // namespace
