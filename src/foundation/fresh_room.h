#pragma once

#include <cstddef>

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

} // namespace tn
