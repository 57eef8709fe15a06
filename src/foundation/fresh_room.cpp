#include "foundation/fresh_room.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace tn {

void prepareFreshRoom(const void* begin, std::size_t bytes)
{
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
    static const std::uintptr_t page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const std::uintptr_t first = (reinterpret_cast<std::uintptr_t>(begin) + page - 1) & ~(page - 1);
    const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(begin) + bytes) & ~(page - 1);
    if (end <= first)
        return;
#if defined(MADV_HUGEPAGE)
    // Room that holds whole huge pages is mapped in them: one stop a huge page instead of one
    // each small page, on this virtual machine some fifty times less time for the same room.
    // Refused (no transparent huge pages), the small pages are mapped as before.
    constexpr std::uintptr_t hugePage = std::uintptr_t(2) << 20;
    const std::uintptr_t firstHuge = (first + hugePage - 1) & ~(hugePage - 1);
    const std::uintptr_t endHuge = end & ~(hugePage - 1);
    if (endHuge > firstHuge)
        madvise(reinterpret_cast<void*>(firstHuge), endHuge - firstHuge, MADV_HUGEPAGE);
#endif
    // Refused (EINVAL on an older kernel): the pages are mapped as they are reached, as before.
    madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
#else
    (void)begin;
    (void)bytes;
#endif
}

} // namespace tn
