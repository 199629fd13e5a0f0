#ifndef QBX_TESTS_MATCH_FIXTURE_H_INCLUDED
#define QBX_TESTS_MATCH_FIXTURE_H_INCLUDED

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "ai/AIBaseState.h"
#include "ai/AIStateSkeletons.h"
#include "data/Arrays.h"
#include "match/Ball.h"
#include "match/GameRand.h"
#include "match/GameplayManager.h"
#include "lib/headlessmatch/HeadlessTeams.h"
#include "lib/headlessmatch/MatchTables.h"
#include "match/Player.h"
#include "match/PlayerCmd.h"
#include "match/Team.h"
#include "data/TeamStatInfo.h"

//! A loaded match without the match manager's frame (see HeadlessTeams).
class MatchFixture : public ::testing::Test
{
protected:
    static constexpr int HOME = 0;
    static constexpr int AWAY = 1;

    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(m_match.Build(HOME, AWAY, HOME, error)) << error;
        std::srand(1);
        gm = m_match.gm;
        ball = m_match.ball.get();
        home = m_match.home.get();
        away = m_match.away.get();
    }

    void TearDown() override { m_match.Destroy(); }

    void ResetBetweenPlays() { m_match.ResetBetweenPlays(); }

    //! Sets up a scrimmage play: home formation and play, away formation and play.
    void SetupPlay(int homeFormation, int homePlay, int awayFormation, int awayPlay, bool huddle = true)
    {
        ResetBetweenPlays();
        ASSERT_TRUE(home->InitPlay(homeFormation, homePlay, home->IsLocalTeam(), Now()));
        if (huddle)
            home->InitTeamHuddle(true);
        ASSERT_TRUE(away->InitPlay(awayFormation, awayPlay, away->IsLocalTeam(), Now()));
        if (huddle)
            away->InitTeamHuddle(true);
    }

    void Frame(int32_t dt = 33) { m_match.Frame(dt); }
    //! The frame the tests hand to the steps they call: the last one played.
    const MatchClock& Now() const { return m_match.lastFrame; }
    void SetNow(const MatchClock& frame) { m_match.lastFrame = frame; }

    HeadlessTeams m_match;
    GameplayManager* gm = nullptr;
    Ball* ball = nullptr;
    Team* home = nullptr;
    Team* away = nullptr;
};

//! A match whose tests edit the playbook in memory; the project's tables are
//! read again afterwards.
class EditedTablesFixture : public MatchFixture
{
protected:
    void TearDown() override
    {
        MatchFixture::TearDown();
        std::string error;
        ASSERT_TRUE(MatchTables::LoadDescription(QBX_TABLES_DESCRIPTION, error)) << error;
    }
};

//! A scrimmage play set up: home (offence) formation 0 play 0 against the
//! away defence's formation 20 play 0, with helpers to place players.
class ScrimmageFixture : public MatchFixture
{
protected:
    void SetUp() override
    {
        MatchFixture::SetUp();
        gm->m_offence = 0;
        gm->m_defence = 1;
        SetupPlay(0, 0, 20, 0);
    }

    //! Everybody far away, in a row along the far sideline.
    void ScatterFar()
    {
        for (Team* t : {home, away})
            for (int i = 0; i < 11; ++i)
                t->GetPlayListPlayer(i)->m_vPosition =
                    vdr::core::vector3df(2400, 0, (t == home ? -4000.f : 4000.f) + i * 10.f);
    }

    //! The next frame; with a jump, every proximity list is due again.
    void Tick(int32_t dt = 33, uint32_t frames = 1)
    {
        SetNow(
            {dt, static_cast<uint32_t>(dt), Now().frameCounter + frames, Now().realTime + static_cast<uint32_t>(dt)});
    }

    //! Places a player at rest or moving, and makes every proximity list due.
    void Put(Player* p, float x, float z, vdr::core::vector3df speed = vdr::core::vector3df())
    {
        p->m_vPosition = vdr::core::vector3df(x, 0, z);
        p->m_vSpeed = speed;
        Tick(33, 10);
    }
};

//! Sets the roles of a team's roster records for the life of the object.
class RosterRoles
{
public:
    RosterRoles(int team, const std::vector<int>& roles, int rest) : m_row(TeamStatInfos::Get(team))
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
