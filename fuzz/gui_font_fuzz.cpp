// Bitmap fonts from untrusted bytes, loaded as the GUI environment loads a
// font file: an XML font description or, failing that, a marked image. A
// font that loads is measured and drawn.
//
// The first byte picks the layout of the rest and how the text is drawn:
//   bit 0 clear: the rest is the font file;
//   bit 0 set:   the font file up to the first zero byte, then the texture
//                file that every other name opens;
//   bits 1, 2:   horizontal and vertical centring;
//   bits 3 to 7: the kerning width, signed.
// Seeds: marked BMP, PNG and TGA images, and descriptions with their texture.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "CFileSystem.h"
#include "CGUIEnvironment.h"
#include "CNullDriver.h"
#include "IGUIFontBitmap.h"
#include "IGUISpriteBank.h"
#include "IImage.h"
#include "IReadFile.h"
#include "support/FuzzAppFolder.h"

using namespace vdr;

namespace
{

const c8* const FONT_NAME = "font";

//! The two files of one input; every name but the font's opens the texture.
class FuzzFileSystem : public io::CFileSystem
{
public:
    io::IReadFile* createAndOpenFile(const c8* filename) override
    {
        if (!filename)
            return nullptr;
        const std::vector<u8>& bytes = std::strcmp(filename, FONT_NAME) == 0 ? Font : Texture;
        static const u8 empty = 0;
        return io::createMemoryReadFile(bytes.empty() ? &empty : bytes.data(), static_cast<s32>(bytes.size()), filename,
                                        false);
    }
    using io::CFileSystem::existFile;
    bool existFile(const c8* filename) const override { return filename != nullptr; }

    std::vector<u8> Font;
    std::vector<u8> Texture;
};

//! A texture that keeps the image it was made from, so that colour keying
//! rewrites real pixels.
class KeptImageTexture : public video::ITexture
{
public:
    KeptImageTexture(video::IImage* image, const c8* name) : ITexture(name), Image(image), Size(image->getDimension())
    {
        Image->grab();
    }
    ~KeptImageTexture() override { Image->drop(); }
    void* lock(bool) override { return Image->lock(); }
    void unlock() override { Image->unlock(); }
    const core::dimension2d<s32>& getOriginalSize() const override { return Size; }
    const core::dimension2d<s32>& getSize() const override { return Size; }
    video::E_DRIVER_TYPE getDriverType() const override { return video::EDT_NULL; }
    video::ECOLOR_FORMAT getColorFormat() const override { return Image->getColorFormat(); }
    u32 getPitch() const override { return Image->getPitch(); }
    void regenerateMipMapLevels() override {}

private:
    video::IImage* Image;
    core::dimension2d<s32> Size;
};

//! The driver base with textures that keep their images; a glyph is only
//! ever drawn from a texture the sprite bank holds.
class FuzzDriver : public video::CNullDriver
{
public:
    explicit FuzzDriver(io::IFileSystem* fs) : CNullDriver(fs, core::dimension2d<s32>(480, 320)) {}

    using CNullDriver::draw2DImage;
    void draw2DImage(const video::ITexture* texture, const core::position2d<s32>&, const core::rect<s32>&,
                     const core::rect<s32>*, video::SColor, bool) override
    {
        fuzzCheck(texture != nullptr);
        ++Draws;
    }

    u32 Draws = 0;

protected:
    video::ITexture* createDeviceDependentTexture(video::IImage* surface, const c8* name) override
    {
        return surface ? new (EMH_DEFAULT) KeptImageTexture(surface, name) : nullptr;
    }
};

//! Codes 1 to 319 (the glyphs of a marked image with up to 288 boxes),
//! codes beyond, line breaks, and codes that are negative as wchar_t.
std::vector<wchar_t> makeText()
{
    std::vector<wchar_t> text;
    for (wchar_t c = 1; c < 320; ++c)
        text.push_back(c);
    for (wchar_t c : {L'\r', L'\n', L'\n', static_cast<wchar_t>(0x4E00), static_cast<wchar_t>(0x10FFFF),
                      static_cast<wchar_t>(-1), static_cast<wchar_t>(-32), L'\r'})
        text.push_back(c);
    text.push_back(0);
    return text;
}

void exercise(gui::IGUIFontBitmap* font, FuzzDriver* driver, u8 flags)
{
    static const std::vector<wchar_t> text = makeText();
    const wchar_t* const texts[] = {text.data(), L"", L"A\r\nB\rC\n", L" "};

    font->setKerningWidth(static_cast<s8>(flags) >> 3);
    const bool hcenter = (flags & 2) != 0, vcenter = (flags & 4) != 0;

    gui::IGUISpriteBank* bank = font->getSpriteBank();
    const u32 sprites = bank ? bank->getSprites().size() : 0;
    for (const wchar_t* c = text.data(); *c; ++c) {
        // Every area a load made names a sprite of the bank.
        const u32 sprite = font->getSpriteNoFromChar(c);
        fuzzCheck(sprite == 0 || sprite < sprites);
        font->getKerningWidth(c, c + 1);
    }
    font->getKerningWidth();

    const core::rect<s32> box(-7, 3, 200, 40);
    const core::rect<s32> clip(0, 0, 120, 30);
    for (const wchar_t* t : texts) {
        const core::dimension2d<s32> size = font->getDimension(t);
        for (s32 x : {-1, 0, 5, size.Width / 2, size.Width})
            font->getCharacterFromPos(t, x);
        font->draw(t, box, video::SColor(0xFFFFFFFFu), hcenter, vcenter, nullptr);
        font->draw(t, box, video::SColor(0x80402010u), hcenter, vcenter, &clip);
    }
    // At most one sprite per character.
    fuzzCheck(driver->Draws <= 2 * text.size() + 32);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FuzzFileSystem* fs = new (EMH_DEFAULT) FuzzFileSystem();
    static FuzzDriver* driver = new (EMH_DEFAULT) FuzzDriver(fs);
    if (size == 0 || size > (1u << 20))
        return 0;

    const u8 flags = data[0];
    const u8* rest = data + 1;
    const size_t restSize = size - 1;
    size_t fontSize = restSize;
    if (flags & 1) {
        const void* zero = std::memchr(rest, 0, restSize);
        if (zero)
            fontSize = static_cast<size_t>(static_cast<const u8*>(zero) - rest);
    }
    fs->Font.assign(rest, rest + fontSize);
    fs->Texture.assign(rest + (fontSize < restSize ? fontSize + 1 : restSize), rest + restSize);

    // A fresh environment each time: it keeps every font and bank it made.
    gui::CGUIEnvironment* env = new (EMH_DEFAULT) gui::CGUIEnvironment(fs, driver, nullptr);
    gui::IGUIFont* font = env->getFont(FONT_NAME);
    if (font) {
        fuzzCheck(font->getType() == gui::EGFT_BITMAP);
        driver->Draws = 0;
        exercise(static_cast<gui::IGUIFontBitmap*>(font), driver, flags);
    }
    env->drop();
    driver->removeAllTextures();
    return 0;
}
