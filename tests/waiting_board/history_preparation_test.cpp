#include "waiting_board/history/history_preparation.h"

#include "foundation/settings/app_state.h"
#include "testsupport/process/program_folder.h"

#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

using namespace tn;

namespace {

class HistoryPreparationTest : public test::ProgramFolderTest
{
protected:
    // A work that waits until it is stopped (or released), then reports what it read of its
    // login and comes to outcome.
    HistoryPreparation::Work workUntilStopped(HistoryResult::Outcome outcome)
    {
        return [this, outcome](const LoginValues& login, const std::atomic<bool>& cancel) {
            m_started = true;
            while (!cancel && !m_release)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            while (m_holdAfterStop && !m_release)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            {
                const std::lock_guard<std::mutex> lock(m_guard);
                m_seenId = login.LoginID;
                m_seenUrl = login.ServerURL;
            }
            HistoryResult result;
            result.outcome = outcome;
            result.unregisteredGuests = 7;
            return result;
        };
    }

    // The results finished() gave, in turn.
    void hear(HistoryPreparation& preparation)
    {
        QObject::connect(&preparation, &HistoryPreparation::finished, &preparation,
                         [this](const HistoryResult& result) { m_results.push_back(result); });
    }

    static LoginValues shopLogin()
    {
        LoginValues login;
        login.ServerURL = QStringLiteral("https://127.0.0.1:8443");
        login.LoginID = QStringLiteral("demo");
        login.LoginPW = QStringLiteral("demo1234");
        return login;
    }

    std::atomic<bool> m_started {false};
    std::atomic<bool> m_release {false};
    std::atomic<bool> m_holdAfterStop {false};
    std::mutex m_guard;
    QString m_seenId;
    QString m_seenUrl;
    std::vector<HistoryResult> m_results;
};

} // namespace

// The work reads the login it was given, whatever becomes of the caller's values meanwhile; a run
// that is not stopped hands its result on as it came.
TEST_F(HistoryPreparationTest, TheWorkReadsTheLoginItWasStartedWith)
{
    HistoryPreparation preparation;
    preparation.setWork(workUntilStopped(HistoryResult::Outcome::Ready));
    hear(preparation);
    LoginValues login = shopLogin();
    ASSERT_TRUE(preparation.start(login));
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_started.load(); }, 30000));
    login = LoginValues {};
    m_release = true;
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_results.size() == 1u; }, 30000));
    EXPECT_EQ(m_seenId, QStringLiteral("demo"));
    EXPECT_EQ(m_seenUrl, QStringLiteral("https://127.0.0.1:8443"));
    const HistoryResult result = m_results.at(0);
    EXPECT_EQ(result.outcome, HistoryResult::Outcome::Ready);
    EXPECT_EQ(result.unregisteredGuests, 7);
    EXPECT_FALSE(preparation.isRunning());
}

// Whatever a stopped run came to (a history ready after all, a failure), it comes back cancelled:
// after a logout it must neither open the statistics nor show the failure box.
TEST_F(HistoryPreparationTest, ARunThatWasAskedToStopComesBackCancelledWhateverItCameTo)
{
    for (const auto outcome : {HistoryResult::Outcome::Ready, HistoryResult::Outcome::VisitsFailed,
                               HistoryResult::Outcome::WriteFailed}) {
        SCOPED_TRACE(int(outcome));
        m_started = false;
        m_results.clear();
        HistoryPreparation preparation;
        preparation.setWork(workUntilStopped(outcome));
        hear(preparation);
        ASSERT_TRUE(preparation.start(shopLogin()));
        ASSERT_TRUE(QTest::qWaitFor([&] { return m_started.load(); }, 30000));
        EXPECT_TRUE(preparation.stopAndSettle());
        ASSERT_EQ(m_results.size(), 1u);
        const HistoryResult result = m_results.at(0);
        EXPECT_EQ(result.outcome, HistoryResult::Outcome::Cancelled);
        EXPECT_EQ(result.unregisteredGuests, 0);
        EXPECT_FALSE(preparation.isRunning());
    }
}

// A run that does not end when stopped holds the window up only for the bound, which is logged;
// its end still comes later, cancelled.
TEST_F(HistoryPreparationTest, SettlingWaitsNoLongerThanItsBoundAndSaysSo)
{
    EXPECT_EQ(HistoryPreparation::kSettleBoundMs, TransportTimeouts {}.waitsMs());
    HistoryPreparation preparation;
    m_holdAfterStop = true;
    preparation.setWork(workUntilStopped(HistoryResult::Outcome::Ready));
    hear(preparation);
    ASSERT_TRUE(preparation.start(shopLogin()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_started.load(); }, 30000));
    EXPECT_FALSE(preparation.stopAndSettle(300));
    EXPECT_TRUE(preparation.isRunning());
    EXPECT_TRUE(m_results.empty());
    EXPECT_TRUE(readLog().contains(
        QStringLiteral("HistoryPreparation::stopAndSettle ... 통계 자료 준비가 300ms 안에 멈추지 않아 기다리지 않고 계속함")))
        << readLog().toStdString();
    // No second run while the first goes on.
    EXPECT_FALSE(preparation.start(shopLogin()));

    m_release = true;
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_results.size() == 1u; }, 30000));
    EXPECT_EQ(m_results.at(0).outcome, HistoryResult::Outcome::Cancelled);
    EXPECT_FALSE(preparation.isRunning());
}
