/*
 * Exercises the shop service the tests run against, from both ends. Form bodies are decoded
 * directly and also read back from what FormBody encodes; the fixture then posts through
 * GetWinHttp and compares the returned text with the requests the service recorded. Faults and
 * recorded requests are state held by the service and last from one post to the next until
 * cleared, so the order of steps inside a test matters.
 */
#include "foundation/service/http_transport.h"
#include "foundation/service/server_answer.h"
#include "shop_service/shop_service.h"
#include "testsupport/service/service_test.h"

#include <gtest/gtest.h>

using namespace tn;

namespace {

// Pairs are split before they are percent-decoded, so an encoded & or = stays inside its value.
// Only the first = separates name from value: c=1=2 gives "1=2". The empty piece in && yields no
// field, a name without = gets an empty value, and repeated names keep their order.
TEST(ShopServiceForm, DecodesAStandardFormKeepingOrderAndEmptyFields)
{
    using Fields = std::vector<std::pair<QString, QString>>;
    const struct {
        const char* body;
        Fields fields;
    } cases[] = {
        {"", {}},
        {"ID=demo&PassWord=p%26w%3D1%2B2%253", {{"ID", "demo"}, {"PassWord", "p&w=1+2%3"}}},
        {"memo=a+b%0D%0Ac", {{"memo", "a b\r\nc"}}},
        {"name=%ED%99%8D%EA%B8%B8%EB%8F%99", {{"name", QStringLiteral("홍길동")}}},
        {"a=&&b&c=1=2", {{"a", ""}, {"b", ""}, {"c", "1=2"}}},
        {"b=2&a=1&b=3", {{"b", "2"}, {"a", "1"}, {"b", "3"}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shop::decodeForm(c.body), c.fields) << c.body;
}

TEST(ShopServiceForm, ReadsBackWhatTheBodyBuilderSends)
{
    // The values hold the separators, a plus, a line break and text that already looks
    // percent-encoded; a literal %41 must come back as %41, not as A.
    const QString values[] = {QStringLiteral("a&b=c+d%e f\r\n"), QStringLiteral("＆ 100% ◈"), QString(),
                              QStringLiteral("%41%EA")};
    FormBody body;
    for (const QString& value : values)
        body.add(QStringLiteral("k"), value);
    // Raw text goes into the body as it is, so here the decoder does turn %41 into A.
    body.addRaw(QStringLiteral("raw"), QStringLiteral("%41%EA%B0%80"));
    const auto fields = shop::decodeForm(body.encoded().toStdString());
    // Stops the test on a wrong count, since the loop below indexes fields by position.
    ASSERT_EQ(fields.size(), std::size(values) + 1);
    for (size_t i = 0; i < std::size(values); ++i)
        EXPECT_EQ(fields[i].second, values[i]);
    EXPECT_EQ(fields.back().second, QStringLiteral("A가"));
}

class ShopServiceTest : public test::ServiceTest
{
protected:
    // Returns the text alone; a test that needs the status calls GetWinHttp itself.
    QString post(const QString& path) { return GetWinHttp(serviceUrl(session().login(), path), FormBody::withLogin(session().login())).text; }
};

TEST_F(ShopServiceTest, FaultsApplyPerPathOrEverywhereUntilCleared)
{
    const QString points = QStringLiteral("/program/alramsavingLoading.php");
    const QString login = QStringLiteral("/program/logins.php");
    service().setFault(points.toStdString(), shop::Fault::EmptyBody);
    EXPECT_EQ(post(points), QString());
    EXPECT_TRUE(post(login).startsWith(QStringLiteral("성공")));

    service().setFault("*", shop::Fault::Status500);
    EXPECT_EQ(post(points), QString()) << "a fault of the path itself comes before the one of every path";
    EXPECT_TRUE(post(login).contains(QStringLiteral("500 Internal Server Error")));

    service().clearFaults();
    EXPECT_EQ(post(points), QStringLiteral("smsPoint[1234]smsPoint"));
    EXPECT_TRUE(post(login).startsWith(QStringLiteral("성공")));
    // Two posts in each of the three stages make six: faulted requests are recorded too, and
    // clearing the faults leaves the record alone.
    EXPECT_EQ(service().requests().size(), 6u);

    // A refusal is a well-formed 200 answer that says no.
    service().setFault(login.toStdString(), shop::Fault::Refusal);
    const ServiceAnswer refused = GetWinHttp(serviceUrl(session().login(), login), FormBody::withLogin(session().login()));
    EXPECT_EQ(refused.status, 200);
    EXPECT_EQ(refused.text, QStringLiteral("<result>실패</result>"));
    EXPECT_FALSE(refused.writeAnswered());
    EXPECT_EQ(refused.loaded({u"num["}).error(), QStringLiteral("서비스가 거절함"));
}

TEST_F(ShopServiceTest, RecordsRawBodiesAndAnswersUnknownPathsWithA404Page)
{
    FormBody body = FormBody::withLogin(session().login());
    body.add(QStringLiteral("memo"), QStringLiteral("1+1=2"));
    const QString answer = GetWinHttp(serviceUrl(session().login(), QStringLiteral("/vbPHP/nothing.php")), body).text;
    EXPECT_TRUE(answer.contains(QStringLiteral("404")));
    EXPECT_TRUE(readLog(QStringLiteral("_WinHttp")).contains(QStringLiteral("<실패> (404)")));
    const auto received = requestsTo("/vbPHP/nothing.php");
    ASSERT_EQ(received.size(), 1u);
    // The raw body keeps the encoding as sent, so + and = inside the memo show as %2B and %3D.
    EXPECT_EQ(received[0].rawBody, "ID=demo&PassWord=demo1234&memo=1%2B1%3D2");
    service().clearRequests();
    EXPECT_TRUE(service().requests().empty());
}

TEST_F(ShopServiceTest, TheLoginAnswersOnlyTheKnownAccount)
{
    // The near misses are a password one character short and an ID differing only in case.
    const struct {
        const char* id;
        const char* password;
        bool known;
    } cases[] = {{"demo", "demo1234", true}, {"demo", "demo123", false}, {"Demo", "demo1234", false}, {"", "", false}};
    for (const auto& c : cases) {
        const QString answer = GetWinHttp(serviceUrl(session().login(), QStringLiteral("/program/logins.php")),
                                          FormBody::withCredentials(QString::fromUtf8(c.id), QString::fromUtf8(c.password)))
                                   .text;
        EXPECT_EQ(answer.contains(QStringLiteral("성공")), c.known) << c.id << "/" << c.password;
        if (c.known) {
            EXPECT_EQ(ServerToken(answer, u"번호"), QStringLiteral("1001"));
            EXPECT_EQ(ServerToken(answer, u"storename"), QStringLiteral("데모 식당"));
            EXPECT_FALSE(ServerToken(answer, u"QRC").isEmpty());
        }
    }
}

} // namespace
