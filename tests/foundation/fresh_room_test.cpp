#include "foundation/fresh_room.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <numeric>
#include <vector>

#if defined(__linux__)
#include <QFile>
#include <QString>

#include <sys/resource.h>
#include <sys/utsname.h>
#endif

using namespace tn;

namespace {

#if defined(__linux__)
long minorFaults()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

bool kernelPopulates()
{
    utsname name {};
    int major = 0, minor = 0;
    return uname(&name) == 0 && std::sscanf(name.release, "%d.%d", &major, &minor) == 2
        && (major > 5 || (major == 5 && minor >= 14));
}

// Whether the system maps room asked for in huge pages ("always" or "madvise").
bool hugePagesOnRequest()
{
    QFile mode(QStringLiteral("/sys/kernel/mm/transparent_hugepage/enabled"));
    if (!mode.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = mode.readAll();
    return text.contains("[always]") || text.contains("[madvise]");
}

// The kilobytes of the mapping holding address that lie in huge pages.
long hugePageKilobytesAround(const void* address)
{
    QFile maps(QStringLiteral("/proc/self/smaps"));
    if (!maps.open(QIODevice::ReadOnly))
        return -1;
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    bool inside = false;
    // Read to its first empty line: a file of the system reports no size to be at the end of.
    for (QByteArray line = maps.readLine(); !line.isEmpty(); line = maps.readLine()) {
        std::uintptr_t from = 0, to = 0;
        if (std::sscanf(line.constData(), "%zx-%zx ", &from, &to) == 2 && line.contains(' ')) {
            inside = from <= at && at < to;
            continue;
        }
        long kilobytes = 0;
        if (inside && std::sscanf(line.constData(), "AnonHugePages: %ld kB", &kilobytes) == 1)
            return kilobytes;
    }
    return -1;
}
#endif

} // namespace

TEST(FreshRoom, ContentsStayWhateverPartOfTheRoomIsPrepared)
{
    std::vector<std::uint32_t> room(3 * 4096 + 17);
    std::iota(room.begin(), room.end(), 7u);
    const std::vector<std::uint32_t> before = room;
    // The whole room, a piece starting inside a page, one smaller than a page and none at all.
    prepareFreshRoom(room.data(), room.size() * sizeof(std::uint32_t));
    prepareFreshRoom(room.data() + 3, 2 * 4096 * sizeof(std::uint32_t) + 5);
    prepareFreshRoom(room.data() + 1, 100);
    prepareFreshRoom(room.data(), 0);
    EXPECT_EQ(room, before);
}

TEST(FreshRoom, AReservedVectorKeepsItsElements)
{
    std::vector<std::uint64_t> grown(1000);
    std::iota(grown.begin(), grown.end(), 3u);
    const std::vector<std::uint64_t> before = grown;
    // Growing moves the elements into the new room, which is prepared after them; asking for
    // less than there is room for changes nothing.
    reserveFreshRoom(grown, 100000);
    EXPECT_GE(grown.capacity(), 100000u);
    EXPECT_EQ(grown, before);
    const std::uint64_t* room = grown.data();
    reserveFreshRoom(grown, 10);
    EXPECT_EQ(grown.data(), room);
    EXPECT_EQ(grown, before);
}

#if defined(__linux__)
TEST(FreshRoom, WritingAReservedVectorsRoomStopsForNoPage)
{
    if (!kernelPopulates())
        GTEST_SKIP() << "the system maps pages only as they are reached";
    std::vector<std::uint32_t> filled(3);
    reserveFreshRoom(filled, (16u << 20) / sizeof(std::uint32_t));
    const long before = minorFaults();
    filled.resize(filled.capacity(), 7u);
    EXPECT_LE(minorFaults() - before, 4);
}

TEST(FreshRoom, WritingPreparedRoomStopsForNoPage)
{
    if (!kernelPopulates())
        GTEST_SKIP() << "the system maps pages only as they are reached";
    constexpr std::size_t bytes = 32u << 20;
    // Fresh room of its own, never written (a large allocation is mapped apart from the heap).
    std::unique_ptr<char[]> room(new char[bytes]);
    prepareFreshRoom(room.get(), bytes);
    const long before = minorFaults();
    for (std::size_t at = 0; at < bytes; at += 4096)
        room[at] = char(at);
    // A page at each end may lie outside the prepared whole pages.
    EXPECT_LE(minorFaults() - before, 4);
}

TEST(FreshRoom, RoomHoldingWholeHugePagesIsMappedInThem)
{
    if (!kernelPopulates() || !hugePagesOnRequest())
        GTEST_SKIP() << "the system maps no huge pages on request";
    constexpr std::size_t bytes = 8u << 20;
    std::unique_ptr<char[]> room(new char[bytes]);
    prepareFreshRoom(room.get(), bytes);
    // Eight MiB hold three whole huge pages wherever they start; a system short of free huge
    // pages may map fewer, never none of them as room this size comes fresh.
    EXPECT_GE(hugePageKilobytesAround(room.get() + bytes / 2), 2048);
    // And the room is whole: every byte written reads back.
    for (std::size_t at = 0; at < bytes; at += 4093)
        room[at] = char(at % 127);
    for (std::size_t at = 0; at < bytes; at += 4093)
        ASSERT_EQ(room[at], char(at % 127));
}
#endif
