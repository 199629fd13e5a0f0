// Frame and 2D-pass brackets, transforms and the screen orientation, viewport,
// clears, screenshots and render targets of the GL driver.

#include <GLES/gl.h>
#include <algorithm>

#include "CCommonGLDriver.h"
#include "CCommonGLTexture.h"
#include "CImage.h"
#include "CVdrDeviceIPhoneOS.h"
#include "os.h"

namespace vdr
{
namespace video
{

namespace
{

//! Clears as beginScene and setRenderTarget do; a depth clear turns depth
//! writes on, which the last applied material is told about.
void clearBuffers(bool backBuffer, bool zBuffer, SColor color, SMaterial& lastMaterial)
{
    GLbitfield mask = 0;
    if (backBuffer) {
        const f32 inv = 1.f / 255.f;
        glClearColor(color.getRed() * inv, color.getGreen() * inv, color.getBlue() * inv, color.getAlpha() * inv);
        mask |= GL_COLOR_BUFFER_BIT;
    }
    if (zBuffer) {
        // glClear obeys the depth mask, so with writes still off the depth buffer would keep its
        // old values.
        glDepthMask(GL_TRUE);
        mask |= GL_DEPTH_BUFFER_BIT;
        if (!(lastMaterial.Flags & EMF_ZWRITE_ENABLE))
            lastMaterial.setFlag(EMF_ZWRITE_ENABLE, true);
    }
    glClear(mask);
}

} // namespace

// The batch allocated here lives until endScene releases it, so the two calls must be paired. The
// last two parameters are ignored.
bool CCommonGLDriver::beginScene(bool backBuffer, bool zBuffer, SColor color, void*, core::rect<s32>*)
{
    CNullDriver::beginScene(backBuffer, zBuffer, color);
    allocateDynamicBatch(DynamicBatchVertexBytes, DynamicBatchIndexBytes, false);
    clearBuffers(backBuffer, zBuffer, color, LastMaterial);
    return true;
}

bool CCommonGLDriver::endScene()
{
    // Batched geometry has to reach GL before the frame is presented and before the batch memory
    // is released below.
    flush();
    glFlush();
    CNullDriver::endScene();
    releaseDynamicBatch(nullptr, nullptr);
    return swapGLBuffers();
}

bool CCommonGLDriver::swapGLBuffers()
{
    if (Device)
        Device->flush();
    return true;
}

// Must be paired with endScene2D, which restores the three matrices saved here. The texture
// matrices are not saved, so they stay identity after the pass until they are set again.
bool CCommonGLDriver::beginScene2D(bool)
{
    setRenderStates3DMode();

    Matrices[MATRIX_SAVED_PROJECTION] = Matrices[ETS_PROJECTION];
    Matrices[MATRIX_SAVED_WORLD] = Matrices[ETS_WORLD];
    Matrices[MATRIX_SAVED_VIEW] = Matrices[ETS_VIEW];

    flush();

    // These calls must come before the switch to ERM_2D: in that mode setTransform stores world,
    // view and texture matrices without loading them into GL.
    setTransform(ETS_WORLD, core::IdentityMatrix);
    setTransform(ETS_VIEW, core::IdentityMatrix);
    setTransform(ETS_TEXTURE_0, core::IdentityMatrix);
    setTransform(ETS_TEXTURE_1, core::IdentityMatrix);

    const u32 lastType = static_cast<u32>(LastMaterial.MaterialType);
    // A material type outside the renderer list is skipped; a value of -1, for instance, becomes
    // 4294967295 after the cast and fails this test.
    if (lastType < MaterialRenderers.size())
        MaterialRenderers[lastType].Renderer->onUnsetMaterial();
    forget2DSwitches();

    // Gouraud shading, diffuse from the vertices, depth writes; no lighting,
    // depth test, culling, fog or normalisation.
    SMaterial material2D;
    material2D.Flags = EMF_GOURAUD_SHADING | EMF_DIFFUSE_BATCHABLE | EMF_ZWRITE_ENABLE;
    material2D.ChangeMask = 0xfd;
    setMaterial(material2D);
    setBasicRenderStates(material2D, LastMaterial, true);
    LastMaterial = material2D;

    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Has to precede the projection below, since setTransform applies the orthographic orientation
    // in 2D mode and not otherwise.
    CurrentRenderMode = ERM_2D;

    const core::dimension2d<s32>& size = getCurrentRenderTargetSize();
    const f32 w = static_cast<f32>(size.Width);
    const f32 h = static_cast<f32>(size.Height);
    core::matrix4 projection(core::matrix4::EM4CONST_NOTHING);
    // Scale and offset terms for pixel coordinates with the origin at the top left. On a 480 by
    // 320 target, x = 240 gives 240 * 2 / 480 - 1 = 0, and y = 320 gives -2 + 1 = -1, the bottom
    // edge.
    projection[0] = 2.f / w;
    projection[5] = -2.f / h;
    projection[10] = 0.5f;
    projection[12] = -1.f;
    projection[13] = 1.f;
    projection[14] = 0.5f;
    projection[15] = 1.f;
    setTransform(ETS_PROJECTION, projection);

    QuadBuffer.allocate(64);
    bindQuadArrays();
    return true;
}

bool CCommonGLDriver::endScene2D()
{
    // Quads still waiting need the 2D projection and blending, so they are drawn before any of
    // that state is undone.
    flushQuadBuffer();
    // The quad arrays are floats: binding them pushed no matrix.
    EnabledClientArrays = 0x15;
    QuadBuffer.release();
    // While an element buffer is bound, GL reads index pointers as offsets into it, which would
    // break draws that take indices from client memory.
    if (ShadowState.ElementArrayBuffer)
        bindElementArrayBuffer(0);

    glDisable(GL_ALPHA_TEST);
    glDisable(GL_BLEND);
    forget2DSwitches();
    setTexEnv(GL_TEXTURE_ENV_MODE, GL_MODULATE);

    ResetRenderStates = true;
    // The mode changes before the matrices are restored. In 2D mode setTransform would not reload
    // the model-view matrix and could rotate the saved projection.
    CurrentRenderMode = ERM_3D;

    setTransform(ETS_WORLD, Matrices[MATRIX_SAVED_WORLD]);
    setTransform(ETS_VIEW, Matrices[MATRIX_SAVED_VIEW]);
    setTransform(ETS_PROJECTION, Matrices[MATRIX_SAVED_PROJECTION]);
    return true;
}

// Stores the matrix first, then loads it into GL where the state and render mode call for it.
// Slots from ETS_COUNT up to MATRIX_COUNT are plain storage, and anything beyond is ignored.
void CCommonGLDriver::setTransform(E_TRANSFORMATION_STATE state, const core::matrix4& mat)
{
    const u32 index = static_cast<u32>(state);
    if (index >= MATRIX_COUNT)
        return;
    Matrices[index] = mat;
    if (index >= ETS_COUNT)
        return;

    switch (state) {
    case ETS_VIEW:
        // Waiting vertices belong to the old view. GL still holds the old product at this point,
        // so they are drawn correctly although the new matrix is already stored.
        flush();
        // The model-view matrix is view times world.
        [[fallthrough]];
    case ETS_WORLD:
        if (CurrentRenderMode == ERM_2D)
            return;
        // Batched vertices are stored in world space: the world matrix does
        // not flush the batch.
        glLoadMatrixf((Matrices[ETS_VIEW] * Matrices[ETS_WORLD]).pointer());
        // GL transforms a clip plane by the model-view matrix in force when the plane is
        // specified, so enabled planes are sent again after each change.
        for (u32 i = 0; i < UserClipPlanes.size(); ++i)
            if (UserClipPlaneEnabled[i])
                uploadClipPlane(i);
        return;
    case ETS_PROJECTION: {
        flush();
        core::matrix4& projection = Matrices[ETS_PROJECTION];
        // The rotation is worked into the stored matrix itself, so getTransform returns the
        // rotated projection afterwards.
        if (CurrentRenderMode == ERM_2D && OrthoOrientation != EOO_0) {
            const core::dimension2d<s32>& size = getCurrentRenderTargetSize();
            const f32 w = static_cast<f32>(size.Width);
            const f32 h = static_cast<f32>(size.Height);
            f32 angle = 0.f, tx = 0.f, ty = 0.f;
            // Each case turns the axes and shifts the result back onto the target. With EOO_90 on
            // a 320 by 480 target, (0, 0) lands on (0, 480) and (480, 0) on (0, 0), so x runs up
            // the screen.
            switch (OrthoOrientation) {
            case EOO_90:
                angle = -90.f;
                ty = h;
                break;
            case EOO_180:
                angle = 180.f;
                tx = w;
                ty = h;
                break;
            default:
                angle = 90.f;
                tx = w;
                break;
            }
            // The offsets are reset to the top-left origin whatever the caller passed, because the
            // rotation below works in pixel coordinates.
            projection[12] = -1.f;
            projection[13] = 1.f;
            projection[14] = 0.f;
            projection.setIdentityFlag(false);
            core::matrix4 rotation;
            rotation[12] = tx;
            rotation[13] = ty;
            rotation.setRotationDegrees(core::vector3df(0.f, 0.f, angle));
            projection *= rotation;
        }
        glMatrixMode(GL_PROJECTION);
        projection.setIdentityFlag(false);
        glLoadMatrixf(projection.pointer());
        // The world and view case loads its matrix without choosing a mode, so model-view must be
        // the mode left behind.
        glMatrixMode(GL_MODELVIEW);
        return;
    }
    default:
        if (CurrentRenderMode == ERM_2D)
            return;
        setTextureTransform(index - ETS_TEXTURE_0, mat);
        return;
    }
}

// Loads the matrix for one texture unit and leaves that unit active. The result depends on the
// current material: a render target layer also gets TextureFlipMatrix, so even an identity matrix
// has to be loaded for it.
void CCommonGLDriver::setTextureTransform(u32 unit, const core::matrix4& mat)
{
    const bool renderTarget = isRenderTargetLayer(getCurrentMaterial(), unit);
    core::matrix4& stored = Matrices[ETS_TEXTURE_0 + unit];
    extGlActiveTexture(GL_TEXTURE0 + unit);
    glMatrixMode(GL_TEXTURE);
    // Close to identity counts as identity, and the caller's matrix is marked.
    const bool identity = mat.isIdentity();
    if (identity && !renderTarget) {
        stored.setIdentityFlag(true);
        glLoadIdentity();
    } else {
        GLfloat gl[16];
        if (renderTarget)
            createGLTextureMatrix(gl, mat * TextureFlipMatrix);
        else
            createGLTextureMatrix(gl, mat);
        glLoadMatrixf(gl);
        // The flip goes to GL alone; the stored matrix does not receive it.
        stored.setIdentityFlag(false);
    }
    glMatrixMode(GL_MODELVIEW);
}

// Turns a 2D texture transform with its offset in m[8] and m[9] into a GL matrix. GL extends (u,
// v) to (u, v, 0, 1), so the offset must move to gl[12] and gl[13] to have any effect. With unit
// scale and m[8] = 0.25, u = 0.5 becomes 0.75.
void CCommonGLDriver::createGLTextureMatrix(f32* gl, const core::matrix4& m)
{
    gl[0] = m[0];
    gl[1] = m[1];
    gl[2] = 0.f;
    gl[3] = 0.f;
    gl[4] = m[4];
    gl[5] = m[5];
    gl[6] = 0.f;
    gl[7] = 0.f;
    gl[8] = 0.f;
    gl[9] = 0.f;
    gl[10] = 1.f;
    gl[11] = 0.f;
    gl[12] = m[8];
    gl[13] = m[9];
    gl[14] = 0.f;
    gl[15] = 1.f;
}

// Returns a reference, so the value seen through it changes with later setTransform calls. An
// index out of range yields TransformationMatrix.
const core::matrix4& CCommonGLDriver::getTransform(E_TRANSFORMATION_STATE state) const
{
    const u32 index = static_cast<u32>(state);
    return index < MATRIX_COUNT ? Matrices[index] : TransformationMatrix;
}

void CCommonGLDriver::setOrthoOrientation(E_ORTHO_ORIENTATION orientation)
{
    // Nothing is reloaded here; the new value takes effect the next time a projection is set in 2D
    // mode, as beginScene2D does.
    OrthoOrientation = orientation;
}

E_ORTHO_ORIENTATION CCommonGLDriver::getOrthoOrientation() const
{
    return OrthoOrientation;
}

void CCommonGLDriver::setOrientation3D(E_ORTHO_ORIENTATION orientation)
{
    Orientation3D = orientation;
}

E_ORTHO_ORIENTATION CCommonGLDriver::getOrientation3D() const
{
    return Orientation3D;
}

const core::dimension2d<s32>& CCommonGLDriver::getCurrentRenderTargetSize() const
{
    // A width of 0 means that no render target is set; setRenderTarget stores it when going back
    // to the screen.
    return CurrentRendertargetSize.Width == 0 ? ScreenSize : CurrentRendertargetSize;
}

// Clamps the area to the current target and converts it to GL's bottom-left origin. On a 320 by
// 480 target, (-10, 20) to (400, 100) becomes (0, 20) to (320, 100), and GL gets y = 480 - 100 =
// 380 with a height of 80.
void CCommonGLDriver::setViewPort(const core::rect<s32>& area)
{
    const core::dimension2d<s32>& size = getCurrentRenderTargetSize();
    core::rect<s32> vp = area;
    vp.LowerRightCorner.X = std::min(vp.LowerRightCorner.X, size.Width);
    vp.LowerRightCorner.Y = std::min(vp.LowerRightCorner.Y, size.Height);
    vp.UpperLeftCorner.X = std::min(std::max(vp.UpperLeftCorner.X, 0), vp.LowerRightCorner.X);
    vp.UpperLeftCorner.Y = std::min(std::max(vp.UpperLeftCorner.Y, 0), vp.LowerRightCorner.Y);
    const s32 w = vp.LowerRightCorner.X - vp.UpperLeftCorner.X;
    const s32 h = vp.LowerRightCorner.Y - vp.UpperLeftCorner.Y;
    // An empty area leaves the GL viewport as it was, though ViewPort still records the clamped
    // rectangle.
    if (w > 0 && h > 0)
        glViewport(vp.UpperLeftCorner.X, size.Height - vp.LowerRightCorner.Y, w, h);
    ViewPort = vp;
}

void CCommonGLDriver::OnResize(const core::dimension2d<s32>& size)
{
    CNullDriver::OnResize(size);
    glViewport(0, 0, size.Width, size.Height);
}

void CCommonGLDriver::clearZBuffer()
{
    flush();
    GLboolean writeMask = GL_TRUE;
    // The mask is read back and restored, so unlike in clearBuffers the last material still
    // matches GL afterwards.
    glGetBooleanv(GL_DEPTH_WRITEMASK, &writeMask);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glDepthMask(writeMask);
}

// The caller owns the returned image and must drop it. The result is null when the screen size is
// empty or the image cannot be locked.
IImage* CCommonGLDriver::createScreenShot()
{
    flush();
    if (ScreenSize.Width <= 0 || ScreenSize.Height <= 0)
        return nullptr;
    IImage* image = new (EMH_DEFAULT) CImage(ECF_R8G8B8, ScreenSize);
    u8* pixels = static_cast<u8*>(image->lock());
    if (!pixels) {
        image->drop();
        return nullptr;
    }
    // Rows of the image are tightly packed; GL pads rows to 4 bytes unless
    // told otherwise.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, ScreenSize.Width, ScreenSize.Height, GL_RGB, GL_UNSIGNED_BYTE, pixels);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);

    // GL row 0 is the bottom row.
    const u32 pitch = static_cast<u32>(ScreenSize.Width) * 3;
    // Swaps rows from the outside in; with 5 rows, 0 trades with 4 and 1 with 3, while the middle
    // row stays.
    for (s32 k = 0; k < ScreenSize.Height / 2; ++k) {
        u8* upper = pixels + static_cast<size_t>(k) * pitch;
        u8* lower = pixels + static_cast<size_t>(ScreenSize.Height - 1 - k) * pitch;
        std::swap_ranges(upper, upper + pitch, lower);
    }
    image->unlock();
    return image;
}

bool CCommonGLDriver::setRenderTarget(ITexture* texture, bool clearBackBuffer, bool clearZBuffer, SColor color)
{
    // Pending draws belong to the old target and must be issued before it is unbound.
    if (CurrentRenderMode == ERM_2D)
        flushQuadBuffer();
    else
        flush();

    if (texture && texture->getDriverType() != EDT_OGLES) {
        os::Printer::log("Fatal Error: Tried to set a texture not owned by this driver.", ELL_ERROR);
        return false;
    }

    // Sampling a texture while rendering into it gives undefined results in GL, so unit 0 is
    // emptied before the target changes.
    setTexture(0, nullptr);
    ResetRenderStates = true;
    if (RenderTargetTexture)
        static_cast<CCommonGLTexture*>(RenderTargetTexture)->unbindRTT();

    if (texture) {
        CCommonGLTexture* target = static_cast<CCommonGLTexture*>(texture);
        RenderTargetTexture = texture;
        target->bindRTT();
        target->setIsRenderTarget(true);
        CurrentRendertargetSize = texture->getSize();
    } else {
        glViewport(0, 0, ScreenSize.Width, ScreenSize.Height);
        RenderTargetTexture = nullptr;
        CurrentRendertargetSize = core::dimension2d<s32>(0, 0);
    }

    // Clearing comes last so that it hits the newly bound target, not the previous one.
    clearBuffers(clearBackBuffer, clearZBuffer, color, LastMaterial);
    return true;
}

ITexture* CCommonGLDriver::addRenderTargetTexture(const core::dimension2d<s32>& size, const c8* name, ECOLOR_FORMAT)
{
    return addRenderTargetTexture(size, name, true, false);
}

ITexture* CCommonGLDriver::addRenderTargetTexture(const core::dimension2d<s32>& size, const c8* name, bool flag1,
                                                  bool flag2)
{
    // Mip maps are switched off while the texture is created, and the caller's setting is put back
    // before returning, even if creation fails.
    const bool mipMaps = getOption(EDO_CREATE_MIP_MAPS);
    CNullDriver::setOption(EDO_CREATE_MIP_MAPS, false);
    if (!name)
        name = "rt";

    ITexture* texture = nullptr;
    if (queryFeature(EVDF_FRAMEBUFFER_OBJECT)) {
        texture = createDeviceDependentRTTexture(size, name, flag1, flag2);
        if (texture) {
            addTexture(texture);
            // Gives up the creation reference; the driver's texture list keeps the texture alive,
            // so the caller must not drop the returned pointer.
            texture->drop();
        }
    } else {
        texture = CNullDriver::addTexture(size, name, ECF_A8R8G8B8);
        if (texture)
            static_cast<CCommonGLTexture*>(texture)->setIsRenderTarget(true);
    }

    CNullDriver::setOption(EDO_CREATE_MIP_MAPS, mipMaps);
    return texture;
}

} // namespace video
} // namespace vdr
