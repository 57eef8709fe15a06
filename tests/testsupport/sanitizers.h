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

} // namespace tn::test
