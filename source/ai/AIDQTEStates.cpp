/*
 * Plays the defender's part in a contested pass: an attempt at the catcher, a deflection or an
 * interception. An init function first stores the target, timing and animation in the state's
 * shared object, so the plan must be in place before the player enters. UpdateAI then uses the
 * time in the state as its clock: it sets the approach speed at time 0, steers until the start
 * time and plays the action once. UpdateDisplacement follows the same started flag, and from then
 * on he can't be steered. Animation callbacks and the whistle close the matching phase of the
 * contact manager, and AIDTor makes him steerable again.
 */
#include "AIDQTEStates.h"

#include <climits>
#include <cmath>

#include "AIStateSkeletons.h"
#include "AITimer.h"
#include "match/Ball.h"
#include "CatchingActionTables.h"
#include "match/EvAI.h"
#include "match/GameRand.h"
#include "match/GameplayManager.h"
#include "match/IMatchInput.h"
#include "match/IMatchPresentation.h"
#include "match/IMatchSound.h"
#include "match/IPlayerModel.h"
#include "match/Player.h"
#include "app/QBXConstants.h"
#include "match/Tackle.h"
#include "match/Team.h"
#include "vdrTypes.h"
#include "match/WarningCodes.h"

using vdr::core::vector3df;
using namespace CatchingActionTables;

namespace
{
int32_t ms(float v)
{
    return vdr::core::sat_cast<int32_t>(v);
}

// Degrees from the +z axis towards +x, in 0 to 360 with 360 left out: (-1, 0, 0) gives -90 and so
// 270. The last test catches a tiny negative angle that rounds to exactly 360 when 360 is added.
float headingOf(const vector3df& v)
{
    float a = std::atan2(v.X, v.Z) * 57.29578f;
    if (a < 0)
        a += 360.0f;
    return a >= 360.0f ? 0.0f : a;
}

//! The ball tracks the carrier's forward progress from its current z, once.
void startProgressTracking()
{
    if (Ball* b = AIBaseState::s_pBall)
        b->TrackForwardProgress();
}

// Accepts a null model, which the interception's AIDTor relies on.
void clearPriorities(IPlayerModel* model)
{
    if (model)
        model->ClearPriorityWindow();
}

//! A quick-time state is left: free again and steerable.
void release(Player& p)
{
    p.m_bNoPushAside = false;
    p.m_action.bSteerable = true;
}
} // namespace

// ---------------------------------------------------------------------------
// Shared approach

void AIDQTEStateBase::ResetForMatch()
{
    AIDefenseState::ResetForMatch();
    m_bStarted = false;
}

// Sets one constant velocity that brings him to the edge of the reach when the action starts, T
// after entry. From 500 cm away with a radius of 120 and T = 1000, 380 cm remain and the speed is
// 0.38. Without moveBack, a man already inside the radius gets no speed.
void AIDQTEStateBase::Approach(Player& p, const vector3df& target, float radius, int32_t T, bool moveBack)
{
    p.m_bNoPushAside = true;
    vector3df d(target.X - p.m_vPosition.X, 0, target.Z - p.m_vPosition.Z);
    const float len = d.getLength();
    const vector3df unit = len > 0 ? d / len : vector3df();
    vector3df v;
    // The unit vector points at the target, so subtracting it moves him away: at 100 cm with a
    // radius of 150 he is set back 50 cm. At a distance of exactly 0 there is no direction to step
    // back in, hence the last test.
    if (moveBack && len < radius && len > 0) {
        // Already inside the reach: straight back to exactly the reach.
        p.m_vPosition -= unit * (radius - len);
        if (p.m_pModel)
            p.m_pModel->SetNodePosition(p.m_vPosition);
        v = vector3df(target.X - p.m_vPosition.X, 0, target.Z - p.m_vPosition.Z);
        if (T != 0)
            v /= static_cast<float>(T);
    } else if (T != 0) {
        const float remaining = len > radius ? len - radius : 0.0f;
        v = unit * (remaining / static_cast<float>(T));
    }
    // T = 0 (the action starts in this very frame): no approach speed.
    if (T == 0)
        v = vector3df();
    // A slow approach is lifted to 5 per cent above the idle limit, so that its speed does not
    // count as idle. A speed of zero stays zero.
    const float s2 = v.getLengthSQ();
    if (s2 > 0 && s2 < QBXConstants::MAX_IDLE_SPEED_SQ)
        v.setLength(QBXConstants::MAX_IDLE_SPEED * 1.05f);
    v.Y = 0;
    p.m_vSpeed = v;
    // Without speed he turns to the target itself, so he still faces it when the action starts at
    // once. If he stands on the target, the heading is left as it was.
    const vector3df facing = (v.X != 0 || v.Z != 0) ? v : d;
    if (facing.X != 0 || facing.Z != 0) {
        p.m_fHeading = headingOf(facing);
        if (p.m_pModel)
            p.m_pModel->SetNodeRotation(vector3df(0, p.m_fHeading, 0));
    }
}

// Clears the model's priority window before asking for the action at priority 90, far above the 1
// that the idle in ApproachDisplacement asks for. Returns false without a model, otherwise the
// answer of SetAnim.
bool AIDQTEStateBase::PlayAction(Player& p, int32_t anim)
{
    if (!p.m_pModel)
        return false;
    clearPriorities(p.m_pModel);
    return p.m_pModel->SetAnim(AnimRequest(anim).Priority(90).RootMotion(true).BlendMs(100));
}

void AIDQTEStateBase::ApproachDisplacement(Player& p, bool locomotion, const MatchClock& clock)
{
    // Speed and position are copied before the base class moves him: the position shows whether he
    // moved, and the animation is chosen by the speed he had at the start of the frame.
    const vector3df speed = p.m_vSpeed;
    const vector3df before = p.m_vPosition;
    const bool engaged = p.m_nFightIndex >= 0 || p.IsInTackleMode();
    AIBaseState::UpdateDisplacement(p, clock);
    // The squared step is cut to a whole number, so a very small one counts as standing: 0.5 cm
    // gives 0.25 and then 0, while 2 cm gives 4.
    const bool moved = vdr::core::sat_cast<int64_t>(before.getDistanceFromSQ(p.m_vPosition)) != 0;
    if (moved) {
        if (locomotion)
            p.SetDisplacementAnim(speed.getLengthSQ(), engaged ? 2340 : 2316);
    } else if (p.m_pModel) {
        p.m_pModel->SetAnim(AnimRequest(2316).Priority(1).Loop(true).BlendMs(100));
    }
}

// ---------------------------------------------------------------------------
// Catching

QBX_AI_STATE_GET_INSTANCE(AIDQTECatchingModeState)

void AIDQTECatchingModeState::ResetForMatch()
{
    AIDQTEStateBase::ResetForMatch();
    m_vTarget = vector3df();
    m_fRadius = 0;
    m_nHitTime = 0;
    m_nHitAnim = 0;
}

void AIDQTECatchingModeState::DBG_InitCatchingInfo(const vector3df& point, const __catchingActionStruct& action,
                                                   int32_t passTime)
{
    AIDQTECatchingModeState* s = GetInstance();
    const CatchingActionData& row = RowOf(action);
    const int32_t branch = action.shortBranch ? row.shortFrame : row.longFrame;
    s->m_vTarget = point;
    s->m_fRadius = 120.0f;
    // Moves the pass time by the frames between the catch and the branch, then starts 133.3332 ms
    // earlier. With a pass time of 1000, a branch at frame 20 and the catch at frame 12, this is
    // 1000 + 8 x FRAME_MS - 133.3332.
    s->m_nHitTime =
        ms(static_cast<float>(passTime) + static_cast<float>(branch - row.catchFrame) * FRAME_MS - 133.3332f);
    s->m_nHitAnim = 1280;
}

void AIDQTECatchingModeState::DBG_InitCatchingMissInfo(const vector3df& point, const __catchingActionStruct& action,
                                                       int32_t passTime)
{
    AIDQTECatchingModeState* s = GetInstance();
    const CatchingActionData& row = RowOf(action);
    s->m_vTarget = point;
    s->m_fRadius = 175.0f;
    // A miss is timed from the short branch whatever the action says, and starts 300 ms ahead of
    // it.
    s->m_nHitTime =
        ms(static_cast<float>(passTime) + static_cast<float>(row.shortFrame - row.catchFrame) * FRAME_MS - 300.0f);
    s->m_nHitAnim = 5;
}

void AIDQTECatchingModeState::UpdateAI(Player& p, const MatchClock& clock)
{
    if (p.m_nTimeInState == 0)
        Approach(p, m_vTarget, m_fRadius, m_nHitTime, false);
    if (p.m_nTimeInState < m_nHitTime) {
        const float tol = m_fRadius * m_fRadius;
        if (p.SetRunToSQ(-1, 0, &m_vTarget, tol, clock))
            p.SetRunToSQ(1, 0, &m_vTarget, tol, clock);
    } else if (!m_bStarted) {
        // Set together with the start, so later updates neither replay the animation nor attach
        // the callback again.
        m_bStarted = true;
        PlayAction(p, m_nHitAnim);
        if (p.m_pModel)
            p.m_pModel->Attach(&AIDQTECatchingModeState::AnimCallback, &p);
    }
}

// The end of the animation changes nothing here; within this state only a warning calls
// EndCatching.
bool AIDQTECatchingModeState::AnimCallback(IPlayerModel*, int32_t, bool, void*)
{
    return false;
}

void AIDQTECatchingModeState::UpdateDisplacement(Player& p, const MatchClock& clock)
{
    if (m_bStarted) {
        p.m_action.bSteerable = false;
        AIBaseState::UpdateDisplacement(p, clock);
        return;
    }
    ApproachDisplacement(p, true, clock);
}

void AIDQTECatchingModeState::AIDTor(Player& p)
{
    m_bStarted = false;
    release(p);
}

bool AIDQTECatchingModeState::TryToWarnPlayerOf(Player& p, int code, const MatchClock&)
{
    Tackle* t = Tackle::GetInstance();
    // A change of possession ends the catching phase as the whistle does, while the deflection and
    // interception states act on the whistle alone. The phase is tested so that a contact in
    // another phase is left alone. Other codes are swallowed by the true result.
    if (code == WARNING_POSSESSION_CHANGED || code == WARNING_PLAY_OVER) {
        if (t->GetPhase() == Tackle::PHASE_CATCHING)
            t->EndCatching();
        HandlePossessionOrWhistle(p, code);
    }
    return true;
}

// ---------------------------------------------------------------------------
// Deflection

QBX_AI_STATE_GET_INSTANCE(AIDQTEDeflectModeState)

void AIDQTEDeflectModeState::ResetForMatch()
{
    AIDQTEStateBase::ResetForMatch();
    m_vTarget = vector3df();
    m_fReach = 0;
    m_nAnimStart = 0;
    m_nDeflectTime = 0;
    m_nDeflectAnim = 0;
    m_vDeflectVelocity = vector3df();
    m_pDeflector = nullptr;
}

void AIDQTEDeflectModeState::DBG_InitDeflectInfo(const vector3df& point, const __catchingActionStruct& action,
                                                 int32_t passTime)
{
    AIDQTEDeflectModeState* s = GetInstance();
    const CatchingActionData& row = RowOf(action);
    s->m_nDeflectTime = passTime;
    s->m_fReach = row.reach;
    // Starts the animation early by the frames it needs to reach its catch frame, so that this
    // frame falls on the pass time.
    s->m_nAnimStart = ms(static_cast<float>(passTime) - static_cast<float>(row.catchFrame) * FRAME_MS);
    s->m_vTarget = point;
    s->m_nDeflectAnim = ActionAnim(action.side, RowIndex(action));
    // Each component is one of eight steps of 0.1: a remainder of 0 gives -0.4 and 7 gives 0.3.
    // Drawing into an array first fixes the order x, y, z, which C++ would leave open for three
    // calls in the constructor's arguments.
    float c[3];
    for (float& x : c)
        x = static_cast<float>(GameRand() % 8) * 0.1f - 0.4f;
    s->m_vDeflectVelocity = vector3df(c[0], c[1], c[2]);
}

void AIDQTEDeflectModeState::UpdateAI(Player& p, const MatchClock& clock)
{
    IMatchInput* input = IMatchInput::Get();
    const bool first = p.m_nTimeInState == 0;
    if (first) {
        m_pDeflector = &p;
        // Only the deflection allows the step back: a man who starts inside the reach is set back
        // to its edge.
        Approach(p, m_vTarget, m_fReach, m_nAnimStart, true);
    }
    if (p.m_nTimeInState < m_nAnimStart) {
        const float tol = m_fReach * m_fReach;
        if (p.SetRunToSQ(-1, 0, &m_vTarget, tol, clock))
            p.SetRunToSQ(1, 0, &m_vTarget, tol, clock);
    } else if (!m_bStarted) {
        input->SetDefaultStateButtons();
        m_bStarted = true;
        PlayAction(p, m_nDeflectAnim);
        if (p.m_pModel)
            p.m_pModel->Attach(&AIDQTEDeflectModeState::AnimCallback, &p);
    } else if (p.m_nTimeInState >= m_nDeflectTime) {
        if (s_pBall)
            s_pBall->DeflectBall(m_vDeflectVelocity);
        m_pGameplay->m_passDeflected = true;
    }
    if (!IMatchPresentation::Get()->IsTutorialStepShown() && (input->IsAPress() || input->IsBPress()))
        input->SetDefaultStateButtons();
}

bool AIDQTEDeflectModeState::AnimCallback(IPlayerModel*, int32_t, bool, void*)
{
    Tackle* t = Tackle::GetInstance();
    // The whistle may have closed the phase already, so it is ended only while it is still the
    // deflection.
    if (t->GetPhase() == Tackle::PHASE_DEFLECTION)
        t->EndPassDeflect();
    return false;
}

void AIDQTEDeflectModeState::UpdateDisplacement(Player& p, const MatchClock& clock)
{
    if (m_bStarted) {
        p.m_action.bSteerable = false;
        AIBaseState::UpdateDisplacement(p, clock);
        return;
    }
    ApproachDisplacement(p, true, clock);
}

void AIDQTEDeflectModeState::AIDTor(Player& p)
{
    m_pDeflector = nullptr;
    if (p.m_pModel)
        p.m_pModel->Detach(&AIDQTEDeflectModeState::AnimCallback);
    m_bStarted = false;
    release(p);
}

bool AIDQTEDeflectModeState::TryToWarnPlayerOf(Player& p, int code, const MatchClock&)
{
    if (code == WARNING_PLAY_OVER) {
        Tackle* t = Tackle::GetInstance();
        if (t->GetPhase() == Tackle::PHASE_DEFLECTION)
            t->EndPassDeflect();
        HandlePossessionOrWhistle(p, code);
    }
    return true;
}

// ---------------------------------------------------------------------------
// Interception

int32_t AIDQTEInterceptionModeState::s_nCatchTime = 0;

QBX_AI_STATE_GET_INSTANCE(AIDQTEInterceptionModeState)

void AIDQTEInterceptionModeState::ResetForMatch()
{
    AIDQTEStateBase::ResetForMatch();
    m_vCatchPoint = vector3df();
    m_fReach = 0;
    m_nAnimStart = 0;
    m_nCatchAnim = 0;
    m_nBranchDelay = 0;
    m_nBranchAnim = -1;
    m_nCatchFrame = 0;
    m_bSwitchable = false;
    s_nCatchTime = 0;
}

void AIDQTEInterceptionModeState::DBG_InitInterceptionInfo(const vector3df& point, const __catchingActionStruct& action,
                                                           int32_t passTime)
{
    AIDQTEInterceptionModeState* s = GetInstance();
    const CatchingActionData& row = RowOf(action);
    s->m_nCatchFrame = row.catchFrame;
    s->m_nAnimStart = ms(static_cast<float>(passTime) - static_cast<float>(row.catchFrame) * FRAME_MS);
    s->m_nBranchDelay = ms(static_cast<float>(action.branchFrames) * FRAME_MS);
    s->m_vCatchPoint = point;
    s->m_fReach = row.reach;
    s->m_nCatchAnim = ActionAnim(action.side, RowIndex(action));
    // Without a branch the old animation number stays in place. It is not read then, because a
    // delay of 0 keeps UpdateAI from starting the timer.
    if (action.branchFrames != 0)
        s->m_nBranchAnim = BranchAnim(action);
}

void AIDQTEInterceptionModeState::UpdateAI(Player& p, const MatchClock& clock)
{
    // Decides the catch once: setting the time to INT_MAX keeps this test false afterwards.
    // m_bStarted has to be tested too, since until the action starts s_nCatchTime can still hold
    // the value of an earlier interception.
    if (m_bStarted && p.m_nTimeInState > s_nCatchTime) {
        s_nCatchTime = INT_MAX;
        if (!s_pBall || !s_pBall->PlayerGetPossession(&p)) {
            VoiceMissedInterception();
            SwitchBoth(p, AIOPlayOverState::GetInstance());
            if (p.m_pModel)
                p.m_pModel->Detach(&AIDQTEInterceptionModeState::AnimCallback);
        } else {
            AnnounceInterception(p);
        }
    }
    if (p.m_nTimeInState == 0) {
        // From here until AnimCallback sets it, he can leave only for one of the two play-over
        // states.
        m_bSwitchable = false;
        Approach(p, m_vCatchPoint, m_fReach, m_nAnimStart, false);
    }
    if (p.m_nTimeInState < m_nAnimStart) {
        if (p.SetRunToSQ(-1, 0, &m_vCatchPoint, 2500.0f, clock))
            p.SetRunToSQ(1, 0, &m_vCatchPoint, 2500.0f, clock);
    } else if (!m_bStarted) {
        m_bStarted = true;
        // Adds back the frames taken off in the init function, so the catch is tried at about the
        // pass time: a start of 1000 - 10 x FRAME_MS plus 10 frames is 1000 again, apart from
        // rounding.
        s_nCatchTime = m_nAnimStart + ms(static_cast<float>(m_nCatchFrame) * FRAME_MS);
        PlayAction(p, m_nCatchAnim);
        // Without a branch the callback gets the player and sends him running when the catch
        // animation ends. With one, a timer first swaps in the second animation, and the ball's
        // progress is tracked from now on.
        if (m_nBranchDelay == 0) {
            if (p.m_pModel)
                p.m_pModel->Attach(&AIDQTEInterceptionModeState::AnimCallback, &p);
        } else {
            AITimer::StartTimer(&p, m_nBranchDelay, &AIDQTEInterceptionModeState::TimerCallback, nullptr);
            startProgressTracking();
        }
    }
}

bool AIDQTEInterceptionModeState::TimerCallback(Player* p, void*, const MatchClock&)
{
    IPlayerModel* model = p->m_pModel;
    if (!model)
        return false;
    model->SetNoBlend(true);
    PlayAction(*p, GetInstance()->m_nBranchAnim);
    // The null user data tells AnimCallback that this is the branch, after which the carrier is
    // down instead of running on.
    model->Attach(&AIDQTEInterceptionModeState::AnimCallback, nullptr);
    return false;
}

bool AIDQTEInterceptionModeState::AnimCallback(IPlayerModel* model, int32_t, bool, void* userData)
{
    // Must be set before SwitchBoth, or IsAIStateSwitchable would refuse the run to the goal.
    GetInstance()->m_bSwitchable = true;
    Tackle::GetInstance()->EndPassInterference();
    if (auto* p = static_cast<Player*>(userData)) {
        clearPriorities(model);
        SwitchBoth(*p, AIORunToGoalState::GetInstance());
    } else if (s_pBall) {
        s_pBall->m_bCarrierDown = true;
        startProgressTracking();
    }
    return false;
}

void AIDQTEInterceptionModeState::UpdateDisplacement(Player& p, const MatchClock& clock)
{
    if (m_bStarted) {
        p.m_action.bSteerable = false;
        AIBaseState::UpdateDisplacement(p, clock);
        return;
    }
    ApproachDisplacement(p, false, clock);
}

void AIDQTEInterceptionModeState::AIDTor(Player& p)
{
    if (m_bStarted) {
        m_bStarted = false;
        if (p.m_pModel)
            p.m_pModel->SetNoBlend(true);
    }
    clearPriorities(p.m_pModel);
    if (p.m_pModel)
        p.m_pModel->Detach(&AIDQTEInterceptionModeState::AnimCallback);
    // A timer left running would start the branch animation after he has left this state.
    AITimer::CancelTimer(&p);
    Tackle::GetInstance()->EndPassInterference();
    release(p);
}

bool AIDQTEInterceptionModeState::IsAIStateSwitchable(AIBaseState* next, Player&)
{
    // The side without the ball is handed the defence's play-over state for
    // the offence's: a failed catch leaves either way.
    return next == AIOPlayOverState::GetInstance() || next == AIDPlayOverState::GetInstance() || m_bSwitchable;
}

bool AIDQTEInterceptionModeState::IsStateSwitchable(AIBaseState* next, Player& p)
{
    // Both switch tests share one rule, so that SwitchBoth is not allowed one half of the change
    // and refused the other.
    return IsAIStateSwitchable(next, p);
}

bool AIDQTEInterceptionModeState::TryToWarnPlayerOf(Player& p, int code, const MatchClock&)
{
    if (code == WARNING_PLAY_OVER) {
        Tackle* t = Tackle::GetInstance();
        if (t->GetPhase() == Tackle::PHASE_INTERFERENCE)
            t->EndPassInterference();
        HandlePossessionOrWhistle(p, code);
    }
    return true;
}
