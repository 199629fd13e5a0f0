/*
 * Drives a movie's root with chosen time steps and input, then checks the frame reached, the
 * render calls, the events sent and the state left behind. Played supplies the player, its root
 * and the root movie clip. The expected frames rest on two facts: the time accumulator starts at
 * one second, so the first advance runs a frame, and that first frame does not step the clip.
 * Script and command callbacks are plain functions that can capture nothing, so they record into
 * statics, which are cleared before use.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "clip_test_support.h"
#include "movie_library.h"

using namespace clip_test;

namespace
{
// A movie of n empty frames at the given rate.
sw::Movie frames(int n, double rate)
{
    sw::Movie m;
    m.frame_rate = rate;
    for (int i = 0; i < n; ++i)
        m.show_frame();
    m.end();
    return m;
}

int s_loads = 0;
void count_load(const fn_call&)
{
    ++s_loads;
}
} // namespace

TEST(Root, FrameTiming)
{
    struct Case
    {
        const char* what;
        bool catch_up;
        std::vector<float> deltas;
        int frame; // of the root movie clip after the calls
        // A negative value means that the remainder is not checked.
        float remainder;
    };
    // About 0.0417 s. The first call leaves 0.01 s, so calls of 0.02 s reach 0.03, then 0.05 and
    // run a frame. By the same sum frames run on calls 3, 5 and 7, which gives frame 3.
    const float period = 1.0f / 24.0f;
    const Case cases[] = {
        // The accumulator starts at 1 s: the first call runs a frame, which
        // does not step the clip.
        {"first call", false, {0.01f}, 0, std::fmod(1.01f - period, period)},
        // With catch-up it runs the 24 whole periods in 1.01 s.
        {"first call, catch-up", true, {0.01f}, 23, std::fmod(1.01f - 24 * period, period)},
        // 0.02 s calls run a frame every second or third call.
        {"0.02 s calls", false, {0.01f, 0.02f, 0.02f, 0.02f, 0.02f, 0.02f, 0.02f}, 3, -1},
        // 0.5 s without catch-up: one frame each, the rest dropped.
        {"0.5 s calls", false, {0.01f, 0.5f, 0.5f}, 2, -1},
        // Bad deltas change nothing.
        {"bad deltas", true, {0.01f, NAN, -1.0f, INFINITY}, 23, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Played pl(frames(100, 24));
        s_loads = 0;
        // Set before the first advance, or the load events would pass unseen.
        pl.movie()->set_member(kx_stringi("onLoad"), as_value(count_load));
        for (float d : c.deltas)
            pl.r->advance(d, c.catch_up);
        EXPECT_EQ(pl.r->get_current_frame(), c.frame);
        if (c.remainder >= 0) {
            // The tolerance covers float rounding, since the expected value is worked out by
            // another route than the accumulator.
            EXPECT_NEAR(pl.r->get_time_accumulator(), c.remainder, 1e-5);
        }
        // onLoad once from the clip's first advance, once from the root.
        EXPECT_EQ(s_loads, 2);
    }
}

TEST(Root, RateZeroRunsAFramePerCallAndCatchUpIsBounded)
{
    // With no rate there is no period to wait for: four calls of 1 ms run four frames, and the
    // first does not step.
    Played zero(frames(10, 0));
    for (int i = 0; i < 4; ++i)
        zero.r->advance(0.001f, true);
    EXPECT_EQ(zero.r->get_current_frame(), 3);

    // 1000 s at 120 frames a second would be 120000 frames. The bound cuts this to 1200, and the
    // movie is long enough that the clip does not wrap round.
    Played fast(frames(100000, 120));
    fast.r->advance(1000.0f, true);
    EXPECT_EQ(fast.r->get_current_frame(), 1199); // 10 s of frames, one not stepping
}

TEST(Root, CollectsEveryTwoSecondsOnFrameCalls)
{
    Played pl(frames(10, 24));
    weak_ptr<as_object> garbage;
    // Only a weak pointer is kept, so nothing in the test holds the object and a null pointer
    // shows that it was collected.
    auto make_garbage = [&] {
        as_object* obj = new (swf::MEMHINT_DEFAULT) as_object(pl.p.get_ptr());
        garbage = obj;
    };
    make_garbage();
    pl.r->advance(0.01f); // the countdown starts at 0: collected now
    EXPECT_EQ(garbage.get_ptr(), nullptr);
    make_garbage();
    for (int i = 0; i < 95; ++i) // 1.9 s
        pl.r->advance(0.02f);
    EXPECT_NE(garbage.get_ptr(), nullptr);
    // Brings the time since the last collection to about 2.1 s. The spare 0.1 s matters because
    // the collection waits for a call that runs a frame.
    for (int i = 0; i < 10; ++i)
        pl.r->advance(0.02f);
    EXPECT_EQ(garbage.get_ptr(), nullptr);
}

TEST(Root, ViewportAndBoundsMapTheFrame)
{
    sw::Movie m = frames(1, 24);
    // Movie units are twentieths of a pixel: 9600 / 20 = 480 and 6400 / 20 = 320.
    m.frame = {0, 9600, 0, 6400}; // 480 x 320 pixels
    Played pl(m);
    kxswftest::RecordingRenderHandler rh;
    pl.r->set_display_viewport(0, 0, 480, 320);
    pl.r->display();
    EXPECT_EQ(rh.calls.front(), "begin_display 0,0,0,255 0 0 480 320 0 9600 0 6400");
    // The 9600 units now fill 400 pixels, 24 units each. The 40 free pixels on either side add 40
    // * 24 = 960, so the view runs from -960 to 10560.
    pl.r->set_display_bounds(40, 0, 400, 320);
    pl.r->set_display_bounds(0, 0, 0, 320); // ignored
    // Without this the front entry would still be the one from the first display.
    rh.clear();
    pl.r->display();
    EXPECT_EQ(rh.calls.front(), "begin_display 0,0,0,255 0 0 480 320 -960 10560 0 6400");
    EXPECT_FLOAT_EQ(pl.r->get_pixel_scale(), 1.0f);

    // A hidden root does not even begin a display.
    pl.r->set_visible(false);
    rh.clear();
    pl.r->display();
    EXPECT_TRUE(rh.calls.empty());
}

TEST(Root, SettingsTables)
{
    Played pl(frames(1, 24));
    root* r = pl.r.get_ptr();
    // Scaled to 0..255 and clamped: 0.5 * 255 = 127.5 gives 128, 2.0 gives 255 and -1.0 gives 0.
    const std::pair<float, int> alphas[] = {{0.5f, 128}, {2.0f, 255}, {-1.0f, 0}};
    for (const auto& a : alphas) {
        r->set_background_alpha(a.first);
        EXPECT_EQ(r->get_background_color().a, a.second) << a.first;
    }
    // One root takes these in turn, so a refused rate shows the one before it: 0.5 and NaN leave
    // 120, while 1 is accepted.
    const std::pair<float, float> rates[] = {{120, 120}, {120.5f, 120}, {0.5f, 120}, {NAN, 120}, {1, 1}};
    for (const auto& rate : rates) {
        r->set_frame_rate(rate.first);
        EXPECT_EQ(r->get_frame_rate(), rate.second) << rate.first;
    }

    struct Vars
    {
        const char* text;
        const char* a;
        const char* b;
    };
    // Pairs are split at commas, and a piece without an equals sign sets nothing.
    const Vars vars[] = {{"a=1,b=2", "1", "2"}, {"a=1,b", "1", "undefined"}, {"x", "undefined", "undefined"}};
    for (const Vars& v : vars) {
        // A new movie for each row, as a variable set by one text would still be there for the
        // next.
        Played fresh(frames(1, 24));
        fresh.r->set_flash_vars(v.text);
        as_value a, b;
        fresh.movie()->get_member(kx_stringi("a"), &a);
        fresh.movie()->get_member(kx_stringi("b"), &b);
        EXPECT_STREQ(a.to_string(), v.a) << v.text;
        EXPECT_STREQ(b.to_string(), v.b) << v.text;
    }

    // A reference to the live state: the bounds set here must still be in place after start_drag()
    // fills in the character and the centre lock.
    character::drag_state& ds = r->get_drag_state();
    ds.m_bound = true;
    ds.m_bound_x1 = 50;
    r->start_drag(pl.movie());
    EXPECT_TRUE(ds.m_bound && ds.m_lock_center && ds.m_bound_x1 == 50 && ds.m_character == pl.movie());
}

TEST(Root, ActiveEntityMovesFocus)
{
    Played pl(frames(1, 24));
    sprite_instance* a = pl.movie()->add_empty_movieclip("a", 16384);
    sprite_instance* b = pl.movie()->add_empty_movieclip("b", 16385);
    static std::vector<std::string> s_events;
    s_events.clear();
    a->set_member(kx_stringi("onKillFocus"), as_value(+[](const fn_call&) { s_events.push_back("a kill"); }));
    b->set_member(kx_stringi("onSetFocus"), as_value(+[](const fn_call&) { s_events.push_back("b set"); }));
    // Sends nothing that is recorded, because this clip only handles losing the focus.
    pl.r->set_active_entity(a);
    pl.r->set_active_entity(b);
    // Setting the clip that is already active must not repeat the events.
    pl.r->set_active_entity(b);
    EXPECT_EQ(s_events, (std::vector<std::string>{"a kill", "b set"}));
    EXPECT_EQ(pl.r->get_active_entity(), b);
}

TEST(Root, GeneratedMovieSendsItsCommandOnceOnThePredictedCall)
{
    // Frame 1 "start": a looping two-frame sprite; frame 3 "end": the
    // command and stop().
    sw::Movie loop;
    loop.show_frame();
    loop.show_frame();
    sw::Movie m;
    m.frame_rate = 24;
    m.add(39, sw::define_sprite(5, 2, loop.tags()));
    m.add(43, sw::frame_label("start"));
    m.add(26, place(5, 1, "spinner"));
    m.show_frame();
    m.show_frame();
    m.add(43, sw::frame_label("end"));
    sw::Actions a;
    // Opcode 0x07 is stop. It keeps the three-frame movie on its last frame, or it would loop and
    // send the command again within the 30 calls.
    a.get_url("FSCommand:goto", "menu").op(0x07).end();
    m.add(12, sw::do_action(a));
    m.show_frame();
    m.end();

    static std::vector<std::string> s_commands;
    s_commands.clear();
    register_fscommand_callback([](character* movie, const char* command, const char* arg) {
        // A null movie changes the text and so fails the comparison.
        s_commands.push_back(std::string(command) + "," + arg + (movie ? "" : " (no movie)"));
    });
    Played pl(m);
    int sent_on = -1;
    for (int call = 1; call <= 30; ++call) {
        pl.r->advance(0.02f);
        if (sent_on < 0 && !s_commands.empty())
            sent_on = call;
    }
    // The callback is process-wide, so it is taken out before another test runs.
    register_fscommand_callback(nullptr);
    EXPECT_EQ(s_commands, (std::vector<std::string>{"goto,menu"}));
    // Frames run on calls 1, 3 and 5; the first does not step.
    EXPECT_EQ(sent_on, 5);
    as_value frame;
    pl.movie()->get_member(kx_stringi("_currentframe"), &frame);
    // Scripts count frames from 1, so this is the third and last frame.
    EXPECT_EQ(frame.to_number(), 3);
    EXPECT_EQ(pl.movie()->get_play_state(), character::STOP);
}

TEST(Root, ScriptDragFollowsThePointer)
{
    sw::Movie body;
    body.show_frame();
    sw::Movie m;
    m.add(39, sw::define_sprite(5, 1, body.tags()));
    m.add(26, place(5, 1, "mc"));
    sw::Actions drag;
    // The opcode pops the last value first: "mc" is the target, true locks it to the pointer's
    // centre, and false means that no bounding rectangle follows.
    drag.push({sw::Actions::Push::boolean(false), sw::Actions::Push::boolean(true), sw::Actions::Push::str("mc")})
        .op(0x27)
        .end();
    m.add(12, sw::do_action(drag));
    m.show_frame();
    sw::Actions stop;
    stop.op(0x28).end();
    m.add(12, sw::do_action(stop));
    m.show_frame();
    m.end();
    Played pl(m);
    character* mc = Played::child(pl.movie(), "mc");
    // Given before the advance, so the drag started by the first frame already finds the pointer
    // there. Pixels 10 and 20 become 200 and 400 movie units.
    pl.r->notify_mouse_state(10, 20, 0);
    pl.r->advance(0.05f);
    EXPECT_EQ(pl.r->get_drag_state().m_character, mc);
    EXPECT_TRUE(pl.r->get_drag_state().m_lock_center);
    EXPECT_FLOAT_EQ(mc->get_matrix().tx, 200);
    EXPECT_FLOAT_EQ(mc->get_matrix().ty, 400);
    // Reaches the second frame, whose action 0x28 ends the drag.
    pl.r->advance(0.05f);
    EXPECT_EQ(pl.r->get_drag_state().m_character, nullptr);
}

TEST(Root, MovieLoadedIntoTheRootLevelBecomesThePlayersRoot)
{
    Played pl(frames(1, 24));
    sw::Movie second = frames(3, 12);
    // Adds to the file set already in use. reset() would empty it.
    player_test::MemoryFiles::instance().files["second.swf"] = second.fws();
    movie_def_impl* def = pl.p->create_movie("second.swf");
    ASSERT_NE(def, nullptr);
    character* loaded = pl.movie()->replace_me(def);
    ASSERT_NE(loaded, nullptr);
    root* now = pl.p->get_root();
    // Replacing the root clip gives the player another root object, while the test's own pointer
    // keeps the old one.
    ASSERT_NE(now, pl.r.get_ptr());
    EXPECT_EQ(now->get_root_movie(), loaded);
    EXPECT_EQ(loaded->get_frame_count(), 3);
    now->advance(0.1f);

    // A clip below the root is replaced in its parent's list.
    sprite_instance* kid = pl.movie()->add_empty_movieclip("kid", 16384);
    character* in_place = kid->replace_me(def);
    ASSERT_NE(in_place, nullptr);
    // The replacement is found under the name of the clip it took over from.
    EXPECT_EQ(Played::child(pl.movie(), "kid"), in_place);
    EXPECT_EQ(in_place->get_frame_count(), 3);
}

// The state struct is carried from call to call, and each call sends the events for what changed
// since the last one.
TEST(Root, ButtonEventsOfAPointerPress)
{
    Played pl(frames(1, 24));
    sprite_instance* a = pl.movie()->add_empty_movieclip("a", 16384);
    static std::vector<std::string> s_events;
    s_events.clear();
    a->set_member(kx_stringi("onRoll_Over"), as_value(+[](const fn_call&) { s_events.push_back("over"); }));
    a->set_member(kx_stringi("onPress"), as_value(+[](const fn_call&) { s_events.push_back("press"); }));
    a->set_member(kx_stringi("onRelease"), as_value(+[](const fn_call&) { s_events.push_back("release"); }));
    a->set_member(kx_stringi("onRoll_Out"), as_value(+[](const fn_call&) { s_events.push_back("out"); }));
    mouse_button_state ms;
    ms.m_topmost_entity = a;
    // The pointer arrives with the button already down, so a single call sends both over and
    // press, in that order.
    ms.m_mouse_button_state_current = true;
    pl.r->generate_mouse_button_events(&ms);
    ms.m_mouse_button_state_current = false;
    pl.r->generate_mouse_button_events(&ms);
    // The pointer leaves with the button up, which sends out and clears the active entity.
    ms.m_topmost_entity = nullptr;
    pl.r->generate_mouse_button_events(&ms);
    EXPECT_EQ(s_events, (std::vector<std::string>{"over", "press", "release", "out"}));
    EXPECT_EQ(ms.m_active_entity.get_ptr(), nullptr);
}
