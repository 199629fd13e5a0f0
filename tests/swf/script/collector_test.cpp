/*
 * Builds small object graphs in a script player, runs collections and checks which objects
 * survive. An object counts as reached when a path leads to it from the global object or the root
 * movie; ScriptTestEnv supplies both, and its make_object puts new objects on the player's heap.
 * Survival is read in three ways: through weak pointers, through the heap's size, and through
 * in_heap. Raw pointers do not keep an object alive, so a test must attach an object or hold it in
 * a smart_ptr before it calls collect.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "ScriptTestEnv.h"
#include "as_function.h"
#include "standard_members.h"

using namespace kxswftest;

namespace
{
// Compares addresses and does not read through obj, so a pointer whose object may have left the
// heap can still be passed.
bool in_heap(player* p, as_object* obj)
{
    for (int i = 0; i < p->get_heap().size(); ++i) {
        if (p->get_heap()[i].get_ptr() == obj)
            return true;
    }
    return false;
}

// Body for native functions that merely have to exist as objects; it leaves the result untouched.
void noop(const fn_call&) {}

// A chain a0 -> a1 -> ... through the member "next".
as_object* make_chain(ScriptTestEnv& s, int length)
{
    // The head is made before the loop, so a length of 0 still gives one object. Length 3 gives
    // three objects and two links; the last has no "next", which is how a walk finds the end. The
    // caller must attach or hold the head before collecting.
    as_object* head = s.make_object();
    as_object* node = head;
    for (int i = 1; i < length; ++i) {
        as_object* next = s.make_object();
        node->set_member(kx_stringi("next"), as_value(next));
        node = next;
    }
    return head;
}
} // namespace

TEST(ScriptCollector, NewPlayerHeapHoldsTheGlobalObjectMarked)
{
    // A bare player instead of a ScriptTestEnv, so that no root movie adds to the count: the
    // global object plus eight others makes 9.
    smart_ptr<player> p = new (swf::MEMHINT_DEFAULT) player;
    // The global object first, then the global objects its members hold
    // ("Selection", "math", "Key", "AsBroadcaster", and "flash" with its
    // "geom", "Events" and "MouseEvent").
    ASSERT_EQ(p->get_heap().size(), 9);
    EXPECT_EQ(p->get_heap()[0].get_ptr(), p->get_global());
    // No collection has run yet, so the global object must carry the current mark from the start.
    EXPECT_EQ(p->get_current_mark(), 1);
    EXPECT_EQ(p->get_global()->get_collection_mark(), 1);
}

TEST(ScriptCollector, UnreachedObjectGoesAtTheNextCollectionNotBefore)
{
    ScriptTestEnv s;
    // A weak pointer observes the object without keeping it; until collect runs, the heap itself
    // does.
    weak_ptr<as_object> lone(s.make_object());
    EXPECT_NE(lone.get_ptr(), nullptr);
    s.collect();
    EXPECT_EQ(lone.get_ptr(), nullptr);
}

TEST(ScriptCollector, TwoObjectCycleIsFreedOnceUnreachable)
{
    ScriptTestEnv s;
    as_object* a = s.make_object();
    as_object* b = s.make_object();
    a->set_member(kx_stringi("other"), as_value(b));
    b->set_member(kx_stringi("other"), as_value(a));
    // Only a is attached to the global object; b has to be found by following a's member.
    s.global()->set_member(kx_stringi("keep"), as_value(a));
    weak_ptr<as_object> wa(a), wb(b);

    s.collect();
    EXPECT_NE(wa.get_ptr(), nullptr);
    EXPECT_NE(wb.get_ptr(), nullptr);

    // Overwriting "keep" cuts the path from outside, but a and b still refer to each other, so
    // reference counts alone would never free them.
    s.global()->set_member(kx_stringi("keep"), as_value());
    s.collect();
    EXPECT_EQ(wa.get_ptr(), nullptr);
    EXPECT_EQ(wb.get_ptr(), nullptr);
}

TEST(ScriptCollector, ObjectsHeldOutsideMembersKeepTheirMembers)
{
    ScriptTestEnv s;
    as_environment& env = s.movie()->m_env;
    smart_ptr<as_c_function> f = new (swf::MEMHINT_DEFAULT) as_c_function(s.get_player(), noop);
    s.global()->set_member(kx_stringi("f"), as_value(f.get_ptr()));

    // Each holder gets an object with a member pointing at a second object.
    auto payload = [&]() {
        as_object* obj = s.make_object();
        obj->set_member(kx_stringi("inner"), as_value(s.make_object()));
        return obj;
    };
    as_object* by_proto = payload();
    // From here each payload hangs on a different holder: a function's prototype, a local, a
    // global register, the stack, the movie's constructor, its prototype link and a native
    // function. Marking that skips one of these places loses that payload and no other.
    f->set_member(kx_stringi("prototype"), as_value(by_proto));
    as_object* by_local = payload();
    env.add_local(kx_string("l"), as_value(by_local));
    as_object* by_register = payload();
    env.m_global_registers[2] = as_value(by_register);
    as_object* by_stack = payload();
    env.push(as_value(by_stack));
    as_object* by_ctor = payload();
    s.movie()->set_ctor(as_value(by_ctor));
    as_object* by_link = payload();
    s.movie()->set_proto(by_link);
    // A native function of no player, held by the global object, holding an
    // object of this player.
    as_object* by_native = payload();
    as_value native(noop);
    native.to_object()->set_member(kx_stringi("held"), as_value(by_native));
    s.global()->set_member(kx_stringi("native"), native);

    as_object* holders[] = {by_proto, by_local, by_register, by_stack, by_ctor, by_link, by_native};
    // Many rounds, because an object that outlasts one collection could still be dropped by a
    // later one.
    for (int i = 0; i < 100; ++i)
        s.collect();
    for (as_object* obj : holders) {
        EXPECT_TRUE(in_heap(s.get_player(), obj));
        as_value inner;
        // Being in the heap is not enough: a holder that was cleared would still be found there
        // but would have lost its "inner" object.
        ASSERT_TRUE(obj->get_member(kx_stringi("inner"), &inner));
        EXPECT_NE(inner.to_object(), nullptr);
    }
    s.movie()->set_proto(nullptr);
}

TEST(ScriptCollector, NativelyHeldUnreachedObjectLosesOnlyItsCycles)
{
    ScriptTestEnv s;
    // The smart_ptr keeps held alive but is no path the collector follows, so held counts as
    // unreached.
    smart_ptr<as_object> held = s.make_object();
    as_object* other = s.make_object();
    as_object* plain = s.make_object();
    held->set_member(kx_stringi("other"), as_value(other));
    other->set_member(kx_stringi("back"), as_value(held.get_ptr()));
    held->set_member(kx_stringi("self"), as_value(held.get_ptr()));
    held->set_member(kx_stringi("plain"), as_value(plain));
    weak_ptr<as_object> weak_other(other);

    s.collect();
    // Both leave the heap yet live on: held through the smart_ptr, plain through held's member.
    // That is why the raw pointer plain can still be compared below.
    EXPECT_FALSE(in_heap(s.get_player(), held.get_ptr()));
    EXPECT_FALSE(in_heap(s.get_player(), plain));
    as_value val;
    held->get_member(kx_stringi("plain"), &val);
    EXPECT_EQ(val.to_object(), plain);
    // "self" and "other" lead back to held and are cleared, while "plain" leads nowhere back and
    // stays.
    held->get_member(kx_stringi("self"), &val);
    EXPECT_TRUE(val.is_undefined());
    held->get_member(kx_stringi("other"), &val);
    EXPECT_TRUE(val.is_undefined());
    EXPECT_EQ(weak_other.get_ptr(), nullptr);
    // One reference is left, the smart_ptr's; those from "self" and from other's "back" are gone.
    EXPECT_EQ(held->get_ref_count(), 1);
}

TEST(ScriptCollector, LongChainsAreMarkedSweptAndFreedWithoutDeepRecursion)
{
    ScriptTestEnv s;
    // Taken before the chain exists, so the sizes below do not depend on how many globals a player
    // makes.
    const int base = s.get_player()->get_heap().size(); // the globals and the root movie
    const int length = 100000;
    as_object* head = make_chain(s, length);
    s.global()->set_member(kx_stringi("list"), as_value(head));
    s.collect();
    EXPECT_EQ(s.get_player()->get_heap().size(), length + base);

    // Close the chain into a cycle and drop it: one collection frees it all.
    as_object* tail = head;
    as_value next;
    // The loop ends at the last object, whose missing "next" makes get_member return false.
    while (tail->get_member(kx_stringi("next"), &next))
        tail = next.to_object();
    tail->set_member(kx_stringi("next"), as_value(head));
    // The value may still refer to an object of the chain; emptying it leaves no native reference
    // to a node when the collection runs.
    next = as_value();
    weak_ptr<as_object> weak_head(head);
    s.global()->set_member(kx_stringi("list"), as_value());
    s.collect();
    EXPECT_EQ(weak_head.get_ptr(), nullptr);
    EXPECT_EQ(s.get_player()->get_heap().size(), base);

    // A chain that only native code holds is freed when it lets go.
    smart_ptr<as_object> native_head = make_chain(s, length);
    s.collect();
    // Letting go of the head releases 100000 objects, each held by the one before it. Nothing is
    // checked afterwards: the test passes if this does not exhaust the call stack.
    native_head = nullptr;
}

TEST(ScriptCollector, PlayerTeardownFreesCyclesStillInTheHeap)
{
    // Declared outside the block so that they outlive the player and can be asked after its
    // teardown.
    weak_ptr<as_object> wa, wb;
    {
        ScriptTestEnv s;
        as_object* a = s.make_object();
        as_object* b = s.make_object();
        a->set_member(kx_stringi("b"), as_value(b));
        b->set_member(kx_stringi("a"), as_value(a));
        // The cycle stays attached to the global object and collect is not called, so the teardown
        // itself has to break it.
        s.global()->set_member(kx_stringi("a"), as_value(a));
        wa = a;
        wb = b;
    }
    EXPECT_EQ(wa.get_ptr(), nullptr);
    EXPECT_EQ(wb.get_ptr(), nullptr);
}

TEST(ScriptCollector, DisplayTreeKeepsChildrenAndTheirEnvironments)
{
    ScriptTestEnv s;
    test_clip* child = s.movie()->add_child("child", 1);
    as_object* local = s.make_object();
    // The local is held by the child's own environment, so marking has to go from the movie to the
    // child and on into that environment.
    child->m_env.add_local(kx_string("x"), as_value(local));
    for (int i = 0; i < 3; ++i)
        s.collect();
    EXPECT_TRUE(in_heap(s.get_player(), child));
    EXPECT_TRUE(in_heap(s.get_player(), local));
}

TEST(ScriptCollector, PlayersMadeOnSeveralThreadsShareOneSetOfMethodTables)
{
    // Loader threads make players while others live: the tables are built by
    // the first and freed by the last, never twice at once.
    smart_ptr<player> main_player = new (swf::MEMHINT_DEFAULT) player;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([] {
            for (int i = 0; i < 50; ++i) {
                smart_ptr<player> p = new (swf::MEMHINT_DEFAULT) player;
                p->get_global()->set_member(kx_stringi("x"), as_value(i));
            }
        });
    }
    for (std::thread& t : threads)
        t.join();
    // The count is exact, so a player left over from another test would fail it here.
    EXPECT_EQ(player::get_player_count(), 1);
    EXPECT_TRUE(get_builtin(BUILTIN_STRING_METHOD, kx_stringi("charAt"), nullptr));
    main_player = nullptr;
    EXPECT_EQ(player::get_player_count(), 0);
    // The same lookup succeeded two steps earlier; it fails now because the tables went with the
    // last player.
    EXPECT_FALSE(get_builtin(BUILTIN_STRING_METHOD, kx_stringi("charAt"), nullptr));
}
