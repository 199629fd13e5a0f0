/*
 * Starts and polls the steps of a player's play. Starting a step puts the player's AI and movement
 * slots into one behaviour state, and some steps also give a run order or collect data for that
 * state, such as a block target or a receiver list. Polling decides when a step is over: a run
 * repeats its order, the snap step counts down a reaction delay, and the cut scene works through
 * two queues. The snap step may replace the player's whole stack while being polled, and then
 * answers false. The ball and the safety line are shared through static members of the AI states.
 */
#include "PlayerCmd.h"

#include "ai/AIBaseState.h"
#include "ai/AIEmptyState.h"
#include "ai/AIStateSkeletons.h"
#include "Ball.h"
#include "GameRand.h"
#include "GameplayManager.h"
#include "IPlayerModel.h"
#include "Player.h"
#include "app/QBXConstants.h"
#include "Team.h"

using vdr::core::vector3df;

namespace
{
//! Both slots to one state, the AI slot first.
void switchAIFirst(Player& p, AIBaseState* s)
{
    p.SwitchAIState(s);
    p.SwitchState(s);
}

//! Both slots to one state, the movement slot first.
void switchMoveFirst(Player& p, AIBaseState* s)
{
    p.SwitchState(s);
    p.SwitchAIState(s);
}

// Possession is read once, when the command starts; a later turnover does not change the state
// chosen here.
AIBaseState* pureAIFor(const Player& p)
{
    if (p.IsInTeamWithBallControl())
        return AIOPureAIState::GetInstance();
    return AIDPureAIState::GetInstance();
}
} // namespace

void PlayerCmd_Blitz::InitCmd(const MatchClock&)
{
    switchAIFirst(*m_pPlayer, AIDBlitzState::GetInstance());
}

PlayerCmd_Block::PlayerCmd_Block(Player* player, const vector3df& point, float distance)
    : PlayerCmd(player), m_fDistance(distance), m_vPoint(point)
{}

PlayerCmd_Block::PlayerCmd_Block(Player* player, float x, float z, float distance)
    : PlayerCmd_Block(player, vector3df(x, 0, z), distance)
{}

// A lineman takes the first lineman in the proximity list; another role takes the first entry
// whatever its role. If nothing matches, m_pTarget keeps its former value, which is null on a
// fresh command.
void PlayerCmd_Block::InitCmd(const MatchClock& clock)
{
    Player& p = *m_pPlayer;
    const bool anyRole = !p.IsLineMan();
    for (Player* other : p.GetProximityPlayerList(clock)) {
        if (anyRole || other->IsLineMan()) {
            m_pTarget = other;
            break;
        }
    }
    switchAIFirst(p, AIOBlockState::GetInstance());
}

PlayerCmd_CheckZone::PlayerCmd_CheckZone(Player* player, const vector3df& centre, float radius)
    : PlayerCmd(player), m_fRadiusSq(radius * radius), m_fRadius(radius), m_vCentre(centre)
{}

void PlayerCmd_CheckZone::InitCmd(const MatchClock& clock)
{
    Player& p = *m_pPlayer;
    AIBaseState* zone = AIDCheckZoneState::GetInstance();
    // Only a player outside his zone gets a run order towards its centre, placed between the two
    // switches. The zone test and the run order both take the squared radius.
    if (p.IsInZone(m_vCentre, m_fRadiusSq)) {
        switchAIFirst(p, zone);
    } else {
        p.SwitchAIState(zone);
        p.SetRunToSQ(4, 0, &m_vCentre, m_fRadiusSq, clock);
        p.SwitchState(zone);
    }
    AIDCheckZoneState::AddPlayerCheckzoneToArray(&p);
    if (p.m_nRole == Player::ROLE_FS || p.m_nRole == Player::ROLE_SS) {
        const float dir = p.GetMyTeam() ? p.GetMyTeam()->GetDirection() : 1.0f;
        AIDCheckZoneState::s_vSafetyLine = m_vCentre;
        // The line lies one radius from the centre, against the team's direction: centre Z 1000
        // and radius 300 give 700 for direction 1 and 1300 for direction -1. With two safeties in
        // zones, the one started last sets the line, while the count covers both.
        AIDCheckZoneState::s_vSafetyLine.Z = m_vCentre.Z - dir * m_fRadius;
        ++AIDCheckZoneState::s_nSafetyCount;
    }
}

PlayerCmd_HandOff::PlayerCmd_HandOff(Player* player, int32_t receiverRole, int32_t mode)
    : PlayerCmd(player), m_nMode(mode), m_nReceiverRole(receiverRole)
{}

void PlayerCmd_HandOff::InitCmd(const MatchClock&)
{
    switchAIFirst(*m_pPlayer, AIOHandOffState::GetInstance());
}

void PlayerCmd_CheckMan::InitCmd(const MatchClock&)
{
    switchAIFirst(*m_pPlayer, AIDCheckManState::GetInstance());
}

// Writes through the stored pointers, so the receivers must outlive this command. The list is
// empty if InitCmd never ran, and then nothing is reset.
PlayerCmd_Pass::~PlayerCmd_Pass()
{
    for (Player* r : m_receivers)
        r->m_nCoverageScore = -1;
}

// Having no ball at all also counts as complete, so the passer is not kept waiting for one.
bool PlayerCmd_Pass::IsComplete(const MatchClock&)
{
    const Ball* ball = AIBaseState::s_pBall;
    return !ball || ball->GetHolder() != m_pPlayer;
}

void PlayerCmd_Pass::InitCmd(const MatchClock&)
{
    Player& p = *m_pPlayer;
    // Emptied first, so that starting the command a second time does not list a receiver twice.
    m_receivers.clear();
    if (Team* team = p.GetMyTeam()) {
        for (int32_t i = 0; i < PlayerPool::PLAY_LIST_SIZE; ++i) {
            Player* r = team->GetPlayListPlayer(i);
            if (r && r->IsValidReceiverRole())
                m_receivers.push_back(r);
        }
    }
    switchMoveFirst(p, AIOPassState::GetInstance());
}

void PlayerCmd_PureAI::InitCmd(const MatchClock&)
{
    switchMoveFirst(*m_pPlayer, pureAIFor(*m_pPlayer));
}

PlayerCmd_Run::PlayerCmd_Run(Player* player) : PlayerCmd(player), m_fRadius(0), m_fRadiusSq(0) {}

PlayerCmd_Run::PlayerCmd_Run(Player* player, const vector3df& target, float radius)
    : PlayerCmd(player), m_fRadius(radius), m_fRadiusSq(radius * radius), m_vTarget(target)
{}

PlayerCmd_Run::PlayerCmd_Run(Player* player, float x, float z, float radius)
    : PlayerCmd_Run(player, vector3df(x, 0, z), radius)
{}

namespace
{
// Squared distance, so a run ends within 100 units of its target.
constexpr float RUN_ARRIVAL_SQ = 10000.0f;
}

void PlayerCmd_Run::InitCmd(const MatchClock& clock)
{
    Player& p = *m_pPlayer;
    m_bComplete = false;
    p.m_vSteerPoint = m_vTarget;
    AIBaseState* s = p.IsInTeamWithBallControl() ? static_cast<AIBaseState*>(AIORunningState::GetInstance())
                                                 : static_cast<AIBaseState*>(AIDRunningState::GetInstance());
    switchMoveFirst(p, s);
    p.SetRunToSQ(3, 0, &m_vTarget, RUN_ARRIVAL_SQ, clock);
}

// The order is renewed at each poll, so a change to m_vTarget takes effect at the next one;
// Player::ClearMeetForHandoff ends a run this way. A player with a hand-off partner runs at pace 3
// instead of 4.
bool PlayerCmd_Run::IsComplete(const MatchClock& clock)
{
    Player& p = *m_pPlayer;
    return p.SetRunToSQ(p.m_pHandOffPartner ? 3 : 4, 0, &m_vTarget, RUN_ARRIVAL_SQ, clock);
}

void PlayerCmd_Snap::InitCmd(const MatchClock&)
{
    Player& p = *m_pPlayer;
    switchMoveFirst(p, AIOSnapState::GetInstance());
    p.m_nSnapDelay = 0;
    m_bComplete = false;
    p.m_bPreSnapCollide = false;
}

// The maximum is exclusive, as IsComplete draws with a remainder: 10 to 20 yields 10 to 19. Keep
// max above min, since equal values would divide by zero there.
void PlayerCmd_Snap::GetDelayRange(int32_t role, int32_t& min, int32_t& max)
{
    switch (role) {
    case Player::ROLE_LOLB:
    case Player::ROLE_MLB:
    case Player::ROLE_ROLB:
        min = 10;
        max = 20;
        break;
    case Player::ROLE_FS:
    case Player::ROLE_SS:
        min = 15;
        max = 30;
        break;
    default:
        min = 5;
        max = 10;
        break;
    }
}

bool PlayerCmd_Snap::IsComplete(const MatchClock& clock)
{
    // The stack resets below may delete this command: only locals are used
    // after them.
    Player* const p = m_pPlayer;
    GameplayManager* g = GameplayManager::GetInstance();
    const Ball* ball = AIBaseState::s_pBall;

    if (p->IsUnderHumanAI()) {
        if (p->m_pModel)
            p->m_pModel->ClearPriorityWindow();
        p->m_bPreSnapCollide = true;
    }
    // The holder and the kicker of a field goal leave the snap step at the first poll, before the
    // play state is looked at, so they draw no reaction delay.
    if (g->m_kickingKind == GameplayManager::KICKING_FIELD_GOAL) {
        if (p->m_nRole == Player::ROLE_H) {
            p->InitCmdStack();
            switchAIFirst(*p, AIOHolderState::GetInstance());
            return false;
        }
        if (p->m_nRole == Player::ROLE_K) {
            p->InitCmdStack();
            p->m_nOrientMode = 4;
            p->m_bPreSnapCollide = true;
            p->m_nSpeedMode = 0;
            switchAIFirst(*p, AIEmptyState::GetInstance());
            return false;
        }
    }
    if (g->m_playKind == GameplayManager::KIND_KICKOFF && ball && ball->GetState() == Ball::STATE_KICKED) {
        p->InitCmdStack();
        if (p->IsOffensif())
            switchAIFirst(*p, AIOKickState::GetInstance());
        else
            switchAIFirst(*p, AIDKickState::GetInstance());
        return false;
    }
    // Here m_bComplete means that the delay has been drawn, not that the command is over. It makes
    // the draw happen once; later polls only count down.
    if (!m_bComplete) {
        if (g->m_playState != GameplayManager::PLAY_LIVE)
            return false;
        // The player the snap is travelling to waits until the ball is no longer in that state, so
        // that he can be recognised as the carrier below and react without delay.
        if (ball && ball->GetState() == Ball::STATE_SNAPPED && ball->GetTarget() == p)
            return false;
        if (p->IsBallCarrier()) {
            p->m_nSnapDelay = 0;
        } else {
            int32_t min, max;
            GetDelayRange(p->m_nRole, min, max);
            // For a middle linebacker, a draw of 37 gives 10 + 37 % 10 = 17.
            p->m_nSnapDelay = min + GameRand() % (max - min);
        }
        m_bComplete = true;
    }
    // Tests the value before the decrement: a delay of 17 answers false 17 times and passes on the
    // 18th poll, while a delay of 0 passes at once.
    const int32_t before = p->m_nSnapDelay--;
    if (before > 0)
        return false;
    if (p->m_pModel)
        p->m_pModel->ClearPriorityWindow();
    if (g->m_kickingKind == GameplayManager::KICKING_PUNT && p->m_nRole == Player::ROLE_P) {
        p->InitCmdStack();
        switchAIFirst(*p, AIOCatchingState::GetInstance());
        return false;
    }
    // With no pre-snap target this yields 1 and the step is complete. Otherwise the stack, this
    // command included, has been deleted and a new front command started, so the answer must be
    // false and no member may be read afterwards.
    return p->ApplyPreSnapCommand(clock) != 0;
}

// Takes seconds but stores milliseconds: 1.5 becomes 1500.
PlayerCmd_Wait::PlayerCmd_Wait(Player* player, float seconds) : PlayerCmd(player), m_fDuration(seconds * 1000.0f) {}

void PlayerCmd_Wait::InitCmd(const MatchClock&)
{
    switchAIFirst(*m_pPlayer, AIOWaitState::GetInstance());
}

// ---------------------------------------------------------------------------
// Cut scene

void PlayerCmd_CutScene::AddRunTo(int32_t startTime, const vector3df& target, int32_t pace, float tolerance)
{
    // Added at the front and consumed from the back, so steps are played in the order they were
    // added.
    m_runs.push_front(RunToAction{startTime, pace, target, tolerance});
}

void PlayerCmd_CutScene::AddRunWait(int32_t time)
{
    m_actions.push_front(ActionStep{time, ACTION_WAIT_RUNS, 0, false});
}

void PlayerCmd_CutScene::AddActionWait(int32_t startTime, int32_t duration)
{
    m_actions.push_front(ActionStep{startTime, ACTION_WAIT, duration, false});
}

void PlayerCmd_CutScene::AddAction(int32_t startTime, int32_t animId, bool rootMotion)
{
    m_actions.push_front(ActionStep{startTime, ACTION_ANIMATION, animId, rootMotion});
}

void PlayerCmd_CutScene::InitCmd(const MatchClock&)
{
    Player& p = *m_pPlayer;
    m_bComplete = false;
    // Empty states in both slots leave the movement to the orders IsComplete gives.
    p.SwitchState(AIEmptyState::GetInstance());
    p.SwitchAIState(AIEmptyState::GetInstance());
    p.m_vSteerPoint = p.m_vPosition;
}

bool PlayerCmd_CutScene::IsComplete(const MatchClock& clock)
{
    Player& p = *m_pPlayer;
    // A player under human control ends the scene at once, whatever is still queued.
    if (p.IsUnderHumanAI())
        return true;
    p.SetDisplacementAnim(p.m_vSpeed.getLengthSQ(), 2315);

    bool answer;
    if (m_runs.empty()) {
        p.SetRunToSQ(1, 0, nullptr, 2500.0f, clock);
        // Without runs left, the player must also have nearly stopped before the scene can end.
        answer = p.m_vSpeed.getLengthSQ() < QBXConstants::IGNORED_SPEED_LIMIT_SQ;
    } else {
        const RunToAction& run = m_runs.back();
        // The start time is tested first, so no order goes out early. The tolerance is squared
        // here: 30 becomes 900. At most one run is finished per poll.
        if (run.startTime <= p.m_nTimeInState &&
            p.SetRunToSQ(run.pace, 0, &run.target, run.tolerance * run.tolerance, clock))
            m_runs.pop_back();
        answer = false;
    }

    if (!m_actions.empty()) {
        const ActionStep step = m_actions.back();
        bool done = false;
        switch (step.kind) {
        case ACTION_WAIT:
            // Start times count from the player's time in state, not from the previous step: start
            // 500 with duration 300 is over at 800.
            done = step.startTime + step.value <= p.m_nTimeInState;
            break;
        case ACTION_WAIT_RUNS:
            // The runs were handled above, so a run that ends in this poll already releases the
            // wait.
            done = m_runs.empty();
            break;
        case ACTION_ANIMATION:
            if (step.startTime <= p.m_nTimeInState) {
                // Without a model, or if the animation is refused, the step still counts as done
                // and is not tried again.
                if (p.m_pModel) {
                    p.m_pModel->ClearPriorityWindow();
                    if (p.m_pModel->SetAnim(
                            AnimRequest(step.value).Priority(2).RootMotion(step.rootMotion).BlendMs(100)))
                        p.m_action.SetAction(0, false, nullptr, !step.rootMotion, true);
                }
                done = true;
            }
            break;
        default:
            done = true;
            break;
        }
        if (done) {
            m_actions.pop_back();
            // The action queue overrides the answer from the runs. A script whose runs must finish
            // first therefore needs a run wait ahead of its last action, as
            // Player::BuildPreSnapWalk adds.
            answer = m_actions.empty();
        } else {
            answer = false;
        }
    }
    return m_bComplete || answer;
}
