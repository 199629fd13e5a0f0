/*
 * Precomputes a straight move as three quadratics in time, one per phase, which Update then only
 * selects and evaluates. The direction set by SetPositions is baked into the acceleration vector,
 * and Setup bakes that into the phases, so a new end needs SetAcceleration and Setup again.
 */
#include "MotionProfile.h"

#include <cmath>

using vdr::core::vector3df;

void MotionProfile::SetPositions(const vector3df& start, const vector3df& end)
{
    m_start = start;
    m_end = end;
    m_difference = end - start;
    m_distance = m_difference.getLength();
}

vector3df MotionProfile::AlongDifference(float value) const
{
    vector3df dir = m_difference;
    if (dir.getLength() != 0)
        dir.normalize();
    return dir * value;
}

void MotionProfile::SetSpeed(float speed)
{
    m_speed = speed;
    m_velocity = AlongDifference(speed);
}

void MotionProfile::SetAcceleration(float acceleration)
{
    m_acceleration = acceleration;
    m_accelerationVector = AlongDifference(acceleration);
}

void MotionProfile::Setup()
{
    const float s = m_distance, v = m_speed, a = m_acceleration;
    m_sign = s < 0 ? -1.0f : 1.0f;
    const float g = m_sign;
    // Distance 100, speed 10 and acceleration 5 give t1 = 2, a cruise of (100 - 20) / 10 = 8 and a
    // total of 12.
    float t1 = v / a;
    const float cruise = (s - g * a * t1 * t1) / (g * v);
    float t2;
    if (cruise > 1.0f) {
        m_totalTime = 2 * t1 + cruise;
        t2 = m_totalTime - t1;
    } else {
        // Without a cruise, each half of the distance takes sqrt(s / a): 20 at acceleration 5
        // gives 2 and a total of 4. The speed setting plays no part here.
        t1 = t2 = std::sqrt(s / g / a);
        m_totalTime = 2 * t1;
    }
    m_accelerationEnd = t1;
    m_decelerationStart = t2;

    const vector3df gA = m_accelerationVector * g;
    vector3df* acc = m_phases[0];
    acc[0] = m_start;
    acc[1] = vector3df(0, 0, 0);
    acc[2] = gA * 0.5f;
    const vector3df atT1 = acc[0] + acc[2] * (t1 * t1);
    vector3df* cru = m_phases[1];
    cru[1] = gA * t1;
    cru[2] = vector3df(0, 0, 0);
    // Time runs from the start of the whole move, so each later phase gets an offset that makes it
    // meet the previous one at the switch.
    cru[0] = atT1 - cru[1] * t1;
    const vector3df atT2 = cru[0] + cru[1] * t2;
    vector3df* dec = m_phases[2];
    dec[2] = gA * -0.5f;
    // Makes the velocity at t2 equal the cruise velocity: in the example 60 - 5 * 10 = 10, falling
    // to 0 at 12.
    dec[1] = cru[1] + gA * t2;
    dec[0] = atT2 - dec[1] * t2 - dec[2] * (t2 * t2);
    m_currentPosition = m_start;
}

MotionProfile& MotionProfile::Update(float t)
{
    const vector3df* c;
    if (t < 0) {
        m_currentPosition = m_start;
        return *this;
    }
    if (t < m_accelerationEnd)
        c = m_phases[0];
    else if (t < m_decelerationStart)
        c = m_phases[1];
    else if (t <= m_totalTime)
        c = m_phases[2];
    else {
        // Past the total time the exact end is used, free of rounding from the polynomial.
        m_currentPosition = m_end;
        return *this;
    }
    m_currentPosition = c[0] + c[1] * t + c[2] * (t * t);
    return *this;
}
