/*
 * Steers an offence player to a ball in the air and lets him take the snap. While the ball flies,
 * UpdateAI asks RunToCatchBallAI for a run order each frame; once somebody carries it, he escorts
 * if his team has it and chases the carrier if not. A separate state tests each frame whether the
 * snapped ball can be taken. The estimated landing spot kept on the player ties the frames of one
 * run together and is dropped on leaving.
 */
#include "AIOCatchStates.h"

#include "AIStateSkeletons.h"
#include "match/Ball.h"
#include "match/GameRand.h"
#include "match/IMatchSound.h"
#include "match/Player.h"
#include "app/QBXConstants.h"
#include "Audio/SoundIds.h"

using vdr::core::vector3df;

// ---------------------------------------------------------------------------
// Catch

QBX_AI_STATE_GET_INSTANCE(AIOCatchState)

void AIOCatchState::UpdateAI(Player& p, const MatchClock& clock)
{
    if (s_pBall && s_pBall->GetState() == Ball::STATE_CARRIED) {
        if (p.IsInTeamWithBallControl())
            Escort(p);
        else
            SwitchBoth(p, AIDStopBallCarrierState::GetInstance());
    }
    RunToCatchBallAI(p, clock);
}

bool AIOCatchState::RunToCatchBallAI(Player& p, const MatchClock& clock)
{
    if (p.m_nSpeedMode < 4)
        p.m_nSpeedMode = 4;
    const Ball* ball = s_pBall;
    if (!ball || ball->GetState() == Ball::STATE_CARRIED)
        return false;
    const vector3df landing = ball->GetLandingSpot();
    if (!p.IsPointReachableIn(landing, ball->m_nFlightTime - ball->m_nElapsedTime, -2))
        return false;
    // The random spot is drawn once and kept for the run, since a new draw each frame would make
    // his target jump about the landing point.
    if (!p.m_pLandingSpot) {
        const vector3df spot = GeneratedRandomSpotInZone(landing, 300);
        p.SetEstimatedLandingSpot(&spot);
    }
    if (!p.IsInField(0.0f)) {
        // Out of bounds he cannot make a catch: he stops dead.
        while (p.m_vSpeed.getLengthSQ() >= QBXConstants::IGNORED_SPEED_LIMIT_SQ)
            p.m_vSpeed *= QBXConstants::IGNORED_SPEED_LIMIT;
        p.m_vAcceleration = vector3df(0, 0, 0);
        return false;
    }
    // 2500 is 50 squared: within 50 of his spot he gets no new order.
    if (p.m_vPosition.getDistanceFromSQ(*p.m_pLandingSpot) < 2500.0f)
        return false;
    const vector3df spot = ball->GetFirstAccessibleSpotApprox(&p);
    if (p.SetRunToSQ(4, 0, &spot, 2500.0f, clock)) {
        const vector3df again = ball->GetFirstAccessibleSpotApprox(&p);
        p.SetRunToSQ(1, 0, &again, 2500.0f, clock);
    }
    return true;
}

void AIOCatchState::Update(Player& p, const MatchClock& clock)
{
    p.TryToApplyControllerMovement(clock);
}

void AIOCatchState::AIDTor(Player& p)
{
    p.SetEstimatedLandingSpot(nullptr);
}

bool AIOCatchState::IsAIStateSwitchable(AIBaseState* next, Player& p)
{
    // Asking already clears the spot, except on the way to the catching state.
    if (next != AIOCatchingState::GetInstance())
        p.SetEstimatedLandingSpot(nullptr);
    return true;
}

bool AIOCatchState::TryToWarnPlayerOf(Player& p, int code, const MatchClock& clock)
{
    return ChaseOrBase(p, code, clock);
}

// ---------------------------------------------------------------------------
// Catching the snap

QBX_AI_STATE_GET_INSTANCE(AIOCatchingState)

bool AIOCatchingState::TrySnapCatch(Player& p)
{
    Ball* ball = s_pBall;
    if (!ball || ball->GetState() != Ball::STATE_SNAPPED)
        return false;
    if (p.m_vPosition.getDistanceFromSQ(ball->m_vPosition) >= QBXConstants::MAX_CATCH_DISTANCE_RADIUS_OFF_SQ &&
        !p.IsPassTarget(ball->m_vPosition))
        return false;
    // The sound plays before possession is settled, so it is heard even if PlayerGetPossession
    // returns false.
    IMatchSound::Get()->PlayEx(GameRand() % 2 == 0 ? SoundId::CATCH_A : SoundId::CATCH_B);
    return ball->PlayerGetPossession(&p);
}
