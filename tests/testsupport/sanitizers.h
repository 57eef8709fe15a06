#pragma once

namespace tn::test {

// Whether the build runs under AddressSanitizer or ThreadSanitizer. Their allocators map, fill
// and keep memory their own way (shadow pages, quarantine): a test that counts the pages the
// system maps for the program's own memory measures the sanitizer then, and skips.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
inline constexpr bool kUnderSanitizer = true;
#elif defined(__has_feature)
inline constexpr bool kUnderSanitizer = __has_feature(address_sanitizer) || __has_feature(thread_sanitizer);
#else
inline constexpr bool kUnderSanitizer = false;
#endif

// Whether the build runs under ThreadSanitizer. QProcess starts a program through clone with
// CLONE_VM and CLONE_VFORK: a child that runs in this process's memory, on the starting thread's
// sanitizer state, until it runs the program. ThreadSanitizer takes that clone for a fork and
// does its fork's bookkeeping twice over that one state: afterwards it no longer sees what the
// starting thread's locks order, and reports races that are none; and when other threads ran
// at the start, it holds the process for one forked while threads ran and stops it at its next
// new thread. A test that meets either skips under it, saying which.
#if defined(__SANITIZE_THREAD__)
inline constexpr bool kUnderThreadSanitizer = true;
#elif defined(__has_feature)
inline constexpr bool kUnderThreadSanitizer = __has_feature(thread_sanitizer);
#else
inline constexpr bool kUnderThreadSanitizer = false;
#endif
inline constexpr char kLocksLostUnderThreadSanitizer[] =
    "ThreadSanitizer no longer sees this thread's locks once QProcess has started a program "
    "(clone with CLONE_VM|CLONE_VFORK, taken for a fork)";
inline constexpr char kThreadsStoppedUnderThreadSanitizer[] =
    "ThreadSanitizer stops the process at its next thread once QProcess has started a program "
    "while other threads ran (clone with CLONE_VM|CLONE_VFORK, taken for a fork)";

} // namespace tn::test
