#ifndef QBX_SCALABLE_H_INCLUDED
#define QBX_SCALABLE_H_INCLUDED

//! A scale that grows from 0 to full size, holds, and shrinks away again on
//! a timeline of four instants of its own clock (ms).
class Scalable
{
public:
    virtual ~Scalable() {}

    //! Advances the clock by dt while running, then computes the scale.
    virtual void Update(int dt);
    //! Computes the scale at the clock without moving it.
    void CalculateScale();
    //! Shrinks away from the current scale within about duration ms.
    void ForceDesappear(int duration);

    float m_scale = 0.0f;
    float m_maxScale = 1.0f;
    int m_time = 0;
    int m_growStart = 0;
    int m_growEnd = 0;
    //! Negative: never shrinks on its own.
    int m_shrinkStart = -1;
    int m_shrinkEnd = -1;
    bool m_running = false;

private:
    bool hiddenAt(int t) const;
};

#endif
