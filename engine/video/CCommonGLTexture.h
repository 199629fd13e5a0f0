#ifndef VDR_C_COMMON_GL_TEXTURE_H_INCLUDED
#define VDR_C_COMMON_GL_TEXTURE_H_INCLUDED

#include "IImage.h"
#include "IReadFile.h"
#include "ITexture.h"

namespace vdr
{
namespace video
{

class IVideoDriver;

//! One OpenGL ES texture object: made from an image (scaled to powers of two
//! where the GL needs it, flipped so that the image's last row is GL row 0,
//! with software mip-map levels), from a native compressed-texture file, or as
//! a render target. The texture asks its driver only for features and option
//! bits.
//!
//! A texture made from an image keeps a copy of the image's pixels (its CPU
//! image, in the image's size and format, top row first): OpenGL ES cannot
//! read a texture back, and lock must hand out the real pixels. unlock uploads
//! the CPU image the way construction did.
class CCommonGLTexture : public ITexture
{
public:
    //! From an image; the caller keeps its reference to the image.
    CCommonGLTexture(IImage* surface, const c8* name, IVideoDriver* driver);
    //! From a native compressed-texture file positioned at its prefix. Check
    //! isValid afterwards.
    CCommonGLTexture(io::IReadFile* file, const c8* name, IVideoDriver* driver);
    //! A render target of the size; its content comes from the frame buffer.
    CCommonGLTexture(const core::dimension2d<s32>& size, const c8* name, IVideoDriver* driver, bool useDepthTexture,
                     bool flag1, bool flag2);
    //! Fields only.
    CCommonGLTexture(const c8* name, IVideoDriver* driver);

    ~CCommonGLTexture() override;

    void* lock(bool readOnly = false) override;
    void unlock() override;
    const core::dimension2d<s32>& getOriginalSize() const override { return Size; }
    const core::dimension2d<s32>& getSize() const override;
    E_DRIVER_TYPE getDriverType() const override { return EDT_OGLES; }
    u32 getPitch() const override;
    void regenerateMipMapLevels() override;

    u32 getOpenGLTextureName() const { return TextureName; }
    u32 getOpenGLDepthTextureName() const { return SecondTextureName; }
    bool isFrameBufferObject() const { return FrameBufferName != 0; }
    bool isValid() const { return TextureName != 0; }
    void setIsRenderTarget(bool isTarget);

    //! Sets the GL viewport to the texture's size.
    void bindRTT();
    //! Copies the frame buffer's lower-left corner of the texture's size into
    //! the texture.
    void unbindRTT();
    //! Writes the marked sampler parameters of the bound texture and clears
    //! the marks.
    void updateParameters();

    //! The upload colour format the option bits would choose; nothing calls it.
    ECOLOR_FORMAT getBestColorFormat(ECOLOR_FORMAT format) const;
    //! The GL formats of a colour format; false (logged) for another format.
    static bool processColorFormat(ECOLOR_FORMAT format, u32& internalFormat, u32& pixelFormat, u32& pixelType);

    //! The GL formats the texture was uploaded with.
    u32 getInternalFormat() const { return InternalFormat; }
    u32 getPixelFormat() const { return PixelFormat; }
    u32 getPixelType() const { return PixelType; }

protected:
    void initFields();
    //! Deletes an owned depth texture and a stencil texture of its own.
    void deleteDepthAndStencil();
    //! Takes a copy of the image as the CPU image.
    void getImageData(IImage* image);
    //! Uploads the CPU image as level 0 (a new texture also gets its mip-map
    //! levels and filters).
    void copyTexture(bool newTexture);
    //! The CPU image as GL takes it: in the texture's GL size, last row first,
    //! its pixels in GL's byte order. Null when it cannot be had; free with
    //! delete[].
    u8* makeUploadImage(u32& width, u32& height) const;
    //! Uploads levels 1 and on, each scaled from level 0.
    void uploadMipMapLevels(const u8* level0, u32 width, u32 height);

    core::dimension2d<s32> Size;
    IVideoDriver* Driver;
    IImage* Image;
    u32 TextureName;
    u32 SecondTextureName;
    u32 InternalFormat;
    u32 PixelFormat;
    u32 PixelType;
    u32 FrameBufferName;
    u32 DepthTextureName;
    u32 StencilTextureName;
    bool AutomaticMipmapUpdate;
    bool OwnsDepthTexture;
    bool ReadOnlyLock;
};

} // namespace video
} // namespace vdr

#endif
