#ifndef VDR_C_GUI_FONT_H_INCLUDED
#define VDR_C_GUI_FONT_H_INCLUDED

#include "IGUIFontBitmap.h"
#include "IXMLReader.h"
#include "vdrArray.h"
#include "vdrMap.h"

namespace vdr
{
namespace io
{
class IReadFile;
} // namespace io

namespace video
{
class IImage;
class IVideoDriver;
} // namespace video

namespace gui
{

class IGUIEnvironment;

//! The bitmap font: every glyph is a sprite of the font's own sprite bank,
//! which the environment hands out under the font's file name. Filled once,
//! from an image whose glyph boxes are marked by corner pixels or from an XML
//! font description.
class CGUIFont : public IGUIFontBitmap
{
public:
    //! With an environment, takes its driver and asks it for a new sprite bank
    //! named after the file.
    CGUIFont(IGUIEnvironment* env, const c8* filename);
    ~CGUIFont() override;

    //! Loads a marked font image by file name.
    bool load(const c8* filename);
    //! Loads a marked font image from an open file; the texture gets the
    //! file's name.
    bool load(io::IReadFile* file);
    //! Reads an XML font description from the reader's position to its end.
    bool load(io::IXMLReader* xml);

    void draw(const wchar_t* text, const core::rect<s32>& position, video::SColor color, bool hcenter = false,
              bool vcenter = false, const core::rect<s32>* clip = nullptr) override;
    void draw(const c8* text, const core::rect<s32>& position, video::SColor color, bool hcenter = false,
              bool vcenter = false, const core::rect<s32>* clip = nullptr) override;
    void drawInTexture(const wchar_t* text, video::ITexture* texture, const core::rect<s32>& position,
                       video::SColor color) override;
    void drawInTexture(const c8* text, video::ITexture* texture, const core::rect<s32>& position,
                       video::SColor color) override;
    core::dimension2d<s32> getDimension(const wchar_t* text) const override;
    core::dimension2d<s32> getDimension(const c8* text) const override;
    s32 getCharacterFromPos(const wchar_t* text, s32 pixel_x) const override;
    void setKerningWidth(s32 kerning) override;
    void setKerningHeight(s32 kerning) override;
    void setBorder(s32 width, video::SColor color) override;
    s32 getKerningWidth(const wchar_t* thisLetter = nullptr, const wchar_t* previousLetter = nullptr) const override;
    s32 getKerningHeight() const override;
    void setTracking(s32 tracking) override;

    IGUISpriteBank* getSpriteBank() const override;
    u32 getSpriteNoFromChar(const wchar_t* c) const override;

    //! The line height becomes the tallest rectangle of the sprite bank.
    void setMaxHeight();

    //! Metrics of one glyph.
    struct SFontArea
    {
        //! Pen movement before the glyph.
        s32 underhang;
        //! Pen movement after the glyph's width.
        s32 overhang;
        s32 width;
        u32 spriteno;
    };

private:
    bool loadTexture(video::IImage* image, const c8* name);
    s32 readPositions(video::IImage* image, u32 bytesPerPixel);
    void readXMLTexture(io::IXMLReader* xml, bool& failed);
    void readXMLCharacter(io::IXMLReader* xml);
    //! Area index of the character; unmapped characters use the wrong character.
    u32 getAreaFromCharacter(wchar_t c) const;
    const SFontArea* getArea(wchar_t c) const;

    core::array<SFontArea> Areas;
    core::map<u32, s32> CharacterMap;
    video::IVideoDriver* Driver;
    IGUISpriteBank* SpriteBank;
    IGUIEnvironment* Environment;
    u32 WrongCharacter;
    s32 MaxHeight;
    s32 GlobalKerningWidth;
    s32 GlobalKerningHeight;
};

} // namespace gui
} // namespace vdr

#endif
