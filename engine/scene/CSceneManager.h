/*
 * Declares the object that holds a scene graph, acts as its root and draws it. A frame works
 * through shared state: a flag tells that the hierarchy changed, the flat node lists are rebuilt
 * from the graph, nodes register themselves into the render lists, and those are drawn while nodes
 * can ask for the current pass. Solid and transparent entries follow ordering rules of their own,
 * the other lists are drawn in list order. The rest of the interface creates nodes, meshes,
 * animators and selectors, searches the graph, and reads and writes scenes. Render entries point
 * at nodes without owning them.
 */
#ifndef VDR_C_SCENE_MANAGER_H_INCLUDED
#define VDR_C_SCENE_MANAGER_H_INCLUDED

#include "ICameraSceneNode.h"
#include "ISceneManager.h"
#include "ISceneNode.h"
#include "SColor.h"
#include "vdrArray.h"
#include "vdrSortedArray.h"

namespace vdr
{
namespace io
{
// Named only through pointers in this header, so a declaration is enough; a source file that calls
// into one of these must include its full header.
class IFileSystem;
class CAttributes;
class IXMLWriter;
template <class char_type, class super_class>
class IVdrXMLReader;
// A typedef may be repeated in a namespace only for the identical type, so wherever IXMLReader is
// declared again it must name this same instance of the template.
typedef IVdrXMLReader<wchar_t, IReferenceCounted> IXMLReader;
} // namespace io
namespace gui
{
class ICursorControl;
}

namespace scene
{

class IMeshCache;

//! The scene manager and, at once, the root node of its scene graph (type
//! 'smgr'); both share one reference count. Each frame update animates the
//! graph and drawAll registers the nodes into fixed-capacity render lists
//! and draws them pass by pass.
class CSceneManager : public ISceneManager, public ISceneNode
{
public:
    //! Holds the driver, the file system, the cursor control, the mesh cache
    //! and the GUI environment (each may be null).
    CSceneManager(video::IVideoDriver* driver, io::IFileSystem* fs, gui::ICursorControl* cursorControl,
                  IMeshCache* cache = nullptr, gui::IGUIEnvironment* guiEnvironment = nullptr);
    ~CSceneManager() override;

    // ISceneManager
    video::IVideoDriver* getVideoDriver() override;
    gui::IGUIEnvironment* getGUIEnvironment() override;
    // Default arguments come from the static type of the pointer used in the call, not from the
    // object. A call through ISceneManager takes the defaults written there, so a default changed
    // here alone has no effect on such calls. This holds for each override below that has
    // defaults.
    ICameraSceneNode* addCameraSceneNode(ISceneNode* parent = nullptr,
                                         const core::vector3df& position = core::vector3df(0, 0, 0),
                                         const core::vector3df& lookat = core::vector3df(0, 0, 100),
                                         s32 id = -1) override;
    // The parent holds the light; the pointer returned carries no reference, so a caller that
    // keeps it beyond the node's removal has to grab it.
    ILightSceneNode* addLightSceneNode(ISceneNode* parent = nullptr,
                                       const core::vector3df& position = core::vector3df(0, 0, 0),
                                       video::SColorf color = video::SColorf(1.0f, 1.0f, 1.0f, 1.0f),
                                       f32 radius = 100.0f, s32 id = -1) override;
    ISceneNode* addEmptySceneNode(ISceneNode* parent = nullptr, s32 id = -1) override;
    IDummyTransformationSceneNode* addDummyTransformationSceneNode(ISceneNode* parent = nullptr, s32 id = -1) override;
    ISceneNode* getRootSceneNode() override;
    // start limits the search to one subtree, itself included; null means the whole graph. Gives
    // null when nothing matches.
    ISceneNode* getSceneNodeFromId(s32 id, ISceneNode* start = nullptr) override;
    ISceneNode* getSceneNodeFromUID(const c8* uid, ISceneNode* start = nullptr) override;
    ISceneNode* getSceneNodeFromName(const c8* name, ISceneNode* start = nullptr) override;
    ISceneNode* getSceneNodeFromType(ESCENE_NODE_TYPE type, ISceneNode* start = nullptr) override;
    // Results come back through outNodes, which this class hands to the start node without
    // emptying it first.
    void getSceneNodesFromType(ESCENE_NODE_TYPE type, core::array<ISceneNode*>& outNodes,
                               ISceneNode* start = nullptr) override;
    ICameraSceneNode* getActiveCamera() override;
    // Takes a reference of its own, so a camera need not be in the graph to stay alive while
    // active. Null leaves the scene without a camera.
    void setActiveCamera(ICameraSceneNode* camera) override;
    // The default is black with alpha 150 of 255, about 59 percent opaque, and equals the value
    // the constructor sets.
    void setShadowColor(video::SColor color = video::SColor(150, 0, 0, 0)) override;
    video::SColor getShadowColor() const override;
    bool registerNodeForRendering(ISceneNode* node, const video::SMaterial* material = nullptr,
                                  void* userData = nullptr, E_SCENE_NODE_RENDER_PASS pass = ESNRP_AUTOMATIC) override;
    void notifyHierarchyChanged() override;
    void drawAll(ISceneNode* start = nullptr) override;
    void update(f32 time, bool timeOnly = false) override;
    void enableCulling() override;
    void disableCulling() override;
    bool isCullingEnabled() const override;
    IMeshManipulator* getMeshManipulator() override;
    // The node leaves its parent when clearDeletionList runs, not in this call. The destructor
    // runs that as its first step.
    void addToDeletionQueue(ISceneNode* node) override;
    // Goes to the active camera alone, whose answer is returned; false when there is none.
    bool postEventFromUser(const SEvent& event) override;
    void clear() override;
    // Made in the constructor and dropped in the destructor. The pointer carries no reference, so
    // a caller that needs the object longer than the manager lives has to grab it.
    io::IAttributes* getParameters() override;
    // A node that registered for several passes needs this inside render to tell the calls apart,
    // as CMeshSceneNode does.
    E_SCENE_NODE_RENDER_PASS getSceneNodeRenderPass() const override;
    void setSceneNodeRenderPass(E_SCENE_NODE_RENDER_PASS pass) override;
    // Entry 0, which is the factory the constructor registers. The class declares no call that
    // removes a single entry, so later registrations do not change the default.
    ISceneNodeFactory* getDefaultSceneNodeFactory() override;
    // The manager takes its own reference, so the caller still has to drop the one it holds. Null
    // is ignored.
    void registerSceneNodeFactory(ISceneNodeFactory* factoryToAdd) override;
    u32 getRegisteredSceneNodeFactoryCount() const override;
    // Valid indices run from 0 to the registered count minus one; others give null. The result is
    // borrowed.
    ISceneNodeFactory* getSceneNodeFactory(u32 index) override;
    ISceneNodeAnimatorFactory* getDefaultSceneNodeAnimatorFactory() override;
    void registerSceneNodeAnimatorFactory(ISceneNodeAnimatorFactory* factoryToAdd) override;
    u32 getRegisteredSceneNodeAnimatorFactoryCount() const override;
    ISceneNodeAnimatorFactory* getSceneNodeAnimatorFactory(u32 index) override;
    // With false the new manager starts with an empty graph; with true it receives copies of this
    // manager's nodes. The creation reference passes to the caller, who has to drop it.
    ISceneManager* createNewSceneManager(bool cloneContent = false) override;
    void setAmbientLight(const video::SColorf& ambientColor) override;
    const video::SColorf& getAmbientLight() const override;
    bool isCulled(const ISceneNode* node) override;
    bool isCulled(const core::aabbox3df& box, E_CULLING_TYPE cullingType) override;

    // Creation (CSceneManagerCreate.cpp)
    IAnimatedMeshSceneNode* addAnimatedMeshSceneNode(IAnimatedMesh* mesh, ISceneNode* parent = nullptr, s32 id = -1,
                                                     const core::vector3df& position = core::vector3df(0, 0, 0),
                                                     const core::vector3df& rotation = core::vector3df(0, 0, 0),
                                                     const core::vector3df& scale = core::vector3df(1.0f, 1.0f, 1.0f),
                                                     bool alsoAddIfMeshPointerZero = false) override;
    IMeshSceneNode* addMeshSceneNode(IMesh* mesh, ISceneNode* parent = nullptr, s32 id = -1,
                                     const core::vector3df& position = core::vector3df(0, 0, 0),
                                     const core::vector3df& rotation = core::vector3df(0, 0, 0),
                                     const core::vector3df& scale = core::vector3df(1.0f, 1.0f, 1.0f),
                                     bool alsoAddIfMeshPointerZero = false) override;
    IBillboardSceneNode* addBillboardSceneNode(ISceneNode* parent = nullptr,
                                               const core::dimension2d<f32>& size = core::dimension2d<f32>(10.0f,
                                                                                                           10.0f),
                                               const core::vector3df& position = core::vector3df(0, 0, 0), s32 id = -1,
                                               video::SColor colorTop = video::SColor(0xFFFFFFFF),
                                               video::SColor colorBottom = video::SColor(0xFFFFFFFF)) override;
    IMeshSceneNode* addCubeSceneNode(f32 size = 10.0f, ISceneNode* parent = nullptr, s32 id = -1,
                                     const core::vector3df& position = core::vector3df(0, 0, 0),
                                     const core::vector3df& rotation = core::vector3df(0, 0, 0),
                                     const core::vector3df& scale = core::vector3df(1.0f, 1.0f, 1.0f)) override;
    IMeshSceneNode* addSphereSceneNode(f32 radius = 5.0f, s32 polyCount = 16, ISceneNode* parent = nullptr, s32 id = -1,
                                       const core::vector3df& position = core::vector3df(0, 0, 0),
                                       const core::vector3df& rotation = core::vector3df(0, 0, 0),
                                       const core::vector3df& scale = core::vector3df(1.0f, 1.0f, 1.0f)) override;
    // minimalPolysPerNode defaults to 512 here and to 256 in the IMesh overload, so the declared
    // type of the pointer decides the value when it is left out. A bare nullptr fits both
    // overloads equally and is rejected as ambiguous.
    ISceneNode* addOctTreeSceneNode(IAnimatedMesh* mesh, ISceneNode* parent = nullptr, s32 id = -1,
                                    s32 minimalPolysPerNode = 512, bool alsoAddIfMeshPointerZero = false) override;
    ISceneNode* addOctTreeSceneNode(IMesh* mesh, ISceneNode* parent = nullptr, s32 id = -1,
                                    s32 minimalPolysPerNode = 256, bool alsoAddIfMeshPointerZero = false) override;
    // Six textures of one type in a row: the compiler cannot catch two that are swapped, so keep
    // to the order top, bottom, left, right, front, back.
    ISceneNode* addSkyBoxSceneNode(video::ITexture* top, video::ITexture* bottom, video::ITexture* left,
                                   video::ITexture* right, video::ITexture* front, video::ITexture* back,
                                   ISceneNode* parent = nullptr, s32 id = -1) override;
    ISceneNode* addSkyDomeSceneNode(video::ITexture* texture, u32 horiRes = 16, u32 vertRes = 8,
                                    f64 texturePercentage = 0.9, f64 spherePercentage = 2.0,
                                    ISceneNode* parent = nullptr, s32 id = -1) override;
    ITextSceneNode* addTextSceneNode(gui::IGUIFont* font, const wchar_t* text,
                                     video::SColor color = video::SColor(100, 255, 255, 255),
                                     ISceneNode* parent = nullptr,
                                     const core::vector3df& position = core::vector3df(0, 0, 0), s32 id = -1) override;
    ITextSceneNode* addBillboardTextSceneNode(gui::IGUIFont* font, const wchar_t* text, ISceneNode* parent = nullptr,
                                              const core::dimension2d<f32>& size = core::dimension2d<f32>(10.0f, 10.0f),
                                              const core::vector3df& position = core::vector3df(0, 0, 0), s32 id = -1,
                                              video::SColor colorTop = video::SColor(0xFFFFFFFF),
                                              video::SColor colorBottom = video::SColor(0xFFFFFFFF)) override;
    IVolumeLightSceneNode*
    addVolumeLightSceneNode(ISceneNode* parent = nullptr, s32 id = -1, u32 subdivU = 32, u32 subdivV = 32,
                            video::SColor foot = video::SColor(51, 0, 230, 180),
                            video::SColor tail = video::SColor(0, 0, 0, 0),
                            const core::vector3df& position = core::vector3df(0, 0, 0),
                            const core::vector3df& rotation = core::vector3df(0, 0, 0),
                            const core::vector3df& scale = core::vector3df(1.0f, 1.0f, 1.0f)) override;
    ISceneNode* addWaterSurfaceSceneNode(IMesh* mesh, f32 waveHeight = 2.0f, f32 waveSpeed = 300.0f,
                                         f32 waveLength = 10.0f, ISceneNode* parent = nullptr, s32 id = -1,
                                         const core::vector3df& position = core::vector3df(0, 0, 0),
                                         const core::vector3df& rotation = core::vector3df(0, 0, 0),
                                         const core::vector3df& scale = core::vector3df(1.0f, 1.0f, 1.0f)) override;
    ITerrainSceneNode* addTerrainSceneNode(const c8* heightMapFileName, ISceneNode* parent = nullptr, s32 id = -1,
                                           const core::vector3df& position = core::vector3df(0.0f, 0.0f, 0.0f),
                                           const core::vector3df& rotation = core::vector3df(0.0f, 0.0f, 0.0f),
                                           const core::vector3df& scale = core::vector3df(1.0f, 1.0f, 1.0f),
                                           video::SColor vertexColor = video::SColor(255, 255, 255, 255),
                                           s32 maxLOD = 5, s32 patchSize = 17, s32 smoothFactor = 0,
                                           bool addAlsoIfHeightmapEmpty = false) override;
    ITerrainSceneNode* addTerrainSceneNode(io::IReadFile* heightMapFile, ISceneNode* parent = nullptr, s32 id = -1,
                                           const core::vector3df& position = core::vector3df(0.0f, 0.0f, 0.0f),
                                           const core::vector3df& rotation = core::vector3df(0.0f, 0.0f, 0.0f),
                                           const core::vector3df& scale = core::vector3df(1.0f, 1.0f, 1.0f),
                                           video::SColor vertexColor = video::SColor(255, 255, 255, 255),
                                           s32 maxLOD = 5, s32 patchSize = 17, s32 smoothFactor = 0,
                                           bool addAlsoIfHeightmapEmpty = false) override;
    IParticleSystemSceneNode*
    addParticleSystemSceneNode(bool withDefaultEmitter = true, ISceneNode* parent = nullptr, s32 id = -1,
                               const core::vector3df& position = core::vector3df(0, 0, 0),
                               const core::vector3df& rotation = core::vector3df(0, 0, 0),
                               const core::vector3df& scale = core::vector3df(1.0f, 1.0f, 1.0f)) override;
    // CMeshSceneNode::drawNormals asks for its arrow here on each debug draw and, when it gets
    // null, turns to getMesh with the same name. The name is thus the key under which the arrow
    // must be found again.
    IAnimatedMesh* addArrowMesh(const c8* name, video::SColor vtxColor0 = video::SColor(0xFFFFFFFF),
                                video::SColor vtxColor1 = video::SColor(0xFFFFFFFF), u32 tesselationCylinder = 4,
                                u32 tesselationCone = 8, f32 height = 1.0f, f32 cylinderHeight = 0.6f,
                                f32 width0 = 0.05f, f32 width1 = 0.3f) override;
    IAnimatedMesh* addSphereMesh(const c8* name, f32 radius = 5.0f, u32 polyCountX = 16, u32 polyCountY = 16) override;
    IAnimatedMesh*
    addHillPlaneMesh(const c8* name, const core::dimension2d<f32>& tileSize, const core::dimension2d<u32>& tileCount,
                     video::SMaterial* material = nullptr, f32 hillHeight = 0.0f,
                     const core::dimension2d<f32>& countHills = core::dimension2d<f32>(0, 0),
                     const core::dimension2d<f32>& textureRepeatCount = core::dimension2d<f32>(1, 1)) override;
    IAnimatedMesh*
    addTerrainMesh(const c8* meshname, video::IImage* texture, video::IImage* heightmap,
                   const core::dimension2d<f32>& stretchSize = core::dimension2d<f32>(10, 10), f32 maxHeight = 200.0f,
                   const core::dimension2d<s32>& defaultVertexBlockSize = core::dimension2d<s32>(64, 64)) override;
    ICameraSceneNode* addCameraSceneNodeTargetTraker(ISceneNode* target, ISceneNode* parent = nullptr,
                                                     const core::vector3df& position = core::vector3df(0, 0, 0),
                                                     s32 id = -1) override;
    ICameraSceneNode* addCameraSceneNodeFPS(ISceneNode* parent = nullptr, f32 rotateSpeed = 100.0f,
                                            f32 moveSpeed = 500.0f, s32 id = -1, SKeyMap* keyMapArray = nullptr,
                                            s32 keyMapSize = 0, bool noVerticalMovement = false,
                                            f32 jumpSpeed = 0.0f) override;
    ICameraSceneNode* addCameraSceneNodeMaya(ISceneNode* parent = nullptr, f32 rotateSpeed = -1500.0f,
                                             f32 zoomSpeed = 200.0f, f32 translationSpeed = 1500.0f,
                                             s32 id = -1) override;
    ISceneNode* addSceneNode(const c8* sceneNodeTypeName, ISceneNode* parent = nullptr) override;
    const c8* getSceneNodeTypeName(ESCENE_NODE_TYPE type) override;
    const c8* getAnimatorTypeName(ESCENE_NODE_ANIMATOR_TYPE type) const override;
    IMeshWriter* createMeshWriter(EMESH_WRITER_TYPE type) override;
    ISceneNode* addQuake3SceneNode(const IMeshBuffer* meshBuffer, const quake3::SShader* shader,
                                   ISceneNode* parent = nullptr, s32 id = -1) override;

    // Loading (CSceneManagerLoad.cpp)
    IMeshCache* getMeshCache() override { return MeshCache; }
    // CMeshSceneNode::deserializeAttributes passes in the name the mesh cache gave when the node
    // was saved, so names from the cache have to work here. On null the node keeps its mesh.
    IAnimatedMesh* getMesh(const c8* filename) override;
    IAnimatedMesh* getMesh(io::IReadFile* file) override;
    // Loaders are asked from the last added backwards, so one added here is tried before the
    // built-in loaders and can take over a file type that they also read.
    void addExternalMeshLoader(IMeshLoader* externalLoader) override;
    ISceneNode* loadColladaScene(const c8* filename) override;
    ISceneNode* loadColladaScene(io::IReadFile* file) override;

    // XML scene files (CSceneManagerXML.cpp)
    bool saveScene(const c8* filename, ISceneUserDataSerializer* userDataSerializer = nullptr) override;
    bool saveScene(io::IWriteFile* file, ISceneUserDataSerializer* userDataSerializer = nullptr) override;
    bool loadScene(const c8* filename, ISceneUserDataSerializer* userDataSerializer = nullptr) override;
    bool loadScene(io::IReadFile* file, ISceneUserDataSerializer* userDataSerializer = nullptr) override;
    ISceneCollisionManager* getSceneCollisionManager() override { return CollisionManager; }
    ITriangleSelector* createTriangleSelector(IMesh* mesh, ISceneNode* node) override;
    ITriangleSelector* createTriangleSelectorFromBoundingBox(ISceneNode* node) override;
    ITriangleSelector* createOctTreeTriangleSelector(IMesh* mesh, ISceneNode* node,
                                                     s32 minimalPolysPerNode = 32) override;
    IMetaTriangleSelector* createMetaTriangleSelector() override;
    ITriangleSelector* createTerrainTriangleSelector(ITerrainSceneNode* node, s32 LOD = 0) override;
    ISceneNodeAnimator* createFlyCircleAnimator(const core::vector3df& center = core::vector3df(0, 0, 0),
                                                f32 radius = 100.0f, f32 speed = 0.001f,
                                                const core::vector3df& direction = core::vector3df(0, 1, 0)) override;
    ISceneNodeAnimator* createFlyStraightAnimator(const core::vector3df& startPoint, const core::vector3df& endPoint,
                                                  u32 timeForWay, bool loop = false) override;
    ISceneNodeAnimator* createFollowSplineAnimator(s32 startTime, const core::array<core::vector3df>& points,
                                                   f32 speed = 1.0f, f32 tightness = 0.5f) override;
    ISceneNodeAnimator* createRotationAnimator(const core::vector3df& rotationSpeed) override;
    ISceneNodeAnimator* createTextureAnimator(const core::array<video::ITexture*>& textures, s32 timePerFrame,
                                              bool loop = true) override;
    ISceneNodeAnimator* createDeleteAnimator(u32 timeMs) override;
    ISceneNodeAnimatorCollisionResponse*
    createCollisionResponseAnimator(ITriangleSelector* world, ISceneNode* sceneNode,
                                    const core::vector3df& ellipsoidRadius = core::vector3df(30, 60, 30),
                                    const core::vector3df& gravityPerSecond = core::vector3df(0, -100.0f, 0),
                                    const core::vector3df& ellipsoidTranslation = core::vector3df(0, 0, 0),
                                    f32 slidingValue = 0.0005f) override;

    // The root node
    void render(void* data) override;
    //! An empty box at the origin: the root is never drawn.
    const core::aabbox3df& getBoundingBox() const override;
    //! Calls OnRegisterSceneNode of every render candidate.
    void OnRegisterSceneNode() override;
    //! Removes every node and the active camera.
    void removeAll() override;
    ESCENE_NODE_TYPE getType() const override { return ESNT_SCENE_MANAGER; }
    //! "Name", "Id" and "AmbientLight".
    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
    //! Reads them back and puts the root at the origin, unrotated, unscaled.
    void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;
    void onDelete() override;

    //! Rebuilds the flat node lists when the hierarchy changed.
    void collectAllNodes();
    //! Appends the node and its subtree to the flat node lists.
    void collectAllNodes(ISceneNode* node);
    //! Removes every queued node from its parent and lets it go.
    void clearDeletionList();

    //! Camera, light, shadow and sky-box entries.
    struct SUnsortedNodeEntry
    {
        // The entry takes no reference, so a registered node must stay alive until its list has
        // been drawn and emptied.
        ISceneNode* Node = nullptr;
        void* UserData = nullptr;
    };

    //! A solid-list entry.
    struct SDefaultNodeEntry
    {
        // Has to be written out because the other constructor suppresses the implicit one; the
        // member initialisers then make an entry with no node and no material.
        SDefaultNodeEntry() = default;
        SDefaultNodeEntry(ISceneNode* node, const video::SMaterial* material, void* userData)
            : Node(node), UserData(userData), Material(material)
        {}

        //! Not an order: whether this new entry goes in front of the listed
        //! entry e, the rule the render list's chain walk applies (equal
        //! materials put the newest first; an entry without a material stops
        //! the walk). Never given to a sort.
        bool operator<(const SDefaultNodeEntry& e) const;

        ISceneNode* Node = nullptr;
        void* UserData = nullptr;
        // Points at the caller's material instead of holding a copy, so the material must neither
        // move nor go away between registration and drawing. Null is allowed and, by the rule
        // above, ends the walk.
        const video::SMaterial* Material = nullptr;
    };

    //! A transparent-list entry: drawn by layer, highest first, then by
    //! distance, farthest first.
    struct STransparentNodeEntry
    {
        STransparentNodeEntry() = default;
        // Distance is kept squared, which saves a root and gives the same order. Leaving the
        // offset aside, a node at (3, 0, 4) from the camera gets 9 + 16 = 25 and one 6 units away
        // gets 36, so the second is drawn first.
        STransparentNodeEntry(ISceneNode* node, const core::vector3df& cameraPos, const video::SMaterial* material,
                              void* userData);

        //! Whether this new entry goes in front of the listed entry e (see
        //! SDefaultNodeEntry); never given to a sort.
        bool operator<(const STransparentNodeEntry& e) const;

        ISceneNode* Node = nullptr;
        void* UserData = nullptr;
        const video::SMaterial* Material = nullptr;
        //! Squared distance to the camera plus the node's camera offset.
        f32 Distance = 0.0f;
        // Outranks Distance: an entry in layer 1 at distance 4 is drawn ahead of one in layer 0 at
        // distance 100, and only within one layer does the farther entry come first.
        s32 RenderingLayer = 0;
    };

    //! Capacities of the render lists.
    static const u32 UNSORTED_LIST_CAPACITY = 16;
    // Applies to the solid and the transparent list separately, so 1024 entries each. A node that
    // registers for both passes takes a place in both.
    static const u32 SORTED_LIST_CAPACITY = 1024;

private:
    //! Adopts the node under the parent (null: the root) and lets the
    //! creation reference go.
    template <class T>
    T* adopt(T* node, ISceneNode* parent);
    void writeSceneNode(io::IXMLWriter* writer, ISceneNode* node, ISceneUserDataSerializer* serializer);
    void readSceneNode(io::IXMLReader* reader, ISceneNode* parent, ISceneUserDataSerializer* serializer, u32 depth);
    void readMaterials(io::IXMLReader* reader, ISceneNode* node);
    void readAnimators(io::IXMLReader* reader, ISceneNode* node);
    void readUserData(io::IXMLReader* reader, ISceneNode* node, ISceneUserDataSerializer* serializer);
    // A member template without a body in this header, like adopt and addProceduralMesh: it can be
    // called only from a source file in which its definition is visible.
    template <class F>
    void readAttributeSets(io::IXMLReader* reader, const wchar_t* endName, F&& use);
    //! The cached mesh under the name, or the one build makes, wrapped as an
    //! animated mesh and cached under the name.
    template <class Build>
    IAnimatedMesh* addProceduralMesh(const c8* name, Build&& build);
    //! Asks the loaders, the last added first, for a mesh of the open file.
    IAnimatedMesh* loadMesh(io::IReadFile* file, const c8* name);
    //! Renders the entries of an unsorted list in order and empties it.
    void renderList(core::unsortedarray<SUnsortedNodeEntry>& list, u32 count);
    bool isInCameraList(const ISceneNode* node) const;
    //! Culled unless the box overlaps the frustum's box; with planes, also
    //! culled when the box lies outside one of the given frustum planes.
    bool isBoxCulled(const core::aabbox3df& box, const u32* planes, u32 planeCount) const;
    //! The test of a culling type for a world box; false for types without
    //! a test. Needs an active camera.
    bool isBoxCulledByType(const core::aabbox3df& box, s32 cullingType) const;

    // Held by reference from constructor to destructor, and null when none was given, so each use
    // needs a check. Members are initialised in the order they are declared here, whatever the
    // order in the constructor's list; keep the two alike.
    video::IVideoDriver* Driver;
    io::IFileSystem* FileSystem;
    gui::IGUIEnvironment* GUIEnvironment;
    gui::ICursorControl* CursorControl;
    // Not null once the constructor is done: without a given cache it makes its own. Managers from
    // createNewSceneManager share this one, so a mesh cached by one is found by the others.
    IMeshCache* MeshCache;
    // Made in the constructor with a pointer back to this manager, and dropped by the destructor
    // before the driver it was also given.
    ISceneCollisionManager* CollisionManager;
    //! Built-in loaders first, external ones after; asked from the last.
    core::array<IMeshLoader*> MeshLoaderList;

    // This and the next three lists have room for 16 entries each and are drawn in list order,
    // with no comparison between entries.
    core::unsortedarray<SUnsortedNodeEntry> CameraList;
    core::unsortedarray<SUnsortedNodeEntry> LightList;
    core::unsortedarray<SUnsortedNodeEntry> ShadowNodeList;
    core::unsortedarray<SUnsortedNodeEntry> SkyBoxList;
    // Ordered so that equal materials tend to end up side by side, which spares the driver
    // material changes between them.
    core::sortedarray<SDefaultNodeEntry> SolidNodeList;
    // Blended surfaces mix with what is already drawn, so within a layer far entries have to be
    // drawn before near ones.
    core::sortedarray<STransparentNodeEntry> TransparentNodeList;

    core::array<ISceneNode*> DeletionList;
    // One reference is held for each entry until the destructor releases the list. The animator
    // list below works alike.
    core::array<ISceneNodeFactory*> SceneNodeFactoryList;
    core::array<ISceneNodeAnimatorFactory*> SceneNodeAnimatorFactoryList;

    // Null when none is set, for instance before the first camera is added or after removeAll;
    // isBoxCulledByType must not be called then. The reference held here is separate from the
    // parent's, so taking the camera out of the graph does not destroy it.
    ICameraSceneNode* ActiveCamera;
    core::vector3df CamWorldPos;
    video::SColor ShadowColor;
    // Starts with all four components at zero and, unlike the shadow colour, is saved and loaded
    // with the root's attributes.
    video::SColorf AmbientLight;
    io::CAttributes* Parameters;
    E_SCENE_NODE_RENDER_PASS CurrentRendertime;
    // On from the start; enableCulling and disableCulling change this flag and nothing else, so
    // switching needs no rebuild of the node lists.
    bool CullingEnabled;
    //! Milliseconds.
    f32 SceneTime;
    //! Nodes with a render operation (no empty, dummy, scene-file or root
    //! node), depth first; no references held.
    core::array<ISceneNode*> RenderCandidates;
    //! Nodes with animators, depth first; no references held.
    core::array<ISceneNode*> AnimatedNodes;
    // Starts true so that the first collectAllNodes fills the two lists above. Because those lists
    // hold bare pointers, a change to the graph has to raise this before they are read again, or a
    // removed node would still be visited.
    bool HierarchyChanged;
};

} // namespace scene
} // namespace vdr

#endif
