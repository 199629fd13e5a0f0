#ifndef QBX_MATCH_TIMER_H_INCLUDED
#define QBX_MATCH_TIMER_H_INCLUDED

#include <cstdint>

#include "MatchClock.h"
//! The match clock record: the game clock of the period, the play clock and
//! the time-out in progress.
class Timer
{
public:
    //! Play clock of a scrimmage play, from the opening of the play call.
    static constexpr int32_t PLAY_CLOCK_MS = 40000;
    //! Length of a time-out and of the two-minute warning.
    static constexpr int32_t TIMEOUT_MS = 60000;

    virtual ~Timer() {}

    //! One frame of the match: the clocks run by the scaled frame time and the
    //! side that controls the ball is credited the game time that ran. A held
    //! play clock stands for the frame.
    void Update(const MatchClock& clock, bool playClockHeld = false);
    //! The clock arithmetic of a frame of dt ms: the game clock (when running
    //! and enabled) and the play clock (when running and not held) go down by
    //! dt, never below 0. Returns the game time that ran.
    int32_t Step(int32_t dt, bool playClockHeld = false);

    //! A new period: full game clock, stopped until the first snap.
    void StartPeriod(int32_t periodLength);
    void StartClock() { m_running = true; }
    void StopClock() { m_running = false; }
    //! A time-out of either side or the two-minute warning: the game clock
    //! stops and the play clock measures the break.
    void StartTimeout();
    //! The play call opens: outside a time-out the play clock starts over,
    //! running for scrimmage plays only; a time-out in progress only ends.
    //! The call a resumed match opens on keeps the clock it was left with
    //! while that clock ran (the call's own, or a time-out's: leaving the
    //! call spends the time-out); one that had stopped starts over.
    void OpenPlayCall(int32_t playKind, bool resumed = false);
    //! The snap or the kick: the play clock stops.
    void StopPlayClock() { m_playClockRunning = false; }

    //! A time-out (or the two-minute warning) is in progress.
    bool m_timeoutActive = false;
    //! Length of a period in ms.
    int32_t m_periodLength = 300000;
    //! Game clock remaining in ms.
    int32_t m_gameClock = 0;
    bool m_running = false;
    //! The game clock may run at all.
    bool m_enabled = true;
    //! Play clock remaining in ms: the time left to snap, and the length of a time-out.
    int32_t m_playClock = 0;
    bool m_playClockRunning = false;
};

#endif
