// The catch family of a contact: the catch of a pass, its deflection and
// the interference, each set up for both players as the pass is thrown.
#include "Tackle.h"

#include "ai/AIBaseState.h"
#include "ai/AIStateSkeletons.h"
#include "Ball.h"
#include "CatchingAction.h"
#include "GameRand.h"
#include "GameplayManager.h"
#include "Player.h"
#include "PlayerPool.h"
#include "Team.h"
#include "app/QBXConstants.h"

using vdr::core::vector3df;

// StartCatching draws rows 0 to 4. For a short pass it reads the branch values from row k + 5, so
// rows 5 to 9 must stay in the same order as rows 0 to 4.
const CatchingActionData CatchingActionData::s_table[CatchingActionData::COUNT] = {
    {14, 18, 36, 243, 49, 305}, {10, 14, 20, 254, 101, 253}, {13, 17, 26, 253, 49, 154}, {14, 18, 28, 251, 40, 156},
    {8, 12, 15, 267, 133, 240}, {14, 18, 36, 0, 100, 100},   {4, 14, 20, 0, 100, 100},   {12, 17, 26, 0, 100, 100},
    {14, 18, 28, 0, 100, 100},  {5, 12, 15, 0, 100, 100},    {0, 0, 0, 0, 0, 0},         {16, 0, 0, 293, 0, 0},
    {13, 0, 0, 36, 0, 0},       {8, 12, 15, 267, 133, 240},  {8, 12, 15, 267, 133, 240}, {0, 0, 0, 0, 0, 0},
    {15, 0, 0, 279, 0, 0},      {9, 0, 0, 229, 0, 0},        {15, 0, 0, 229, 0, 0}};

// The ball's height at the contact, indexed by the action drawn with GameRand() % 5, so it needs
// an entry for each of the actions 0 to 4.
const float CatchingActionData::s_catchHeight[5] = {239, 62, 248, 219, 125};

namespace
{
constexpr float FRAME_MS_F = 33.3333f;
// Squared distance, to compare with getDistanceFromSQ without a root: about 1371.6 units.
constexpr float SHORT_PASS_SQ = 1881286.9f;
constexpr float DEFLECT_HEIGHT = 159.0f;
// The square of 293 units.
constexpr float DEFLECT_CLOSE_SQ = 85849.0f;
constexpr float RECEIVER_LEAD = 200.0f;
// Nine tenths of the idle limit, so a slowed receiver falls below the speed that counts as
// running.
constexpr float SHORT_PASS_PACE = QBXConstants::MAX_IDLE_SPEED * 0.9f;

// A zero vector gives a zero vector rather than a division by zero, so an offset along a standing
// player's speed vanishes.
vector3df unit(const vector3df& v)
{
    const float len = v.getLength();
    return len > 0 ? v / len : vector3df();
}

//! The aim of a deflection or interference: where the receiver will be, in the field.
vector3df aimAhead(Player& passer, const Player* receiver, int32_t t)
{
    // Speeds are in units per millisecond, so the flight time multiplies them directly.
    vector3df p = receiver->m_vPosition + receiver->m_vSpeed * static_cast<float>(t);
    if (!Player::IsInField(p.X, p.Z, 0))
        passer.MoveTargetInField(p, 250);
    return p;
}

float receiverDirection(const Player* receiver)
{
    return receiver->GetMyTeam() ? receiver->GetMyTeam()->GetDirection() : 1.0f;
}
} // namespace

// Closing the earlier phase comes before the play-state test, so a refusal outside live play can
// still have ended a direction, scrimmage, line-B or snap phase. flightTime is written on success
// alone.
bool Tackle::StartCatchFamily(int32_t phase, Player& passer, Player* defender, Player* receiver, int32_t& flightTime)
{
    if (!receiver)
        return false;
    if (!EndInterruptiblePhase())
        return false;
    if (GameplayManager::GetInstance()->m_playState != GameplayManager::PLAY_LIVE)
        return false;
    // Has to run before the assignments below, which fill the same members for the new phase.
    ResetAll();
    m_choiceState = CHOICE_NONE;
    // Any result other than -1 counts as decided, so together with CHOICE_NONE it makes SetChoice
    // refuse taps during these phases.
    m_choiceResult = 32;
    m_phase = phase;
    m_pOffPlayer = receiver;
    m_pDefPlayer = defender;
    // Measured to where the receiver stands now, not to the spot he will run to.
    flightTime = Ball::ComputePassTime(passer.m_vPosition.getDistanceFromSQ(receiver->m_vPosition));
    return true;
}

vector3df Tackle::CatchSpot(const Player& passer, const Player& receiver, int32_t flight, bool& shortPass)
{
    const vector3df& v = receiver.m_vSpeed;
    const float s = v.getLength();
    // Reaching the long-pass branch therefore means s is at least MAX_IDLE_SPEED, which keeps the
    // division by s below away from a standing receiver.
    shortPass =
        s < QBXConstants::MAX_IDLE_SPEED || passer.m_vPosition.getDistanceFromSQ(receiver.m_vPosition) < SHORT_PASS_SQ;
    const float f = static_cast<float>(flight);
    if (!shortPass)
        return receiver.m_vPosition + v * (f * QBXConstants::AVERAGE_SPEED / s);
    // The same pace that StartCatching gives the receiver afterwards; change both together or he
    // will miss the spot.
    if (s >= QBXConstants::MAX_IDLE_SPEED)
        return receiver.m_vPosition + v * (SHORT_PASS_PACE / s) * f;
    // A receiver under the idle limit keeps his own speed, and with no division here a speed of
    // zero works too.
    return receiver.m_vPosition + v * f;
}

bool Tackle::StartCatching(Player& passer, Player* receiver, bool flag)
{
    int32_t t = 0;
    if (!StartCatchFamily(PHASE_CATCHING, passer, nullptr, receiver, t))
        return false;
    Ball* ball = AIBaseState::s_pBall;
    int32_t k = GameRand() % 5;
    // The time the drawn catch needs before the ball arrives, cut to whole milliseconds: a catch
    // frame of 14 gives 466.
    const int32_t lead = static_cast<int32_t>(CatchingActionData::s_table[k].catchFrame * FRAME_MS_F);
    int32_t flight = t;
    // The pass would arrive before that catch could be played, so the flight is stretched to the
    // drawn row's lead and the action becomes 4.
    if (lead > t) {
        flight = lead;
        k = 4;
    }
    bool shortPass = false;
    vector3df p = CatchSpot(passer, *receiver, flight, shortPass);
    // A moving receiver of a short pass is slowed down to the catch.
    const float s = receiver->m_vSpeed.getLength();
    // Done after CatchSpot, which must see the original speed to tell a running receiver from a
    // standing one.
    if (shortPass && s >= QBXConstants::MAX_IDLE_SPEED)
        receiver->m_vSpeed *= SHORT_PASS_PACE / s;
    if (!Player::IsInField(p.X, p.Z, -50))
        passer.MoveTargetInField(p, 250);
    // Set after the spot is brought into the field, so the height is that of the final action k,
    // including the switch to 4.
    p.Y = CatchingActionData::s_catchHeight[k];
    if (ball)
        ball->ForwardPass(&passer, receiver, p, static_cast<float>(flight));
    m_timeLimit = flight;
    m_vContactPoint = p;

    // The squared distance a covering defender is measured against: 0.7 units per millisecond of
    // flight for a short pass, otherwise the receiver's own run during the flight.
    const float reachSq =
        shortPass ? (flight * 0.7f) * (flight * 0.7f) : (receiver->m_vSpeed * static_cast<float>(flight)).getLengthSQ();
    Player* defender = nullptr;
    // The first suitable player in play-list order is taken, not the nearest one.
    if (const Team* other = receiver->GetOppositeTeam())
        for (int32_t i = 0; i < PlayerPool::PLAY_LIST_SIZE && !defender; ++i) {
            Player* d = other->GetPlayListPlayer(i);
            if (!d || d->m_nFightIndex >= 0 || d->m_pAIState == AIDCounterPassActionState::GetInstance())
                continue;
            const float dSq = d->m_vPosition.getDistanceFromSQ(p);
            // The factors are the squares of 0.7 and 1.1. A short pass of 1000 ms has a reach of
            // 700, so the defender must be between 490 and 770 units from the catch.
            if (dSq > 0.49f * reachSq && dSq < 1.21f * reachSq)
                defender = d;
        }
    m_pDefPlayer = defender;
    if (defender)
        CalculImpactAngle();

    __catchingActionStruct action;
    action.action = static_cast<int16_t>(k);
    action.impactSector = static_cast<int16_t>(m_impactSector);
    action.side = GetIncomingSide(receiver->m_vPosition, p, receiverDirection(receiver)) ? 1 : 0;
    // An even toss that pairs shortFrame with reach, or longFrame with shortOffset further down;
    // both players get the same toss.
    action.shortBranch = GameRand() % 2 == 1;
    const CatchingActionData& row = CatchingActionData::s_table[shortPass ? k + 5 : k];
    action.branchFrames = defender ? static_cast<int16_t>(action.shortBranch ? row.shortFrame : row.longFrame) : 0;
    action.standing = shortPass;
    // The catch data is handed over before the switch, so it is in place when the state starts.
    AIOQTECatchingModeState::DBG_InitCatchingInfo(p, action, m_timeLimit, flag);
    SwitchBoth(*receiver, AIOQTECatchingModeState::GetInstance());

    if (defender) {
        // The defender meets the receiver at a point shifted from the catch along his run, while
        // the receiver and the ball keep p. From here m_vContactPoint is the defender's spot.
        const float d = action.shortBranch ? row.reach : row.shortOffset;
        m_vContactPoint = p + unit(receiver->m_vSpeed) * d;
        AIDQTECatchingModeState::DBG_InitCatchingInfo(m_vContactPoint, action, m_timeLimit);
        SwitchBoth(*defender, AIDQTECatchingModeState::GetInstance());
    }
    return true;
}

bool Tackle::StartDeflectOrInterference(int32_t phase, Player& passer, Player* defender, Player* receiver)
{
    int32_t t = 0;
    // The defender is tested first, so a missing one returns before StartCatchFamily can close a
    // running phase.
    if (!defender || !StartCatchFamily(phase, passer, defender, receiver, t))
        return false;
    vector3df p = aimAhead(passer, receiver, t);
    int32_t defenderAction = 0;
    if (phase == PHASE_DEFLECTION) {
        p.Y = DEFLECT_HEIGHT;
    } else {
        // The defender's action also picks the height of the ball, so the two must come from the
        // same draw.
        defenderAction = GameRand() % 5;
        p.Y = CatchingActionData::s_catchHeight[defenderAction];
    }
    if (Ball* ball = AIBaseState::s_pBall)
        ball->ForwardPass(&passer, receiver, p, static_cast<float>(t));
    m_vContactPoint = p;
    m_timeLimit = t;
    CalculImpactAngle();

    const float dir = receiverDirection(receiver);
    __catchingActionStruct def;
    // A deflection uses action 7 when the defender is within 293 units of the ball's spot and 6
    // when he is farther away.
    def.action = static_cast<int16_t>(phase == PHASE_DEFLECTION
                                          ? (defender->m_vPosition.getDistanceFromSQ(p) < DEFLECT_CLOSE_SQ ? 7 : 6)
                                          : defenderAction);
    def.impactSector = static_cast<int16_t>(m_impactSector);
    def.side = GetIncomingSide(defender->m_vPosition, p, dir) ? 1 : 0;

    // The receiver is sent 200 units past the ball's spot along the line of the pass, so he and
    // the defender do not get the same target.
    const vector3df r = p + unit(p - passer.m_vPosition) * RECEIVER_LEAD;
    __catchingActionStruct rec;
    rec.impactSector = def.impactSector;
    rec.side = GetIncomingSide(receiver->m_vPosition, r, dir) ? 1 : 0;
    if (phase == PHASE_DEFLECTION) {
        rec.action = 4;
    } else {
        // Never the defender's own action (bounded: the fallback is the next one).
        int32_t a = GameRand() % 5;
        for (int32_t n = 0; a == defenderAction && n < 1000; ++n)
            a = GameRand() % 5;
        // The wrap keeps the fallback within 0 to 4: a defender's action of 4 gives 0.
        if (a == defenderAction)
            a = (defenderAction + 1) % 5;
        rec.action = static_cast<int16_t>(a);
    }
    // The receiver runs the deflect state in both phases; the defender's state is what differs.
    // Both get their data before either is switched.
    AIOQTEDeflectModeState::DBG_InitDeflectInfo(r, rec, m_timeLimit);
    if (phase == PHASE_DEFLECTION)
        AIDQTEDeflectModeState::DBG_InitDeflectInfo(p, def, m_timeLimit);
    else
        AIDQTEInterceptionModeState::DBG_InitInterceptionInfo(p, def, m_timeLimit);
    SwitchBoth(*receiver, AIOQTEDeflectModeState::GetInstance());
    if (phase == PHASE_DEFLECTION)
        SwitchBoth(*defender, AIDQTEDeflectModeState::GetInstance());
    else
        SwitchBoth(*defender, AIDQTEInterceptionModeState::GetInstance());
    return true;
}
