/*
 * Runs one frame of the match. Update stores the frame, advances both teams, the tackle and the
 * ball, then has PlayStateFromBall turn the ball's state into the next play state. The old state
 * goes to m_previousPlayState, and UpdateClock compares the two to fire sounds and warnings. When
 * the clock runs out, QuarterOver either leads on to another period, which SetupQuarter prepares,
 * or ends the game. CaptureReplay and UpdateMarkers run before the new play state is stored, so
 * they still read the old one.
 */
#include <cmath>

#include "ai/AIBaseState.h"
#include "ai/AINeutralStates.h"
#include "ai/AITimer.h"
#include "Ball.h"
#include "GameRand.h"
#include "GameplaySpeedManager.h"
#include "GameplayManager.h"
#include "IMatchHost.h"
#include "IMatchInput.h"
#include "IMatchPresentation.h"
#include "IMatchSound.h"
#include "Player.h"
#include "career/Playoff.h"
#include "career/Season.h"
#include "Tackle.h"
#include "Team.h"
#include "Audio/SoundIds.h"
#include "vdrAssert.h"

namespace
{
constexpr int32_t TWO_MINUTES_MS = 120000;
constexpr int32_t ANNOUNCE_SCRIMMAGE = 4;
// Scaled milliseconds of dead ball that CaptureReplay still records. At 16 ms a frame that is 94
// frames, the last one saved with 12 ms left.
constexpr int32_t REPLAY_TAIL_MS = 1500;

bool IsLiveOrOver(int32_t state)
{
    return state == GameplayManager::PLAY_LIVE || state == GameplayManager::PLAY_PERIOD_OVER ||
           state == GameplayManager::PLAY_GAME_OVER;
}
} // namespace

// The order matters: the timer moves first, then the period may end, so the sound checks further
// down see a play state that QuarterOver may just have changed.
void GameplayManager::UpdateClock(const MatchClock& frame)
{
    Tackle* tackle = Tackle::GetInstance();
    if (m_playState != PLAY_LIVE && tackle->GetPhase() == Tackle::PHASE_TACKLE) {
        // Read both first: ending the first participant's tackle may clear them.
        Player* first = tackle->m_pDefPlayer;
        Player* second = tackle->m_pOffPlayer;
        if (first)
            tackle->EndTackle(first, frame);
        if (second)
            tackle->EndTackle(second, frame);
    }

    // While the TV presentation covers the user's snap button he cannot
    // snap: those seconds do not count against his play clock (he may tap
    // the presentation away, and it leaves by itself).
    const bool snapHidden =
        m_playState == PLAY_WAIT_SNAP && IsUserSide(m_offence) && IMatchPresentation::Get()->IsTVPresentationShown();
    m_timer.Update(frame, snapHidden);

    const int32_t clock = m_timer.m_gameClock;
    if (clock > 0 || m_periodOver) {
        // Adds this frame's unscaled time back to see whether the clock has just crossed two
        // minutes: 119990 left with a dt of 16 gives 120006, so an armed warning (1) becomes due
        // (2). The sum is 64-bit because a negative clock added to the unsigned dt would otherwise
        // wrap to a huge value.
        const int64_t before = static_cast<int64_t>(clock) + frame.dt;
        if (before >= TWO_MINUTES_MS && clock <= TWO_MINUTES_MS && m_twoMinuteWarning == 1)
            m_twoMinuteWarning = 2;
        else if (m_timer.m_playClock <= 0 && m_timer.m_playClockRunning && clock > 0)
            ApplyDelayedPenalty();
    }

    // m_periodOver keeps QuarterOver from running again on later frames while the clock still
    // stands at zero; SetupQuarter clears it.
    if (m_timer.m_gameClock <= 0 && !m_periodOver) {
        // The play under way runs out, and a try is always played.
        if (!IsLiveOrOver(m_playState) && m_nextPlayKind != KIND_TRY && m_playKind != KIND_TRY) {
            IMatchSound::Get()->PlayEx(SoundId::PERIOD_END);
            QuarterOver();
        }
    }

    // A warning that falls due during a live play waits through the dead ball too, and is given in
    // the first state after them.
    if (m_twoMinuteWarning == 2 && m_playState != PLAY_LIVE && m_playState != PLAY_DEAD) {
        IMatchPresentation::Get()->SetTextPopupVisible(true, false, true);
        IMatchSound::Get()->AnnouncerTwoMinWarning(m_homeTeamId);
        m_timer.StartTimeout();
        if (m_playState == PLAY_WAIT_SNAP && !m_playCallOpen) {
            IMatchHost::Get()->SetPendingRequest(1);
            m_userTimeoutCalled = false;
            m_cpuTimeoutCalled = false;
        }
        // Back to zero, so the warning is given once; SetupQuarter arms it again for a later
        // quarter.
        m_twoMinuteWarning = 0;
    }

    if (m_playState == PLAY_LIVE && m_previousPlayState != PLAY_LIVE) {
        IMatchSound::Get()->Busy(1, 1.0f);
        // The user's post at the snap, kept for the selection of the next play.
        if (m_pActivePlayer && m_previousPlayState == PLAY_WAIT_SNAP) {
            m_lastActiveRole = m_pActivePlayer->GetRole();
            m_lastActiveRank = m_pActivePlayer->GetPostRank();
        }
    }

    // If the period ended earlier in this same call, its own sound has been played and the state
    // is already one of the two excluded here, so no whistle follows it.
    if (m_previousPlayState == PLAY_LIVE && m_playState != PLAY_LIVE && !m_playCallOpen &&
        m_playState != PLAY_PERIOD_OVER && m_playState != PLAY_GAME_OVER) {
        IMatchSound::Get()->PlayEx(SoundId::WHISTLE);
        if (m_playResult == RESULT_KICK_RETURN && static_cast<int32_t>(m_playGain) > 30)
            IMatchSound::Get()->AnnouncerNiceKickReturn(GetTeamID(m_offence));
    }

    if (m_playState == PLAY_WAIT_SNAP && m_previousPlayState == PLAY_SCRIMMAGE_SETUP &&
        m_playResult != RESULT_DELAY_OF_GAME) {
        const int32_t yards = YardsToGo();
        IMatchSound::Get()->AnnouncerStartPlay(ANNOUNCE_SCRIMMAGE, m_quarter, m_down, yards, GetTeamID(m_userSide),
                                               m_userSide == m_offence, UserFormationCategory());
        if (m_offence == 1 && (yards == 0 || yards < 15) && GameRand() % 2 == 0)
            IMatchSound::Get()->PlayEx(SoundId::AWAY_SHORT_YARDAGE);
        // Remainders 0 and 1 of the five pick a start sound; the others add none.
        const int r = GameRand() % 5;
        if (r == 0)
            IMatchSound::Get()->PlayEx(SoundId::START_PLAY_A);
        else if (r == 1)
            IMatchSound::Get()->PlayEx(SoundId::START_PLAY_B);
    }

    if (m_playState == PLAY_TOUCHDOWN && m_previousPlayState == PLAY_LIVE && m_playKind != KIND_TRY)
        IMatchSound::Get()->AnnouncerTouchdown(GetTeamID(m_offence));

    Player* holder = m_pBall ? m_pBall->GetHolder() : nullptr;
    // The draw stands last in the condition, so a random number is used up only on frames where
    // the holder qualifies.
    if (holder && holder->IsPassOtherTeam() && GameRand() % 30000 == 0)
        IMatchSound::Get()->PlayEx(GameRand() % 2 == 0 ? SoundId::BREAKAWAY_CROWD_A : SoundId::BREAKAWAY_CROWD_B);
}

// Periods count from zero: 0 to 3 are the regular quarters, 4 and above are overtime. Quarters 1
// and 3 carry on from the one before: offence, next play and remaining timeouts stay as they are.
void GameplayManager::SetupQuarter()
{
    m_periodOver = false;
    m_timer.StartPeriod(GameSettings::GetPeriodLenght(m_settings.quarterLength));
    // A length setting that yields no time falls back to the default settings' length; with an
    // empty clock UpdateClock could end the period at once.
    if (m_timer.m_periodLength <= 0)
        m_timer.StartPeriod(GameSettings::GetPeriodLenght(GameSettings().quarterLength));

    if (m_quarter == 0 || m_quarter == 2) {
        m_userTimeouts = 3;
        m_cpuTimeouts = 3;
    } else if (m_quarter >= 4) {
        m_userTimeouts = 1;
        m_cpuTimeouts = 1;
    }

    // Only the second quarter of each half arms the warning, and length setting 0 goes without it.
    if ((m_quarter == 1 || m_quarter == 3) && m_settings.quarterLength != 0)
        m_twoMinuteWarning = 1;

    if (m_quarter != 1 && m_quarter != 3) {
        // Quarter 0 and even overtime periods: the coin-toss side kicks off;
        // quarter 2 and odd overtime periods: it receives.
        const bool tossSideKicks = m_quarter == 0 || (m_quarter >= 4 && m_quarter % 2 == 0);
        // With toss side 1, quarter 0 gives defence 1 and offence 0, while quarter 2 gives defence
        // 0 and offence 1. The first overtime, period 4, goes like quarter 0.
        m_defence = tossSideKicks ? m_coinTossSide : 1 - m_coinTossSide;
        m_offence = 1 - m_defence;
        m_nextPlayKind = KIND_KICKOFF;
        m_nextOffence = m_offence;
    }

    AIBaseState::s_bAction = false;
    m_playState = PLAY_DEAD;
}

// Expects m_quarter to name the period that has just run out. In season mode m_pSeason must be
// set, and in playoff mode m_pPlayoff.
void GameplayManager::QuarterOver()
{
    m_periodOver = true;
    PlayOverAI();
    IMatchHost::Get()->SetPendingRequest(-1);
    m_timer.StopClock();
    m_timer.StopPlayClock();
    m_playState = PLAY_PERIOD_OVER;
    IMatchPresentation::Get()->HideSelectors();

    bool nextPeriod = m_quarter < 3;
    // A tie after quarter 3 goes to overtime in any mode. A tie after period 4 ends the game as a
    // draw unless it is a playoff game, which goes on period after period until the scores differ.
    if (!nextPeriod && m_sides[0].score == m_sides[1].score) {
        const bool playoff =
            m_gameMode == MODE_PLAYOFF || (m_gameMode == MODE_SEASON && m_pSeason->m_week >= Season::WEEK_COUNT);
        nextPeriod = m_quarter != 4 || playoff;
    }

    if (nextPeriod) {
        if (m_maySave) {
            // The coming play's kind and offence become the current ones before the save is made.
            // During the save m_quarter still names the finished period, as it is counted up
            // afterwards.
            m_playKind = m_nextPlayKind;
            if (m_nextOffence != m_offence) {
                m_offence = m_nextOffence;
                m_defence = 1 - m_nextOffence;
            }
            if (m_gameMode == MODE_SEASON)
                m_pSeason->SaveSeason();
            else if (m_gameMode == MODE_PLAYOFF)
                m_pPlayoff->SavePlayoff();
        }
        ++m_quarter;
        m_maySave = false;
        return;
    }

    // The counter moves on here too, so it is one past the last period played when the result is
    // applied.
    ++m_quarter;
    m_playState = PLAY_GAME_OVER;
    m_matchInProgress = false;
    if (m_gameMode == MODE_SEASON)
        m_pSeason->ApplyMatchResult();
    else if (m_gameMode == MODE_PLAYOFF)
        m_pPlayoff->ApplyMatchResult();
    m_maySave = false;
}

// Uses the frame that Update stored, so it belongs after Update; called earlier, it would animate
// with the previous frame's times.
void GameplayManager::Animate()
{
    for (Side& side : m_sides)
        if (side.team)
            side.team->Animate(m_frame);
}

// Returns the wanted time scale, the match's own factor times the current value of the speed ramp.
// In a menu neither is recomputed, and the caller gets the value of the last played frame again.
float GameplayManager::Update(const MatchClock& frame, bool menu)
{
    m_frame = frame;
    if (menu) {
        UpdateClock(frame);
        return m_requestedTimeScale;
    }

    const int32_t dt = static_cast<int32_t>(frame.dt);
    GameplaySpeedManager* speed = GameplaySpeedManager::GetInstance();
    speed->Update(dt);
    IMatchPresentation* pres = IMatchPresentation::Get();
    pres->UpdatePopups(dt);
    m_requestedTimeScale = m_timeScaleFactor * speed->m_current;
    AITimer::Update(frame);

    Team* home = m_sides[0].team;
    Team* away = m_sides[1].team;
    // From the first play set-up until the match is unloaded both teams and
    // the ball exist; only a match not yet under way (state none) may lack them.
    VDR_ASSERT(m_playState == PLAY_NONE || (home && away && m_pBall));
    // Comes before the list is cleared, so that the warnings gathered since the last clear are
    // still there when WarnTeam runs.
    if (IsLiveOrOver(m_playState)) {
        home->WarnTeam(frame);
        away->WarnTeam(frame);
    }
    Team::s_warningList.clear();
    // UpdateTeamAI runs for both sides before UpdateTeam runs for either, so neither side's AI
    // step works on the other's already updated team.
    for (Team* t : {home, away})
        if (t)
            t->UpdateTeamAI(frame);
    for (Team* t : {home, away})
        if (t)
            t->UpdateTeam(frame);
    Tackle::GetInstance()->Update(frame);
    pres->UpdateStadium();
    if (m_pBall)
        m_pBall->Update(frame);
    pres->UpdateCamera(frame);
    // m_playState is still the state the last frame ended with, so a play that ends on this frame
    // is recorded as live once more.
    CaptureReplay();

    // No play is under way in these states, so the ball is not asked for a new state and the match
    // clock is not advanced.
    if (m_playState == PLAY_NONE || m_playState == PLAY_PERIOD_OVER || m_playState == PLAY_GAME_OVER) {
        CheckFrameEnd(false);
        return m_requestedTimeScale;
    }

    // Offside is judged only while the ball waits for a scrimmage snap and no result is set yet.
    // Kickoffs and field goal tries have no such line-up here.
    if (m_pBall->GetState() == Ball::STATE_SNAP_SET && m_playKind != KIND_KICKOFF &&
        !(m_playKind == KIND_TRY && m_kickingKind == KICKING_FIELD_GOAL) && m_playResult == RESULT_NONE)
        CheckOffsidePenalty(!m_offenceSnapReady);

    const int32_t old = m_playState;
    // To be called once per frame: besides choosing the state it records fumbles and passes and
    // plays sounds.
    const int32_t next = PlayStateFromBall(old);
    UpdateMarkers(m_pBall->GetState());
    if (next == PLAY_TOUCHDOWN && old == PLAY_LIVE)
        if (Player* carrier = m_pBall->GetLastHolder()) {
            carrier->SwitchState(AIEmotionState::GetInstance());
            carrier->SwitchAIState(AIEmotionState::GetInstance());
        }
    // Both states are stored before PlayOver and UpdateClock run, because UpdateClock recognises
    // an event such as the snap by the difference between them.
    m_previousPlayState = old;
    m_playState = next;
    const bool playEnded = next != old && old == PLAY_LIVE;
    if (playEnded)
        PlayOver(false, 0);
    UpdateClock(frame);
    CheckFrameEnd(playEnded);
    return m_requestedTimeScale;
}

#ifndef NDEBUG
// Checks what the rest of the frame relies on and changes nothing. playEnded tells it that
// PlayOver ran on this frame, which is when the warning list has to be empty.
void GameplayManager::CheckFrameEnd(bool playEnded) const
{
    if (m_playState == PLAY_NONE)
        return;
    const Team* teams[2] = {m_sides[0].team, m_sides[1].team};
    VDR_ASSERT(teams[0] && teams[1] && m_pBall);
    VDR_ASSERT((m_offence == 0 || m_offence == 1) && m_defence == 1 - m_offence);
    VDR_ASSERT((m_userSide == 0 || m_userSide == 1) && (m_cpuSide == 0 || m_cpuSide == 1));

    // The play lists and the squads agree: a player is on the field exactly
    // when he sits in his own team's play list at his post; a live play has
    // all 22 on the field.
    for (const Team* team : teams) {
        const PlayerPool& pool = team->GetPool();
        for (int32_t slot = 0; slot < PlayerPool::PLAY_LIST_SIZE; ++slot) {
            const Player* p = pool.GetPlayListPlayer(slot);
            VDR_ASSERT(p || m_playState != PLAY_LIVE);
            VDR_ASSERT(!p || (p->GetMyTeam() == team && p->m_bInPlayList && p->m_nPost == slot));
        }
        // The slots alone would not reveal a player who is flagged as listed but sits in none of
        // them, so the pool is walked as well. A flagged player with post 7 must be the one found
        // in slot 7.
        for (int32_t i = 0; i < PlayerPool::POOL_SIZE; ++i) {
            const Player* p = pool.GetPoolPlayer(i);
            if (!p || !p->m_bInPlayList)
                continue;
            VDR_ASSERT(p->GetMyTeam() == team);
            VDR_ASSERT(p->m_nPost >= 0 && p->m_nPost < PlayerPool::PLAY_LIST_SIZE);
            VDR_ASSERT(pool.GetPlayListPlayer(p->m_nPost) == p);
        }
    }

    // The ball's holder is on the field.
    if (const Player* holder = m_pBall->GetHolder()) {
        VDR_ASSERT(holder->GetMyTeam() == teams[0] || holder->GetMyTeam() == teams[1]);
        VDR_ASSERT(holder->m_bInPlayList);
    }

    // The end of a play delivers its warnings and empties the frame's list:
    // none of them may be left for the next play.
    VDR_ASSERT(!playEnded || Team::s_warningList.empty());
}
#endif

// Returning current means that the ball gives no reason for a change. Several ball states last for
// many frames, so the sounds are tied to a live play and stop once the play has been declared
// dead.
int32_t GameplayManager::PlayStateFromBall(int32_t current)
{
    VDR_ASSERT(m_pBall);
    IMatchSound* sound = IMatchSound::Get();
    const bool live = current == PLAY_LIVE;
    switch (m_pBall->GetState()) {
    case Ball::STATE_SNAP_SET:
        // A penalty at the line ends the play while the center still stands
        // over the ball until he leaves it: that play stays dead until the
        // next set-up, which waits for it.
        if (m_playKind == KIND_KICKOFF || (m_playKind == KIND_TRY && m_kickingKind == KICKING_FIELD_GOAL) ||
            current == PLAY_DEAD)
            return current;
        return PLAY_WAIT_SNAP;
    case Ball::STATE_SNAPPED:
    case Ball::STATE_KICKED:
        return PLAY_LIVE;
    case Ball::STATE_CARRIED:
    case Ball::STATE_RECOVERED: {
        const Player* c = m_pBall->GetHolder();
        if (!c)
            return current;
        // A loose ball that has been picked up ends the play at once: a touchdown in the zone,
        // otherwise dead. There is no running on after a recovery.
        if (m_ballWasLoose)
            return c->IsInTouchdownZone() ? PLAY_TOUCHDOWN : PLAY_DEAD;
        // A player still holding the ball after the play is over must not bring it back to life.
        if (current != PLAY_LIVE && current != PLAY_WAIT_SNAP)
            return current;
        // A carrier who is on his feet and in bounds keeps the play live until he reaches the
        // touchdown zone. Once he is down or out, his position decides between a safety and a
        // plain dead ball.
        if (c->IsInField(0) && !m_pBall->IsCarrierDown())
            return c->IsInTouchdownZone() ? PLAY_TOUCHDOWN : PLAY_LIVE;
        return c->IsInSafetyZone() ? PLAY_SAFETY : PLAY_DEAD;
    }
    case Ball::STATE_LOOSE:
        // Only the first loose frame names the fumbler and the spot; later frames would overwrite
        // the spot with wherever the ball has rolled.
        if (!m_ballWasLoose) {
            m_pFumbler = m_pBall->GetLastHolder();
            m_fumbleZ = m_pBall->m_vPosition.Z;
        }
        m_ballWasLoose = true;
        // A loose ball in bounds leaves the state alone, so the play goes on until somebody
        // recovers it or it leaves the field.
        return Player::IsInField(m_pBall->m_vPosition.X, m_pBall->m_vPosition.Z, 0) ? current : PLAY_DEAD;
    case Ball::STATE_PASS:
        m_passThrown = true;
        return PLAY_LIVE;
    case Ball::STATE_DEFLECTED:
    case Ball::STATE_KICK_OUT:
        if (!live)
            return current;
        sound->PlayEx(SoundId::GROAN);
        if (m_pBall->GetState() == Ball::STATE_KICK_OUT)
            sound->PlayEx(SoundId::GROAN);
        return PLAY_DEAD;
    case Ball::STATE_FAIR_CATCH:
        return PLAY_DEAD;
    case Ball::STATE_FIELD_GOAL_GOOD:
    case Ball::STATE_KICK_MISSED:
        if (live) {
            const bool good = m_pBall->GetState() == Ball::STATE_FIELD_GOAL_GOOD;
            // One draw serves both kinds of kick and only varies the sound; the result is already
            // fixed by the ball's state.
            const bool coin = GameRand() % 2 == 0;
            if (m_playKind == KIND_TRY)
                sound->PlayEx(good ? (coin ? SoundId::TRY_GOOD_A : SoundId::TRY_GOOD_B)
                                   : (coin ? SoundId::TRY_MISSED_A : SoundId::TRY_MISSED_B));
            else
                sound->PlayEx(good ? (coin ? SoundId::FIELD_GOAL_GOOD_A : SoundId::FIELD_GOAL_GOOD_B)
                                   : (coin ? SoundId::FIELD_GOAL_MISSED_A : SoundId::FIELD_GOAL_MISSED_B));
        }
        return PLAY_DEAD;
    case Ball::STATE_TOUCHBACK:
        return PLAY_TOUCHBACK;
    default:
        return current;
    }
}

// First picks up to three candidates from the ball's state, then drops those on the wrong team and
// shows the rest. Selector 0 is the user's ball carrier, 1 the player he controls and 2 the
// opponent.
void GameplayManager::UpdateMarkers(int32_t ballState)
{
    IMatchPresentation* pres = IMatchPresentation::Get();
    Tackle* tackle = Tackle::GetInstance();
    VDR_ASSERT(m_userSide == 0 || m_userSide == 1);
    const Team* user = m_sides[m_userSide].team;
    auto ofUser = [user](const Player* p) { return p && p->GetMyTeam() == user; };
    Player* userMarker = nullptr;
    Player* controlled = m_pActivePlayer;
    Player* opponent = nullptr;
    const bool userOffence = m_userSide == m_offence;

    switch (ballState) {
    case Ball::STATE_CARRIED:
        if (Player* c = m_pBall->GetHolder()) {
            if (ofUser(c)) {
                userMarker = c;
                // The carrier already has selector 0, so the controlled player's marker is dropped
                // rather than shown along with it.
                controlled = nullptr;
            } else {
                opponent = c;
            }
        }
        break;
    case Ball::STATE_PASS:
        if (userOffence) {
            // The marker moves to the receiver while the ball is in the air. Without a target it
            // becomes null, and the selector is hidden.
            controlled = m_pBall->GetTarget();
            opponent = tackle->m_pDefPlayer;
        } else {
            opponent = m_pBall->GetTarget();
        }
        break;
    case Ball::STATE_KICKED:
        if (IsPlayerHaveBallControl()) {
            controlled = m_pBall->GetTarget();
            opponent = tackle->m_pDefPlayer;
        } else {
            opponent = m_pBall->GetTarget();
        }
        break;
    case Ball::STATE_SNAP_SET:
        if (Player* holder = m_pBall->GetHolder()) {
            if (m_playKind == KIND_KICKOFF) {
                if (ofUser(holder))
                    controlled = holder;
                else
                    opponent = holder;
            } else if (holder->m_bPreSnapCollide) {
                if (userOffence) {
                    const Team* offence = m_sides[m_offence].team;
                    Player* qb = offence ? offence->GetQBPlayer() : nullptr;
                    // Before the snap the holder is the one over the ball, so the marker goes to
                    // the quarterback and falls back to the holder if there is none.
                    controlled = qb ? qb : holder;
                } else {
                    opponent = holder;
                }
            }
        }
        break;
    default:
        break;
    }
    // With no opponent found above, a defender of the other team who is in the middle of a tackle
    // takes the marker.
    if (!opponent && tackle->GetPhase() == Tackle::PHASE_TACKLE && tackle->m_pDefPlayer &&
        !ofUser(tackle->m_pDefPlayer))
        opponent = tackle->m_pDefPlayer;

    const vdr::core::vector3df origin;
    const bool arrows = (m_playState == PLAY_LIVE || m_playState == PLAY_WAIT_SNAP) &&
                        IMatchInput::Get()->IsDPadPress() && pres->GetDirectionArrowFlag();
    // The candidates may be null or on the wrong team, for example m_pActivePlayer or a pass
    // target, so each is tested before its position is read.
    const bool showUser = ofUser(userMarker);
    const bool showControlled = ofUser(controlled);
    const bool showOpponent = opponent && !ofUser(opponent);
    pres->ShowSelector(0, showUser, showUser ? userMarker->m_vPosition : origin);
    pres->ShowPlayerArrow(showUser && arrows, 1, showUser && arrows ? Player::s_vDirection : origin);
    pres->ShowSelector(2, showOpponent, showOpponent ? opponent->m_vPosition : origin);
    pres->ShowSelector(1, showControlled, showControlled ? controlled->m_vPosition : origin);
    pres->ShowPlayerArrow(showControlled && arrows, 0, showControlled && arrows ? Player::s_vDirection : origin);
    // Has to follow the ShowSelector calls, which may just have switched selectors on. Update
    // stores the new play state only afterwards, so the markers go one frame after the play ends.
    if (m_playState != PLAY_LIVE && m_playState != PLAY_WAIT_SNAP && m_playState != PLAY_KICK_SETUP)
        pres->HideSelectors();
    pres->ShowDefaultFieldGoal();
}

void GameplayManager::CaptureReplay()
{
    const int32_t s = m_playState;
    const bool considered = s == PLAY_LIVE || s == PLAY_TOUCHDOWN || s == PLAY_SAFETY || s == PLAY_TOUCHBACK ||
                            (s == PLAY_DEAD && m_previousPlayState != PLAY_WAIT_SNAP);
    if (!considered)
        return;
    // A frame on which the match's clock stood still (a tutorial page, a
    // choice that stops the game) shows nothing new: recorded, it would hold
    // the replay's picture for as long as the game stood, and the dead ball's
    // tail, counted in scaled time, would not run out meanwhile.
    if (m_frame.dtScaled <= 0)
        return;
    // While the speed ramp stands at zero during a tackle, the picture is frozen and adds nothing
    // to the replay.
    if (GameplaySpeedManager::GetInstance()->m_current == 0 &&
        Tackle::GetInstance()->GetPhase() == Tackle::PHASE_TACKLE)
        return;
    if (s == PLAY_DEAD) {
        // The tail is refilled on each recorded frame of the play itself and only used up here, so
        // the replay ends shortly after the whistle however long the ball stays dead.
        if (m_replayTail > 0) {
            IMatchPresentation::Get()->SaveReplayFrame();
            m_replayTail -= m_frame.dtScaled;
        }
        return;
    }
    m_replayTail = REPLAY_TAIL_MS;
    IMatchPresentation::Get()->SaveReplayFrame();
}
