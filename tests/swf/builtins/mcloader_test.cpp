// MovieClipLoader: the order of its events, loads that fail or leave the
// work folder, and progress reports.
#include <string>
#include <vector>

#include "../player/clip_test_support.h"
#include "../player/player_test_support.h"
#include "lib/swfwriter/SwfWriter.h"
#include "as_mcloader.h"
#include "builtins_support.h"
#include "movie_def_impl.h"
#include "sprite_instance.h"

using namespace kxswftest;
using player_test::MemoryFiles;

namespace
{
// Drives a script-level loader object through its methods and compares the events that a listener
// object receives, in order, with expected texts. The natives below append one line per event to a
// shared list, which has to be emptied before each step whose events are compared. loadClip
// reports start or error during the call itself; init, progress and complete come out when the
// player's advance list is advanced, so a test must advance before it looks for them. The movies
// are built in memory, so their byte counts are known exactly.
std::vector<std::string> g_events;

// One recorder per event name: "name arg0 arg1 ...".
template <const char* Name>
void on_event(const fn_call& fn)
{
    std::string line = Name;
    // Undefined and null print as different words, so the recorded line also shows which of the
    // two came as the target.
    for (int i = 0; i < fn.arg_count; ++i)
        line += std::string(" ") + fn.arg(i).to_string();
    g_events.push_back(line);
}

// These are named arrays because a string literal can't be a template argument; each on_event<...>
// is then a plain function of its own that an as_value can hold.
const char kStart[] = "start";
const char kError[] = "error";
const char kInit[] = "init";
const char kProgress[] = "progress";
const char kComplete[] = "complete";

class Loader : public Builtins
{
protected:
    void SetUp() override
    {
        g_events.clear();
        swfwriter::Movie m;
        m.show_frame();
        // Measured from the written file, so the expected progress numbers follow the writer's
        // output and not a fixed figure.
        m_bytes = static_cast<int>(m.fws().size());
        MemoryFiles& files = MemoryFiles::reset();
        // Both names hold the same bytes, so m_bytes is right for either load.
        files.files["child.swf"] = m.fws();
        files.files["other.swf"] = m.fws();
        m_listener = m_env.make_object();
        m_listener->set_member(kx_stringi("onLoadStart"), as_value(on_event<kStart>));
        m_listener->set_member(kx_stringi("onLoadError"), as_value(on_event<kError>));
        m_listener->set_member(kx_stringi("onLoadInit"), as_value(on_event<kInit>));
        m_listener->set_member(kx_stringi("onLoadProgress"), as_value(on_event<kProgress>));
        m_listener->set_member(kx_stringi("onLoadComplete"), as_value(on_event<kComplete>));
    }
    // Steps the advance list alone, without playing a frame of the root movie; waiting loads
    // finish inside this call.
    void advance() { m_env.m_root->get_listeners().advance(0.05f); }

    int m_bytes = 0;
    as_object* m_listener = nullptr;
};

TEST_F(Loader, LoadsStartAtOnceAndFinishInTheNextAdvance)
{
    const as_value loader = make("MovieClipLoader");
    EXPECT_FALSE(method(loader, "addListener").to_bool());
    // Neither making a loader nor an addListener call without an argument puts it on the advance
    // list.
    EXPECT_TRUE(m_env.m_root->get_listeners().size() == 0);
    EXPECT_TRUE(method(loader, "addListener", {as_value(m_listener)}).to_bool());
    // No clip is called "nowhere", yet the load is accepted. The start event then carries
    // undefined as its target, while the events after the advance carry null.
    EXPECT_TRUE(method(loader, "loadClip", {"child.swf", "nowhere"}).to_bool());
    EXPECT_TRUE(method(loader, "loadClip", {"other.swf", "nowhere"}).to_bool());
    EXPECT_EQ(g_events, (std::vector<std::string>{"start undefined", "start undefined"}));
    g_events.clear();
    advance();
    const std::string n = std::to_string(m_bytes);
    // One advance finishes both loads in the order they were asked for, and the first sends all
    // three of its events before the second begins. Loaded equals total in each progress line.
    const std::vector<std::string> expected = {
        "init null", "progress null " + n + " " + n, "complete null " + n + " " + n,
        "init null", "progress null " + n + " " + n, "complete null " + n + " " + n,
    };
    EXPECT_EQ(g_events, expected);
    EXPECT_EQ(static_cast<as_mcloader*>(loader.to_object())->pending_count(), 0);
    advance(); // nothing pending: the loader leaves the advance list
    EXPECT_EQ(m_env.m_root->get_listeners().size(), 0);
}

TEST_F(Loader, WithoutAListenerCallLoadsWait)
{
    // No addListener call is made here, so the advance leaves the request in the queue: the count
    // stays 1, where the test above got to 0.
    const as_value loader = make("MovieClipLoader");
    EXPECT_TRUE(method(loader, "loadClip", {"child.swf", "nowhere"}).to_bool());
    advance();
    EXPECT_EQ(static_cast<as_mcloader*>(loader.to_object())->pending_count(), 1);
}

TEST_F(Loader, MissingAndEscapingFilesReportUrlNotFound)
{
    const as_value loader = make("MovieClipLoader");
    method(loader, "addListener", {as_value(m_listener)});
    const std::string too_long = std::string(600, 'a') + ".swf";
    // The movie also exists under names outside the work folder, so a refusal of these two urls
    // can't come from a missing file.
    MemoryFiles::instance().files["../child.swf"] = MemoryFiles::instance().files["child.swf"];
    MemoryFiles::instance().files["/child.swf"] = MemoryFiles::instance().files["child.swf"];
    // The urls differ in what is wrong: no such file, a leading "..", a path that goes down one
    // folder and up two, an absolute path, a drive prefix, backslashes as separators, and a name
    // of 604 characters.
    for (const char* url : {"absent.swf", "../child.swf", "a/../../child.swf", "/child.swf", "C:child.swf",
                            "sub\\..\\..\\child.swf", too_long.c_str()}) {
        g_events.clear();
        EXPECT_FALSE(method(loader, "loadClip", {url, "nowhere"}).to_bool()) << url;
        // The whole list is compared, so a refused load must send one error and no start before
        // it.
        EXPECT_EQ(g_events, std::vector<std::string>{"error undefined URLNotFound"}) << url;
    }
    // A call without a target fails, and so does one whose this is some other object.
    EXPECT_FALSE(method(loader, "loadClip", {"child.swf"}).to_bool());
    EXPECT_FALSE(call(member(loader, "loadClip"), as_value(m_env.make_object()), {"child.swf", "x"}).to_bool());
    // Only a whole path part of two dots climbs; "..x" and "a..b.swf" merely contain dots and are
    // accepted.
    EXPECT_TRUE(is_safe_movie_url(kx_string("dir/"), "menus/..x/a..b.swf"));
}

TEST_F(Loader, ProgressOfMoviesAndOtherValues)
{
    const as_value loader = make("MovieClipLoader");
    EXPECT_TRUE(method(loader, "getProgress", {5}).is_null());
    EXPECT_TRUE(method(loader, "getProgress").is_null());
    EXPECT_TRUE(method(loader, "getProgress", {as_value(m_env.make_object())}).is_null());
    EXPECT_FALSE(method(loader, "unloadClip").to_bool());
    m_env.movie()->add_child("gone", 3);
    // The clip is found by name and leaves its parent's list during the call, unlike a load, which
    // waits for an advance.
    EXPECT_TRUE(method(loader, "unloadClip", {"gone"}).to_bool());
    EXPECT_EQ(m_env.movie()->m_children.size(), 0);
}

// A real movie whose clip "target" (depth 7, moved) is replaced by a loaded
// movie: the new clip keeps name, depth and matrix, and reports its movie's
// byte counts, as the root does; a clip defined inside a movie reports 0.
TEST(LoaderOnClips, LoadedMovieTakesTheTargetsPlace)
{
    namespace sw = swfwriter;
    sw::Movie sprite_frames;
    sprite_frames.show_frame();
    sw::Movie parent;
    parent.add(39, sw::define_sprite(2, 1, sprite_frames.tags()));
    sw::Matrix at;
    at.tx = 400;
    at.ty = -60;
    // Character 2 is placed twice. Only "target" gets replaced, so "inner" remains as the clip
    // defined inside the parent movie for the last progress check.
    parent.add(26, clip_test::place(2, 7, "target", &at));
    parent.add(26, clip_test::place(2, 8, "inner"));
    parent.show_frame();
    parent.end();
    clip_test::Played pl(parent);
    sw::Movie child;
    // Two frames, where the placed sprite has one, so the frame count tells the loaded movie from
    // the old clip.
    child.show_frame();
    child.show_frame();
    child.end();
    const int child_bytes = static_cast<int>(child.fws().size());
    player_test::MemoryFiles::instance().files["child.swf"] = child.fws();

    sprite_instance* movie = pl.movie();
    character* old_target = clip_test::Played::child(movie, "target");
    ASSERT_NE(old_target, nullptr);
    as_environment* env = movie->get_environment();
    auto call = [&](const as_value& func, const as_value& this_value, const std::vector<as_value>& args) {
        // Arguments are pushed last first, which leaves the first one on top; its index, size - 1,
        // is what call_method gets. The resize afterwards takes them off again.
        for (int i = static_cast<int>(args.size()) - 1; i >= 0; --i)
            env->push(args[i]);
        const as_value result =
            call_method(func, env, this_value, static_cast<int>(args.size()), env->m_stack.size() - 1);
        env->m_stack.resize(env->m_stack.size() - static_cast<int>(args.size()));
        return result;
    };
    auto method = [&](const as_value& obj, const char* name, const std::vector<as_value>& args) {
        as_value func;
        obj.get_member(kx_string(name), &func);
        return call(func, obj, args);
    };
    as_value ctor;
    pl.p->get_global()->get_member(kx_stringi("MovieClipLoader"), &ctor);
    const as_value loader = call(ctor, as_value(), {});
    as_object* listener = new (swf::MEMHINT_DEFAULT) as_object(pl.p.get_ptr());
    const as_value held_listener(listener);
    // This test has no fixture to empty the shared list, so it does so itself.
    g_events.clear();
    // Only two handlers are set, so start and progress leave no lines in the expected list.
    listener->set_member(kx_stringi("onLoadInit"), as_value(on_event<kInit>));
    listener->set_member(kx_stringi("onLoadComplete"), as_value(on_event<kComplete>));
    ASSERT_TRUE(method(loader, "addListener", {held_listener}).to_bool());
    ASSERT_TRUE(method(loader, "loadClip", {"child.swf", "target"}).to_bool());
    EXPECT_EQ(clip_test::Played::child(movie, "target"), old_target); // replaced at the next advance

    pl.r->advance(1.0f / 24);
    const std::string n = std::to_string(child_bytes);
    EXPECT_EQ(g_events, (std::vector<std::string>{"init null", "complete null " + n + " " + n}));
    character* made = clip_test::Played::child(movie, "target");
    ASSERT_NE(made, nullptr);
    ASSERT_NE(made, old_target);
    ASSERT_TRUE(made->is(AS_SPRITE));
    EXPECT_EQ(made->get_depth(), 7);
    EXPECT_EQ(made->get_parent(), movie);
    EXPECT_FLOAT_EQ(made->get_matrix().tx, 400.0f);
    EXPECT_FLOAT_EQ(made->get_matrix().ty, -60.0f);
    EXPECT_EQ(static_cast<sprite_instance*>(made)->get_movie_definition()->get_frame_count(), 2);
    EXPECT_EQ(clip_test::Played::names(movie), "target inner");

    // Gives "loaded/total", or "null" when getProgress returned no object.
    auto progress = [&](character* clip) -> std::string {
        const as_value p = method(loader, "getProgress", {as_value(clip)});
        if (!p.to_object())
            return "null";
        as_value loaded, total;
        p.get_member(kx_string("bytesLoaded"), &loaded);
        p.get_member(kx_string("bytesTotal"), &total);
        return loaded.to_string() + std::string("/") + total.to_string();
    };
    EXPECT_EQ(progress(made), n + "/" + n);
    const std::string root_bytes = std::to_string(parent.fws().size());
    EXPECT_EQ(progress(movie), root_bytes + "/" + root_bytes);
    EXPECT_EQ(progress(clip_test::Played::child(movie, "inner")), "0/0");
}
} // namespace
