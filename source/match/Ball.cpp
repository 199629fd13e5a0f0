#include "Ball.h"

#include "GameplayManager.h"

void Ball::SetupSnap(Player* center, const vdr::core::vector3df& line, const vdr::core::vector3df& offset)
{
    m_state = STATE_SNAP_SET;
    m_pHolder = center;
    m_pLastHolder = center;
    m_pTarget = nullptr;
    m_vPosition = line + offset;
    GameplayManager::GetInstance()->m_snapSpot = line;
}
