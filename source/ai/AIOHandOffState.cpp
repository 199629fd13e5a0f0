/*
 * Lets the ball carrier give the ball to a team-mate, hand to hand or by a short toss. Init has to
 * run before each hand-off, since it finds the receiver that the later steps use. UpdateAI picks
 * the branch by the command's mode, and both branches end in HandOver, which moves possession,
 * releases the receiver from the meeting and raises the giver's RUN event. The giver's steer point
 * carries the chosen place from UpdateAI to Update; in the hand-to-hand branch (0, 0, 0) means
 * none is chosen yet.
 */
#include "AIOHandOffState.h"

#include <cmath>

#include "AIStateSkeletons.h"
#include "AITimer.h"
#include "match/Ball.h"
#include "match/EvAI.h"
#include "match/GameRand.h"
#include "match/IMatchSound.h"
#include "match/IPlayerModel.h"
#include "match/Player.h"
#include "match/PlayerCmd.h"
#include "app/QBXConstants.h"
#include "match/Team.h"
#include "Audio/SoundIds.h"
#include "match/WarningCodes.h"

using vdr::core::vector3df;

namespace
{
constexpr float STOP_TOLERANCE_SQ = 2500.0f;
// The hand-off animation puts the ball in the back's hands after this long.
constexpr int32_t HAND_OFF_DELAY = 433;
constexpr int32_t TOSS_TIME = 665;
constexpr int32_t TOSS_FLIGHT = 100;
constexpr int32_t MEET_STEP = 125;
constexpr int32_t MEET_STEPS = 30;

float TeamDirection(const Player& p)
{
    return p.GetMyTeam() ? p.GetMyTeam()->GetDirection() : 1.0f;
}

PlayerCmd_HandOff* HandOffCommand(const Player& p)
{
    PlayerCmd* cmd = p.GetCurrentCmd();
    return cmd && cmd->GetType() == PlayerCmd::TYPE_HAND_OFF ? static_cast<PlayerCmd_HandOff*>(cmd) : nullptr;
}

bool IsZero(const vector3df& v)
{
    return std::fabs(v.X) <= 1e-6f && std::fabs(v.Y) <= 1e-6f && std::fabs(v.Z) <= 1e-6f;
}

//! The ball to the receiver and his run on.
void HandOver(Player& giver, Player* receiver)
{
    Team::s_warningList.push_back(WARNING_NEW_CARRIER);
    if (AIBaseState::s_pBall && receiver)
        AIBaseState::s_pBall->PlayerGivePossession(receiver);
    if (receiver)
        receiver->ClearMeetForHandoff();
    EvAI::Raise(EvAI::RUN, &giver);
}
} // namespace

QBX_AI_STATE_GET_INSTANCE(AIOHandOffState)

void AIOHandOffState::ResetForMatch()
{
    AIOffenseState::ResetForMatch();
    m_nHandOffTime = NONE;
    m_bTossed = false;
    m_pReceiver = nullptr;
}

void AIOHandOffState::Init(Player& giver)
{
    AIOHandOffState* s = GetInstance();
    s->m_bTossed = false;
    s->m_pReceiver = nullptr;
    // A play without a HandOff command leaves the giver with nobody to give to.
    const PlayerCmd* cmd = giver.CmdOfType(PlayerCmd::TYPE_HAND_OFF, 0);
    if (!cmd || !giver.GetMyTeam())
        return;
    const int32_t role = static_cast<const PlayerCmd_HandOff*>(cmd)->m_nReceiverRole;
    s->m_pReceiver = giver.GetMyTeam()->GetPlayerOfRole(role, 0);
    if (s->m_pReceiver)
        s->m_pReceiver->m_pHandOffPartner = &giver;
}

void AIOHandOffState::UpdateAI(Player& p, const MatchClock& clock)
{
    p.m_nStateCountdownA = 100;
    const PlayerCmd_HandOff* cmd = HandOffCommand(p);
    // Once the ball is given he is no longer the carrier, and neither branch runs again.
    if (!p.IsBallCarrier() || !cmd)
        return;
    if (cmd->m_nMode == 1)
        UpdateAIToss(p);
    else if (cmd->m_nMode == 0)
        UpdateAIHandOff(p, clock);
}

// Steps both players forward 125 ms at a time, up to 3750 ms, and takes the first step at which
// they come within hand-off range. The receiver jogs along his Run commands, the giver goes
// straight for him. When no step fits, nothing is set and UpdateAIHandOff falls back on
// GetMeetPoint.
bool AIOHandOffState::ComputeTimeMeetPoint(Player* giver, Player* receiver, const MatchClock& clock)
{
    if (!giver || !receiver)
        return false;
    const int32_t pace = giver->m_nSpeedMode;
    // The maximum speed is wanted for mode 2, so that mode is put in just for the question and the
    // old one goes back.
    giver->m_nSpeedMode = 2;
    const float speed = giver->GetCurrentMaxSpeed();
    giver->m_nSpeedMode = pace;

    int32_t leg = 0;
    const PlayerCmd_Run* run = static_cast<const PlayerCmd_Run*>(receiver->CmdOfType(PlayerCmd::TYPE_RUN, leg));
    vector3df r = receiver->m_vPosition;
    vector3df dir;
    if (run) {
        dir = run->m_vTarget - r;
        dir.normalize();
    }
    const float stride = static_cast<float>(MEET_STEP) * QBXConstants::MAX_JOG_SPEED;
    for (int32_t n = 1; n <= MEET_STEPS; ++n) {
        // Without a further Run command the back's path stops advancing.
        if (run) {
            r += dir * stride;
            if (r.getDistanceFromSQ(run->m_vTarget) < run->m_fRadiusSq) {
                const auto* next = static_cast<const PlayerCmd_Run*>(receiver->CmdOfType(PlayerCmd::TYPE_RUN, leg + 1));
                if (next) {
                    ++leg;
                    run = next;
                    dir = run->m_vTarget - r;
                    dir.normalize();
                } else {
                    run = nullptr;
                }
            }
        }
        vector3df toward = r - giver->m_vPosition;
        const float length = toward.getLength();
        const float reach = static_cast<float>(n * MEET_STEP) * speed;
        // At step 4 with a speed of 0.8 his reach is 500 * 0.8 = 400, so a receiver 1000 away puts
        // him 0.4 of the way there. A receiver within reach is simply met where he is, which also
        // avoids dividing by a zero length.
        const vector3df g = length > reach ? giver->m_vPosition + toward * (reach / length) : r;
        if (g.getDistanceFromSQ(r) < QBXConstants::HANDOFF_RANGE_SQ) {
            giver->m_vSteerPoint = r;
            giver->SetRunToSQ(3, 0, &r, STOP_TOLERANCE_SQ, clock);
            return true;
        }
    }
    return false;
}

void AIOHandOffState::UpdateAIHandOff(Player& g, const MatchClock& clock)
{
    Player* r = m_pReceiver;
    if (g.m_nTimeInState == 0) {
        m_nHandOffTime = NONE;
        g.m_vSteerPoint = vector3df(0, 0, 0);
        ComputeTimeMeetPoint(&g, r, clock);
    }
    // NONE must lie above any time in state, so that this holds only after a hand-off has set a
    // time. Resetting it before giving keeps the ball from being given twice.
    if (g.m_nTimeInState > m_nHandOffTime) {
        m_nHandOffTime = NONE;
        GiveBall(g);
        return;
    }
    if (g.m_action.kind == 11) {
        if (r)
            g.m_vSteerPoint = g.m_vPosition - r->m_vPosition;
        return;
    }
    if (!r)
        return;
    if (IsZero(g.m_vSteerPoint))
        g.m_vSteerPoint = g.GetMeetPoint(r, clock);
    // Either is enough: the meeting point reached, or the receiver himself in range.
    if (g.m_vPosition.getDistanceFromSQ(g.m_vSteerPoint) >= QBXConstants::HANDOFF_RANGE_SQ &&
        g.m_vPosition.getDistanceFromSQ(r->m_vPosition) >= QBXConstants::HANDOFF_RANGE_SQ)
        return;
    if (g.m_action.kind != -1)
        return;

    if (GameRand() % 3 == 0)
        IMatchSound::Get()->PlayEx(GameRand() % 2 == 1 ? SoundId::HANDOFF_A : SoundId::HANDOFF_B);
    vector3df v(0, 0, -TeamDirection(g));
    while (v.getLengthSQ() >= QBXConstants::IGNORED_SPEED_LIMIT_SQ)
        v *= QBXConstants::IGNORED_SPEED_LIMIT;
    g.m_vSpeed = v;
    g.m_vAcceleration = vector3df(0, 0, 0);
    // Aims at where the receiver will be when the ball changes hands 433 ms from now, not at where
    // he is.
    const vector3df p = r->m_vPosition + r->GetMotionVector() * static_cast<float>(HAND_OFF_DELAY);
    // The bearing is taken from +Z in world axes. A receiver 100 towards -X and 50 towards +Z
    // gives about -63.4, so 296.6, which lies outside the front sector and takes a side animation.
    float bearing = std::atan2(p.X - g.m_vPosition.X, p.Z - g.m_vPosition.Z) * 57.29578f;
    if (bearing < 0)
        bearing += 360.0f;
    const int32_t anim = bearing > 315.0f || bearing < 45.0f ? 1806 : g.AtMyRight(p) ? 1795 : 1794;
    g.StartHandOff(anim);
    // Begun at 1200 ms, the ball goes over in the first frame past 1633 ms.
    m_nHandOffTime = g.m_nTimeInState + HAND_OFF_DELAY;
}

void AIOHandOffState::GiveBall(Player& g)
{
    HandOver(g, m_pReceiver);
}

void AIOHandOffState::UpdateAIToss(Player& g)
{
    const float dir = TeamDirection(g);
    if (g.m_nTimeInState > 0 && g.m_action.kind == -1) {
        g.SetNodeRotation(vector3df(0, 0, dir));
        if (g.m_vSpeed.Z * dir < 0)
            g.m_vSpeed = -g.m_vSpeed;
        const bool right = m_pReceiver && g.AtMyRight(m_pReceiver->m_vSteerPoint);
        g.StartBasicAction(right ? 1804 : 1805, true, 20, 0, true);
    }
    if (g.m_nTimeInState > TOSS_TIME && !m_bTossed) {
        m_bTossed = true;
        ThrowBall(g);
    }
}

void AIOHandOffState::ThrowBall(Player& g)
{
    if (!s_pBall || !m_pReceiver)
        return;
    s_pBall->Toss(&g, m_pReceiver, TOSS_FLIGHT);
    // Possession changes when the flight ends, both being 100 ms. The receiver travels as the
    // timer's data because the callback is static.
    AITimer::StartTimer(&g, TOSS_FLIGHT, &AIOHandOffState::GiveBallCallback, m_pReceiver);
}

bool AIOHandOffState::GiveBallCallback(Player* giver, void* receiver, const MatchClock&)
{
    if (giver)
        HandOver(*giver, static_cast<Player*>(receiver));
    return false;
}

void AIOHandOffState::Update(Player& p, const MatchClock& clock)
{
    const vector3df target = p.m_vSteerPoint;
    if (p.SetRunToSQ(5, 4, &target, STOP_TOLERANCE_SQ, clock))
        p.SetRunToSQ(1, 4, &target, STOP_TOLERANCE_SQ, clock);
}

void AIOHandOffState::UpdateDisplacement(Player& p, const MatchClock& clock)
{
    if (p.m_action.kind != 11 && p.m_action.kind != 0)
        DisplaceWithIdle(p, 2341, 2315, clock);
}

void AIOHandOffState::AIDTor(Player& p)
{
    p.m_nStateCountdownA = 0;
}

bool AIOHandOffState::TryToWarnPlayerOf(Player& p, int code, const MatchClock& clock)
{
    if (code == WARNING_NEW_CARRIER) {
        if (m_pReceiver) {
            vector3df away = p.m_vPosition - m_pReceiver->m_vPosition;
            // Two players on the same spot leave no direction to normalize; he then steers to
            // where he stands instead of 200 away.
            if (away.getLengthSQ() > 0)
                away.normalize();
            p.m_vSteerPoint = p.m_vPosition + away * 200.0f;
        }
        return true;
    }
    return ChaseOrBase(p, code, clock);
}
