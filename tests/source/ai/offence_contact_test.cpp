#include <gtest/gtest.h>

#include <typeinfo>
#include <vector>

#include "AIFixture.h"
#include "AIStateSkeletons.h"
#include "IMatchPresentation.h"
#include "IMatchSound.h"
#include "Tackle.h"

using vdr::core::vector3df;

namespace
{
//! Records the camera modes asked for; the current mode is 5.
class CameraLog : public IMatchPresentation
{
public:
    int32_t GetCameraMode() const override { return 5; }
    void SetCameraMode(int32_t mode, bool eased, bool atTarget) override
    {
        modes.push_back(mode);
        EXPECT_FALSE(eased);
        EXPECT_TRUE(atTarget);
    }
    std::vector<int32_t> modes;
};

class GruntLog : public IMatchSound
{
public:
    void PlayEx(int32_t id) override { ids.push_back(id); }
    void PlaySoundEndTackle(bool) override { ++endTackles; }
    std::vector<int32_t> ids;
    int endTackles = 0;
};
} // namespace

class OffenceContactTest : public AIFixture
{
protected:
    void SetUp() override
    {
        AIFixture::SetUp();
        carrier = Off(Player::ROLE_TB);
        tackler = Def(Player::ROLE_MLB);
        Hand(carrier);
        Tackle::GetInstance()->Reset();
        AIOTackleModeState::GetInstance()->ResetForMatch();
        IMatchPresentation::Set(&camera);
        IMatchSound::Set(&sounds);
    }
    void TearDown() override
    {
        IMatchPresentation::Set(nullptr);
        IMatchSound::Set(nullptr);
        Tackle::GetInstance()->Reset();
        AIFixture::TearDown();
    }
    //! Opens a tackle contact and resolves its choice with an outcome.
    Tackle* Contact(int32_t outcome, int32_t sector, bool tackled, bool fumble, bool automatic = false)
    {
        Put(carrier, 0, 0);
        Put(tackler, 30, 150);
        tackler->InitTackleAction(carrier, vector3df(0, 0, 75));
        EXPECT_EQ(carrier->m_pAIState, AIOTackleModeState::GetInstance());
        Tackle* t = Tackle::GetInstance();
        t->m_choiceState = Tackle::CHOICE_READY;
        t->m_choiceResult = outcome;
        t->m_impactSector = sector;
        t->m_bTackled = tackled;
        t->m_bFumble = fumble;
        t->m_bAutoChoice = automatic;
        return t;
    }
    Player* carrier = nullptr;
    Player* tackler = nullptr;
    CameraLog camera;
    GruntLog sounds;
};

TEST_F(OffenceContactTest, TheCarriersTackleAnimationsAlternateAndTheDefaultRowDoesNot)
{
    struct Case
    {
        int32_t outcome, sector, anim;
    } cases[] = {
        {2, 2, 4393},  {2, 2, 4636}, {2, 2, 4393}, // variants alternate
        {0, 4, 4881},  {0, 0, 4871},               // outcome 0 by sector, no turn taken
        {2, 3, 4636},                              // ...so the next is still the second variant
        {13, 6, 3591}, {9, 4, 3339}, {1, 3, -1},   {14, 3, -1}, {2, 8, -1}, {2, -1, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AIOTackleModeState::ChooseAnimation(c.outcome, c.sector), c.anim) << c.outcome << "/" << c.sector;
}

TEST_F(OffenceContactTest, AFrozenCarrierIsHeldOnTheContactPointUntilTheChoice)
{
    Put(carrier, 0, 0);
    Put(tackler, 30, 150);
    tackler->InitTackleAction(carrier, vector3df(0, 0, 75));
    Tackle* t = Tackle::GetInstance();
    MatchClock::SetFrame(0, 33, MatchClock::GetFrameCounter() + 1, MatchClock::GetRealTime() + 33);
    carrier->UpdatePlayerAI();
    EXPECT_EQ(carrier->m_vPosition, t->m_vContactPoint);
    EXPECT_TRUE(carrier->m_bNoPushAside);
    EXPECT_FALSE(AIOTackleModeState::GetInstance()->m_bContact) << "no animation before the choice";

    // The whistle ends the contact at once.
    Tick();
    EXPECT_TRUE(carrier->m_pAIState->TryToWarnPlayerOf(*carrier, 5));
    EXPECT_EQ(t->m_pOffPlayer, nullptr);
    EXPECT_EQ(carrier->m_pAIState, AIOPlayOverState::GetInstance()) << typeid(*carrier->m_pAIState).name();
    EXPECT_FALSE(carrier->m_bNoPushAside);
}

TEST_F(OffenceContactTest, AFumbleIsTimedOnceAtHalfTheRestOfTheAnimationAndLosesTheBall)
{
    Contact(4, 2, false, true);
    Tick();
    carrier->UpdatePlayerAI();
    ASSERT_TRUE(AIOTackleModeState::GetInstance()->m_bContact);
    EXPECT_EQ(carrier->m_pModel->GetPendingAnim(), 4369);
    EXPECT_EQ(carrier->m_action.kind, 6);
    EXPECT_TRUE(camera.modes.empty()) << "no close-up for a fumble";

    for (int i = 0; i < 3; ++i)
        carrier->m_pModel->Update();
    const int32_t left = carrier->m_pModel->GetClipLength() - carrier->m_pModel->GetClipTime();
    ASSERT_GT(left, 0);
    carrier->UpdatePlayerAI();
    EXPECT_EQ(AITimer::GetRemainingTime(carrier), left / 2);
    Tick();
    carrier->UpdatePlayerAI();
    EXPECT_EQ(AITimer::GetRemainingTime(carrier), left / 2) << "armed once";
    EXPECT_EQ(AITimer::Count(), 1u);

    AITimer::Update(left / 2);
    EXPECT_EQ(ball->GetState(), Ball::STATE_LOOSE);
    EXPECT_EQ(ball->GetHolder(), nullptr);
}

TEST_F(OffenceContactTest, ATackleMadeClosesUpTheCameraAndTheAnimationsEndPutsTheCarrierDown)
{
    Tackle* t = Contact(3, 3, true, false);
    Tick();
    carrier->UpdatePlayerAI();
    ASSERT_EQ(camera.modes.size(), 1u);
    EXPECT_TRUE(camera.modes[0] == 26 || camera.modes[0] == 28);
    EXPECT_EQ(carrier->m_pModel->GetPendingAnim(), 4379);

    AIOTackleModeState::AnimCallback(carrier->m_pModel, 4379, false, AIOTackleModeState::GetInstance());
    EXPECT_EQ(t->m_pOffPlayer, nullptr);
    EXPECT_TRUE(ball->m_bCarrierDown);
    EXPECT_EQ(carrier->m_pAIState, AIGetUpState::GetInstance()) << typeid(*carrier->m_pAIState).name();
    ASSERT_EQ(camera.modes.size(), 2u);
    EXPECT_EQ(camera.modes[1], 5) << "the camera goes back to its mode";
    EXPECT_FALSE(carrier->m_bNoPushAside);
}

TEST_F(OffenceContactTest, NoCloseUpWhenTheSystemChoseForTheUsersDefender)
{
    Contact(3, 3, true, false, true);
    Tick();
    carrier->UpdatePlayerAI();
    EXPECT_TRUE(AIOTackleModeState::GetInstance()->m_bContact);
    EXPECT_TRUE(camera.modes.empty());
}

TEST_F(OffenceContactTest, AHitCarrierGruntsAndIsReleasedAfterTwoSeconds)
{
    Put(carrier, 0, 0);
    // As a hit without a quick-time event leaves him.
    Both(carrier, AIOGetHitState::GetInstance());
    carrier->m_pContactPartner = tackler;
    ASSERT_TRUE(carrier->StartBasicAction(3106, true, 2, 9, true));
    carrier->UpdatePlayerAI();
    ASSERT_EQ(sounds.ids.size(), 1u);
    EXPECT_TRUE(carrier->m_bNoPushAside);
    EXPECT_FALSE(carrier->m_pAIState->TryToWarnPlayerOf(*carrier, 5)) << "the whistle waits for the hit";

    carrier->m_nTimeInState = 2000;
    carrier->UpdatePlayerAI();
    EXPECT_EQ(carrier->m_pAIState, AIOGetHitState::GetInstance());
    carrier->m_nTimeInState = 2001;
    carrier->UpdatePlayerAI();
    EXPECT_EQ(carrier->m_pAIState, AIORunToGoalState::GetInstance()) << typeid(*carrier->m_pAIState).name();
    EXPECT_EQ(carrier->m_pContactPartner, nullptr);
    EXPECT_EQ(sounds.endTackles, 1);
    EXPECT_FALSE(carrier->m_bNoPushAside);

    // Released as well when another animation cut the hit action short.
    Both(carrier, AIOGetHitState::GetInstance());
    carrier->m_action.Clear();
    carrier->m_nTimeInState = 2001;
    carrier->UpdatePlayerAI();
    EXPECT_EQ(carrier->m_pAIState, AIORunToGoalState::GetInstance()) << typeid(*carrier->m_pAIState).name();
    EXPECT_EQ(carrier->m_action.kind, -1);
}
