/*
 * Brings the offence back together after the whistle. A player's first tick picks between getting
 * up, celebrating and walking to a point near the team's gathering point, which is worked out once
 * and shared through the single state instance. Later ticks steer him there, let him close in and
 * finally stop him. The pace mode kept on the player links the parts: the AI step sets it,
 * steering passes it on, and displacement keeps his speed inside the matching band.
 */
#include "AIOPlayOverState.h"

#include <cstdint>

#include "AIStateSkeletons.h"
#include "AITimer.h"
#include "match/GameRand.h"
#include "match/GameplayManager.h"
#include "match/Player.h"
#include "app/QBXConstants.h"
#include "vdrTypes.h"

using vdr::core::vector3df;

namespace
{
// A radius of 50 cm, squared, as the run calls compare squared distances.
constexpr float STOP_TOLERANCE_SQ = 2500.0f;

//! A speed in the band from lo to hi at a random share of 0.3 to 0.98.
float DrawSpeed(float lo, float hi)
{
    return lo + (hi - lo) * static_cast<float>(GameRand() % 35 + 15) / 50.0f;
}
} // namespace

QBX_AI_STATE_GET_INSTANCE(AIOPlayOverState)

void AIOPlayOverState::ResetForMatch()
{
    // The instance outlives a match, so the old gathering point has to be dropped here too.
    AIOffenseState::ResetForMatch();
    ResetTeamDestination();
}

// Clearing the flag is what counts: the next player to start his walk then computes a fresh point
// for the whole side.
void AIOPlayOverState::ResetTeamDestination()
{
    m_bDestinationSet = false;
    m_vGathering = vector3df(0, 0, 0);
}

void AIOPlayOverState::SetTeamDestination()
{
    m_vGathering = AIDPlayOverState::TeamDestination(*m_pGameplay, PlayOverSide::Offence);
    m_bDestinationSet = true;
}

void AIOPlayOverState::UpdateAI(Player& p, const MatchClock& clock)
{
    // The order matters: a player on the ground gets up before anything else, and the play maker
    // of a rated play celebrates once the ball is dead. Both return early, so neither gets a
    // walking target on this tick.
    if (p.m_nTimeInState == 0) {
        if (p.NeedToGetUp()) {
            SwitchBoth(p, AIGetUpState::GetInstance());
            return;
        }
        const GameplayManager* g = m_pGameplay;
        if (g->m_playRating != 0 && g->m_pPlayMaker == &p && g->m_playState != GameplayManager::PLAY_LIVE) {
            SwitchBoth(p, AIEmotionState::GetInstance());
            return;
        }
        if (!m_bDestinationSet)
            SetTeamDestination();
        p.m_vSteerPoint = m_vGathering + AIDPlayOverState::GetDispersion(p, m_vGathering);
        p.m_nPlayOverSpeedMode = 2;
        const vector3df target = p.m_vSteerPoint;
        p.SetRunToSQ(2, 0, &target, STOP_TOLERANCE_SQ, clock);
        // Squared distance sets the urgency. Beyond 10 m (1000 * 1000), 80 in 100 take pace 3 at
        // once, while the rest stay at pace 2 with no timer. Between about 2.45 m and 10 m, half
        // of them get a timer for pace 3 after 500 to 999 ms.
        const int32_t q = vdr::core::sat_cast<int32_t>(p.m_vPosition.getDistanceFromSQ(p.m_vSteerPoint));
        if (q > 1000000) {
            if (GameRand() % 100 < 80) {
                p.m_nPlayOverSpeedMode = 3;
                AITimer::StartTimer(&p, static_cast<int32_t>(GameRand() % 500), &AIOPlayOverState::TimerCallBack,
                                    reinterpret_cast<void*>(static_cast<intptr_t>(3)));
            }
        } else if (q > 60000 && GameRand() % 100 < 50) {
            AITimer::StartTimer(&p, 500 + static_cast<int32_t>(GameRand() % 500), &AIOPlayOverState::TimerCallBack,
                                reinterpret_cast<void*>(static_cast<intptr_t>(3)));
        }
    }
    // Checked on later ticks as well, for a player who goes down during the walk.
    if (p.NeedToGetUp())
        SwitchBoth(p, AIGetUpState::GetInstance());
}

bool AIOPlayOverState::TimerCallBack(Player* p, void* data, const MatchClock& clock)
{
    // The same walk-back step as the defence's.
    return p && AIDPlayOverState::TimerCallBack(p, data, clock);
}

void AIOPlayOverState::Update(Player& p, const MatchClock& clock)
{
    if (p.m_nTimeInState == 0)
        return;
    // A steer point over 50 cm from the gathering point is a first leg. When it ends, a new point
    // is drawn 0 to 49 cm away on each axis: offsets 30 and 30 give 1800 and lead to the final
    // leg, but 49 and 49 give 4802, so this branch runs again.
    if (p.m_vSteerPoint.getDistanceFromSQ(m_vGathering) > 2500.0f) {
        const vector3df target = p.m_vSteerPoint;
        if (p.SetRunToSQ(p.m_nPlayOverSpeedMode, 0, &target, STOP_TOLERANCE_SQ, clock)) {
            const float dx = static_cast<float>(GameRand() % 50);
            const float dz = static_cast<float>(GameRand() % 50);
            p.m_vSteerPoint = m_vGathering + vector3df(dx, 0, dz);
            p.m_nPlayOverSpeedMode = 2;
            const vector3df next = p.m_vSteerPoint;
            p.SetRunToSQ(2, 0, &next, STOP_TOLERANCE_SQ, clock);
        }
    } else if (p.m_nPlayOverSpeedMode != 0) {
        const vector3df target = p.m_vSteerPoint;
        // The final leg ends 175 cm out (175 * 175 = 30625), leaving room for team mates heading
        // for the same spot. Pace 0 then keeps both branches from running.
        if (p.SetRunToSQ(p.m_nPlayOverSpeedMode, 0, &target, 30625.0f, clock)) {
            p.m_nPlayOverSpeedMode = 0;
            p.SetRunToSQ(0, 0, &target, STOP_TOLERANCE_SQ, clock);
        }
    }
}

void AIOPlayOverState::UpdateDisplacement(Player& p, const MatchClock& clock)
{
    // A new speed is drawn only when the present one is outside the band of the pace; drawing
    // every tick would make the player jitter. The default case has no lower limit, so slow
    // players are left alone.
    const float s2 = p.GetMotionVector().getLengthSQ();
    float v = -1.0f;
    switch (p.m_nPlayOverSpeedMode) {
    case 4:
        if (s2 < QBXConstants::MAX_JOG_SPEED_SQ || s2 > QBXConstants::MAX_RUN_SPEED_SQ)
            v = DrawSpeed(QBXConstants::MAX_JOG_SPEED, QBXConstants::MAX_RUN_SPEED);
        break;
    case 3:
        if (s2 < QBXConstants::MAX_WALK_SPEED_SQ || s2 > QBXConstants::MAX_JOG_SPEED_SQ)
            v = DrawSpeed(QBXConstants::MAX_WALK_SPEED, QBXConstants::MAX_JOG_SPEED);
        break;
    default:
        if (s2 > QBXConstants::MAX_WALK_SPEED_SQ)
            v = DrawSpeed(QBXConstants::MAX_IDLE_SPEED, QBXConstants::MAX_WALK_SPEED);
        break;
    }
    if (v >= 0) {
        // Only the length changes, not the direction. A zero vector is not normalised and stays
        // zero, so a standing player is not set in motion.
        vector3df d = p.m_vSpeed;
        if (d.getLengthSQ() > 0)
            d.normalize();
        p.m_vSpeed = d * v;
    }
    p.SetDisplacementAnim(p.GetMotionVector().getLengthSQ(), 2315);
    AIBaseState::UpdateDisplacement(p, clock);
}

// Apart from the general rule of the base class, celebrating, getting up and lining up for the
// snap may interrupt the walk.
bool AIOPlayOverState::IsAIStateSwitchable(AIBaseState* next, Player&)
{
    return CanSwitchFromPlayover() || next == AIEmotionState::GetInstance() || next == AIGetUpState::GetInstance() ||
           next == AIOSnapState::GetInstance();
}

bool AIOPlayOverState::IsStateSwitchable(AIBaseState* next, Player& p)
{
    return IsAIStateSwitchable(next, p);
}
