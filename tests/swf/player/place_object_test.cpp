/*
 * Builds small movies in memory, loads them through a player and checks the placement, removal and
 * background tags that land in the frame's playlist. load() stores the movie's bytes under a fixed
 * name and returns the player together with the definition. Tests then read a tag's fields
 * directly, or run the tag forwards and backwards on a recording_target. That target turns each
 * display-list call into a line of text, so one comparison checks both the arguments and the order
 * of the calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RecordingRenderHandler.h"
#include "as_function.h"
#include "button.h"
#include "movie_def_impl.h"
#include "place_object.h"
#include "player.h"
#include "player_test_support.h"
#include "root.h"

using namespace kxswf;
using player_test::Bytes;
using player_test::LogCapture;
using player_test::MemoryFiles;
namespace sw = swfwriter;

namespace
{
// The player is kept beside the definition so that both live for as long as a test uses the tags.
struct Loaded
{
    smart_ptr<player> p;
    smart_ptr<movie_definition> def;

    array<execute_tag*>& frame(int f) { return static_cast<movie_definition_sub*>(def.get_ptr())->get_playlist(f); }
    // A tag of another class gives null here. Neither index is checked, so tests assert the
    // frame's size first.
    place_object_2* place(int f, int i) { return dynamic_cast<place_object_2*>(frame(f)[i]); }
};

// The check on the definition does not stop the test, so a failed load still returns and the
// caller would use a null definition.
Loaded load(const sw::Movie& m)
{
    // reset() empties the file set and installs the opener, so it has to come before the movie is
    // stored and the player asks for it.
    MemoryFiles& files = MemoryFiles::reset();
    files.files["place.swf"] = m.fws();
    Loaded l;
    l.p = new player;
    l.def = l.p->create_movie("place.swf");
    EXPECT_TRUE(l.def != nullptr);
    return l;
}

//! A target that writes the placement calls it receives.
class recording_target : public character
{
public:
    explicit recording_target(player* p) : character(p) {}

    // Coordinates go through std::to_string, which writes six decimals: a tx of 100 reads
    // "100.000000".
    std::vector<std::string> calls;
    // Handed back by the find call whatever its arguments are. Not owned: the test keeps the tag
    // alive while it is set.
    execute_tag* previous = nullptr;
    float background_alpha = 1.0f;
    rgba background;

    character* add_display_object(int id, const char* name, const array<swf_event*>*, int depth, bool replace,
                                  const cxform&, const matrix& m, const effect&, float, uint16_t clip_depth) override
    {
        // The name is written even when empty, which leaves two blanks in a row: "add 7  3 0
        // 100.000000 0" is id 7, no name, depth 3, no replace, tx 100, clip depth 0.
        calls.push_back("add " + std::to_string(id) + " " + name + " " + std::to_string(depth) + " " +
                        std::to_string(replace) + " " + std::to_string(m.tx) + " " + std::to_string(clip_depth));
        return nullptr;
    }
    void move_display_object(int depth, bool use_cx, const cxform&, bool use_m, const matrix& m, bool, const effect&,
                             float, uint16_t) override
    {
        // Both use flags are written, since a move run forwards and its undo differ in them as
        // well as in the matrix.
        calls.push_back("move " + std::to_string(depth) + " " + std::to_string(use_cx) + " " + std::to_string(use_m) +
                        " " + std::to_string(m.tx));
    }
    void replace_display_object(int id, const char*, int depth, bool, const cxform&, bool, const matrix&, bool,
                                const effect&, float, uint16_t) override
    {
        calls.push_back("replace " + std::to_string(id) + " " + std::to_string(depth));
    }
    void remove_display_object(int depth, int id) override
    {
        calls.push_back("remove " + std::to_string(depth) + " " + std::to_string(id));
    }
    execute_tag* find_previous_replace_or_add_tag(int frame, int depth, int id) override
    {
        calls.push_back("find " + std::to_string(frame) + " " + std::to_string(depth) + " " + std::to_string(id));
        return previous;
    }
    float get_background_alpha() const override { return background_alpha; }
    void set_background_color(const rgba& c) override { background = c; }
};

sw::Matrix at(int tx)
{
    sw::Matrix m;
    m.tx = tx;
    return m;
}
} // namespace

// The tags at depth 3 set tx to 100, 200 and 300. The middle one is never executed, yet undoing
// the last gives 200, so the previous matrix comes from loading and not from what ran.
TEST(PlaceObject, MovesRememberThePreviousMatrixAndUndoToIt)
{
    sw::Movie m;
    m.add(4, sw::place_object(7, 3, at(100)));
    sw::Placement move;
    move.depth = 3;
    move.move = true;
    move.has_matrix = true;
    move.matrix = at(200);
    m.add(26, sw::place_object_2(move));
    move.matrix = at(300);
    m.add(26, sw::place_object_2(move));
    m.show_frame();
    m.end();
    Loaded l = load(m);
    ASSERT_EQ(l.frame(0).size(), 3);
    place_object_2* first = l.place(0, 0);
    EXPECT_EQ(first->m_place_type, place_object_2::PLACE);
    EXPECT_EQ(first->m_color_transform.m_[0][0], 1.0f); // no colour transform in the tag
    // The key holds the depth in the upper 16 bits and the character id in the lower: 3 * 65536 +
    // 7 = 196615.
    EXPECT_EQ(first->get_depth_id_of_replace_or_add_tag(), (3 << 16) | 7);
    place_object_2* second = l.place(0, 2);
    EXPECT_EQ(second->m_place_type, place_object_2::MOVE);
    EXPECT_EQ(second->m_prev_matrix.tx, 200.0f);
    // A move neither adds nor replaces a character, so it has no key.
    EXPECT_EQ(second->get_depth_id_of_replace_or_add_tag(), -1);

    smart_ptr<recording_target> t(new recording_target(l.p.get_ptr()));
    first->execute(t.get_ptr());
    second->execute(t.get_ptr());
    // The undo runs in the opposite order of the execution: first the move goes back, then the
    // placement is removed.
    second->execute_state_reverse(t.get_ptr(), 0);
    first->execute_state_reverse(t.get_ptr(), 0);
    // The move back passes a colour transform as well as the matrix, hence "1 1" where the forward
    // move had "0 1".
    const std::vector<std::string> expected = {"add 7  3 0 100.000000 0", "move 3 0 1 300.000000",
                                               "move 3 1 1 200.000000", "remove 3 7"};
    EXPECT_EQ(t->calls, expected);
}

// The low half of the key is 0xFFFF even where the tag has character 5, unlike the key of the
// older tag 4, which carries the id.
TEST(PlaceObject, FlagsGiveThePlaceTypeAndKey)
{
    struct Case
    {
        bool has_char, move;
        int depth;
        place_object_2::place_type type;
        // Unsigned, because depth 40000 shifted by 16 is 0x9C400000, beyond a signed 32-bit int.
        // The -1 of a move becomes 0xFFFFFFFF.
        uint32_t key;
    } cases[] = {{true, true, 2, place_object_2::REPLACE, (2u << 16) | 0xFFFF},
                 {false, true, 2, place_object_2::MOVE, 0xFFFFFFFFu},
                 {false, false, 2, place_object_2::PLACE, (2u << 16) | 0xFFFF},
                 {true, false, 40000, place_object_2::PLACE, (40000u << 16) | 0xFFFF}};
    sw::Movie m;
    for (const Case& c : cases) {
        sw::Placement p;
        p.depth = c.depth;
        p.move = c.move;
        // An id of -1 stands for a tag without a character.
        p.id = c.has_char ? 5 : -1;
        m.add(26, sw::place_object_2(p));
    }
    m.show_frame();
    m.end();
    Loaded l = load(m);
    ASSERT_EQ(l.frame(0).size(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(l.place(0, i)->m_place_type, cases[i].type) << i;
        EXPECT_EQ(static_cast<uint32_t>(l.place(0, i)->get_depth_id_of_replace_or_add_tag()), cases[i].key) << i;
    }
}

// One Placement is written twice: first as tag 26 with the plain optional fields, then as tag 70
// with blend mode, filters and clip actions added.
TEST(PlaceObject, OptionalFieldsAndPlaceObject3)
{
    sw::Movie m;
    sw::Placement p;
    p.id = 9;
    p.depth = 4;
    // The ratio is a 16-bit fraction, so 65535 is read as 1.0.
    p.ratio = 65535;
    p.name = "hitzone";
    p.clip_depth = 12;
    p.has_cxform = true;
    p.cxform.has_mult = true;
    // Multipliers are in 256ths: 128 / 256 = 0.5. Index 3 is alpha.
    p.cxform.mult[3] = 128;
    m.add(26, sw::place_object_2(p));
    p.ratio = 0;
    p.blend_mode = 3;
    p.cache_as_bitmap = true;
    // The three filter kinds have records of different lengths. Each must be read to its exact
    // end, or the next filter and the blend mode, cache byte and clip actions after it would be
    // misread.
    p.filters = {sw::Filter{1}, sw::Filter{0}, sw::Filter{2}};
    p.clip_actions = {sw::ClipAction{0x1, 0, {0x07, 0x00}}};
    m.add(70, sw::place_object_2(p, 70, 10));
    m.show_frame();
    m.end();
    Loaded l = load(m);
    ASSERT_EQ(l.frame(0).size(), 2);
    place_object_2* a = l.place(0, 0);
    EXPECT_EQ(a->m_ratio, 1.0f);
    EXPECT_STREQ(a->m_name.c_str(), "hitzone");
    EXPECT_EQ(a->m_clip_depth, 12);
    EXPECT_TRUE(a->m_has_cxform);
    EXPECT_FLOAT_EQ(a->m_color_transform.m_[3][0], 0.5f); // alpha terms read
    place_object_2* b = l.place(0, 1);
    EXPECT_EQ(b->m_ratio, 0.0f);
    EXPECT_EQ(b->m_effect.m_blend_mode, 3);
    EXPECT_TRUE(b->m_has_effect);
    ASSERT_EQ(b->m_effect.m_filters.size(), 3);
    EXPECT_EQ(b->m_effect.m_filters[0].m_id, filter::BLUR);
    EXPECT_EQ(b->m_effect.m_filters[2].m_blur_passes, 1);
    ASSERT_EQ(b->m_event_handlers.size(), 1);
    EXPECT_EQ(b->m_event_handlers[0]->m_event.m_id, event_id::LOAD); // after the bitmap-cache byte
}

// Clip event flags take 16 bits up to version 5 and 32 bits from version 6, so the same placement
// is read in both widths.
TEST(PlaceObject, ClipEventsBy16And32BitFlags)
{
    for (int version : {5, 6}) {
        sw::Movie m;
        m.version = version;
        sw::Placement p;
        p.id = 2;
        // 0x401 sets two bits, load and press, so this single record gives two handlers.
        p.clip_actions = {sw::ClipAction{0x401, 0, {0x07, 0x00}}};
        if (version > 5) // the key-press bit needs the 32-bit flags
            p.clip_actions.push_back(sw::ClipAction{0x20000, 13, {0x06, 0x00}});
        m.add(26, sw::place_object_2(p, 26, version));
        m.show_frame();
        m.end();
        Loaded l = load(m);
        ASSERT_EQ(l.frame(0).size(), 1) << version;
        place_object_2* t = l.place(0, 0);
        ASSERT_EQ(t->m_event_handlers.size(), version > 5 ? 3 : 2) << version;
        EXPECT_STREQ(t->m_event_handlers[0]->m_event.get_function_name().c_str(), "onLoad");
        EXPECT_STREQ(t->m_event_handlers[1]->m_event.get_function_name().c_str(), "onPress");
        EXPECT_TRUE(t->m_event_handlers[0]->m_method.to_function() != nullptr);
        if (version > 5) {
            EXPECT_EQ(t->m_event_handlers[2]->m_event.m_id, event_id::KEY_PRESS);
            EXPECT_EQ(t->m_event_handlers[2]->m_event.m_key_code, 13);
            // Two records give two action blocks but three handlers: the load and press handlers
            // come from the same record.
            EXPECT_EQ(t->m_event_actions.size(), 2);
        }
    }
}

TEST(PlaceObject, WrongClipActionLengthEndsTheList)
{
    sw::Movie m;
    m.version = 6;
    sw::Placement p;
    p.id = 2;
    m.add(26, sw::place_object_2(p, 26, 6));
    m.show_frame();
    m.end();
    // Rebuild the tag by hand: the record announces 5 bytes but holds 2.
    Bytes body = sw::place_object_2(p, 26, 6);
    // Sets the flag that announces clip actions, which the writer left clear because the placement
    // has none.
    body[0] |= 0x80;
    // In order: 2 reserved bytes, 4 bytes of combined flags, the record's flags 0x401 with the low
    // byte first, its length 5, the two action bytes, and 4 zero bytes that end the list.
    for (uint8_t b : {0, 0, 0, 0, 0, 0, 1, 4, 0, 0, 5, 0, 0, 0, 0x07, 0x00, 0, 0, 0, 0})
        body.push_back(b);
    sw::Movie bad;
    bad.version = 6;
    bad.add(26, body);
    bad.show_frame();
    bad.end();
    // Has to exist before the load, because the message is logged while the tag is read.
    LogCapture logs;
    Loaded l = load(bad);
    ASSERT_EQ(l.frame(0).size(), 1);
    // The record's flags name two events, but the wrong length drops it whole.
    EXPECT_EQ(l.place(0, 0)->m_event_handlers.size(), 0);
    EXPECT_EQ(logs.count("swf_event::read(), event_length = 5, but read 2"), 1);
}

TEST(PlaceObject, RemovalsAndBackgroundColour)
{
    sw::Movie m;
    m.add(9, sw::set_background_color(sw::Rgba{10, 20, 30, 255}));
    m.add(5, sw::remove_object(7, 3));
    m.add(28, sw::remove_object_2(4));
    m.show_frame();
    m.end();
    Loaded l = load(m);
    ASSERT_EQ(l.frame(0).size(), 3);
    smart_ptr<recording_target> t(new recording_target(l.p.get_ptr()));
    t->background_alpha = 0.5f;
    l.frame(0)[0]->execute(t.get_ptr());
    EXPECT_EQ(t->background.r, 10);
    // The alpha comes from the target and not from the tag: 0.5 * 255 = 127.5, rounded to 128.
    EXPECT_EQ(t->background.a, 128);

    EXPECT_TRUE(l.frame(0)[1]->is_remove_tag());
    l.frame(0)[1]->execute(t.get_ptr());
    l.frame(0)[2]->execute(t.get_ptr());
    LogCapture logs;
    // No earlier tag is set on the target yet, so the undo logs the failure and adds nothing.
    // Frame 5 is passed on to the search.
    l.frame(0)[2]->execute_state_reverse(t.get_ptr(), 5);
    EXPECT_EQ(logs.count("reverse REMOVE can't find previous replace or add tag(5, 4)"), 1);
    place_object_2 previous;
    previous.m_character_id = 8;
    previous.m_depth = 4;
    t->previous = &previous;
    l.frame(0)[2]->execute_state_reverse(t.get_ptr(), 5);
    // Tag 28 carries no id, so -1 appears in its removal and in both searches. Only the second
    // search is followed by an add, which puts character 8 back at depth 4 with the replace flag
    // set.
    const std::vector<std::string> expected = {"remove 3 7", "remove 4 -1", "find 5 4 -1", "find 5 4 -1",
                                               "add 8  4 1 0.000000 0"};
    EXPECT_EQ(t->calls, expected);
}

// A blend-mode byte that names no mode (the file gives 0 to 255, the modes
// end at 14) draws as normal, from a placement and from a button record.
TEST(PlaceObject, BlendModesThatNameNoModeDrawAsNormal)
{
    // 14 is the last byte kept as it is and 15 the first that turns into 1. Byte 0 stays 0.
    const struct
    {
        int byte;
        int drawn;
    } cases[] = {{0, 0}, {3, 3}, {14, 14}, {15, 1}, {200, 1}, {255, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.byte);
        sw::Movie m;
        sw::Movie body;
        body.show_frame();
        m.add(39, sw::define_sprite(5, 1, body.tags()));
        sw::Placement p;
        p.id = 5;
        p.depth = 1;
        p.blend_mode = c.byte;
        m.add(70, sw::place_object_2(p, 70, 10));
        // DefineButton2 8: one record of sprite 5 with the same byte.
        sw::BitWriter b;
        b.u16(8);
        b.u8(0);
        b.u16(0);
        // 0x20 says that a blend mode byte follows the colour transform, and 0x0F shows the record
        // in all four button states.
        b.u8(0x20 | 0x0F);
        b.u16(5);
        b.u16(1);
        b.matrix(sw::Matrix());
        b.cxform(sw::CxForm(), true);
        b.u8(c.byte);
        // A zero flag byte ends the list of records.
        b.u8(0);
        m.add(34, b.data());
        m.show_frame();
        m.end();
        Loaded l = load(m);
        place_object_2* placed = l.place(0, 0);
        ASSERT_NE(placed, nullptr);
        EXPECT_EQ(placed->m_effect.m_blend_mode, c.drawn);
        character_def* button = static_cast<movie_definition_sub*>(l.def.get_ptr())->get_character_def(8);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(static_cast<button_character_definition*>(button)->m_button_records[0].m_blend_mode, c.drawn);

        kxswftest::RecordingRenderHandler rh;
        smart_ptr<root> r = static_cast<movie_def_impl*>(l.def.get_ptr())->create_instance();
        r->display();
        // The button is defined but not placed, so it adds no blend call. For byte 200 the list is
        // "blend 0", "blend 1".
        EXPECT_EQ(rh.with_prefix("blend"), (std::vector<std::string>{"blend 0", "blend " + std::to_string(c.drawn)}));
    }
}
