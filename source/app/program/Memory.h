#ifndef QBX_MEMORY_H_INCLUDED
#define QBX_MEMORY_H_INCLUDED

#include <cstddef>
#include <new>

#include "kx_alloc.h"
#include "vdrMemory.h"

// The game's allocation functions. Every route ends in malloc and free, so a
// block may be released through another family than the one that made it.
void* GameAlloc(std::size_t size);
void GameFree(void* p);
void* CustomAlloc(std::size_t size);
void CustomFree(void* p);

void InitMemory();
int GetSystemFreeMemory();
void SetStackTracerCounter(int value);

//! A game object made with GameAlloc and its constructor (deleted through its
//! virtual destructor, which frees with GameFree); null when out of memory.
template <class T, class... Args>
T* gameNew(Args&&... args)
{
    void* mem = GameAlloc(sizeof(T));
    return mem ? new (mem) T(static_cast<Args&&>(args)...) : nullptr;
}

//! Diagnostic value kept for the stack tracer; nothing reads it.
extern int stackTracerCounter;

#endif
