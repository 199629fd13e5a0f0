#ifndef KX_ALLOC_H_INCLUDED
#define KX_ALLOC_H_INCLUDED

#include <cstddef>

namespace swf
{
//! Passed with every player allocation; every call site passes 0.
enum MemHint
{
    MEMHINT_DEFAULT = 0
};
} // namespace swf

// The program's allocation functions for the movie player
// (defined by the application, source/app/program/Memory.cpp).
void* SwfAlloc(std::size_t size, swf::MemHint hint);
void* SwfAlloc(std::size_t size, swf::MemHint hint, const char* file, int line);
void SwfFree(void* p);

//! Moves a block to a new one of new_size bytes: allocates, copies
//! min(old_size, new_size) bytes, frees the old block. Never resizes in place,
//! so callers call it only when the size really changes. The caller passes the
//! old size, which the allocator does not keep.
void* SwfRealloc(void* p, std::size_t new_size, std::size_t old_size, swf::MemHint hint);
void* SwfRealloc(void* p, std::size_t new_size, std::size_t old_size, swf::MemHint hint, const char* file, int line);

// The player's allocation operators. Every player object, array and buffer is
// made through them; the blocks end in malloc and free like every other family,
// so the player's objects are released with the plain operator delete.
void* operator new(std::size_t size, swf::MemHint hint);
void* operator new[](std::size_t size, swf::MemHint hint);
void* operator new(std::size_t size, swf::MemHint hint, const char* file, int line);
void* operator new[](std::size_t size, swf::MemHint hint, const char* file, int line);
void operator delete(void* p, swf::MemHint hint) noexcept;
void operator delete[](void* p, swf::MemHint hint) noexcept;
void operator delete(void* p, swf::MemHint hint, const char* file, int line) noexcept;
void operator delete[](void* p, swf::MemHint hint, const char* file, int line) noexcept;

#endif
