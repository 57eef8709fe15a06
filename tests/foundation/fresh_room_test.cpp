#include "foundation/fresh_room.h"
#include "foundation/text/packed_texts.h"
#include "testsupport/sanitizers.h"

#include <QString>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#if defined(__linux__)
#include <QFile>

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

// Why the pages the system maps for the program's memory cannot be counted here; nothing when
// they can.
const char* pagesUncountable()
{
    if (test::kUnderSanitizer)
        return "a sanitizer's allocator maps the memory its own way";
    if (!kernelPopulates())
        return "the system maps pages only as they are reached";
    return nullptr;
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
    if (const char* why = pagesUncountable())
        GTEST_SKIP() << why;
    std::vector<std::uint32_t> filled(3);
    reserveFreshRoom(filled, (16u << 20) / sizeof(std::uint32_t));
    const long before = minorFaults();
    filled.resize(filled.capacity(), 7u);
    EXPECT_LE(minorFaults() - before, 4);
}

TEST(FreshRoom, WritingPreparedRoomStopsForNoPage)
{
    if (const char* why = pagesUncountable())
        GTEST_SKIP() << why;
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
    if (const char* why = pagesUncountable())
        GTEST_SKIP() << why;
    if (!hugePagesOnRequest())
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

TEST(SharedRoom, PartsComeFromTheRoomUntilItIsFullThenFromTheHeap)
{
    const auto room = RoomAllocator<char>::inNewRoom(1u << 20);
    if (!room.room())
        GTEST_SKIP() << "the system gives no room of its own";
    RoomVector<std::uint64_t> first {RoomAllocator<std::uint64_t>(room)};
    first.resize(1000);
    std::iota(first.begin(), first.end(), 5u);
    EXPECT_TRUE(room.room()->holds(first.data()));
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(first.data()) % (2u << 20), 0u) << "the room starts a huge page";
    // Beyond what is left (a room is whole huge pages: 2 MiB here), from the heap, whole.
    RoomVector<char> large {room};
    large.assign(3u << 20, 'x');
    EXPECT_FALSE(room.room()->holds(large.data()));
    EXPECT_EQ(large[(3u << 20) - 1], 'x');
    for (std::size_t i = 0; i < first.size(); ++i)
        ASSERT_EQ(first[i], i + 5);
}

TEST(SharedRoom, TheLastPartGivenBackIsRoomAgainAnEarlierOneWaits)
{
    const auto room = RoomAllocator<int>::inNewRoom(1u << 20);
    if (!room.room())
        GTEST_SKIP() << "the system gives no room of its own";
    auto cut = [&room](std::size_t count) {
        auto part = std::make_unique<RoomVector<int>>(room);
        part->reserve(count);
        return part;
    };
    auto a = cut(100);
    auto b = cut(100);
    const int* atB = b->data();
    b.reset();
    EXPECT_EQ(cut(100)->data(), atB) << "the last part's room was given back";
    auto c = cut(100);
    a.reset();
    EXPECT_GT(cut(100)->data(), c->data()) << "room under a later part waits";
}

TEST(SharedRoom, TheRoomGoesWithItsContainersAndBackWhenTheLastLetsGo)
{
    RoomVector<std::string> kept;
    {
        const auto room = RoomAllocator<std::string>::inNewRoom(1u << 20);
        if (!room.room())
            GTEST_SKIP() << "the system gives no room of its own";
        RoomVector<std::string> filled {room};
        filled.assign(100, std::string(40, 'r'));
        // Moved into a container on the heap, the parts and their room go along; a copy is
        // made on the heap.
        kept = std::move(filled);
        EXPECT_EQ(kept.get_allocator(), room);
        const RoomVector<std::string> copy = kept;
        EXPECT_FALSE(room.room()->holds(copy.data()));
        EXPECT_EQ(copy, kept);
    }
    ASSERT_EQ(kept.size(), 100u);
    EXPECT_EQ(kept[99], std::string(40, 'r'));
#if defined(__GLIBC__)
    // The room (a huge page and more) is gone from what the program holds with its last container
    // (glibc's own count: a sanitizer's allocator keeps none).
    if (test::kUnderSanitizer)
        return;
    const auto held = [] {
        const struct mallinfo2 info = mallinfo2();
        return info.uordblks + info.hblkhd;
    };
    const std::size_t before = held();
    kept = RoomVector<std::string>();
    EXPECT_GE(before - held(), std::size_t(2) << 20);
#endif
}

TEST(SharedRoom, TextsWrittenInTheRoomOutliveItAndKeepItUntilTheLastGoes)
{
    std::vector<QString> texts;
    {
        const auto room = RoomAllocator<char>::inNewRoom(64u << 10, 1000);
        if (!room.room())
            GTEST_SKIP() << "the system gives no room of its own";
        PackedTexts writer;
        writer.writeInto(room.room()->texts());
        EXPECT_FALSE(room.room()->texts().d_ptr()) << "the texts' room is handed out once";
        RoomVector<int> part {room};
        part.assign(1000, 3);
        for (int i = 0; i < 200; ++i)
            texts.push_back(writer.append(u"text ").appendNumber(i).take());
        // The texts lie behind the parts, in the same block, and a text's change is its own.
        EXPECT_GT(static_cast<const void*>(texts.front().constData()), static_cast<const void*>(part.data() + part.size()));
        EXPECT_EQ(texts.front().constData() + 7, texts[1].constData());
        texts[1].append(u'!');
        EXPECT_EQ(texts[2], QStringLiteral("text 2"));
    }
    // The allocators and the writer are gone; the texts read on, the room held by them.
    for (int i = 0; i < 200; ++i)
        ASSERT_EQ(texts[size_t(i)], QStringLiteral("text %1").arg(i) + (i == 1 ? QStringLiteral("!") : QString()));
}

#if defined(__linux__)
TEST(SharedRoom, ARoomsPreparedPartsLieInAHugePage)
{
    if (const char* why = pagesUncountable())
        GTEST_SKIP() << why;
    if (!hugePagesOnRequest())
        GTEST_SKIP() << "the system maps no huge pages on request";
    const auto room = RoomAllocator<char>::inNewRoom(300u << 10);
    ASSERT_TRUE(room.room());
    // A room smaller than a huge page still takes a whole one, and room made ready in it maps it.
    RoomVector<char> part {room};
    reserveFreshRoom(part, 200u << 10);
    const long before = minorFaults();
    part.resize(200u << 10, 'h');
    EXPECT_LE(minorFaults() - before, 1);
    EXPECT_GE(hugePageKilobytesAround(part.data()), 2048);
}
#endif
