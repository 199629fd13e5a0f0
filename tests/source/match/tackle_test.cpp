/*
 * Drives the Tackle singleton through its phases (tackle, scrimmage, snap, touchback, catch,
 * deflection, interference) and checks the choices offered, the rolls and how each phase ends.
 * Tackle and GameplaySpeedManager are shared by the whole process, so the fixture resets both
 * before and after a test. Time moves only when a test calls Frame, which updates the speed first
 * and then hands the tackle the scaled and the real step. Where an exact result matters, the
 * random draws are scripted, so the order in which the game takes its draws is part of what these
 * tests fix.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "match/EvAI.h"
#include "app/EventManager.h"
#include "match/GameplaySpeedManager.h"
#include "match/IPlayerModel.h"
#include "match/IMatchPresentation.h"
#include "MatchFixture.h"
#include "match/NullMatchSeams.h"
#include "lib/headlessmatch/SeededQteChooser.h"
#include "app/QBXConstants.h"
#include "match/Tackle.h"

using vdr::core::vector3df;

// Puts a scrimmage with the user on the home side, on easy, under each test. Tests that need the
// user on defence or another difficulty change gm after SetUp and before they open a phase, since
// the Start calls already act on both.
class TackleTest : public ScrimmageFixture
{
protected:
    void SetUp() override
    {
        // The base fixture comes first: gm and the players used below belong to it. ScatterFar
        // then clears the field, so that only the players a test places by hand are near each
        // other.
        ScrimmageFixture::SetUp();
        ScatterFar();
        t = Tackle::GetInstance();
        t->Reset();
        speed = GameplaySpeedManager::GetInstance();
        speed->Reset();
        gm->m_playState = GameplayManager::PLAY_LIVE;
        gm->m_userSide = 0;
        gm->m_difficulty = 0;
    }
    void TearDown() override
    {
        // Rate writes straight into the roster entries, so the ratings are put back here by hand.
        // This comes before the base TearDown, while the entries the pointers lead to are still in
        // place.
        for (auto& r : saved)
            *r.first = r.second;
        t->Reset();
        speed->Reset();
        ScrimmageFixture::TearDown();
    }
    //! Sets a roster rating for the test's life.
    void Rate(int8_t& field, int8_t value)
    {
        saved.push_back({&field, field});
        field = value;
    }
    // One frame of dt real milliseconds. The speed manager runs on real time, or a game stopped at
    // speed 0 could not ramp up again; the tackle then gets both steps. At speed 0.2 a frame of 33
    // ms has a game step of 6 (6.6 cut down) and a real step of 33; at speed 0 the game step is 0.
    void Frame(int32_t dt = 33)
    {
        Tick(dt);
        speed->Update(dt);
        SetNow({static_cast<int32_t>(dt * speed->m_current), static_cast<uint32_t>(dt), Now().frameCounter,
                Now().realTime});
        t->Update(Now());
    }
    //! The user's running back met by a computer linebacker: the user chooses.
    void StartUserCarrierTackle()
    {
        Player* carrier = home->GetPlayerOfRole(Player::ROLE_TB, 0);
        Player* tackler = away->GetPlayerOfRole(Player::ROLE_MLB, 0);
        Put(carrier, 0, 0);
        Put(tackler, 0, 300);
        // The meeting point lies halfway between the two, 150 cm from each. A failed ASSERT leaves
        // only this helper, so a caller has to check HasFatalFailure before it goes on.
        ASSERT_TRUE(t->StartTackle(tackler, carrier, vector3df(0, 0, 150), Now()));
    }
    //! A tackle phase opened by hand with the impact sector given.
    void Phase(Player* tackler, Player* carrier, int32_t sector)
    {
        // Reset comes first because it would wipe the fields set after it. The result of -1 marks
        // the choice as still open, which lets _SetChoice be called directly without StartTackle
        // and its own draws.
        t->Reset();
        t->m_phase = Tackle::PHASE_TACKLE;
        t->m_pDefPlayer = tackler;
        t->m_pOffPlayer = carrier;
        t->m_impactSector = sector;
        t->m_choiceResult = -1;
    }

    Tackle* t = nullptr;
    GameplaySpeedManager* speed = nullptr;
    // Address and former value of each rating changed by Rate.
    std::vector<std::pair<int8_t*, int8_t>> saved;
};

TEST_F(TackleTest, UserCarrierAgainstTheComputerFreezesUntilATap)
{
    StartUserCarrierTackle();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(t->m_bAutoChoice);
    EXPECT_EQ(speed->m_target, 0.0f);
    EXPECT_EQ(speed->m_duration, 350);
    // Each row is the icon's id, then its x and y on the screen.
    const int32_t pos[3][3] = {{0, 445, 235}, {1, 370, 235}, {2, 315, 285}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(t->m_choices[i].id, pos[i][0]);
        EXPECT_EQ(t->m_choices[i].x, pos[i][1]);
        EXPECT_EQ(t->m_choices[i].y, pos[i][2]);
    }
    EXPECT_EQ(t->m_timeLimit, 270);
    // Five frames of 65 ms make 325 ms, just short of the 350 ms ramp: the icon is full size
    // before the game has quite stopped.
    for (int i = 0; i < 5; ++i)
        Frame(65);
    EXPECT_NEAR(t->m_choices[0].scale, 1.0f, 1e-6f) << "grown after 325 ms";
    // Another 1980 ms, far beyond the time limit of 270. The phase still waits, because the game
    // stands at speed 0 and the user has not tapped.
    for (int i = 0; i < 60; ++i)
        Frame();
    EXPECT_EQ(t->m_choiceState, Tackle::CHOICE_WAITING) << "no tap, no end";
    EXPECT_EQ(speed->m_current, 0.0f);

    EXPECT_FALSE(t->SetChoice(3)) << "not offered";
    EXPECT_TRUE(t->SetChoice(1));
    EXPECT_FALSE(t->SetChoice(1)) << "one choice per phase";
    EXPECT_GE(t->m_choiceResult, 6);
    EXPECT_LE(t->m_choiceResult, 9);
    std::vector<int32_t> states;
    // Only changes of state are noted, so the list shows the order of the states whatever number
    // of frames each one lasts. The cap of 40 frames turns a stuck phase into a failed comparison
    // instead of an endless loop.
    for (int i = 0; i < 40 && t->m_choiceState != Tackle::CHOICE_READY; ++i) {
        Frame();
        if (states.empty() || states.back() != t->m_choiceState)
            states.push_back(t->m_choiceState);
    }
    EXPECT_EQ(states, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(speed->m_target, 1.0f);
}

TEST_F(TackleTest, APageClosingWhileTheCarrierWaitsForHisMoveLeavesThePlayFrozen)
{
    StartUserCarrierTackle();
    ASSERT_FALSE(HasFatalFailure());
    // 660 ms, enough for the 350 ms ramp to reach 0 before the page closes.
    for (int i = 0; i < 20; ++i)
        Frame();
    ASSERT_EQ(speed->m_current, 0.0f);
    // A tutorial page opened before the tackle (its ramp to 0 still under
    // way) closes now and gives the game back its full speed.
    speed->RampTo(QBXConstants::ANIM_SPEED_NORMAL, 500);
    // The highest speed seen on the way. The checks at the end would miss a game that ran for a
    // moment and was then stopped again.
    float fastest = 0.0f;
    for (int i = 0; i < 60; ++i) {
        Frame();
        fastest = std::max(fastest, speed->m_current);
    }
    EXPECT_EQ(t->m_choiceState, Tackle::CHOICE_WAITING);
    EXPECT_EQ(speed->m_target, 0.0f) << "the move is still to choose";
    EXPECT_EQ(speed->m_current, 0.0f);
    EXPECT_LT(fastest, 0.1f) << "the match ran on under the waiting icons";
}

TEST_F(TackleTest, ATeammatesTackleIsDecidedAtOnceWithoutSlowingTheGame)
{
    Player* carrier = away->GetPlayListPlayer(0);
    Player* tackler = home->GetPlayListPlayer(3);
    // The tackler is on the user's side but is not the player he controls. That is what makes the
    // choice automatic here.
    gm->m_pActivePlayer = home->GetPlayListPlayer(0);
    Put(carrier, 0, 0);
    Put(tackler, 0, 300);
    ASSERT_TRUE(t->StartTackle(tackler, carrier, vector3df(0, 0, 150), Now()));
    EXPECT_TRUE(t->m_bAutoChoice);
    EXPECT_NE(t->m_choiceResult, -1);
    EXPECT_EQ(speed->m_target, 1.0f);
    // No ramp is under way either: a target of 1 alone could also be the end of a slowdown already
    // begun.
    EXPECT_EQ(speed->m_remaining, 0);
    for (int i = 0; i < 3; ++i) {
        Frame();
        EXPECT_EQ(t->m_choices[0].scale, 0.0f) << "the icons never show";
    }
}

TEST_F(TackleTest, TheWorkedRollAndTheFumbleBase)
{
    Player* carrier = away->GetPlayListPlayer(0);
    Player* tackler = home->GetPlayListPlayer(0);
    Rate(carrier->m_pRoster->evasionA, 80);
    Rate(carrier->m_pRoster->ballSecurity, 100);
    Rate(tackler->m_pRoster->tackling, 70);
    // Draws: tackler move (< 30 is move 4), carrier move (30: move 0),
    // offence spread, defence spread, escape, then the fumble roll when
    // brought down, then the sound draws.
    const struct
    {
        int u, vr, dr, e, fumble;
        int32_t outcome;
        // Even outcomes are escapes, odd ones leave the carrier down. The pairs stand on either
        // side of a limit: with a 30 % chance an escape draw of 299 out of 1000 gets away and 300
        // does not, and with a fumble base of 5 a draw of 4 loses the ball and 5 keeps it. The
        // rows with u = 10 give the tackler move 4, which moves the fumble limit to 15 and the
        // outcome to 5.
        bool fumbled;
    } cases[] = {
        {50, 0, 9, 299, 99, 2, false},                                // R 108: 30 %
        {50, 0, 9, 300, 99, 3, false}, {50, 9, 0, 399, 99, 2, false}, // R 138: 40 %
        {50, 9, 0, 400, 99, 3, false}, {50, 9, 0, 400, 4, 3, true},   // fumble base 5 %
        {50, 9, 0, 400, 5, 3, false},  {10, 9, 0, 999, 14, 5, true},  // move 4: 15 %
        {10, 9, 0, 999, 15, 5, false},
    };
    for (const auto& c : cases) {
        Phase(tackler, carrier, 4);
        GameRandScript::Set({c.u, 30, c.vr, c.dr, c.e, c.fumble, 1});
        t->_SetChoice(-2);
        EXPECT_EQ(t->m_choiceResult, c.outcome) << c.e << " " << c.fumble;
        EXPECT_EQ(t->m_bFumble, c.fumbled) << c.e << " " << c.fumble;
        // A fumble is not counted as a tackle: the flag holds only for an odd outcome with the
        // ball kept.
        EXPECT_EQ(t->m_bTackled, c.outcome % 2 == 1 && !c.fumbled);
    }
}

TEST_F(TackleTest, NoTacklingRatingFollowsTheTableEnds)
{
    Player* carrier = away->GetPlayListPlayer(0);
    Player* tackler = home->GetPlayListPlayer(0);
    Rate(carrier->m_pRoster->evasionA, 80);
    Rate(tackler->m_pRoster->tackling, 0);
    const struct
    {
        int carrierDraw, e;
        // A carrier draw of 80 gives him no move and a 5 % escape, so 49 gets away and 50 does
        // not; a draw of 30 gives him move 0 and 50 %, with the limit between 499 and 500.
        int32_t outcome;
    } cases[] = {{80, 49, 2}, {80, 50, 3}, {30, 499, 2}, {30, 500, 3}};
    for (const auto& c : cases) {
        Phase(tackler, carrier, 4);
        // With no move no offence draw is taken.
        std::vector<int> draws = {50, c.carrierDraw};
        // The script must match the draws one for one. Without a move it is 50, 80, 0, 49, 99, 1;
        // with move 0 the offence spread adds one more, as in 50, 30, 0, 0, 499, 99, 1. A missing
        // or extra value would shift the escape draw onto another roll.
        if (c.carrierDraw == 30)
            draws.push_back(0);
        draws.insert(draws.end(), {0, c.e, 99, 1});
        GameRandScript::Set(draws);
        t->_SetChoice(-2);
        EXPECT_EQ(t->m_choiceResult, c.outcome) << c.carrierDraw << " " << c.e;
    }
}

TEST_F(TackleTest, ScrimmagePhaseSlowsOnlyOnEasy)
{
    gm->m_userSide = 1; // the user defends
    for (int difficulty : {0, 2}) {
        t->Reset();
        speed->Reset();
        gm->m_difficulty = difficulty;
        ASSERT_TRUE(t->StartScrimmage());
        EXPECT_EQ(t->m_choices[0].id, 11);
        EXPECT_EQ(t->m_choices[1].id, 10);
        EXPECT_EQ(t->m_timeLimit, difficulty == 0 ? 270 : Tackle::NO_LIMIT);
        EXPECT_EQ(speed->m_target, difficulty == 0 ? 0.2f : 1.0f);
        EXPECT_FALSE(t->StartScrimmage()) << "one phase at a time";
        // One frame is enough to end the phase: the icons are for a defender held by a blocker,
        // and the active player has none on him.
        Frame();
        EXPECT_EQ(t->GetPhase(), Tackle::PHASE_NONE) << "the active player is not blocked";
    }
    // Side 1 is the away team, so a ball held by an away player means the user is no longer
    // defending.
    ball->m_state = Ball::STATE_CARRIED;
    ball->m_pHolder = away->GetPlayListPlayer(0);
    EXPECT_FALSE(t->StartScrimmage()) << "the user's team has the ball";
}

namespace
{
//! A tutorial page as the match's tutorial keeps it: it slows the game to
//! its stop, stays up until closed, and then gives back the speed it found.
class TutorialPage : public NullMatchPresentation
{
public:
    void ShowTutorial(int32_t step, bool pausing, int32_t ms) override
    {
        GameplaySpeedManager* s = GameplaySpeedManager::GetInstance();
        // The page opens once in its life. Later calls, which may come while it is up or after it
        // has closed, change nothing.
        if (shown >= 0 || seen)
            return;
        shown = step;
        seen = true;
        // Read before the ramp below changes the target. Only a full stop is remembered: a game
        // already stopped stays stopped on closing, while any other target, 0.2 included, comes
        // back as 1.
        restore = s->m_target == 0.0f ? 0.0f : 1.0f;
        ramp = ms;
        if (pausing && s->m_target != 0.0f)
            s->RampTo(0.0f, ms);
    }
    bool IsTutorialStepShown() const override { return shown >= 0; }
    // True only once the game has really come to a stop, whereas IsTutorialStepShown is true from
    // the moment the page opens. Between the two the ramp is still running.
    bool IsTutorialShow() const override
    {
        return shown >= 0 && GameplaySpeedManager::GetInstance()->m_current == 0.0f;
    }
    void Close()
    {
        // The page is down before the speed starts to rise. The ramp is skipped when the target is
        // already right, so that a ramp under way does not start anew.
        shown = -1;
        GameplaySpeedManager* s = GameplaySpeedManager::GetInstance();
        if (s->m_target != restore)
            s->RampTo(restore, ramp);
    }
    int32_t shown = -1;
    bool seen = false;
    float restore = 1.0f;
    int32_t ramp = 0;
};
} // namespace

TEST_F(TackleTest, OnEasyTheLinePageStopsTheGameAndTheMovesWaitUntilItCloses)
{
    TutorialPage page;
    // The page lives on the stack, so it has to be taken out of the seam again before the test
    // returns.
    IMatchPresentation::Set(&page);
    gm->m_userSide = 1; // the user defends
    gm->m_difficulty = 0;
    Player* defender = away->GetPlayListPlayer(0);
    // Kept so that the active player can be put back at the end, together with the defender's
    // fight index.
    Player* const active = gm->m_pActivePlayer;
    defender->m_nFightIndex = 0; // held by a blocker
    gm->m_pActivePlayer = defender;
    ASSERT_TRUE(t->StartScrimmage());
    EXPECT_EQ(page.shown, 7);
    // The user reads the page for three seconds.
    for (int i = 0; i < 30; ++i)
        Frame(100);
    EXPECT_EQ(speed->m_current, 0.0f) << "the page never stopped the game: it was not shown";
    page.Close();
    // One second for the page's ramp to end and for the slowdown of the line phase to take over
    // from it.
    for (int i = 0; i < 10; ++i)
        Frame(100);
    EXPECT_NEAR(speed->m_current, QBXConstants::ANIM_SPEED_SLOW, 1e-6f) << "the moves are played slowed";
    EXPECT_TRUE(t->IsWaittingChoice()) << "the moves left while the page was up";
    EXPECT_GT(t->m_choices[0].scale, 0.0f);
    defender->m_nFightIndex = -1;
    gm->m_pActivePlayer = active;
    IMatchPresentation::Set(nullptr);
}

TEST_F(TackleTest, SnapAndTouchbackPhases)
{
    ASSERT_TRUE(t->StartSnap());
    EXPECT_EQ(t->m_choices[0].id, 14);
    EXPECT_EQ(t->m_choices[0].scale, 1.0f) << "full size at once";
    // For a snap the tap itself closes the phase; no frames have to pass as they do after a tackle
    // choice.
    EXPECT_TRUE(t->SetChoice(14));
    EXPECT_EQ(t->GetPhase(), Tackle::PHASE_NONE);

    ASSERT_TRUE(t->StartTouchback());
    EXPECT_TRUE(t->SetChoice(15));
    EXPECT_TRUE(ball->m_bTouchbackRequested);
    EXPECT_EQ(t->GetPhase(), Tackle::PHASE_NONE);

    ASSERT_TRUE(t->StartTouchback());
    // The other way out of the touchback phase: no tap, but the ball being picked up, noticed at
    // the next frame. EndTouchback then has nothing left to end and returns false.
    ball->m_state = Ball::STATE_CARRIED;
    Frame();
    EXPECT_EQ(t->GetPhase(), Tackle::PHASE_NONE) << "the returner has the ball";
    EXPECT_FALSE(t->EndTouchback());
}

TEST_F(TackleTest, TheSeededChooserTapsAnOfferedIconLeavingTheGameDrawsAlone)
{
    SeededQteChooser chooser(7);
    Tackle::SetChooser(&chooser);
    Player* carrier = home->GetPlayListPlayer(5);
    Player* tackler = away->GetPlayListPlayer(3);
    Put(carrier, 0, 0);
    Put(tackler, 0, 300);
    ASSERT_TRUE(t->StartTackle(tackler, carrier, vector3df(0, 0, 150), Now()));
    GameRandScript::Set({});
    int frames = 0;
    // The cap of 100 frames (3300 ms) is well beyond the latest tap allowed below, so a chooser
    // that does not tap fails the test instead of hanging it.
    while (t->IsWaittingChoice() && t->m_choiceResult == -1 && frames < 100) {
        ++frames;
        Frame();
    }
    // The chooser is a local object and must be unhooked before it goes out of scope.
    Tackle::SetChooser(nullptr);
    // In frames of 33 ms the two limits mean a tap from the 5th frame (165 ms) to the 28th (924
    // ms).
    EXPECT_GE(frames * 33, 150);
    EXPECT_LE(frames * 33, 900 + 33);
    EXPECT_GE(t->m_carrierMove, 0) << "one of the carrier's offered moves";
    // The roll itself draws from the game, the chooser does not: at most the
    // two moves, the two values, the escape, the fumble or the escape's
    // second sound, and the sound's chance: seven.
    EXPECT_LE(GameRandScript::Drawn(), 7u);
}

TEST_F(TackleTest, TheTacklerEndingFirstLetsTheCarrierEscape)
{
    Player* carrier = away->GetPlayListPlayer(0);
    Player* tackler = home->GetPlayListPlayer(3);
    gm->m_pActivePlayer = home->GetPlayListPlayer(0);
    Put(carrier, 0, 0, vector3df(0, 0, 0.3f));
    Put(tackler, 0, 300);
    ASSERT_TRUE(t->StartTackle(tackler, carrier, vector3df(0, 0, 150), Now()));
    // Set by hand as if the roll had brought the carrier down. The tackler ending first still
    // turns it into an escape: the carrier is slowed for a while, but the ball does not count as
    // down.
    t->m_bTackled = true;
    EXPECT_FALSE(t->EndTackle(away->GetPlayListPlayer(1), Now())) << "no participant";
    EXPECT_TRUE(t->EndTackle(tackler, Now()));
    EXPECT_EQ(carrier->m_nStateCountdownA, 100);
    EXPECT_FLOAT_EQ(carrier->m_fSlowdown, 0.8f);
    EXPECT_EQ(t->GetPhase(), Tackle::PHASE_NONE);
    EXPECT_FALSE(ball->m_bCarrierDown);
}

// Adds a passer and a receiver for the phases that begin with a throw.
class CatchPhaseTest : public TackleTest
{
protected:
    void SetUp() override
    {
        TackleTest::SetUp();
        passer = home->GetQBPlayer();
        receiver = home->GetPlayerOfRole(Player::ROLE_WR, 0);
        ASSERT_TRUE(passer && receiver);
        // Every pass length in these tests is measured from this spot, z = -500. It has to follow
        // the base SetUp, which scatters the players.
        Put(passer, 0, -500);
    }
    Player* passer = nullptr;
    Player* receiver = nullptr;
};

TEST_F(CatchPhaseTest, ALeadLongerThanTheFlightLengthensItAndTakesActionFour)
{
    Put(receiver, 0, -460); // 40 cm: a 50 ms pass
    GameRandScript::Set({0, 0});
    ASSERT_TRUE(t->StartCatching(*passer, receiver, false));
    EXPECT_EQ(t->GetPhase(), Tackle::PHASE_CATCHING);
    EXPECT_EQ(t->m_choiceResult, 32);
    // 14 times 33.3333 is 466.67, cut down to 466. The 50 ms pass is far shorter than the lead of
    // the catch, so the phase lasts as long as the lead.
    EXPECT_EQ(t->m_timeLimit, 466) << "14 frames of 33.3333 ms";
    EXPECT_EQ(AIOQTECatchingModeState::GetInstance()->m_action.action, 4);
    EXPECT_FLOAT_EQ(ball->m_vLandingSpot.Y, 125.0f);
    EXPECT_TRUE(AIOQTECatchingModeState::GetInstance()->m_action.standing);
    EXPECT_EQ(receiver->m_pAIState, AIOQTECatchingModeState::GetInstance());
    EXPECT_FALSE(t->StartCatching(*passer, receiver, false)) << "one catch at a time";
}

TEST_F(CatchPhaseTest, TheCoveringDefenderIsTheFirstWithinPointSevenToOnePointOneReaches)
{
    // A standing receiver 1100 cm away: a 1000 ms pass, reach 700 cm; the
    // ball is caught 62 cm up (action 1), the defender stands on the ground.
    Put(receiver, 0, 600);
    Player* d = away->GetPlayListPlayer(2);
    const struct
    {
        float dist;
        bool covered;
    } cases[] = {{485, false}, {487, true}, {767, true}, {768, false}};
    // The limits are distances in space, not on the ground. 0.7 and 1.1 times the reach of 700 are
    // 490 and 770; with the ball 62 cm up that leaves sqrt(490² - 62²) = 486.1 and sqrt(770² -
    // 62²) = 767.5 along the ground. Hence 485 is too near, 487 and 767 cover, and 768 is too far.
    for (const auto& c : cases) {
        t->Reset();
        // Level with the receiver in z, so that the distance in the table is the whole distance
        // along the ground.
        Put(d, c.dist, 600);
        GameRandScript::Set({1, 1});
        ASSERT_TRUE(t->StartCatching(*passer, receiver, false));
        EXPECT_EQ(t->m_pDefPlayer == d, c.covered) << c.dist;
        EXPECT_EQ(t->m_impactSector == -1, !c.covered) << c.dist;
        if (!c.covered) {
            EXPECT_EQ(AIOQTECatchingModeState::GetInstance()->m_action.branchFrames, 0);
        }
    }
}

TEST_F(CatchPhaseTest, InterferenceActionsNeverEqualAndBusyPhasesDecline)
{
    Player* d = away->GetPlayListPlayer(2);
    Put(receiver, 300, 300);
    Put(d, 250, 300);
    // The script offers 2 several times before 3, yet the two players end with different actions:
    // 2 for the defender and 3 for the receiver.
    GameRandScript::Set({2, 2, 2, 3});
    ASSERT_TRUE(t->StartPassInterference(*passer, d, receiver));
    EXPECT_EQ(AIDQTEInterceptionModeState::GetInstance()->m_nCatchFrame, 13) << "action 2";
    EXPECT_EQ(AIOQTEDeflectModeState::GetInstance()->m_action.action, 3);
    EXPECT_FLOAT_EQ(ball->m_vLandingSpot.Y, 248.0f);
    EXPECT_FALSE(t->StartPassDeflect(*passer, d, receiver)) << "during an interference";

    t->Reset();
    // The user must be defending, or StartScrimmage would decline and there would be no phase for
    // the deflection to end.
    gm->m_userSide = 1;
    ASSERT_TRUE(t->StartScrimmage());
    ASSERT_TRUE(t->StartPassDeflect(*passer, d, receiver)) << "a scrimmage phase is ended first";
    EXPECT_EQ(t->GetPhase(), Tackle::PHASE_DEFLECTION);
    EXPECT_EQ(AIOQTEDeflectModeState::GetInstance()->m_action.action, 4);
    EXPECT_EQ(AIDQTEDeflectModeState::GetInstance()->m_nDeflectAnim, 1331)
        << "action 7: the defender stands within 293 cm";
}

namespace
{
class AIEventLog : public IEventReceiver
{
public:
    // The cast is unchecked. It holds because the log is attached for EvAI::ID alone.
    void onEvent(IEvent* e, const EventManager*) override { codes.push_back(static_cast<EvAI*>(e)->m_code); }
    std::vector<int32_t> codes;
};
} // namespace

TEST_F(TackleTest, InitTackleActionClosesAnIconPhaseAndSendsBothIntoTackleMode)
{
    EventManager events;
    AIEventLog log;
    events.attach(EvAI::ID, &log);
    // Events and log are locals of this test, so the static pointer is cleared at its end.
    EvAI::SetEventManager(&events);
    Player* carrier = home->GetPlayListPlayer(5);
    Player* tackler = away->GetPlayListPlayer(3);
    Put(carrier, 0, 100, vector3df(0, 0, 0.4f));
    Put(tackler, 0, 600);
    const vector3df k(0, 0, 250);

    ASSERT_TRUE(t->StartSnap());
    tackler->InitTackleAction(carrier, k, Now());
    EXPECT_EQ(t->GetPhase(), Tackle::PHASE_TACKLE) << "the snap icon gives way";
    EXPECT_EQ(tackler->m_pAIState, AIDTackleModeState::GetInstance());
    EXPECT_EQ(carrier->m_pAIState, AIOTackleModeState::GetInstance());
    EXPECT_TRUE(Tackle::IsInTackleMode(carrier));
    // Each approaches to 2 m short of the point: his distance beyond that times 1000 / 270.
    EXPECT_NEAR(tackler->m_vSteerPoint.Z, 450, 1e-3f);
    // The tackler is 350 cm from the point, so 150 cm remain to the 2 m mark: about 555.6 towards
    // -z.
    EXPECT_NEAR(tackler->m_vSpeed.Z, -(350.0f - 200.0f) * 1000.0f / 270.0f, 1e-2f);
    // The carrier is only 150 cm away. The distance left would be negative and send him backwards,
    // hence the tiny positive pace.
    EXPECT_NEAR(carrier->m_vSpeed.Z, 0.0001f, 1e-6f) << "already within 2 m: the smallest pace";
    EXPECT_EQ(log.codes, std::vector<int32_t>{EvAI::TACKLE_ACTION});

    t->Reset();
    // Set by hand, without a throw, since only the phase matters here. Unlike the snap icon above,
    // a catch does not give way to a tackle.
    t->m_phase = Tackle::PHASE_CATCHING;
    Player* other = away->GetPlayListPlayer(4);
    other->InitTackleAction(carrier, k, Now());
    EXPECT_EQ(t->GetPhase(), Tackle::PHASE_CATCHING) << "no tackle during a catch";
    EvAI::SetEventManager(nullptr);
}

TEST_F(TackleTest, ProspectsBetweenThreeAndFourMetresTheSmallerSumWinsATieKeepsTheFirst)
{
    Player* carrier = home->GetPlayListPlayer(6);
    ASSERT_NE(carrier->m_nRole, Player::ROLE_QB);
    ball->m_state = Ball::STATE_CARRIED;
    ball->m_pHolder = carrier;
    Put(carrier, 0, 0, vector3df(0, 0, 0.4f));
    // The meeting point 240 cm ahead of the carrier: the sum is 240² plus
    // the tackler's squared distance from it.
    const vector3df point(0, 0, 240);
    auto offer = [&](Player* d, float x, float z) {
        Put(d, x, z, vector3df(0, 0, -0.4f));
        // The tackler faces and runs towards the carrier, so that only his distance differs
        // between the offers.
        d->m_vFacing = vector3df(0, 0, -1);
        return t->TackleProspect(d, point, Now());
    };
    Player* a = away->GetPlayListPlayer(1);
    Player* b = away->GetPlayListPlayer(2);
    Player* c = away->GetPlayListPlayer(3);
    // 180 cm from the point: 57600 + 32400 = 90000. Both ends of the range are left out; at z =
    // 560 the distance is 320 and the sum 57600 + 102400 = 160000.
    EXPECT_FALSE(offer(a, 0, 420)) << "exactly 90000";
    EXPECT_FALSE(offer(a, 0, 560)) << "exactly 160000";
    EXPECT_TRUE(offer(a, 0, 500));
    // 260 cm to the side of the point gives the same sum as 260 cm beyond it, 57600 + 67600 =
    // 125200.
    EXPECT_FALSE(offer(b, 260, 240)) << "a tie keeps the earlier";
    EXPECT_EQ(t->m_pProspect, a);
    Put(a, 2400, 4000); // out of the next one's way
    Put(b, 2400, 4100);
    EXPECT_TRUE(offer(c, 0, 480));
    EXPECT_EQ(t->m_pProspect, c);
    // The third tackler is 240 cm from the point, so his sum is 115200, below the 125200 of the
    // first.
    EXPECT_FLOAT_EQ(t->m_prospectScore, 240.0f * 240 * 2);
}
