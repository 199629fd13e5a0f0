#include "Ball.h"
#include "GameplayManager.h"

// Stand-in until the match rules apply penalties: the stalled-ball penalty is
// counted and the ball is left on the ground as every penalty leaves it.
void GameplayManager::ApplyHackPenalty()
{
    ++m_stalledBallPenalties;
    if (m_pBall)
        m_pBall->LeaveOnGround(false);
}

// Stand-in until the match rules apply penalties: the delay penalty is
// counted and the clocks stop as every penalty stops them.
void GameplayManager::ApplyDelayedPenalty()
{
    ++m_delayPenalties;
    m_timer.StopClock();
    m_timer.StopPlayClock();
}
