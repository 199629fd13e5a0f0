/*
 * Takes a defender through the end of a pass: chasing the ball or a receiver, running to a counter
 * point, then knocking the ball away or taking it. AIDCounterPassActionState keeps that point in
 * the player's m_vActionTarget and hands him to a deflection or an interception, or to
 * AIDCatchState when time runs short. Both counter actions plan their timing in SetUp, then step
 * m_nPhase in UpdateAI, with a timer callback marking the moment of contact. Phase, wait and
 * failure live in the state's single instance, so a new SetUp replaces the values of the player
 * before.
 */
#include "AIDBallStates.h"

#include "AIStateSkeletons.h"
#include "AITimer.h"
#include "match/Ball.h"
#include "match/EvAI.h"
#include "match/GameRand.h"
#include "match/GameplayManager.h"
#include "match/IMatchInput.h"
#include "match/IMatchPresentation.h"
#include "match/IMatchSound.h"
#include "match/Player.h"
#include "app/QBXConstants.h"
#include "match/Team.h"
#include "vdrTypes.h"
#include "match/WarningCodes.h"

using vdr::core::vector3df;

namespace
{
// The computer starts a counter between these two limits. In whole milliseconds that is 383 down
// to 284 left; at 283 the state has already given up.
constexpr float LAST_CHANCE_MS = 283.333f;
constexpr float COMPUTER_WINDOW_MS = 383.333f;
} // namespace

// The difference is not clamped: it turns negative once the elapsed time passes the flight time.
// Without a ball it is 0, which the counter state treats as too late to act.
int32_t RemainingFlightTime()
{
    const Ball* b = AIBaseState::s_pBall;
    return b ? b->m_nFlightTime - b->m_nElapsedTime : 0;
}

// ---------------------------------------------------------------------------
// Catch

QBX_AI_STATE_GET_INSTANCE(AIDCatchState)

void AIDCatchState::UpdateAI(Player& p, const MatchClock&)
{
    if (p.m_pGameplay->m_playState == GameplayManager::PLAY_DEAD) {
        p.InitCmdStack();
        return;
    }
    if (!s_pBall)
        return;
    if (s_pBall->GetState() == Ball::STATE_CARRIED) {
        if (p.IsInTeamWithBallControl())
            SwitchBoth(p, AIOProtectBallCarrierState::GetInstance());
        else
            SwitchBoth(p, AIDStopBallCarrierState::GetInstance());
    }
    const vector3df landing = s_pBall->GetLandingSpot();
    // He gets half of the remaining flight to reach the spot: with 1200 ms left, the test asks for
    // 600 ms.
    const int32_t half = vdr::core::sat_cast<int32_t>(static_cast<float>(RemainingFlightTime()) * 0.5f);
    if (p.IsPointReachableIn(landing, half, -2)) {
        if (!p.IsInField(0)) {
            p.ForceStopMoving();
            return;
        }
        if (p.m_vPosition.getDistanceFromSQ(landing) < 2500.0f)
            return;
    } else {
        // A watched receiver settles the choice; on this branch the landing spot becomes the goal
        // only when there is nobody to watch.
        if (!p.GetPlayerToWatch())
            p.SetPlayerToWatch(p.GetReceiverToWatchInZone(p.m_vPosition, 300.0f));
        if (p.GetPlayerToWatch())
            return;
    }
    if (!p.m_pLandingSpot) {
        const vector3df spot = GeneratedRandomSpotInZone(landing, 300);
        p.SetEstimatedLandingSpot(&spot);
    }
}

void AIDCatchState::Update(Player& p, const MatchClock& clock)
{
    if (p.TryToApplyControllerMovement(clock))
        return;
    vector3df target;
    if (p.m_pLandingSpot)
        target = *p.m_pLandingSpot;
    else if (const Player* w = p.GetPlayerToWatch())
        target = w->m_vPosition;
    else
        return;
    RunThenBrake(p, 4, 0, target, 2500.0f, clock);
}

void AIDCatchState::UpdateDisplacement(Player& p, const MatchClock& clock)
{
    DisplaceWithIdle(p, 2340, 2316, clock);
}

bool AIDCatchState::TryToWarnPlayerOf(Player& p, int code, const MatchClock& clock)
{
    return ChaseOrHandle(p, code, clock);
}

// ---------------------------------------------------------------------------
// Counter pass

QBX_AI_STATE_GET_INSTANCE(AIDCounterPassActionState)

void AIDCounterPassActionState::Engage(Player& player)
{
    player.InitCmdStack();
    player.SwitchAIState(GetInstance());
    player.SwitchState(GetInstance());
}

void AIDCounterPassActionState::ResetForMatch()
{
    AIDefenseState::ResetForMatch();
    m_bTryCounter = false;
    m_bDeflect = false;
}

int32_t AIDCounterPassActionState::GetCPUTryCounterPassPC() const
{
    switch (m_pGameplay->m_difficulty) {
    case 0:
        return QBXConstants::CPU_TRY_COUNTER_PASS_PC_EASY;
    case 1:
        return QBXConstants::CPU_TRY_COUNTER_PASS_PC_MEDIUM;
    default:
        return QBXConstants::CPU_TRY_COUNTER_PASS_PC_HARD;
    }
}

void AIDCounterPassActionState::UpdateAI(Player& p, const MatchClock& clock)
{
    const float r = static_cast<float>(RemainingFlightTime());
    IMatchInput* input = IMatchInput::Get();
    const bool user = p.IsInPlayerTeam();
    // The point the ball reaches 50 ms before it lands; only while some
    // flight is left, so the time never divides by zero.
    if (s_pBall && s_pBall->GetState() == Ball::STATE_PASS && r > 0) {
        const vector3df from = s_pBall->m_vPosition;
        const vector3df to = s_pBall->GetLandingSpot();
        // With 500 ms left, k is 450 / 500 = 0.9, so the target lies nine tenths of the way from
        // the ball's present position to the landing spot.
        const float k = (r - 50.0f) / r;
        p.m_vActionTarget = vector3df(from.X + k * (to.X - from.X), from.Y, from.Z + k * (to.Z - from.Z));
    }
    if (r < LAST_CHANCE_MS) {
        if (user)
            input->SetDefaultStateButtons();
        SwitchBoth(p, AIDCatchState::GetInstance());
        return;
    }
    // The computer rolls once, on its first frame, and the result waits in the shared fields until
    // the window opens. Rolling on each frame would raise the real chance above the set
    // percentage. Four of the five remainders choose the deflection.
    if (p.m_nTimeInState == 0 && !user) {
        m_bTryCounter = GameRand() % 100 < GetCPUTryCounterPassPC();
        m_bDeflect = GameRand() % 5 != 0;
    }
    if (user)
        input->SetButtonVisibility(p.m_action.kind == -1);
    if (!IMatchPresentation::Get()->IsTutorialStepShown()) {
        if (!user) {
            if (m_bTryCounter && r < COMPUTER_WINDOW_MS) {
                if (m_bDeflect)
                    SwitchBoth(p, AIDSimpleDeflectActionState::GetInstance());
                else
                    SwitchBoth(p, AIDSimpleInterceptionActionState::GetInstance());
            }
        } else if (input->IsAPress()) {
            SwitchBoth(p, AIDSimpleDeflectActionState::GetInstance());
            IMatchPresentation::Get()->StartPopupQTE(73, 1500, 26);
            input->SetDefaultStateButtons();
        } else if (input->IsBPress()) {
            SwitchBoth(p, AIDSimpleInterceptionActionState::GetInstance());
            IMatchPresentation::Get()->StartPopupQTE(74, 1500, 27);
            input->SetDefaultStateButtons();
        }
    }
    RunThenBrake(p, 5, 0, p.m_vActionTarget, 2500.0f, clock);
}

void AIDCounterPassActionState::Update(Player& p, const MatchClock& clock)
{
    p.TryToApplyControllerMovement(clock);
}

void AIDCounterPassActionState::UpdateDisplacement(Player& p, const MatchClock& clock)
{
    DisplaceWithIdle(p, 2340, 2315, clock);
}

bool AIDCounterPassActionState::TryToWarnPlayerOf(Player& p, int code, const MatchClock& clock)
{
    // Consumed without a reaction, since he is already playing the pass; AIDefenseState's handler
    // does not get to see them.
    if (code == WARNING_BALL_THROWN || code == WARNING_PASSER_STEPS_UP)
        return true;
    if (HandlePossessionOrWhistle(p, code))
        return true;
    return AIDefenseState::TryToWarnPlayerOf(p, code, clock);
}

// ---------------------------------------------------------------------------
// Simple counter actions

void AIDSimpleActionBase::ResetForMatch()
{
    AIDefenseState::ResetForMatch();
    m_bFailed = false;
    m_nPhase = 0;
    m_nWait = 0;
}

// Plans the attempt backwards from the landing. The counter point is due PASS_COUNTER_DELTA before
// the ball lands, and the action has to start lead ms before that. With 500 ms left, a lead of 133
// leaves a wait of 367 minus the delta.
void AIDSimpleActionBase::SetUp(Player& p, int32_t lead)
{
    const int32_t r = RemainingFlightTime();
    m_nWait = r - QBXConstants::PASS_COUNTER_DELTA - lead;
    p.m_bAISteering = true;
    m_nPhase = 0;
    vector3df to = p.m_vActionTarget - p.m_vPosition;
    const float d = to.getLength();
    // The divisor equals m_nWait + lead, the whole time until the counter point, so the speed is
    // in units per ms. Waits of 33 ms or less take the fixed limit, which keeps the division away
    // from zero.
    float speed = static_cast<float>(m_nWait) > 33.3333f ? d / static_cast<float>(r - QBXConstants::PASS_COUNTER_DELTA)
                                                         : QBXConstants::IGNORED_SPEED_LIMIT;
    // An attempt that comes too late or too early is marked as a miss at once but still plays out:
    // it waits for the maximum delay, and phase 3 then takes the failure branch.
    m_bFailed = m_nWait < 0 || m_nWait > QBXConstants::PASS_COUNTER_MAX_DELAY;
    if (m_bFailed)
        m_nWait = QBXConstants::PASS_COUNTER_MAX_DELAY;
    // For example, 300 units in 200 ms would need 1.5 units per ms. He then runs at 1.1 and the
    // attempt fails, as he cannot arrive in time.
    if (speed > 1.1f) {
        m_bFailed = true;
        speed = 1.1f;
    }
    if (d > 0)
        to /= d;
    p.m_vSpeed = to * speed;
}

void AIDSimpleActionBase::AdvanceWait(Player& p)
{
    if (m_nPhase == 0 && p.m_nTimeInState >= m_nWait)
        m_nPhase = 1;
}

void AIDSimpleActionBase::ResetPressedButtons()
{
    IMatchInput* input = IMatchInput::Get();
    if (!IMatchPresentation::Get()->IsTutorialStepShown() && (input->IsAPress() || input->IsBPress()))
        input->SetDefaultStateButtons();
}

void AIDSimpleActionBase::UpdateDisplacement(Player& p, const MatchClock& clock)
{
    DisplaceWithIdle(p, 2340, 2315, clock);
}

void AIDSimpleActionBase::AIDTor(Player& p)
{
    p.m_bAISteering = false;
}

// Phases: 0 waits, 1 launches, 2 waits for the timer, 3 decides the outcome, 4 is a miss and 5 a
// hit. Phase 5 matches no case, so a successful player starts nothing more from here.
QBX_AI_STATE_GET_INSTANCE(AIDSimpleDeflectActionState)

void AIDSimpleDeflectActionState::UpdateAI(Player& p, const MatchClock&)
{
    if (p.m_nTimeInState == 0)
        SetUp(p, 133);
    AdvanceWait(p);
    switch (m_nPhase) {
    case 1:
        m_nPhase = 2;
        // The 133 ms match the lead given to SetUp, so contact falls at the planned counter time.
        // Change both together.
        AITimer::StartTimer(&p, 133, &AIDSimpleDeflectActionState::DeflectCallback, nullptr);
        p.StartSimpleDeflect(p.m_vSpeed.getLengthSQ() >= QBXConstants::MAX_IDLE_SPEED_SQ ? 1334 : 1331, 10);
        break;
    case 3:
        if (m_bFailed) {
            m_nPhase = 4;
        } else {
            m_nPhase = 5;
            if (s_pBall)
                s_pBall->DeflectBall();
            m_pGameplay->m_passDeflected = true;
        }
        break;
    case 4:
        SwitchBoth(p, AIDStopBallCarrierState::GetInstance());
        break;
    default:
        break;
    }
    ResetPressedButtons();
}

void AIDSimpleDeflectActionState::Update(Player& p, const MatchClock& clock)
{
    p.TryToApplyControllerMovement(clock);
}

bool AIDSimpleDeflectActionState::DeflectCallback(Player*, void*, const MatchClock&)
{
    GetInstance()->m_nPhase = 3;
    return false;
}

bool AIDSimpleDeflectActionState::TryToWarnPlayerOf(Player& p, int code, const MatchClock&)
{
    HandlePossessionOrWhistle(p, code);
    return true;
}

// Here phase 4 is the catch and phase 5 the miss, the reverse of the deflection's numbers. Take
// care when moving code between the two.
QBX_AI_STATE_GET_INSTANCE(AIDSimpleInterceptionActionState)

void AIDSimpleInterceptionActionState::UpdateAI(Player& p, const MatchClock&)
{
    if (p.m_nTimeInState == 0) {
        if (GameRand() & 1)
            SwitchBoth(p, AIDSimpleDeflectActionState::GetInstance());
        if (Player* deflector = AIDQTEDeflectModeState::GetInstance()->m_pDeflector) {
            SwitchBoth(*deflector, AIDCatchState::GetInstance());
            return;
        }
        SetUp(p, QBXConstants::PASS_COUNTER_TIME);
    }
    AdvanceWait(p);
    switch (m_nPhase) {
    case 1: {
        // The height is asked for at the moment CatchCallback is due, so the high or low catch
        // fits where the ball will be then.
        const float h = s_pBall ? s_pBall->GetHeighIn(QBXConstants::PASS_COUNTER_TIME) : 0.0f;
        AITimer::StartTimer(&p, QBXConstants::PASS_COUNTER_TIME, &AIDSimpleInterceptionActionState::CatchCallback,
                            nullptr);
        p.StartSimpleInterception(h > QBXConstants::PASS_COUNTER_HIGH_FLOOR ? 1336 : 1337, 10);
        m_nPhase = 2;
        break;
    }
    case 3:
        if (m_bFailed) {
            VoiceMissedInterception();
            m_nPhase = 5;
            break;
        }
        m_nPhase = 4;
        if (s_pBall && s_pBall->PlayerGetPossession(&p))
            AnnounceInterception(p);
        break;
    case 4:
        SwitchBoth(p, AIORunToGoalState::GetInstance());
        break;
    case 5:
        SwitchBoth(p, AIDStopBallCarrierState::GetInstance());
        break;
    default:
        break;
    }
    ResetPressedButtons();
}

bool AIDSimpleInterceptionActionState::CatchCallback(Player*, void*, const MatchClock&)
{
    GetInstance()->m_nPhase = 3;
    return false;
}

// The timer has to go with him: a late CatchCallback would set phase 3 on the shared instance
// after he left.
void AIDSimpleInterceptionActionState::AIDTor(Player& p)
{
    AIDSimpleActionBase::AIDTor(p);
    AITimer::CancelTimer(&p);
}

bool AIDSimpleInterceptionActionState::TryToWarnPlayerOf(Player& p, int code, const MatchClock&)
{
    // His own catch also changes possession. That warning is consumed untouched, because phase 4
    // makes the switch itself.
    if (code == WARNING_PLAY_OVER || (code == WARNING_POSSESSION_CHANGED && !p.IsBallCarrier()))
        HandlePossessionOrWhistle(p, code);
    return true;
}
