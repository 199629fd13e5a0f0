#ifndef QBX_GAMEPLAY_SPEED_MANAGER_H_INCLUDED
#define QBX_GAMEPLAY_SPEED_MANAGER_H_INCLUDED

#include <cstdint>

//! The game speed: a factor the match multiplies into the time scale, moved
//! to a new value by linear ramps.
class GameplaySpeedManager
{
public:
    static GameplaySpeedManager* GetInstance();

    //! Starts a ramp to the value over the duration, unless it is already the target.
    void RampTo(float value, int32_t durationMs);
    //! One step of the ramp by the unscaled frame time.
    void Update(int32_t dt);
    //! Back to speed 1 with no ramp.
    void Reset() { *this = GameplaySpeedManager(); }

    float m_current = 1.0f;
    float m_target = 1.0f;
    float m_start = 1.0f;
    int32_t m_duration = 0;
    int32_t m_remaining = 0;
};

#endif
