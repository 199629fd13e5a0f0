#ifndef QBX_AIO_PLAY_OVER_STATE_H_INCLUDED
#define QBX_AIO_PLAY_OVER_STATE_H_INCLUDED

#include "AIOffenseState.h"
#include "vector3d.h"

//! The side with the ball after the whistle: get up, celebrate, then walk
//! back together to a gathering point behind the ball.
class AIOPlayOverState : public AIOffenseState
{
public:
    static AIOPlayOverState* GetInstance();
    void UpdateAI(Player& player, const MatchClock& clock) override;
    void Update(Player& player, const MatchClock& clock) override;
    void UpdateDisplacement(Player& player, const MatchClock& clock) override;
    void AIDTor(Player&) override {}
    bool IsAIStateSwitchable(AIBaseState* next, Player& player) override;
    bool IsStateSwitchable(AIBaseState* next, Player& player) override;
    void ResetForMatch() override;

    //! The gathering point of the offence for this play.
    void SetTeamDestination();
    //! The per-play reset.
    void ResetTeamDestination();
    //! The walk-back pace in the datum (intptr_t) and the run at that pace.
    static bool TimerCallBack(Player* player, void* data, const MatchClock& clock);

    bool m_bDestinationSet = false;
    vdr::core::vector3df m_vGathering;
};

#endif
