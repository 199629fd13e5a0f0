// MovieClipLoader: the order of its events, loads that fail or leave the
// work folder, and progress reports.
#include <string>
#include <vector>

#include "../player/player_test_support.h"
#include "SwfWriter.h"
#include "as_mcloader.h"
#include "builtins_support.h"

using namespace kxswftest;
using player_test::MemoryFiles;

namespace
{
std::vector<std::string> g_events;

// One recorder per event name: "name arg0 arg1 ...".
template <const char* Name>
void on_event(const fn_call& fn)
{
    std::string line = Name;
    for (int i = 0; i < fn.arg_count; ++i)
        line += std::string(" ") + fn.arg(i).to_string();
    g_events.push_back(line);
}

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
        m_bytes = static_cast<int>(m.fws().size());
        MemoryFiles& files = MemoryFiles::reset();
        files.files["child.swf"] = m.fws();
        files.files["other.swf"] = m.fws();
        m_listener = m_env.make_object();
        m_listener->set_member(kx_stringi("onLoadStart"), as_value(on_event<kStart>));
        m_listener->set_member(kx_stringi("onLoadError"), as_value(on_event<kError>));
        m_listener->set_member(kx_stringi("onLoadInit"), as_value(on_event<kInit>));
        m_listener->set_member(kx_stringi("onLoadProgress"), as_value(on_event<kProgress>));
        m_listener->set_member(kx_stringi("onLoadComplete"), as_value(on_event<kComplete>));
    }
    void advance() { m_env.m_root->get_listeners().advance(0.05f); }

    int m_bytes = 0;
    as_object* m_listener = nullptr;
};

TEST_F(Loader, LoadsStartAtOnceAndFinishInTheNextAdvance)
{
    const as_value loader = make("MovieClipLoader");
    EXPECT_FALSE(method(loader, "addListener").to_bool());
    EXPECT_TRUE(m_env.m_root->get_listeners().size() == 0);
    EXPECT_TRUE(method(loader, "addListener", {as_value(m_listener)}).to_bool());
    EXPECT_TRUE(method(loader, "loadClip", {"child.swf", "nowhere"}).to_bool());
    EXPECT_TRUE(method(loader, "loadClip", {"other.swf", "nowhere"}).to_bool());
    EXPECT_EQ(g_events, (std::vector<std::string>{"start undefined", "start undefined"}));
    g_events.clear();
    advance();
    const std::string n = std::to_string(m_bytes);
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
    MemoryFiles::instance().files["../child.swf"] = MemoryFiles::instance().files["child.swf"];
    MemoryFiles::instance().files["/child.swf"] = MemoryFiles::instance().files["child.swf"];
    for (const char* url : {"absent.swf", "../child.swf", "a/../../child.swf", "/child.swf", "C:child.swf",
                            "sub\\..\\..\\child.swf", too_long.c_str()}) {
        g_events.clear();
        EXPECT_FALSE(method(loader, "loadClip", {url, "nowhere"}).to_bool()) << url;
        EXPECT_EQ(g_events, std::vector<std::string>{"error undefined URLNotFound"}) << url;
    }
    EXPECT_FALSE(method(loader, "loadClip", {"child.swf"}).to_bool());
    EXPECT_FALSE(call(member(loader, "loadClip"), as_value(m_env.make_object()), {"child.swf", "x"}).to_bool());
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
    EXPECT_TRUE(method(loader, "unloadClip", {"gone"}).to_bool());
    EXPECT_EQ(m_env.movie()->m_children.size(), 0);
}
} // namespace
