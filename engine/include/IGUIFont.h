#ifndef VDR_I_GUI_FONT_H_INCLUDED
#define VDR_I_GUI_FONT_H_INCLUDED

#include "IReferenceCounted.h"
#include "SColor.h"
#include "dimension2d.h"
#include "rect.h"

namespace vdr
{
namespace video
{
class ITexture;
} // namespace video

namespace gui
{

//! What kind of font getType reports.
enum EGUI_FONT_TYPE : s32
{
    //! A font whose glyphs are sprites of a sprite bank (IGUIFontBitmap).
    EGFT_BITMAP = 0,
    //! Any other font.
    EGFT_CUSTOM = 3
};

//! A font that measures and draws wide texts.
class IGUIFont : public virtual IReferenceCounted
{
public:
    //! Draws the text starting at the upper-left corner of position, or
    //! centred in it; clip cuts every glyph (null: no clipping).
    virtual void draw(const wchar_t* text, const core::rect<s32>& position, video::SColor color, bool hcenter = false,
                      bool vcenter = false, const core::rect<s32>* clip = nullptr) = 0;
    virtual void draw(const c8* text, const core::rect<s32>& position, video::SColor color, bool hcenter = false,
                      bool vcenter = false, const core::rect<s32>* clip = nullptr) = 0;

    //! Draws the text into a texture.
    virtual void drawInTexture(const wchar_t* text, video::ITexture* texture, const core::rect<s32>& position,
                               video::SColor color) = 0;
    virtual void drawInTexture(const c8* text, video::ITexture* texture, const core::rect<s32>& position,
                               video::SColor color) = 0;

    //! Width and height of the text in pixels.
    virtual core::dimension2d<s32> getDimension(const wchar_t* text) const = 0;
    virtual core::dimension2d<s32> getDimension(const c8* text) const = 0;

    //! Index of the character at the pixel offset, -1 when there is none.
    virtual s32 getCharacterFromPos(const wchar_t* text, s32 pixel_x) const = 0;

    virtual EGUI_FONT_TYPE getType() const { return EGFT_CUSTOM; }

    //! Pixels added after every glyph.
    virtual void setKerningWidth(s32 kerning) = 0;
    //! Stored line spacing.
    virtual void setKerningHeight(s32 kerning) = 0;

    virtual void setBorder(s32 width, video::SColor color) = 0;

    //! The pixels between thisLetter and the next one, the glyph's own
    //! spacing and that of previousLetter included when given.
    virtual s32 getKerningWidth(const wchar_t* thisLetter = nullptr, const wchar_t* previousLetter = nullptr) const = 0;
    virtual s32 getKerningHeight() const = 0;

    virtual void setTracking(s32 tracking) = 0;

    virtual ~IGUIFont() {}
};

} // namespace gui
} // namespace vdr

#endif
