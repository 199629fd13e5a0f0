#ifndef QBX_TESTS_AI_FIXTURE_H_INCLUDED
#define QBX_TESTS_AI_FIXTURE_H_INCLUDED

#include "match/NullMatchSeams.h"
#include "../match/MatchFixture.h"
#include <vector>

#include "ai/AITimer.h"
#include "match/IMatchSound.h"
#include "match/IPlayerModel.h"

//! Records the ids of the sounds played.
class SoundIds : public NullMatchSound
{
public:
    void PlayEx(int32_t id) override { ids.push_back(id); }
    std::vector<int32_t> ids;
};

//! A scrimmage play of the project's tables (home offence, away defence)
//! with everybody scattered far apart, a live play and a 33 ms frame.
class AIFixture : public ScrimmageFixture
{
protected:
    void SetUp() override
    {
        ScrimmageFixture::SetUp();
        ScatterFar();
        gm->m_playState = GameplayManager::PLAY_LIVE;
        Tick();
    }
    void TearDown() override
    {
        GameRandScript::Clear();
        ScrimmageFixture::TearDown();
    }

    //! A new match in the same fixture, as between two matches of a run.
    void NewMatch()
    {
        std::string error;
        ASSERT_TRUE(m_match.Build(HOME, AWAY, HOME, error)) << error;
        gm = m_match.gm;
        ball = m_match.ball.get();
        home = m_match.home.get();
        away = m_match.away.get();
    }
    Player* Off(int role, int n = 0) { return home->GetPlayerOfRole(role, n); }
    Player* Def(int role, int n = 0) { return away->GetPlayerOfRole(role, n); }
    static void Both(Player* p, AIBaseState* s)
    {
        p->SwitchAIState(s);
        p->SwitchState(s);
    }
    //! The player lies on the ground until his model is placed again.
    static void Lay(Player* p)
    {
        p->m_pModel->SetNodePosition(vdr::core::vector3df(p->m_vPosition.X, -100, p->m_vPosition.Z));
    }
    //! Gives the ball to a player without the possession rules.
    void Hand(Player* p)
    {
        ball->m_pHolder = p;
        ball->m_state = p ? Ball::STATE_CARRIED : Ball::STATE_REST;
    }
};

#endif
