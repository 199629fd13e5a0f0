/*
 * Implements a video driver that draws nothing by itself: the basic drawing calls are empty or
 * only count, while composite calls break their work down into those basic ones. Between
 * beginScene and endScene the draw counters build up, and endScene hands them to the frame counter
 * that the statistics getters read. Mesh buffers that ask for GPU storage are looked up in a map
 * of links, which are aged once a frame and removed when unused for too long. The driver also
 * holds reference-counted lists of image loaders, image writers and material renderers, where a
 * renderer's position in its list is its material type.
 */
#include "CNullDriver.h"

#include <cmath>
#include <cstdio>

#include "CAttributes.h"
#include "CImageLoaderBMP.h"
#include "CImageLoaderJPG.h"
#include "CImageLoaderPCX.h"
#include "CImageLoaderPNG.h"
#include "CImageLoaderPPM.h"
#include "CImageLoaderPSD.h"
#include "CImageLoaderTGA.h"
#include "CImageWriterBMP.h"
#include "CImageWriterJPG.h"
#include "CImageWriterPCX.h"
#include "CImageWriterPNG.h"
#include "CImageWriterPPM.h"
#include "CImageWriterPSD.h"
#include "CImageWriterTGA.h"
#include "CMeshManipulator.h"
#include "os.h"

vdr::s32 g_numUsingTextures = 0;

namespace vdr
{
namespace video
{

namespace
{

//! Links unused for more frames than this give their GPU buffers back.
const u32 HW_BUFFER_MAX_UNUSED_FRAMES = 20000;

//! The option bits that exclude each other.
const u32 EXCLUSIVE_TEXTURE_OPTIONS =
    EDO_ALWAYS_16_BIT_TEXTURES | EDO_ALWAYS_32_BIT_TEXTURES | EDO_OPTIMIZED_FOR_QUALITY | EDO_OPTIMIZED_FOR_SPEED;

} // namespace

// Both change IDs, the age and the mapping hints start at neutral values. The link does not enter
// itself into HWBufferMap.
CNullDriver::SHWBufferLink::SHWBufferLink(const scene::IMeshBuffer* meshBuffer)
    : MeshBuffer(meshBuffer), ChangedID_Vertex(0), ChangedID_Index(0), LastUsed(0), Mapped_Vertex(scene::EHM_NEVER),
      Mapped_Index(scene::EHM_NEVER)
{
    // The mesh buffer's address is the link's key in HWBufferMap. Holding a reference keeps that
    // address from being freed and reused by another buffer while the link exists.
    if (MeshBuffer)
        MeshBuffer->grab();
}

// Gives back the reference from the constructor. This may be the last one, so the map entry keyed
// by the buffer has to be gone before the link is deleted.
CNullDriver::SHWBufferLink::~SHWBufferLink()
{
    if (MeshBuffer)
        MeshBuffer->drop();
}

// The viewport starts with the full screen size, which is the condition OnResize checks to let it
// follow later size changes. Of the texture options that exclude each other exactly one is set,
// the 32-bit one.
CNullDriver::CNullDriver(io::IFileSystem* io, const core::dimension2d<s32>& screenSize)
    : FileSystem(io), MeshManipulator(nullptr), ViewPort(0, 0, screenSize.Width, screenSize.Height),
      ScreenSize(screenSize), TransformationMatrix(core::matrix4::EM4CONST_IDENTITY), PrimitivesDrawn(0), DrawCalls(0),
      DrawCalls2D(0), TextureBindings(0), DriverOptions(EDO_ALWAYS_32_BIT_TEXTURES | EDO_CREATE_MIP_MAPS),
      FogStart(50.0f), FogEnd(100.0f), FogDensity(0.01f), FogColor(0x00FFFFFF), LinearFog(true), PixelFog(false),
      RangeFog(false), MaxTextureSize(0, 0), AmbientLight(0.f, 0.f, 0.f, 1.f)
{
    if (FileSystem)
        FileSystem->grab();
    for (u32 i = 0; i < 3; ++i)
        ExposedData.Words[i] = 0;
    // Everything starts enabled; disableFeature only ever flips entries of this table.
    for (u32 i = 0; i < EVDF_COUNT; ++i)
        FeatureEnabled[i] = true;

    MeshManipulator = new (EMH_DEFAULT) scene::CMeshManipulator();

    // The references returned by the create functions go straight into the lists without a grab,
    // so the one drop per entry in the destructor balances them. The external add functions grab
    // first for the same reason.
    SurfaceLoader.push_back(createImageLoaderBMP());
    SurfaceLoader.push_back(createImageLoaderJPG());
    SurfaceLoader.push_back(createImageLoaderTGA());
    SurfaceLoader.push_back(createImageLoaderPSD());
    SurfaceLoader.push_back(createImageLoaderPCX());
    SurfaceLoader.push_back(createImageLoaderPNG());
    SurfaceLoader.push_back(createImageLoaderPPM());

    SurfaceWriter.push_back(createImageWriterBMP());
    SurfaceWriter.push_back(createImageWriterJPG());
    SurfaceWriter.push_back(createImageWriterTGA());
    SurfaceWriter.push_back(createImageWriterPSD());
    SurfaceWriter.push_back(createImageWriterPCX());
    SurfaceWriter.push_back(createImageWriterPNG());
    SurfaceWriter.push_back(createImageWriterPPM());
}

// Releases the driver's own references. Loaders, writers and renderers that are still held
// elsewhere survive this.
CNullDriver::~CNullDriver()
{
    if (FileSystem)
        FileSystem->drop();
    if (MeshManipulator)
        MeshManipulator->drop();

    deleteAllTextures();

    for (u32 i = 0; i < SurfaceLoader.size(); ++i)
        SurfaceLoader[i]->drop();
    for (u32 i = 0; i < SurfaceWriter.size(); ++i)
        SurfaceWriter[i]->drop();

    deleteMaterialRenders();

    // The loop ends only because each call takes the root's link out of the map, so a null link
    // must never be stored there: deleteHardwareBuffer would return at once and the root would
    // stay. The qualified call bypasses any override, so a derived driver must free its own GPU
    // objects before this destructor runs.
    while (HWBufferMap.getRoot())
        CNullDriver::deleteHardwareBuffer(HWBufferMap.getRoot()->getValue());
}

// Starts the counts of a new frame at zero. Values not yet passed on by endScene are lost here.
bool CNullDriver::beginScene(bool, bool, SColor, void*, core::rect<s32>*)
{
    PrimitivesDrawn = 0;
    DrawCalls = 0;
    DrawCalls2D = 0;
    TextureBindings = 0;
    return true;
}

bool CNullDriver::endScene()
{
    // Must run before the next beginScene clears the counters. The public statistics getters read
    // FPSCounter, so they do not show the draws of a frame still in progress.
    FPSCounter.registerFrame(os::Timer::getRealTime(), PrimitivesDrawn, DrawCalls, DrawCalls2D, TextureBindings);
    // Ages every hardware buffer link by one, which makes endScene the clock for their lifetime.
    updateAllHardwareBuffers();
    return true;
}

bool CNullDriver::beginScene2D(bool)
{
    return true;
}

bool CNullDriver::endScene2D()
{
    return true;
}

// Answers false for every feature, whatever FeatureEnabled says.
bool CNullDriver::queryFeature(E_VIDEO_DRIVER_FEATURE) const
{
    return false;
}

// The flag means "disable", so true stores false. The cast turns a negative value into a very
// large one, and the single comparison then rejects values on both sides of the table.
void CNullDriver::disableFeature(E_VIDEO_DRIVER_FEATURE feature, bool flag)
{
    if (static_cast<u32>(feature) < EVDF_COUNT)
        FeatureEnabled[feature] = !flag;
}

bool CNullDriver::checkDriverReset()
{
    return false;
}

// The matrix is discarded, so getTransform gives the same member for every state: the identity set
// in the constructor.
void CNullDriver::setTransform(E_TRANSFORMATION_STATE, const core::matrix4&) {}

const core::matrix4& CNullDriver::getTransform(E_TRANSFORMATION_STATE) const
{
    return TransformationMatrix;
}

void CNullDriver::setMaterial(const SMaterial&) {}

ITexture* CNullDriver::addRenderTargetTexture(const core::dimension2d<s32>&, const c8*, ECOLOR_FORMAT)
{
    return nullptr;
}

// Unlike addRenderTargetTexture, this gives the caller a reference of its own, which the caller
// has to drop.
ITexture* CNullDriver::createRenderTargetTexture(const core::dimension2d<s32>& size, const c8* name)
{
    os::Printer::log("createRenderTargetTexture is deprecated, use addRenderTargetTexture istead", ELL_INFORMATION);
    ITexture* tex = addRenderTargetTexture(size, name, ECF_A8R8G8B8);
    if (tex)
        tex->grab();
    return tex;
}

bool CNullDriver::setRenderTarget(ITexture*, bool, bool, SColor)
{
    return false;
}

void CNullDriver::setViewPort(const core::rect<s32>&) {}

ITexture* CNullDriver::createDeviceDependentNativeTexture(const c8*, s32, s32, s32, void*)
{
    return nullptr;
}

const core::rect<s32>& CNullDriver::getViewPort() const
{
    return ViewPort;
}

// Adds one draw call with its primitives to the running frame. DrawCalls2D and TextureBindings are
// not touched.
void CNullDriver::countDraw(u32 primitiveCount)
{
    PrimitivesDrawn += primitiveCount;
    ++DrawCalls;
}

// Neither vertices nor indices are read, so null pointers do no harm here; only the primitive
// count matters.
void CNullDriver::drawVertexPrimitiveList(const void*, const void*, u32, u32, u32 primitiveCount, E_VERTEX_TYPE,
                                          scene::E_PRIMITIVE_TYPE, E_INDEX_TYPE)
{
    countDraw(primitiveCount);
}

void CNullDriver::draw3DLine(const core::vector3df&, const core::vector3df&, SColor) {}

void CNullDriver::draw3DTriangle(const core::triangle3df& triangle, SColor color)
{
    draw3DLine(triangle.pointA, triangle.pointB, color);
    draw3DLine(triangle.pointB, triangle.pointC, color);
    draw3DLine(triangle.pointC, triangle.pointA, color);
}

// Draws the box as a wire frame of 12 lines between its 8 corners.
void CNullDriver::draw3DBox(const core::aabbox3df& box, SColor color)
{
    core::vector3df edges[8];
    box.getEdges(edges);
    // The first four pairs form the closed loop 5-1-3-7, the next four the opposite loop 0-2-6-4,
    // and the last four join the two. Each corner appears in exactly three lines. The pairs depend
    // on the corner order that getEdges delivers.
    static const u8 lines[12][2] = {{5, 1}, {1, 3}, {3, 7}, {7, 5}, {0, 2}, {2, 6},
                                    {6, 4}, {4, 0}, {1, 0}, {3, 2}, {7, 6}, {5, 4}};
    for (u32 i = 0; i < 12; ++i)
        draw3DLine(edges[lines[i][0]], edges[lines[i][1]], color);
}

// Draws the whole picture in its original size, in opaque white, without clipping and without the
// texture's alpha channel.
void CNullDriver::draw2DImage(const ITexture* texture, const core::position2d<s32>& destPos)
{
    if (!texture)
        return;
    const core::dimension2d<s32>& size = texture->getOriginalSize();
    draw2DImage(texture, destPos, core::rect<s32>(0, 0, size.Width, size.Height), nullptr, SColor(0xFFFFFFFF), false);
}

void CNullDriver::draw2DImage(const ITexture*, const core::position2d<s32>&, const core::rect<s32>&,
                              const core::rect<s32>*, SColor, bool)
{}

// Draws a row of picture parts from left to right, as needed for text made of glyph rectangles. Y
// stays the same for the whole row.
void CNullDriver::draw2DImage(const ITexture* texture, const core::position2d<s32>& pos,
                              const core::array<core::rect<s32>>& sourceRects, const core::array<s32>& indices,
                              s32 kerningWidth, const core::rect<s32>* clipRect, SColor color,
                              bool useAlphaChannelOfTexture)
{
    core::position2d<s32> target(pos);
    for (u32 i = 0; i < indices.size(); ++i) {
        // An index that selects no rectangle draws nothing.
        if (indices[i] < 0 || static_cast<u32>(indices[i]) >= sourceRects.size())
            continue;
        const core::rect<s32>& r = sourceRects[static_cast<u32>(indices[i])];
        draw2DImage(texture, target, r, clipRect, color, useAlphaChannelOfTexture);
        // Only a drawn part moves the position, so a skipped index leaves no gap. With a start X
        // of 10, widths 8 and 5 and a kerning of 1, the parts are drawn at 10 and 19, and the next
        // one would go to 25.
        target.X += r.getWidth() + kerningWidth;
    }
}

void CNullDriver::draw2DImage(const ITexture*, const core::rect<s32>&, const core::rect<s32>&, const core::rect<s32>*,
                              const SColor* const, bool)
{}

void CNullDriver::draw2DImage(const ITexture*, const core::rect<s32>&, const core::rect<s32>&, const core::matrix4&,
                              const core::rect<s32>*, const SColor* const, bool)
{}

void CNullDriver::draw2DRectangle(SColor color, const core::rect<s32>& pos, const core::rect<s32>* clip)
{
    draw2DRectangle(pos, color, color, color, color, clip);
}

void CNullDriver::draw2DRectangle(const core::rect<s32>&, SColor, SColor, SColor, SColor, const core::rect<s32>*) {}

void CNullDriver::draw2DLine(const core::position2d<s32>&, const core::position2d<s32>&, SColor) {}

// Draws the outline of a regular polygon with count corners around the center. The first corner
// lies at center.Y plus the radius, since the angle 0 goes through sine for X and cosine for Y.
void CNullDriver::draw2DPolygon(core::position2d<s32> center, f32 radius, SColor color, s32 count)
{
    // Fewer than two corners give no line. It also keeps zero and negative counts away from the
    // closing line below.
    if (count < 2)
        return;
    core::position2d<s32> first, current, previous;
    for (s32 j = 0; j < count; ++j) {
        previous = current;
        const f32 a = static_cast<f32>(j) / static_cast<f32>(count) * 6.2831855f;
        current = core::position2d<s32>(center.X + core::sat_cast<s32>(std::sin(static_cast<f64>(a)) * radius),
                                        center.Y + core::sat_cast<s32>(std::cos(static_cast<f64>(a)) * radius));
        // The first corner has no predecessor and is only remembered. A count of 4 therefore draws
        // three lines in the loop and the fourth one after it.
        if (j == 0)
            first = current;
        else
            draw2DLine(current, previous, color);
    }
    draw2DLine(current, first, color);
}

void CNullDriver::drawStencilShadowVolume(const core::vector3df*, s32, bool) {}

void CNullDriver::drawStencilShadow(bool, SColor, SColor, SColor, SColor) {}

// Prefers the GPU copy of the buffer and falls back to passing the arrays directly when there is
// no link. As createHardwareBuffer returns null in this class, the fallback is the path taken
// unless a derived driver supplies links.
void CNullDriver::drawMeshBuffer(const scene::IMeshBuffer* mb)
{
    if (!mb)
        return;
    SHWBufferLink* link = getBufferLink(mb);
    if (link) {
        drawHardwareBuffer(link);
        return;
    }
    // The primitive count is taken as three indices each, so 36 indices count as 12 primitives; a
    // remainder is dropped by the integer division.
    drawVertexPrimitiveList(mb->getVertices(), mb->getIndices(), mb->getVertexIndexStart(), mb->getVertexIndexEnd(),
                            mb->getIndexCount() / 3, mb->getVertexType(), mb->getPrimitiveType(), mb->getIndexType());
}

// Only remembers the values; nothing is applied to a device here.
void CNullDriver::setFog(SColor color, bool linearFog, f32 start, f32 end, f32 density, bool pixelFog, bool rangeFog)
{
    FogColor = color;
    LinearFog = linearFog;
    FogStart = start;
    FogEnd = end;
    FogDensity = density;
    PixelFog = pixelFog;
    RangeFog = rangeFog;
}

ECOLOR_FORMAT CNullDriver::getColorFormat() const
{
    return ECF_R5G6B5;
}

const core::dimension2d<s32>& CNullDriver::getScreenSize() const
{
    return ScreenSize;
}

// setRenderTarget refuses every texture, so the screen is the only target there is.
const core::dimension2d<s32>& CNullDriver::getCurrentRenderTargetSize() const
{
    return ScreenSize;
}

s32 CNullDriver::getFPS() const
{
    return FPSCounter.getFPS();
}

// Mode 0 and mode 1 pick the count and its average; every other value gives the total instead of
// an error.
u32 CNullDriver::getPrimitiveCountDrawn(u32 mode) const
{
    switch (mode) {
    case 0:
        return FPSCounter.getPrimitive();
    case 1:
        return FPSCounter.getPrimitiveAverage();
    default:
        return FPSCounter.getPrimitiveTotal();
    }
}

u32 CNullDriver::getDrawCallCount() const
{
    return FPSCounter.getDrawCalls();
}

u32 CNullDriver::getDrawCall2DCount() const
{
    return FPSCounter.getDrawCalls2D();
}

u32 CNullDriver::getTextureBindingCount() const
{
    return FPSCounter.getTextureBindings();
}

void CNullDriver::deleteAllDynamicLights()
{
    Lights.set_used(0);
}

// The list takes lights without a limit, although getMaximalDynamicLightAmount reports 0.
void CNullDriver::addDynamicLight(const SLight& light)
{
    Lights.push_back(light);
}

u32 CNullDriver::getMaximalDynamicLightAmount() const
{
    return 0;
}

u32 CNullDriver::getDynamicLightCount() const
{
    return Lights.size();
}

// The pointer leads into the light array itself. Do not keep it across addDynamicLight or
// deleteAllDynamicLights, which may move or remove the entry.
const SLight* CNullDriver::getDynamicLight(u32 idx) const
{
    return idx < Lights.size() ? &Lights[idx] : nullptr;
}

const wchar_t* CNullDriver::getName() const
{
    return L"Videruro NullDevice";
}

// The driver takes its own reference, and the caller keeps and later drops the one it came with.
// Null is ignored.
void CNullDriver::addExternalImageLoader(IImageLoader* loader)
{
    if (!loader)
        return;
    loader->grab();
    SurfaceLoader.push_back(loader);
}

void CNullDriver::addExternalImageWriter(IImageWriter* writer)
{
    if (!writer)
        return;
    writer->grab();
    SurfaceWriter.push_back(writer);
}

// The largest 32-bit value, so checkPrimitiveCount lets every count pass unless this is
// overridden.
u32 CNullDriver::getMaximalPrimitiveCount() const
{
    return 0xFFFFFFFF;
}

void CNullDriver::OnResize(const core::dimension2d<s32>& size)
{
    // The comparison needs the old ScreenSize, so it must come before the assignment below. With a
    // 320x480 screen and viewport, a change to 480x320 gives a 480x320 viewport, while a 100x100
    // viewport stays as it was. Only the size is compared, not the position.
    if (ViewPort.getWidth() == ScreenSize.Width && ViewPort.getHeight() == ScreenSize.Height)
        ViewPort = core::rect<s32>(0, 0, size.Width, size.Height);
    ScreenSize = size;
}

// Returns the new renderer's index, which callers use as its material type, or -1 for null. An
// unnamed renderer gets a built-in name by its position, so the built-in renderers must be added
// first and in enum order. Unnamed ones added later keep an empty name.
s32 CNullDriver::addMaterialRenderer(IMaterialRenderer* renderer, const c8* name)
{
    if (!renderer)
        return -1;
    SMaterialRenderer r;
    r.Renderer = renderer;
    if (name)
        r.Name = name;
    else if (MaterialRenderers.size() < EMT_COUNT)
        r.Name = sBuiltInMaterialTypeNames[MaterialRenderers.size()];
    MaterialRenderers.push_back(r);
    renderer->grab();
    return static_cast<s32>(MaterialRenderers.size()) - 1;
}

// The pointer is lent without a grab; it stays valid as long as the list or someone else holds the
// renderer.
IMaterialRenderer* CNullDriver::getMaterialRenderer(u32 idx)
{
    return idx < MaterialRenderers.size() ? MaterialRenderers[idx].Renderer : nullptr;
}

u32 CNullDriver::getMaterialRendererCount() const
{
    return MaterialRenderers.size();
}

const c8* CNullDriver::getMaterialRendererName(u32 idx) const
{
    return idx < MaterialRenderers.size() ? MaterialRenderers[idx].Name.c_str() : nullptr;
}

// The name is what fillMaterialStructureFromAttributes matches a stored material type against, so
// renaming a renderer changes which stored materials find it. Negative indexes are rejected
// together with the built-in ones.
void CNullDriver::setMaterialRendererName(s32 idx, const c8* name)
{
    // The built-in types keep their names.
    if (idx < static_cast<s32>(EMT_COUNT) || idx >= static_cast<s32>(MaterialRenderers.size()))
        return;
    MaterialRenderers[static_cast<u32>(idx)].Name = name;
}

// For a renderer just created with new: afterwards the driver's list holds the reference and the
// caller has none left.
s32 CNullDriver::addAndDropMaterialRenderer(IMaterialRenderer* m)
{
    const s32 i = addMaterialRenderer(m);
    // The drop has to follow the add. Done first, it could destroy the renderer before the list
    // has grabbed it.
    if (m)
        m->drop();
    return i;
}

// Clearing the list also makes all earlier material type indexes invalid, and a second call finds
// nothing left to drop.
void CNullDriver::deleteMaterialRenders()
{
    for (u32 i = 0; i < MaterialRenderers.size(); ++i)
        if (MaterialRenderers[i].Renderer)
            MaterialRenderers[i].Renderer->drop();
    MaterialRenderers.clear();
}

// Writes a material into a new attribute list, which belongs to the caller. The attribute names
// are the contract with fillMaterialStructureFromAttributes: a name changed in one place must be
// changed in the other.
io::IAttributes* CNullDriver::createAttributesFromMaterial(const SMaterial& material)
{
    io::CAttributes* attr = new (EMH_DEFAULT) io::CAttributes(this);

    attr->addEnum("Type", material.MaterialType, sBuiltInMaterialTypeNames);
    attr->addColor("Ambient", material.AmbientColor);
    attr->addColor("Diffuse", material.DiffuseColor);
    attr->addColor("Emissive", material.EmissiveColor);
    attr->addColor("Specular", material.SpecularColor);
    attr->addFloat("Shininess", material.Shininess);
    attr->addFloat("Param1", material.Param1);
    attr->addFloat("Param2", material.Param2);

    core::stringc prefix("Texture");
    for (u32 i = 0; i < MATERIAL_MAX_TEXTURES; ++i) {
        core::stringc name(prefix);
        // Texture attributes count from 1, so layer 0 is stored as "Texture1".
        name += core::stringc(static_cast<int>(i + 1));
        attr->addTexture(name.c_str(), material.getTexture(i));
    }

    attr->addBool("Wireframe", (material.Flags & EMF_WIREFRAME) != 0);
    attr->addBool("GouraudShading", (material.Flags & EMF_GOURAUD_SHADING) != 0);
    attr->addBool("Lighting", (material.Flags & EMF_LIGHTING) != 0);
    attr->addBool("ZWriteEnable", (material.Flags & EMF_ZWRITE_ENABLE) != 0);
    attr->addBool("ZBuffer", (material.Flags & EMF_ZBUFFER) != 0);
    // Only the low three bits are written, giving a value from 0 to 7; the higher bits of the
    // field are not part of the stored material.
    attr->addInt("ZBufferFunc", static_cast<s32>(material.ZBufferFunc & 7));
    attr->addBool("BackfaceCulling", (material.Flags & EMF_BACK_FACE_CULLING) != 0);
    attr->addBool("FrontfaceCulling", (material.Flags & EMF_FRONT_FACE_CULLING) != 0);
    attr->addBool("FogEnable", (material.Flags & EMF_FOG_ENABLE) != 0);
    attr->addBool("NormalizeNormals", (material.Flags & EMF_NORMALIZE_NORMALS) != 0);
    return attr;
}

// The reverse of createAttributesFromMaterial. Each listed property is overwritten from the list,
// so this does not merge with the material's former values. Without a list the material stays
// untouched.
void CNullDriver::fillMaterialStructureFromAttributes(SMaterial& outMaterial, io::IAttributes* attr)
{
    if (!attr)
        return;

    // The type that remains when no renderer carries the stored name.
    outMaterial.setMaterialType(EMT_SOLID);
    const core::stringc type = attr->getAttributeAsString("Type");
    for (u32 i = 0; i < MaterialRenderers.size(); ++i) {
        // The search covers every registered renderer, not just the built-in ones, and the index
        // found becomes the type. If two share a name, the one added first wins.
        if (MaterialRenderers[i].Name == type) {
            outMaterial.setMaterialType(static_cast<E_MATERIAL_TYPE>(i));
            break;
        }
    }

    outMaterial.setAmbientColor(attr->getAttributeAsColor("Ambient"));
    outMaterial.setDiffuseColor(attr->getAttributeAsColor("Diffuse"));
    outMaterial.setEmissiveColor(attr->getAttributeAsColor("Emissive"));
    outMaterial.setSpecularColor(attr->getAttributeAsColor("Specular"));
    outMaterial.setShininess(attr->getAttributeAsFloat("Shininess"));
    outMaterial.setParam1(attr->getAttributeAsFloat("Param1"));
    outMaterial.setParam2(attr->getAttributeAsFloat("Param2"));

    core::stringc prefix("Texture");
    for (u32 i = 0; i < MATERIAL_MAX_TEXTURES; ++i) {
        core::stringc name(prefix);
        name += core::stringc(static_cast<int>(i + 1));
        outMaterial.setTexture(i, attr->getAttributeAsTexture(name.c_str()));
    }

    outMaterial.setFlag(EMF_WIREFRAME, attr->getAttributeAsBool("Wireframe"));
    outMaterial.setFlag(EMF_GOURAUD_SHADING, attr->getAttributeAsBool("GouraudShading"));
    outMaterial.setFlag(EMF_LIGHTING, attr->getAttributeAsBool("Lighting"));
    outMaterial.setFlag(EMF_ZWRITE_ENABLE, attr->getAttributeAsBool("ZWriteEnable"));
    outMaterial.setFlag(EMF_ZBUFFER, attr->getAttributeAsBool("ZBuffer"));
    // Replaces the low three bits and keeps the higher ones. A field value of 11 with a stored 4
    // passes on 8 | 4 = 12.
    outMaterial.setZBufferFunc(static_cast<u32>(attr->getAttributeAsInt("ZBufferFunc")) |
                               (outMaterial.ZBufferFunc & ~7u));
    outMaterial.setFlag(EMF_BACK_FACE_CULLING, attr->getAttributeAsBool("BackfaceCulling"));
    outMaterial.setFlag(EMF_FRONT_FACE_CULLING, attr->getAttributeAsBool("FrontfaceCulling"));
    outMaterial.setFlag(EMF_FOG_ENABLE, attr->getAttributeAsBool("FogEnable"));
    outMaterial.setFlag(EMF_NORMALIZE_NORMALS, attr->getAttributeAsBool("NormalizeNormals"));
}

const SExposedVideoData& CNullDriver::getExposedVideoData()
{
    return ExposedData;
}

E_DRIVER_TYPE CNullDriver::getDriverType() const
{
    return EDT_NULL;
}

IGPUProgrammingServices* CNullDriver::getGPUProgrammingServices()
{
    return nullptr;
}

scene::IMeshManipulator* CNullDriver::getMeshManipulator()
{
    return MeshManipulator;
}

void CNullDriver::clearZBuffer() {}

IImage* CNullDriver::createScreenShot()
{
    return nullptr;
}

bool CNullDriver::setClipPlane(u32, const core::plane3df&, bool)
{
    return false;
}

void CNullDriver::enableClipPlane(u32, bool) {}

core::stringc CNullDriver::getVendorInfo()
{
    return core::stringc("Not available on this driver.");
}

void CNullDriver::setAmbientLight(const SColorf&) {}

void CNullDriver::setMaxTextureSize(const core::dimension2d<s32>& size)
{
    MaxTextureSize = size;
}

const core::dimension2d<s32>& CNullDriver::getMaxTextureSize() const
{
    return MaxTextureSize;
}

void CNullDriver::setOrthoOrientation(E_ORTHO_ORIENTATION) {}

E_ORTHO_ORIENTATION CNullDriver::getOrthoOrientation() const
{
    return EOO_0;
}

void CNullDriver::setOrientation3D(E_ORTHO_ORIENTATION) {}

E_ORTHO_ORIENTATION CNullDriver::getOrientation3D() const
{
    return EOO_0;
}

// Changes the projection matrix for the two sideways orientations only; the others leave it as it
// is. Both m[0] and m[5] are divisors and must not be zero.
void CNullDriver::Orientation3DProjectionTransform(f32* m, E_ORTHO_ORIENTATION orientation) const
{
    if (orientation != EOO_90 && orientation != EOO_270)
        return;
    // Widens the field of view by the ratio of the device screen's sides, so
    // that the turned picture keeps its proportions.
    const f32 a = m[5];
    // Has to be taken before m[5] changes, because the new m[0] is rebuilt from it.
    const f32 ratio = m[5] / m[0];
    const f32 fov = 2.f * std::atan(1.f / a);
    // m[5] is the cotangent of half the vertical field of view, so widening its tangent by 480/320
    // divides m[5] by 1.5. With m[5] = 1.5 and m[0] = 1, the ratio is 1.5 and the results are 1
    // and about 0.667.
    const f32 wider = 2.f * std::atan(std::tan(fov / 2.f) * 480.f / 320.f);
    m[5] = static_cast<f32>(1.0 / std::tan(static_cast<f64>(wider / 2.f)));
    m[0] = m[5] / ratio;
}

// Turns the view in quarter steps by working on the first two values of each group of four. A pair
// (2, 3) becomes (-3, 2) for EOO_90, (-2, -3) for EOO_180 and (3, -2) for EOO_270; other
// orientations change nothing.
void CNullDriver::Orientation3DViewTransform(f32* m, E_ORTHO_ORIENTATION orientation) const
{
    // The exchange must come before the sign changes, which are meant for the values in their new
    // places.
    if (orientation == EOO_90 || orientation == EOO_270) {
        for (u32 i = 0; i < 16; i += 4) {
            const f32 t = m[i];
            m[i] = m[i + 1];
            m[i + 1] = t;
        }
    }
    if (orientation == EOO_180 || orientation == EOO_270)
        for (u32 i = 1; i < 16; i += 4)
            m[i] = -m[i];
    if (orientation == EOO_90 || orientation == EOO_180)
        for (u32 i = 0; i < 16; i += 4)
            m[i] = -m[i];
}

// Converts a position in place for the current orientation. In this class getOrientation3D is
// EOO_0, so the position comes back unchanged.
void CNullDriver::Orientation3D_ScreenPos2Internal(s32& x, s32& y) const
{
    const s32 w = ViewPort.getWidth(), h = ViewPort.getHeight();
    // Both inputs are copied because x is overwritten before y is computed from the old x. With a
    // 320x480 viewport and EOO_90, the position (10, 20) becomes (20, 470).
    const s32 ox = x, oy = y;
    switch (getOrientation3D()) {
    case EOO_90:
        x = oy;
        y = h - ox;
        break;
    case EOO_180:
        x = w - ox;
        y = h - oy;
        break;
    case EOO_270:
        x = w - oy;
        y = ox;
        break;
    default:
        break;
    }
}

// Goes the other way, so the formulas for EOO_90 and EOO_270 have changed places compared with
// Orientation3D_ScreenPos2Internal.
void CNullDriver::Orientation3D_Internal2ScreenPos(s32& x, s32& y) const
{
    const s32 w = ViewPort.getWidth(), h = ViewPort.getHeight();
    const s32 ox = x, oy = y;
    switch (getOrientation3D()) {
    case EOO_90:
        x = w - oy;
        y = ox;
        break;
    case EOO_180:
        x = w - ox;
        y = h - oy;
        break;
    case EOO_270:
        x = oy;
        y = h - ox;
        break;
    default:
        break;
    }
}

void CNullDriver::setScissor(const core::rect<s32>&) {}

void CNullDriver::resetScissor() {}

void CNullDriver::setColorMask(bool, bool, bool, bool) {}

void CNullDriver::setDepthRange(f32, f32) {}

const SColorf& CNullDriver::getAmbientLight() const
{
    return AmbientLight;
}

// True as soon as one of the given bits is set, so a combined mask asks for "any of them" and not
// for "all".
bool CNullDriver::getOption(u32 option) const
{
    return (DriverOptions & option) != 0;
}

// Switching on one of the exclusive texture options first clears the whole group. From the initial
// state, turning on EDO_ALWAYS_16_BIT_TEXTURES removes the 32-bit option and leaves
// EDO_CREATE_MIP_MAPS alone. Switching an option off does not select another one in its place.
void CNullDriver::setOption(u32 option, bool on)
{
    if (on) {
        if (option & EXCLUSIVE_TEXTURE_OPTIONS)
            DriverOptions &= ~EXCLUSIVE_TEXTURE_OPTIONS;
        DriverOptions |= option;
    } else {
        DriverOptions &= ~option;
    }
}

void CNullDriver::flush() {}

void CNullDriver::beginCompile(ICompileData*) {}

void CNullDriver::endCompile() {}

void CNullDriver::printVersion()
{
    core::stringw message(L"Using renderer: ");
    message += getName();
    os::Printer::log(message.c_str(), ELL_INFORMATION);
}

// False means the caller must not draw the batch; the error is already logged by then.
bool CNullDriver::checkPrimitiveCount(u32 prmcnt) const
{
    const u32 m = getMaximalPrimitiveCount();
    if (prmcnt <= m)
        return true;
    c8 text[128];
    std::snprintf(text, sizeof(text), "Could not draw triangles, too many primitives(%u), maxium is %u.", prmcnt, m);
    os::Printer::log(text, ELL_ERROR);
    return false;
}

namespace
{

//! Moves one destination edge onto the clip edge when the clip edge cuts into
//! the destination (far: a right or bottom edge), the source edge by the same
//! fraction of the size, and interpolates the two corner colours of that edge
//! (colour a from b, colour c from d).
void clipEdge(s32& destEdge, s32 clipEdge, bool far, s32 size, f32& sourceEdge, f32 sourceOther, SColor* colors, u32 a,
              u32 b, u32 c, u32 d)
{
    // How far the destination reaches beyond the clip edge, positive on either side thanks to the
    // two subtraction orders. Zero or less means there is nothing to cut.
    const s32 cut = far ? destEdge - clipEdge : clipEdge - destEdge;
    if (cut <= 0)
        return;
    // The overlap test in clip keeps the cut no larger than the size for properly ordered
    // rectangles. A positive cut therefore implies a size above zero, and t stays between 0 and 1.
    const f32 t = static_cast<f32>(cut) / static_cast<f32>(size);
    // With a destination from 0 to 100, a clip edge at 75 and a source from 0 to 1, t is 0.25 and
    // the right source edge moves from 1 to 0.75.
    sourceEdge += t * (sourceOther - sourceEdge);
    if (colors) {
        colors[a] = colors[b].getInterpolated(colors[a], t);
        colors[c] = colors[d].getInterpolated(colors[c], t);
    }
    destEdge = clipEdge;
}

} // namespace

// Cuts dest to clipRect and moves the source rectangle and, if given, the four corner colours
// along with it. On false none of them has been changed and there is nothing to draw.
bool CNullDriver::clip(core::rect<s32>& dest, core::rect<f32>& source, const core::rect<s32>& clipRect, SColor* colors)
{
    // The comparisons are strict, so rectangles that merely touch still pass and end up with a
    // width or height of 0.
    if (dest.UpperLeftCorner.X > clipRect.LowerRightCorner.X || dest.UpperLeftCorner.Y > clipRect.LowerRightCorner.Y ||
        dest.LowerRightCorner.X < clipRect.UpperLeftCorner.X || dest.LowerRightCorner.Y < clipRect.UpperLeftCorner.Y)
        return false;

    // Corners: 0 upper left, 1 lower left, 2 lower right, 3 upper right. Each
    // step uses the size the steps before it left.
    clipEdge(dest.LowerRightCorner.X, clipRect.LowerRightCorner.X, true, dest.getWidth(), source.LowerRightCorner.X,
             source.UpperLeftCorner.X, colors, 3, 0, 2, 1);
    clipEdge(dest.LowerRightCorner.Y, clipRect.LowerRightCorner.Y, true, dest.getHeight(), source.LowerRightCorner.Y,
             source.UpperLeftCorner.Y, colors, 1, 0, 2, 3);
    // The width is now the one left by the right-hand cut. For dest 0 to 100, clip 20 to 70 and
    // source 0 to 1, the first cut leaves 70 and 0.7; here t is 20/70, which puts the left source
    // edge at 0.2, as it should be for 20 of 100.
    clipEdge(dest.UpperLeftCorner.X, clipRect.UpperLeftCorner.X, false, dest.getWidth(), source.UpperLeftCorner.X,
             source.LowerRightCorner.X, colors, 0, 3, 1, 2);
    clipEdge(dest.UpperLeftCorner.Y, clipRect.UpperLeftCorner.Y, false, dest.getHeight(), source.UpperLeftCorner.Y,
             source.LowerRightCorner.Y, colors, 0, 1, 3, 2);
    return true;
}

// Hardware-buffer links.

bool CNullDriver::isHardwareBufferRecommend(const scene::IMeshBuffer* mb)
{
    // A mapping hint on either the vertices or the indices is enough.
    return mb && (mb->getHardwareMappingHint_Index() != scene::EHM_NEVER ||
                  mb->getHardwareMappingHint_Vertex() != scene::EHM_NEVER);
}

// Finds the link of a mesh buffer or has one created on first use. Null tells drawMeshBuffer to
// draw from the arrays.
CNullDriver::SHWBufferLink* CNullDriver::getBufferLink(const scene::IMeshBuffer* mb)
{
    if (!mb || !isHardwareBufferRecommend(mb))
        return nullptr;
    core::map<const scene::IMeshBuffer*, SHWBufferLink*>::Node* node = HWBufferMap.find(mb);
    if (node)
        return node->getValue();
    return createHardwareBuffer(mb);
}

bool CNullDriver::updateHardwareBuffer(SHWBufferLink*)
{
    return false;
}

// An override has to enter the new link into HWBufferMap itself, since getBufferLink only passes
// the result on. Without the entry each draw would create another link, and neither ageing nor
// removal would reach it.
CNullDriver::SHWBufferLink* CNullDriver::createHardwareBuffer(const scene::IMeshBuffer*)
{
    return nullptr;
}

void CNullDriver::drawHardwareBuffer(SHWBufferLink*) {}

namespace
{

//! The node after n in pre-order (node, left subtree, right subtree).
template <class Node>
Node* preOrderNext(Node* n)
{
    // Going down comes first, left before right; the climb below starts only at a leaf.
    if (n->getLeftChild())
        return n->getLeftChild();
    if (n->getRightChild())
        return n->getRightChild();
    while (n) {
        // Arriving from a left subtree, the parent's right subtree is next. Arriving from the
        // right, the parent is finished too and the climb goes on. Past the root n becomes null,
        // which ends the walk.
        if (n->isLeftChild() && n->getParent()->getRightChild())
            return n->getParent()->getRightChild();
        n = n->getParent();
    }
    return nullptr;
}

} // namespace

// Walks all links once a frame and removes those that have not been used for a long time.
void CNullDriver::updateAllHardwareBuffers()
{
    typedef core::map<const scene::IMeshBuffer*, SHWBufferLink*>::Node Node;
    Node* node = HWBufferMap.getRoot();
    while (node) {
        SHWBufferLink* link = node->getValue();
        // The age grows with every call, so whatever draws a link has to set LastUsed back for the
        // link to live on. Starting from 0, a link never reset is removed by the 20001st call.
        ++link->LastUsed;
        if (link->LastUsed > HW_BUFFER_MAX_UNUSED_FRAMES) {
            deleteHardwareBuffer(link);
            // The tree changed under the walk: go on after the root, as if it
            // had just been visited.
            node = HWBufferMap.getRoot();
            if (!node)
                break;
        }
        node = preOrderNext(node);
    }
}

// Takes the link out of the map and destroys it. The pointer and any map node for it are invalid
// afterwards.
void CNullDriver::deleteHardwareBuffer(SHWBufferLink* hwBuffer)
{
    if (!hwBuffer)
        return;
    // The key is read from the link, and deleting the link may free the mesh buffer as well, so
    // the removal has to come first.
    HWBufferMap.remove(hwBuffer->MeshBuffer);
    delete hwBuffer;
}

// A buffer without a link is no error. Its link is made again if the buffer is drawn later and
// still asks for one.
void CNullDriver::removeHardwareBuffer(const scene::IMeshBuffer* mb)
{
    core::map<const scene::IMeshBuffer*, SHWBufferLink*>::Node* node = HWBufferMap.find(mb);
    if (node)
        deleteHardwareBuffer(node->getValue());
}

// Starts from the root anew each time, because a removal may rearrange the tree.
void CNullDriver::removeAllHardwareBuffers()
{
    while (HWBufferMap.getRoot())
        deleteHardwareBuffer(HWBufferMap.getRoot()->getValue());
}

// Shader materials: this engine has no programmable shading.

s32 CNullDriver::addHighLevelShaderMaterial(const c8*, const c8*, u32, const c8*, const c8*, u32,
                                            IShaderConstantSetCallBack*, E_MATERIAL_TYPE, s32)
{
    // The arguments are ignored, and the -1 is the same "no material" answer that
    // addMaterialRenderer gives.
    os::Printer::log("High level shader materials not available (yet) in this driver, sorry", ELL_INFORMATION);
    return -1;
}

s32 CNullDriver::addShaderMaterial(const c8*, const c8*, IShaderConstantSetCallBack*, E_MATERIAL_TYPE, s32)
{
    os::Printer::log("Shader materials not implemented yet in this driver, sorry.", ELL_INFORMATION);
    return -1;
}

// Reads a program text into a new zero-terminated array that the caller frees with delete[]. A
// missing or empty file gives null.
c8* CNullDriver::readShaderFile(io::IReadFile* file)
{
    if (!file)
        return nullptr;
    const s32 size = file->getSize();
    if (size <= 0)
        return nullptr;
    // One byte more than the file, for the terminator.
    c8* text = new (EMH_DEFAULT) c8[static_cast<size_t>(size) + 1];
    if (!text)
        return nullptr;
    const s32 got = file->read(text, static_cast<u32>(size));
    // The text ends where the reading ended: 60 bytes out of 100 put the zero at index 60. A
    // failed read gives an empty string, not null.
    text[got > 0 ? got : 0] = 0;
    return text;
}

// Loads both texts and passes them to the string version. A missing file reaches it as a null
// text. The files remain the caller's and are not dropped here.
s32 CNullDriver::addHighLevelShaderMaterialFromFiles(io::IReadFile* vertexShaderProgram,
                                                     const c8* vertexShaderEntryPointName, u32 vsCompileTarget,
                                                     io::IReadFile* pixelShaderProgram,
                                                     const c8* pixelShaderEntryPointName, u32 psCompileTarget,
                                                     IShaderConstantSetCallBack* callback, E_MATERIAL_TYPE baseMaterial,
                                                     s32 userData)
{
    c8* vs = readShaderFile(vertexShaderProgram);
    // One file may hold both programs.
    if (pixelShaderProgram && pixelShaderProgram == vertexShaderProgram)
        pixelShaderProgram->seek(0);
    // The first read has moved the position to the end, which is why a shared file is set back to
    // its start just before this.
    c8* ps = readShaderFile(pixelShaderProgram);
    const s32 result =
        addHighLevelShaderMaterial(vs, vertexShaderEntryPointName, vsCompileTarget, ps, pixelShaderEntryPointName,
                                   psCompileTarget, callback, baseMaterial, userData);
    // The texts live only for the duration of the call above, so an override of
    // addHighLevelShaderMaterial must copy what it wants to keep.
    delete[] vs;
    delete[] ps;
    return result;
}

// The same path for the simpler shader interface: load, pass on, free. Null files again become
// null texts.
s32 CNullDriver::addShaderMaterialFromFiles(io::IReadFile* vertexShaderProgram, io::IReadFile* pixelShaderProgram,
                                            IShaderConstantSetCallBack* callback, E_MATERIAL_TYPE baseMaterial,
                                            s32 userData)
{
    c8* vs = readShaderFile(vertexShaderProgram);
    c8* ps = readShaderFile(pixelShaderProgram);
    const s32 result = addShaderMaterial(vs, ps, callback, baseMaterial, userData);
    delete[] vs;
    delete[] ps;
    return result;
}

namespace
{

//! Opens the two shader program files by name; false (with the files dropped
//! and a warning logged) when a named one cannot be opened.
bool openShaderFiles(io::IFileSystem* fs, const c8* vsName, const c8* psName, io::IReadFile*& vs, io::IReadFile*& ps)
{
    // Both outputs are set before anything can fail, so callers may pass uninitialised pointers.
    vs = nullptr;
    ps = nullptr;
    // A null name means that the program is not wanted and is no failure; its file just stays
    // null. A missing file system counts as a file that cannot be opened.
    if (vsName) {
        vs = fs ? fs->createAndOpenFile(vsName) : nullptr;
        if (!vs) {
            os::Printer::log("Could not open vertex shader program file", vsName, ELL_WARNING);
            return false;
        }
    }
    if (psName) {
        ps = fs ? fs->createAndOpenFile(psName) : nullptr;
        if (!ps) {
            os::Printer::log("Could not open pixel shader program file", psName, ELL_WARNING);
            // On failure the callers return without calling dropFiles, so the vertex file opened
            // above must be released here.
            if (vs)
                vs->drop();
            vs = nullptr;
            return false;
        }
    }
    return true;
}

void dropFiles(io::IReadFile* a, io::IReadFile* b)
{
    if (a)
        a->drop();
    if (b)
        b->drop();
}

} // namespace

// Opens the files and forwards to the overload that takes open files. It returns -1 if a named
// file cannot be opened.
s32 CNullDriver::addHighLevelShaderMaterialFromFiles(const c8* vertexShaderProgramFileName,
                                                     const c8* vertexShaderEntryPointName, u32 vsCompileTarget,
                                                     const c8* pixelShaderProgramFileName,
                                                     const c8* pixelShaderEntryPointName, u32 psCompileTarget,
                                                     IShaderConstantSetCallBack* callback, E_MATERIAL_TYPE baseMaterial,
                                                     s32 userData)
{
    io::IReadFile *vs, *ps;
    if (!openShaderFiles(FileSystem, vertexShaderProgramFileName, pixelShaderProgramFileName, vs, ps))
        return -1;
    const s32 result = addHighLevelShaderMaterialFromFiles(vs, vertexShaderEntryPointName, vsCompileTarget, ps,
                                                           pixelShaderEntryPointName, psCompileTarget, callback,
                                                           baseMaterial, userData);
    // The reading is finished by now, and the references from createAndOpenFile belong to this
    // function.
    dropFiles(vs, ps);
    return result;
}

// Follows the same steps as the high-level version: open both, forward, drop both.
s32 CNullDriver::addShaderMaterialFromFiles(const c8* vertexShaderProgramFileName, const c8* pixelShaderProgramFileName,
                                            IShaderConstantSetCallBack* callback, E_MATERIAL_TYPE baseMaterial,
                                            s32 userData)
{
    io::IReadFile *vs, *ps;
    if (!openShaderFiles(FileSystem, vertexShaderProgramFileName, pixelShaderProgramFileName, vs, ps))
        return -1;
    const s32 result = addShaderMaterialFromFiles(vs, ps, callback, baseMaterial, userData);
    dropFiles(vs, ps);
    return result;
}

// Creates the driver and fills its renderer list. The caller owns the returned driver.
IVideoDriver* createNullDriver(io::IFileSystem* io, const core::dimension2d<s32>& screenSize)
{
    CNullDriver* driver = new (EMH_DEFAULT) CNullDriver(io, screenSize);
    // The name table ends with a null entry. Adding one renderer per name, in table order and
    // without a name of its own, lets addMaterialRenderer assign the built-in names by position
    // and makes each index equal to its material type.
    for (u32 i = 0; sBuiltInMaterialTypeNames[i]; ++i)
        driver->addAndDropMaterialRenderer(new (EMH_DEFAULT) CNullMaterialRenderer());
    return driver;
}

} // namespace video
} // namespace vdr
