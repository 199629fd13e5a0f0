#ifndef QBX_EVENT_POOL_H_INCLUDED
#define QBX_EVENT_POOL_H_INCLUDED

#include <cstddef>

//! Blocks of the events queued by the hundred each frame (touches): released
//! events keep their blocks for the next ones instead of returning them to
//! the heap. Main thread only, like the event hub.
class EventPool
{
public:
    //! Every pooled block has this size; larger requests use the heap.
    static constexpr std::size_t BLOCK_SIZE = 32;
    //! Free blocks kept at most.
    static constexpr std::size_t MAX_FREE = 4096;

    static void* take(std::size_t size)
    {
        if (size <= BLOCK_SIZE && s_head) {
            FreeBlock* block = s_head;
            s_head = block->next;
            --s_freeCount;
            return block;
        }
        return allocate(size);
    }

    static void give(void* block, std::size_t size)
    {
        if (block && size <= BLOCK_SIZE && s_freeCount < MAX_FREE) {
            FreeBlock* free = static_cast<FreeBlock*>(block);
            free->next = s_head;
            s_head = free;
            ++s_freeCount;
        } else {
            release(block, size);
        }
    }

    static std::size_t freeCount() { return s_freeCount; }

private:
    static void* allocate(std::size_t size);
    static void release(void* block, std::size_t size);

    //! A kept block holds the link to the next one: the list costs no
    //! memory of its own. Plain pointers, so that events may still be deleted
    //! while the program's statics go; the kept blocks stay reachable to the
    //! end.
    struct FreeBlock
    {
        FreeBlock* next;
    };
    static inline FreeBlock* s_head = nullptr;
    static inline std::size_t s_freeCount = 0;
};

//! Gives an event class the pool's allocation.
#define QBX_POOLED_EVENT                                                                                               \
    static void* operator new(std::size_t size)                                                                        \
    {                                                                                                                  \
        return EventPool::take(size);                                                                                  \
    }                                                                                                                  \
    static void operator delete(void* block, std::size_t size)                                                         \
    {                                                                                                                  \
        EventPool::give(block, size);                                                                                  \
    }

#endif
