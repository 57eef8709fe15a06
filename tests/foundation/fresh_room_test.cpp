#include "foundation/fresh_room.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <numeric>
#include <vector>

#if defined(__linux__)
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

#if defined(__linux__)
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
#endif
