// The real program, run as a child against the stand-in, is ended while it prepares the local
// history: it must end by itself within seconds, leave its instance lock free, and let the next
// start through, whatever the history answer does meanwhile.
#include "foundation/settings/app_state.h"
#include "shell/login.h"
#include "shell/startup.h"
#include "testsupport/process/child_program.h"
#include "testsupport/data/history_seed.h"
#include "testsupport/service/service_test.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using namespace tn;

namespace {

class EndingFlowTest : public test::ServiceTest
{
protected:
    QJsonObject seed() const override { return test::historySeed(); }

    void SetUp() override
    {
        ServiceTest::SetUp();
        ASSERT_TRUE(m_systemTemp.isValid());
        m_folder = path(QStringLiteral("program"));
        ASSERT_TRUE(QDir().mkpath(m_folder));
        ASSERT_TRUE(test::copyProgramInto(QStringLiteral(TNHALL_PROGRAM), m_folder));
        ASSERT_TRUE(QFile::copy(path(QStringLiteral("Tnhall.cfg")), m_folder + QStringLiteral("/Tnhall.cfg")));
        ASSERT_TRUE(QFile::copy(path(QStringLiteral("tnHallOrder.0.db")), m_folder + QStringLiteral("/tnHallOrder.0.db")));
        // The child signs in by its remembered login and reads it, and the key of the protected
        // password, where this process keeps them.
        writeLoginMemory(true, true, accountLogin().LoginID, accountLogin().LoginPW);
        const QString userConfig = QFileInfo(QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("VlmQM"))
                                                 .fileName())
                                       .absolutePath();
        m_environment = QProcessEnvironment::systemEnvironment();
        m_environment.insert(QStringLiteral("TMPDIR"), m_systemTemp.path());
        m_environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_systemTemp.path());
        m_environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        m_environment.insert(QStringLiteral("XDG_CONFIG_HOME"), userConfig);
        m_driveLog = path(QStringLiteral("drive.log"));
    }

    QString mainLog() const { return test::mainLogsIn(m_folder); }
    QString driveLog() const { return readFile(QStringLiteral("drive.log")); }

    // Runs the program with the user who ends it closeAfterMs after the wait picture came up,
    // and checks that it ends by itself soon after the "예" to "종료 하시겠습니까?".
    void endWhilePreparing(int closeAfterMs)
    {
        endAfter({}, closeAfterMs);
        EXPECT_TRUE(driveLog().contains(QStringLiteral("wait picture")));
    }

    // The same for the driver's scenario (user_driver.cpp): the program is gone soon after "예",
    // and no box came after the question. With closeWhen, "종료" is pressed once it holds
    // rather than closeAfterMs after the scenario's press.
    void endAfter(const QString& scenario, int closeAfterMs, const std::function<bool()>& closeWhen = {})
    {
        QProcessEnvironment driven = m_environment;
        test::preloadInto(driven, QStringLiteral(TNHALL_USER_DRIVER));
        driven.insert(QStringLiteral("TNHALL_DRIVE_LOG"), m_driveLog);
        driven.insert(QStringLiteral("TNHALL_DRIVE_CLOSE_AFTER_MS"), QString::number(closeAfterMs));
        const QString go = path(QStringLiteral("drive.go"));
        QFile::remove(go);
        if (closeWhen)
            driven.insert(QStringLiteral("TNHALL_DRIVE_CLOSE_WHEN"), go);
        if (!scenario.isEmpty())
            driven.insert(QStringLiteral("TNHALL_DRIVE_SCENARIO"), scenario);
        test::TiedProcess program;
        program.setProcessEnvironment(driven);
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.start(m_folder + QStringLiteral("/tnhall"), {});
        ASSERT_TRUE(program.waitForStarted());
        if (closeWhen) {
            const bool came = QTest::qWaitFor(closeWhen, 60000);
            if (!came)
                program.kill();
            ASSERT_TRUE(came) << "what the press of 종료 waits for never came\n" << driveLog().toStdString();
            writeFile(QStringLiteral("drive.go"), QByteArray());
        }
        const bool agreed = QTest::qWaitFor(
            [&] { return driveLog().contains(QStringLiteral("box 종료 하시겠습니까?")); }, 60000);
        if (!agreed)
            program.kill();
        ASSERT_TRUE(agreed) << driveLog().toStdString() << mainLog().toStdString();
        QElapsedTimer ending;
        ending.start();
        // The program may be gone already: the wait for the question ran the event loop, which
        // saw the child end, and waitForFinished() says false of a process that has finished.
        const bool ended = program.state() == QProcess::NotRunning || program.waitForFinished(5000);
        if (!ended) {
            program.kill();
            program.waitForFinished();
        }
        ASSERT_TRUE(ended) << "the program still runs 5 s after the user ended it\n"
                           << driveLog().toStdString() << mainLog().right(3000).toStdString();
        EXPECT_LT(ending.elapsed(), 5000);
        // From the "예" (the driver notes the question as it answers it) to the program gone: a
        // bound that catches a hang, not the ending's speed (bench_startup measures that).
        const QString log = driveLog();
        const qsizetype question = log.indexOf(QStringLiteral("box 종료 하시겠습니까?"));
        const qint64 answeredAt = log.left(question).split(QLatin1Char('\n')).last().trimmed().toLongLong();
        EXPECT_LT(QDateTime::currentMSecsSinceEpoch() - answeredAt, 5000) << log.toStdString();
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 0);
        const QString afterQuestion = log.mid(question);
        EXPECT_EQ(afterQuestion.count(QStringLiteral(" box ")), 0) << "a box came after 예\n" << log.toStdString();
    }

    // The instance lock is free and the next start gets past it.
    void expectTheNextStartAccepted()
    {
        {
            SingleInstance probe(QStringList {QDir(m_systemTemp.path()).filePath(QStringLiteral("tnhall.lock")),
                                              QDir(m_folder).filePath(QStringLiteral("tnhall.lock"))});
            EXPECT_TRUE(probe.acquire()) << "the ended program still holds its lock";
        }
        const qsizetype startsBefore = mainLog().count(QStringLiteral("Version: "));
        test::TiedProcess next;
        next.setProcessEnvironment(m_environment);
        next.start(m_folder + QStringLiteral("/tnhall"), {});
        ASSERT_TRUE(next.waitForStarted());
        EXPECT_TRUE(QTest::qWaitFor([&] { return mainLog().count(QStringLiteral("Version: ")) > startsBefore; }, 60000))
            << mainLog().toStdString();
        EXPECT_FALSE(mainLog().contains(QStringLiteral("이미 실행중이어서 종료합니다!")));
        next.kill();
        next.waitForFinished();
    }

    QTemporaryDir m_systemTemp;
    QString m_folder;
    QString m_driveLog;
    QProcessEnvironment m_environment;
};

} // namespace

TEST_F(EndingFlowTest, EndedWhileTheHistoryAnswerStillComesTheProgramEndsAtOnce)
{
    // The first answer of the preparation at 16 bytes a second: it would take minutes, far
    // longer than the test. (The board's list at the start shares the waiting list's path.)
    service().setFault("/vbPHP/MemberAnalyzeLoading1.php", shop::Fault::Trickle, 1000);
    endWhilePreparing(1500);
    EXPECT_FALSE(driveLog().contains(QStringLiteral("통계 자료를 준비하지 못했습니다.")));
    expectTheNextStartAccepted();
}

// 종료 → 예 while a page's first loads are on their way (slow, dripping) and with nothing on its
// way: the question comes while the window waits, 예 cancels the transfer, and the program is
// gone with no failure box of the cancelled load.
TEST_F(EndingFlowTest, EndedDuringAPagesLoadOrWithNothingOnItsWayTheProgramEndsAtOnce)
{
    // 종료 is pressed once the page's load reached the stand-in, or once the board's first list
    // was asked for with nothing pressed.
    const auto loadArrived = [this] { return !requestsTo("/program/checkkakaosms.php").empty(); };
    const auto boardUp = [this] {
        return driveLog().contains(QStringLiteral("board up")) && !requestsTo("/vbPHP/waittingorderload.php").empty();
    };
    const struct {
        const char* name;
        const char* scenario;
        shop::Fault fault;
        int delayMs;
        int closeAfterMs;
        std::function<bool()> closeWhen;
        bool loadOnItsWay; // by the time 종료 is pressed
    } cases[] = {
        {"slow load", "settings", shop::Fault::Slow, 20000, 0, loadArrived, true},
        {"dripping load", "settings", shop::Fault::Drip, 500, 0, loadArrived, true},
        // Pressed as the page's press runs, a real moment of time: the quit must not wait for
        // its windows to close.
        {"right after the page's press", "settings", shop::Fault::Slow, 20000, 600, {}, false},
        {"nothing on its way", "idle", shop::Fault::None, 0, 0, boardUp, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(m_driveLog);
        service().setFault("/program/checkkakaosms.php", c.fault, c.delayMs);
        endAfter(QString::fromUtf8(c.scenario), c.closeAfterMs, c.closeWhen);
        if (c.loadOnItsWay) {
            EXPECT_FALSE(requestsTo("/program/checkkakaosms.php").empty()) << "the load was not on its way";
        }
        service().clearRequests();
    }
}

TEST_F(EndingFlowTest, EndedAsTheHistoryFetchFailsTheProgramEndsAtOnce)
{
    // The list connection drops about as the user says "예".
    service().setFault("/vbPHP/waittingorderload.php", shop::Fault::Drop, 1600);
    endWhilePreparing(1500);
    expectTheNextStartAccepted();
}
