/*
 * Routes the hinted forms of new and delete, and a C malloc/free pair, to VdrAlloc and VdrFree.
 */
#include "vdrMemory.h"

// Being noexcept, this form may report failure by returning null; the new expression then skips
// the constructor.
void* operator new(std::size_t size, vdr::MemHint hint) noexcept
{
    return VdrAlloc(size, hint);
}

void* operator new[](std::size_t size, vdr::MemHint hint) noexcept
{
    return VdrAlloc(size, hint);
}

void* operator new(std::size_t size, vdr::MemHint hint, int number, const char* file, int line) noexcept
{
    return VdrAlloc(size, hint, number, file, line);
}

void* operator new[](std::size_t size, vdr::MemHint hint, int number, const char* file, int line) noexcept
{
    return VdrAlloc(size, hint, number, file, line);
}

// The language calls this matching form when a constructor throws; the hint plays no part in
// freeing.
void operator delete(void* p, vdr::MemHint)
{
    VdrFree(p);
}

void operator delete[](void* p, vdr::MemHint)
{
    VdrFree(p);
}

void operator delete(void* p, vdr::MemHint, int, const char*, int)
{
    VdrFree(p);
}

void operator delete[](void* p, vdr::MemHint, int, const char*, int)
{
    VdrFree(p);
}

extern "C" void* vdr_malloc(std::size_t size)
{
    return VdrAlloc(size, vdr::EMH_DEFAULT);
}

extern "C" int vdr_free(void* p)
{
    VdrFree(p);
    return 0;
}
