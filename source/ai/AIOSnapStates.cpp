/*
 * Runs the time before the snap: players of both sides walk to their spots and settle, the
 * defensive front makes timed shifts, and the ball holder snaps once his side is ready or has
 * waited long enough. UpdateAI sets each player's settled flag; the holder's Update reads those
 * flags, marks the snap ready and acts on the shared action request, and that readiness lets the
 * shifts begin. The defender list and shift records are shared too, so one player leaving the
 * state resets them for the others. Two further states cover a player told to wait and one without
 * a command.
 */
#include "AIOSnapStates.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "AIStateSkeletons.h"
#include "AITimer.h"
#include "data/Arrays.h"
#include "match/Ball.h"
#include "match/CoachAI.h"
#include "match/GameRand.h"
#include "match/GameplayManager.h"
#include "match/IMatchInput.h"
#include "match/IMatchPresentation.h"
#include "match/IPlayerModel.h"
#include "match/Player.h"
#include "match/PlayerCmd.h"
#include "app/QBXConstants.h"
#include "match/Tackle.h"
#include "match/Team.h"
#include "match/WarningCodes.h"

using vdr::core::vector3df;

namespace
{
// Squared distance beyond which a player runs rather than jogs to his spot.
constexpr float SNAP_RUN_DISTANCE_SQ = 534361.0f;
// Squared like its neighbours: 25 units here, against 50 for the stop tolerance and 731 for the
// run distance.
constexpr float SNAP_ARRIVAL_SQ = 625.0f;
constexpr float STOP_TOLERANCE_SQ = 2500.0f;
// How long a player may take to reach his spot before the snap goes on without him.
constexpr int32_t SNAP_WAIT_LIMIT = 6000;

bool IsShiftRole(int32_t role)
{
    return role >= Player::ROLE_LE && role <= Player::ROLE_SS;
}

bool IsFrontLineRole(int32_t role)
{
    return role == Player::ROLE_LE || role == Player::ROLE_RE || role == Player::ROLE_DL;
}

bool IsLinebackerRole(int32_t role)
{
    return role == Player::ROLE_LOLB || role == Player::ROLE_MLB || role == Player::ROLE_ROLB;
}
} // namespace

// ---------------------------------------------------------------------------
// Snap

QBX_AI_STATE_GET_INSTANCE(AIOSnapState)

void AIOSnapState::ResetForMatch()
{
    AIOffenseState::ResetForMatch();
    m_lastFrame = 0;
    for (ShiftRecord& r : m_shift)
        r = ShiftRecord();
    for (int32_t i = 0; i < QBXConstants::PLAYERS_PER_SIDE; ++i) {
        m_defenders[i] = nullptr;
        m_defenderSlots[i] = 0;
    }
    m_defenderCount = 0;
    m_bFresh = true;
    m_bReady = false;
}

void AIOSnapState::UpdateAI(Player& p, const MatchClock& clock)
{
    // Defenders pass through here too: the defensive state's step runs first, then the same walk
    // to the spot as for the offence.
    if (!p.IsInTeamWithBallControl())
        AIDSnapState::GetInstance()->UpdateAI(p, clock);
    else if (p.m_nAssignment == Player::ASSIGN_HANDOFF && p.m_nTimeInState == 0)
        AIOHandOffState::Init(p);

    // Raised below once he has settled, so he is not steered again and keeps the facing he was
    // given.
    if (p.m_bPreSnapCollide)
        return;
    const vector3df spot = p.m_vSnapPosition;
    const int32_t pace = p.m_vPosition.getDistanceFromSQ(spot) > SNAP_RUN_DISTANCE_SQ ? 4 : 3;
    if (!p.SetRunToSQ(pace, 0, &spot, SNAP_ARRIVAL_SQ, clock))
        return;
    p.SetRunToSQ(1, 0, &spot, SNAP_ARRIVAL_SQ, clock);
    if (p.m_vSpeed.getLengthSQ() >= QBXConstants::IGNORED_SPEED_LIMIT_SQ)
        return;
    // Settled: a vanishing velocity along the direction of play only turns him.
    const float dir = p.GetMyTeam() ? p.GetMyTeam()->GetDirection() : 1.0f;
    vector3df v(0, 0, dir < 0 ? -1.0f : 1.0f);
    // The unit vector is shrunk by repeated multiplication, which needs a factor below 1. If the
    // limit were 0.5 and its square 0.25, the length would go 1, 0.5, 0.25: at 0.5 the squares are
    // equal and the loop goes on, at 0.25 it ends.
    while (v.getLengthSQ() >= QBXConstants::IGNORED_SPEED_LIMIT_SQ)
        v *= QBXConstants::IGNORED_SPEED_LIMIT;
    p.m_vSpeed = v;
    p.m_vAcceleration = vector3df(0, 0, 0);
    p.SetRunToSQ(0, 4, &spot, STOP_TOLERANCE_SQ, clock);
    p.m_vPosition = spot;
    p.m_bPreSnapCollide = true;
}

void AIOSnapState::SetSnapButtons(Player& holder)
{
    IMatchInput* in = IMatchInput::Get();
    const IMatchPresentation* pres = IMatchPresentation::Get();
    if (pres->IsTVPresentationShown())
        return;
    in->SetButtonVisibility(true);
    const bool easing = pres->GetCameraState() == 2;
    if (holder.IsInPlayerTeam()) {
        const Tackle* t = Tackle::GetInstance();
        if (t->GetPhase() == Tackle::PHASE_SNAP && t->IsWaittingChoice() && !m_pGameplay->m_snapFlag) {
            in->SetStateButtonA(easing ? 0 : 2);
            in->SetStateButtonB(3);
        } else {
            in->SetStateButtonA(0);
            in->SetStateButtonB(0);
        }
    } else {
        // The condition groups as (s_bAction or easing), so a snap already requested or camera
        // state 2 is enough to set button A to 0.
        in->SetStateButtonA(s_bAction || easing ? 0 : 2);
        in->SetStateButtonB(1);
    }
}

void AIOSnapState::DoSnap(Player& holder)
{
    IMatchInput* in = IMatchInput::Get();
    // Read before the target is reset on the next line; without a target the snap goes to the
    // team's GetQBPlayer.
    Player* receiver = holder.m_pPassTarget;
    holder.SetPlayerToThrowBallTo(nullptr);
    if (!receiver && holder.GetMyTeam())
        receiver = holder.GetMyTeam()->GetQBPlayer();
    in->FreezeReference();
    Tackle* t = Tackle::GetInstance();
    if (t->GetPhase() == Tackle::PHASE_SNAP)
        t->EndSnap();
    if (receiver && receiver->m_nRole == Player::ROLE_H && s_pScrimmageLine) {
        // The holder stands on the line's x for the throw, so the ball travels straight back.
        const float x = receiver->m_vPosition.X;
        receiver->m_vPosition.X = s_pScrimmageLine->X;
        s_pBall->Snap(receiver);
        receiver->m_vPosition.X = x;
    } else {
        s_pBall->Snap(receiver);
    }
    if (receiver && !receiver->IsInHolderState())
        SwitchBoth(*receiver, AIOCatchingState::GetInstance());
    in->SetInternDPadVisibility(true);
    in->SetDefaultStateButtons();
}

void AIOSnapState::Update(Player& p, const MatchClock& clock)
{
    GameplayManager* g = m_pGameplay;
    // Many players' Updates reach this call, but the frame check inside lets only the first one in
    // a frame through. The ball holder raises m_bReady further down, so no shift starts before the
    // offence is set.
    if (m_bReady && g->m_playState != GameplayManager::PLAY_KICK_SETUP)
        UpdateRandomMouvement(clock);

    if (s_pBall && s_pBall->GetHolder() == &p && s_pBall->GetState() == Ball::STATE_SNAP_SET &&
        g->m_playKind != GameplayManager::KIND_KICKOFF) {
        IMatchInput::Get()->SetDefaultStateButtons();
        if (const Team* team = p.GetMyTeam()) {
            // One teammate who is neither settled nor 6000 ms into the state holds up the snap: at
            // 5999 he still does, at 6000 he no longer counts.
            for (int32_t i = 0; i < QBXConstants::PLAYERS_PER_SIDE; ++i) {
                const Player* mate = team->GetPlayListPlayer(i);
                if (mate && !mate->m_bPreSnapCollide && mate->m_nTimeInState < SNAP_WAIT_LIMIT)
                    return;
            }
        }
        SetSnapButtons(p);
        m_bReady = true;
        g->m_offenceSnapReady = true;
        // Tested before the coach can raise the request below, so the snap he asks for comes at a
        // later Update, not in this one.
        if (s_bAction) {
            DoSnap(p);
            return;
        }
        const int32_t state = g->m_playState;
        if (!p.IsInPlayerTeam() && state != GameplayManager::PLAY_NONE && state != GameplayManager::PLAY_KICK_SETUP &&
            state != GameplayManager::PLAY_PERIOD_OVER && state != GameplayManager::PLAY_GAME_OVER &&
            CoachAI::GetInstance()->IsTimeToSnap())
            s_bAction = true;
        return;
    }

    if (!p.IsInTeamWithBallControl() && p.TryToApplyControllerMovement(clock) &&
        !IMatchInput::Get()->IsControllerActive()) {
        const vector3df here = p.m_vPosition;
        p.SetRunToSQ(1, 4, &here, STOP_TOLERANCE_SQ, clock);
    }
}

void AIOSnapState::UpdateDisplacement(Player& p, const MatchClock& clock)
{
    if (p.m_pModel) {
        const float speedSq = p.m_vSpeed.getLengthSQ();
        int32_t anim = 2320;
        if (speedSq < QBXConstants::MAX_IDLE_SPEED_SQ) {
            // The role indexes the stance table, so a role outside it gets 2315 instead of reading
            // past the end.
            const int32_t role = p.m_nRole;
            anim = role >= 0 && role < static_cast<int32_t>(Arrays::AnimationStances::COUNT)
                       ? Arrays::AnimationStances::members[role].animation
                       : 2315;
        } else if (speedSq < QBXConstants::MAX_WALK_SPEED_SQ) {
            anim = 2321;
        }
        p.m_pModel->SetAnim(AnimRequest(anim).Priority(1).Loop(true).BlendMs(100));
    }
    AIBaseState::UpdateDisplacement(p, clock);
}

void AIOSnapState::AIDTor(Player& p)
{
    // Called for one player, but this clears shared data: the empty list and m_bReady stop the
    // shifts, and m_bFresh has the list and records rebuilt before the next ones.
    m_defenderCount = 0;
    AITimer::CancelTimer(&p);
    m_bFresh = true;
    m_bReady = false;
    m_pGameplay->m_offenceSnapReady = false;
}

bool AIOSnapState::TimerCallback(Player* p, void* data, const MatchClock&)
{
    const int32_t anim = static_cast<int32_t>(reinterpret_cast<intptr_t>(data));
    if (p && anim != -1 && !p->IsUnderHumanAI())
        p->StartBasicAction(anim, true, 2, 0, true);
    return false;
}

void AIOSnapState::UpdateRandomMouvement(const MatchClock& clock)
{
    const uint32_t frame = clock.frameCounter;
    if (frame == m_lastFrame)
        return;
    m_lastFrame = frame;

    // Drawn anew each frame, but only the draw made while m_bFresh is set chooses the sort order,
    // as kind 0, 1 or 2. Later draws matter only as the one-in-three chance of a lateral move.
    const int32_t r = static_cast<int32_t>(GameRand() % 3);
    if (m_bFresh) {
        for (ShiftRecord& rec : m_shift)
            rec = ShiftRecord();
        m_defenderCount = 0;
        const GameplayManager* g = m_pGameplay;
        for (int32_t slot = 0; slot < 22; ++slot) {
            // Slots number both sides in one run, offence first: with 11 a side, slot 15 is the
            // defence's player 4. The slot is stored beside the pointer because the shift records
            // are indexed by it, whatever the sort does.
            const Team* team = g->m_sides[slot < QBXConstants::PLAYERS_PER_SIDE ? g->m_offence : g->m_defence].team;
            Player* q = team ? team->GetPlayListPlayer(slot % QBXConstants::PLAYERS_PER_SIDE) : nullptr;
            if (q && !q->IsOffensif() && IsShiftRole(q->m_nRole) && m_defenderCount < QBXConstants::PLAYERS_PER_SIDE) {
                m_defenders[m_defenderCount] = q;
                m_defenderSlots[m_defenderCount] = slot;
                ++m_defenderCount;
            }
        }
        SortPlayers(m_defenders, m_defenderSlots, m_defenderCount, r);
        m_bFresh = false;
    }

    const int32_t dt = clock.dtScaled;
    for (int32_t i = 0; i < m_defenderCount; ++i) {
        Player* d = m_defenders[i];
        ShiftRecord& rec = m_shift[m_defenderSlots[i]];
        if (rec.delay != -1) {
            rec.elapsed += dt;
            if (rec.elapsed >= rec.delay && rec.shifts < 3) {
                if (rec.anim != -1 && !d->IsUnderHumanAI())
                    d->StartBasicAction(rec.anim, true, 2, 0, true);
                rec.elapsed = 0;
                rec.delay = -1;
                rec.anim = -1;
                ++rec.shifts;
            }
        }
        // New delays are given out only while the last man in the sorted order has none pending
        // and his action kind is -1. In a full wave he waits longest, so he stands for the whole
        // front.
        const Player* last = m_defenders[m_defenderCount - 1];
        const ShiftRecord& lastRec = m_shift[m_defenderSlots[m_defenderCount - 1]];
        if (lastRec.delay != -1 || last->m_action.kind != -1)
            continue;
        if (r == 2) {
            if (IsFrontLineRole(d->m_nRole)) {
                rec.anim = 2590;
                --rec.lateral;
            } else if (IsLinebackerRole(d->m_nRole)) {
                rec.anim = 2615;
                --rec.lateral;
            }
        }
        if (rec.anim == -1)
            continue;
        // With the default limit of 1, the first move takes lateral from 0 to -1 and is allowed.
        // The next makes it -2, which is put back to -1, and its animation is dropped.
        if (std::abs(rec.lateral) > rec.lateralLimit) {
            rec.lateral += rec.lateral < 0 ? 1 : -1;
            rec.anim = -1;
        } else if (i == 0) {
            rec.delay = 2000 + static_cast<int32_t>(GameRand() % 5000);
        } else {
            // Each man waits 1000 to 2999 ms longer than the one before him, so the front moves as
            // a ripple: after a delay of 3000 comes one from 4000 to 5999.
            rec.delay = m_shift[m_defenderSlots[i - 1]].delay + 1000 + static_cast<int32_t>(GameRand() % 2000);
        }
    }
}

void SortPlayers(Player** players, int32_t* slots, int32_t count, int32_t kind)
{
    const float lineZ = AIBaseState::s_pScrimmageLine ? AIBaseState::s_pScrimmageLine->Z : 0.0f;
    // Lateral keys are multiplied by the team's direction, so the order turns with the side it
    // plays. At direction -1, X values of 300 and -200 become -300 and 200, and descending order
    // puts the second man first.
    auto key = [&](const Player* p) {
        if (kind < 2)
            return p->m_vPosition.Z - lineZ;
        const float dir = p->GetMyTeam() ? p->GetMyTeam()->GetDirection() : 1.0f;
        return p->m_vPosition.X * dir;
    };
    const bool descending = kind == 0 || kind == 2;
    // Each pass of this bubble sort moves one more player to his final place at the end. Strict
    // comparisons keep equal keys in their order, and a count of 0 or 1 does nothing. The player
    // pointers must not be null.
    for (int32_t n = count; n > 1; --n) {
        for (int32_t i = 0; i + 1 < n; ++i) {
            const float a = key(players[i]);
            const float b = key(players[i + 1]);
            if (descending ? a < b : a > b) {
                Player* tp = players[i];
                players[i] = players[i + 1];
                players[i + 1] = tp;
                const int32_t ts = slots[i];
                slots[i] = slots[i + 1];
                slots[i + 1] = ts;
            }
        }
    }
}

// ---------------------------------------------------------------------------
// Wait

QBX_AI_STATE_GET_INSTANCE(AIOWaitState)

void AIOWaitState::UpdateAI(Player& p, const MatchClock& clock)
{
    PlayerCmd* cmd = p.GetCurrentCmd();
    if (cmd && cmd->GetType() == PlayerCmd::TYPE_WAIT) {
        auto* wait = static_cast<PlayerCmd_Wait*>(cmd);
        if (static_cast<float>(p.m_nTimeInState) > wait->m_fDuration)
            wait->SetComplete(true);
    }
    const vector3df here = p.m_vPosition;
    p.SetRunToSQ(1, 5, &here, STOP_TOLERANCE_SQ, clock);
    if (p.m_vSpeed.getLengthSQ() < QBXConstants::MAX_IDLE_SPEED_SQ) {
        // A creep towards the action that only turns him to face it.
        vector3df to = GetActionSpot(p) - p.m_vPosition;
        if (to.getLengthSQ() > 0)
            to.normalize();
        // At nine tenths of the idle limit he stays under the threshold tested above and still
        // counts as idle. If he stands on the action spot itself, the vector stays zero and he
        // gets no speed.
        p.m_vSpeed = to * (0.9f * QBXConstants::MAX_IDLE_SPEED);
    }
}

bool AIOWaitState::TryToWarnPlayerOf(Player& p, int code, const MatchClock& clock)
{
    if (code == WARNING_BALL_THROWN || code == WARNING_NEW_CARRIER) {
        p.InitCmdStack();
        Escort(p);
        return true;
    }
    return WarnFreePlayer(p, code, clock);
}

// ---------------------------------------------------------------------------
// Pure AI

QBX_AI_STATE_GET_INSTANCE(AIOPureAIState)

void AIOPureAIState::UpdateAI(Player& p, const MatchClock& clock)
{
    const GameplayManager* g = m_pGameplay;
    switch (g->m_playState) {
    case GameplayManager::PLAY_DEAD:
    case GameplayManager::PLAY_TOUCHDOWN:
    case GameplayManager::PLAY_SAFETY:
    case GameplayManager::PLAY_PERIOD_OVER:
    case GameplayManager::PLAY_GAME_OVER:
        SwitchBothMoveFirst(p, AIOPlayOverState::GetInstance());
        return;
    case GameplayManager::PLAY_NONE:
        return;
    case GameplayManager::PLAY_LIVE:
        break;
    default: {
        const vector3df here = p.m_vPosition;
        p.SetRunToSQ(1, 0, &here, STOP_TOLERANCE_SQ, clock);
        return;
    }
    }

    if (p.m_nAssignment == Player::ASSIGN_KICKER)
        return;
    // Placed before the ball checks, so a receiver starts running free whether or not the ball is
    // being carried.
    if (p.IsValidReceiver()) {
        SwitchBothMoveFirst(p, AIOReceiverRunningState::GetInstance());
        return;
    }
    if (!s_pBall || s_pBall->GetState() != Ball::STATE_CARRIED)
        return;
    Player* carrier = s_pBall->GetHolder();
    if (carrier == &p) {
        // Z counts from the middle of the field, so past half of FIELD_SIZE_Z he gets no further
        // order here.
        if (std::fabs(p.m_vPosition.Z) < QBXConstants::FIELD_SIZE_Z * 0.5f)
            p.GoForTouchdown();
        return;
    }
    // On a pass play this is skipped, and teammates fall through to the run at the carrier below,
    // which waits until he has left the backfield.
    if (p.IsInTeamWithBallControl() && !AIOffenseState::s_bIsPassPlay) {
        SwitchBoth(p, AIOProtectBallCarrierState::GetInstance());
        return;
    }
    if (carrier && !carrier->IsInBackfield()) {
        const vector3df target = carrier->m_vPosition;
        p.SetRunToSQ(4, 0, &target, STOP_TOLERANCE_SQ, clock);
    }
}

bool AIOPureAIState::TryToWarnPlayerOf(Player& p, int code, const MatchClock& clock)
{
    return WarnFreePlayer(p, code, clock);
}
