#ifndef QBX_HUD_STRING_H_INCLUDED
#define QBX_HUD_STRING_H_INCLUDED

#include <cstdint>

#include "HudAlign.h"

class ASprite;

//! A text drawn with a sprite font, aligned on its anchor, that can fade and
//! zoom between two ends over a duration. The left edge is recomputed only
//! while dirty: whoever moves the element or changes its scale sets m_dirty.
class HudString
{
public:
    explicit HudString(ASprite* sprite = nullptr, int32_t firstGlyph = 0) : m_pSprite(sprite), m_firstGlyph(firstGlyph)
    {}
    virtual ~HudString();
    HudString(const HudString&) = delete;
    HudString& operator=(const HudString&) = delete;

    //! Realigns when dirty, then draws.
    void Draw();
    //! Draws (or only measures) at the current left edge; returns the width.
    virtual int32_t DrawString(bool measureOnly);
    //! Keeps a copy of the text; the same text again changes nothing.
    void SetString(const char* text);
    //! Advances the fade and zoom by dt ms.
    void Update(int32_t dt);

    ASprite* m_pSprite;
    //! Animation of the glyph '!'.
    int32_t m_firstGlyph;
    int32_t m_anchorX = 0;
    //! Left edge derived from the anchor and the alignment.
    int32_t m_x = 0;
    int32_t m_y = 0;
    uint32_t m_align = HUD_ALIGN_LEFT;
    //! Owned; null until set.
    char* m_pText = nullptr;
    bool m_dirty = true;
    //! Whether the HUD shows the element.
    bool m_shown = false;
    uint8_t m_alpha = 255, m_alphaStart = 255, m_alphaEnd = 255;
    float m_scale = 1.0f, m_scaleStart = 1.0f, m_scaleEnd = 1.0f;
    //! 0 to 1 over the duration.
    float m_progress = 0.0f;
    int32_t m_duration = 0, m_elapsed = 0;
    int32_t m_spacing = -2;
};

#endif
