#include "foundation/app_state.h"
#include "foundation/http_transport.h"
#include "testsupport/service_test.h"

#include <gtest/gtest.h>

using namespace tn;

class TransportTest : public test::ServiceTest
{
};

TEST_F(TransportTest, PostsOverVerifiedHttpsAndKeepsFieldOrder)
{
    FormBody body = FormBody::withLogin();
    // "&", "=", "+", "%" and the line break would split or alter the field if any were sent
    // unescaped.
    body.add(QStringLiteral("memo"), QStringLiteral("a&b=c+d%e\r\nf"));
    const QString answer = GetWinHttp(serviceUrl(QStringLiteral("/program/alramsavingLoading.php")), body);
    EXPECT_EQ(answer, QStringLiteral("smsPoint[1234]smsPoint"));
    const auto received = requestsTo("/program/alramsavingLoading.php");
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].keys(), (QStringList {QStringLiteral("ID"), QStringLiteral("PassWord"), QStringLiteral("memo")}));
    EXPECT_EQ(received[0].field(QStringLiteral("memo")), QStringLiteral("a&b=c+d%e\r\nf"));
}
