/*
 * Plays out what happens to an offence player when a defender reaches him or when he jukes. Tackle
 * mode, the fall under a dive and the juke start an animation and wait for its end through a model
 * callback or the player's action; the plain hit only ends an action that lasts too long. Progress
 * sits in members of the state objects, not in the player, so it has to be cleared on exit, in
 * ResetForMatch or by the caller before the next use.
 */
#include "AIOContactStates.h"

#include "AIStateSkeletons.h"
#include "AITimer.h"
#include "match/Ball.h"
#include "match/GameRand.h"
#include "match/GameplayManager.h"
#include "match/IMatchInput.h"
#include "match/IMatchPresentation.h"
#include "match/IMatchSound.h"
#include "match/IPlayerModel.h"
#include "match/Player.h"
#include "app/QBXConstants.h"
#include "Audio/SoundIds.h"
#include "match/Tackle.h"
#include "TackleAnims.h"
#include "TackleModeShared.h"
#include "match/WarningCodes.h"

using vdr::core::vector3df;

namespace
{
//! The carrier's animation of a resolved tackle without an outcome, by impact sector.
const int16_t DefaultTackleOffAnims[8] = {4871, 4871, 4875, 4873, 4881, 4879, 4877, 4871};

//! The grunts of a hit carrier.

constexpr int32_t HIT_RELEASE_TIME = 2000;
constexpr int32_t CLOSE_UP_MODE = 26;
constexpr int32_t CLOSE_UP_MODE_B = 28;
} // namespace

// ---------------------------------------------------------------------------
// Tackle mode

int32_t AIOTackleModeState::s_mod2 = 0;

QBX_AI_STATE_GET_INSTANCE(AIOTackleModeState)

void AIOTackleModeState::ResetForMatch()
{
    AIOffenseState::ResetForMatch();
    m_bContact = false;
    m_bFumbleArmed = false;
    m_nSavedCameraMode = -1;
    s_mod2 = 0;
}

int32_t AIOTackleModeState::ChooseAnimation(int32_t outcome, int32_t sector)
{
    return TackleModeShared::PickAnimation(DefaultTackleOffAnims, OffenseTackleAnim, s_mod2, outcome, sector);
}

// Until the tackle is ready he is only steered to the contact point and pinned. The frame in which
// it becomes ready starts the animation and returns before the pinning. Later frames arm the
// fumble, once and only if the outcome has one.
void AIOTackleModeState::UpdateAI(Player& p, const MatchClock& clock)
{
    Tackle* tackle = Tackle::GetInstance();
    if (p.m_nTimeInState == 0)
        p.m_bNoPushAside = true;
    p.SetRunToSQ(-1, 0, &tackle->m_vContactPoint, QBXConstants::TACKLE_MODE_ANIM_DISTANCE_SQ, clock);

    if (m_bContact) {
        if (!m_bFumbleArmed && tackle->m_bFumble) {
            // Half-way through what is left of the tackle animation.
            int32_t left = 0;
            if (p.m_pModel)
                left = p.m_pModel->GetClipLength() - p.m_pModel->GetClipTime();
            // With a 1200 ms clip at 200 ms, 1000 are left and the ball comes loose after 500.
            // Without a model, or with the clip at its end, the delay is 0.
            AITimer::StartTimer(&p, left > 0 ? left / 2 : 0, &AIOTackleModeState::TimerCallback, nullptr);
            m_bFumbleArmed = true;
        }
    } else if (tackle->IsReadyToPlay(&p)) {
        m_bContact = true;
        p.ForceStopMoving();
        const int32_t anim = ChooseAnimation(tackle->m_choiceResult, tackle->m_impactSector);
        p.StartTackleQTE(anim);
        if (p.m_pModel)
            p.m_pModel->Attach(&AIOTackleModeState::AnimCallback, this);
        IMatchPresentation* pres = IMatchPresentation::Get();
        // The mode is saved on every contact, close-up or not, so EndContact can restore it
        // without knowing which was chosen.
        m_nSavedCameraMode = pres->GetCameraMode();
        if (tackle->m_bTackled && !tackle->m_bAutoChoice)
            pres->SetCameraMode((GameRand() & 1) ? CLOSE_UP_MODE_B : CLOSE_UP_MODE, false, true);
        return;
    }
    TackleModeShared::PinWhileFrozen(p, clock);
}

void AIOTackleModeState::EndContact(const MatchClock& clock)
{
    Tackle* tackle = Tackle::GetInstance();
    if (!tackle->m_pOffPlayer || tackle->GetPhase() != Tackle::PHASE_TACKLE)
        return;
    tackle->EndTackle(tackle->m_pOffPlayer, clock);
    if (m_nSavedCameraMode >= 0)
        IMatchPresentation::Get()->SetCameraMode(m_nSavedCameraMode, false, true);
    m_nSavedCameraMode = -1;
}

bool AIOTackleModeState::AnimCallback(IPlayerModel*, int32_t, bool, void* userData)
{
    auto* self = static_cast<AIOTackleModeState*>(userData);
    if (self && self->m_bContact) {
        // Cleared before EndContact, so that an exit from the state, during the call or after it,
        // finds no contact left to end.
        self->m_bContact = false;
        // Called back from the model's update inside the match's frame.
        self->EndContact(GameplayManager::GetInstance()->LastFrame());
    }
    return false;
}

bool AIOTackleModeState::TimerCallback(Player* p, void*, const MatchClock&)
{
    Ball* ball = s_pBall;
    // The ball may be in other hands or loose by the time the timer fires: whoever holds it then
    // drops it, and with no holder nothing happens.
    if (!p || !ball || !ball->GetHolder())
        return false;
    // GameRand() % 2 + 1 is 1 or 2, so X and Z are each 0.3 or 0.6, drawn separately, and Y is
    // 0.1.
    const vector3df v(static_cast<float>(GameRand() % 2 + 1) * 0.3f, 0.1f,
                      static_cast<float>(GameRand() % 2 + 1) * 0.3f);
    ball->Drop(ball->GetHolder(), v);
    IMatchPresentation::Get()->SetCameraTarget(ball);
    return false;
}

void AIOTackleModeState::StopTackle()
{
    m_bContact = false;
    EndContact(GameplayManager::GetInstance()->LastFrame());
}

void AIOTackleModeState::AIDTor(Player& p)
{
    if (m_bContact) {
        if (p.m_pModel)
            p.m_pModel->Detach(&AIOTackleModeState::AnimCallback);
        m_bContact = false;
        // A state's exit takes no frame: the tackle ends in the match's frame.
        EndContact(GameplayManager::GetInstance()->LastFrame());
    }
    p.m_bNoPushAside = false;
    // Leaving early takes back a fumble whose timer has not fired; the flag goes down with it so
    // that the next tackle can arm its own.
    AITimer::CancelTimer(&p);
    m_bFumbleArmed = false;
}

bool AIOTackleModeState::TryToWarnPlayerOf(Player& p, int code, const MatchClock& clock)
{
    if (code == WARNING_POSSESSION_CHANGED) {
        ChaseAfterReset(p);
        return true;
    }
    if (code == WARNING_PLAY_OVER) {
        if (p.IsInTackleMode())
            Tackle::GetInstance()->EndTackle(&p, clock);
        p.InitCmdStack();
        SwitchBoth(p, AIOPlayOverState::GetInstance());
        return true;
    }
    return AIOffenseState::TryToWarnPlayerOf(p, code, clock);
}

// ---------------------------------------------------------------------------
// Hit without a quick-time event

QBX_AI_STATE_GET_INSTANCE(AIOGetHitState)

void AIOGetHitState::UpdateAI(Player& p, const MatchClock&)
{
    const bool holder = p.IsBallCarrier();
    if (p.m_nTimeInState == 0) {
        p.m_bNoPushAside = true;
        if (holder) {
            IMatchSound::Get()->PlayEx(SoundId::HIT_SOUNDS[GameRand() % 6]);
            if (m_pGameplay->m_settings.vibrationOn)
                IMatchInput::Get()->Vibrate();
        }
    }
    // Runs again each frame while he holds the ball and remains in this state; a player without
    // the ball is not timed out here.
    if (p.m_nTimeInState > HIT_RELEASE_TIME && holder) {
        // A hit action cut short by another animation still ends as the hit.
        if (p.m_action.kind == -1) {
            p.m_action.kind = 9;
            p.m_action.pOwner = &p;
            p.m_action.bPersistent = false;
        }
        Player::Action::AnimCallback(nullptr, -1, false, &p.m_action);
    }
}

void AIOGetHitState::AIDTor(Player& p)
{
    // Possession is read at the exit: a carrier who lost the ball in the hit leaves without the
    // end sound.
    if (p.IsBallCarrier())
        IMatchSound::Get()->PlaySoundEndTackle(false);
    p.m_bNoPushAside = false;
    p.m_pContactPartner = nullptr;
}

bool AIOGetHitState::TryToWarnPlayerOf(Player& p, int code, const MatchClock& clock)
{
    if (code == WARNING_POSSESSION_CHANGED) {
        ChaseAfterReset(p);
        return true;
    }
    // The whistle waits at the head of his queue until the hit is over.
    if (code == WARNING_PLAY_OVER)
        return false;
    return AIOffenseState::TryToWarnPlayerOf(p, code, clock);
}

// ---------------------------------------------------------------------------
// The fall under a diving tackle

QBX_AI_STATE_GET_INSTANCE(AIOActiveTacklingState)

void AIOActiveTacklingState::ResetForMatch()
{
    AIOffenseState::ResetForMatch();
    m_nStartDelay = 0;
    m_nAnimation = -1;
    m_bGoesDown = false;
    m_bStarted = false;
}

// m_bStarted splits the state into the wait and the fall. The exit leaves it set, so it must be
// lowered together with the other fields before the next switch, or that fall would be taken as
// already begun and never play.
void AIOActiveTacklingState::UpdateAI(Player& p, const MatchClock&)
{
    if (!m_bStarted) {
        // A delay of 300 ms first passed at 316 ms lets the fall start 16 ms into its clip.
        if (p.m_nTimeInState < m_nStartDelay)
            return;
        m_bStarted = true;
        p.StartBasicAction(m_nAnimation, true, 2, 0, true);
        // A frame that overshot the delay starts the fall that far in.
        if (p.m_pModel)
            p.m_pModel->SetRequestedStartTime(p.m_nTimeInState - m_nStartDelay);
        if (m_bGoesDown && s_pBall)
            s_pBall->TrackForwardProgress();
        return;
    }
    if (p.m_action.kind != -1)
        return;
    if (!m_bGoesDown) {
        p.InitCmdStack();
        return;
    }
    if (s_pBall) {
        s_pBall->m_bCarrierDown = true;
        s_pBall->TrackForwardProgress();
    }
    p.m_nGetUpMark = -2;
    SwitchBoth(p, AIOPlayOverState::GetInstance());
}

void AIOActiveTacklingState::UpdateDisplacement(Player& p, const MatchClock& clock)
{
    if (!m_bStarted)
        AIBaseState::UpdateDisplacement(p, clock);
}

// ---------------------------------------------------------------------------
// Juke

QBX_AI_STATE_GET_INSTANCE(AIOQTEDirectionState)

void AIOQTEDirectionState::ResetForMatch()
{
    AIOffenseState::ResetForMatch();
    m_nDirectionKind = -1;
    m_nAnimation = -1;
    m_nPhase = 0;
}

// Starts the juke in the first frame and from then on follows the phase that AnimCallback
// advances: 1 runs him to his lane's waypoint, 2 switches him to the run for the goal. An unset
// animation reaches phase 2 and the switch within the first frame.
void AIOQTEDirectionState::UpdateAI(Player& p, const MatchClock& clock)
{
    if (p.m_nTimeInState == 0) {
        p.m_bHitLocked = true;
        m_nPhase = 0;
        if (p.m_pModel)
            p.m_pModel->Attach(&AIOQTEDirectionState::AnimCallback, this);
        if (m_nDirectionKind == KIND_JUKE)
            m_nAnimation = JUKE_ANIM;
        // Without an animation no end of it would ever move the juke on.
        if (m_nAnimation == -1)
            m_nPhase = 2;
    }
    if (m_nPhase == 1) {
        const vector3df waypoint = p.ComputeWaypoint(p.m_vPosition, false);
        p.SetRunToSQ(4, 0, &waypoint, 2500.0f, clock);
    } else if (m_nPhase == 2) {
        if (p.m_pModel)
            p.m_pModel->ClearPriorityWindow();
        m_nAnimation = -1;
        SwitchBoth(p, AIORunToGoalState::GetInstance());
    }
}

bool AIOQTEDirectionState::AnimCallback(IPlayerModel*, int32_t, bool, void* userData)
{
    auto* self = static_cast<AIOQTEDirectionState*>(userData);
    if (!self)
        return false;
    // The increment comes after the comparison: the first end finds 0, makes it 1 and returns
    // true; the second finds 1, makes it 2 and returns false, and the next UpdateAI ends the juke.
    if (self->m_nPhase++ == 1)
        return false;
    if (self->m_nDirectionKind == KIND_JUKE)
        self->m_nAnimation = JUKE_ANIM;
    return true;
}

void AIOQTEDirectionState::UpdateDisplacement(Player& p, const MatchClock& clock)
{
    // Root motion moves him only in phase 0. In phase 1 the clip plays without it while the
    // steering moves him, so the two do not add up.
    if (m_nAnimation != -1 && p.m_pModel)
        p.m_pModel->SetAnim(AnimRequest(m_nAnimation).Priority(10).RootMotion(m_nPhase == 0));
    if (m_nPhase == 1)
        AIBaseState::UpdateDisplacement(p, clock);
}

void AIOQTEDirectionState::AIDTor(Player& p)
{
    // A juke cut short leaves no callback behind to move a later one on.
    if (p.m_pModel)
        p.m_pModel->Detach(&AIOQTEDirectionState::AnimCallback);
    m_nPhase = 0;
    m_nAnimation = -1;
    // The lock set in the first frame has to come off on exit, or he could not be hit afterwards.
    p.m_bHitLocked = false;
}

bool AIOQTEDirectionState::TryToWarnPlayerOf(Player& p, int code, const MatchClock& clock)
{
    if (code == WARNING_POSSESSION_CHANGED) {
        ChaseAfterReset(p);
        return true;
    }
    if (code == WARNING_PLAY_OVER) {
        p.InitCmdStack();
        SwitchBoth(p, AIOPlayOverState::GetInstance());
        return true;
    }
    return AIOffenseState::TryToWarnPlayerOf(p, code, clock);
}
