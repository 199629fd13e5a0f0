// The period summary over a headless match and fake screens: the way on at a
// quarter end and before overtime, the result with its tap guard, and the
// match left for the front-end menu at the game end.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../match/MatchFixture.h"
#include "app/Application.h"
#include "states/GSSummary.h"
#include "app/program/Memory.h"
#include "app/StateMachine.h"
#include "states/StateRegistry.h"
#include "app/TouchScreenSDL.h"

namespace
{

// Names of the fake screens in the order they were entered. The list is global, so SetUp has to
// clear it, or one test would see the screens of the one before.
std::vector<std::string> g_summaryEntered;

// The registry's creators take no argument, so the screen's number has to be part of the type:
// each ID yields its own Create to register and its own name to log.
template <int ID>
class Screen : public StateBase
{
public:
    void ctor(const StateMachine*) override { g_summaryEntered.push_back(Name()); }
    static const char* Name()
    {
        // Indexed by ID, in the order of the creators in SetUp; 6, the match, is not registered
        // but pushed by hand.
        static const char* names[] = {"menu", "playbook", "pause", "presentation", "kick", "summary", "match"};
        return names[ID];
    }
    static StateBase* Create() { return gameNew<Screen<ID>>(); }
};

class SummaryStateTest : public ScrimmageFixture
{
protected:
    void SetUp() override
    {
        ScrimmageFixture::SetUp();
        g_summaryEntered.clear();
        // The states the match itself pushes.
        static const StateRegistry::Creator creators[] = {Screen<0>::Create, Screen<1>::Create, Screen<2>::Create,
                                                          Screen<3>::Create, Screen<4>::Create, Screen<5>::Create};
        // The array has six entries, so SUMMARY must not exceed 5, or the loop reads past its end.
        for (int id = 0; id <= StateRegistry::SUMMARY; ++id)
            StateRegistry::Register(static_cast<StateRegistry::Id>(id), creators[id]);
        touch = new TouchScreenSDL(nullptr);
        app->m_touchScreen = touch;
        app->m_stateMachine = &sm;
        app->m_dt = 100;
        gm->m_userSide = 0;
        // The match state goes in first, under the summary, so the log begins with "match".
        sm._pushState(Screen<6>::Create());
        summary = gameNew<GSSummary>();
        sm._pushState(summary);
    }
    void TearDown() override
    {
        while (sm.popState()) {
        }
        for (int id = 0; id < StateRegistry::COUNT; ++id)
            StateRegistry::Register(static_cast<StateRegistry::Id>(id), nullptr);
        StateRegistry::SetTeamStatsOnly(false);
        app->m_touchScreen = nullptr;
        delete touch;
        app->m_stateMachine = nullptr;
        ScrimmageFixture::TearDown();
    }

    //! One update, the match kept in the given play state.
    void Frame(int32_t playState, bool tap = false)
    {
        // Play state and tap are both set anew before the update, so neither a play state changed
        // by the last frame nor an unused tap carries over.
        gm->m_playState = playState;
        touch->m_latchedEnded = tap;
        sm.updateFrame(Application::GetInstance()->GetFrame());
    }
    //! The statistics screen closes.
    void CloseStats()
    {
        // The fake screen does nothing on closing, so the flag is cleared by hand before the pop
        // brings the summary back to the top.
        StateRegistry::SetTeamStatsOnly(false);
        sm.popState();
    }

    Application* app = Application::GetInstance();
    TouchScreenSDL* touch = nullptr;
    StateMachine sm;
    // Handed to sm and not deleted by the fixture; a second SetUp points it at a new summary.
    GSSummary* summary = nullptr;
};

TEST_F(SummaryStateTest, AQuarterEndShowsTheStatisticsThenThePlayCallOrBeforeOvertimeTheCoinToss)
{
    for (int quarter : {1, 4}) {
        SCOPED_TRACE(quarter);
        if (quarter == 4) {
            // The first pass has moved on from the summary, so the second needs a fresh stack and
            // log within the same test.
            TearDown();
            SetUp();
        }
        Frame(GameplayManager::PLAY_PERIOD_OVER);
        EXPECT_EQ(summary->GetPhase(), GSSummary::PHASE_OPEN_STATS);
        Frame(GameplayManager::PLAY_PERIOD_OVER);
        EXPECT_EQ(g_summaryEntered, (std::vector<std::string>{"match", "pause"}));
        EXPECT_TRUE(StateRegistry::IsTeamStatsOnly());
        CloseStats();
        // The quarter decides where the summary goes next: 1 leads to the playbook, 4 to the
        // presentation with its coin toss.
        gm->m_quarter = quarter;
        sm.updateFrame(Application::GetInstance()->GetFrame());
        EXPECT_EQ(g_summaryEntered.back(), quarter == 4 ? "presentation" : "playbook");
        EXPECT_EQ(dynamic_cast<const GSSummary*>(sm.GetTop()), nullptr);
    }
}

TEST_F(SummaryStateTest, ResultAnimationsByScore)
{
    // The cup flag changes only the win among these cases, from 71 to 72; a draw gives 70 with or
    // without it.
    struct Case
    {
        int human, other;
        bool crowncup;
        int anim;
    } cases[] = {{3, 7, false, 69}, {7, 7, false, 70}, {7, 7, true, 70}, {10, 7, false, 71}, {10, 7, true, 72}};
    for (const Case& c : cases)
        EXPECT_EQ(GSSummary::ResultAnim(c.human, c.other, c.crowncup), c.anim) << c.human << "-" << c.other;
}

TEST_F(SummaryStateTest, AtTheGameEndEarlyTapsAreIgnoredAndOnlyTheFrontEndMenuStays)
{
    gm->m_sides[0].score = 14;
    gm->m_sides[1].score = 3;
    Frame(GameplayManager::PLAY_GAME_OVER);
    EXPECT_EQ(summary->GetPhase(), GSSummary::PHASE_CHOOSE_RESULT);
    Frame(GameplayManager::PLAY_GAME_OVER);
    EXPECT_EQ(summary->GetResultAnim(), GSSummary::ANIM_WIN);
    // Taps up to 500 ms after the set-up are consumed without effect.
    for (int i = 0; i < 4; ++i) {
        Frame(GameplayManager::PLAY_GAME_OVER, true);
        // Frame has just set the latch, so false here means that the update took the tap.
        EXPECT_FALSE(touch->m_latchedEnded);
        EXPECT_EQ(summary->GetPhase(), GSSummary::PHASE_RESULT);
    }
    Frame(GameplayManager::PLAY_GAME_OVER, true);
    EXPECT_EQ(summary->GetPhase(), GSSummary::PHASE_OPEN_STATS);
    Frame(GameplayManager::PLAY_GAME_OVER);
    EXPECT_EQ(g_summaryEntered.back(), "pause");
    CloseStats();

    // The match is unloaded with the game end: the fixture gives its objects over.
    m_match.home.release();
    m_match.away.release();
    m_match.ball.release();
    // The summary stays on top for three more updates; the menu comes with the fourth.
    for (int closing = 0; closing < 3; ++closing) {
        Frame(GameplayManager::PLAY_GAME_OVER);
        ASSERT_EQ(sm.GetTop(), summary);
    }
    Frame(GameplayManager::PLAY_GAME_OVER);
    EXPECT_EQ(g_summaryEntered.back(), "menu");
    // One pop empties the stack: neither the summary nor the match state was left beneath the
    // menu.
    sm.popState();
    EXPECT_EQ(sm.GetTop(), nullptr);
    EXPECT_EQ(gm->m_pBall, nullptr);
    EXPECT_EQ(gm->m_sides[0].team, nullptr);
}

} // namespace
