/*
 * Owns the text it draws and lets hudDrawAligned call back into DrawString, either to measure or
 * to paint. Update turns elapsed time into one progress value that drives alpha and scale
 * together. It sets m_dirty, as a changed text does, because both can move the left edge.
 */
#include "HudString.h"

#include <cstring>

#include "data/SpriteManager.h"
#include "vdrTypes.h"

HudString::~HudString()
{
    delete[] m_pText;
}

void HudString::Draw()
{
    hudDrawAligned(*this, [this](bool measureOnly) { return DrawString(measureOnly); });
}

int32_t HudString::DrawString(bool measureOnly)
{
    // A copy: drawing never moves the element.
    int32_t x = m_x;
    return SpriteManager::DrawString(m_pSprite, m_pText, m_firstGlyph, x, m_y, m_spacing, false, measureOnly, m_alpha,
                                     m_scale);
}

void HudString::SetString(const char* text)
{
    // Also covers a caller passing m_pText itself, which the delete below would free before the
    // copy.
    if (m_pText && text && std::strcmp(m_pText, text) == 0)
        return;
    delete[] m_pText;
    m_pText = nullptr;
    if (text) {
        const std::size_t n = std::strlen(text) + 1;
        m_pText = new char[n];
        std::memcpy(m_pText, text, n);
    }
    m_dirty = true;
}

void HudString::Update(int32_t dt)
{
    if (m_elapsed < m_duration) {
        // Summed in 64 bits so that a large dt cannot overflow before the clamp: 900 + 200 with a
        // duration of 1000 stops at 1000.
        const int64_t e = static_cast<int64_t>(m_elapsed) + dt;
        m_elapsed = e > m_duration ? m_duration : static_cast<int32_t>(e);
    } else {
        m_elapsed = m_duration;
    }
    // A zero duration holds progress at 0, so the start values apply.
    m_progress = m_duration != 0 ? static_cast<float>(m_elapsed) / static_cast<float>(m_duration) : 0.0f;
    const float alpha = static_cast<float>(m_alphaStart) + static_cast<float>(m_alphaEnd - m_alphaStart) * m_progress;
    m_alpha = static_cast<uint8_t>(vdr::core::sat_cast<uint32_t>(alpha));
    m_scale = m_scaleStart + (m_scaleEnd - m_scaleStart) * m_progress;
    m_dirty = true;
}
