#ifndef QBX_MATCH_TIMER_H_INCLUDED
#define QBX_MATCH_TIMER_H_INCLUDED

#include <cstdint>

//! The match clock record: the game clock of the period, the play clock and
//! the time-out in progress.
class Timer
{
public:
    virtual ~Timer() {}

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
