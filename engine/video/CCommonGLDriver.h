#ifndef VDR_C_COMMON_GL_DRIVER_H_INCLUDED
#define VDR_C_COMMON_GL_DRIVER_H_INCLUDED

#include "CCommonGLExtensionHandler.h"
#include "CNullDriver.h"
#include "IFixedFunctionServices.h"
#include "IMaterialRendererServices.h"
#include "S3DVertexComponentArrays.h"
#include "SVideruroCreationParameters.h"

namespace vdr
{

class CVdrDeviceIPhoneOS;

namespace scene
{
class CBatchBuffer;
}

namespace video
{

//! The OpenGL ES 1.1 fixed-function driver. It keeps a copy of the GL state it
//! sets and calls GL only where the wanted value differs from the copy; code
//! outside the driver that calls GL itself restores what it changed or goes
//! through the cache (setTexEnv, extGlActiveTexture, bindArrayBuffer, ...).
//!
//! Materials are applied lazily: setMaterial records the material in the
//! dynamic batch, and the next 3D draw applies it (setRenderStates3DMode).
//!
//! The dynamic batch (scene::CBatchBuffer) holds the current material: the
//! one the next draw applies.
class CCommonGLDriver : public CNullDriver,
                        public IMaterialRendererServices,
                        public IFixedFunctionServices,
                        public CCommonGLExtensionHandler
{
public:
    //! Render modes.
    enum E_RENDER_MODE
    {
        ERM_NONE = 0,
        ERM_2D,
        ERM_3D
    };

    //! Software texture-coordinate generation kinds per unit.
    enum E_SOFT_TEXGEN
    {
        ESTG_NONE = 0,
        ESTG_SPHERE_MAP = 1,
        ESTG_SIMPLE_SPHERE_MAP = 2
    };

    //! The GL state the driver remembers besides the texture units.
    struct SShadowState
    {
        //! One texture unit's environment (GL enums; the scales as floats).
        struct STexEnv
        {
            STexEnv();
            s32 Mode;
            s32 CombineRGB;
            s32 CombineAlpha;
            s32 Src0RGB;
            s32 Src0Alpha;
            s32 Operand0RGB;
            s32 Operand0Alpha;
            s32 Src1RGB;
            s32 Src1Alpha;
            s32 Operand1RGB;
            s32 Operand1Alpha;
            s32 Src2RGB;
            s32 Src2Alpha;
            s32 Operand2RGB;
            s32 Operand2Alpha;
            f32 RGBScale;
            f32 AlphaScale;
        };

        //! The material colours last sent with glMaterial.
        struct SMaterial
        {
            SMaterial();
            SColor AmbientColor;
            SColor DiffuseColor;
            SColor SpecularColor;
            SColor EmissiveColor;
            f32 Shininess;
        };

        SShadowState();

        //! A GL switch as last set by the driver, or unknown.
        enum ESwitch
        {
            SWITCH_UNKNOWN = -1,
            SWITCH_OFF = 0,
            SWITCH_ON = 1
        };

        STexEnv TexEnv[4];
        SMaterial Material;
        u32 ArrayBuffer;
        u32 ElementArrayBuffer;
        bool ColorMaterial;
        //! GL_TEXTURE_2D of each unit, as setTexture left it.
        s8 Texture2D[4];
        //! GL_BLEND and GL_ALPHA_TEST as the 2D states left them; unknown
        //! whenever the material renderers may have changed them.
        s8 Blend2D;
        s8 AlphaTest2D;
    };

    //! glEnable or glDisable of cap unless the switch already says so.
    static void setSwitch(s8& cached, u32 cap, bool on);
    //! The 2D blend and alpha-test switches are no longer known.
    void forget2DSwitches();

    //! GL material parameters of the ambient, diffuse, specular and emissive
    //! colours.
    static const u32 MaterialColorParamMap[4];
    //! GL depth functions of the low three bits of ZBufferFunc.
    static const u32 ZBufferFuncMap[8];

    CCommonGLDriver(const SVideruroCreationParameters& params, io::IFileSystem* io, CVdrDeviceIPhoneOS* device);
    ~CCommonGLDriver() override;

    //! Reads the GL's strings and limits, registers the material renderers and
    //! sets the GL state the driver starts from; run once after construction.
    bool genericDriverInit(const core::dimension2d<s32>& screenSize, bool stencilBuffer);

    // --- frame, transforms and screen orientation ---
    bool beginScene(bool backBuffer = true, bool zBuffer = true, SColor color = SColor(255, 0, 0, 0),
                    void* windowId = nullptr, core::rect<s32>* sourceRect = nullptr) override;
    bool endScene() override;
    bool beginScene2D(bool flag = true) override;
    bool endScene2D() override;
    void setTransform(E_TRANSFORMATION_STATE state, const core::matrix4& mat) override;
    const core::matrix4& getTransform(E_TRANSFORMATION_STATE state) const override;
    void setOrthoOrientation(E_ORTHO_ORIENTATION orientation) override;
    E_ORTHO_ORIENTATION getOrthoOrientation() const override;
    void setOrientation3D(E_ORTHO_ORIENTATION orientation) override;
    E_ORTHO_ORIENTATION getOrientation3D() const override;
    const core::dimension2d<s32>& getCurrentRenderTargetSize() const override;
    void setViewPort(const core::rect<s32>& area) override;
    void OnResize(const core::dimension2d<s32>& size) override;
    void clearZBuffer() override;
    IImage* createScreenShot() override;
    bool setRenderTarget(ITexture* texture, bool clearBackBuffer = true, bool clearZBuffer = true,
                         SColor color = SColor(0, 0, 0, 0)) override;
    ITexture* addRenderTargetTexture(const core::dimension2d<s32>& size, const c8* name = nullptr,
                                     ECOLOR_FORMAT format = ECF_A8R8G8B8) override;
    //! As above, with the two flags handed to createDeviceDependentRTTexture.
    ITexture* addRenderTargetTexture(const core::dimension2d<s32>& size, const c8* name, bool flag1, bool flag2);

    // --- state cache and material setup ---
    //! Removing a texture also forgets it as bound: a later texture at the
    //! same address must be bound again.
    void removeTexture(ITexture* texture) override;
    void removeAllTextures() override;
    bool queryFeature(E_VIDEO_DRIVER_FEATURE feature) const override;
    void setMaterial(const SMaterial& material) override;
    void setFog(SColor color = SColor(0, 255, 255, 255), bool linearFog = true, f32 start = 50.0f, f32 end = 100.0f,
                f32 density = 0.01f, bool pixelFog = false, bool rangeFog = false) override;
    ECOLOR_FORMAT getColorFormat() const override;
    void deleteAllDynamicLights() override;
    void addDynamicLight(const SLight& light) override;
    u32 getMaximalDynamicLightAmount() const override;
    const wchar_t* getName() const override;
    u32 getMaximalPrimitiveCount() const override;
    E_DRIVER_TYPE getDriverType() const override;
    IGPUProgrammingServices* getGPUProgrammingServices() override;
    bool setClipPlane(u32 index, const core::plane3df& plane, bool enable = false) override;
    void enableClipPlane(u32 index, bool enable) override;
    core::stringc getVendorInfo() override;
    void setAmbientLight(const SColorf& color) override;
    void setScissor(const core::rect<s32>& rect) override;
    void resetScissor() override;
    void setColorMask(bool red, bool green, bool blue, bool alpha) override;
    void setDepthRange(f32 zNear, f32 zFar) override;
    void setOption(u32 option, bool on) override;
    s32 addShaderMaterial(const c8* vertexShaderProgram = nullptr, const c8* pixelShaderProgram = nullptr,
                          IShaderConstantSetCallBack* callback = nullptr, E_MATERIAL_TYPE baseMaterial = EMT_SOLID,
                          s32 userData = 0) override;
    s32 addHighLevelShaderMaterial(const c8* vertexShaderProgram, const c8* vertexShaderEntryPointName,
                                   u32 vsCompileTarget, const c8* pixelShaderProgram,
                                   const c8* pixelShaderEntryPointName, u32 psCompileTarget,
                                   IShaderConstantSetCallBack* callback = nullptr,
                                   E_MATERIAL_TYPE baseMaterial = EMT_SOLID, s32 userData = 0) override;
    //! Null here; the concrete driver reads native files.
    ITexture* createDeviceDependentNativeTextureFromFile(io::IReadFile* file, const c8* name, bool flag) override;
    ITexture* createDeviceDependentTexture(IImage* surface, const c8* name) override = 0;
    void drawStencilShadowVolume(const core::vector3df* triangles, s32 count, bool zfail = true) override = 0;
    void drawStencilShadow(bool clearStencilBuffer = false, SColor leftUpEdge = SColor(255, 0, 0, 0),
                           SColor rightUpEdge = SColor(255, 0, 0, 0), SColor leftDownEdge = SColor(255, 0, 0, 0),
                           SColor rightDownEdge = SColor(255, 0, 0, 0)) override = 0;

    // IMaterialRendererServices
    void setBasicRenderStates(const SMaterial& material, const SMaterial& lastMaterial,
                              bool resetAllRenderstates) override;
    bool setVertexShaderConstant(const c8* name, const f32* floats, int count) override;
    void setVertexShaderConstant(const f32* data, s32 startRegister, s32 constantAmount = 1) override;
    bool setPixelShaderConstant(const c8* name, const f32* floats, int count) override;
    void setPixelShaderConstant(const f32* data, s32 startRegister, s32 constantAmount = 1) override;
    IVideoDriver* getVideoDriver() override;

    //! Presents the frame; here it only asks the device to flush.
    virtual bool swapGLBuffers();
    virtual ITexture* createDeviceDependentRTTexture(const core::dimension2d<s32>& size, const c8* name, bool flag1,
                                                     bool flag2) = 0;
    //! Registers the built-in material renderers in material-type order.
    virtual void createMaterialRenderers() = 0;

    //! Applies the current material in 3D mode (lazily: only what changed).
    void setRenderStates3DMode();
    //! Blend, alpha test and texture environment of the 2D quads.
    void setRenderStates2DMode(bool alpha, bool texture, bool alphaChannel);
    //! Binds the texture to the unit (null disables texturing there); false
    //! for a unit beyond the GL's or a texture of another driver.
    bool setTexture(u32 stage, const ITexture* texture) override;
    //! setTexture (unit, null) for every unit from the given one up.
    bool disableTextures(u32 fromStage = 0) override;
    //! False, without asking GL.
    bool testGLError();

    //! Sets an integer parameter of the active unit's texture environment
    //! (GL_TEXTURE_ENV_MODE, GL_COMBINE_RGB, GL_SRC0_ALPHA, ...) through the
    //! cache.
    void setTexEnv(u32 pname, s32 value) override;
    //! The same for GL_RGB_SCALE and GL_ALPHA_SCALE.
    void setTexEnvScale(u32 pname, f32 value) override;
    void selectTextureUnit(u32 unit) override;
    bool hasMultiTextureExtension() const override { return MultiTextureExtension; }
    //! The cached environment of the active unit.
    const SShadowState::STexEnv& getActiveTexEnv() const;

    //! Buffer bindings through the cache.
    void bindArrayBuffer(u32 buffer);
    void bindElementArrayBuffer(u32 buffer);
    const SShadowState& getShadowState() const { return ShadowState; }

    //! Asks for generated texture coordinates of the kind on the unit (0 to
    //! 3); ESTG_NONE stops them.
    void setSoftTexGen(u32 unit, E_SOFT_TEXGEN kind);
    u32 getSoftTexGenUnits() const { return SoftTexGenUnits; }
    E_SOFT_TEXGEN getSoftTexGenMode(u32 unit) const { return unit < 4 ? SoftTexGenModes[unit] : ESTG_NONE; }

    //! The vertex arrays GL has enabled (vertex attribute mask bits).
    u32 getEnabledClientArrays() const { return EnabledClientArrays; }
    E_RENDER_MODE getRenderMode() const { return CurrentRenderMode; }
    //! The material last applied to GL.
    const SMaterial& getLastMaterial() const { return LastMaterial; }
    //! The material of the dynamic batch: the one the next draw applies.
    const SMaterial& getCurrentMaterial() const;
    //! The texture bound to a unit by setTexture.
    const ITexture* getBoundTexture(u32 stage) const { return stage < 4 ? CurrentTexture[stage] : nullptr; }
    u32 getCurrentSegmentLimit() const { return CurrentSegmentLimit; }
    CVdrDeviceIPhoneOS* getDevice() const { return Device; }

protected:
    //! Uploads a user clip plane in the current model-view coordinates.
    void uploadClipPlane(u32 index);
    //! Loads a texture unit's matrix (setTransform of a texture state).
    void setTextureTransform(u32 unit, const core::matrix4& mat);
    //! Whether the material's layer holds a render-target texture.
    static bool isRenderTargetLayer(const SMaterial& material, u32 layer);

    //! Engine texture matrix to GL (translation in elements 8 and 9).
    static void createGLTextureMatrix(f32* gl, const core::matrix4& m);

    enum
    {
        //! Matrices saved by beginScene2D: projection, world, view.
        MATRIX_SAVED_PROJECTION = ETS_COUNT,
        MATRIX_SAVED_WORLD,
        MATRIX_SAVED_VIEW,
        MATRIX_COUNT
    };

    core::stringw Name;
    core::matrix4 Matrices[MATRIX_COUNT];
    E_RENDER_MODE CurrentRenderMode;
    E_ORTHO_ORIENTATION OrthoOrientation;
    E_ORTHO_ORIENTATION Orientation3D;
    bool ResetRenderStates;
    bool ExtraFlag;
    scene::CBatchBuffer* DynamicBatch;
    u32 MaxBatchSegmentSize;
    u32 CurrentSegmentLimit;
    SMaterial LastMaterial;
    u32 EnabledClientArrays;
    ICompileData* CompileData;
    u32 CompileKey;
    u32 DynamicBatchVertexBytes;
    u32 DynamicBatchIndexBytes;
    bool DynamicBatchFromScratch;
    const ITexture* CurrentTexture[4];
    s32 LastEnabledLight;
    core::array<core::plane3df> UserClipPlanes;
    core::array<bool> UserClipPlaneEnabled;
    ITexture* RenderTargetTexture;
    core::dimension2d<s32> CurrentRendertargetSize;
    core::stringc VendorName;
    core::matrix4 TextureFlipMatrix;
    SShadowState ShadowState;
    u32 SoftTexGenUnits;
    E_SOFT_TEXGEN SoftTexGenModes[4];
    ECOLOR_FORMAT ColorFormat;
    S3DVertexComponentArrays DriverVertexArrays;
    CVdrDeviceIPhoneOS* Device;

public:
    // --- primitive drawing, hardware buffers, texture generation (part B) ---
    using CNullDriver::drawVertexPrimitiveList;
    //! Adds small indexed triangle draws to the dynamic batch (option 128)
    //! and draws everything else at once.
    void drawVertexPrimitiveList(const void* vertices, const void* indexList, u32 vertexStart, u32 vertexEnd,
                                 u32 primitiveCount, E_VERTEX_TYPE vType, scene::E_PRIMITIVE_TYPE pType,
                                 E_INDEX_TYPE iType) override;
    //! The immediate draw; fromBufferObject: the vertices live in the bound
    //! array buffer (their pointers are read as offsets from the position).
    //! A null index list draws the vertex range in order.
    void drawVertexPrimitiveList(const void* vertices, const void* indexList, u32 vertexStart, u32 vertexEnd,
                                 u32 primitiveCount, E_VERTEX_TYPE vType, scene::E_PRIMITIVE_TYPE pType,
                                 E_INDEX_TYPE iType, bool fromBufferObject);
    void draw3DLine(const core::vector3df& start, const core::vector3df& end,
                    SColor color = SColor(255, 255, 255, 255)) override;
    void drawMeshBuffer(const scene::IMeshBuffer* mb) override;
    //! Draws the dynamic batch.
    void flush() override;
    void beginCompile(ICompileData* data) override;
    void endCompile() override;

    //! A mesh buffer's GL buffer objects.
    class SHWBufferLink_opengl : public SHWBufferLink
    {
    public:
        explicit SHWBufferLink_opengl(const scene::IMeshBuffer* meshBuffer)
            : SHWBufferLink(meshBuffer), vbo_verticesID(0), vbo_indicesID(0), vbo_verticesSize(0), vbo_indicesSize(0)
        {}

        u32 vbo_verticesID;
        u32 vbo_indicesID;
        u32 vbo_verticesSize;
        u32 vbo_indicesSize;
    };

    bool updateHardwareBuffer(SHWBufferLink* hwBuffer) override;
    SHWBufferLink* createHardwareBuffer(const scene::IMeshBuffer* mb) override;
    void drawHardwareBuffer(SHWBufferLink* hwBuffer) override;
    void deleteHardwareBuffer(SHWBufferLink* hwBuffer) override;

    //! A work block of one draw: from the process scratch heap, or from the
    //! heap when the scratch heap has no room; given back where it came from
    //! when it leaves scope.
    struct SWorkBuffer
    {
        SWorkBuffer() : Ptr(nullptr), FromHeap(false) {}
        ~SWorkBuffer() { give(); }
        SWorkBuffer(const SWorkBuffer&) = delete;
        SWorkBuffer& operator=(const SWorkBuffer&) = delete;

        //! A new block (the previous one is given back after it is taken);
        //! null when neither heap has room.
        void* take(u64 bytes);
        void give();

        void* Ptr;
        bool FromHeap;
    };

    //! Enables and points the client arrays of the mask; returns the arrays
    //! really enabled. switched: the matrix mode was changed to GL_TEXTURE.
    u32 setupArrays(u32 mask, const S3DVertexComponentArrays& arrays, bool fromBufferObject, bool& switched);
    //! Describes interleaved vertices in the driver vertex arrays with their
    //! colours converted to the byte order GL reads (kept in colors); false
    //! when they could not be converted.
    bool convertVertexType(const void* vertices, u32 vertexStart, u32 vertexEnd, E_VERTEX_TYPE vType,
                           SWorkBuffer& colors);
    //! Replaces the texture coordinates of the units (bits 0 to 3) with
    //! generated ones, kept in scratch.
    void softTexGen(u32 units, SWorkBuffer scratch[4], S3DVertexComponentArrays& arrays, u32 vertexStart,
                    u32 vertexEnd);
    //! Switches the client arrays to the mask without pointing them.
    void setupArrayEnables(u32 mask);
    //! Pops what setupArrays pushed for the arrays and records the mask.
    void unsetupArrays(u32 mask, const S3DVertexComponentArrays& arrays, bool switched);

    //! Gives the dynamic batch its memory (the vertex block capped at 65,535
    //! vertices of 44 bytes); a size of 0 gives no block.
    void allocateDynamicBatch(u32 vertexBytes, u32 indexBytes, bool fromScratchHeap);
    //! Takes the dynamic batch's memory back; the sizes are stored where given.
    void releaseDynamicBatch(u32* vertexBytes, u32* indexBytes);
    void setDynamicBatchCapatity(u32 vertexBytes, u32 indexBytes);
    void setMaxBatchSegmentSize(u32 vertices);

    //! Bytes per vertex of E_VERTEX_TYPE (0 for component arrays).
    static const u32 VertexStrides[4];
    //! GL types of the component type codes.
    static const u32 VertexComponentTypeMap[7];
    //! GL types of E_INDEX_TYPE (16-bit, 32-bit).
    static const u32 IndexTypeMap[2];
    //! GL usages of E_HARDWARE_MAPPING.
    static const u32 HWMappingMap[4];

protected:
    //! The compile key while none is taken.
    static const u32 COMPILE_KEY_UNSET = 0xFFFFFFFFu;

    //! Whether the context is a desktop GL one, which refuses byte positions
    //! and texture coordinates; asked once.
    bool isDesktopContext();
    //! The segment limit for the batch's current memory and layout.
    void updateSegmentLimit();
    //! Appends a draw to the dynamic batch; false when it cannot take it.
    bool appendToBatch(const void* vertices, const u16* indices, u32 vertexStart, u32 vertexEnd, u32 primitiveCount,
                       E_VERTEX_TYPE vType, scene::E_PRIMITIVE_TYPE pType);
    //! Issues the GL draws of one immediate draw.
    void drawPrimitives(const void* indexList, u32 vertexStart, u32 vertexEnd, u32 primitiveCount,
                        scene::E_PRIMITIVE_TYPE pType, E_INDEX_TYPE iType, bool indicesInBufferObject);
    // The steps of drawPrimitives.
    struct SIndexSource;
    void drawPoints(scene::E_PRIMITIVE_TYPE pType, u32 n, u32 vertexEnd);
    //! Indices 16-bit of the vertex range in order, in sequence; false when
    //! there is nothing to draw. Clamps n to what the range holds.
    bool useSequence(SIndexSource& indices, SWorkBuffer& sequence, u32 vertexStart, u32 vertexEnd,
                     scene::E_PRIMITIVE_TYPE pType, u32& n);
    //! Draws a few indices read on the processor, from client memory.
    void drawPicked(const SIndexSource& indices, u32 mode, const u32* list, u32 count);
    void drawIndexed(const SIndexSource& indices, scene::E_PRIMITIVE_TYPE pType, u32 n);
    bool uploadVertices(SHWBufferLink_opengl* link);
    bool uploadIndices(SHWBufferLink_opengl* link);
    bool uploadBuffer(u32 target, u32& name, u32& size, const void* data, u32 bytes, u32 usage);

    bool CompileSavedBatching = false;
    u32 CompileSavedMaxSegment = 0;
    u32 CompileSavedVertexBytes = 0;
    u32 CompileSavedIndexBytes = 0;
    //! What the recorder returned for the last recorded range.
    u32 CompileLastValue = 0;
    //! Where the dynamic batch's blocks came from.
    bool DynamicBatchVerticesFromHeap = false;
    bool DynamicBatchIndicesFromHeap = false;
    //! Set by drawHardwareBuffer while the indices lie in the bound
    //! element-array buffer.
    bool IndicesInBufferObject = false;
    //! The active texture unit before setupArrays moved it.
    u32 ArraysSavedActiveTexture = 0;
    //! -1 not asked yet, 0 OpenGL ES, 1 desktop GL.
    s32 DesktopContext = -1;
    //! False once a 3D draw has pointed the arrays elsewhere; the quad batch
    //! binds its arrays again before it draws.
    bool QuadArraysBound = false;

public:
    // --- 2D drawing and quad batching (part B) ---
    using CNullDriver::draw2DImage;
    void draw2DImage(const ITexture* texture, const core::position2d<s32>& destPos, const core::rect<s32>& sourceRect,
                     const core::rect<s32>* clipRect = nullptr, SColor color = SColor(255, 255, 255, 255),
                     bool useAlphaChannelOfTexture = false) override;
    void draw2DImage(const ITexture* texture, const core::rect<s32>& destRect, const core::rect<s32>& sourceRect,
                     const core::rect<s32>* clipRect = nullptr, const SColor* const colors = nullptr,
                     bool useAlphaChannelOfTexture = false) override;
    //! A row of image parts from left to right (a line of text).
    virtual void draw2DImage(const ITexture* texture, const core::position2d<s32>& pos,
                             const core::array<core::rect<s32>>& sourceRects, const core::array<s32>& indices,
                             const core::rect<s32>* clipRect, SColor color, bool useAlphaChannelOfTexture);
    void draw2DRectangle(SColor color, const core::rect<s32>& pos, const core::rect<s32>* clip = nullptr) override;
    //! The colours go to the upper-left, lower-left, upper-right and
    //! lower-right corners, in argument order.
    void draw2DRectangle(const core::rect<s32>& pos, SColor colorLeftUp, SColor colorRightUp, SColor colorLeftDown,
                         SColor colorRightDown, const core::rect<s32>* clip = nullptr) override;
    void draw2DLine(const core::position2d<s32>& start, const core::position2d<s32>& end,
                    SColor color = SColor(255, 255, 255, 255)) override;

    //! Appends one quad; colors: upper left, lower left, lower right, upper
    //! right.
    void drawQuads(const core::rect<s32>& destRect, const core::rect<f32>& textureRect, const SColor* colors);
    //! Draws the pending quads.
    void flushQuadBuffer();
    //! Describes the quad vertex arrays in the driver vertex arrays and
    //! enables them (beginScene2D, after the quad storage is taken).
    void bindQuadArrays();

    //! The 2D quad batch.
    struct SQuadBuffer
    {
        SQuadBuffer();
        ~SQuadBuffer();
        //! Takes storage for n quads and makes sure the indices of n quads
        //! exist.
        void allocate(u32 n);
        //! Gives the storage back.
        void release();

        u8* VertexStart;
        u8* VertexWrite;
        u8* VertexEnd;
        u32 IndexBuffer;
        u16* Indices;
        u32 IndexCount;
        const ITexture* Texture;
        bool VertexAlpha;
        bool AlphaChannel;
        CCommonGLDriver* Driver;
        //! The storage came from the heap: the scratch heap had no room.
        bool VertexFromHeap;
    };

protected:
    //! Flushes the quads first when the texture or blend state changes.
    void setQuadState(const ITexture* texture, bool vertexAlpha, bool alphaChannel);
    //! The texture rectangle of a source rectangle (v as y / height).
    static core::rect<f32> textureRectOf(const ITexture* texture, const core::rect<s32>& source);

    SQuadBuffer QuadBuffer;

    // --- end of part B's sections ---
};

} // namespace video
} // namespace vdr

#endif
