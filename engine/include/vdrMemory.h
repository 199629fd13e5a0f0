#ifndef VDR_MEMORY_H_INCLUDED
#define VDR_MEMORY_H_INCLUDED

#include <cstddef>

namespace vdr
{
//! Passed with every engine allocation; nothing distinguishes the values.
enum MemHint
{
    EMH_DEFAULT = 0
};
} // namespace vdr

// The program's allocation functions, which all engine memory goes through
// (defined by the application, source/app/program/Memory.cpp).
void* VdrAlloc(std::size_t size, vdr::MemHint hint);
void* VdrAlloc(std::size_t size, vdr::MemHint hint, int number, const char* file, int line);
void VdrFree(void* p);

// The engine's allocation operators. Blocks from them may be released through
// the plain global operator delete: every family ends in malloc and free.
// They return null when the heap is exhausted (noexcept, so that a
// new-expression then skips the constructor instead of writing through null).
void* operator new(std::size_t size, vdr::MemHint hint) noexcept;
void* operator new[](std::size_t size, vdr::MemHint hint) noexcept;
void* operator new(std::size_t size, vdr::MemHint hint, int number, const char* file, int line) noexcept;
void* operator new[](std::size_t size, vdr::MemHint hint, int number, const char* file, int line) noexcept;
void operator delete(void* p, vdr::MemHint hint);
void operator delete[](void* p, vdr::MemHint hint);
void operator delete(void* p, vdr::MemHint hint, int number, const char* file, int line);
void operator delete[](void* p, vdr::MemHint hint, int number, const char* file, int line);

extern "C" {
//! Plain entry points for C code (the JPEG codec's memory manager).
void* vdr_malloc(std::size_t size);
int vdr_free(void* p);
}

#endif
