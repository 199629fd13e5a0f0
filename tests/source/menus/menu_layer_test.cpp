// The menu layer over a generated movie: lookup, the tap sequence, focus
// rules, the screen stack and a movie that does not load.
#include <algorithm>
#include <string>
#include <vector>

#include "MenuTestMovie.h"
#include "menulayer/RuduVA.h"
#include "character.h"
#include "edit_text_character.h"
#include "filter_engine.h"
#include "render_handler.h"
#include "player.h"
#include "root.h"
#include "sprite_instance.h"

using namespace menutest;
using kxswf::character;

namespace
{
const char* const kTypes[] = {"focus_in", "focus_out", "clicked",         "controller", "press",
                              "drag",     "release",   "release_outside", "roll_over",  "roll_out"};

struct RecState : RuduVA::State
{
    RecState(const char* name, std::vector<std::string>* log) : State(name), log(log) {}
    void OnEvent(RazidaZO::Event& e) override
    {
        log->push_back(std::string(m_name) + ":" + kTypes[e.m_type] + ":" + e.m_name);
    }
    void OnFSCommand(const char* command, const char* argument) override
    {
        log->push_back(std::string(m_name) + ":fs:" + command + ":" + argument);
        if (std::string(command) == "PushMenu")
            m_pMenu->PushMenu(argument);
    }
    bool CanHandleEvent(RazidaZO::Event&) override { return !refuse; }

    std::vector<std::string>* log;
    bool refuse = false;
};

int Frame(character* c)
{
    return c ? c->get_current_frame() : -99;
}

class MenuLayerTest : public MenuFixture
{
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        menu.Load("menu.swf");
        ASSERT_NE(menu.GetRoot(), nullptr);
        menu.SetViewport(0, 0, 480, 320);
        menu.Update(0, false);
        RuduVA::State* states[] = {&a, &b, &c, &missing};
        menu.RegisterStates(states, 4);
    }

    // One sample through the layer, then one movie frame.
    void Touch(float x, float y, bool pressed) { menu.UpdateCursor(Sample(x, y, pressed), 0); }

    std::vector<std::string> log;
    RecState a{"A", &log}, b{"B", &log}, c{"C", &log}, missing{"Nowhere", &log};
    RuduVA menu;
};
} // namespace

TEST_F(MenuLayerTest, FindTakesTheShallowestExactName)
{
    character* screen = menu.Find("A");
    ASSERT_NE(screen, nullptr);
    character* go = menu.Find("btn_go", screen);
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->get_parent(), screen) << "the button two levels down has the same name";
    EXPECT_EQ(menu.Find("A.inner.btn_go"), menu.Find("btn_go", menu.Find("inner")));
    EXPECT_NE(menu.Find("A.inner.btn_go"), go);
    // The start's own name finds the start; a longer name is no match.
    EXPECT_EQ(menu.Find("A", screen), screen);
    EXPECT_EQ(menu.Find("btn_go", screen)->get_name(), "btn_go");
    EXPECT_EQ(menu.Find("btn_g", screen), nullptr);
    EXPECT_EQ(menu.Find("btn_go.nothing"), nullptr);
    EXPECT_EQ(menu.Find(nullptr), nullptr);
    // "" names no character: the script resolver gives the root movie clip.
    EXPECT_EQ(menu.Find(""), menu.GetFlashRoot());

    // From a screen's context, names outside it come from the root.
    ASSERT_TRUE(menu.PushMenu("B"));
    EXPECT_EQ(menu.GetContext(), menu.Find("B"));
    EXPECT_EQ(menu.Find("btn_plain")->get_parent(), screen);
    EXPECT_STREQ(menu.GetText("MenuTitle"), "title");
}

TEST_F(MenuLayerTest, SearchIndexMatchesSegmentsInOrder)
{
    RazidaZO::SearchIndex& index = menu.GetSearchIndex();
    EXPECT_EQ(index.Find("A.btn_go"), menu.Find("A.btn_go"));
    EXPECT_EQ(index.Find("inner.btn_go"), menu.Find("A.inner.btn_go"));
    // Segments match as substrings: "nne" is inside "inner".
    EXPECT_EQ(index.Find("nne.btn_go"), menu.Find("A.inner.btn_go"));
    EXPECT_EQ(index.Find("B.btn_go"), nullptr);
    EXPECT_EQ(index.Find("btn_nothing"), nullptr);
}

TEST_F(MenuLayerTest, TapSendsFocusRollOverPressReleaseThenClickedAfterTheAnimation)
{
    ASSERT_TRUE(menu.PushMenu("A"));
    menu.Update(0, false);
    character* go = menu.Find("A.btn_go");
    log.clear();

    Touch(60, 60, true);
    EXPECT_EQ(log, (std::vector<std::string>{"A:focus_in:btn_go", "A:roll_over:btn_go", "A:press:btn_go"}));
    EXPECT_EQ(Frame(go), 3) << "pressed played";
    log.clear();

    // The release runs the button's onRelease, whose command reaches the
    // top state, which pushes B.
    Touch(60, 60, false);
    EXPECT_EQ(log, (std::vector<std::string>{"A:release:btn_go", "A:fs:PushMenu:B"}));
    EXPECT_EQ(Frame(go), 4) << "released played";
    EXPECT_EQ(menu.GetCurrentState(), &b);
    EXPECT_TRUE(menu.HasPendingClick());

    // While the click waits, samples change nothing, not even the last one.
    Touch(300, 300, true);
    EXPECT_EQ(menu.GetController(0).m_lastCursor.m_pressed, 0);
    EXPECT_EQ(log.size(), 2u);

    // The release animation stops one frame on: clicked, routed to A, whose
    // clip holds the button.
    menu.Update(100, false);
    EXPECT_EQ(Frame(go), 5);
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[2], "A:clicked:btn_go");
    EXPECT_FALSE(menu.HasPendingClick());
}

// A button hidden while its release animation plays (the schedule hides its
// arrow at the end of the list) is no longer played: its click still comes,
// and the next tap is taken.
TEST_F(MenuLayerTest, AButtonHiddenDuringItsReleaseStillClicksAndTheNextTapIsTaken)
{
    ASSERT_TRUE(menu.PushMenu("A"));
    menu.Update(0, false);
    character* go = menu.Find("A.btn_go");
    Touch(60, 60, true);
    Touch(60, 60, false);
    ASSERT_TRUE(menu.HasPendingClick());
    go->set_visible(false);
    log.clear();
    menu.Update(100, false);
    EXPECT_EQ(log, (std::vector<std::string>{"A:clicked:btn_go"}));
    EXPECT_FALSE(menu.HasPendingClick());
    Touch(220, 120, true);
    EXPECT_NE(std::find(log.begin(), log.end(), "B:press:btn_back"), log.end()) << "the next tap reaches its button";
}

TEST_F(MenuLayerTest, ButtonWithoutStateLabelsIsClickedAtRelease)
{
    ASSERT_TRUE(menu.PushMenu("A"));
    log.clear();
    Touch(60, 160, true);
    Touch(60, 160, false);
    EXPECT_EQ(log, (std::vector<std::string>{"A:focus_in:btn_plain", "A:roll_over:btn_plain", "A:press:btn_plain",
                                             "A:release:btn_plain", "A:clicked:btn_plain"}));
    EXPECT_FALSE(menu.HasPendingClick());
}

TEST_F(MenuLayerTest, FocusFollowsThePointerUntilADragThenReleaseOutside)
{
    ASSERT_TRUE(menu.PushMenu("A"));
    Touch(60, 160, true);
    // Sliding onto another button before any drag moves the focus with it.
    Touch(60, 60, true);
    EXPECT_EQ(menu.GetFocus(0), menu.Find("A.btn_go"));
    log.clear();
    // The drag pins the focus: moving off and releasing sends release-outside.
    Touch(70, 60, true);
    Touch(200, 300, true);
    Touch(200, 300, false);
    EXPECT_EQ(log, (std::vector<std::string>{"A:drag:btn_go", "A:roll_out:btn_go", "A:drag:btn_go",
                                             "A:release_outside:btn_go", "A:focus_out:btn_go"}));
    EXPECT_EQ(menu.GetFocus(0), nullptr);
    EXPECT_FALSE(menu.GetController(0).m_bDragging);
}

TEST_F(MenuLayerTest, PointingAtNothingDropsFocusAndDisabledButtonsAreSkipped)
{
    ASSERT_TRUE(menu.PushMenu("A"));
    Touch(60, 60, false);
    EXPECT_EQ(menu.GetFocus(0), menu.Find("A.btn_go"));
    Touch(200, 300, false);
    EXPECT_EQ(menu.GetFocus(0), nullptr);

    menu.SetEnabled("A.btn_plain", false);
    log.clear();
    Touch(60, 160, true);
    EXPECT_EQ(menu.GetFocus(0), nullptr);
    EXPECT_TRUE(log.empty());

    // A refused focus is dropped without a focus-out.
    a.refuse = true;
    Touch(60, 160, false);
    Touch(60, 60, true);
    EXPECT_EQ(menu.GetFocus(0), nullptr);
}

// What takes a touch at a screen point, asked before the touch: the button
// there, a deeper one inside a clip, nothing where no button is, nor on a
// disabled one; and the pointer there then focuses that very character.
TEST_F(MenuLayerTest, TheTouchTargetIsWhatAPointerThereFocuses)
{
    ASSERT_TRUE(menu.PushMenu("A"));
    menu.Update(0, false);
    menu.SetEnabled("A.btn_gone", false);
    const struct
    {
        const char* what;
        float x, y;
        const char* target; // null for none
    } cases[] = {
        {"a button", 60, 60, "A.btn_go"},
        {"another", 60, 160, "A.btn_plain"},
        {"a button inside a clip", 310, 260, "A.inner.btn_go"},
        {"beside the buttons", 200, 120, nullptr},
        {"a disabled button", 310, 60, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        character* want = c.target ? menu.Find(c.target) : nullptr;
        ASSERT_TRUE(!c.target || want);
        EXPECT_EQ(menu.TouchTargetAt(c.x, c.y), want);
        Touch(c.x, c.y, false);
        EXPECT_EQ(menu.GetFocus(0), want);
    }
}

TEST_F(MenuLayerTest, PushAndPopSetStatusesAndVisibility)
{
    character* clipA = menu.Find("A");
    character* clipB = menu.Find("B");
    EXPECT_FALSE(clipA->get_visible()) << "registration hides the screens";
    EXPECT_FALSE(menu.PushMenu("Nowhere")) << "its clip is missing";
    EXPECT_FALSE(menu.PushMenu("Unknown"));
    EXPECT_EQ(menu.GetCurrentState(), nullptr);

    ASSERT_TRUE(menu.PushMenu("A"));
    EXPECT_EQ(a.m_status, RuduVA::STATUS_SHOWN);
    EXPECT_TRUE(clipA->get_visible());
    EXPECT_EQ(menu.GetContext(), clipA);

    ASSERT_TRUE(menu.PushMenu("B"));
    EXPECT_EQ(a.m_status, RuduVA::STATUS_COVERED) << "A has focus_out";
    EXPECT_TRUE(clipA->get_visible());

    // Events about A's buttons still go to A; others to the current state.
    RazidaZO::Event e(menu.Find("A.btn_go"), RazidaZO::Event::EVENT_PRESS, 0);
    EXPECT_EQ(menu.GetStateHandler(e.m_character), &a);
    EXPECT_EQ(menu.GetStateHandler(menu.Find("MenuTitle")), &b);
    EXPECT_EQ(menu.GetStateHandler(nullptr), &b);

    menu.PopMenu();
    EXPECT_EQ(b.m_status, RuduVA::STATUS_HIDING);
    EXPECT_EQ(a.m_status, RuduVA::STATUS_UNCOVERED);
    EXPECT_EQ(menu.GetContext(), clipA);
    EXPECT_TRUE(clipB->get_visible()) << "hidden once its hide animation stops";
    menu.Update(100, false);
    menu.Update(100, false);
    EXPECT_FALSE(clipB->get_visible());

    // Switching to an unknown name still pops.
    menu.SwitchMenu("Unknown");
    EXPECT_EQ(menu.GetCurrentState(), nullptr);
    EXPECT_EQ(menu.GetContext(), menu.GetFlashRoot());
    menu.PopMenu();

    // C has neither label: covered, it keeps its status and stays visible.
    ASSERT_TRUE(menu.PushMenu("C"));
    ASSERT_TRUE(menu.PushMenu("B"));
    EXPECT_EQ(c.m_status, RuduVA::STATUS_SHOWN);
    EXPECT_TRUE(menu.Find("C")->get_visible());
    menu.PopAll();
    EXPECT_EQ(menu.GetCurrentState(), nullptr);
    EXPECT_EQ(b.m_status, RuduVA::STATUS_HIDING);
    EXPECT_EQ(menu.GetContext(), menu.GetFlashRoot());
}

TEST_F(MenuLayerTest, CharacterOperations)
{
    character* title = menu.Find("MenuTitle");
    std::string longText(300, 'x');
    menu.FormatText("MenuTitle", "%s", longText.c_str());
    EXPECT_EQ(std::string(menu.GetText(title)).size(), 255u) << "cut to its buffer";

    menu.SetColorTransform(title, 0x80FF0000u, 0x00000010u);
    const kxswf::cxform& cx = title->get_cxform();
    EXPECT_FLOAT_EQ(cx.m_[0][0], 1.0f);
    EXPECT_FLOAT_EQ(cx.m_[1][0], 0.0f);
    EXPECT_NEAR(cx.m_[3][0], 128.0f / 255.0f, 1e-6);
    EXPECT_FLOAT_EQ(cx.m_[2][1], 16.0f);
    menu.SetAlpha("MenuTitle", 0.5f);
    EXPECT_FLOAT_EQ(menu.GetAlpha(title), 0.5f);

    menu.SetPosition(title, 12.f, 7.f);
    EXPECT_FLOAT_EQ(title->get_matrix().tx, 240.f);
    EXPECT_FLOAT_EQ(title->get_matrix().ty, 140.f);

    EXPECT_TRUE(menu.GotoFrame("A.btn_go", "pressed", false));
    EXPECT_EQ(Frame(menu.Find("A.btn_go")), 3);
    EXPECT_FALSE(menu.PlayAnim("A.btn_plain", "pressed"));
    EXPECT_EQ(menu.GetFrameCount("A.btn_go"), 6);
    EXPECT_EQ(menu.GetFrameCount("MenuTitle"), 0);
    EXPECT_FALSE(menu.InvokeASCallback("A.btn_plain", "onRelease"));
}

TEST_F(MenuFixture, MovieThatFailsToLoadMakesEveryOperationANoOp)
{
    std::vector<std::string> log;
    RecState a("A", &log);
    RuduVA menu;
    menu.Load("missing/menu.swf");
    EXPECT_EQ(menu.GetRoot(), nullptr);
    EXPECT_STREQ(menu.GetPlayer()->get_workdir(), "missing/");
    RuduVA::State* states[] = {&a};
    menu.RegisterStates(states, 1);
    EXPECT_FALSE(menu.PushMenu("A"));
    EXPECT_EQ(menu.Find("A"), nullptr);
    menu.UpdateCursor(Sample(10, 10, true), 0);
    menu.Update(16, false);
    menu.SetText("MenuTitle", "x");
    EXPECT_EQ(menu.PreloadGlyphs(), true);
    EXPECT_TRUE(log.empty());
}

TEST_F(MenuFixture, InstancesKeepConstructionOrderAndUnloadClearsInput)
{
    const int before = RazidaZO::Instances().size();
    auto* one = new RazidaZO();
    auto* two = new RuduVA();
    auto* three = new RazidaZO();
    delete two;
    ASSERT_EQ(RazidaZO::Instances().size(), before + 2);
    EXPECT_EQ(RazidaZO::Instances()[before], one);
    EXPECT_EQ(RazidaZO::Instances()[before + 1], three);

    one->Load("menu.swf");
    one->SetViewport(0, 0, 480, 320);
    one->Update(0, false);
    one->SetControllerEnabled(2, false);
    one->SetFocus("A.btn_go", 0);
    EXPECT_NE(one->GetFocus(0), nullptr);
    one->Unload();
    EXPECT_EQ(one->GetRoot(), nullptr);
    EXPECT_EQ(one->GetContext(), nullptr);
    EXPECT_EQ(one->GetFocus(0), nullptr);
    EXPECT_FALSE(one->GetController(2).m_bEnabled);
    delete one;
    delete three;
    EXPECT_EQ(RazidaZO::Instances().size(), before);
}

TEST_F(MenuFixture, GlyphPreloadCountsCharactersAndClearFontsEmptiesTexts)
{
    RazidaZO host;
    host.Load("menu.swf");
    host.Update(0, false);
    EXPECT_EQ(host.PreloadGlyphs("\xC3\xA9\xE2\x82\xAC", "DejaVuSans", 16, false, false), 2);
    EXPECT_EQ(host.PreloadGlyphs("", "DejaVuSans", 16, false, false), 0);
    host.SetText("MenuTitle", "hello");
    EXPECT_TRUE(host.PreloadGlyphs());
    RazidaZO::ClearFonts();
    EXPECT_STREQ(host.GetText("MenuTitle"), "");
}

// The player's filter cache engine lives on the render handler the layer
// installed: the layer's shutdown closes it before it removes the handler.
TEST_F(MenuFixture, FinalizeClosesTheFilterEngineBeforeTheRenderHandler)
{
    ASSERT_NE(kxswf::get_render_handler(), nullptr);
    kxswf::create_filter_engine();
    ASSERT_NE(kxswf::filter_engine::s_instance, nullptr);
    RazidaZO::Finalize();
    EXPECT_EQ(kxswf::filter_engine::s_instance, nullptr);
    EXPECT_EQ(kxswf::get_render_handler(), nullptr);
}
