#include "foundation/service/wiping_memory.h"

#include <dlfcn.h>
#include <malloc.h>

#include <cstdlib>
#include <cstring>
#include <string.h>

namespace tn {

namespace {
void wipe(void* block)
{
    // The block's whole room: what was asked for and what the allocator rounded it up to.
    explicit_bzero(block, malloc_usable_size(block));
}

// OpenSSL's own signatures, with the file and line of the call.
void* openSslMalloc(size_t size, const char*, int)
{
    return wipingMalloc(size);
}

void* openSslRealloc(void* block, size_t size, const char*, int)
{
    return wipingRealloc(block, size);
}

void openSslFree(void* block, const char*, int)
{
    wipingFree(block);
}
} // namespace

void* wipingMalloc(size_t size)
{
    return std::malloc(size);
}

void wipingFree(void* block)
{
    if (!block)
        return;
    wipe(block);
    std::free(block);
}

void* wipingRealloc(void* block, size_t size)
{
    if (!block)
        return std::malloc(size);
    if (size == 0) {
        wipingFree(block);
        return nullptr;
    }
    // realloc would free a block it moves without zeroing it: the move is made here instead.
    const size_t room = malloc_usable_size(block);
    if (size <= room)
        return block;
    void* moved = std::malloc(size);
    if (!moved)
        return nullptr;
    std::memcpy(moved, block, room);
    wipingFree(block);
    return moved;
}

char* wipingStrdup(const char* text)
{
    const size_t size = std::strlen(text) + 1;
    auto* copy = static_cast<char*>(std::malloc(size));
    if (copy)
        std::memcpy(copy, text, size);
    return copy;
}

void* wipingCalloc(size_t count, size_t size)
{
    return std::calloc(count, size);
}

bool wipeOpenSslFrees()
{
    // Only an OpenSSL already in the process (libcurl's); none is loaded for this.
    void* crypto = dlopen("libcrypto.so.3", RTLD_NOW | RTLD_NOLOAD);
    if (!crypto)
        return true;
    using MallocFn = void* (*)(size_t, const char*, int);
    using ReallocFn = void* (*)(void*, size_t, const char*, int);
    using FreeFn = void (*)(void*, const char*, int);
    using SetMemFunctions = int (*)(MallocFn, ReallocFn, FreeFn);
    auto* set = reinterpret_cast<SetMemFunctions>(dlsym(crypto, "CRYPTO_set_mem_functions"));
    const bool taken = set && set(openSslMalloc, openSslRealloc, openSslFree) == 1;
    dlclose(crypto);
    return taken;
}

} // namespace tn
