#include "BlockFightSystem.h"

#include "Player.h"
#include "QBXConstants.h"

void BlockFightSystem::Init(Player* blocker, Player* defender)
{
    m_pBlocker = blocker;
    m_pDefender = defender;
    m_bInUse = true;
    m_bFinished = false;
    m_driftLeft = 0;
    m_turnLeft = 0;
    const vdr::core::vector3df b = blocker->m_vPosition;
    const vdr::core::vector3df d = defender->m_vPosition;
    vdr::core::vector3df u = b - d;
    const float len = u.getLength();
    if (len > 0)
        u /= len;
    m_vFightDirection = u * QBXConstants::PLAYER_DISTANCE_IN_BLOCK;
    m_vFightPoint = (b + d) * 0.5f;
}

void BlockFightSystem::Reset()
{
    *this = BlockFightSystem();
}
