#include "foundation/service/together.h"

#include "foundation/guarded_wait.h"
#include "foundation/service/http_transport.h"
#include "foundation/service/transfers.h"
#include "testsupport/service/service_test.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

using namespace tn;

namespace {

const char* const kPaths[] = {"/program/alramsavingLoading.php", "/program/waitloading.php", "/Admin/functioncheck.php"};
constexpr int kAnswerMs = 800;

} // namespace

class TogetherTest : public test::ServiceTest
{
protected:
    // Three requests of three paths, each answered kAnswerMs late, sent as one group from the
    // window's thread or from a thread of its own (a worker's job): their answers, in order.
    std::vector<ServiceAnswer> sendThree(bool fromWindowThread, const std::atomic<bool>* cancel = nullptr)
    {
        std::vector<ServiceAnswer> answers(3);
        std::vector<TogetherRequest> group;
        const LoginValues login = session().login();
        for (size_t i = 0; i < 3; ++i) {
            group.push_back([&answers, login, i](const std::atomic<bool>* handed) {
                answers[i] = postAndLog(login, QStringLiteral("together"), QString::fromUtf8(kPaths[i]),
                                        FormBody::withLogin(login), QStringLiteral("_WinHttp"), handed);
            });
        }
        if (fromWindowThread) {
            runTogether(group, cancel);
        } else {
            std::thread worker([&] { runTogether(group, cancel); });
            worker.join();
        }
        return answers;
    }
};

// The requests of a group are on their way at the same moment: each arrives before any was
// answered, so the group takes one answer's time, and each answer is its own request's.
TEST_F(TogetherTest, AGroupIsOnItsWayAtOnceAndEachGetsItsOwnAnswer)
{
    for (const bool fromWindowThread : {true, false}) {
        SCOPED_TRACE(fromWindowThread ? "window's thread" : "worker's thread");
        service().clearRequests();
        service().setFault("*", shop::Fault::Slow, kAnswerMs);
        const std::vector<ServiceAnswer> answers = sendThree(fromWindowThread);
        EXPECT_TRUE(answers[0].text.contains(QStringLiteral("smsPoint[")));
        EXPECT_TRUE(answers[2].text.contains(QStringLiteral("WaitYN[")));
        const std::vector<shop::Request> received = service().requests();
        ASSERT_EQ(received.size(), 3u);
        const auto firstAnswer = std::min_element(received.begin(), received.end(), [](const auto& a, const auto& b) {
            return a.answered < b.answered;
        })->answered;
        for (const shop::Request& request : received)
            EXPECT_LT(request.arrived, firstAnswer) << request.path;
    }
}

// A cancel ends every request of the group at once, none of them sent again; on the window's
// thread the end of every transfer (the end, a logout) does it as for one request.
TEST_F(TogetherTest, ACancelEndsTheWholeGroupAtOnce)
{
    service().setFault("*", shop::Fault::Hang);
    for (const bool fromWindowThread : {true, false}) {
        SCOPED_TRACE(fromWindowThread ? "window's thread" : "worker's thread");
        service().clearRequests();
        std::atomic<bool> cancel {false};
        std::thread stopper([&] {
            QElapsedTimer bound;
            bound.start();
            while (service().requests().size() < 3 && bound.elapsed() < 10000)
                std::this_thread::sleep_for(std::chrono::milliseconds(5)); // a poll of the stand-in's record
            if (fromWindowThread)
                cancelAllTransfers();
            else
                cancel = true;
        });
        QElapsedTimer clock;
        clock.start();
        const std::vector<ServiceAnswer> answers = sendThree(fromWindowThread, fromWindowThread ? nullptr : &cancel);
        const qint64 took = clock.elapsed();
        stopper.join();
        EXPECT_LT(took, 5000);
        for (const ServiceAnswer& answer : answers)
            EXPECT_EQ(answer.status, 0);
        EXPECT_EQ(service().requests().size(), 3u);
    }
}
