#pragma once

#include <QString>

#include <atomic>
#include <cstddef>
#include <iterator>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

namespace tn {

// Makes the pages of room just reserved ready in one call, before it is written: a long list
// written into fresh room otherwise stops at every page it reaches for the system to map it,
// each stop a trip into the kernel (and on a virtual machine out of it). The room's contents
// stay as they are. Only whole pages inside [begin, begin + bytes) are touched, and the whole
// huge pages (2 MiB) inside it are asked to be mapped as such; on a system that cannot do it
// (not Linux, or older than 5.14) nothing happens and the pages are mapped as they are reached.
void prepareFreshRoom(const void* begin, std::size_t bytes);

// Reserves room for count elements in vector and makes the room it newly reserves ready, for a
// vector about to be filled up to count.
template <typename Vector>
void reserveFreshRoom(Vector& vector, std::size_t count)
{
    const std::size_t capacity = vector.capacity();
    vector.reserve(count);
    if (vector.capacity() > capacity)
        prepareFreshRoom(vector.data() + vector.size(), (vector.capacity() - vector.size()) * sizeof(*vector.data()));
}

// Room of its own for a structure of many parts made together (a long list's cells, numbers and
// order, and its texts), taken as whole huge pages (2 MiB, aligned): a new structure's parts
// then stop at one fresh huge page each 2 MiB, instead of at each small page, or at one per
// piece of room malloc hands out, which on a virtual machine costs more than the work of the
// rows written there. Where the system gives no huge pages the room is mapped in small pages as
// it is made ready (prepareFreshRoom), as any fresh room is.
//
// Parts are cut off one after another; a part given back is room again only when it is the last
// one cut (parts made and let go in turn, as a function's locals are), otherwise its room waits
// for the whole room. Parts are cut and given back from any thread. Behind the parts lies room
// for texts (texts()): the room is a text block, so that texts written there live as any
// QString does; the room goes back when no allocator holds it and no text lives in it.
class SharedRoom
{
public:
    // A room for about bytes of parts and textChars code units of texts; null when the system
    // gives none.
    static SharedRoom* make(std::size_t bytes, qsizetype textChars);
    SharedRoom(const SharedRoom&) = delete;
    SharedRoom& operator=(const SharedRoom&) = delete;

    // bytes at alignment, or null when the room has no more.
    void* cut(std::size_t bytes, std::size_t alignment);
    bool holds(const void* part) const { return part >= m_begin && part < m_begin + m_size; }
    void giveBack(void* part, std::size_t bytes);

    // The room for texts, to be written from its start to the block's end (PackedTexts), once:
    // afterwards a null block.
    QString::DataPointer texts();

    void ref() { m_refs.fetch_add(1, std::memory_order_relaxed); }
    void deref();

private:
    SharedRoom(QString::DataPointer block, char* begin, std::size_t size, qsizetype textChars)
        : m_block(std::move(block)), m_begin(begin), m_size(size), m_textChars(textChars)
    {
    }
    ~SharedRoom() = default;

    QString::DataPointer m_block;  // the whole room; its texts start at m_begin + m_size
    char* m_begin;
    std::size_t m_size;
    qsizetype m_textChars;  // the texts' room as asked for, made ready with the block's first texts
    std::atomic<std::size_t> m_used {0};
    std::atomic<int> m_refs {0};
    bool m_textsTaken = false;
};

// An allocator that cuts its parts from a SharedRoom, and from the heap when it has none or the
// room is full. The room goes with the memory: moved and swapped containers take their
// allocator along, and a copy of a container is made on the heap.
template <typename T>
class RoomAllocator
{
public:
    using value_type = T;
    using propagate_on_container_move_assignment = std::true_type;
    using propagate_on_container_swap = std::true_type;
    using propagate_on_container_copy_assignment = std::false_type;
    using is_always_equal = std::false_type;

    RoomAllocator() noexcept = default;
    // A new room for about bytes of parts and textChars code units of texts (the heap where the
    // system gives none).
    static RoomAllocator inNewRoom(std::size_t bytes, qsizetype textChars = 0)
    {
        return RoomAllocator(SharedRoom::make(bytes, textChars));
    }

    RoomAllocator(const RoomAllocator& other) noexcept : RoomAllocator(other.m_room) {}
    template <typename U>
    RoomAllocator(const RoomAllocator<U>& other) noexcept : RoomAllocator(other.room()) {}
    RoomAllocator& operator=(const RoomAllocator& other) noexcept
    {
        RoomAllocator copy(other);
        std::swap(m_room, copy.m_room);
        return *this;
    }
    ~RoomAllocator()
    {
        if (m_room)
            m_room->deref();
    }

    RoomAllocator select_on_container_copy_construction() const { return {}; }

    T* allocate(std::size_t count)
    {
        static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
        if (m_room) {
            if (void* part = m_room->cut(count * sizeof(T), alignof(T)))
                return static_cast<T*>(part);
        }
        return static_cast<T*>(::operator new(count * sizeof(T)));
    }
    void deallocate(T* part, std::size_t count) noexcept
    {
        if (m_room && m_room->holds(part))
            m_room->giveBack(part, count * sizeof(T));
        else
            ::operator delete(part, count * sizeof(T));
    }

    SharedRoom* room() const noexcept { return m_room; }
    template <typename U>
    friend bool operator==(const RoomAllocator& a, const RoomAllocator<U>& b) noexcept { return a.m_room == b.room(); }

private:
    explicit RoomAllocator(SharedRoom* room) noexcept : m_room(room)
    {
        if (m_room)
            m_room->ref();
    }

    SharedRoom* m_room = nullptr;
};

// A vector whose memory is cut from a room (or the heap, with a default allocator).
template <typename T>
using RoomVector = std::vector<T, RoomAllocator<T>>;

// Room for count elements in vector: when it has too little of its own, in room (made ready as
// reserveFreshRoom does); what it holds comes along.
template <typename T>
void reserveInRoom(RoomVector<T>& vector, std::size_t count, const RoomAllocator<char>& room)
{
    if (vector.capacity() >= count)
        return;
    RoomVector<T> moved {RoomAllocator<T>(room)};
    reserveFreshRoom(moved, count);
    std::move(vector.begin(), vector.end(), std::back_inserter(moved));
    vector = std::move(moved);
}

} // namespace tn
