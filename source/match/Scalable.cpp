#include "Scalable.h"

void Scalable::Update(int32_t dt)
{
    if (m_running)
        m_clock += dt;
    Recompute();
}

void Scalable::Recompute()
{
    const int32_t t = m_clock;
    if (t < m_appearStart || (m_disappearEnd != -1 && t >= m_disappearEnd)) {
        m_scale = 0;
    } else if (t < m_appearEnd) {
        m_scale = m_maxScale * static_cast<float>(t - m_appearStart) / static_cast<float>(m_appearEnd - m_appearStart);
    } else if (m_disappearStart == -1 || t < m_disappearStart) {
        m_scale = m_maxScale;
    } else {
        const int32_t span = m_disappearEnd - m_disappearStart;
        m_scale = span > 0 ? m_maxScale * static_cast<float>(m_disappearEnd - t) / static_cast<float>(span) : 0;
    }
}

void Scalable::ForceDesappear(int32_t ms)
{
    const float part = m_maxScale > 0 ? m_scale / m_maxScale : 0;
    const int32_t left = static_cast<int32_t>(part * static_cast<float>(ms));
    m_disappearEnd = m_clock + left;
    m_disappearStart = m_disappearEnd - ms;
    // The fall starts where the icon stands: the appear span must not cover it.
    if (m_appearEnd > m_disappearStart)
        m_appearStart = m_appearEnd = m_disappearStart;
    Recompute();
}
