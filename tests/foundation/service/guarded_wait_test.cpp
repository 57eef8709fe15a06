// A request sent on the window's thread waits in a guarded wait: the window goes on with its
// timers and painting, the user's presses are refused (and never come later), the program's
// timers and the workers' deliveries wait for the press's end, and a cancel ends the transfer
// at once.
#include "foundation/guarded_wait.h"
#include "foundation/service/http_transport.h"
#include "foundation/service/service_worker.h"
#include "foundation/service/transfers.h"
#include "testsupport/service/service_test.h"

#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>

using namespace tn;

namespace {

const QString kPointsPath = QStringLiteral("/program/alramsavingLoading.php");

class GuardedWaitTest : public test::ServiceTest
{
protected:
    void TearDown() override
    {
        setTransfersRefused(false);
        setTimeoutOverrideForTest(std::nullopt);
        test::ServiceTest::TearDown();
    }

    QString pointsUrl() { return serviceUrl(session().login(), kPointsPath); }

    // The points request, answered after delayMs.
    ServiceAnswer slowRequest(int delayMs)
    {
        service().setFault(kPointsPath.toStdString(), shop::Fault::Slow, delayMs);
        return GetWinHttp(pointsUrl(), FormBody::withLogin(session().login()));
    }
};

// A listening socket that never accepts, its queue full: a connection to it stays pending.
class PendingConnectPeer
{
public:
    PendingConnectPeer()
    {
        m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_listen, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(m_listen, 0);
        socklen_t size = sizeof address;
        ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&address), &size);
        m_port = ntohs(address.sin_port);
        // Fill the queue, so that the next connection is not taken in.
        for (int& filler : m_fillers) {
            filler = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            ::connect(filler, reinterpret_cast<sockaddr*>(&address), sizeof address);
        }
    }
    ~PendingConnectPeer()
    {
        for (int filler : m_fillers)
            ::close(filler);
        ::close(m_listen);
    }
    int port() const { return m_port; }

private:
    int m_listen = -1;
    int m_port = 0;
    int m_fillers[4] {};
};

} // namespace

TEST_F(GuardedWaitTest, AnswersTheRequestAsBeforeWhileTheWindowsTimersGoOn)
{
    std::atomic<int> ticks = 0;
    QTimer clock;
    clock.setInterval(20);
    QObject::connect(&clock, &QTimer::timeout, [&] { ++ticks; });
    clock.start();
    // The service answers once the window's clock has ticked ten times: a window's thread held
    // by the transfer would have none, and the answer would come only at the service's bound.
    service().on(kPointsPath.toStdString(), [&ticks](const shop::Request&) {
        QElapsedTimer bound;
        bound.start();
        while (ticks < 10 && bound.elapsed() < 20000)
            std::this_thread::sleep_for(std::chrono::milliseconds(5)); // a poll of the window's ticks
        return std::string("smsPoint[1234]smsPoint");
    });
    const ServiceAnswer answer = GetWinHttp(pointsUrl(), FormBody::withLogin(session().login()));
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(answer.text, QStringLiteral("smsPoint[1234]smsPoint"));
    EXPECT_EQ(requestsTo(kPointsPath.toStdString()).size(), 1u);
    EXPECT_GE(ticks, 10);
    EXPECT_FALSE(GuardedWait::isActive());
}

// A press's own work between two of its requests (reading the first answer, a settings file
// written to a slow disk) is time outside the waits; the waits themselves add none to it.
TEST_F(GuardedWaitTest, TheTimeBetweenTwoWaitsIsToldApartFromTheWaits)
{
    qint64 seenMin = -1;
    qint64 seenMax = -1;
    // Since the last look inside a wait: the time outside the waits grows at most by this much
    // once the wait has ended.
    QElapsedTimer sinceLastSeen;
    QTimer clock;
    clock.setInterval(20);
    QObject::connect(&clock, &QTimer::timeout, [&] {
        if (!GuardedWait::isActive())
            return;
        const qint64 outside = GuardedWait::msOutsideWaits();
        seenMin = seenMin < 0 ? outside : std::min(seenMin, outside);
        seenMax = std::max(seenMax, outside);
        sinceLastSeen.start();
    });
    clock.start();
    ASSERT_EQ(slowRequest(300).status, 200);
    const qint64 afterFirst = GuardedWait::msOutsideWaits();
    const qint64 sinceWaitSeen = sinceLastSeen.elapsed();
    ASSERT_GE(seenMin, 0) << "the clock never ticked inside the wait";
    EXPECT_EQ(seenMax, seenMin) << "time in the wait counted as outside it";
    EXPECT_GE(afterFirst, seenMax);
    EXPECT_LE(afterFirst - seenMax, sinceWaitSeen) << "time in the wait counted as outside it";
    std::this_thread::sleep_for(std::chrono::milliseconds(300)); // the press's own work between its requests
    seenMin = -1;
    ASSERT_EQ(slowRequest(300).status, 200);
    // The 300 ms between the two waits, counted once the second began, and nothing in it.
    EXPECT_GE(seenMin - afterFirst, 300);
    EXPECT_EQ(seenMax, seenMin) << "time in the wait counted as outside it";
    EXPECT_GE(GuardedWait::msOutsideWaits(), seenMax);
}

TEST_F(GuardedWaitTest, APressDuringTheWaitIsDroppedAndAnAllowedControlGetsItsOwn)
{
    QWidget window;
    window.resize(300, 100);
    auto* other = new QPushButton(QStringLiteral("other"), &window);
    other->setGeometry(0, 0, 100, 40);
    auto* end = new QPushButton(QStringLiteral("end"), &window);
    end->setGeometry(150, 0, 100, 40);
    allowDuringWait(end);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    int otherClicks = 0;
    int endClicks = 0;
    QObject::connect(other, &QPushButton::clicked, [&] { ++otherClicks; });
    QObject::connect(end, &QPushButton::clicked, [&] { ++endClicks; });
    bool sentDuringWait = false;
    QTimer::singleShot(200, [&] {
        sentDuringWait = GuardedWait::isActive();
        QTest::mouseClick(other, Qt::LeftButton);
        QTest::keyClick(other, Qt::Key_Space);
        QTest::mouseClick(end, Qt::LeftButton);
    });
    slowRequest(600);
    ASSERT_TRUE(sentDuringWait);
    EXPECT_EQ(endClicks, 1) << "the end control takes its press during the wait";
    QTest::qWait(100); // nothing comes: a refused press kept for later would come by now
    EXPECT_EQ(otherClicks, 0) << "a press refused during the wait came later";
    // Once the wait is over the same press works.
    QTest::mouseClick(other, Qt::LeftButton);
    EXPECT_EQ(otherClicks, 1);
}

TEST_F(GuardedWaitTest, AProgramTimerAndADeliveryWaitForThePressEndAndRunOnce)
{
    QObject owner;
    int timerRuns = 0;
    int timerRunsDuringWait = 0;
    QTimer refresh;
    refresh.setInterval(20);
    connectAfterPress(&refresh, &owner, [&] {
        ++timerRuns;
        if (GuardedWait::isActive())
            ++timerRunsDuringWait;
    });
    refresh.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return timerRuns > 0; }, 5000)) << "without a press the timer runs as it comes";

    ServiceWorker worker(QStringLiteral("test"));
    int delivered = 0;
    bool deliveredDuringWait = false;
    QTimer::singleShot(100, [&] {
        worker.start(session().login(), [&](const LoginValues&, const std::atomic<bool>&) -> ServiceWorker::Delivery {
            return [&] {
                ++delivered;
                deliveredDuringWait = GuardedWait::isActive();
            };
        });
    });
    int postedRuns = 0;
    QTimer::singleShot(150, [&] { postAfterPress(&owner, [&] { ++postedRuns; }); });
    // A call put off a while falls due during the press: it too runs once after it.
    int delayedRuns = 0;
    postAfterPress(&owner, 200, [&] { ++delayedRuns; });

    timerRuns = 0;
    slowRequest(600);
    EXPECT_EQ(timerRuns, 0) << "the program's timer ran inside the press";
    EXPECT_EQ(delivered, 0) << "the delivery ran inside the press";
    EXPECT_EQ(postedRuns, 0);
    EXPECT_EQ(delayedRuns, 0);
    refresh.stop();
    // The delivery and the queued calls run once, together; the stopped repeating timer gives no
    // tick with them.
    ASSERT_TRUE(QTest::qWaitFor([&] { return delivered > 0 && postedRuns > 0 && delayedRuns > 0; }, 5000));
    EXPECT_EQ(timerRuns, 0);
    EXPECT_EQ(delivered, 1);
    EXPECT_FALSE(deliveredDuringWait);
    EXPECT_EQ(postedRuns, 1);
    EXPECT_EQ(delayedRuns, 1);
    EXPECT_EQ(timerRunsDuringWait, 0);

    // Without a press the put-off call runs once its time has come, not before.
    QElapsedTimer sincePosted;
    sincePosted.start();
    qint64 ranAfterMs = -1;
    postAfterPress(&owner, 100, [&] { ranAfterMs = sincePosted.elapsed(); });
    QCoreApplication::processEvents();
    // (A loaded machine may reach these events only after the call fell due.)
    EXPECT_TRUE(ranAfterMs == -1 || ranAfterMs >= 99) << "ran before its time";
    ASSERT_TRUE(QTest::qWaitFor([&] { return ranAfterMs >= 0; }, 2000));
    EXPECT_GE(ranAfterMs, 99);

    // A timer left running during the press ticks once after it, however many ticks came.
    int ticksDuringPress = 0;
    QObject::connect(&refresh, &QTimer::timeout, &owner, [&] { ++ticksDuringPress; });
    refresh.start();
    timerRuns = 0;
    {
        const PressScope press;
        ASSERT_TRUE(QTest::qWaitFor([&] { return ticksDuringPress >= 3; }, 5000));
        EXPECT_EQ(timerRuns, 0);
        // The timer keeps running, but its next tick is put far off: the one counted below is the
        // held one, not a fresh tick that fell due while the events were being processed.
        refresh.setInterval(60000);
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(timerRuns, 1);
}

// The end cancels every transfer on its way: whatever the line does, the request ends at once
// and is not sent again, and the ones that follow end before they send anything.
TEST_F(GuardedWaitTest, CancellingAllEndsASlowADrippingAndAPendingTransferAtOnce)
{
    PendingConnectPeer pending;
    service().on("/test/drip.php", [](const shop::Request&) { return std::string(4000, 'x'); });
    service().setFault("/test/drip.php", shop::Fault::Drip, 50);
    service().setFault(kPointsPath.toStdString(), shop::Fault::Slow, 20000);
    const struct {
        const char* name;
        QString url;
        const char* path;
    } cases[] = {
        {"slow", pointsUrl(), "/program/alramsavingLoading.php"},
        {"dripping", serviceUrl(session().login(), QStringLiteral("/test/drip.php")), "/test/drip.php"},
        {"pending connect", QStringLiteral("https://127.0.0.1:%1/x.php").arg(pending.port()), nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        service().clearRequests();
        QTimer::singleShot(300, [] { cancelAllTransfers(); });
        QElapsedTimer clock;
        clock.start();
        const ServiceAnswer answer = GetWinHttp(c.url, FormBody::withLogin(session().login()));
        // Far below the 20 s the answer would take; a hang, not a speed, is what is caught.
        EXPECT_LT(clock.elapsed(), 3000);
        EXPECT_EQ(answer.status, 0);
        if (c.path) {
            EXPECT_EQ(requestsTo(c.path).size(), 1u) << "a cancelled request was sent again";
        }
    }

    // Refused: the request ends before it is sent, on the window's thread and off it alike.
    setTransfersRefused(true);
    service().clearRequests();
    EXPECT_EQ(GetWinHttp(pointsUrl(), FormBody::withLogin(session().login())).status, 0);
    ServiceAnswer offThread;
    std::thread([&] { offThread = GetWinHttp(pointsUrl(), FormBody::withLogin(session().login())); }).join();
    EXPECT_EQ(offThread.status, 0);
    EXPECT_TRUE(requestsTo(kPointsPath.toStdString()).empty());
    setTransfersRefused(false);
}

// A worker's stop ends its transfer at once: the stop wakes it.
TEST_F(GuardedWaitTest, AStoppedWorkersTransferEndsAtOnce)
{
    service().setFault(kPointsPath.toStdString(), shop::Fault::Hang);
    std::atomic<bool> sending {false};
    std::atomic<qint64> took {-1};
    ServiceWorker worker(QStringLiteral("test"));
    worker.start(session().login(), [&, url = pointsUrl()](const LoginValues&, const std::atomic<bool>& cancel) {
        sending = true;
        QElapsedTimer clock;
        clock.start();
        GetWinHttp(url, FormBody::withLogin(session().login()), true, &cancel);
        took = clock.elapsed();
        return ServiceWorker::Delivery {};
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return sending.load() && !requestsTo(kPointsPath.toStdString()).empty(); }, 5000));
    QElapsedTimer clock;
    clock.start();
    worker.stop();
    ASSERT_TRUE(QTest::qWaitFor([&] { return took.load() >= 0; }, 5000));
    EXPECT_LT(clock.elapsed(), 2000);
}
