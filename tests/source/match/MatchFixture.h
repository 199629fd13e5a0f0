#ifndef QBX_TESTS_MATCH_FIXTURE_H_INCLUDED
#define QBX_TESTS_MATCH_FIXTURE_H_INCLUDED

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "AIBaseState.h"
#include "AIStateSkeletons.h"
#include "Arrays.h"
#include "Ball.h"
#include "GameRand.h"
#include "GameplayManager.h"
#include "HeadlessPlayerModel.h"
#include "MatchClock.h"
#include "MatchTables.h"
#include "Player.h"
#include "PlayerCmd.h"
#include "Team.h"
#include "TeamStatInfo.h"

//! A loaded match without the match manager's frame: the project's tables,
//! both teams with headless models, the ball, fresh statics.
class MatchFixture : public ::testing::Test
{
protected:
    static constexpr int HOME = 0;
    static constexpr int AWAY = 1;

    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(MatchTables::LoadProject(error)) << error;
        std::srand(1);
        GameRandScript::Clear();
        MatchClock::Reset();
        GameplayManager::ResetInstance();
        AIBaseState::ResetStatics();
        Player::ResetStatics();
        AIDCheckZoneState::ResetZones();
        AIDCheckManState::ResetLinks();
        Team::s_warningList.clear();
        PlayerPool::SetModelFactory(&m_factory);
        gm = GameplayManager::GetInstance();
        gm->SetGameParameters(HOME, AWAY, 0, HOME, GameplayManager::MODE_SINGLE);
        gm->m_playKind = GameplayManager::KIND_SCRIMMAGE;
        gm->m_kickingKind = GameplayManager::KICKING_NONE;
        gm->m_playState = GameplayManager::PLAY_SCRIMMAGE_SETUP;
        ball = std::make_unique<Ball>();
        AIBaseState::s_pBall = ball.get();
        gm->m_pBall = ball.get();
        home = std::make_unique<Team>(nullptr, HOME);
        away = std::make_unique<Team>(nullptr, AWAY);
        AIBaseState::s_pLocal = home.get();
        AIBaseState::s_pVisitor = away.get();
        gm->m_sides[0].team = home.get();
        gm->m_sides[1].team = away.get();
        for (Team* t : {home.get(), away.get()}) {
            while (!t->GetPool().Load()) {
            }
            t->Init(true);
        }
    }

    void TearDown() override
    {
        home.reset();
        away.reset();
        AIDCheckZoneState::ResetZones();
        AIDCheckManState::ResetLinks();
        AIBaseState::ResetStatics();
        Player::ResetStatics();
        ball.reset();
        PlayerPool::SetModelFactory(nullptr);
        GameRandScript::Clear();
        Team::s_warningList.clear();
    }

    //! The match manager's reset between plays: neutral states, play lists
    //! emptied, models free again.
    void ResetBetweenPlays()
    {
        home->ResetAIState();
        away->ResetAIState();
        home->GetPool().GetModelCache().ResetCache();
        home->GetPool().ClearPlayersFromPlayList();
        away->GetPool().ClearPlayersFromPlayList();
        away->GetPool().GetModelCache().ResetCache();
    }

    //! Sets up a scrimmage play: home formation and play, away formation and play.
    void SetupPlay(int homeFormation, int homePlay, int awayFormation, int awayPlay, bool huddle = true)
    {
        ResetBetweenPlays();
        ASSERT_TRUE(home->InitPlay(homeFormation, homePlay, home->IsLocalTeam()));
        if (huddle)
            home->InitTeamHuddle(true);
        ASSERT_TRUE(away->InitPlay(awayFormation, awayPlay, away->IsLocalTeam()));
        if (huddle)
            away->InitTeamHuddle(true);
    }

    //! One frame of the players' passes with a fixed frame time.
    void Frame(int32_t dt = 33)
    {
        MatchClock::SetFrame(dt, static_cast<uint32_t>(dt), MatchClock::GetFrameCounter() + 1,
                             MatchClock::GetRealTime() + static_cast<uint32_t>(dt));
        home->WarnTeam();
        away->WarnTeam();
        Team::s_warningList.clear();
        home->UpdateTeamAI();
        away->UpdateTeamAI();
        home->UpdateTeam();
        away->UpdateTeam();
        home->Animate();
        away->Animate();
    }

    HeadlessPlayerModelFactory m_factory;
    GameplayManager* gm = nullptr;
    std::unique_ptr<Ball> ball;
    std::unique_ptr<Team> home;
    std::unique_ptr<Team> away;
};

//! Sets the roles of a team's roster records for the life of the object.
class RosterRoles
{
public:
    RosterRoles(int team, const std::vector<int>& roles, int rest)
        : m_row(TeamStatInfos::Get(team))
    {
        for (int i = 0; i < m_row->rosterCount; ++i) {
            Structs::Player& r = m_row->roster[i];
            m_saved.push_back({r.role, r.returnerOrder, r.rosterOrder});
            r.role = static_cast<int8_t>(i < static_cast<int>(roles.size()) ? roles[i] : rest);
            r.returnerOrder = 0;
            r.rosterOrder = static_cast<int8_t>(i);
        }
    }
    ~RosterRoles()
    {
        for (int i = 0; i < m_row->rosterCount; ++i) {
            Structs::Player& r = m_row->roster[i];
            r.role = m_saved[i][0];
            r.returnerOrder = m_saved[i][1];
            r.rosterOrder = m_saved[i][2];
        }
    }
    Structs::Player& operator[](int i) { return m_row->roster[i]; }

private:
    const TeamStatInfo* m_row;
    std::vector<std::vector<int8_t>> m_saved;
};

#endif
