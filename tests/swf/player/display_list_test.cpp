#include <gtest/gtest.h>

#include "RecordingShapeDef.h"
#include "ScriptTestEnv.h"
#include "display_list.h"
#include "player_test_support.h"

using namespace kxswf;
using kxswftest::EventShape;
using kxswftest::RecordingRenderHandler;
using kxswftest::RecordingShapeDef;
using kxswftest::ScriptTestEnv;
using Strings = std::vector<std::string>;
using player_test::LogCapture;

namespace
{
struct ListFixture : ::testing::Test
{
    ScriptTestEnv env;
    smart_ptr<character_def> def{new (swf::MEMHINT_DEFAULT) RecordingShapeDef(env.get_player())};
    Strings log;
    display_list list;

    EventShape* make(const char* name, int id = 1)
    {
        return new (swf::MEMHINT_DEFAULT) EventShape(def.get_ptr(), env.get_player(), name, &log, id);
    }
    EventShape* add(const char* name, int depth, uint16_t clip_depth = 0, bool replace = false, int id = 1)
    {
        EventShape* ch = make(name, id);
        list.add_display_object(ch, depth, replace, cxform::identity, matrix::identity, effect(), 0.0f, clip_depth);
        return ch;
    }
    Strings names() const
    {
        Strings out;
        for (int i = 0; i < list.size(); ++i)
            out.push_back(list.get_character(i)->get_name().c_str());
        return out;
    }
    Strings drawn(RecordingRenderHandler& h)
    {
        h.clear();
        list.display();
        return h.calls;
    }
};

matrix translation(float x)
{
    matrix m;
    m.tx = x;
    return m;
}
} // namespace

TEST_F(ListFixture, HighestDepth)
{
    EXPECT_EQ(list.get_highest_depth(), 16384);
    add("a", 5);
    EXPECT_EQ(list.get_highest_depth(), 16384);
    add("b", 1);
    add("c", 20000);
    EXPECT_EQ(list.get_highest_depth(), 20001);
}

TEST_F(ListFixture, DepthSearchFindsTheFirstOfARun)
{
    for (int d : {1, 3, 3, 3, 7, 9})
        add("x", d);
    const int cases[][3] = {{0, 0, -1}, {1, 0, 0}, {2, 1, -1}, {3, 1, 1}, {4, 4, -1}, {9, 5, 5}, {10, 6, -1}};
    for (const auto& c : cases) {
        EXPECT_EQ(list.find_display_index(c[0]), c[1]) << c[0];
        EXPECT_EQ(list.get_display_index(c[0]), c[2]) << c[0];
    }
}

TEST_F(ListFixture, AddAtAnOccupiedDepthKeepsOrReplaces)
{
    add("old", 2);
    add("new", 2);
    EXPECT_EQ(names(), (Strings{"new", "old"}));
    EXPECT_TRUE(log.empty());

    add("third", 2, 0, true);
    EXPECT_EQ(names(), (Strings{"third", "old"}));
    EXPECT_EQ(log, (Strings{"new onKillFocus", "new onUnload"}));
}

TEST_F(ListFixture, MovesChangeOnlyWhatTheirFlagsSay)
{
    LogCapture logs;
    EventShape* a = add("a", 1);
    add("b", 5);
    cxform half;
    half.m_[3][0] = 0.5f;
    list.move_display_object(1, false, half, true, translation(40), false, effect(), 0.25f, 9);
    EXPECT_EQ(a->get_matrix().tx, 40.0f);
    EXPECT_EQ(a->get_cxform().m_[3][0], 1.0f);
    EXPECT_EQ(a->get_ratio(), 0.25f);
    EXPECT_EQ(a->get_clip_depth(), 0);

    list.move_display_object(10, true, half, true, translation(1), false, effect(), 0, 0);
    EXPECT_EQ(logs.count("move_display_object"), 0);
    list.move_display_object(3, true, half, true, translation(1), false, effect(), 0, 0);
    EXPECT_EQ(logs.count("error: move_display_object() -- no object at depth 3"), 1);
    display_list empty;
    empty.move_display_object(1, true, half, true, translation(1), false, effect(), 0, 0);
    EXPECT_EQ(logs.count("no objects on display list"), 1);
}

TEST_F(ListFixture, ReplaceAtAFreeDepthTakesTheHigherObjectsTransforms)
{
    EventShape* high = add("high", 5);
    high->set_matrix(translation(300));
    EventShape* fresh = make("fresh");
    list.replace_display_object(fresh, 3, false, cxform::identity, false, matrix::identity, false, effect(), 0, 0);
    EXPECT_EQ(names(), (Strings{"fresh", "high"}));
    EXPECT_EQ(fresh->get_matrix().tx, 300.0f);
    EXPECT_EQ(fresh->get_depth(), 3);
}

TEST_F(ListFixture, RemoveByDepthAndId)
{
    LogCapture logs;
    add("a", 4, 0, false, 10);
    add("b", 4, 0, false, 11);
    list.remove_display_object(4, 99);
    EXPECT_EQ(logs.count("remove_display_object: no character at depth 4 with id 99"), 1);
    EXPECT_EQ(list.size(), 2);
    list.remove_display_object(4, 10);
    EXPECT_EQ(names(), (Strings{"b"}));
    list.remove_display_object(4, -1);
    EXPECT_EQ(list.size(), 0);
}

TEST_F(ListFixture, UnloadHandlersMayChangeTheList)
{
    EventShape* a = add("a", 1);
    add("b", 2);
    add("c", 3);
    a->on_unload = [this] {
        list.remove_display_object(2, -1);
        add("d", 9);
    };
    list.remove_display_object(1, -1);
    EXPECT_EQ(names(), (Strings{"c", "d"}));
    EXPECT_EQ(a->get_depth(), 0);

    a = add("e", 0);
    a->on_unload = [this] { add("late", 10); };
    list.clear();
    // Objects added by a handler during clear stay.
    EXPECT_EQ(names(), (Strings{"late"}));
}

TEST_F(ListFixture, ClearUnaffectedKeepsTheListedDepths)
{
    for (int d : {1, 2, 3, 4})
        add(std::to_string(d).c_str(), d);
    array<int> keep;
    keep.push_back(2);
    keep.push_back(4);
    list.clear_unaffected(keep);
    EXPECT_EQ(names(), (Strings{"2", "4"}));
}

TEST_F(ListFixture, DepthChangesAndSwaps)
{
    EventShape* a = add("a", 1);
    EventShape* b = add("b", 2);
    add("c", 3);
    list.change_character_depth(a, 3);
    EXPECT_EQ(names(), (Strings{"b", "a", "c"}));
    EXPECT_TRUE(list.swap_characters(a, b));
    EXPECT_EQ(names(), (Strings{"a", "b", "c"}));
    EXPECT_EQ(a->get_depth(), 2);
    EXPECT_EQ(b->get_depth(), 3);
    EXPECT_EQ(list.get_character_by_name("c"), list.get_character(2));
    EXPECT_EQ(list.get_character_by_name("C"), nullptr);
    EXPECT_EQ(list.get_character_by_name_i("C"), list.get_character(2));
}

TEST_F(ListFixture, ASwapWithAClipNoLongerListedChangesNoDepth)
{
    EventShape* a = add("a", 1);
    EventShape* b = add("b", 2);
    const smart_ptr<character> keep(b);
    list.remove_display_object(2, -1);
    const int removed_depth = b->get_depth();
    EXPECT_FALSE(list.swap_characters(a, b));
    EXPECT_EQ(a->get_depth(), 1);
    EXPECT_EQ(b->get_depth(), removed_depth);
    EXPECT_EQ(names(), (Strings{"a"}));
}

TEST_F(ListFixture, AdvanceRunsOverASnapshot)
{
    EventShape* a = add("a", 1);
    add("b", 2);
    a->on_advance = [this] {
        list.remove_display_object(2, -1);
        add("new", 3);
    };
    list.advance(0.1f);
    EXPECT_EQ(log, (Strings{"a advance", "b onKillFocus", "b onUnload", "b advance"}));
    log.clear();
    a->on_advance = nullptr;
    list.advance(0.1f);
    EXPECT_EQ(log, (Strings{"a advance", "new advance"}));
}

TEST_F(ListFixture, MasksOpenAndCloseByClipDepth)
{
    RecordingRenderHandler h;
    add("1", 1, 3);
    add("2", 2);
    add("3", 3);
    add("4", 4);
    EXPECT_EQ(drawn(h), (Strings{"begin_submit_mask", "draw 1", "end_submit_mask", "draw 2", "draw 3", "disable_mask",
                                 "draw 4"}));

    // A mask inside another closes first, then the outer one.
    list.clear();
    add("m1", 1, 5);
    add("m2", 2, 3);
    add("3", 3);
    add("4", 4);
    add("6", 6);
    EXPECT_EQ(drawn(h), (Strings{"begin_submit_mask", "draw m1", "end_submit_mask", "begin_submit_mask", "draw m2",
                                 "end_submit_mask", "draw 3", "disable_mask", "draw 4", "disable_mask", "draw 6"}));

    // A mask inside another that reaches past it: its shape was drawn
    // inside the outer mask, so what it covers stays within both until its
    // own range ends; then both close.
    list.clear();
    add("a", 0, 1);
    add("b", 1, 3);
    add("c", 3);
    add("d", 4);
    EXPECT_EQ(drawn(h), (Strings{"begin_submit_mask", "draw a", "end_submit_mask", "begin_submit_mask", "draw b",
                                 "end_submit_mask", "draw c", "disable_mask", "disable_mask", "draw d"}));

    // A mask still open after the last object closes at the end; an
    // invisible mask is skipped with its mask.
    list.clear();
    add("m", 1, 9)->set_visible(false);
    add("k", 2, 9);
    add("x", 3);
    EXPECT_EQ(drawn(h), (Strings{"begin_submit_mask", "draw k", "end_submit_mask", "draw x", "disable_mask"}));
}

TEST_F(ListFixture, TextFieldsWaitForTheDeferredListWhileBuffering)
{
    struct text_shape : EventShape
    {
        using EventShape::EventShape;
        bool is(int class_id) const override { return class_id == AS_EDIT_TEXT || EventShape::is(class_id); }
    };
    RecordingRenderHandler h;
    add("shape", 1);
    text_shape* t = new (swf::MEMHINT_DEFAULT) text_shape(def.get_ptr(), env.get_player(), "text", &log);
    list.add_display_object(t, 2, false, cxform::identity, matrix::identity, effect(), 0, 0);
    root* r = env.get_player()->get_root();
    r->set_text_buffering(true);
    EXPECT_EQ(drawn(h), (Strings{"draw shape"}));
    ASSERT_EQ(r->get_deferred_text_list().size(), 1);
    h.clear();
    r->get_deferred_text_list().display();
    EXPECT_EQ(h.calls, (Strings{"draw text"}));
    r->get_deferred_text_list().clear();
    r->set_text_buffering(false);
}
