/*
 * Plays a football match frame by frame without a display and keeps play records and hashes of it.
 * Run builds the teams, seeds the random numbers, sets up the game and calls Frame until the game
 * is over, the frame limit is reached or a stop is requested. Within a frame, BetweenPlays calls
 * the next play or starts the snap, StepScriptedPlay moves a scripted play on, and GameplayManager
 * then updates the match. OpenPlay and RecordPlayEnd bracket a play: the first notes the situation
 * and the offence's counts, the second the result and what the counts gained.
 */
#include "HeadlessMatch.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "ai/AIBaseState.h"
#include "match/Ball.h"
#include "match/GameRand.h"
#include "match/GameplayManager.h"
#include "match/Player.h"
#include "app/QBXConstants.h"
#include "match/Tackle.h"
#include "match/Team.h"
#include "vdrTypes.h"

using vdr::core::vector3df;

namespace
{
// Centimetres in one yard, which turns the yards of the scripted gains into field units.
constexpr float YARD = 91.44f;
constexpr float GOAL = QBXConstants::FIELD_Z_HIGHER_LIMIT;
constexpr float END_LINE = QBXConstants::FIELD_Z_HIGHER_LIMIT_INCLUDE_GOAL;
constexpr float G = QBXConstants::KICK_GRAVITY;
//! Unscaled time between the end of a play and the next call, ms.
constexpr int32_t DEAD_TIME = 2500;
//! Shortest wait at the line before a snap or a kick, ms.
constexpr int32_t SET_TIME = 1000;
// Scaled time between the ball reaching the player behind the line and the scripted punt or field
// goal, ms.
constexpr int32_t HOLD_TIME = 600;
// Compared with m_stepTime, which returns to 0 when a working step hands over to the next, so it
// limits one step and not the whole play. It still counts in STEP_DONE, where it brings down a
// carrier whose play has not ended.
constexpr int32_t PLAY_TIMEOUT = 15000;

// What the script intends for a play. The value can change on the way: once a pass is caught or a
// kick is fielded, the play goes on as OUT_RUN.
enum Outcome
{
    OUT_RUN,
    OUT_INCOMPLETE,
    OUT_COMPLETE,
    OUT_FUMBLE_KEPT,
    OUT_FUMBLE_LOST,
    OUT_INTERCEPTION,
    OUT_TOUCHDOWN,
    OUT_SACK,
    OUT_SAFETY,
    OUT_FIELD_GOAL,
    OUT_PUNT,
    OUT_KICKOFF
};

GameplayManager* gm()
{
    return GameplayManager::GetInstance();
}

Team* sideTeam(int32_t side)
{
    return gm()->m_sides[side].team;
}

//! A z kept between the goal lines, 1 cm inside.
float insideGoals(float z)
{
    return std::fmax(-GOAL + 1, std::fmin(GOAL - 1, z));
}

//! The first player of the team with one of the roles, in the order given.
Player* firstOfRoles(const Team* team, std::initializer_list<int32_t> roles)
{
    // The order of the list is a preference: a later role is tried only when the team has no
    // player in the earlier ones.
    for (int32_t role : roles)
        if (Player* p = team->GetPlayerOfRole(role, 0))
            return p;
    // None of the roles is in the formation: take the first player who is not ROLE_C, and slot 0
    // only as a last resort.
    for (int32_t i = 0; i < QBXConstants::PLAYERS_PER_SIDE; ++i)
        if (Player* p = team->GetPlayListPlayer(i))
            if (!p->IsRole(Player::ROLE_C))
                return p;
    return team->GetPlayListPlayer(0);
}

// Squared distances are enough for comparing. Only a strictly smaller one replaces the best, so
// the lower slot wins a tie; the result is null when no slot holds a player.
Player* nearestTo(const Team* team, const vector3df& point)
{
    Player* best = nullptr;
    for (int32_t i = 0; i < QBXConstants::PLAYERS_PER_SIDE; ++i) {
        Player* p = team->GetPlayListPlayer(i);
        if (p && (!best || p->m_vPosition.getDistanceFromSQ(point) < best->m_vPosition.getDistanceFromSQ(point)))
            best = p;
    }
    return best;
}

//! The carrier brought down where he stands.
void downCarrier(Ball* ball, Player* carrier)
{
    // The dead-ball spot is the carrier's Z at this moment, so he must have reached his final
    // place before the call.
    ball->m_bBallDead = true;
    ball->m_fDeadBallSpot = carrier->m_vPosition.Z;
    ball->m_bCarrierDown = true;
}

// FNV-1a over the eight bytes of v, lowest byte first whatever the machine's byte order. The order
// of the calls counts: the same values mixed in another order give another hash.
void mix(uint64_t& h, int64_t v)
{
    for (int i = 0; i < 8; ++i) {
        h ^= static_cast<uint64_t>(v >> (8 * i)) & 0xffu;
        h *= 1099511628211ull;
    }
}

// Rounds to tenths of a unit, so 12.34 becomes 123 and tiny differences seldom reach the hash. NaN
// and the infinities get a fixed value because lround has no defined result for them.
int64_t quantise(float v)
{
    return std::isfinite(v) ? static_cast<int64_t>(std::lround(static_cast<double>(v) * 10.0)) : INT64_MIN;
}
} // namespace

std::string PlayRecord::Line() const
{
    char text[256];
    // The clock is in milliseconds: 754000 gives 754 seconds, printed as 12:34. Quarters count
    // from 0 and are printed from 1.
    const int32_t seconds = clock / 1000;
    std::snprintf(text, sizeof text,
                  "Q%d %2d:%02d down %d & %4.0f line %+7.1f off %d kind %d/%d calls %d/%d %d/%d result %2d "
                  "score %d-%d next %d%s",
                  quarter + 1, seconds / 60, seconds % 60, down, static_cast<double>(distance),
                  static_cast<double>(line), offence, playKind, kickingKind, calls[0], calls[1], calls[2], calls[3],
                  result, scoreAfter[0], scoreAfter[1], nextOffence, possessionChanged ? " changed" : "");
    return text;
}

HeadlessMatch::~HeadlessMatch() = default;

// False only when the teams cannot be built. True also covers a match cut short by maxFrames or
// m_stop, so it does not prove that the game reached its end.
bool HeadlessMatch::Run(const HeadlessMatchConfig& config, std::string& error)
{
    m_config = config;
    m_plays.clear();
    m_frameHashes.clear();
    m_playOpen = false;
    m_stop = false;
    m_frameHash = 0;
    m_matchHash = 14695981039346656037ull;
    m_frames = 0;
    m_realTime = 0;
    m_gameTime = 0;
    m_stateTime = 0;
    m_step = STEP_NONE;
    m_scriptStarted = false;
    m_kicking = false;
    m_timeScale = 1.0f;

    if (!m_teams.Build(config.homeTeam, config.awayTeam, config.homeTeam, error))
        return false;
    // The C library's random sequence restarts here, ahead of the coin flip and the game set-up. A
    // draw from it placed before this line would not depend on config.seed.
    std::srand(config.seed);
    m_caller.Reset();
    m_chooser = SeededQteChooser(config.seed);
    // Tackle is handed a pointer to a member of this object, so it is set back to null before Run
    // returns. The early return above happens before the pointer is set.
    Tackle::SetChooser(&m_chooser);

    GameplayManager* g = gm();
    g->m_settings.difficulty = config.difficulty;
    g->m_difficulty = config.difficulty;
    // The hook can override the difficulty just written, but not m_userControlled or the quarter
    // length, which are set after it.
    if (config.beforeSetup)
        config.beforeSetup(*g);
    g->m_userControlled = false;
    g->m_settings.quarterLength = config.quarterLength;
    g->SetupNewGame();
    g->SetCoinFlipResult(GameRand() % 2, 0);
    g->SetupQuarter();
    g->m_previousPlayState = g->m_playState;
    // The opening kick-off is set up with the quarter, without a call.
    OpenPlay(false);

    while (m_frames < config.maxFrames && g->m_playState != GameplayManager::PLAY_GAME_OVER && !m_stop)
        Frame();
    if (m_playOpen && g->m_playResult != GameplayManager::RESULT_NONE)
        RecordPlayEnd();
    Tackle::SetChooser(nullptr);
    return true;
}

void HeadlessMatch::Frame()
{
    GameplayManager* g = gm();
    const int32_t dt = m_config.dt;
    // The scale is the one the previous Update returned, so a change of speed takes effect one
    // frame later. With dt 33 and scale 0.5, 16.5 rounds to 17.
    const int32_t dtScaled = vdr::core::sat_cast<int32_t>(std::round(static_cast<float>(dt) * m_timeScale));
    // The first frame carries number 1 and real time 0: the counter goes up before the frame, the
    // time only after it is read.
    const MatchClock frame{dtScaled, static_cast<uint32_t>(dt), ++m_frames, m_realTime};
    m_realTime += static_cast<uint32_t>(dt);

    // Taken before BetweenPlays, so that a state change made by a play call restarts m_stateTime
    // just as one made by Update does.
    const int32_t stateBefore = g->m_playState;
    // The steps between plays run on this frame's times too.
    BetweenPlays(frame);
    if (m_step != STEP_NONE)
        StepScriptedPlay(frame);

    // Read after BetweenPlays, which may have set up a new quarter. Only a drop of the clock
    // within one quarter counts as played time: 60000 to 59967 adds 33, while a clock set for a
    // new quarter adds nothing.
    const int32_t quarter = g->m_quarter;
    const int32_t clock = g->m_timer.m_gameClock;
    m_timeScale = g->Update(frame, false);
    g->Animate();
    if (m_kicking) {
        m_kick.Update(frame);
        m_kicking = !m_kick.Finished();
    }
    if (g->m_quarter == quarter && g->m_timer.m_gameClock < clock)
        m_gameTime += clock - g->m_timer.m_gameClock;

    // The result can stay set over several frames; m_playOpen makes sure the play is recorded
    // once.
    if (m_playOpen && g->m_playResult != GameplayManager::RESULT_NONE)
        RecordPlayEnd();
    m_stateTime = g->m_playState == stateBefore ? m_stateTime + dt : 0;

    m_frameHash = HashFrame();
    // Chains the frame hashes in order, so a difference in one frame carries on into the final
    // value. The stored frame hashes then show where two runs part.
    mix(m_matchHash, static_cast<int64_t>(m_frameHash));
    if (keepFrameHashes)
        m_frameHashes.push_back(m_frameHash);
    // Comes last, so the callback sees this frame's hash and any play record already finished.
    if (onFrame)
        onFrame(*this);
}

// called tells whether the play came from m_caller; without a call the four call fields keep their
// defaults.
void HeadlessMatch::OpenPlay(bool called)
{
    const GameplayManager* g = gm();
    m_current = PlayRecord();
    m_current.quarter = g->m_quarter;
    m_current.clock = g->m_timer.m_gameClock;
    m_current.down = g->m_down;
    m_current.distance = g->m_distance;
    m_current.firstDownZ = g->m_firstDownZ;
    m_current.line = g->m_scrimmageLine.Z;
    m_current.offence = g->m_offence;
    if (const Team* t = g->m_sides[g->m_offence].team)
        m_current.offenceDirection = t->GetDirection();
    m_current.playKind = g->m_playKind;
    m_current.kickingKind = g->m_kickingKind;
    if (called) {
        m_current.calls[0] = m_caller.m_userFormation;
        m_current.calls[1] = m_caller.m_userPlay;
        m_current.calls[2] = m_caller.m_cpuFormation;
        m_current.calls[3] = m_caller.m_cpuPlay;
    }
    m_current.scoreBefore[0] = g->m_sides[0].score;
    m_current.scoreBefore[1] = g->m_sides[1].score;
    // OffenceCounts looks up the team through m_current.offence, so this must follow the
    // assignment above.
    m_countsBefore = OffenceCounts();
    m_playOpen = true;
}

void HeadlessMatch::BetweenPlays(const MatchClock& frame)
{
    GameplayManager* g = gm();
    const int32_t state = g->m_playState;
    // A new period goes straight to the play call, as after the period summary.
    const bool newPeriod = state == GameplayManager::PLAY_PERIOD_OVER;
    if (newPeriod)
        g->SetupQuarter();
    const bool dead = state == GameplayManager::PLAY_DEAD || state == GameplayManager::PLAY_TOUCHDOWN ||
                      state == GameplayManager::PLAY_SAFETY || state == GameplayManager::PLAY_TOUCHBACK ||
                      state == GameplayManager::PLAY_NONE;
    // m_stateTime runs on unscaled time: with dt 33 the wait ends at 2508 ms, after 76 frames. A
    // new period does not wait.
    if (newPeriod || (dead && m_stateTime >= DEAD_TIME)) {
        m_step = STEP_NONE;
        m_scriptStarted = false;
        m_kicking = false;
        // A play still open here never showed a result; it is dropped without a record.
        m_playOpen = false;
        // The call must precede OpenPlay, which copies the caller's choices and the situation of
        // the new play.
        m_caller.CallPlay(frame);
        OpenPlay(true);
        m_stateTime = 0;
        return;
    }
    const bool atTheLine = state == GameplayManager::PLAY_WAIT_SNAP || state == GameplayManager::PLAY_KICK_SETUP;
    if (!m_config.scripted) {
        // The behaviour states snap; the kicks are the kick driver's, as on
        // the kick screen.
        const bool kickPlay = g->m_playKind == GameplayManager::KIND_KICKOFF ||
                              g->m_kickingKind == GameplayManager::KICKING_FIELD_GOAL ||
                              g->m_kickingKind == GameplayManager::KICKING_PUNT;
        // m_scriptStarted marks here that the kick driver has had its Begin for this play, so it
        // is not begun again in each frame at the line. If Begin returns false, there is no second
        // try until the next play call.
        if (atTheLine && kickPlay && !m_scriptStarted && g->m_pBall->GetState() == Ball::STATE_SNAP_SET) {
            m_scriptStarted = true;
            m_kicking = m_kick.Begin();
        }
        return;
    }
    if (atTheLine && m_step == STEP_NONE && m_stateTime >= SET_TIME && g->m_pBall->GetState() == Ball::STATE_SNAP_SET &&
        m_caller.IsTimeToSnap())
        StartScriptedPlay();
    // The computer's snap of the behaviour states came first: the script
    // takes the play over from it.
    else if (m_config.scripted && m_playOpen && !m_scriptStarted && m_step == STEP_NONE &&
             state == GameplayManager::PLAY_LIVE && g->m_pBall->GetState() == Ball::STATE_SNAPPED)
        StartScriptedPlay();
}

// Gets the ball moving and notes who is to carry it. What a play from the line will become is
// drawn later, in STEP_SNAPPED.
void HeadlessMatch::StartScriptedPlay()
{
    GameplayManager* g = gm();
    Ball* ball = g->m_pBall;
    Team* offence = sideTeam(g->m_offence);
    m_stepTime = 0;
    m_pCarrier = nullptr;
    m_pOther = nullptr;
    m_scriptStarted = true;
    if (g->m_playKind == GameplayManager::KIND_KICKOFF) {
        Player* kicker = ball->GetHolder();
        // On a kickoff m_offence is the receiving side, so the kicking team is m_defence.
        // STEP_KICKED relies on the same rule.
        const Team* kicking = sideTeam(g->m_defence);
        if (!kicker || !kicking) {
            m_step = STEP_DONE;
            return;
        }
        const float range = 3600.0f + static_cast<float>(GameRand() % 2400);
        const float vy = 1.1f;
        // A ball leaving at vy is back at its starting height after 2 * vy / G, so range / t is
        // the forward speed that covers the range in that time. The range is 3600 to 5999 cm,
        // about 39 to 66 yards.
        const float t = 2 * vy / G;
        ball->Kick(kicker, vector3df(0, vy, kicking->GetDirection() * range / t));
        m_outcome = OUT_KICKOFF;
        m_step = m_config.scripted ? STEP_KICKED : STEP_NONE;
        return;
    }
    Player* receiver = nullptr;
    // The snap has already been made, so no second one may follow; its target becomes the carrier.
    if (ball->GetState() == Ball::STATE_SNAPPED && ball->GetTarget()) {
        m_pCarrier = ball->GetTarget();
        m_step = m_config.scripted ? STEP_SNAPPED : STEP_NONE;
        return;
    }
    if (g->m_kickingKind == GameplayManager::KICKING_FIELD_GOAL)
        receiver = firstOfRoles(offence, {Player::ROLE_H, Player::ROLE_K});
    else if (g->m_kickingKind == GameplayManager::KICKING_PUNT)
        receiver = firstOfRoles(offence, {Player::ROLE_P});
    else
        receiver = firstOfRoles(offence, {Player::ROLE_QB});
    m_pCarrier = receiver;
    ball->Snap(receiver);
    // Unscripted, the behaviour states play the down from the snap on.
    m_step = m_config.scripted ? STEP_SNAPPED : STEP_NONE;
}

// A state machine that takes at most one step per frame. A case either returns to wait, moves to
// the next step or goes to STEP_DONE, where only the timeout and the state check still act.
void HeadlessMatch::StepScriptedPlay(const MatchClock& frame)
{
    GameplayManager* g = gm();
    Ball* ball = g->m_pBall;
    Team* offence = sideTeam(g->m_offence);
    Team* defence = sideTeam(g->m_defence);
    const float dir = offence->GetDirection();
    m_stepTime += frame.dtScaled;
    const int32_t state = g->m_playState;
    // This can run in the same frame as StartScriptedPlay, before Update has had a chance to
    // change the state, so the two set-up states must pass as well as PLAY_LIVE.
    if (state != GameplayManager::PLAY_LIVE && state != GameplayManager::PLAY_WAIT_SNAP &&
        state != GameplayManager::PLAY_KICK_SETUP) {
        m_step = STEP_NONE;
        return;
    }
    if (m_stepTime > PLAY_TIMEOUT && m_pCarrier && ball->GetHolder() == m_pCarrier) {
        downCarrier(ball, m_pCarrier);
        m_step = STEP_DONE;
        return;
    }

    switch (m_step) {
    case STEP_SNAPPED: {
        // Leaves the snap 300 ms of scaled time before possession is handed over.
        if (m_stepTime < 300)
            return;
        if (!m_pCarrier || !ball->PlayerGivePossession(m_pCarrier)) {
            m_step = STEP_DONE;
            return;
        }
        m_stepTime = 0;
        if (g->m_kickingKind != GameplayManager::KICKING_NONE) {
            m_outcome = g->m_kickingKind == GameplayManager::KICKING_PUNT ? OUT_PUNT : OUT_FIELD_GOAL;
            m_step = STEP_KICK_HOLD;
            return;
        }
        const int r = GameRand() % 100;
        const bool isTry = g->m_playKind == GameplayManager::KIND_TRY;
        // The limits are cumulative, so a share is the gap to the limit before: 45 % runs, 15 %
        // incomplete passes, 16 % complete ones, down to 2 % safeties. With r = 78 the test for 76
        // fails and the one for 80 holds, a fumble that is kept. A try is a score or a plain run,
        // half each.
        m_outcome = isTry    ? (r < 50 ? OUT_TOUCHDOWN : OUT_RUN)
                    : r < 45 ? OUT_RUN
                    : r < 60 ? OUT_INCOMPLETE
                    : r < 76 ? OUT_COMPLETE
                    : r < 80 ? OUT_FUMBLE_KEPT
                    : r < 83 ? OUT_FUMBLE_LOST
                    : r < 87 ? OUT_INTERCEPTION
                    : r < 92 ? OUT_TOUCHDOWN
                    : r < 98 ? OUT_SACK
                             : OUT_SAFETY;
        float gain;
        switch (m_outcome) {
        case OUT_TOUCHDOWN:
            // 150 cm beyond the goal line, so that the run ends inside the end zone. insideGoals
            // would stop it 1 cm short of the line.
            m_targetZ = dir * (GOAL + 150);
            break;
        case OUT_SAFETY:
            m_targetZ = -dir * (GOAL + 150);
            break;
        case OUT_SACK:
            // A loss of 5 to 9 yards.
            m_targetZ = g->m_scrimmageLine.Z - dir * (5 + GameRand() % 5) * YARD;
            break;
        default:
            // One gain in ten is long, 15 to 59 yards; the others lie between -3 and 11. A try
            // replaces this with 0 or 1 yard.
            gain = static_cast<float>(GameRand() % 100 < 10 ? 15 + GameRand() % 45 : GameRand() % 15 - 3);
            if (isTry)
                gain = static_cast<float>(GameRand() % 2);
            m_targetZ = insideGoals(g->m_scrimmageLine.Z + dir * gain * YARD);
            break;
        }
        m_stepLength = 1500 + GameRand() % 3000;
        if (m_outcome == OUT_RUN || m_outcome == OUT_TOUCHDOWN || m_outcome == OUT_FUMBLE_KEPT ||
            m_outcome == OUT_FUMBLE_LOST) {
            // The hand-off: a back carries when the formation has one.
            Player* back = firstOfRoles(offence, {Player::ROLE_TB, Player::ROLE_FB, Player::ROLE_QB});
            // The back is put on the carrier's spot first, so the ball does not jump across the
            // field. If possession is refused, the first carrier runs on. Sacks and safeties skip
            // the hand-off.
            if (back != m_pCarrier) {
                back->m_vPosition = m_pCarrier->m_vPosition;
                if (ball->PlayerGivePossession(back))
                    m_pCarrier = back;
            }
        }
        if (m_outcome == OUT_INCOMPLETE || m_outcome == OUT_COMPLETE || m_outcome == OUT_INTERCEPTION) {
            m_pOther = firstOfRoles(offence, {Player::ROLE_WR, Player::ROLE_TE, Player::ROLE_TB});
            vector3df aim = m_pOther->m_vPosition;
            aim.Z = m_targetZ;
            aim.Y = QBXConstants::PLAYER_FIRST_ACCESSIBLE_Y;
            // The flight time, 900 to 1499 ms, also becomes the step length, so STEP_PASS can tell
            // how much of the flight has passed.
            const int32_t t = 900 + GameRand() % 600;
            ball->ForwardPass(m_pCarrier, m_pOther, aim, static_cast<float>(t));
            m_stepLength = t;
            m_step = STEP_PASS;
        } else {
            m_step = STEP_RUN;
        }
        return;
    }
    case STEP_RUN: {
        Player* c = m_pCarrier;
        if (!c || ball->GetHolder() != c) {
            m_step = STEP_DONE;
            return;
        }
        // The share applies to the way still left, not to the whole way. With 1000 cm to go, a
        // share of 0.5 moves him 500, and 0.6 in the next frame 300 of the remaining 500. At share
        // 1 he stands exactly on the target.
        const float share = std::fmin(1.0f, static_cast<float>(m_stepTime) / static_cast<float>(m_stepLength));
        const float z = c->m_vPosition.Z + (m_targetZ - c->m_vPosition.Z) * share;
        c->m_vPosition.Z = z;
        if (m_outcome == OUT_FUMBLE_KEPT || m_outcome == OUT_FUMBLE_LOST) {
            // The ball comes loose once half of the run's time is over, so a fumble never gets to
            // the end-of-run test below.
            if (share >= 0.5f) {
                ball->Drop(c, vector3df(0.05f, 0.1f, 0.05f * dir));
                m_step = STEP_LOOSE;
                m_stepTime = 0;
            }
            return;
        }
        if (share < 1.0f)
            return;
        // At the end of his run: in the end zone he attacks he scores, anywhere
        // else he is brought down.
        if (!c->IsInTouchdownZone())
            downCarrier(ball, c);
        m_step = STEP_DONE;
        return;
    }
    case STEP_PASS: {
        if (ball->GetState() != Ball::STATE_PASS) {
            m_step = STEP_DONE;
            return;
        }
        // An incomplete pass is left alone until the ball leaves STATE_PASS. The others are taken
        // at 80 % of the flight, at 800 of 1000 ms, while the ball is still in the air.
        if (m_outcome == OUT_INCOMPLETE || m_stepTime < m_stepLength * 8 / 10)
            return;
        Player* catcher = m_outcome == OUT_INTERCEPTION ? nearestTo(defence, ball->m_vPosition) : m_pOther;
        // The catcher is moved under the ball, and insideGoals keeps the catch out of both end
        // zones.
        catcher->m_vPosition = vector3df(ball->m_vPosition.X, 0, insideGoals(ball->m_vPosition.Z));
        if (!ball->PlayerGivePossession(catcher)) {
            m_step = STEP_DONE;
            return;
        }
        m_pCarrier = catcher;
        // The catcher's own team gives the direction, so an interceptor runs the other way. His
        // run is 0 to 11 yards.
        const float runDir = catcher->GetMyTeam()->GetDirection();
        m_targetZ = insideGoals(catcher->m_vPosition.Z + runDir * static_cast<float>(GameRand() % 12) * YARD);
        m_outcome = OUT_RUN;
        m_stepTime = 0;
        m_stepLength = 1000 + GameRand() % 2000;
        m_step = STEP_RUN;
        return;
    }
    case STEP_LOOSE: {
        if (ball->GetState() != Ball::STATE_LOOSE) {
            m_step = STEP_DONE;
            return;
        }
        if (m_stepTime < 800)
            return;
        // A ball that rolled off the field is not picked up by the script.
        if (!Player::IsInField(ball->m_vPosition.X, ball->m_vPosition.Z, 0)) {
            m_step = STEP_DONE;
            return;
        }
        // A lost fumble goes to the nearest defender, a kept one back to the player who dropped
        // it.
        Player* p = m_outcome == OUT_FUMBLE_LOST ? nearestTo(defence, ball->m_vPosition) : m_pCarrier;
        p->m_vPosition = vector3df(ball->m_vPosition.X, 0, insideGoals(ball->m_vPosition.Z));
        ball->PlayerGivePossession(p);
        m_step = STEP_DONE;
        return;
    }
    case STEP_KICK_HOLD: {
        if (m_stepTime < HOLD_TIME)
            return;
        Player* kicker = firstOfRoles(offence, {m_outcome == OUT_PUNT ? Player::ROLE_P : Player::ROLE_K});
        if (m_outcome == OUT_PUNT) {
            const float range = 3500.0f + static_cast<float>(GameRand() % 1500);
            const float vy = 1.3f;
            // The same flight arithmetic as for the kickoff, here for 3500 to 4999 cm, about 38 to
            // 55 yards.
            const float t = 2 * vy / G;
            ball->Kick(kicker, vector3df(0, vy, dir * range / t));
        } else {
            const float distance = std::fabs(dir * END_LINE - kicker->m_vPosition.Z);
            const float yards = distance / YARD;
            // The chance falls by 1.5 points per yard: 40 yards give 110 - 60 = 50 %. Up to 6
            // yards the kick is always good, from 74 yards on never.
            const bool good = GameRand() % 100 < static_cast<int>(110 - 1.5f * yards);
            const float vz = 2.2f;
            const float t = distance / vz;
            // Solved from height = vy * t - G * t * t / 2 for a rise of 600 cm at the moment the
            // ball reaches END_LINE. A miss drifts 600 cm to one side in the same time.
            const float vy = (600.0f + 0.5f * G * t * t) / t;
            const float vx = good ? 0.0f : (GameRand() % 2 ? 1.0f : -1.0f) * 600.0f / t;
            ball->Kick(kicker, vector3df(vx, vy, dir * vz));
        }
        m_stepTime = 0;
        m_step = STEP_KICKED;
        return;
    }
    case STEP_KICKED: {
        // When the ball is no longer in flight the script has nothing left to do. A field goal
        // waits for this, as the test below never lets a player take it.
        if (ball->GetState() != Ball::STATE_KICKED) {
            m_step = STEP_DONE;
            return;
        }
        // The kick comes down: the first frame of its descent within reach.
        if (m_outcome == OUT_FIELD_GOAL || ball->m_vVelocity.Y > 0 ||
            ball->m_vPosition.Y > QBXConstants::PLAYER_FIRST_ACCESSIBLE_Y)
            return;
        // Down on the field: the receiving side takes the ball there.
        Team* receiving = m_outcome == OUT_KICKOFF ? offence : defence;
        const float spot = ball->m_vPosition.Z;
        Player* r = nearestTo(receiving, ball->m_vPosition);
        // -GetDirection() * GOAL is the receiving side's own goal line; a spot that has not
        // crossed it lies in the end zone that side defends.
        const bool inEndZone =
            !receiving->IsTargetCrossLine(vector3df(0, 0, spot), vector3df(0, 0, -receiving->GetDirection() * GOAL));
        // The spot is not clamped as after a pass or a fumble, because a kick may come down in the
        // end zone and become a touchback.
        r->m_vPosition = vector3df(ball->m_vPosition.X, 0, spot);
        if (!ball->PlayerGivePossession(r)) {
            m_step = STEP_DONE;
            return;
        }
        if (inEndZone) {
            ball->Touchback();
            m_step = STEP_DONE;
            return;
        }
        m_pCarrier = r;
        // A return of 0 to 24 yards, then handled as a plain run.
        m_targetZ = insideGoals(spot + receiving->GetDirection() * static_cast<float>(GameRand() % 25) * YARD);
        m_outcome = OUT_RUN;
        m_stepTime = 0;
        m_stepLength = 1500 + GameRand() % 2000;
        m_step = STEP_RUN;
        return;
    }
    default:
        return;
    }
}

void HeadlessMatch::RecordPlayEnd()
{
    const GameplayManager* g = gm();
    m_current.result = g->m_playResult;
    m_current.scoreAfter[0] = g->m_sides[0].score;
    m_current.scoreAfter[1] = g->m_sides[1].score;
    m_current.nextOffence = g->m_nextOffence;
    m_current.possessionChanged = g->m_possessionChanged;
    // CountFigures needs the final scores stored above, and must finish before push_back copies
    // the record.
    CountFigures();
    m_plays.push_back(m_current);
    m_playOpen = false;
    if (onPlay)
        onPlay(*this, m_current);
}

// Uses the offence noted when the play opened, so the counts before and after belong to the same
// team even when possession changed.
SideCounts HeadlessMatch::OffenceCounts() const
{
    const Team* t = sideTeam(m_current.offence);
    return SideCounts::Of(t ? t->GetStats() : nullptr);
}

void HeadlessMatch::CountFigures()
{
    PlayRecord& p = m_current;
    const SideCounts c = OffenceCounts() - m_countsBefore;
    PlayFigures& f = p.figures;
    f = PlayFigures();
    f.plays = 1;
    f.punts = p.playKind == GameplayManager::KIND_SCRIMMAGE && p.kickingKind == GameplayManager::KICKING_PUNT;
    // Kickoffs, tries, punts and field goals count as plays, but their other figures stay at the
    // defaults.
    if (p.playKind != GameplayManager::KIND_SCRIMMAGE || p.kickingKind != GameplayManager::KICKING_NONE)
        return;
    f.scrimmagePlays = 1;
    f.passAttempts = c.passAttempts;
    f.completions = c.completions;
    if (c.completions > 0)
        f.completionYards = c.passingYards;
    f.carries = c.carries;
    f.carryYards = c.rushingYards;
    // Masked to 0 or 1, the two entries of the score arrays.
    const int32_t o = p.offence & 1;
    // A field goal brings 3 points, so a rise of 6 or more marks a touchdown. It counts as a first
    // down even when the statistics show none, and a play yields one at most.
    const bool touchdown = p.scoreAfter[o] - p.scoreBefore[o] >= 6;
    f.firstDowns = c.firstDowns > 0 || touchdown;
}

// Summed anew at each call, so during a match it covers the plays recorded so far.
PlayFigures HeadlessMatch::Figures() const
{
    PlayFigures total;
    for (const PlayRecord& p : m_plays)
        total += p.figures;
    return total;
}

// The choice and order of the values define the hash; after a change, new hashes no longer compare
// with earlier ones. An empty slot still mixes in two values, so the number of values per frame
// stays fixed.
uint64_t HeadlessMatch::HashFrame() const
{
    const GameplayManager* g = gm();
    uint64_t h = 14695981039346656037ull;
    for (int32_t side = 0; side < 2; ++side) {
        const Team* t = sideTeam(side);
        for (int32_t i = 0; i < QBXConstants::PLAYERS_PER_SIDE; ++i) {
            const Player* p = t ? t->GetPlayListPlayer(i) : nullptr;
            mix(h, p ? quantise(p->m_vPosition.X) : -1);
            mix(h, p ? quantise(p->m_vPosition.Z) : -1);
        }
        mix(h, g->m_sides[side].score);
    }
    const Ball* b = g->m_pBall;
    mix(h, quantise(b->m_vPosition.X));
    mix(h, quantise(b->m_vPosition.Y));
    mix(h, quantise(b->m_vPosition.Z));
    mix(h, b->GetState());
    mix(h, g->m_playState);
    mix(h, g->m_timer.m_gameClock);
    mix(h, g->m_timer.m_playClock);
    mix(h, g->m_quarter);
    mix(h, g->m_down);
    return h;
}
