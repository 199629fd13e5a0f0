/*
 * Calls the movie clip methods as a script would and checks the clip, its canvas, its parent or
 * the log afterwards. The bulk is a table whose cases each run on a fresh movie: prepare the clip,
 * call one method, check the outcome. The separate tests cover sequences of calls, such as
 * dragging, drawing then clearing, and duplicating. Two conversions run through them: script
 * depths are the display list's depths minus 16384, and script lengths are pixels while the canvas
 * stores twips, 20 to the pixel.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "clip_test_support.h"
#include "canvas.h"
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
        // A label belongs to the frame that the next show_frame closes. Written at f == 3 it names
        // zero-based frame 3, which a script would call frame 4.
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

std::string color(const rgba& c)
{
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," + std::to_string(c.a);
}

// The clip's only line style, as "width r,g,b,a".
std::string only_line_style(sprite_instance* mc)
{
    // get_canvas makes the canvas when the clip has none, so calling this on an untouched clip
    // would add a child to it.
    canvas* c = mc->get_canvas();
    // A wrong number of styles comes back as text, so a failed comparison shows the count instead
    // of reading a style that does not exist.
    if (c->m_line_styles.size() != 1)
        return "styles: " + std::to_string(c->m_line_styles.size());
    // Widths are limited to 0 to 255 pixels before scaling: 300 gives 255 * 20 = 5100, 0.5 gives
    // 10 and -1 gives 0, while NaN is expected to end at the upper limit. Alpha is a percentage
    // cut to a whole number: 50 gives 127 from 127.5, and 150 is held at 255.
    return std::to_string(c->m_line_styles[0].m_width) + " " + color(c->m_line_styles[0].m_color);
}
} // namespace

// Expected frames are zero-based, as get_current_frame reports them, while the arguments are
// one-based as in a script. A case that needs a particular start sets it in before, since a new
// clip stands at frame 0 and plays.
TEST(SpriteMethods, Table)
{
    struct Case
    {
        const char* what;
        const char* method;
        std::vector<as_value> args;
        std::function<void(sprite_instance* mc)> before;
        std::function<void(sprite_instance* mc, const as_value& result)> check;
        // Null means that the log is not looked at, not that it has to be empty.
        const char* log; // a line the call writes, or null
    };
    auto at_frame = [](int frame, character::play_state state) {
        // Captured by value because the returned lambda is stored in the table and runs long after
        // frame and state have gone out of scope.
        return [=](sprite_instance* mc, const as_value&) {
            EXPECT_EQ(mc->get_current_frame(), frame);
            EXPECT_EQ(mc->get_play_state(), state);
        };
    };
    auto stopped_at = [](int frame) {
        return [=](sprite_instance* mc) {
            // Stopping comes last so that a later PLAY can only be the work of the method under
            // test.
            mc->goto_frame(frame);
            mc->set_play_state(character::STOP);
        };
    };
    auto nothing = [](sprite_instance*) {};
    auto result_is = [](double expected) {
        return [=](sprite_instance*, const as_value& r) { EXPECT_EQ(r.to_number(), expected); };
    };
    // For gotoAndPlay both 5 and "5" lead to frame 4, and "MID" finds the label "mid". A missing,
    // undefined, boolean or NaN argument leaves the frame and the stopped state alone. Depths
    // shift by 16384: the clip placed at 1 reports 1 - 16384 = -16383, and swapDepths(5) puts it
    // at 16389.
    const Case cases[] = {
        {"play", "play", {}, stopped_at(2), at_frame(2, character::PLAY), nullptr},
        {"stop", "stop", {}, nothing, at_frame(0, character::STOP), nullptr},
        {"gotoAndPlay number", "gotoAndPlay", {num(5)}, stopped_at(0), at_frame(4, character::PLAY), nullptr},
        {"gotoAndPlay text", "gotoAndPlay", {as_value("5")}, stopped_at(0), at_frame(4, character::PLAY), nullptr},
        {"gotoAndStop label", "gotoAndStop", {as_value("MID")}, nothing, at_frame(3, character::STOP), nullptr},
        {"gotoAndPlay no arg",
         "gotoAndPlay",
         {},
         stopped_at(1),
         at_frame(1, character::STOP),
         "sprite_goto_and_play needs one arg"},
        {"gotoAndPlay undefined", "gotoAndPlay", {as_value()}, stopped_at(1), at_frame(1, character::STOP), nullptr},
        {"gotoAndPlay true", "gotoAndPlay", {as_value(true)}, stopped_at(1), at_frame(1, character::STOP), nullptr},
        {"gotoAndPlay NaN", "gotoAndPlay", {num(NAN)}, stopped_at(1), at_frame(1, character::STOP), nullptr},
        {"nextFrame at the end",
         "nextFrame",
         {},
         [](sprite_instance* mc) {
             // Frame 5 is the last of six, so nextFrame has nowhere to go: the clip stays there
             // and still ends up stopped.
             mc->goto_frame(5);
             mc->set_play_state(0);
         },
         at_frame(5, character::STOP),
         nullptr},
        {"prevFrame at the start", "prevFrame", {}, nothing, at_frame(0, character::STOP), nullptr},
        {"nextFrame", "nextFrame", {}, nothing, at_frame(1, character::STOP), nullptr},
        {"getDepth", "getDepth", {}, nothing, result_is(-16383), nullptr},
        {"getNextHighestDepth", "getNextHighestDepth", {}, nothing, result_is(0), nullptr},
        {"getBytesTotal of a sprite", "getBytesTotal", {}, nothing, result_is(0), nullptr},
        {"swapDepths free depth",
         "swapDepths",
         {num(5)},
         nothing,
         [](sprite_instance* mc, const as_value&) { EXPECT_EQ(mc->get_depth(), 16389); },
         nullptr},
        {"swapDepths with a clip",
         "swapDepths",
         {num(2 - 16384)},
         nothing,
         [](sprite_instance* mc, const as_value&) {
             // The argument 2 - 16384 names display list depth 2, which "other" occupies. The two
             // trade places, so "other" drops to depth 1 and is listed first.
             EXPECT_EQ(mc->get_depth(), 2);
             EXPECT_EQ(Played::names(static_cast<sprite_instance*>(mc->get_parent())), "other mc");
         },
         nullptr},
        {"swapDepths string",
         "swapDepths",
         {as_value("5")},
         nothing,
         [](sprite_instance* mc, const as_value&) { EXPECT_EQ(mc->get_depth(), 1); },
         "swapDepths has received invalid arg"},
        {"createEmptyMovieClip 3 args",
         "createEmptyMovieClip",
         {as_value("e"), num(1), num(2)},
         nothing,
         [](sprite_instance*, const as_value& r) { EXPECT_TRUE(r.is_undefined()); },
         "createEmptyMovieClip needs 2 args"},
        {"createEmptyMovieClip",
         "createEmptyMovieClip",
         {as_value("e"), num(3)},
         nothing,
         [](sprite_instance* mc, const as_value& r) {
             // The method returns the new child itself, and script depth 3 becomes 16387.
             EXPECT_EQ(r.to_object(), Played::child(mc, "e"));
             EXPECT_EQ(Played::child(mc, "e")->get_depth(), 16387);
         },
         nullptr},
        {"createTextField 5 args",
         "createTextField",
         {as_value("t"), num(1), num(0), num(0), num(9)},
         nothing,
         [](sprite_instance*, const as_value& r) { EXPECT_TRUE(r.is_object() && !r.to_object()); },
         "the number of arguments must be 6"},
        {"attachMovie",
         "attachMovie",
         {as_value("ten"), as_value("att"), num(0)},
         nothing,
         [](sprite_instance* mc, const as_value& r) {
             // "ten" finds the export "Ten" whatever the case. An ASSERT inside a lambda returns
             // from that lambda alone, so the remaining cases still run after a failure here.
             ASSERT_EQ(r.to_object(), Played::child(mc, "att"));
             EXPECT_EQ(Played::child(mc, "att")->get_depth(), 16384);
         },
         nullptr},
        {"attachMovie missing",
         "attachMovie",
         {as_value("none"), as_value("att"), num(0)},
         nothing,
         [](sprite_instance*, const as_value& r) { EXPECT_TRUE(r.is_object() && !r.to_object()); },
         nullptr},
        {"duplicateMovieClip",
         "duplicateMovieClip",
         {as_value("dup"), num(7)},
         nothing,
         [](sprite_instance* mc, const as_value& r) {
             // The copy becomes a sibling: it is found in the parent, not in the clip that was
             // duplicated.
             sprite_instance* parent = static_cast<sprite_instance*>(mc->get_parent());
             EXPECT_EQ(r.to_object(), Played::child(parent, "dup"));
         },
         nullptr},
        {"hitTest 2 args",
         "hitTest",
         {num(1), num(2)},
         nothing,
         [](sprite_instance*, const as_value& r) { EXPECT_FALSE(r.to_bool()); },
         "is't implemented yet"},
        {"removeMovieClip",
         "removeMovieClip",
         {},
         nothing,
         [](sprite_instance* mc, const as_value&) {
             // Taking the clip out leaves its sibling in place.
             sprite_instance* parent = static_cast<sprite_instance*>(mc->get_parent());
             EXPECT_EQ(Played::names(parent), "other");
         },
         nullptr},
        {"addFrameScript outside",
         "addFrameScript",
         {num(9), as_value()},
         nothing,
         at_frame(0, character::PLAY),
         nullptr},
        {"lineTo one arg makes the canvas only",
         "lineTo",
         {num(5)},
         nothing,
         [](sprite_instance* mc, const as_value&) {
             // The canvas is itself a child of the clip and takes depth 16384 when there are no
             // others. It is made before the arguments are counted, so a call with too few adds
             // the canvas but no path.
             ASSERT_EQ(mc->get_display_list().size(), 1);
             EXPECT_EQ(mc->get_display_list().get_character(0)->get_depth(), 16384);
             EXPECT_EQ(mc->get_canvas()->m_paths.size(), 0);
         },
         nullptr},
        {"lineTo in twips",
         "lineTo",
         {num(10), num(-2.5)},
         nothing,
         [](sprite_instance* mc, const as_value&) {
             const canvas* c = mc->get_canvas();
             ASSERT_EQ(c->m_paths.size(), 1);
             // The edge is stored as an absolute end point: 10 * 20 = 200 and -2.5 * 20 = -50.
             // Fractions of a pixel survive the conversion.
             ASSERT_EQ(c->m_paths[0].m_edges.size(), 1);
             EXPECT_EQ(c->m_paths[0].m_edges[0].m_ax, 200.0f);
             EXPECT_EQ(c->m_paths[0].m_edges[0].m_ay, -50.0f);
         },
         nullptr},
        {"moveTo",
         "moveTo",
         {num(3), num(4)},
         nothing,
         [](sprite_instance* mc, const as_value&) {
             // Moving shifts the pen, so 3 and 4 pixels become 60 and 80 twips.
             EXPECT_EQ(mc->get_canvas()->m_current_x, 60.0f);
             EXPECT_EQ(mc->get_canvas()->m_current_y, 80.0f);
         },
         nullptr},
        {"curveTo",
         "curveTo",
         {num(1), num(2), num(3), num(4)},
         nothing,
         [](sprite_instance* mc, const as_value&) {
             const canvas* c = mc->get_canvas();
             ASSERT_EQ(c->m_paths.size(), 1);
             const edge& e = c->m_paths[0].m_edges[0];
             // The control point comes first and the end point second, in the order of the
             // arguments.
             EXPECT_EQ(std::vector<float>({e.m_cx, e.m_cy, e.m_ax, e.m_ay}), std::vector<float>({20, 40, 60, 80}));
         },
         nullptr},
        {"curveTo three args",
         "curveTo",
         {num(1), num(2), num(3)},
         nothing,
         [](sprite_instance* mc, const as_value&) { EXPECT_EQ(mc->get_canvas()->m_paths.size(), 0); },
         nullptr},
        {"beginFill ignores alpha",
         "beginFill",
         {num(0x00ff00), num(10)},
         nothing,
         [](sprite_instance* mc, const as_value&) {
             const canvas* c = mc->get_canvas();
             ASSERT_EQ(c->m_fill_styles.size(), 1);
             // The color is read as 0xRRGGBB. The alpha argument of 10 has no effect, so the fill
             // stays opaque.
             EXPECT_EQ(color(c->m_fill_styles[0].m_color), "0,255,0,255");
             // Style indexes on the canvas start at one, and 0 stands for no fill.
             EXPECT_EQ(c->m_current_fill, 1);
         },
         nullptr},
        {"beginFill no args is black",
         "beginFill",
         {},
         nothing,
         [](sprite_instance* mc, const as_value&) {
             EXPECT_EQ(color(mc->get_canvas()->m_fill_styles[0].m_color), "0,0,0,255");
         },
         nullptr},
        {"endFill closes the fill",
         "endFill",
         {},
         [](sprite_instance* mc) {
             // Two sides of a triangle, left open: from the origin to (10, 0) and on to (10, 10).
             call(mc, "beginFill", {num(0xff)});
             call(mc, "lineTo", {num(10), num(0)});
             call(mc, "lineTo", {num(10), num(10)});
         },
         [](sprite_instance* mc, const as_value&) {
             const canvas* c = mc->get_canvas();
             EXPECT_EQ(c->m_current_fill, 0);
             // With -1 no path is open, so the next line has to begin a new one.
             EXPECT_EQ(c->m_current_path, -1);
             // Two edges were drawn, and the third is the one endFill adds to get back to the
             // start.
             EXPECT_EQ(c->m_paths[c->m_paths.size() - 1].m_edges.size(), 3);
         },
         nullptr},
        {"lineStyle thick",
         "lineStyle",
         {num(300)},
         nothing,
         [](sprite_instance* mc, const as_value&) { EXPECT_EQ(only_line_style(mc), "5100 0,0,0,255"); },
         nullptr},
        {"lineStyle NaN",
         "lineStyle",
         {num(NAN)},
         nothing,
         [](sprite_instance* mc, const as_value&) { EXPECT_EQ(only_line_style(mc), "5100 0,0,0,255"); },
         nullptr},
        {"lineStyle half",
         "lineStyle",
         {num(0.5)},
         nothing,
         [](sprite_instance* mc, const as_value&) { EXPECT_EQ(only_line_style(mc), "10 0,0,0,255"); },
         nullptr},
        {"lineStyle negative",
         "lineStyle",
         {num(-1)},
         nothing,
         [](sprite_instance* mc, const as_value&) { EXPECT_EQ(only_line_style(mc), "0 0,0,0,255"); },
         nullptr},
        {"lineStyle red at half",
         "lineStyle",
         {num(2), num(0xff0000), num(50)},
         nothing,
         [](sprite_instance* mc, const as_value&) { EXPECT_EQ(only_line_style(mc), "40 255,0,0,127"); },
         nullptr},
        {"lineStyle alpha limits",
         "lineStyle",
         {num(1), num(0x0000ff), num(150)},
         nothing,
         [](sprite_instance* mc, const as_value&) { EXPECT_EQ(only_line_style(mc), "20 0,0,255,255"); },
         nullptr},
        {"lineStyle no args ends the line",
         "lineStyle",
         {},
         [](sprite_instance* mc) { call(mc, "lineStyle", {num(2)}); },
         [](sprite_instance* mc, const as_value&) {
             const canvas* c = mc->get_canvas();
             EXPECT_EQ(c->m_current_line, 0);
             EXPECT_EQ(c->m_line_styles.size(), 1);
             ASSERT_EQ(c->m_paths.size(), 2);
             EXPECT_EQ(c->m_paths[1].m_line, 0);
         },
         nullptr},
        {"clear without a canvas",
         "clear",
         {},
         nothing,
         [](sprite_instance* mc, const as_value&) { EXPECT_EQ(mc->get_display_list().size(), 0); },
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new movie for each case, as the methods change the clip, its siblings and the canvas
        // for good. The clear case relies on it: its clip must have no canvas yet, and clear must
        // not make one.
        Played pl(method_movie());
        // Starts after the movie has been loaded, so lines written during loading are not counted
        // against the case.
        player_test::LogCapture logs;
        sprite_instance* mc = static_cast<sprite_instance*>(Played::child(pl.movie(), "mc"));
        ASSERT_NE(mc, nullptr);
        // The order matters: before may itself call methods, and the result is taken from the
        // single call that follows.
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
    // A clip can end its own drag but not that of another, so this call leaves mc as the dragged
    // character.
    call(other, "stopDrag", {});
    EXPECT_EQ(pl.r->get_drag_state().m_character, mc);
    call(mc, "stopDrag", {});
    EXPECT_EQ(pl.r->get_drag_state().m_character, nullptr);

    as_value made;
    // No arguments, and the result is written to made through the pointer.
    fn_call fn(&made, as_value(), pl.movie()->get_environment(), 0, 0);
    as_global_movieclip_ctor(fn);
    as_object* obj = made.to_object();
    ASSERT_TRUE(obj && obj->is(AS_SPRITE));
    sprite_instance* clip = static_cast<sprite_instance*>(obj);
    EXPECT_EQ(clip->get_frame_count(), 1);
    EXPECT_EQ(clip->get_parent(), pl.movie());
    // The new clip names the root as its parent, yet the root's display list does not hold it, so
    // the search by pointer answers -1.
    EXPECT_EQ(pl.movie()->get_display_list().get_character_by_ptr(clip), -1);
}

namespace
{
// A red square of 10 pixels drawn on "mc" by its drawing methods.
void draw_square(sprite_instance* mc)
{
    call(mc, "beginFill", {num(0xff0000)});
    call(mc, "lineTo", {num(10), num(0)});
    call(mc, "lineTo", {num(10), num(10)});
    call(mc, "lineTo", {num(0), num(10)});
    call(mc, "endFill", {});
}
} // namespace

TEST(SpriteMethods, DrawingShowsAFilledShapeAndClearRemovesIt)
{
    Played pl(method_movie());
    sprite_instance* mc = static_cast<sprite_instance*>(Played::child(pl.movie(), "mc"));
    draw_square(mc);
    kxswftest::RecordingRenderHandler rh;
    rh.record_styles = true;
    pl.r->display();
    const std::vector<std::string> fills = rh.with_prefix("fill ");
    ASSERT_FALSE(fills.empty());
    // The fill is recorded with its color, so this shows that the red given to beginFill came
    // through to rendering unchanged and opaque.
    EXPECT_EQ(fills[0], "fill 0 255,0,0,255");
    // The shape may arrive as strips or as triangles; one of the two is enough.
    EXPECT_FALSE(rh.with_prefix("mesh_strip").empty() && rh.with_prefix("triangles").empty());

    const canvas* c = mc->get_canvas();
    ASSERT_EQ(c->m_paths.size(), 1);
    EXPECT_EQ(c->m_paths[0].m_edges.size(), 4); // closed back to the start

    // Clear takes the drawing away; the next drawing lies above every child.
    call(mc, "attachMovie", {as_value("Ten"), as_value("a"), num(0)});
    // Script depth 6 puts "b" at 16390, which decides where the next canvas goes.
    call(mc, "attachMovie", {as_value("Ten"), as_value("b"), num(6)});
    // The canvas leaves the display list altogether, as the names show, while the attached clips
    // stay.
    call(mc, "clear", {});
    EXPECT_EQ(Played::names(mc), "a b");
    rh.clear();
    pl.r->display();
    EXPECT_TRUE(rh.with_prefix("fill ").empty());

    call(mc, "lineTo", {num(5), num(5)});
    display_list& dl = mc->get_display_list();
    ASSERT_EQ(dl.size(), 3);
    // One above the highest child: 16390 + 1 = 16391. The list is ordered by depth, so the canvas
    // is at the last index, 2.
    EXPECT_EQ(dl.get_character(2)->get_depth(), 16391);
    EXPECT_NE(mc->get_canvas(), c);
    // Asking twice gives the same canvas, so a run of drawing calls adds to one drawing.
    EXPECT_EQ(mc->get_canvas(), mc->get_canvas());
    // The red fill from before the clear has not been carried over.
    EXPECT_EQ(mc->get_canvas()->m_fill_styles.size(), 0);
}

TEST(SpriteMethods, DuplicateCopiesTheDrawing)
{
    Played pl(method_movie());
    sprite_instance* mc = static_cast<sprite_instance*>(Played::child(pl.movie(), "mc"));
    // The line style, the pen position and the open path are set up on purpose, so that the copy
    // has current state to take over and not just finished paths.
    call(mc, "lineStyle", {num(1)});
    call(mc, "moveTo", {num(2), num(2)});
    draw_square(mc);
    // endFill has closed the square's path, so this line opens another. That leaves a valid
    // current path index for the comparisons below, and the pen at (7, 8).
    call(mc, "lineTo", {num(7), num(8)});
    sprite_instance* dup =
        static_cast<sprite_instance*>(call(mc, "duplicateMovieClip", {as_value("dup"), num(9)}).to_object());
    ASSERT_NE(dup, nullptr);
    const canvas* a = mc->get_canvas();
    canvas* b = dup->get_canvas();
    // Equal contents in two separate canvases: sharing one would satisfy the size checks but fail
    // here.
    ASSERT_NE(a, b);
    EXPECT_EQ(b->m_paths.size(), a->m_paths.size());
    EXPECT_EQ(b->m_line_styles.size(), 1);
    EXPECT_EQ(b->m_fill_styles.size(), 1);
    // The pen is copied too: 7 * 20 = 140 and 8 * 20 = 160.
    EXPECT_EQ(std::vector<float>({b->m_current_x, b->m_current_y}), std::vector<float>({140, 160}));
    // The indexes mean the same in both canvases because the style and path lists were copied in
    // full and in order.
    EXPECT_EQ(std::vector<int>({b->m_current_fill, b->m_current_line, b->m_current_path}),
              std::vector<int>({a->m_current_fill, a->m_current_line, a->m_current_path}));

    // The copy is the clone's own: drawing on it leaves the original alone.
    call(dup, "lineTo", {num(1), num(1)});
    // The line just drawn on the clone adds one edge to its open path, and the original's count is
    // unchanged.
    EXPECT_EQ(b->m_paths[b->m_current_path].m_edges.size(), a->m_paths[a->m_current_path].m_edges.size() + 1);

    // A clip made by a script does not pass its drawing on.
    sprite_instance* att = static_cast<sprite_instance*>(
        call(pl.movie(), "attachMovie", {as_value("Ten"), as_value("att"), num(3)}).to_object());
    ASSERT_NE(att, nullptr);
    // Gives att a drawing, so the empty list of its duplicate shows that the canvas was left
    // behind and not that there was nothing to copy. The first clip differs in that the movie's
    // own tags placed it.
    draw_square(att);
    sprite_instance* att2 =
        static_cast<sprite_instance*>(call(att, "duplicateMovieClip", {as_value("att2"), num(4)}).to_object());
    ASSERT_NE(att2, nullptr);
    EXPECT_EQ(att2->get_display_list().size(), 0);
}
