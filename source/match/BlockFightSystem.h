#ifndef QBX_BLOCK_FIGHT_SYSTEM_H_INCLUDED
#define QBX_BLOCK_FIGHT_SYSTEM_H_INCLUDED

#include "vector3d.h"

class Player;

//! One duel of an offensive blocker and the defender he has engaged, an entry
//! of the behaviour states' pool of 11.
class BlockFightSystem
{
public:
    //! Starts the duel: both players stored, the entry taken, the pair set
    //! 63 cm apart about its centre.
    void Init(Player* blocker, Player* defender);
    //! Frees the entry.
    void Reset();
    bool IsInUse() const { return m_bInUse; }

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
