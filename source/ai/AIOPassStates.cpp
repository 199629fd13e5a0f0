/*
 * Runs a passing play from the passer's side, along with the players released at the line of
 * scrimmage. While the passer holds the ball, the pass state measures pressure and coverage until
 * a target is set, by the user or by the computer's timer, and then hands over to the passing
 * state. That state waits for the windup, settles the outcome from the defenders near the catch
 * point and lets Tackle start the matching sequence. The user can instead turn the play into a run
 * or throw the ball away. The passer's target links these steps: setting it starts the throw, and
 * it is dropped once the ball has gone.
 */
#include "AIOPassStates.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "AIStateSkeletons.h"
#include "AITimer.h"
#include "match/Ball.h"
#include "match/EvAI.h"
#include "match/GameRand.h"
#include "match/GameplayManager.h"
#include "match/IMatchInput.h"
#include "match/IMatchPresentation.h"
#include "match/IPlayerModel.h"
#include "match/Player.h"
#include "match/PlayerCmd.h"
#include "app/QBXConstants.h"
#include "match/StatsComputation.h"
#include "match/Tackle.h"
#include "match/Team.h"
#include "vdrTypes.h"
#include "match/WarningCodes.h"

using vdr::core::vector3df;

namespace
{
constexpr float STOP_TOLERANCE_SQ = 2500.0f;
// The quarterback's windup before the ball leaves his hand, ms.
constexpr int32_t THROW_WINDUP = 129;

float TeamDirection(const Player& p)
{
    return p.GetMyTeam() ? p.GetMyTeam()->GetDirection() : 1.0f;
}

void Animate(Player& p, int32_t anim)
{
    if (p.m_pModel)
        p.m_pModel->SetAnim(AnimRequest(anim).Priority(1).Loop(true).BlendMs(100));
}

//! The throwing clip for a throw from the quarterback towards a point.
void StartThrowAnimation(Player& p, const vector3df& to)
{
    // The angle is 0 along positive Z and grows towards positive X, folded into 0 to 360 degrees.
    // A target 100 to the side and 100 ahead gives 45 and so clip 1798.
    float a = std::atan2(to.X - p.m_vPosition.X, to.Z - p.m_vPosition.Z) * 57.29578f;
    if (a < 0)
        a += 360.0f;
    Animate(p, a <= 22.5f ? 1802 : a <= 67.5f ? 1798 : 1799);
}

// The type is checked before the cast, so callers get null both when there is no command and when
// the current one is not a pass.
PlayerCmd_Pass* PassCommand(const Player& p)
{
    PlayerCmd* cmd = p.GetCurrentCmd();
    return cmd && cmd->GetType() == PlayerCmd::TYPE_PASS ? static_cast<PlayerCmd_Pass*>(cmd) : nullptr;
}

// The empty case must be caught first, as the remainder by a size of 0 is undefined.
Player* RandomOf(const std::vector<Player*>& list)
{
    return list.empty() ? nullptr : list[GameRand() % list.size()];
}

//! Where a pass from the passer meets the receiver (the catch's own spot),
//! and the flight time.
vector3df CatchPoint(const Player& passer, const Player& receiver, int32_t& time)
{
    // The flight time comes from the receiver's present position, and the catch spot is then
    // worked out from that time.
    time = Ball::ComputePassTime(passer.m_vPosition.getDistanceFromSQ(receiver.m_vPosition));
    bool shortPass = false;
    return Tackle::CatchSpot(passer, receiver, time, shortPass);
}

// Shared by the normal throw and the throw-away. Call it only after the throw has been started,
// because it drops the target that the throw is worked out from.
void AnnounceThrow(Player& qb)
{
    EvAI::Raise(EvAI::PASS_THROWN, &qb);
    Team::s_warningList.push_back(WARNING_BALL_THROWN);
    qb.SetPlayerToThrowBallTo(nullptr);
}
} // namespace

// ---------------------------------------------------------------------------
// Pass

QBX_AI_STATE_GET_INSTANCE(AIOPassState)

void AIOPassState::ResetForMatch()
{
    AIOffenseState::ResetForMatch();
    m_bMovedUpWarned = false;
    m_nPrematureRoll = 0;
}

int32_t AIOPassState::GetMaxPassTime() const
{
    switch (m_pGameplay->m_difficulty) {
    case 0:
        return QBXConstants::MAX_PASS_TIMER_EASY;
    case 1:
        return QBXConstants::MAX_PASS_TIMER_MEDIUM;
    default:
        return QBXConstants::MAX_PASS_TIMER_HARD;
    }
}

// Compares one roll from 0 to 99, drawn when the passer starts with the ball, with a threshold set
// by pressure and difficulty. As the roll stays fixed, staying under the same pressure does not
// raise the chance update by update. In the safety zone the strictest thresholds hold at every
// difficulty. A roll of 35 under pressure 2 throws early at difficulty 1 or 2, but at 0 only in
// the safety zone.
bool AIOPassState::DoPrematurePass(const Player& p) const
{
    const int32_t r = m_nPrematureRoll;
    const int32_t pressure = p.m_nPressureScore;
    const int32_t difficulty = m_pGameplay->m_difficulty;
    if (p.IsInSafetyZone() || difficulty == 2)
        return (pressure == 2 && r > 20) || (pressure == 1 && r > 40);
    if (difficulty == 1)
        return pressure == 2 && r > 30;
    if (difficulty == 0)
        return pressure == 2 && r > 50;
    return false;
}

void AIOPassState::UpdateAI(Player& p, const MatchClock& clock)
{
    GameplayManager* g = m_pGameplay;
    if (g->m_playState == GameplayManager::PLAY_DEAD) {
        p.InitCmdStack();
        return;
    }
    // The one-time setup hangs on this flag. The part further down also needs the ball in his
    // hands on that same update, so he has to enter the state holding it for the roll, the event
    // and the timer to be set.
    const bool first = p.m_nTimeInState == 0;
    const bool user = p.IsInPlayerTeam();
    if (first) {
        m_bMovedUpWarned = false;
        // The user's quarterback gets his buttons (the receivers' page
        // explains them); when the computer passes, the user defends, and the
        // pass-defence page shows him the buttons the ball in the air brings.
        if (user) {
            IMatchInput::Get()->SetStateButtonA(5);
            IMatchInput::Get()->SetStateButtonB(4);
        } else {
            IMatchPresentation::Get()->ShowTutorial(8, true, 500);
        }
        p.m_vSpeed = -p.m_vSpeed;
    }

    // Sent once per entry, when he is within 300 units of the line on either side and moving
    // towards the goal he attacks. It stands before the holder test, so it does not depend on his
    // having the ball.
    if (s_pScrimmageLine && !m_bMovedUpWarned &&
        std::abs(vdr::core::sat_cast<int32_t>(p.m_vPosition.Z - s_pScrimmageLine->Z)) < 300 &&
        p.GetMotionVector().Z * TeamDirection(p) > 0) {
        m_bMovedUpWarned = true;
        Team::s_warningList.push_back(WARNING_PASSER_STEPS_UP);
    }
    if (!s_pBall || s_pBall->GetHolder() != &p)
        return;

    if (first) {
        m_nPrematureRoll = static_cast<int32_t>(GameRand() % 100);
        if (g->IsPlayerHaveBallControl())
            Player::s_bAccelo = true;
        // The receiver the play names is the computer's choice; the user's
        // passer waits for the user's own pick on the match screen. Back
        // from a hit with the ball, he keeps the pick made meanwhile.
        PlayerCmd_Pass* pass = PassCommand(p);
        if (user && !(pass && pass->m_bNamedReceiverDropped))
            p.SetPlayerToThrowBallTo(nullptr);
        // Set after the test above, so the first entry with this command drops the named receiver
        // and a later entry leaves the user's pick alone.
        if (user && pass)
            pass->m_bNamedReceiverDropped = true;
        EvAI::Raise(EvAI::PASS_PLAY, &p);
        if (!user) {
            // The delay runs from 850 up to one less than the maximum: a maximum of 3000 would
            // give a span of 2150 and delays of 850 to 2999. The maximum must stay above 850, or
            // the remainder below would have no valid span.
            const int32_t span = GetMaxPassTime() - 850;
            AITimer::StartTimer(&p, 850 + static_cast<int32_t>(GameRand() % span), &AIOPassState::TimerCallback,
                                nullptr);
        }
    }
    // Must come before the early-throw test, which reads the score refreshed here.
    p.UpdatePressureScore(clock);
    if (!user && DoPrematurePass(p)) {
        // Uses the timer's own routine to pick a receiver at once. The pending timer is cancelled
        // when he leaves the state.
        TimerCallback(&p, nullptr, clock);
        return;
    }

    // The best receiver has the lowest coverage score, and on a tie the one listed first stays. An
    // empty list leaves it null.
    if (PlayerCmd_Pass* pass = PassCommand(p)) {
        Player* best = nullptr;
        for (Player* r : pass->m_receivers) {
            r->UpdateCoverageScore(clock);
            if (!best || r->m_nCoverageScore < best->m_nCoverageScore)
                best = r;
        }
        pass->m_pBestReceiver = best;
    }

    const IMatchInput* in = IMatchInput::Get();
    const vector3df d = in->GetDirection();
    const float mod = in->GetCamModifier();
    // Maps values from 180 upwards to negative ones, so 350 becomes -10 and the sign tells the
    // side.
    auto fold = [](float v) {
        int32_t i = vdr::core::sat_cast<int32_t>(v);
        if (i >= 180)
            i -= 360;
        return i;
    };
    int32_t x = fold(d.X * mod);
    int32_t z = fold(d.Z * mod);
    if (p.IsUnderHumanAI()) {
        // Each axis is limited to 60 and becomes an offset in units from where he stands. If both
        // axes are below 10 the input is ignored: 350 folds to -10 and just counts, while 75 is
        // cut to 60.
        x = x < -60 ? -60 : x > 60 ? 60 : x;
        z = z < -60 ? -60 : z > 60 ? 60 : z;
        if ((std::abs(z) >= 10 || std::abs(x) >= 10) && g->m_playState == GameplayManager::PLAY_LIVE) {
            const vector3df target = p.m_vPosition + vector3df(static_cast<float>(x), 0, static_cast<float>(z));
            p.SetRunToSQ(5, 4, &target, STOP_TOLERANCE_SQ, clock);
            return;
        }
    }
    Animate(p, 1808);
    // A tiny speed towards the goal rather than zero keeps a direction in the vector, which a zero
    // vector would not have.
    p.m_vSpeed = vector3df(0, 0, TeamDirection(p) * QBXConstants::IGNORED_SPEED_LIMIT);
}

// Serves both the timer and the early throw. It only stores the pick; Update sees the target and
// makes the switch. With no pass command or no receivers it does nothing.
bool AIOPassState::TimerCallback(Player* p, void*, const MatchClock&)
{
    PlayerCmd_Pass* pass = p ? PassCommand(*p) : nullptr;
    if (!pass || pass->m_receivers.empty())
        return false;
    const std::vector<Player*>& all = pass->m_receivers;
    std::vector<Player*> open;
    std::vector<Player*> halfOpen;
    for (Player* r : all) {
        // Score 0 is open and 1 half open; receivers with a higher score can be picked only from
        // the full list.
        if (r->m_nCoverageScore == 0)
            open.push_back(r);
        else if (r->m_nCoverageScore == 1)
            halfOpen.push_back(r);
    }
    // Falls back from the first group to the second and then to everyone, so with the non-empty
    // list checked above it always finds a receiver.
    auto firstOf = [&](const std::vector<Player*>& a, const std::vector<Player*>& b) {
        if (!a.empty())
            return RandomOf(a);
        if (!b.empty())
            return RandomOf(b);
        return RandomOf(all);
    };
    Player* pick = nullptr;
    const int32_t difficulty = GameplayManager::GetInstance()->m_difficulty;
    // Difficulty 0 ignores coverage. Difficulty 1 prefers a half-open man half of the time and an
    // open one otherwise, and higher levels always prefer an open one. With three receivers
    // scoring 0, 1 and 2, difficulty 2 always picks the first and difficulty 0 picks each a third
    // of the time.
    if (difficulty == 0)
        pick = RandomOf(all);
    else if (difficulty == 1 && GameRand() % 2 == 0)
        pick = firstOf(halfOpen, open);
    else
        pick = firstOf(open, halfOpen);
    p->SetPlayerToThrowBallTo(pick);
    return false;
}

void AIOPassState::Update(Player& p, const MatchClock&)
{
    // Applies to the user and the computer alike and comes before the buttons, so a chosen target
    // beats a press in the same update. The speed is scaled down to almost nothing instead of
    // zeroed, which keeps its direction.
    if (p.m_pPassTarget) {
        p.m_vSpeed *= 1e-8f;
        SwitchBoth(p, AIOPassingState::GetInstance());
        return;
    }
    // Buttons are not read while a tutorial step is shown, so a press made there cannot start a
    // run or a throw-away.
    if (!p.IsInPlayerTeam() || IMatchPresentation::Get()->IsTutorialStepShown())
        return;
    const IMatchInput* in = IMatchInput::Get();
    if (in->IsAPress())
        SwitchInRunMode(p, true);
    else if (in->IsBPress())
        SwitchBoth(p, AIOThrowAwayState::GetInstance());
}

// With redirect the passer turns straight upfield at his present speed, or at walking speed if he
// was almost idle; without it he keeps his motion.
void AIOPassState::SwitchInRunMode(Player& p, bool redirect)
{
    if (redirect) {
        float s = p.m_vSpeed.getLength();
        if (s < QBXConstants::MAX_IDLE_SPEED)
            s = QBXConstants::MAX_WALK_SPEED;
        p.m_vSpeed = vector3df(0, 0, s * TeamDirection(p));
    }
    // Only a passer can become a runner. Once the assignment has changed, further calls neither
    // switch again nor announce a second new carrier.
    if (p.m_nAssignment != Player::ASSIGN_PASSER)
        return;
    p.m_nAssignment = Player::ASSIGN_RUNNER;
    SwitchBoth(p, AIORunToGoalState::GetInstance());
    EvAI::Raise(EvAI::RUN, &p);
    Team::s_warningList.push_back(WARNING_NEW_CARRIER);
}

void AIOPassState::UpdateDisplacement(Player& p, const MatchClock& clock)
{
    int32_t anim = p.m_nFightIndex >= 0 || p.IsInTackleMode() ? 2341 : 1808;
    if (p.m_vSpeed.getLengthSQ() >= QBXConstants::MAX_IDLE_SPEED_SQ) {
        static const int32_t steps[8] = {1814, 1816, 1813, 1811, 1809, 1810, 1812, 1815};
        // One clip for each of eight directions, taken relative to the way his team attacks. The
        // mask keeps the index inside the table: 8 becomes 0 and -1 becomes 7.
        const int32_t s = p.GetMovementDirection(0, TeamDirection(p));
        anim = steps[s & 7];
    }
    Animate(p, anim);
    AIBaseState::UpdateDisplacement(p, clock);
}

void AIOPassState::AIDTor(Player& p)
{
    // Takes back what UpdateAI set up: the user's buttons, the pending timer and the shared
    // s_bAccelo flag. A timer left running could pick a receiver after the passer has left this
    // state.
    if (p.IsInPlayerTeam())
        IMatchInput::Get()->SetDefaultStateButtons();
    AITimer::CancelTimer(&p);
    if (p.m_pModel)
        p.m_pModel->ClearPriorityWindow();
    Player::s_bAccelo = false;
}

bool AIOPassState::TryToWarnPlayerOf(Player& p, int code, const MatchClock& clock)
{
    switch (code) {
    case WARNING_NEW_CARRIER:
        return true;
    case WARNING_LEFT_BACKFIELD:
        // He has crossed by his own movement, so he goes on in the direction he was running.
        SwitchInRunMode(p, false);
        return true;
    default:
        return ChaseOrBase(p, code, clock);
    }
}

// ---------------------------------------------------------------------------
// Passing

QBX_AI_STATE_GET_INSTANCE(AIOPassingState)

void AIOPassingState::UpdateAI(Player& p, const MatchClock&)
{
    if (p.m_nTimeInState == 0 && p.m_pPassTarget)
        StartThrowAnimation(p, p.m_pPassTarget->m_vPosition);
}

// Stores the catch point in the defender as his action target before raising the event. Update may
// call it again on several updates if the throw is not accepted at once.
bool AIOPassingState::WarnPossibleIntercepter(Player& passer, const MatchClock& clock)
{
    Player* receiver = passer.m_pPassTarget;
    if (!receiver)
        return false;
    vector3df point;
    Player* nearest = PossibleInterceptor(passer, *receiver, receiver->GetFullProximityPlayerList(clock), point);
    if (!nearest)
        return false;
    nearest->m_vActionTarget = point;
    EvAI::Raise(EvAI::POSSIBLE_INTERCEPTOR, nearest);
    return true;
}

Player* AIOPassingState::PossibleInterceptor(const Player& passer, const Player& receiver,
                                             const std::vector<Player*>& opponents, vector3df& point)
{
    int32_t t = 0;
    // The point is filled in even when no interceptor is returned, so only the result tells
    // whether there is one.
    point = CatchPoint(passer, receiver, t);
    Player* nearest = nullptr;
    float best = 2147483648.0f;
    for (Player* o : opponents) {
        const float d = o->m_vPosition.getDistanceFromSQ(point);
        if (d < best) {
            best = d;
            nearest = o;
        }
    }
    // A pass that arrives at once leaves nobody time to get there.
    if (!nearest || t <= 0 || std::sqrt(best) / static_cast<float>(t) > 0.8f)
        return nullptr;
    return nearest;
}

Player* AIOPassingState::GetEstimatedClosestPlayerOfTarget(const Player& passer, int32_t& count) const
{
    return passer.m_pPassTarget ? ClosestDefenderOfCatch(passer, *passer.m_pPassTarget, count) : nullptr;
}

// Adds every qualifying defender to count without resetting it, so the caller must start it at 0.
// Men in a fight or a tackle and the active player are left out.
Player* AIOPassingState::ClosestDefenderOfCatch(const Player& passer, const Player& receiver, int32_t& count)
{
    const Team* other = passer.GetOppositeTeam();
    if (!other)
        return nullptr;
    const GameplayManager* g = GameplayManager::GetInstance();
    int32_t t = 0;
    const vector3df point = CatchPoint(passer, receiver, t);
    // The factor applies to squared distance, so it allows about 5 percent more distance than the
    // receiver has. If the receiver is 400 away, the limit is 176000, or roughly 419 units. If he
    // already stands on the point the limit is 0 and no defender counts.
    const float limit = 1.1f * receiver.m_vPosition.getDistanceFromSQ(point);
    Player* result = nullptr;
    int32_t best = INT32_MAX;
    for (int32_t i = 0; i < QBXConstants::PLAYERS_PER_SIDE; ++i) {
        Player* d = other->GetPlayListPlayer(i);
        if (!d || d->m_nFightIndex >= 0 || d->IsInTackleMode() || d == g->m_pActivePlayer)
            continue;
        const float d2 = d->m_vPosition.getDistanceFromSQ(point);
        if (d2 >= limit)
            continue;
        ++count;
        const int32_t whole = vdr::core::sat_cast<int32_t>(d2);
        if (whole < best) {
            best = whole;
            result = d;
        }
    }
    return result;
}

void AIOPassingState::Update(Player& p, const MatchClock& clock)
{
    Player* receiver = p.m_pPassTarget;
    const GameplayManager* g = m_pGameplay;
    if (!receiver || p.m_nTimeInState <= THROW_WINDUP || g->m_playState != GameplayManager::PLAY_LIVE)
        return;
    // This and the defender search both need the target, which AnnounceThrow drops at the end.
    const bool warned = WarnPossibleIntercepter(p, clock);
    int32_t count = 0;
    Player* c = GetEstimatedClosestPlayerOfTarget(p, count);
    const int32_t r = StatsComputation::PassResult(&p, receiver);

    int32_t outcome;
    bool dropped = false;
    if (!c) {
        // Results 3 and 4 involve a defender, so with none near the catch they become 6. Such a
        // catch is dropped on rolls 91 to 99, which is 9 in 100.
        outcome = r == 3 || r == 4 ? 6 : r;
        if (outcome == 6)
            dropped = GameRand() % 100 > 90;
    } else if (r == 3 || r == 4) {
        outcome = r;
    } else if (count == 1) {
        // A single defender turns a result of 6 into 3 every time; any other result becomes 3 or 5
        // with even odds. With two or more defenders one case in five is 4 and the rest are 3.
        outcome = r == 6 || GameRand() % 2 == 0 ? 3 : 5;
    } else {
        outcome = GameRand() % 5 == 1 ? 4 : 3;
    }
    if (s_pBall)
        s_pBall->m_nPassResult = outcome;

    Tackle* t = Tackle::GetInstance();
    bool accepted;
    if (outcome == 3)
        accepted = t->StartPassDeflect(p, c, receiver);
    else if (outcome == 4)
        accepted = t->StartPassInterference(p, c, receiver);
    else
        accepted = t->StartCatching(p, receiver, dropped);
    // If the sequence is refused the target stays set, so the next update works out a new outcome
    // and tries again.
    if (!accepted)
        return;
    // With the computer passing, the user defends and gets the button that goes with a possible
    // interception.
    if (warned && g->m_playState == GameplayManager::PLAY_LIVE && !p.IsInPlayerTeam())
        IMatchInput::Get()->SetStateButtonB(6);
    AnnounceThrow(p);
}

// ---------------------------------------------------------------------------
// Throw-away

QBX_AI_STATE_GET_INSTANCE(AIOThrowAwayState)

void AIOThrowAwayState::ResetForMatch()
{
    AIOffenseState::ResetForMatch();
    m_vTarget = vector3df(0, 0, 0);
    m_bThrown = false;
}

void AIOThrowAwayState::UpdateAI(Player& p, const MatchClock&)
{
    if (p.m_nTimeInState != 0)
        return;
    // Puts the target 200 units beyond half the field's width, on the side the passer stands on;
    // an X of exactly 0 goes to the positive side. It lies ten yards upfield of him.
    const float side = QBXConstants::FIELD_SIZE_X * 0.5f + 200.0f;
    m_vTarget = p.m_vPosition;
    m_vTarget.X = p.m_vPosition.X < 0 ? -side : side;
    m_vTarget.Z += QBXConstants::TEN_YARDS * TeamDirection(p);
    m_bThrown = false;
    StartThrowAnimation(p, m_vTarget);
}

void AIOThrowAwayState::Update(Player& p, const MatchClock&)
{
    // Waits for the windup and needs a live play with the ball still in his hands, so a passer who
    // has lost it throws nothing. The flag allows one throw per entry and is cleared by UpdateAI
    // on entry.
    if (m_bThrown || p.m_nTimeInState <= THROW_WINDUP || m_pGameplay->m_playState != GameplayManager::PLAY_LIVE ||
        !s_pBall || s_pBall->GetHolder() != &p)
        return;
    m_bThrown = true;
    const int32_t time = Ball::ComputePassTime(p.m_vPosition.getDistanceFromSQ(m_vTarget));
    // The null receiver makes this a pass to a spot, with nobody named to catch it.
    s_pBall->ForwardPass(&p, nullptr, m_vTarget, static_cast<float>(time));
    AnnounceThrow(p);
}

// ---------------------------------------------------------------------------
// At the line of scrimmage

QBX_AI_STATE_GET_INSTANCE(AIOPassScrimmageLineState)

void AIOPassScrimmageLineState::UpdateAI(Player& p, const MatchClock& clock)
{
    if (m_pGameplay->m_playState == GameplayManager::PLAY_DEAD) {
        p.InitCmdStack();
        return;
    }
    // A running action is left to finish: no new waypoint is ordered here, and UpdateDisplacement
    // skips its step for the same reason.
    if (p.m_action.kind != -1)
        return;
    const vector3df waypoint = p.ComputeWaypoint(p.m_vPosition, false);
    p.SetRunToSQ(5, 0, &waypoint, STOP_TOLERANCE_SQ, clock);
}

void AIOPassScrimmageLineState::UpdateDisplacement(Player& p, const MatchClock& clock)
{
    if (p.m_action.kind == -1)
        AIOPlainState::UpdateDisplacement(p, clock);
}

void AIOPassScrimmageLineState::AIDTor(Player& p)
{
    AITimer::CancelTimer(&p);
}

bool AIOPassScrimmageLineState::TryToWarnPlayerOf(Player& p, int code, const MatchClock& clock)
{
    switch (code) {
    case WARNING_LEFT_BACKFIELD:
        // Only the man with the ball turns for the goal. For the others the warning still counts
        // as handled, so it does not go on to ChaseOrBase.
        if (p.IsBallCarrier()) {
            CarrierToGoal(p);
        }
        return true;
    default:
        return ChaseOrBase(p, code, clock);
    }
}
