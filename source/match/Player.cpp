/*
 * Carries one footballer through a match: ties him to his team, records and model, resets him,
 * steps him each frame and answers questions about his role, state and control. He has two state
 * slots: m_pAIState decides in UpdatePlayerAI, and m_pState turns decisions into movement in
 * UpdatePlayer, after which Animate moves the model. Init comes before InitMesh, which reads the
 * roster record that Init finds. The statics are shared by all players and hold the pad's
 * direction and the last steered man. Many predicates simply compare the AI slot with a state's
 * single instance.
 */
#include "Player.h"

#include <cmath>
#include <cstdio>

#include "ai/AIBaseState.h"
#include "ai/AIEmptyState.h"
#include "ai/AIStateSkeletons.h"
#include "data/Arrays.h"
#include "Ball.h"
#include "GameRand.h"
#include "GameplayManager.h"
#include "IMatchInput.h"
#include "IPlayerModel.h"
#include "app/Logs.h"
#include "PlayerCmd.h"
#include "PlayerStats.h"
#include "app/QBXConstants.h"
#include "Team.h"
#include "data/TeamStatInfo.h"
#include "vdrTypes.h"
#include "vector2d.h"

using vdr::core::vector3df;

Player* Player::s_pTargetOfByProximity = nullptr;
// Only a candidate: the pointer may outlast the user's control, so GetCurrentUnderHumanAI checks
// it again with IsUnderHumanAI.
Player* Player::s_pLastUnderHumanAI = nullptr;
// An offset from the steered player's position; TryToApplyControllerMovement adds the two to get
// his target.
vector3df Player::s_vDirection;
float Player::s_fDirection = 0;
float Player::s_fDirectionDelta = 0;
bool Player::s_bAccelo = false;
bool Player::s_bClickToGoEnabled = false;
int32_t Player::s_nToGoClickState = 0;
bool Player::s_bLastClickedPositionHasBeenReach = false;
vector3df Player::DBG_s_toGoPosition;
float Player::s_carrierAngleWithDirection = 0;

namespace
{
constexpr int32_t IDLE_ANIM = 2315;
constexpr float MOVING_SQ = 1e-8f;
constexpr float LYING_HEIGHT = 30.0f;

GameplayManager* gm()
{
    return GameplayManager::GetInstance();
}

// The ball that the AI states share. It can be null, so callers test it.
Ball* ball()
{
    return AIBaseState::s_pBall;
}

template <class T>
T clampTo(T v, T lo, T hi)
{
    return v < lo ? lo : (v > hi ? hi : v);
}
} // namespace

// Statics outlive the player objects, so without this a new match could begin with a pointer to a
// player of the previous one. A static added to the class needs its line here too.
void Player::ResetStatics()
{
    s_pTargetOfByProximity = nullptr;
    s_pLastUnderHumanAI = nullptr;
    s_vDirection = vector3df();
    s_fDirection = 0;
    s_fDirectionDelta = 0;
    s_bAccelo = false;
    s_bClickToGoEnabled = false;
    s_nToGoClickState = 0;
    s_bLastClickedPositionHasBeenReach = false;
    DBG_s_toGoPosition = vector3df();
    s_carrierAngleWithDirection = 0;
}

// ---------------------------------------------------------------------------
// Lifecycle

Player::Player()
    : m_pGameplay(GameplayManager::GetInstance()), m_pState(AIOPureAIState::GetInstance()),
      m_pAIState(AIOPureAIState::GetInstance())
{
    m_holeFinding.Init(this);
}

// The stack owns its commands, so they are released with the player.
Player::~Player()
{
    ResetCmdStack();
}

// Without a team only the two arguments are stored; records, proximity lists and commands stay as
// they were.
void Player::Init(Team* team, int32_t rosterIndex)
{
    m_pTeam = team;
    m_nRosterIndex = rosterIndex;
    if (!team)
        return;
    const TeamStatInfo* row = TeamStatInfos::Get(team->GetTeamIndex());
    // Both records are cleared first, so an index out of range leaves null instead of the previous
    // man's data. Each has its own bound: with a rosterCount of 45, index 45 finds no roster row
    // but may still have a statistics record. GetName and GetPlayerSize cope with a missing row.
    m_pRoster = nullptr;
    m_pStats = nullptr;
    if (row && rosterIndex >= 0 && rosterIndex < row->rosterCount)
        m_pRoster = &row->roster[rosterIndex];
    if (team->GetStats() && rosterIndex >= 0 && rosterIndex < MatchStatsHalf::PLAYER_COUNT)
        m_pStats = &team->GetStats()->players[rosterIndex];
    ProxyPlayerListInfo* lists[2] = {&m_teammates, &m_opponents};
    for (ProxyPlayerListInfo* l : lists) {
        l->nextRefreshFrame = 0;
        l->rangeSq = QBXConstants::INTERACTION_RANGE_SQ;
        l->inRange.clear();
        l->all.clear();
        l->inRange.reserve(PlayerPool::PLAY_LIST_SIZE);
        l->all.reserve(PlayerPool::PLAY_LIST_SIZE);
    }
    m_teammates.playList = team->GetPlayList();
    // The opponents' list is fetched once, here. If the teams are not yet linked it is null, so
    // they have to be linked before their players are initialised.
    Team* other = team->GetOppositeTeam();
    m_opponents.playList = other ? other->GetPlayList() : nullptr;
    InitCmdStack();
}

void Player::InitMesh(IPlayerModel* model)
{
    m_pModel = model;
    if (!model)
        return;
    model->SetPlayer(this);
    model->SetNodePosition(vector3df(m_vPosition.X, 0, m_vPosition.Z));
    // The model is handed the address of m_action and passes it back as userData, so the player
    // has to stay at that address until DeInitMesh detaches the callback.
    model->Attach(&Action::AnimCallback, &m_action);
    m_action.pOwner = this;
    m_action.kind = -1;
    m_action.bPersistent = true;
    m_action.bSteerable = true;
    m_action.bCollidable = true;
    m_action.pPartner = nullptr;
    model->SetMotion(m_vSpeed);
    if (m_pRoster) {
        model->SetNumber(m_pRoster->number);
        model->SetSkin(m_pRoster->skin);
    }
    ResetAll();
}

// Undoes InitMesh while the model pointer is still valid. Clearing pOwner last makes a later
// SetAction change only the record and leave the model alone.
void Player::DeInitMesh()
{
    if (!m_pModel)
        return;
    m_pModel->Detach(&Action::AnimCallback);
    m_pModel->SetPlayer(nullptr);
    m_pModel = nullptr;
    m_action.pOwner = nullptr;
}

// Returns the per-play data to rest and also works without a model. Role, post, position, state
// slots and command stack are not touched; they are set elsewhere.
void Player::ResetAll()
{
    m_pPlayerToWatch = nullptr;
    m_nStateCountdownA = 0;
    m_pLandingSpot = nullptr;
    m_warnings.clear();
    m_bHitLocked = false;
    m_bAISteering = false;
    m_bKickReceiver = false;
    m_action.kind = -1;
    m_action.pPartner = nullptr;
    m_action.bPersistent = true;
    m_action.bSteerable = true;
    m_action.bCollidable = true;
    if (m_pModel)
        m_pModel->SetMotion(m_vSpeed);
    m_vSpeed = vector3df();
    m_vAcceleration = vector3df();
    // -1 means not a receiver to throw to (see IsValidReceiver). The fight index below uses -1 for
    // no block fight, since IsBlocked counts 0 as a real fight.
    m_nCoverageScore = -1;
    m_nFightIndex = -1;
    m_vLastRouteOffset = vector3df();
    m_vRouteOffset = vector3df();
    m_pContactPartner = nullptr;
    m_pPassTarget = nullptr;
    m_nPassTargetRole = 0;
    // This one is shared: resetting any single player clears it for all of them.
    s_nToGoClickState = 0;
    m_holeFinding.Reset();
    if (m_pModel) {
        // The window left by the previous clip is cleared before the idle clip is requested,
        // because that request has only priority 1.
        m_pModel->ClearPriorityWindow();
        m_pModel->SetAnim(AnimRequest(IDLE_ANIM).Priority(1).Loop(true).BlendMs(100));
    }
    m_nBodyUpTimer = 100;
    m_nPendingTurnAnim = -1;
    // Only a negative timer is raised to 0; a positive one carries over the reset.
    if (m_nBurstTimer < 0)
        m_nBurstTimer = 0;
    m_nGetUpDelay = -1;
    m_nRouteClass = -1;
    m_nSlowdownDuration = 0;
    m_nSlowdownLeft = 0;
    m_nSlowdownHold = 0;
    m_pPreSnapTarget = nullptr;
    m_fSlowdown = 1.0f;
    m_fSlowdownMin = 1.0f;
    m_bRunToActive = false;
    m_bNoTurnControl = false;
    m_bEmoteAfterGetUp = false;
    s_carrierAngleWithDirection = 0;
    if (m_pModel)
        m_pModel->SetBlinking(false);
    m_pHandOffPartner = nullptr;
    m_nPlayOverSpeedMode = 2;
}

// ---------------------------------------------------------------------------
// Per frame

void Player::UpdatePlayerAI(const MatchClock& clock)
{
    // For the steered man a waiting turn is started only while countdown B is below zero.
    // Otherwise it is dropped, not kept for a later frame.
    if (IsUnderHumanAI()) {
        if (m_nStateCountdownB < 0)
            _StartTurn();
        m_nPendingTurnAnim = -1;
    }

    if (!m_commands.empty()) {
        // The command may rebuild the stack from inside IsComplete; only the
        // answer is used afterwards.
        const bool complete = m_commands.front()->IsComplete(clock);
        // The last command is never removed here, so a finished stack still has a front. With
        // three commands and the first complete, two remain; the new front is initialised in this
        // frame and first asked for completion in the next.
        if (complete && m_commands.size() > 1) {
            DeleteFrontCmd();
            m_commands.front()->InitCmd(clock);
        }
    }

    // UpdateAI may change the state, and SwitchAIState then starts the timer afresh. Advancing it
    // here as well would charge this frame to the new state, so the timer runs only if the state
    // is unchanged.
    AIBaseState* before = m_pAIState;
    before->UpdateAI(*this, clock);
    if (m_pAIState == before)
        AIBaseState::UpdateStateTimer(*this, clock);
}

// The order matters: the state runs first, then the run-to order of the frame is applied, and only
// then is the player displaced. The acceleration is cleared afterwards so that it does not carry
// into the next frame.
void Player::UpdatePlayer(const MatchClock& clock)
{
    m_pState->Update(*this, clock);
    ApplyRunTo();
    m_pState->UpdateDisplacement(*this, clock);
    m_vAcceleration = vector3df();
    UpdateBodyUpTimer(clock);
    UpdateBurstTimer(clock);
    UpdateSlowdownTimer(clock);
    if (m_pModel) {
        m_pModel->Update(clock);
        // An action of kind 1 ends one time unit before its clip does: a clip of length 500
        // triggers this from 499. The model is tested again because the callback has run in
        // between.
        if (m_pModel->GetClipTime() >= m_pModel->GetClipLength() - 1 && m_action.kind == 1) {
            m_action.ApplyAnimCallback();
            if (m_pModel)
                m_pModel->ClearPriorityWindow();
        }
    }
}

void Player::Animate(const MatchClock& clock)
{
    if (m_pModel)
        m_pModel->Animate(m_vPosition, clock);
    // The limit is applied after the model's step and before the node is placed, so the model is
    // not put beyond the reachable area. With PLAY_NONE the position is left free.
    if (m_pGameplay->m_playState != GameplayManager::PLAY_NONE) {
        m_vPosition.X = clampTo(m_vPosition.X, QBXConstants::MIN_REACHABLE_X, QBXConstants::MAX_REACHABLE_X);
        m_vPosition.Z = clampTo(m_vPosition.Z, QBXConstants::MIN_REACHABLE_Z, QBXConstants::MAX_REACHABLE_Z);
    }
    if (m_pModel)
        m_pModel->SetNodePosition(m_vPosition);
}

// ---------------------------------------------------------------------------
// State slots

bool Player::SwitchState(AIBaseState* state)
{
    // Callers may pass the offence's play-over state for anyone; a player whose team lacks control
    // gets the defence's one. The swap comes before the equality test, so a man already in that
    // state is not switched to it again.
    if (!IsTeamWithBallControl(m_pTeam) && state == AIOPlayOverState::GetInstance())
        state = AIDPlayOverState::GetInstance();
    // The current state can refuse the change, so false is a normal answer and the slot keeps its
    // old state.
    if (!state || state == m_pState || !m_pState->IsStateSwitchable(state, *this))
        return false;
    m_pState = state;
    return true;
}

// Works like SwitchState but on the deciding slot, with clean-up: the old state's AIDTor runs
// while it is still the current one, then the new state is stored and its timer starts from the
// beginning.
bool Player::SwitchAIState(AIBaseState* state)
{
    if (!IsTeamWithBallControl(m_pTeam) && state == AIOPlayOverState::GetInstance())
        state = AIDPlayOverState::GetInstance();
    if (!state || state == m_pAIState || !m_pAIState->IsAIStateSwitchable(state, *this))
        return false;
    m_bStateRestart = false;
    m_pAIState->AIDTor(*this);
    m_pAIState = state;
    AIBaseState::InitStateTimer(*this);
    return true;
}

// Asks both slots for the run to the goal. Each can refuse on its own, so the two may differ
// afterwards.
void Player::GoForTouchdown()
{
    if (m_pGameplay->m_playState != GameplayManager::PLAY_LIVE)
        return;
    SwitchAIState(AIORunToGoalState::GetInstance());
    SwitchState(AIORunToGoalState::GetInstance());
}

vector3df Player::GetActionSpot() const
{
    return m_pAIState->GetActionSpot(*this);
}

// ---------------------------------------------------------------------------
// Accessors and predicates

const char* Player::GetName() const
{
    return m_pRoster && m_pRoster->lastName ? m_pRoster->lastName : "";
}

Team* Player::GetOppositeTeam() const
{
    return m_pTeam ? m_pTeam->GetOppositeTeam() : nullptr;
}

void Player::SetEstimatedLandingSpot(const vector3df* spot)
{
    if (!spot) {
        m_pLandingSpot = nullptr;
        return;
    }
    // The spot is copied, so the caller's vector need not live on. The pointer doubles as the flag
    // that a spot is known.
    m_vLandingSpot = *spot;
    m_pLandingSpot = &m_vLandingSpot;
}

// Goes by the roster's role, not by m_nRole, so lining up at another post does not change a man's
// size.
int32_t Player::GetPlayerSize() const
{
    if (!m_pRoster)
        return 0;
    switch (m_pRoster->role) {
    case 1:
    case 2:
    case 3:
    case 9:
    case 10:
    case 11:
        return 1;
    default:
        return 0;
    }
}

bool Player::IsOffensif() const
{
    return m_pTeam && m_pTeam->IsOffensif();
}

bool Player::IsInPlayerTeam() const
{
    return m_pTeam && m_pTeam->IsPlayerTeam();
}

bool Player::IsInTeamWithBallControl() const
{
    return IsTeamWithBallControl(m_pTeam);
}

bool Player::IsBallCarrier() const
{
    return ball() && ball()->GetHolder() == this;
}

// Covers tight ends and linebackers as well, so role 13 satisfies both this and IsLineBacker.
bool Player::IsLineMan() const
{
    return (m_nRole >= 1 && m_nRole <= 4) || (m_nRole >= 9 && m_nRole <= 14);
}

bool Player::IsLineBacker() const
{
    return m_nRole >= 12 && m_nRole <= 14;
}

// 0 also covers a missing team, a formation outside the playbook and a post beyond the formation's
// count, so the rank tests below fail for them.
int32_t Player::GetPostRank() const
{
    if (!m_pTeam || m_nPost < 0)
        return 0;
    const int32_t f = m_pTeam->GetFormation();
    if (f < 0 || f >= static_cast<int32_t>(Arrays::Playbook::COUNT))
        return 0;
    const Structs::Formation& formation = Arrays::Playbook::members[f];
    if (static_cast<uint32_t>(m_nPost) >= formation.postCount)
        return 0;
    return formation.posts[m_nPost].rank;
}

// The listed roles qualify at once; anyone else needs a post rank of 2 or more. A lineman at rank
// 1 does not qualify, at rank 2 he does.
bool Player::IsPossibleBallCarrier() const
{
    switch (m_nRole) {
    case 0:
    case 4:
    case 5:
    case 6:
    case 7:
    case 17:
    case 18:
        return true;
    default:
        return GetPostRank() > 1;
    }
}

// Stricter than IsPossibleBallCarrier: any playbook assignment rules a man out, and roles 5 and 18
// qualify only through their post rank.
bool Player::IsValidReceiverRole() const
{
    if (m_nAssignment != ASSIGN_NONE)
        return false;
    switch (m_nRole) {
    case 0:
    case 4:
    case 6:
    case 7:
    case 17:
        return true;
    default:
        return GetPostRank() > 1;
    }
}

bool Player::IsInPassState() const
{
    return m_pAIState == AIOPassState::GetInstance();
}

bool Player::IsInBlockMode() const
{
    return m_pAIState == AIOBlockState::GetInstance();
}

bool Player::IsInCheckZoneMode() const
{
    return m_pAIState == AIDCheckZoneState::GetInstance();
}

bool Player::IsInHolderState() const
{
    return m_pAIState == AIOHolderState::GetInstance();
}

bool Player::IsInProtectionCarrierMode() const
{
    static AIBaseState* const s_protect = AIOProtectBallCarrierState::GetInstance();
    return m_pAIState == s_protect;
}

bool Player::IsInCatchingState() const
{
    return m_pAIState == AIOCatchingState::GetInstance() || m_pAIState == AIOQTECatchingModeState::GetInstance();
}

bool Player::IsInRunningMode() const
{
    return m_pAIState == AIORunToGoalState::GetInstance() || m_pAIState == AIORunningState::GetInstance();
}

// AIDBlockFightState counts here and in IsInFightMode, so a defender held up by a blocker is still
// blitzing.
bool Player::IsInBlitzMode() const
{
    return m_pAIState == AIDBlitzState::GetInstance() || m_pAIState == AIDBlockFightState::GetInstance();
}

bool Player::IsInFightMode() const
{
    return m_pAIState == AIOBlockFightState::GetInstance() || m_pAIState == AIDBlockFightState::GetInstance();
}

// ---------------------------------------------------------------------------
// Ball and human control

bool Player::IsTeamWithBallControl(const Team* team)
{
    // Decides which team is treated as having the ball, according to the ball's state. While it is
    // loose neither team is, so this can be false for both at once.
    if (!team)
        return false;
    const Ball* b = ball();
    // Without a ball the state is -1, which falls to the default: the offence has control.
    const int32_t state = b ? b->GetState() : -1;
    switch (state) {
    case Ball::STATE_LOOSE:
        return false;
    case Ball::STATE_CARRIED:
        return team->HasBallControl();
    case Ball::STATE_KICKED: {
        const GameplayManager* g = gm();
        // On a punt or a try the kicking side is the offence, so a ball in the air counts for the
        // other team. On a kick-off the offence is the receiving side, so it keeps control; so
        // does the offence on a field goal from scrimmage.
        const bool punt =
            g->m_playKind == GameplayManager::KIND_SCRIMMAGE && g->m_kickingKind == GameplayManager::KICKING_PUNT;
        if (g->m_playKind == GameplayManager::KIND_TRY || punt)
            return !team->IsOffensif();
        return team->IsOffensif();
    }
    default:
        return team->IsOffensif();
    }
}

// True for at most one player, the last steered one, and only while the input has the AI disabled.
// Before the snap an offensive user steers nobody. After that he steers the ball carrier if his
// team has control, otherwise the active player.
bool Player::IsUnderHumanAI() const
{
    if (!m_pTeam || s_pLastUnderHumanAI != this || !IMatchInput::Get()->IsAIDisabled())
        return false;
    const GameplayManager* g = m_pGameplay;
    if (g->m_playState == GameplayManager::PLAY_WAIT_SNAP && g->m_userSide == g->m_offence)
        return false;
    if (!m_pTeam->IsPlayerTeam())
        return false;
    if (IsTeamWithBallControl(m_pTeam))
        return IsBallCarrier();
    return g->m_pActivePlayer == this;
}

Player* Player::GetCurrentUnderHumanAI()
{
    if (s_pLastUnderHumanAI && s_pLastUnderHumanAI->IsUnderHumanAI())
        return s_pLastUnderHumanAI;
    return nullptr;
}

// True means that the pad is in charge of him, even if he does not move; false leaves him to the
// AI.
bool Player::TryToApplyControllerMovement(const MatchClock& clock)
{
    if (!IsUnderHumanAI() || m_bAISteering)
        return false;
    // The tolerance is squared, so 100 means 10 cm. A direction of length 5 gives 25, within it,
    // and the mode 4 order is replaced by one in mode 1; a released pad, with a zero direction,
    // does the same.
    const vector3df target = m_vPosition + s_vDirection;
    if (SetRunToSQ(4, 0, &target, 100.0f, clock))
        SetRunToSQ(1, 0, &target, 100.0f, clock);
    return true;
}

// ---------------------------------------------------------------------------
// Action

void Player::Action::SetAction(int32_t k, bool persistent, Player* partner, bool steerable, bool collidable)
{
    kind = k;
    bPersistent = persistent;
    pPartner = partner;
    bSteerable = steerable;
    bCollidable = collidable;
    if (pOwner && pOwner->m_pModel)
        pOwner->m_pModel->SetMotion(pOwner->m_vSpeed);
}

// A static function because the model is given a plain callback; userData leads back to the action
// registered in InitMesh.
bool Player::Action::AnimCallback(IPlayerModel*, int32_t, bool, void* userData)
{
    if (userData)
        static_cast<Action*>(userData)->ApplyAnimCallback();
    return true;
}
