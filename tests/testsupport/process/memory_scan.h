#pragma once

#include <QByteArrayView>

namespace tn::test {

// How many times bytes stand in this process's writable memory that no file backs (the heap,
// the anonymous maps, the threads' stacks), freed memory included. It is read through
// /proc/self/mem, so that no sanitizer takes the reading of freed memory for a fault; maps larger
// than 1 GiB (a sanitizer's shadow) are skipped. bytes itself should lie in read-only memory (a
// literal), or it counts itself.
int copiesInOwnMemory(QByteArrayView bytes);

} // namespace tn::test
