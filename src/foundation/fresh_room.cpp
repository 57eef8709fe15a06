#include "foundation/fresh_room.h"

#include <algorithm>
#include <cstdint>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace tn {

namespace {
constexpr std::size_t kHugePage = std::size_t(2) << 20;
} // namespace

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
    // each small page, on a virtual machine some fifty times less time for the same room.
    // Refused (no transparent huge pages), the small pages are mapped as before.
    const std::uintptr_t firstHuge = (first + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t endHuge = end & ~(kHugePage - 1);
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

SharedRoom* SharedRoom::make(std::size_t bytes, qsizetype textChars)
{
    // Parts and texts together in whole huge pages, in a text block a huge page longer, so that
    // they start on a huge page's boundary inside it wherever the block lies. Its texts run to the
    // block's end (a text block's room is what lies behind its texts).
    const std::size_t whole =
        (bytes + std::size_t(std::max<qsizetype>(textChars, 0)) * sizeof(char16_t) + kHugePage - 1) & ~(kHugePage - 1);
    auto [header, data] = QTypedArrayData<char16_t>::allocate(qsizetype((whole + kHugePage) / sizeof(char16_t)));
    if (!header)
        return nullptr;
    QString::DataPointer block(header, data, 0);
    const std::uintptr_t begin = (reinterpret_cast<std::uintptr_t>(data) + kHugePage - 1) & ~(kHugePage - 1);
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    // Refused (no transparent huge pages), the room is mapped in small pages.
    madvise(reinterpret_cast<void*>(begin), whole, MADV_HUGEPAGE);
#endif
    // The parts' room ends where a text may start.
    const std::size_t size = (bytes + sizeof(char16_t) - 1) & ~(sizeof(char16_t) - 1);
    return new (std::nothrow) SharedRoom(std::move(block), reinterpret_cast<char*>(begin), size, std::max<qsizetype>(textChars, 0));
}

QString::DataPointer SharedRoom::texts()
{
    if (m_textsTaken)
        return {};
    m_textsTaken = true;
    char16_t* const start = reinterpret_cast<char16_t*>(m_begin + m_size);
    prepareFreshRoom(start, std::size_t(m_textChars) * sizeof(char16_t));
    m_block.d_ptr()->ref();
    return QString::DataPointer(m_block.d_ptr(), start, 0);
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
