/*
 * Routes sized reallocation and the hinted forms of new and delete to SwfAlloc and SwfFree, with
 * or without the caller's file and line.
 */
#include "kx_alloc.h"

#include <cstring>

namespace
{
// The caller allocates fresh first, so both blocks exist during the copy. Only the smaller size is
// copied: 16 bytes both when growing 16 to 40 and when shrinking 40 to 16. p is freed whatever
// fresh is, so it must not be used afterwards.
void* move_block(void* p, std::size_t new_size, std::size_t old_size, void* fresh)
{
    if (p && fresh)
        std::memcpy(fresh, p, old_size < new_size ? old_size : new_size);
    SwfFree(p);
    return fresh;
}
} // namespace

void* SwfRealloc(void* p, std::size_t new_size, std::size_t old_size, swf::MemHint hint)
{
    return move_block(p, new_size, old_size, SwfAlloc(new_size, hint));
}

void* SwfRealloc(void* p, std::size_t new_size, std::size_t old_size, swf::MemHint hint, const char* file, int line)
{
    return move_block(p, new_size, old_size, SwfAlloc(new_size, hint, file, line));
}

void* operator new(std::size_t size, swf::MemHint hint)
{
    return SwfAlloc(size, hint);
}

void* operator new[](std::size_t size, swf::MemHint hint)
{
    return SwfAlloc(size, hint);
}

void* operator new(std::size_t size, swf::MemHint hint, const char* file, int line)
{
    return SwfAlloc(size, hint, file, line);
}

void* operator new[](std::size_t size, swf::MemHint hint, const char* file, int line)
{
    return SwfAlloc(size, hint, file, line);
}

// The language calls these forms only when a constructor throws inside the matching new
// expression.
void operator delete(void* p, swf::MemHint) noexcept
{
    SwfFree(p);
}

void operator delete[](void* p, swf::MemHint) noexcept
{
    SwfFree(p);
}

void operator delete(void* p, swf::MemHint, const char*, int) noexcept
{
    SwfFree(p);
}

void operator delete[](void* p, swf::MemHint, const char*, int) noexcept
{
    SwfFree(p);
}
