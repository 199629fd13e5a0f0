// Object methods, the global functions and timers, AsBroadcaster, Key,
// Selection, Sound, NetConnection, the flash packages, TextFormat and the
// unreachable XMLSocket.
#include <string>
#include <vector>

#include "../player/player_test_support.h"
#include "lib/swfwriter/SwfWriter.h"
#include "as_key.h"
#include "as_sound.h"
#include "as_timer.h"
#include "as_flash.h"
#include "builtins_support.h"
#include "event_id.h"
#include "kxswf_log.h"
#include "movie_def_impl.h"
#include "sound_handler.h"
#include "sound_sample.h"

using namespace kxswftest;
using player_test::MemoryFiles;

namespace
{
// What the recording natives saw, call by call.
std::vector<std::string> g_calls;

// Notes whether this was an object, then the arguments as text. It sets no result, so the caller
// gets undefined, which the watch test relies on.
void record(const fn_call& fn)
{
    std::string line = fn.this_object ? "this" : "no-this";
    for (int i = 0; i < fn.arg_count; ++i)
        line += std::string(" ") + fn.arg(i).to_string();
    g_calls.push_back(line);
}

// Used as a getter: the fixed number is easy to recognize, and the logged call shows when the
// getter ran.
void answer_42(const fn_call& fn)
{
    record(fn);
    fn.result->set_double(42);
}

// Returns its third argument, the new value, as a watch that changes nothing.
void pass_new_value(const fn_call& fn)
{
    // A watch callback gets name, old value, new value and user value, so index 2 is the new one.
    record(fn);
    *fn.result = fn.arg(2);
}

// Holds the error texts that reach the log sink, line ends included, so expected texts must end in
// "\n".
std::vector<std::string> g_errors;
void record_log(bool error, const char* text)
{
    if (error)
        g_errors.push_back(text);
}

// A clip whose movie definition is given, so that exports and the movie's
// version are found through it.
class movie_clip : public test_clip
{
public:
    movie_clip(player* p, movie_definition* def) : test_clip(p), m_def(def) {}
    movie_definition* get_movie_definition() override { return m_def; }
    // A bare pointer that the clip doesn't own; the definition has to outlive the clip.
    movie_definition* m_def;
};

// Empties both records before a test and sends the player's log to record_log while it runs. The
// sink is global, so TearDown has to take it out again, or it would go on recording for whatever
// runs next in the same program.
class Objects : public Builtins
{
protected:
    void SetUp() override
    {
        g_calls.clear();
        g_errors.clear();
        set_log_sink(record_log);
    }
    void TearDown() override { set_log_sink(nullptr); }

    as_value object() { return as_value(m_env.make_object()); }
    as_value obj_method(const as_value& o, const char* name, const std::vector<as_value>& args)
    {
        return method(o, name, args);
    }
    // A movie definition of the given SWF version read from memory.
    movie_def_impl* movie_of_version(int version)
    {
        // The version has to come from a real file header, so a one-frame movie is written to
        // memory and loaded by the player. The name carries the version, so the movies for 5 and 8
        // never share one.
        swfwriter::Movie m;
        m.version = version;
        m.show_frame();
        MemoryFiles& files = MemoryFiles::reset();
        const std::string name = "v" + std::to_string(version) + ".swf";
        files.files[name] = m.fws();
        return static_cast<movie_def_impl*>(m_env.get_player()->create_movie(name.c_str()));
    }
    // Counts what enumerate leaves on the stack of a fresh environment, one entry per member.
    // Hidden members aren't pushed, so 0 doesn't mean that the object is empty.
    static int visible_members(as_object* o)
    {
        as_environment e(o->get_player());
        o->enumerate(&e);
        return e.m_stack.size();
    }
};

TEST_F(Objects, AddPropertyHasOwnPropertyAndTheirArgumentCounts)
{
    const as_value o = object();
    // Exactly three arguments are accepted: two and four are refused. An undefined third one makes
    // a property without a setter.
    EXPECT_FALSE(method(o, "addProperty", {"p", as_value(answer_42)}).to_bool());
    EXPECT_FALSE(method(o, "addProperty", {"p", as_value(answer_42), as_value(), 1}).to_bool());
    EXPECT_TRUE(method(o, "ADDPROPERTY", {"p", as_value(answer_42), as_value()}).to_bool());
    EXPECT_EQ(member(o, "p").to_number(), 42);
    o.to_object()->set_member(kx_stringi("p"), as_value(7)); // no setter: nothing happens
    EXPECT_EQ(member(o, "p").to_number(), 42);
    // The property can be read but doesn't show up in enumeration.
    EXPECT_EQ(visible_members(o.to_object()), 0);

    // A second addProperty is routed to the first one's setter.
    g_calls.clear();
    method(o, "addProperty", {"q", as_value(answer_42), as_value(record)});
    method(o, "addProperty", {"q", as_value(answer_42), as_value()});
    // Both natives record their calls, so a single line shows that the setter ran once and the
    // getter not at all.
    ASSERT_EQ(g_calls.size(), 1u);
    // Finding "this " at position 0 is a test for the start of the line; the value passed to the
    // setter is left open.
    EXPECT_EQ(g_calls[0].rfind("this ", 0), 0u);

    as_object* child = m_env.make_object();
    child->set_proto(o.to_object());
    const as_value c(child);
    // The child sees p only through its prototype, and such members don't count as its own.
    EXPECT_FALSE(method(c, "hasOwnProperty", {"p"}).to_bool());
    EXPECT_FALSE(method(c, "hasOwnProperty", {"prototype"}).to_bool());
    EXPECT_TRUE(method(o, "hasOwnProperty", {"P"}).to_bool()); // hidden still counts
    EXPECT_FALSE(method(o, "hasOwnProperty", {"p", 2}).to_bool());
    // A this of no object: false, nothing changes.
    EXPECT_FALSE(call(member(o, "hasOwnProperty"), as_value(5), {"p"}).to_bool());
}

TEST_F(Objects, WatchCallsBackWithNameOldNewAndUserValue)
{
    const as_value o = object();
    o.to_object()->set_member(kx_stringi("w"), as_value(1));
    // A name alone isn't enough, and a number isn't accepted as the callback.
    EXPECT_FALSE(method(o, "watch", {"w"}).to_bool());
    EXPECT_FALSE(method(o, "watch", {"w", 5}).to_bool());
    // The watch is set on "W" and fires for "w", so names match whatever their case.
    EXPECT_TRUE(method(o, "watch", {"W", as_value(record), "user"}).to_bool());
    o.to_object()->set_member(kx_stringi("w"), as_value(2));
    ASSERT_EQ(g_calls.size(), 1u);
    EXPECT_EQ(g_calls[0], "this w 1 2 user");
    EXPECT_TRUE(member(o, "w").is_undefined()); // the callback returned nothing

    // A second watch on a name replaces the first. What the callback returns is what gets stored,
    // so now the assigned 3 arrives.
    EXPECT_TRUE(method(o, "watch", {"w", as_value(pass_new_value)}).to_bool());
    o.to_object()->set_member(kx_stringi("w"), as_value(3));
    EXPECT_EQ(member(o, "w").to_number(), 3);
    // One unwatch is enough after two watch calls, since a name has a single watch; the next call
    // finds nothing and gives false.
    EXPECT_TRUE(method(o, "unwatch", {"w"}).to_bool());
    EXPECT_FALSE(method(o, "unwatch", {"w"}).to_bool());
    EXPECT_FALSE(method(o, "unwatch", {"never"}).to_bool());
}

TEST_F(Objects, WatchKeepsItsCallbackAlive)
{
    const as_value o = object();
    {
        // The inner block drops the test's own hold on the function before the assignment, so only
        // the watch can still be keeping it.
        const as_value callback(pass_new_value); // a function of no player
        method(o, "watch", {"k", callback});
    }
    o.to_object()->set_member(kx_stringi("k"), as_value(9)); // the callback still exists
    EXPECT_EQ(g_calls.size(), 1u);
    EXPECT_EQ(member(o, "k").to_number(), 9);
}

TEST_F(Objects, ObjectMakesFreshObjectsThatAreInstancesOfIt)
{
    // The arguments have no effect: the new object has no visible members even with two of them.
    const as_value a = make("Object", {1, 2});
    const as_value b = make("Object");
    ASSERT_TRUE(a.to_object() && b.to_object());
    EXPECT_NE(a.to_object(), b.to_object());
    EXPECT_EQ(visible_members(a.to_object()), 0);
    const as_function* ctor = global("Object").to_function();
    EXPECT_TRUE(a.is_instance_of(ctor));
    // Plain values count as instances too: 1 is one of Object and of Number, but not of String.
    EXPECT_TRUE(as_value(true).is_instance_of(ctor));
    EXPECT_TRUE(as_value(1).is_instance_of(ctor));
    EXPECT_TRUE(as_value("s").is_instance_of(ctor));
    EXPECT_TRUE(as_value(1).is_instance_of(global("Number").to_function()));
    EXPECT_FALSE(as_value(1).is_instance_of(global("String").to_function()));
}

TEST_F(Objects, RegisterClassFindsExportedSymbols)
{
    movie_def_impl* def = movie_of_version(8);
    ASSERT_NE(def, nullptr);
    // A sound sample serves as the symbol here, as the lookup goes by the exported name.
    smart_ptr<character_def> symbol = new (swf::MEMHINT_DEFAULT) sound_sample(m_env.get_player());
    def->export_resource(kx_string("Ball"), symbol.get_ptr());
    smart_ptr<movie_clip> clip = new (swf::MEMHINT_DEFAULT) movie_clip(m_env.get_player(), def);
    clip->set_parent(m_env.movie());
    // Exports are found through the clip that the environment belongs to, so the calls must run in
    // this clip's environment and not in the fixture's.
    as_environment& e = clip->m_env;
    const as_value o = object();
    const as_value register_class = member(o, "registerClass");
    auto call_in = [&](const std::vector<as_value>& args) {
        // The stack height is noted before the arguments go on, last first, and restored
        // afterwards, so each call leaves the stack as it was.
        const int base = e.m_stack.size();
        for (int i = static_cast<int>(args.size()) - 1; i >= 0; --i)
            e.push(args[i]);
        const as_value r = call_method(register_class, &e, o, static_cast<int>(args.size()), e.m_stack.size() - 1);
        e.m_stack.resize(base);
        return r;
    };
    const as_value ctor(record);
    // The first three calls are refused for their arguments: no constructor, one argument too
    // many, and a number in place of a function. The fourth has good arguments but names nothing
    // exported, which is also logged.
    EXPECT_FALSE(call_in({"Ball"}).to_bool());
    EXPECT_FALSE(call_in({"Ball", ctor, 1}).to_bool());
    EXPECT_FALSE(call_in({"Ball", 5}).to_bool());
    EXPECT_FALSE(call_in({"Missing", ctor}).to_bool());
    ASSERT_FALSE(g_errors.empty());
    EXPECT_EQ(g_errors.back(), "can't find exported resource 'Missing'\n");
    // Exported names match whatever their case: "Ball" is found as "BALL".
    EXPECT_TRUE(call_in({"BALL", ctor}).to_bool());
}

TEST_F(Objects, AddEventListenerRegistersNothingAndNeverFails)
{
    const as_value o = object();
    EXPECT_TRUE(method(o, "addEventListener", {"click", as_value(record)}).is_undefined());
    // With a number in place of the global flash object the method still returns quietly, so it
    // doesn't depend on that package being intact.
    m_env.global()->set_member(kx_stringi("flash"), as_value(5));
    EXPECT_TRUE(method(o, "addEventListener", {"click", as_value(record)}).is_undefined());
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(Objects, AssetPropFlagsMasksAndVersions)
{
    struct Case
    {
        int version;
        std::vector<as_value> args; // after the object; "list" stands for the name list
        int32_t flags_a, flags_b;   // of members a and b, both starting at 6
    };
    // The flags start at 6, binary 110. After the name list come the bits to set and the bits to
    // clear, so 1 and 4 turn 110 into 011, which is 3. An undefined name list means all members.
    const Case cases[] = {
        {8, {as_value(), 0, 0}, 7, 7},                // both masks 0: hide all
        {5, {as_value(), 0}, 0, 0},                   // three arguments in version 5 clear all
        {6, {as_value(), 0}, 7, 7},                   // ... and in later versions hide all
        {8, {"list", 9, 0}, 7, 6},                    // 9 keeps three bits: 1; only listed names
        {8, {as_value(), 1, 4}, 3, 3}, {8, {}, 7, 7}, // missing masks read as 0
    };
    for (const Case& c : cases) {
        movie_def_impl* def = movie_of_version(c.version);
        smart_ptr<movie_clip> clip = new (swf::MEMHINT_DEFAULT) movie_clip(m_env.get_player(), def);
        // The version is read through the root movie, so this clip becomes the root for the length
        // of the call.
        m_env.m_root->set_root_movie(clip.get_ptr());
        as_object* o = m_env.make_object();
        as_value six(1);
        for (const char* name : {"a", "b"}) {
            six.set_flags(6);
            // Written straight into the member table so that the flags go in with the value; they
            // are read back the same way below.
            o->get_members().set(kx_stringi(name), six);
        }
        std::vector<as_value> args = {as_value(o)};
        for (const as_value& a : c.args) {
            // A text in the table is turned into an object that lists names under 0, 1 and 2. "A"
            // finds member a whatever its case; the name that o lacks and the number match
            // nothing, so b keeps its 6.
            if (a.is_string()) {
                as_object* list = m_env.make_object();
                list->set_member(kx_stringi("0"), as_value("A"));
                list->set_member(kx_stringi("1"), as_value("nothere"));
                list->set_member(kx_stringi("2"), as_value(5));
                args.push_back(as_value(list));
            } else {
                args.push_back(a);
            }
        }
        call(global("ASSetPropFlags"), as_value(), args);
        as_value a, b;
        o->get_members().get(kx_stringi("a"), &a);
        o->get_members().get(kx_stringi("b"), &b);
        EXPECT_EQ(a.get_flags(), c.flags_a) << "version " << c.version << ", " << c.args.size() << " masks";
        EXPECT_EQ(b.get_flags(), c.flags_b) << "version " << c.version << ", " << c.args.size() << " masks";
        // The fixture's own movie goes back in before the clip is released at the end of this
        // round.
        m_env.m_root->set_root_movie(m_env.movie());
    }
    call(global("ASSetPropFlags"), as_value(), {as_value(), as_value(), 1});
    EXPECT_EQ(g_errors.back(), "error: assetpropflags for NULL object\n");
}

TEST_F(Objects, IntervalTimersAreListedButNeverCall)
{
    as_object* obj = m_env.make_object();
    obj->set_member(kx_stringi("tick"), as_value(record));
    const as_value set_interval = global("setInterval");
    // Three forms that make no timer: a bare function, a method name the object doesn't have, and
    // no object at all.
    EXPECT_TRUE(call(set_interval, as_value(), {as_value(record), 1000}).is_null());
    EXPECT_TRUE(call(set_interval, as_value(), {as_value(obj), "missing", 10}).is_null());
    EXPECT_TRUE(call(set_interval, as_value(), {as_value(), "tick", 10}).is_null());
    // Object, method name and interval come first; whatever follows, here 1 and 2, is kept as the
    // arguments for the method.
    const as_value timer = call(set_interval, as_value(), {as_value(obj), "tick", 500, 1, 2});
    as_timer* t = static_cast<as_timer*>(timer.to_object());
    ASSERT_TRUE(t && t->is(AS_TIMER));
    // The interval is given in milliseconds and kept in seconds: 500 becomes 0.5.
    EXPECT_FLOAT_EQ(t->get_interval(), 0.5f);
    ASSERT_EQ(t->get_args().size(), 2);
    EXPECT_EQ(t->get_args()[1].to_number(), 2);
    listener& advance_list = m_env.m_root->get_listeners();
    // One entry, so the three refused calls above left nothing on the list.
    EXPECT_EQ(advance_list.size(), 1);
    // Ten seconds cover twenty intervals of 0.5, and still tick isn't called.
    advance_list.advance(10.0f);
    EXPECT_TRUE(g_calls.empty());

    const as_value clear = global("clearInterval");
    // clearInterval wants exactly one argument; with none or two the timer stays on the list.
    call(clear, as_value(), {});
    call(clear, as_value(), {timer, 0});
    EXPECT_EQ(advance_list.size(), 1);
    call(clear, as_value(), {timer});
    EXPECT_EQ(advance_list.size(), 0);
    // Clearing a timer that is already off the list changes nothing.
    call(clear, as_value(), {timer});
    EXPECT_EQ(advance_list.size(), 0);
}

TEST_F(Objects, BroadcasterKeepsAWeakListAndCallsNobody)
{
    const as_value broadcaster = global("AsBroadcaster");
    const as_value o = object();
    const as_value a = object();
    as_object* listening = a.to_object();
    listening->set_member(kx_stringi("onChange"), as_value(record));
    // initialize wants exactly one argument, and it must be an object; with two, o gets no list.
    method(broadcaster, "initialize", {o, 1});
    method(broadcaster, "initialize", {5});
    EXPECT_TRUE(member(o, "_listeners").is_undefined());
    method(broadcaster, "initialize", {o});
    EXPECT_EQ(member(member(o, "_listeners"), "length").to_number(), 0);
    // A listener added twice is kept once, and numbers and null objects aren't added, so four
    // calls leave a length of 1.
    method(o, "addListener", {a});
    method(o, "addListener", {a});
    method(o, "addListener", {5});
    method(o, "addListener", {as_value(static_cast<as_object*>(nullptr))});
    EXPECT_EQ(member(member(o, "_listeners"), "length").to_number(), 1);
    EXPECT_EQ(member(member(o, "_listeners"), "0").to_object(), listening);
    // The listener does have an onChange that records, so the empty record shows that the message
    // reached nobody.
    method(o, "broadcastMessage", {"onChange", 1});
    EXPECT_TRUE(g_calls.empty());
    // Removing an object that isn't on the list leaves the others in place.
    method(o, "removeListener", {object()});
    EXPECT_EQ(member(member(o, "_listeners"), "length").to_number(), 1);
    method(o, "removeListener", {a});
    EXPECT_EQ(member(member(o, "_listeners"), "length").to_number(), 0);
    EXPECT_EQ(visible_members(o.to_object()), 4);

    // A replaced list: the methods do nothing.
    o.to_object()->set_member(kx_stringi("_listeners"), object());
    method(o, "addListener", {a});
    EXPECT_TRUE(member(member(o, "_listeners"), "length").is_undefined());
}

TEST_F(Objects, KeyStateListenersAndConstants)
{
    const as_value key = global("Key");
    // Before the first key event no key is down and the code is 0. getAscii is undefined then, and
    // so is isDown without an argument, which isn't the same as false.
    EXPECT_FALSE(method(key, "isDown", {65}).to_bool());
    EXPECT_EQ(method(key, "getCode").to_number(), 0);
    EXPECT_TRUE(method(key, "getAscii").is_undefined());
    EXPECT_TRUE(method(key, "isDown").is_undefined());
    const as_value l = object();
    l.to_object()->set_member(kx_stringi("onKeyDown"), as_value(record));
    l.to_object()->set_member(kx_stringi("onKeyUp"), as_value(record));
    method(key, "addListener", {l});
    // Adding a listener twice counts once: the key press below leaves one line, not two. A number
    // is refused and logged.
    method(key, "addListener", {l});
    method(key, "addListener", {5});
    EXPECT_EQ(g_errors.back(), "key_add_listener passed a NULL object; ignored\n");

    player* p = m_env.get_player();
    // Key events come in through the player, not through a script call; this one marks the key as
    // down, sets the last code and calls onKeyDown.
    p->notify_key_object(65, true);
    EXPECT_TRUE(method(key, "isDown", {65}).to_bool());
    EXPECT_EQ(method(key, "getCode").to_number(), 65);
    EXPECT_EQ(str(method(key, "getAscii")), "A");
    EXPECT_EQ(g_calls.size(), 1u);
    // Codes outside the accepted range are dropped: no listener is called, and 223 isn't marked as
    // down.
    for (int code : {223, -1, 1000})
        p->notify_key_object(code, true);
    EXPECT_EQ(g_calls.size(), 1u);
    EXPECT_FALSE(method(key, "isDown", {223}).to_bool());
    // Letting go clears the down state and calls onKeyUp, the second recorded call, but getCode
    // goes on giving the last key.
    p->notify_key_object(65, false);
    EXPECT_FALSE(method(key, "isDown", {65}).to_bool());
    EXPECT_EQ(method(key, "getCode").to_number(), 65);
    EXPECT_EQ(g_calls.size(), 2u);
    method(key, "removeListener", {l});
    // The listener has been removed, so this press is recorded by nobody.
    p->notify_key_object(66, true);
    EXPECT_EQ(g_calls.size(), 2u);

    EXPECT_EQ(member(key, "PGUP").to_number(), 33);
    EXPECT_EQ(member(key, "PGDN").to_number(), 34);
    EXPECT_EQ(visible_members(key.to_object()), 18);
    EXPECT_FALSE(method(key, "isToggled", {20}).to_bool());
    // Methods on another this do nothing.
    EXPECT_TRUE(call(member(key, "getCode"), object()).is_undefined());
    // Key 66 is still held down here, so undefined comes from the wrong this and not from the
    // state of the key.
    EXPECT_TRUE(call(member(key, "isDown"), object(), {66}).is_undefined());
}

TEST_F(Objects, SelectionSendsSetFocusToDisplayObjects)
{
    const as_value selection = global("Selection");
    test_clip* clip = m_env.movie()->add_child("box", 1);
    clip->set_member(kx_stringi("onSetFocus"), as_value(record));
    // No argument, a path that leads nowhere and an object that isn't on the display list all give
    // false, and no handler runs.
    EXPECT_FALSE(method(selection, "setFocus").to_bool());
    EXPECT_FALSE(method(selection, "setFocus", {"nothing.here"}).to_bool());
    EXPECT_FALSE(method(selection, "setFocus", {object()}).to_bool());
    EXPECT_TRUE(g_calls.empty());
    // The text is looked up as a clip path, and the clip's own onSetFocus handler is called once.
    EXPECT_TRUE(method(selection, "setFocus", {"box"}).to_bool());
    EXPECT_EQ(g_calls.size(), 1u);
    // The same path with another this fails and calls no handler.
    EXPECT_FALSE(call(member(selection, "setFocus"), object(), {"box"}).to_bool());
    EXPECT_EQ(g_calls.size(), 1u);
}

// A sound back end that records what it is asked.
class recording_sound_handler : public sound_handler
{
public:
    int create_sound(void*, int, int, int, int, bool) override { return 1; }
    int load_sound(const char* url) override
    {
        log.push_back(std::string("load ") + url);
        // Ids count up from 7, so the first sound loaded is 7 and the next 8; the expected log
        // rests on this.
        return next_id++;
    }
    // The methods with empty bodies leave nothing in the log, so a call to one of them would go
    // unseen.
    void append_sound(int, void*, int) override {}
    void play_sound(int id, int loops) override
    {
        log.push_back("play " + std::to_string(id) + " " + std::to_string(loops));
    }
    void set_sound_volume(int id, int v) override
    {
        log.push_back("volume " + std::to_string(id) + " " + std::to_string(v));
    }
    void stop_sound(int id) override { log.push_back("stop " + std::to_string(id)); }
    void stop_all_sounds() override {}
    void delete_sound(int id) override { log.push_back("delete " + std::to_string(id)); }
    bool is_open() override { return true; }
    void pause_sound(int, bool) override {}
    // The answer depends on the id, so a position of 700 shows that sound 7 was asked.
    int get_play_position(int id) override { return id * 100; }

    std::vector<std::string> log;
    int next_id = 7;
};

TEST_F(Objects, SoundIsSilentWithoutABackEnd)
{
    // No back end is set here, so the calls must simply return: position is undefined, and the id
    // stays -1, which means that no sound is held.
    const as_value s = make("Sound");
    EXPECT_TRUE(member(s, "position").is_undefined());
    for (const char* m : {"start", "stop"})
        method(s, m);
    method(s, "setVolume", {50});
    method(s, "loadSound", {"a.mp3", false});
    EXPECT_EQ(static_cast<as_sound*>(s.to_object())->m_id, -1);
}

TEST_F(Objects, SoundDrivesTheBackEnd)
{
    recording_sound_handler handler;
    // The global pointer leads to a local object, so it has to be cleared before this function
    // returns. The Sounds below live in inner blocks, so that deletes made when they end still
    // reach the handler.
    set_sound_handler(&handler);
    // The work folder is put in front of the url, so "a.mp3" arrives as "movies/a.mp3".
    m_env.get_player()->set_workdir("movies/");
    {
        const as_value s = make("Sound");
        method(s, "loadSound", {"a.mp3"}); // needs two arguments
        method(s, "loadSound", {"a.mp3", false});
        // The second argument is the loop count, which gives "play 7 3"; without arguments it is
        // 0.
        method(s, "start", {0, 3});
        method(s, "start");
        // Volumes of 101 and -1 are dropped, not clamped: only 40 shows up in the log.
        method(s, "setVolume", {101});
        method(s, "setVolume", {-1});
        method(s, "setVolume", {40});
        method(s, "stop");
        EXPECT_EQ(member(s, "position").to_number(), 700);
        method(s, "loadSound", {"b.mp3", true}); // the owned sound goes first
        // Another this: nothing reaches the back end.
        call(member(s, "start"), object(), {0, 1});
    }
    {
        // Destroying a Sound deletes the sound it owns.
        smart_ptr<as_sound> owner = new (swf::MEMHINT_DEFAULT) as_sound(nullptr, nullptr);
        owner->m_id = 8;
        // Being marked as a loaded sound is what makes the object own its id; the delete in the
        // log depends on it.
        owner->m_is_loaded_sound = true;
    }
    set_sound_handler(nullptr);
    const std::vector<std::string> expected = {"load movies/a.mp3", "play 7 3", "play 7 0", "volume 7 40", "stop 7",
                                               "load movies/b.mp3", "delete 7", "delete 8"};
    // The whole log is compared, so the one-argument loadSound and the start on another this must
    // leave no trace in it.
    EXPECT_EQ(handler.log, expected);
}

TEST_F(Objects, AttachSoundTakesAnExportedSample)
{
    movie_def_impl* def = movie_of_version(8);
    sound_sample* sample = new (swf::MEMHINT_DEFAULT) sound_sample(m_env.get_player());
    // The id is set by hand because no back end is there to give one.
    sample->m_sound_handler_id = 12;
    def->export_resource(kx_string("ding"), sample);
    // This export exists but isn't a sound sample, to show that a name found isn't enough.
    def->export_resource(kx_string("shape"), new (swf::MEMHINT_DEFAULT) character_def(m_env.get_player()));
    smart_ptr<movie_clip> clip = new (swf::MEMHINT_DEFAULT) movie_clip(m_env.get_player(), def);
    clip->set_name("holder");
    m_env.movie()->set_member(kx_stringi("holder"), as_value(clip.get_ptr()));
    // The constructor takes the path of a clip, and attachSound then searches the exports of that
    // clip's movie.
    const as_value s = make("Sound", {"holder"});
    as_sound* snd = static_cast<as_sound*>(s.to_object());
    method(s, "attachSound", {"shape"});
    EXPECT_EQ(g_errors.back(), "sound sample is NULL\n");
    method(s, "attachSound", {"absent"});
    // After the wrong kind of export and a missing name the Sound still holds nothing.
    EXPECT_EQ(snd->m_id, -1);
    method(s, "attachSound", {"DING"});
    EXPECT_EQ(snd->m_id, 12);
    // The id belongs to the exported sample, so the Sound doesn't count it as loaded by itself and
    // won't delete it when it is destroyed.
    EXPECT_FALSE(snd->m_is_loaded_sound);
}

TEST_F(Objects, NetConnectionAndNetStream)
{
    const as_value nc = make("NetConnection");
    // Only a null argument connects; an address, or no argument at all, gives false.
    EXPECT_TRUE(method(nc, "connect", {as_value(static_cast<as_object*>(nullptr))}).to_bool());
    EXPECT_FALSE(method(nc, "connect", {"rtmp://host"}).to_bool());
    EXPECT_FALSE(method(nc, "connect").to_bool());
    EXPECT_EQ(visible_members(nc.to_object()), 1);
    // The constructor returns no object in this build and logs the reason.
    EXPECT_TRUE(make("NetStream").is_undefined());
    EXPECT_EQ(g_errors.back(), "video requires FFMPEG library\n");
}

TEST_F(Objects, FlashPackagesHoldTheGeometryClassesAndClick)
{
    const as_value flash = global("flash");
    EXPECT_EQ(str(member(member(member(flash, "Events"), "MouseEvent"), "CLICK")), "click");
    // Lookup through the packages ignores case at each step.
    EXPECT_EQ(str(member(member(member(flash, "events"), "mouseevent"), "click")), "click");
    const as_value geom = member(flash, "geom");
    // The members can be reached by name, as above, but enumeration shows none of them.
    for (const as_value& o : {flash, geom, member(flash, "Events"), member(member(flash, "Events"), "MouseEvent")})
        EXPECT_EQ(visible_members(o.to_object()), 0);
    // The Events package itself has the event type, while the MouseEvent object inside it doesn't.
    EXPECT_TRUE(member(flash, "Events").to_object()->is(AS_EVENT));
    EXPECT_FALSE(member(member(flash, "Events"), "MouseEvent").to_object()->is(AS_EVENT));
    const as_value point = member(geom, "Point");
    ASSERT_TRUE(point.is_function());
    // The constructor makes its own object, so it works when called without a this.
    EXPECT_TRUE(call(point, as_value()).to_object()->is(AS_POINT));
}

TEST_F(Objects, TextFormatFillsItsMembersByPosition)
{
    // Without arguments no members are made at all, not even undefined ones.
    EXPECT_TRUE(member(make("TextFormat"), "font").is_undefined());
    EXPECT_EQ(visible_members(make("TextFormat").to_object()), 0);
    // Members are made only for the arguments passed, so three arguments give three visible
    // members.
    const as_value three = make("TextFormat", {"Arial", 12, 255});
    EXPECT_EQ(str(member(three, "font")), "Arial");
    EXPECT_EQ(member(three, "size").to_number(), 12);
    EXPECT_EQ(member(three, "color").to_number(), 255);
    EXPECT_EQ(visible_members(three.to_object()), 3);
    std::vector<as_value> many;
    // Each value equals its position, so url reading 7 shows that it is the seventh. Fifteen
    // arguments make 13 members: the last two are left over, and the undefined third still counts
    // as one.
    for (int i = 1; i <= 15; ++i)
        many.push_back(as_value(i));
    many[2] = as_value(); // stored as passed, undefined too
    const as_value full = make("TextFormat", many);
    EXPECT_EQ(member(full, "url").to_number(), 7);
    EXPECT_EQ(member(full, "target").to_number(), 8);
    EXPECT_EQ(member(full, "leading").to_number(), 13);
    EXPECT_EQ(visible_members(full.to_object()), 13);
    EXPECT_TRUE(full.to_object()->is(AS_TEXTFORMAT));
}

TEST_F(Objects, XmlSocketIsUnreachableAndNeverConnects)
{
    EXPECT_TRUE(global("XMLSocket").is_undefined());
    // The class has no global name, so its constructor is wrapped in a value and called directly.
    const as_value sock = call(as_value(as_global_xmlsock_ctor), as_value());
    sock.to_object()->set_member(kx_stringi("onConnect"), as_value(record));
    // Without a port the call is refused before any callback. With one, the connection fails at
    // once and onConnect is called with false during the call.
    EXPECT_FALSE(method(sock, "connect", {"host"}).to_bool());
    EXPECT_TRUE(g_calls.empty());
    EXPECT_FALSE(method(sock, "connect", {"host", 80}).to_bool());
    ASSERT_EQ(g_calls.size(), 1u);
    EXPECT_EQ(g_calls[0], "no-this false"); // this is the number 0
    // Sending and closing on a socket that never connected must simply return.
    method(sock, "send", {"data"});
    method(sock, "close");
}
} // namespace
