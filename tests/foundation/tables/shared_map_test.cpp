/*
 * Checks MMapper, a named memory block shared between processes, from creation through reads and
 * writes to closing. Refused calls are told apart by their error numbers, since each kind of
 * refusal has its own. The main test creates a map, lets a child process read it and write an
 * answer, and reads that answer back here.
 */
#include "foundation/tables/shared_map.h"

#include <QCoreApplication>
#include <QProcess>

#include <gtest/gtest.h>

#include "foundation/raised_error_print.h"
#include "testsupport/process/child_program.h"

using namespace tn;

namespace {

// The process id keeps test runs going on at the same time from meeting in one map.
QString uniqueName(const char* what)
{
    return QStringLiteral("tnhall-test-%1-%2").arg(QCoreApplication::applicationPid()).arg(QLatin1String(what));
}

} // namespace

TEST(SharedMap, ReadAndWriteCheckTheCountBeforeTheMap)
{
    // An unopened map has size 0, so a count of 1 already fails the size check. Only a count of 0
    // passes it and reaches the "not open" error.
    const RaisedError tooMany {5, u"MMapper"_qs, u"Size must not exceed mapped size"_qs};
    const struct
    {
        bool write;
        qint64 count;
        RaisedError error;
    } cases[] = {
        {false, 1, tooMany},
        {true, 1, tooMany},
        {false, 0, {0x80049308, u"MMapper"_qs, u"ReadMap: Map not open"_qs}},
        {true, 0, {0x8004930A, u"MMapper"_qs, u"WriteMap: Map not open"_qs}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.write << "/" << c.count);
        MMapper map;
        char byte = 0;
        RaisedError error;
        EXPECT_FALSE(c.write ? map.WriteMap(&byte, c.count, &error) : map.ReadMap(&byte, c.count, &error));
        EXPECT_EQ(error, c.error);
    }
}

TEST(SharedMap, SizesBelowOneAndMissingMapsAreRefused)
{
    MMapper map;
    RaisedError error;
    EXPECT_FALSE(map.CreateMap(uniqueName("zero"), 0, nullptr, &error));
    EXPECT_EQ(error, (RaisedError {5, u"MMapper"_qs, u"Size must be at least 1 byte"_qs}));
    EXPECT_FALSE(map.OpenMap(uniqueName("zero"), -1, &error));
    EXPECT_EQ(error.number, 5u);

    // The size is valid here, so the refusal comes from looking up the name.
    EXPECT_FALSE(map.OpenMap(uniqueName("absent"), 16, &error));
    EXPECT_EQ(error.number, 0x80049304u);
    EXPECT_TRUE(error.description.startsWith(u"OpenFileMapping system error "_qs));
    EXPECT_FALSE(map.isOpen());
}

TEST(SharedMap, AMapMadeHereIsReadAndWrittenByAnotherProcess)
{
    const QString name = uniqueName("shared");
    const qint64 size = 1028;
    MMapper map;
    // Starts as true so that the check below proves CreateMap wrote it.
    bool exists = true;
    RaisedError error;
    ASSERT_TRUE(map.CreateMap(name, size, &exists, &error)) << error.description.toStdString();
    EXPECT_FALSE(exists);
    QByteArray greeting("from the first process");
    // WriteMap reads the full size from this buffer, so it must be that long; the zeros also end
    // the text for the reader.
    greeting.resize(size, '\0');
    ASSERT_TRUE(map.WriteMap(greeting.constData(), size));

    test::TiedProcess peer;
    peer.start(QStringLiteral(SHARED_MAP_PEER), {name, QString::number(size), u"answer from the second"_qs});
    ASSERT_TRUE(peer.waitForFinished(30000));
    EXPECT_EQ(peer.exitCode(), 0) << peer.readAllStandardError().toStdString();
    EXPECT_EQ(peer.readAllStandardOutput().trimmed(), QByteArray("exists=1 read=from the first process"));

    // Filled with a non-zero byte, so the zero found at the end shows that the whole size was
    // copied.
    QByteArray back(size, '\x7f');
    ASSERT_TRUE(map.ReadMap(back.data(), size));
    EXPECT_EQ(QByteArray(back.constData()), QByteArray("answer from the second"));
    EXPECT_EQ(back.at(size - 1), '\0');
    EXPECT_FALSE(map.ReadMap(back.data(), size + 1, &error));
    EXPECT_EQ(error.number, 5u);

    // Opened by name from a second object, as a process that only opens would.
    MMapper opened;
    // A map may be opened with less than its real size, 64 of 1028 bytes, but not with more, as
    // the 1029 below shows.
    ASSERT_TRUE(opened.OpenMap(name, 64, &error));
    // Six bytes are read into seven, leaving a zero to end the string.
    char head[7] = {};
    ASSERT_TRUE(opened.ReadMap(head, 6));
    EXPECT_STREQ(head, "answer");
    EXPECT_FALSE(opened.OpenMap(name, size + 1, &error));
    EXPECT_EQ(error.number, 0x80049306u);

    map.CloseMap();
    char byte = 0;
    EXPECT_FALSE(map.ReadMap(&byte, 1, &error));
    EXPECT_EQ(error.number, 0x80049308u);
}
