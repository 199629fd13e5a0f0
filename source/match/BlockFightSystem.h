#ifndef QBX_BLOCK_FIGHT_SYSTEM_H_INCLUDED
#define QBX_BLOCK_FIGHT_SYSTEM_H_INCLUDED

#include <cstdint>

#include "MatchClock.h"
#include "vector3d.h"

class Player;

//! One duel of an offensive blocker and the defender he has engaged, an entry
//! of the behaviour states' pool of 11. The two stand locked 63 cm apart,
//! facing each other, while the pair drifts and turns slowly as a unit.
class BlockFightSystem
{
public:
    //! Starts the duel: both players stored, the entry taken, the pair set
    //! 63 cm apart about its centre.
    void Init(Player* blocker, Player* defender);
    //! The per-frame step: drift, turn, then both players placed.
    void UpdateDisplacement(const MatchClock& clock);
    void UpdatePosition();
    void UpdateRotation();
    void UpdatePlayers();
    //! The fight goes on after an undecided roll: new engagement animations,
    //! the scrimmage phase closed, a new timer.
    void RestartSystem();
    //! Ends the duel once, with the animations of the deciding move.
    void EndFight(int32_t kind, bool flag);
    //! The point lies 90 degrees or more away from the blocker's bearing, seen
    //! from the defender.
    bool CanBeBreakByDef(const vdr::core::vector3df& point) const;
    //! The lateral span of the duel.
    void GetBlockedWay(float& minX, float& maxX) const;
    //! Frees the entry and takes both players out of it.
    void Reset();
    bool IsInUse() const { return m_bInUse; }

    static bool BlockFightSystemCallback(Player* player, void* fight, const MatchClock& clock);

    vdr::core::vector3df m_vFightPoint;
    //! From the defender to the blocker, 63 cm long.
    vdr::core::vector3df m_vFightDirection;
    Player* m_pBlocker = nullptr;
    Player* m_pDefender = nullptr;
    float m_driftLeft = 0;
    float m_turnLeft = 0;
    bool m_bFinished = false;
    bool m_bInUse = false;
};

#endif
