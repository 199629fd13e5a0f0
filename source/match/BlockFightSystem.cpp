/*
 * Moves two locked players as one rigid pair, described by a midpoint and a vector from defender
 * to blocker. Init derives both from the players' positions; after that UpdateDisplacement drifts
 * the point, turns the vector and writes the players' positions, speeds and facing back from them,
 * so a position set on a player elsewhere is overwritten. Bouts repeat through RestartSystem and
 * its timer callback until EndFight sets m_bFinished, which stops both movement and further bouts.
 * Reset lets go of the players.
 */
#include "BlockFightSystem.h"

#include <cmath>

#include "ai/AIBaseState.h"
#include "ai/AIStateSkeletons.h"
#include "ai/AITimer.h"
#include "GameRand.h"
#include "Ball.h"
#include "GameplayManager.h"
#include "IPlayerModel.h"
#include "Player.h"
#include "app/QBXConstants.h"
#include "Tackle.h"
#include "vdrTypes.h"

using vdr::core::vector3df;

namespace
{
constexpr float DEG_TO_RAD = 0.017453292519943295f;
constexpr float RAD_TO_DEG = 57.29577951308232f;

//! Defender's and blocker's fight-end animations by kind (plus one with the flag).
constexpr int32_t END_ANIMS[8][2] = {{2838, 2837}, {2842, 2841}, {2824, 2823}, {2826, 2825},
                                     {2830, 2829}, {2832, 2831}, {2836, 2835}, {2844, 2843}};
//! Defender's and blocker's engagement animations.
constexpr int32_t ENGAGE_ANIMS[3][2] = {{2827, 2828}, {2833, 2834}, {2839, 2840}};

//! Faces the player along the velocity, then stops him without losing the direction.
void faceAndHold(Player* p)
{
    // The facing is taken from the full speed first. The vector is then scaled down rather than
    // zeroed, because a zero vector holds no direction; the loop relies on the factor being below
    // 1 to end.
    p->SetNodeRotation(p->m_vSpeed);
    while (p->m_vSpeed.getLengthSQ() >= QBXConstants::IGNORED_SPEED_LIMIT_SQ)
        p->m_vSpeed *= QBXConstants::IGNORED_SPEED_LIMIT;
    p->m_vAcceleration = vector3df();
}

float degrees360(float rad)
{
    float a = rad * RAD_TO_DEG;
    if (a < 0)
        a += 360.0f;
    return a;
}

//! A step of at most the given size towards zero of what is left.
float stepOf(float size, float left)
{
    // The step takes the sign of what is left and never exceeds it: size 0.3 with -0.2 left gives
    // -0.2, so the remainder lands on exactly 0, which the callers test for.
    const float s = std::fabs(left) < size ? std::fabs(left) : size;
    return left < 0 ? -s : s;
}
} // namespace

void BlockFightSystem::Init(Player* blocker, Player* defender)
{
    m_pBlocker = blocker;
    m_pDefender = defender;
    m_bInUse = true;
    m_bFinished = false;
    const vector3df b = blocker->m_vPosition;
    const vector3df d = defender->m_vPosition;
    vector3df u = b - d;
    const float len = u.getLength();
    if (len > 0)
        u /= len;
    // Each player takes half of the correction, which keeps the centre in place: with 63 wanted
    // and 43 present, both step back by 10.
    const float gap = (QBXConstants::PLAYER_DISTANCE_IN_BLOCK - len) * 0.5f;
    blocker->m_vPosition += u * gap;
    blocker->m_vSpeed = u * -gap;
    faceAndHold(blocker);
    defender->m_vPosition -= u * gap;
    defender->m_vSpeed = u * gap;
    faceAndHold(defender);
    m_vFightDirection = blocker->m_vPosition - defender->m_vPosition;
    m_driftLeft = 100;
    m_turnLeft = 30;
    m_vFightPoint = defender->m_vPosition + m_vFightDirection * 0.5f;
}

void BlockFightSystem::UpdateDisplacement(const MatchClock& clock)
{
    if (m_bFinished || clock.dtScaled == 0)
        return;
    UpdatePosition();
    UpdateRotation();
    UpdatePlayers();
}

void BlockFightSystem::UpdatePosition()
{
    const Ball* ball = AIBaseState::s_pBall;
    if (!AIOffenseState::s_bIsPassPlay || !ball || !ball->GetHolder())
        return;
    if (m_driftLeft == 0) {
        m_driftLeft = static_cast<float>(GameRand() % 200 - 100);
        return;
    }
    // One step is 0 to 0.009 of the fight vector, and m_driftLeft counts in the same unit. A
    // positive remainder moves the pair towards the blocker's side, a negative one towards the
    // defender's.
    const float s = stepOf(static_cast<float>(GameRand() % 10) / 1000.0f, m_driftLeft);
    m_vFightPoint += m_vFightDirection * s;
    m_driftLeft -= s;
}

void BlockFightSystem::UpdateRotation()
{
    if (m_turnLeft == 0) {
        m_turnLeft = static_cast<float>(GameRand() % 60 - 30);
        return;
    }
    const float s = stepOf(static_cast<float>(GameRand() % 5) / 10.0f, m_turnLeft);
    m_turnLeft -= s;
    const float c = std::cos(s * DEG_TO_RAD);
    const float n = std::sin(s * DEG_TO_RAD);
    // The copy is needed because X is overwritten before Z is computed from it. The turn, at most
    // 0.4 degrees per call, is about the vertical axis and leaves Y alone.
    const vector3df v = m_vFightDirection;
    m_vFightDirection.X = c * v.X - n * v.Z;
    m_vFightDirection.Z = c * v.Z + n * v.X;
}

void BlockFightSystem::UpdatePlayers()
{
    if (!m_pBlocker || !m_pDefender)
        return;
    const vector3df half = m_vFightDirection * 0.5f;
    m_pBlocker->m_vPosition = m_vFightPoint + half;
    m_pBlocker->m_vSpeed = -half;
    m_pDefender->m_vPosition = m_vFightPoint - half;
    m_pDefender->m_vSpeed = half;
    for (Player* p : {m_pBlocker, m_pDefender}) {
        if (p->m_pModel)
            p->m_pModel->SetNodePosition(p->m_vPosition);
        faceAndHold(p);
    }
}

void BlockFightSystem::RestartSystem()
{
    // An ended duel takes no further bout: its new animations would replace
    // the end's, whose close lets the pair go, and a finished duel never ends
    // again, so the two (the carrier, when he was handed the ball in it)
    // would stand locked until the whistle that nobody could bring about.
    if (m_bFinished)
        return;
    const int a = GameRand();
    const int c = GameRand() % 3;
    if (m_pDefender)
        m_pDefender->StartBasicAction(ENGAGE_ANIMS[c][0], true, 50, 0, true);
    if (m_pBlocker)
        m_pBlocker->StartBasicAction(ENGAGE_ANIMS[c][1], true, 50, 0, true);
    Tackle::GetInstance()->EndScrimmage();
    // The delay is 1000 to 2999. The callback gets this entry as a raw pointer, so the entry must
    // still exist when the timer fires.
    AITimer::StartTimer(m_pBlocker, a % 2000 + 1000, &BlockFightSystem::BlockFightSystemCallback, this);
}

bool BlockFightSystem::BlockFightSystemCallback(Player* player, void* data, const MatchClock&)
{
    BlockFightSystem* fight = static_cast<BlockFightSystem*>(data);
    const Player* active = GameplayManager::GetInstance()->m_pActivePlayer;
    // Testing active for null matters: after Reset both fight pointers are null and would equal a
    // missing active player.
    if (active && (fight->m_pBlocker == active || fight->m_pDefender == active) && player->IsInFightMode())
        Tackle::GetInstance()->StartScrimmage();
    return false;
}

void BlockFightSystem::EndFight(int32_t kind, bool flag)
{
    if (m_bFinished)
        return;
    m_bFinished = true;
    // The flag selects the next row: kind 2 with the flag plays row 3. Results outside 0 to 6
    // share the last row, so kind 6 with the flag gives row 7.
    int32_t i = flag ? kind + 1 : kind;
    if (i < 0 || i > 6)
        i = 7;
    if (m_pDefender)
        m_pDefender->StartBasicAction(END_ANIMS[i][0], true, 50, 3, true);
    if (m_pBlocker)
        m_pBlocker->StartBasicAction(END_ANIMS[i][1], true, 50, 3, true);
}

bool BlockFightSystem::CanBeBreakByDef(const vector3df& point) const
{
    const vector3df d = m_pDefender ? m_pDefender->m_vPosition : vector3df();
    const float a = degrees360(std::atan2(m_vFightDirection.X, m_vFightDirection.Z));
    const float b = degrees360(std::atan2(point.X - d.X, point.Z - d.Z));
    // Both bearings lie in 0 to 360, so the difference can wrap. Bearings 350 and 20 give 330, a
    // true gap of 30, which the 270 limit rejects; 10 and 190 give -180, which passes.
    const int32_t k = vdr::core::sat_cast<int32_t>(a - b);
    if (k >= -89 && k <= 89)
        return false;
    return std::abs(k) <= 270;
}

void BlockFightSystem::GetBlockedWay(float& minX, float& maxX) const
{
    const float bx = m_pBlocker ? m_pBlocker->m_vPosition.X : m_vFightPoint.X;
    const float dx = m_pDefender ? m_pDefender->m_vPosition.X : m_vFightPoint.X;
    minX = (bx < dx ? bx : dx) - 10.0f;
    maxX = (bx < dx ? dx : bx) + 10.0f;
}

void BlockFightSystem::Reset()
{
    m_bInUse = false;
    // The players' indices must be cleared while the pointers are still held. m_bFinished keeps
    // its value until the next Init.
    for (Player* p : {m_pBlocker, m_pDefender})
        if (p)
            p->m_nFightIndex = -1;
    m_pBlocker = nullptr;
    m_pDefender = nullptr;
}
