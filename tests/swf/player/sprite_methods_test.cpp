#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "clip_test_support.h"
#include "sprite_definition.h"

using namespace clip_test;

namespace
{
// Root: sprite 10 (six frames, frame 3 labelled "mid") placed as "mc" at
// depth 1, exported as "Ten"; "other" (sprite 10) at depth 2.
sw::Movie method_movie()
{
    sw::Movie body;
    for (int f = 0; f < 6; ++f) {
        if (f == 3)
            body.add(43, sw::frame_label("mid"));
        body.show_frame();
    }
    sw::Movie m;
    m.add(39, sw::define_sprite(10, 6, body.tags()));
    m.add(56, sw::export_assets({{10, "Ten"}}));
    m.add(26, place(10, 1, "mc"));
    m.add(26, place(10, 2, "other"));
    m.show_frame();
    m.end();
    return m;
}

as_value num(double d)
{
    return as_value(d);
}
} // namespace

TEST(SpriteMethods, Table)
{
    struct Case
    {
        const char* what;
        const char* method;
        std::vector<as_value> args;
        std::function<void(sprite_instance* mc)> before;
        std::function<void(sprite_instance* mc, const as_value& result)> check;
        const char* log; // a line the call writes, or null
    };
    auto at_frame = [](int frame, character::play_state state) {
        return [=](sprite_instance* mc, const as_value&) {
            EXPECT_EQ(mc->get_current_frame(), frame);
            EXPECT_EQ(mc->get_play_state(), state);
        };
    };
    auto stopped_at = [](int frame) {
        return [=](sprite_instance* mc) {
            mc->goto_frame(frame);
            mc->set_play_state(character::STOP);
        };
    };
    auto nothing = [](sprite_instance*) {};
    auto result_is = [](double expected) {
        return [=](sprite_instance*, const as_value& r) { EXPECT_EQ(r.to_number(), expected); };
    };
    const Case cases[] = {
        {"play", "play", {}, stopped_at(2), at_frame(2, character::PLAY), nullptr},
        {"stop", "stop", {}, nothing, at_frame(0, character::STOP), nullptr},
        {"gotoAndPlay number", "gotoAndPlay", {num(5)}, stopped_at(0), at_frame(4, character::PLAY), nullptr},
        {"gotoAndPlay text", "gotoAndPlay", {as_value("5")}, stopped_at(0), at_frame(4, character::PLAY), nullptr},
        {"gotoAndStop label", "gotoAndStop", {as_value("MID")}, nothing, at_frame(3, character::STOP), nullptr},
        {"gotoAndPlay no arg", "gotoAndPlay", {}, stopped_at(1), at_frame(1, character::STOP),
         "sprite_goto_and_play needs one arg"},
        {"gotoAndPlay undefined", "gotoAndPlay", {as_value()}, stopped_at(1), at_frame(1, character::STOP), nullptr},
        {"gotoAndPlay true", "gotoAndPlay", {as_value(true)}, stopped_at(1), at_frame(1, character::STOP), nullptr},
        {"gotoAndPlay NaN", "gotoAndPlay", {num(NAN)}, stopped_at(1), at_frame(1, character::STOP), nullptr},
        {"nextFrame at the end", "nextFrame", {}, [](sprite_instance* mc) { mc->goto_frame(5); mc->set_play_state(0); },
         at_frame(5, character::STOP), nullptr},
        {"prevFrame at the start", "prevFrame", {}, nothing, at_frame(0, character::STOP), nullptr},
        {"nextFrame", "nextFrame", {}, nothing, at_frame(1, character::STOP), nullptr},
        {"getDepth", "getDepth", {}, nothing, result_is(-16383), nullptr},
        {"getNextHighestDepth", "getNextHighestDepth", {}, nothing, result_is(0), nullptr},
        {"getBytesTotal of a sprite", "getBytesTotal", {}, nothing, result_is(0), nullptr},
        {"swapDepths free depth", "swapDepths", {num(5)}, nothing,
         [](sprite_instance* mc, const as_value&) { EXPECT_EQ(mc->get_depth(), 16389); }, nullptr},
        {"swapDepths with a clip", "swapDepths", {num(2 - 16384)}, nothing,
         [](sprite_instance* mc, const as_value&) {
             EXPECT_EQ(mc->get_depth(), 2);
             EXPECT_EQ(Played::names(static_cast<sprite_instance*>(mc->get_parent())), "other mc");
         },
         nullptr},
        {"swapDepths string", "swapDepths", {as_value("5")}, nothing,
         [](sprite_instance* mc, const as_value&) { EXPECT_EQ(mc->get_depth(), 1); },
         "swapDepths has received invalid arg"},
        {"createEmptyMovieClip 3 args", "createEmptyMovieClip", {as_value("e"), num(1), num(2)}, nothing,
         [](sprite_instance*, const as_value& r) { EXPECT_TRUE(r.is_undefined()); },
         "createEmptyMovieClip needs 2 args"},
        {"createEmptyMovieClip", "createEmptyMovieClip", {as_value("e"), num(3)}, nothing,
         [](sprite_instance* mc, const as_value& r) {
             EXPECT_EQ(r.to_object(), Played::child(mc, "e"));
             EXPECT_EQ(Played::child(mc, "e")->get_depth(), 16387);
         },
         nullptr},
        {"createTextField 5 args", "createTextField", {as_value("t"), num(1), num(0), num(0), num(9)}, nothing,
         [](sprite_instance*, const as_value& r) { EXPECT_TRUE(r.is_object() && !r.to_object()); },
         "the number of arguments must be 6"},
        {"attachMovie", "attachMovie", {as_value("ten"), as_value("att"), num(0)}, nothing,
         [](sprite_instance* mc, const as_value& r) {
             ASSERT_EQ(r.to_object(), Played::child(mc, "att"));
             EXPECT_EQ(Played::child(mc, "att")->get_depth(), 16384);
         },
         nullptr},
        {"attachMovie missing", "attachMovie", {as_value("none"), as_value("att"), num(0)}, nothing,
         [](sprite_instance*, const as_value& r) { EXPECT_TRUE(r.is_object() && !r.to_object()); }, nullptr},
        {"duplicateMovieClip", "duplicateMovieClip", {as_value("dup"), num(7)}, nothing,
         [](sprite_instance* mc, const as_value& r) {
             sprite_instance* parent = static_cast<sprite_instance*>(mc->get_parent());
             EXPECT_EQ(r.to_object(), Played::child(parent, "dup"));
         },
         nullptr},
        {"hitTest 2 args", "hitTest", {num(1), num(2)}, nothing,
         [](sprite_instance*, const as_value& r) { EXPECT_FALSE(r.to_bool()); }, "is't implemented yet"},
        {"removeMovieClip", "removeMovieClip", {}, nothing,
         [](sprite_instance* mc, const as_value&) {
             sprite_instance* parent = static_cast<sprite_instance*>(mc->get_parent());
             EXPECT_EQ(Played::names(parent), "other");
         },
         nullptr},
        {"addFrameScript outside", "addFrameScript", {num(9), as_value()}, nothing, at_frame(0, character::PLAY),
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Played pl(method_movie());
        player_test::LogCapture logs;
        sprite_instance* mc = static_cast<sprite_instance*>(Played::child(pl.movie(), "mc"));
        ASSERT_NE(mc, nullptr);
        c.before(mc);
        const as_value result = call(mc, c.method, c.args);
        c.check(mc, result);
        if (c.log) {
            EXPECT_EQ(logs.count(c.log), 1);
        }
    }
}

TEST(SpriteMethods, DragAndTheConstructor)
{
    Played pl(method_movie());
    sprite_instance* mc = static_cast<sprite_instance*>(Played::child(pl.movie(), "mc"));
    sprite_instance* other = static_cast<sprite_instance*>(Played::child(pl.movie(), "other"));
    call(mc, "startDrag", {});
    EXPECT_EQ(pl.r->get_drag_state().m_character, mc);
    call(other, "stopDrag", {});
    EXPECT_EQ(pl.r->get_drag_state().m_character, mc);
    call(mc, "stopDrag", {});
    EXPECT_EQ(pl.r->get_drag_state().m_character, nullptr);

    as_value made;
    fn_call fn(&made, as_value(), pl.movie()->get_environment(), 0, 0);
    as_global_movieclip_ctor(fn);
    as_object* obj = made.to_object();
    ASSERT_TRUE(obj && obj->is(AS_SPRITE));
    sprite_instance* clip = static_cast<sprite_instance*>(obj);
    EXPECT_EQ(clip->get_frame_count(), 1);
    EXPECT_EQ(clip->get_parent(), pl.movie());
    EXPECT_EQ(pl.movie()->get_display_list().get_character_by_ptr(clip), -1);
}
