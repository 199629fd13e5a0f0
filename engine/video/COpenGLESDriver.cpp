/*
 * Supplies what the common GL driver leaves to a concrete one: textures, the material renderer
 * list, the buffer swap and stencil shadows. A shadow takes two steps that share the stencil
 * buffer. drawStencilShadowVolume runs once per volume and counts its faces into the stencil
 * without touching colour or depth, then drawStencilShadow blends one quad over the pixels whose
 * count is not zero. Both do nothing without a stencil buffer, and both keep the GL state they
 * will put back in a local SSavedGLState.
 */
#include "COpenGLESDriver.h"

#include <GLES/gl.h>
#include <SDL/SDL.h>

#include "CCommonGLMaterialRenderer.h"
#include "COpenGLESTexture.h"

namespace vdr
{
namespace video
{

namespace
{

//! The enables and values the stencil-shadow passes change and give back.
struct SSavedGLState
{
    // Each pass fills only the fields it restores itself: the volume pass leaves Blend and
    // ShadeModel unset, the quad pass leaves CullFace and CullFaceMode unset. Restoring a field
    // that was not saved would hand GL an indeterminate value.
    GLboolean Lighting, Fog, StencilTest, CullFace, Blend;
    GLboolean DepthMask;
    GLboolean ColorMask[4];
    GLint DepthFunc, StencilFunc, StencilRef, StencilValueMask, StencilFail, StencilPassDepthFail, StencilPassDepthPass,
        CullFaceMode, ShadeModel, FrontFace, BlendSrc, BlendDst;
};

void restoreEnable(GLenum cap, GLboolean on)
{
    if (on)
        glEnable(cap);
    else
        glDisable(cap);
}

void saveDepthAndStencil(SSavedGLState& s)
{
    glGetBooleanv(GL_DEPTH_WRITEMASK, &s.DepthMask);
    // This query writes four booleans, one per channel, so ColorMask must keep four elements.
    glGetBooleanv(GL_COLOR_WRITEMASK, s.ColorMask);
    glGetIntegerv(GL_DEPTH_FUNC, &s.DepthFunc);
    glGetIntegerv(GL_STENCIL_FUNC, &s.StencilFunc);
    glGetIntegerv(GL_STENCIL_REF, &s.StencilRef);
    glGetIntegerv(GL_STENCIL_VALUE_MASK, &s.StencilValueMask);
    glGetIntegerv(GL_STENCIL_FAIL, &s.StencilFail);
    glGetIntegerv(GL_STENCIL_PASS_DEPTH_FAIL, &s.StencilPassDepthFail);
    glGetIntegerv(GL_STENCIL_PASS_DEPTH_PASS, &s.StencilPassDepthPass);
}

// glStencilOp and glStencilFunc each set three values in one call, so all three of each group have
// to be saved beforehand.
void restoreDepthAndStencil(const SSavedGLState& s)
{
    glDepthMask(s.DepthMask);
    glDepthFunc(static_cast<GLenum>(s.DepthFunc));
    glColorMask(s.ColorMask[0], s.ColorMask[1], s.ColorMask[2], s.ColorMask[3]);
    glStencilOp(static_cast<GLenum>(s.StencilFail), static_cast<GLenum>(s.StencilPassDepthFail),
                static_cast<GLenum>(s.StencilPassDepthPass));
    glStencilFunc(static_cast<GLenum>(s.StencilFunc), s.StencilRef, static_cast<GLuint>(s.StencilValueMask));
}

} // namespace

COpenGLESDriver::COpenGLESDriver(const SVideruroCreationParameters& params, io::IFileSystem* io,
                                 CVdrDeviceIPhoneOS* device)
    : CCommonGLDriver(params, io, device)
{}

COpenGLESDriver::~COpenGLESDriver()
{
    // Runs here because the base class part of the driver is still alive while this body executes.
    removeAllTextures();
}

bool COpenGLESDriver::initDriver(const core::dimension2d<s32>& screenSize, bool, bool stencilBuffer)
{
    return genericDriverInit(screenSize, stencilBuffer);
}

ITexture* COpenGLESDriver::createDeviceDependentTexture(IImage* surface, const c8* name)
{
    return new (EMH_DEFAULT) COpenGLESTexture(surface, name, this);
}

ITexture* COpenGLESDriver::createDeviceDependentNativeTextureFromFile(io::IReadFile* file, const c8* name, bool)
{
    return COpenGLESTexture::createFromNativeFile(file, name, this);
}

ITexture* COpenGLESDriver::createDeviceDependentRTTexture(const core::dimension2d<s32>& size, const c8* name, bool,
                                                          bool)
{
    // Both bool parameters are ignored: each render target gets the same fixed flags and no depth
    // texture.
    return new (EMH_DEFAULT) COpenGLESTexture(size, name, this, false, true, false);
}

bool COpenGLESDriver::swapGLBuffers()
{
    glFlush();
    // Blocks until GL has carried out all earlier commands, so the swap shows a finished frame.
    // The SDL call returns nothing, hence the constant true.
    glFinish();
    SDL_GL_SwapBuffers();
    return true;
}

// The position in the list is the material type: drawStencilShadowVolume indexes MaterialRenderers
// with it. The calls must therefore follow the order of the enum, and one left out would move
// every later type to the wrong renderer.
void COpenGLESDriver::createMaterialRenderers()
{
    addAndDropMaterialRenderer(new (EMH_DEFAULT) CCommonGLMaterialRenderer_SOLID(this));
    addAndDropMaterialRenderer(new (EMH_DEFAULT) CCommonGLMaterialRenderer_SOLID_2_LAYER(this));
    addAndDropMaterialRenderer(new (EMH_DEFAULT) CCommonGLMaterialRenderer_SOLID_2_LAYER_DECAL(this));

    // One light-map renderer serves all seven light-map types.
    IMaterialRenderer* lightmap = new (EMH_DEFAULT) CCommonGLMaterialRenderer_LIGHTMAP(this);
    for (s32 type = EMT_LIGHTMAP; type <= EMT_LIGHTMAP_LIGHTING_M4; ++type)
        addMaterialRenderer(lightmap);
    // The reference from new is given up once, after the loop, and not once per slot filled.
    lightmap->drop();

    addAndDropMaterialRenderer(new (EMH_DEFAULT) CCommonGLMaterialRenderer_DETAIL_MAP(this));
    addAndDropMaterialRenderer(new (EMH_DEFAULT) CCommonGLMaterialRenderer_SPHERE_MAP(this));
    addAndDropMaterialRenderer(new (EMH_DEFAULT) CCommonGLMaterialRenderer_REFLECTION_2_LAYER(this));
    addAndDropMaterialRenderer(new (EMH_DEFAULT) CCommonGLMaterialRenderer_TRANSPARENT_ADD_COLOR(this));
    addAndDropMaterialRenderer(new (EMH_DEFAULT) CCommonGLMaterialRenderer_TRANSPARENT_ALPHA_CHANNEL(this));
    addAndDropMaterialRenderer(new (EMH_DEFAULT) CCommonGLMaterialRenderer_TRANSPARENT_ALPHA_CHANNEL_REF(this));
    addAndDropMaterialRenderer(new (EMH_DEFAULT) CCommonGLMaterialRenderer_TRANSPARENT_VERTEX_ALPHA(this));
    addAndDropMaterialRenderer(new (EMH_DEFAULT) CCommonGLMaterialRenderer_TRANSPARENT_REFLECTION_2_LAYER(this));

    // Normal and parallax maps: one renderer that says it cannot draw them.
    IMaterialRenderer* unsupported = new (EMH_DEFAULT) CCommonGLMaterialRenderer_UNSUPPORTED(this);
    // Unsupported types still need their slots, or the two renderers added below would land on
    // normal map types.
    for (s32 type = EMT_NORMAL_MAP_SOLID; type <= EMT_PARALLAX_MAP_TRANSPARENT_VERTEX_ALPHA; ++type)
        addMaterialRenderer(unsupported);
    unsupported->drop();

    addAndDropMaterialRenderer(new (EMH_DEFAULT) CCommonGLMaterialRenderer_ONETEXTURE_BLEND(this));
    addAndDropMaterialRenderer(new (EMH_DEFAULT) CCommonGLMaterialRenderer_TRANSPARENT_TEXTURE_VERTEX_ALPHA(this));
}

// count is in vertices, three to a triangle, so 6 draws two triangles. The array is read during
// the draw calls and has to stay valid until the method returns.
void COpenGLESDriver::drawStencilShadowVolume(const core::vector3df* triangles, s32 count, bool zfail)
{
    if (!StencilBuffer || !triangles || count <= 0)
        return;

    if (CurrentRenderMode == ERM_3D) {
        // The cast turns a negative type into a large number, so the one size check covers both
        // ends of the range.
        const u32 type = static_cast<u32>(LastMaterial.MaterialType);
        if (type < MaterialRenderers.size())
            MaterialRenderers[type].Renderer->onUnsetMaterial();
        ResetRenderStates = true;
    }

    SSavedGLState s;
    s.Lighting = glIsEnabled(GL_LIGHTING);
    s.Fog = glIsEnabled(GL_FOG);
    s.StencilTest = glIsEnabled(GL_STENCIL_TEST);
    s.CullFace = glIsEnabled(GL_CULL_FACE);
    saveDepthAndStencil(s);
    glGetIntegerv(GL_CULL_FACE_MODE, &s.CullFaceMode);

    glDisable(GL_LIGHTING);
    glDisable(GL_FOG);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glEnable(GL_STENCIL_TEST);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the volume back by the smallest depth step, whatever its slope. A face lying exactly
    // on a surface then fails the GL_LEQUAL test instead of flickering between pass and fail.
    glPolygonOffset(0.f, 1.f);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, sizeof(core::vector3df), triangles);
    glStencilMask(~0u);
    // Lets every fragment through to the depth test, so the depth result alone decides which
    // stencil operation runs.
    glStencilFunc(GL_ALWAYS, 0, ~0u);
    glEnable(GL_CULL_FACE);

    // Counts where the depth test fails: back faces add one, then front faces take one off. A
    // surface inside the volume hides only the back face and ends at 1; one in front of the whole
    // volume hides both and ends at 1 - 1 = 0. Adding comes first because GL_DECR stops at 0, so
    // the reverse order would leave 1 in the second case.
    if (zfail) {
        glStencilOp(GL_KEEP, GL_INCR, GL_KEEP);
        glCullFace(GL_FRONT);
        glDrawArrays(GL_TRIANGLES, 0, count);
        glStencilOp(GL_KEEP, GL_DECR, GL_KEEP);
        glCullFace(GL_BACK);
        glDrawArrays(GL_TRIANGLES, 0, count);
    } else {
        // Counts where the depth test passes: front faces add, back faces subtract. A surface
        // inside the volume has only the front face before it and ends at 1; one behind the whole
        // volume ends at 0.
        glCullFace(GL_BACK);
        glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
        glDrawArrays(GL_TRIANGLES, 0, count);
        glCullFace(GL_FRONT);
        glStencilOp(GL_KEEP, GL_KEEP, GL_DECR);
        glDrawArrays(GL_TRIANGLES, 0, count);
    }
    ++DrawCalls;

    restoreEnable(GL_LIGHTING, s.Lighting);
    restoreEnable(GL_FOG, s.Fog);
    restoreEnable(GL_STENCIL_TEST, s.StencilTest);
    restoreEnable(GL_CULL_FACE, s.CullFace);
    restoreDepthAndStencil(s);
    glCullFace(static_cast<GLenum>(s.CullFaceMode));
}

void COpenGLESDriver::drawStencilShadow(bool clearStencilBuffer, SColor leftUpEdge, SColor rightUpEdge,
                                        SColor leftDownEdge, SColor rightDownEdge)
{
    if (!StencilBuffer)
        return;

    disableTextures(0);

    SSavedGLState s;
    s.Lighting = glIsEnabled(GL_LIGHTING);
    s.Fog = glIsEnabled(GL_FOG);
    s.StencilTest = glIsEnabled(GL_STENCIL_TEST);
    s.Blend = glIsEnabled(GL_BLEND);
    saveDepthAndStencil(s);
    glGetIntegerv(GL_SHADE_MODEL, &s.ShadeModel);
    glGetIntegerv(GL_FRONT_FACE, &s.FrontFace);
    glGetIntegerv(GL_BLEND_SRC, &s.BlendSrc);
    glGetIntegerv(GL_BLEND_DST, &s.BlendDst);

    glDisable(GL_LIGHTING);
    glDisable(GL_FOG);
    glDepthMask(GL_FALSE);
    glShadeModel(GL_FLAT);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glEnable(GL_BLEND);
    // Corner alpha sets the strength of the shadow: black at alpha 128 leaves about half of the
    // scene colour.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_STENCIL_TEST);
    // Passes where the stencil differs from 0, so a count of 1 is painted and a count of 0 is left
    // alone. The GL_KEEP operations below preserve the counts while the quad is drawn.
    glStencilFunc(GL_NOTEQUAL, 0, ~0u);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    ++DrawCalls;

    // Push and pop act on the current matrix mode, so nothing between them may switch it.
    glPushMatrix();
    glLoadIdentity();

    const GLfloat vertices[12] = {-1.1f, 1.1f, 0.9f, -1.1f, -1.1f, 0.9f, 1.1f, 1.1f, 0.9f, 1.1f, -1.1f, 0.9f};
    // Reordered from the parameters to match the vertices: the strip goes left up, left down,
    // right up, right down.
    const SColor corners[4] = {leftUpEdge, leftDownEdge, rightUpEdge, rightDownEdge};
    GLubyte colors[16];
    for (u32 i = 0; i < 4; ++i) {
        // GL reads the four bytes as red, green, blue, alpha; corner 2 fills bytes 8 to 11.
        colors[i * 4 + 0] = static_cast<GLubyte>(corners[i].getRed());
        colors[i * 4 + 1] = static_cast<GLubyte>(corners[i].getGreen());
        colors[i * 4 + 2] = static_cast<GLubyte>(corners[i].getBlue());
        colors[i * 4 + 3] = static_cast<GLubyte>(corners[i].getAlpha());
    }
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, vertices);
    glColorPointer(4, GL_UNSIGNED_BYTE, 0, colors);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    // The colour array stays on; the next draw that has no colours turns it
    // off, since its pointer is gone with this function.
    EnabledClientArrays |= 4;

    // Has to follow the draw, which uses the counts as its mask. Without the clear they stay and
    // add to the next volumes.
    if (clearStencilBuffer)
        glClear(GL_STENCIL_BUFFER_BIT);
    glPopMatrix();

    restoreEnable(GL_LIGHTING, s.Lighting);
    restoreEnable(GL_FOG, s.Fog);
    restoreEnable(GL_STENCIL_TEST, s.StencilTest);
    restoreEnable(GL_BLEND, s.Blend);
    restoreDepthAndStencil(s);
    glShadeModel(static_cast<GLenum>(s.ShadeModel));
    glFrontFace(static_cast<GLenum>(s.FrontFace));
    glBlendFunc(static_cast<GLenum>(s.BlendSrc), static_cast<GLenum>(s.BlendDst));
}

IVideoDriver* createOpenGLDriver(const SVideruroCreationParameters& params, io::IFileSystem* io,
                                 CVdrDeviceIPhoneOS* device)
{
    COpenGLESDriver* driver = new (EMH_DEFAULT) COpenGLESDriver(params, io, device);
    if (!driver->initDriver(params.WindowSize, params.Vsync, params.Stencilbuffer)) {
        // Gives up the only reference, so a driver that failed to initialise is destroyed here.
        driver->drop();
        return nullptr;
    }
    return driver;
}

} // namespace video
} // namespace vdr
