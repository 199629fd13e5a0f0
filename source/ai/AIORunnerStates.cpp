/*
 * Decides, step by step, how offence players move once the ball is in play: the carrier follows
 * his run command or a waypoint and heads for the goal, receivers roam between spots, and escorts
 * look for someone to block. UpdateAI picks a target or the next state, while Update and
 * UpdateDisplacement add pad control, blocking and animation. The state objects serve many
 * players, so the steer point, the watched opponent and the timer are kept per player, and a timer
 * must be cancelled when its state is left.
 */
#include "AIORunnerStates.h"

#include <cmath>
#include <cstdint>

#include "AISteering.h"
#include "AIStateSkeletons.h"
#include "AITimer.h"
#include "match/Ball.h"
#include "match/GameRand.h"
#include "match/GameplayManager.h"
#include "match/IMatchSound.h"
#include "match/Player.h"
#include "match/PlayerCmd.h"
#include "app/QBXConstants.h"
#include "Audio/SoundIds.h"
#include "match/Tackle.h"
#include "match/Team.h"
#include "vdrTypes.h"
#include "match/WarningCodes.h"

using vdr::core::vector3df;

namespace
{
constexpr float STOP_TOLERANCE_SQ = 2500.0f;
constexpr float FREE_RUN_RADIUS = 900.0f;

// A missing ball matches no state, so a true result also means that s_pBall may be dereferenced;
// the callers rely on this before asking for the holder or target.
bool BallState(int32_t state)
{
    return AIBaseState::s_pBall && AIBaseState::s_pBall->GetState() == state;
}

bool IsDeadBall(const GameplayManager* g)
{
    return g->m_playState == GameplayManager::PLAY_DEAD;
}

//! Tied up: in a block fight or in the tackle quick-time event of his side.
bool IsTiedUp(const Player* p)
{
    return p->m_nFightIndex >= 0 || Tackle::IsInTackleMode(p);
}

void StopHere(Player& p, const MatchClock& clock)
{
    const vector3df here = p.m_vPosition;
    p.SetRunToSQ(1, 0, &here, STOP_TOLERANCE_SQ, clock);
}

void PickFreeRunTarget(Player& p)
{
    Hexagram::ComputeInFieldVertex(p, p.m_vSteerPoint, p.m_vPosition, FREE_RUN_RADIUS);
}
} // namespace

// ---------------------------------------------------------------------------
// Running

QBX_AI_STATE_GET_INSTANCE(AIORunningState)

void AIORunningState::UpdateAI(Player& p, const MatchClock& clock)
{
    if (IsDeadBall(m_pGameplay)) {
        p.InitCmdStack();
        return;
    }
    if (BallState(Ball::STATE_PASS)) {
        SwitchBoth(p, AIOCatchState::GetInstance());
        return;
    }
    if (!BallState(Ball::STATE_CARRIED) || s_pBall->GetHolder() != &p)
        return;

    // Time 0 limits the warning to the step on which the state is entered. ROLE_H raises it in any
    // formation, ROLE_FB only in formation 35, and a pass play not at all.
    if (p.m_nTimeInState == 0 && !s_bIsPassPlay) {
        const Team* team = p.GetMyTeam();
        if (p.m_nRole == Player::ROLE_H || (p.m_nRole == Player::ROLE_FB && team && team->GetFormation() == 35))
            Team::s_warningList.push_back(WARNING_NEW_CARRIER);
    }
    const PlayerCmd* cmd = p.GetCurrentCmd();
    if (!cmd || cmd->GetType() != PlayerCmd::TYPE_RUN) {
        const vector3df waypoint = p.ComputeWaypoint(p.m_vPosition, false);
        p.SetRunToSQ(5, 0, &waypoint, STOP_TOLERANCE_SQ, clock);
    }
    // The gap has no sign, so the switch comes when he is near the line on either side of it, not
    // just after crossing.
    if (p.m_nRole != Player::ROLE_QB && s_pScrimmageLine) {
        const int32_t gap = vdr::core::sat_cast<int32_t>(std::fabs(p.m_vPosition.Z - s_pScrimmageLine->Z));
        if (static_cast<float>(gap) < QBXConstants::LOS_PROXIMITY_TO_SWITCH_STATE)
            SwitchBoth(p, AIOPassScrimmageLineState::GetInstance());
    }
}

void AIORunningState::Update(Player& p, const MatchClock& clock)
{
    if (p.m_nRole != Player::ROLE_QB)
        p.TryToApplyControllerMovement(clock);
}

bool AIORunningState::TryToWarnPlayerOf(Player& p, int code, const MatchClock& clock)
{
    switch (code) {
    case WARNING_LEFT_BACKFIELD:
        if (p.IsBallCarrier()) {
            CarrierToGoal(p);
        } else {
            Escort(p);
        }
        return true;
    default:
        return ChaseOrBase(p, code, clock);
    }
}

// ---------------------------------------------------------------------------
// Run to goal

QBX_AI_STATE_GET_INSTANCE(AIORunToGoalState)

void AIORunToGoalState::ResetForMatch()
{
    AIOffenseState::ResetForMatch();
    m_vPrevious = vector3df(0, 0, 0);
}

void AIORunToGoalState::UpdateAI(Player& p, const MatchClock& clock)
{
    const GameplayManager* g = m_pGameplay;
    if (IsDeadBall(g)) {
        p.InitCmdStack();
        return;
    }
    // A static of Player, not of this runner: it stays set until AIDTor clears it on leaving the
    // state.
    if (g->IsPlayerHaveBallControl())
        Player::s_bAccelo = true;
    if (BallState(Ball::STATE_PASS)) {
        SwitchBoth(p, AIOCatchState::GetInstance());
        return;
    }
    if (BallState(Ball::STATE_CARRIED) && s_pBall->GetHolder() == &p) {
        // In the end zone the pad is no longer asked. Before that it has the first say, and the
        // computed waypoint is used only when TryToApplyControllerMovement returns false.
        if (p.IsInEndZone()) {
            const Team* team = p.GetMyTeam();
            const vector3df spot = team ? team->GetEndZone() : p.m_vPosition;
            p.SetRunToSQ(1, 0, &spot, STOP_TOLERANCE_SQ, clock);
        } else if (!p.TryToApplyControllerMovement(clock)) {
            const vector3df waypoint = p.ComputeWaypoint(p.m_vPosition, false);
            p.SetRunToSQ(4, 0, &waypoint, STOP_TOLERANCE_SQ, clock);
        }
    }
    SoundForRunningFree(p);
}

void AIORunToGoalState::SoundForRunningFree(Player& p)
{
    if (!p.IsBallCarrier())
        return;
    // m_vPrevious may still hold an earlier carrier's position. Seeding it on the first step makes
    // both positions equal, so no mark can seem crossed.
    if (p.m_nTimeInState == 0)
        m_vPrevious = p.m_vPosition;
    if (p.IsPassOtherTeam() && p.IsPassTarget(vector3df(0, 0, 0))) {
        const float z = p.m_vPosition.Z;
        const float prevZ = m_vPrevious.Z;
        // Absolute yards from Z = 0 make both halves of the field count alike. The tests run from
        // the highest mark down and stop at the first hit, so a step from 19 to 31 yards plays the
        // call for 30 and not the one for 20. Midfield is a change of sign: Z going from -30 to 20
        // gives a product of -600.
        const int32_t cur = std::abs(vdr::core::sat_cast<int32_t>(z * QBXConstants::CM_TO_YARDS));
        const int32_t prev = std::abs(vdr::core::sat_cast<int32_t>(prevZ * QBXConstants::CM_TO_YARDS));
        int32_t sound = -1;
        if (cur > 40 && prev < 40)
            sound = SoundId::CARRIER_AT_40;
        else if (cur > 30 && prev < 30)
            sound = SoundId::CARRIER_AT_30;
        else if (cur > 20 && prev < 20)
            sound = SoundId::CARRIER_AT_20;
        else if (cur > 10 && prev < 10)
            sound = SoundId::CARRIER_AT_10;
        else if (z * prevZ < 0)
            sound = SoundId::CARRIER_AT_MIDFIELD;
        if (sound != -1)
            IMatchSound::Get()->PlayEx(sound);
    }
    m_vPrevious = p.m_vPosition;
}

void AIORunToGoalState::AIDTor(Player&)
{
    Player::s_bAccelo = false;
}

bool AIORunToGoalState::TryToWarnPlayerOf(Player& p, int code, const MatchClock& clock)
{
    if (code == WARNING_LEFT_BACKFIELD || code == WARNING_PASSER_STEPS_UP)
        return true;
    return AIOffenseState::TryToWarnPlayerOf(p, code, clock);
}

// ---------------------------------------------------------------------------
// Receiver running free

QBX_AI_STATE_GET_INSTANCE(AIOReceiverRunningState)

void AIOReceiverRunningState::UpdateAI(Player& p, const MatchClock& clock)
{
    // Moving the time off 0 by hand keeps this set-up from running twice. He first holds his
    // course: the steer point is his position plus his speed times the timer's 3000 to 4499 ms.
    if (p.m_nTimeInState == 0) {
        p.m_nTimeInState = 1;
        const int32_t t = 3000 + static_cast<int32_t>(GameRand() % 1500);
        AITimer::StartTimer(&p, t, &AIOReceiverRunningState::TimerCallback, nullptr);
        p.m_vSteerPoint = p.m_vPosition + p.m_vSpeed * static_cast<float>(t);
        return;
    }

    bool pickNew = false;
    const vector3df target = p.m_vSteerPoint;
    // On arrival, a coverage score above 0 sends him to a new spot at once. Otherwise he starts a
    // wait of 2000 to 2999 ms if no timer runs, or stands there until the callback moves the steer
    // point.
    if (p.SetRunToSQ(4, 0, &target, STOP_TOLERANCE_SQ, clock)) {
        p.UpdateCoverageScore(clock);
        if (p.m_nCoverageScore > 0) {
            AITimer::CancelTimer(&p);
            pickNew = true;
        } else if (!AITimer::IsStarted(&p)) {
            AITimer::StartTimer(&p, 2000 + static_cast<int32_t>(GameRand() % 1000),
                                &AIOReceiverRunningState::TimerCallback, nullptr);
        } else {
            p.SetRunToSQ(1, 0, &target, STOP_TOLERANCE_SQ, clock);
        }
    }
    if (!p.IsInField(-100.0f)) {
        AITimer::CancelTimer(&p);
        pickNew = true;
    }
    if (!pickNew)
        return;
    PickFreeRunTarget(p);
    p.MoveTargetInField(p.m_vSteerPoint, 50.0f);
    const vector3df next = p.m_vSteerPoint;
    p.SetRunToSQ(4, 0, &next, STOP_TOLERANCE_SQ, clock);
}

bool AIOReceiverRunningState::TimerCallback(Player* p, void*, const MatchClock&)
{
    if (p)
        PickFreeRunTarget(*p);
    return false;
}

void AIOReceiverRunningState::AIDTor(Player& p)
{
    // Otherwise the callback could still fire after the state is left and overwrite m_vSteerPoint
    // under another state.
    AITimer::CancelTimer(&p);
}

bool AIOReceiverRunningState::TryToWarnPlayerOf(Player& p, int code, const MatchClock& clock)
{
    return WarnFreePlayer(p, code, clock);
}

// ---------------------------------------------------------------------------
// Escort

QBX_AI_STATE_GET_INSTANCE(AIOProtectBallCarrierState)

void AIOProtectBallCarrierState::UpdateAI(Player& p, const MatchClock& clock)
{
    const GameplayManager* g = m_pGameplay;
    if (!p.IsInTeamWithBallControl()) {
        SwitchBoth(p, AIDStopBallCarrierState::GetInstance());
        return;
    }
    if (IsDeadBall(g)) {
        p.InitCmdStack();
        return;
    }
    Player* carrier = nullptr;
    if (BallState(Ball::STATE_CARRIED)) {
        carrier = s_pBall->GetHolder();
    } else if (BallState(Ball::STATE_KICKED)) {
        if (g->m_playKind == GameplayManager::KIND_TRY)
            return;
        carrier = s_pBall->GetTarget();
    } else {
        return;
    }
    if (!carrier) {
        SwitchBoth(p, AIOPlayOverState::GetInstance());
        return;
    }
    if (s_pBall->IsCarrierDown())
        SwitchBoth(p, AIOPlayOverState::GetInstance());
    if (carrier == &p) {
        p.GoForTouchdown();
        return;
    }
    if (IsTiedUp(&p))
        return;

    const bool ahead = p.IsPassTarget(carrier->m_vPosition);
    Player* watched = p.GetPlayerToWatch();
    if (watched && IsTiedUp(watched)) {
        p.SetPlayerToWatch(nullptr);
        watched = nullptr;
    }
    if (watched) {
        const vector3df meet = p.GetMeetPoint(watched, clock);
        p.SetRunToSQ(5, 0, &meet, STOP_TOLERANCE_SQ, clock);
        return;
    }
    // Only an escort ahead of the carrier looks for a new man, and he takes the first in the list
    // who is not tied up. If nobody qualifies, the return leaves his last run order in place.
    if (ahead) {
        for (Player* o : p.GetProximityPlayerList(clock)) {
            if (IsTiedUp(o))
                continue;
            p.SetPlayerToWatch(o);
            const vector3df meet = p.GetMeetPoint(o, clock);
            p.SetRunToSQ(5, 0, &meet, STOP_TOLERANCE_SQ, clock);
            break;
        }
        return;
    }
    // Only the distance along Z counts: a gap of 450 stops him where he is, one of 350 sends him
    // towards the carrier.
    const int32_t gap = vdr::core::sat_cast<int32_t>(std::fabs(carrier->m_vPosition.Z - p.m_vPosition.Z));
    if (gap > 400) {
        StopHere(p, clock);
    } else {
        const vector3df target = carrier->m_vPosition;
        p.SetRunToSQ(5, 0, &target, STOP_TOLERANCE_SQ, clock);
    }
}

void AIOProtectBallCarrierState::UpdateDisplacement(Player& p, const MatchClock& clock)
{
    // UpdateAI only runs him to the meeting point; the block itself is made here. The search ends
    // at the first free opponent in range, even if that is the carrier, who is not blocked.
    if (!BallState(Ball::STATE_PASS) && !p.IsBallCarrier()) {
        for (Player* o : p.GetProximityPlayerList(clock)) {
            if (IsTiedUp(o) || !p.IsCloseEnoughToBlock(o))
                continue;
            if (!o->IsBallCarrier())
                o->GetBlockBy(&p, clock);
            break;
        }
    }
    DisplaceWithIdle(p, 2341, 2315, clock);
}

bool AIOProtectBallCarrierState::TryToWarnPlayerOf(Player& p, int code, const MatchClock& clock)
{
    return ChaseOrBase(p, code, clock);
}
