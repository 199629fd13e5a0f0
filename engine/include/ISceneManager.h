#ifndef VDR_I_SCENE_MANAGER_H_INCLUDED
#define VDR_I_SCENE_MANAGER_H_INCLUDED

#include "ECullingTypes.h"
#include "ESceneNodeAnimatorTypes.h"
#include "ESceneNodeTypes.h"
#include "IMeshWriter.h"
#include "IEventReceiver.h"
#include "IReferenceCounted.h"
#include "SColor.h"
#include "SMaterial.h"
#include "aabbox3d.h"
#include "dimension2d.h"
#include "vdrArray.h"
#include "vector3d.h"

namespace vdr
{
struct SKeyMap;
namespace io
{
class IAttributes;
class IReadFile;
class IWriteFile;
} // namespace io
namespace gui
{
class IGUIEnvironment;
class IGUIFont;
} // namespace gui
namespace video
{
class IImage;
class IVideoDriver;
class ITexture;
} // namespace video

namespace scene
{

class IAnimatedMesh;
class IAnimatedMeshSceneNode;
class IBillboardSceneNode;
class ICameraSceneNode;
class IDummyTransformationSceneNode;
class IMesh;
class IMeshCache;
class IMeshLoader;
class IMeshSceneNode;
class ITerrainSceneNode;
class ITextSceneNode;
class IVolumeLightSceneNode;
class IParticleSystemSceneNode;
class ISceneUserDataSerializer;
class ILightSceneNode;
class IMeshManipulator;
class ISceneNode;
class ISceneNodeAnimatorFactory;
class ISceneNodeFactory;
class ISceneCollisionManager;
class ITriangleSelector;
class IMetaTriangleSelector;
class ISceneNodeAnimator;
class IMeshBuffer;
namespace quake3
{
struct SShader;
}
class ISceneNodeAnimatorCollisionResponse;

//! The render passes of a frame, in the order they are drawn (the automatic
//! pass is sorted into the solid or the transparent one at registration).
//! Registration takes any value above ESNRP_NONE as the camera pass, so the
//! type holds every 32-bit value.
enum E_SCENE_NODE_RENDER_PASS : s32
{
    ESNRP_CAMERA = 0,
    ESNRP_LIGHT = 1,
    ESNRP_SKY_BOX = 2,
    //! Solid or transparent, by the renderer of the registered material.
    ESNRP_AUTOMATIC = 3,
    ESNRP_SOLID = 4,
    ESNRP_SHADOW = 5,
    ESNRP_TRANSPARENT = 6,
    ESNRP_NONE = 7
};

//! The scene graph's owner: creates, finds and deletes nodes, advances
//! animation and draws the scene in render passes. Nodes that the add
//! operations create are owned by their parent; results of the create
//! operations come with one reference for the caller.
class ISceneManager : public virtual IReferenceCounted
{
public:
    virtual ~ISceneManager() {}

    virtual video::IVideoDriver* getVideoDriver() = 0;
    virtual gui::IGUIEnvironment* getGUIEnvironment() = 0;

    //! A camera under the parent (null: the root), which becomes the active
    //! camera.
    virtual ICameraSceneNode* addCameraSceneNode(ISceneNode* parent = nullptr,
                                                 const core::vector3df& position = core::vector3df(0, 0, 0),
                                                 const core::vector3df& lookat = core::vector3df(0, 0, 100),
                                                 s32 id = -1) = 0;

    //! A light node under the parent (null: the root).
    virtual ILightSceneNode* addLightSceneNode(ISceneNode* parent = nullptr,
                                               const core::vector3df& position = core::vector3df(0, 0, 0),
                                               video::SColorf color = video::SColorf(1.0f, 1.0f, 1.0f, 1.0f),
                                               f32 radius = 100.0f, s32 id = -1) = 0;

    //! A grouping node under the parent (null: the root), never culled.
    virtual ISceneNode* addEmptySceneNode(ISceneNode* parent = nullptr, s32 id = -1) = 0;
    //! A node moved by a whole matrix, under the parent (null: the root).
    virtual IDummyTransformationSceneNode* addDummyTransformationSceneNode(ISceneNode* parent = nullptr,
                                                                           s32 id = -1) = 0;

    virtual ISceneNode* getRootSceneNode() = 0;

    //! Depth-first queries from the start node (null: the root), the start
    //! node first; the first match wins, null when nothing matches.
    virtual ISceneNode* getSceneNodeFromId(s32 id, ISceneNode* start = nullptr) = 0;
    virtual ISceneNode* getSceneNodeFromUID(const c8* uid, ISceneNode* start = nullptr) = 0;
    virtual ISceneNode* getSceneNodeFromName(const c8* name, ISceneNode* start = nullptr) = 0;
    virtual ISceneNode* getSceneNodeFromType(ESCENE_NODE_TYPE type, ISceneNode* start = nullptr) = 0;
    //! Appends every match, the start node before its children.
    virtual void getSceneNodesFromType(ESCENE_NODE_TYPE type, core::array<ISceneNode*>& outNodes,
                                       ISceneNode* start = nullptr) = 0;

    virtual ICameraSceneNode* getActiveCamera() = 0;
    virtual void setActiveCamera(ICameraSceneNode* camera) = 0;

    virtual void setShadowColor(video::SColor color = video::SColor(150, 0, 0, 0)) = 0;
    virtual video::SColor getShadowColor() const = 0;

    //! Queues the node for a pass of the frame being drawn; its render gets
    //! the user data back. False when the node was culled or refused.
    virtual bool registerNodeForRendering(ISceneNode* node, const video::SMaterial* material = nullptr,
                                          void* userData = nullptr,
                                          E_SCENE_NODE_RENDER_PASS pass = ESNRP_AUTOMATIC) = 0;

    //! The flat node lists are rebuilt before the next frame.
    virtual void notifyHierarchyChanged() = 0;

    //! Registers the nodes of the start node (null: the whole scene) and
    //! draws every pass.
    virtual void drawAll(ISceneNode* start = nullptr) = 0;

    //! Advances the scene clock by the time in milliseconds (-123456.0: sets
    //! it to the engine time) and animates; timeOnly only gives the time to
    //! the nodes with animators.
    virtual void update(f32 time, bool timeOnly = false) = 0;

    virtual void enableCulling() = 0;
    virtual void disableCulling() = 0;
    virtual bool isCullingEnabled() const = 0;

    //! The video driver's mesh manipulator.
    virtual IMeshManipulator* getMeshManipulator() = 0;

    //! The node stays in the scene, drawn, until the end of the next
    //! drawAll, and is then removed from its parent.
    virtual void addToDeletionQueue(ISceneNode* node) = 0;

    //! Hands the event to the active camera; false without one.
    virtual bool postEventFromUser(const SEvent& event) = 0;

    //! Removes every node.
    virtual void clear() = 0;

    //! The scene parameters and the statistics of the last drawAll.
    virtual io::IAttributes* getParameters() = 0;

    //! The pass being drawn; ESNRP_NONE outside the passes.
    virtual E_SCENE_NODE_RENDER_PASS getSceneNodeRenderPass() const = 0;
    virtual void setSceneNodeRenderPass(E_SCENE_NODE_RENDER_PASS pass) = 0;

    virtual ISceneNodeFactory* getDefaultSceneNodeFactory() = 0;
    virtual void registerSceneNodeFactory(ISceneNodeFactory* factoryToAdd) = 0;
    virtual u32 getRegisteredSceneNodeFactoryCount() const = 0;
    virtual ISceneNodeFactory* getSceneNodeFactory(u32 index) = 0;

    virtual ISceneNodeAnimatorFactory* getDefaultSceneNodeAnimatorFactory() = 0;
    virtual void registerSceneNodeAnimatorFactory(ISceneNodeAnimatorFactory* factoryToAdd) = 0;
    virtual u32 getRegisteredSceneNodeAnimatorFactoryCount() const = 0;
    virtual ISceneNodeAnimatorFactory* getSceneNodeAnimatorFactory(u32 index) = 0;

    //! A new manager with the same services, and with a copy of this root's
    //! node state when cloneContent is set; the caller owns it.
    virtual ISceneManager* createNewSceneManager(bool cloneContent = false) = 0;

    virtual void setAmbientLight(const video::SColorf& ambientColor) = 0;
    virtual const video::SColorf& getAmbientLight() const = 0;

    //! Whether the node's automatic culling puts it outside the active
    //! camera's view.
    virtual bool isCulled(const ISceneNode* node) = 0;
    //! The same for a world-space box and a culling type (box and frustum
    //! box only).
    virtual bool isCulled(const core::aabbox3df& box, E_CULLING_TYPE cullingType) = 0;
    //! A mesh node under the parent (null: the root); null without a mesh
    //! unless alsoAddIfMeshPointerZero. The rotation is Euler radians.
    virtual IMeshSceneNode* addMeshSceneNode(IMesh* mesh, ISceneNode* parent = nullptr, s32 id = -1,
                                             const core::vector3df& position = core::vector3df(0, 0, 0),
                                             const core::vector3df& rotation = core::vector3df(0, 0, 0),
                                             const core::vector3df& scale = core::vector3df(1.0f, 1.0f, 1.0f),
                                             bool alsoAddIfMeshPointerZero = false) = 0;
    //! An animated mesh node under the parent (null: the root); null without
    //! a mesh unless alsoAddIfMeshPointerZero. The rotation is Euler radians.
    virtual IAnimatedMeshSceneNode*
    addAnimatedMeshSceneNode(IAnimatedMesh* mesh, ISceneNode* parent = nullptr, s32 id = -1,
                             const core::vector3df& position = core::vector3df(0, 0, 0),
                             const core::vector3df& rotation = core::vector3df(0, 0, 0),
                             const core::vector3df& scale = core::vector3df(1.0f, 1.0f, 1.0f),
                             bool alsoAddIfMeshPointerZero = false) = 0;
    virtual IBillboardSceneNode* addBillboardSceneNode(
        ISceneNode* parent = nullptr, const core::dimension2d<f32>& size = core::dimension2d<f32>(10.0f, 10.0f),
        const core::vector3df& position = core::vector3df(0, 0, 0), s32 id = -1,
        video::SColor colorTop = video::SColor(0xFFFFFFFF), video::SColor colorBottom = video::SColor(0xFFFFFFFF)) = 0;
    //! The rotation is Euler radians.
    virtual IMeshSceneNode* addCubeSceneNode(f32 size = 10.0f, ISceneNode* parent = nullptr, s32 id = -1,
                                             const core::vector3df& position = core::vector3df(0, 0, 0),
                                             const core::vector3df& rotation = core::vector3df(0, 0, 0),
                                             const core::vector3df& scale = core::vector3df(1.0f, 1.0f, 1.0f)) = 0;
    //! A sphere of polyCount segments around and as many rings. The rotation is
    //! Euler radians.
    virtual IMeshSceneNode* addSphereSceneNode(f32 radius = 5.0f, s32 polyCount = 16, ISceneNode* parent = nullptr,
                                               s32 id = -1, const core::vector3df& position = core::vector3df(0, 0, 0),
                                               const core::vector3df& rotation = core::vector3df(0, 0, 0),
                                               const core::vector3df& scale = core::vector3df(1.0f, 1.0f, 1.0f)) = 0;
    //! A terrain from a height-map image opened through the file system.
    //! Null (with a log line) when the file cannot be opened or the map not
    //! loaded, unless addAlsoIfHeightmapEmpty keeps an empty terrain. The
    //! rotation is Euler radians; patchSize is an E_TERRAIN_PATCH_SIZE.
    virtual ITerrainSceneNode* addTerrainSceneNode(const c8* heightMapFileName, ISceneNode* parent = nullptr,
                                                   s32 id = -1,
                                                   const core::vector3df& position = core::vector3df(0.0f, 0.0f, 0.0f),
                                                   const core::vector3df& rotation = core::vector3df(0.0f, 0.0f, 0.0f),
                                                   const core::vector3df& scale = core::vector3df(1.0f, 1.0f, 1.0f),
                                                   video::SColor vertexColor = video::SColor(255, 255, 255, 255),
                                                   s32 maxLOD = 5, s32 patchSize = 17, s32 smoothFactor = 0,
                                                   bool addAlsoIfHeightmapEmpty = false) = 0;
    //! The same from an open file.
    virtual ITerrainSceneNode* addTerrainSceneNode(io::IReadFile* heightMapFile, ISceneNode* parent = nullptr,
                                                   s32 id = -1,
                                                   const core::vector3df& position = core::vector3df(0.0f, 0.0f, 0.0f),
                                                   const core::vector3df& rotation = core::vector3df(0.0f, 0.0f, 0.0f),
                                                   const core::vector3df& scale = core::vector3df(1.0f, 1.0f, 1.0f),
                                                   video::SColor vertexColor = video::SColor(255, 255, 255, 255),
                                                   s32 maxLOD = 5, s32 patchSize = 17, s32 smoothFactor = 0,
                                                   bool addAlsoIfHeightmapEmpty = false) = 0;
    //! A static mesh drawn through an octree whose nodes hold at most
    //! minimalPolysPerNode indices unsplit. Null without a mesh unless
    //! alsoAddIfMeshPointerZero; the animated form takes frame 0 and gives null
    //! for a mesh without frames.
    virtual ISceneNode* addOctTreeSceneNode(IAnimatedMesh* mesh, ISceneNode* parent = nullptr, s32 id = -1,
                                            s32 minimalPolysPerNode = 512, bool alsoAddIfMeshPointerZero = false) = 0;
    virtual ISceneNode* addOctTreeSceneNode(IMesh* mesh, ISceneNode* parent = nullptr, s32 id = -1,
                                            s32 minimalPolysPerNode = 256, bool alsoAddIfMeshPointerZero = false) = 0;
    //! Six faces around the camera (any texture may be null).
    virtual ISceneNode* addSkyBoxSceneNode(video::ITexture* top, video::ITexture* bottom, video::ITexture* left,
                                           video::ITexture* right, video::ITexture* front, video::ITexture* back,
                                           ISceneNode* parent = nullptr, s32 id = -1) = 0;
    //! A dome of radius 1000 around the camera: horiRes x vertRes steps, the
    //! texture's v reaching texturePercentage, spherePercentage 1 a
    //! hemisphere and 2 the whole sphere.
    virtual ISceneNode* addSkyDomeSceneNode(video::ITexture* texture, u32 horiRes = 16, u32 vertRes = 8,
                                            f64 texturePercentage = 0.9, f64 spherePercentage = 2.0,
                                            ISceneNode* parent = nullptr, s32 id = -1) = 0;
    //! A text drawn with the font centred on the node's screen point; null
    //! without a font.
    virtual ITextSceneNode* addTextSceneNode(gui::IGUIFont* font, const wchar_t* text,
                                             video::SColor color = video::SColor(100, 255, 255, 255),
                                             ISceneNode* parent = nullptr,
                                             const core::vector3df& position = core::vector3df(0, 0, 0),
                                             s32 id = -1) = 0;
    //! A text of camera-facing glyph quads from a bitmap font, the line as
    //! wide and high as the size; null without a font.
    virtual ITextSceneNode*
    addBillboardTextSceneNode(gui::IGUIFont* font, const wchar_t* text, ISceneNode* parent = nullptr,
                              const core::dimension2d<f32>& size = core::dimension2d<f32>(10.0f, 10.0f),
                              const core::vector3df& position = core::vector3df(0, 0, 0), s32 id = -1,
                              video::SColor colorTop = video::SColor(0xFFFFFFFF),
                              video::SColor colorBottom = video::SColor(0xFFFFFFFF)) = 0;
    //! A volume light: quads spreading up from a 1 x 1 foot. The rotation is
    //! Euler radians.
    virtual IVolumeLightSceneNode*
    addVolumeLightSceneNode(ISceneNode* parent = nullptr, s32 id = -1, u32 subdivU = 32, u32 subdivV = 32,
                            video::SColor foot = video::SColor(51, 0, 230, 180),
                            video::SColor tail = video::SColor(0, 0, 0, 0),
                            const core::vector3df& position = core::vector3df(0, 0, 0),
                            const core::vector3df& rotation = core::vector3df(0, 0, 0),
                            const core::vector3df& scale = core::vector3df(1.0f, 1.0f, 1.0f)) = 0;
    //! A mesh node waving a copy of the mesh; null without a mesh. The
    //! rotation is Euler radians.
    virtual ISceneNode* addWaterSurfaceSceneNode(IMesh* mesh, f32 waveHeight = 2.0f, f32 waveSpeed = 300.0f,
                                                 f32 waveLength = 10.0f, ISceneNode* parent = nullptr, s32 id = -1,
                                                 const core::vector3df& position = core::vector3df(0, 0, 0),
                                                 const core::vector3df& rotation = core::vector3df(0, 0, 0),
                                                 const core::vector3df& scale = core::vector3df(1.0f, 1.0f, 1.0f)) = 0;
    //! A particle system under the parent (null: the root), with a box
    //! emitter when withDefaultEmitter is set. The rotation is Euler radians.
    virtual IParticleSystemSceneNode*
    addParticleSystemSceneNode(bool withDefaultEmitter = true, ISceneNode* parent = nullptr, s32 id = -1,
                               const core::vector3df& position = core::vector3df(0, 0, 0),
                               const core::vector3df& rotation = core::vector3df(0, 0, 0),
                               const core::vector3df& scale = core::vector3df(1.0f, 1.0f, 1.0f)) = 0;
    //! Procedural meshes kept in the mesh cache under the name: the cached one
    //! when the name is there, else a new one added under it. Null for a null
    //! name or without a mesh cache.
    virtual IAnimatedMesh* addArrowMesh(const c8* name, video::SColor vtxColor0 = video::SColor(0xFFFFFFFF),
                                        video::SColor vtxColor1 = video::SColor(0xFFFFFFFF),
                                        u32 tesselationCylinder = 4, u32 tesselationCone = 8, f32 height = 1.0f,
                                        f32 cylinderHeight = 0.6f, f32 width0 = 0.05f, f32 width1 = 0.3f) = 0;
    virtual IAnimatedMesh* addSphereMesh(const c8* name, f32 radius = 5.0f, u32 polyCountX = 16,
                                         u32 polyCountY = 16) = 0;
    //! A plane of tiles centred on the origin, flat or with sine hills.
    virtual IAnimatedMesh*
    addHillPlaneMesh(const c8* name, const core::dimension2d<f32>& tileSize, const core::dimension2d<u32>& tileCount,
                     video::SMaterial* material = nullptr, f32 hillHeight = 0.0f,
                     const core::dimension2d<f32>& countHills = core::dimension2d<f32>(0, 0),
                     const core::dimension2d<f32>& textureRepeatCount = core::dimension2d<f32>(1, 1)) = 0;
    //! A terrain from a height map cut into textured tiles of at most the
    //! block size in vertices.
    virtual IAnimatedMesh*
    addTerrainMesh(const c8* meshname, video::IImage* texture, video::IImage* heightmap,
                   const core::dimension2d<f32>& stretchSize = core::dimension2d<f32>(10, 10), f32 maxHeight = 200.0f,
                   const core::dimension2d<s32>& defaultVertexBlockSize = core::dimension2d<s32>(64, 64)) = 0;
    //! A camera that turns toward the target node; it becomes the active
    //! camera.
    virtual ICameraSceneNode* addCameraSceneNodeTargetTraker(ISceneNode* target, ISceneNode* parent = nullptr,
                                                             const core::vector3df& position = core::vector3df(0, 0, 0),
                                                             s32 id = -1) = 0;
    //! A camera flown by keys and pointer; it becomes the active camera.
    virtual ICameraSceneNode* addCameraSceneNodeFPS(ISceneNode* parent = nullptr, f32 rotateSpeed = 100.0f,
                                                    f32 moveSpeed = 500.0f, s32 id = -1, SKeyMap* keyMapArray = nullptr,
                                                    s32 keyMapSize = 0, bool noVerticalMovement = false,
                                                    f32 jumpSpeed = 0.0f) = 0;
    //! A camera orbited with the mouse buttons; it becomes the active camera.
    virtual ICameraSceneNode* addCameraSceneNodeMaya(ISceneNode* parent = nullptr, f32 rotateSpeed = -1500.0f,
                                                     f32 zoomSpeed = 200.0f, f32 translationSpeed = 1500.0f,
                                                     s32 id = -1) = 0;

    //! A node by type name through the node factories, the last registered
    //! asked first; null when none knows the name.
    virtual ISceneNode* addSceneNode(const c8* sceneNodeTypeName, ISceneNode* parent = nullptr) = 0;
    virtual const c8* getSceneNodeTypeName(ESCENE_NODE_TYPE type) = 0;
    //! Through the animator factories, the first registered asked first.
    virtual const c8* getAnimatorTypeName(ESCENE_NODE_ANIMATOR_TYPE type) const = 0;
    //! A writer with one reference for the caller, or null.
    virtual IMeshWriter* createMeshWriter(EMESH_WRITER_TYPE type) = 0;
    //! A node drawing a level mesh buffer with a shader's stages under the
    //! parent (null: the root); null without a shader. The parent holds it.
    virtual ISceneNode* addQuake3SceneNode(const IMeshBuffer* meshBuffer, const quake3::SShader* shader,
                                           ISceneNode* parent = nullptr, s32 id = -1) = 0;

    //! The cache that owns the meshes of getMesh: the one the manager was
    //! given, or its own.
    virtual IMeshCache* getMeshCache() = 0;
    //! A mesh from the cache or loaded into it, owned by the cache; null with
    //! a log line when the file cannot be opened or read.
    virtual IAnimatedMesh* getMesh(const c8* filename) = 0;
    //! The same for an open file, which stays the caller's.
    virtual IAnimatedMesh* getMesh(io::IReadFile* file) = 0;
    //! The loader is asked before every loader added earlier and every
    //! built-in one.
    virtual void addExternalMeshLoader(IMeshLoader* externalLoader) = 0;
    //! The root of a scene built from a ".bdae" file, with one reference for
    //! the caller; not attached. Null with a log line on failure.
    virtual ISceneNode* loadColladaScene(const c8* filename) = 0;
    virtual ISceneNode* loadColladaScene(io::IReadFile* file) = 0;

    //! Writes the whole graph as an XML scene file.
    virtual bool saveScene(const c8* filename, ISceneUserDataSerializer* userDataSerializer = nullptr) = 0;
    virtual bool saveScene(io::IWriteFile* file, ISceneUserDataSerializer* userDataSerializer = nullptr) = 0;
    //! Reads an XML scene file into the graph.
    virtual bool loadScene(const c8* filename, ISceneUserDataSerializer* userDataSerializer = nullptr) = 0;
    virtual bool loadScene(io::IReadFile* file, ISceneUserDataSerializer* userDataSerializer = nullptr) = 0;

    //! The picking and collision service, borrowed.
    virtual ISceneCollisionManager* getSceneCollisionManager() = 0;
    //! Selectors with one reference for the caller. A mesh selector copies
    //! the mesh's triangles now and places them by the node at each query;
    //! null when the mesh or the node is null.
    virtual ITriangleSelector* createTriangleSelector(IMesh* mesh, ISceneNode* node) = 0;
    //! The twelve triangles of the node's box; null for a null node.
    virtual ITriangleSelector* createTriangleSelectorFromBoundingBox(ISceneNode* node) = 0;
    //! A mesh selector that answers box and line queries from an octree;
    //! cells with at most minimalPolysPerNode triangles are not split. Null
    //! when the mesh or the node is null.
    virtual ITriangleSelector* createOctTreeTriangleSelector(IMesh* mesh, ISceneNode* node,
                                                             s32 minimalPolysPerNode = 32) = 0;
    virtual IMetaTriangleSelector* createMetaTriangleSelector() = 0;
    //! The terrain's triangles patch by patch at one level (-1: each patch
    //! at its current level); null for a null node.
    virtual ITriangleSelector* createTerrainTriangleSelector(ITerrainSceneNode* node, s32 LOD = 0) = 0;

    //! Animators with one reference for the caller. Unless a start time is
    //! given they start at the engine timer's time.
    //! A circle across the direction, at the speed in radians per ms.
    virtual ISceneNodeAnimator*
    createFlyCircleAnimator(const core::vector3df& center = core::vector3df(0, 0, 0), f32 radius = 100.0f,
                            f32 speed = 0.001f, const core::vector3df& direction = core::vector3df(0, 1, 0)) = 0;
    virtual ISceneNodeAnimator* createFlyStraightAnimator(const core::vector3df& startPoint,
                                                          const core::vector3df& endPoint, u32 timeForWay,
                                                          bool loop = false) = 0;
    //! A closed spline through the points; speed in points per second.
    virtual ISceneNodeAnimator* createFollowSplineAnimator(s32 startTime, const core::array<core::vector3df>& points,
                                                           f32 speed = 1.0f, f32 tightness = 0.5f) = 0;
    //! The step per 10 ms as Euler radians.
    virtual ISceneNodeAnimator* createRotationAnimator(const core::vector3df& rotationSpeed) = 0;
    virtual ISceneNodeAnimator* createTextureAnimator(const core::array<video::ITexture*>& textures, s32 timePerFrame,
                                                      bool loop = true) = 0;
    //! Deletes the node the given milliseconds from now.
    virtual ISceneNodeAnimator* createDeleteAnimator(u32 timeMs) = 0;
    //! Gravity per second.
    virtual ISceneNodeAnimatorCollisionResponse*
    createCollisionResponseAnimator(ITriangleSelector* world, ISceneNode* sceneNode,
                                    const core::vector3df& ellipsoidRadius = core::vector3df(30, 60, 30),
                                    const core::vector3df& gravityPerSecond = core::vector3df(0, -100.0f, 0),
                                    const core::vector3df& ellipsoidTranslation = core::vector3df(0, 0, 0),
                                    f32 slidingValue = 0.0005f) = 0;
};

} // namespace scene
} // namespace vdr

#endif
