/*
 * Drives the fixed-function OpenGL ES pipeline: materials, textures, lights, fog and clip planes
 * become GL calls, and many calls that would repeat GL's present state are left out. setMaterial
 * keeps the pending material in the dynamic batch and, with batching on, first flushes what was
 * collected under a different one. setRenderStates3DMode later hands that material to its material
 * renderer and remembers it in LastMaterial. ShadowState mirrors part of GL's state, so a GL call
 * that bypasses the caching functions makes the mirror wrong. genericDriverInit has to run before
 * drawing, because it creates the batch and the material renderers.
 */
#include "CCommonGLDriver.h"

#include <GLES/gl.h>

#include "CBatchBuffer.h"
#include "CCommonGLTexture.h"
#include "os.h"

namespace vdr
{
namespace video
{

namespace
{

//! A colour as GL takes it: four floats, each channel / 255.
struct SGLColor
{
    // Red comes first and alpha last, the order GL reads. The colour 0xff333333 gives 51 / 255 =
    // 0.2 for red, green and blue and 1 for alpha.
    explicit SGLColor(SColor c)
    {
        const f32 inv = 1.f / 255.f;
        v[0] = c.getRed() * inv;
        v[1] = c.getGreen() * inv;
        v[2] = c.getBlue() * inv;
        v[3] = c.getAlpha() * inv;
    }
    GLfloat v[4];
};

void sendMaterialColor(GLenum pname, SColor c)
{
    const SGLColor gl(c);
    glMaterialfv(GL_FRONT_AND_BACK, pname, gl.v);
}

void enableGL(GLenum cap, bool on)
{
    if (on)
        glEnable(cap);
    else
        glDisable(cap);
}

//! The materials differ for the dynamic batch: what the batch stores per
//! material. The diffuse colour counts only when it cannot come from the
//! vertices; texture matrices do not count (the batch bakes them in).
bool differsForBatch(const SMaterial& m, const SMaterial& batch)
{
    // Both sort keys are brought up to date first, since the comparison below reads them and a
    // stale key would give a wrong answer.
    m.refreshSortKey();
    batch.refreshSortKey();
    if (m.SortKey != batch.SortKey || m.MaterialType != batch.MaterialType || m.AmbientColor != batch.AmbientColor ||
        m.EmissiveColor != batch.EmissiveColor || m.SpecularColor != batch.SpecularColor ||
        m.Shininess != batch.Shininess || m.Thickness != batch.Thickness || m.Flags != batch.Flags ||
        m.ZBufferFunc != batch.ZBufferFunc)
        return true;
    // The flags are known to be equal here, so testing the flag of one material speaks for both.
    if (!(m.Flags & EMF_DIFFUSE_BATCHABLE) && m.DiffuseColor != batch.DiffuseColor)
        return true;
    if (m.Param1 != batch.Param1 || m.Param2 != batch.Param2 || m.Param3 != batch.Param3 || m.Param4 != batch.Param4)
        return true;
    // Textures are compared by pointer: two texture objects with the same image still split the
    // batch.
    for (u32 i = 0; i < MATERIAL_MAX_TEXTURES; ++i)
        if (m.TextureLayer[i].Texture != batch.TextureLayer[i].Texture)
            return true;
    return false;
}

//! The transparent material types whose depth writes option 64 controls.
bool isTransparentType(s32 type)
{
    return type == EMT_TRANSPARENT_ADD_COLOR || type == EMT_TRANSPARENT_ALPHA_CHANNEL ||
           type == EMT_TRANSPARENT_VERTEX_ALPHA || type == EMT_TRANSPARENT_REFLECTION_2_LAYER ||
           type == EMT_TRANSPARENT_TEXTURE_VERTEX_ALPHA;
}

} // namespace

const u32 CCommonGLDriver::MaterialColorParamMap[4] = {GL_AMBIENT, GL_DIFFUSE, GL_SPECULAR, GL_EMISSION};
// Indexed by the low three bits of a material's ZBufferFunc, so it needs exactly eight entries in
// this order; index 3, for example, is GL_LEQUAL.
const u32 CCommonGLDriver::ZBufferFuncMap[8] = {GL_NEVER,   GL_LESS,     GL_EQUAL,  GL_LEQUAL,
                                                GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};

// These are GL's own initial values for a texture unit. setTexEnv leaves out a call whose value
// equals the recorded one, so a start value that differed from GL's would suppress a call that is
// needed.
CCommonGLDriver::SShadowState::STexEnv::STexEnv()
    : Mode(GL_MODULATE), CombineRGB(GL_MODULATE), CombineAlpha(GL_MODULATE), Src0RGB(GL_TEXTURE), Src0Alpha(GL_TEXTURE),
      Operand0RGB(GL_SRC_COLOR), Operand0Alpha(GL_SRC_ALPHA), Src1RGB(GL_PREVIOUS), Src1Alpha(GL_PREVIOUS),
      Operand1RGB(GL_SRC_COLOR), Operand1Alpha(GL_SRC_ALPHA), Src2RGB(GL_CONSTANT), Src2Alpha(GL_CONSTANT),
      Operand2RGB(GL_SRC_ALPHA), Operand2Alpha(GL_SRC_ALPHA), RGBScale(1.f), AlphaScale(1.f)
{}

// GL's initial material colours in 8 bits: ambient 0.2 is 51 / 255 (0x33), diffuse 0.8 is 204 /
// 255 (0xcc), specular and emission are opaque black. They have to match GL, because
// setBasicRenderStates sends only what differs from them.
CCommonGLDriver::SShadowState::SMaterial::SMaterial()
    : AmbientColor(0xff333333), DiffuseColor(0xffcccccc), SpecularColor(0xff000000), EmissiveColor(0xff000000),
      Shininess(0.f)
{}

// Zero for both buffers means none bound, as in a fresh context. The 2D and texture switches start
// as unknown instead, so the first request for each reaches GL whatever its state is.
CCommonGLDriver::SShadowState::SShadowState()
    : ArrayBuffer(0), ElementArrayBuffer(0), ColorMaterial(false), Blend2D(SWITCH_UNKNOWN), AlphaTest2D(SWITCH_UNKNOWN)
{
    for (s8& t : Texture2D)
        t = SWITCH_UNKNOWN;
}

// Switches a GL capability only if the cached state differs. SWITCH_UNKNOWN equals neither wanted
// value, so it forces the call. For GL_TEXTURE_2D the switch belongs to the active texture unit,
// so the caller selects that unit first.
void CCommonGLDriver::setSwitch(s8& cached, u32 cap, bool on)
{
    const s8 wanted = on ? SShadowState::SWITCH_ON : SShadowState::SWITCH_OFF;
    if (cached == wanted)
        return;
    enableGL(cap, on);
    cached = wanted;
}

// Needed wherever code outside setSwitch may have changed blending or alpha testing. Without it,
// setRenderStates2DMode could trust an old record and skip a switch that GL needs.
void CCommonGLDriver::forget2DSwitches()
{
    ShadowState.Blend2D = SShadowState::SWITCH_UNKNOWN;
    ShadowState.AlphaTest2D = SShadowState::SWITCH_UNKNOWN;
}

// ERM_NONE together with ResetRenderStates makes the first setRenderStates3DMode load the matrices
// and send the complete material state. DynamicBatch stays null until genericDriverInit, and until
// then setMaterial does nothing.
CCommonGLDriver::CCommonGLDriver(const SVideruroCreationParameters& params, io::IFileSystem* io,
                                 CVdrDeviceIPhoneOS* device)
    : CNullDriver(io, params.WindowSize), CurrentRenderMode(ERM_NONE), OrthoOrientation(EOO_270), Orientation3D(EOO_0),
      ResetRenderStates(true), ExtraFlag(params.ExtraFlag), DynamicBatch(nullptr), MaxBatchSegmentSize(16),
      CurrentSegmentLimit(0), EnabledClientArrays(0), CompileData(nullptr), CompileKey(0),
      DynamicBatchVertexBytes(8192), DynamicBatchIndexBytes(1024), DynamicBatchFromScratch(false), LastEnabledLight(-1),
      RenderTargetTexture(nullptr), CurrentRendertargetSize(0, 0), TextureFlipMatrix(core::matrix4::EM4CONST_NOTHING),
      SoftTexGenUnits(0), ColorFormat(ECF_R8G8B8), Device(device)
{
    for (u32 i = 0; i < 4; ++i) {
        CurrentTexture[i] = nullptr;
        SoftTexGenModes[i] = ESTG_NONE;
    }
    // With GL's column order, elements 5 and 9 give t' = r - t. For a third coordinate r of 1 this
    // mirrors the texture vertically: t = 0.25 becomes 0.75, while s is unchanged.
    TextureFlipMatrix[0] = 1.f;
    TextureFlipMatrix[5] = -1.f;
    TextureFlipMatrix[9] = 1.f;
    TextureFlipMatrix[10] = 1.f;
    TextureFlipMatrix[15] = 1.f;
}

CCommonGLDriver::~CCommonGLDriver()
{
    // The links' GL buffer objects go while the context still lives; the
    // base would only destroy the links.
    removeAllHardwareBuffers();
    // The batch is reference counted, so drop gives up this driver's share. The pointer is then
    // cleared, which makes getCurrentMaterial fall back to LastMaterial.
    if (DynamicBatch)
        DynamicBatch->drop();
    DynamicBatch = nullptr;
    deleteMaterialRenders();
}

// Brings a current GL context to the state the driver assumes. The order matters: extensions come
// first, then the batch and the material renderers, and only then setRenderStates3DMode, which
// uses both of them.
bool CCommonGLDriver::genericDriverInit(const core::dimension2d<s32>& screenSize, bool stencilBuffer)
{
    // glGetString returns null when no context is current or the call fails; the name is then
    // empty.
    const c8* version = reinterpret_cast<const c8*>(glGetString(GL_VERSION));
    Name = core::stringw(version ? version : "");
    printVersion();

    const c8* renderer = reinterpret_cast<const c8*>(glGetString(GL_RENDERER));
    const c8* vendor = reinterpret_cast<const c8*>(glGetString(GL_VENDOR));
    if (renderer && vendor) {
        os::Printer::log(renderer, vendor, ELL_INFORMATION);
        VendorName = vendor;
    }

    for (u32 i = 0; i < 4; ++i)
        CurrentTexture[i] = nullptr;

    initExtensions(stencilBuffer);

    glViewport(0, 0, screenSize.Width, screenSize.Height);
    setAmbientLight(SColorf(0.f, 0.f, 0.f, 0.f));
    glClearDepthf(1.0f);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CCW);

    // Cleared before filling, so a repeated init does not add a second set. The size reached here
    // is the limit that setClipPlane and enableClipPlane check an index against.
    UserClipPlanes.clear();
    UserClipPlaneEnabled.clear();
    for (s32 i = 0; i < MaxUserClipPlanes; ++i) {
        UserClipPlanes.push_back(core::plane3df());
        UserClipPlaneEnabled.push_back(false);
    }

    // A batch that already exists is kept, so a second init neither leaks it nor invalidates
    // pointers to it.
    if (!DynamicBatch)
        DynamicBatch = new (EMH_DEFAULT) scene::CBatchBuffer(this);
    MaxBatchSegmentSize = 16;
    CurrentSegmentLimit = 16;
    DynamicBatchVertexBytes = 8192;
    DynamicBatchIndexBytes = 1024;

    createMaterialRenderers();

    glDisable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    setRenderStates3DMode();

    glAlphaFunc(GL_GREATER, 0.f);
    // Passes the fog values the driver already holds, so that GL starts out with the same fog as
    // the members describe.
    setFog(FogColor, LinearFog, FogStart, FogEnd, FogDensity, PixelFog, RangeFog);

    SoftTexGenUnits = 0;
    for (u32 i = 0; i < 4; ++i)
        SoftTexGenModes[i] = ESTG_NONE;

    glEnableClientState(GL_VERTEX_ARRAY);
    EnabledClientArrays = DynamicBatch->getVertexAttributeMask();
    glMatrixMode(GL_MODELVIEW);

    QuadBuffer.Driver = this;
    return true;
}

// The batch's material is the pending one, which may not have reached GL yet; LastMaterial is the
// one last handed to a material renderer. The cast selects the const overload of getMaterial.
const SMaterial& CCommonGLDriver::getCurrentMaterial() const
{
    return DynamicBatch ? static_cast<const scene::IMeshBuffer*>(DynamicBatch)->getMaterial() : LastMaterial;
}

// ---------------------------------------------------------------------------
// Materials

void CCommonGLDriver::setMaterial(const SMaterial& material)
{
    if (!DynamicBatch)
        return;
    // A reference into the batch: the assignment below changes the batch's own material. That is
    // why the flush must come first, or vertices already collected would be drawn with the new
    // material.
    SMaterial& current = DynamicBatch->getMaterial();
    if ((DriverOptions & EDO_DYNAMIC_BATCHING) && differsForBatch(material, current))
        flush();

    current = material;

    // The material decides which vertex attributes the batch stores. The layout is changed only
    // when the mask really differs.
    const u32 mask = scene::CBatchBuffer::computeVertexAttributeMask(this, material);
    if (mask != DynamicBatch->getVertexAttributeMask())
        DynamicBatch->commitMaterialChanges(mask);

    // The limit is the smaller of the two: with a MaxBatchSegmentSize of 16, a batch capacity of 8
    // gives 8 and a capacity of 100 gives 16.
    const u32 capacity = DynamicBatch->getVertexCapacity();
    CurrentSegmentLimit = MaxBatchSegmentSize < capacity ? MaxBatchSegmentSize : capacity;

    for (u32 i = 0; i < MATERIAL_MAX_TEXTURES; ++i) {
        // Texture coordinate sets start at bit 16 of the mask: layer 0 tests 16, layer 1 tests 32.
        // Layers whose coordinates the batch does not store keep their matrix.
        if (!(DynamicBatch->getVertexAttributeMask() & (16u << i)))
            continue;
        const E_TRANSFORMATION_STATE state = static_cast<E_TRANSFORMATION_STATE>(ETS_TEXTURE_0 + i);
        // A layer without its own matrix must not inherit the one from an earlier material, so
        // identity is set unless it is already there. For a render target layer, setTransform is
        // called even then.
        if (material.TextureLayer[i].hasTextureMatrix())
            setTransform(state, *material.TextureLayer[i].TextureMatrix);
        else if (!Matrices[state].hasIdentityFlag())
            setTransform(state, core::IdentityMatrix);
        else if (isRenderTargetLayer(material, i))
            setTransform(state, core::IdentityMatrix);
    }
}

bool CCommonGLDriver::isRenderTargetLayer(const SMaterial& material, u32 layer)
{
    const ITexture* t = material.getTexture(layer);
    return t && (t->getFlags() & ETF_RENDER_TARGET);
}

// Brings GL to the pending material for 3D drawing. Matrices and blending are set up only on
// entering the 3D mode, the material only when it changed or a reset is due, but the renderer's
// onRender runs on every call.
void CCommonGLDriver::setRenderStates3DMode()
{
    // The material renderers set blending and alpha testing themselves.
    forget2DSwitches();
    if (CurrentRenderMode != ERM_3D) {
        glDisable(GL_BLEND);
        // This blend function expects colours already multiplied by their alpha: the source is
        // added in full and the target is weakened by 1 - alpha.
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glMatrixMode(GL_PROJECTION);
        // Works on a copy, so the sign change of element 12 goes to GL only and Matrices keeps the
        // projection as it was set.
        core::matrix4 projection(Matrices[ETS_PROJECTION]);
        projection[12] = -projection[12];
        glLoadMatrixf(projection.pointer());
        glMatrixMode(GL_MODELVIEW);
        glLoadMatrixf((Matrices[ETS_VIEW] * Matrices[ETS_WORLD]).pointer());
        // Other modes may have left different state behind, so the comparison with LastMaterial
        // proves nothing here and everything is sent again.
        ResetRenderStates = true;
    }

    const SMaterial& current = getCurrentMaterial();
    if (ResetRenderStates || current != LastMaterial) {
        // The cast to unsigned lets one comparison catch both ends: a type of -1 becomes
        // 4294967295 and fails the size test, so no renderer is called for it.
        const u32 lastType = static_cast<u32>(LastMaterial.MaterialType);
        const u32 type = static_cast<u32>(current.MaterialType);
        // The old renderer cleans up before the new one sets its state; the other way round, the
        // clean-up could undo the new settings. It is skipped when only the parameters of the same
        // type changed.
        if (current.MaterialType != LastMaterial.MaterialType && lastType < MaterialRenderers.size())
            MaterialRenderers[lastType].Renderer->onUnsetMaterial();
        if (type < MaterialRenderers.size())
            MaterialRenderers[type].Renderer->onSetMaterial(current, LastMaterial, ResetRenderStates, this);
        // Stored only after onSetMaterial, which needs the previous material to find out what
        // changed.
        LastMaterial = current;
        ResetRenderStates = false;
    }

    // Read again because LastMaterial may have been replaced just above.
    const u32 lastType = static_cast<u32>(LastMaterial.MaterialType);
    if (lastType < MaterialRenderers.size())
        MaterialRenderers[lastType].Renderer->onRender(this, EVT_STANDARD);
    CurrentRenderMode = ERM_3D;
}

// Sends the state shared by the material types. Colours are compared with ShadowState, flags and
// the other values with lastMaterial. The reason is that colours are skipped while lighting is
// off, so lastMaterial can hold colours that GL never received.
void CCommonGLDriver::setBasicRenderStates(const SMaterial& material, const SMaterial& lastMaterial,
                                           bool resetAllRenderstates)
{
    const bool reset = resetAllRenderstates;
    SShadowState::SMaterial& cache = ShadowState.Material;

    if (reset || (material.Flags & EMF_LIGHTING)) {
        if (material.AmbientColor != cache.AmbientColor) {
            sendMaterialColor(GL_AMBIENT, material.AmbientColor);
            cache.AmbientColor = material.AmbientColor;
        }
        if (material.Flags & EMF_DIFFUSE_BATCHABLE) {
            // With colour material on, GL takes ambient and diffuse from the vertex colour instead
            // of the values set by glMaterial.
            if (!ShadowState.ColorMaterial) {
                glEnable(GL_COLOR_MATERIAL);
                ShadowState.ColorMaterial = true;
            }
            // GL takes the diffuse colour from the vertices from now on.
            cache.DiffuseColor = material.DiffuseColor;
        } else {
            if (material.DiffuseColor != cache.DiffuseColor) {
                sendMaterialColor(GL_DIFFUSE, material.DiffuseColor);
                cache.DiffuseColor = material.DiffuseColor;
            }
            if (ShadowState.ColorMaterial) {
                // Colour material overwrote GL's ambient and diffuse colours.
                glDisable(GL_COLOR_MATERIAL);
                // Sent only after the switch-off, because values given while colour material is on
                // do not last. The cache holds the wanted colours, including a diffuse colour
                // stored a few lines above.
                sendMaterialColor(GL_AMBIENT, cache.AmbientColor);
                sendMaterialColor(GL_DIFFUSE, cache.DiffuseColor);
                ShadowState.ColorMaterial = false;
            }
        }
        if (material.Shininess != 0.f) {
            if (material.SpecularColor != cache.SpecularColor) {
                sendMaterialColor(GL_SPECULAR, material.SpecularColor);
                cache.SpecularColor = material.SpecularColor;
            }
            if (material.Shininess != cache.Shininess) {
                glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, material.Shininess);
                cache.Shininess = material.Shininess;
            }
        }
        if (material.EmissiveColor != cache.EmissiveColor) {
            sendMaterialColor(GL_EMISSION, material.EmissiveColor);
            cache.EmissiveColor = material.EmissiveColor;
        }
    }

    const u32 flags = material.Flags;
    // XOR leaves the bits that differ: flags 5 after flags 4 give 1, so only that one state is
    // touched. A reset sets all bits and thereby sends every flag state.
    const u32 changed = reset ? 0xFFFFFFFFu : (flags ^ lastMaterial.Flags);

    if (changed & EMF_GOURAUD_SHADING)
        glShadeModel((flags & EMF_GOURAUD_SHADING) ? GL_SMOOTH : GL_FLAT);
    if (changed & EMF_LIGHTING)
        enableGL(GL_LIGHTING, (flags & EMF_LIGHTING) != 0);
    if (changed & EMF_ZBUFFER)
        enableGL(GL_DEPTH_TEST, (flags & EMF_ZBUFFER) != 0);
    // The mask keeps the index inside the eight entries of ZBufferFuncMap; a value of 11 would
    // select entry 3.
    if (reset || (material.ZBufferFunc & 7) != (lastMaterial.ZBufferFunc & 7))
        glDepthFunc(ZBufferFuncMap[material.ZBufferFunc & 7]);

    // Set on every call without a comparison, because the result depends not only on the flags but
    // also on the material type and on a driver option that can change between two materials.
    if ((flags & EMF_ZWRITE_ENABLE) &&
        ((DriverOptions & EDO_ALLOW_ZWRITE_ON_TRANSPARENT) || !isTransparentType(material.MaterialType)))
        glDepthMask(GL_TRUE);
    else
        glDepthMask(GL_FALSE);

    // Both culling flags share one GL capability and one face setting, so a change of either means
    // evaluating both again.
    if (changed & (EMF_BACK_FACE_CULLING | EMF_FRONT_FACE_CULLING)) {
        const bool back = (flags & EMF_BACK_FACE_CULLING) != 0;
        const bool front = (flags & EMF_FRONT_FACE_CULLING) != 0;
        if (back || front) {
            glCullFace(back && front ? GL_FRONT_AND_BACK : (back ? GL_BACK : GL_FRONT));
            glEnable(GL_CULL_FACE);
        } else {
            glDisable(GL_CULL_FACE);
        }
    }

    if (changed & EMF_FOG_ENABLE)
        enableGL(GL_FOG, (flags & EMF_FOG_ENABLE) != 0);
    if (changed & EMF_NORMALIZE_NORMALS)
        enableGL(GL_NORMALIZE, (flags & EMF_NORMALIZE_NORMALS) != 0);
    if (reset || material.Thickness != lastMaterial.Thickness) {
        glPointSize(material.Thickness);
        glLineWidth(material.Thickness);
    }

    // Leaves unit 0 active, so texture environment calls that follow without selecting a unit go
    // there.
    extGlActiveTexture(GL_TEXTURE0);
}

// Sets up blending and the texture environment for 2D drawing. alpha stands for transparency from
// the vertex colour, alphaChannel for transparency from the texture. The environment calls affect
// the unit that is active on entry.
void CCommonGLDriver::setRenderStates2DMode(bool alpha, bool texture, bool alphaChannel)
{
    // Within a 2D pass the switches are answered by the cache: consecutive
    // batches mostly share them.
    if (alphaChannel || alpha) {
        setSwitch(ShadowState.Blend2D, GL_BLEND, true);
        setSwitch(ShadowState.AlphaTest2D, GL_ALPHA_TEST, true);
        // Fragments with an alpha of exactly 0 are dropped; they would add nothing visible.
        glAlphaFunc(GL_GREATER, 0.f);
    } else {
        setSwitch(ShadowState.Blend2D, GL_BLEND, false);
        setSwitch(ShadowState.AlphaTest2D, GL_ALPHA_TEST, false);
    }

    if (!texture)
        return;
    // If both sources count, modulating multiplies them: a vertex alpha of 0.5 and a texture alpha
    // of 0.5 give 0.25. If neither counts, blending is off and the resulting alpha does not
    // matter.
    if (alphaChannel == alpha) {
        setTexEnv(GL_TEXTURE_ENV_MODE, GL_MODULATE);
        return;
    }
    setTexEnv(GL_TEXTURE_ENV_MODE, GL_COMBINE);
    // Exactly one alpha source counts here, so it replaces the other instead of being multiplied
    // by it. The colour is still texture times vertex colour.
    setTexEnv(GL_COMBINE_ALPHA, GL_REPLACE);
    setTexEnv(GL_SRC0_ALPHA, alphaChannel ? GL_TEXTURE : GL_PRIMARY_COLOR);
    setTexEnv(GL_COMBINE_RGB, GL_MODULATE);
    setTexEnv(GL_SRC0_RGB, GL_TEXTURE);
    setTexEnv(GL_SRC1_RGB, GL_PRIMARY_COLOR);
}

// ---------------------------------------------------------------------------
// Texture units and the texture environment

bool CCommonGLDriver::setTexture(u32 stage, const ITexture* texture)
{
    if (stage >= static_cast<u32>(MaxTextureUnits))
        return false;

    // The pointer comparison saves the rebind. Parameters changed since the last use still have to
    // reach GL, or the texture would keep its old filtering or wrapping.
    if (texture == CurrentTexture[stage]) {
        if (texture && texture->hasPendingChanges() && texture->getDriverType() == EDT_OGLES) {
            // The parameters go to the texture bound on the active unit.
            extGlActiveTexture(GL_TEXTURE0 + stage);
            const_cast<CCommonGLTexture*>(static_cast<const CCommonGLTexture*>(texture))->updateParameters();
        }
        return true;
    }

    // The unit is selected before anything else, since the switch, the bind and the parameter
    // update below all act on the active unit.
    extGlActiveTexture(GL_TEXTURE0 + stage);
    CurrentTexture[stage] = texture;
    // GL_TEXTURE_2D of the unit goes through the cache: only this function
    // switches it (texture uploads restore what they change).
    s8& enabled = ShadowState.Texture2D[stage];
    if (!texture) {
        setSwitch(enabled, GL_TEXTURE_2D, false);
        return true;
    }
    if (texture->getDriverType() != EDT_OGLES) {
        // The slot is emptied again, so the same foreign texture is not taken for bound, and
        // reported as a success, on the next call.
        CurrentTexture[stage] = nullptr;
        setSwitch(enabled, GL_TEXTURE_2D, false);
        os::Printer::log("Fatal Error: Tried to set a texture not owned by this driver.", ELL_ERROR);
        return false;
    }

    ++TextureBindings;
    CCommonGLTexture* glTexture = const_cast<CCommonGLTexture*>(static_cast<const CCommonGLTexture*>(texture));
    setSwitch(enabled, GL_TEXTURE_2D, true);
    glBindTexture(GL_TEXTURE_2D, glTexture->getOpenGLTextureName());
    if (glTexture->hasPendingChanges())
        glTexture->updateParameters();
    return true;
}

void CCommonGLDriver::removeTexture(ITexture* texture)
{
    // Clears the slots before the base class releases the texture. Otherwise a new texture created
    // at the same address would look already bound to setTexture, which would then skip the bind.
    for (u32 i = 0; i < 4; ++i)
        if (CurrentTexture[i] == texture)
            CurrentTexture[i] = nullptr;
    CNullDriver::removeTexture(texture);
}

void CCommonGLDriver::removeAllTextures()
{
    // Same reason as in removeTexture: stale pointers must not match textures created later.
    for (u32 i = 0; i < 4; ++i)
        CurrentTexture[i] = nullptr;
    CNullDriver::removeAllTextures();
}

bool CCommonGLDriver::disableTextures(u32 fromStage)
{
    bool result = true;
    // The assignment with &= has no short circuit, so every remaining unit is visited even after a
    // failure. A fromStage at or beyond MaxTextureUnits does nothing and returns true.
    for (u32 i = fromStage; i < static_cast<u32>(MaxTextureUnits); ++i)
        result &= setTexture(i, nullptr);
    return result;
}

bool CCommonGLDriver::testGLError()
{
    return false;
}

const CCommonGLDriver::SShadowState::STexEnv& CCommonGLDriver::getActiveTexEnv() const
{
    // GL_TEXTURE2 gives unit 2. The subtraction is unsigned, so a value below GL_TEXTURE0 wraps to
    // a large number and also ends up at the record of unit 0.
    u32 unit = ExtensionShadowState.ActiveTexture - GL_TEXTURE0;
    if (unit > 3)
        unit = 0;
    return ShadowState.TexEnv[unit];
}

void CCommonGLDriver::setTexEnv(u32 pname, s32 value)
{
    SShadowState::STexEnv& env = const_cast<SShadowState::STexEnv&>(getActiveTexEnv());
    s32* field = nullptr;
    switch (pname) {
    case GL_TEXTURE_ENV_MODE:
        field = &env.Mode;
        break;
    case GL_COMBINE_RGB:
        field = &env.CombineRGB;
        break;
    case GL_COMBINE_ALPHA:
        field = &env.CombineAlpha;
        break;
    case GL_SRC0_RGB:
        field = &env.Src0RGB;
        break;
    case GL_SRC0_ALPHA:
        field = &env.Src0Alpha;
        break;
    case GL_OPERAND0_RGB:
        field = &env.Operand0RGB;
        break;
    case GL_OPERAND0_ALPHA:
        field = &env.Operand0Alpha;
        break;
    case GL_SRC1_RGB:
        field = &env.Src1RGB;
        break;
    case GL_SRC1_ALPHA:
        field = &env.Src1Alpha;
        break;
    case GL_OPERAND1_RGB:
        field = &env.Operand1RGB;
        break;
    case GL_OPERAND1_ALPHA:
        field = &env.Operand1Alpha;
        break;
    case GL_SRC2_RGB:
        field = &env.Src2RGB;
        break;
    case GL_SRC2_ALPHA:
        field = &env.Src2Alpha;
        break;
    case GL_OPERAND2_RGB:
        field = &env.Operand2RGB;
        break;
    case GL_OPERAND2_ALPHA:
        field = &env.Operand2Alpha;
        break;
    default:
        break;
    }
    // Names missing from the switch have no record and go to GL each time.
    if (field && *field == value)
        return;
    glTexEnvi(GL_TEXTURE_ENV, pname, value);
    if (field)
        *field = value;
}

void CCommonGLDriver::setTexEnvScale(u32 pname, f32 value)
{
    SShadowState::STexEnv& env = const_cast<SShadowState::STexEnv&>(getActiveTexEnv());
    f32* field = pname == GL_RGB_SCALE ? &env.RGBScale : (pname == GL_ALPHA_SCALE ? &env.AlphaScale : nullptr);
    if (field && *field == value)
        return;
    glTexEnvf(GL_TEXTURE_ENV, pname, value);
    if (field)
        *field = value;
}

void CCommonGLDriver::selectTextureUnit(u32 unit)
{
    if (MultiTextureExtension && unit < 4)
        extGlActiveTexture(GL_TEXTURE0 + unit);
}

void CCommonGLDriver::bindArrayBuffer(u32 buffer)
{
    // The record stays right as long as binds go through here; the same holds for the element
    // buffer below.
    if (ShadowState.ArrayBuffer == buffer)
        return;
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    ShadowState.ArrayBuffer = buffer;
}

void CCommonGLDriver::bindElementArrayBuffer(u32 buffer)
{
    if (ShadowState.ElementArrayBuffer == buffer)
        return;
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer);
    ShadowState.ElementArrayBuffer = buffer;
}

void CCommonGLDriver::setSoftTexGen(u32 unit, E_SOFT_TEXGEN kind)
{
    if (unit > 3)
        return;
    // The mode and its bit in SoftTexGenUnits change together, so a non-zero mask means some unit
    // needs generated coordinates. Unit 2 uses bit value 4.
    SoftTexGenModes[unit] = kind;
    if (kind == ESTG_NONE)
        SoftTexGenUnits &= ~(1u << unit);
    else
        SoftTexGenUnits |= 1u << unit;
}

// ---------------------------------------------------------------------------
// Lights, fog, clip planes, scissor

void CCommonGLDriver::addDynamicLight(const SLight& light)
{
    // LastEnabledLight is -1 without lights and otherwise the index of the last one. Once the
    // units are used up, a further light is ignored.
    if (LastEnabledLight == MaxLights - 1)
        return;

    // GL transforms a light's position and direction by the modelview matrix current at the
    // glLightfv call. World must be identity here, as the light is given in world space; it stays
    // identity afterwards.
    setTransform(ETS_WORLD, core::IdentityMatrix);
    ++LastEnabledLight;
    CNullDriver::addDynamicLight(light);

    const GLenum lightId = GL_LIGHT0 + static_cast<GLenum>(LastEnabledLight);
    GLfloat data[4];
    switch (light.Type) {
    case ELT_SPOT:
        data[0] = light.Direction.X;
        data[1] = light.Direction.Y;
        data[2] = light.Direction.Z;
        data[3] = 0.f;
        glLightfv(lightId, GL_SPOT_DIRECTION, data);
        data[0] = light.Position.X;
        data[1] = light.Position.Y;
        data[2] = light.Position.Z;
        data[3] = 1.f;
        glLightfv(lightId, GL_POSITION, data);
        glLightf(lightId, GL_SPOT_EXPONENT, light.Falloff);
        // GL accepts a cutoff of 0 to 90 degrees, or 180 for no cone.
        glLightf(lightId, GL_SPOT_CUTOFF, light.OuterCone);
        break;
    case ELT_DIRECTIONAL:
        data[0] = light.Direction.X;
        data[1] = light.Direction.Y;
        data[2] = light.Direction.Z;
        // A w of 0 makes GL read the vector as a direction, and the attenuation sent below then
        // has no effect.
        data[3] = 0.f;
        glLightfv(lightId, GL_POSITION, data);
        glLightf(lightId, GL_SPOT_EXPONENT, 0.f);
        glLightf(lightId, GL_SPOT_CUTOFF, 180.f);
        break;
    case ELT_POINT:
        data[0] = light.Position.X;
        data[1] = light.Position.Y;
        data[2] = light.Position.Z;
        data[3] = 1.f;
        glLightfv(lightId, GL_POSITION, data);
        // GL keeps the values of a disabled light, so a unit that last served as a spot light
        // needs its exponent and cone reset.
        glLightf(lightId, GL_SPOT_EXPONENT, 0.f);
        glLightf(lightId, GL_SPOT_CUTOFF, 180.f);
        break;
    default:
        break;
    }

    const SColorf* colors[3] = {&light.DiffuseColor, &light.SpecularColor, &light.AmbientColor};
    const GLenum params[3] = {GL_DIFFUSE, GL_SPECULAR, GL_AMBIENT};
    for (u32 i = 0; i < 3; ++i) {
        data[0] = colors[i]->r;
        data[1] = colors[i]->g;
        data[2] = colors[i]->b;
        data[3] = colors[i]->a;
        glLightfv(lightId, params[i], data);
    }
    glLightf(lightId, GL_CONSTANT_ATTENUATION, light.Attenuation.X);
    glLightf(lightId, GL_LINEAR_ATTENUATION, light.Attenuation.Y);
    glLightf(lightId, GL_QUADRATIC_ATTENUATION, light.Attenuation.Z);
    glEnable(lightId);
}

void CCommonGLDriver::deleteAllDynamicLights()
{
    // With LastEnabledLight at -1 the loop does not run.
    for (s32 i = 0; i <= LastEnabledLight; ++i)
        glDisable(GL_LIGHT0 + static_cast<GLenum>(i));
    LastEnabledLight = -1;
    CNullDriver::deleteAllDynamicLights();
}

u32 CCommonGLDriver::getMaximalDynamicLightAmount() const
{
    return static_cast<u32>(MaxLights);
}

void CCommonGLDriver::setAmbientLight(const SColorf& color)
{
    AmbientLight = color;
    const GLfloat data[4] = {color.r, color.g, color.b, color.a};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, data);
}

void CCommonGLDriver::setFog(SColor color, bool linearFog, f32 start, f32 end, f32 density, bool pixelFog,
                             bool rangeFog)
{
    // The base class receives all the values; rangeFog goes nowhere else.
    CNullDriver::setFog(color, linearFog, start, end, density, pixelFog, rangeFog);
    if (linearFog) {
        glFogf(GL_FOG_MODE, GL_LINEAR);
        glFogf(GL_FOG_START, start);
        glFogf(GL_FOG_END, end);
    } else {
        glFogf(GL_FOG_MODE, GL_EXP);
        glFogf(GL_FOG_DENSITY, density);
    }
    glHint(GL_FOG_HINT, pixelFog ? GL_NICEST : GL_FASTEST);
    const SGLColor gl(color);
    glFogfv(GL_FOG_COLOR, gl.v);
}

bool CCommonGLDriver::setClipPlane(u32 index, const core::plane3df& plane, bool enable)
{
    if (index >= UserClipPlanes.size())
        return false;
    UserClipPlanes[index] = plane;
    enableClipPlane(index, enable);
    return true;
}

void CCommonGLDriver::enableClipPlane(u32 index, bool enable)
{
    if (index >= UserClipPlanes.size())
        return;
    // Triangles already collected must be drawn under the old clipping, so the flush precedes the
    // GL change.
    flush();
    if (enable) {
        if (!UserClipPlaneEnabled[index]) {
            uploadClipPlane(index);
            glEnable(GL_CLIP_PLANE0 + index);
        }
    } else {
        glDisable(GL_CLIP_PLANE0 + index);
    }
    UserClipPlaneEnabled[index] = enable;
}

void CCommonGLDriver::uploadClipPlane(u32 index)
{
    // GL transforms the equation by the inverse of the modelview matrix current at this call, so
    // the matrix loaded at that moment decides the space of the plane.
    const core::plane3df& p = UserClipPlanes[index];
    const GLfloat equation[4] = {p.Normal.X, p.Normal.Y, p.Normal.Z, p.D};
    glClipPlanef(GL_CLIP_PLANE0 + index, equation);
}

void CCommonGLDriver::setScissor(const core::rect<s32>& rect)
{
    flush();
    glEnable(GL_SCISSOR_TEST);
    const core::dimension2d<s32>& size = getCurrentRenderTargetSize();
    const s32 w = rect.LowerRightCorner.X - rect.UpperLeftCorner.X;
    const s32 h = rect.LowerRightCorner.Y - rect.UpperLeftCorner.Y;
    const s32 x0 = rect.UpperLeftCorner.X;
    const s32 y0 = rect.UpperLeftCorner.Y;
    const s32 x1 = rect.LowerRightCorner.X;
    const s32 y1 = rect.LowerRightCorner.Y;
    // GL counts y from the bottom, and a rotated screen swaps the axes. On a 320 x 480 target the
    // rectangle (10, 20) to (110, 70) becomes x 10, y 410, 100 x 50 by default, and x 250, y 370,
    // 50 x 100 for EOO_270.
    switch (Orientation3D) {
    case EOO_90:
        glScissor(y0, x0, h, w);
        break;
    case EOO_180:
        glScissor(size.Width - x1, y0, w, h);
        break;
    case EOO_270:
        glScissor(size.Width - y1, size.Height - x1, h, w);
        break;
    default:
        glScissor(x0, size.Height - y1, w, h);
        break;
    }
}

void CCommonGLDriver::resetScissor()
{
    glDisable(GL_SCISSOR_TEST);
}

void CCommonGLDriver::setColorMask(bool red, bool green, bool blue, bool alpha)
{
    // The collected triangles still belong to the old mask.
    flush();
    glColorMask(red, green, blue, alpha);
}

void CCommonGLDriver::setDepthRange(f32 zNear, f32 zFar)
{
    flush();
    glDepthRangef(zNear, zFar);
}

void CCommonGLDriver::setOption(u32 option, bool on)
{
    CNullDriver::setOption(option, on);
    // Switching batching off draws what is pending. While CompileData is set the option is put
    // straight back, so batching stays on until the compile is over.
    if ((option & EDO_DYNAMIC_BATCHING) && !on) {
        flush();
        if (CompileData)
            DriverOptions |= EDO_DYNAMIC_BATCHING;
    }
}

// ---------------------------------------------------------------------------
// Queries and the programmable pipeline this driver does not have

bool CCommonGLDriver::queryFeature(E_VIDEO_DRIVER_FEATURE feature) const
{
    return CCommonGLExtensionHandler::queryFeature(feature);
}

ECOLOR_FORMAT CCommonGLDriver::getColorFormat() const
{
    return ColorFormat;
}

const wchar_t* CCommonGLDriver::getName() const
{
    return Name.c_str();
}

u32 CCommonGLDriver::getMaximalPrimitiveCount() const
{
    return 65535;
}

E_DRIVER_TYPE CCommonGLDriver::getDriverType() const
{
    return EDT_OGLES;
}

core::stringc CCommonGLDriver::getVendorInfo()
{
    return VendorName;
}

IGPUProgrammingServices* CCommonGLDriver::getGPUProgrammingServices()
{
    // Callers get null here and have to test for it.
    os::Printer::log("Error: CCommonGLDriver::getGPUProgrammingServices() not supported.", ELL_INFORMATION);
    return nullptr;
}

s32 CCommonGLDriver::addShaderMaterial(const c8*, const c8*, IShaderConstantSetCallBack*, E_MATERIAL_TYPE, s32)
{
    os::Printer::log("Error: CCommonGLDriver::addShaderMaterial() not supported.", ELL_INFORMATION);
    return 0;
}

s32 CCommonGLDriver::addHighLevelShaderMaterial(const c8*, const c8*, u32, const c8*, const c8*, u32,
                                                IShaderConstantSetCallBack*, E_MATERIAL_TYPE, s32)
{
    os::Printer::log("Error: CCommonGLDriver::addHighLevelShaderMaterial() not supported.", ELL_INFORMATION);
    return 0;
}

bool CCommonGLDriver::setVertexShaderConstant(const c8*, const f32*, int)
{
    os::Printer::log("Error: CCommonGLDriver::setVertexShaderConstant() not supported.", ELL_INFORMATION);
    return false;
}

void CCommonGLDriver::setVertexShaderConstant(const f32*, s32, s32)
{
    os::Printer::log("Error: CCommonGLDriver::setVertexShaderConstant() not supported.", ELL_INFORMATION);
}

bool CCommonGLDriver::setPixelShaderConstant(const c8*, const f32*, int)
{
    os::Printer::log("Error: CCommonGLDriver::setPixelShaderConstant() not supported.", ELL_INFORMATION);
    return false;
}

void CCommonGLDriver::setPixelShaderConstant(const f32*, s32, s32)
{
    os::Printer::log("Error: CCommonGLDriver::setPixelShaderConstant() not supported.", ELL_INFORMATION);
}

IVideoDriver* CCommonGLDriver::getVideoDriver()
{
    return this;
}

ITexture* CCommonGLDriver::createDeviceDependentNativeTextureFromFile(io::IReadFile*, const c8*, bool)
{
    return nullptr;
}

} // namespace video
} // namespace vdr
