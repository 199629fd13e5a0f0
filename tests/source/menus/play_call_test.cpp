// The play call over the headless match, with a small playbook menu written
// into the tables: the menus' contents, the levels and their slides, the
// buttons and swipes, the final call reaching the match and the default
// plays that the clock, a delay of game or a period end force.
#include <gtest/gtest.h>

#include <vector>

#include "../match/MatchFixture.h"
#include "presentation/ActionReplay.h"
#include "app/Application.h"
#include "data/Arrays.h"
#include "match/CoachAI.h"
#include "shell/CompositionRoot.h"
#include "menus/GSMenuPlayBook.h"
#include "app/GameEvents.h"
#include "match/GameplayManager.h"
#include "states/MatchPresentation.h"
#include "app/program/Memory.h"
#include "presentation/MotionProfile.h"
#include "presentation/SpinMenu.h"
#include "data/SpriteAnim.h"
#include "app/StateMachine.h"
#include "states/StateRegistry.h"
#include "app/TouchScreenSDL.h"
#include "career/SaveFormat.h"

namespace
{

struct Row
{
    int16_t formation, group, play, key, variant;
};

// Formations 0-2 attack, 20 and 21 defend, 32 (the return, on the receiving
// side, which attacks) and 33 (the kick, defending) are the kick-off pair, 34
// and 37 the try's; group 6 has a single variant.
const Row kMenu[] = {
    {0, 5, 0, 100, 50},  {0, 5, 1, 101, 50},   {20, 7, 0, 102, 60},  {1, 5, 0, 103, 51},
    {1, 6, 0, 104, 52},  {2, 5, 0, 105, 53},   {33, 9, 0, 106, 54},  {32, 8, 0, 107, 55},
    {21, 7, 1, 108, 61}, {34, 11, 1, 109, 70}, {37, 12, 2, 110, 71},
};

void WriteMenu(Structs::FormationInfo* table, uint32_t count)
{
    for (uint32_t i = 0; i < count; ++i) {
        Structs::FormationInfo& r = table[i];
        const Row row = i < sizeof kMenu / sizeof kMenu[0] ? kMenu[i] : Row{0, -1, 0, -1, -1};
        r.formation = row.formation;
        r.menuFormation = row.group;
        r.play = row.play;
        r.playPicture = row.key;
        r.menuVariant = row.variant;
    }
}

std::vector<int32_t> Values(const std::vector<Pair>& entries, bool second = false)
{
    std::vector<int32_t> v;
    for (const Pair& p : entries)
        v.push_back(second ? p.second : p.first);
    return v;
}

class IdleState : public StateBase
{};

//! A formation of the playbook from scrimmage of the side (0 offence, 1 defence).
bool FromScrimmage(int32_t formation, int side)
{
    if (formation < 0 || formation >= static_cast<int32_t>(Arrays::Playbook::COUNT))
        return false;
    const auto& f = Arrays::Playbook::members[formation];
    return f.side == side && f.kind == 0;
}

class PlayCallTest : public EditedTablesFixture
{
protected:
    void SetUp() override
    {
        EditedTablesFixture::SetUp();
        WriteMenu(Arrays::FormationInfoArray::members, Arrays::FormationInfoArray::COUNT);
        WriteMenu(Arrays::BasicFormationInfoArray::members, Arrays::BasicFormationInfoArray::COUNT);
        GSMenuPlayBook::UnInit();
        GSMenuPlayBook::m_bForceChange = true;
        app->m_stateMachine = &sm;
        app->m_touchScreen = &touch;
        app->m_dt = 300;
        gm->m_userSide = 0;
        gm->m_cpuSide = 1;
        gm->m_offence = gm->m_nextOffence = 0;
        gm->m_defence = 1;
        gm->m_nextPlayKind = GameplayManager::KIND_SCRIMMAGE;
        gm->m_playState = GameplayManager::PLAY_DEAD;
        gm->m_playResult = GameplayManager::RESULT_NONE;
        gm->m_down = 1;
        gm->m_difficulty = 1;
        gm->m_timer.StartPeriod(15 * 60000);
        gm->m_timer.m_timeoutActive = false;
        sm._pushState(gameNew<IdleState>());
    }
    void TearDown() override
    {
        while (sm.popState()) {
        }
        GSMenuPlayBook::UnInit();
        app->m_stateMachine = nullptr;
        app->m_touchScreen = nullptr;
        EditedTablesFixture::TearDown();
    }

    //! Opens a play call of the kind with the user attacking or defending.
    GSMenuPlayBook* Open(bool userAttacks, int32_t kind = GameplayManager::KIND_SCRIMMAGE)
    {
        gm->m_nextPlayKind = kind;
        gm->m_offence = gm->m_nextOffence = userAttacks ? 0 : 1;
        gm->m_defence = 1 - gm->m_offence;
        call = gameNew<GSMenuPlayBook>();
        sm._pushState(call);
        return call;
    }
    bool Open() const { return sm.GetTop() == call; }
    //! One frame of the open call with the play clock stopped at the value
    //! and the match's last result and play state as given.
    void Step(int32_t playClock, int32_t result, int32_t state)
    {
        gm->m_timer.m_playClock = playClock;
        gm->m_timer.m_playClockRunning = false;
        gm->m_playResult = result;
        gm->m_playState = state;
        app->m_dt = 16;
        sm.updateFrame(Application::GetInstance()->GetFrame());
    }

    void Tap(short x, short y)
    {
        EvTouchScreenPress down(x, y, 0, true);
        call->onEvent(&down, nullptr);
        EvTouchScreenPress up(x, y, 0, false);
        call->onEvent(&up, nullptr);
    }
    void Next() { Tap(200, 280); }
    void Back() { Tap(400, 280); }
    void Ok() { Tap(60, 280); }

    //! Frames of 50 ms until no slide runs (or the state has left).
    void Settle()
    {
        app->m_dt = 50;
        for (int i = 0; i < 40 && Open() && (call->IsInMotion() || call->m_pArrowAnim->m_anim != -1); ++i)
            sm.updateFrame(Application::GetInstance()->GetFrame());
    }
    void Select(int level, int index) { call->GetMenu(level)->SetSelectedIndex(index); }
    //! Past the input lock, then NEXT down to the level, in the full playbook.
    void WalkTo(int level)
    {
        app->m_dt = 300;
        sm.updateFrame(Application::GetInstance()->GetFrame());
        if (Open() && level > 0)
            Select(0, 1);
        while (Open() && call->GetLevel() < level) {
            Next();
            Settle();
        }
    }
    //! The computer's fourth down: yards from its own goal line to the line
    //! of scrimmage, yards to go, quarter (0 to 3), its lead, seconds left.
    void ComputersFourthDown(float ownYardLine, float toGo, int quarter, int lead, int seconds)
    {
        const Team* offence = gm->m_sides[1].team;
        gm->m_scrimmageLine.Z =
            offence->GetGoalTouchdownLine() - offence->GetDirection() * (100.0f - ownYardLine) * 91.44f;
        gm->m_down = 4;
        gm->m_distance = toGo * 91.44f;
        gm->m_quarter = quarter;
        gm->m_sides[1].score = 10 + lead;
        gm->m_sides[0].score = 10;
        gm->m_timer.m_gameClock = seconds * 1000;
    }
    int32_t Selected(int level) const { return call->GetMenu(level)->GetSelectedValue(); }

    Application* app = Application::GetInstance();
    TouchScreenSDL touch{nullptr};
    StateMachine sm;
    GSMenuPlayBook* call = nullptr;
};

} // namespace

TEST_F(PlayCallTest, MenusListEachRunOfEqualValuesOnceBySideAndKind)
{
    using M = GSMenuPlayBook;
    EXPECT_EQ(Values(M::BuildEntries(M::MENU_PLAYBOOK_KIND, 0, 0, 0, false, 1)), (std::vector<int32_t>{0, 1}));
    // A value repeated in a run is listed once; one that comes back after
    // another is listed again; a defence record in between breaks nothing.
    EXPECT_EQ(Values(M::BuildEntries(M::MENU_FORMATION, 0, 0, 0, false, 1)), (std::vector<int32_t>{5, 6, 5, 11}));
    EXPECT_EQ(Values(M::BuildEntries(M::MENU_FORMATION, 0, 0, 1, false, 1)), (std::vector<int32_t>{7, 12}));
    // A kick-off: the receiving side (the offence) lists the return, the
    // kicking side the kick.
    EXPECT_EQ(Values(M::BuildEntries(M::MENU_FORMATION, 0, 0, 0, true, 1)), (std::vector<int32_t>{8}));
    EXPECT_EQ(Values(M::BuildEntries(M::MENU_FORMATION, 0, 0, 1, true, 1)), (std::vector<int32_t>{9}));
    EXPECT_EQ(Values(M::BuildEntries(M::MENU_VARIANT, 5, 0, 0, false, 1)), (std::vector<int32_t>{50, 51, 53}));
    EXPECT_EQ(Values(M::BuildEntries(M::MENU_VARIANT, 7, 0, 1, false, 1)), (std::vector<int32_t>{60, 61}));
    EXPECT_EQ(Values(M::BuildEntries(M::MENU_PLAY, 5, 50, 0, false, 1)), (std::vector<int32_t>{100, 101}));
    EXPECT_EQ(Values(M::BuildEntries(M::MENU_PLAY, 5, 50, 0, false, 1), true), (std::vector<int32_t>{-1, -1}));
    // The basic playbook's plays carry their formation.
    EXPECT_EQ(Values(M::BuildEntries(M::MENU_PLAY, 5, 51, 0, false, 0), true), (std::vector<int32_t>{1}));
    EXPECT_TRUE(M::BuildEntries(M::MENU_PLAY, 42, 0, 0, false, 1).empty());

    // Lookups of the final choice.
    M::m_mode = 1;
    M::m_selFormation = 6;
    M::m_selVariant = 52;
    EXPECT_EQ(M::GetFormation(), 1);
    M::m_selVariant = 99;
    EXPECT_EQ(M::GetFormation(), -1);
    M::m_mode = 0;
    EXPECT_EQ(M::GetFormation(), -1);
    M::m_mode = 1;
    EXPECT_EQ(M::GetPlaycall(101), 1);
    EXPECT_EQ(M::GetPlaycall(999), -1);
    EXPECT_EQ(M::FindPlaybookOfType(1, 0), 2);
    EXPECT_EQ(M::FindPlaybookOfType(0, 1), 7);
    EXPECT_EQ(M::FindPlaybookOfType(1, 1), 6);
}

TEST_F(PlayCallTest, OpeningResetsTheSelectionAndPicksTheMiddleEntries)
{
    Open(true);
    EXPECT_TRUE(gm->m_playCallOpen);
    EXPECT_EQ(gm->m_timer.m_playClock, 40000);
    EXPECT_TRUE(gm->m_timer.m_playClockRunning);
    EXPECT_EQ(call->GetLevel(), GSMenuPlayBook::MENU_PLAYBOOK_KIND);
    EXPECT_EQ(GSMenuPlayBook::m_selFormation, 5);
    EXPECT_EQ(GSMenuPlayBook::m_selVariant, 50);
    // Two entries keep the first; three open on the second, four on the third.
    EXPECT_EQ(call->GetMenu(0)->GetSelectedIndex(), 0);
    EXPECT_EQ(call->GetMenu(1)->GetCount(), 4);
    EXPECT_EQ(call->GetMenu(1)->GetSelectedIndex(), 2);
    EXPECT_EQ(call->GetMenu(2)->GetSelectedIndex(), 1);
    EXPECT_EQ(call->GetMenu(3)->GetCount(), 2);
    // The menus stand one level apart below the current one.
    for (int k = 0; k < 4; ++k)
        EXPECT_FLOAT_EQ(GSMenuPlayBook::m_spinMenuInfo[k].motion->m_start.Y, -400.0f * k);

    // A later call keeps the remembered selection and opens on the groups.
    GSMenuPlayBook::m_selFormation = 6;
    sm.popState();
    EXPECT_FALSE(gm->m_playCallOpen);
    Open(true);
    EXPECT_EQ(call->GetLevel(), GSMenuPlayBook::MENU_FORMATION);
    EXPECT_EQ(GSMenuPlayBook::m_selFormation, 6);
    sm.popState();

    // On defence the full playbook's groups select 170 (none here); on a try
    // the play menu opens with the try formation's plays, and going back
    // finds its group and variant.
    Open(false, GameplayManager::KIND_TRY);
    EXPECT_EQ(call->GetLevel(), GSMenuPlayBook::MENU_PLAY);
    EXPECT_EQ(Selected(3), 110);
    EXPECT_EQ(GSMenuPlayBook::m_spinMenuInfo[1].selectedIndex, 1);
    EXPECT_EQ(GSMenuPlayBook::m_spinMenuInfo[2].selectedIndex, 0);
    EXPECT_TRUE(GSMenuPlayBook::m_bForceChange);
}

TEST_F(PlayCallTest, NextAndBackWalkTheLevelsAndPassOverASingleVariant)
{
    Open(true);
    // The first 250 ms ignore every touch.
    app->m_dt = 200;
    sm.updateFrame(Application::GetInstance()->GetFrame());
    Next();
    EXPECT_EQ(call->m_pArrowAnim->m_anim, -1);
    app->m_dt = 100;
    sm.updateFrame(Application::GetInstance()->GetFrame());

    Select(0, 1);
    Next();
    EXPECT_EQ(call->m_pArrowAnim->m_anim, GSMenuPlayBook::ANIM_NEXT);
    Settle();
    ASSERT_EQ(call->GetLevel(), 1);
    EXPECT_EQ(GSMenuPlayBook::m_mode, 1);

    // Group 6 has one variant: two slides land on its plays.
    Select(1, 1);
    Next();
    Settle();
    ASSERT_EQ(call->GetLevel(), 3);
    EXPECT_EQ(GSMenuPlayBook::m_selVariant, 52);
    EXPECT_EQ(Selected(3), 104);
    EXPECT_FALSE(call->m_bRestoreVariantMenu);
    // Next is refused on the last level, OK elsewhere does nothing.
    Next();
    EXPECT_EQ(call->m_pArrowAnim->m_anim, -1);

    // Back passes over it again, onto the groups with group 6 selected.
    Back();
    Settle();
    ASSERT_EQ(call->GetLevel(), 1);
    EXPECT_EQ(Selected(1), 6);
    Ok();
    EXPECT_FALSE(call->m_bConfirming);
    Back();
    Settle();
    ASSERT_EQ(call->GetLevel(), 0);
    Back();
    EXPECT_EQ(call->m_pArrowAnim->m_anim, -1) << "no level above the first";
}

TEST_F(PlayCallTest, ATouchDownStartsANewTouchForTheMenusThatItNeverReaches)
{
    Open(true);
    sm.updateFrame(Application::GetInstance()->GetFrame());
    // A drag that stepped a menu leaves its flag set until the touch ends; its
    // release came while the step ran, and the menus never see a press.
    for (int level = 0; level < 4; ++level)
        call->GetMenu(level)->m_dragged = true;
    EvTouchScreenPress down(300, 160, 0, true);
    call->onEvent(&down, nullptr);
    EXPECT_TRUE(down.m_handled);
    for (int level = 0; level < 4; ++level)
        EXPECT_FALSE(call->GetMenu(level)->m_dragged) << level;
}

TEST_F(PlayCallTest, ConfirmedPlayReachesTheMatchWithTheCoachsAnswer)
{
    Open(true);
    sm.updateFrame(Application::GetInstance()->GetFrame());
    Select(0, 1);
    call->SlideDown();
    Settle();
    Select(1, 0);
    call->SlideDown();
    Settle();
    call->GetMenu(2)->SetSelectedValue(51);
    call->SlideDown();
    Settle();
    ASSERT_EQ(call->GetLevel(), 3);
    ASSERT_EQ(Selected(3), 103);

    // A press on OK released outside it does nothing.
    EvTouchScreenPress down(60, 280, 0, true);
    call->onEvent(&down, nullptr);
    EvTouchScreenPress up(300, 100, 0, false);
    call->onEvent(&up, nullptr);
    EXPECT_FALSE(call->m_bConfirming);

    Ok();
    EXPECT_TRUE(call->m_bConfirming);
    sm.updateFrame(Application::GetInstance()->GetFrame());
    EXPECT_FALSE(Open());
    EXPECT_EQ(gm->m_lastUserFormation, 1);
    EXPECT_EQ(gm->m_lastUserPlay, 0);
    EXPECT_EQ(gm->m_sides[0].team->GetFormation(), 1);
    EXPECT_EQ(gm->m_sides[0].team->GetPlay(), 0);
    EXPECT_GE(gm->m_sides[1].team->GetFormation(), 20) << "the computer answers with a defence";
    EXPECT_FALSE(gm->m_playCallOpen);
}

TEST_F(PlayCallTest, VerticalSwipesSlideBeyondTenPixels)
{
    Open(true);
    sm.updateFrame(Application::GetInstance()->GetFrame());
    Select(0, 1);
    call->SlideDown();
    Settle();
    ASSERT_EQ(call->GetLevel(), 1);

    touch.touchBegan(Point2D<short>(200, 100), 0);
    touch.touchMoved(Point2D<short>(200, 110), 0);
    EvTouchScreenMove ten(200, 110, 0);
    call->onEvent(&ten, nullptr);
    EXPECT_FALSE(call->IsInMotion());
    EXPECT_FALSE(ten.m_handled);

    // Down the screen goes back up a level, in 0.4 s.
    touch.touchMoved(Point2D<short>(195, 121), 0);
    EvTouchScreenMove eleven(195, 121, 0);
    call->onEvent(&eleven, nullptr);
    EXPECT_TRUE(eleven.m_handled);
    EXPECT_TRUE(call->IsInMotion());
    EXPECT_TRUE(call->m_bSwiped);
    EXPECT_FLOAT_EQ(GSMenuPlayBook::m_spinMenuInfo[0].motion->m_totalTime, 0.4f);
    app->m_dt = 50;
    for (int i = 0; i < 7; ++i)
        sm.updateFrame(Application::GetInstance()->GetFrame());
    EXPECT_TRUE(call->IsInMotion());
    sm.updateFrame(Application::GetInstance()->GetFrame());
    sm.updateFrame(Application::GetInstance()->GetFrame());
    EXPECT_FALSE(call->IsInMotion());
    EXPECT_EQ(call->GetLevel(), 0);

    // The release that ends the swipe is swallowed.
    EvTouchScreenPress release(195, 121, 0, false);
    call->onEvent(&release, nullptr);
    EXPECT_TRUE(release.m_handled);
    EXPECT_FALSE(call->m_bSwiped);
}

TEST_F(PlayCallTest, KickOffOpensOnThePlaysAndCannotGoBack)
{
    // The user kicks: the call opens on the kick's play.
    Open(false, GameplayManager::KIND_KICKOFF);
    EXPECT_EQ(call->GetLevel(), GSMenuPlayBook::MENU_PLAY);
    EXPECT_EQ(Selected(3), 106);
    EXPECT_FALSE(gm->m_timer.m_playClockRunning) << "no delay of game on a kick-off";
    sm.updateFrame(Application::GetInstance()->GetFrame());
    Back();
    EXPECT_EQ(call->m_pArrowAnim->m_anim, -1);
    touch.touchBegan(Point2D<short>(200, 100), 0);
    touch.touchMoved(Point2D<short>(200, 150), 0);
    EvTouchScreenMove swipe(200, 150, 0);
    call->onEvent(&swipe, nullptr);
    EXPECT_FALSE(call->IsInMotion());
    call->drawHUD(&sm);
    EXPECT_EQ(call->m_pTitleAnim->m_anim, GSMenuPlayBook::ANIM_TITLE_KICK_OFF);
    EXPECT_EQ(call->m_pSideAnim->m_anim, GSMenuPlayBook::ANIM_SIDE_DEFENCE);
    // The defence is never called by the clock on a kick-off.
    gm->m_timer.m_playClock = 1000;
    sm.updateFrame(Application::GetInstance()->GetFrame());
    EXPECT_TRUE(Open());
}

TEST_F(PlayCallTest, DefaultPlaysWhenTheClockThePenaltyOrThePeriodDecides)
{
    struct Case
    {
        const char* what;
        bool userAttacks;
        int32_t kind;
        int32_t playClock;
        int32_t result;
        int32_t state;
        bool automatic;
        int32_t userFormation, cpuFormation;
    };
    // The user gets his default; the computer the coach's own answer: on a
    // play from scrimmage one it draws from the table for its side of the
    // ball (ANSWER), never the other side's default.
    constexpr int32_t ANSWER = -1;
    const Case cases[] = {
        {"defence under 20 s", false, 0, 19999, -1, GameplayManager::PLAY_DEAD, true, 28, ANSWER},
        {"defence at 20 s", false, 0, 20000, -1, GameplayManager::PLAY_DEAD, false, 0, 0},
        {"offence with little clock", true, 0, 1000, -1, GameplayManager::PLAY_DEAD, false, 0, 0},
        {"delay of game", true, 0, 30000, GameplayManager::RESULT_DELAY_OF_GAME, GameplayManager::PLAY_DEAD, true, 8,
         ANSWER},
        {"try on defence", false, 2, 1000, -1, GameplayManager::PLAY_DEAD, true, 37, 34},
        {"period over", true, 0, 30000, -1, GameplayManager::PLAY_PERIOD_OVER, true, 8, ANSWER},
        {"game over on a kick-off", true, 1, 30000, -1, GameplayManager::PLAY_GAME_OVER, true, 32, 33},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GSMenuPlayBook::m_bReset = false;
        Open(c.userAttacks, c.kind);
        Step(c.playClock, c.result, c.state);
        EXPECT_EQ(!Open(), c.automatic);
        if (c.automatic) {
            EXPECT_TRUE(GSMenuPlayBook::m_bReset) << "the next call starts afresh";
            const int user = gm->m_userSide;
            EXPECT_EQ(gm->m_sides[user].team->GetFormation(), c.userFormation);
            const int32_t cpu = gm->m_sides[1 - user].team->GetFormation();
            if (c.cpuFormation == ANSWER)
                EXPECT_TRUE(FromScrimmage(cpu, c.userAttacks ? 1 : 0) && cpu != 8 && cpu != 28) << cpu;
            else
                EXPECT_EQ(cpu, c.cpuFormation);
            EXPECT_EQ(gm->m_sides[user].team->GetPlay(), 0);
            EXPECT_EQ(gm->m_playResult, c.result) << "the last result survives the set-up";
        } else {
            sm.popState();
        }
        gm->m_playState = GameplayManager::PLAY_DEAD;
    }
}

// A call left for a play drops the last play's recording; one that the end of
// the period closes (the clock ran out during the call, as after a run or a
// sack in bounds) leaves it for the next period's first call to replay.
TEST_F(PlayCallTest, TheLastPlaysRecordingIsDroppedOnlyWhenAPlayFollowsTheCall)
{
    MatchPresentation presentation;
    CompositionRoot::InstallPresentation(&presentation);
    ActionReplay& ring = presentation.GetReplay();
    struct Case
    {
        const char* what;
        bool userAttacks;
        int32_t playClock, result, state;
        bool kept;
    };
    const Case cases[] = {
        {"the computer calls the defence", false, 1000, -1, GameplayManager::PLAY_DEAD, false},
        {"delay of game", true, 30000, GameplayManager::RESULT_DELAY_OF_GAME, GameplayManager::PLAY_DEAD, false},
        {"period over", true, 30000, -1, GameplayManager::PLAY_PERIOD_OVER, true},
        {"game over", false, 30000, -1, GameplayManager::PLAY_GAME_OVER, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ring.ClearFrameArray();
        ring.SaveFrameInfo();
        Open(c.userAttacks);
        Step(c.playClock, c.result, c.state);
        ASSERT_FALSE(Open());
        EXPECT_EQ(ring.GetStartIndex() != ring.GetWriteIndex(), c.kept)
            << (c.kept ? "the next period's first call has the last play to replay"
                       : "a replay after the next play would begin with the one before it");
        gm->m_playState = GameplayManager::PLAY_DEAD;
        gm->m_playResult = GameplayManager::RESULT_NONE;
    }
    // The user's own call leads to a play.
    ring.SaveFrameInfo();
    Open(true);
    sm.popState();
    EXPECT_EQ(ring.GetStartIndex(), ring.GetWriteIndex()) << "the user's call left the last play's recording behind";
    CompositionRoot::RemovePresentation();
}

TEST_F(PlayCallTest, AUserTimeOutIsAnnouncedOnceAndTheComputersWindowCloses)
{
    Open(false);
    // The computer's window closes once the play clock has run its delay (10 s at difficulty 1).
    EXPECT_EQ(call->m_cpuDelay, 10000);
    gm->m_timer.m_playClockRunning = false;
    gm->m_timer.m_playClock = 30001;
    sm.updateFrame(Application::GetInstance()->GetFrame());
    EXPECT_TRUE(gm->m_cpuTimeoutWindow[1]);
    gm->m_timer.m_playClock = 29000;
    sm.updateFrame(Application::GetInstance()->GetFrame());
    EXPECT_FALSE(gm->m_cpuTimeoutWindow[1]);

    gm->m_timer.m_playClock = 60000;
    gm->m_userTimeoutCalled = true;
    gm->m_cpuTimeoutCalled = true;
    sm.updateFrame(Application::GetInstance()->GetFrame());
    EXPECT_FALSE(gm->m_userTimeoutCalled);
    EXPECT_TRUE(gm->m_cpuTimeoutCalled) << "one call per frame, the user's first";
    sm.updateFrame(Application::GetInstance()->GetFrame());
    EXPECT_FALSE(gm->m_cpuTimeoutCalled);

    // Leaving opens the window again and spends a time-out taken meanwhile.
    gm->m_timer.m_timeoutActive = true;
    sm.popState();
    EXPECT_TRUE(gm->m_cpuTimeoutWindow[1]);
    EXPECT_FALSE(gm->m_timer.m_timeoutActive);
}

// A match left at a play call (the pause menu's Quit pops the call before
// the save, which spends a time-out taken over it) and taken up again opens
// on a call with the play clock it was left with: a time-out's, or the
// call's own; one that had stopped (a snap, a period's end) starts over.
TEST_F(PlayCallTest, AResumedCallKeepsThePlayClockItWasLeftWithAfterATimeOutToo)
{
    const struct
    {
        const char* what;
        bool timeOut;
        bool running;
        int32_t left, resumed;
    } cases[] = {
        {"after a time-out", true, true, 59000, 59000},
        {"the call's own clock", false, true, 31000, 31000},
        {"stopped at the snap", false, false, 12000, Timer::PLAY_CLOCK_MS},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        gm->m_timer.m_timeoutActive = false;
        Open(true);
        if (c.timeOut)
            gm->m_timer.StartTimeout();
        gm->m_timer.m_playClock = c.left;
        gm->m_timer.m_playClockRunning = c.running;
        sm.popState();
        SaveFormat::SingleGame saved;
        saved.Capture(*gm, HOME);

        // Taken up again: the saved fields, then the call a resumed match opens on.
        gm->m_timer = Timer();
        saved.Apply(*gm, HOME);
        gm->m_resumed = true;
        Open(true);
        EXPECT_EQ(gm->m_timer.m_playClock, c.resumed);
        EXPECT_TRUE(gm->m_timer.m_playClockRunning);
        sm.popState();

        // The next call starts a fresh clock.
        Open(true);
        EXPECT_EQ(gm->m_timer.m_playClock, Timer::PLAY_CLOCK_MS);
        sm.popState();
    }
}

TEST_F(PlayCallTest, AChoiceTheTablesDoNotResolveGetsTheDefaultPlaysAndKeepsTheSelection)
{
    Open(true);
    sm.updateFrame(Application::GetInstance()->GetFrame());
    Select(0, 1);
    call->SlideDown();
    Settle();
    call->SlideDown();
    Settle();
    call->SlideDown();
    Settle();
    ASSERT_EQ(call->GetLevel(), 3);
    GSMenuPlayBook::m_selVariant = 99;
    Ok();
    sm.updateFrame(Application::GetInstance()->GetFrame());
    EXPECT_FALSE(Open());
    EXPECT_EQ(gm->m_sides[0].team->GetFormation(), 8);
    EXPECT_TRUE(FromScrimmage(gm->m_sides[1].team->GetFormation(), 1)) << "the coach's answer to the default";
    EXPECT_FALSE(GSMenuPlayBook::m_bReset);
    EXPECT_EQ(GSMenuPlayBook::m_selVariant, 99);
}

// On fourth down out of field-goal range the computer punts in the first three
// quarters however the user's defensive call closes: confirmed on the play
// level, made for him when the play clock falls below 20 s on any level,
// after a time-out taken during the call, in a resumed match, after the
// computer's delay of game or at the end of the period. In the last quarter,
// trailing, it goes for it.
TEST_F(PlayCallTest, TheComputerPuntsOnFourthDownOutOfRangeHoweverTheDefensiveCallCloses)
{
    enum Close
    {
        CONFIRMED,
        CLOCK,
        TIME_OUT,
        RESUMED,
        DELAY_OF_GAME,
        PERIOD_OVER
    };
    struct Case
    {
        const char* what;
        Close close;
        int level;
        float ownLine, toGo;
        int quarter, lead, seconds;
        bool punt;
    };
    const Case cases[] = {
        {"confirmed on the play level", CONFIRMED, 3, 37, 4, 2, 0, 23, true},
        {"made for him on the kind level", CLOCK, 0, 37, 4, 2, 0, 23, true},
        {"made for him on the formation level", CLOCK, 1, 32, 4, 0, 0, 420, true},
        {"made for him on the variant level", CLOCK, 2, 39, 4, 0, 3, 600, true},
        {"made for him on the play level", CLOCK, 3, 46, 6, 1, 0, 11, true},
        {"trailing late in the half, its time-out left for the punt", CLOCK, 0, 46, 6, 1, -3, 11, true},
        {"after the user's time-out", TIME_OUT, 2, 37, 4, 2, 0, 23, true},
        {"in a resumed match", RESUMED, 1, 37, 4, 2, 0, 23, true},
        {"after the computer's delay of game", DELAY_OF_GAME, 0, 37, 9, 2, 0, 23, true},
        {"at the end of the period", PERIOD_OVER, 3, 46, 6, 1, 0, 11, true},
        {"last quarter, trailing by 7", CLOCK, 0, 37, 4, 3, -7, 300, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gm->m_cpuTimeouts = 3;
        gm->m_userTimeouts = 3;
        gm->m_timer.m_running = c.lead < 0;
        gm->m_resumed = c.close == RESUMED;
        gm->m_playState = GameplayManager::PLAY_DEAD;
        gm->m_playResult =
            c.close == DELAY_OF_GAME ? GameplayManager::RESULT_DELAY_OF_GAME : GameplayManager::RESULT_NONE;
        ComputersFourthDown(c.ownLine, c.toGo, c.quarter, c.lead, c.seconds);
        GSMenuPlayBook::m_bForceChange = true;
        Open(false);
        if (c.close != DELAY_OF_GAME)
            WalkTo(c.level);
        switch (c.close) {
        case CONFIRMED:
            ASSERT_EQ(call->GetLevel(), GSMenuPlayBook::MENU_PLAY);
            Ok();
            Settle();
            Step(gm->m_timer.m_playClock, GameplayManager::RESULT_NONE, GameplayManager::PLAY_DEAD);
            break;
        case TIME_OUT:
            // The pause menu over the call takes the time-out and closes.
            sm._pushState(gameNew<IdleState>());
            gm->m_timer.StartTimeout();
            --gm->m_userTimeouts;
            gm->m_userTimeoutCalled = true;
            sm.popState();
            Step(60000, GameplayManager::RESULT_NONE, GameplayManager::PLAY_DEAD);
            ASSERT_TRUE(Open());
            Step(19999, GameplayManager::RESULT_NONE, GameplayManager::PLAY_DEAD);
            break;
        case CLOCK:
        case RESUMED:
            ASSERT_EQ(call->GetLevel(), c.level);
            Step(20000, GameplayManager::RESULT_NONE, GameplayManager::PLAY_DEAD);
            ASSERT_TRUE(Open()) << "called for him before 20 s";
            Step(19999, GameplayManager::RESULT_NONE, GameplayManager::PLAY_DEAD);
            break;
        case DELAY_OF_GAME:
            Step(30000, GameplayManager::RESULT_DELAY_OF_GAME, GameplayManager::PLAY_DEAD);
            break;
        case PERIOD_OVER:
            Step(30000, GameplayManager::RESULT_NONE, GameplayManager::PLAY_PERIOD_OVER);
            break;
        }
        ASSERT_FALSE(Open());
        const Team* user = gm->m_sides[0].team;
        const Team* cpu = gm->m_sides[1].team;
        EXPECT_EQ(user->GetFormation(), c.close == CONFIRMED ? gm->m_lastUserFormation : 28);
        if (c.punt) {
            EXPECT_EQ(cpu->GetFormation(), 35);
            EXPECT_EQ(cpu->GetPlay(), 1);
            EXPECT_EQ(gm->m_kickingKind, GameplayManager::KICKING_PUNT);
            EXPECT_EQ(gm->m_cpuTimeouts, 3) << "no time-out before a punt";
        } else {
            EXPECT_TRUE(FromScrimmage(cpu->GetFormation(), 0)) << "an ordinary play";
            EXPECT_EQ(gm->m_kickingKind, GameplayManager::KICKING_NONE);
        }
    }
    gm->m_playState = GameplayManager::PLAY_DEAD;
    gm->m_resumed = false;
}
