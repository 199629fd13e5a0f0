/*
 * Runs the real match manager through loading, new-game setup, resuming and unloading, with a
 * presentation that just writes down what it is asked for. The MatchLoading fixture plugs that
 * recorder and a headless model factory into global slots, and its teardown unloads before
 * emptying them. Tests call LoadAll, then SetupNewGame, then Unload, and compare the manager's
 * fields, the static pointers of the AI states and the recorded calls. The PlayReset test uses
 * MatchFixture instead and checks that ResetPlay puts the defence's shared state objects back to
 * their starting values.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "match/NullMatchSeams.h"
#include "ai/AIDCoverageStates.h"
#include "ai/AIDKickStates.h"
#include "ai/AIDPassRushStates.h"
#include "ai/AIDPlayOverStates.h"
#include "ai/AITimer.h"
#include "match/GameRand.h"
#include "lib/headlessmatch/HeadlessPlayerModel.h"
#include "match/IMatchHost.h"
#include "match/IMatchPresentation.h"
#include "MatchFixture.h"
#include "match/PlayerPool.h"
#include "career/Playoff.h"
#include "career/Season.h"

namespace
{
//! Records what the match asks of its presentation while it loads and unloads.
class RecordingPresentation : public NullMatchPresentation
{
public:
    vdr::scene::ISceneNode* CreateSceneRoot() override
    {
        // The scene root and the camera both come back null, so loading has to finish without a
        // real scene behind it.
        calls.push_back("root");
        return nullptr;
    }
    Camera* CreateCamera() override
    {
        calls.push_back("camera");
        return nullptr;
    }
    bool LoadStadium(Stadium*, const char* file, vdr::scene::ISceneNode*) override
    {
        // Stadium files go into their own list, so a stadium load leaves no mark in the order kept
        // by calls. Returning true reports the load as a success.
        stadiums.push_back(file);
        return true;
    }
    void BeginUnload() override { calls.push_back("begin-unload"); }
    void DeleteStadium(Stadium*) override { calls.push_back("delete-stadium"); }
    void DeleteCamera(Camera*) override { calls.push_back("delete-camera"); }
    void ReleaseScene(vdr::scene::ISceneNode*) override { calls.push_back("release-scene"); }
    void ResetCamera(Camera*) override { calls.push_back("reset-camera"); }
    void LoadPopups() override { calls.push_back("popups"); }

    // Tests compare the whole list, so an extra, missing or reordered call fails them.
    std::vector<std::string> calls;
    std::vector<std::string> stadiums;
};

//! The match manager's own loading, with the project's tables and headless models.
class MatchLoading : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(MatchTables::LoadProject(error)) << error;
        HeadlessTeams::ResetSimulationStatics();
        // The pool and the presentation slot now point at members of this fixture. TearDown must
        // empty both before the fixture is destroyed, or they would dangle into the next test.
        PlayerPool::SetModelFactory(&m_factory);
        IMatchPresentation::Set(&pres);
        gm = GameplayManager::GetInstance();
        // A fixed seed makes draws from std::rand repeat from run to run.
        std::srand(5);
    }

    void TearDown() override
    {
        // Unload comes first because it reports to the presentation, which must still be installed
        // at that point.
        gm->Unload();
        IMatchPresentation::Set(nullptr);
        PlayerPool::SetModelFactory(nullptr);
        HeadlessTeams::ResetSimulationStatics();
    }

    //! Load until done; the number of calls it took.
    int LoadAll()
    {
        // Counting starts at 1 because the loop condition calls Load before the first increment:
        // if the third call returns true, two increments have run and the result is 3. A load that
        // does not finish stops after 1000 calls, which the caller's check for less than 1000
        // catches.
        int calls = 1;
        while (!gm->Load(MatchClock{}) && calls < 1000)
            ++calls;
        return calls;
    }

    HeadlessPlayerModelFactory m_factory;
    RecordingPresentation pres;
    GameplayManager* gm = nullptr;
};
} // namespace

TEST_F(MatchLoading, LoadSetupAndUnloadTwoMatchesInARow)
{
    // The second round starts from whatever the first Unload left behind, so leftovers of one
    // match show up as failures in the next.
    for (int match = 0; match < 2; ++match) {
        SCOPED_TRACE(match);
        pres.calls.clear();
        pres.stadiums.clear();
        // The user plays the away team: side 1 attacks until the coin toss.
        gm->SetGameParameters(3, 5, 4, 5, GameplayManager::MODE_SINGLE);
        EXPECT_EQ(gm->m_userSide, 1);
        EXPECT_EQ(gm->m_offence, 1);

        const int steps = LoadAll();
        EXPECT_GE(steps, 6);
        EXPECT_LT(steps, 1000);
        // The step counter is back at 0 when loading is done, so the next match's load starts from
        // the beginning.
        EXPECT_EQ(gm->m_loadStep, 0);
        ASSERT_NE(gm->m_pBall, nullptr);
        EXPECT_EQ(AIBaseState::s_pBall, gm->m_pBall);
        ASSERT_NE(gm->m_sides[0].team, nullptr);
        ASSERT_NE(gm->m_sides[1].team, nullptr);
        EXPECT_EQ(gm->m_sides[0].team->GetTeamIndex(), 3);
        EXPECT_EQ(gm->m_sides[1].team->GetTeamIndex(), 5);
        // Choice 4 is the evening version of the second stadium, and 4 % 3 gives the time of day
        // 1. One entry in the list means the many load steps asked for the stadium once.
        EXPECT_EQ(pres.stadiums, std::vector<std::string>{"stadium_beta_evening.bdae"});
        EXPECT_EQ(gm->m_stadiumChoice, 4);
        EXPECT_EQ(gm->GetTimeOfDay(), 1);

        // SetupNewGame takes its sides and clock from these two values, so they are set before the
        // call: side 0 ends up defending, and the clock equals the period length for setting 1.
        gm->m_coinTossSide = 0;
        gm->m_settings.quarterLength = 1;
        gm->SetupNewGame();
        EXPECT_EQ(AIBaseState::s_pLocal, gm->m_sides[0].team);
        EXPECT_EQ(AIBaseState::s_pVisitor, gm->m_sides[1].team);
        EXPECT_EQ(AIBaseState::s_pBall, gm->m_pBall);
        EXPECT_EQ(gm->m_playState, GameplayManager::PLAY_NONE);
        EXPECT_EQ(gm->m_previousPlayState, GameplayManager::PLAY_NONE);
        EXPECT_EQ(gm->m_quarter, 0);
        EXPECT_EQ(gm->m_timer.m_gameClock, GameSettings::GetPeriodLenght(1));
        EXPECT_FALSE(gm->m_timer.m_running);
        // The coin-toss side defends the opening kick-off.
        EXPECT_EQ(gm->m_defence, 0);
        EXPECT_EQ(gm->m_offence, 1);
        EXPECT_EQ(gm->m_nextOffence, 1);
        EXPECT_EQ(gm->m_nextPlayKind, GameplayManager::KIND_KICKOFF);
        // No play has begun yet: the kick-off is held in m_nextPlayKind while the current kind
        // stays -1.
        EXPECT_EQ(gm->m_playKind, -1);
        EXPECT_EQ(gm->m_sides[0].score + gm->m_sides[1].score, 0);
        EXPECT_EQ(gm->m_userTimeouts, 3);
        EXPECT_EQ(gm->m_cpuTimeouts, 3);
        EXPECT_TRUE(gm->m_matchInProgress);
        EXPECT_TRUE(gm->m_maySave);
        EXPECT_FALSE(gm->m_resumed);
        EXPECT_FALSE(gm->IsCrowncup());

        // A pending timer names a player: unloading must drop it with the teams.
        AITimer::StartTimer(
            gm->m_sides[0].team->GetPlayListPlayer(0), 1000, [](Player*, void*, const MatchClock&) { return true; },
            nullptr);
        // Raised by hand so that the false after Unload shows a reset and not a flag that was down
        // all along.
        gm->m_userTimeoutCalled = true;
        gm->Unload();
        EXPECT_FALSE(gm->m_userTimeoutCalled);
        EXPECT_EQ(gm->m_pBall, nullptr);
        EXPECT_EQ(gm->m_sides[0].team, nullptr);
        EXPECT_EQ(gm->m_sides[1].team, nullptr);
        // These pointers are static and outlive the match, so they must be cleared along with the
        // ball and teams they refer to.
        EXPECT_EQ(AIBaseState::s_pBall, nullptr);
        EXPECT_EQ(AIBaseState::s_pLocal, nullptr);
        // A stadium whose index is still noted as loaded is not loaded again. If 4 stayed here,
        // the second round would skip its stadium and find an empty list.
        EXPECT_EQ(gm->m_loadedStadium, -1);
        EXPECT_EQ(AITimer::Count(), 0u);

        // Nothing loaded: a second unload touches nothing but the flags.
        const std::vector<std::string> before = pres.calls;
        gm->m_cpuTimeoutCalled = true;
        gm->Unload();
        EXPECT_FALSE(gm->m_cpuTimeoutCalled);
        EXPECT_EQ(pres.calls, before);
    }
    // The list is cleared at the start of each round, so this is the full order of the second
    // match. The scene is released last, after the stadium and the camera.
    EXPECT_EQ(pres.calls, (std::vector<std::string>{"root", "camera", "reset-camera", "popups", "begin-unload",
                                                    "delete-stadium", "delete-camera", "release-scene"}));
}

TEST_F(MatchLoading, StadiumChoices)
{
    // The index is three times the stadium plus the time of day: 5 = 1 * 3 + 2 is beta_night.
    const char* const names[] = {"alpha_day", "alpha_evening", "alpha_night", "beta_day", "beta_evening", "beta_night"};
    for (int i = 0; i < 6; ++i) {
        pres.stadiums.clear();
        EXPECT_EQ(gm->LoadStadium(i), i);
        EXPECT_EQ(pres.stadiums, std::vector<std::string>{std::string("stadium_") + names[i] + ".bdae"});
        EXPECT_EQ(gm->GetTimeOfDay(), i % 3);
    }
    // The stadium already loaded is not loaded again.
    pres.stadiums.clear();
    EXPECT_EQ(gm->LoadStadium(5), 5);
    EXPECT_TRUE(pres.stadiums.empty());

    // Random, and every index without a stadium (6, negative, far beyond the
    // name table) taken as random: a stadium of 0-5 is loaded each time.
    std::set<int> seen;
    // The last value is the smallest int. It is written as a subtraction because 2147483648 does
    // not fit an int, and the list needs elements of one type.
    for (int choice : {7, 7, 6, -1, 8, 1000, -2147483647 - 1}) {
        SCOPED_TRACE(choice);
        pres.stadiums.clear();
        const int loaded = gm->LoadStadium(choice);
        ASSERT_GE(loaded, 0);
        ASSERT_LT(loaded, 6);
        EXPECT_EQ(gm->m_loadedStadium, loaded);
        EXPECT_EQ(pres.stadiums, std::vector<std::string>{std::string("stadium_") + names[loaded] + ".bdae"});
        seen.insert(loaded);
    }
    // Seven random loads must give at least two different stadiums, which rules out a fixed
    // fallback.
    EXPECT_GT(seen.size(), 1u);
    gm->UnloadStadium();
    EXPECT_EQ(gm->m_loadedStadium, -1);
}

TEST_F(MatchLoading, ResumedMatchKeepsItsState)
{
    // Round 3 is the crown cup and round 2 is not; the saved state must survive setup in both.
    for (int round : {2, 3}) {
        SCOPED_TRACE(round);
        gm->SetGameParameters(0, 1, 0, 0, GameplayManager::MODE_PLAYOFF);
        LoadAll();
        // Marks the match as resumed. The fields below are then filled by hand, with values a new
        // game would not have, such as quarter 2 instead of 0 and one timeout instead of three, so
        // a reset in SetupNewGame would show.
        gm->SetGameParametersFromSaveFile();
        gm->m_pPlayoff->m_round = round;
        gm->m_quarter = 2;
        gm->m_timer.m_gameClock = 61000;
        gm->m_sides[0].score = 14;
        gm->m_sides[1].score = 3;
        gm->m_down = 3;
        gm->m_offence = 1;
        gm->m_defence = 0;
        gm->m_playKind = GameplayManager::KIND_SCRIMMAGE;
        gm->m_userTimeouts = 1;
        gm->m_pMatchStats->halves[0].possessionTime = 1234;

        gm->SetupNewGame();
        EXPECT_EQ(gm->IsCrowncup(), round == 3);
        // A resumed match comes back between plays, in PLAY_DEAD, where a new one starts in
        // PLAY_NONE.
        EXPECT_EQ(gm->m_playState, GameplayManager::PLAY_DEAD);
        EXPECT_EQ(gm->m_previousPlayState, GameplayManager::PLAY_DEAD);
        EXPECT_TRUE(gm->m_resumed);
        EXPECT_EQ(gm->m_quarter, 2);
        EXPECT_EQ(gm->m_timer.m_gameClock, 61000);
        EXPECT_EQ(gm->m_sides[0].score, 14);
        EXPECT_EQ(gm->m_sides[1].score, 3);
        EXPECT_EQ(gm->m_down, 3);
        EXPECT_EQ(gm->m_offence, 1);
        EXPECT_EQ(gm->m_playKind, GameplayManager::KIND_SCRIMMAGE);
        EXPECT_EQ(gm->m_userTimeouts, 1);
        // The loaded statistics are not cleared.
        EXPECT_EQ(gm->m_pMatchStats->halves[0].possessionTime, 1234);
        gm->Unload();
    }
    // A season match is a playoff game only once the season is in its playoff.
    gm->m_gameMode = GameplayManager::MODE_SEASON;
    // The week is the same for both checks, so m_inPlayoff alone decides the answer.
    gm->m_pSeason->m_week = 17;
    gm->m_pSeason->m_inPlayoff = false;
    EXPECT_FALSE(gm->IsPlayoffGame());
    EXPECT_EQ(gm->GetPlayoff(), nullptr);
    gm->m_pSeason->m_inPlayoff = true;
    EXPECT_TRUE(gm->IsPlayoffGame());
    // In season mode the playoff is the one inside the season object, not the manager's
    // m_pPlayoff.
    EXPECT_EQ(gm->GetPlayoff(), &gm->m_pSeason->m_playoff);
}

using PlayReset = MatchFixture;

// What the defence keeps for one play starts over at every play reset.
TEST_F(PlayReset, DefenceStatesStartEachPlayAfresh)
{
    SetupPlay(0, 0, 0, 0);
    // The states are shared single objects, so what one play writes is still there for the next.
    // Each is first given a value that differs from its starting one; for m_bSoundsPending that is
    // false.
    AIDSnapState::GetInstance()->m_bAssignmentDone = true;
    AIDBlockFightState::GetInstance()->m_bSoundsPending = false;
    AIDKickState::GetInstance()->m_bPressureChosen = true;
    AIDPuntState::GetInstance()->m_bPressure[4] = true;
    AIDPlayOverState::GetInstance()->SetTeamDestination();
    AIDCheckManState* man = AIDCheckManState::GetInstance();
    // The qualified name runs the AIBaseState version itself, even where a derived class overrides
    // it.
    man->AIBaseState::InitializeODDO();
    AIDCheckManState::AssignToMan(away->GetPlayListPlayer(2), home->GetPlayListPlayer(5));
    // Confirms that the assignment took effect, so the 11 after the reset can't be a count that
    // was there before.
    ASSERT_EQ(man->GetCheckManCount(), 1);

    gm->ResetPlay();
    EXPECT_FALSE(AIDSnapState::GetInstance()->m_bAssignmentDone);
    EXPECT_TRUE(AIDBlockFightState::GetInstance()->m_bSoundsPending);
    EXPECT_FALSE(AIDKickState::GetInstance()->m_bPressureChosen);
    EXPECT_FALSE(AIDPuntState::GetInstance()->m_bPressure[4]);
    EXPECT_FALSE(AIDPlayOverState::GetInstance()->m_bDestinationSet);
    // Every defender may cover a man again, and none covers one yet.
    EXPECT_EQ(man->GetCheckManCount(), 11);
    EXPECT_EQ(man->GetRemainingCheckManCount(), 11);
}
