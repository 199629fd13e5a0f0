/*
 * Checks how a movie clip walks its timeline. Small movies are assembled in memory, loaded through
 * Played and stepped with advance(0.04f), the first of which leaves the clip on frame 0. What
 * happened is read back from three places: the current frame number, the names of the clip's
 * children and the text its actions traced. Gotos rebuild the children at once but only queue the
 * actions of the target frame, so several tests need one more advance before they look at the
 * trace.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "clip_test_support.h"
#include "action_buffer.h"
#include "place_object.h"
#include "sprite_definition.h"
#include "timeline_index.h"

using namespace clip_test;

namespace
{
// Six frames; frame f places rectangle "fF" at depth f + 1 and traces
// "aF"; frame 2 carries the label "intro".
sw::Movie six_frames()
{
    sw::Movie m;
    m.add(RECT_TAG, rect_tag(1));
    for (int f = 0; f < 6; ++f) {
        // The label is written in mixed case, so the later lookup of "INTRO" passes only if case
        // is ignored.
        if (f == 2)
            m.add(43, sw::frame_label("Intro"));
        // A depth of its own for each frame means nothing gets replaced: at frame 3 the children
        // are f0 f1 f2 f3. The placement also has to stay ahead of the actions, because
        // FrameActionsScriptsAndEnterFrame takes item 1 of a playlist as the do_action.
        m.add(26, place(1, f + 1, "f" + std::to_string(f)));
        m.add(12, trace("a" + std::to_string(f)));
        m.show_frame();
    }
    m.end();
    return m;
}
} // namespace

TEST(SpriteTimeline, PlaysLoopsAndRewindsToFrameZerosObjects)
{
    sw::Movie m;
    m.add(RECT_TAG, rect_tag(1));
    m.add(26, place(1, 1, "a"));
    m.show_frame();
    m.add(26, place(1, 2, "b"));
    m.show_frame();
    // A frame without tags keeps what is there, so "a" and "b" both stand until the loop.
    m.show_frame();
    m.end();
    Played pl(m);
    sprite_instance* clip = pl.movie();
    std::vector<int> frames;
    for (int i = 0; i < 4; ++i) {
        clip->advance(0.04f);
        frames.push_back(clip->get_current_frame());
    }
    // The first advance does not step.
    EXPECT_EQ(frames, (std::vector<int>{0, 1, 2, 0}));
    // "b" first appears in frame 1, so wrapping from frame 2 to frame 0 must take it away again.
    EXPECT_EQ(Played::names(clip), "a");
}

TEST(SpriteTimeline, GotosUndoForwardAndStop)
{
    struct Case
    {
        int from, to;
        const char* children; // after the goto
        const char* traced;   // by the next advance
    };
    const Case cases[] = {
        {5, 2, "f0 f1 f2", "a2"},      // 5, 4 and 3 undone, 2 run in full
        {0, 3, "f0 f1 f2 f3", "a3"},   // 1 and 2 state only: no a1, a2
        {3, 3, "f0 f1 f2 f3", ""},     // the current frame: only stops
        {2, 9, "f0 f1 f2", ""},        // outside the timeline
        {4, -1, "f0 f1 f2 f3 f4", ""}, // also outside
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + "->" + std::to_string(c.to));
        Played pl(six_frames());
        sprite_instance* clip = pl.movie();
        clip->advance(0.04f);
        clip->goto_frame(c.from);
        // Runs the actions queued by the first goto, so that clearing the traces leaves only what
        // the second goto causes.
        clip->advance(0.04f);
        traces().clear();
        // The first goto has already stopped the clip. Setting it to play again lets the STOP
        // check prove that the second goto stops it, even when its target is outside the timeline.
        clip->set_play_state(character::PLAY);
        clip->goto_frame(c.to);
        EXPECT_EQ(clip->get_play_state(), character::STOP);
        EXPECT_EQ(Played::names(clip), c.children);
        // The children are already those of the target frame, yet no action has run: the goto only
        // queues them.
        EXPECT_EQ(pl.traced(), "");
        clip->advance(0.04f);
        EXPECT_EQ(pl.traced(), c.traced);
    }
}

TEST(SpriteTimeline, FramesByTextAndLabel)
{
    Played pl(six_frames());
    sprite_instance* clip = pl.movie();
    clip->advance(0.04f);
    // Frame numbers given as text count from 1 and lose their fraction: "3" is frame index 2, and
    // "1.9" becomes 1, which is index 0.
    clip->goto_frame(kx_string("3"));
    EXPECT_EQ(clip->get_current_frame(), 2);
    clip->goto_frame(kx_string("1.9"));
    EXPECT_EQ(clip->get_current_frame(), 0);
    clip->goto_frame(kx_string("INTRO"));
    EXPECT_EQ(clip->get_current_frame(), 2);
    clip->set_play_state(character::PLAY);
    // An unknown label returns false and leaves the clip playing, unlike a goto to a number
    // outside the timeline, which stops it.
    EXPECT_FALSE(clip->goto_labeled_frame("outro"));
    EXPECT_EQ(clip->get_play_state(), character::PLAY);
}

TEST(SpriteTimeline, GotoLabelRestoresFrameZeroTransforms)
{
    sw::Matrix m0;
    m0.tx = 100;
    sw::Matrix m1;
    m1.tx = 900;
    sw::Movie m;
    m.add(RECT_TAG, rect_tag(1));
    m.add(43, sw::frame_label("intro"));
    m.add(26, place(1, 1, "a", &m0));
    m.show_frame();
    m.add(26, move(1, m1));
    m.show_frame();
    m.add(26, place(1, 2, "b"));
    m.show_frame();
    m.end();
    Played pl(m);
    sprite_instance* clip = pl.movie();
    clip->advance(0.04f);
    clip->goto_frame(2);
    EXPECT_FLOAT_EQ(Played::child(clip, "a")->get_matrix().tx, 900.0f);
    // Going back from frame 2 to frame 0 must drop "b" and also undo the move of frame 1, so "a"
    // returns from 900 to its placed 100 and doesn't keep the last matrix.
    call(clip, "gotoAndStop", {as_value("intro")});
    EXPECT_EQ(Played::names(clip), "a");
    EXPECT_FLOAT_EQ(Played::child(clip, "a")->get_matrix().tx, 100.0f);
}

TEST(SpriteTimeline, InitActionsRunOnceAlsoWhenPassedOver)
{
    sw::Movie m;
    m.show_frame();
    sw::Actions init;
    init.push({sw::Actions::Push::str("init")}).trace().end();
    // Added after the first show_frame, so the init actions belong to frame 1.
    m.add(59, sw::do_init_action(5, init));
    m.show_frame();
    m.show_frame();
    m.end();
    Played pl(m);
    sprite_instance* clip = pl.movie();
    clip->advance(0.04f);
    clip->goto_frame(2); // frame 1 state only: its init actions still run
    clip->advance(0.04f);
    EXPECT_EQ(pl.traced(), "init");
    // This time frame 1 is the target itself. The traces were not cleared, so a second run would
    // show as "init init".
    clip->goto_frame(0);
    clip->goto_frame(1);
    clip->advance(0.04f);
    EXPECT_EQ(pl.traced(), "init");
}

TEST(SpriteTimeline, FrameActionsScriptsAndEnterFrame)
{
    Played pl(six_frames());
    sprite_instance* clip = pl.movie();
    clip->advance(0.04f);
    EXPECT_EQ(pl.traced(), "a0");
    clip->set_play_state(character::STOP);

    // call_frame_actions runs frame 1's buffers now and leaves the queue.
    clip->add_action_buffer(&static_cast<do_action*>(clip->get_definition()->get_playlist(4)[1])->m_buf);
    traces().clear();
    // The argument counts frames from 1, so 2 means frame index 1. An unknown label runs nothing.
    clip->call_frame_actions(as_value(2));
    clip->call_frame_actions(as_value("nowhere"));
    EXPECT_EQ(pl.traced(), "a1");
    clip->do_actions();
    EXPECT_EQ(pl.traced(), "a1 a4");
    EXPECT_EQ(clip->get_current_frame(), 0);

    // "onEnterFrame" in exact letters sets the flag; a frame script of the
    // current frame runs at the next do_actions.
    static int s_entered = 0;
    s_entered = 0;
    const as_c_function_ptr count_entered = [](const fn_call&) { ++s_entered; };
    clip->set_member(kx_stringi("ONENTERFRAME"), as_value(count_entered));
    clip->advance(0.04f);
    EXPECT_EQ(s_entered, 0);
    clip->set_member(kx_stringi("onEnterFrame"), as_value(count_entered));
    clip->advance(0.04f);
    clip->advance(0.04f);
    EXPECT_EQ(s_entered, 2);

    static int s_scripts = 0;
    s_scripts = 0;
    const as_c_function_ptr count_scripts = [](const fn_call&) { ++s_scripts; };
    as_c_function* script = new (swf::MEMHINT_DEFAULT) as_c_function(pl.p.get_ptr(), count_scripts);
    // Keeps a reference of the test's own, so the script outlives the calls below.
    const smart_ptr<as_function> hold(script);
    clip->add_script(0, script);
    clip->add_script(6, script); // outside: ignored
    clip->do_actions();
    EXPECT_EQ(s_scripts, 1);
    // Frame 0 has to be left first: a goto to the current frame only stops the clip and would not
    // queue the script again.
    clip->goto_frame(3);
    clip->goto_frame(0);
    clip->advance(0.04f);
    EXPECT_EQ(s_scripts, 2);
}

TEST(SpriteTimeline, InvisibleClipStandsStill)
{
    Played pl(six_frames());
    sprite_instance* clip = pl.movie();
    clip->advance(0.04f);
    clip->advance(0.04f);
    clip->set_visible(false);
    clip->advance(0.04f);
    clip->advance(0.04f);
    EXPECT_EQ(clip->get_current_frame(), 1);
    clip->set_visible(true);
    clip->advance(0.04f);
    // Hidden advances are not made up for: the clip goes from 1 to 2, not to 4.
    EXPECT_EQ(clip->get_current_frame(), 2);
}

TEST(SpriteTimeline, PlacementIndexAnswersAsTheScan)
{
    // A timeline of random placements, replacements, moves and removals
    // over a few depths and ids.
    srand(7);
    sw::Movie m;
    for (int f = 0; f < 60; ++f) {
        for (int t = 0; t < 8; ++t) {
            const int depth = 1 + rand() % 6;
            const int id = 1 + rand() % 4;
            switch (rand() % 4) {
            case 0:
                m.add(4, sw::place_object(id, depth, sw::Matrix{}));
                break;
            case 1:
                m.add(26, place(id, depth));
                break;
            case 2:
                m.add(26, move(depth, sw::Matrix{}));
                break;
            default:
                m.add(5, sw::remove_object(id, depth));
                break;
            }
        }
        m.show_frame();
    }
    m.end();
    Played pl(m);
    movie_definition_sub* def = pl.movie()->get_definition();
    const timeline_index& index = def->get_timeline_index();
    int found = 0;
    // Runs one past the last frame, 59, and includes depths 0 and 7 and id 5, which no tag uses,
    // so misses are compared as well as hits. The pointers must match, not just the contents.
    for (int frame = 0; frame <= 60; ++frame) {
        for (int depth = 0; depth <= 7; ++depth) {
            for (int id : {-1, 1, 2, 3, 4, 5}) {
                const uint32_t key = replace_or_add_key(depth, id);
                execute_tag* scanned = scan_previous_replace_or_add_tag(def, frame, key);
                ASSERT_EQ(index.find_before(frame, key), scanned) << frame << " " << depth << " " << id;
                found += scanned != nullptr;
            }
        }
    }
    // Guards against an empty comparison: if both lookups returned null for all 2928 queries, the
    // loop would still pass.
    EXPECT_GT(found, 1000);
}

TEST(SpriteTimeline, SpritePlacingItselfStopsAtTheDepthLimit)
{
    sw::Movie inner;
    inner.add(26, place(7, 1, "me"));
    inner.show_frame();
    sw::Movie m;
    m.add(39, sw::define_sprite(7, 1, inner.tags()));
    m.add(26, place(7, 1, "me"));
    m.show_frame();
    m.end();
    // Set up before Played, so messages logged while the movie loads and starts are caught too.
    player_test::LogCapture logs;
    Played pl(m);
    int depth = 0;
    // The root counts as level 1. Every "me" below it is sprite 7, which makes the cast valid.
    for (character* ch = pl.movie(); ch; ch = Played::child(static_cast<sprite_instance*>(ch), "me"))
        ++depth;
    EXPECT_EQ(depth, MAX_INSTANTIATION_DEPTH);
    EXPECT_EQ(logs.count("nested deeper than 32"), 1);
}
