/*
 * Draws a number's digits through hudDrawAligned, which may call back into DrawNumber twice: once
 * to measure, once to paint.
 */
#include "HudNumber.h"

#include "data/SpriteManager.h"

void HudNumber::Draw()
{
    hudDrawAligned(*this, [this](bool measureOnly) { return DrawNumber(measureOnly); });
}

int32_t HudNumber::DrawNumber(bool measureOnly)
{
    // A copy: drawing never moves the element.
    int32_t x = m_x;
    return SpriteManager::DrawNumber(m_pSprite, m_digitBase, m_value, x, m_y, SPACING, false, measureOnly, 255, 1.0f);
}
