/*
 * Exercises the engine's own containers: array, list, map and the two fixed-capacity render lists.
 * Where a standard container does the same job, random operations run on both and the results are
 * compared; the other tests use short sequences with results worked out by hand. Many elements are
 * strings long enough for the heap, so a wrong copy, a missed destructor or a read of freed
 * storage has a chance to show.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "vdrArray.h"
#include "vdrList.h"
#include "vdrMap.h"
#include "vdrSortedArray.h"
#include "vdrString.h"

using namespace vdr;

TEST(EngineArray, GrowthAndGranularity)
{
    core::array<int> a;
    u32 caps[5];
    for (int i = 0; i < 5; ++i) {
        a.push_back(i);
        caps[i] = a.allocated_size();
    }
    // A full array grows to twice its size plus one: 0 to 1, 1 to 3, 3 to 7.
    EXPECT_EQ(std::vector<u32>(caps, caps + 5), (std::vector<u32>{1, 3, 3, 7, 7}));
    EXPECT_EQ(std::vector<int>(a.pointer(), a.pointer() + a.size()), (std::vector<int>{0, 1, 2, 3, 4}));
    // Reallocating below the size cuts off the last elements.
    a.reallocate(2);
    EXPECT_EQ(std::vector<int>(a.pointer(), a.pointer() + a.size()), (std::vector<int>{0, 1}));

    core::array<int> g;
    g.set_granularity(4);
    g.reallocate(5);
    // The request for 5 is rounded up to the next multiple of 4. The request for 8 is a multiple
    // already and must not grow to 12.
    EXPECT_EQ(g.allocated_size(), 8u);
    g.reallocate(8);
    EXPECT_EQ(g.allocated_size(), 8u);
}

TEST(EngineArray, PushBackOfOwnElementWhileFull)
{
    core::array<core::stringc> a;
    a.push_back("first element, long enough for the heap");
    a.push_back("second");
    a.push_back("third");
    ASSERT_EQ(a.size(), a.allocated_size()); // full: the next push moves the storage
    // The argument refers into the storage that this push replaces, so the array has to copy the
    // element before it frees the old block.
    a.push_back(a[0]);
    EXPECT_STREQ(a[3].c_str(), "first element, long enough for the heap");
}

TEST(EngineArray, SetUsedAndEraseManageNonTrivialElements)
{
    core::array<core::stringc> a;
    a.set_used(3); // new strings are constructed (usable, empty)
    a[1] = "a string that needs a heap buffer";
    // Appending needs a constructed string; on raw memory it would be undefined behaviour.
    a[2] += "x";
    EXPECT_STREQ(a[0].c_str(), "");
    a.erase(0); // the vacated slot is destroyed: no leak under LeakSanitizer
    ASSERT_EQ(a.size(), 2u);
    EXPECT_STREQ(a[0].c_str(), "a string that needs a heap buffer");
    a.set_used(1);
    EXPECT_EQ(a.size(), 1u);
}

TEST(EngineArray, SortAndBinarySearch)
{
    core::array<int> empty;
    // With no elements, an upper bound of size() - 1 would wrap around in unsigned arithmetic, so
    // the empty case needs its own answer.
    EXPECT_EQ(empty.binary_search(3), -1);

    std::mt19937 rng(7);
    for (int n : {1, 2, 3, 10, 101, 1000}) {
        core::array<int> a;
        std::vector<int> v;
        for (int i = 0; i < n; ++i) {
            // Values below 500 force duplicates at n = 1000, so the found index is checked by its
            // value and not by its position. 1000 can never occur and serves as the missing key.
            int x = static_cast<int>(rng() % 500);
            a.push_back(x);
            v.push_back(x);
        }
        EXPECT_EQ(a.sorted(), n == 0);
        const int probe = v[static_cast<size_t>(n / 2)];
        // The search sorts the array first, so the index refers to the sorted order and earlier
        // indices no longer hold.
        const s32 idx = a.binary_search(probe);
        EXPECT_TRUE(a.sorted());
        std::sort(v.begin(), v.end());
        for (int i = 0; i < n; ++i)
            ASSERT_EQ(a[static_cast<u32>(i)], v[static_cast<size_t>(i)]) << "n=" << n;
        ASSERT_GE(idx, 0);
        EXPECT_EQ(a[static_cast<u32>(idx)], probe);
        EXPECT_EQ(a.binary_search(1000), -1);
    }
}

TEST(EngineArray, ClearIgnoresFreeFlagDestructorHonoursIt)
{
    core::array<int> a;
    a.push_back(1);
    a.set_free_when_destroyed(false);
    a.clear();
    EXPECT_EQ(a.allocated_size(), 0u);
    EXPECT_EQ(a.const_pointer(), nullptr);

    int* block = static_cast<int*>(operator new(4 * sizeof(int), EMH_DEFAULT));
    {
        core::array<int> b;
        b.set_pointer(block, 4, false, false);
        b[0] = 9;
    } // b frees nothing
    // Reads the block after b is destroyed, which works only because b left it alone. The single
    // release follows here.
    EXPECT_EQ(block[0], 9);
    operator delete(block);
}

TEST(EngineArray, AssignmentCopiesAndSurvivesSelf)
{
    core::array<core::stringc> a;
    a.set_granularity(4);
    a.push_back("one");
    a.push_back("a second string on the heap");
    core::array<core::stringc> b;
    b = a;
    EXPECT_EQ(b.size(), 2u);
    // The copy takes over the capacity too, not just the elements.
    EXPECT_EQ(b.allocated_size(), a.allocated_size());
    EXPECT_STREQ(b[1].c_str(), "a second string on the heap");
    // Without a check for self-assignment, the array would free its strings before copying them.
    b = b;
    EXPECT_STREQ(b[0].c_str(), "one");
    core::array<core::stringc> empty;
    b = empty;
    EXPECT_EQ(b.size(), 0u);
    EXPECT_EQ(b.const_pointer(), nullptr);
}

TEST(EngineList, PushEraseIterate)
{
    core::list<core::stringc> l;
    for (const char* s : {"a", "b", "c"})
        l.push_back(s);
    l.push_front("z");
    std::string seen;
    for (auto it = l.begin(); it != l.end(); ++it)
        seen += it->c_str();
    EXPECT_EQ(seen, "zabc");

    auto it = l.begin();
    ++it;
    // Erasing invalidates the iterator, so the walk must go on from the returned successor.
    it = l.erase(it); // erase "a"
    EXPECT_STREQ(it->c_str(), "b");
    auto last = l.getLast();
    l.erase(last);
    EXPECT_EQ(l.size(), 2u);
    EXPECT_STREQ((*l.getLast()).c_str(), "b");
    auto first = l.begin();
    l.erase(first);
    auto only = l.begin();
    // Removing the only node must reset both ends, or getLast() would still point at it.
    l.erase(only);
    EXPECT_TRUE(l.empty());
    EXPECT_TRUE(l.getLast() == l.end());
}

namespace
{
// Checks the red-black rules after insertions; returns the black height.
template <class M>
int blackHeight(typename M::Node* n, bool& ok)
{
    // Missing children count as black leaves, so a single black node has height 2.
    if (!n)
        return 1;
    // A red node must not have a red child.
    if (n->isRed() &&
        ((n->getLeftChild() && n->getLeftChild()->isRed()) || (n->getRightChild() && n->getRightChild()->isRed())))
        ok = false;
    int l = blackHeight<M>(n->getLeftChild(), ok);
    int r = blackHeight<M>(n->getRightChild(), ok);
    // Each path down must pass the same number of black nodes. ok is only ever cleared, so the
    // caller has to set it to true first.
    if (l != r)
        ok = false;
    return l + (n->isRed() ? 0 : 1);
}
} // namespace

TEST(EngineMap, MissingKeyThrowsAndFindIsNull)
{
    core::map<core::stringc, int> m;
    m["one"] = 1;
    m["one"] = 11; // overwrite
    EXPECT_EQ(m.size(), 1u);
    // operator[] gives a proxy: assigning to it inserts or overwrites, while converting it to a
    // value looks the key up and throws if it is missing.
    EXPECT_EQ(static_cast<int>(m["one"]), 11);
    EXPECT_EQ(m.find("two"), nullptr);
    try {
        int v = m["two"];
        (void)v;
        FAIL() << "no exception";
    } catch (const char* what) {
        EXPECT_STREQ(what, "Item not found");
    }
}

TEST(EngineMap, AgainstStdMap)
{
    core::map<int, int> m;
    std::map<int, int> ref;
    std::mt19937 rng(42);
    for (int round = 0; round < 20000; ++round) {
        const int k = static_cast<int>(rng() % 2000);
        // Out of five values two set, one removes, one inserts and one finds, so the map stays
        // filled while all paths run.
        const int op = static_cast<int>(rng() % 5);
        if (op < 2) {
            m.set(k, round);
            ref[k] = round;
        } else if (op == 2) {
            EXPECT_EQ(m.remove(k), ref.erase(k) == 1);
        } else if (op == 3) {
            // Unlike set, insert refuses an existing key and keeps the old value, as emplace does.
            EXPECT_EQ(m.insert(k, round), ref.emplace(k, round).second);
        } else {
            const auto* node = m.find(k);
            const auto it = ref.find(k);
            ASSERT_EQ(node != nullptr, it != ref.end());
            if (node) {
                EXPECT_EQ(node->getValue(), it->second);
            }
        }
    }
    // Must be an ASSERT: with different sizes the loop below could run rit past its end.
    ASSERT_EQ(m.size(), ref.size());
    auto rit = ref.begin();
    for (auto it = m.getIterator(); !it.atEnd(); ++it, ++rit) {
        ASSERT_EQ(it->getKey(), rit->first);
        ASSERT_EQ(it->getValue(), rit->second);
    }

    // Heavy churn on a few keys: removals may leave a red root that the
    // next insertion must cope with.
    core::map<int, int> small;
    std::map<int, int> smallRef;
    for (int round = 0; round < 20000; ++round) {
        const int k = static_cast<int>(rng() % 6);
        if (rng() % 2) {
            small.set(k, round);
            smallRef[k] = round;
        } else {
            small.remove(k);
            smallRef.erase(k);
        }
        ASSERT_EQ(small.size(), smallRef.size());
    }

    // Pure insertions keep the red-black rules.
    core::map<int, int> balanced;
    // Ascending keys would turn an unbalanced tree into a chain of 1000 nodes.
    for (int i = 0; i < 1000; ++i)
        balanced.insert(i, i);
    bool ok = true;
    const int h = blackHeight<core::map<int, int>>(balanced.getRoot(), ok);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(balanced.getRoot()->isBlack());
    // With the leaf counted, height h needs at least 2^(h-1) - 1 nodes, so 1000 nodes allow at
    // most 10; the limit leaves some room.
    EXPECT_LE(h, 12);
}

namespace
{
// Only the key decides the order; the tag is the insertion position and tells equal keys apart.
struct Entry
{
    int key;
    int tag;
    bool operator<(const Entry& o) const { return key < o.key; }
};
} // namespace

TEST(RenderLists, SortedKeepsInsertionOrderOfEqualsAndDropsWhenFull)
{
    core::sortedarray<Entry> s(5);
    // The last entry has the smallest key and is still dropped: when the list is full, arrival
    // counts and not the key.
    const Entry in[] = {{3, 0}, {1, 1}, {3, 2}, {2, 3}, {1, 4}, {0, 5}};
    for (const Entry& e : in)
        s.push_back(e);
    ASSERT_EQ(s.size(), 5u); // the sixth entry is dropped
    const int expectTags[] = {1, 4, 3, 0, 2};
    for (u32 i = 0; i < 5; ++i)
        EXPECT_EQ(s[i].tag, expectTags[i]) << i;
    EXPECT_EQ(s[2].tag, 3);  // backwards access restarts from the head
    EXPECT_EQ(s[99].tag, 2); // clamped to the last ordinal
    s.clear();
    // The reads above left the position at the end of the list, so clear() has to reset it as
    // well.
    s.push_back({7, 9});
    EXPECT_EQ(s[0].tag, 9);

    core::unsortedarray<int> u(2);
    u.push_back(1);
    u.push_back(2);
    u.push_back(3);
    // The third value found no room and was dropped.
    EXPECT_EQ(u.size(), 2u);
    EXPECT_EQ(u[5], 2); // out of range reads the last slot
}
