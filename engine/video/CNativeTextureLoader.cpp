/*
 * Reads a PVR texture stored behind a short prefix and uploads it to OpenGL ES. hasPrefix
 * recognises the file, readBody loads what follows the prefix, parse checks the header and works
 * out where each mipmap level lies, and upload passes those levels to GL. parse makes no GL calls,
 * and upload checks nothing again: call it only after ES_OK and with the same body, since level
 * offsets count from the body's start.
 */
#include "CNativeTextureLoader.h"

#include <GLES/gl.h>
#include <GLES/glext.h>
#include <cstdio>
#include <cstring>

#include "os.h"
#include "vdrByteOrder.h"

namespace vdr
{
namespace video
{
namespace native_texture
{

namespace
{

//! One row of the pixel-format table.
struct SFormat
{
    u32 Code;
    GLenum Format;
    // 0 marks a compressed format.
    GLenum Type;
    //! The format's own bits per pixel, which fix the level sizes.
    u32 BitsPerPixel;
    u32 BlockWidth;
    u32 BlockHeight;
    // Fewest blocks a level has along each side. An 8 by 8 level at 2 bits per pixel would be 1 by
    // 2 blocks of 8 bytes; raised to 2 by 2, it takes 32 bytes.
    u32 MinBlocks;
};

const SFormat FORMATS[] = {
    {1, GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1, 16, 1, 1, 1},    {16, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4, 16, 1, 1, 1},
    {17, GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1, 16, 1, 1, 1},   {18, GL_RGBA, GL_UNSIGNED_BYTE, 32, 1, 1, 1},
    {19, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, 16, 1, 1, 1},      {21, GL_RGB, GL_UNSIGNED_BYTE, 24, 1, 1, 1},
    {22, GL_LUMINANCE, GL_UNSIGNED_BYTE, 8, 1, 1, 1},        {23, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, 16, 1, 1, 1},
    {24, GL_COMPRESSED_RGB_PVRTC_2BPPV1_IMG, 0, 2, 8, 4, 2}, {25, GL_COMPRESSED_RGB_PVRTC_4BPPV1_IMG, 0, 4, 4, 4, 2},
};

// Selects the RGBA variant of a PVRTC format; parse ignores it for uncompressed ones.
const u32 ALPHA_FLAG = 0x8000;

} // namespace

bool hasPrefix(const u8* bytes, u32 size)
{
    return bytes && size >= PREFIX_SIZE && std::memcmp(bytes, "BTEX", 4) == 0 && std::memcmp(bytes + 4, "pvr", 4) == 0;
}

// Unless ES_OK comes back, out may be partly filled. FormatCode is already set when
// ES_UNSUPPORTED_FORMAT is returned, so a caller can report it.
E_STATUS parse(const u8* body, u32 bodySize, s64 fileSize, STexture& out)
{
    std::memset(&out, 0, sizeof(out));
    if (!body || bodySize < HEADER_SIZE || core::le32(body) != HEADER_SIZE || std::memcmp(body + 44, "PVR!", 4) != 0 ||
        static_cast<s64>(core::le32(body + 20)) != fileSize - 60)
        return ES_BAD_HEADER;

    const u32 height = core::le32(body + 4);
    const u32 width = core::le32(body + 8);
    // The field leaves out the base level. The sum is taken in 64 bits, so 0xFFFFFFFF + 1 does not
    // wrap to 0.
    const u64 levelCount = static_cast<u64>(core::le32(body + 12)) + 1;
    const u32 flags = core::le32(body + 16);
    out.FormatCode = flags & 0xFF;

    const SFormat* format = nullptr;
    for (const SFormat& f : FORMATS)
        if (f.Code == out.FormatCode)
            format = &f;
    if (!format)
        return ES_UNSUPPORTED_FORMAT;

    out.Width = width;
    out.Height = height;
    out.Compressed = format->Type == 0;
    out.InternalFormat = format->Format;
    if (out.Compressed && (flags & ALPHA_FLAG))
        out.InternalFormat = format->Format == GL_COMPRESSED_RGB_PVRTC_2BPPV1_IMG ? GL_COMPRESSED_RGBA_PVRTC_2BPPV1_IMG
                                                                                  : GL_COMPRESSED_RGBA_PVRTC_4BPPV1_IMG;
    out.PixelFormat = out.Compressed ? out.InternalFormat : format->Format;
    out.PixelType = out.Compressed ? GL_UNSIGNED_BYTE : format->Type;

    // upload casts the sides to the signed GLsizei, hence the upper limit.
    if (width == 0 || height == 0 || width > 0x7FFFFFFFu || height > 0x7FFFFFFFu)
        return ES_BAD_LEVELS;
    // GL takes no level beyond the one of 1 by 1 pixels.
    u32 largest = width > height ? width : height;
    u64 possibleLevels = 1;
    // 256 by 64 halves eight times to reach 1, giving 9 levels. The limit on the sides keeps the
    // count at 31 or less, which also bounds the index into Levels.
    while (largest >>= 1)
        ++possibleLevels;
    if (levelCount > possibleLevels)
        return ES_BAD_LEVELS;
    out.LevelCount = static_cast<u32>(levelCount);

    u64 offset = HEADER_SIZE;
    u32 w = width, h = height;
    for (u32 level = 0; level < out.LevelCount; ++level) {
        u64 blocksX = w / format->BlockWidth, blocksY = h / format->BlockHeight;
        if (blocksX < format->MinBlocks)
            blocksX = format->MinBlocks;
        if (blocksY < format->MinBlocks)
            blocksY = format->MinBlocks;
        // Blocks beyond what the body could hold are refused before the
        // product can overflow.
        const u64 bitsPerBlock = static_cast<u64>(format->BitsPerPixel) * format->BlockWidth * format->BlockHeight;
        // With 64-bit blocks, a body of 100 bytes holds at most 800 / 64 = 12. MinBlocks is at
        // least 1 in the table, so blocksX is never 0 as a divisor.
        const u64 maxBlocks = static_cast<u64>(bodySize) * 8 / bitsPerBlock;
        if (blocksX > maxBlocks || blocksY > maxBlocks / blocksX)
            return ES_BAD_LEVELS;
        const u64 size = bitsPerBlock * blocksX * blocksY / 8;
        // No level ends past bodySize, a u32, so the casts of offset and size below lose nothing.
        if (offset + size > bodySize)
            return ES_BAD_LEVELS;
        out.Levels[level].Width = w;
        out.Levels[level].Height = h;
        out.Levels[level].Offset = static_cast<u32>(offset);
        out.Levels[level].Size = static_cast<u32>(size);
        offset += size;
        // Sides round down but stop at 1: 5 by 2 becomes 2 by 1, then 1 by 1.
        w = w > 1 ? w >> 1 : 1;
        h = h > 1 ? h >> 1 : 1;
    }
    return ES_OK;
}

// Does not seek: the file must already stand just after the prefix. If nothing follows, the result
// is true with an empty body, which parse refuses.
bool readBody(io::IReadFile* file, core::array<u8>& body)
{
    body.clear();
    if (!file)
        return false;
    const s64 size = static_cast<s64>(file->getSize()) - PREFIX_SIZE;
    if (size < 0)
        return false;
    body.set_used(static_cast<u32>(size));
    if (size == 0)
        return true;
    return file->read(body.pointer(), static_cast<u32>(size)) == static_cast<s32>(size);
}

namespace
{

void logGLFailure(const c8* call, GLenum error)
{
    c8 text[96];
    std::snprintf(text, sizeof(text), "%s failed for a native texture, GL error 0x%04X", call,
                  static_cast<unsigned>(error));
    os::Printer::log(text, ELL_ERROR);
}

} // namespace

// Returns a texture name that the caller must delete, still bound to GL_TEXTURE_2D, or 0 on
// failure. The earlier binding is not restored.
u32 upload(const STexture& texture, const u8* body)
{
    // Errors left by others must not count against this texture.
    for (u32 i = 0; i < 64 && glGetError() != GL_NO_ERROR; ++i) {
    }

    GLuint name = 0;
    glGenTextures(1, &name);
    if (!name)
        return 0;
    glBindTexture(GL_TEXTURE_2D, name);
    GLenum error = glGetError();
    if (error != GL_NO_ERROR) {
        logGLFailure("glBindTexture", error);
        glDeleteTextures(1, &name);
        return 0;
    }

    // Levels are packed without row padding: a row of 3 RGB pixels has 9 bytes, but an alignment
    // of 4 would make GL step 12 and read past the level. The old value is put back below on
    // success and failure alike.
    GLint oldAlignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &oldAlignment);
    if (oldAlignment != 1)
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);

    bool ok = true;
    for (u32 level = 0; level < texture.LevelCount && ok; ++level) {
        const SLevel& l = texture.Levels[level];
        const u8* data = body + l.Offset;
        if (texture.Compressed)
            glCompressedTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), texture.InternalFormat,
                                   static_cast<GLsizei>(l.Width), static_cast<GLsizei>(l.Height), 0,
                                   static_cast<GLsizei>(l.Size), data);
        else
            glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), static_cast<GLint>(texture.InternalFormat),
                         static_cast<GLsizei>(l.Width), static_cast<GLsizei>(l.Height), 0, texture.PixelFormat,
                         texture.PixelType, data);
        error = glGetError();
        if (error != GL_NO_ERROR) {
            if (texture.Compressed && l.Width != l.Height)
                os::Printer::log("glCompressedTexImage2D failed possibly because the texture is not square", ELL_ERROR);
            logGLFailure(texture.Compressed ? "glCompressedTexImage2D" : "glTexImage2D", error);
            ok = false;
        }
    }

    if (oldAlignment != 1)
        glPixelStorei(GL_UNPACK_ALIGNMENT, oldAlignment);

    if (!ok) {
        glDeleteTextures(1, &name);
        glBindTexture(GL_TEXTURE_2D, 0);
        return 0;
    }
    return name;
}

} // namespace native_texture
} // namespace video
} // namespace vdr
