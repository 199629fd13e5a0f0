/*
 * Drives blockers before and during contact. The block state picks a steering point or an opponent
 * on each update, with separate logic for pass and run plays, and hands contact to the opponent's
 * GetBlockBy. The fight state then waits until the defender is out of the duel and sends the
 * blocker back to blocking or to protecting the carrier. Both states are shared instances: the
 * steering point and watched opponent are kept per player, while the assignment time is common to
 * all blockers.
 */
#include "AIOBlockStates.h"

#include "AIStateSkeletons.h"
#include "match/Ball.h"
#include "match/BlockFightSystem.h"
#include "match/GameplayManager.h"
#include "match/Player.h"
#include "match/PlayerCmd.h"
#include "match/Tackle.h"
#include "match/Team.h"
#include "match/WarningCodes.h"

using vdr::core::vector3df;

namespace
{
// Squared distance: 50 units from the target count as arrived.
constexpr float STOP_TOLERANCE_SQ = 2500.0f;
// Pass protection only sets up during the first moments of the play.
constexpr int32_t SET_UP_TIME = 200;
constexpr uint32_t ASSIGNMENT_PERIOD = 500;

float TeamDirection(const Player& p)
{
    return p.GetMyTeam() ? p.GetMyTeam()->GetDirection() : 1.0f;
}

//! Neither in a duel nor in a tackle quick-time event.
bool IsFree(const Player* p)
{
    return p->m_nFightIndex < 0 && !Tackle::IsInTackleMode(p);
}

//! Free and on his feet.
bool IsEngageable(const Player* p)
{
    return IsFree(p) && !p->NeedToGetUp();
}

//! A run order, replaced by a stop with the stop heading on arrival.
void RunThenStop(Player& p, int32_t pace, int32_t heading, int32_t stopHeading, const vector3df& target,
                 float toleranceSq, const MatchClock& clock)
{
    // SetRunToSQ returns true on arrival, and the second order then replaces the run with a stop
    // at the same point.
    if (p.SetRunToSQ(pace, heading, &target, toleranceSq, clock))
        p.SetRunToSQ(1, stopHeading, &target, toleranceSq, clock);
}

//! The first free blocker of an opponent's proximity list; with unassigned,
//! only one who watches nobody.
Player* NearestFreeBlocker(Player& opponent, bool unassigned, const MatchClock& clock)
{
    for (Player* b : opponent.GetProximityPlayerList(clock))
        if (b->m_pAIState == AIOBlockState::GetInstance() && IsFree(b) && (!unassigned || !b->GetPlayerToWatch()))
            return b;
    return nullptr;
}

//! The engagement scan: the first engageable opponent within block range is
//! engaged. True when one was.
bool Engage(Player& p, const MatchClock& clock)
{
    for (Player* o : p.GetProximityPlayerList(clock)) {
        if (p.IsCloseEnoughToBlock(o) && IsEngageable(o)) {
            // The call is made on the opponent, with the blocker as argument. The scan ends there,
            // so a blocker takes on one opponent at a time.
            o->GetBlockBy(&p, clock);
            return true;
        }
    }
    return false;
}

//! The set-up of the first moments: the walk to the Block command's point.
void SetUpOnCommandPoint(Player& p, const MatchClock& clock)
{
    PlayerCmd* cmd = p.GetCurrentCmd();
    if (!cmd || cmd->GetType() != PlayerCmd::TYPE_BLOCK)
        return;
    // The type test above makes this cast valid. The point is stored in the player, so the general
    // run order in UpdateAI keeps using it on later updates.
    p.m_vSteerPoint = static_cast<PlayerCmd_Block*>(cmd)->m_vPoint;
    RunThenStop(p, 2, 4, 4, p.m_vSteerPoint, STOP_TOLERANCE_SQ, clock);
}

void CompleteBlockCommand(Player& p)
{
    PlayerCmd* cmd = p.GetCurrentCmd();
    if (cmd && cmd->GetType() == PlayerCmd::TYPE_BLOCK)
        cmd->SetComplete(true);
}
} // namespace

// ---------------------------------------------------------------------------
// Block

QBX_AI_STATE_GET_INSTANCE(AIOBlockState)

void AIOBlockState::ResetForMatch()
{
    AIOffenseState::ResetForMatch();
    // The instance outlives a match, so a time left over from the last one could hold back the
    // first assignments of the next.
    m_nextAssignment = 0;
}

void AIOBlockState::UpdateAI(Player& p, const MatchClock& clock)
{
    if (m_pGameplay->m_playState == GameplayManager::PLAY_DEAD) {
        p.InitCmdStack();
        return;
    }
    // A blocker handed the ball runs with it.
    if (p.IsBallCarrier()) {
        p.GoForTouchdown();
        return;
    }
    // On entry he steers to where he stands, so no point left from an earlier use of the state
    // pulls him away.
    if (p.m_nTimeInState == 0)
        p.m_vSteerPoint = p.m_vPosition;
    // This is the default order. The pass or run logic below may replace it in the same update.
    RunThenStop(p, 4, 5, 4, p.m_vSteerPoint, STOP_TOLERANCE_SQ, clock);
    if (s_bIsPassPlay)
        UpdateAIPassMode(p, clock);
    else
        UpdateAIRunMode(p, clock);
}

void AIOBlockState::UpdateAIPassMode(Player& p, const MatchClock& clock)
{
    // Unlike the run mode, the pass mode engages nobody during the set-up.
    if (p.m_nTimeInState < SET_UP_TIME) {
        SetUpOnCommandPoint(p, clock);
        return;
    }

    // A human defender in the backfield is picked up by the one free blocker nearest to him.
    Player* human = Player::GetCurrentUnderHumanAI();
    Player* chosenHuman = nullptr;
    // Each blocker runs this test for himself, and only the first free one in the human's list
    // finds his own address, so the others stay on their own men.
    if (human && human->m_pAIState && !human->m_pAIState->IsOffensiveState() && human->IsInBackfield() &&
        NearestFreeBlocker(*human, false, clock) == &p)
        chosenHuman = human;

    Player* target = nullptr;
    // The loop stops at the first target, so it relies on the list running from near to far:
    // opponents within block range must come before those worth running to.
    for (Player* o : p.GetProximityPlayerList(clock)) {
        if (p.IsCloseEnoughToBlock(o)) {
            if (IsEngageable(o)) {
                o->GetBlockBy(&p, clock);
                return;
            }
            // This one is in range but down or already busy, so the blocker looks further along
            // the list.
            continue;
        }
        if (chosenHuman) {
            target = chosenHuman;
            break;
        }
        if (IsEngageable(o) && (o->IsInBlitzMode() || o->BlitzingQB(clock)) && !p.IsSomeoneBetweenUs(o, clock)) {
            target = o;
            break;
        }
    }

    if (!target) {
        // Nobody to block: the line sags back into a pocket around the passer.
        const Player* holder = BallHolder();
        p.m_vSteerPoint = holder ? holder->m_vPosition : p.m_vPosition;
        // The tolerance is 200 units squared, so blockers stop around the passer instead of
        // running into him.
        RunThenStop(p, 4, 4, 4, p.m_vSteerPoint, 40000.0f, clock);
        return;
    }
    const vector3df meet = p.GetMeetPoint(target, clock);
    p.m_vSteerPoint = meet;
    if (p.m_vPosition.getDistanceFromSQ(meet) > 350.0f) {
        vector3df to = meet - p.m_vPosition;
        to.normalize();
        p.m_vSteerPoint = p.m_vPosition + to * 300.0f;
    }
    RunThenStop(p, 5, 0, 0, p.m_vSteerPoint, STOP_TOLERANCE_SQ, clock);
}

void AIOBlockState::UpdateAIRunMode(Player& p, const MatchClock& clock)
{
    if (p.m_nTimeInState < SET_UP_TIME) {
        // Contact during the set-up is allowed on run plays, so the walk and the engagement scan
        // go together.
        SetUpOnCommandPoint(p, clock);
        Engage(p, clock);
        return;
    }
    Player* carrier = BallHolder();
    if (!carrier) {
        Engage(p, clock);
        return;
    }
    Player* watched = p.GetPlayerToWatch();
    if (watched && IsEngageable(watched)) {
        RunThenStop(p, 5, 5, 5, p.GetMeetPoint(watched, clock), STOP_TOLERANCE_SQ, clock);
        Engage(p, clock);
        return;
    }
    // The shared pass may give this blocker, or another one, an opponent to watch, which is why
    // the watched player is read again below.
    AssignBlocker(carrier, clock);
    if (Player* w = p.GetPlayerToWatch()) {
        const vector3df target = w->m_vPosition;
        p.SetRunToSQ(5, 5, &target, STOP_TOLERANCE_SQ, clock);
    } else {
        // The lead grows with the frame time. With dtScaled 20 the step is 200, so a carrier
        // moving at 0.5 along Z in direction 1 gives a point 100 + 2000 = 2100 ahead of him.
        const float step = 10.0f * static_cast<float>(clock.dtScaled);
        vector3df ahead = carrier->m_vPosition + carrier->m_vSpeed * step;
        ahead.Z += 2000.0f * TeamDirection(p);
        RunThenStop(p, 5, 4, 4, ahead, STOP_TOLERANCE_SQ, clock);
    }
    Engage(p, clock);
}

void AIOBlockState::AssignBlocker(Player* carrier, const MatchClock& clock)
{
    const uint32_t now = clock.realTime;
    // All blockers share this time, so the first to call does the work for everyone. After a pass
    // at 10000, calls up to 10499 return here and 10500 starts the next.
    if (!carrier || now < m_nextAssignment)
        return;
    m_nextAssignment = now + ASSIGNMENT_PERIOD;
    for (Player* rusher : carrier->GetProximityPlayerList(clock)) {
        if (!rusher->IsInBlitzMode() || !IsEngageable(rusher))
            continue;
        if (Player* b = NearestFreeBlocker(*rusher, true, clock))
            b->SetPlayerToWatch(rusher);
    }
}

vector3df AIOBlockState::GetActionSpot(const Player& p) const
{
    if (const Player* w = p.GetPlayerToWatch())
        return w->m_vPosition;
    const float dir = TeamDirection(p);
    const Player* holder = BallHolder();
    if (holder && !p.IsPassTarget(holder->m_vPosition))
        return holder->m_vPosition + vector3df(200.0f * dir, 200.0f * dir, 200.0f * dir);
    // The fallback lies 200 units ahead in the team's direction: from Z 1000 with direction -1 it
    // is Z 800.
    return p.m_vPosition + vector3df(0, 0, 200.0f * dir);
}

void AIOBlockState::Update(Player& p, const MatchClock& clock)
{
    p.TryToApplyControllerMovement(clock);
}

void AIOBlockState::UpdateDisplacement(Player& p, const MatchClock& clock)
{
    if (!p.NeedToGetUp())
        DisplaceWithIdle(p, 2341, 2344, clock);
}

void AIOBlockState::AIDTor(Player& p)
{
    // A blocker who kept his man would be passed over as already assigned when he returns to this
    // state.
    p.SetPlayerToWatch(nullptr);
}

bool AIOBlockState::TryToWarnPlayerOf(Player& p, int code, const MatchClock& clock)
{
    switch (code) {
    case WARNING_BALL_THROWN:
        // The command ends but the state does not change, so he goes on blocking after the throw.
        CompleteBlockCommand(p);
        return true;
    case WARNING_POSSESSION_CHANGED:
        CompleteBlockCommand(p);
        ChaseAfterReset(p);
        return true;
    default:
        return AIOffenseState::TryToWarnPlayerOf(p, code, clock);
    }
}

// ---------------------------------------------------------------------------
// Block fight

QBX_AI_STATE_GET_INSTANCE(AIOBlockFightState)

void AIOBlockFightState::UpdateAI(Player& p, const MatchClock&)
{
    const BlockFightSystem* fight = p.GetFightSystem();
    // The fight lasts while the defender still has a fight index. A missing system or defender
    // counts as over.
    if (fight && fight->m_pDefender && fight->m_pDefender->m_nFightIndex >= 0)
        return;
    if (p.IsLineMan())
        SwitchBoth(p, AIOProtectBallCarrierState::GetInstance());
    else
        SwitchBoth(p, AIOBlockState::GetInstance());
}

void AIOBlockFightState::UpdateDisplacement(Player& p, const MatchClock&)
{
    if (p.NeedToGetUp())
        return;
    const bool engaged = p.m_nFightIndex >= 0 || p.IsInTackleMode();
    p.SetDisplacementAnim(p.m_vSpeed.getLengthSQ(), engaged ? 2818 : 2315);
}

void AIOBlockFightState::AIDTor(Player& p)
{
    if (BlockFightSystem* fight = p.GetFightSystem())
        fight->Reset();
    // IsFree reads a negative index as out of a duel, so without this he would stay barred from
    // new assignments.
    p.m_nFightIndex = -1;
}

bool AIOBlockFightState::TryToWarnPlayerOf(Player& p, int code, const MatchClock& clock)
{
    // A throw is consumed without effect and the duel goes on; the other codes go to the shared
    // handler.
    return code == WARNING_BALL_THROWN || ChaseOrBase(p, code, clock);
}
