/*
 * Counts the places where a byte pattern stands in this process's private writable memory. The
 * list of mappings is read into one buffer, then each mapping that qualifies is copied piece by
 * piece through /proc/self/mem into a second buffer and searched there. Both buffers are skipped
 * as mappings, so the scan's own copies are not counted. A result of -1 means the scan could not
 * run, which callers must keep apart from 0, no copy found.
 */
#include "testsupport/process/memory_scan.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace tn::test {

namespace {
// Room of the scan's own, mapped apart and left out: the scan makes no allocation, which could
// take the very memory it looks for and write over it.
struct Room
{
    explicit Room(size_t size)
        : size(size)
        , data(static_cast<char*>(mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0)))
    {
    }
    ~Room()
    {
        if (data != MAP_FAILED)
            munmap(data, size);
    }
    bool holds(std::uintptr_t at) const
    {
        const auto start = reinterpret_cast<std::uintptr_t>(data);
        return at >= start && at < start + size;
    }
    size_t size;
    char* data;
};
} // namespace

int copiesInOwnMemory(QByteArrayView bytes)
{
    if (bytes.isEmpty())
        return 0;
    constexpr size_t kMapsRoom = 8 << 20;
    constexpr size_t kChunk = 1 << 20;
    // The longest part of a copy that can end a piece without being whole: 4 bytes for a pattern
    // of 5. The empty check above keeps this from wrapping below zero.
    const size_t overlap = size_t(bytes.size()) - 1;
    Room maps(kMapsRoom);
    Room chunk(kChunk + overlap);
    if (maps.data == MAP_FAILED || chunk.data == MAP_FAILED)
        return -1;
    // The map list is read whole before the scan.
    size_t mapsSize = 0;
    {
        const int file = ::open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
        if (file < 0)
            return -1;
        // One read may return only part of the list, so it repeats until nothing more comes; the
        // last byte stays free for the terminator.
        for (ssize_t got; mapsSize < kMapsRoom - 1 && (got = ::read(file, maps.data + mapsSize, kMapsRoom - 1 - mapsSize)) > 0;)
            mapsSize += size_t(got);
        ::close(file);
        maps.data[mapsSize] = '\0';
    }
    const int mem = ::open("/proc/self/mem", O_RDONLY | O_CLOEXEC);
    if (mem < 0)
        return -1;
    int found = 0;
    for (char* line = maps.data; line < maps.data + mapsSize;) {
        char* end = static_cast<char*>(std::memchr(line, '\n', size_t(maps.data + mapsSize - line)));
        if (!end)
            end = maps.data + mapsSize;
        *end = '\0';
        // "start-end perms offset dev inode [path]"
        std::uintptr_t from = 0, to = 0;
        char perms[8] = {};
        unsigned long long inode = 1;
        int pathAt = 0;
        // The starred fields are skipped and %n is not counted, so 4 means both addresses, the
        // permissions and the inode were read.
        const bool parsed = std::sscanf(line, "%" SCNxPTR "-%" SCNxPTR " %7s %*s %*s %llu %n", &from, &to, perms, &inode, &pathAt) >= 4;
        const char* path = pathAt > 0 ? line + pathAt : "";
        line = end + 1;
        if (!parsed || perms[0] != 'r' || perms[1] != 'w' || inode != 0 || to <= from)
            continue;
        if (std::strcmp(path, "[vvar]") == 0 || std::strcmp(path, "[vsyscall]") == 0)
            continue;
        if (to - from > (std::uintptr_t(1) << 30) || maps.holds(from) || chunk.holds(from))
            continue;
        size_t carried = 0; // the end of the last piece, where a copy cut by the pieces begins
        for (std::uintptr_t at = from; at < to; at += kChunk) {
            const size_t want = std::min<size_t>(kChunk, to - at);
            const ssize_t got = pread(mem, chunk.data + carried, want, off_t(at));
            if (got <= 0) {
                // Bytes before an unreadable piece do not adjoin those after it, so they must not
                // be joined.
                carried = 0;
                continue;
            }
            const QByteArrayView seen(chunk.data, qsizetype(carried + size_t(got)));
            // Stepping by one byte also counts overlapping copies: "aa" is found twice in "aaa".
            for (qsizetype hit = seen.indexOf(bytes); hit >= 0; hit = seen.indexOf(bytes, hit + 1))
                ++found;
            // With a pattern of 5 cut 3 and 2, the 4 bytes kept hold its first 3, and the next
            // piece completes it. Being shorter than the pattern, they cannot count a copy twice.
            carried = std::min(overlap, size_t(seen.size()));
            std::memmove(chunk.data, chunk.data + seen.size() - qsizetype(carried), carried);
        }
    }
    ::close(mem);
    return found;
}

} // namespace tn::test
