#include "foundation/fresh_room.h"

#include <algorithm>
#include <cstdint>
#include <new>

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

namespace {
constexpr std::size_t kHugePage = std::size_t(2) << 20;
} // namespace

SharedRoom* SharedRoom::make(std::size_t bytes)
{
#if defined(__linux__)
    const std::size_t size = (std::max<std::size_t>(bytes, 1) + kHugePage - 1) & ~(kHugePage - 1);
    // Mapped a huge page longer and cut to a huge page's boundary at both ends.
    void* mapped = mmap(nullptr, size + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        return nullptr;
    const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t begin = (start + kHugePage - 1) & ~(kHugePage - 1);
    if (begin > start)
        munmap(mapped, begin - start);
    if (const std::uintptr_t tail = start + size + kHugePage - (begin + size); tail > 0)
        munmap(reinterpret_cast<void*>(begin + size), tail);
#if defined(MADV_HUGEPAGE)
    // Refused (no transparent huge pages), the room is mapped in small pages.
    madvise(reinterpret_cast<void*>(begin), size, MADV_HUGEPAGE);
#endif
    SharedRoom* room = new (std::nothrow) SharedRoom(reinterpret_cast<char*>(begin), size);
    if (!room)
        munmap(reinterpret_cast<void*>(begin), size);
    return room;
#else
    (void)bytes;
    return nullptr;
#endif
}

SharedRoom::~SharedRoom()
{
#if defined(__linux__)
    munmap(m_begin, m_size);
#endif
}

void* SharedRoom::cut(std::size_t bytes, std::size_t alignment)
{
    std::size_t used = m_used.load(std::memory_order_relaxed);
    for (;;) {
        const std::size_t start = (used + alignment - 1) & ~(alignment - 1);
        if (start > m_size || bytes > m_size - start)
            return nullptr;
        if (m_used.compare_exchange_weak(used, start + bytes, std::memory_order_relaxed))
            return m_begin + start;
    }
}

void SharedRoom::giveBack(void* part, std::size_t bytes)
{
    // Only the last part cut is room again; the compare finds whether it still is.
    const std::size_t start = std::size_t(static_cast<char*>(part) - m_begin);
    std::size_t end = start + bytes;
    m_used.compare_exchange_strong(end, start, std::memory_order_relaxed);
}

void SharedRoom::deref()
{
    if (m_refs.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete this;
}

} // namespace tn
