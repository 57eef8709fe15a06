#pragma once

// The memory libcurl and OpenSSL take for their own buffers (a request as it goes out, the TLS
// records around it) is zeroed whole when they free it, as the program's own secrets are
// (wipeSecret): the password a request carried does not outlive the request in freed memory.
// Only the transport's opening of libcurl (curl_library.cpp) hands these out.

#include <cstddef>

namespace tn {

// The allocation functions of curl_global_init_mem: malloc's, with free and realloc zeroing
// the block they let go (its whole usable size).
void* wipingMalloc(size_t size);
void wipingFree(void* block);
void* wipingRealloc(void* block, size_t size);
char* wipingStrdup(const char* text);
void* wipingCalloc(size_t count, size_t size);

// Hands OpenSSL's allocations to the functions above, when OpenSSL is in the process (libcurl
// brings it). OpenSSL takes them only before its first allocation: call it once libcurl is
// loaded and before curl_global_init. False when OpenSSL is there and refused them (it had
// already allocated); true when it took them or is not in the process.
bool wipeOpenSslFrees();

} // namespace tn
