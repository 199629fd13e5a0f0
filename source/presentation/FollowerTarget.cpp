/*
 * Moves a smoothed point after its target once per Update, or pins it to the ball during a pass;
 * the offset is added last and never feeds back into the tracked point.
 */
#include "FollowerTarget.h"

#include <algorithm>

#include "ai/AIBaseState.h"
#include "match/Ball.h"
#include "match/GameplayManager.h"

using vdr::core::vector3df;

void FollowerTarget::ComputeDisplacementSpeed(vector3df& out) const
{
    if (!m_pTarget)
        return;
    vector3df d = *m_pTarget->GetPosition() - m_trackedPoint;
    const float d2 = d.getLengthSQ();
    if (d2 != 0)
        d.normalize();
    // At 100 cm the speed is 0.00006 * 10000 = 0.6 cm/ms; the cap of 20 takes over from about 577
    // cm.
    out = d * std::min(m_maxSpeed, m_factor * d2);
}

void FollowerTarget::Update(const MatchClock& clock)
{
    const Ball* ball = AIBaseState::s_pBall;
    if (ball && ball->GetState() == Ball::STATE_PASS) {
        // Moving the tracked point too lets the chase resume from the ball's last place when the
        // pass ends.
        m_trackedPoint = *ball->GetPosition();
        m_position = m_trackedPoint + m_offset;
        return;
    }
    // Without a target the point holds.
    if (m_pTarget) {
        const int dt = clock.dtScaled;
        vector3df velocity;
        ComputeDisplacementSpeed(velocity);
        // The step is capped in time only: a large product overshoots.
        m_trackedPoint += velocity * static_cast<float>(std::min(dt, MAX_STEP));
    }
    m_position = m_trackedPoint + m_offset;
}
