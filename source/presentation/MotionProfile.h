#ifndef QBX_MOTION_PROFILE_H_INCLUDED
#define QBX_MOTION_PROFILE_H_INCLUDED

#include "vector3d.h"

//! A straight move from a start to an end: constant acceleration, an optional
//! cruise, constant deceleration, evaluated as a function of time. Set up in
//! the order positions, speed, acceleration, Setup; then Update any number of times.
class MotionProfile
{
public:
    virtual ~MotionProfile() {}

    void SetPositions(const vdr::core::vector3df& start, const vdr::core::vector3df& end);
    //! The old end becomes the start.
    void SetEndPosition(const vdr::core::vector3df& end) { SetPositions(m_end, end); }
    void SetSpeed(float speed);
    void SetAcceleration(float acceleration);
    void Setup();
    //! The position at time t since the start, in m_currentPosition.
    MotionProfile& Update(float t);

    vdr::core::vector3df m_start;
    vdr::core::vector3df m_end;
    float m_speed = 0;
    vdr::core::vector3df m_velocity;
    float m_acceleration = 0;
    vdr::core::vector3df m_accelerationVector;
    vdr::core::vector3df m_difference;
    float m_distance = 0;
    float m_sign = 0;
    float m_totalTime = 0;
    float m_accelerationEnd = 0;
    float m_decelerationStart = 0;
    //! Per phase (accelerate, cruise, decelerate): position(t) = c[0] + t c[1] + t² c[2].
    vdr::core::vector3df m_phases[3][3];
    vdr::core::vector3df m_currentPosition;

private:
    //! value times the unit direction (the difference itself when it has no length).
    vdr::core::vector3df AlongDifference(float value) const;
};

#endif
