#ifndef QBX_TESTS_INPUT_MATCH_WORLD_H_INCLUDED
#define QBX_TESTS_INPUT_MATCH_WORLD_H_INCLUDED

// The match the controllers steer: a headless match with both teams set up for
// a scrimmage play (home, the user's team, attacks towards growing z; away
// towards falling z), and helpers to hand the ball and to place players.
#include <gtest/gtest.h>

#include <string>

#include "ai/AIBaseState.h"
#include "match/Ball.h"
#include "match/GameplayManager.h"
#include "lib/headlessmatch/HeadlessTeams.h"
#include "match/Player.h"
#include "match/Team.h"

class MatchWorld
{
public:
    MatchWorld()
    {
        std::string error;
        built = match.Build(0, 1, 0, error);
        EXPECT_TRUE(built) << error;
        if (!built)
            return;
        gm = match.gm;
        ball = match.ball.get();
        gm->m_offence = 0;
        gm->m_defence = 1;
        built = match.SetupPlay(0, 0, 20, 0);
        EXPECT_TRUE(built);
    }
    ~MatchWorld() { match.Destroy(); }
    MatchWorld(const MatchWorld&) = delete;
    MatchWorld& operator=(const MatchWorld&) = delete;

    Player* Home(int i) const { return match.home->GetPlayListPlayer(i); }
    Player* Away(int i) const { return match.away->GetPlayListPlayer(i); }

    //! The player carries the ball; null leaves it on the ground.
    void GiveBall(Player* p)
    {
        ball->m_pHolder = p;
        ball->m_state = p ? Ball::STATE_CARRIED : Ball::STATE_REST;
    }

    //! Everybody far from the middle of the field, in a row along a sideline.
    void ScatterFar()
    {
        for (Team* t : {match.home.get(), match.away.get()})
            for (int i = 0; i < 11; ++i)
                t->GetPlayListPlayer(i)->m_vPosition =
                    vdr::core::vector3df(2400, 0, (t == match.home.get() ? -4000.f : 4000.f) + i * 10.f);
    }

    //! Places a player at rest or moving; every proximity list is due again.
    void Put(Player* p, const vdr::core::vector3df& at, const vdr::core::vector3df& speed = vdr::core::vector3df())
    {
        p->m_vPosition = at;
        p->m_vSpeed = speed;
        match.lastFrame = {33, 33, match.lastFrame.frameCounter + 10, match.lastFrame.realTime + 33};
    }

    bool built = false;
    HeadlessTeams match;
    GameplayManager* gm = nullptr;
    Ball* ball = nullptr;
};

#endif
