#ifndef VDR_I_GUI_FONT_BITMAP_H_INCLUDED
#define VDR_I_GUI_FONT_BITMAP_H_INCLUDED

#include "IGUIFont.h"

namespace vdr
{
namespace gui
{

class IGUISpriteBank;

//! A font whose glyphs are sprites of a sprite bank.
class IGUIFontBitmap : public IGUIFont
{
public:
    EGUI_FONT_TYPE getType() const override { return EGFT_BITMAP; }

    ~IGUIFontBitmap() override {}

    //! The bank that holds the glyphs (borrowed, may be null).
    virtual IGUISpriteBank* getSpriteBank() const = 0;

    //! The sprite number of the character's glyph.
    virtual u32 getSpriteNoFromChar(const wchar_t* c) const = 0;
};

} // namespace gui
} // namespace vdr

#endif
