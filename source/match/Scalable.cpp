/*
 * Drives a scale through growing, holding and shrinking from four instants on its own clock;
 * Update moves the clock and derives the scale afresh, while ForceDesappear rewrites the instants
 * so that later updates shrink it away.
 */
#include "Scalable.h"

#include "vdrTypes.h"

using vdr::core::sat_cast;

bool Scalable::hiddenAt(int t) const
{
    return t < m_growStart || (m_shrinkStart >= 0 && t > m_shrinkEnd);
}

void Scalable::CalculateScale()
{
    const int t = m_time;
    if (hiddenAt(t)) {
        m_scale = 0.0f;
    } else if (t < m_growEnd) {
        // t >= m_growStart here, so the span is positive.
        m_scale = static_cast<float>(t - m_growStart) / static_cast<float>(m_growEnd - m_growStart);
    } else if (t < m_shrinkStart || m_shrinkStart < 0) {
        m_scale = m_maxScale;
    } else if (m_shrinkEnd == m_shrinkStart) {
        // A shrink of no length has shrunk away at its one instant.
        m_scale = 0.0f;
    } else {
        // With a full size of 1 and a shrink from 1000 to 1200, t = 1050 gives 0.75.
        m_scale = m_maxScale - static_cast<float>(t - m_shrinkStart) / static_cast<float>(m_shrinkEnd - m_shrinkStart);
    }
}

void Scalable::Update(int dt)
{
    if (m_running)
        m_time += dt;
    CalculateScale();
}

void Scalable::ForceDesappear(int duration)
{
    CalculateScale();
    const int t = m_time;
    const float x = m_scale;
    const int shrinkEndFromHere = sat_cast<int>(static_cast<float>(t) + static_cast<float>(duration) * x);
    if (hiddenAt(t)) {
        // All four instants at 0 keep it hidden at any clock value: past 0 the shrink is over, and
        // at 0 it has no length.
        m_growStart = m_growEnd = m_shrinkStart = m_shrinkEnd = 0;
    } else if (t < m_growEnd) {
        m_growStart = m_growEnd = m_shrinkStart = 0;
        m_shrinkEnd = shrinkEndFromHere;
    } else if (t < m_shrinkStart || m_shrinkStart < 0) {
        m_shrinkStart = t;
        m_shrinkEnd = t + duration;
        m_growStart = m_growEnd = 0;
    } else if (duration > m_shrinkEnd - m_shrinkStart) {
        m_shrinkEnd = shrinkEndFromHere;
    }
}
