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
    bool TryToWarnPlayerOf(Player& player, int code) override;

    //! The offence's current play holds a pass command.
    static bool s_bIsPassPlay;
};

#endif
