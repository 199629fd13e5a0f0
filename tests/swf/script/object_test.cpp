/*
 * Checks how as_object stores, finds and guards its members, and what it does with watches,
 * properties, prototype chains, target paths and events. The native callbacks at the top stand in
 * for script functions: they write their arguments, this or a call count into globals, which a
 * test reads after the operation that should have triggered them. Those globals outlive a test, so
 * counters are reset before use. Lookups that could loop through prototypes or call themselves
 * again are run to show that they end. The last tests cover the tables that map standard member
 * names to numbers and built-in method names to functions.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScriptTestEnv.h"
#include "as_function.h"
#include "call_depth.h"
#include "event_id.h"
#include "standard_members.h"

using namespace kxswftest;

namespace
{
// Returns the names of the visible members. A new environment is used so that its stack holds
// nothing but what enumerate pushes, read here from the bottom up.
std::vector<std::string> enumerated(as_object* obj)
{
    as_environment env(obj->get_player());
    obj->enumerate(&env);
    std::vector<std::string> names;
    for (int i = 0; i < env.m_stack.size(); ++i)
        names.push_back(env.m_stack[i].to_string());
    return names;
}

// Watch callbacks: one returns nothing, one returns the new value (argument
// 2); both record their arguments.
std::vector<std::string> g_watch_args;
void watch_returning_nothing(const fn_call& fn)
{
    // Only the arguments of the latest call are kept: the member's name, its old value, the new
    // value and the user value given to watch().
    g_watch_args.clear();
    for (int i = 0; i < fn.arg_count; ++i)
        g_watch_args.push_back(fn.arg(i).to_string());
}
void watch_keeping_value(const fn_call& fn)
{
    // Reuses the other callback for the recording, then returns the new value so that the
    // assignment goes through.
    watch_returning_nothing(fn);
    *fn.result = fn.arg(2);
}

// The this of the last callback. It is only compared with other pointers, never followed.
as_object* g_this = nullptr;
void getter_of_this(const fn_call& fn)
{
    g_this = fn.this_object;
    fn.result->set_string("got");
}
as_value g_set_value;
void setter_of_this(const fn_call& fn)
{
    g_this = fn.this_object;
    g_set_value = fn.arg(0);
}

class notifying_object : public as_object
{
public:
    using as_object::as_object;
    // Records the name in the spelling of the assignment together with the value passed on, which
    // can differ from what is stored when the member is read-only.
    void notify_set_member(const kx_stringi& name, const as_value& val) override
    {
        notified.push_back(std::string(name.c_str()) + "=" + val.to_string());
    }
    std::vector<std::string> notified;
};

// A watch callback that assigns the watched member again.
int g_watch_depth = 0;
// Has no end condition of its own: the assignment inside triggers the watch again, so the nesting
// stops only where the call depth limit refuses another call.
void rewatching(const fn_call& fn)
{
    ++g_watch_depth;
    fn.this_object->set_member(kx_stringi("w"), fn.arg(2));
    *fn.result = fn.arg(2);
}

int g_handler_calls = 0;
void on_press_handler(const fn_call& fn)
{
    ++g_handler_calls;
    g_this = fn.this_object;
}
} // namespace

TEST(ScriptObject, MemberNamesIgnoreCaseAndKeepTheirFirstSpelling)
{
    ScriptTestEnv s;
    as_object* obj = s.make_object();
    obj->set_member(kx_stringi("Foo"), as_value(1));
    obj->set_member(kx_stringi("FOO"), as_value(2));
    as_value val;
    ASSERT_TRUE(obj->get_member(kx_stringi("foo"), &val));
    EXPECT_EQ(val.to_number(), 2);
    // The second assignment replaced the value but not the key, so the name is still listed as
    // "Foo".
    EXPECT_EQ(enumerated(obj), std::vector<std::string>{"Foo"});
}

TEST(ScriptObject, ObjectMethodsShadowOwnMembers)
{
    ScriptTestEnv s;
    as_object* obj = s.make_object();
    // The assignment does not hide the method: a lookup of this name still yields the built-in
    // function and not the 5.
    obj->set_member(kx_stringi("watch"), as_value(5));
    as_value val;
    ASSERT_TRUE(obj->get_member(kx_stringi("WATCH"), &val));
    EXPECT_TRUE(val.is_function());
}

TEST(ScriptObject, BuiltinMembersAreHiddenUntilAScriptAssigns)
{
    ScriptTestEnv s;
    as_object* obj = s.make_object();
    as_value method(1);
    obj->builtin_member(kx_stringi("m"), method);
    EXPECT_EQ(method.get_flags(), 1); // the caller's value carries the flag
    EXPECT_TRUE(enumerated(obj).empty());
    // The assigned value has no flags, and flags are replaced along with the value, so the hidden
    // mark disappears and the member is enumerated.
    obj->set_member(kx_stringi("m"), as_value(2));
    EXPECT_EQ(enumerated(obj), std::vector<std::string>{"m"});
}

TEST(ScriptObject, ReadOnlyMemberStillRunsWatchAndNotify)
{
    ScriptTestEnv s;
    notifying_object* obj = new (swf::MEMHINT_DEFAULT) notifying_object(s.get_player());
    as_value fixed(1);
    fixed.set_flags(as_value::READ_ONLY);
    // The flag is stored together with the value, so this first assignment succeeds and later ones
    // are held off.
    obj->set_member(kx_stringi("v"), fixed);
    smart_ptr<as_c_function> cb = new (swf::MEMHINT_DEFAULT) as_c_function(nullptr, watch_keeping_value);
    ASSERT_TRUE(obj->watch(kx_string("V"), cb.get_ptr(), as_value("user")));
    // Drops what the assignment during the setup recorded, leaving just the one under test.
    obj->notified.clear();

    // The call reports success even though the stored 1 stays. The callback still receives the old
    // value 1 and the new value 2, and the notification carries the 2.
    EXPECT_TRUE(obj->set_member(kx_stringi("v"), as_value(2)));
    as_value val;
    obj->get_member(kx_stringi("v"), &val);
    EXPECT_EQ(val.to_number(), 1);
    EXPECT_EQ(g_watch_args, (std::vector<std::string>{"v", "1", "2", "user"}));
    EXPECT_EQ(obj->notified, std::vector<std::string>{"v=2"});
}

TEST(ScriptObject, WatchResultBecomesTheStoredValue)
{
    ScriptTestEnv s;
    as_object* obj = s.make_object();
    smart_ptr<as_c_function> none = new (swf::MEMHINT_DEFAULT) as_c_function(nullptr, watch_returning_nothing);
    smart_ptr<as_c_function> keep = new (swf::MEMHINT_DEFAULT) as_c_function(nullptr, watch_keeping_value);
    as_value val;

    obj->watch(kx_string("a"), none.get_ptr(), as_value());
    obj->set_member(kx_stringi("a"), as_value(3));
    obj->get_member(kx_stringi("a"), &val);
    // The callback set no result, so undefined is stored and the assigned 3 is lost. A watch
    // callback has to return the value it wants kept.
    EXPECT_TRUE(val.is_undefined());
    EXPECT_EQ(g_watch_args[1], "undefined"); // no old value

    // A second watch on the same name replaces the first one; otherwise the 4 would be lost as the
    // 3 was.
    obj->watch(kx_string("a"), keep.get_ptr(), as_value());
    obj->set_member(kx_stringi("a"), as_value(4));
    obj->get_member(kx_stringi("a"), &val);
    EXPECT_EQ(val.to_number(), 4);

    // Names are matched without regard to case here too, so "A" removes the watch on "a" and the
    // next call finds nothing left to remove.
    EXPECT_TRUE(obj->unwatch(kx_string("A")));
    EXPECT_FALSE(obj->unwatch(kx_string("a")));
    EXPECT_FALSE(obj->watch(kx_string("b"), nullptr, as_value()));
}

TEST(ScriptObject, WatchCallbackAssigningItsMemberStopsAtTheDepthLimit)
{
    ScriptTestEnv s;
    as_object* obj = s.make_object();
    obj->watch(kx_string("w"), new (swf::MEMHINT_DEFAULT) as_c_function(nullptr, rewatching), as_value());
    g_watch_depth = 0;
    obj->set_member(kx_stringi("w"), as_value(1));
    // The callback runs exactly as often as the limit allows. Each level hands on and returns the
    // value it was given, so the member ends up as 1 after the levels unwind.
    EXPECT_EQ(g_watch_depth, kxswf::MAX_CALL_DEPTH);
    as_value val;
    obj->get_member(kx_stringi("w"), &val);
    EXPECT_EQ(val.to_number(), 1);
}

TEST(ScriptObject, WatchKeepsItsCallbackAlive)
{
    ScriptTestEnv s;
    as_object* obj = s.make_object();
    // The test keeps no pointer to the function, so the watch itself must hold it until the
    // assignment below calls it.
    obj->watch(kx_string("a"), new (swf::MEMHINT_DEFAULT) as_c_function(nullptr, watch_keeping_value), as_value());
    obj->set_member(kx_stringi("a"), as_value("x"));
    EXPECT_EQ(g_watch_args[0], "a");
}

TEST(ScriptObject, InheritedPropertySeesTheAskingObjectAsThis)
{
    ScriptTestEnv s;
    as_object* proto = s.make_object();
    as_object* obj = s.make_object();
    obj->set_proto(proto);
    // A value built from two function values is a property: the first is the getter, the second
    // the setter.
    proto->set_member(kx_stringi("p"), as_value(as_value(getter_of_this), as_value(setter_of_this)));

    as_value val;
    ASSERT_TRUE(obj->get_member(kx_stringi("p"), &val));
    EXPECT_TRUE(val.is_property());
    // The lookup finds the property on proto but binds it to obj, so the getter can work on the
    // members of the object that was asked.
    EXPECT_EQ(val.get_property_target(), obj);
    // Cleared so that the match below can only come from the getter call made by to_string.
    g_this = nullptr;
    EXPECT_STREQ(val.to_string(), "got");
    EXPECT_EQ(g_this, obj);

    // Assignment goes to the setter with the assigned-to object and stores
    // nothing of its own.
    obj->set_member(kx_stringi("p"), as_value(9));
    EXPECT_EQ(g_this, obj);
    EXPECT_EQ(g_set_value.to_number(), 9);
    // Had the assignment created a member in obj, it would hide the inherited property from then
    // on.
    EXPECT_EQ(obj->get_members().size(), 0);
    g_set_value = as_value();
}

TEST(ScriptObject, PrototypeIsKeptOutsideTheMembers)
{
    ScriptTestEnv s;
    smart_ptr<as_c_function> f = new (swf::MEMHINT_DEFAULT) as_c_function(s.get_player(), getter_of_this);
    as_value val;
    ASSERT_TRUE(f->get_member(kx_stringi("Prototype"), &val));
    // The prototype is found under any spelling, yet the function's member list stays empty, so
    // enumerating or copying members does not meet it.
    EXPECT_NE(val.to_object(), nullptr);
    EXPECT_EQ(f->get_members().size(), 0);

    // On a plain object the lookup also succeeds, but with an undefined value; the return value
    // alone does not tell whether a prototype exists.
    ASSERT_TRUE(s.make_object()->get_member(kx_stringi("prototype"), &val));
    EXPECT_TRUE(val.is_undefined());
}

TEST(ScriptObject, CreateProtoCopiesTheConstructorsPrototypeMembers)
{
    ScriptTestEnv s;
    smart_ptr<as_c_function> ctor = new (swf::MEMHINT_DEFAULT) as_c_function(s.get_player(), getter_of_this);
    as_value proto_value;
    ctor->get_member(kx_stringi("prototype"), &proto_value);
    proto_value.to_object()->set_member(kx_stringi("shared"), as_value(7));

    as_object* obj = s.make_object();
    // Set before create_proto, because the new prototype object takes over this pointer from obj.
    obj->set_this_ptr(obj);
    as_object* proto = obj->create_proto(as_value(ctor.get_ptr()));
    EXPECT_EQ(obj->get_proto(), proto);
    EXPECT_EQ(proto->get_this_ptr(), obj);
    as_value val;
    // Reads the object's own member table and not the prototype chain, so it shows that the 7 was
    // copied into obj.
    ASSERT_TRUE(obj->get_members().get(kx_stringi("shared"), &val));
    EXPECT_EQ(val.to_number(), 7);
    EXPECT_TRUE(obj->get_ctor(&val));
    EXPECT_EQ(val.to_object(), ctor.get_ptr());
    EXPECT_TRUE(obj->is_instance_of(ctor.get_ptr()));

    smart_ptr<as_c_function> other = new (swf::MEMHINT_DEFAULT) as_c_function(s.get_player(), setter_of_this);
    EXPECT_FALSE(obj->is_instance_of(other.get_ptr()));
}

TEST(ScriptObject, InstanceofFollowsThePrototypeLinks)
{
    ScriptTestEnv s;
    smart_ptr<as_c_function> base = new (swf::MEMHINT_DEFAULT) as_c_function(nullptr, getter_of_this);
    as_object* parent = s.make_object();
    parent->set_ctor(as_value(base.get_ptr()));
    as_object* child = s.make_object();
    // With no usable constructor of its own, child can match base only through its prototype,
    // parent.
    child->set_ctor(as_value(5)); // not a function: counts as Object
    child->set_proto(parent);
    EXPECT_TRUE(child->is_instance_of(base.get_ptr()));

    // A prototype chain that loops ends the search.
    parent->set_proto(child);
    smart_ptr<as_c_function> unrelated = new (swf::MEMHINT_DEFAULT) as_c_function(nullptr, setter_of_this);
    EXPECT_FALSE(child->is_instance_of(unrelated.get_ptr()));
    // Undoes the loop, so that the two objects no longer refer to each other.
    parent->set_proto(nullptr);
}

TEST(ScriptObject, LoopingPrototypeChainEndsALookup)
{
    ScriptTestEnv s;
    as_object* a = s.make_object();
    as_object* b = s.make_object();
    a->set_proto(b);
    b->set_proto(a);
    as_value val;
    // The name is in neither object, so a lookup that simply followed the links would go from a to
    // b and back without end.
    EXPECT_FALSE(a->get_member(kx_stringi("missing"), &val));
    b->set_proto(nullptr);
}

TEST(ScriptObject, FindTargetResolvesPaths)
{
    ScriptTestEnv s;
    test_clip* a = s.movie()->add_child("a", 1);
    test_clip* b = a->add_child("b", 1);
    as_object* bc = s.make_object();
    // A name with a dot in it. In "/a/b.c" the last part is looked up as one name and finds this
    // object, while in "/a.b" the dot separates a from b.
    a->set_member(kx_stringi("b.c"), as_value(bc));
    as_object* dots = s.make_object();
    a->set_member(kx_stringi(".."), as_value(dots));

    struct
    {
        const char* path;
        as_object* expected;
    } cases[] = {{"/", s.movie()},
                 {"", b},
                 {"/a", a},
                 {"/a/b", b},
                 {"/a.b", b},
                 {"/a/b.c", bc},
                 {"/a/..", s.movie()},
                 {"/nosuch", nullptr},
                 {"/a/x/b", nullptr},
                 {"//", nullptr},
                 {"/a/", nullptr},
                 {"/a.", nullptr}};
    for (const auto& c : cases) {
        // The empty path starts from b, because from the movie its result could not be told apart
        // from that of "/".
        as_object* from = c.path[0] ? static_cast<as_object*>(s.movie()) : b;
        EXPECT_EQ(from->find_target(as_value(c.path)), c.expected) << '"' << c.path << '"';
    }
    // ".." of a display object is its parent, whatever member of that name it holds.
    EXPECT_EQ(a->find_target(as_value("..")), s.movie());
    EXPECT_EQ(s.movie()->find_target(as_value("a.b")), b);
    // A value that already is an object is returned as it is; a number is neither object nor path
    // and gives null.
    EXPECT_EQ(s.movie()->find_target(as_value(bc)), bc);
    EXPECT_EQ(s.movie()->find_target(as_value(3)), nullptr);

    // Builds a path of 10001 characters. The movie has an a, but that a contains no further a, so
    // the result must be null despite the length.
    std::string deep = "/";
    for (int i = 0; i < 5000; ++i)
        deep += "a/";
    EXPECT_EQ(s.movie()->find_target(as_value(deep.c_str())), nullptr);
}

TEST(ScriptObject, OnEventCallsTheNamedHandlerWithThis)
{
    ScriptTestEnv s;
    as_object* obj = s.make_object();
    // Without a handler the event is reported as not handled. Afterwards "onpress" is enough, as
    // the handler name is looked up without regard to case.
    EXPECT_FALSE(obj->on_event(event_id(event_id::PRESS)));
    obj->set_member(kx_stringi("onpress"), as_value(on_press_handler));
    g_handler_calls = 0;
    EXPECT_TRUE(obj->on_event(event_id(event_id::PRESS)));
    EXPECT_EQ(g_handler_calls, 1);
    EXPECT_EQ(g_this, obj);
    EXPECT_FALSE(obj->on_event(event_id(200)));
}

TEST(ScriptObject, CopyToGoesThroughTheTargetsSetMember)
{
    ScriptTestEnv s;
    as_object* from = s.make_object();
    as_object* to = s.make_object();
    from->set_member(kx_stringi("x"), as_value(1));
    as_value hidden(2);
    from->builtin_member(kx_stringi("h"), hidden);
    as_value fixed(3);
    fixed.set_flags(as_value::READ_ONLY);
    // The target's x is read-only, so the copy must leave the 3 in place. Writing straight into
    // its member table would have replaced it with the 1.
    to->set_member(kx_stringi("x"), fixed);
    from->copy_to(to);
    // A null target is accepted and nothing is copied.
    from->copy_to(nullptr);
    as_value val;
    to->get_member(kx_stringi("x"), &val);
    EXPECT_EQ(val.to_number(), 3);
    to->get_member(kx_stringi("h"), &val);
    // The hidden mark travels with the value, so a built-in member stays out of enumeration in the
    // copy.
    EXPECT_EQ(val.get_flags(), 1);
}

TEST(ScriptObject, DumpListsMembersAndThePrototypeChain)
{
    ScriptTestEnv s;
    as_object* proto = s.make_object();
    as_object* obj = s.make_object();
    obj->set_proto(proto);
    obj->set_member(kx_stringi("n"), as_value(1.5));
    obj->set_member(kx_stringi("o"), as_value(s.make_object()));
    obj->set_member(kx_stringi("f"), as_value(on_press_handler));
    // The property must appear as a kind of value and not as the result of its getter.
    obj->set_member(kx_stringi("p"), as_value(as_value(on_press_handler), as_value{}));
    proto->set_member(kx_stringi("inherited"), as_value("yes"));
    testing::internal::CaptureStdout();
    obj->dump();
    const std::string out = testing::internal::GetCapturedStdout();
    // The addresses differ from run to run, so the checks look for fixed fragments around them and
    // not for the whole text.
    EXPECT_NE(out.find("  *** object 0x"), std::string::npos);
    EXPECT_NE(out.find("  n: 1.5\n"), std::string::npos);
    EXPECT_NE(out.find("  o: <as_object 0x"), std::string::npos);
    EXPECT_NE(out.find("  f: <as_c_function 0x"), std::string::npos);
    EXPECT_NE(out.find("  p: <property>\n"), std::string::npos);
    EXPECT_NE(out.find("    inherited: yes\n"), std::string::npos); // the prototype, indented further
}

TEST(ScriptObject, StandardMemberNumbers)
{
    struct
    {
        const char* name;
        // Case is ignored, but the whole name must match: "_xx" and "backgroundColors" extend
        // known names by a letter and give -1, as does the empty name. In "4ext" the '4' (52) lies
        // 32 below 'T' (84), the same step as from 'T' to 't', so folding case must leave digits
        // alone.
        int expected;
    } cases[] = {{"_x", 0},
                 {"_X", 0},
                 {"this", 33},
                 {"THIS", 33},
                 {".", 35},
                 {"..", 36},
                 {"_root", 34},
                 {"_level0", 37},
                 {"_global", 38},
                 {"enabled", 39},
                 {"_this", 32},
                 {"_ymouse", 20},
                 {"", -1},
                 {"nosuch", -1},
                 {"BACKGROUNDCOLOR", 31},
                 {"backgroundColors", -1},
                 {"HtmlText", 23},
                 {"WordWrap", 29},
                 {"Type", 30},
                 {"_xx", -1},
                 {"_Framesloaded", 12},
                 {"4ext", -1}};
    for (const auto& c : cases)
        EXPECT_EQ(get_standard_member(kx_stringi(c.name)), c.expected) << c.name;
}

TEST(ScriptObject, MethodTablesLiveWithThePlayers)
{
    {
        // The inner block destroys the environment and its player before the checks that follow.
        ScriptTestEnv s;
        // A null result pointer just asks whether the name exists.
        EXPECT_TRUE(get_builtin(BUILTIN_OBJECT_METHOD, kx_stringi("ADDPROPERTY"), nullptr));
        EXPECT_FALSE(get_builtin(BUILTIN_OBJECT_METHOD, kx_stringi("play"), nullptr));
        EXPECT_TRUE(get_builtin(BUILTIN_STRING_METHOD, kx_stringi("substr"), nullptr));
    }
    // Other players may still be alive in the process, and the tables stay as long as one is. Only
    // with none left can the empty state be checked, and then that a new player fills the tables
    // again.
    if (player::get_player_count() == 0) {
        EXPECT_FALSE(get_builtin(BUILTIN_OBJECT_METHOD, kx_stringi("watch"), nullptr));
        ScriptTestEnv again;
        EXPECT_TRUE(get_builtin(BUILTIN_OBJECT_METHOD, kx_stringi("watch"), nullptr));
    }
}
