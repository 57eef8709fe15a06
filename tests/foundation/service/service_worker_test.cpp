#include "foundation/service/service_worker.h"

#include "foundation/guarded_wait.h"
#include "foundation/settings/app_state.h"

#include <QElapsedTimer>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

using namespace tn;

namespace {

LoginValues loginOf(const QString& id)
{
    LoginValues login;
    login.LoginID = id;
    login.LoginPW = QStringLiteral("pw-") + id;
    return login;
}

// A job that waits until it is cancelled or released, then says what it saw.
struct HeldJob
{
    std::shared_ptr<std::atomic<bool>> release = std::make_shared<std::atomic<bool>>(false);
    std::shared_ptr<std::atomic<bool>> sawCancel = std::make_shared<std::atomic<bool>>(false);
    std::shared_ptr<std::atomic<bool>> begun = std::make_shared<std::atomic<bool>>(false);

    ServiceWorker::Job job(QString* delivered, QThread** deliveredOn = nullptr) const
    {
        return [release = release, sawCancel = sawCancel, begun = begun, delivered, deliveredOn](
                   const LoginValues& login, const std::atomic<bool>& cancel) -> ServiceWorker::Delivery {
            *begun = true;
            while (!*release && !cancel)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            *sawCancel = cancel.load();
            return [delivered, deliveredOn, id = login.LoginID] {
                *delivered = id;
                if (deliveredOn)
                    *deliveredOn = QThread::currentThread();
            };
        };
    }
};

} // namespace

TEST(ServiceWorkerTest, AResultComesBackOnTheOwnersThreadWithTheLoginOfItsStart)
{
    ServiceWorker worker(QStringLiteral("test"));
    HeldJob held;
    QString delivered;
    QThread* deliveredOn = nullptr;
    LoginValues login = loginOf(QStringLiteral("first"));
    ASSERT_TRUE(worker.start(login, held.job(&delivered, &deliveredOn)));
    EXPECT_TRUE(worker.isRunning());
    // A logout meanwhile changes nothing of what the job was given.
    login = loginOf(QStringLiteral("second"));
    EXPECT_FALSE(worker.start(login, held.job(&delivered))) << "a second run while one is going";
    *held.release = true;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !worker.isRunning(); }, 5000));
    EXPECT_EQ(delivered, QStringLiteral("first"));
    EXPECT_EQ(deliveredOn, QThread::currentThread());
    EXPECT_FALSE(*held.sawCancel);
}

TEST(ServiceWorkerTest, AStoppedRunIsCancelledAndItsResultDropped)
{
    ServiceWorker worker(QStringLiteral("test"));
    int ended = 0;
    QObject::connect(&worker, &ServiceWorker::delivered, [&] { ++ended; });
    HeldJob stopped;
    QString fromStopped;
    ASSERT_TRUE(worker.start(loginOf(QStringLiteral("old")), stopped.job(&fromStopped)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return stopped.begun->load(); }, 5000));
    worker.stop();
    EXPECT_FALSE(worker.isRunning());
    // The next run is taken at once and runs on the same thread once the stopped one has ended.
    HeldJob next;
    *next.release = true;
    QString fromNext;
    ASSERT_TRUE(worker.start(loginOf(QStringLiteral("new")), next.job(&fromNext)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !worker.isRunning() && !fromNext.isEmpty(); }, 5000));
    EXPECT_TRUE(*stopped.sawCancel);
    EXPECT_TRUE(fromStopped.isEmpty()) << "a stopped run's result was applied";
    EXPECT_EQ(fromNext, QStringLiteral("new"));
    EXPECT_EQ(ended, 1);
}

TEST(ServiceWorkerTest, GoingAwayWhileARunWaitsCancelsItAndEndsAtOnce)
{
    HeldJob held;
    QString delivered;
    QElapsedTimer clock;
    {
        ServiceWorker worker(QStringLiteral("test"));
        ASSERT_TRUE(worker.start(loginOf(QStringLiteral("shop")), held.job(&delivered)));
        ASSERT_TRUE(QTest::qWaitFor([&] { return held.begun->load(); }, 5000));
        clock.start();
    }
    EXPECT_LT(clock.elapsed(), 2000);
    EXPECT_TRUE(*held.sawCancel);
    QTest::qWait(20); // nothing comes: a delivery of the stopped job would be run by now
    EXPECT_TRUE(delivered.isEmpty());
}

// A job that reports as it goes: each report comes on the owner's thread while the run counts,
// the ones that come during a press only once after it (the latest), none after the delivery or
// after a stop. A cancelled run ends early and still delivers what it came to.
TEST(ServiceWorkerTest, ReportsComeWhileTheRunCountsAndACancelledRunStillDelivers)
{
    ServiceWorker worker(QStringLiteral("test"));
    auto step = std::make_shared<std::atomic<int>>(0); // the job goes on to the step it is given
    auto reported = std::make_shared<std::atomic<int>>(0); // the step of its last report
    std::vector<int> shown;
    int delivered = -1;
    auto job = [step, reported, &shown, &delivered](const LoginValues&, const std::atomic<bool>& cancel,
                                                    const ServiceWorker::Report& report) -> ServiceWorker::Delivery {
        int done = 0;
        while (!cancel && done < 5) {
            if (step->load() > done) {
                ++done;
                report([&shown, done] { shown.push_back(done); });
                *reported = done;
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        }
        return [&delivered, done] { delivered = done; };
    };

    ASSERT_TRUE(worker.startReporting(loginOf(QStringLiteral("shop")), job));
    *step = 1;
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown.size() == 1; }, 5000));
    EXPECT_EQ(QThread::currentThread(), worker.thread());
    {
        // Three reports during a press: the latest runs once, after it.
        const PressScope press;
        *step = 4;
        ASSERT_TRUE(QTest::qWaitFor([&] { return reported->load() == 4; }, 5000));
        QCoreApplication::processEvents(); // the reports posted so far reach this thread inside the press
        EXPECT_EQ(shown, std::vector<int> {1});
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown.size() == 2; }, 5000));
    EXPECT_EQ(shown, (std::vector<int> {1, 4}));

    // 중지: the job ends at once, and what it came to is delivered; no report after that.
    worker.cancel();
    EXPECT_TRUE(worker.isRunning());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !worker.isRunning(); }, 2000));
    EXPECT_EQ(delivered, 4);
    QTest::qWait(50); // nothing comes: a report after the delivery would be shown by now
    EXPECT_EQ(shown, (std::vector<int> {1, 4}));

    // A stopped run's reports are dropped with its delivery.
    *step = 0;
    delivered = -1;
    ASSERT_TRUE(worker.startReporting(loginOf(QStringLiteral("shop")), job));
    *step = 1;
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown.size() == 3; }, 5000));
    {
        const PressScope press;
        *step = 3;
        ASSERT_TRUE(QTest::qWaitFor([&] { return reported->load() == 3; }, 5000));
        QCoreApplication::processEvents(); // the reports posted so far reach this thread inside the press
        worker.stop();
    }
    QTest::qWait(100); // nothing comes: a stopped run's report kept for later would be shown by now
    EXPECT_EQ(shown, (std::vector<int> {1, 4, 1}));
    EXPECT_EQ(delivered, -1);
}

namespace {
// Says on which thread it was let go: a job's or a delivery's hold on what belongs to a window.
struct GoneOn
{
    std::shared_ptr<std::atomic<QThread*>> thread = std::make_shared<std::atomic<QThread*>>(nullptr);
    struct Mark
    {
        std::shared_ptr<std::atomic<QThread*>> thread;
        ~Mark() { *thread = QThread::currentThread(); }
    };
    std::shared_ptr<Mark> hold() const { return std::make_shared<Mark>(Mark {thread}); }
};
} // namespace

// What a job and its delivery hold is let go on the owner's thread, never on the worker's, in
// every run: delivered, stopped unheard, and left when the worker goes.
TEST(ServiceWorkerTest, AJobAndItsDeliveryAreLetGoOnTheOwnersThread)
{
    QThread* const owner = QThread::currentThread();
    const auto makeJob = [](const GoneOn& job, const GoneOn& delivery) -> ServiceWorker::Job {
        return [jobHold = job.hold(), delivery](const LoginValues&, const std::atomic<bool>&) -> ServiceWorker::Delivery {
            return [hold = delivery.hold()] {};
        };
    };
    {
        ServiceWorker worker(QStringLiteral("test"));
        for (int run = 0; run < 40; ++run) {
            SCOPED_TRACE(run);
            GoneOn job, delivery;
            ASSERT_TRUE(worker.start(LoginValues {}, makeJob(job, delivery)));
            ASSERT_TRUE(QTest::qWaitFor([&] { return !worker.isRunning(); }, 10000));
            ASSERT_TRUE(QTest::qWaitFor([&] { return job.thread->load() && delivery.thread->load(); }, 10000));
            EXPECT_EQ(job.thread->load(), owner);
            EXPECT_EQ(delivery.thread->load(), owner);
        }
        // Stopped: the delivery is never run, and still let go here.
        GoneOn job, delivery;
        HeldJob held;
        QString never;
        ASSERT_TRUE(worker.start(LoginValues {}, [inner = held.job(&never), jobHold = job.hold(), delivery](
                                                     const LoginValues& login, const std::atomic<bool>& cancel) {
            inner(login, cancel);
            return ServiceWorker::Delivery([hold = delivery.hold()] {});
        }));
        ASSERT_TRUE(QTest::qWaitFor([&] { return held.begun->load(); }, 10000));
        worker.stop();
        ASSERT_TRUE(QTest::qWaitFor([&] { return job.thread->load() && delivery.thread->load(); }, 10000));
        EXPECT_EQ(job.thread->load(), owner);
        EXPECT_EQ(delivery.thread->load(), owner);
        EXPECT_TRUE(never.isEmpty());
    }
}
