/*
 * Plays out a pass that has already been decided, for the receiver who catches or drops it and for
 * the player in a deflection or interference. An init call first stores the point, the animation
 * and its start time in the single state instance; the player then runs to the point, waits, and
 * starts the animation early enough for its contact frame to meet the ball. Possession is taken by
 * a time check in the catching state, while timers and animation callbacks bring on the hit and
 * the ending. The destructor hooks undo the player flags, timers and callbacks, whichever way the
 * state is left.
 */
#include "AIOQTEStates.h"

#include <climits>

#include "AIDQTEStates.h"
#include "AIStateSkeletons.h"
#include "AITimer.h"
#include "match/Ball.h"
#include "CatchingActionTables.h"
#include "match/EvAI.h"
#include "match/GameRand.h"
#include "match/GameplayManager.h"
#include "match/IMatchInput.h"
#include "match/IMatchSound.h"
#include "match/IPlayerModel.h"
#include "match/Player.h"
#include "match/Tackle.h"
#include "match/Team.h"
#include "vdrTypes.h"
#include "app/QBXConstants.h"
#include "Audio/SoundIds.h"
#include "match/WarningCodes.h"

using vdr::core::vector3df;
using namespace CatchingActionTables;

namespace
{
constexpr float LONG_CATCH_YARDS = 20.0f;

// Converts animation frames to milliseconds, the unit of the state clock and the timers.
int32_t frames(int32_t count)
{
    return vdr::core::sat_cast<int32_t>(static_cast<float>(count) * FRAME_MS);
}

void clearPriorities(IPlayerModel* model)
{
    if (model)
        model->ClearPriorityWindow();
}

//! The action animation at priority 90, the priorities cleared first so that
//! it normally gets through; a refusal is not retried.
void playAction(Player& p, int32_t anim)
{
    if (!p.m_pModel)
        return;
    clearPriorities(p.m_pModel);
    p.m_pModel->SetAnim(AnimRequest(anim).Priority(90).RootMotion(true).BlendMs(100));
}

//! The approach: a start at or before this frame has no run phase, so no
//! approach speed (the player only turns to the point).
void approach(Player& p, const vector3df& point, float reach, int32_t animStart)
{
    AIDQTEStateBase::Approach(p, point, reach, animStart > 0 ? animStart : 0, false);
}

//! Before the action the receiver waits for the ball on 2316 once he stands
//! still; once it plays, its root motion moves him.
void actionDisplacement(AIBaseState& state, Player& p, bool started, const MatchClock& clock)
{
    // Steering is off while root motion moves the player; AIDTor turns it on again.
    if (started) {
        p.m_action.bSteerable = false;
        state.AIBaseState::UpdateDisplacement(p, clock);
        return;
    }
    const vector3df before = p.m_vPosition;
    // The explicit AIBaseState:: bypasses virtual dispatch. A plain call would reach the override
    // that called this helper and recurse without end.
    state.AIBaseState::UpdateDisplacement(p, clock);
    // The cast drops fractions, so a tiny step counts as standing: 0.5 cm gives 0.25, which
    // becomes 0.
    if (vdr::core::sat_cast<int64_t>(before.getDistanceFromSQ(p.m_vPosition)) == 0 && p.m_pModel)
        p.m_pModel->SetAnim(AnimRequest(2316).Priority(1).Loop(true).BlendMs(100));
}

//! The ball starts tracking the carrier's forward progress from its z, once.
void trackProgress(Ball* ball)
{
    if (ball)
        ball->TrackForwardProgress();
}
} // namespace

// ---------------------------------------------------------------------------
// Catching

int32_t AIOQTECatchingModeState::s_catchTime = INT_MAX;

QBX_AI_STATE_GET_INSTANCE(AIOQTECatchingModeState)

void AIOQTECatchingModeState::ResetForMatch()
{
    AIOffenseState::ResetForMatch();
    m_action = __catchingActionStruct();
    m_vCatchPoint = vector3df();
    m_fReach = 0;
    m_nAnimStart = 0;
    m_nCatchAnim = -1;
    m_nBranchDelay = 0;
    m_nBranchAnim = -1;
    m_nCatchFrame = 0;
    m_bDropped = false;
    m_pReceiver = nullptr;
    m_bDone = false;
    m_bStarted = false;
    // INT_MAX stands for no catch due, since the time in state can't exceed it.
    s_catchTime = INT_MAX;
}

// Has to run before the receiver's first tick, which reads these values. The start time counts
// back from the ball's arrival: if a frame lasted 40 ms, a 2000 ms pass with catch frame 20 would
// start the animation at 1200 ms. A short pass can make it negative, and the animation then starts
// on the first tick.
void AIOQTECatchingModeState::DBG_InitCatchingInfo(const vector3df& point, const __catchingActionStruct& action,
                                                   int32_t passTime, bool dropped)
{
    AIOQTECatchingModeState* s = GetInstance();
    const CatchingActionData& row = RowOf(action);
    s->m_action = action;
    s->m_vCatchPoint = point;
    s->m_fReach = row.reach;
    s->m_nCatchFrame = row.catchFrame;
    s->m_nAnimStart = vdr::core::sat_cast<int32_t>(static_cast<float>(passTime) - row.catchFrame * FRAME_MS);
    s->m_nCatchAnim = ActionAnim(action.side, RowIndex(action));
    s->m_nBranchDelay = frames(action.branchFrames);
    // Without a branch the previous animation number stays, but UpdateAI starts the timer that
    // uses it only for a non-zero delay.
    if (action.branchFrames != 0)
        s->m_nBranchAnim = BranchAnim(action);
    s->m_bDropped = dropped;
}

// Runs when the catch frame has passed. False means that possession failed and a switch was
// requested, so UpdateAI must do nothing more this tick. A planned drop returns true without
// touching the ball, and the animation plays on.
bool AIOQTECatchingModeState::Catch(Player& p)
{
    // Disarmed first, so that the catch is tried once and not on each later tick.
    s_catchTime = INT_MAX;
    IMatchInput::Get()->SetDefaultStateButtons();
    if (m_bDropped)
        return true;
    if (!s_pBall || !s_pBall->PlayerGetPossession(&p)) {
        SwitchBoth(p, p.IsInTeamWithBallControl() ? static_cast<AIBaseState*>(AIOPlayOverState::GetInstance())
                                                  : static_cast<AIBaseState*>(AIDStopBallCarrierState::GetInstance()));
        // Otherwise the end of the catch animation could still call back and send him on as a ball
        // carrier.
        if (p.m_pModel)
            p.m_pModel->Detach(&AIOQTECatchingModeState::AnimCallback);
        return false;
    }
    IMatchSound* sound = IMatchSound::Get();
    sound->PlayEx(GameRand() % 2 == 0 ? SoundId::CATCH_A : SoundId::CATCH_B);
    const int crowd = GameRand() % 15;
    if (crowd < 4)
        sound->PlayEx(SoundId::CATCH_CROWD_SOUNDS[crowd]);
    const Team* team = p.GetMyTeam();
    const float line = s_pScrimmageLine ? s_pScrimmageLine->Z : m_pGameplay->m_scrimmageLine.Z;
    // Multiplying by the team's direction makes gains positive both ways. With direction -1, a
    // line at 3000 and a catch at 900, the -2100 cm become about 23 yards, enough for the
    // long-catch reaction.
    const float yards = (p.m_vPosition.Z - line) * QBXConstants::CM_TO_YARDS * (team ? team->GetDirection() : 1.0f);
    if (yards > LONG_CATCH_YARDS) {
        // The crowd sides with the team in slot 0 and boos a long catch by the other.
        const bool home = team && team == m_pGameplay->m_sides[0].team;
        if (home)
            sound->PlayEx(SoundId::HOME_CHEERS[GameRand() % 4]);
        else
            sound->PlayEx(GameRand() % 2 == 0 ? SoundId::CROWD_BOO_A : SoundId::CROWD_BOO_B);
    }
    EvAI::Raise(EvAI::CAUGHT, &p);
    // A branch means that a hit will follow, so forward progress is tracked from the catch on.
    if (m_nBranchDelay != 0)
        trackProgress(s_pBall);
    Team::s_warningList.push_back(WARNING_NEW_CARRIER);
    return true;
}

void AIOQTECatchingModeState::UpdateAI(Player& p, const MatchClock& clock)
{
    // The started flag is needed besides the time: AIDTor clears the flag but leaves s_catchTime,
    // so a time left by an interrupted stay can't set off a catch in the next one.
    if (m_bStarted && p.m_nTimeInState > s_catchTime && !Catch(p))
        return;
    if (p.m_nTimeInState == 0) {
        p.m_bNoTurnControl = true;
        m_pReceiver = &p;
        m_bStarted = false;
        m_bDone = false;
        approach(p, m_vCatchPoint, m_fReach, m_nAnimStart);
    }
    // Until the animation is due he runs to the point and brakes within 50 cm of it.
    if (p.m_nTimeInState < m_nAnimStart) {
        RunThenBrake(p, -1, 0, m_vCatchPoint, 2500.0f, clock);
        return;
    }
    if (!m_bStarted) {
        m_bStarted = true;
        s_catchTime = m_nAnimStart + frames(m_nCatchFrame);
        playAction(p, m_nCatchAnim);
        // A clean catch attaches the end callback now, with the player as user data. With a
        // branch, the timer first swaps in the hit animation and attaches the callback itself.
        if (m_nBranchDelay == 0) {
            if (p.m_pModel)
                p.m_pModel->Attach(&AIOQTECatchingModeState::AnimCallback, &p);
        } else {
            AITimer::StartTimer(&p, m_nBranchDelay, &AIOQTECatchingModeState::TimerCallback, nullptr);
        }
    }
    // Reached after a hit: AnimCallback marks the carrier down without switching him, and the next
    // tick moves him on from here.
    if (m_bDone)
        SwitchBoth(p, AIOPlayOverState::GetInstance());
}

bool AIOQTECatchingModeState::TimerCallback(Player* p, void*, const MatchClock&)
{
    if (!p || !p->m_pModel)
        return false;
    IMatchSound::Get()->PlayEx(SoundId::HIT_SOUNDS[GameRand() % 6]);
    p->m_pModel->SetNoBlend(true);
    playAction(*p, GetInstance()->m_nBranchAnim);
    // The null user data tells AnimCallback that the hit has ended and not a clean catch.
    p->m_pModel->Attach(&AIOQTECatchingModeState::AnimCallback, nullptr);
    return false;
}

bool AIOQTECatchingModeState::AnimCallback(IPlayerModel* model, int32_t, bool, void* userData)
{
    AIOQTECatchingModeState* s = GetInstance();
    // Set before the switches below, because until then the switch checks of this state admit
    // nothing but the play-over state, and a successful receiver has to go on to running.
    s->m_bDone = true;
    Tackle::GetInstance()->EndCatching();
    Ball* ball = s_pBall;
    if (s->m_bDropped) {
        // The end of the catch is raised only for a loose ball; if somebody holds it, the event is
        // left out.
        if (ball && !ball->GetHolder())
            EvAI::Raise(EvAI::CATCH_OVER, s->m_pReceiver);
        if (s->m_pReceiver)
            SwitchBoth(*s->m_pReceiver, AIOPlayOverState::GetInstance());
    } else if (!userData) {
        // The end of the hit: the carrier goes down where he is.
        if (ball && ball->GetHolder() && ball->GetHolder()->IsInCatchingState()) {
            ball->m_bCarrierDown = true;
            trackProgress(ball);
        }
    } else {
        clearPriorities(model);
        Player* p = static_cast<Player*>(userData);
        // The play can end during the animation, and then there is no run to start.
        const bool live = s->m_pGameplay->m_playState == GameplayManager::PLAY_LIVE;
        SwitchBoth(*p, live ? static_cast<AIBaseState*>(AIORunToGoalState::GetInstance())
                            : static_cast<AIBaseState*>(AIOPlayOverState::GetInstance()));
    }
    return false;
}

void AIOQTECatchingModeState::UpdateDisplacement(Player& p, const MatchClock& clock)
{
    actionDisplacement(*this, p, m_bStarted, clock);
}

// Cleans up after a normal end and an interruption alike. Cancelling the timer keeps a pending hit
// from playing in a later state, and clearing the priorities keeps the priority 90 action from
// holding off the next animations. m_bStarted must be read before it is reset.
void AIOQTECatchingModeState::AIDTor(Player& p)
{
    if (m_bStarted && p.m_pModel)
        p.m_pModel->SetNoBlend(true);
    clearPriorities(p.m_pModel);
    if (p.m_pModel)
        p.m_pModel->Detach(&AIOQTECatchingModeState::AnimCallback);
    m_bStarted = false;
    AITimer::CancelTimer(&p);
    Tackle::GetInstance()->EndCatching();
    p.m_bNoPushAside = false;
    p.m_bNoTurnControl = false;
    p.m_action.bSteerable = true;
}

bool AIOQTECatchingModeState::IsAIStateSwitchable(AIBaseState* next, Player&)
{
    return next == AIOPlayOverState::GetInstance() || m_bDone;
}

bool AIOQTECatchingModeState::IsStateSwitchable(AIBaseState* next, Player&)
{
    return next == AIOPlayOverState::GetInstance() || m_bDone;
}

// Both codes end the catching phase, if it is running, and empty the command stack. Only a change
// of possession asks for a new state here; after the whistle the animation plays out and its
// callback chooses the next one.
bool AIOQTECatchingModeState::TryToWarnPlayerOf(Player& p, int code, const MatchClock&)
{
    Tackle* t = Tackle::GetInstance();
    if (code == WARNING_POSSESSION_CHANGED || code == WARNING_PLAY_OVER) {
        if (t->GetPhase() == Tackle::PHASE_CATCHING)
            t->EndCatching();
        p.InitCmdStack();
        if (code == WARNING_POSSESSION_CHANGED)
            SwitchBoth(p, AIDStopBallCarrierState::GetInstance());
    }
    return true;
}

// ---------------------------------------------------------------------------
// Deflection and interference

QBX_AI_STATE_GET_INSTANCE(AIOQTEDeflectModeState)

void AIOQTEDeflectModeState::ResetForMatch()
{
    AIOffenseState::ResetForMatch();
    m_action = __catchingActionStruct();
    m_vContactPoint = vector3df();
    m_fReach = 0;
    m_nAnimStart = 0;
    m_nReachAnim = -1;
    m_nCatchFrame = 0;
    m_bStarted = false;
}

// The same count back from the ball's arrival as for a catch, but with no drop or branch to store,
// as this action has one animation.
void AIOQTEDeflectModeState::DBG_InitDeflectInfo(const vector3df& point, const __catchingActionStruct& action,
                                                 int32_t passTime)
{
    AIOQTEDeflectModeState* s = GetInstance();
    const CatchingActionData& row = RowOf(action);
    s->m_action = action;
    s->m_vContactPoint = point;
    s->m_fReach = row.reach;
    s->m_nCatchFrame = row.catchFrame;
    s->m_nReachAnim = ActionAnim(action.side, RowIndex(action));
    s->m_nAnimStart = vdr::core::sat_cast<int32_t>(static_cast<float>(passTime) - row.catchFrame * FRAME_MS);
}

// Runs to the contact point, then starts the reach once. There is no done flag and no switch:
// after the animation the player stays in this state until a warning or some other switch moves
// him.
void AIOQTEDeflectModeState::UpdateAI(Player& p, const MatchClock& clock)
{
    if (p.m_nTimeInState == 0) {
        m_bStarted = false;
        approach(p, m_vContactPoint, m_fReach, m_nAnimStart);
    }
    if (p.m_nTimeInState < m_nAnimStart) {
        // He may brake as soon as the point is within the reach of the animation, squared for the
        // comparison: a reach of 80 cm gives 6400. The catch uses a fixed 50 cm instead.
        RunThenBrake(p, -1, 0, m_vContactPoint, m_fReach * m_fReach, clock);
        return;
    }
    if (!m_bStarted) {
        IMatchInput::Get()->SetDefaultStateButtons();
        m_bStarted = true;
        if (p.m_pModel) {
            p.m_pModel->SetAnim(AnimRequest(m_nReachAnim).Priority(90).RootMotion(true).BlendMs(100));
            p.m_pModel->Attach(&AIOQTEDeflectModeState::AnimCallback, &p);
        }
    }
}

// Gives up priority 90 at the end of the reach so that other animations can follow; the state
// itself is left as it is.
bool AIOQTEDeflectModeState::AnimCallback(IPlayerModel* model, int32_t, bool, void*)
{
    clearPriorities(model);
    return false;
}

void AIOQTEDeflectModeState::UpdateDisplacement(Player& p, const MatchClock& clock)
{
    actionDisplacement(*this, p, m_bStarted, clock);
}

void AIOQTEDeflectModeState::AIDTor(Player& p)
{
    // Blending is touched only if the reach had begun; the rest of the clean-up also applies to a
    // player stopped during his approach.
    if (m_bStarted) {
        m_bStarted = false;
        if (p.m_pModel)
            p.m_pModel->SetNoBlend(true);
    }
    if (p.m_pModel)
        p.m_pModel->Detach(&AIOQTEDeflectModeState::AnimCallback);
    clearPriorities(p.m_pModel);
    AITimer::CancelTimer(&p);
    Tackle::GetInstance()->EndPassDeflect();
    p.m_bNoPushAside = false;
    p.m_action.bSteerable = true;
}

// Unlike the catch, this reacts to the whistle at once with a switch to the play-over state. A
// change of possession sends him after the new carrier, and AIDTor then ends the deflection phase.
bool AIOQTEDeflectModeState::TryToWarnPlayerOf(Player& p, int code, const MatchClock&)
{
    if (code == WARNING_POSSESSION_CHANGED) {
        p.InitCmdStack();
        SwitchBoth(p, AIDStopBallCarrierState::GetInstance());
    } else if (code == WARNING_PLAY_OVER) {
        Tackle* t = Tackle::GetInstance();
        if (t->GetPhase() == Tackle::PHASE_DEFLECTION)
            t->EndPassDeflect();
        p.InitCmdStack();
        SwitchBoth(p, AIOPlayOverState::GetInstance());
    }
    return true;
}
