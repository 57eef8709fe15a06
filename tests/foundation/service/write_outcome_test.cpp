#include "foundation/log.h"
#include "foundation/service/http_transport.h"
#include "foundation/service/transfers.h"
#include "foundation/service/writes.h"
#include "foundation/settings/app_state.h"
#include "foundation/settings/cfg_store.h"
#include "testsupport/service/service_test.h"

#include <QFile>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

using namespace tn;

namespace {

const QString kWritePath = QStringLiteral("/test/write.php");

// Outcomes are compared as words so that a failed check prints "refused" against "unknown" instead
// of raw enum values.
const char* outcomeName(WriteOutcome outcome)
{
    switch (outcome) {
    case WriteOutcome::Done:
        return "done";
    case WriteOutcome::Refused:
        return "refused";
    case WriteOutcome::Unknown:
        return "unknown";
    }
    // Reached only by a value outside the three enumerators. Without a default label a compiler
    // can warn when a new one is not handled.
    return "?";
}

// A write endpoint of the stand-in that counts the work it did and whether the client had a
// write on its way meanwhile.
class WriteOutcomeTest : public test::ServiceTest
{
protected:
    void SetUp() override
    {
        test::ServiceTest::SetUp();
        service().on(kWritePath.toStdString(), [this](const shop::Request&) {
            ++m_applied;
            // Sampled here because the flag is down again by the time write() has returned; the
            // test body could not see it raised.
            m_onItsWayDuringWork = writeOnItsWay();
            return std::string("<result>성공</result>");
        });
    }
    void TearDown() override
    {
        // Both settings are made through free functions and do not end with the fixture. Left in
        // place, they would refuse the next test's writes or cut its time-out short.
        setTransfersRefused(false);
        setTimeoutOverrideForTest(std::nullopt);
        test::ServiceTest::TearDown();
    }

    WriteOutcome write(WriteProof proof = WriteProof::SuccessWord) { return write(session().login(), proof); }
    // The same write sent with login.
    static WriteOutcome write(const LoginValues& login, WriteProof proof = WriteProof::SuccessWord)
    {
        // The name passed here is the one loggedUnknown() searches the log for, so the two must
        // change together.
        return postWrite(login, QStringLiteral("Save_시험"), kWritePath, FormBody::withLogin(login).add(QStringLiteral("a"), 1),
                         proof);
    }
    // Starts a case from nothing within one test. Both logs go as well, since the checks search or
    // count their lines and would otherwise find those of the case before.
    void reset()
    {
        QFile::remove(logFilePath(QString()));
        QFile::remove(logFilePath(QStringLiteral("_WinHttp")));
        service().clearRequests();
        service().clearFaults();
        m_applied = 0;
        m_onItsWayDuringWork = false;
    }
    // The match stops at the opening bracket, so the detail logged after it may differ from fault
    // to fault.
    bool loggedUnknown() const
    {
        return readLog().contains(QStringLiteral("Save_시험() ... 저장되었는지 알 수 없습니다. ("));
    }

    // Atomic because the handler changes them while the test body is still inside write(), so the
    // two may be on different threads.
    std::atomic<int> m_applied {0};
    std::atomic<bool> m_onItsWayDuringWork {false};
};

} // namespace

// Each way the stand-in can answer a write, and what the counter takes it for: done only on the
// service's word, refused when nothing can have been done, unknown whenever the work may have
// been done and no answer says so. None is sent twice.
TEST_F(WriteOutcomeTest, EachFaultOfTheServiceGivesOneOfThreeOutcomes)
{
    // Keeps the stalled case short: it ends only when the client gives up waiting.
    setTimeoutOverrideForTest(400);
    // The outcome does not simply follow the applied count. A 500 page is unknown with 0 as well
    // as with 1, and so is a dropped connection, because the client sees the same thing either
    // way.
    const struct {
        const char* name;
        shop::Fault fault;
        WriteOutcome outcome;
        int applied; // the work the stand-in did
    } cases[] = {
        {"answered", shop::Fault::None, WriteOutcome::Done, 1},
        {"refusal", shop::Fault::Refusal, WriteOutcome::Refused, 0},
        {"empty answer", shop::Fault::EmptyBody, WriteOutcome::Refused, 0},
        {"PHP warning page", shop::Fault::Text, WriteOutcome::Refused, 0},
        {"500 page", shop::Fault::Status500, WriteOutcome::Unknown, 0},
        {"500 page after the work", shop::Fault::Status500WithAnswer, WriteOutcome::Unknown, 1},
        {"504 after the work", shop::Fault::GatewayTimeout, WriteOutcome::Unknown, 1},
        {"dropped after the work", shop::Fault::DropAfterWork, WriteOutcome::Unknown, 1},
        {"stalled past the time-out after the work", shop::Fault::StallAfterWork, WriteOutcome::Unknown, 1},
        {"dropped before the work", shop::Fault::Drop, WriteOutcome::Unknown, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        service().setFault(kWritePath.toStdString(), c.fault);
        EXPECT_STREQ(outcomeName(write()), outcomeName(c.outcome));
        EXPECT_EQ(m_applied.load(), c.applied);
        EXPECT_EQ(requestsTo(kWritePath.toStdString()).size(), 1u) << "a write that went out is never sent again";
        EXPECT_EQ(loggedUnknown(), c.outcome == WriteOutcome::Unknown) << readLog().toStdString();
        EXPECT_FALSE(writeOnItsWay());
        // With a count of 0 the handler did not run, and the flag still holds the false from
        // reset().
        if (c.applied) {
            EXPECT_TRUE(m_onItsWayDuringWork.load()) << "the write is on its way while the service works";
        }
    }
}

// What never reached the service is refused, and only that is tried again.
TEST_F(WriteOutcomeTest, AWriteThatCannotHaveReachedTheServiceIsRefused)
{
    reset();
    gCfg.WriteValue(QStringLiteral("Service"), QStringLiteral("CAFile"), QString());
    EXPECT_STREQ(outcomeName(write()), "refused") << "an untrusted certificate sends nothing";
    EXPECT_TRUE(service().requests().empty());
    EXPECT_FALSE(loggedUnknown());

    reset();
    LoginValues unreachable = session().login();
    unreachable.ServerURL = QStringLiteral("https://127.0.0.1:%1").arg(refusedPort());
    EXPECT_STREQ(outcomeName(write(unreachable)), "refused") << "a refused connection";
    // Exactly two retry lines are expected. Repeating cannot double the work here, as no
    // connection was made that could have carried the write.
    EXPECT_EQ(readLog(QStringLiteral("_WinHttp")).count(QStringLiteral("재시도")), 2);
    EXPECT_FALSE(loggedUnknown());

    reset();
    service().setFault(kWritePath.toStdString(), shop::Fault::Hang);
    setTransfersRefused(true);
    EXPECT_STREQ(outcomeName(write()), "refused") << "a write that a logout refused before it started";
    EXPECT_TRUE(service().requests().empty());
    setTransfersRefused(false);

    reset();
    EXPECT_STREQ(outcomeName(postWrite(session().login(), QStringLiteral("Save_시험"), QStringLiteral("/test/none.php"), FormBody::withLogin(session().login()))),
                 "refused")
        << "a 404";
}

// A logout or the end cuts a write that went out: it is unknown, and logged so.
TEST_F(WriteOutcomeTest, AWriteCutAfterSendingIsUnknown)
{
    for (const shop::Fault fault : {shop::Fault::Hang, shop::Fault::StallAfterWork}) {
        reset();
        service().setFault(kWritePath.toStdString(), fault);
        // write() blocks this thread, so the cut has to come from another. It waits until the
        // request is recorded, because a refusal set before the start gives "refused" instead. The
        // loop has no other end, so a fault used here must let the request arrive.
        std::thread logout([this] {
            while (requestsTo(kWritePath.toStdString()).empty())
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            std::this_thread::sleep_for(std::chrono::milliseconds(50)); // any time after it came: the same cut
            setTransfersRefused(true);
        });
        EXPECT_STREQ(outcomeName(write()), "unknown");
        // Joined before the refusal is lifted; otherwise the thread could switch it on again
        // afterwards and spoil the next round.
        logout.join();
        setTransfersRefused(false);
        EXPECT_EQ(requestsTo(kWritePath.toStdString()).size(), 1u);
        EXPECT_TRUE(loggedUnknown()) << readLog().toStdString();
        // The cancel mark in the transport log shows that the cut ended the transfer, not a
        // time-out.
        EXPECT_TRUE(readLog(QStringLiteral("_WinHttp")).contains(QStringLiteral("<취소>: ")));
    }
}

TEST(WriteOutcomeRule, EachAnswerOfAWriteIsDoneRefusedOrUnknown)
{
    // The status counts before the text: a 500 page holding the success word stays unknown. The
    // two proofs part on "num[3]num", an answer without that word, which is refused under
    // SuccessWord but done under AnyAnswer. The failure word, an empty text and a PHP warning are
    // refused under both.
    const struct {
        const char* text;
        int status;
        bool sent;
        const char* successWord; // writeOutcome(SuccessWord)
        const char* anyAnswer;   // writeOutcome(AnyAnswer)
    } cases[] = {
        {"처리 성공", 200, true, "done", "done"},
        {"num[3]num", 200, true, "refused", "done"},
        {"<result>실패</result>", 200, true, "refused", "refused"},
        {"", 200, true, "refused", "refused"},
        {"<b>Warning</b>: x", 200, true, "refused", "refused"},
        {"<html>404</html>", 404, true, "refused", "refused"},
        {"<html>성공</html>", 500, true, "unknown", "unknown"},
        {"", 502, true, "unknown", "unknown"},
        {"", 504, true, "unknown", "unknown"},
        // No status: it depends on whether the request went out.
        {"", 0, true, "unknown", "unknown"},
        {"", 0, false, "refused", "refused"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " " + std::to_string(c.status) + (c.sent ? " sent" : " not sent"));
        // The transport fault is None in each row, so the two rows with status 0 differ in the
        // sent flag alone.
        const ServiceAnswer answer {QString::fromUtf8(c.text), c.status, {}, TransportFault::None, c.sent};
        EXPECT_STREQ(outcomeName(answer.writeOutcome(WriteProof::SuccessWord)), c.successWord);
        EXPECT_STREQ(outcomeName(answer.writeOutcome(WriteProof::AnyAnswer)), c.anyAnswer);
    }
}

TEST(WriteOnItsWayQuestion, TheEndQuestionsWarnOnlyWhileAWriteIsOnItsWay)
{
    const QString question = QStringLiteral("종료 하시겠습니까?");
    EXPECT_EQ(withWriteOnItsWayWarning(question), question);
    {
        // Stands for a write in progress as long as it lives. The closing brace ends it, and the
        // check after the block relies on that.
        const WriteOnItsWay onItsWay;
        EXPECT_EQ(withWriteOnItsWayWarning(question),
                  question + QStringLiteral("\n\n저장 중인 작업이 있습니다. 지금 끝내면 저장되었는지 알 수 없습니다."));
    }
    EXPECT_EQ(withWriteOnItsWayWarning(question), question);
}
