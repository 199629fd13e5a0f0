/*
 * Provides a do-nothing base, so that a derived state overrides just the steps where it has work.
 */
#ifndef QBX_AI_EMPTY_STATE_H_INCLUDED
#define QBX_AI_EMPTY_STATE_H_INCLUDED

#include "AIBaseState.h"

//! The neutral state that does nothing: allows every switch and consumes every
//! warning without reacting.
class AIEmptyState : public AIBaseState
{
public:
    static AIEmptyState* GetInstance();

    void UpdateAI(Player&, const MatchClock&) override {}
    void Update(Player&, const MatchClock&) override {}
    void AIDTor(Player&) override {}
    bool IsOffensiveState() const override { return false; }
    bool IsAIStateSwitchable(AIBaseState*, Player&) override { return true; }
    bool IsStateSwitchable(AIBaseState*, Player&) override { return true; }
    // True ends the delivery; a refused warning would come back.
    bool TryToWarnPlayerOf(Player&, int, const MatchClock&) override { return true; }
    // The result is the origin for any player, not a spot near him.
    vdr::core::vector3df GetActionSpot(const Player&) const override { return vdr::core::vector3df(0, 0, 0); }
};

#endif
