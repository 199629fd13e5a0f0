/*
 * Steers the covering side on kick-offs and punts. Both UpdateAI methods first try GiveUp, which
 * moves a player beside the holder of a dead ball to the after-whistle state, and then follow the
 * shared s_kickStep. In step 1 the players run downfield or towards the ball. In step 2 the
 * pressure flags decide who takes the direct chase and who goes through StopBallCarrier. The flags
 * belong to the state object, not to the player, so one draw serves the whole side.
 */
#include "AIDKickStates.h"

#include <cmath>

#include "AIStateSkeletons.h"
#include "match/Ball.h"
#include "match/GameRand.h"
#include "match/Player.h"
#include "match/PlayerPool.h"
#include "match/Tackle.h"
#include "match/Team.h"
#include "vdrTypes.h"
#include "app/QBXConstants.h"
#include "match/WarningCodes.h"

using vdr::core::vector3df;

namespace
{
//! Distance along the field from the player to the carrier, whole cm.
int32_t alongField(const Player& p, const Player& c)
{
    return std::abs(vdr::core::sat_cast<int32_t>(c.m_vPosition.Z - p.m_vPosition.Z));
}
} // namespace

// ---------------------------------------------------------------------------
// Shared coverage

void AIDKickCoverageBase::Init()
{
    m_bPressureChosen = false;
    for (bool& b : m_bPressure)
        b = false;
}

void AIDKickCoverageBase::SetPressureGuys()
{
    // Kick-off UpdateAI calls this for each covering player on each update of step 1. Without the
    // latch new slots would be added until nearly everybody was a pressure player.
    if (m_bPressureChosen)
        return;
    m_bPressureChosen = true;
    for (int i = 0; i < 3; ++i)
        m_bPressure[GameRand() % QBXConstants::PLAYERS_PER_SIDE] = true;
}

bool AIDKickCoverageBase::IsPressureGuy(const Player& p) const
{
    // The range test comes first because a post outside the side's slots would index past the
    // array.
    return p.m_nPost >= 0 && p.m_nPost < QBXConstants::PLAYERS_PER_SIDE && m_bPressure[p.m_nPost];
}

void AIDKickCoverageBase::GoOnCarrier(Player& p, const MatchClock& clock)
{
    // A hit that starts ends the method here, so no run order is issued on top of it.
    Player* c = BallHolder();
    if (!c || p.TryToHit(c, clock))
        return;
    const vector3df meet = p.GetMeetPoint(c, clock);
    p.SetRunToSQ(5, 0, &meet, 2500.0f, clock);
}

bool AIDKickCoverageBase::GiveUp(Player& p)
{
    // True tells UpdateAI to stop at once, because the player is already in another state. Anyone
    // still in contact, a duel, a tackle or another action stays until that is finished. The
    // distance is squared: at 240 cm (57600) he gives up, at 260 cm (67600) he does not.
    Player* c = BallHolder();
    if (!c || !s_pBall->m_bBallDead || p.m_pContactPartner || p.m_nFightIndex >= 0 || p.IsInTackleMode() ||
        p.m_action.kind != -1 || p.m_vPosition.getDistanceFromSQ(c->m_vPosition) >= 62500.0f)
        return false;
    SwitchBoth(p, AIDPlayOverState::GetInstance());
    return true;
}

void AIDKickCoverageBase::Update(Player& p, const MatchClock& clock)
{
    p.TryToApplyControllerMovement(clock);
}

void AIDKickCoverageBase::UpdateDisplacement(Player& p, const MatchClock& clock)
{
    DisplaceWithIdle(p, 2341, 2315, clock);
}

bool AIDKickCoverageBase::TryToWarnPlayerOf(Player& p, int code, const MatchClock& clock)
{
    // These two codes count as handled before the shared handlers see them, so a new carrier or
    // the kick itself does not pull a player out of coverage.
    if (code == WARNING_NEW_CARRIER || code == WARNING_KICK_STARTED)
        return true;
    if (HandlePossessionOrWhistle(p, code))
        return true;
    return AIDefenseState::TryToWarnPlayerOf(p, code, clock);
}

// ---------------------------------------------------------------------------
// Kick-off coverage

QBX_AI_STATE_GET_INSTANCE(AIDKickState)

void AIDKickState::UpdateAI(Player& p, const MatchClock& clock)
{
    if (GiveUp(p))
        return;
    if (s_kickStep == 1) {
        SetPressureGuys();
        const float dir = p.GetMyTeam() ? p.GetMyTeam()->GetDirection() : 1.0f;
        // The target is rebuilt from the present position on each update, so it stays 10 m ahead
        // and he keeps running until the step changes.
        const vector3df downfield = p.m_vPosition + vector3df(0, 0, 1000.0f * dir);
        p.SetRunToSQ(5, 0, &downfield, 2500.0f, clock);
    } else if (s_kickStep == 2) {
        if (IsPressureGuy(p))
            GoOnCarrier(p, clock);
        else
            StopBallCarrier(p, clock);
    }
}

void AIDKickState::StopBallCarrier(Player& p, const MatchClock& clock)
{
    Player* c = BallHolder();
    if (!c || p.TryToHit(c, clock))
        return;
    // Only the distance along Z counts. From 20 m on he runs at the carrier's present position,
    // without a meeting point or a tackle prospect.
    const int32_t dz = alongField(p, *c);
    if (dz >= 2000) {
        p.SetRunToSQ(5, 0, &c->m_vPosition, 2500.0f, clock);
        return;
    }
    // The carrier's angle is never written, so the meeting point it is.
    const float angle = Player::s_carrierAngleWithDirection;
    vector3df target;
    if (angle < 75.0f || angle > 285.0f) {
        target = p.GetMeetPoint(c, clock);
    } else if (!p.IsPassTarget(c->m_vPosition)) {
        target = c->m_vPosition;
        if (dz > 400)
            target.Z = p.m_vPosition.Z;
    } else {
        target = p.GetMeetPoint(c, clock);
    }
    p.SetRunToSQ(5, 0, &target, 2500.0f, clock);
    Tackle::GetInstance()->TackleProspect(&p, target, clock);
}

// ---------------------------------------------------------------------------
// Punt coverage

QBX_AI_STATE_GET_INSTANCE(AIDPuntState)

void AIDPuntState::UpdateAI(Player& p, const MatchClock& clock)
{
    if (GiveUp(p))
        return;
    switch (s_kickStep) {
    case 0:
        // Before the kick the target is his own position, which holds him in place.
        RunThenBrake(p, 5, 0, p.m_vPosition, 160000.0f, clock);
        break;
    case 1: {
        vector3df target = s_pBall ? s_pBall->m_vFirstReachableSpot : p.m_vPosition;
        if (target.Z - p.m_vPosition.Z > 800.0f)
            target.X = p.m_vPosition.X;
        RunThenBrake(p, 5, 0, target, 160000.0f, clock);
        break;
    }
    case 2:
        if (IsPressureGuy(p))
            GoOnCarrier(p, clock);
        else
            StopBallCarrier(p, clock);
        break;
    default:
        break;
    }
}

void AIDPuntState::StopBallCarrier(Player& p, const MatchClock& clock)
{
    Player* c = BallHolder();
    if (!c)
        return;
    if (alongField(p, *c) >= 2000) {
        p.SetRunToSQ(5, 0, &c->m_vPosition, 2500.0f, clock);
    } else {
        const vector3df meet = p.GetMeetPoint(c, clock);
        Tackle::GetInstance()->TackleProspect(&p, meet, clock);
        p.SetRunToSQ(5, 0, &meet, 2500.0f, clock);
    }
    // The hit is tried last here, so the run order goes out whether or not a hit starts.
    p.TryToHit(c, clock);
}

void AIDPuntState::AssignKickReceiverFlag(Player& player)
{
    const Team* team = player.GetMyTeam();
    // Leaving here keeps the flags as they were; they are rewritten only while the ball is in its
    // kicked state.
    if (!s_pBall || s_pBall->GetState() != Ball::STATE_KICKED || !team)
        return;
    Player* best = nullptr;
    float bestSq = 0;
    for (int32_t i = 0; i < PlayerPool::PLAY_LIST_SIZE; ++i) {
        Player* p = team->GetPlayListPlayer(i);
        if (!p)
            continue;
        // Old marks are cleared in the same pass that finds the nearest player, and the new one is
        // set after the loop, so one listed player at most ends up flagged.
        p->m_bKickReceiver = false;
        const float d = p->m_vPosition.getDistanceFromSQ(s_pBall->GetLandingSpot());
        if (!best || d < bestSq) {
            best = p;
            bestSq = d;
        }
    }
    if (best)
        best->m_bKickReceiver = true;
}
