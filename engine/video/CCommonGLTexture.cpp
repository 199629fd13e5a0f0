/*
 * Keeps one GL ES 1.x texture and, where there is one, the engine image behind it in step. Pixels
 * come from an image, from a native texture file handed to GL as it is, or, for render targets,
 * from a copy of the frame buffer. For images, copyTexture() maps the format, has
 * makeUploadImage() build a scaled, flipped buffer in GL byte order and uploads it, with hand-made
 * mipmap levels where GL does not generate them. lock() and unlock() expose the image and upload
 * it again after a writable lock. Filter and wrap settings wait as flags until updateParameters()
 * sends them, which acts on whatever texture is bound at that moment.
 */
#include "CCommonGLTexture.h"

#include <GLES/gl.h>
#include <GLES/glext.h>
#include <cstdio>
#include <cstring>

#include "CImage.h"
#include "CNativeTextureLoader.h"
#include "CProcessBufferHeap.h"
#include "IVideoDriver.h"
#include "SPixelAccess.h"
#include "os.h"

namespace vdr
{
namespace video
{

namespace
{

// Indexed by the texture filter value, so the order must follow that enumeration: nearest and
// linear first, then the four mipmap filters.
const GLint FilterMap[] = {GL_NEAREST,
                           GL_LINEAR,
                           GL_NEAREST_MIPMAP_NEAREST,
                           GL_LINEAR_MIPMAP_NEAREST,
                           GL_NEAREST_MIPMAP_LINEAR,
                           GL_LINEAR_MIPMAP_LINEAR};

// Core GL ES 1.x has just repeat and clamp to edge, so the five wrap modes fold onto these two.
const GLint WrapModeMap[] = {GL_REPEAT, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE, GL_REPEAT};

//! The engine's texture units; a GL that offers more is used as if it had
//! these.
const GLint MAX_TEXTURE_UNITS = 4;

// The bound check keeps an out-of-range value from reading past the table; it falls back to plain
// linear, which needs no mipmap levels.
GLint filterValue(u8 filter)
{
    return filter < sizeof(FilterMap) / sizeof(FilterMap[0]) ? FilterMap[filter] : GL_LINEAR;
}

GLint wrapValue(u8 mode)
{
    return mode < sizeof(WrapModeMap) / sizeof(WrapModeMap[0]) ? WrapModeMap[mode] : GL_REPEAT;
}

//! Draws one invisible point with the bound texture, so that GL commits the
//! texture now instead of at its first use, and leaves every state it touches
//! as it was.
void forceCommitToVRAM()
{
    // With the normal and colour arrays left on, the draw below would fetch from pointers that
    // belong to the caller's last mesh.
    const bool normalOn = glIsEnabled(GL_NORMAL_ARRAY);
    const bool colorOn = glIsEnabled(GL_COLOR_ARRAY);
    if (normalOn)
        glDisableClientState(GL_NORMAL_ARRAY);
    if (colorOn)
        glDisableClientState(GL_COLOR_ARRAY);

    // Texture coordinate arrays are enabled per client unit, so the selected unit is saved before
    // the loop walks through the others.
    GLint clientActive = GL_TEXTURE0;
    glGetIntegerv(GL_CLIENT_ACTIVE_TEXTURE, &clientActive);
    GLint units = 1;
    glGetIntegerv(GL_MAX_TEXTURE_UNITS, &units);
    if (units > MAX_TEXTURE_UNITS)
        units = MAX_TEXTURE_UNITS;
    bool coordsOn[MAX_TEXTURE_UNITS] = {false, false, false, false};
    // Starts at 1 because unit 0 supplies the coordinates of the point. The clamp above keeps u
    // inside coordsOn, which has four entries.
    for (GLint u = 1; u < units; ++u) {
        glClientActiveTexture(GL_TEXTURE0 + u);
        if (glIsEnabled(GL_TEXTURE_COORD_ARRAY)) {
            glDisableClientState(GL_TEXTURE_COORD_ARRAY);
            coordsOn[u] = true;
        }
    }
    glClientActiveTexture(GL_TEXTURE0);
    const bool coords0Off = !glIsEnabled(GL_TEXTURE_COORD_ARRAY);
    if (coords0Off)
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    const bool vertexOff = !glIsEnabled(GL_VERTEX_ARRAY);
    if (vertexOff)
        glEnableClientState(GL_VERTEX_ARRAY);

    // With a buffer bound, GL takes the address given to a pointer call as an offset into that
    // buffer. The point lies in client memory, so the array buffer has to be unbound first.
    GLint arrayBuffer = 0, elementBuffer = 0;
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer);
    glGetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &elementBuffer);
    if (arrayBuffer)
        glBindBuffer(GL_ARRAY_BUFFER, 0);
    if (elementBuffer)
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);

    // The initial values are GL's own defaults for these arrays. The coordinate values are read
    // for client unit 0, which was selected above and stays selected until they are put back.
    GLint vSize = 4, vStride = 0, vType = GL_FLOAT, tSize = 4, tStride = 0, tType = GL_FLOAT;
    GLvoid* vPointer = nullptr;
    GLvoid* tPointer = nullptr;
    glGetIntegerv(GL_VERTEX_ARRAY_SIZE, &vSize);
    glGetIntegerv(GL_VERTEX_ARRAY_STRIDE, &vStride);
    glGetIntegerv(GL_VERTEX_ARRAY_TYPE, &vType);
    glGetPointerv(GL_VERTEX_ARRAY_POINTER, &vPointer);
    glGetIntegerv(GL_TEXTURE_COORD_ARRAY_SIZE, &tSize);
    glGetIntegerv(GL_TEXTURE_COORD_ARRAY_STRIDE, &tStride);
    glGetIntegerv(GL_TEXTURE_COORD_ARRAY_TYPE, &tType);
    glGetPointerv(GL_TEXTURE_COORD_ARRAY_POINTER, &tPointer);

    const bool texture2DOff = !glIsEnabled(GL_TEXTURE_2D);
    const bool blendOff = !glIsEnabled(GL_BLEND);
    if (texture2DOff)
        glEnable(GL_TEXTURE_2D);
    if (blendOff)
        glEnable(GL_BLEND);
    GLint blendSrc = GL_ONE, blendDst = GL_ZERO;
    glGetIntegerv(GL_BLEND_SRC, &blendSrc);
    glGetIntegerv(GL_BLEND_DST, &blendDst);
    // Source factor zero and destination factor one leave the frame buffer colour unchanged, which
    // is what makes the point invisible.
    glBlendFunc(GL_ZERO, GL_ONE);

    static const GLshort point[2] = {0, 0};
    glVertexPointer(2, GL_SHORT, 0, point);
    glTexCoordPointer(2, GL_SHORT, 0, point);
    glDrawArrays(GL_POINTS, 0, 1);

    // Must come before the two pointer calls below: GL records the buffer bound at the time of the
    // call along with the pointer, so a saved offset needs its buffer bound again.
    if (arrayBuffer)
        glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(arrayBuffer));
    if (elementBuffer)
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLuint>(elementBuffer));
    // The coordinate pointer goes to client unit 0, so it is restored before the loop below
    // selects other units.
    glVertexPointer(vSize, static_cast<GLenum>(vType), vStride, vPointer);
    glTexCoordPointer(tSize, static_cast<GLenum>(tType), tStride, tPointer);
    if (texture2DOff)
        glDisable(GL_TEXTURE_2D);
    if (blendOff)
        glDisable(GL_BLEND);
    if (blendSrc != GL_ZERO || blendDst != GL_ONE)
        glBlendFunc(static_cast<GLenum>(blendSrc), static_cast<GLenum>(blendDst));
    if (vertexOff)
        glDisableClientState(GL_VERTEX_ARRAY);
    if (normalOn)
        glEnableClientState(GL_NORMAL_ARRAY);
    if (colorOn)
        glEnableClientState(GL_COLOR_ARRAY);
    for (GLint u = 1; u < units; ++u) {
        if (coordsOn[u]) {
            glClientActiveTexture(GL_TEXTURE0 + u);
            glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        }
    }
    // The loop may have left another unit selected, so unit 0 is chosen again before its
    // coordinate array is switched off.
    if (coords0Off) {
        glClientActiveTexture(GL_TEXTURE0);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    }
    // Asks GL for the unit selected now, since that depends on which branches above ran, and
    // switches back only when it differs from the saved one.
    GLint nowActive = GL_TEXTURE0;
    glGetIntegerv(GL_CLIENT_ACTIVE_TEXTURE, &nowActive);
    if (nowActive != clientActive)
        glClientActiveTexture(static_cast<GLenum>(clientActive));
}

//! Rows are handed to GL without padding.
class SUnpackAlignmentOne
{
public:
    // GL's default alignment of 4 makes it skip to a multiple of 4 after each row. An R8G8B8 row
    // of 2 pixels has 6 bytes, so GL would look for the next row at byte 8 instead of 6. The
    // destructor restores the old value, so the guard has to live until the upload calls are done.
    SUnpackAlignmentOne() : Old(4)
    {
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &Old);
        if (Old != 1)
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    }
    ~SUnpackAlignmentOne()
    {
        if (Old != 1)
            glPixelStorei(GL_UNPACK_ALIGNMENT, Old);
    }

private:
    GLint Old;
};

//! Nearest-pixel scaling copy within one pixel format, with the source
//! position stepping as in the images' scaling copy. With flip the rows land
//! last row first.
void scalePixels(const u8* src, u32 srcWidth, u32 srcHeight, u32 srcPitch, u32 bytesPerPixel, u8* dst, u32 dstWidth,
                 u32 dstHeight, bool flip)
{
    // The destination is tightly packed while the source steps by its own pitch, so padded source
    // rows are fine. Going from 4 rows to 2 gives a step of 2 and reads rows 0 and 2; with flip
    // they land in rows 1 and 0. Both destination sizes must be above zero because they are
    // divisors.
    const size_t dstPitch = static_cast<size_t>(dstWidth) * bytesPerPixel;
    const f32 stepX = static_cast<f32>(srcWidth) / static_cast<f32>(dstWidth);
    const f32 stepY = static_cast<f32>(srcHeight) / static_cast<f32>(dstHeight);
    f32 sy = 0.f;
    for (u32 y = 0; y < dstHeight; ++y, sy += stepY) {
        u32 row = static_cast<u32>(core::sat_cast<s32>(sy));
        // The position is a running float sum, so rounding could carry it past the last row; the
        // clamp keeps the read inside the source. The columns below are clamped for the same
        // reason.
        if (row >= srcHeight)
            row = srcHeight - 1;
        const u8* in = src + static_cast<size_t>(row) * srcPitch;
        u8* out = dst + static_cast<size_t>(flip ? dstHeight - 1 - y : y) * dstPitch;
        // Equal widths need no column stepping, so the row is copied whole, without the source's
        // padding.
        if (srcWidth == dstWidth) {
            std::memcpy(out, in, dstPitch);
            continue;
        }
        f32 sx = 0.f;
        for (u32 x = 0; x < dstWidth; ++x, sx += stepX) {
            u32 col = static_cast<u32>(core::sat_cast<s32>(sx));
            if (col >= srcWidth)
                col = srcWidth - 1;
            std::memcpy(out + static_cast<size_t>(x) * bytesPerPixel, in + static_cast<size_t>(col) * bytesPerPixel,
                        bytesPerPixel);
        }
    }
}

//! Turns an image upside down in place through one row of scratch memory.
void flipRows(u8* data, u32 pitch, s32 height)
{
    // Fewer than two rows leave nothing to swap. With an odd height the loop stops when both
    // indices meet, and the middle row stays in place.
    if (!data || height < 2 || !pitch)
        return;
    SScopedProcessArray<u8> scratch(pitch);
    for (s32 top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
        u8* a = data + static_cast<size_t>(top) * pitch;
        u8* b = data + static_cast<size_t>(bottom) * pitch;
        if (scratch.get()) {
            std::memcpy(scratch.get(), a, pitch);
            std::memcpy(a, b, pitch);
            std::memcpy(b, scratch.get(), pitch);
        } else {
            // No scratch row to be had: swap byte by byte.
            for (u32 i = 0; i < pitch; ++i) {
                const u8 t = a[i];
                a[i] = b[i];
                b[i] = t;
            }
        }
    }
}

//! Turns the pixels of an image in the engine's formats into what GL reads
//! for the format's upload type: an A8R8G8B8 word 0xAARRGGBB becomes the bytes
//! red, green, blue, alpha; an A1R5G5B5 word moves its alpha bit from the top
//! to the bottom (GL's 5-5-5-1). The other formats already match.
void toGLPixelOrder(u8* data, size_t pixels, ECOLOR_FORMAT format)
{
    // Works in place, so the word is loaded before its bytes are overwritten: 0x80FF4020 becomes
    // the bytes FF 40 20 80. The pixels must lie without row padding, as scalePixels() leaves
    // them.
    if (format == ECF_A8R8G8B8) {
        for (size_t i = 0; i < pixels; ++i, data += 4) {
            const u32 argb = loadPixel32(data);
            data[0] = static_cast<u8>(argb >> 16);
            data[1] = static_cast<u8>(argb >> 8);
            data[2] = static_cast<u8>(argb);
            data[3] = static_cast<u8>(argb >> 24);
        }
    } else if (format == ECF_A1R5G5B5) {
        for (size_t i = 0; i < pixels; ++i, data += 2) {
            const u16 argb = loadPixel16(data);
            // The cast drops the alpha bit that the shift pushes out at the top, and the second
            // term brings it back at the bottom: opaque red 0xFC00 becomes 0xF800 | 1 = 0xF801.
            storePixel16(data, static_cast<u16>((argb << 1) | (argb >> 15)));
        }
    }
}

// Rounds up and keeps exact powers: 100 gives 128, 128 gives 128, 0 gives 1. The second loop
// condition stops at the top bit; without it a larger value would shift p to 0 and the loop would
// never end.
u32 nextPowerOfTwo(u32 value)
{
    u32 p = 1;
    while (p < value && p < 0x80000000u)
        p <<= 1;
    return p;
}

} // namespace

// Called first in every constructor, and Driver is assigned after it because it is cleared here.
// Zero names mean that no GL object exists, which the destructor relies on. The texture counter
// raised here is lowered again in the destructor.
void CCommonGLTexture::initFields()
{
    Driver = nullptr;
    Image = nullptr;
    TextureName = 0;
    SecondTextureName = 0;
    InternalFormat = GL_RGBA;
    PixelFormat = GL_RGBA;
    PixelType = GL_UNSIGNED_BYTE;
    FrameBufferName = 0;
    DepthTextureName = 0;
    StencilTextureName = 0;
    AutomaticMipmapUpdate = false;
    OwnsDepthTexture = false;
    ReadOnlyLock = false;
    ++g_numUsingTextures;
}

// Creates no GL texture: TextureName stays 0 and there is no image.
CCommonGLTexture::CCommonGLTexture(const c8* name, IVideoDriver* driver) : ITexture(name), Size(0, 0)
{
    initFields();
    Driver = driver;
}

CCommonGLTexture::CCommonGLTexture(IImage* surface, const c8* name, IVideoDriver* driver) : ITexture(name), Size(0, 0)
{
    initFields();
    Driver = driver;
    getImageData(surface);
    // The flag has to be set before copyTexture(), which reads it to choose the mipmap path and
    // the minification filter.
    if (Driver && Driver->getOption(EDO_CREATE_MIP_MAPS))
        Flags |= ETF_HAS_MIPMAPS;
    // getImageData() leaves Image null when the source is missing or unusable; then no GL name is
    // generated and TextureName stays 0.
    if (Image) {
        GLuint glName = 0;
        glGenTextures(1, &glName);
        TextureName = glName;
        copyTexture(true);
    }
}

CCommonGLTexture::CCommonGLTexture(io::IReadFile* file, const c8* name, IVideoDriver* driver)
    : ITexture(name), Size(0, 0)
{
    initFields();
    Driver = driver;
    if (Driver && Driver->getOption(EDO_CREATE_MIP_MAPS))
        Flags |= ETF_HAS_MIPMAPS;

    os::Printer::print("CCommonGLTexture : file available");
    u8 prefix[native_texture::PREFIX_SIZE];
    // A missing file, a short read or an unknown prefix ends the construction with TextureName 0,
    // so a caller can recognise the failure by that.
    if (!file || file->read(prefix, sizeof(prefix)) != static_cast<s32>(sizeof(prefix)) ||
        !native_texture::hasPrefix(prefix, sizeof(prefix)))
        return;

    os::Printer::print("CCommonGLTexture : load pvr");
    core::array<u8> body;
    native_texture::STexture tex;
    native_texture::E_STATUS status = native_texture::ES_BAD_HEADER;
    if (native_texture::readBody(file, body))
        status = native_texture::parse(body.const_pointer(), body.size(), file->getSize(), tex);
    // FormatCode is printed for every result except a bad header, so a file that is refused later
    // in parsing still shows its format in the log.
    if (status != native_texture::ES_BAD_HEADER)
        os::Printer::printFormatted("format = %d", static_cast<int>(tex.FormatCode));
    // The pixels go from the file buffer straight to GL and no Image is kept. getSize() therefore
    // answers from Size, and getPitch() returns 0.
    if (status == native_texture::ES_OK) {
        InternalFormat = tex.InternalFormat;
        PixelFormat = tex.PixelFormat;
        PixelType = tex.PixelType;
        TextureName = native_texture::upload(tex, body.const_pointer());
        if (TextureName)
            Size = core::dimension2d<s32>(static_cast<s32>(tex.Width), static_cast<s32>(tex.Height));
        // With a single level a mipmap filter would leave the texture incomplete, and GL would
        // treat it as if texturing were off. Clearing the flag makes the code below choose plain
        // linear.
        if (tex.LevelCount < 2)
            Flags &= ~static_cast<u32>(ETF_HAS_MIPMAPS);
    }
    os::Printer::printFormatted("CCommonGLTexture : Texture name = %d", static_cast<int>(TextureName));

    if (TextureName) {
        MagFilter = ETFT_LINEAR;
        MinFilter = (Flags & ETF_HAS_MIPMAPS) ? ETFT_LINEAR_MIPMAP_NEAREST : ETFT_LINEAR;
        WrapU = ETWM_REPEAT;
        WrapV = ETWM_REPEAT;
        // The fields are written directly, so the change flags are raised by hand; without them
        // updateParameters() would send nothing to GL.
        Flags |= ETF_MIN_FILTER_CHANGED | ETF_MAG_FILTER_CHANGED | ETF_WRAP_U_CHANGED | ETF_WRAP_V_CHANGED;
    }
}

CCommonGLTexture::CCommonGLTexture(const core::dimension2d<s32>& size, const c8* name, IVideoDriver* driver,
                                   bool useDepthTexture, bool, bool)
    : ITexture(name), Size(size)
{
    initFields();
    Driver = driver;
    Flags |= ETF_RENDER_TARGET;
    OwnsDepthTexture = useDepthTexture;

    if (useDepthTexture) {
        GLuint depth = 0;
        glGenTextures(1, &depth);
        DepthTextureName = depth;
        glBindTexture(GL_TEXTURE_2D, depth);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, Size.Width, Size.Height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    }

    setWrapU(ETWM_CLAMP_TO_EDGE);
    setWrapV(ETWM_CLAMP_TO_EDGE);

    GLuint glName = 0;
    glGenTextures(1, &glName);
    TextureName = glName;
    glBindTexture(GL_TEXTURE_2D, glName);
    // A null pixel pointer reserves storage with undefined content, in the RGBA byte format set by
    // initFields(). The new texture stays bound afterwards.
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(InternalFormat), Size.Width, Size.Height, 0, PixelFormat,
                 PixelType, nullptr);
    glGetError();

    // There are no frame buffer objects here: the texture gets its content by
    // copies from the frame buffer.
    os::Printer::log("FBO error", ELL_ERROR);
    os::Printer::printFormatted("FBO=%u, Color=%u, Depth=%u, Stencil=%u", FrameBufferName, TextureName,
                                DepthTextureName, StencilTextureName);

    deleteDepthAndStencil();
    // The names are cleared after the deletion because the destructor calls
    // deleteDepthAndStencil() again and would otherwise delete the same names twice.
    FrameBufferName = 0;
    DepthTextureName = 0;
    StencilTextureName = 0;
}

void CCommonGLTexture::deleteDepthAndStencil()
{
    // A depth texture that is not owned is left alone. A stencil name equal to the depth name is
    // one shared GL object, so it is not deleted a second time.
    if (DepthTextureName && OwnsDepthTexture) {
        GLuint n = DepthTextureName;
        glDeleteTextures(1, &n);
    }
    if (StencilTextureName && StencilTextureName != DepthTextureName) {
        GLuint n = StencilTextureName;
        glDeleteTextures(1, &n);
    }
}

CCommonGLTexture::~CCommonGLTexture()
{
    deleteDepthAndStencil();
    if (TextureName) {
        GLuint n = TextureName;
        glDeleteTextures(1, &n);
    }
    if (SecondTextureName) {
        GLuint n = SecondTextureName;
        glDeleteTextures(1, &n);
    }
    if (Image)
        Image->drop();
    --g_numUsingTextures;
}

// Sets Image only when every check passes; on failure it logs, and Image stays null. Size is taken
// before the checks, so it can hold the rejected dimensions.
void CCommonGLTexture::getImageData(IImage* image)
{
    if (!image) {
        os::Printer::log("No image for OpenGL texture.", ELL_ERROR);
        return;
    }
    Size = image->getDimension();
    if (Size.Width <= 0 || Size.Height <= 0) {
        os::Printer::log("Invalid size of image for OpenGL Texture.", ELL_ERROR);
        return;
    }
    CImage* copy = new (EMH_DEFAULT) CImage(image->getColorFormat(), image);
    // The trial lock finds out whether the new image has pixels at all. The reference gained by
    // new is dropped here on failure; otherwise it passes to Image and is dropped by the
    // destructor.
    if (!copy->lock()) {
        copy->drop();
        os::Printer::log("Invalid size of image for OpenGL Texture.", ELL_ERROR);
        return;
    }
    copy->unlock();
    Image = copy;
}

// The image's dimensions win over Size when there is an image. They are the logical size: the GL
// texture may be larger when makeUploadImage() rounds up to powers of two.
const core::dimension2d<s32>& CCommonGLTexture::getSize() const
{
    return Image ? Image->getDimension() : Size;
}

u32 CCommonGLTexture::getPitch() const
{
    return Image ? Image->getPitch() : 0;
}

void CCommonGLTexture::setIsRenderTarget(bool isTarget)
{
    if (isTarget)
        Flags |= ETF_RENDER_TARGET;
    else
        Flags &= ~static_cast<u32>(ETF_RENDER_TARGET);
}

// Returns a buffer the caller must delete[], or null. Image is left locked on every path, the null
// ones included, so the caller must unlock it either way. Without support for other sizes, a
// 100x60 image is stretched to 128x64, not padded, so texture coordinates from 0 to 1 still cover
// the whole picture.
u8* CCommonGLTexture::makeUploadImage(u32& width, u32& height) const
{
    width = static_cast<u32>(Size.Width);
    height = static_cast<u32>(Size.Height);
    if (!Driver || !Driver->queryFeature(EVDF_TEXTURE_NPOT)) {
        width = nextPowerOfTwo(width);
        height = nextPowerOfTwo(height);
    }
    const u32 bpp = Image->getBytesPerPixel();
    const u8* pixels = static_cast<const u8*>(Image->lock());
    // Multiplied in 64 bits: 32768 x 32768 pixels of 4 bytes are 2^32 bytes, which would wrap to 0
    // in 32 bits and pass the limit below.
    const u64 bytes = static_cast<u64>(width) * height * bpp;
    if (!pixels || !bpp || bytes > 0x7FFFFFFFu)
        return nullptr;
    u8* data = new (EMH_DEFAULT) u8[static_cast<size_t>(bytes)];
    if (data) {
        // Flipped because GL takes the first uploaded row as the bottom of the texture, while
        // images start at the top.
        scalePixels(pixels, static_cast<u32>(Image->getDimension().Width),
                    static_cast<u32>(Image->getDimension().Height), Image->getPitch(), bpp, data, width, height, true);
        toGLPixelOrder(data, static_cast<size_t>(width) * height, Image->getColorFormat());
    }
    return data;
}

// Internal and pixel format are equal in every case because GL ES 1.x does not convert between
// them on upload. For an unsupported format the output arguments are left untouched.
bool CCommonGLTexture::processColorFormat(ECOLOR_FORMAT format, u32& internalFormat, u32& pixelFormat, u32& pixelType)
{
    switch (format) {
    case ECF_A1R5G5B5:
        internalFormat = GL_RGBA;
        pixelFormat = GL_RGBA;
        pixelType = GL_UNSIGNED_SHORT_5_5_5_1;
        return true;
    case ECF_R5G6B5:
        internalFormat = GL_RGB;
        pixelFormat = GL_RGB;
        pixelType = GL_UNSIGNED_SHORT_5_6_5;
        return true;
    case ECF_R8G8B8:
        internalFormat = GL_RGB;
        pixelFormat = GL_RGB;
        pixelType = GL_UNSIGNED_BYTE;
        return true;
    case ECF_A8R8G8B8:
        internalFormat = GL_RGBA;
        pixelFormat = GL_RGBA;
        pixelType = GL_UNSIGNED_BYTE;
        return true;
    case ECF_A8:
        internalFormat = GL_ALPHA;
        pixelFormat = GL_ALPHA;
        pixelType = GL_UNSIGNED_BYTE;
        return true;
    default:
        os::Printer::log("Unsupported texture format", ELL_ERROR);
        return false;
    }
}

// The options weigh differently by group. 16-bit formats widen only under the 32-bit option, while
// 24- and 32-bit formats shrink under the 16-bit or the speed option, even if the 32-bit one is
// set too. Without a driver every option counts as off.
ECOLOR_FORMAT CCommonGLTexture::getBestColorFormat(ECOLOR_FORMAT format) const
{
    const bool always16 = Driver && Driver->getOption(EDO_ALWAYS_16_BIT_TEXTURES);
    const bool always32 = Driver && Driver->getOption(EDO_ALWAYS_32_BIT_TEXTURES);
    const bool speed = Driver && Driver->getOption(EDO_OPTIMIZED_FOR_SPEED);
    ECOLOR_FORMAT best;
    switch (format) {
    case ECF_A1R5G5B5:
    case ECF_R5G6B5:
        best = always32 ? ECF_A8R8G8B8 : ECF_A1R5G5B5;
        break;
    case ECF_R8G8B8:
    case ECF_A8R8G8B8:
        best = (always16 || speed) ? ECF_A1R5G5B5 : ECF_A8R8G8B8;
        break;
    case ECF_A8:
        best = ECF_A8;
        break;
    default:
        best = ECF_A8R8G8B8;
        break;
    }
    // Applied last, to the format already chosen: R5G6B5 first becomes A1R5G5B5 and returns to
    // R5G6B5 only here. A8 is kept, as it holds nothing but alpha.
    if (Driver && Driver->getOption(EDO_NO_ALPHA_CHANNEL)) {
        if (best == ECF_A1R5G5B5)
            best = ECF_R5G6B5;
        else if (best == ECF_A8R8G8B8)
            best = ECF_R8G8B8;
    }
    return best;
}

// With newTexture the storage is allocated; without it the pixels are replaced inside storage that
// must already have the same size and format. The texture stays bound. Both early returns come
// before makeUploadImage() has locked the image, so they need no unlock.
void CCommonGLTexture::copyTexture(bool newTexture)
{
    glBindTexture(GL_TEXTURE_2D, TextureName);
    if (!Image) {
        os::Printer::log("No image for OpenGL texture to upload", ELL_ERROR);
        return;
    }
    // An image in a format GL cannot take is not uploaded: its rows would
    // not have the size GL reads.
    u32 internalFormat = InternalFormat, pixelFormat = PixelFormat, pixelType = PixelType;
    if (!processColorFormat(Image->getColorFormat(), internalFormat, pixelFormat, pixelType))
        return;
    InternalFormat = internalFormat;
    PixelFormat = pixelFormat;
    PixelType = pixelType;

    u32 width = 0, height = 0;
    u8* level0 = makeUploadImage(width, height);
    if (level0) {
        SUnpackAlignmentOne alignment;
        if (newTexture) {
            if ((Flags & ETF_HAS_MIPMAPS) && Driver && Driver->queryFeature(EVDF_MIP_MAP_AUTO_UPDATE)) {
                // Has to precede the level 0 upload, since GL builds the other levels at the
                // moment level 0 is specified.
                glTexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, GL_TRUE);
                AutomaticMipmapUpdate = true;
            } else {
                AutomaticMipmapUpdate = false;
                uploadMipMapLevels(level0, width, height);
            }
            setMinFilter((Flags & ETF_HAS_MIPMAPS) ? ETFT_LINEAR_MIPMAP_NEAREST : ETFT_LINEAR);
            setMagFilter(ETFT_LINEAR);
            glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(InternalFormat), static_cast<GLsizei>(width),
                         static_cast<GLsizei>(height), 0, PixelFormat, PixelType, level0);
        } else {
            // Replaces level 0 alone. Under automatic generation GL renews the other levels
            // itself; levels made by hand keep their old content until regenerateMipMapLevels()
            // runs.
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, static_cast<GLsizei>(width), static_cast<GLsizei>(height),
                            PixelFormat, PixelType, level0);
        }
        delete[] level0;
        forceCommitToVRAM();
    }
    // Releases the lock taken in makeUploadImage(), also when no buffer came back.
    Image->unlock();
}

// Expects the texture to be bound and level0 to be flipped and in GL order already, which is why
// scalePixels() is called without flip. Does nothing if GL generates the levels, if no mipmaps are
// wanted or if level 0 is 1x1.
void CCommonGLTexture::uploadMipMapLevels(const u8* level0, u32 width, u32 height)
{
    if (AutomaticMipmapUpdate || !(Flags & ETF_HAS_MIPMAPS) || (width == 1 && height == 1))
        return;
    const u32 bpp = Image->getBytesPerPixel();
    // One buffer of the level-0 size serves every level.
    u8* buffer = new (EMH_DEFAULT) u8[static_cast<size_t>(width) * height * bpp];
    if (!buffer)
        return;
    // Under copyTexture() the alignment is already 1 and this guard changes nothing, but
    // regenerateMipMapLevels() sets none of its own.
    SUnpackAlignmentOne alignment;
    u32 w = width, h = height;
    GLint level = 0;
    // Each side is halved until it reaches 1 and then stays there: 8x2 gives 4x1, 2x1 and 1x1. GL
    // needs the chain down to 1x1 for a mipmap filter to work. Every level is sampled from level
    // 0, not from the level before.
    do {
        if (w > 1)
            w >>= 1;
        if (h > 1)
            h >>= 1;
        ++level;
        scalePixels(level0, width, height, width * bpp, bpp, buffer, w, h, false);
        glTexImage2D(GL_TEXTURE_2D, level, static_cast<GLint>(InternalFormat), static_cast<GLsizei>(w),
                     static_cast<GLsizei>(h), 0, PixelFormat, PixelType, buffer);
    } while (w != 1 || h != 1);
    delete[] buffer;

    updateParameters();
    forceCommitToVRAM();
}

void CCommonGLTexture::regenerateMipMapLevels()
{
    // Tested here as well as in uploadMipMapLevels(), which saves locking and scaling the image
    // when no level would be written.
    if (!Image || AutomaticMipmapUpdate || !(Flags & ETF_HAS_MIPMAPS))
        return;
    u32 width = 0, height = 0;
    u8* level0 = makeUploadImage(width, height);
    if (level0) {
        glBindTexture(GL_TEXTURE_2D, TextureName);
        uploadMipMapLevels(level0, width, height);
        delete[] level0;
    }
    Image->unlock();
}

// The caller has to bind this texture first, because glTexParameteri acts on the bound one. Only
// flagged settings are sent, and the flags are cleared afterwards, so a call without changes costs
// no GL call.
void CCommonGLTexture::updateParameters()
{
    if (Flags & ETF_MIN_FILTER_CHANGED)
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filterValue(MinFilter));
    if (Flags & ETF_MAG_FILTER_CHANGED)
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filterValue(MagFilter));
    if (Flags & ETF_WRAP_U_CHANGED)
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrapValue(WrapU));
    if (Flags & ETF_WRAP_V_CHANGED)
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrapValue(WrapV));
    Flags &= ~static_cast<u32>(ETF_PENDING_CHANGES);
}

void* CCommonGLTexture::lock(bool readOnly)
{
    // Remembered until unlock(), which uses it to decide whether the pixels have to be uploaded.
    ReadOnlyLock |= readOnly;

    if (!Image) {
        // Nothing to read back from GL: a texture without pixels of its own
        // hands out a cleared image.
        Image = new (EMH_DEFAULT) CImage(PixelFormat == GL_ALPHA ? ECF_A8 : ECF_A8R8G8B8, Size);
        if (void* pixels = Image->lock())
            std::memset(pixels, 0, Image->getImageDataSizeInBytes());
        Image->unlock();
    }

    if (Flags & ETF_RENDER_TARGET) {
        u8* pixels = static_cast<u8*>(Image->lock());
        if (!pixels)
            return nullptr;
        GLint bound = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        glBindTexture(GL_TEXTURE_2D, TextureName);
        flipRows(pixels, Image->getPitch(), Image->getDimension().Height);
        Image->unlock();
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
    }
    return Image->lock();
}

void CCommonGLTexture::unlock()
{
    if (!Image)
        return;
    // Unlocked before the upload because copyTexture() takes and releases a lock of its own
    // through makeUploadImage().
    Image->unlock();
    if (!ReadOnlyLock)
        copyTexture(false);
    // Reset so that the next lock counts as writable unless it asks for read-only again.
    ReadOnlyLock = false;
}

// Drawing still goes to the normal frame buffer, limited to a corner region of the texture's size;
// the content reaches the texture in unbindRTT().
void CCommonGLTexture::bindRTT()
{
    glViewport(0, 0, getSize().Width, getSize().Height);
}

void CCommonGLTexture::unbindRTT()
{
    if (FrameBufferName)
        return;
    // Has to run while the rendered picture is still in the frame buffer. The copy starts at the
    // same origin as the viewport in bindRTT() and defines level 0 anew as GL_RGB, so the frame
    // buffer's alpha is not kept. The texture stays bound.
    glBindTexture(GL_TEXTURE_2D, TextureName);
    glCopyTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 0, 0, getSize().Width, getSize().Height, 0);
}

} // namespace video
} // namespace vdr
