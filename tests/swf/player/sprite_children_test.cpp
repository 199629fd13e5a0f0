/*
 * Builds small movies in memory, plays them through the Played helper and checks how a clip
 * manages its children: member lookup, placing and moving, clips made by script, pointer search,
 * hit tests and drawing. Children are looked up again by name with Played::child, and positions
 * inside the display list are in twips, 20 to the pixel. The pointer tests depend on a globally
 * registered callback, btn_rule, which has to be in place before the search and is taken out again
 * afterwards.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cstring>

#include "clip_test_support.h"
#include "sprite_definition.h"

using namespace clip_test;

namespace
{
// The host's rule: clips named "...btn..." take pointer input while enabled.
bool btn_rule(character* ch)
{
    return std::strstr(ch->get_name().c_str(), "btn") != nullptr;
}

// Offsets are in twips and go into the matrix unscaled.
sw::Matrix at(int x, int y)
{
    sw::Matrix m;
    m.tx = x;
    m.ty = y;
    return m;
}

// Root: "menu" (sprite 10) holding "bg" (rectangle 1, 2000 x 2000) at
// depth 1 and "play_btn" (sprite 11: rectangle 2, 400 x 200) at (1000,
// 1000) at depth 2; "panel" (sprite 12) at (4000, 0) holding "art"
// (2000 x 2000) and "hitzone" (400 x 400) above it.
sw::Movie pointer_movie()
{
    // Rectangles and inner sprites are defined before the sprites that place them, so each id is
    // already in the dictionary when a place tag refers to it.
    sw::Movie m;
    m.add(RECT_TAG, rect_tag(1, 2000, 2000));
    m.add(RECT_TAG, rect_tag(2, 400, 200));
    m.add(RECT_TAG, rect_tag(3, 400, 400));
    sw::Movie btn;
    btn.add(26, place(2, 1, "face"));
    btn.show_frame();
    m.add(39, sw::define_sprite(11, 1, btn.tags()));
    sw::Movie menu;
    menu.add(26, place(1, 1, "bg"));
    const sw::Matrix btn_at = at(1000, 1000);
    menu.add(26, place(11, 2, "play_btn", &btn_at));
    menu.show_frame();
    m.add(39, sw::define_sprite(10, 1, menu.tags()));
    sw::Movie panel;
    panel.add(26, place(1, 1, "art"));
    panel.add(26, place(3, 2, "hitzone"));
    panel.show_frame();
    m.add(39, sw::define_sprite(12, 1, panel.tags()));
    m.add(26, place(10, 1, "menu"));
    const sw::Matrix panel_at = at(4000, 0);
    m.add(26, place(12, 2, "panel", &panel_at));
    m.show_frame();
    m.end();
    return m;
}
} // namespace

TEST(SpriteChildren, MembersOfTheClip)
{
    sw::Movie m;
    m.add(RECT_TAG, rect_tag(1));
    m.add(26, place(1, 1, "Play"));
    m.add(26, place(1, 2, "Kid"));
    m.show_frame();
    m.show_frame();
    m.end();
    Played pl(m);
    sprite_instance* clip = pl.movie();
    auto member = [&](sprite_instance* c, const char* name) {
        as_value v;
        c->get_member(kx_stringi(name), &v);
        return v;
    };
    // Script counts frames from one, so a clip standing on its first frame answers 1.
    EXPECT_EQ(member(clip, "_currentframe").to_number(), 1);
    EXPECT_EQ(member(clip, "_totalframes").to_number(), 2);
    EXPECT_EQ(member(clip, "_framesloaded").to_number(), 2);
    EXPECT_TRUE(member(clip, "play").is_function()); // the method hides the child
    // Members are found without regard to case: "kid" reaches the child placed as "Kid".
    EXPECT_EQ(member(clip, "kid").to_object(), Played::child(clip, "Kid"));

    sprite_instance* outer = clip->add_empty_movieclip("outer", 16384);
    sprite_instance* inner = outer->add_empty_movieclip("inner", 16384);
    // Disabling a parent disables what is inside it, but the child's own flag stays as it was. So
    // is_enabled answers false for inner while its "enabled" member still reads true.
    outer->set_member(kx_stringi("enabled"), as_value(false));
    EXPECT_FALSE(inner->is_enabled());
    EXPECT_TRUE(member(inner, "enabled").to_bool());
    EXPECT_FALSE(member(outer, "enabled").to_bool());

    // The names that make a clip a pointer target: "on" in lower case, the
    // rest in any case.
    const std::pair<const char*, bool> handlers[] = {{"onRelease", true},    {"onpress", true},
                                                     {"onROLLOVER", true},   {"OnPress", false},
                                                     {"onRoll_Over", false}, {"onEnterFrame", false}};
    for (const auto& h : handlers) {
        // Each pass starts from a new clip at the same depth. A handler left over from an earlier
        // pass would make the three false cases, which come last, fail.
        sprite_instance* target = clip->add_empty_movieclip("t", 16390);
        target->set_member(kx_stringi(h.first), as_value(1));
        EXPECT_EQ(target->has_mouse_handler(), h.second) << h.first;
    }
}

TEST(SpriteChildren, PlacingTheSameSymbolAgainMoves)
{
    sw::Movie m;
    m.add(RECT_TAG, rect_tag(1));
    m.show_frame();
    m.end();
    Played pl(m);
    sprite_instance* clip = pl.movie();
    matrix moved;
    moved.tx = 60;
    // A new child is returned, whereas null means that none was made. Placing symbol 1 again as
    // "a" at depth 1 therefore returns null and only gives the existing child the new matrix,
    // keeping its pointer.
    EXPECT_NE(clip->add_display_object(1, "a", nullptr, 1, false, cxform(), matrix(), effect(), 0, 0), nullptr);
    character* a = Played::child(clip, "a");
    EXPECT_EQ(clip->add_display_object(1, "a", nullptr, 1, false, cxform(), moved, effect(), 0, 0), nullptr);
    EXPECT_EQ(Played::child(clip, "a"), a);
    EXPECT_FLOAT_EQ(a->get_matrix().tx, 60);
    // Another name at the same depth counts as a different child even though the symbol is the
    // same. Both stay, and the newcomer goes in ahead of the old one, giving "b a".
    EXPECT_NE(clip->add_display_object(1, "b", nullptr, 1, false, cxform(), matrix(), effect(), 0, 0), nullptr);
    EXPECT_EQ(Played::names(clip), "b a");
    player_test::LogCapture logs;
    // An id that is not in the dictionary makes no child and leaves one log line.
    EXPECT_EQ(clip->add_display_object(99, "c", nullptr, 3, false, cxform(), matrix(), effect(), 0, 0), nullptr);
    EXPECT_EQ(logs.count("unknown cid = 99"), 1);
}

TEST(SpriteChildren, ScriptMadeChildren)
{
    sw::Movie holder;
    holder.show_frame();
    sw::Movie m;
    m.add(39, sw::define_sprite(10, 1, holder.tags()));
    m.add(56, sw::export_assets({{10, "Holder"}}));
    m.show_frame();
    m.end();
    Played pl(m);
    sprite_instance* clip = pl.movie()->add_empty_movieclip("host", 16384);
    // Script sets pixels: 100 becomes 2000 twips and 50 becomes 1000. The attached clip's world
    // offset is double that, 4000 and 2000, so it carries the host's offset itself besides
    // inheriting it.
    clip->set_member(kx_stringi("_x"), as_value(100));
    clip->set_member(kx_stringi("_y"), as_value(50));
    // Export names are matched without regard to case, so "holder" finds "Holder". A name that was
    // never exported gives null.
    sprite_instance* attached = clip->attach_movie("holder", "h", 16390);
    ASSERT_NE(attached, nullptr);
    EXPECT_TRUE(attached->is_loaded());
    EXPECT_FLOAT_EQ(attached->get_world_matrix().tx, 4000); // twice the offset
    EXPECT_FLOAT_EQ(attached->get_world_matrix().ty, 2000);
    EXPECT_EQ(clip->attach_movie("nothing", "x", 16391), nullptr);

    // Set by script on the original, so finding it on the clone proves that cloning copies members
    // and not just the definition.
    attached->set_member(kx_stringi("tag"), as_value("copied"));
    character* copy = attached->clone_display_object("h2", 16392);
    ASSERT_NE(copy, nullptr);
    as_value tag;
    copy->get_member(kx_stringi("tag"), &tag);
    EXPECT_STREQ(tag.to_string(), "copied");
    EXPECT_EQ(copy->get_character_def(), attached->get_character_def()); // id -1 clones its own definition
    EXPECT_EQ(Played::names(clip), "h h2");

    player_test::LogCapture logs;
    // The root has no parent to hold a copy, so the call returns null and logs.
    EXPECT_EQ(pl.movie()->clone_display_object("r", 1), nullptr);
    EXPECT_EQ(logs.count("can't clone _root"), 1);
    character* field = clip->create_text_field("t", 16400, 10, 20, 100, 30);
    ASSERT_NE(field, nullptr);
    // This call takes the depth as the display list stores it; no 16384 is added, unlike the
    // depths that script methods are given.
    EXPECT_EQ(clip->get_display_list().get_character_at_depth(16400), field);
    EXPECT_EQ(field->get_matrix().tx, 200.0f); // 10 px in twips

    // With nothing inside, the box comes back inverted, its minimum at FLT_MAX and its maximum at
    // -FLT_MAX. Taking the union of such a box with a real one by min and max yields the real one,
    // but its width is meaningless, so callers must check before using it.
    rect empty;
    clip->add_empty_movieclip("e", 16401)->get_bound(&empty);
    EXPECT_EQ(empty.x_min, FLT_MAX);
    EXPECT_EQ(empty.x_max, -FLT_MAX);
}

TEST(SpriteChildren, PointerSearchAndHitzone)
{
    // Registered for the whole process and not for one player, which is why the end of the test
    // puts null back.
    register_sprite_mouse_event_callback(btn_rule);
    Played pl(pointer_movie());
    pl.r->advance(0.01f);
    sprite_instance* movie = pl.movie();
    sprite_instance* menu = static_cast<sprite_instance*>(Played::child(movie, "menu"));
    sprite_instance* panel = static_cast<sprite_instance*>(Played::child(movie, "panel"));
    character* btn = Played::child(menu, "play_btn");

    // The button covers x 1000 to 1400 and y 1000 to 1200, so this point lies on both it and "bg".
    // The higher child wins, and the answer is the button itself, not the "face" inside it.
    EXPECT_EQ(movie->get_topmost_mouse_entity(1100, 1100), btn);
    EXPECT_EQ(movie->get_topmost_mouse_entity(100, 100), Played::child(menu, "bg"));
    // This point is below and right of the menu's 2000 square and left of the panel at 4000.
    EXPECT_EQ(movie->get_topmost_mouse_entity(3000, 3000), nullptr);
    btn->set_member(kx_stringi("enabled"), as_value(false));
    // The disabled button's face does not take input: the answer is the
    // child tested last.
    EXPECT_EQ(movie->get_topmost_mouse_entity(1100, 1100), Played::child(menu, "bg"));

    // Outside the hitzone nothing answers, though "art" is drawn there.
    EXPECT_EQ(movie->get_topmost_mouse_entity(5500, 1500), nullptr);
    // In the panel (its parent's coordinates): the hitzone answers for
    // itself, or the panel once it takes input. At the root the answer is
    // that of the child tested last, the menu, which misses.
    EXPECT_EQ(panel->get_topmost_mouse_entity(4100, 100), Played::child(panel, "hitzone"));
    // The same point seen from the root: x 4100 is 100 inside the panel, within the 400 twip
    // hitzone.
    EXPECT_EQ(movie->get_topmost_mouse_entity(4100, 100), nullptr);
    // A handler turns the panel into a target of its own, so it answers in place of the hitzone.
    panel->set_member(kx_stringi("onPress"), as_value(1));
    EXPECT_EQ(panel->get_topmost_mouse_entity(4100, 100), panel);
    // An invisible hitzone neither answers nor ends the search.
    Played::child(panel, "hitzone")->set_visible(false);
    // In the panel's own space this is (1500, 1500), outside the hitzone but on "art". With the
    // hitzone hidden, "art" counts again and the panel answers for it.
    EXPECT_EQ(panel->get_topmost_mouse_entity(5500, 1500), panel);
    // The checks above are EXPECTs, which do not leave the test, so a failed one still gets here
    // and the rule does not leak into later tests.
    register_sprite_mouse_event_callback(nullptr);
}

TEST(SpriteChildren, HitTestBoxes)
{
    // Sprites 11, 12 and 13 hold one rectangle each: 1000, 200 and 3000
    // twips square.
    sw::Movie m;
    const int sizes[] = {1000, 200, 3000};
    for (int i = 0; i < 3; ++i) {
        m.add(RECT_TAG, rect_tag(1 + i, sizes[i], sizes[i]));
        sw::Movie body;
        body.add(26, place(1 + i, 1, "r"));
        body.show_frame();
        m.add(39, sw::define_sprite(11 + i, 1, body.tags()));
    }
    m.show_frame();
    m.end();
    Played pl(m);
    struct Case
    {
        int id;
        float x, y;
        bool hit;
    };
    // Equal boxes, a small box inside, a large box around, a box beside.
    const Case cases[] = {{11, 0, 0, true}, {12, 400, 400, true}, {13, -1000, -1000, false}, {12, 2000, 0, false}};
    // Box a spans 0 to 1000 on both axes. The 200 box at 400 ends at 600 and hits; the 3000 box
    // runs from -1000 to 2000 and is expected to miss although it surrounds a; the box at x 2000
    // starts beyond a's edge.
    for (const Case& c : cases) {
        matrix mb;
        mb.tx = c.x;
        mb.ty = c.y;
        pl.movie()->add_display_object(11, "a", nullptr, 1, true, cxform(), matrix(), effect(), 0, 0);
        pl.movie()->add_display_object(c.id, "b", nullptr, 2, true, cxform(), mb, effect(), 0, 0);
        // Names and depths are reused in each pass, so both pointers are fetched anew after
        // placing instead of being kept across passes.
        character* a = Played::child(pl.movie(), "a");
        character* b = Played::child(pl.movie(), "b");
        ASSERT_TRUE(a && b);
        EXPECT_EQ(static_cast<sprite_instance*>(a)->hit_test(b), c.hit) << c.id << " at " << c.x;
    }
}

TEST(SpriteChildren, DisplayDrawsChildrenUnlessTransparent)
{
    sw::Movie m;
    m.add(RECT_TAG, rect_tag(1));
    m.add(26, place(1, 1, "a"));
    m.add(26, place(1, 2, "b"));
    m.show_frame();
    m.end();
    Played pl(m);
    kxswftest::RecordingRenderHandler rh;
    // The callback is a lambda without captures, so it can only count in a static. The assignment
    // below resets it when the test is run again in the same process.
    static int s_callbacks = 0;
    s_callbacks = 0;
    pl.movie()->set_display_callback([](render_state&, void*) { ++s_callbacks; }, nullptr);
    pl.r->display();
    EXPECT_EQ(rh.with_prefix("draw"), (std::vector<std::string>{"draw a", "draw b"}));
    EXPECT_EQ(s_callbacks, 1);
    // A fully transparent clip skips its display callback as well as its children, so the count
    // stays at 1.
    pl.movie()->set_member(kx_stringi("_alpha"), as_value(0));
    rh.clear();
    pl.r->display();
    EXPECT_TRUE(rh.with_prefix("draw").empty());
    EXPECT_EQ(s_callbacks, 1);
}
