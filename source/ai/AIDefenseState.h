#ifndef QBX_AI_DEFENSE_STATE_H_INCLUDED
#define QBX_AI_DEFENSE_STATE_H_INCLUDED

#include "AIBaseState.h"

//! The base of the defence states: the defence's reaction to the warnings.
class AIDefenseState : public AIBaseState
{
public:
    bool IsOffensiveState() const override { return false; }
    //! Pass thrown: react to the ball; new carrier: join the chase with a 2 %
    //! chance per delivery (refused otherwise, so it comes back); carrier out
    //! of the backfield: chase; passer moving up: pressure; change of
    //! possession: escort the new carrier; play over: the play-over state.
    bool TryToWarnPlayerOf(Player& player, int code, const MatchClock& clock) override;
    //! The warned player chases the carrier when he is among the carrier's
    //! near opponents that are free; a count of 0 or less looks only at the
    //! nearest one.
    static void PutPressureOnCarrier(Player& player, int count, const MatchClock& clock);

    // Most defence states keep these: no movement-slot step, no exit work,
    // every switch allowed.
    void Update(Player&, const MatchClock&) override {}
    void AIDTor(Player&) override {}
    bool IsAIStateSwitchable(AIBaseState*, Player&) override { return true; }
    bool IsStateSwitchable(AIBaseState*, Player&) override { return true; }

protected:
    //! A hit on the ball's holder when one is possible, then the pad's steering.
    static void HitHolderThenPad(Player& player, const MatchClock& clock);
    //! Change of possession (4): escort the new carrier; play over (5): the
    //! play-over state; both after InitCmdStack. False for other codes.
    static bool HandlePossessionOrWhistle(Player& player, int code);
    //! New carrier (1): the chase at once; 4 and 5 as above; the rest to the
    //! side's handler.
    bool ChaseOrHandle(Player& player, int code, const MatchClock& clock);
    //! A catch made by a defender: the crowd, the interception event, the
    //! change-of-possession warning and the buttons reset.
    static void AnnounceInterception(Player& player);
    //! A missed interception is voiced unless the pass was meant to be
    //! interfered with (outcome 4) or had no outcome.
    static void VoiceMissedInterception();
};

#endif
