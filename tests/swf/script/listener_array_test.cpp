/*
 * Drives listener and as_array directly from C++, without running a script. The listener tests
 * fill a list with recorder objects, run a pass over it and compare the names gathered in the
 * shared g_order, so the expected vectors show both who was called and in which slot order. The
 * array tests build a script stack by hand, call the native constructor or method on it and read
 * the outcome as text, length or return value. Arguments go onto the stack last to first, because
 * the callee finds its first argument on top and the following ones below it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "ScriptTestEnv.h"
#include "as_array.h"
#include "as_function.h"
#include "event_id.h"
#include "listener.h"

using namespace kxswftest;

namespace
{
// Shared by the recorders of a test. pass() empties it before notifying; code that calls advance()
// directly has to empty it itself.
std::vector<std::string> g_order;

// Records its name on every event and advance; may remove itself from a list
// or add another object to it while a pass runs.
class recorder : public as_object
{
public:
    recorder(player* p, const char* name) : as_object(p), m_name(name) {}
    bool on_event(const event_id&) override
    {
        // The name is recorded before the list is touched, so an object that removes itself still
        // shows up in the pass that called it.
        g_order.push_back(m_name);
        if (m_remove_from)
            m_remove_from->remove(this);
        if (m_add_to)
            m_add_to->add(m_add);
        return true;
    }
    void advance(float) override { g_order.push_back(m_name + "+"); }

    std::string m_name;
    listener* m_remove_from = nullptr;
    listener* m_add_to = nullptr;
    as_object* m_add = nullptr;
};

// The returned smart_ptr is what keeps the recorder alive. Being in a listener does not, which the
// test on dead entries relies on.
smart_ptr<recorder> make_recorder(ScriptTestEnv& s, const char* name)
{
    return new (swf::MEMHINT_DEFAULT) recorder(s.get_player(), name);
}

// Returns a copy of the names, so a later pass that clears g_order leaves an earlier result
// unchanged.
std::vector<std::string> pass(listener& list)
{
    g_order.clear();
    list.notify(event_id(event_id::KEY_DOWN));
    return g_order;
}

// Calls the constructor as a script call would. For the arguments {1, 2} the stack becomes [2, 1],
// and the index of the first argument is 1, the top; the second is read one below it.
smart_ptr<as_array> new_array(ScriptTestEnv& s, const std::vector<as_value>& args)
{
    as_environment env(s.get_player());
    // The index is unsigned, so it is tested before it is lowered: with two arguments the body
    // sees 1, then 0, and an empty list never enters the loop.
    for (std::size_t i = args.size(); i-- > 0;)
        env.push(args[i]);
    as_value result;
    const as_value none;
    as_global_array_ctor(fn_call(&result, none, &env, static_cast<int>(args.size()), env.m_stack.size() - 1));
    // The smart_ptr to return is built before result is destroyed, so the caller's hold on the
    // array begins while the local value still exists.
    return static_cast<as_array*>(result.to_object());
}

// Runs a native method with a as this, using the same stack layout as new_array. A method that
// writes no result leaves the returned value undefined.
as_value call(as_array* a, as_c_function_ptr method, const std::vector<as_value>& args = {})
{
    as_environment env(a->get_player());
    for (std::size_t i = args.size(); i-- > 0;)
        env.push(args[i]);
    as_value result;
    const as_value this_value(a);
    method(fn_call(&result, this_value, &env, static_cast<int>(args.size()), env.m_stack.size() - 1));
    return result;
}

double length_of(as_array* a)
{
    as_value len;
    // The capitals also check that the lookup ignores case. The value found is a property, and
    // copying a bound property yields what its getter returns, so the copy below is a plain
    // number.
    a->get_member(kx_stringi("LENGTH"), &len);
    return as_value(len).to_number();
}
} // namespace

TEST(ScriptListener, AddsOnceReusesTheLastFreeSlotAndNotifiesInSlotOrder)
{
    ScriptTestEnv s;
    smart_ptr<recorder> a = make_recorder(s, "a");
    smart_ptr<recorder> b = make_recorder(s, "b");
    smart_ptr<recorder> c = make_recorder(s, "c");
    listener list;
    list.add(a.get_ptr());
    // Neither the second add of a nor the null takes a slot, so the size stays 1.
    list.add(a.get_ptr());
    list.add(nullptr);
    EXPECT_EQ(list.size(), 1);
    list.add(b.get_ptr());
    // This clears slot 0 while b stays in slot 1. c then fills slot 0, and the order is c, b
    // although b was added first.
    list.remove(a.get_ptr());
    list.add(c.get_ptr());
    EXPECT_EQ(pass(list), (std::vector<std::string>{"c", "b"}));

    // Two cleared slots: the later one is taken.
    list.remove(c.get_ptr());
    list.remove(b.get_ptr());
    // a goes into slot 1 and c into the remaining slot 0, hence c before a in spite of the order
    // of the calls.
    list.add(a.get_ptr());
    list.add(c.get_ptr());
    EXPECT_EQ(pass(list), (std::vector<std::string>{"c", "a"}));

    // advance() is called without pass(), so the names of the last pass must be cleared here.
    g_order.clear();
    list.advance(0.5f);
    EXPECT_EQ(g_order, (std::vector<std::string>{"c+", "a+"}));
}

TEST(ScriptListener, DeadEntriesDisappearAndTheirSlotIsReused)
{
    ScriptTestEnv s;
    smart_ptr<recorder> a = make_recorder(s, "a");
    smart_ptr<recorder> b = make_recorder(s, "b");
    smart_ptr<recorder> c = make_recorder(s, "c");
    listener list;
    list.add(a.get_ptr());
    list.add(b.get_ptr());
    list.add(c.get_ptr());
    b = nullptr;
    s.collect(); // the heap lets go of b
    // The slots now hold a, a dead entry and c. Size and index count live entries, so c is found
    // at 1 rather than at its slot 2, and 2 is already past the end.
    EXPECT_EQ(list.size(), 2);
    EXPECT_EQ(list[1], c.get_ptr());
    EXPECT_EQ(list[2], nullptr);
    EXPECT_EQ(list[-1], nullptr);
    // Text indices are converted to numbers first: "x" counts as 0 and gives a, while a number too
    // large for an index gives null instead of wrapping round to some entry.
    EXPECT_EQ(list[kx_stringi("1")], c.get_ptr());
    EXPECT_EQ(list[kx_stringi("x")], a.get_ptr());
    EXPECT_EQ(list[kx_stringi("99999999999999999999")], nullptr);

    as_environment env(s.get_player());
    list.enumerate(&env);
    ASSERT_EQ(env.m_stack.size(), 2);
    // The value pushed for c is 1, its position among the live entries, and can therefore be used
    // as an index; its slot number 2 could not.
    EXPECT_EQ(env.m_stack[1].to_number(), 1);

    smart_ptr<recorder> d = make_recorder(s, "d");
    list.add(d.get_ptr());
    // d sits between a and c because it took slot 1, which the dead b had left.
    EXPECT_EQ(pass(list), (std::vector<std::string>{"a", "d", "c"}));
}

TEST(ScriptListener, ChangesDuringAPassTakeEffectInTheNextPass)
{
    ScriptTestEnv s;
    smart_ptr<recorder> self_removing = make_recorder(s, "r");
    smart_ptr<recorder> adder = make_recorder(s, "adder");
    smart_ptr<recorder> late = make_recorder(s, "late");
    listener list;
    list.add(self_removing.get_ptr());
    list.add(adder.get_ptr());
    // In the first pass r clears slot 0 and adder then puts late into it. That slot has already
    // been passed, so late is first heard in the second pass, ahead of adder. There adder adds
    // late again, which changes nothing as it is already listed.
    self_removing->m_remove_from = &list;
    adder->m_add_to = &list;
    adder->m_add = late.get_ptr();

    EXPECT_EQ(pass(list), (std::vector<std::string>{"r", "adder"}));
    EXPECT_EQ(pass(list), (std::vector<std::string>{"late", "adder"}));
}

TEST(ScriptArray, ConstructorForms)
{
    ScriptTestEnv s;
    struct
    {
        std::vector<as_value> args;
        double length;
        const char* text;
    } cases[] = {{{}, 0, ""},
                 {{as_value(2)}, 2, "undefined,undefined"},
                 {{as_value(2.5)}, 3, "undefined,undefined,undefined"},
                 {{as_value(1), as_value(2)}, 2, "1,2"},
                 {{as_value("x")}, 0, ""},
                 {{as_value(-3)}, 0, ""},
                 {{as_value(std::nan(""))}, 0, ""}};
    for (const auto& c : cases) {
        smart_ptr<as_array> a = new_array(s, c.args);
        EXPECT_EQ(length_of(a.get_ptr()), c.length);
        EXPECT_STREQ(a->to_string(), c.text);
    }
}

TEST(ScriptArray, LiteralTakesTheCountAndElementsFromTheStack)
{
    ScriptTestEnv s;
    as_environment env(s.get_player());
    env.push(as_value("below"));
    env.push(as_value("c"));
    env.push(as_value("b"));
    env.push(as_value("a"));
    env.push(as_value(3));
    as_value result;
    const as_value none;
    // The argument count of -1 selects the literal form: the 3 on top is popped as the element
    // count, then a, b and c are popped in that order as elements 0 to 2. "below" must stay on the
    // stack.
    as_global_array_ctor(fn_call(&result, none, &env, -1, -1));
    // This raw pointer is used only until the next constructor call, which replaces the value in
    // result.
    as_array* a = static_cast<as_array*>(result.to_object());
    EXPECT_STREQ(a->to_string(), "a,b,c");
    ASSERT_EQ(env.m_stack.size(), 1);

    // A count beyond the stack takes only what is there.
    env.push(as_value(1000));
    as_global_array_ctor(fn_call(&result, none, &env, -1, -1));
    EXPECT_STREQ(result.to_string(), "below");
    EXPECT_EQ(env.m_stack.size(), 0);
    // With nothing on the stack there is not even a count to pop, and the result is an empty
    // array.
    as_global_array_ctor(fn_call(&result, none, &env, -1, -1));
    EXPECT_STREQ(result.to_string(), "");
}

TEST(ScriptArray, PushPopAndLengthCountVisibleMembers)
{
    ScriptTestEnv s;
    smart_ptr<as_array> a = new_array(s, {});
    EXPECT_EQ(call(a.get_ptr(), as_array_push, {as_value(7)}).to_number(), 1);
    // One value is appended per call: of the arguments 1 and 2 only the 1 is added, so the new
    // length is 2. A call without arguments adds nothing and still returns the length.
    EXPECT_EQ(call(a.get_ptr(), as_array_push, {as_value(1), as_value(2)}).to_number(), 2);
    EXPECT_EQ(call(a.get_ptr(), as_array_push).to_number(), 2);
    EXPECT_STREQ(a->to_string(), "7,1");
    EXPECT_EQ(call(a.get_ptr(), as_array_pop).to_number(), 1);
    EXPECT_EQ(call(a.get_ptr(), as_array_pop).to_number(), 7);
    EXPECT_TRUE(call(a.get_ptr(), as_array_pop).is_undefined());
    EXPECT_EQ(length_of(a.get_ptr()), 0);

    a->set_member(kx_stringi("5"), as_value("five"));
    // The length is the number of visible members, here 1, and not the highest index plus one,
    // which would be 6.
    EXPECT_EQ(length_of(a.get_ptr()), 1);
    // The new element is placed by the count of 1 and not after index 5, so it comes before "five"
    // in the text.
    call(a.get_ptr(), as_array_push, {as_value("one")});
    EXPECT_STREQ(call(a.get_ptr(), as_array_tostring).to_string(), "one,five");
    a->set_member(kx_stringi("length"), as_value(0)); // no setter: nothing changes
    EXPECT_EQ(length_of(a.get_ptr()), 2);
}

TEST(ScriptArray, TextIsInNameOrder)
{
    ScriptTestEnv s;
    std::vector<as_value> numbers;
    for (int i = 0; i <= 10; ++i)
        numbers.push_back(as_value(i));
    // Names are compared as text, so 10 falls between 1 and 2.
    EXPECT_STREQ(new_array(s, numbers)->to_string(), "0,1,10,2,3,4,5,6,7,8,9");

    // An array a script can make in one action orders its names in a
    // moment, not in the square of their count.
    numbers.clear();
    for (int i = 0; i < 100000; ++i)
        numbers.push_back(as_value(i));
    smart_ptr<as_array> large = new_array(s, numbers);
    // The clock starts after the array has been built, so only the ordering and joining of names
    // is measured.
    const auto start = std::chrono::steady_clock::now();
    const std::string text = large->to_string();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(text.compare(0, 27, "0,1,10,100,1000,10000,10001"), 0) << text.substr(0, 40);
    EXPECT_EQ(text.substr(text.size() - 11), "99998,99999");
    EXPECT_LT(seconds, 10.0);

    // A text past the longest string is cut before the element that would
    // pass it, and the refusal noted for the interpreter.
    const std::string long_text(600000, 'x');
    // The mark is static and outlives a test. It is cleared here so that an earlier refusal does
    // not count, and again at the end so that later tests do not see this one.
    kx_string::clear_refused_growth();
    smart_ptr<as_array> two = new_array(s, {as_value(long_text.c_str()), as_value(long_text.c_str())});
    // That is the first text of 600000 characters plus the comma, which is already written when
    // the second element is refused.
    EXPECT_EQ(std::strlen(two->to_string()), 600001u);
    EXPECT_TRUE(kx_string::growth_refused());
    kx_string::clear_refused_growth();
}

TEST(ScriptArray, MethodsOnAnotherClassDoNothing)
{
    ScriptTestEnv s;
    as_object* plain = s.make_object();
    as_environment env(s.get_player());
    // One argument is supplied so that push would have something to add if it accepted the plain
    // object; the member count at the end shows that it did not.
    env.push(as_value(1));
    const as_value this_value(plain);
    as_c_function_ptr methods[] = {as_array_push, as_array_pop, as_array_tostring, as_array_length};
    for (as_c_function_ptr method : methods) {
        as_value result;
        method(fn_call(&result, this_value, &env, 1, 0));
        EXPECT_TRUE(result.is_undefined());
    }
    EXPECT_EQ(plain->get_members().size(), 0);
}

TEST(ScriptArray, InstancesAreArraysMadeByTheArrayConstructor)
{
    ScriptTestEnv s;
    smart_ptr<as_array> a = new_array(s, {as_value(1)});
    // This function object is made after the array, so the match below rests on the native
    // function it wraps and not on the identity of the object.
    smart_ptr<as_c_function> ctor = new (swf::MEMHINT_DEFAULT) as_c_function(nullptr, as_global_array_ctor);
    EXPECT_TRUE(a->is(AS_ARRAY));
    EXPECT_TRUE(as_value(a.get_ptr()).is_instance_of(ctor.get_ptr()));
    as_environment env(s.get_player());
    a->enumerate(&env);
    EXPECT_EQ(env.m_stack.size(), 1); // the methods and length are hidden
}

TEST(ScriptArray, LengthArgumentIsCapped)
{
    ScriptTestEnv s;
    // One number in a script could otherwise ask for a billion elements; the array is built with
    // the maximum length instead.
    smart_ptr<as_array> a = new_array(s, {as_value(1e9)});
    EXPECT_EQ(a->size(), MAX_ARRAY_CONSTRUCT_LENGTH);
}
