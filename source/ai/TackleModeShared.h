#ifndef QBX_TACKLE_MODE_SHARED_H_INCLUDED
#define QBX_TACKLE_MODE_SHARED_H_INCLUDED

#include <cmath>
#include <cstdint>

#include "match/GameplayManager.h"
#include "match/Player.h"

//! What the two sides of a tackle contact share: the pick of the tackle
//! animation and the hold on the contact point while the game is frozen.
namespace TackleModeShared
{
//! Outcome 0 takes the default row by impact sector; the resolved outcomes 2
//! to 13 take their two variants in turn (the turn counts those picks); any
//! other outcome or sector has no animation (-1).
inline int32_t PickAnimation(const int16_t (&defaults)[8], const int16_t (&table)[24][8], int32_t& turn,
                             int32_t outcome, int32_t sector)
{
    if (sector < 0 || sector > 7)
        return -1;
    if (outcome == 0)
        return defaults[sector];
    if (outcome < 2 || outcome > 13)
        return -1;
    const int32_t row = (outcome - 2) * 2 + turn % 2;
    ++turn;
    return table[row][sector];
}

//! Frozen for the quick-time choice (no scaled time this frame): the player
//! is placed exactly on his run order's target, the contact point.
inline void PinWhileFrozen(Player& p, const MatchClock& clock)
{
    if (clock.dtScaled != 0)
        return;
    const vdr::core::vector3df& t = p.m_vRunToTarget;
    if (std::fabs(p.m_vPosition.X - t.X) > 1e-6f || std::fabs(p.m_vPosition.Y - t.Y) > 1e-6f ||
        std::fabs(p.m_vPosition.Z - t.Z) > 1e-6f)
        p.m_vPosition = t;
}
} // namespace TackleModeShared

#endif
