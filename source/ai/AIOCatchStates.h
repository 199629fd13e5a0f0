#ifndef QBX_AIO_CATCH_STATES_H_INCLUDED
#define QBX_AIO_CATCH_STATES_H_INCLUDED

#include "AIOffenseState.h"

//! A receiver running to where a thrown ball comes down.
class AIOCatchState : public AIOffenseState
{
public:
    static AIOCatchState* GetInstance();
    void UpdateAI(Player& player, const MatchClock& clock) override;
    void Update(Player& player, const MatchClock& clock) override;
    void AIDTor(Player& player) override;
    bool IsAIStateSwitchable(AIBaseState* next, Player& player) override;
    bool IsStateSwitchable(AIBaseState*, Player&) override { return true; }
    bool TryToWarnPlayerOf(Player& player, int code, const MatchClock& clock) override;

    //! One step of the run to the ball; true when a run order was given.
    static bool RunToCatchBallAI(Player& player, const MatchClock& clock);
};

//! The player who receives the snap.
class AIOCatchingState : public AIOffenseState
{
public:
    static AIOCatchingState* GetInstance();
    void UpdateAI(Player&, const MatchClock&) override {}
    void Update(Player& player, const MatchClock&) override { TrySnapCatch(player); }
    void AIDTor(Player&) override {}
    bool IsAIStateSwitchable(AIBaseState*, Player&) override { return true; }
    bool IsStateSwitchable(AIBaseState*, Player&) override { return true; }

    //! Takes the snapped ball once it is near him or has passed him.
    static bool TrySnapCatch(Player& player);
};

#endif
