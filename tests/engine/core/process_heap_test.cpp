#include <gtest/gtest.h>

#include "CLogger.h"
#include "CProcessBufferHeap.h"

using namespace vdr;

TEST(ProcessHeap, FirstAllocCreatesDefaultStorage)
{
    CProcessBufferHeap h;
    EXPECT_EQ(h.getAvailableMemory(), -8);
    void* p = h.alloc(0); // two words, a valid pointer
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(h.getAvailableMemory(), 65536 - 8 - 8);
    void* q = h.alloc(1); // three words
    EXPECT_EQ(static_cast<char*>(q) - static_cast<char*>(p), 8);
    h.release(q);
    h.release(p);
    EXPECT_EQ(h.getAvailableMemory(), 65528);
}

TEST(ProcessHeap, ReleaseOrders)
{
    CProcessBufferHeap h;
    // Reverse order returns the memory at once.
    void* a = h.alloc(16);
    void* b = h.alloc(16);
    h.release(b);
    h.release(a);
    EXPECT_EQ(h.getAvailableMemory(), 65528);

    // Out of order: the top stays until the block above goes, then drops in one step.
    a = h.alloc(16);
    b = h.alloc(16);
    h.release(a);
    EXPECT_EQ(h.getAvailableMemory(), 65528 - 2 * 24);
    h.release(b);
    EXPECT_EQ(h.getAvailableMemory(), 65528);

    // Three blocks: B then A merge into one free block; C returns everything.
    a = h.alloc(4);
    b = h.alloc(8);
    void* c = h.alloc(12);
    h.release(b);
    h.release(a);
    EXPECT_EQ(h.dump(nullptr, ELL_INFORMATION), 1);
    EXPECT_EQ(h.getAvailableMemory(), 65528 - (3 + 4 + 5) * 4);
    h.release(c);
    EXPECT_EQ(h.getAvailableMemory(), 65528);

    // A middle block released between two held ones merges with both free neighbours.
    a = h.alloc(4);
    b = h.alloc(4);
    c = h.alloc(4);
    void* d = h.alloc(4);
    h.release(a);
    h.release(c);
    h.release(b); // joins a and c
    EXPECT_EQ(h.dump(nullptr, ELL_INFORMATION), 1);
    h.release(d);
    EXPECT_EQ(h.getAvailableMemory(), 65528);
}

TEST(ProcessHeap, MisuseIsRefusedWithoutCorruption)
{
    CProcessBufferHeap h;
    void* a = h.alloc(8);
    void* b = h.alloc(8);
    h.release(a);
    h.release(a); // already free
    int outside;
    h.release(&outside);
    h.release(static_cast<char*>(b) + 4); // not a block start
    h.release(nullptr);
    EXPECT_EQ(h.dump(nullptr, ELL_INFORMATION), 1);
    h.release(b);
    EXPECT_EQ(h.getAvailableMemory(), 65528);
}

TEST(ProcessHeap, SizeAndFullHeap)
{
    CProcessBufferHeap h(64);
    void* big = h.alloc(64); // 16 payload words + 2 do not fit into 16 words
    EXPECT_EQ(big, nullptr);
    EXPECT_EQ(h.getAvailableMemory(), 56);
    void* p = h.alloc(56);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(h.alloc(0), nullptr);
    EXPECT_EQ(h.setSize(64), 0);  // unchanged
    EXPECT_EQ(h.setSize(128), 1); // blocks allocated
    h.release(p);
    EXPECT_EQ(h.setSize(128), 0);
    EXPECT_EQ(h.getAvailableMemory(), 120);
    EXPECT_EQ(h.setSize(0), 0);
    EXPECT_EQ(h.getAvailableMemory(), -8);
    // Huge requests neither wrap nor fit.
    EXPECT_EQ(h.alloc(static_cast<size_t>(-1)), nullptr);
}

TEST(ProcessHeap, ScopedArrayAndDump)
{
    const s32 before = getProcessBufferHeapAvailableMemory();
    {
        SScopedProcessArray<u32> arr;
        ASSERT_NE(arr.set(4), nullptr);
        u32* second = arr.set(8);
        ASSERT_NE(second, nullptr);
        second[7] = 1;
        // The first block is free but below the second: its space is still taken.
        EXPECT_EQ(getProcessBufferHeapAvailableMemory(), 65528 - (6 + 10) * 4);
        EXPECT_EQ(dumpProcessBufferAllocations(nullptr, ELL_INFORMATION), 1);
    }
    EXPECT_EQ(getProcessBufferHeapAvailableMemory(), before < 0 ? 65528 : before);

    struct Sink : public IEventReceiver
    {
        std::vector<std::string> lines;
        bool OnEvent(const SEvent& e) override
        {
            lines.push_back(e.LogEvent.Text);
            return true;
        }
    } sink;
    CLogger* log = new (EMH_DEFAULT) CLogger(&sink);
    CProcessBufferHeap h;
    void* p = h.alloc(10);
    EXPECT_EQ(h.dump(log, ELL_ERROR), 1);
    ASSERT_EQ(sink.lines.size(), 1u);
    EXPECT_NE(sink.lines[0].find(":       12"), std::string::npos) << sink.lines[0];
    h.release(p);
    log->drop();
}
