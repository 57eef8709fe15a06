#pragma once

// A hand-off between two threads that goes through Qt's event queue (a posted event): what the
// sending thread made before it posted is the receiving thread's once the event is delivered.
// Qt keeps that promise with locks of its own (futexes, in a library built without
// ThreadSanitizer), which ThreadSanitizer cannot see; under it, the sender marks what it hands
// over (handOver, after the last write and before the post) and the receiver what it takes
// (takeOver, before the first read), so that it sees the order Qt gives. Elsewhere both are
// nothing. Only for a hand-off the program posts itself: the token is the posted event.

#if defined(__SANITIZE_THREAD__)
#define TN_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define TN_THREAD_SANITIZER 1
#endif
#endif

#if defined(TN_THREAD_SANITIZER)
extern "C" void __tsan_acquire(void* addr);
extern "C" void __tsan_release(void* addr);
#endif

namespace tn {

inline void handOver([[maybe_unused]] const void* token)
{
#if defined(TN_THREAD_SANITIZER)
    __tsan_release(const_cast<void*>(token));
#endif
}

inline void takeOver([[maybe_unused]] const void* token)
{
#if defined(TN_THREAD_SANITIZER)
    __tsan_acquire(const_cast<void*>(token));
#endif
}

} // namespace tn
