#ifndef QBX_AI_OFFENSE_STATE_H_INCLUDED
#define QBX_AI_OFFENSE_STATE_H_INCLUDED

#include "AIBaseState.h"

//! The base of the offence states: the offence's reaction to the warnings.
class AIOffenseState : public AIBaseState
{
public:
    bool IsOffensiveState() const override { return true; }
    //! The carrier ignores every warning; pass thrown: receivers to the catch,
    //! the quarterback to the play-over; new carrier: escort him; change of
    //! possession: chase; play over: the play-over state. Always consumed.
    bool TryToWarnPlayerOf(Player& player, int code, const MatchClock& clock) override;

    //! The offence's current play holds a pass command.
    static bool s_bIsPassPlay;

protected:
    //! Change of possession: back to the free state, then the chase of the carrier.
    static void ChaseAfterReset(Player& player);
    //! New carrier: the player escorts him.
    static void Escort(Player& player);
    //! The carrier back to the free state, then on his run for the goal.
    static void CarrierToGoal(Player& player);
    //! Change of possession: the chase; other codes as the offence base.
    bool ChaseOrBase(Player& player, int code, const MatchClock& clock);
};

//! The offence states without a ball animation of their own: the pad steers
//! the controlled player, the displacement idles on 2341 when engaged and on
//! 2315 otherwise, nothing happens on exit and every switch is allowed.
class AIOPlainState : public AIOffenseState
{
public:
    void Update(Player& player, const MatchClock& clock) override;
    void UpdateDisplacement(Player& player, const MatchClock& clock) override;
    void AIDTor(Player&) override {}
    bool IsAIStateSwitchable(AIBaseState*, Player&) override { return true; }
    bool IsStateSwitchable(AIBaseState*, Player&) override { return true; }

protected:
    //! The free players' warnings: a pass makes receivers catchers (nobody
    //! else reacts), a new carrier makes an escort, a change of possession a
    //! chaser; the rest as the offence base.
    bool WarnFreePlayer(Player& player, int code, const MatchClock& clock);
};

#endif
