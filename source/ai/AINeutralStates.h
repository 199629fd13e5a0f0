#ifndef QBX_AI_NEUTRAL_STATES_H_INCLUDED
#define QBX_AI_NEUTRAL_STATES_H_INCLUDED

#include "AIEmptyState.h"
#include "AIOffenseState.h"
#include "vector3d.h"

//! A fallen player gets up after 550 to 999 ms, then goes back to his command,
//! to his celebration or to the free state of his side.
class AIGetUpState : public AIEmptyState
{
public:
    static AIGetUpState* GetInstance();
    void UpdateAI(Player& player, const MatchClock& clock) override;
    void UpdateDisplacement(Player&, const MatchClock&) override {}
    void AIDTor(Player& player) override;
    //! Play over is refused until he is up.
    bool TryToWarnPlayerOf(Player& player, int code, const MatchClock& clock) override;
    static bool TimerCallback(Player*, void*, const MatchClock&) { return false; }
};

//! After a fumble: wait for the first bounce, run to the ball, pick it up or
//! dive for it, then try to take it and go to the play-over state.
class AIFumbleState : public AIEmptyState
{
public:
    static AIFumbleState* GetInstance();
    void UpdateAI(Player& player, const MatchClock& clock) override;
    void UpdateDisplacement(Player& player, const MatchClock& clock) override;
    bool TryToWarnPlayerOf(Player& player, int code, const MatchClock& clock) override;
    static bool TimerCallback(Player* player, void* data, const MatchClock& clock);
};

//! The celebration or dejection of the player who made the play.
class AIEmotionState : public AIEmptyState
{
public:
    static AIEmotionState* GetInstance();
    void UpdateAI(Player& player, const MatchClock& clock) override;
    void UpdateDisplacement(Player&, const MatchClock&) override {}
    void AIDTor(Player& player) override;
    bool TryToWarnPlayerOf(Player& player, int code, const MatchClock& clock) override;
    //! The emotion clip for a play rating; -1 for a rating of 0.
    static int32_t PickAnimation(int32_t rating);
};

//! A debugging walk: the player runs to the test point of the touch-to-go
//! steering, then jukes. Nothing in a match enters it.
class AIDebugMoveState : public AIOffenseState
{
public:
    static AIDebugMoveState* GetInstance();
    void UpdateAI(Player& player, const MatchClock& clock) override;
    void Update(Player&, const MatchClock&) override {}
    void UpdateDisplacement(Player& player, const MatchClock& clock) override;
    void AIDTor(Player&) override {}
    bool IsAIStateSwitchable(AIBaseState*, Player&) override { return true; }
    bool IsStateSwitchable(AIBaseState*, Player&) override { return true; }

    static int32_t DebugSpeed;
    static vdr::core::vector3df DebugTarget;
    static bool DebugMovement;
};

#endif
