/*
 * Checks what a function call sets up and what it leaves behind. Script functions are not run: a
 * test creates an as_s_function::activation, whose constructor chooses the environment and binds
 * this, super, arguments and parameters, and then looks at the locals and registers while it
 * lives. Its destructor undoes the call, so inner blocks mark where a call ends. Native functions
 * that record into globals cover the script method "call", call_method and the depth limit.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScriptTestEnv.h"
#include "as_array.h"
#include "as_function.h"
#include "call_depth.h"

using namespace kxswftest;

namespace
{
const with_stack empty_scope;

// A script function whose body the tests do not run: they look at the
// bindings that a call makes.
smart_ptr<as_s_function> make_function(player* p, const std::vector<const char*>& params, int function2_flags = -1,
                                       int register_count = 0, std::vector<int> registers = {})
{
    smart_ptr<as_s_function> f = new (swf::MEMHINT_DEFAULT) as_s_function(p, nullptr, 0, empty_scope);
    // Parameters beyond the end of registers get register 0, which means they are bound as a local
    // by name.
    for (std::size_t i = 0; i < params.size(); ++i)
        f->add_arg(i < registers.size() ? registers[i] : 0, kx_string(params[i]));
    if (function2_flags >= 0) {
        f->set_is_function2();
        f->set_function2_flags(static_cast<uint16_t>(function2_flags));
        f->set_local_register_count(static_cast<uint8_t>(register_count));
    }
    return f;
}

std::string local(as_environment* env, const char* name)
{
    const int index = env->find_local(kx_string(name), true);
    return index < 0 ? "<none>" : env->m_locals[index].m_value.to_string();
}

// Pushes the arguments last first and gives the index of argument 0.
int push_args(as_environment& env, const std::vector<as_value>& args)
{
    // The test comes before the decrement, so the unsigned index stops at 0 and an empty list
    // pushes nothing. For {A, B} on an empty stack, B goes to index 0 and A to index 1, and 1 is
    // returned.
    for (std::size_t i = args.size(); i-- > 0;)
        env.push(args[i]);
    return env.m_stack.size() - 1;
}

// Shared by the tests that use recording_native. The counter keeps growing until a test resets it,
// while g_args holds the arguments of the latest call.
int g_calls = 0;
as_object* g_called_this = nullptr;
std::vector<std::string> g_args;
void recording_native(const fn_call& fn)
{
    ++g_calls;
    g_called_this = fn.this_object;
    g_args.clear();
    for (int i = 0; i < fn.arg_count; ++i)
        g_args.push_back(fn.arg(i).to_string());
    fn.result->set_string("native result");
}

// Calls itself through call_method until the depth limit refuses.
int g_depth_reached = 0;
void recursing_native(const fn_call& fn)
{
    // The guard counts this level until the function returns. At the limit entered() is false, and
    // returning without another call lets the whole recursion unwind.
    kxswf::call_depth_guard depth;
    if (!depth.entered())
        return;
    if (kxswf::call_depth_guard::depth() > g_depth_reached)
        g_depth_reached = kxswf::call_depth_guard::depth();
    // this_value is both the function to call and its this, so the next level receives the same
    // function again.
    call_method(fn.this_value, fn.env, fn.this_value, 0, 0);
}

// A getter that reads its own property again.
int g_property_getter_calls = 0;
void self_reading_getter(const fn_call& fn)
{
    // Counted before the property is read, so that each nested run is included.
    ++g_property_getter_calls;
    as_value again;
    fn.this_object->get_member(kx_stringi("p"), &again);
    *fn.result = again; // copying the bound property runs the getter
}
} // namespace

TEST(ScriptFunction, ClassCodesAndTexts)
{
    ScriptTestEnv s;
    // A native function may be made without a player.
    smart_ptr<as_c_function> c = new (swf::MEMHINT_DEFAULT) as_c_function(nullptr, recording_native);
    smart_ptr<as_s_function> f = make_function(s.get_player(), {});
    EXPECT_TRUE(c->is(AS_C_FUNCTION) && c->is(AS_FUNCTION) && c->is(AS_OBJECT) && !c->is(AS_S_FUNCTION));
    EXPECT_TRUE(f->is(AS_S_FUNCTION) && f->is(AS_FUNCTION) && !f->is(AS_C_FUNCTION));
    // The address differs from run to run, so only the start of the text is compared: rfind from
    // position 0 can match nowhere else.
    EXPECT_EQ(std::string(c->to_string()).rfind("<function 0x", 0), 0u);
    EXPECT_EQ(f->get_this_ptr(), f.get_ptr());
    as_value val;
    ASSERT_TRUE(f->get_member(kx_stringi("call"), &val));
    EXPECT_TRUE(val.is_function());
    EXPECT_EQ(val.get_flags(), 1);
}

TEST(ScriptFunction, DefineFunctionBindsPassedParametersThisAndSuper)
{
    ScriptTestEnv s;
    as_environment caller(s.get_player());
    // The caller has a local with the name of the function's second parameter, to show what the
    // body sees when that argument is not passed.
    caller.add_local(kx_string("b"), as_value("caller's b"));
    smart_ptr<as_s_function> f = make_function(s.get_player(), {"a", "b"});
    as_object* obj = s.make_object();
    as_object* proto = s.make_object();
    obj->set_proto(proto);

    const int first = push_args(caller, {as_value("A")});
    as_value result;
    const as_value this_value(obj);
    {
        // The plain object brings no environment and the function has no defining clip, so the
        // body works in the caller's.
        as_s_function::activation call(f.get_ptr(), fn_call(&result, this_value, &caller, 1, first));
        as_environment* env = call.env();
        EXPECT_EQ(env, &caller);
        EXPECT_EQ(local(env, "a"), "A");
        EXPECT_EQ(local(env, "b"), "caller's b"); // not passed: not declared
        EXPECT_EQ(env->get_variable(kx_string("this"), empty_scope).to_object(), obj);
        EXPECT_EQ(env->get_variable(kx_string("super"), empty_scope).to_object(), proto);
        EXPECT_EQ(local(env, "arguments"), "<none>");
        env->push(as_value("left behind"));
    }
    EXPECT_EQ(caller.m_locals.size(), 1);
    // The value pushed during the call is gone, but the argument is still there: removing it is
    // left to the caller. Here first is 0 and one entry remains.
    EXPECT_EQ(caller.m_stack.size(), first + 1);
}

TEST(ScriptFunction, ThisFollowsTheObjectsThisReferenceOrTheTarget)
{
    ScriptTestEnv s;
    smart_ptr<as_s_function> f = make_function(s.get_player(), {});
    as_object* instance = s.make_object();
    as_object* proto = s.make_object();
    // The call is made on proto, yet the body must see the instance that proto refers to.
    proto->set_this_ptr(instance);
    as_value result;
    {
        const as_value this_value(proto);
        as_s_function::activation call(f.get_ptr(), fn_call(&result, this_value, &s.movie()->m_env, 0, 0));
        EXPECT_EQ(call.this_object(), instance);
    }
    {
        // With no this at all, the environment's target takes its place and no super is declared.
        const as_value none;
        as_s_function::activation call(f.get_ptr(), fn_call(&result, none, &s.movie()->m_env, 0, 0));
        EXPECT_EQ(call.this_object(), s.movie());
        EXPECT_EQ(local(call.env(), "super"), "<none>");
    }
}

TEST(ScriptFunction, BodyRunsInTheEnvironmentOfItsThisOrOfItsDefiningClip)
{
    ScriptTestEnv s;
    test_clip* placed = s.movie()->add_child("placed", 1);
    test_clip* other = s.movie()->add_child("other", 2);
    as_environment caller(s.get_player());
    as_value result;

    smart_ptr<as_s_function> on_timeline = make_function(s.get_player(), {});
    // A function defined on the root timeline follows the clip it is called on; one defined in a
    // placed clip, as below, stays with that clip whatever its this is.
    on_timeline->set_target(s.movie()); // depth 0
    const as_value other_value(other);
    {
        as_s_function::activation call(on_timeline.get_ptr(), fn_call(&result, other_value, &caller, 0, 0));
        EXPECT_EQ(call.env(), &other->m_env);
    }
    smart_ptr<as_s_function> in_clip = make_function(s.get_player(), {});
    in_clip->set_target(placed);
    {
        as_s_function::activation call(in_clip.get_ptr(), fn_call(&result, other_value, &caller, 0, 0));
        EXPECT_EQ(call.env(), &placed->m_env);
    }
    // Once the defining clip has died the caller's environment serves.
    s.movie()->remove_display_object(placed);
    // Removal takes the clip off the display list and the collection frees it. The function still
    // names it as its target and must notice that it is gone.
    s.collect();
    {
        const as_value none;
        as_s_function::activation call(in_clip.get_ptr(), fn_call(&result, none, &caller, 0, 0));
        EXPECT_EQ(call.env(), &caller);
    }
}

TEST(ScriptFunction, DefineFunction2PreloadsRegistersInFlagOrder)
{
    ScriptTestEnv s;
    as_environment caller(s.get_player());
    as_object* obj = s.make_object();
    const as_value this_value(obj);
    as_value result;

    // Registers are filled from 1 upward, and a value that is not asked for takes no slot: root is
    // in register 3 after this and arguments, but in register 1 when 0x0040 stands alone.
    struct
    {
        int flags;
        std::vector<std::string> registers; // registers 1 and up
    } cases[] = {{0x0001 | 0x0004 | 0x0040, {"this", "arguments", "root"}},
                 {0x0040, {"root"}},
                 {0x0010 | 0x0100, {"super", "global"}},
                 {0x0080 | 0x0001, {"this", "parent"}}};
    for (const auto& c : cases) {
        smart_ptr<as_s_function> f = make_function(s.get_player(), {}, c.flags, 4);
        const int first = push_args(caller, {as_value(1), as_value(2)});
        as_s_function::activation call(f.get_ptr(), fn_call(&result, this_value, &caller, 2, first));
        as_environment* env = call.env();
        for (std::size_t i = 0; i < c.registers.size(); ++i) {
            as_value* reg = env->get_register(static_cast<int>(i) + 1);
            ASSERT_NE(reg, nullptr);
            const std::string& want = c.registers[i];
            if (want == "arguments") {
                // The arguments object is an array, whose text joins its items with commas.
                EXPECT_STREQ(reg->to_string(), "1,2");
            } else if (want == "parent") {
                EXPECT_TRUE(reg->is_undefined()); // a plain caller environment has no _parent
            } else {
                as_object* expected = want == "this"    ? obj
                                      : want == "root"  ? static_cast<as_object*>(s.movie())
                                      : want == "super" ? obj->get_proto()
                                                        : s.global();
                EXPECT_EQ(reg->to_object(), expected) << want;
            }
        }
        // Preloading starts at register 1, so register 0 must stay empty.
        EXPECT_TRUE(env->get_register(0)->is_undefined()) << c.flags;
        // The activation is still alive here. When it ends it fills the stack back to its former
        // size with undefined values, so the next round pushes above those; push_args returns the
        // index from the actual size and stays right.
        caller.m_stack.clear();
    }
}

TEST(ScriptFunction, DefineFunction2ArgumentsAndSuppressionFlags)
{
    ScriptTestEnv s;
    as_environment caller(s.get_player());
    as_value result;
    const as_value none;

    // 0x0008 suppresses the local "arguments" and 0x0002 the local "this". 0x000C is 0x0008 with
    // the preload bit 0x0004, so arguments exists in register 1 but not by name. With neither a
    // this nor a target, "this" reads as "null".
    struct
    {
        int flags;
        const char* arguments_local;
        bool arguments_in_register;
        const char* this_local;
    } cases[] = {{0x0000, "a,b", false, "null"},
                 {0x0008, "<none>", false, "null"},
                 {0x000C, "<none>", true, "null"},
                 {0x0002, "a,b", false, "<none>"}};
    for (const auto& c : cases) {
        // Parameter x goes to register 3, y by name; z is not passed.
        smart_ptr<as_s_function> f = make_function(s.get_player(), {"x", "y", "z"}, c.flags, 3, {3, 0, 0});
        const int first = push_args(caller, {as_value("a"), as_value("b")});
        as_s_function::activation call(f.get_ptr(), fn_call(&result, none, &caller, 2, first));
        as_environment* env = call.env();
        EXPECT_EQ(local(env, "arguments"), c.arguments_local) << c.flags;
        // Register 1 holds an object only if arguments was preloaded; in the other rows it stays
        // undefined.
        EXPECT_EQ(env->get_register(1)->is_object(), c.arguments_in_register) << c.flags;
        EXPECT_EQ(local(env, "this"), c.this_local) << c.flags;
        EXPECT_STREQ(env->get_register(3)->to_string(), "a");
        EXPECT_EQ(local(env, "y"), "b");
        EXPECT_EQ(local(env, "z"), "<none>");
        caller.m_stack.clear();
    }
}

TEST(ScriptFunction, DefineFunction2RegisterNumbersPastTheBlockAreIgnored)
{
    ScriptTestEnv s;
    as_environment caller(s.get_player());
    as_value result;
    const as_value this_value(s.make_object());
    // One register declared, four preloads and a parameter in register 9.
    smart_ptr<as_s_function> f = make_function(s.get_player(), {"p"}, 0x0001 | 0x0004 | 0x0010 | 0x0040, 1, {9});
    const int first = push_args(caller, {as_value(1)});
    {
        as_s_function::activation call(f.get_ptr(), fn_call(&result, this_value, &caller, 1, first));
        // Two entries, registers 0 and 1: the writes that were dropped did not enlarge the block.
        EXPECT_EQ(call.env()->m_local_registers.size(), 2);
        EXPECT_EQ(call.env()->get_register(9), nullptr);
    }
    EXPECT_EQ(caller.m_local_registers.size(), 0);
}

TEST(ScriptFunction, NestedCallsRestoreTheOuterBlockAndLocals)
{
    ScriptTestEnv s;
    as_environment env(s.get_player());
    as_value result;
    const as_value none;
    // The parameter lives in register 1 in both calls, so inner and outer values would collide if
    // the calls shared a block.
    smart_ptr<as_s_function> f = make_function(s.get_player(), {"n"}, 0, 2, {1});
    int first = push_args(env, {as_value("outer")});
    as_s_function::activation outer(f.get_ptr(), fn_call(&result, none, &env, 1, first));
    env.set_local(kx_string("kept"), as_value("outer local"));
    // Counted after "kept" was added, so that the inner call's own locals are the only ones that
    // must vanish.
    const int locals = env.m_locals.size();
    {
        first = push_args(env, {as_value("inner")});
        as_s_function::activation inner(f.get_ptr(), fn_call(&result, none, &env, 1, first));
        EXPECT_STREQ(env.get_register(1)->to_string(), "inner");
        // The inner call has no "kept", so the assignment crosses the barrier and changes the
        // outer call's local.
        env.set_variable(kx_string("kept"), as_value("changed by inner"), empty_scope);
        env.m_stack.clear(); // popped more than it pushed
    }
    EXPECT_STREQ(env.get_register(1)->to_string(), "outer");
    EXPECT_EQ(env.m_locals.size(), locals);
    EXPECT_EQ(local(&env, "kept"), "changed by inner");
    // Two arguments were on the stack when the inner call began. Only the size comes back, not the
    // values, which keeps the outer call's indexes in range.
    ASSERT_EQ(env.m_stack.size(), 2); // filled back to its size
    EXPECT_TRUE(env.m_stack[1].is_undefined());
}

TEST(ScriptFunction, CallRunsWithArgumentZeroAsThisAndPassesTheRest)
{
    ScriptTestEnv s;
    smart_ptr<as_c_function> native = new (swf::MEMHINT_DEFAULT) as_c_function(s.get_player(), recording_native);
    // "call" needs a this reference that leads to the function; a script function refers to itself
    // from the start, and here it is set by hand.
    native->set_this_ptr(native.get_ptr());
    as_object* o = s.make_object();
    as_environment env(s.get_player());
    const as_value func_value(native.get_ptr());

    g_calls = 0;
    // The stack becomes 2, 1, o with o at index 2. "call" takes o as the new this, so the native
    // function sees two arguments beginning with 1.
    const int first = push_args(env, {as_value(o), as_value(1), as_value(2)});
    as_value result;
    as_s_function_call(fn_call(&result, func_value, &env, 3, first));
    EXPECT_EQ(g_calls, 1);
    EXPECT_EQ(g_called_this, o);
    EXPECT_EQ(g_args, (std::vector<std::string>{"1", "2"}));
    EXPECT_STREQ(result.to_string(), "native result");

    // No arguments, no this, or a this of another class: nothing happens.
    as_value untouched;
    as_s_function_call(fn_call(&untouched, func_value, &env, 0, first));
    as_s_function_call(fn_call(&untouched, as_value(), &env, 1, first));
    as_object* plain = s.make_object();
    // plain refers to the native function but is not a function itself, so its class must be
    // checked as well as its reference.
    plain->set_this_ptr(native.get_ptr());
    as_s_function_call(fn_call(&untouched, as_value(plain), &env, 1, first));
    EXPECT_EQ(g_calls, 1);
    EXPECT_TRUE(untouched.is_undefined());
}

TEST(ScriptFunction, CallMethodOnANonFunctionIsUndefined)
{
    ScriptTestEnv s;
    as_environment env(s.get_player());
    EXPECT_TRUE(call_method(as_value(3), &env, as_value(), 0, 0).is_undefined());
    EXPECT_STREQ(call_method(as_value(recording_native), &env, as_value(), 0, 0).to_string(), "native result");
}

TEST(ScriptFunction, RunawayRecursionStopsAtTheDepthLimit)
{
    ScriptTestEnv s;
    as_environment env(s.get_player());
    // Passed as both the method and the this value, which is what the function uses to call itself
    // again.
    const as_value f(recursing_native);
    g_depth_reached = 0;
    call_method(f, &env, f, 0, 0);
    EXPECT_EQ(g_depth_reached, kxswf::MAX_CALL_DEPTH);
    // Each level has to give its count back, otherwise later calls would start closer to the
    // limit.
    EXPECT_EQ(kxswf::call_depth_guard::depth(), 0);

    // A getter that reads its own property ends the same way.
    as_object* obj = s.make_object();
    obj->set_member(kx_stringi("p"), as_value(as_value(self_reading_getter), as_value{}));
    as_value val;
    obj->get_member(kx_stringi("p"), &val);
    // Reset after get_member, which hands over the bound property; the copy in the next line is
    // what runs the getter.
    g_property_getter_calls = 0;
    // The innermost read is refused and gives undefined, which each level passes up to the one
    // above it.
    EXPECT_TRUE(as_value(val).is_undefined());
    EXPECT_EQ(g_property_getter_calls, kxswf::MAX_CALL_DEPTH);
}
