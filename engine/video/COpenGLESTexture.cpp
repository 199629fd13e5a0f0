/*
 * Passes each way of creating a texture on to the common GL texture, and adds the mapping from GL
 * formats to engine formats and a factory that checks the load.
 */
#include "COpenGLESTexture.h"

#include <GLES/gl.h>

namespace vdr
{
namespace video
{

COpenGLESTexture::COpenGLESTexture(IImage* surface, const c8* name, IVideoDriver* driver)
    : CCommonGLTexture(surface, name, driver)
{}

COpenGLESTexture::COpenGLESTexture(io::IReadFile* file, const c8* name, IVideoDriver* driver)
    : CCommonGLTexture(file, name, driver)
{}

COpenGLESTexture::COpenGLESTexture(const core::dimension2d<s32>& size, const c8* name, IVideoDriver* driver,
                                   bool useDepthTexture, bool flag1, bool flag2)
    : CCommonGLTexture(size, name, driver, useDepthTexture, flag1, flag2)
{}

COpenGLESTexture::COpenGLESTexture(const c8* name, IVideoDriver* driver) : CCommonGLTexture(name, driver) {}

// The result names the channel sizes, not the bit order: GL's 5_5_5_1 keeps alpha in the lowest
// bit, A1R5G5B5 in the highest. Alpha-only textures match whatever their pixel type.
ECOLOR_FORMAT COpenGLESTexture::getColorFormat() const
{
    if (InternalFormat == GL_RGB && PixelType == GL_UNSIGNED_SHORT_5_6_5)
        return ECF_R5G6B5;
    if (InternalFormat == GL_RGB && PixelType == GL_UNSIGNED_BYTE)
        return ECF_R8G8B8;
    if (InternalFormat == GL_RGBA && PixelType == GL_UNSIGNED_SHORT_5_5_5_1)
        return ECF_A1R5G5B5;
    if (InternalFormat == GL_RGBA && PixelType == GL_UNSIGNED_BYTE)
        return ECF_A8R8G8B8;
    if (InternalFormat == GL_ALPHA)
        return ECF_A8;
    return ECF_UNKNOWN;
}

COpenGLESTexture* COpenGLESTexture::createFromNativeFile(io::IReadFile* file, const c8* name, IVideoDriver* driver)
{
    COpenGLESTexture* texture = new (EMH_DEFAULT) COpenGLESTexture(file, name, driver);
    // A constructor cannot return failure, so the load is checked afterwards and a failed texture
    // gives up its creation reference.
    if (texture && !texture->isValid()) {
        texture->drop();
        return nullptr;
    }
    return texture;
}

} // namespace video
} // namespace vdr
