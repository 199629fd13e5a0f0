#ifndef VDR_C_PROCESS_BUFFER_HEAP_H_INCLUDED
#define VDR_C_PROCESS_BUFFER_HEAP_H_INCLUDED

#include "ILogger.h"
#include "vdrTypes.h"

namespace vdr
{

//! A last-in first-out heap for short-lived work buffers. Blocks are taken
//! from the top; a released block is merged with free neighbours, and the top
//! drops as soon as the topmost blocks are free. Layout in 32-bit words: a
//! size word, the payload, the size word again; the size counts the whole
//! block, positive while allocated and negated while free.
class CProcessBufferHeap
{
public:
    explicit CProcessBufferHeap(u32 defaultSize = 0x10000);
    ~CProcessBufferHeap();

    CProcessBufferHeap(const CProcessBufferHeap&) = delete;
    CProcessBufferHeap& operator=(const CProcessBufferHeap&) = delete;

    //! A new block at the top, or null when it does not fit.
    void* alloc(size_t bytes);

    //! Frees a block from alloc; a pointer that is not a live block of this
    //! heap is refused with a log line and changes nothing.
    void release(void* p);

    //! 0 done (also when unchanged or 0), 1 refused while blocks are
    //! allocated, 2 the storage could not be allocated (the heap has none).
    s32 setSize(u32 bytes);

    //! Largest payload alloc can still satisfy; -8 before storage exists.
    s32 getAvailableMemory() const;

    //! Logs one line per allocated block; returns their count.
    s32 dump(ILogger* logger, ELOG_LEVEL level) const;

private:
    void freeStorage();

    s32* Base;
    s32* End;
    s32* Top;
    u32 DefaultSize;
};

void* allocProcessBuffer(size_t bytes);
void releaseProcessBuffer(void* p);
s32 setProcessBufferHeapSize(u32 bytes);
s32 getProcessBufferHeapAvailableMemory();
s32 dumpProcessBufferAllocations(ILogger* logger, ELOG_LEVEL level);

//! Holds one block of the process heap and returns it when it leaves scope.
template <class T>
struct SScopedProcessArray
{
    SScopedProcessArray() : Ptr(nullptr) {}
    explicit SScopedProcessArray(u32 count) : Ptr(nullptr) { set(count); }
    ~SScopedProcessArray()
    {
        if (Ptr)
            releaseProcessBuffer(Ptr);
    }

    SScopedProcessArray(const SScopedProcessArray&) = delete;
    SScopedProcessArray& operator=(const SScopedProcessArray&) = delete;

    //! Takes a new block of count elements, then releases the previous one;
    //! null when the heap lacks room.
    T* set(u32 count)
    {
        T* fresh = static_cast<T*>(allocProcessBuffer(static_cast<size_t>(count) * sizeof(T)));
        if (Ptr)
            releaseProcessBuffer(Ptr);
        Ptr = fresh;
        return Ptr;
    }

    T* get() const { return Ptr; }
    operator T*() const { return Ptr; }

    T* Ptr;
};

} // namespace vdr

#endif
