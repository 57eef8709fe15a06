#include "foundation/clock.h"
#include "foundation/log.h"
#include "foundation/message_box.h"
#include "testsupport/message_box_script.h"
#include "testsupport/program_folder.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>
#include <sys/stat.h>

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

TEST_F(LogTest, AnUnwritableFileShowsOneBoxPerFileAndRun)
{
    test::MessageBoxScript boxes;
    // A folder where the day's files should be: neither can ever be opened for appending.
    ASSERT_TRUE(QDir().mkpath(logFilePath({})));
    ASSERT_TRUE(QDir().mkpath(logFilePath(QStringLiteral("_WinHttp"))));
    for (int i = 0; i < 5; ++i) {
        MsgLog(QStringLiteral("line ") + QString::number(i));
        MsgLog(QStringLiteral("request"), QStringLiteral("_WinHttp"));
    }
    EXPECT_FALSE(MsgFileMS(QStringLiteral("trace"))); // the same file: no further box
    ASSERT_EQ(boxes.shown().size(), 2);
    for (const MsgRequest& box : boxes.shown()) {
        EXPECT_TRUE(box.text.startsWith(QStringLiteral("e)MsgDebug2["))) << box.text.toStdString();
        EXPECT_TRUE(box.text.endsWith(QStringLiteral(
            "\r\n이 메시지는 시스템에 심각한 영향을 미칠 수 있는 상황을\r\n검출했을 때 출력됩니다.")));
        EXPECT_EQ(box.icon, MsgIcon::Critical);
    }
    // Work goes on: another channel is still written.
    MsgLog(QStringLiteral("still here"), QStringLiteral("_WinHttp_1"));
    EXPECT_TRUE(readLog(QStringLiteral("_WinHttp_1")).contains(QStringLiteral("still here")));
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
}
