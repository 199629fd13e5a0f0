/*
 * Hands out memory from one piece of storage by moving Top upwards. A block freed in the middle is
 * only marked, and its space is used again once everything above it has been released. Sizes count
 * 4-byte words and stand in the first and last word of a block, positive while allocated and
 * negative while free, which lets release find both neighbours. The free functions at the end work
 * on one shared heap.
 */
#include "CProcessBufferHeap.h"

#include <cinttypes>
#include <cstdio>

#include "os.h"

namespace vdr
{

CProcessBufferHeap::CProcessBufferHeap(u32 defaultSize)
    : Base(nullptr), End(nullptr), Top(nullptr), DefaultSize(defaultSize)
{}

CProcessBufferHeap::~CProcessBufferHeap()
{
    if (!Base)
        return;
    if (Base < Top) {
        os::Printer::log("Destroying process buffer heap with allocated blocks:", ELL_ERROR);
        dump(os::Printer::Logger, ELL_ERROR);
    }
    freeStorage();
}

void CProcessBufferHeap::freeStorage()
{
    operator delete[](static_cast<void*>(Base - 1));
    Base = End = Top = nullptr;
}

void* CProcessBufferHeap::alloc(size_t bytes)
{
    // Storage is made on the first request. setSize also returns 0 for a default size of 0 and
    // leaves Base null, hence the second test.
    if (!Base && (setSize(DefaultSize) != 0 || !Base))
        return nullptr;
    // Whole payload words plus the two size words, without wrapping.
    const u64 n = static_cast<u64>(bytes / 4) + (bytes % 4 ? 1 : 0) + 2;
    if (static_cast<u64>(End - Top) < n)
        return nullptr;
    const s32 size = static_cast<s32>(n);
    // For 10 bytes n is 3 payload words plus 2, so 5 goes into Top[0] and Top[4] and the payload
    // starts at Top[1].
    Top[0] = size;
    Top[size - 1] = size;
    s32* payload = Top + 1;
    Top += size;
    return payload;
}

void CProcessBufferHeap::release(void* p)
{
    s32* payload = static_cast<s32*>(p);
    // Refuse what is not a live block: releasing it would corrupt the heap.
    if (!payload || !Base || payload <= Base || payload >= Top || payload[-1] < 2 ||
        payload[-1] > Top - (payload - 1) || payload[payload[-1] - 2] != payload[-1]) {
        os::Printer::log("release of a block that is not in the process buffer heap", ELL_ERROR);
        return;
    }

    s32* block = payload - 1;
    s32 size = block[0];
    block[0] = -size;
    block[size - 1] = -size;

    // Neighbouring free blocks are merged on release, so at most one lies beneath. With blocks of
    // 4, 5 and 3 words, releasing the middle one and then the last takes Top from 12 to 9 and on
    // to 4. At the bottom the guard's 0 stops the second step.
    if (Top[-1] < 0) {
        // The topmost block is free: drop it, and the free block beneath it.
        Top += Top[-1];
        if (Top[-1] < 0)
            Top += Top[-1];
        return;
    }

    if (block[-1] < 0) {
        block += block[-1];
        size += -block[0];
        block[0] = -size;
        block[size - 1] = -size;
    }
    s32* above = block + size;
    if (above[0] < 0) {
        size += -above[0];
        block[0] = -size;
        block[size - 1] = -size;
    }
}

// Returns 0 on success, 1 when the size would change while blocks are allocated, and 2 when the
// storage cannot be had. Bytes round up to whole words, and 0 just frees the storage. The old
// storage goes first, so after a 2 the heap has none.
s32 CProcessBufferHeap::setSize(u32 bytes)
{
    const u64 words = (static_cast<u64>(bytes) + 3) / 4;
    if (Base) {
        if (words == static_cast<u64>(End - Base))
            return 0;
        if (Base < Top)
            return 1;
        freeStorage();
    }
    if (words == 0)
        return 0;
    s32* storage = static_cast<s32*>(operator new[](static_cast<size_t>(words + 1) * sizeof(s32), EMH_DEFAULT));
    if (!storage)
        return 2;
    storage[0] = 0; // guard: reads as an allocated neighbour below the first block
    Base = Top = storage + 1;
    End = Base + words;
    return 0;
}

s32 CProcessBufferHeap::getAvailableMemory() const
{
    const s64 bytes = static_cast<s64>(End - Top) * 4;
    // The 8 bytes are the two size words of the next block. Without storage the result is -8.
    return static_cast<s32>(bytes - 8);
}

s32 CProcessBufferHeap::dump(ILogger* logger, ELOG_LEVEL level) const
{
    s32 count = 0;
    for (s32* b = Base; b && b < Top; b += (b[0] < 0 ? -b[0] : b[0])) {
        if (b[0] < 0)
            continue;
        if (logger) {
            char line[64];
            std::snprintf(line, sizeof(line), "0x%08" PRIxPTR ": %8d", reinterpret_cast<uintptr_t>(b + 1),
                          (b[0] - 2) * 4);
            logger->log(line, level);
        }
        ++count;
    }
    return count;
}

namespace
{
CProcessBufferHeap& globalHeap()
{
    // Built on first use. Setting a size before the first allocation avoids the default of 65536
    // bytes.
    static CProcessBufferHeap heap(0x10000);
    return heap;
}
} // namespace

void* allocProcessBuffer(size_t bytes)
{
    return globalHeap().alloc(bytes);
}

void releaseProcessBuffer(void* p)
{
    globalHeap().release(p);
}

s32 setProcessBufferHeapSize(u32 bytes)
{
    return globalHeap().setSize(bytes);
}

s32 getProcessBufferHeapAvailableMemory()
{
    return globalHeap().getAvailableMemory();
}

s32 dumpProcessBufferAllocations(ILogger* logger, ELOG_LEVEL level)
{
    return globalHeap().dump(logger, level);
}

} // namespace vdr
