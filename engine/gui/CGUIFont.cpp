/*
 * Turns a marked image or an XML description into glyph tables, then measures and draws wide text
 * with them. Both loaders fill the same chain: a character maps to an area index, the area holds
 * the metrics and a sprite number, and the sprite names a texture and a rectangle in the sprite
 * bank. Measuring and drawing look characters up through getArea and move a pen by the metrics.
 * Loading must come first: until then there are no areas, so text has no width and nothing is
 * drawn.
 */
#include "CGUIFont.h"

#include <cstring>

#include "CImage.h"
#include "IGUIEnvironment.h"
#include "IGUISpriteBank.h"
#include "IReadFile.h"
#include "ITexture.h"
#include "IVideoDriver.h"
#include "os.h"
#include "vdrString.h"

namespace vdr
{
namespace gui
{

namespace
{
// Driver option bit: textures made while it is set get mip-maps.
const u32 DRIVER_OPTION_MIPMAPS = 16;

// Texture slots an XML font description may name. Fonts use a handful; the
// bound keeps a hostile index from padding the bank without end.
const s32 MAX_XML_TEXTURE_SLOTS = 1024;

const wchar_t* const MSG_NO_CORNERS =
    L"Either no upper or lower corner pixels in the font file. If this font was made using the new font tool, "
    L"please load the XML file instead. If not, the font may be corrupted.";

// Metrics come from the font file: their sums wrap around in 32 bits, as on
// the handheld, instead of overflowing.
s32 wrapAdd(s32 a, s32 b)
{
    return static_cast<s32>(static_cast<u32>(a) + static_cast<u32>(b));
}

s32 wrapSub(s32 a, s32 b)
{
    return static_cast<s32>(static_cast<u32>(a) - static_cast<u32>(b));
}

s32 wrapMul(s32 a, s32 b)
{
    return static_cast<s32>(static_cast<u32>(a) * static_cast<u32>(b));
}

//! The pen movement of a glyph, without the global kerning.
s32 advance(const CGUIFont::SFontArea& area)
{
    // An underhang of 1, a width of 8 and an overhang of -1 move the pen by 8.
    return wrapAdd(wrapAdd(area.underhang, area.width), area.overhang);
}

// Four unsigned decimal numbers separated by runs of blanks and commas; any
// other character ends the list and leaves the rest 0.
core::rect<s32> parseRectangle(const wchar_t* text)
{
    s32 values[4] = {0, 0, 0, 0};
    if (text) {
        const wchar_t* p = text;
        for (u32 k = 0; k < 4; ++k) {
            while (*p == L' ' || *p == L',')
                ++p;
            if (*p < L'0' || *p > L'9')
                break;
            // Unsigned, so a number too long for 32 bits wraps instead of overflowing. A minus
            // sign is not a digit: "5,-3,8,9" gives 5, 0, 0, 0.
            u32 n = 0;
            while (*p >= L'0' && *p <= L'9') {
                n = n * 10 + static_cast<u32>(*p - L'0');
                ++p;
            }
            values[k] = static_cast<s32>(n);
        }
    }
    return core::rect<s32>(values[0], values[1], values[2], values[3]);
}

// The pixel scan of a marked font image, for 16-bit and 32-bit pixels alike.
template <class TPixel>
struct MarkedPixels
{
    static TPixel get(const u8* p)
    {
        // Copying the bytes works for any alignment of the pointer and avoids reading them through
        // an unrelated type.
        TPixel v;
        std::memcpy(&v, p, sizeof(v));
        return v;
    }
    static void set(u8* p, TPixel v) { std::memcpy(p, &v, sizeof(v)); }
};

} // namespace

// The environment is kept without a reference, while the driver and the sprite bank are grabbed
// and released in the destructor. Without an environment both stay null and each load function
// fails.
CGUIFont::CGUIFont(IGUIEnvironment* env, const c8* filename)
    : Driver(nullptr), SpriteBank(nullptr), Environment(env), WrongCharacter(0), MaxHeight(0), GlobalKerningWidth(0),
      GlobalKerningHeight(0)
{
    if (Environment) {
        Driver = Environment->getVideoDriver();

        // Null when the environment holds a bank of that name already; such
        // a font cannot load.
        SpriteBank = Environment->addEmptySpriteBank(filename);
        if (SpriteBank)
            SpriteBank->grab();
    }

    if (Driver)
        Driver->grab();
}

CGUIFont::~CGUIFont()
{
    if (Driver)
        Driver->drop();
    if (SpriteBank)
        SpriteBank->drop();
}

bool CGUIFont::load(const c8* filename)
{
    if (!Driver)
        return false;
    return loadTexture(Driver->createImageFromFile(filename), filename);
}

bool CGUIFont::load(io::IReadFile* file)
{
    if (!Driver || !file)
        return false;
    return loadTexture(Driver->createImageFromFile(file), file->getFileName());
}

bool CGUIFont::load(io::IXMLReader* xml)
{
    if (!SpriteBank || !xml)
        return false;

    // Elements are handled in document order. A texture failure ends the load at once and leaves
    // what was read so far in place.
    while (xml->read()) {
        if (xml->getNodeType() != io::EXN_ELEMENT)
            continue;

        const core::stringw name(xml->getNodeName());
        if (name == L"Texture") {
            bool failed = false;
            readXMLTexture(xml, failed);
            if (failed)
                return false;
        } else if (name == L"c") {
            readXMLCharacter(xml);
        }
    }

    // Unmapped characters fall back to the space glyph. If the description has no space,
    // WrongCharacter keeps its 0 and they use the first area.
    const core::map<u32, s32>::Node* space = CharacterMap.find(static_cast<u32>(L' '));
    if (space)
        WrongCharacter = static_cast<u32>(space->getValue());

    setMaxHeight();
    return true;
}

void CGUIFont::readXMLTexture(io::IXMLReader* xml, bool& failed)
{
    // File names narrow to the low 8 bits of each character.
    const core::stringc fileName(xml->getAttributeValue(L"filename"));
    const s32 index = xml->getAttributeValueAsInt(L"index");
    const core::stringw hasAlpha(xml->getAttributeValue(L"hasAlpha"));

    if (index < 0 || index >= MAX_XML_TEXTURE_SLOTS) {
        os::Printer::log("Unable to load all textures in the font, aborting", ELL_ERROR);
        failed = true;
        return;
    }
    const u32 slot = static_cast<u32>(index);

    // Null textures pad the bank until the slot exists, so a description may name its textures in
    // any order: index 3 on an empty bank adds four entries, the last of which is filled below.
    while (SpriteBank->getTextureCount() <= slot)
        SpriteBank->addTexture(nullptr);

    if (Driver) {
        // The option belongs to the driver, not to this font, so the previous setting is put back;
        // otherwise later textures would lose their mip-maps.
        const bool mipmaps = Driver->getOption(DRIVER_OPTION_MIPMAPS);
        Driver->setOption(DRIVER_OPTION_MIPMAPS, false);
        SpriteBank->setTexture(slot, Driver->getTexture(fileName));
        Driver->setOption(DRIVER_OPTION_MIPMAPS, mipmaps);
    }

    video::ITexture* texture = SpriteBank->getTexture(slot);
    if (!texture) {
        os::Printer::log("Unable to load all textures in the font, aborting", ELL_ERROR);
        failed = true;
        return;
    }

    if (hasAlpha == L"false" && Driver)
        Driver->makeColorKeyTexture(texture, core::position2d<s32>(0, 0));
}

void CGUIFont::readXMLCharacter(io::IXMLReader* xml)
{
    const wchar_t* value = xml->getAttributeValue(L"c");
    if (!value)
        return;

    // Only the first character of the attribute counts; an empty one gives character 0.
    const u32 ch = static_cast<u32>(value[0]);
    const core::rect<s32> rectangle = parseRectangle(xml->getAttributeValue(L"r"));

    SFontArea area;
    area.underhang = xml->getAttributeValueAsInt(L"u");
    area.overhang = xml->getAttributeValueAsInt(L"o");
    area.width = wrapSub(rectangle.LowerRightCorner.X, rectangle.UpperLeftCorner.X);

    // The first description of a character wins.
    if (!CharacterMap.find(ch))
        CharacterMap.insert(ch, static_cast<s32>(Areas.size()));

    core::array<core::rect<s32>>& rectangles = SpriteBank->getPositions();
    core::array<SGUISprite>& sprites = SpriteBank->getSprites();

    SGUISpriteFrameIndices frame;
    frame.textureNumber = static_cast<u32>(xml->getAttributeValueAsInt(L"i"));
    frame.rectNumber = rectangles.size();
    rectangles.push_back(rectangle);

    SGUISprite sprite;
    sprite.Frames.push_back(frame);
    sprite.frameTime = 0;
    area.spriteno = sprites.size();
    sprites.push_back(sprite);

    // Fills the slot that the map entry named in advance through Areas.size(). A repeated
    // character still adds a rectangle, a sprite and an area, but the map does not lead to them.
    Areas.push_back(area);
}

// Must run after the rectangles are in the bank, since getDimension multiplies this height by the
// number of lines. Starting from 0 means an inverted rectangle with a negative height does not
// count.
void CGUIFont::setMaxHeight()
{
    MaxHeight = 0;
    if (!SpriteBank)
        return;

    const core::array<core::rect<s32>>& rectangles = SpriteBank->getPositions();
    for (u32 i = 0; i < rectangles.size(); ++i) {
        const s32 h = wrapSub(rectangles[i].LowerRightCorner.Y, rectangles[i].UpperLeftCorner.Y);
        if (h > MaxHeight)
            MaxHeight = h;
    }
}

// Scans row by row and pairs markers by count: lower right marker n closes upper left marker n and
// becomes character 32 + n, so n = 33 is 'A'. Box tops and bottoms must therefore appear in the
// same order. The number n also serves as rectangle, sprite and area index, which holds only while
// the bank and Areas start empty. Returns the number of closed boxes, 0 on failure, and changes
// the image in place.
s32 CGUIFont::readPositions(video::IImage* image, u32 bytesPerPixel)
{
    s32 lowerRightPositions = 0;

    const core::dimension2d<s32>& size = image->getDimension();
    u8* pixels = static_cast<u8*>(image->lock());
    if (!pixels) {
        os::Printer::log("Could not lock texture while preparing texture for a font.", ELL_ERROR);
        return 0;
    }

    // The reference colours sit in the first three pixels; a smaller image
    // has no markers at all.
    if (size.Width < 3 || size.Height < 1) {
        image->unlock();
        return 0;
    }

    const u32 pitch = image->getPitch();
    core::array<core::rect<s32>>& rectangles = SpriteBank->getPositions();
    core::array<SGUISprite>& sprites = SpriteBank->getSprites();

    auto scan = [&](auto tag) -> bool {
        typedef decltype(tag) TPixel;
        typedef MarkedPixels<TPixel> Px;

        // The alpha of this marker colour is forced to opaque, so markers elsewhere in the image
        // must be opaque to match it.
        const TPixel upperLeft =
            static_cast<TPixel>(Px::get(pixels) | (sizeof(TPixel) == 2 ? TPixel(0x8000) : TPixel(0xFF000000u)));
        const TPixel lowerRight = Px::get(pixels + sizeof(TPixel));
        const TPixel background = Px::get(pixels + 2 * sizeof(TPixel));

        // The first pixel is written back with that alpha so that it counts as the upper left
        // marker of the first box, at (0, 0). The second becomes background, because it would
        // otherwise be read as a lower right marker.
        Px::set(pixels, upperLeft);
        Px::set(pixels + sizeof(TPixel), background);

        for (s32 y = 0; y < size.Height; ++y) {
            u8* row = pixels + static_cast<u64>(y) * pitch;
            for (s32 x = 0; x < size.Width; ++x) {
                u8* p = row + static_cast<u64>(x) * sizeof(TPixel);
                const TPixel c = Px::get(p);
                if (c == upperLeft) {
                    // Markers and background become 0, which is fully transparent in both pixel
                    // formats, so they do not show around the glyphs.
                    Px::set(p, 0);
                    rectangles.push_back(core::rect<s32>(x, y, x, y));
                } else if (c == lowerRight) {
                    // A lower-right marker must close an open upper-left one.
                    if (static_cast<u32>(lowerRightPositions) >= rectangles.size()) {
                        // The count of 0 makes loadTexture reject the image; entries already made
                        // stay in the bank.
                        lowerRightPositions = 0;
                        return false;
                    }

                    Px::set(p, 0);
                    core::rect<s32>& box = rectangles[static_cast<u32>(lowerRightPositions)];
                    box.LowerRightCorner.X = x;
                    box.LowerRightCorner.Y = y;

                    SGUISpriteFrameIndices frame;
                    frame.textureNumber = 0;
                    frame.rectNumber = static_cast<u32>(lowerRightPositions);
                    SGUISprite sprite;
                    sprite.Frames.push_back(frame);
                    sprite.frameTime = 0;
                    sprites.push_back(sprite);

                    SFontArea area;
                    area.underhang = 0;
                    area.overhang = 0;
                    // The closing marker lies outside the box: corners at x 0 and x 8 give a width
                    // of 8, columns 0 to 7.
                    area.width = box.getWidth();
                    area.spriteno = static_cast<u32>(lowerRightPositions);
                    Areas.push_back(area);

                    CharacterMap.set(32u + static_cast<u32>(lowerRightPositions), lowerRightPositions);
                    ++lowerRightPositions;
                } else if (c == background) {
                    Px::set(p, 0);
                }
            }
        }
        return true;
    };

    if (bytesPerPixel == 2)
        scan(u16(0));
    else
        scan(u32(0));

    image->unlock();
    return lowerRightPositions;
}

// Takes over the caller's reference to the image and drops it on each path, so the load functions
// have nothing to release. A null image simply fails.
bool CGUIFont::loadTexture(video::IImage* image, const c8* name)
{
    if (!image)
        return false;

    if (!SpriteBank) {
        image->drop();
        return false;
    }

    s32 lowerRightPositions = 0;
    video::IImage* converted = nullptr;

    switch (image->getColorFormat()) {
    case video::ECF_A1R5G5B5:
        lowerRightPositions = readPositions(image, 2);
        break;
    case video::ECF_R5G6B5:
        // This format has no alpha, which the scan needs to make pixels transparent, so a
        // converted copy is scanned. The 24-bit case below does the same.
        converted = new (EMH_DEFAULT) video::CImage(video::ECF_A1R5G5B5, image);
        lowerRightPositions = readPositions(converted, 2);
        break;
    case video::ECF_R8G8B8:
        converted = new (EMH_DEFAULT) video::CImage(video::ECF_A8R8G8B8, image);
        lowerRightPositions = readPositions(converted, 4);
        break;
    case video::ECF_A8R8G8B8:
        lowerRightPositions = readPositions(image, 4);
        break;
    default:
        break;
    }

    const u32 spriteCount = SpriteBank->getSprites().size();
    // No closed box fails the load, but unequal marker counts are only logged: 96 upper left and
    // 95 lower right markers still give a font of 95 characters.
    if (!lowerRightPositions || !spriteCount)
        os::Printer::log(MSG_NO_CORNERS, ELL_ERROR);
    else if (static_cast<u32>(lowerRightPositions) != SpriteBank->getPositions().size())
        os::Printer::log("The amount of upper corner pixels and the lower corner pixels is not equal, font file may "
                         "be corrupted.",
                         ELL_ERROR);

    // The texture is made only after readPositions has cleared the markers in the pixels it is
    // built from.
    const bool ret = spriteCount && lowerRightPositions;
    if (ret) {
        // The glyph frames name texture 0: the image becomes the bank's
        // first texture.
        SpriteBank->addTexture(Driver->addTexture(name, converted ? converted : image));
    }

    if (converted)
        converted->drop();
    image->drop();

    setMaxHeight();
    return ret;
}

const CGUIFont::SFontArea* CGUIFont::getArea(wchar_t c) const
{
    const u32 index = getAreaFromCharacter(c);
    // Null when the font has no areas, as even index 0 is then out of range.
    return index < Areas.size() ? &Areas[index] : nullptr;
}

u32 CGUIFont::getAreaFromCharacter(wchar_t c) const
{
    const core::map<u32, s32>::Node* n = CharacterMap.find(static_cast<u32>(c));
    // In an image font WrongCharacter stays 0, the box of character 32, so unmapped characters use
    // the space there too.
    return n ? static_cast<u32>(n->getValue()) : WrongCharacter;
}

// The widest line gives the width. With advances of 8 for a and b and 5 for c, no kerning and a
// MaxHeight of 12, "ab\r\nc" measures 16 by 24, the pair "\r\n" being one break. Null or empty
// text counts as one line of width 0.
core::dimension2d<s32> CGUIFont::getDimension(const wchar_t* text) const
{
    core::dimension2d<s32> dim(0, 0);
    s32 lineWidth = 0;
    s32 lines = 1;

    for (const wchar_t* p = text; p && *p; ++p) {
        bool lineBreak = false;
        if (*p == L'\r') {
            lineBreak = true;
            if (p[1] == L'\n')
                ++p;
        } else if (*p == L'\n') {
            lineBreak = true;
        }

        if (lineBreak) {
            if (lineWidth > dim.Width)
                dim.Width = lineWidth;
            lineWidth = 0;
            ++lines;
            continue;
        }

        const SFontArea* area = getArea(*p);
        if (area)
            lineWidth = wrapAdd(lineWidth, wrapAdd(advance(*area), GlobalKerningWidth));
    }

    if (lineWidth > dim.Width)
        dim.Width = lineWidth;
    dim.Height = wrapMul(lines, MaxHeight);
    return dim;
}

core::dimension2d<s32> CGUIFont::getDimension(const c8* text) const
{
    (void)text;
    return core::dimension2d<s32>(0, 0);
}

void CGUIFont::draw(const wchar_t* text, const core::rect<s32>& position, video::SColor color, bool hcenter,
                    bool vcenter, const core::rect<s32>* clip)
{
    if (!Driver || !text)
        return;

    core::position2d<s32> offset = position.UpperLeftCorner;

    if (hcenter || vcenter) {
        // A text 41 wide in a box of 100 moves right by 59 >> 1 = 29; one 105 wide moves by -5 >>
        // 1 = -3.
        const core::dimension2d<s32> textDimension = getDimension(text);
        // Arithmetic shift: a text wider than the box moves left, rounding down.
        if (hcenter)
            offset.X = wrapAdd(offset.X, wrapSub(position.getWidth(), textDimension.Width) >> 1);
        if (vcenter)
            offset.Y = wrapAdd(offset.Y, wrapSub(position.getHeight(), textDimension.Height) >> 1);
    }

    for (const wchar_t* p = text; *p; ++p) {
        const SFontArea* area = getArea(*p);
        if (!area)
            continue;

        // The underhang moves the pen before the sprite is drawn, the other parts after it. Their
        // sum must equal what getDimension adds for a glyph, or centred text would sit off the
        // middle.
        offset.X = wrapAdd(offset.X, area->underhang);
        if (SpriteBank)
            SpriteBank->draw2DSprite(area->spriteno, offset, clip, color, 0, 0, true, false);
        offset.X = wrapAdd(offset.X, wrapAdd(wrapAdd(area->width, area->overhang), GlobalKerningWidth));
    }
}

void CGUIFont::draw(const c8* text, const core::rect<s32>& position, video::SColor color, bool hcenter, bool vcenter,
                    const core::rect<s32>* clip)
{
    (void)text;
    (void)position;
    (void)color;
    (void)hcenter;
    (void)vcenter;
    (void)clip;
}

void CGUIFont::drawInTexture(const wchar_t* text, video::ITexture* texture, const core::rect<s32>& position,
                             video::SColor color)
{
    (void)text;
    (void)texture;
    (void)position;
    (void)color;
}

void CGUIFont::drawInTexture(const c8* text, video::ITexture* texture, const core::rect<s32>& position,
                             video::SColor color)
{
    (void)text;
    (void)texture;
    (void)position;
    (void)color;
}

// Finds the first character whose right edge reaches pixel_x. With three advances of 8, pixel 10
// gives index 1 and pixel 25 gives -1, as does null or empty text. The global kerning is not
// counted.
s32 CGUIFont::getCharacterFromPos(const wchar_t* text, s32 pixel_x) const
{
    s32 x = 0;
    s32 idx = 0;
    for (const wchar_t* p = text; p && *p; ++p, ++idx) {
        const SFontArea* area = getArea(*p);
        if (area)
            x = wrapAdd(x, advance(*area));
        if (x >= pixel_x)
            return idx;
    }
    return -1;
}

void CGUIFont::setKerningWidth(s32 kerning)
{
    GlobalKerningWidth = kerning;
}

void CGUIFont::setKerningHeight(s32 kerning)
{
    GlobalKerningHeight = kerning;
}

// A global kerning of 1, an overhang of 2 for this letter and an underhang of -1 for the previous
// one give 2. previousLetter has no effect without thisLetter.
s32 CGUIFont::getKerningWidth(const wchar_t* thisLetter, const wchar_t* previousLetter) const
{
    s32 ret = GlobalKerningWidth;
    if (thisLetter) {
        const SFontArea* area = getArea(*thisLetter);
        if (area)
            ret = wrapAdd(ret, area->overhang);
        if (previousLetter) {
            const SFontArea* previous = getArea(*previousLetter);
            if (previous)
                ret = wrapAdd(ret, previous->underhang);
        }
    }
    return ret;
}

s32 CGUIFont::getKerningHeight() const
{
    return GlobalKerningHeight;
}

void CGUIFont::setBorder(s32 width, video::SColor color)
{
    (void)width;
    (void)color;
}

void CGUIFont::setTracking(s32 tracking)
{
    (void)tracking;
}

// No reference is added for the caller. The result is null if the constructor got no bank.
IGUISpriteBank* CGUIFont::getSpriteBank() const
{
    return SpriteBank;
}

u32 CGUIFont::getSpriteNoFromChar(const wchar_t* c) const
{
    if (!c)
        return 0;
    // 0 is also a real sprite number, so the result does not tell whether a glyph was found.
    const SFontArea* area = getArea(*c);
    return area ? area->spriteno : 0;
}

} // namespace gui
} // namespace vdr
