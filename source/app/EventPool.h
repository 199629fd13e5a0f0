#ifndef QBX_EVENT_POOL_H_INCLUDED
#define QBX_EVENT_POOL_H_INCLUDED

#include <cstddef>
#include <vector>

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
        if (size <= BLOCK_SIZE && !s_free->empty()) {
            void* block = s_free->back();
            s_free->pop_back();
            return block;
        }
        return allocate(size);
    }

    static void give(void* block, std::size_t size)
    {
        if (block && size <= BLOCK_SIZE && s_free->size() < MAX_FREE)
            s_free->push_back(block);
        else
            release(block, size);
    }

    static std::size_t freeCount() { return s_free->size(); }

private:
    static void* allocate(std::size_t size);
    static void release(void* block, std::size_t size);

    //! Never destroyed: events may still be deleted while the program's
    //! statics go, and the kept blocks stay reachable to the end.
    static inline std::vector<void*>* const s_free = new std::vector<void*>();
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
