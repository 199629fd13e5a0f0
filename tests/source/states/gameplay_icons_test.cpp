// The on-field icons over a headless match: which receivers get an icon, the
// nearest-icon picks with their distance limits, the snap button and the
// quick-time-event pop-ups. Without a device every receiver icon is clamped
// to the screen's top-left corner, which gives the picks a fixed target.
#include <functional>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "ai/AIOContactStates.h"
#include "ai/AIOPassStates.h"
#include "match/NullMatchSeams.h"
#include "../match/MatchFixture.h"
#include "app/Application.h"
#include "FakeController.h"
#include "states/GameplayIcons.h"
#include "presentation/Hud.h"
#include "states/MatchQuery.h"
#include "presentation/IController.h"
#include "match/IMatchPresentation.h"
#include "match/Scalable.h"
#include "match/Tackle.h"

using vdr::core::position2d;

namespace
{

class FakeView : public GameplayIcons::IView
{
public:
    int32_t index[11] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    const Team* team = nullptr;
    int32_t cameraMode = 0;

    int32_t GetPassTargetIndex(const Player* p) const override
    {
        for (int i = 0; i < 11; ++i)
            if (team && team->GetPlayListPlayer(i) == p)
                return index[i];
        return -1;
    }
    int32_t GetCameraMode() const override { return cameraMode; }
};

using FakePad = FakeController;

class FakePresentation : public NullMatchPresentation
{
public:
    std::vector<int> tutorials;
    bool tutorialShown = false;
    void ShowTutorial(int32_t step, bool, int32_t) override { tutorials.push_back(step); }
    bool IsTutorialStepShown() const override { return tutorialShown; }
};

class GameplayIconsTest : public ScrimmageFixture
{
protected:
    void SetUp() override
    {
        ScrimmageFixture::SetUp();
        app->m_dt = 33;
        app->m_controllers[1] = &pad;
        app->m_activeController = 1;
        IMatchPresentation::Set(&presentation);
        view.team = home;
        GameplayIcons::SetView(&view);
        tackle->Reset();
        hud->m_qteState = 0;
        hud->m_qteLoopAnim = hud->m_qteIconAnim = -1;
        gm->m_userSide = 0;
        gm->m_playState = GameplayManager::PLAY_LIVE;
        gm->m_snapFlag = false;
        ASSERT_TRUE(UsePlay(false));
        // Live, the user's passer holds the ball.
        ball->m_pHolder = home->GetQBPlayer();
        ball->m_state = Ball::STATE_CARRIED;
        icons.Load();
        icons.InitPassIcons();
    }
    void TearDown() override
    {
        icons.Unload();
        tackle->Reset();
        GameplayIcons::SetView(nullptr);
        IMatchPresentation::Set(nullptr);
        app->m_controllers[1] = nullptr;
        app->m_activeController = 0;
        ScrimmageFixture::TearDown();
    }

    //! Sets up the first pass (or run) play of the home playbook.
    bool UsePlay(bool run)
    {
        for (int f = 0; f < 23; ++f)
            for (int p = 0; p < 12; ++p)
                if (Team::IsRunFormation(f, p) == run) {
                    ResetBetweenPlays();
                    if (home->InitPlay(f, p, true, Now()) && away->InitPlay(20, 0, false, Now()))
                        return true;
                }
        return false;
    }

    //! Offers choice `id` in slot k at (x, y).
    void Offer(int k, int id, int x, int y) { tackle->m_choices[k] = Tackle::ChoiceSlot{id, x, y, 1.0f}; }
    void AwaitChoice(int phase)
    {
        tackle->m_phase = phase;
        tackle->m_choiceState = Tackle::CHOICE_WAITING;
        tackle->m_choiceResult = -1;
    }
    int Anim(int slot) const
    {
        const SpriteIconTarget* icon = icons.targetIcons[slot];
        return icon->m_visible ? icon->getAnimID() : -2;
    }

    Application* app = Application::GetInstance();
    Hud* hud = Hud::GetInstance();
    Tackle* tackle = Tackle::GetInstance();
    FakeView view;
    FakePad pad;
    FakePresentation presentation;
    GameplayIcons icons;
};

TEST_F(GameplayIconsTest, AReceiverShowsHisLetterAndCoverageOnlyOnTheUsersPassPlay)
{
    ASSERT_FALSE(home->IsRunFormation());
    Player* r = home->GetPlayListPlayer(3);
    view.index[3] = 1;
    view.cameraMode = 99;
    const int coach = GameplayIcons::GetCurrentCamCoach();
    struct Case
    {
        int playState, coverage, cameraMode, offence, want; // -2 hidden
    } cases[] = {
        {GameplayManager::PLAY_WAIT_SNAP, 2, 99, 0, 55 + 2}, {GameplayManager::PLAY_LIVE, 1, 99, 0, 37 + 1},
        {GameplayManager::PLAY_LIVE, -1, coach, 0, 37}, // no score: open, in the coach view
        {GameplayManager::PLAY_LIVE, -1, 99, 0, -2},    // no score elsewhere: no icon
        {GameplayManager::PLAY_LIVE, 0, 99, 1, -2},     // the computer attacks
    };
    for (const Case& c : cases) {
        gm->m_playState = c.playState;
        r->m_nCoverageScore = c.coverage;
        view.cameraMode = c.cameraMode;
        gm->m_offence = c.offence;
        view.team = gm->m_sides[c.offence].team;
        icons.InitPassIcons();
        icons.Update(33);
        EXPECT_EQ(Anim(3), c.want) << "state " << c.playState << " coverage " << c.coverage << " offence " << c.offence;
        EXPECT_EQ(Anim(2), -2) << "no pass-target index, no icon";
    }

    // A run play shows no receiver.
    gm->m_offence = 0;
    view.team = home;
    r->m_nCoverageScore = 0;
    ASSERT_TRUE(UsePlay(true));
    presentation.tutorials.clear();
    icons.InitPassIcons();
    icons.Update(33);
    EXPECT_EQ(Anim(3), -2);
    EXPECT_TRUE(presentation.tutorials.empty());
}

TEST_F(GameplayIconsTest, AReceiverPickNeedsLessThan2000AndTheLowerSlotWinsATie)
{
    // Slots 1 and 2 eligible, both clamped to the corner (0, 0).
    view.index[1] = 0;
    view.index[2] = 1;
    home->GetPlayListPlayer(1)->m_nCoverageScore = 0;
    home->GetPlayListPlayer(2)->m_nCoverageScore = 0;
    Player* qb = home->GetQBPlayer();
    ASSERT_NE(qb, nullptr);
    ball->m_pHolder = qb;
    ball->m_state = Ball::STATE_CARRIED;
    qb->m_pPassTarget = nullptr;
    icons.passSelection = true;

    pad.Tap(40, 20); // exactly 2000
    icons.Update(33);
    EXPECT_EQ(qb->m_pPassTarget, nullptr);
    EXPECT_TRUE(icons.passSelection);
    EXPECT_EQ(presentation.tutorials, std::vector<int>{4});

    presentation.tutorialShown = true; // a tutorial on screen takes the tap
    pad.Tap(40, 19);
    icons.Update(33);
    EXPECT_EQ(qb->m_pPassTarget, nullptr);

    presentation.tutorialShown = false;
    icons.Update(33);
    EXPECT_EQ(qb->m_pPassTarget, home->GetPlayListPlayer(1));
    EXPECT_FALSE(icons.passSelection);
    EXPECT_GE(icons.scale->m_shrinkStart, 0) << "the icons shrink away";

    // Picked: further taps in the play change nothing.
    qb->m_pPassTarget = nullptr;
    icons.Update(33);
    EXPECT_EQ(qb->m_pPassTarget, nullptr);
}

TEST_F(GameplayIconsTest, AChoicePickTakesUpTo2000TheLowerSlotOnATieAndShowsItsPopup)
{
    struct Case
    {
        int phase, tapX, tapY;
        int wantResult; // m_choiceResult, -1 none
        int wantPopup;  // icon animation of the pop-up, -1 none
    } cases[] = {
        {Tackle::PHASE_SCRIMMAGE, 140, 120, 9 + 10, 9},  // 40²+20² = 2000 from both 0 and 1: slot 0
        {Tackle::PHASE_SCRIMMAGE, 140, 121, -1, -1},     // 2041: nothing
        {Tackle::PHASE_SCRIMMAGE, 200, 100, 1 + 10, -1}, // slot 2 exactly, no pop-up for choice 1 here
        {Tackle::PHASE_LINE_B, 200, 100, 1 + 15, 5},     // line B in a live play shows it
    };
    for (const Case& c : cases) {
        tackle->Reset();
        hud->m_qteLoopAnim = -1;
        AwaitChoice(c.phase);
        Offer(0, 9, 100, 100);
        Offer(1, 10, 180, 100);
        Offer(2, 1, 200, 100);
        pad.Tap(c.tapX, c.tapY);
        icons.Update(33);
        EXPECT_EQ(tackle->m_choiceResult, c.wantResult) << c.tapX << "," << c.tapY;
        EXPECT_EQ(hud->m_qteLoopAnim, c.wantPopup) << c.tapX << "," << c.tapY;
        if (c.wantPopup != -1) {
            EXPECT_EQ(hud->m_qteTimeLeft, 1500);
        }
    }
    EXPECT_EQ(icons.choiceIcons[2]->getAnimID(), 5);
    EXPECT_TRUE(icons.choiceIcons[0]->m_visible);

    // An empty or unscaled slot has no icon and cannot be picked.
    tackle->Reset();
    AwaitChoice(Tackle::PHASE_SCRIMMAGE);
    Offer(0, 9, 100, 100);
    tackle->m_choices[0].scale = 0;
    pad.Tap(100, 100);
    icons.Update(33);
    EXPECT_FALSE(icons.choiceIcons[0]->m_visible);
    EXPECT_EQ(tackle->m_choiceResult, -1);
}

TEST_F(GameplayIconsTest, TheSnapButtonAnswersTheSnapAndRegrowsTheReceivers)
{
    struct Case
    {
        bool pressed;
        int buttonState;
        bool flag, tutorial, snaps;
    } cases[] = {
        {true, 3, false, false, true},   // press: also raises the request flag
        {false, 0, true, false, true},   // an earlier request
        {true, 3, false, true, false},   // a tutorial on screen
        {false, 3, false, false, false}, // nothing asked
    };
    for (const Case& c : cases) {
        tackle->Reset();
        AwaitChoice(Tackle::PHASE_SNAP);
        Offer(0, 14, 240, 160);
        gm->m_snapFlag = c.flag;
        pad.bPressed = c.pressed;
        pad.bState = c.buttonState;
        presentation.tutorialShown = c.tutorial;
        icons.scale->m_time = 250;
        icons.scale->m_running = false;
        icons.Update(33);
        EXPECT_EQ(!tackle->IsWaittingChoice(), c.snaps) << c.pressed << c.flag << c.tutorial;
        EXPECT_EQ(icons.scale->m_running, c.snaps);
        if (c.pressed && c.buttonState == 3) {
            EXPECT_TRUE(gm->m_snapFlag);
        }
    }
}

TEST_F(GameplayIconsTest, LoadingTwiceMakesNothingNewAndHideHidesAll)
{
    SpriteIconTarget* first = icons.targetIcons[0];
    Scalable* scale = icons.scale;
    icons.Load();
    EXPECT_EQ(icons.targetIcons[0], first);
    EXPECT_EQ(icons.scale, scale);
    EXPECT_EQ(first->m_pTarget, home->GetPlayListPlayer(0));

    AwaitChoice(Tackle::PHASE_SCRIMMAGE);
    Offer(0, 9, 100, 100);
    icons.Update(33);
    ASSERT_TRUE(icons.choiceIcons[0]->m_visible);
    icons.Hide();
    EXPECT_FALSE(icons.choiceIcons[0]->m_visible);
    for (int i = 0; i < 11; ++i)
        EXPECT_FALSE(icons.targetIcons[i]->m_visible);
}

// A receiver's icon stands while a tap on it throws him the ball: once the
// passer can no longer throw, the icons go and a tap throws nothing.
TEST_F(GameplayIconsTest, TheReceiverIconsGoOnceThePasserCanNoLongerThrow)
{
    view.index[3] = 1;
    Player* receiver = home->GetPlayListPlayer(3);
    Player* qb = home->GetQBPlayer();
    Player* rusher = away->GetPlayListPlayer(0);
    ASSERT_TRUE(qb && rusher);
    struct Case
    {
        const char* what;
        std::function<void()> make;
        bool shown;
    } cases[] = {
        {"the passer holds the ball", [] {}, true},
        {"the passer is tackled",
         [&] {
             tackle->m_phase = Tackle::PHASE_TACKLE;
             tackle->m_pOffPlayer = qb;
             qb->m_pAIState = AIOTackleModeState::GetInstance();
         },
         false},
        {"the passer is hit", [&] { qb->m_pContactPartner = rusher; }, false},
        {"the passer runs with it", [&] { qb->m_nAssignment = Player::ASSIGN_RUNNER; }, false},
        {"the ball is the receiver's", [&] { ball->m_pHolder = receiver; }, false},
        {"the ball is loose",
         [&] {
             ball->m_pHolder = nullptr;
             ball->m_state = Ball::STATE_LOOSE;
         },
         false},
        {"the play is dead", [&] { gm->m_playState = GameplayManager::PLAY_DEAD; }, false},
    };
    for (const Case& c : cases) {
        tackle->Reset();
        gm->m_playState = GameplayManager::PLAY_LIVE;
        ball->m_pHolder = qb;
        ball->m_state = Ball::STATE_CARRIED;
        qb->m_pAIState = AIOPassState::GetInstance();
        qb->m_nAssignment = Player::ASSIGN_PASSER;
        qb->m_pContactPartner = nullptr;
        qb->m_pPassTarget = nullptr;
        receiver->m_nCoverageScore = 0;
        icons.InitPassIcons();
        icons.passSelection = true;
        c.make();
        icons.Update(33);
        EXPECT_EQ(Anim(3) != -2, c.shown) << c.what;
        pad.Tap(0, 0); // the icon's corner
        icons.Update(33);
        EXPECT_EQ(qb->m_pPassTarget, c.shown ? receiver : nullptr) << c.what;
    }
    qb->m_pContactPartner = nullptr;
    qb->m_pPassTarget = nullptr;
}

// What the scripted player asks of the match is read-only: the query hands
// out views it cannot change the match through, and draws nothing; the play
// screen's icons draw a receiver's icon alone (the scripted player measures
// what it paints), and only one that is shown.
static_assert(std::is_same<decltype(MatchQuery::Banner::sheet), const ASprite*>::value,
              "the query hands out a const view of the banner's sheet");
static_assert(std::is_same<decltype(MatchQuery::Carrier::player), const Player*>::value &&
                  std::is_same<decltype(MatchQuery::ReceiverIcon::receiver), const Player*>::value,
              "the query hands out const views of the players");

TEST_F(GameplayIconsTest, TheIconsDrawAReceiverIconAloneOnlyWhileItIsShown)
{
    view.index[3] = 1;
    home->GetPlayListPlayer(3)->m_nCoverageScore = 0;
    icons.InitPassIcons();
    icons.Update(33);
    ASSERT_EQ(Anim(3), 37);
    ASSERT_EQ(Anim(2), -2);
    EXPECT_TRUE(icons.DrawReceiver(3));
    EXPECT_FALSE(icons.DrawReceiver(2)) << "no icon over that receiver";
    EXPECT_FALSE(icons.DrawReceiver(-1));
    EXPECT_FALSE(icons.DrawReceiver(GameplayIcons::RECEIVERS));
    icons.Hide();
    EXPECT_FALSE(icons.DrawReceiver(3)) << "hidden";
}

} // namespace
