/*
 * Serves take and give when the free list cannot, going to the heap.
 */
#include "EventPool.h"

#include <new>

#include "app/program/Memory.h"

void* EventPool::allocate(std::size_t size)
{
    if (size > BLOCK_SIZE)
        return ::operator new(size);
    // A full block even for 8 bytes, since give may keep it for a larger event.
    void* block = GameAlloc(BLOCK_SIZE);
    if (!block)
        throw std::bad_alloc();
    return block;
}

void EventPool::release(void* block, std::size_t size)
{
    if (!block)
        return;
    if (size > BLOCK_SIZE)
        ::operator delete(block);
    else
        GameFree(block);
}
