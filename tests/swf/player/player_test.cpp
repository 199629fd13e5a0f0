/*
 * Checks what a player sets up and what its end takes down: the global object, the tables shared
 * by all players, numbered properties, registered classes, and definitions that outlive their
 * player. Several tests compare exact player or heap counts, so they need every player of an
 * earlier test to be gone, which the smart pointers see to. The last test creates and drops
 * players on four threads at once while each reads the same movie.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "as_environment.h"
#include "as_function.h"
#include "as_object.h"
#include "character.h"
#include "character_def.h"
#include "kxswf_freetype.h"
#include "movie_def_impl.h"
#include "player.h"
#include "player_test_support.h"
#include "standard_members.h"

using namespace kxswf;
using player_test::LogCapture;

namespace
{
// Holds 28 names, the same number that the constructor test expects as the member count. A new
// built-in has to change both.
const char* const s_globals[] = {
    "trace",           "Object",        "Sound",         "Array",      "MovieClip", "TextField",     "TextFormat",
    "MovieClipLoader", "String",        "Number",        "Boolean",    "Color",     "Date",          "Selection",
    "ASSetPropFlags",  "NetStream",     "NetConnection", "math",       "Key",       "AsBroadcaster", "flash",
    "setInterval",     "clearInterval", "getVersion",    "parseFloat", "parseInt",  "isNaN",         "$version"};

// The result of get_member is ignored, so a missing member and one that holds undefined look the
// same to the caller.
as_value member(as_object* obj, const char* name)
{
    as_value v;
    obj->get_member(kx_stringi(name), &v);
    return v;
}
} // namespace

TEST(Player, ConstructionFillsTheGlobalObject)
{
    smart_ptr<player> p = new player;
    as_object* global = p->get_global();
    // The heap: the global object first, then the objects of its members
    // (Selection, math, Key, AsBroadcaster, and flash with its three
    // package objects).
    ASSERT_EQ(p->get_heap().size(), 9);
    EXPECT_EQ(p->get_heap()[0].get_ptr(), global);
    // The global object starts out carrying the player's current mark.
    EXPECT_EQ(p->get_current_mark(), 1);
    EXPECT_EQ(global->get_collection_mark(), 1);

    for (const char* name : s_globals)
        EXPECT_FALSE(member(global, name).is_undefined()) << name;
    // Together with the loop above this shows that the global object has no members beyond the
    // list.
    EXPECT_EQ(global->get_members().size(), 28);
    // Names are matched without regard to case, so both spellings must give the same object and
    // not a copy.
    EXPECT_EQ(member(global, "MATH").to_object(), member(global, "math").to_object());
    EXPECT_NE(member(global, "Key").to_object(), nullptr);
    EXPECT_NE(member(global, "Object").to_function(), nullptr);
    EXPECT_STREQ(member(global, "$version").to_string(), "kxSWF");

    as_environment env(p.get_ptr());
    const as_value version = call_method(member(global, "getVersion"), &env, as_value(), 0, 0);
    EXPECT_STREQ(version.to_string(), "LINUX");
    EXPECT_EQ(p->get_start_time(), 0u);
    EXPECT_EQ(p->get_userdata(), nullptr);
}

TEST(Player, SharedTablesLiveFromTheFirstToTheLastPlayer)
{
    // The test follows the count from zero and back, so a player left over from elsewhere would
    // make every later step meaningless.
    ASSERT_EQ(player::get_player_count(), 0);
    smart_ptr<player> a = new player;
    smart_ptr<player> b = new player;
    // Nothing here destroys the provider explicitly. It must survive the end of the first player
    // and go with the second.
    create_glyph_provider();
    EXPECT_EQ(player::get_player_count(), 2);
    EXPECT_TRUE(get_builtin(BUILTIN_STRING_METHOD, kx_stringi("CHARAT"), nullptr));
    EXPECT_EQ(get_standard_member(kx_stringi("_X")), M_X);
    a = nullptr;
    EXPECT_TRUE(get_builtin(BUILTIN_STRING_METHOD, kx_stringi("charAt"), nullptr));
    EXPECT_NE(get_glyph_provider(), nullptr) << "the other player's texts still need FreeType";
    b = nullptr;
    EXPECT_EQ(player::get_player_count(), 0);
    EXPECT_FALSE(get_builtin(BUILTIN_STRING_METHOD, kx_stringi("charAt"), nullptr));
    EXPECT_EQ(get_glyph_provider(), nullptr);
    // A first player after the tables were emptied has to fill them again.
    a = new player;
    EXPECT_TRUE(get_builtin(BUILTIN_STRING_METHOD, kx_stringi("charAt"), nullptr));
    EXPECT_EQ(get_standard_member(kx_stringi("..")), M_DOTDOT);
}

TEST(Player, KeyTransitionsNeedTheKeyObject)
{
    smart_ptr<player> p = new player;
    LogCapture log;
    // Scripts can overwrite the built-in. The key event must then log and leave the number 5 where
    // it is.
    p->get_global()->set_member(kx_stringi("Key"), as_value(5));
    p->notify_key_object(13, true);
    EXPECT_EQ(log.count("kxswf::notify_key_event(): no Key built-in"), 1);
    EXPECT_EQ(member(p->get_global(), "Key").to_number(), 5);
}

// Property numbers are mapped to member names, so a value set by name is read by number and the
// other way round. 22 and -1 lie outside the range at its two ends.
TEST(Player, NumberedProperties)
{
    smart_ptr<player> p = new player;
    as_object* obj = new as_object(p.get_ptr());
    obj->set_member(kx_stringi("_xmouse"), as_value(7));
    obj->set_member(kx_stringi("@@ mystery quality member"), as_value(3));
    EXPECT_EQ(get_property(obj, 20).to_number(), 7);
    EXPECT_EQ(get_property(obj, 19).to_number(), 3);
    LogCapture log;
    EXPECT_TRUE(get_property(obj, 22).is_undefined());
    EXPECT_TRUE(get_property(obj, -1).is_undefined());
    EXPECT_EQ(log.count("error: invalid property query, property number 22"), 1);
    EXPECT_EQ(log.count("error: invalid property query, property number -1"), 1);
    // Number 0 is the x position, read back under another case.
    set_property(obj, 0, as_value(12));
    EXPECT_EQ(member(obj, "_X").to_number(), 12);
    set_property(obj, 22, as_value(1));
    EXPECT_EQ(log.count("error: invalid set_property, property number 22"), 1);
}

namespace
{
// Static because the constructor is a plain function that can carry no state of its own.
as_object* s_constructed_this = nullptr;
int s_constructor_calls = 0;
void record_this(const fn_call& fn)
{
    s_constructed_this = fn.this_object;
    ++s_constructor_calls;
}
} // namespace

TEST(Player, RegisteredClassesConstructInstances)
{
    smart_ptr<player> p = new player;
    smart_ptr<character_def> def = new character_def(p.get_ptr());
    smart_ptr<character> ch = new character(p.get_ptr());
    s_constructor_calls = 0;

    // Without a class nothing happens.
    def->instanciate_registered_class(ch.get_ptr());
    EXPECT_EQ(s_constructor_calls, 0);
    // The this pointer stays null until a constructor has been run for the character.
    EXPECT_EQ(ch->get_this_ptr(), nullptr);

    as_value ctor(record_this);
    def->set_registered_class_constructor(ctor);
    def->instanciate_registered_class(ch.get_ptr());
    EXPECT_EQ(s_constructor_calls, 1);
    EXPECT_EQ(s_constructed_this, ch.get_ptr());
    EXPECT_EQ(ch->get_this_ptr(), ch.get_ptr());

    // A class that has died since counts as none (the instance held it
    // through its prototype); so does a non-function.
    ch = nullptr;
    // The instance and this value both have to let go of the constructor before the collection. If
    // either still held it, the class would be alive and the next call would raise the count to 2.
    ctor = as_value();
    p->set_as_garbage();
    p->clear_garbage();
    smart_ptr<character> other = new character(p.get_ptr());
    def->instanciate_registered_class(other.get_ptr());
    EXPECT_EQ(s_constructor_calls, 1);
    def->set_registered_class_constructor(as_value(3));
    def->instanciate_registered_class(other.get_ptr());
    EXPECT_EQ(s_constructor_calls, 1);
}

// A definition does not keep its player alive. It notices the player's end and reports null
// instead of a stale pointer.
TEST(Player, DefinitionsOfADeadPlayerHaveNone)
{
    smart_ptr<player> p = new player;
    smart_ptr<character_def> def = new character_def(p.get_ptr());
    EXPECT_EQ(def->get_player(), p.get_ptr());
    EXPECT_EQ(def->m_id, -1);
    EXPECT_TRUE(def->is(AS_CHARACTER_DEF));
    EXPECT_FALSE(def->is(AS_OBJECT));
    p = nullptr;
    EXPECT_EQ(def->get_player(), nullptr);
}

namespace
{
// Filled before the threads start and only read while they run, so it needs no lock.
player_test::Bytes s_threaded_movie;

// Ignores the name. Each call makes its own file object, so the threads share the bytes but not a
// read position.
kx_file* open_threaded_movie(const char*)
{
    return new kx_file(kx_file::memory_buffer, static_cast<int32_t>(s_threaded_movie.size()), s_threaded_movie.data());
}
} // namespace

// The menus create players and read movies on loader threads: the first
// player of one thread and the last of another share the process-wide
// tables safely.
TEST(Player, PlayersOnSeveralThreads)
{
    swfwriter::Movie m;
    m.add(43, swfwriter::frame_label("start"));
    m.show_frame();
    // The compressed form, so each load also goes through decompression.
    s_threaded_movie = m.cws();
    register_file_opener_callback(open_threaded_movie);
    std::vector<std::thread> threads;
    std::atomic<int> loaded{0};
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&loaded] {
            // The player dies at the end of each pass, so the count can fall to zero and rise
            // again while other threads are loading.
            for (int i = 0; i < 25; ++i) {
                smart_ptr<player> p = new player;
                movie_def_impl* d = p->create_movie("threaded.swf");
                // The label was written as "start", so finding it also shows that labels ignore
                // case. Failures are seen as a low total: 4 threads * 25 passes = 100.
                if (d && d->get_labeled_frame("START", nullptr) &&
                    get_builtin(BUILTIN_STRING_METHOD, kx_stringi("charAt"), nullptr))
                    ++loaded;
            }
        });
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(loaded.load(), 100);
    EXPECT_EQ(player::get_player_count(), 0);
}
