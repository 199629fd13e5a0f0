#include <gtest/gtest.h>

#include <cfloat>

#include "button.h"
#include "clip_test_support.h"
#include "event_id.h"

using namespace clip_test;

namespace
{
struct Record
{
    int flags; // hit 8, down 4, over 2, up 1
    int id;
    int tx = 0;
};

void records(sw::BitWriter& w, const std::vector<Record>& recs, bool two)
{
    for (const Record& r : recs) {
        w.u8(r.flags);
        w.u16(r.id);
        w.u16(1);
        sw::Matrix m;
        m.tx = r.tx;
        w.matrix(m);
        if (two)
            w.cxform(sw::CxForm(), true);
    }
    w.u8(0);
}

Bytes traced_actions(const std::string& text)
{
    sw::Actions a;
    a.push({sw::Actions::Push::str(text)}).trace().end();
    return a.bytes();
}

// DefineButton: the records, then one action list.
Bytes button_1(int id, const std::vector<Record>& recs, const std::string& text)
{
    sw::BitWriter w;
    w.u16(id);
    records(w, recs, false);
    w.bytes(traced_actions(text));
    return w.data();
}

struct CondAction
{
    int conditions;
    std::string text;
    int size = -1; // -1: the real size; 0 on the last one unless given
};

// DefineButton2 with condition actions; offset 0 when there are none.
Bytes button_2(int id, const std::vector<Record>& recs, const std::vector<CondAction>& actions, Bytes tail = {})
{
    sw::BitWriter rec;
    records(rec, recs, true);
    const Bytes r = rec.data();
    sw::BitWriter w;
    w.u16(id);
    w.u8(0);
    w.u16(actions.empty() ? 0 : static_cast<uint32_t>(r.size() + 2));
    w.bytes(r);
    for (size_t i = 0; i < actions.size(); ++i) {
        const Bytes body = traced_actions(actions[i].text);
        int size = actions[i].size;
        if (size < 0)
            size = i + 1 == actions.size() ? 0 : static_cast<int>(body.size() + 4);
        w.u16(size);
        w.u16(actions[i].conditions);
        w.bytes(body);
    }
    w.bytes(tail);
    return w.data();
}

// A movie with rectangles 1 to 3 (1000 twips square) and the button tag,
// the button placed as "b" at depth 1.
struct ButtonMovie : Played
{
    ButtonMovie(int code, const Bytes& button)
        : Played([&] {
              sw::Movie m;
              for (int id = 1; id <= 3; ++id)
                  m.add(RECT_TAG, rect_tag(id, 1000, 1000));
              m.add(code, button);
              m.add(26, place(20, 1, "b"));
              m.show_frame();
              m.end();
              return m;
          }())
    {}

    button_character_instance* button() const
    {
        character* ch = child(movie(), "b");
        return dynamic_cast<button_character_instance*>(ch);
    }
};
} // namespace

TEST(Button, StatesShowAndAdvanceTheirRecords)
{
    ButtonMovie pl(7, button_1(20, {{1, 1}, {2, 2}, {4 | 8, 3, 5000}}, "released"));
    button_character_instance* b = pl.button();
    ASSERT_NE(b, nullptr);
    EXPECT_FALSE(b->is(AS_SPRITE));
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(b->get_record_character(i), nullptr);
        EXPECT_EQ(b->get_record_character(i)->get_id(), 20); // the button's id
        b->get_record_character(i)->set_name(("r" + std::to_string(i)).c_str());
    }
    kxswftest::RecordingRenderHandler rh;
    pl.r->display();
    EXPECT_EQ(rh.with_prefix("draw"), (std::vector<std::string>{"draw r0"}));

    // Only the release (event 2) runs a DefineButton's action.
    for (int ev = 1; ev <= 8; ++ev)
        b->on_event(event_id(ev));
    EXPECT_EQ(pl.traced(), "released");

    // The hit record answers in every state, shown or not.
    const int states[] = {event_id::RELEASE_OUTSIDE, event_id::PRESS, event_id::ROLL_OVER};
    const int expected[] = {button_character_instance::UP, button_character_instance::DOWN,
                            button_character_instance::OVER};
    for (int i = 0; i < 3; ++i) {
        b->on_event(event_id(states[i]));
        EXPECT_EQ(b->get_mouse_state(), expected[i]);
        EXPECT_EQ(b->get_topmost_mouse_entity(5500, 500), b);
        EXPECT_EQ(b->get_topmost_mouse_entity(500, 500), nullptr);
    }
    b->set_visible(false);
    EXPECT_EQ(b->get_topmost_mouse_entity(5500, 500), nullptr);
}

TEST(Button, ConditionActionsOfDefineButton2)
{
    {
        ButtonMovie pl(34, button_2(20, {{1 | 8, 1}}, {}));
        ASSERT_NE(pl.button(), nullptr);
        EXPECT_EQ(static_cast<button_character_definition*>(pl.button()->get_character_def())->m_button_actions.size(),
                  0);
    }
    {
        // The last record's size 0 ends the list though bytes remain.
        ButtonMovie pl(34, button_2(20, {{1 | 8, 1}}, {{0x04, "pressed"}, {0x40, "outside"}}, traced_actions("never")));
        button_character_instance* b = pl.button();
        ASSERT_NE(b, nullptr);
        b->on_event(event_id(event_id::PRESS));
        b->on_event(event_id(event_id::RELEASE_OUTSIDE));
        EXPECT_EQ(pl.traced(), "pressed outside");
        EXPECT_EQ(b->get_mouse_state(), button_character_instance::UP);
        EXPECT_EQ(static_cast<button_character_definition*>(b->get_character_def())->m_button_actions.size(), 2);
        EXPECT_FALSE(b->has_keypress_event());
        // The hit area answers in every state.
        for (int ev : {event_id::PRESS, event_id::ROLL_OVER, event_id::ROLL_OUT}) {
            b->on_event(event_id(ev));
            EXPECT_EQ(b->get_topmost_mouse_entity(500, 500), b) << ev;
        }
    }
    {
        // A size below 4 ends the list after its record.
        ButtonMovie pl(34, button_2(20, {{1, 1}}, {{0x04, "a", 2}, {0x04, "b"}}));
        EXPECT_EQ(static_cast<button_character_definition*>(pl.button()->get_character_def())->m_button_actions.size(),
                  1);
    }
}

TEST(Button, KeyPressActions)
{
    ButtonMovie pl(34,
                   button_2(20, {{1, 1}}, {{13 << 9, "enter"}, {65 << 9, "A"}, {7 << 9, "seven"}, {0x04, "press"}}));
    button_character_instance* b = pl.button();
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->has_keypress_event());
    for (int code : {13, 65, 7, 0}) {
        event_id ev(event_id::KEY_PRESS);
        ev.m_key_code = static_cast<uint8_t>(code);
        b->on_event(ev);
    }
    EXPECT_EQ(pl.traced(), "enter A");
    EXPECT_EQ(b->get_mouse_state(), button_character_instance::UP);
}

TEST(Button, BoundsOfTheShownRecords)
{
    ButtonMovie pl(7, button_1(20, {{2, 1}, {8, 2}}, "x"));
    rect r;
    pl.button()->get_bound(&r);
    EXPECT_EQ(r.x_min, FLT_MAX);
    EXPECT_EQ(r.x_max, -FLT_MAX);
    pl.button()->on_event(event_id(event_id::ROLL_OVER));
    pl.button()->get_bound(&r);
    EXPECT_EQ(r.x_min, 0);
    EXPECT_EQ(r.x_max, 1000);
}

TEST(Button, RecordNamingItsOwnButtonStops)
{
    player_test::LogCapture logs;
    ButtonMovie pl(7, button_1(20, {{1, 20}}, "x"));
    int depth = 0;
    for (character* ch = pl.button(); ch; ch = static_cast<button_character_instance*>(ch)->get_record_character(0))
        ++depth;
    EXPECT_EQ(depth, MAX_INSTANTIATION_DEPTH - 1);
    EXPECT_EQ(logs.count("nested deeper than 32"), 1);
}
