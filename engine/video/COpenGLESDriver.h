#ifndef VDR_C_OPENGLES_DRIVER_H_INCLUDED
#define VDR_C_OPENGLES_DRIVER_H_INCLUDED

#include "CCommonGLDriver.h"

namespace vdr
{
namespace video
{

//! The OpenGL ES 1.1 driver the device creates: the common GL driver with the
//! concrete textures, the built-in material renderers, stencil shadows and
//! presentation through SDL.
class COpenGLESDriver : public CCommonGLDriver
{
public:
    COpenGLESDriver(const SVideruroCreationParameters& params, io::IFileSystem* io, CVdrDeviceIPhoneOS* device);
    ~COpenGLESDriver() override;

    //! Sets up the GL state the driver starts from; vsync is not used.
    bool initDriver(const core::dimension2d<s32>& screenSize, bool vsync, bool stencilBuffer);

    void drawStencilShadowVolume(const core::vector3df* triangles, s32 count, bool zfail = true) override;
    void drawStencilShadow(bool clearStencilBuffer = false, SColor leftUpEdge = SColor(255, 0, 0, 0),
                           SColor rightUpEdge = SColor(255, 0, 0, 0), SColor leftDownEdge = SColor(255, 0, 0, 0),
                           SColor rightDownEdge = SColor(255, 0, 0, 0)) override;
    ITexture* createDeviceDependentTexture(IImage* surface, const c8* name) override;
    ITexture* createDeviceDependentNativeTextureFromFile(io::IReadFile* file, const c8* name, bool flag) override;
    //! glFlush, glFinish and the SDL buffer swap.
    bool swapGLBuffers() override;
    ITexture* createDeviceDependentRTTexture(const core::dimension2d<s32>& size, const c8* name, bool flag1,
                                             bool flag2) override;
    void createMaterialRenderers() override;
};

//! A new, initialised OpenGL ES driver holding one reference, or null.
IVideoDriver* createOpenGLDriver(const SVideruroCreationParameters& params, io::IFileSystem* io,
                                 CVdrDeviceIPhoneOS* device);

} // namespace video
} // namespace vdr

#endif
