#include "waiting_settings/approvals/staff_approvals.h"
#include "waiting_settings/message_history.h"

#include "shop_service/settings.h"
#include "testsupport/service/loaded_checks.h"
#include "testsupport/service/service_test.h"

#include <QJsonDocument>

using namespace tn;
using namespace tn::settings;

namespace {

class ApprovalsHistoryRequestsTest : public test::ServiceTest
{
protected:
    // Request 11 is approved and fills the user limit of 1, so approving 12 goes over the limit
    // until 11 gives up its place.
    QJsonObject seed() const override
    {
        // The literal is raw, so \r\n reaches the JSON parser as an escape and becomes a real line
        // break in the message text.
        return QJsonDocument::fromJson(R"({"settings": {"userLimit": 1, "staffRequests": [
            {"num": 11, "phone": "010-1111-2222", "name": "홀", "yn": "Y"},
            {"num": 12, "phone": "010-3333-4444", "name": "주방", "yn": "N"}],
            "messages": [
            {"num": 1, "phone": "010-0000-0001", "regdate": "2026-11-02 10:00:00", "text": "안내\r\n입장"},
            {"num": 2, "phone": "010-0000-0002", "regdate": "2026-11-03 10:00:00", "text": "호출"}]}})")
            .object();
    }

    // Reads the record from the service's own state under its lock, so a test sees what was stored
    // and not what the call claimed. The result is name/yn, such as 주방/N, or an empty string for
    // an unknown number.
    QString staffName(long long num)
    {
        return m_service->withLock([num](shop::ShopService& s) -> QString {
            for (const auto& r : s.state<shop::SettingsState>().staffRequests) {
                if (r.num == num)
                    return r.name + QLatin1Char('/') + r.yn;
            }
            return QString();
        });
    }
};

// A failed load's reason as a case expects it: "" stands for the transport's own, whatever its
// words (a dropped connection).
void expectFailedFor(const QString& reason, const char* expected)
{
    // An empty literal has the terminator as its first character, so this takes the else branch
    // and accepts any reason that is not empty.
    if (*expected)
        EXPECT_EQ(reason, QString::fromUtf8(expected));
    else
        EXPECT_FALSE(reason.isEmpty());
}

} // namespace

TEST_F(ApprovalsHistoryRequestsTest, TheListComesBackAndAnApprovalIsAppliedOrOverTheLimit)
{
    EXPECT_EQ(test::valueOf(loadStaffRequests(session().login())),
              (QVector<StaffRequest>{{QStringLiteral("11"), QStringLiteral("010-1111-2222"), QStringLiteral("홀"), QStringLiteral("Y")},
                                     {QStringLiteral("12"), QStringLiteral("010-3333-4444"), QStringLiteral("주방"), QStringLiteral("N")}}));
    ASSERT_EQ(requestsTo("/qrform/TokenAdminLoadingWait.php").size(), 1u);

    // An approval over the limit stores nothing: neither the Y nor the new name 주방 2 may show in
    // the record.
    EXPECT_EQ(postApproval(session().login(), QStringLiteral("주방 2"), true, QStringLiteral("12")), ApprovalOutcome::OverLimit);
    EXPECT_EQ(staffName(12), QStringLiteral("주방/N"));
    // Refusing 11 frees the one place. The name also shows that & does not cut the field short and
    // that a line break is stored as !줄!.
    EXPECT_EQ(postApproval(session().login(), QStringLiteral("홀 & 카운터\n2층"), false, QStringLiteral("11")), ApprovalOutcome::Applied);
    EXPECT_EQ(staffName(11), QStringLiteral("홀 & 카운터!줄!2층/N"));
    // The same request that was over the limit a moment ago now fits, because 11 no longer counts.
    EXPECT_EQ(postApproval(session().login(), QStringLiteral("주방"), true, QStringLiteral("12")), ApprovalOutcome::Applied);
    EXPECT_EQ(staffName(12), QStringLiteral("주방/Y"));
    EXPECT_EQ(postApproval(session().login(), QStringLiteral("없음"), true, QStringLiteral("99")), ApprovalOutcome::Failed);

    // The empty answer of the list is the list of a shop no device asks.
    const struct
    {
        shop::Fault fault;
        bool loads;
        const char* reason;
        // Unknown is for cases where the service may or may not have acted, as after a dropped
        // connection. An answer that arrives without a success is Failed.
        ApprovalOutcome saved; // what an approval meanwhile is taken for
    } faults[] = {{shop::Fault::EmptyBody, true, "", ApprovalOutcome::Failed},
                  {shop::Fault::Drop, false, "", ApprovalOutcome::Unknown},
                  {shop::Fault::Status500WithAnswer, false, "HTTP 500", ApprovalOutcome::Unknown},
                  {shop::Fault::Refusal, false, "서비스가 거절함", ApprovalOutcome::Failed},
                  {shop::Fault::Text, false, "서버 오류", ApprovalOutcome::Failed}};
    for (const auto& c : faults) {
        SCOPED_TRACE(int(c.fault));
        m_service->setFault("*", c.fault);
        const Loaded<QVector<StaffRequest>> requests = loadStaffRequests(session().login());
        if (c.loads) {
            EXPECT_EQ(test::valueOf(requests), QVector<StaffRequest>{});
        } else {
            EXPECT_FALSE(requests);
            expectFailedFor(test::reasonOf(requests), c.reason);
        }
        EXPECT_EQ(postApproval(session().login(), QStringLiteral("홀"), true, QStringLiteral("11")), c.saved);
        m_service->clearFaults();
    }
    // Request 11 keeps the name and the N of its refusal through the whole round of faults.
    EXPECT_EQ(staffName(11), QStringLiteral("홀 & 카운터!줄!2층/N"));
}

TEST_F(ApprovalsHistoryRequestsTest, AMessagePageComesBackOnlyWhenItLoaded)
{
    // With the first argument true the period covers all dates, so the two dates can stay empty.
    const Loaded<MessagePage> all = loadMessagePage(session().login(), HistoryPeriod::of(true, {}, {}), 1);
    // Stops the test here on a failed load, since the lines below read through the result.
    ASSERT_EQ(test::reasonOf(all), QString());
    EXPECT_EQ(all->total, 2);
    ASSERT_EQ(all->messages.size(), 2);
    // The newest message comes first, so message 1, the older one, stands at index 1. Its line
    // break is shown as ↘.
    EXPECT_EQ(all->messages[1], (SentMessage{QStringLiteral("1"), QStringLiteral("010-0000-0001"),
                                             QStringLiteral("2026-11-02 10:00:00"), QStringLiteral("안내↘입장")}));
    const shop::Request sent = requestsTo("/vbPHP/smsload.php").at(0);
    EXPECT_EQ(sent.keys().mid(2), (QStringList{QStringLiteral("day"), QStringLiteral("day2"), QStringLiteral("page")}));
    EXPECT_EQ(sent.field(QStringLiteral("day")), QStringLiteral("all"));
    EXPECT_EQ(sent.field(QStringLiteral("page")), QStringLiteral("1"));

    // Both ends of the period count: with 3 November as first and last day, the message of 10:00
    // that day is found and the one of 2 November is not.
    const Loaded<MessagePage> oneDay =
        loadMessagePage(session().login(), HistoryPeriod::of(false, QDate(2026, 11, 3), QDate(2026, 11, 3)), 1);
    ASSERT_EQ(test::reasonOf(oneDay), QString());
    EXPECT_EQ(oneDay->total, 1);

    const struct
    {
        shop::Fault fault;
        // Unlike the request list, a history answer with an empty body is a failed load and has a
        // reason of its own.
        const char* reason;
    } faults[] = {{shop::Fault::EmptyBody, "빈 응답"},
                  {shop::Fault::Drop, ""},
                  {shop::Fault::Status500WithAnswer, "HTTP 500"}};
    for (const auto& c : faults) {
        SCOPED_TRACE(int(c.fault));
        m_service->setFault("*", c.fault);
        const Loaded<MessagePage> page = loadMessagePage(session().login(), HistoryPeriod::of(true, {}, {}), 1);
        EXPECT_FALSE(page);
        expectFailedFor(test::reasonOf(page), c.reason);
        m_service->clearFaults();
    }
}
