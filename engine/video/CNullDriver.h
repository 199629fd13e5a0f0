#ifndef VDR_C_NULL_DRIVER_H_INCLUDED
#define VDR_C_NULL_DRIVER_H_INCLUDED

#include "CFPSCounter.h"
#include "IFileSystem.h"
#include "IGPUProgrammingServices.h"
#include "IMaterialRenderer.h"
#include "IMeshBuffer.h"
#include "IVideoDriver.h"
#include "vdrArray.h"
#include "vdrMap.h"
#include "vdrString.h"

namespace vdr
{
namespace scene
{
class CMeshManipulator;
}

namespace video
{

//! The driver base: everything of the video-driver interface that needs no
//! graphics API (the texture cache and image services, the material renderer
//! registry, the dynamic lights, the hardware-buffer links and their ageing,
//! the option bits, the frame statistics and the stored fog, viewport and
//! screen values), with empty or neutral answers for the rest. The GL driver
//! derives from it and overrides drawing, render state and texture creation.
class CNullDriver : public IVideoDriver, public IGPUProgrammingServices
{
public:
    //! Grabs the file system (null allowed: then nothing can be opened).
    CNullDriver(io::IFileSystem* io, const core::dimension2d<s32>& screenSize);
    ~CNullDriver() override;

    bool beginScene(bool backBuffer = true, bool zBuffer = true, SColor color = SColor(255, 0, 0, 0),
                    void* windowId = nullptr, core::rect<s32>* sourceRect = nullptr) override;
    bool endScene() override;
    bool beginScene2D(bool flag = true) override;
    bool endScene2D() override;
    bool queryFeature(E_VIDEO_DRIVER_FEATURE feature) const override;
    void disableFeature(E_VIDEO_DRIVER_FEATURE feature, bool flag = true) override;
    bool checkDriverReset() override;
    void setTransform(E_TRANSFORMATION_STATE state, const core::matrix4& mat) override;
    const core::matrix4& getTransform(E_TRANSFORMATION_STATE state) const override;
    void setMaterial(const SMaterial& material) override;
    ITexture* getTexture(const c8* filename) override;
    ITexture* getTexture(const core::stringc& filename) override;
    ITexture* getTexture(io::IReadFile* file, bool flag = false) override;
    ITexture* getTextureByIndex(u32 index) override;
    u32 getTextureCount() const override;
    void renameTexture(ITexture* texture, const c8* newName) override;
    ITexture* addTexture(const core::dimension2d<s32>& size, const c8* name,
                         ECOLOR_FORMAT format = ECF_A8R8G8B8) override;
    ITexture* addTexture(const c8* name, IImage* image) override;
    ITexture* addRenderTargetTexture(const core::dimension2d<s32>& size, const c8* name = nullptr,
                                     ECOLOR_FORMAT format = ECF_A8R8G8B8) override;
    ITexture* createRenderTargetTexture(const core::dimension2d<s32>& size, const c8* name = nullptr) override;
    void removeTexture(ITexture* texture) override;
    void removeAllTextures() override;
    void removeHardwareBuffer(const scene::IMeshBuffer* mb) override;
    void removeAllHardwareBuffers() override;
    void makeColorKeyTexture(ITexture* texture, SColor color) const override;
    void makeColorKeyTexture(ITexture* texture, core::position2d<s32> colorKeyPixelPos) const override;
    void makeNormalMapTexture(ITexture* texture, f32 amplitude = 1.0f) const override;
    bool setRenderTarget(ITexture* texture, bool clearBackBuffer = true, bool clearZBuffer = true,
                         SColor color = SColor(0, 0, 0, 0)) override;
    void setViewPort(const core::rect<s32>& area) override;
    ITexture* createDeviceDependentNativeTexture(const c8* name, s32 a, s32 b, s32 c, void* data) override;
    const core::rect<s32>& getViewPort() const override;
    void drawVertexPrimitiveList(const void* vertices, const void* indexList, u32 vertexStart, u32 vertexEnd,
                                 u32 primitiveCount, E_VERTEX_TYPE vType, scene::E_PRIMITIVE_TYPE pType,
                                 E_INDEX_TYPE iType) override;
    void draw3DLine(const core::vector3df& start, const core::vector3df& end,
                    SColor color = SColor(255, 255, 255, 255)) override;
    void draw3DTriangle(const core::triangle3df& triangle, SColor color = SColor(255, 255, 255, 255)) override;
    void draw3DBox(const core::aabbox3df& box, SColor color = SColor(255, 255, 255, 255)) override;
    void draw2DImage(const ITexture* texture, const core::position2d<s32>& destPos) override;
    void draw2DImage(const ITexture* texture, const core::position2d<s32>& destPos, const core::rect<s32>& sourceRect,
                     const core::rect<s32>* clipRect = nullptr, SColor color = SColor(255, 255, 255, 255),
                     bool useAlphaChannelOfTexture = false) override;
    void draw2DImage(const ITexture* texture, const core::position2d<s32>& pos,
                     const core::array<core::rect<s32>>& sourceRects, const core::array<s32>& indices,
                     s32 kerningWidth = 0, const core::rect<s32>* clipRect = nullptr,
                     SColor color = SColor(255, 255, 255, 255), bool useAlphaChannelOfTexture = false) override;
    void draw2DImage(const ITexture* texture, const core::rect<s32>& destRect, const core::rect<s32>& sourceRect,
                     const core::rect<s32>* clipRect = nullptr, const SColor* const colors = nullptr,
                     bool useAlphaChannelOfTexture = false) override;
    void draw2DRectangle(SColor color, const core::rect<s32>& pos, const core::rect<s32>* clip = nullptr) override;
    void draw2DRectangle(const core::rect<s32>& pos, SColor colorLeftUp, SColor colorRightUp, SColor colorLeftDown,
                         SColor colorRightDown, const core::rect<s32>* clip = nullptr) override;
    void draw2DLine(const core::position2d<s32>& start, const core::position2d<s32>& end,
                    SColor color = SColor(255, 255, 255, 255)) override;
    void draw2DPolygon(core::position2d<s32> center, f32 radius, SColor color = SColor(100, 255, 255, 255),
                       s32 vertexCount = 10) override;
    void drawStencilShadowVolume(const core::vector3df* triangles, s32 count, bool zfail = true) override;
    void drawStencilShadow(bool clearStencilBuffer = false, SColor leftUpEdge = SColor(255, 0, 0, 0),
                           SColor rightUpEdge = SColor(255, 0, 0, 0), SColor leftDownEdge = SColor(255, 0, 0, 0),
                           SColor rightDownEdge = SColor(255, 0, 0, 0)) override;
    void drawMeshBuffer(const scene::IMeshBuffer* mb) override;
    void setFog(SColor color = SColor(0, 255, 255, 255), bool linearFog = true, f32 start = 50.0f, f32 end = 100.0f,
                f32 density = 0.01f, bool pixelFog = false, bool rangeFog = false) override;
    ECOLOR_FORMAT getColorFormat() const override;
    const core::dimension2d<s32>& getScreenSize() const override;
    const core::dimension2d<s32>& getCurrentRenderTargetSize() const override;
    s32 getFPS() const override;
    u32 getPrimitiveCountDrawn(u32 mode = 0) const override;
    u32 getDrawCallCount() const override;
    u32 getDrawCall2DCount() const override;
    u32 getTextureBindingCount() const override;
    void deleteAllDynamicLights() override;
    void addDynamicLight(const SLight& light) override;
    u32 getMaximalDynamicLightAmount() const override;
    u32 getDynamicLightCount() const override;
    const SLight* getDynamicLight(u32 idx) const override;
    const wchar_t* getName() const override;
    void addExternalImageLoader(IImageLoader* loader) override;
    void addExternalImageWriter(IImageWriter* writer) override;
    u32 getMaximalPrimitiveCount() const override;
    IImage* createImageFromFile(const c8* filename) override;
    IImage* createImageFromFile(io::IReadFile* file) override;
    bool writeImageToFile(IImage* image, const c8* filename, u32 param = 0) override;
    IImage* createImageFromData(ECOLOR_FORMAT format, const core::dimension2d<s32>& size, void* data,
                                bool ownForeignMemory = false, bool deleteMemory = true) override;
    IImage* createImage(ECOLOR_FORMAT format, const core::dimension2d<s32>& size) override;
    IImage* createImage(ECOLOR_FORMAT format, IImage* imageToConvert) override;
    IImage* createImage(IImage* imageToCopy, const core::position2d<s32>& pos,
                        const core::dimension2d<s32>& size) override;
    void OnResize(const core::dimension2d<s32>& size) override;
    s32 addMaterialRenderer(IMaterialRenderer* renderer, const c8* name = nullptr) override;
    IMaterialRenderer* getMaterialRenderer(u32 idx) override;
    u32 getMaterialRendererCount() const override;
    const c8* getMaterialRendererName(u32 idx) const override;
    void setMaterialRendererName(s32 idx, const c8* name) override;
    io::IAttributes* createAttributesFromMaterial(const SMaterial& material) override;
    void fillMaterialStructureFromAttributes(SMaterial& outMaterial, io::IAttributes* attributes) override;
    const SExposedVideoData& getExposedVideoData() override;
    E_DRIVER_TYPE getDriverType() const override;
    IGPUProgrammingServices* getGPUProgrammingServices() override;
    scene::IMeshManipulator* getMeshManipulator() override;
    void clearZBuffer() override;
    IImage* createScreenShot() override;
    ITexture* findTexture(const c8* filename) override;
    bool setClipPlane(u32 index, const core::plane3df& plane, bool enable = false) override;
    void enableClipPlane(u32 index, bool enable) override;
    core::stringc getVendorInfo() override;
    void setAmbientLight(const SColorf& color) override;
    void setMaxTextureSize(const core::dimension2d<s32>& size) override;
    const core::dimension2d<s32>& getMaxTextureSize() const override;
    void setOrthoOrientation(E_ORTHO_ORIENTATION orientation) override;
    E_ORTHO_ORIENTATION getOrthoOrientation() const override;
    void setOrientation3D(E_ORTHO_ORIENTATION orientation) override;
    E_ORTHO_ORIENTATION getOrientation3D() const override;
    void Orientation3DProjectionTransform(f32* matrix, E_ORTHO_ORIENTATION orientation) const override;
    void Orientation3DViewTransform(f32* matrix, E_ORTHO_ORIENTATION orientation) const override;
    void Orientation3D_ScreenPos2Internal(s32& x, s32& y) const override;
    void Orientation3D_Internal2ScreenPos(s32& x, s32& y) const override;
    void setScissor(const core::rect<s32>& rect) override;
    void resetScissor() override;
    void setColorMask(bool red, bool green, bool blue, bool alpha) override;
    void setDepthRange(f32 zNear, f32 zFar) override;
    const SColorf& getAmbientLight() const override;
    bool getOption(u32 option) const override;
    void setOption(u32 option, bool on) override;
    void flush() override;
    void beginCompile(ICompileData* data) override;
    void endCompile() override;

    //! A mesh buffer's GPU copy, kept by the GL driver; the link holds one
    //! reference on the mesh buffer.
    class SHWBufferLink
    {
    public:
        explicit SHWBufferLink(const scene::IMeshBuffer* meshBuffer);
        virtual ~SHWBufferLink();

        const scene::IMeshBuffer* MeshBuffer;
        u32 ChangedID_Vertex;
        u32 ChangedID_Index;
        //! Frames since the link was last drawn.
        u32 LastUsed;
        scene::E_HARDWARE_MAPPING Mapped_Vertex;
        scene::E_HARDWARE_MAPPING Mapped_Index;
    };

    //! Draws a texture part into a rectangle under a 2D transform; nothing in
    //! the base.
    virtual void draw2DImage(const ITexture* texture, const core::rect<s32>& destRect,
                             const core::rect<s32>& sourceRect, const core::matrix4& transform,
                             const core::rect<s32>* clipRect, const SColor* const colors,
                             bool useAlphaChannelOfTexture);
    //! The link of a buffer worth mapping: the existing one or a new one.
    virtual SHWBufferLink* getBufferLink(const scene::IMeshBuffer* mb);
    virtual bool updateHardwareBuffer(SHWBufferLink* hwBuffer);
    virtual SHWBufferLink* createHardwareBuffer(const scene::IMeshBuffer* mb);
    virtual void drawHardwareBuffer(SHWBufferLink* hwBuffer);
    //! Ages every link by one frame and deletes those unused for more than
    //! 20000 frames.
    virtual void updateAllHardwareBuffers();
    virtual void deleteHardwareBuffer(SHWBufferLink* hwBuffer);
    virtual bool isHardwareBufferRecommend(const scene::IMeshBuffer* mb);

    s32 addHighLevelShaderMaterial(const c8* vertexShaderProgram, const c8* vertexShaderEntryPointName,
                                   u32 vsCompileTarget, const c8* pixelShaderProgram,
                                   const c8* pixelShaderEntryPointName, u32 psCompileTarget,
                                   IShaderConstantSetCallBack* callback = nullptr,
                                   E_MATERIAL_TYPE baseMaterial = EMT_SOLID, s32 userData = 0) override;
    s32 addHighLevelShaderMaterialFromFiles(const c8* vertexShaderProgramFileName, const c8* vertexShaderEntryPointName,
                                            u32 vsCompileTarget, const c8* pixelShaderProgramFileName,
                                            const c8* pixelShaderEntryPointName, u32 psCompileTarget,
                                            IShaderConstantSetCallBack* callback = nullptr,
                                            E_MATERIAL_TYPE baseMaterial = EMT_SOLID, s32 userData = 0) override;
    s32 addHighLevelShaderMaterialFromFiles(io::IReadFile* vertexShaderProgram, const c8* vertexShaderEntryPointName,
                                            u32 vsCompileTarget, io::IReadFile* pixelShaderProgram,
                                            const c8* pixelShaderEntryPointName, u32 psCompileTarget,
                                            IShaderConstantSetCallBack* callback = nullptr,
                                            E_MATERIAL_TYPE baseMaterial = EMT_SOLID, s32 userData = 0) override;
    s32 addShaderMaterial(const c8* vertexShaderProgram = nullptr, const c8* pixelShaderProgram = nullptr,
                          IShaderConstantSetCallBack* callback = nullptr, E_MATERIAL_TYPE baseMaterial = EMT_SOLID,
                          s32 userData = 0) override;
    s32 addShaderMaterialFromFiles(io::IReadFile* vertexShaderProgram, io::IReadFile* pixelShaderProgram,
                                   IShaderConstantSetCallBack* callback = nullptr,
                                   E_MATERIAL_TYPE baseMaterial = EMT_SOLID, s32 userData = 0) override;
    s32 addShaderMaterialFromFiles(const c8* vertexShaderProgramFileName, const c8* pixelShaderProgramFileName,
                                   IShaderConstantSetCallBack* callback = nullptr,
                                   E_MATERIAL_TYPE baseMaterial = EMT_SOLID, s32 userData = 0) override;

    //! A new texture from the image, holding the creation reference; null in
    //! the base.
    virtual ITexture* createDeviceDependentTexture(IImage* surface, const c8* name);
    //! A new texture from a native compressed-texture file, holding the
    //! creation reference; null in the base.
    virtual ITexture* createDeviceDependentNativeTextureFromFile(io::IReadFile* file, const c8* name, bool flag);

    //! Puts an existing texture into the cache (grabbed); null is ignored.
    void addTexture(ITexture* texture);
    //! A new texture from the file (native or image), holding the creation
    //! reference; the cache is not touched. The name defaults to the file's.
    ITexture* loadTextureFromFile(io::IReadFile* file, const c8* hashName = nullptr, bool flag = false);
    //! Drops every cached texture and empties the cache.
    void deleteAllTextures();
    //! Drops every material renderer and frees its name.
    void deleteMaterialRenders();
    //! Logs "Using renderer: " and the driver's name.
    void printVersion();
    //! False, with a log line, when the count exceeds getMaximalPrimitiveCount.
    bool checkPrimitiveCount(u32 prmcnt) const;
    //! addMaterialRenderer without a name, then drops the renderer.
    s32 addAndDropMaterialRenderer(IMaterialRenderer* m);

    //! Clips a textured quad to the clip rectangle, moving the source edges and
    //! interpolating the corner colours (upper left, lower left, lower right,
    //! upper right; may be null) with the destination edges. False when the
    //! destination lies wholly outside.
    static bool clip(core::rect<s32>& destRect, core::rect<f32>& sourceRect, const core::rect<s32>& clipRect,
                     SColor* colors);

    //! The texture cache's entry: ordered by the texture's name.
    struct SSurface
    {
        ITexture* Surface;

        bool operator<(const SSurface& other) const { return Surface->getName() < other.Surface->getName(); }
    };

    //! The search key of the cache: a texture that is only a name.
    class SDummyTexture : public ITexture
    {
    public:
        explicit SDummyTexture(const c8* name) : ITexture(name), Size(0, 0) {}

        void* lock(bool) override { return nullptr; }
        void unlock() override {}
        const core::dimension2d<s32>& getOriginalSize() const override { return Size; }
        const core::dimension2d<s32>& getSize() const override { return Size; }
        E_DRIVER_TYPE getDriverType() const override { return EDT_NULL; }
        ECOLOR_FORMAT getColorFormat() const override { return ECF_A1R5G5B5; }
        u32 getPitch() const override { return 0; }
        void regenerateMipMapLevels() override {}

    private:
        core::dimension2d<s32> Size;
    };

    struct SMaterialRenderer
    {
        core::stringc Name;
        IMaterialRenderer* Renderer;
    };

protected:
    //! Counts one draw of primitiveCount primitives in this frame's statistics.
    void countDraw(u32 primitiveCount);

    core::array<SSurface> Textures;
    core::array<IImageLoader*> SurfaceLoader;
    core::array<IImageWriter*> SurfaceWriter;
    core::array<SLight> Lights;
    core::array<SMaterialRenderer> MaterialRenderers;
    core::map<const scene::IMeshBuffer*, SHWBufferLink*> HWBufferMap;
    io::IFileSystem* FileSystem;
    scene::CMeshManipulator* MeshManipulator;
    core::rect<s32> ViewPort;
    core::dimension2d<s32> ScreenSize;
    core::matrix4 TransformationMatrix;
    CFPSCounter FPSCounter;
    u32 PrimitivesDrawn;
    u32 DrawCalls;
    u32 DrawCalls2D;
    u32 TextureBindings;
    u32 DriverOptions;
    f32 FogStart;
    f32 FogEnd;
    f32 FogDensity;
    SColor FogColor;
    bool LinearFog;
    bool PixelFog;
    bool RangeFog;
    SExposedVideoData ExposedData;
    bool FeatureEnabled[EVDF_COUNT];
    core::dimension2d<s32> MaxTextureSize;
    SColorf AmbientLight;

private:
    //! Reads a shader file whole into a zero-terminated buffer from the engine
    //! allocator; null for a null or empty file.
    static c8* readShaderFile(io::IReadFile* file);
};

//! The renderer of the null driver: no state, no vertex components.
class CNullMaterialRenderer : public IMaterialRenderer
{
public:
    u32 getVertexAttributeMask() const override { return 0; }
};

//! A driver base with one CNullMaterialRenderer per built-in material type.
IVideoDriver* createNullDriver(io::IFileSystem* io, const core::dimension2d<s32>& screenSize);

} // namespace video
} // namespace vdr

#endif
