// The pre-match presentation over a headless match, without a scene (the
// helmet and coin scenes are skipped) and with a sheet of plain 40 x 40
// frames for its buttons: the coin call against the coin, the kick-off
// choice, the lost toss and the overtime toss.
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "HudSheetFixture.h"

#include "../match/MatchFixture.h"
#include "app/Application.h"
#include "states/GSPresentation.h"
#include "app/program/Memory.h"
#include "data/SpriteManager.h"
#include "app/StateMachine.h"
#include "states/StateRegistry.h"
#include "app/TouchScreenSDL.h"

namespace
{

std::vector<std::string> g_entered;
uint32_t g_seedValue = 1;

uint32_t testSeed()
{
    return g_seedValue;
}

//! A seed whose first rand() has the lowest bit of the coin.
uint32_t seedFor(bool coin)
{
    for (uint32_t s = 1;; ++s) {
        std::srand(s);
        if (((std::rand() & 1) != 0) == coin)
            return s;
    }
}

class PlayBookScreen : public StateBase
{
public:
    void ctor(const StateMachine*) override { g_entered.push_back("playbook"); }
    static StateBase* Create() { return gameNew<PlayBookScreen>(); }
};

class PresentationStateTest : public ScrimmageFixture
{
protected:
    void SetUp() override
    {
        // The buttons' frames are measured on their texture: a driver makes it.
        ASSERT_TRUE(sheet.Install(app));
        ScrimmageFixture::SetUp();
        g_entered.clear();
        StateRegistry::Register(StateRegistry::MENU_PLAYBOOK, PlayBookScreen::Create);
        GSPresentation::SetSeedSource(testSeed);
        touch = new TouchScreenSDL(nullptr);
        app->m_touchScreen = touch;
        app->m_stateMachine = &sm;
        app->m_dt = 100;
        gm->m_timer.StartPeriod(15 * 60000);
        gm->m_userSide = 0;
        gm->m_cpuSide = 1;
        sm._pushState(gameNew<StateBase>());
    }
    void TearDown() override
    {
        while (sm.popState()) {
        }
        StateRegistry::Register(StateRegistry::MENU_PLAYBOOK, nullptr);
        GSPresentation::SetSeedSource(nullptr);
        app->m_touchScreen = nullptr;
        delete touch;
        app->m_stateMachine = nullptr;
        sheet.Remove(app);
        ScrimmageFixture::TearDown();
    }

    GSPresentation* Start(bool coin)
    {
        g_seedValue = seedFor(coin);
        GSPresentation* p = gameNew<GSPresentation>();
        sm._pushState(p);
        EXPECT_EQ(p->GetCoinResult(), coin);
        return p;
    }
    //! Updates until the phase is reached (or the state left); a tap on the first one.
    bool RunTo(GSPresentation* p, int phase, bool tap = false)
    {
        for (int i = 0; i < 200; ++i) {
            if (sm.GetTop() != p)
                return false;
            if (p->GetPhase() == phase)
                return true;
            touch->m_latchedEnded = tap && i == 0;
            touch->m_latchedBeganX = touch->m_latchedBeganY = 10;
            sm.updateFrame(Application::GetInstance()->GetFrame());
        }
        return false;
    }
    void Tap()
    {
        touch->m_latchedEnded = true;
        touch->m_latchedBeganX = touch->m_latchedBeganY = 10;
        sm.updateFrame(Application::GetInstance()->GetFrame());
        touch->m_latchedEnded = false;
    }

    HudSheet sheet;
    Application* app = Application::GetInstance();
    TouchScreenSDL* touch = nullptr;
    StateMachine sm;
};

TEST_F(PresentationStateTest, CallingTheSideTheCoinShowsWinsAndTheUserMayChooseToReceive)
{
    GSPresentation* p = Start(false);
    ASSERT_TRUE(RunTo(p, GSPresentation::PHASE_ENTRANCE));
    ASSERT_TRUE(RunTo(p, GSPresentation::PHASE_CALL, true)) << "a tap ends the entrance";
    Tap(); // call 0, the side the coin shows
    EXPECT_EQ(p->GetPhase(), GSPresentation::PHASE_TOSS);
    EXPECT_EQ(p->GetChoice(), 0);
    ASSERT_TRUE(RunTo(p, GSPresentation::PHASE_KICK_CHOICE));
    Tap(); // receive: the computer kicks off
    EXPECT_EQ(p->GetPhase(), GSPresentation::PHASE_KICK_CHOSEN);
    for (int i = 0; i < 10 && sm.GetTop() == p; ++i)
        sm.updateFrame(Application::GetInstance()->GetFrame());
    EXPECT_EQ(g_entered, (std::vector<std::string>{"playbook"}));
    EXPECT_EQ(gm->m_coinTossSide, gm->m_cpuSide);
    EXPECT_EQ(gm->m_coinTossChoice, gm->m_userSide);
}

TEST_F(PresentationStateTest, ALostTossEndsWithTheUserKickingOff)
{
    GSPresentation* p = Start(true);
    ASSERT_TRUE(RunTo(p, GSPresentation::PHASE_ENTRANCE));
    ASSERT_TRUE(RunTo(p, GSPresentation::PHASE_CALL, true));
    Tap();
    ASSERT_TRUE(RunTo(p, GSPresentation::PHASE_LOST));
    sm.updateFrame(Application::GetInstance()->GetFrame()); // a press elsewhere in time does nothing until tapped
    EXPECT_EQ(p->GetPhase(), GSPresentation::PHASE_LOST);
    Tap();
    EXPECT_EQ(p->GetPhase(), GSPresentation::PHASE_LOST_OK);
    for (int i = 0; i < 10 && sm.GetTop() == p; ++i)
        sm.updateFrame(Application::GetInstance()->GetFrame());
    EXPECT_EQ(g_entered, (std::vector<std::string>{"playbook"}));
    EXPECT_EQ(gm->m_coinTossSide, gm->m_userSide);
    EXPECT_EQ(gm->m_coinTossChoice, gm->m_cpuSide);
}

TEST_F(PresentationStateTest, BeforeOvertimeOnlyTheCoinTossIsShown)
{
    gm->m_quarter = 4;
    GSPresentation* p = Start(false);
    sm.updateFrame(Application::GetInstance()->GetFrame());
    sm.updateFrame(Application::GetInstance()->GetFrame());
    sm.updateFrame(Application::GetInstance()->GetFrame());
    EXPECT_EQ(p->GetPhase(), GSPresentation::PHASE_COIN_SETUP);
    EXPECT_EQ(p->Banner().m_anim, 436);
    ASSERT_TRUE(RunTo(p, GSPresentation::PHASE_CALL));
}

} // namespace
