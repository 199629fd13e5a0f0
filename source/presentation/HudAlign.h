#ifndef QBX_HUD_ALIGN_H_INCLUDED
#define QBX_HUD_ALIGN_H_INCLUDED

#include <cstdint>

//! Alignment of a HUD text element: the low two bits of its flags.
enum EHudAlign : uint32_t
{
    HUD_ALIGN_LEFT = 1,  //!< the anchor is the left edge
    HUD_ALIGN_RIGHT = 2, //!< the anchor is the right edge
    HUD_ALIGN_MASK = 3   //!< any other value of these bits centres
};

//! Draws a HUD text element (m_anchorX, m_x, m_align, m_dirty) with
//! draw(measureOnly). While dirty the left edge is first derived from the
//! anchor: as it stands for left alignment, else from the measured width.
template <class Element, class DrawFn>
void hudDrawAligned(Element& e, DrawFn draw)
{
    if (e.m_dirty) {
        e.m_x = e.m_anchorX;
        const uint32_t a = e.m_align & HUD_ALIGN_MASK;
        if (a != HUD_ALIGN_LEFT) {
            const int32_t w = draw(true);
            e.m_x = a == HUD_ALIGN_RIGHT ? e.m_anchorX - w : e.m_anchorX - (w >> 1);
        }
        e.m_dirty = false;
    }
    draw(false);
}

#endif
