/*
 * Checks how an as_environment finds and assigns variables, splits paths, and keeps locals,
 * registers and its target, together with the URL and file helpers next to it. Tests that need a
 * target use the root movie's m_env; the others build an environment from the player alone, which
 * has no target. Locals, registers and the stack are plain arrays, and the tests look into them
 * directly to see where a value was put. Calls nest by a barrier among the locals and by register
 * blocks, both undone in reverse order.
 */
#include <gtest/gtest.h>

#include <string>

#include "ScriptTestEnv.h"
#include "as_function.h"

using namespace kxswftest;

namespace
{
// An empty scope, so lookups that take it start with the locals.
const with_stack no_scope;

// Serves as a getter below: a native function hands back its value through fn.result.
void forty_two(const fn_call& fn)
{
    fn.result->set_double(42);
}

// Gives the value as text, copied before the temporary value dies. A name that is not found reads
// as "undefined".
std::string var(as_environment& env, const char* name, const with_stack& scope = no_scope)
{
    return env.get_variable(kx_string(name), scope).to_string();
}
} // namespace

TEST(ScriptEnvironment, VariablesResolveInScopeLocalTargetSpecialGlobalOrder)
{
    ScriptTestEnv s;
    as_environment& env = s.movie()->m_env;
    as_object* with_obj = s.make_object();
    with_stack scope;
    scope.push_back(with_stack_entry(with_obj, 100));

    // Each step adds a binding that ranks above the ones already there and reads the name again,
    // so a wrong rank shows up as an older text.
    s.global()->set_member(kx_stringi("v"), as_value("global"));
    EXPECT_EQ(var(env, "v", scope), "global");
    s.movie()->set_member(kx_stringi("v"), as_value("target"));
    EXPECT_EQ(var(env, "v", scope), "target");
    env.add_local(kx_string("v"), as_value("outer local"));
    env.begin_call();
    EXPECT_EQ(var(env, "v", scope), "outer local"); // seen across the barrier
    env.add_local(kx_string("v"), as_value("local"));
    EXPECT_EQ(var(env, "v", scope), "local");
    // "V" matches neither local "v", but members compare without case, so the movie's "v" answers.
    // For the same reason the with-object's "V" answers to "v" below.
    EXPECT_EQ(var(env, "V", scope), "target"); // locals compare with case
    with_obj->set_member(kx_stringi("V"), as_value("with"));
    EXPECT_EQ(var(env, "v", scope), "with");
    EXPECT_EQ(var(env, "nosuch", scope), "undefined");

    // A null scope entry is skipped.
    scope.push_back(with_stack_entry(nullptr, 100));
    EXPECT_EQ(var(env, "v", scope), "with");
}

TEST(ScriptEnvironment, PropertyMembersReadAsTheirGettersValue)
{
    ScriptTestEnv s;
    // A property made of a getter and an empty setter.
    s.movie()->set_member(kx_stringi("p"), as_value(as_value(forty_two), as_value{}));
    const as_value val = s.movie()->m_env.get_variable(kx_string("p"), no_scope);
    // The caller must receive the getter's number, not the property itself.
    EXPECT_TRUE(val.is_number());
    EXPECT_EQ(val.to_number(), 42);
}

TEST(ScriptEnvironment, SpecialNamesComeAfterTheTargetAndLocals)
{
    ScriptTestEnv s;
    as_environment& env = s.movie()->m_env;
    // The special names are written in mixed case on purpose: they are matched without regard to
    // case, unlike locals.
    EXPECT_EQ(env.get_variable(kx_string("THIS"), no_scope).to_object(), s.movie());
    EXPECT_EQ(env.get_variable(kx_string("_ROOT"), no_scope).to_object(), s.movie());
    EXPECT_EQ(env.get_variable(kx_string("_level0"), no_scope).to_object(), s.movie());
    EXPECT_EQ(env.get_variable(kx_string("_Global"), no_scope).to_object(), s.global());

    as_object* other = s.make_object();
    env.begin_call();
    // A local named "this" hides the special name for that exact spelling; "THIS" misses the local
    // and still gives the movie.
    env.set_local(kx_string("this"), as_value(other));
    EXPECT_EQ(env.get_variable(kx_string("this"), no_scope).to_object(), other);
    EXPECT_EQ(env.get_variable(kx_string("THIS"), no_scope).to_object(), s.movie());

    // With no target, "this" is null rather than undefined.
    as_environment detached(s.get_player());
    EXPECT_TRUE(detached.get_variable(kx_string("this"), no_scope).is_null());
}

TEST(ScriptEnvironment, AssignmentsGoToScopeMembersLocalsOrTheTarget)
{
    ScriptTestEnv s;
    as_environment& env = s.movie()->m_env;
    as_object* with_obj = s.make_object();
    with_stack scope;
    scope.push_back(with_stack_entry(with_obj, 100));
    as_value val;

    // The with-object has no member x: the target receives it.
    env.set_variable(kx_string("x"), as_value(1), scope);
    EXPECT_FALSE(with_obj->get_member(kx_stringi("x"), &val));
    ASSERT_TRUE(s.movie()->get_member(kx_stringi("x"), &val));
    EXPECT_EQ(val.to_number(), 1);

    // Once the with-object has its own x, the same assignment stops there: it reads 2, where the
    // movie received 1 before.
    with_obj->set_member(kx_stringi("x"), as_value(0));
    env.set_variable(kx_string("x"), as_value(2), scope);
    with_obj->get_member(kx_stringi("x"), &val);
    EXPECT_EQ(val.to_number(), 2);

    // Inside a call, a caller's local of that name is assigned.
    env.add_local(kx_string("y"), as_value("caller"));
    env.begin_call();
    env.set_variable(kx_string("y"), as_value("callee"), no_scope);
    // Index 0 is the caller's y, below the barrier. It was changed in place, and the target gained
    // no member y.
    EXPECT_STREQ(env.m_locals[0].m_value.to_string(), "callee");
    EXPECT_FALSE(s.movie()->get_member(kx_stringi("y"), &val));

    // Without a target an assignment makes a local.
    as_environment detached(s.get_player());
    detached.set_variable(kx_string("z"), as_value(3), no_scope);
    // The new local is the first entry, so its index is 0; -1 would mean it was not found.
    EXPECT_EQ(detached.find_local(kx_string("z"), false), 0);
}

TEST(ScriptEnvironment, DottedPathsFallBackToTheGlobalObjectOnlyForReading)
{
    ScriptTestEnv s;
    as_environment& env = s.movie()->m_env;
    as_object* a = s.make_object();
    a->set_member(kx_stringi("b"), as_value("global a.b"));
    // Only the global object has an "a"; the movie has none.
    s.global()->set_member(kx_stringi("a"), as_value(a));
    EXPECT_EQ(var(env, "a.b"), "global a.b");
    // The write looks for "a" from the target, finds none and changes nothing. Had it fallen back
    // as reading does, the next line would read "changed".
    env.set_variable(kx_string("a.b"), as_value("changed"), no_scope);
    EXPECT_EQ(var(env, "a.b"), "global a.b");

    test_clip* clip = s.movie()->add_child("clip", 1);
    // The slash form with a colon and the dotted form must lead to the same clip.
    env.set_variable(kx_string("/clip:v"), as_value(5), no_scope);
    env.set_variable(kx_string("clip.w"), as_value(6), no_scope);
    as_value val;
    clip->get_member(kx_stringi("v"), &val);
    EXPECT_EQ(val.to_number(), 5);
    EXPECT_EQ(var(env, "clip.w"), "6");
}

TEST(ScriptEnvironment, ParsePathExamples)
{
    // The last colon splits if there is one, otherwise the last dot: "x:y:z" gives "x:y" and "z",
    // and "a:b.c" keeps its dot in the name. A slash just before the colon is dropped unless it is
    // the whole path, so "/a/b/:x" gives "/a/b" but "/:x" gives "/". Without a separator the
    // result is false and both outputs are empty.
    struct
    {
        const char* text;
        bool split;
        const char* path;
        const char* name;
    } cases[] = {{"/a/b/:x", true, "/a/b", "x"}, {"/:x", true, "/", "x"},
                 {"a.b.c", true, "a.b", "c"},    {"_parent.x", true, "_parent", "x"},
                 {"a:b.c", true, "a", "b.c"},    {"plain", false, "", ""},
                 {":x", true, "", "x"},          {"a.b:c", true, "a.b", "c"},
                 {"x:y:z", true, "x:y", "z"},    {"a/:b.c", true, "a", "b.c"},
                 {"a..b", true, "a.", "b"}};
    for (const auto& c : cases) {
        kx_string path, name;
        EXPECT_EQ(as_environment::parse_path(kx_string(c.text), &path, &name), c.split) << c.text;
        EXPECT_STREQ(path.c_str(), c.path) << c.text;
        EXPECT_STREQ(name.c_str(), c.name) << c.text;
    }
}

TEST(ScriptEnvironment, LocalsAreDeclaredPerCall)
{
    ScriptTestEnv s;
    as_environment env(s.get_player());
    env.add_local(kx_string("caller_only"), as_value(1));
    // The returned value has to be handed to end_call, which uses it to cut the locals back to
    // where they stood.
    const int count = env.begin_call();
    env.declare_local(kx_string("n"));
    // Declaring a name twice in one call adds one entry. The caller's local of the same name does
    // not count as declared, so "caller_only" gets a new entry at index 3.
    env.declare_local(kx_string("n"));
    env.declare_local(kx_string("caller_only"));
    EXPECT_EQ(env.m_locals.size(), 4); // caller's, barrier, n, the new caller_only
    EXPECT_EQ(env.find_local(kx_string("caller_only"), false), 3);
    env.end_call(count);
    EXPECT_EQ(env.m_locals.size(), 1);
    EXPECT_EQ(env.find_local(kx_string("n"), true), -1);
}

TEST(ScriptEnvironment, SetTargetEmptyReturnsUnresolvedKeeps)
{
    ScriptTestEnv s;
    test_clip* a = s.movie()->add_child("a", 1);
    as_environment& env = s.movie()->m_env;
    env.set_target(as_value("a"), s.movie());
    EXPECT_EQ(env.get_target(), a);
    // The failing values are tried while a is the target, not the movie, so a wrong fall back to
    // the second argument would be noticed.
    env.set_target(as_value("nosuch"), s.movie());
    EXPECT_EQ(env.get_target(), a);
    env.set_target(as_value(5), s.movie());
    EXPECT_EQ(env.get_target(), a);
    env.set_target(as_value(s.make_object()), s.movie()); // not a display object
    EXPECT_EQ(env.get_target(), a);
    env.set_target(as_value(""), s.movie());
    EXPECT_EQ(env.get_target(), s.movie());
}

TEST(ScriptEnvironment, RegistersOutsideTheRunningBlockReadNothing)
{
    ScriptTestEnv s;
    as_environment env(s.get_player());
    EXPECT_EQ(env.get_register(0), nullptr);
    env.set_register(0, as_value(1)); // no block: ignored
    // A block of 2 has three entries, for registers 0 to 2, stored in reverse: register 2 at index
    // 0, register 1 at index 1, register 0 at index 2.
    env.push_register_block(2);
    env.set_register(2, as_value("r2"));
    // Registers 3 and -1 lie outside the block. Neither write may grow the array or land on a
    // neighbour, which the next two checks confirm.
    env.set_register(3, as_value("past"));
    env.set_register(-1, as_value("negative"));
    EXPECT_EQ(env.m_local_registers.size(), 3);
    EXPECT_STREQ(env.m_local_registers[0].to_string(), "r2"); // register count is the block's first entry
    EXPECT_EQ(env.get_register(3), nullptr);
    env.push_register_block(0);
    // Register 1 exists in the outer block, but only the running block can be seen.
    EXPECT_EQ(env.get_register(1), nullptr);
    // Blocks are popped last first, each with the count it was pushed with; the outer registers
    // then show again with their values.
    env.pop_register_block(0);
    EXPECT_STREQ(env.get_register(2)->to_string(), "r2");
    env.pop_register_block(2);
    EXPECT_EQ(env.m_local_registers.size(), 0);
}

TEST(ScriptEnvironment, CallFrameArguments)
{
    ScriptTestEnv s;
    as_environment env(s.get_player());
    // Arguments are pushed last first, so argument 0 is on top. With two entries the first
    // argument is at index 1 and argument 1 is below it at index 0.
    env.push(as_value("second"));
    env.push(as_value("first"));
    const as_value this_value;
    const fn_call fn(nullptr, this_value, &env, 2, 1);
    EXPECT_STREQ(fn.arg(0).to_string(), "first");
    EXPECT_STREQ(fn.arg(1).to_string(), "second");
    EXPECT_TRUE(fn.arg(2).is_undefined());
    EXPECT_TRUE(fn.arg(-1).is_undefined());
    // Claims five arguments from index 7 while the stack has two entries; the read has to check
    // the real stack size as well as the argument count.
    const fn_call lying(nullptr, this_value, &env, 5, 7); // beyond the stack
    EXPECT_TRUE(lying.arg(0).is_undefined());
    EXPECT_EQ(fn.get_player(), s.get_player());
}

TEST(ScriptEnvironment, UrlsAndFileTypes)
{
    EXPECT_STREQ(get_full_url(kx_string("dir/"), "/x.swf").c_str(), "/x.swf");
    EXPECT_STREQ(get_full_url(kx_string("dir/"), "C:x.swf").c_str(), "C:x.swf");
    EXPECT_STREQ(get_full_url(kx_string("dir/"), "x.swf").c_str(), "dir/x.swf");
    EXPECT_STREQ(get_full_url(kx_string("dir/"), "").c_str(), "dir/");
    const std::string long_name = std::string(600, 'd') + "/movie.swf";
    // "base/" has 5 characters and the name 600 + 10, so the result must be 615 long: long names
    // are not cut.
    EXPECT_EQ(get_full_url(kx_string("base/"), long_name.c_str()).length(), 5 + 610);

    // The extension decides, without regard to case: 1 for swf, 2 for jpg, 3 for 3ds, 0 for the
    // rest, including a bare ".swf" with no name before it. Two rows put bytes above 0x7f in the
    // name and in the extension.
    struct
    {
        const char* url;
        int type;
    } cases[] = {{"movie.SWF", 1},   {".swf", 0}, {"a.jpg", 2},         {"m.3DS", 3},
                 {"picture.png", 0}, {"", 0},     {"x\xc3\xa9.swf", 1}, {"x.sw\xc3\xa9", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(get_file_type(c.url), c.type) << c.url;

    // A pair of dots is a step up, not a separator, so the search passes over it.
    EXPECT_STREQ(next_slash_or_dot("a..b/c"), "/c");
    EXPECT_STREQ(next_slash_or_dot("a.b"), ".b");
    EXPECT_EQ(next_slash_or_dot("a..b"), nullptr);
}

TEST(ScriptEnvironment, LoadFileUnloadsRefusesAndLoads)
{
    ScriptTestEnv s;
    // The directory does not exist, so even names with a known extension cannot be loaded.
    s.get_player()->set_workdir("no/such/dir/");
    test_clip* a = s.movie()->add_child("a", 1);
    a->add_child("inner", 1);
    as_environment& env = s.movie()->m_env;

    EXPECT_EQ(env.load_file("picture.png", as_value("a")), 0);
    EXPECT_EQ(env.load_file("picture.jpg", as_value("a")), 0);
    EXPECT_EQ(env.load_file("movie.SWF", as_value("a")), 0); // no such file
    EXPECT_EQ(env.load_file("", as_value("nosuch")), 0);
    // Each call returns 0, so the child count is what shows that the refused loads left the clip
    // in place.
    EXPECT_EQ(s.movie()->m_children.size(), 1);

    // Keeps the clip alive after it leaves the movie's display list, because the second half goes
    // on using it.
    smart_ptr<test_clip> hold(a);
    EXPECT_EQ(env.load_file("", as_value("a")), 0);
    EXPECT_EQ(s.movie()->m_children.size(), 0);

    // Without a parent the clip's own display list is emptied.
    a->set_parent(nullptr);
    EXPECT_EQ(a->m_env.load_file("", as_value(a)), 0);
    EXPECT_EQ(a->m_children.size(), 0);
}

TEST(ScriptEnvironment, ClearRefsReleasesTheVictimEverywhere)
{
    ScriptTestEnv s;
    as_object* victim = s.make_object();
    as_object* holder = s.make_object();
    holder->set_member(kx_stringi("v"), as_value(victim));
    as_environment env(s.get_player());
    // The victim is held directly by a register and a local, and one step further away by a member
    // of an object on the stack.
    env.m_global_registers[1] = as_value(victim);
    env.push(as_value(holder));
    env.add_local(kx_string("l"), as_value(victim));
    env.set_target(s.movie());

    as_object_visited visited;
    env.clear_refs(&visited, victim);
    EXPECT_TRUE(env.m_global_registers[1].is_undefined());
    EXPECT_TRUE(env.m_locals[0].m_value.is_undefined());
    as_value val;
    // The holder itself stays on the stack; only its member that led to the victim is emptied.
    holder->get_member(kx_stringi("v"), &val);
    EXPECT_TRUE(val.is_undefined());
    EXPECT_EQ(env.get_target(), s.movie());
    // The target is cleared only when it is the victim itself; the earlier call for another object
    // left it alone.
    env.clear_refs(&visited, s.movie());
    EXPECT_EQ(env.get_target(), nullptr);
}
