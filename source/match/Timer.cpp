/*
 * Counts the game clock and the play clock down by the scaled frame time and credits the game time
 * used to the side that controls the ball. Update books only what Step returns, so a stopped,
 * disabled or expired game clock adds no possession time. The other methods just set the clocks
 * and flags that later steps read.
 */
#include "Timer.h"

#include <algorithm>

#include "GameplayManager.h"
#include "Player.h"

int32_t Timer::Step(int32_t dt, bool playClockHeld)
{
    // A frame never gives time back to the clocks.
    const int32_t frame = std::max(dt, 0);
    int32_t ran = 0;
    if (m_running && m_enabled) {
        // With 10 ms left and a 33 ms frame, ran is 10 and the clock ends on 0, not -23.
        ran = std::max(std::min(m_gameClock, frame), 0);
        m_gameClock -= ran;
    }
    if (m_playClockRunning && !playClockHeld)
        m_playClock -= std::max(std::min(m_playClock, frame), 0);
    return ran;
}

void Timer::Update(const MatchClock& clock, bool playClockHeld)
{
    const int32_t ran = Step(clock.dtScaled, playClockHeld);
    GameplayManager* gm = GameplayManager::GetInstance();
    if (ran <= 0 || !gm->m_pMatchStats)
        return;
    const int32_t side = Player::IsTeamWithBallControl(gm->m_sides[0].team) ? 0 : 1;
    // The statistics halves are the user's and the computer's, not home and away.
    MatchStatsHalf& half = gm->m_pMatchStats->halves[side == gm->m_userSide ? 0 : 1];
    half.possessionTime += ran;
}

void Timer::StartPeriod(int32_t periodLength)
{
    m_periodLength = periodLength;
    m_gameClock = periodLength;
    m_running = false;
}

void Timer::StartTimeout()
{
    m_running = false;
    m_playClock = TIMEOUT_MS;
    m_timeoutActive = true;
}

void Timer::OpenPlayCall(int32_t playKind, bool resumed)
{
    if (m_timeoutActive) {
        m_timeoutActive = false;
        return;
    }
    if (resumed && m_playClockRunning)
        return;
    m_playClock = PLAY_CLOCK_MS;
    m_playClockRunning = playKind == 0;
}
