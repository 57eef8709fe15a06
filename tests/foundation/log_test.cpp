#include "foundation/clock.h"
#include "foundation/log.h"
#include "foundation/message_box.h"
#include "testsupport/process/file_access.h"
#include "testsupport/windows/message_box_script.h"
#include "testsupport/process/program_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <functional>

#include <atomic>
#include <chrono>
#include <thread>

using namespace tn;

namespace {
class LogTest : public tn::test::ProgramFolderTest
{
protected:
    void setNow(const QString& moment)
    {
        Clock::setNowForTest(QDateTime::fromString(moment, QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")));
    }
    QStringList logNames(const QString& pattern) const
    {
        return QDir(m_dir.path()).entryList({pattern}, QDir::Files, QDir::Name);
    }
};
} // namespace

TEST_F(LogTest, OneFilePerChannelAndDay)
{
    const struct {
        const char* moment;
        const char* channel;
        const char* fileName;
    } cases[] = {
        {"2024-01-05 09:41:07.052", "", "240105.log"},
        {"2024-01-05 09:41:07.052", "_WinHttp", "240105_WinHttp.log"},
        {"2024-01-05 09:41:07.052", "_WinHttp_3", "240105_WinHttp_3.log"},
        {"1999-12-31 23:59:59.999", "", "991231.log"},
        {"2031-11-09 00:00:00.000", "_WinHttp_4", "311109_WinHttp_4.log"},
    };
    for (const auto& c : cases) {
        setNow(QString::fromLatin1(c.moment));
        const QString channel = QString::fromLatin1(c.channel);
        MsgLog(QStringLiteral("한 줄 ") + QString::fromLatin1(c.fileName), channel);
        EXPECT_EQ(QFileInfo(logFilePath(channel)).fileName(), QString::fromLatin1(c.fileName));
        EXPECT_TRUE(readFile(QString::fromLatin1(c.fileName)).endsWith(QStringLiteral("]한 줄 ") + QString::fromLatin1(c.fileName) + QStringLiteral("\r\n")))
            << c.fileName;
    }
    // The channels never mix: the main log of that day holds only its own line.
    EXPECT_EQ(readFile(QStringLiteral("240105.log")), QStringLiteral("[09:41:07.052]한 줄 240105.log\r\n"));
}

TEST_F(LogTest, LinesAfterMidnightGoToTheNewDay)
{
    setNow(QStringLiteral("2024-01-05 23:59:59.998"));
    MsgLog(QStringLiteral("before"));
    Clock::advanceForTest(3);
    MsgLog(QStringLiteral("after"));
    EXPECT_EQ(readFile(QStringLiteral("240105.log")), QStringLiteral("[23:59:59.998]before\r\n"));
    EXPECT_EQ(readFile(QStringLiteral("240106.log")), QStringLiteral("[00:00:00.001]after\r\n"));
}

TEST_F(LogTest, LinePrefixesOfTheThreeWriters)
{
    setNow(QStringLiteral("2024-01-05 09:41:07.052"));
    MsgLog(QStringLiteral("Form_Load"));
    MsgDebug2(QStringLiteral("with memory"), {}, true);
    EXPECT_TRUE(MsgFileMS(QStringLiteral("patch trace")));
    const QStringList lines = readLog().split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], QStringLiteral("[09:41:07.052]Form_Load"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\[09:41:07\\.052 \\d+/\\d+\\]with memory$")).match(lines[1]).hasMatch())
        << lines[1].toStdString();
    EXPECT_EQ(lines[2], QStringLiteral("[09:41:07.052] patch trace"));
    EXPECT_EQ(lines[3], QString());
}

TEST_F(LogTest, MultiLineTextCarriesOnePrefix)
{
    setNow(QStringLiteral("2024-01-05 09:41:07.052"));
    MsgLog(QStringLiteral("NIC: A;B\r\nMAC: 001A2B3C4D5E"));
    MsgLog(QStringLiteral("next"));
    EXPECT_EQ(readLog(), QStringLiteral("[09:41:07.052]NIC: A;B\r\nMAC: 001A2B3C4D5E\r\n[09:41:07.052]next\r\n"));
}

TEST_F(LogTest, NewLogFilesAreReadableByTheUserOnly)
{
    for (const QString& channel : {QString(), QStringLiteral("_WinHttp")}) {
        MsgLog(QStringLiteral("010-1234-5678 홍길동"), channel);
        struct stat info {};
        ASSERT_EQ(::stat(QFile::encodeName(logFilePath(channel)).constData(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0600u) << channel.toStdString();
    }
}

// A file that cannot be written is told where the log still can be (the main log, the error
// output), and the user gets one box for the folder, after the callers went on.
TEST_F(LogTest, AnUnwritableFileIsLoggedWhereItCanAndToldOncePerFolder)
{
    test::MessageBoxScript boxes;
    // Folders where the day's files of two channels should be: neither can ever be opened for appending.
    ASSERT_TRUE(QDir().mkpath(logFilePath(QStringLiteral("_WinHttp"))));
    ASSERT_TRUE(QDir().mkpath(logFilePath(QStringLiteral("_WinHttp_2"))));
    for (int i = 0; i < 5; ++i) {
        MsgLog(QStringLiteral("request ") + QString::number(i), QStringLiteral("_WinHttp"));
        MsgLog(QStringLiteral("list"), QStringLiteral("_WinHttp_2"));
    }
    EXPECT_FALSE(MsgFileMS(QStringLiteral("trace"), logFilePath(QStringLiteral("_WinHttp")))); // the same file: nothing more
    EXPECT_TRUE(boxes.shown().isEmpty()) << "no caller waited for a box";
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(boxes.shown().size(), 1);
    const MsgRequest& box = boxes.shown().front();
    EXPECT_TRUE(box.text.startsWith(QStringLiteral("e)MsgDebug2[0]("))) << box.text.toStdString();
    EXPECT_TRUE(box.text.contains(QStringLiteral("\r\n로그를 기록할 수 없는 폴더: ") + QFileInfo(m_dir.path()).absoluteFilePath()
                                  + QStringLiteral("\r\n")))
        << box.text.toStdString();
    EXPECT_TRUE(box.text.endsWith(QStringLiteral(
        "\r\n이 메시지는 시스템에 심각한 영향을 미칠 수 있는 상황을\r\n검출했을 때 출력됩니다.")));
    EXPECT_EQ(box.icon, MsgIcon::Critical);
    // Each file's failure is in the main log once.
    const QString mainLog = readLog();
    EXPECT_EQ(mainLog.count(QStringLiteral("]e)MsgDebug2[0](")), 2) << mainLog.toStdString();
    EXPECT_TRUE(mainLog.contains(logFilePath(QStringLiteral("_WinHttp")) + QStringLiteral("\r\n")));
    EXPECT_TRUE(mainLog.contains(logFilePath(QStringLiteral("_WinHttp_2")) + QStringLiteral("\r\n")));
    // Work goes on: another channel is still written.
    MsgLog(QStringLiteral("still here"), QStringLiteral("_WinHttp_1"));
    EXPECT_TRUE(readLog(QStringLiteral("_WinHttp_1")).contains(QStringLiteral("still here")));
}

// A full disk takes the bytes' failure at the flush, after write() took them: the line that was
// lost, or cut short, is told as an unwritable file is, once for its folder.
TEST_F(LogTest, AFullDiskIsToldAsAnUnwritableFolder)
{
    const QString longLine(200, QLatin1Char('x'));
    const struct {
        const char* name;
        QString channel;
        std::function<void()> fill;    // makes the disk full for the channel's file
        std::function<void()> release; // gives the room back
        bool noSpace;                  // the system says there is no room left on the device
    } cases[] = {
        {"nothing goes in", QStringLiteral("_WinHttp"),
         [] { ASSERT_TRUE(QFile::link(QStringLiteral("/dev/full"), logFilePath(QStringLiteral("_WinHttp")))); },
         [] {}, true},
        // Room for a part of the line only: the file keeps the head of it.
        {"the line is cut", QString(),
         [] {
             MsgLog(QStringLiteral("before"));
             std::signal(SIGXFSZ, SIG_IGN);
             rlimit limit {};
             ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
             limit.rlim_cur = rlim_t(QFileInfo(logFilePath(QString())).size() + 40);
             ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
         },
         [] {
             rlimit limit {};
             getrlimit(RLIMIT_FSIZE, &limit);
             limit.rlim_cur = limit.rlim_max;
             setrlimit(RLIMIT_FSIZE, &limit);
             std::signal(SIGXFSZ, SIG_DFL);
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        resetLogWarningsForTest();
        test::MessageBoxScript boxes;
        c.fill();
        MsgLog(longLine, c.channel);
        MsgLog(longLine, c.channel);
        c.release();
        QCoreApplication::sendPostedEvents();
        ASSERT_EQ(boxes.shown().size(), 1) << boxes.texts().join(QStringLiteral(" | ")).toStdString();
        EXPECT_TRUE(boxes.shown().front().text.startsWith(QStringLiteral("e)MsgDebug2[0](")));
        // The cause is named, not "알 수 없는 오류".
        EXPECT_EQ(boxes.shown().front().text.section(QStringLiteral("\r\n"), 0, 0).endsWith(QStringLiteral(")디스크 공간이 부족합니다")),
                  c.noSpace)
            << boxes.shown().front().text.toStdString();
        EXPECT_TRUE(boxes.shown().front().text.contains(QStringLiteral("로그를 기록할 수 없는 폴더: ")
                                                        + QFileInfo(m_dir.path()).absoluteFilePath()));
    }
    // The cut line's head is in the file (the main log of the second case), and the next line
    // starts on a line of its own, as does a streamed one after it is cut again.
    MsgLog(QStringLiteral("after the room came back"));
    const QString mainLog = readLog();
    EXPECT_TRUE(mainLog.contains(QStringLiteral("]xxxx"))) << mainLog.toStdString();
    EXPECT_FALSE(mainLog.contains(longLine));
    const QStringList lines = mainLog.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines.last().startsWith(QStringLiteral("[")) && lines.last().endsWith(QStringLiteral("]after the room came back")))
        << mainLog.toStdString();
    EXPECT_FALSE(mainLog.contains(QStringLiteral("\r\n\r\n")));
    // The streamed line of a long answer is told too.
    resetLogWarningsForTest();
    test::MessageBoxScript boxes;
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/full"), logFilePath(QStringLiteral("_WinHttp_1"))));
    {
        StreamedLogLine line(QStringLiteral("answer: "), QStringLiteral("_WinHttp_1"));
        line.append(longLine.toUtf8());
    }
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(boxes.shown().size(), 1);
}

// With the program folder read-only every file of it fails: one box says so and names the
// folder (no report of the log routine: the user can mend the folder, not the report), and
// neither the window's thread nor work off it waits for that box.
TEST_F(LogTest, AReadOnlyProgramFolderIsToldOnceAndHoldsUpNoCaller)
{
    test::MessageBoxScript boxes;
    const QFileDevice::Permissions writable = QFile::permissions(m_dir.path());
    ASSERT_TRUE(QFile::setPermissions(m_dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    {
        test::WithoutReadOverride asAnotherUser;
        for (const QString& channel : {QString(), QStringLiteral("_WinHttp"), QStringLiteral("_WinHttp_2")})
            MsgLog(QStringLiteral("line"), channel);
        // The preparation logs from its own thread; a caller that waited for the box would not
        // end before this thread serves its events.
        std::atomic<bool> done {false};
        std::thread worker([&] {
            MsgLog(QStringLiteral("from the preparation"), QStringLiteral("_WinHttp"));
            MsgLog(QStringLiteral("and another channel"), QStringLiteral("_WinHttp_1"));
            done = true;
        });
        for (int i = 0; i < 3000 && !done; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_TRUE(done.load()) << "the worker waited for a box";
        EXPECT_TRUE(QTest::qWaitFor([&] { return done.load(); }, 30000));
        worker.join();
        EXPECT_TRUE(boxes.shown().isEmpty()) << "no caller waited for a box";
        QCoreApplication::sendPostedEvents();
    }
    QFile::setPermissions(m_dir.path(), writable);
    EXPECT_EQ(boxes.texts(), QStringList {QStringLiteral("프로그램 폴더에 쓸 수 없습니다: ") + QFileInfo(m_dir.path()).absoluteFilePath()});
    EXPECT_TRUE(QDir(m_dir.path()).entryList({QStringLiteral("*.log")}, QDir::Files).isEmpty());
}

TEST_F(LogTest, CleanUpKeepsTheNewest21OfEachChannel)
{
    const struct {
        int mainFiles;
        int winHttpFiles;
        int winHttp1Files;
        const char* pattern;
        int mainLeft;
        int winHttpLeft;
        int winHttp1Left;
    } cases[] = {
        {21, 0, 0, "??????.log", 21, 0, 0},
        {22, 0, 0, "??????.log", 21, 0, 0},
        {30, 0, 0, "??????.log", 21, 0, 0},
        {30, 25, 25, "??????.log", 21, 25, 25},
        {30, 25, 25, "??????_WinHttp.log", 30, 21, 25},
        {30, 25, 25, "??????_WinHttp_1.log", 30, 25, 21},
        {3, 3, 30, "??????_XmlHttp.log", 3, 3, 30},
    };
    for (const auto& c : cases) {
        QDir(m_dir.path()).removeRecursively();
        QDir().mkpath(m_dir.path());
        // Days of two years, written in an order that is not the order of the names.
        const auto day = [](int i) { return QDate(2023, 12, 20).addDays(i * 7 % 60).toString(QStringLiteral("yyMMdd")); };
        for (int i = 0; i < c.mainFiles; ++i)
            writeFile(day(i) + QStringLiteral(".log"), "x");
        for (int i = 0; i < c.winHttpFiles; ++i)
            writeFile(day(i) + QStringLiteral("_WinHttp.log"), "x");
        for (int i = 0; i < c.winHttp1Files; ++i)
            writeFile(day(i) + QStringLiteral("_WinHttp_1.log"), "x");
        writeFile(QStringLiteral("notes.log"), "x");
        writeFile(QStringLiteral("2401011.log"), "x");
        // Read-only files are deleted all the same.
        QFile::setPermissions(path(day(0) + QStringLiteral(".log")), QFileDevice::ReadOwner);

        const QStringList mainBefore = logNames(QStringLiteral("??????.log"));
        EXPECT_TRUE(로그_파일_삭제(QString::fromLatin1(c.pattern)));

        EXPECT_EQ(logNames(QStringLiteral("??????.log")).size(), c.mainLeft) << c.pattern;
        EXPECT_EQ(logNames(QStringLiteral("??????_WinHttp.log")).size(), c.winHttpLeft) << c.pattern;
        EXPECT_EQ(logNames(QStringLiteral("??????_WinHttp_1.log")).size(), c.winHttp1Left) << c.pattern;
        EXPECT_TRUE(QFile::exists(path(QStringLiteral("notes.log"))));
        EXPECT_TRUE(QFile::exists(path(QStringLiteral("2401011.log"))));
        // What stays are the newest days.
        EXPECT_EQ(logNames(QStringLiteral("??????.log")), mainBefore.mid(mainBefore.size() - c.mainLeft)) << c.pattern;
    }

    // Several channels from one look at the folder; names are matched without regard to case.
    QDir(m_dir.path()).removeRecursively();
    QDir().mkpath(m_dir.path());
    for (int i = 0; i < 25; ++i) {
        const QString day = QDate(2024, 1, 1).addDays(i).toString(QStringLiteral("yyMMdd"));
        writeFile(day + QStringLiteral(".log"), "x");
        writeFile(day + (i % 2 ? QStringLiteral("_WINHTTP.LOG") : QStringLiteral("_WinHttp.log")), "x");
        writeFile(day + QStringLiteral("_WinHttp_1.log"), "x");
    }
    EXPECT_TRUE(로그_파일_삭제(QStringList {QStringLiteral("??????.log"), QStringLiteral("??????_WinHttp.log")}));
    EXPECT_EQ(logNames(QStringLiteral("??????.log")).size(), 21);
    EXPECT_EQ(logNames(QStringLiteral("??????_WinHttp.log")).size(), 21);
    EXPECT_EQ(logNames(QStringLiteral("??????_WinHttp_1.log")).size(), 25);
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("240101_WinHttp.log"))));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("240102_WINHTTP.LOG"))));
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("240105_WinHttp.log"))));
}
