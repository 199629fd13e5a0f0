#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "RecordingRenderHandler.h"
#include "RecordingShapeDef.h"
#include "ScriptTestEnv.h"
#include "character_def.h"
#include "generic_character.h"

using namespace kxswf;
using kxswftest::ScriptTestEnv;
using kxswftest::test_clip;

namespace
{
double number(character* ch, const char* name)
{
    as_value v;
    EXPECT_TRUE(ch->get_member(name, &v));
    return v.to_number();
}

std::string text(character* ch, const char* name)
{
    as_value v;
    EXPECT_TRUE(ch->get_member(name, &v));
    return v.to_string();
}
} // namespace

TEST(Character, NewObjectReadsNeutralProperties)
{
    ScriptTestEnv env;
    test_clip* ch = env.movie();
    EXPECT_EQ(number(ch, "_x"), 0.0);
    EXPECT_FLOAT_EQ(number(ch, "_xscale"), 100.0);
    EXPECT_FLOAT_EQ(number(ch, "_alpha"), 100.0);
    EXPECT_EQ(text(ch, "_visible"), "true");
    EXPECT_EQ(text(ch, "_name"), "");
    as_value parent;
    ASSERT_TRUE(ch->get_member("_parent", &parent));
    EXPECT_EQ(parent.to_object(), nullptr);
}

TEST(Character, TargetPathsFollowTheParents)
{
    ScriptTestEnv env;
    test_clip* a = env.movie()->add_child("a", 1);
    test_clip* b = a->add_child("b", 1);
    test_clip* unnamed = env.movie()->add_child("", 2);
    EXPECT_EQ(text(env.movie(), "_target"), "/");
    EXPECT_EQ(text(unnamed, "_target"), "/noname");
    EXPECT_EQ(text(b, "_target"), "/a/b");
}

TEST(Character, PositionAlphaAndRotationSetters)
{
    ScriptTestEnv env;
    test_clip* ch = env.movie()->add_child("c", 1);
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();

    ch->set_member("_x", as_value(12.5));
    EXPECT_EQ(ch->get_matrix().tx, 250.0f);
    EXPECT_EQ(number(ch, "_x"), 12.5);
    ch->set_member("_x", as_value(inf));
    EXPECT_EQ(ch->get_matrix().tx, 0.0f);
    ch->set_member("_y", as_value(nan));
    EXPECT_EQ(ch->get_matrix().ty, 0.0f);
    ch->set_member("_alpha", as_value(nan));
    EXPECT_EQ(ch->get_cxform().m_[3][0], 0.0f);
    ch->set_member("_alpha", as_value(50.0));
    EXPECT_FLOAT_EQ(ch->get_world_cxform().m_[3][0], 0.5f);

    ch->set_member("_rotation", as_value(90.0));
    EXPECT_NEAR(number(ch, "_rotation"), 90.0, 1e-3);
    EXPECT_NEAR(number(ch, "_xscale"), 100.0, 1e-3);
    EXPECT_NEAR(number(ch, "_yscale"), 100.0, 1e-3);
}

TEST(Character, WidthScalesByTheBoundAndIgnoresNonPositiveSizes)
{
    ScriptTestEnv env;
    smart_ptr<character_def> def(new (swf::MEMHINT_DEFAULT) kxswftest::RecordingShapeDef(env.get_player()));
    smart_ptr<character> ch(def->create_character_instance(env.movie(), 7));
    ASSERT_TRUE(ch != nullptr);
    EXPECT_EQ(ch->get_id(), 7);
    EXPECT_EQ(ch->get_character_def(), def.get_ptr());
    EXPECT_EQ(number(ch.get_ptr(), "_width"), 40.0);
    ch->set_member("_width", as_value(80.0));
    EXPECT_FLOAT_EQ(ch->get_matrix().get_x_scale(), 2.0f);
    EXPECT_EQ(number(ch.get_ptr(), "_width"), 80.0);
    for (double bad : {0.0, -5.0, std::numeric_limits<double>::quiet_NaN()}) {
        ch->set_member("_width", as_value(bad));
        EXPECT_FLOAT_EQ(ch->get_matrix().get_x_scale(), 2.0f) << bad;
    }
    ch->set_member("_height", as_value(10.0));
    EXPECT_FLOAT_EQ(ch->get_matrix().get_y_scale(), 0.5f);
}

TEST(Character, EmptyBoundZeroesBothScalesOnWidthOrHeight)
{
    ScriptTestEnv env;
    test_clip* ch = env.movie()->add_child("c", 1);
    EXPECT_EQ(number(ch, "_width"), 0.0);
    ch->set_member("_height", as_value(std::nan("")));
    EXPECT_FLOAT_EQ(ch->get_matrix().get_x_scale(), 1.0f);
    ch->set_member("_width", as_value(50.0));
    EXPECT_FLOAT_EQ(ch->get_matrix().get_x_scale(), 0.0f);
    EXPECT_FLOAT_EQ(ch->get_matrix().get_y_scale(), 0.0f);
    EXPECT_EQ(number(ch, "_xscale"), 0.0);
}

TEST(Character, AGrandparentsMoveReachesTheGrandchildsWorldMatrix)
{
    ScriptTestEnv env;
    test_clip* a = env.movie()->add_child("a", 1);
    test_clip* b = a->add_child("b", 1);
    b->set_member("_x", as_value(1.0));
    EXPECT_EQ(b->get_world_matrix().tx, 20.0f);
    env.movie()->set_member("_x", as_value(10.0));
    EXPECT_EQ(b->get_world_matrix().tx, 220.0f);
    a->set_member("_xscale", as_value(200.0));
    EXPECT_EQ(b->get_world_matrix().tx, 240.0f);
}

TEST(Character, OutermostBlendModeWins)
{
    ScriptTestEnv env;
    test_clip* outer = env.movie()->add_child("outer", 1);
    test_clip* inner = outer->add_child("inner", 1);
    effect e;
    e.m_blend_mode = 3;
    inner->set_effect(e);
    EXPECT_EQ(inner->get_blend_mode(), 3);
    e.m_blend_mode = 4;
    outer->set_effect(e);
    EXPECT_EQ(inner->get_blend_mode(), 4);
}

TEST(Character, GenericInstanceDrawsRunsItsCallbackAndHitTestsInParentSpace)
{
    ScriptTestEnv env;
    kxswftest::RecordingRenderHandler h;
    smart_ptr<character_def> def(new (swf::MEMHINT_DEFAULT) kxswftest::RecordingShapeDef(env.get_player()));
    smart_ptr<character> ch(def->create_character_instance(env.movie(), 1));
    ch->set_name("box");
    ch->set_member("_x", as_value(100.0));
    static int calls;
    static float seen_tx;
    calls = 0;
    ch->set_display_callback(
        [](render_state& s, void* data) {
            ++calls;
            seen_tx = s.m_world_matrix.tx;
            EXPECT_EQ(data, &calls);
        },
        &calls);
    ch->display();
    const std::vector<std::string> expected = {"draw box", "begin_display_callback", "end_display_callback"};
    EXPECT_EQ(h.calls, expected);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen_tx, 2000.0f);

    EXPECT_EQ(ch->get_topmost_mouse_entity(2100, 100), ch.get_ptr());
    EXPECT_EQ(ch->get_topmost_mouse_entity(100, 100), nullptr);
}

TEST(Character, DefaultDefinitionNeverAnswersTheHitTest)
{
    ScriptTestEnv env;
    smart_ptr<character_def> def(new (swf::MEMHINT_DEFAULT) character_def(env.get_player()));
    smart_ptr<character> ch(def->create_character_instance(nullptr, 3));
    EXPECT_EQ(ch->get_topmost_mouse_entity(0, 0), nullptr);
}
