/*
 * Reads a binary sprite block as a set of tables, checks it once and then paints frames and
 * animations from it. ASpriteData decodes little-endian records straight from the raw bytes, and
 * validate runs before ASprite keeps a block, so later lookups can follow most indices untested.
 * Painting goes from an animation frame to a frame, then through placeFrame and placeFModule,
 * which call each other for nested frames and hand modules to a visitor that draws or measures.
 * Drawing ends in the video driver or, for CreateAFrameTexture, in one static buffer shared by all
 * sprites, so compositions must not overlap.
 */
#include "ASprite.h"

#include <climits>
#include <cstring>
#include <new>
#include <string>
#include <strings.h>

#include "app/Application.h"
#include "app/FileSystemSDL.h"
#include "IImage.h"
#include "ITexture.h"
#include "IVideoDriver.h"
#include "app/Logs.h"
#include "VideruroDevice.h"
#include "vdrByteOrder.h"
#include "vdrTypes.h"

using vdr::core::sat_cast;

// Bytes per record, indexed by Table. The header holds seven 32-bit counts at bytes 0 to 27 and
// then seven 32-bit table offsets at bytes 28 to 55, so table t has its count at 4 * t and its
// offset at 28 + 4 * t.
const uint32_t ASpriteData::RECORD_SIZE[TABLE_COUNT] = {20, 10, 16, 28, 8, 12, 9};

ASprite::PaintListener ASprite::s_paintListener = nullptr;
uint32_t* ASprite::s_MakeImageBuffer = nullptr;
int32_t ASprite::s_MakeImageBuffer_SizeX = -1;
int32_t ASprite::s_MakeImageBuffer_SizeY = -1;

// --- ASpriteData ---

uint32_t ASpriteData::u32(std::size_t at) const
{
    // Testing at against m_size first keeps the subtraction from wrapping. Written as at + 4 >
    // m_size, the test itself would wrap for offsets close to SIZE_MAX, such as the one record
    // returns for a missing entry.
    if (!m_bytes || at > m_size || m_size - at < 4)
        return 0;
    return vdr::core::le32(m_bytes + at);
}

uint16_t ASpriteData::u16(std::size_t at) const
{
    if (!m_bytes || at > m_size || m_size - at < 2)
        return 0;
    return vdr::core::le16(m_bytes + at);
}

// A negative count reads as 0, so loops over a table need no test of their own; validate looks at
// the raw number instead, in order to refuse it.
int32_t ASpriteData::count(Table t) const
{
    if (!m_bytes || m_size < HEADER_SIZE)
        return 0;
    const int32_t n = static_cast<int32_t>(u32(4u * t));
    return n < 0 ? 0 : n;
}

std::size_t ASpriteData::record(Table t, int32_t n) const
{
    // SIZE_MAX marks a record that is not there; u32 and u16 then read 0.
    if (n < 0 || n >= count(t))
        return SIZE_MAX - 8;
    return static_cast<std::size_t>(u32(28 + 4u * t)) + static_cast<std::size_t>(n) * RECORD_SIZE[t];
}

ASpriteData::Image ASpriteData::image(int32_t n) const
{
    const std::size_t r = record(IMAGES, n);
    return {u32(r), u32(r + 12), u32(r + 16)};
}

ASpriteData::Module ASpriteData::module(int32_t n) const
{
    const std::size_t r = record(MODULES, n);
    // Kind and image index are one byte each, read as one little-endian word whose low byte comes
    // first in the file. With the four words after it this uses up all ten bytes of the record,
    // which leaves no place for a name.
    const uint16_t kindImage = u16(r);
    return {static_cast<uint8_t>(kindImage),  static_cast<uint8_t>(kindImage >> 8), static_cast<int16_t>(u16(r + 2)),
            static_cast<int16_t>(u16(r + 4)), static_cast<int16_t>(u16(r + 6)),     static_cast<int16_t>(u16(r + 8))};
}

const uint8_t* ASpriteData::frameRect(int32_t n) const
{
    const std::size_t r = record(FRAME_RECTS, n);
    return r < m_size ? m_bytes + r : nullptr;
}

ASpriteData::Frame ASpriteData::frame(int32_t n) const
{
    const std::size_t r = record(FRAMES, n);
    Frame f;
    f.count = static_cast<int16_t>(u16(r));
    f.box.left = static_cast<int32_t>(u32(r + 4));
    f.box.right = static_cast<int32_t>(u32(r + 8));
    f.box.top = static_cast<int32_t>(u32(r + 12));
    f.box.bottom = static_cast<int32_t>(u32(r + 16));
    f.firstFModule = static_cast<int16_t>(u16(r + 20));
    f.firstRect = static_cast<int16_t>(u16(r + 22));
    f.name = u32(r + 24);
    return f;
}

ASpriteData::FModule ASpriteData::fmodule(int32_t n) const
{
    const std::size_t r = record(FMODULES, n);
    return {u16(r), static_cast<int16_t>(u16(r + 2)), static_cast<int16_t>(u16(r + 4)),
            static_cast<uint8_t>(u16(r + 6) >> 8)};
}

ASpriteData::Anim ASpriteData::anim(int32_t n) const
{
    const std::size_t r = record(ANIMS, n);
    return {static_cast<int16_t>(u16(r)), static_cast<int16_t>(u16(r + 2)), u32(r + 8)};
}

ASpriteData::AFrame ASpriteData::aframe(int32_t n) const
{
    const std::size_t r = record(AFRAMES, n);
    // The ninth byte is read directly, since a word at r + 8 would reach past the nine-byte record
    // and be rejected when the record ends the file.
    return {u16(r), u16(r + 2), static_cast<int16_t>(u16(r + 4)), static_cast<int16_t>(u16(r + 6)),
            static_cast<uint8_t>(r < m_size && m_size - r >= 9 ? m_bytes[r + 8] : 0)};
}

const char* ASpriteData::text(uint32_t offset) const
{
    if (!m_bytes || offset >= m_size)
        return "";
    // A string counts only when its terminator lies inside the block, so that a caller can use it
    // as a C string without running past the end.
    const void* end = std::memchr(m_bytes + offset, 0, m_size - offset);
    return end ? reinterpret_cast<const char*>(m_bytes + offset) : "";
}

// A depth-first walk that finds loops: meeting a frame marked 1 means that it contains itself
// through some chain, while 2 spares a second walk of a frame used in several places. If frame 4
// holds 7 and 7 holds 4, the inner call on 4 sees state 1 and fails. Ids must already be known to
// be below the number of frames, as they index state.
bool ASpriteData::nestingOk(int32_t f, int depth, uint8_t* state) const
{
    // state: 0 not seen, 1 on the current chain, 2 sound.
    if (state[f] == 2)
        return true;
    if (state[f] == 1 || depth > MAX_NESTING)
        return false;
    state[f] = 1;
    const Frame fr = frame(f);
    for (int32_t i = 0; i < fr.count; ++i) {
        const FModule fm = fmodule(fr.firstFModule + i);
        if ((fm.flags & FM_SUBFRAME) && !nestingOk(fm.id, depth + 1, state))
            return false;
    }
    state[f] = 2;
    return true;
}

bool ASpriteData::validate(const char** why) const
{
    auto fail = [why](const char* reason) {
        if (why)
            *why = reason;
        return false;
    };
    if (!m_bytes || m_size < HEADER_SIZE)
        return fail("shorter than its header");
    // The order of the checks matters: table bounds come first because the lookups below rely on
    // them, and the walk of nested frames comes last because it follows indices that the loops
    // before it have checked.
    for (int t = 0; t < TABLE_COUNT; ++t) {
        const int32_t n = static_cast<int32_t>(u32(4u * t));
        // Computed in 64 bits, so that a large count times the record size cannot wrap to a small
        // end. For a negative count the value is meaningless, but that count is refused on its own
        // in the next test.
        const uint64_t end = static_cast<uint64_t>(u32(28 + 4u * t)) + static_cast<uint64_t>(n) * RECORD_SIZE[t];
        if (n < 0 || end > m_size)
            return fail("a table lies outside the file");
    }
    auto nameOk = [this](uint32_t offset) {
        if (offset >= m_size)
            return false;
        // The room includes the terminator, so a name may have up to MAX_NAME characters.
        const std::size_t room = std::min<std::size_t>(m_size - offset, MAX_NAME + 1);
        return std::memchr(m_bytes + offset, 0, room) != nullptr;
    };
    const int32_t frames = count(FRAMES), fmodules = count(FMODULES), anims = count(ANIMS);
    for (int32_t i = 0; i < frames; ++i) {
        const Frame f = frame(i);
        if (f.count > 0 && (f.firstFModule < 0 || f.firstFModule + f.count > fmodules))
            return fail("a frame's modules lie outside the frame-module table");
        if (!nameOk(f.name))
            return fail("a frame name lies outside the file or is too long");
    }
    for (int32_t i = 0; i < fmodules; ++i) {
        const FModule fm = fmodule(i);
        if (fm.id >= ((fm.flags & FM_SUBFRAME) ? frames : count(MODULES)))
            return fail("a frame module refers to a module or frame that does not exist");
    }
    for (int32_t i = 0; i < anims; ++i) {
        const Anim a = anim(i);
        if (a.count > 0 && (a.firstAFrame < 0 || a.firstAFrame + a.count > count(AFRAMES)))
            return fail("an animation's frames lie outside the animation-frame table");
        if (!nameOk(a.name))
            return fail("an animation name lies outside the file or is too long");
    }
    for (int32_t i = 0; i < count(AFRAMES); ++i)
        if (aframe(i).frame >= frames)
            return fail("an animation frame refers to a frame that does not exist");
    uint8_t* state = new uint8_t[static_cast<std::size_t>(frames) + 1]();
    bool ok = true;
    for (int32_t i = 0; ok && i < frames; ++i)
        ok = nestingOk(i, 0, state);
    delete[] state;
    return ok ? true : fail("frames refer to each other in a loop or too deeply");
}

// --- ASprite ---

ASprite::ASprite() = default;

// The copy shares block and picture but takes over neither m_ownBlock nor m_ownsPicture, so its
// destructor releases neither and other has to outlive it.
ASprite::ASprite(const ASprite& other)
    : m_data(other.m_data), m_driver(other.m_driver), m_texture(other.m_texture), m_image(other.m_image)
{}

// m_ownBlock is not set here, so the block stays the caller's and has to remain valid for as long
// as the sprite is used.
ASprite::ASprite(const uint8_t* block, std::size_t size)
{
    const ASpriteData data(block, size);
    const char* why = "";
    if (data.validate(&why))
        m_data = data;
    else
        Logs::error((std::string("sprite data refused: ") + why).c_str());
}

ASprite::ASprite(IStreamBase* stream)
{
    if (!stream)
        return;
    // The stream is read from its start wherever it stands, and its position is put back after the
    // read, even a failed one.
    const uint64_t at = stream->tell();
    const uint64_t size = stream->size();
    if (size > SIZE_MAX / 2 || stream->seek(0) != 0)
        return;
    uint8_t* block = new (std::nothrow) uint8_t[size ? size : 1];
    if (block && stream->read(block, size) != size) {
        delete[] block;
        block = nullptr;
    }
    stream->seek(at);
    if (block)
        adopt(block, static_cast<std::size_t>(size));
}

ASprite::ASprite(const char* file, const char* picture, bool cpuImage, vdr::video::IVideoDriver* driver)
    : m_driver(driver)
{
    if (!m_driver) {
        Application* app = Application::GetInstance();
        m_driver = app && app->m_device ? app->m_device->getVideoDriver() : nullptr;
    }
    if (!file)
        return;
    FileSystemSDL files;
    IFileStream* stream = files.openResource(file);
    if (!stream)
        return;
    const uint64_t size = stream->size();
    uint8_t* block = size <= SIZE_MAX / 2 ? new (std::nothrow) uint8_t[size ? size : 1] : nullptr;
    if (block && stream->read(block, size) != size) {
        delete[] block;
        block = nullptr;
    }
    files.closeFile(stream);
    if (!block) {
        Logs::error((std::string("sprite ") + file + ": cannot be read").c_str());
        return;
    }
    adopt(block, static_cast<std::size_t>(size));
    // adopt shows a refusal only by leaving m_data empty, having freed the block and logged the
    // reason; the line logged here adds the file name.
    if (m_data.empty()) {
        Logs::error((std::string("sprite ") + file + ": refused").c_str());
        return;
    }
    loadPicture(file, picture, cpuImage);
}

// Takes ownership of block in either case: a refused one is deleted here, an accepted one by the
// destructor. Callers must not touch it afterwards.
void ASprite::adopt(uint8_t* block, std::size_t size)
{
    const ASpriteData data(block, size);
    const char* why = "";
    if (!data.validate(&why)) {
        Logs::error((std::string("sprite data refused: ") + why).c_str());
        delete[] block;
        return;
    }
    m_data = data;
    m_ownBlock = block;
}

void ASprite::loadPicture(const char* file, const char* picture, bool cpuImage)
{
    if (!m_driver)
        return;
    static const char* const EXTENSIONS[] = {"png", "bmp", "tga", "psd"};
    const std::size_t tries = picture ? 1 : 4;
    for (std::size_t i = 0; i < tries && !m_texture && !m_image; ++i) {
        char name[80];
        if (picture) {
            std::snprintf(name, sizeof(name), "%s", picture);
        } else {
            // The extension starts after the first dot past the first character.
            const char* dot = file[0] ? std::strchr(file + 1, '.') : nullptr;
            // For hud.menu.spr the base is hud, so hud.png is tried first, then hud.bmp and on;
            // the loop stops at the first picture that loads.
            const int base = dot ? static_cast<int>(dot - file) : static_cast<int>(std::strlen(file));
            if (std::snprintf(name, sizeof(name), "%.*s.%s", base, file, EXTENSIONS[i]) >=
                static_cast<int>(sizeof(name)))
                continue;
        }
        if (cpuImage) {
            m_image = m_driver->createImageFromFile(name);
            // Composing reads 32-bit ARGB pixels.
            if (m_image && m_image->getColorFormat() != vdr::video::ECF_A8R8G8B8) {
                vdr::video::IImage* argb = m_driver->createImage(vdr::video::ECF_A8R8G8B8, m_image);
                // The source image is released once converted. A failed conversion leaves m_image
                // null, so the loop goes on to the next extension if there is one.
                m_image->drop();
                m_image = argb;
            }
        } else {
            m_texture = m_driver->getTexture(name);
            if (m_texture) {
                // Held by this sprite as well, so that a sprite loading the same
                // picture keeps it when this one removes it from the driver.
                m_texture->grab();
                m_texture->setMinFilter(vdr::video::ETFT_NEAREST);
                m_texture->setMagFilter(vdr::video::ETFT_NEAREST);
            }
        }
    }
    m_ownsPicture = m_texture || m_image;
}

ASprite::~ASprite()
{
    delete[] m_ownBlock;
    if (!m_ownsPicture)
        return;
    if (m_texture) {
        // The driver's reference goes first, then the one grabbed in loadPicture; another sprite
        // that grabbed the same texture still keeps it alive.
        if (m_driver)
            m_driver->removeTexture(m_texture);
        m_texture->drop();
    }
    if (m_image)
        m_image->drop();
}

int32_t ASprite::GetAnimDuration(int32_t anim) const
{
    const ASpriteData::Anim a = m_data.anim(anim);
    int32_t total = 0;
    for (int32_t i = 0; i < a.count; ++i)
        total += m_data.aframe(a.firstAFrame + i).duration;
    return total;
}

// The result counts within the animation, and GetFrameFromAFrame turns it into a frame number.
// With durations 3, 2 and 5 the running ends are 3, 5 and 10: time 2 gives 0, time 3 gives 1, and
// from time 10 on the last index, 2, is held.
int32_t ASprite::GetAFrame(int32_t anim, int32_t time) const
{
    const ASpriteData::Anim a = m_data.anim(anim);
    if (a.count <= 0)
        return -1;
    int32_t end = 0;
    for (int32_t i = 0; i < a.count; ++i) {
        end += m_data.aframe(a.firstAFrame + i).duration;
        if (end > time)
            return i;
    }
    return a.count - 1;
}

int32_t ASprite::GetAFrameTime(int32_t anim, int32_t n) const
{
    const ASpriteData::Anim a = m_data.anim(anim);
    return n >= 0 && n < a.count ? m_data.aframe(a.firstAFrame + n).duration : 0;
}

int32_t ASprite::GetFrameFromAFrame(int32_t anim, int32_t n) const
{
    const ASpriteData::Anim a = m_data.anim(anim);
    return n >= 0 && n < a.count ? m_data.aframe(a.firstAFrame + n).frame : -1;
}

int32_t ASprite::GetModuleFromAFrame(int32_t frame, int32_t n) const
{
    const ASpriteData::Frame f = m_data.frame(frame);
    return n >= 0 && n < f.count ? m_data.fmodule(f.firstFModule + n).id : -1;
}

SpriteRect ASprite::GetFrameBoundingRect(int32_t frame) const
{
    return m_data.frame(frame).box;
}

int32_t ASprite::GetFrameWidth(int32_t frame) const
{
    const SpriteRect r = GetFrameBoundingRect(frame);
    // Subtracted as unsigned, since extreme box values could overflow a signed subtraction, which
    // is undefined.
    return static_cast<int32_t>(static_cast<uint32_t>(r.right) - static_cast<uint32_t>(r.left));
}

int32_t ASprite::GetFrameHeight(int32_t frame) const
{
    const SpriteRect r = GetFrameBoundingRect(frame);
    return static_cast<int32_t>(static_cast<uint32_t>(r.bottom) - static_cast<uint32_t>(r.top));
}

const uint8_t* ASprite::GetFrameRect(int32_t frame, int32_t n) const
{
    if (!validFrame(frame) || n < 0)
        return nullptr;
    // validate does not check firstRect, so the range test falls to frameRect, which gives null
    // outside the table. n is not held to this frame's own rectangles.
    return m_data.frameRect(m_data.frame(frame).firstRect + n);
}

int32_t ASprite::GetAnimIdx(const char* name) const
{
    for (int32_t i = 0; name && i < m_data.count(ASpriteData::ANIMS); ++i)
        if (strcasecmp(m_data.text(m_data.anim(i).name), name) == 0)
            return i;
    return -1;
}

int32_t ASprite::GetFrameIdx(const char* name) const
{
    for (int32_t i = 0; name && i < m_data.count(ASpriteData::FRAMES); ++i)
        if (strcasecmp(m_data.text(m_data.frame(i).name), name) == 0)
            return i;
    return -1;
}

int32_t ASprite::GetModuleIdx(const char*) const
{
    return -1;
}

int32_t ASprite::GetNumberOfFrameMarkers(int32_t frame) const
{
    int32_t n = 0;
    const ASpriteData::Frame f = m_data.frame(frame);
    for (int32_t i = 0; i < f.count; ++i) {
        const ASpriteData::FModule fm = m_data.fmodule(f.firstFModule + i);
        if (!(fm.flags & ASpriteData::FM_SUBFRAME) && m_data.module(fm.id).kind == MODULE_MARKER)
            ++n;
    }
    return n;
}

// pairs needs room for two values per marker, as counted by GetNumberOfFrameMarkers. Both loops
// have to keep the same test, or the writes here could run past the caller's array. Markers inside
// nested frames are left out of both.
void ASprite::GetFrameMarkers(int32_t frame, int32_t* pairs) const
{
    const ASpriteData::Frame f = m_data.frame(frame);
    for (int32_t i = 0; pairs && i < f.count; ++i) {
        const ASpriteData::FModule fm = m_data.fmodule(f.firstFModule + i);
        if (!(fm.flags & ASpriteData::FM_SUBFRAME) && m_data.module(fm.id).kind == MODULE_MARKER) {
            *pairs++ = fm.ox;
            *pairs++ = fm.oy;
        }
    }
}

bool ASprite::GetPixelInfoInFrame(int32_t frame, int32_t x, int32_t y, int32_t* fmodule, uint32_t* colour) const
{
    const ASpriteData::Frame f = m_data.frame(frame);
    for (int32_t i = 0; i < f.count; ++i) {
        const ASpriteData::FModule fm = m_data.fmodule(f.firstFModule + i);
        if (fm.flags & ASpriteData::FM_SUBFRAME)
            continue;
        const ASpriteData::Module m = m_data.module(fm.id);
        if (m.kind != 0 || x < fm.ox || x > fm.ox + m.width || y < fm.oy || y > fm.oy + m.height)
            continue;
        // An image without palette or pixels, or a pixel outside the file,
        // gives no colour.
        if (m.image >= m_data.count(ASpriteData::IMAGES))
            return false;
        const ASpriteData::Image im = m_data.image(m.image);
        // Moves the point into the image: for a module at 2, 1 placed at 10, 20, the point 13, 22
        // gives px = 2 + 13 - 10 = 5 and py = 1 + 22 - 20 = 3. In an image 8 pixels wide that is
        // byte 3 * 8 + 5 = 29 after pixels. The sums are in 64 bits because validate does not
        // check the image fields.
        const int64_t px = static_cast<int64_t>(m.x) + x - fm.ox;
        const int64_t py = static_cast<int64_t>(m.y) + y - fm.oy;
        const int64_t at = static_cast<int64_t>(im.pixels) + py * im.width + px;
        if (!im.palette || !im.pixels || px < 0 || py < 0 || at < 0 || static_cast<uint64_t>(at) >= m_data.size())
            return false;
        // The pixel byte is an index into 32-bit colours whose offset is stored 4 bytes into the
        // palette data, so index 6 reads 24 bytes past that offset. The top byte of the colour is
        // masked off below.
        const uint64_t c = static_cast<uint64_t>(m_data.u32(static_cast<std::size_t>(im.palette) + 4)) +
                           4u * static_cast<uint64_t>(m_data.bytes()[at]);
        if (c + 4 > m_data.size())
            return false;
        if (fmodule)
            *fmodule = i;
        if (colour)
            *colour = m_data.u32(static_cast<std::size_t>(c)) & 0xFFFFFFu;
        return true;
    }
    return false;
}

int32_t ASprite::GetTransformFromFlags(uint32_t flags)
{
    const bool fx = flags & FLAG_FLIP_X, fy = flags & FLAG_FLIP_Y;
    // No flip gives 0, X alone 1, both 2 and Y alone 3.
    return fx ? (fy ? 2 : 1) : (fy ? 3 : 0);
}

void ASprite::PaintModule(int32_t module, int32_t x, int32_t y, uint32_t flags, float scale, uint8_t alpha)
{
    // Written as a negated comparison so that a scale that is not a number is refused too.
    if (!(scale > 0.0f) || module < 0 || module >= m_data.count(ASpriteData::MODULES))
        return;
    if ((flags & FLAG_MAKE_IMAGE) ? !m_image : !m_texture)
        return;
    const ASpriteData::Module m = m_data.module(module);
    const int32_t w = sat_cast<int32_t>(m.width * scale), h = sat_cast<int32_t>(m.height * scale);
    if (m.kind == MODULE_MARKER)
        return;
    if (flags & FLAG_MAKE_IMAGE) {
        composeModule(m, x, y, flags);
        return;
    }
    if (!m_driver)
        return;
    vdr::core::rect<vdr::s32> src(m.x, m.y, m.x + m.width, m.y + m.height);
    // Mirroring swaps the edges of the source rectangle while the destination keeps its place, so
    // placeFModule has to shift the position for a flip.
    if (flags & FLAG_FLIP_X)
        std::swap(src.UpperLeftCorner.X, src.LowerRightCorner.X);
    if (flags & FLAG_FLIP_Y)
        std::swap(src.UpperLeftCorner.Y, src.LowerRightCorner.Y);
    const vdr::core::rect<vdr::s32> dest(x, y, x + w, y + h);
    const vdr::video::SColor c((static_cast<uint32_t>(alpha) << 24) | 0xFFFFFFu);
    const vdr::video::SColor colours[4] = {c, c, c, c};
    m_driver->draw2DImage(m_texture, dest, src, &dest, colours, true);
}

void ASprite::composeModule(const ASpriteData::Module& m, int32_t x, int32_t y, uint32_t flags)
{
    uint32_t* buffer = s_MakeImageBuffer;
    const int32_t bw = s_MakeImageBuffer_SizeX, bh = s_MakeImageBuffer_SizeY;
    const uint32_t* pixels = static_cast<const uint32_t*>(m_image->lock());
    if (!buffer || !pixels)
        return;
    const int32_t iw = m_image->getDimension().Width, ih = m_image->getDimension().Height;
    for (int32_t j = 0; j < m.height; ++j) {
        const int64_t yy = static_cast<int64_t>(y) + ((flags & FLAG_FLIP_Y) ? m.height - 1 - j : j);
        // Buffer rows are counted from the bottom. For a plain frame on a side of 64,
        // CreateAFrameTexture starts at y = 64 flipped in Y, so a module with oy 10 and height 16
        // is placed at 64 - 10 - 16 = 38. Its first row gives yy = 38 + 15 = 53 and row = 63 - 53
        // = 10, which is oy again: the picture comes out upright.
        const int64_t row = static_cast<int64_t>(bh) - 1 - yy;
        const int32_t sy = m.y + j;
        if (row < 0 || row >= bh || sy < 0 || sy >= ih)
            continue;
        for (int32_t i = 0; i < m.width; ++i) {
            const int64_t col = static_cast<int64_t>(x) + ((flags & FLAG_FLIP_X) ? m.width - 1 - i : i);
            const int32_t sx = m.x + i;
            if (col < 0 || col >= bw || sx < 0 || sx >= iw)
                continue;
            const uint32_t s = pixels[static_cast<std::size_t>(sy) * iw + sx];
            uint32_t& d = buffer[static_cast<std::size_t>(row) * bw + col];
            const uint32_t a = s >> 24, da = d >> 24;
            if (a == 0)
                continue;
            if (a == 255 || da == 0) {
                d = s;
                continue;
            }
            // Source over destination in whole numbers: a = 128 over an opaque pixel gives alpha
            // 128 + 255 * 127 / 255 = 255, and a channel of 200 over 100 gives (200 * 128 + 100 *
            // 127) / 255 = 150. No result can pass 255, so no channel spills into the next.
            uint32_t out = (a + da * (255 - a) / 255) << 24;
            for (int shift = 0; shift < 24; shift += 8) {
                const uint32_t sc = (s >> shift) & 0xFF, dc = (d >> shift) & 0xFF;
                out |= ((sc * a + dc * (255 - a)) / 255) << shift;
            }
            d = out;
        }
    }
}

// Works out where entry n of a frame lands and passes its module to visit, or goes down into a
// nested frame. Painting and measuring share this code, so a change to the placement reaches both.
template <class Visit>
void ASprite::placeFModule(int32_t frame, int32_t n, int32_t x, int32_t y, uint32_t flags, float scale, int depth,
                           Visit& visit) const
{
    const ASpriteData::Frame f = m_data.frame(frame);
    if (n < 0 || n >= f.count)
        return;
    const ASpriteData::FModule fm = m_data.fmodule(f.firstFModule + n);
    // Flips combine by exclusive or, so a mirrored entry in a mirrored frame comes out plain. The
    // position below depends on flags alone, since the entry's own flip turns its picture in
    // place.
    const uint32_t f2 = flags ^ fileTransformFlags(fm.flags);
    if (fm.flags & ASpriteData::FM_SUBFRAME) {
        placeFrame(fm.id, x + fm.ox, y + fm.oy, f2, scale, depth + 1, visit);
        return;
    }
    const ASpriteData::Module m = m_data.module(fm.id);
    int32_t px = x + sat_cast<int32_t>(fm.ox * scale);
    int32_t py = y + sat_cast<int32_t>(fm.oy * scale);
    // Mirrors the module's span around x: at x = 100, with ox 10, width 20 and scale 1, it covers
    // 110 to 130 unflipped; flipped, it starts at 100 - 10 - 20 = 70 and covers 70 to 90.
    if (flags & FLAG_FLIP_X)
        px = x - sat_cast<int32_t>(fm.ox * scale) - sat_cast<int32_t>(m.width * scale);
    if (flags & FLAG_FLIP_Y)
        py = y - sat_cast<int32_t>(fm.oy * scale) - sat_cast<int32_t>(m.height * scale);
    visit(static_cast<int32_t>(fm.id), px, py, f2);
}

template <class Visit>
void ASprite::placeFrame(int32_t frame, int32_t x, int32_t y, uint32_t flags, float scale, int depth,
                         Visit& visit) const
{
    // Stops the recursion between this method and placeFModule at the limit nestingOk uses.
    if (depth > ASpriteData::MAX_NESTING)
        return;
    const int32_t n = m_data.frame(frame).count;
    for (int32_t i = 0; i < n; ++i)
        placeFModule(frame, i, x, y, flags, scale, depth, visit);
}

void ASprite::paintFModuleAtDepth(int32_t frame, int32_t n, int32_t x, int32_t y, uint32_t flags, float scale,
                                  uint8_t alpha, int depth)
{
    auto paint = [&](int32_t module, int32_t px, int32_t py, uint32_t f) {
        PaintModule(module, px, py, f, scale, alpha);
    };
    placeFModule(frame, n, x, y, flags, scale, depth, paint);
}

void ASprite::paintFrameModules(int32_t frame, int32_t x, int32_t y, uint32_t flags, float scale, uint8_t alpha,
                                int depth)
{
    auto paint = [&](int32_t module, int32_t px, int32_t py, uint32_t f) {
        PaintModule(module, px, py, f, scale, alpha);
    };
    placeFrame(frame, x, y, flags, scale, depth, paint);
}

void ASprite::PaintFModule(int32_t frame, int32_t fmodule, int32_t x, int32_t y, uint32_t flags, float scale,
                           uint8_t alpha)
{
    paintFModuleAtDepth(frame, fmodule, x, y, flags, scale, alpha, 0);
}

void ASprite::PaintFrame(int32_t frame, int32_t x, int32_t y, uint32_t flags, float scale, uint8_t alpha)
{
    paintFrameModules(frame, x, y, flags, scale, alpha, 0);
}

void ASprite::PaintAFrame(int32_t anim, int32_t aframe, int32_t x, int32_t y, uint32_t flags, float scale,
                          uint8_t alpha)
{
    const ASpriteData::Anim a = m_data.anim(anim);
    if (aframe < 0 || aframe >= a.count)
        return;
    const ASpriteData::AFrame af = m_data.aframe(a.firstAFrame + aframe);
    // The listener is told the position and flags as the caller gave them, before the animation
    // frame's own offset and flips are added.
    if (s_paintListener && m_texture && !(flags & FLAG_MAKE_IMAGE))
        s_paintListener(*this, anim, aframe, x, y, flags, scale, alpha);
    if (m_texture) {
        x += sat_cast<int32_t>(((af.flags & AFRAME_MIRROR_OFFSET_X) ? -af.ox : af.ox) * scale);
        y += sat_cast<int32_t>(((af.flags & AFRAME_MIRROR_OFFSET_Y) ? -af.oy : af.oy) * scale);
    }
    paintFrameModules(af.frame, x, y, flags ^ fileTransformFlags(af.flags), scale, alpha, 0);
}

SpriteRect ASprite::GetAnimFrameBoundingRect(int32_t anim, int32_t aframe) const
{
    // The modules the frame would paint through the texture at the origin,
    // at scale 1 (PaintAFrame): their extent. Nothing is painted without a
    // texture, and the rectangle stays empty.
    SpriteRect r;
    // Inverted limits, so that the first module sets all four sides through min and max. A caller
    // can tell that nothing was measured by left being greater than right.
    r.left = INT32_MAX;
    r.right = INT32_MIN;
    r.top = INT32_MAX;
    r.bottom = INT32_MIN;
    const ASpriteData::Anim a = m_data.anim(anim);
    if (aframe < 0 || aframe >= a.count || !m_texture)
        return r;
    const ASpriteData::AFrame af = m_data.aframe(a.firstAFrame + aframe);
    const int32_t x = (af.flags & AFRAME_MIRROR_OFFSET_X) ? -af.ox : af.ox;
    const int32_t y = (af.flags & AFRAME_MIRROR_OFFSET_Y) ? -af.oy : af.oy;
    auto extend = [&](int32_t module, int32_t px, int32_t py, uint32_t) {
        if (module < 0 || module >= m_data.count(ASpriteData::MODULES))
            return;
        const ASpriteData::Module m = m_data.module(module);
        r.left = std::min(r.left, px);
        r.right = std::max(r.right, px + m.width);
        r.top = std::min(r.top, py);
        r.bottom = std::max(r.bottom, py + m.height);
    };
    placeFrame(af.frame, x, y, fileTransformFlags(af.flags), 1.0f, 0, extend);
    return r;
}

namespace
{
// 100 gives 128 and 64 stays 64; 0 or less gives 0, so a box without any extent ends up with a
// side of 0 and is refused.
int64_t nextPowerOfTwo(int64_t n)
{
    if (n <= 0)
        return 0;
    int64_t p = 1;
    while (p < n)
        p <<= 1;
    return p;
}
} // namespace

// With anim -1, c is a frame number; otherwise it is an index into that animation. The sprite must
// have been loaded with a CPU image, since a texture's pixels are not read here.
vdr::video::ITexture* ASprite::CreateAFrameTexture(int32_t anim, int32_t c, uint8_t)
{
    if (!m_image || !m_driver)
        return nullptr;
    int32_t frame = c;
    ASpriteData::AFrame af{};
    if (anim != -1) {
        const ASpriteData::Anim a = m_data.anim(anim);
        if (c < 0 || c >= a.count)
            return nullptr;
        af = m_data.aframe(a.firstAFrame + c);
        frame = af.frame;
    }
    if (!validFrame(frame))
        return nullptr;
    const SpriteRect box = m_data.frame(frame).box;
    // A box of 100 by 40 gives 128 and 64, and the larger makes a square of 128. The widths are
    // taken in 64 bits so that extreme box values cannot overflow.
    const int64_t side = std::max(nextPowerOfTwo(static_cast<int64_t>(box.right) - box.left),
                                  nextPowerOfTwo(static_cast<int64_t>(box.bottom) - box.top));
    // A texture side the driver could not hold is refused.
    if (side <= 0 || side > 4096)
        return nullptr;
    const int32_t s = static_cast<int32_t>(side);
    // The empty parentheses zero the buffer, and composeModule relies on that: a destination alpha
    // of 0 means that the source pixel is copied unblended.
    uint32_t* buffer = new (std::nothrow) uint32_t[static_cast<std::size_t>(side * side)]();
    if (!buffer)
        return nullptr;
    s_MakeImageBuffer = buffer;
    s_MakeImageBuffer_SizeX = s_MakeImageBuffer_SizeY = s;
    if (anim == -1) {
        paintFrameModules(frame, 0, s, FLAG_MAKE_IMAGE | FLAG_FLIP_Y, 1.0f, 255, 0);
    } else {
        int32_t x = af.ox, y = af.oy;
        if (m_texture) {
            x = (af.flags & AFRAME_MIRROR_OFFSET_X) ? -x : x;
            y = (af.flags & AFRAME_MIRROR_OFFSET_Y) ? -y : y;
        }
        const uint32_t flags = fileTransformFlags(af.flags) ^ (FLAG_MAKE_IMAGE | FLAG_FLIP_Y);
        paintFrameModules(frame, x, s + y, flags, 1.0f, 255, 0);
    }
    vdr::video::IImage* image = m_driver->createImageFromData(
        vdr::video::ECF_A8R8G8B8, vdr::core::dimension2d<vdr::s32>(s, s), buffer, true, false);
    vdr::video::ITexture* texture = image ? m_driver->addTexture("", image) : nullptr;
    if (image)
        image->drop();
    // Freed only after the image made from it has been dropped. Clearing the statics matters as
    // well: composeModule returns on a null buffer instead of writing to freed memory.
    delete[] buffer;
    s_MakeImageBuffer = nullptr;
    s_MakeImageBuffer_SizeX = s_MakeImageBuffer_SizeY = -1;
    return texture;
}
