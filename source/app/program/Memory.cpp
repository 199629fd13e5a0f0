/*
 * Sends the game's, the engine's and the player's allocation functions, together with the
 * replaceable operator new and delete family, to the C heap. The allocating side differs only in
 * how it treats size zero, alignment and failure. The releasing side comes down to free, mostly by
 * way of GameFree. Because the operators are global, a change here reaches the containers and
 * strings of the whole program.
 */
#include "Memory.h"

#include <cstdlib>
#include <new>

int stackTracerCounter = -1;

void* GameAlloc(std::size_t size)
{
    // A request for zero bytes gives null here, whereas the operators below return a real block
    // for it.
    return size == 0 ? nullptr : std::malloc(size);
}

void GameFree(void* p)
{
    if (p)
        std::free(p);
}

void* CustomAlloc(std::size_t size)
{
    return GameAlloc(size);
}

void CustomFree(void* p)
{
    GameFree(p);
}

void* VdrAlloc(std::size_t size, vdr::MemHint)
{
    return std::malloc(size);
}

void* VdrAlloc(std::size_t size, vdr::MemHint, int, const char*, int)
{
    return std::malloc(size);
}

void VdrFree(void* p)
{
    if (p)
        std::free(p);
}

void* SwfAlloc(std::size_t size, swf::MemHint)
{
    return std::malloc(size);
}

void* SwfAlloc(std::size_t size, swf::MemHint, const char*, int)
{
    return std::malloc(size);
}

void SwfFree(void* p)
{
    if (p)
        std::free(p);
}

void InitMemory() {}

int GetSystemFreeMemory()
{
    return 0;
}

void SetStackTracerCounter(int value)
{
    stackTracerCounter = value;
}

// The whole global operator family ends in malloc and free, so that memory of
// the engine's and the player's hinted operators can be released through the
// plain operator delete, as the engine does.
namespace
{
void* allocOrThrow(std::size_t size)
{
    // malloc(0) may return null, which would be taken for exhaustion and throw; asking for one
    // byte keeps a zero-size new successful.
    void* p = std::malloc(size ? size : 1);
    if (!p)
        throw std::bad_alloc();
    return p;
}

void* alignedAlloc(std::size_t size, std::align_val_t align)
{
    void* p = nullptr;
    std::size_t a = static_cast<std::size_t>(align);
    // posix_memalign takes only alignments that are a power of two and a multiple of the pointer
    // size. With 8-byte pointers a request for 4 is raised to 8, while 64 stays 64.
    if (a < sizeof(void*))
        a = sizeof(void*);
    // Failure is reported through the return value, so that is what is tested, not the pointer.
    if (posix_memalign(&p, a, size ? size : 1) != 0)
        return nullptr;
    return p;
}
} // namespace

void* operator new(std::size_t size)
{
    return allocOrThrow(size);
}

void* operator new[](std::size_t size)
{
    return allocOrThrow(size);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return std::malloc(size ? size : 1);
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return std::malloc(size ? size : 1);
}

void* operator new(std::size_t size, std::align_val_t align)
{
    void* p = alignedAlloc(size, align);
    if (!p)
        throw std::bad_alloc();
    return p;
}

void* operator new[](std::size_t size, std::align_val_t align)
{
    return operator new(size, align);
}

void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept
{
    return alignedAlloc(size, align);
}

void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept
{
    return alignedAlloc(size, align);
}

void operator delete(void* p) noexcept
{
    GameFree(p);
}

void operator delete[](void* p) noexcept
{
    GameFree(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    GameFree(p);
}

void operator delete[](void* p, std::size_t) noexcept
{
    GameFree(p);
}

void operator delete(void* p, const std::nothrow_t&) noexcept
{
    GameFree(p);
}

void operator delete[](void* p, const std::nothrow_t&) noexcept
{
    GameFree(p);
}

void operator delete(void* p, std::align_val_t) noexcept
{
    // The alignment can be ignored because free also releases blocks made by posix_memalign.
    GameFree(p);
}

void operator delete[](void* p, std::align_val_t) noexcept
{
    GameFree(p);
}

void operator delete(void* p, std::size_t, std::align_val_t) noexcept
{
    GameFree(p);
}

void operator delete[](void* p, std::size_t, std::align_val_t) noexcept
{
    GameFree(p);
}

void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept
{
    GameFree(p);
}

void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept
{
    GameFree(p);
}
