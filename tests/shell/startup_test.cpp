/*
 * Exercises program start-up from its small parts up to whole processes: screen measures, the
 * one-copy lock, the start block in the log, the printer names, the rollback of an interrupted
 * upgrade and the wait for a running install. Some tests call Main in this process with a callback
 * in place of the login window, so what the callback sees is the state start-up has reached by
 * then. Others copy the built program into folders and follow real processes through their log
 * files, where a "Version: " line means the locks were won and the refusal text means they were
 * not. The tests share process-wide state, namely Env, gCfg, gUtil, the clock and the lock folder
 * override, so each sets what it depends on before it acts.
 */
#include "foundation/clock.h"
#include "foundation/log.h"
#include "foundation/paths.h"
#include "foundation/settings/app_state.h"
#include "foundation/settings/cfg_store.h"
#include "shell/printer_settings.h"
#include "shell/startup.h"
#include "shell/upgrade_recovery.h"
#include "shell/upgrade_wait_window.h"
#include "testsupport/process/child_program.h"
#include "testsupport/windows/message_box_script.h"
#include "testsupport/process/program_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>
#include <stdexcept>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using namespace tn;

TEST(StartupMeasures, TwipsPageSizeAndVersion)
{
    // A twip is 1/1440 inch, so a pixel is 1440 / dpi twips: 96 gives 15 and 192 gives 7.5,
    // expected as 8, so the result is rounded and not cut off. 110 gives 13.09, expected as 13.
    const struct {
        double dpi;
        int twips;
    } cases[] = {{96, 15}, {120, 12}, {144, 10}, {72, 20}, {192, 8}, {110, 13}};
    for (const auto& c : cases)
        EXPECT_EQ(twipsPerPixel(c.dpi), c.twips) << c.dpi;

    // Env is global and starts here from its defaults, so the values read below can only come from
    // setScreenMeasures.
    Env = EnvironmentValues {};
    // The two axes get different resolutions so that a mix-up of X and Y shows: 96 dpi across
    // gives 15 twips and a width of 15 * 1022 = 15330, 120 dpi down gives 12 twips and a height of
    // 12 * 654 = 7848.
    setScreenMeasures(96, 120);
    EXPECT_EQ(Env.PageWidth, 15330);
    EXPECT_EQ(Env.PageHeight, 12 * 654);
    EXPECT_EQ(Env.TwipsPerPixelX2, 15);
    EXPECT_EQ(Env.TwipsPerPixelY2, 12);
    // Puts the defaults back, since the odd 96 by 120 screen would otherwise stay in Env for later
    // tests in the same process.
    Env = EnvironmentValues {};

    // The third number given lands in the fourth place, behind a fixed 0. The pattern below holds
    // the program's own version to the same shape without tying the test to one release.
    EXPECT_EQ(composeProgramVersion(1, 2, 35), QStringLiteral("1.2.0.35 #1"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.0\\.\\d+ #1$")).match(ProgramVersionText()).hasMatch());
}

namespace {
// Points the user's lock at the test's own folder for the length of each test. Tests that start
// the real program are not reached by this override, which lives in this process only, and set
// XDG_RUNTIME_DIR for the child instead.
class StartupTest : public tn::test::ProgramFolderTest
{
protected:
    // The real lock may live in the user's runtime folder, which other runs of the suite share.
    void SetUp() override
    {
        // The base goes first here and last in TearDown, so the lock override is in force only
        // while the base fixture is set up.
        ProgramFolderTest::SetUp();
        setInstanceLockFolderForTest(m_dir.path());
    }
    void TearDown() override
    {
        // A null string takes the override away, after which the environment decides the folder
        // again.
        setInstanceLockFolderForTest(QString());
        ProgramFolderTest::TearDown();
    }

    QStringList names(const QString& pattern) const
    {
        return QDir(m_dir.path()).entryList({pattern}, QDir::Files, QDir::Name);
    }
};
} // namespace

// Both holders live in this one process, so the refusal cannot rest on the process id alone being
// different. The inner block ends before the last check: destroying a holder that never got the
// lock must not release the lock of the one that did.
TEST_F(StartupTest, SecondHolderOfTheLockIsRefused)
{
    SingleInstance first(instanceLockPaths());
    ASSERT_TRUE(first.acquire());
    {
        SingleInstance second(instanceLockPaths());
        EXPECT_FALSE(second.acquire());
        EXPECT_FALSE(second.holds());
    }
    EXPECT_TRUE(first.holds()) << "the first instance is not disturbed";
}

TEST_F(StartupTest, TheLocksAreTheProgramFoldersAndTheUsersRuntimeFoldersWhereThereIsOne)
{
    // Drops the fixture's override, because with it in place XDG_RUNTIME_DIR would not be what is
    // tested.
    setInstanceLockFolderForTest(QString());
    // qgetenv returns an empty array both for an unset and for an empty variable, so whether it
    // was set is kept separately and the end of the test can restore exactly what was there.
    const QByteArray kept = qgetenv("XDG_RUNTIME_DIR");
    const bool wasSet = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
    const QString runtime = path(QStringLiteral("run"));
    ASSERT_TRUE(QDir().mkpath(runtime));
    const QString inFolder = QDir(programFolder()).filePath(QStringLiteral("tnhall.lock"));
    // Only a runtime folder that exists adds a second lock. Unset, empty and naming a missing
    // folder all come down to the program folder's lock alone, which comes first in every list.
    const struct {
        const char* runtime; // nullptr: not set
        QStringList locks;
    } cases[] = {
        {"run", {inFolder, QDir(runtime).filePath(QStringLiteral("tnhall.lock"))}},
        {nullptr, {inFolder}},
        {"", {inFolder}},
        {"missing", {inFolder}},
    };
    for (const auto& c : cases) {
        // Three states are told apart: nullptr unsets the variable, "" sets it to nothing, and any
        // other name is made a path inside the test folder.
        if (c.runtime)
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(*c.runtime ? path(QString::fromLatin1(c.runtime)) : QString()));
        else
            qunsetenv("XDG_RUNTIME_DIR");
        // A failed EXPECT lets the loop go on to the restoring code below; an ASSERT would return
        // and leave the changed variable to later tests.
        EXPECT_EQ(instanceLockPaths(), c.locks) << (c.runtime ? c.runtime : "not set");
    }
    if (wasSet)
        qputenv("XDG_RUNTIME_DIR", kept);
    else
        qunsetenv("XDG_RUNTIME_DIR");
}

// One user's two sessions on one program folder: a desktop one with a runtime folder and an
// ssh, su - or cron one without. Whichever starts first, the second copy is refused.
TEST_F(StartupTest, TwoSessionsOfOneUserNeverRunTwoCopiesOfOneFolder)
{
    const QString folder = path(QStringLiteral("shop"));
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(test::copyProgramInto(QStringLiteral(TNHALL_PROGRAM), folder));
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    // The two sessions differ in XDG_RUNTIME_DIR alone. It has to be removed for the second kind,
    // as the environment of the test run itself may carry it. The only lock both sessions have in
    // common is then the one in the program folder.
    const auto session = [&](bool desktop) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TMPDIR"), runtime.path());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("HOME"), path(QStringLiteral("home")));
        if (desktop)
            environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        else
            environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        return environment;
    };
    // The leading bracket closes the time stamp and the line end follows the text, so this matches
    // one whole log entry.
    const QString refusal = QStringLiteral("]이미 실행중이어서 종료합니다!\r\n");
    for (const bool desktopFirst : {true, false}) {
        const QString order = desktopFirst ? QStringLiteral("desktop, then ssh") : QStringLiteral("ssh, then desktop");
        // Both rounds use the same folder. Without this the second round would find the first
        // round's "Version: " line, stop waiting at once and start the second copy too early.
        for (const QString& log : QDir(folder).entryList({QStringLiteral("??????.log")}, QDir::Files))
            QFile::remove(QDir(folder).filePath(log));
        test::TiedProcess first;
        first.setProcessEnvironment(session(desktopFirst));
        first.start(folder + QStringLiteral("/tnhall"), {});
        ASSERT_TRUE(first.waitForStarted());
        // The start block comes after the locks are taken.
        ASSERT_TRUE(QTest::qWaitFor([&] { return test::mainLogsIn(folder).contains(QStringLiteral("Version: ")); }, 60000))
            << order.toStdString();

        test::TiedProcess second;
        second.setProcessEnvironment(session(!desktopFirst));
        second.start(folder + QStringLiteral("/tnhall"), {});
        ASSERT_TRUE(second.waitForStarted());
        EXPECT_TRUE(QTest::qWaitFor([&] { return test::mainLogsIn(folder).contains(refusal); }, 60000))
            << order.toStdString() << test::mainLogsIn(folder).toStdString();
        // Both copies write to the logs of the one folder, so a count of 1 means the refused copy
        // stopped before its start block.
        EXPECT_EQ(test::mainLogsIn(folder).count(QStringLiteral("Version: ")), 1) << order.toStdString();
        EXPECT_EQ(first.state(), QProcess::Running) << order.toStdString();
        // kill sends SIGKILL, which gives the program no chance to tidy up. The second round
        // therefore also starts on a folder whose last holder died.
        for (QProcess* process : {&second, &first}) {
            process->kill();
            process->waitForFinished();
        }
    }
}

// The first user's program ended by SIGTERM leaves its lock behind; a second user of the
// computer starts all the same, and the first user's next start takes its own lock over. The
// second user is another account when the tests run as root, as the two users of a counter are.
TEST_F(StartupTest, AnotherUserStartsAfterTheFirstUsersProgramWasTerminated)
{
    QTemporaryDir shared;
    ASSERT_TRUE(shared.isValid());
    // Only root may switch to another account. Otherwise both users run under the same account and
    // differ just in their home and runtime folders.
    const bool otherAccount = ::geteuid() == 0;
    // The permissions are set after the folder is made because mkpath is subject to the umask,
    // which would usually take away the write right of others.
    const auto open = [](const QString& folder, QFileDevice::Permissions permissions) {
        return QDir().mkpath(folder) && QFile::setPermissions(folder, permissions);
    };
    const QFileDevice::Permissions everyone = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
        | QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
        | QFileDevice::WriteOther | QFileDevice::ExeOther;
    // QTemporaryDir makes its folder for the owner alone, so the other account could not even pass
    // through it to the folders below.
    ASSERT_TRUE(open(shared.path(), everyone));
    // The system's temporary folder both users share.
    const QString systemTemp = shared.filePath(QStringLiteral("tmp"));
    ASSERT_TRUE(open(systemTemp, everyone));
    // The folders follow from the user's name, so the second call for "a" returns to the same
    // run-a folder with the lock left in it. mkpath succeeds on a folder that is already there.
    const auto environmentOf = [&](const QString& user) {
        const QString home = shared.filePath(QStringLiteral("home-") + user);
        const QString runtime = shared.filePath(QStringLiteral("run-") + user);
        EXPECT_TRUE(open(home, everyone));
        EXPECT_TRUE(open(runtime, everyone));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TMPDIR"), systemTemp);
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        environment.insert(QStringLiteral("HOME"), home);
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        return environment;
    };
    // setpriv replaces itself with the program, so the process object still stands for the program
    // itself and kill reaches it. Uid and gid 65534 are the customary unprivileged account, and
    // the extra groups of root are dropped with them.
    const auto startIn = [&](test::TiedProcess& process, const QString& folder, const QString& user, bool asOther) {
        process.setProcessEnvironment(environmentOf(user));
        if (asOther)
            process.start(QStringLiteral("setpriv"), {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                                                      QStringLiteral("--clear-groups"), folder + QStringLiteral("/tnhall")});
        else
            process.start(folder + QStringLiteral("/tnhall"), {});
        return process.waitForStarted();
    };
    const QString folders[] = {shared.filePath(QStringLiteral("first")), shared.filePath(QStringLiteral("second"))};
    for (const QString& folder : folders) {
        ASSERT_TRUE(open(folder, everyone));
        ASSERT_TRUE(test::copyProgramInto(QStringLiteral(TNHALL_PROGRAM), folder));
    }
    // Start blocks are counted, not just looked for, because the first folder's log is written by
    // two runs in turn: 1 after the first start, 2 after the next.
    const auto starts = [](const QString& folder) { return test::mainLogsIn(folder).count(QStringLiteral("Version: ")); };

    test::TiedProcess first;
    ASSERT_TRUE(startIn(first, folders[0], QStringLiteral("a"), false));
    ASSERT_TRUE(QTest::qWaitFor([&] { return starts(folders[0]) == 1; }, 60000)) << test::mainLogsIn(folders[0]).toStdString();
    // terminate sends SIGTERM. The run must have ended before the other starts, or they would meet
    // a live holder and not a lock left behind.
    first.terminate();
    ASSERT_TRUE(first.waitForFinished(30000));
    EXPECT_TRUE(QFile::exists(shared.filePath(QStringLiteral("run-a/tnhall.lock")))) << "SIGTERM leaves the lock";

    // This copy has its own program folder and runtime folder; the temporary folder is what it
    // shares with the first user. A lock kept there would stop it.
    test::TiedProcess second;
    ASSERT_TRUE(startIn(second, folders[1], QStringLiteral("b"), otherAccount));
    EXPECT_TRUE(QTest::qWaitFor([&] { return starts(folders[1]) == 1; }, 60000))
        << test::mainLogsIn(folders[1]).toStdString();
    EXPECT_FALSE(test::mainLogsIn(folders[1]).contains(QStringLiteral("이미 실행중이어서 종료합니다!")));

    test::TiedProcess again;
    ASSERT_TRUE(startIn(again, folders[0], QStringLiteral("a"), false));
    EXPECT_TRUE(QTest::qWaitFor([&] { return starts(folders[0]) == 2; }, 60000))
        << test::mainLogsIn(folders[0]).toStdString();
    // Covers both runs of the first user, since the log of the earlier one is still in the folder.
    EXPECT_FALSE(test::mainLogsIn(folders[0]).contains(QStringLiteral("이미 실행중이어서 종료합니다!")));
    for (QProcess* process : {&second, &again}) {
        process->kill();
        process->waitForFinished();
    }
}

// As users do it: a second copy of the program, installed in another folder, is started while
// the first one runs.
TEST_F(StartupTest, ASecondCopyStartedFromAnotherFolderIsRefused)
{
    // With two program folders the folder locks differ, so the refusal must come from the lock in
    // the common runtime folder. This is the counterpart of the two sessions that share only the
    // program folder.
    const QString folders[] = {path(QStringLiteral("first")), path(QStringLiteral("second"))};
    for (const QString& folder : folders) {
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_TRUE(test::copyProgramInto(QStringLiteral(TNHALL_PROGRAM), folder));
    }
    // Both are the same user's, with the same runtime folder, one of this test's own.
    QTemporaryDir systemTemp;
    ASSERT_TRUE(systemTemp.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TMPDIR"), systemTemp.path());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), systemTemp.path());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("HOME"), path(QStringLiteral("home")));
    const auto mainLog = [](const QString& folder) { return test::mainLogsIn(folder); };

    test::TiedProcess first;
    first.setProcessEnvironment(environment);
    first.start(folders[0] + QStringLiteral("/tnhall"), {});
    ASSERT_TRUE(first.waitForStarted());
    // The start block comes after the lock is taken.
    EXPECT_TRUE(QTest::qWaitFor([&] { return mainLog(folders[0]).contains(QStringLiteral("Version: ")); }, 60000));

    test::TiedProcess second;
    second.setProcessEnvironment(environment);
    second.start(folders[1] + QStringLiteral("/tnhall"), {});
    ASSERT_TRUE(second.waitForStarted());
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return mainLog(folders[1]).contains(QStringLiteral("]이미 실행중이어서 종료합니다!\r\n")); }, 60000))
        << mainLog(folders[1]).toStdString();
    EXPECT_FALSE(mainLog(folders[1]).contains(QStringLiteral("Version: "))) << "refused before its start block";
    EXPECT_EQ(first.state(), QProcess::Running) << "the first copy is not disturbed";

    // The refused copy waits for its message to be answered; both are ended here.
    for (QProcess* process : {&second, &first}) {
        process->kill();
        process->waitForFinished();
    }
}

TEST_F(StartupTest, ALockLeftByACrashedRunIsTakenOver)
{
    // The contents are taken from a real lock so that everything but the process id keeps the form
    // the program writes. The holder is destroyed with the block, and the file is then written
    // anew by hand.
    QByteArray contents;
    {
        SingleInstance earlier(instanceLockPaths());
        ASSERT_TRUE(earlier.acquire());
        QFile lock(instanceLockPaths().constFirst());
        ASSERT_TRUE(lock.open(QIODevice::ReadOnly));
        contents = lock.readAll();
    }
    // The lock as a run that died left it: it names a process that no longer exists.
    test::TiedProcess gone;
    // A process that was started, killed and waited for yields an id that was real and is now
    // free. Without the wait it could linger as a zombie, and its id would still count as in use.
    gone.start(QStringLiteral("/bin/sleep"), {QStringLiteral("30")});
    ASSERT_TRUE(gone.waitForStarted());
    const qint64 deadPid = gone.processId();
    gone.kill();
    ASSERT_TRUE(gone.waitForFinished());
    // The id is replaced up to the first line break, so there must be one with something before
    // it. For example, "4321\nrest" with the dead id 777 becomes "777\nrest".
    ASSERT_GT(contents.indexOf('\n'), 0);
    contents = QByteArray::number(deadPid) + contents.mid(contents.indexOf('\n'));
    writeFile(QFileInfo(instanceLockPaths().constFirst()).fileName(), contents);

    SingleInstance next(instanceLockPaths());
    EXPECT_TRUE(next.acquire());
}

TEST_F(StartupTest, MainWritesItsStartBlockAndHandsOverToTheLogin)
{
    // The frozen clock fixes both the log's file name, 260314, and the stamp of each line,
    // [09:30:00.005], so the whole log can be compared below.
    Clock::setNowForTest(QDateTime(QDate(2026, 3, 14), QTime(9, 30, 0, 5)));
    const QString today = QStringLiteral("260314");
    // Old logs of several channels; today's main log exists already with an earlier line.
    for (int i = 0; i < 25; ++i) {
        // Gives the days 260101 to 260125 for each channel. The numbered channel gets only the
        // first five, to show that it is counted apart from _WinHttp.
        const QString day = QDate(2026, 1, 1).addDays(i).toString(QStringLiteral("yyMMdd"));
        writeFile(day + QStringLiteral(".log"), "old\r\n");
        writeFile(day + QStringLiteral("_WinHttp.log"), "old\r\n");
        if (i < 5)
            writeFile(day + QStringLiteral("_WinHttp_2.log"), "old\r\n");
        writeFile(day + QStringLiteral("_XmlHttp.log"), "old\r\n");
    }
    // This line has to survive at the top of the log: a start appends to the day's file and does
    // not begin it anew.
    writeFile(today + QStringLiteral(".log"), "[09:00:00.000]earlier\r\n");
    writeFile(QStringLiteral("Tnhall.cfg"),
              "[프린터]\r\n이름0=EPSON TM-T88\r\n이름3=\"  주방  \"\r\n[NewType]\r\nMacDeny=\r\n");
    // Clears the names left by earlier tests, so the checks in the callback prove that Main set
    // them.
    gCfg.setFileName(QString());
    gUtil.setFileName(QString());

    test::MessageBoxScript boxes;
    int logins = 0;
    int nestedLogins = 0;
    int nestedResult = -1;
    // The callback stands for the login window and its return value, 7, becomes the result of
    // Main. The checks sit inside it because they concern the moment the login opens, not the
    // state after the run.
    const int result = Main({QStringLiteral("tnhall"), QStringLiteral("-LinkToSmart"), QStringLiteral("-quickdev")}, [&] {
        ++logins;
        // Everything is in place when the login window opens.
        EXPECT_TRUE(Env.LinkToSmart);
        EXPECT_FALSE(Env.LinkToBooking);
        EXPECT_EQ(Env.FieldSep, QStringLiteral("◈"));
        EXPECT_EQ(Env.LoginSep, QStringLiteral("◈"));
        EXPECT_EQ(gCfg.FileName(), path(QStringLiteral("Tnhall.cfg")));
        EXPECT_EQ(gUtil.FileName(), path(QStringLiteral("Tnhall.cfg")));
        EXPECT_EQ(Env.SkinPath, path(QStringLiteral("skin")));
        EXPECT_EQ(Env.SoundPath, path(QStringLiteral("sound")));
        EXPECT_EQ(Env.MenuImagePath, path(QStringLiteral("menu_img")));
        EXPECT_EQ(Env.PrinterName,
                  (QStringList {QStringLiteral("EPSON TM-T88"), {}, {}, QStringLiteral("  주방  "), {}}));
        // The width follows the resolution of the screen the test runs on, so it is checked as a
        // relation: at 15 twips per pixel it is 15330.
        EXPECT_EQ(Env.PageWidth, Env.TwipsPerPixelX * 1022);
        // A second start while this one runs is refused before it does anything.
        nestedResult = Main({QStringLiteral("tnhall"), QStringLiteral("-linktobooking")}, [&] {
            ++nestedLogins;
            return 0;
        });
        return 7;
    });

    EXPECT_EQ(result, 7);
    EXPECT_EQ(logins, 1);
    EXPECT_EQ(nestedLogins, 0);
    EXPECT_NE(nestedResult, 0);
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown().at(0).text, QStringLiteral("이미 실행중이어서 종료합니다!"));
    EXPECT_EQ(boxes.shown().at(0).icon, MsgIcon::Critical);

    const QString log = readFile(today + QStringLiteral(".log"));
    const QString p = QStringLiteral("\\[09:30:00\\.005\\]");
    // The pattern is anchored at both ends, so any additional line would fail it. The MAC line has
    // no stamp because it continues the NIC entry, and both may be empty on a machine without a
    // network adapter. The last line comes from the nested start, which shares the log.
    const QRegularExpression block(
        QStringLiteral("^\\[09:00:00\\.000\\]earlier\r\n") + p + QString(40, QLatin1Char('=')) + QStringLiteral("\r\n")
        + p + QStringLiteral("Version: \\d+\\.\\d+\\.0\\.\\d+ #1\r\n")
        + p + QStringLiteral("OS: .+, (64|32)비트\r\n")
        + p + QStringLiteral("NIC: ([0-9A-F]{2}(:[0-9A-F]{2}){5}(;[0-9A-F]{2}(:[0-9A-F]{2}){5})*)?\r\n")
        + QStringLiteral("MAC: ([0-9A-F]{12})?\r\n")
        + p + QStringLiteral("이미 실행중이어서 종료합니다!\r\n$"));
    EXPECT_TRUE(block.match(log).hasMatch()) << log.toStdString();
    EXPECT_EQ(log.count(QString(40, QLatin1Char('='))), 1) << "the refused start writes no start block";
    EXPECT_TRUE(log.contains(QStringLiteral("MAC: ") + Env.MACAddress + QStringLiteral("\r\n")));
    EXPECT_TRUE(Env.OSText.endsWith(QStringLiteral("비트")));

    // Old logs: the 21 newest of each channel remain, today's among them.
    const QStringList mainLogs = names(QStringLiteral("??????.log"));
    // Today's log and the 25 old ones make 26, so the five oldest go: 260101 to 260105 are
    // deleted, while 260106 to 260125 and 260314 stay.
    EXPECT_EQ(mainLogs.size(), 21);
    EXPECT_TRUE(mainLogs.contains(today + QStringLiteral(".log")));
    EXPECT_FALSE(mainLogs.contains(QStringLiteral("260105.log")));
    EXPECT_TRUE(mainLogs.contains(QStringLiteral("260106.log")));
    // No log of today exists in these two channels, so 25 files are cut to 21, of January alone.
    EXPECT_EQ(names(QStringLiteral("??????_WinHttp.log")).size(), 21);
    EXPECT_EQ(names(QStringLiteral("??????_XmlHttp.log")).size(), 21);
    // Five is below the limit, so nothing is removed. Had they been counted together with
    // _WinHttp, being among the oldest, they would be gone.
    EXPECT_EQ(names(QStringLiteral("??????_WinHttp_2.log")).size(), 5);

    // The picture folder is made; skin and sound are not.
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("menu_img"))).isDir());
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("skin"))));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("sound"))));

    // The run is over: the next start goes ahead.
    SingleInstance next(instanceLockPaths());
    EXPECT_TRUE(next.acquire());
}

// The callback throws in place of the login. Main must catch it, put the message of the exception
// into both the box and the log, and return something other than 0.
TEST_F(StartupTest, AnErrorInMainIsShownBeforeTheProgramEnds)
{
    test::MessageBoxScript boxes;
    const int result = Main({QStringLiteral("tnhall")}, []() -> int { throw std::runtime_error("login window failed"); });
    EXPECT_NE(result, 0);
    const QString report = QStringLiteral("e)StartUp->Main[Erl:=14, Eno:=0]\r\n   login window failed");
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown().at(0).text, report);
    EXPECT_EQ(boxes.shown().at(0).icon, MsgIcon::Critical);
    // The bracket before the report is the end of the time stamp, so the log holds the same text
    // as the box, with its second line unstamped.
    EXPECT_TRUE(readLog().contains(QStringLiteral("]") + report + QStringLiteral("\r\n")));
    SingleInstance next(instanceLockPaths());
    EXPECT_TRUE(next.acquire()) << "the lock goes with the failed run";
}

TEST_F(StartupTest, PrinterNames)
{
    // The list has five places whatever the file holds: a missing file, section or key leaves an
    // empty name, and 이름5 lies beyond the last place and is ignored. Spaces and tabs around a name
    // are kept, while enclosing quotes are taken off: "\" 홀 \"" becomes " 홀 ".
    const struct {
        const char* file;
        QStringList names;
    } cases[] = {
        {nullptr, QStringList(5)},
        {"[Set]\r\nViewWaitTypeA=1\r\n", QStringList(5)},
        {"[프린터]\r\n이름0=A\r\n이름3=D\r\n이름5=F\r\n포트1=COM1\r\n",
         {QStringLiteral("A"), {}, {}, QStringLiteral("D"), {}}},
        {"[프린터]\r\n이름0=1\r\n이름1=2\r\n이름2=3\r\n이름3=4\r\n이름4=5\r\n",
         {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")}},
        // Names are taken as they stand.
        {"[프린터]\r\n이름0=  주방 1 \r\n이름1=\" 홀 \"\r\n이름2=\t바\r\n",
         {QStringLiteral("  주방 1 "), QStringLiteral(" 홀 "), QStringLiteral("\t바"), {}, {}}},
    };
    for (const auto& c : cases) {
        // Removes the file of the case before, so that the case with nullptr really runs without
        // one.
        QFile::remove(path(QStringLiteral("Tnhall.cfg")));
        if (c.file)
            writeFile(QStringLiteral("Tnhall.cfg"), c.file);
        // A single leftover name shows that the list is replaced as a whole, even when there is no
        // file to read. Loading reports success in that case too.
        Env.PrinterName = QStringList {QStringLiteral("stale")};
        EXPECT_TRUE(Load_프린터설정());
        EXPECT_EQ(Env.PrinterName, c.names) << (c.file ? c.file : "no file");
    }
}

TEST_F(StartupTest, AnUpgradeCutShortIsRolledBackBeforeTheLogin)
{
    // A kill in the middle of an upgrade: one file replaced (its old copy kept aside), one new
    // file added, the journal left behind. The folder keeps the installer's own copy.
    writeFile(QStringLiteral("skin/a.gif"), "new");
    writeFile(QStringLiteral("skin/b.gif"), "only the new version ships this");
    writeFile(QStringLiteral(".tnhall-upgrade/old/skin/a.gif"), "old");
    writeFile(QStringLiteral(".tnhall-upgrade/journal"), "swap\nkept skin/a.gif\nadded skin/b.gif\n");
    writeFile(QStringLiteral("Tnhall.cfg"), "[Service]\r\nHost=127.0.0.1\r\n");
    ASSERT_TRUE(QFile::copy(QStringLiteral(TNHALL_INSTALLER_SCRIPT), path(QStringLiteral("tnhall-upgrade"))));
    // The copy takes over the permissions of the source, which need not include the right to
    // execute, so that right is added for the owner.
    QFile::setPermissions(path(QStringLiteral("tnhall-upgrade")), QFile::permissions(path(QStringLiteral("tnhall-upgrade")))
                                                                       | QFileDevice::ExeOwner);
    gCfg.setFileName(QString());
    gUtil.setFileName(QString());

    test::MessageBoxScript boxes;
    bool loginSawOldVersion = false;
    // The files are looked at inside the callback, because a look after Main could not tell a
    // rollback before the login from one after it. The kept file must have its old content and the
    // added one must be gone.
    Main({QStringLiteral("tnhall")}, [&] {
        QFile kept(path(QStringLiteral("skin/a.gif")));
        loginSawOldVersion = kept.open(QIODevice::ReadOnly) && kept.readAll() == "old"
            && !QFile::exists(path(QStringLiteral("skin/b.gif")));
        return 0;
    });
    EXPECT_TRUE(loginSawOldVersion);
    // The journal goes with the folder, so the next start has nothing to roll back; the settings
    // file, which the journal does not name, keeps its content.
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral(".tnhall-upgrade"))));
    EXPECT_EQ(readFile(QStringLiteral("Tnhall.cfg")), QStringLiteral("[Service]\r\nHost=127.0.0.1\r\n"));
    EXPECT_TRUE(readFile(QFileInfo(logFilePath(QString())).fileName()).contains(QStringLiteral("되돌림")));

    // With nothing left behind the start does not look further.
    EXPECT_EQ(finishCutShortUpgrade(), UpgradeRecovery::NothingLeft);
}

// An installer at work on the folder holds its install lock: a start waits for the end of the
// install with its window up, and then keeps the next installer from beginning until it has its
// one-copy lock.
TEST_F(StartupTest, AStartDuringAnInstallWaitsForItsEndWithItsWindow)
{
    const QByteArray lockName = QFile::encodeName(path(QStringLiteral(".tnhall-install.lock")));
    // A flock lock belongs to the open file description and not to the process. That is why this
    // descriptor can play the installer against a gate in the same process.
    const int installer = ::open(lockName.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(installer, 0);
    ASSERT_EQ(::flock(installer, LOCK_EX | LOCK_NB), 0);
    // The install ends while the start waits: this test is the installer.
    bool ended = false;
    // Closing the only descriptor releases the lock. The timer runs on the thread that waits in
    // enter, so the wait must keep handling events, as the window also needs to be drawn.
    QTimer::singleShot(1500, [&] {
        ::close(installer);
        ended = true;
    });
    QString shown;
    bool shownBeforeTheEnd = false;
    QPointer<QWidget> made;
    InstallGate gate;
    // enter calls the function only when it has to wait, holds the returned window until the lock
    // is free and returns whether it waited. The text is read while the window is up, since the
    // window no longer exists afterwards.
    const bool waited = gate.enter([&]() -> std::unique_ptr<QObject> {
        auto window = std::make_unique<UpgradeWaitWindow>();
        window->show();
        made = window.get();
        const QLabel* text = window->findChild<QLabel*>(QStringLiteral("text"));
        shown = text && text->isVisible() ? text->text() : QString();
        shownBeforeTheEnd = !ended;
        return window;
    });
    EXPECT_TRUE(waited);
    EXPECT_TRUE(ended) << "the start went on before the install's end";
    EXPECT_TRUE(shownBeforeTheEnd);
    EXPECT_EQ(shown, QStringLiteral("업데이트를 설치하고 있습니다. 잠시만 기다려 주세요."));
    EXPECT_TRUE(made.isNull()) << "the window is gone with the wait";

    // A fresh open gives a description of its own, so its lock attempt conflicts with what the
    // gate still holds after enter.
    const int next = ::open(lockName.constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
    ASSERT_GE(next, 0);
    EXPECT_NE(::flock(next, LOCK_EX | LOCK_NB), 0) << "an installer began under the start";
    // leave is what lets the next installer in; until then the attempt above fails, and right
    // after it the same attempt succeeds.
    gate.leave();
    EXPECT_EQ(::flock(next, LOCK_EX | LOCK_NB), 0);
    ::close(next);

    // With no installer at work there is nothing to wait for and no window.
    bool windowMade = false;
    // Closing the descriptor above also dropped its lock, so the gate gets through at once and
    // returns false without calling the function.
    EXPECT_FALSE(gate.enter([&]() -> std::unique_ptr<QObject> {
        windowMade = true;
        return nullptr;
    }));
    EXPECT_FALSE(windowMade);
}
