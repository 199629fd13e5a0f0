#ifndef QBX_TILT_JUKE_H_INCLUDED
#define QBX_TILT_JUKE_H_INCLUDED

#include <cstdint>

class Player;

//! The ball carrier's juke on a quick tilt of the device: it fires when the
//! tilt, measured from where it was before the movement began, changes on
//! average faster than 100 degrees per second; the next one needs the device
//! back within 19 degrees of that reference. The in-match state owns one.
class TiltJuke
{
public:
    static constexpr int32_t IDLE = 0;
    static constexpr int32_t LOCKED = -2;
    static constexpr int32_t ANIM_JUKE_RIGHT = 2623;
    static constexpr int32_t ANIM_JUKE_LEFT = 2624;

    //! Radians of the accelerometer to degrees.
    static float ToDegrees(float radians) { return radians * 180.0f / 3.141593f; }

    //! One step of the detector; dt is the unscaled frame time (ms), angle the
    //! current tilt in degrees. A juke starts on the holder when there is one.
    void Verify(int32_t dt, float angle, Player* holder);
    //! The carrier may not juke: idle, with the reference on the current tilt.
    void Hold(float angle)
    {
        m_state = IDLE;
        m_reference = angle;
    }

    //! 0 idle, positive ms since a fast tilt began, -2 locked after a juke.
    int32_t m_state = IDLE;
    //! Degrees.
    float m_reference = 0.0f;
};

#endif
