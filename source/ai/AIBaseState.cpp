#include "AIBaseState.h"

#include "BlockFightSystem.h"
#include "GameplayManager.h"

Ball* AIBaseState::s_pBall = nullptr;
vdr::core::vector3df* AIBaseState::s_pScrimmageLine = nullptr;
Team* AIBaseState::s_pLocal = nullptr;
Team* AIBaseState::s_pVisitor = nullptr;
bool AIBaseState::s_bAction = false;
int32_t AIBaseState::s_kickStep = -1;
BlockFightSystem AIBaseState::s_activeFight[AIBaseState::ACTIVE_FIGHT_COUNT];

void AIBaseState::ResetActiveFights()
{
    for (BlockFightSystem& f : s_activeFight)
        f.Reset();
}

AIBaseState::AIBaseState() : m_pGameplay(GameplayManager::GetInstance()) {}

void AIBaseState::ResetStatics()
{
    s_pBall = nullptr;
    s_pLocal = nullptr;
    s_pVisitor = nullptr;
    s_bAction = false;
    s_kickStep = -1;
    ResetActiveFights();
}

#include "Ball.h"
#include "MatchClock.h"
#include "Player.h"

void AIBaseState::UpdateDisplacement(Player& player)
{
    // Explicit Euler: the acceleration of the run-to order into the velocity,
    // limited by the player's pace, then the velocity into the position.
    const float dt = static_cast<float>(MatchClock::GetDtScaled());
    if (player.m_nSpeedMode != -1) {
        const vdr::core::vector3df desired = player.m_vSpeed + player.m_vAcceleration * dt;
        player.SetPlayerSpeed(desired);
    }
    player.m_vPosition += player.m_vSpeed * dt;
    player.m_vPosition.Y = 0;
}

vdr::core::vector3df AIBaseState::GetActionSpot(const Player&) const
{
    if (s_pBall && s_pBall->GetHolder())
        return *s_pBall->GetHolder()->GetPosition();
    if (s_pScrimmageLine)
        return *s_pScrimmageLine;
    return vdr::core::vector3df(0, 0, 0);
}

void AIBaseState::InitStateTimer(Player& player)
{
    player.m_nTimeInState = 0;
    player.m_nRealTimeInState = 0;
}

void AIBaseState::UpdateStateTimer(Player& player)
{
    const int32_t dt = MatchClock::GetDtScaled();
    player.m_nTimeInState += dt;
    player.m_nRealTimeInState += static_cast<int32_t>(MatchClock::GetDt());
    player.m_nStateCountdownA -= dt;
    if (player.m_nStateCountdownA < 0)
        player.m_nStateCountdownA = 0;
    player.m_nStateCountdownB -= dt;
}
