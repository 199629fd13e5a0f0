#include "AccelerometerBase.h"

#include <cmath>

#include "Float.h"

namespace
{
//! atan2(a, b); when b is too small to tell a direction, +-pi/2 on the side
//! the angle was on before.
float angleKeepingSide(float a, float b, float previous)
{
    if (std::fabs(b) < Float::EPSILON)
        return previous > 0.0f ? Float::HALF_PI : -Float::HALF_PI;
    return static_cast<float>(std::atan2(static_cast<double>(a), static_cast<double>(b)));
}
} // namespace

AccelerometerBase::AccelerometerBase()
{
    _calcAngles();
}

void AccelerometerBase::update(double) {}

void AccelerometerBase::_trace(const char*) const {}

void AccelerometerBase::moved(float x, float y, float z)
{
    m_x = x;
    m_y = y;
    m_z = z;
    _calcAngles();
}

void AccelerometerBase::_calcAngles()
{
    m_prevPitch = m_pitch;
    m_pitch = angleKeepingSide(m_z, m_y, m_prevPitch);
    m_prevYaw = m_yaw;
    m_yaw = angleKeepingSide(m_x, m_z, m_prevYaw);
}
