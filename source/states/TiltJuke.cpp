/*
 * Steps a small state machine once per call: idle, the reference follows a slow tilt; a fast step
 * freezes it and starts the clock in m_state; a later step fires or gives up.
 */
#include "TiltJuke.h"

#include <cmath>

#include "match/Player.h"
#include "vdrTypes.h"

using vdr::core::sat_cast;

void TiltJuke::Verify(int32_t dt, float angle, Player* holder)
{
    // Across the +-180 seam the reference moves a turn towards the tilt, so
    // +170 to -170 is a change of 20 degrees.
    if (((angle < 0 && m_reference > 0) || (angle > 0 && m_reference < 0)) &&
        sat_cast<int32_t>(std::fabs(m_reference - angle)) > 180)
        m_reference += m_reference > 0 ? -360.0f : 360.0f;

    const float d = angle - m_reference;
    const int32_t whole = sat_cast<int32_t>(std::fabs(d));
    switch (m_state) {
    case LOCKED: {
        const int32_t t = sat_cast<int32_t>(d);
        if (t >= -19 && t <= 19)
            Hold(angle);
        break;
    }
    case -1:
        Hold(angle);
        break;
    case IDLE:
        // A frame without time measures no rate.
        if (dt <= 0)
            break;
        // With dt 16, 2 degrees make 125 per second and start the clock; 1 degree makes 62 and
        // only moves the reference.
        if (static_cast<int64_t>(whole) * 1000 / dt > 100)
            m_state = dt;
        else
            m_reference = angle;
        break;
    default:
        if (m_state < 0)
            break;
        m_state += dt > 0 ? dt : 0;
        // The average runs from the frozen reference: after 32 ms, 4 degrees (125) fire, 3 degrees
        // (93) return to idle.
        if (static_cast<int64_t>(whole) * 1000 / m_state <= 100) {
            Hold(angle);
        } else if (whole != 0) {
            if (holder)
                holder->StartBasicAction(d >= 0 ? ANIM_JUKE_RIGHT : ANIM_JUKE_LEFT, true, 50, 0, true);
            // Locks even without a holder.
            m_state = LOCKED;
        }
        break;
    }
}
