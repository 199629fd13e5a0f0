#ifndef QBX_HUD_NUMBER_H_INCLUDED
#define QBX_HUD_NUMBER_H_INCLUDED

#include <cstdint>

#include "HudAlign.h"

class ASprite;

//! A number drawn with the digit glyphs of a sprite font, aligned on its
//! anchor. The left edge is recomputed only while dirty: whoever changes the
//! value, the anchor or y sets m_dirty.
class HudNumber
{
public:
    //! The spacing between digits.
    static constexpr int32_t SPACING = -2;

    explicit HudNumber(ASprite* sprite = nullptr, int32_t digitBase = 0) : m_pSprite(sprite), m_digitBase(digitBase) {}
    virtual ~HudNumber() {}

    //! Realigns when dirty, then draws.
    void Draw();
    //! Draws (or only measures) at the current left edge; returns the width.
    virtual int32_t DrawNumber(bool measureOnly);

    ASprite* m_pSprite;
    //! Animation of the digit 0.
    int32_t m_digitBase;
    int32_t m_value = 0;
    int32_t m_anchorX = 0;
    //! Left edge derived from the anchor and the alignment.
    int32_t m_x = 0;
    int32_t m_y = 0;
    uint32_t m_align = HUD_ALIGN_LEFT;
    bool m_dirty = true;
};

#endif
