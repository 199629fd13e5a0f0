#ifndef QBX_SCALABLE_H_INCLUDED
#define QBX_SCALABLE_H_INCLUDED

#include <cstdint>

//! The scale animation of an on-screen icon: it grows to its maximum over the
//! appear span of its own clock, holds, and shrinks over the disappear span.
class Scalable
{
public:
    virtual ~Scalable() {}

    //! Advances the clock by dt while running and recomputes the scale.
    virtual void Update(int32_t dt);
    //! Shrinks the icon away from its current scale within the time.
    void ForceDesappear(int32_t ms);
    //! The clock has reached a set disappear end.
    bool HasVanished() const { return m_disappearEnd != -1 && m_clock >= m_disappearEnd; }

    float m_scale = 0;
    float m_maxScale = 1.0f;
    int32_t m_clock = 0;
    int32_t m_appearStart = 0;
    int32_t m_appearEnd = 0;
    int32_t m_disappearStart = -1;
    int32_t m_disappearEnd = -1;
    bool m_running = false;

private:
    void Recompute();
};

#endif
