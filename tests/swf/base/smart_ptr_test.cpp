/*
 * Checks the reference counts behind smart_ptr and weak_ptr, using a node type whose destructor
 * adds to a global counter. An object dies with its last smart_ptr, while the separate proxy lives
 * on as long as anything still refers to it, which is how a weak_ptr learns of the death.
 */
#include <gtest/gtest.h>

#include "container.h"
#include "smart_ptr.h"

using kxswf::smart_ptr;
using kxswf::weak_ptr;

namespace
{
// Shared by the tests, so each one that checks it sets it to zero first.
int g_destroyed = 0;

struct node : kxswf::ref_counted
{
    smart_ptr<node> child;
    ~node() override { ++g_destroyed; }
};

node* make_node()
{
    return new (swf::MEMHINT_DEFAULT) node;
}
} // namespace

TEST(SmartPtr, CountsReferencesAndDestroysAtZero)
{
    g_destroyed = 0;
    // A new object starts at count 0 and belongs to nobody until the first smart_ptr takes it.
    node* n = make_node();
    EXPECT_EQ(n->get_ref_count(), 0);
    {
        smart_ptr<node> a(n);
        smart_ptr<node> b = a;
        EXPECT_EQ(n->get_ref_count(), 2);
        b = n; // the same object: nothing changes
        EXPECT_EQ(n->get_ref_count(), 2);
        b = nullptr;
        EXPECT_EQ(n->get_ref_count(), 1);
        EXPECT_TRUE(a == n);
        EXPECT_EQ(g_destroyed, 0);
    }
    EXPECT_EQ(g_destroyed, 1);
}

TEST(SmartPtr, AssigningAnObjectOwnedOnlyByTheOldOneKeepsItAlive)
{
    g_destroyed = 0;
    smart_ptr<node> p = make_node();
    p->child = make_node();
    node* child = p->child.get_ptr();
    // The new object must gain its reference before the old one is released: the child goes from 1
    // to 2, then back to 1 as the parent dies. In the other order it would die with the parent.
    p = p->child.get_ptr(); // releasing the parent releases its hold on the child
    EXPECT_EQ(p.get_ptr(), child);
    EXPECT_EQ(child->get_ref_count(), 1);
    EXPECT_EQ(g_destroyed, 1);
    p = nullptr;
    EXPECT_EQ(g_destroyed, 2);
}

TEST(WeakPtr, ReadsNullOnceTheObjectDied)
{
    g_destroyed = 0;
    weak_ptr<node> w;
    weak_ptr<node> other;
    {
        smart_ptr<node> owner = make_node();
        w = owner.get_ptr();
        other = w;
        kxswf::weak_proxy* proxy = owner->get_weak_proxy();
        EXPECT_EQ(proxy->get_ref_count(), 3) << "the object and two weak pointers";
        EXPECT_EQ(w.get_ptr(), owner.get_ptr());
        EXPECT_EQ(owner->get_ref_count(), 1) << "weak pointers do not count";
        w = owner.get_ptr(); // the same proxy
        EXPECT_EQ(proxy->get_ref_count(), 3);
    }
    EXPECT_EQ(g_destroyed, 1);
    EXPECT_EQ(w.get_ptr(), nullptr);
    EXPECT_EQ(w.operator->(), nullptr);
    other.check_proxy();
    EXPECT_EQ(other.get_ptr(), nullptr);
    // The proxy is freed by the last of them; the leak checker sees the rest.
}

TEST(WeakPtr, SwitchingObjectsMovesTheProxyCount)
{
    smart_ptr<node> a = make_node();
    smart_ptr<node> b = make_node();
    weak_ptr<node> w(a.get_ptr());
    w = b.get_ptr();
    // What remains is the object's own reference to its proxy, so w has let go of the first one.
    EXPECT_EQ(a->get_weak_proxy()->get_ref_count(), 1);
    EXPECT_EQ(b->get_weak_proxy()->get_ref_count(), 2);
    w = nullptr;
    EXPECT_EQ(b->get_weak_proxy()->get_ref_count(), 1);
    EXPECT_EQ(w.get_ptr(), nullptr);
}

TEST(SmartPtrProxy, TracksLivenessAlone)
{
    kxswf::smart_ptr_proxy tracker;
    {
        smart_ptr<node> owner = make_node();
        tracker = owner->get_weak_proxy();
        EXPECT_TRUE(tracker->is_alive());
        kxswf::smart_ptr_proxy copy(tracker);
        EXPECT_EQ(tracker->get_ref_count(), 3);
    }
    EXPECT_FALSE(tracker->is_alive());
    // The object and the copy have both dropped their references, leaving only the tracker's.
    EXPECT_EQ(tracker->get_ref_count(), 1);
}

TEST(SmartPtr, HoldersMoveBytewiseInsideArrays)
{
    g_destroyed = 0;
    {
        kxswf::array<smart_ptr<node>> nodes;
        kxswf::array<weak_ptr<node>> watchers;
        for (int i = 0; i < 50; ++i) {
            nodes.push_back(make_node());
            watchers.push_back(nodes[i].get_ptr());
        }
        // Removing from nodes alone kills that node and moves the later ones down by one. The
        // watchers stay in place, so watcher 11 now matches node 10.
        nodes.remove(10);
        EXPECT_EQ(g_destroyed, 1);
        EXPECT_EQ(watchers[10].get_ptr(), nullptr);
        EXPECT_EQ(watchers[11].get_ptr(), nodes[10].get_ptr());
    }
    // One node died at the removal and the other 49 with the array; a count off after the moves
    // would change this total.
    EXPECT_EQ(g_destroyed, 50);
}
