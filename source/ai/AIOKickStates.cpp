/*
 * Drives the players of a kick play: the escort on kick-off and punt returns, the returner, his
 * fair catch, and the holder of a place kick. For the escort, s_kickStep picks the phase: at 1 the
 * men run to their places under or ahead of the flying ball, and at 2 they block around whoever
 * holds it. The escort logic is shared, while each kind of return stores its own watch pairs,
 * which must be reset between matches. The returner runs under the ball and either switches to the
 * fair catch state or takes possession and goes for the touchdown, queueing a warning in each
 * case. These state objects serve several players, so their members are not per player.
 */
#include "AIOKickStates.h"

#include <algorithm>

#include "AIStateSkeletons.h"
#include "match/Ball.h"
#include "match/EvAI.h"
#include "match/GameRand.h"
#include "match/GameplayManager.h"
#include "match/IMatchPresentation.h"
#include "match/IMatchSound.h"
#include "match/IPlayerModel.h"
#include "match/Player.h"
#include "match/PlayerPool.h"
#include "app/QBXConstants.h"
#include "match/Tackle.h"
#include "match/Team.h"
#include "Audio/SoundIds.h"
#include "match/WarningCodes.h"

using vdr::core::vector3df;

namespace
{
// The constants ending in SQ are squared distances, compared without taking a root: 2500 stands
// for 50 units.
constexpr float STOP_TOLERANCE_SQ = 2500.0f;
//! The kick-off wall stands four yards in front of the landing point.
constexpr float WALL_DISTANCE = 365.76f;
// 900 units: an escort picks up no new opponent from this distance on.
constexpr float PICK_UP_RANGE_SQ = 810000.0f;
constexpr float UNDER_THE_BALL_TOLERANCE_SQ = 160000.0f;
constexpr float OUT_OF_FIELD_TOLERANCE_SQ = 10000.0f;
constexpr float INSIDE_MARGIN = 50.0f;
// Compared with flightLeft, so it counts the time left before the ball can be reached, not a
// distance.
constexpr float FAIR_CATCH_WINDOW = 1666.67f;
constexpr float PUNT_SPOT_SQ = 2500.0f;
constexpr float WAITING_ANIM_RANGE_SQ = 302500.0f;

// The sign of Z in which the player's team attacks; a player without a team counts as 1.
// Multiplying a Z difference by it makes "ahead" positive for both teams.
float teamDirection(const Player& p)
{
    const Team* t = p.GetMyTeam();
    return t ? t->GetDirection() : 1.0f;
}

// Goes negative once the ball has passed its reach time: a reach time of 3000 with 3200 elapsed
// gives -200. The returner states take a negative value as the sign to go for the ball itself.
// Without a ball the result is 0, not negative.
int32_t flightLeft()
{
    const Ball* b = AIBaseState::s_pBall;
    return b ? b->m_nReachTime - b->m_nElapsedTime : 0;
}

// Height is dropped so that a run order aims at the grass beneath the ball.
vector3df groundBall()
{
    const Ball* b = AIBaseState::s_pBall;
    return b ? vector3df(b->m_vPosition.X, 0, b->m_vPosition.Z) : vector3df();
}

//! The play-list slot of a player; -1 off the list.
int32_t slotOf(const Player* p)
{
    return p && p->m_nPost >= 0 && p->m_nPost < PlayerPool::PLAY_LIST_SIZE ? p->m_nPost : -1;
}
} // namespace

// ---------------------------------------------------------------------------
// The escort shared by the kick-off and punt returns

bool AIOKickCoverState::Blockable(const Player* o)
{
    // A null opponent simply fails the test, so callers need no check of their own.
    return o && o->m_nFightIndex < 0 && !Tackle::IsInTackleMode(o);
}

// Works by priority: block the nearest man, then deal with the watched man, then look for a new
// one, and only then keep ahead of the carrier. The first step that gives a block or a meeting
// order returns, so a later run order cannot replace it.
void AIOKickCoverState::UpdateAIProtectBallCarrier(Player& p, const MatchClock& clock)
{
    const std::vector<Player*>& near = p.GetProximityPlayerList(clock);
    if (!near.empty() && Blockable(near.front()) && p.IsCloseEnoughToBlock(near.front())) {
        near.front()->GetBlockBy(&p, clock);
        return;
    }
    // A watched man stays the target while he can be blocked and is on his feet. Otherwise the
    // pair is released, which frees him for another escort, and this player looks for someone new
    // in the same update.
    if (Player* w = Watched(p)) {
        if (Blockable(w) && !w->IsLying()) {
            const vector3df meet = p.GetMeetPoint(w, clock);
            p.SetRunToSQ(5, 0, &meet, STOP_TOLERANCE_SQ, clock);
            if (p.IsCloseEnoughToBlock(w))
                w->GetBlockBy(&p, clock);
            return;
        }
        StopWatching(p);
    }
    // Blocking and watching above work without a holder; picking up a new man and running ahead do
    // not.
    const Player* holder = BallHolder();
    if (!holder)
        return;
    for (Player* o : p.GetFullProximityPlayerList(clock)) {
        if (Blockable(o) && p.IsCloseEnoughToBlock(o)) {
            o->GetBlockBy(&p, clock);
            return;
        }
        // Stopping at the first man out of range relies on the list running from near to far.
        if (o->m_vPosition.getDistanceFromSQ(p.m_vPosition) >= PICK_UP_RANGE_SQ)
            break;
        // A successful pairing only ends the search. The player still gets the keep-ahead order
        // below, and the run to the meeting point starts on his next update.
        if (!DoSomeoneWatch(o) && TryToWatchPlayer(p, o))
            break;
    }
    // Keep ahead of the carrier, the closer the faster.
    const float dir = teamDirection(p);
    // Positive when the escort is nearer the goal he attacks. With direction -1, the escort at Z
    // 1000 and the holder at Z 1500, ahead is 500, so he gets pace 4 and a move of 800, and his
    // target is Z 200. The move is added to his own Z, while X is the holder's, which draws him
    // into the carrier's lane.
    const float ahead = (p.m_vPosition.Z - holder->m_vPosition.Z) * dir;
    int32_t pace = 0;
    float move = 100.0f;
    if (ahead < 300.0f) {
        pace = 5;
        move = 1200.0f;
    } else if (ahead < 600.0f) {
        pace = 4;
        move = 800.0f;
    } else if (ahead < 1200.0f) {
        pace = 3;
        move = 400.0f;
    }
    const vector3df target(holder->m_vPosition.X, p.m_vPosition.Y, p.m_vPosition.Z + move * dir);
    p.SetRunToSQ(pace, 0, &target, STOP_TOLERANCE_SQ, clock);
}

void AIOKickCoverState::AIDTor(Player& p)
{
    p.SetPlayerToWatch(nullptr);
}

// A change of possession turns the escort into a chaser. The new-carrier and kick-started warnings
// are reported as handled without any action and do not reach the base class.
bool AIOKickCoverState::TryToWarnPlayerOf(Player& p, int code, const MatchClock& clock)
{
    switch (code) {
    case WARNING_POSSESSION_CHANGED:
        ChaseAfterReset(p);
        return true;
    case WARNING_NEW_CARRIER:
    case WARNING_KICK_STARTED:
        return true;
    default:
        return AIOffenseState::TryToWarnPlayerOf(p, code, clock);
    }
}

// ---------------------------------------------------------------------------
// Kick-off return

QBX_AI_STATE_GET_INSTANCE(AIOKickState)

void AIOKickState::ResetForMatch()
{
    // The watch tables hold plain player pointers in an object that outlives the match, so they
    // must be emptied here.
    AIOKickCoverState::ResetForMatch();
    InitArray();
}

void AIOKickState::UpdateAI(Player& p, const MatchClock& clock)
{
    // Each man keeps his own X, so the wall stays as wide as the line-up. The offset follows his
    // team's direction: with direction 1 and a landing point at Z -3000 the wall stands at Z
    // -2634.24.
    if (s_kickStep == 1 && s_pBall) {
        const vector3df wall(p.m_vPosition.X, p.m_vPosition.Y,
                             s_pBall->GetLandingSpot().Z + WALL_DISTANCE * teamDirection(p));
        RunThenBrake(p, 2, 4, wall, STOP_TOLERANCE_SQ, clock);
    } else if (s_kickStep == 2) {
        UpdateAIProtectBallCarrier(p, clock);
    }
}

bool AIOKickState::DoIWatchSomeone(Player& p)
{
    return Watched(p) != nullptr;
}

bool AIOKickState::DoSomeoneWatch(Player* t)
{
    const int32_t s = slotOf(t);
    return s >= 0 && m_watchedBy[s];
}

// Keeps the pairs one to one by writing both tables together: if slot 3 takes slot 7,
// m_watchedBy[7] and m_watching[3] are both set. An opponent already taken is refused. A player
// who already watches someone gets true only for that same man, so he must call StopWatching
// before he can change. Players off the play list are never paired.
bool AIOKickState::TryToWatchPlayer(Player& p, Player* t)
{
    const int32_t ps = slotOf(&p);
    const int32_t ts = slotOf(t);
    if (ps < 0 || ts < 0)
        return false;
    if (!m_watching[ps]) {
        if (m_watchedBy[ts])
            return false;
        m_watchedBy[ts] = &p;
        m_watching[ps] = t;
        return true;
    }
    return m_watching[ps] == t;
}

// The opponent's slot has to be read from m_watching before that entry is cleared, or the reverse
// entry could no longer be found.
void AIOKickState::StopWatching(Player& p)
{
    const int32_t ps = slotOf(&p);
    if (ps < 0 || !m_watching[ps])
        return;
    const int32_t ts = slotOf(m_watching[ps]);
    if (ts >= 0)
        m_watchedBy[ts] = nullptr;
    m_watching[ps] = nullptr;
}

void AIOKickState::InitArray()
{
    std::fill(std::begin(m_watchedBy), std::end(m_watchedBy), nullptr);
    std::fill(std::begin(m_watching), std::end(m_watching), nullptr);
}

Player* AIOKickState::Watched(Player& p)
{
    const int32_t ps = slotOf(&p);
    return ps >= 0 ? m_watching[ps] : nullptr;
}

// ---------------------------------------------------------------------------
// Punt return

QBX_AI_STATE_GET_INSTANCE(AIOPuntState)

void AIOPuntState::ResetForMatch()
{
    AIOKickCoverState::ResetForMatch();
    InitArray();
    m_bReceiverMarked = false;
}

// Rebuilds the table in two halves. Every entry of the first half is linkable; in the second half
// the entry of a player flagged as kick receiver is not. It reads m_bKickReceiver, so the flag
// must be assigned beforehand. An empty play-list slot stays linkable.
void AIOPuntState::InitializeODDO()
{
    const GameplayManager* g = m_pGameplay;
    const Team* receiving = g->m_sides[g->m_defence].team;
    for (int32_t i = 0; i < ODDO_SIZE / 2; ++i) {
        m_oddo[i] = OddoEntry();
        m_oddo[i].linkable = true;
        const Player* p = receiving ? receiving->GetPlayListPlayer(i) : nullptr;
        m_oddo[ODDO_SIZE / 2 + i] = OddoEntry();
        m_oddo[ODDO_SIZE / 2 + i].linkable = !(p && p->m_bKickReceiver);
    }
}

void AIOPuntState::UpdateAI(Player& p, const MatchClock& clock)
{
    // The flag belongs to the shared state object, so any player's first update in this state
    // clears it again.
    if (p.m_nTimeInState == 0)
        m_bReceiverMarked = false;
    if (s_kickStep == 1) {
        // Done once, by the first player with a team who is updated after the ball has been
        // kicked. The receiver is flagged before the table is built because the table reads that
        // flag.
        if (!m_bReceiverMarked && s_pBall && s_pBall->GetState() == Ball::STATE_KICKED && p.GetMyTeam()) {
            AIDPuntState::AssignKickReceiverFlag(p);
            m_bReceiverMarked = true;
            InitializeODDO();
        }
        // Linemen keep the same blocking routine in both steps and never take part in the watch
        // pairs. The others count as under the ball within 400 units, far looser than the usual
        // 50.
        if (p.IsLineMan())
            UpdateAILineman(p, clock);
        else if (s_pBall)
            RunThenBrake(p, 5, 4, s_pBall->GetLandingSpot(), UNDER_THE_BALL_TOLERANCE_SQ, clock);
    } else if (s_kickStep == 2) {
        if (p.IsLineMan())
            UpdateAILineman(p, clock);
        else
            UpdateAIProtectBallCarrier(p, clock);
    }
}

// Blocks the first opponent in the list who is free and close enough. If there is none, he runs at
// the front of the list, and with nobody near he is ordered to his own position.
void AIOPuntState::UpdateAILineman(Player& p, const MatchClock& clock)
{
    const std::vector<Player*>& near = p.GetProximityPlayerList(clock);
    if (near.empty()) {
        const vector3df here = p.m_vPosition;
        p.SetRunToSQ(1, 4, &here, STOP_TOLERANCE_SQ, clock);
        return;
    }
    int32_t ahead = 0;
    for (Player* o : near) {
        // The count matters only when nobody could be blocked: two or more opponents failing the
        // IsPassTarget test change the second argument of the run order from 0 to 4.
        if (!p.IsPassTarget(o->m_vPosition))
            ++ahead;
        if (Blockable(o) && p.IsCloseEnoughToBlock(o)) {
            o->GetBlockBy(&p, clock);
            return;
        }
    }
    const vector3df target = near.front()->m_vPosition;
    p.SetRunToSQ(5, ahead > 1 ? 4 : 0, &target, STOP_TOLERANCE_SQ, clock);
}

bool AIOPuntState::DoIWatchSomeone(Player& p)
{
    return Watched(p) != nullptr;
}

// Looks up the entry with false for the watched side, whereas Watched passes true for the
// watcher's side. Mixing the two would read the wrong half of a pair.
bool AIOPuntState::DoSomeoneWatch(Player* t)
{
    const OddoEntry* e = Entry(t, false);
    return e && e->link;
}

bool AIOPuntState::TryToWatchPlayer(Player& p, Player* t)
{
    return TryToLinkPlayer(&p, t, false);
}

void AIOPuntState::StopWatching(Player& p)
{
    if (Player* w = Watched(p))
        BreakPlayerLink(&p, w);
}

void AIOPuntState::InitArray()
{
    for (OddoEntry& e : m_oddo)
        e = OddoEntry();
}

Player* AIOPuntState::Watched(Player& p)
{
    const OddoEntry* e = Entry(&p, true);
    return e ? e->link : nullptr;
}

// ---------------------------------------------------------------------------
// Returner

void AIOReturnerState::UpdateDisplacement(Player& r, const MatchClock& clock)
{
    r.SetDisplacementAnim(r.m_vSpeed.getLengthSQ(), 2316);
    AIBaseState::UpdateDisplacement(r, clock);
}

QBX_AI_STATE_GET_INSTANCE(AIOCatchKickState)

void AIOCatchKickState::UpdateAI(Player& r, const MatchClock& clock)
{
    // Runs in a fixed order: a ball landing outside, the touchback offer, the move under the ball,
    // the fair catch call, the catch attempt, and what follows a catch. An early return means the
    // later stages are not tried in this update.
    Ball* ball = s_pBall;
    if (!ball)
        return;
    GameplayManager* g = m_pGameplay;
    const vector3df landing = ball->GetLandingSpot();
    const vector3df& reach = ball->m_vFirstReachableSpot;
    if (!Player::IsInField(landing.X, landing.Z, 0)) {
        // Out of the field: wait at the first reachable point pulled inside.
        const vector3df spot(std::clamp(reach.X, QBXConstants::FIELD_X_LOWER_LIMIT + INSIDE_MARGIN,
                                        QBXConstants::FIELD_X_HIGHER_LIMIT - INSIDE_MARGIN),
                             0,
                             std::clamp(reach.Z, QBXConstants::FIELD_Z_LOWER_LIMIT_INCLUDE_GOAL + INSIDE_MARGIN,
                                        QBXConstants::FIELD_Z_HIGHER_LIMIT_INCLUDE_GOAL - INSIDE_MARGIN));
        // A true result is taken as having arrived: he comes within 100 units at pace 4, then
        // closes to 50 at pace 1. The return below means no touchback, fair catch or catch is
        // tried for a ball landing outside.
        if (r.SetRunToSQ(4, 0, &spot, OUT_OF_FIELD_TOLERANCE_SQ, clock))
            r.SetRunToSQ(1, 0, &spot, STOP_TOLERANCE_SQ, clock);
        return;
    }
    // Renewed on every update to one more than the current step, so with a step of 16 it is 17 and
    // taking the step off still leaves 1. It is set to 0 when he becomes the carrier.
    r.m_nStateCountdownA = clock.dtScaled + 1;

    // The user may take a touchback on a ball coming down in his end zone.
    const Tackle* tackle = Tackle::GetInstance();
    // Points towards the returner's own goal, against his team's direction. When it is -1, the end
    // line has the smaller Z of the two limits, which is why the range test below sorts them with
    // min and max.
    const float kickDir = -teamDirection(r);
    const float goal = kickDir * QBXConstants::FIELD_Z_HIGHER_LIMIT;
    const float endLine = kickDir * QBXConstants::FIELD_Z_HIGHER_LIMIT_INCLUDE_GOAL;
    if (r.IsInPlayerTeam() && ball->GetState() != Ball::STATE_TOUCHBACK &&
        tackle->GetPhase() != Tackle::PHASE_TOUCHBACK && !ball->m_bTouchbackRequested &&
        reach.X >= QBXConstants::FIELD_X_LOWER_LIMIT && reach.X <= QBXConstants::FIELD_X_HIGHER_LIMIT &&
        reach.Z >= std::min(goal, endLine) && reach.Z <= std::max(goal, endLine))
        Tackle::GetInstance()->StartTouchback();

    // Before the reach time he heads for the first reachable spot; after it he runs straight at
    // the ball.
    const int32_t left = flightLeft();
    bool waiting = false;
    if (left < 0) {
        const vector3df ground = groundBall();
        r.SetRunToSQ(5, 0, &ground, STOP_TOLERANCE_SQ, clock);
    } else {
        const vector3df spot(reach.X, 0, reach.Z);
        if (r.SetRunToSQ(5, 0, &spot, STOP_TOLERANCE_SQ, clock)) {
            r.SetRunToSQ(1, 0, &spot, STOP_TOLERANCE_SQ, clock);
            // He stands and turns only once he has slowed down, and only then may the waiting clip
            // play further down.
            if (r.m_vSpeed.getLengthSQ() < QBXConstants::IGNORED_SPEED_LIMIT_SQ) {
                r.SetRunToSQ(0, 4, &spot, STOP_TOLERANCE_SQ, clock);
                r.RestFacing(teamDirection(r));
                waiting = true;
            }
            r.UpdateCoverageScore(clock);
            // The fair catch needs him to be at the spot already, with the flight nearly over and
            // a coverage score above 0, refreshed just before. The return is needed because he now
            // belongs to another state.
            if (static_cast<float>(left) < FAIR_CATCH_WINDOW && r.m_nCoverageScore > 0 &&
                !ball->m_bTouchbackRequested) {
                SwitchBoth(r, AIOFairCatchState::GetInstance());
                return;
            }
        }
    }

    // Within the catch distance, h above him, of the ball.
    const float h = std::min(ball->m_vPosition.Y, QBXConstants::MAX_CATCH_DISTANCE_RADIUS_KICKOFF);
    // Lifting the measuring point by h cancels the height difference up to the catch limit: for a
    // ball at height 50 and a returner at height 0, only the horizontal distance counts. A ball
    // above the limit still adds the excess height.
    float d2 = (r.m_vPosition + vector3df(0, h, 0)).getDistanceFromSQ(ball->m_vPosition);
    const vector3df groundSpot(reach.X, r.m_vPosition.Y, reach.Z);
    // A punt that is low and falling counts as reached when he stands within 50 units of the spot,
    // however far the ball still is from him.
    if (g->m_kickingKind == GameplayManager::KICKING_PUNT && ball->m_vPosition.Y < 100.0f && ball->m_vVelocity.Y < 0 &&
        r.m_vPosition.getDistanceFromSQ(groundSpot) <= PUNT_SPOT_SQ)
        d2 = 0;
    if (d2 > QBXConstants::MAX_CATCH_DISTANCE_RADIUS_KICKOFF_SQ) {
        if (waiting && d2 <= WAITING_ANIM_RANGE_SQ && r.m_pModel)
            r.m_pModel->SetAnim(AnimRequest(1323).Priority(2).BlendMs(100));
        return;
    }
    // If possession is refused nothing has changed, and he tries again on the next update.
    if (!ball->PlayerGetPossession(&r))
        return;

    IMatchPresentation* pres = IMatchPresentation::Get();
    pres->SetCameraTarget(ball->GetHolder());
    pres->SetCameraMode(0, false, true);
    pres->StartCameraFollow(false);
    IMatchSound::Get()->PlayEx(GameRand() % 2 == 0 ? SoundId::CATCH_A : SoundId::CATCH_B);
    // With a touchback requested the catch ends in the touchback, so no new carrier is announced
    // and no run begins.
    if (!ball->m_bTouchbackRequested) {
        if (r.m_pModel)
            r.m_pModel->ClearPriorityWindow();
        Team::s_warningList.push_back(WARNING_NEW_CARRIER);
        r.GoForTouchdown();
        r.m_nStateCountdownA = 0;
    } else {
        r.StartBasicAction(1338, false, 2, 0, true);
        ball->Touchback();
    }

    // The user's side covers the kick-off: his control goes to the coverage
    // player who can get to the returner soonest.
    if (g->m_playKind == GameplayManager::KIND_KICKOFF && g->m_userControlled && g->m_userSide != g->m_offence) {
        const Team* kicking = g->m_sides[g->m_defence].team;
        Player* best = nullptr;
        float bestTime = 0;
        const vector3df at(r.m_vPosition.X, 0, r.m_vPosition.Z);
        for (int32_t i = 0; kicking && i < PlayerPool::PLAY_LIST_SIZE; ++i) {
            Player* p = kicking->GetPlayListPlayer(i);
            if (!p || p->m_nRole == Player::ROLE_K || !AIOKickCoverState::Blockable(p))
                continue;
            // The speed mode is raised to 5 only to read his top speed, and must be put back or
            // the query would change how he moves.
            const int32_t mode = p->m_nSpeedMode;
            p->m_nSpeedMode = 5;
            const float speed = p->GetCurrentMaxSpeed();
            p->m_nSpeedMode = mode;
            if (speed <= 0)
                continue;
            // Squared distance over squared speed gives squared time, which ranks the players just
            // as time would without a root. A man 1000 away at speed 5 scores 40000 (200 squared);
            // one 1200 away at speed 8 scores 22500 (150 squared) and is chosen. Speeds of zero or
            // less were skipped above, so the division is sound.
            const float t = p->m_vPosition.getDistanceFromSQ(at) / (speed * speed);
            if (!best || t < bestTime) {
                best = p;
                bestTime = t;
            }
        }
        if (best)
            g->SetActivePlayer(best);
    }
}

bool AIOCatchKickState::TryToWarnPlayerOf(Player& r, int code, const MatchClock& clock)
{
    if (code == WARNING_POSSESSION_CHANGED) {
        ChaseAfterReset(r);
        return true;
    }
    return AIOffenseState::TryToWarnPlayerOf(r, code, clock);
}

// ---------------------------------------------------------------------------
// Fair catch

QBX_AI_STATE_GET_INSTANCE(AIOFairCatchState)

void AIOFairCatchState::UpdateAI(Player& r, const MatchClock& clock)
{
    // Follows the flight time left: above 1464 he runs, from 1464 down to 199 he signals, from 198
    // down to 0 the catch clip plays, and below 0 he tries to take the ball.
    Ball* ball = s_pBall;
    if (!ball)
        return;
    r.m_nStateCountdownA = clock.dtScaled + 1;
    // Once the ball is in this state the catch is done; without this return the event and the
    // warning would be raised again on each update.
    if (ball->GetState() == Ball::STATE_FAIR_CATCH)
        return;
    const int32_t left = flightLeft();
    // The ball may have come to his hands by itself, early: that too is the catch.
    if (ball->GetHolder() == &r || (left < 0 && ball->PlayerGetPossession(&r))) {
        EvAI::Raise(EvAI::FAIR_CATCH, &r);
        Team::s_warningList.push_back(WARNING_FAIR_CATCH);
        ball->SwitchState(Ball::STATE_FAIR_CATCH);
        r.m_nStateCountdownA = 0;
        return;
    }
    if (left < 0)
        return;
    // If the catch clip is already playing he does not go back to running, even with more than
    // 1464 left.
    const bool catching = r.m_pModel && r.m_pModel->GetCurrentAnim() == 1286;
    if (left <= 198) {
        if (r.m_pModel)
            r.m_pModel->SetAnim(AnimRequest(1286).Priority(21).BlendMs(100));
    } else if (left <= 1464 || catching) {
        // A kind of -1 means no action is in progress, so the signal is not restarted while it
        // plays.
        if (r.m_action.kind == -1)
            r.StartBasicAction(1335, true, 20, 0, true);
    } else {
        RunThenBrake(r, 5, 0, groundBall(), STOP_TOLERANCE_SQ, clock);
    }
}

bool AIOFairCatchState::TryToWarnPlayerOf(Player& r, int code, const MatchClock& clock)
{
    // The commands of the finished play are dropped before the switch.
    if (code == WARNING_PLAY_OVER) {
        r.InitCmdStack();
        SwitchBoth(r, AIOPlayOverState::GetInstance());
        return true;
    }
    return AIOffenseState::TryToWarnPlayerOf(r, code, clock);
}

// ---------------------------------------------------------------------------
// Holder

QBX_AI_STATE_GET_INSTANCE(AIOHolderState)

void AIOHolderState::UpdateAI(Player& h, const MatchClock&)
{
    if (m_pGameplay->m_playState == GameplayManager::PLAY_DEAD)
        h.InitCmdStack();
}

void AIOHolderState::Update(Player& h, const MatchClock& clock)
{
    // Ordering him to his own position on every update keeps him on his spot through all steps.
    const vector3df here = h.m_vPosition;
    h.SetRunToSQ(0, 4, &here, STOP_TOLERANCE_SQ, clock);
    const bool holds = s_pBall && s_pBall->GetHolder() == &h;
    // The steps only move forward: 0 waits for the snap, 1 lets the catch action finish, 2 holds
    // the ball until it leaves him, 3 waits for the rise to end, and 4 does nothing. AIDTor sets
    // the step back to 0, so the next place kick starts from the beginning.
    switch (m_nStep) {
    case 0:
        h.m_bPreSnapCollide = true;
        // The snap catch is tried first, but a ball already in his hands moves him on just the
        // same.
        if (AIOCatchingState::TrySnapCatch(h) || holds) {
            h.StartBasicAction(2313, false, 2, 0, true);
            m_nStep = 1;
        } else if (h.m_pModel) {
            h.m_pModel->SetAnim(AnimRequest(2349).Priority(2).Loop(true).BlendMs(100));
        }
        break;
    case 1:
        if (h.m_action.kind == -1) {
            h.StartBasicAction(2313, false, 2, 0, true);
            m_nStep = 2;
        }
        break;
    case 2:
        if (holds) {
            if (h.m_pModel)
                h.m_pModel->SetAnim(AnimRequest(2350).Priority(2).Loop(true).BlendMs(100));
        } else {
            h.StartBasicAction(2606, false, 2, 0, true);
            m_nStep = 3;
        }
        break;
    case 3:
        // The command stack is cleared once here, since step 4 has no work of its own.
        if (h.m_action.kind == -1) {
            m_nStep = 4;
            h.InitCmdStack();
        }
        break;
    default:
        break;
    }
}
