#ifndef QBX_ACCELEROMETER_BASE_H_INCLUDED
#define QBX_ACCELEROMETER_BASE_H_INCLUDED

#include "IUpdatable.h"

//! The device's tilt as an acceleration vector in units of gravity, with the
//! pitch (atan2(z, y)) and yaw (atan2(x, z)) angles in radians derived from
//! it. Both angles start at -pi/2 for the reading (0, 0, 0).
class AccelerometerBase : public IUpdatable
{
public:
    AccelerometerBase();
    ~AccelerometerBase() override {}

    void update(double dt) override;
    //! A new reading.
    virtual void moved(float x, float y, float z);

    void _trace(const char* text) const;
    //! The angle rule alone, on the stored reading.
    void _calcAngles();

    float m_x = 0.0f;
    float m_y = 0.0f;
    float m_z = 0.0f;
    float m_prevPitch = 0.0f;
    float m_pitch = 0.0f;
    float m_prevYaw = 0.0f;
    float m_yaw = 0.0f;
};

#endif
