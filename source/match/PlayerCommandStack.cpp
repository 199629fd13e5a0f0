// The player's command stack, the playbook command loader, the pre-snap
// audible and the warning queue.
#include "Player.h"

#include <cmath>
#include <cstdio>

#include "ai/AIBaseState.h"
#include "ai/AIStateSkeletons.h"
#include "Ball.h"
#include "GameRand.h"
#include "GameplayManager.h"
#include "app/Logs.h"
#include "PlayerCmd.h"
#include "app/QBXConstants.h"
#include "Team.h"
#include "vdrTypes.h"
#include "WarningCodes.h"

using vdr::core::vector3df;

// Takes ownership: the stack deletes the command later. Null is ignored, which LoadCmd relies on
// for record types that only set a field or do nothing.
void Player::PushCmd(PlayerCmd* cmd)
{
    if (cmd)
        m_commands.push_back(cmd);
}

// The stack must not be empty. The command is unlinked before it is deleted, so its destructor
// never runs while the stack still holds it.
void Player::DeleteFrontCmd()
{
    PlayerCmd* cmd = m_commands.front();
    m_commands.pop_front();
    delete cmd;
}

// Counts from zero, and n drops only on a matching type: with run, snap, run on the stack, n = 1
// finds the second run.
PlayerCmd* Player::CmdOfType(int32_t type, int32_t n) const
{
    for (PlayerCmd* cmd : m_commands)
        if (cmd->GetType() == type && n-- == 0)
            return cmd;
    return nullptr;
}

void Player::ResetCmdStack()
{
    while (!m_commands.empty())
        DeleteFrontCmd();
}

// Deletes from the front until one command is left, so the last one pushed survives; an empty
// stack stays empty. The survivor's InitCmd is not called: the pure AI state is set directly. A
// command that calls this may be deleted by it.
bool Player::InitCmdStack()
{
    while (m_commands.size() >= 2)
        DeleteFrontCmd();
    AIBaseState* state = IsTeamWithBallControl(m_pTeam) ? static_cast<AIBaseState*>(AIOPureAIState::GetInstance())
                                                        : static_cast<AIBaseState*>(AIDPureAIState::GetInstance());
    SwitchState(state);
    return SwitchAIState(state);
}

// A teammate is treated like null and clears the target, so a stored target was an opponent when
// it was set.
void Player::SetPreSnapTarget(Player* p)
{
    m_pPreSnapTarget = (p && p->m_pTeam == m_pTeam) ? nullptr : p;
}

int32_t Player::GetPreSnapTargetKind() const
{
    if (!m_pPreSnapTarget)
        return -1;
    const int32_t role = m_pPreSnapTarget->m_nRole;
    return (role == ROLE_QB || role == ROLE_K || role == ROLE_H) ? 0 : 1;
}

// Returns 1 when there is no target and the stack is untouched, 0 when the stack was rebuilt.
// PlayerCmd_Snap calls this from its own poll, and the reset deletes that command.
int32_t Player::ApplyPreSnapCommand(const MatchClock& clock)
{
    if (!m_pPreSnapTarget)
        return 1;
    const int32_t kind = GetPreSnapTargetKind();
    ResetCmdStack();
    if (kind == 0) {
        m_nAssignment = ASSIGN_BLITZER;
        PushCmd(new PlayerCmd_Blitz(this));
    } else {
        m_nAssignment = ASSIGN_MAN;
        PushCmd(new PlayerCmd_CheckMan(this));
        AIDCheckManState::AssignToMan(this, m_pPreSnapTarget);
    }
    // Pushed last so that it is the command InitCmdStack keeps when it later cuts the stack down.
    PushCmd(new PlayerCmd_PureAI(this));
    m_commands.front()->InitCmd(clock);
    return 0;
}

// Moving the current run's target to the player's own position lets the next poll find him
// arrived, so the stack can go on.
void Player::ClearMeetForHandoff()
{
    m_pHandOffPartner = nullptr;
    PlayerCmd* front = GetCurrentCmd();
    if (front && front->GetType() == PlayerCmd::TYPE_RUN)
        static_cast<PlayerCmd_Run*>(front)->m_vTarget = m_vPosition;
}

// Turns one playbook record into at most one command of its own type; a snap record also pushes a
// walk-up. Load records in play order, because route legs build on the previous offset and some
// types replace the command before them.
void Player::LoadCmd(int32_t type, const float* args, int32_t argCount, bool mirrored)
{
    // Arguments past the count read as 0, so a short record never reads beyond its list.
    auto arg = [&](int32_t i) { return (args && i < argCount) ? args[i] : 0.0f; };
    const float sign = mirrored ? -1.0f : 1.0f;
    const int r = GameRand();

    float dx = 0, dz = 0;
    if (argCount > 1) {
        dx = sign * arg(0);
        dz = sign * arg(1);
    }
    // Varies each leg's length at random while later legs still join on. If d were 10, f would run
    // from 0.90 to 1.09. A first raw offset of (0, 500) with f 1.08 gives (0, 540); a next one of
    // (300, 500) with f 0.95 adds only the difference (300, 0), giving (285, 540).
    if (type == PlayerCmd::TYPE_RUN || type == PlayerCmd::TYPE_BLOCK) {
        const int32_t d = QBXConstants::PLAYBOOK_COMMAND_POURCENTAGE_DELTA;
        const int32_t spread = static_cast<int32_t>(static_cast<unsigned>(r) % static_cast<unsigned>(2 * d));
        const float f = static_cast<float>(100 + spread - d) / 100.0f;
        const vector3df raw(dx, 0, dz);
        m_vRouteOffset += (raw - m_vLastRouteOffset) * f;
        m_vLastRouteOffset = raw;
        dx = m_vRouteOffset.X;
        dz = m_vRouteOffset.Z;
    }
    vector3df point(m_vSnapPosition.X + dx, m_vSnapPosition.Y, m_vSnapPosition.Z + dz);
    const float zLo = QBXConstants::FIELD_Z_LOWER_LIMIT_INCLUDE_GOAL + 100.0f;
    const float zHi = QBXConstants::FIELD_Z_HIGHER_LIMIT_INCLUDE_GOAL - 100.0f;
    // Keeps the target 100 units inside the field limits that include the goal areas. Only Z is
    // clamped, not X.
    if (point.Z < zLo)
        point.Z = zLo;
    if (point.Z > zHi)
        point.Z = zHi;

    PlayerCmd* cmd = nullptr;
    switch (type) {
    case PlayerCmd::TYPE_BLITZ:
        m_nAssignment = ASSIGN_BLITZER;
        cmd = new PlayerCmd_Blitz(this);
        break;
    case PlayerCmd::TYPE_BLOCK:
        // The same record makes a blitzer of a player whose team is not on offence.
        if (m_pTeam && m_pTeam->IsOffensif()) {
            m_nAssignment = ASSIGN_BLOCKER;
            cmd = new PlayerCmd_Block(this, point, 100.0f);
        } else {
            m_nAssignment = ASSIGN_BLITZER;
            cmd = new PlayerCmd_Blitz(this);
        }
        break;
    case PlayerCmd::TYPE_CHECK_ZONE:
        // The zone takes the place of the command loaded just before it; on an
        // empty stack it is only appended.
        if (!m_commands.empty()) {
            delete m_commands.back();
            m_commands.pop_back();
        }
        m_nAssignment = ASSIGN_ZONE;
        cmd = new PlayerCmd_CheckZone(this, point, arg(2));
        break;
    case PlayerCmd::TYPE_HAND_OFF:
        // Only a run directly before the hand-off is replaced; any other command stays and is
        // played first.
        if (!m_commands.empty() && m_commands.back()->GetType() == PlayerCmd::TYPE_RUN) {
            delete m_commands.back();
            m_commands.pop_back();
        }
        m_nAssignment = ASSIGN_HANDOFF;
        cmd = new PlayerCmd_HandOff(this, vdr::core::sat_cast<int32_t>(arg(0)), vdr::core::sat_cast<int32_t>(arg(1)));
        break;
    case PlayerCmd::TYPE_FIELD_GOAL_KICKER:
        m_nAssignment = ASSIGN_KICKER;
        break;
    case PlayerCmd::TYPE_CHECK_MAN:
        m_nAssignment = ASSIGN_MAN;
        cmd = new PlayerCmd_CheckMan(this);
        break;
    case PlayerCmd::TYPE_PASS:
        m_nAssignment = ASSIGN_PASSER;
        cmd = new PlayerCmd_Pass(this);
        break;
    case PlayerCmd::TYPE_RUN:
        cmd = new PlayerCmd_Run(this, point, 20.0f);
        break;
    case PlayerCmd::TYPE_SNAP:
        // Pushes the walk-up ahead of the snap command, so the player takes his place before he
        // starts to react.
        BuildPreSnapWalk();
        cmd = new PlayerCmd_Snap(this);
        break;
    case PlayerCmd::TYPE_WAIT:
        cmd = new PlayerCmd_Wait(this, arg(0));
        break;
    case PlayerCmd::TYPE_PUNTER:
        m_nAssignment = ASSIGN_PUNTER;
        break;
    case PlayerCmd::TYPE_PREFERRED_RECEIVER:
        m_nPassTargetRole = vdr::core::sat_cast<int32_t>(arg(0) + 1.0f);
        break;
    // Known types that create no command. They are listed so that they do not reach the warning in
    // the default case.
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 9:
    case 13:
        break;
    default: {
        char text[96];
        std::snprintf(text, sizeof text, "[Player] unknown playbook command type %d ignored", static_cast<int>(type));
        Logs::warning(text);
        break;
    }
    }
    PushCmd(cmd);
}

namespace
{
//! The stance of a role before the snap; a random pair draws its own rand().
int32_t stanceOf(const Player& p, float dir, float& back)
{
    auto pick = [](int32_t even, int32_t odd) { return (GameRand() & 1) ? odd : even; };
    back = -54.1f * dir;
    const int32_t role = p.m_nRole;
    switch (role) {
    case 0:
        return pick(4108, 4109);
    case 1:
    case 2:
    case 4:
        return pick(4099, 4100);
    case 3:
    case 9:
    case 10:
    case 11:
        return 4110;
    case 5:
        if (p.GetMyTeam() && p.GetMyTeam()->IsShotGunFormation()) {
            back = -66.5f * dir;
            return pick(4111, 4112);
        }
        return pick(4096, 4097);
    case 6:
    case 7:
    case 8:
    case 12:
    case 13:
    case 14:
    case 15:
    case 16:
        back = -66.4f * dir;
        return pick(4105, 4106);
    default:
        return (role >= 17 && role <= 22) ? 4113 : -1;
    }
}
} // namespace

void Player::BuildPreSnapWalk()
{
    const GameplayManager* g = m_pGameplay;
    if (g->m_playKind == GameplayManager::KIND_KICKOFF || g->m_playKind == GameplayManager::KIND_TRY ||
        g->m_playState == GameplayManager::PLAY_NONE)
        return;
    // A random start from 0 to 349 keeps the players from all setting off together.
    const int32_t start = GameRand() % 350;
    const float dir = m_pTeam ? m_pTeam->GetDirection() : 1.0f;
    float back = 0;
    const int32_t stance = stanceOf(*this, dir, back);

    // The walk-up tolerance is a radius of 30 cm, squared once when ordered.
    constexpr float WALK_UP_TOLERANCE = 30.0f;
    auto* walk = new PlayerCmd_CutScene(this);
    const float lineZ = AIBaseState::s_pScrimmageLine ? AIBaseState::s_pScrimmageLine->Z : 0.0f;
    const int32_t gap = vdr::core::sat_cast<int32_t>(lineZ - m_vSnapPosition.Z);
    const vector3df& s = m_vSnapPosition;
    // Near the scrimmage line the player first goes 80 units further back, then steps up. With dir
    // 1, snap Z 1000 and back -54.1, he runs to 865.9 and then to 945.9.
    if (gap >= -199 && gap <= 199)
        walk->AddRunTo(start, vector3df(s.X, s.Y, s.Z + back - 80.0f * dir), 3, WALK_UP_TOLERANCE);
    walk->AddRunTo(start, vector3df(s.X, s.Y, s.Z + back), 3, WALK_UP_TOLERANCE);
    // Holds the stance back until both runs are done; without it the animation would start during
    // the walk.
    walk->AddRunWait(0);
    walk->AddAction(0, stance, false);
    PushCmd(walk);
    m_bPreSnapCollide = false;
}

void Player::AddWarning(int32_t code)
{
    if (code == WARNING_NONE)
        return;
    const int r = GameRand();
    // Gives 25 to 249: a draw of 300 leaves 75, so the delay is 100.
    int32_t delay = 25 + r % 225;
    if (code == WARNING_POSSESSION_CHANGED || code == WARNING_PLAY_OVER) {
        // These two make the pending warnings pointless, so the queue is emptied and they become
        // due at once.
        m_warnings.clear();
        delay = 0;
    } else if (code == WARNING_BALL_THROWN && AIBaseState::s_pBall) {
        const float dist = m_vPosition.getDistanceFrom(AIBaseState::s_pBall->GetLandingSpot());
        // Beyond 500 units from the landing spot the delay grows with distance: 1200 units give
        // 600. Nearer players keep the random delay.
        if (dist > 500.0f)
            delay = vdr::core::sat_cast<int32_t>(dist / 2.0f);
    }
    if (IsBallCarrier())
        delay = 0;
    m_warnings.push_front(_warningElement{code, delay});
}

// Only the oldest warning counts down, so a newer one waits behind it even with a delay of 0, and
// its own delay starts to run once it is the oldest. At most one warning is delivered per call.
void Player::TryToWarnPlayerOf(const MatchClock& clock)
{
    if (m_warnings.empty())
        return;
    _warningElement& oldest = m_warnings.back();
    oldest.delay -= clock.dtScaled;
    if (oldest.delay > 0)
        return;
    // A warning the state does not accept stays queued and, with its delay already used up, is
    // offered again on the next call.
    if (m_pAIState->TryToWarnPlayerOf(*this, oldest.code, clock))
        m_warnings.pop_back();
}
