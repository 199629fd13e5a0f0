#ifndef VDR_I_VIDEO_DRIVER_H_INCLUDED
#define VDR_I_VIDEO_DRIVER_H_INCLUDED

#include "EColorFormat.h"
#include "EDriverFeatures.h"
#include "EDriverTypes.h"
#include "EIndexTypes.h"
#include "EMaterialTypes.h"
#include "EOrthoOrientation.h"
#include "EPrimitiveTypes.h"
#include "ETransformationStates.h"
#include "IImage.h"
#include "IImageLoader.h"
#include "IImageWriter.h"
#include "IReadFile.h"
#include "IReferenceCounted.h"
#include "ITexture.h"
#include "S3DVertex.h"
#include "SColor.h"
#include "SLight.h"
#include "SMaterial.h"
#include "aabbox3d.h"
#include "matrix4.h"
#include "plane3d.h"
#include "rect.h"
#include "triangle3d.h"
#include "vdrArray.h"
#include "vdrString.h"

//! Textures alive in the GL driver; the application prints it at exit.
extern vdr::s32 g_numUsingTextures;

namespace vdr
{
namespace io
{
class IAttributes;
}
namespace scene
{
class IMeshBuffer;
class IMeshManipulator;
} // namespace scene

namespace video
{

class IMaterialRenderer;
class IGPUProgrammingServices;

//! The driver's option bits (getOption, setOption). The first four exclude
//! each other; textures keep their image's colour format whatever 1, 2, 8
//! and 32 say.
enum E_DRIVER_OPTION
{
    EDO_ALWAYS_16_BIT_TEXTURES = 1,
    EDO_ALWAYS_32_BIT_TEXTURES = 2,
    EDO_OPTIMIZED_FOR_QUALITY = 4,
    EDO_OPTIMIZED_FOR_SPEED = 8,
    EDO_CREATE_MIP_MAPS = 16,
    EDO_NO_ALPHA_CHANNEL = 32,
    EDO_ALLOW_ZWRITE_ON_TRANSPARENT = 64,
    EDO_DYNAMIC_BATCHING = 128,
    EDO_NO_FLUSH_BEFORE_UNBATCHED_DRAW = 256
};

//! What a driver exposes of its platform: three words, all 0 here.
struct SExposedVideoData
{
    u32 Words[3];
};

//! The video driver through which every frame is drawn. The device creates,
//! holds and drops it; everything else borrows it from the device.
class IVideoDriver : public virtual IReferenceCounted
{
public:
    //! The recorder of the driver's compile mode: the driver batches the draws
    //! between beginCompile and endCompile and hands the batches here instead
    //! of drawing them.
    class ICompileData
    {
    public:
        virtual ~ICompileData() {}
        //! Sizes of the batch memory the driver uses while it compiles.
        virtual u32 getVertexByteSize() const = 0;
        virtual u32 getIndexByteSize() const = 0;
        //! A new key for the next batch.
        virtual u32 newKey() = 0;
        //! Records the vertex and index ranges appended to the batch of a
        //! key; the driver keeps the returned value for noteMeshBuffer.
        virtual u32 recordRanges(u32 key, u32 firstVertex, u32 vertexCount, u32 firstIndex, u32 indexCount) = 0;
        //! Whether the recorder wants the batch of the key.
        virtual bool wantsBatch(u32 key) const = 0;
        //! A copy of the batch of the key; grab it to keep it.
        virtual void takeBatch(u32 key, scene::IMeshBuffer* batch) = 0;
        //! A mesh buffer drawn while the key was current.
        virtual void noteMeshBuffer(u32 key, const scene::IMeshBuffer* buffer, u32 value) = 0;
    };

    virtual bool beginScene(bool backBuffer = true, bool zBuffer = true, SColor color = SColor(255, 0, 0, 0),
                            void* windowId = nullptr, core::rect<s32>* sourceRect = nullptr) = 0;
    virtual bool endScene() = 0;
    virtual bool beginScene2D(bool flag = true) = 0;
    virtual bool endScene2D() = 0;

    virtual bool queryFeature(E_VIDEO_DRIVER_FEATURE feature) const = 0;
    virtual void disableFeature(E_VIDEO_DRIVER_FEATURE feature, bool flag = true) = 0;
    virtual bool checkDriverReset() = 0;

    virtual void setTransform(E_TRANSFORMATION_STATE state, const core::matrix4& mat) = 0;
    virtual const core::matrix4& getTransform(E_TRANSFORMATION_STATE state) const = 0;
    virtual void setMaterial(const SMaterial& material) = 0;

    //! The texture cached under the name, else loaded from the file and
    //! cached; not grabbed for the caller; null when it cannot be loaded.
    virtual ITexture* getTexture(const c8* filename) = 0;
    virtual ITexture* getTexture(const core::stringc& filename) = 0;
    virtual ITexture* getTexture(io::IReadFile* file, bool flag = false) = 0;
    virtual ITexture* getTextureByIndex(u32 index) = 0;
    virtual u32 getTextureCount() const = 0;
    virtual void renameTexture(ITexture* texture, const c8* newName) = 0;
    virtual ITexture* addTexture(const core::dimension2d<s32>& size, const c8* name,
                                 ECOLOR_FORMAT format = ECF_A8R8G8B8) = 0;
    virtual ITexture* addTexture(const c8* name, IImage* image) = 0;
    virtual ITexture* addRenderTargetTexture(const core::dimension2d<s32>& size, const c8* name = nullptr,
                                             ECOLOR_FORMAT format = ECF_A8R8G8B8) = 0;
    //! Deprecated form of addRenderTargetTexture; the texture is grabbed for
    //! the caller.
    virtual ITexture* createRenderTargetTexture(const core::dimension2d<s32>& size, const c8* name = nullptr) = 0;
    virtual void removeTexture(ITexture* texture) = 0;
    virtual void removeAllTextures() = 0;
    virtual void removeHardwareBuffer(const scene::IMeshBuffer* mb) = 0;
    virtual void removeAllHardwareBuffers() = 0;
    virtual void makeColorKeyTexture(ITexture* texture, SColor color) const = 0;
    virtual void makeColorKeyTexture(ITexture* texture, core::position2d<s32> colorKeyPixelPos) const = 0;
    virtual void makeNormalMapTexture(ITexture* texture, f32 amplitude = 1.0f) const = 0;
    virtual bool setRenderTarget(ITexture* texture, bool clearBackBuffer = true, bool clearZBuffer = true,
                                 SColor color = SColor(0, 0, 0, 0)) = 0;
    virtual void setViewPort(const core::rect<s32>& area) = 0;
    virtual ITexture* createDeviceDependentNativeTexture(const c8* name, s32 a, s32 b, s32 c, void* data) = 0;
    virtual const core::rect<s32>& getViewPort() const = 0;

    //! Draws vertices vertexStart to vertexEnd - 1 as primitiveCount primitives
    //! of the type; for EVT_COMPONENT_ARRAYS vertices designates an
    //! S3DVertexComponentArrays.
    virtual void drawVertexPrimitiveList(const void* vertices, const void* indexList, u32 vertexStart, u32 vertexEnd,
                                         u32 primitiveCount, E_VERTEX_TYPE vType, scene::E_PRIMITIVE_TYPE pType,
                                         E_INDEX_TYPE iType) = 0;
    virtual void draw3DLine(const core::vector3df& start, const core::vector3df& end,
                            SColor color = SColor(255, 255, 255, 255)) = 0;
    virtual void draw3DTriangle(const core::triangle3df& triangle, SColor color = SColor(255, 255, 255, 255)) = 0;
    virtual void draw3DBox(const core::aabbox3df& box, SColor color = SColor(255, 255, 255, 255)) = 0;
    virtual void draw2DImage(const ITexture* texture, const core::position2d<s32>& destPos) = 0;
    virtual void draw2DImage(const ITexture* texture, const core::position2d<s32>& destPos,
                             const core::rect<s32>& sourceRect, const core::rect<s32>* clipRect = nullptr,
                             SColor color = SColor(255, 255, 255, 255), bool useAlphaChannelOfTexture = false) = 0;
    virtual void draw2DImage(const ITexture* texture, const core::position2d<s32>& pos,
                             const core::array<core::rect<s32>>& sourceRects, const core::array<s32>& indices,
                             s32 kerningWidth = 0, const core::rect<s32>* clipRect = nullptr,
                             SColor color = SColor(255, 255, 255, 255), bool useAlphaChannelOfTexture = false) = 0;
    //! colors: upper left, lower left, lower right, upper right, or null.
    virtual void draw2DImage(const ITexture* texture, const core::rect<s32>& destRect,
                             const core::rect<s32>& sourceRect, const core::rect<s32>* clipRect = nullptr,
                             const SColor* const colors = nullptr, bool useAlphaChannelOfTexture = false) = 0;
    virtual void draw2DRectangle(SColor color, const core::rect<s32>& pos, const core::rect<s32>* clip = nullptr) = 0;
    virtual void draw2DRectangle(const core::rect<s32>& pos, SColor colorLeftUp, SColor colorRightUp,
                                 SColor colorLeftDown, SColor colorRightDown,
                                 const core::rect<s32>* clip = nullptr) = 0;
    virtual void draw2DLine(const core::position2d<s32>& start, const core::position2d<s32>& end,
                            SColor color = SColor(255, 255, 255, 255)) = 0;
    virtual void draw2DPolygon(core::position2d<s32> center, f32 radius, SColor color = SColor(100, 255, 255, 255),
                               s32 vertexCount = 10) = 0;
    virtual void drawStencilShadowVolume(const core::vector3df* triangles, s32 count, bool zfail = true) = 0;
    virtual void drawStencilShadow(bool clearStencilBuffer = false, SColor leftUpEdge = SColor(255, 0, 0, 0),
                                   SColor rightUpEdge = SColor(255, 0, 0, 0),
                                   SColor leftDownEdge = SColor(255, 0, 0, 0),
                                   SColor rightDownEdge = SColor(255, 0, 0, 0)) = 0;
    virtual void drawMeshBuffer(const scene::IMeshBuffer* mb) = 0;

    virtual void setFog(SColor color = SColor(0, 255, 255, 255), bool linearFog = true, f32 start = 50.0f,
                        f32 end = 100.0f, f32 density = 0.01f, bool pixelFog = false, bool rangeFog = false) = 0;
    virtual ECOLOR_FORMAT getColorFormat() const = 0;
    virtual const core::dimension2d<s32>& getScreenSize() const = 0;
    virtual const core::dimension2d<s32>& getCurrentRenderTargetSize() const = 0;

    virtual s32 getFPS() const = 0;
    //! Mode 0: the last frame's primitives; 1: the average per second; other
    //! values: the running total.
    virtual u32 getPrimitiveCountDrawn(u32 mode = 0) const = 0;
    virtual u32 getDrawCallCount() const = 0;
    virtual u32 getDrawCall2DCount() const = 0;
    virtual u32 getTextureBindingCount() const = 0;

    virtual void deleteAllDynamicLights() = 0;
    virtual void addDynamicLight(const SLight& light) = 0;
    virtual u32 getMaximalDynamicLightAmount() const = 0;
    virtual u32 getDynamicLightCount() const = 0;
    //! Null when the index is not below the count.
    virtual const SLight* getDynamicLight(u32 idx) const = 0;

    virtual const wchar_t* getName() const = 0;
    virtual void addExternalImageLoader(IImageLoader* loader) = 0;
    virtual void addExternalImageWriter(IImageWriter* writer) = 0;
    virtual u32 getMaximalPrimitiveCount() const = 0;

    virtual IImage* createImageFromFile(const c8* filename) = 0;
    virtual IImage* createImageFromFile(io::IReadFile* file) = 0;
    virtual bool writeImageToFile(IImage* image, const c8* filename, u32 param = 0) = 0;
    virtual IImage* createImageFromData(ECOLOR_FORMAT format, const core::dimension2d<s32>& size, void* data,
                                        bool ownForeignMemory = false, bool deleteMemory = true) = 0;
    virtual IImage* createImage(ECOLOR_FORMAT format, const core::dimension2d<s32>& size) = 0;
    virtual IImage* createImage(ECOLOR_FORMAT format, IImage* imageToConvert) = 0;
    virtual IImage* createImage(IImage* imageToCopy, const core::position2d<s32>& pos,
                                const core::dimension2d<s32>& size) = 0;

    virtual void OnResize(const core::dimension2d<s32>& size) = 0;

    //! The index of the new renderer (the material type that selects it), or
    //! -1 for a null renderer.
    virtual s32 addMaterialRenderer(IMaterialRenderer* renderer, const c8* name = nullptr) = 0;
    virtual IMaterialRenderer* getMaterialRenderer(u32 idx) = 0;
    virtual u32 getMaterialRendererCount() const = 0;
    virtual const c8* getMaterialRendererName(u32 idx) const = 0;
    virtual void setMaterialRendererName(s32 idx, const c8* name) = 0;
    //! A new attribute set describing the material; the caller owns it.
    virtual io::IAttributes* createAttributesFromMaterial(const SMaterial& material) = 0;
    virtual void fillMaterialStructureFromAttributes(SMaterial& outMaterial, io::IAttributes* attributes) = 0;

    virtual const SExposedVideoData& getExposedVideoData() = 0;
    virtual E_DRIVER_TYPE getDriverType() const = 0;
    virtual IGPUProgrammingServices* getGPUProgrammingServices() = 0;
    virtual scene::IMeshManipulator* getMeshManipulator() = 0;
    virtual void clearZBuffer() = 0;
    virtual IImage* createScreenShot() = 0;
    //! The cached texture of the name, without loading; not grabbed.
    virtual ITexture* findTexture(const c8* filename) = 0;
    virtual bool setClipPlane(u32 index, const core::plane3df& plane, bool enable = false) = 0;
    virtual void enableClipPlane(u32 index, bool enable) = 0;
    virtual core::stringc getVendorInfo() = 0;
    virtual void setAmbientLight(const SColorf& color) = 0;
    virtual void setMaxTextureSize(const core::dimension2d<s32>& size) = 0;
    virtual const core::dimension2d<s32>& getMaxTextureSize() const = 0;

    virtual void setOrthoOrientation(E_ORTHO_ORIENTATION orientation) = 0;
    virtual E_ORTHO_ORIENTATION getOrthoOrientation() const = 0;
    virtual void setOrientation3D(E_ORTHO_ORIENTATION orientation) = 0;
    virtual E_ORTHO_ORIENTATION getOrientation3D() const = 0;
    //! Widens the field of view of a projection matrix (16 floats) for the
    //! screen's long side when the orientation turns it by 90 degrees.
    virtual void Orientation3DProjectionTransform(f32* matrix, E_ORTHO_ORIENTATION orientation) const = 0;
    //! Turns a view matrix (16 floats) by the orientation.
    virtual void Orientation3DViewTransform(f32* matrix, E_ORTHO_ORIENTATION orientation) const = 0;
    virtual void Orientation3D_ScreenPos2Internal(s32& x, s32& y) const = 0;
    virtual void Orientation3D_Internal2ScreenPos(s32& x, s32& y) const = 0;

    virtual void setScissor(const core::rect<s32>& rect) = 0;
    virtual void resetScissor() = 0;
    virtual void setColorMask(bool red, bool green, bool blue, bool alpha) = 0;
    virtual void setDepthRange(f32 zNear, f32 zFar) = 0;
    virtual const SColorf& getAmbientLight() const = 0;

    //! True when any of the option bits is set.
    virtual bool getOption(u32 option) const = 0;
    virtual void setOption(u32 option, bool on) = 0;

    //! Draws what the driver holds back; nothing by default.
    virtual void flush() {}
    virtual void beginCompile(ICompileData* data) = 0;
    virtual void endCompile() = 0;

    virtual ~IVideoDriver() {}
};

} // namespace video
} // namespace vdr

#endif
