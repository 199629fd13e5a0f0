#ifndef VDR_C_OPENGLES_TEXTURE_H_INCLUDED
#define VDR_C_OPENGLES_TEXTURE_H_INCLUDED

#include "CCommonGLTexture.h"

namespace vdr
{
namespace video
{

//! The texture the OpenGL ES driver creates. Its colour format follows from
//! the GL formats it was uploaded with.
class COpenGLESTexture : public CCommonGLTexture
{
public:
    COpenGLESTexture(IImage* surface, const c8* name, IVideoDriver* driver);
    COpenGLESTexture(io::IReadFile* file, const c8* name, IVideoDriver* driver);
    COpenGLESTexture(const core::dimension2d<s32>& size, const c8* name, IVideoDriver* driver, bool useDepthTexture,
                     bool flag1, bool flag2);
    COpenGLESTexture(const c8* name, IVideoDriver* driver);

    //! ECF_UNKNOWN for the formats of native files that images do not have
    //! (compressed, 4-4-4-4, luminance).
    ECOLOR_FORMAT getColorFormat() const override;

    //! A texture from a native compressed-texture file, holding the creation
    //! reference, or null (nothing left behind) when it did not load.
    static COpenGLESTexture* createFromNativeFile(io::IReadFile* file, const c8* name, IVideoDriver* driver);
};

} // namespace video
} // namespace vdr

#endif
