/*
 * Builds and tears down a scene manager that is also the root of its node graph, and answers the
 * simple requests on it: adding and finding nodes, choosing the camera, keeping factories and
 * scene settings. Nodes made here go to a parent, the root when none is given, and the creation
 * reference is dropped, so the graph owns them and callers get a borrowed pointer. The constructor
 * takes a reference to each service it is given; the destructor returns them, with the nodes going
 * before the driver and the mesh cache.
 */
#include "CSceneManager.h"

#include "CAttributes.h"
#include "CCameraSceneNode.h"
#include "CDummyTransformationSceneNode.h"
#include "CEmptySceneNode.h"
#include "CLightSceneNode.h"
#include "CMeshLoaderList.h"
#include "ICursorControl.h"
#include "IFileSystem.h"
#include "IGUIEnvironment.h"
#include "CMeshCache.h"
#include "IMeshCache.h"
#include "CDefaultSceneNodeFactory.h"
#include "animators/CDefaultSceneNodeAnimatorFactory.h"
#include "collision/CSceneCollisionManager.h"
#include "IMeshLoader.h"
#include "ISceneNodeAnimatorFactory.h"
#include "ISceneNodeFactory.h"
#include "IVideoDriver.h"

namespace vdr
{
namespace scene
{

namespace
{

// Tests the node itself, then its children depth first, and returns the first match, so with
// duplicate ids the earlier node in that order wins. A search for -1 from a newly built root gives
// the root itself, because it is constructed with id -1.
ISceneNode* findById(ISceneNode* node, s32 id)
{
    if (node->getID() == id)
        return node;
    for (ISceneNode::ChildList::ConstIterator it = node->getChildren().begin(); it != node->getChildren().end(); ++it)
        if (ISceneNode* found = findById(*it, id))
            return found;
    return nullptr;
}

// An index past the end gives null instead of a read outside the list, so the getters for the
// default factories also cope with an empty list.
template <class T>
T* entryAt(core::array<T*>& list, u32 index)
{
    return index < list.size() ? list[index] : nullptr;
}

// The list owns one reference for each entry; a factory registered twice is stored twice and
// dropped twice by release. Null is left out, which lets release drop entries without a check.
template <class T>
void hold(core::array<T*>& list, T* entry)
{
    if (!entry)
        return;
    entry->grab();
    list.push_back(entry);
}

template <class T>
void release(core::array<T*>& list)
{
    for (u32 i = 0; i < list.size(); ++i)
        list[i]->drop();
    list.clear();
}

} // namespace

CSceneManager::CSceneManager(video::IVideoDriver* driver, io::IFileSystem* fs, gui::ICursorControl* cursorControl,
                             IMeshCache* cache, gui::IGUIEnvironment* guiEnvironment)
    : ISceneNode(-1, core::vector3df(0, 0, 0), core::quaternion(0, 0, 0, 1), core::vector3df(1, 1, 1)), Driver(driver),
      FileSystem(fs), GUIEnvironment(guiEnvironment), CursorControl(cursorControl), MeshCache(cache),
      CollisionManager(nullptr), CameraList(UNSORTED_LIST_CAPACITY), LightList(UNSORTED_LIST_CAPACITY),
      ShadowNodeList(UNSORTED_LIST_CAPACITY), SkyBoxList(UNSORTED_LIST_CAPACITY), SolidNodeList(SORTED_LIST_CAPACITY),
      TransparentNodeList(SORTED_LIST_CAPACITY), ActiveCamera(nullptr), CamWorldPos(0, 0, 0), ShadowColor(150, 0, 0, 0),
      AmbientLight(0.0f, 0.0f, 0.0f, 0.0f), Parameters(new (EMH_DEFAULT) io::CAttributes()),
      CurrentRendertime(ESNRP_NONE), CullingEnabled(true), SceneTime(0.0f), HierarchyChanged(true)
{
    if (Driver)
        Driver->grab();
    if (FileSystem)
        FileSystem->grab();
    if (CursorControl)
        CursorControl->grab();
    if (GUIEnvironment)
        GUIEnvironment->grab();
    // Given or made here, the cache ends up with one reference held by this object: grab adds it
    // to a given cache, while a new one starts with it. The destructor can thus drop both alike.
    if (MeshCache)
        MeshCache->grab();
    else
        MeshCache = new (EMH_DEFAULT) CMeshCache();
    // The root belongs to itself. This is set before the collision manager, the loaders and the
    // factories are built, as they all receive this object.
    SceneManager = this;
    CollisionManager = new (EMH_DEFAULT) CSceneCollisionManager(this, Driver);
    createBuiltInMeshLoaders(this, FileSystem, MeshLoaderList);

    // The list takes its own reference, so dropping the creation reference leaves the list as
    // owner. Being the first one registered, this factory has index 0 and is what
    // getDefaultSceneNodeFactory returns.
    ISceneNodeFactory* nodeFactory = new (EMH_DEFAULT) CDefaultSceneNodeFactory(this);
    registerSceneNodeFactory(nodeFactory);
    nodeFactory->drop();

    ISceneNodeAnimatorFactory* animatorFactory =
        new (EMH_DEFAULT) CDefaultSceneNodeAnimatorFactory(this, CursorControl);
    registerSceneNodeAnimatorFactory(animatorFactory);
    animatorFactory->drop();
}

CSceneManager::~CSceneManager()
{
    clearDeletionList();

    if (FileSystem)
        FileSystem->drop();
    if (CursorControl)
        CursorControl->drop();
    if (GUIEnvironment)
        GUIEnvironment->drop();

    if (ActiveCamera)
        ActiveCamera->drop();
    // Cleared at once, because setActiveCamera(nullptr) below would otherwise drop the same camera
    // a second time.
    ActiveCamera = nullptr;

    release(SceneNodeFactoryList);
    release(SceneNodeAnimatorFactoryList);
    release(MeshLoaderList);

    // The nodes go while the driver, the mesh cache and the collision manager are still held; a
    // mesh node, for one, drops its mesh when it is destroyed.
    ISceneNode::removeAll();
    setActiveCamera(nullptr);
    removeAnimators();
    // The root's own destructor runs after this object is gone: it must
    // not report to it.
    SceneManager = nullptr;

    if (CollisionManager)
        CollisionManager->drop();
    if (MeshCache)
        MeshCache->drop();
    if (Driver)
        Driver->drop();
    Parameters->drop();
}

video::IVideoDriver* CSceneManager::getVideoDriver()
{
    return Driver;
}

gui::IGUIEnvironment* CSceneManager::getGUIEnvironment()
{
    return GUIEnvironment;
}

ICameraSceneNode* CSceneManager::addCameraSceneNode(ISceneNode* parent, const core::vector3df& position,
                                                    const core::vector3df& lookat, s32 id)
{
    if (!parent)
        parent = this;
    ICameraSceneNode* camera = new (EMH_DEFAULT) CCameraSceneNode(id, position, lookat);
    parent->addChild(camera);
    camera->drop();
    // Every camera added here becomes the active one at once and replaces the camera set before;
    // the manager now holds a reference besides the parent's.
    setActiveCamera(camera);
    return camera;
}

ILightSceneNode* CSceneManager::addLightSceneNode(ISceneNode* parent, const core::vector3df& position,
                                                  video::SColorf color, f32 radius, s32 id)
{
    if (!parent)
        parent = this;
    ILightSceneNode* light = new (EMH_DEFAULT) CLightSceneNode(id, position, color, radius);
    parent->addChild(light);
    light->drop();
    return light;
}

ISceneNode* CSceneManager::addEmptySceneNode(ISceneNode* parent, s32 id)
{
    if (!parent)
        parent = this;
    // The form with parent and manager: it joins the parent and is never
    // culled.
    ISceneNode* node = new (EMH_DEFAULT) CEmptySceneNode(parent, this, id);
    if (node)
        node->drop();
    return node;
}

IDummyTransformationSceneNode* CSceneManager::addDummyTransformationSceneNode(ISceneNode* parent, s32 id)
{
    if (!parent)
        parent = this;
    IDummyTransformationSceneNode* node = new (EMH_DEFAULT) CDummyTransformationSceneNode(id);
    if (!node)
        return nullptr;
    parent->addChild(node);
    node->drop();
    return node;
}

ISceneNode* CSceneManager::getRootSceneNode()
{
    return this;
}

ISceneNode* CSceneManager::getSceneNodeFromId(s32 id, ISceneNode* start)
{
    return findById(start ? start : this, id);
}

ISceneNode* CSceneManager::getSceneNodeFromUID(const c8* uid, ISceneNode* start)
{
    ISceneNode* node = start ? start : this;
    return node->getSceneNodeFromUID(uid);
}

ISceneNode* CSceneManager::getSceneNodeFromName(const c8* name, ISceneNode* start)
{
    ISceneNode* node = start ? start : this;
    return node->getSceneNodeFromName(name);
}

ISceneNode* CSceneManager::getSceneNodeFromType(ESCENE_NODE_TYPE type, ISceneNode* start)
{
    ISceneNode* node = start ? start : this;
    return node->getSceneNodeFromType(type);
}

void CSceneManager::getSceneNodesFromType(ESCENE_NODE_TYPE type, core::array<ISceneNode*>& outNodes, ISceneNode* start)
{
    ISceneNode* node = start ? start : this;
    node->getSceneNodesFromType(type, outNodes);
}

ICameraSceneNode* CSceneManager::getActiveCamera()
{
    return ActiveCamera;
}

void CSceneManager::setActiveCamera(ICameraSceneNode* camera)
{
    // Grabbing comes first so that passing the camera already active does not destroy it when its
    // last reference is the one held here.
    if (camera)
        camera->grab();
    if (ActiveCamera)
        ActiveCamera->drop();
    ActiveCamera = camera;
}

void CSceneManager::setShadowColor(video::SColor color)
{
    ShadowColor = color;
}

video::SColor CSceneManager::getShadowColor() const
{
    return ShadowColor;
}

void CSceneManager::enableCulling()
{
    CullingEnabled = true;
}

void CSceneManager::disableCulling()
{
    CullingEnabled = false;
}

bool CSceneManager::isCullingEnabled() const
{
    return CullingEnabled;
}

IMeshManipulator* CSceneManager::getMeshManipulator()
{
    return Driver ? Driver->getMeshManipulator() : nullptr;
}

bool CSceneManager::postEventFromUser(const SEvent& event)
{
    return ActiveCamera ? ActiveCamera->OnEvent(event) : false;
}

// Empties the graph and lets go of the active camera. Factories, mesh loaders, mesh cache and
// parameters stay, so the manager can be filled again.
void CSceneManager::clear()
{
    removeAll();
}

io::IAttributes* CSceneManager::getParameters()
{
    return Parameters;
}

E_SCENE_NODE_RENDER_PASS CSceneManager::getSceneNodeRenderPass() const
{
    return CurrentRendertime;
}

void CSceneManager::setSceneNodeRenderPass(E_SCENE_NODE_RENDER_PASS pass)
{
    // Nodes read this while they draw: CMeshSceneNode::render normally draws its transparent
    // buffers for ESNRP_TRANSPARENT and its opaque ones for any other value.
    CurrentRendertime = pass;
}

ISceneNodeFactory* CSceneManager::getDefaultSceneNodeFactory()
{
    return getSceneNodeFactory(0);
}

void CSceneManager::registerSceneNodeFactory(ISceneNodeFactory* factoryToAdd)
{
    hold(SceneNodeFactoryList, factoryToAdd);
}

u32 CSceneManager::getRegisteredSceneNodeFactoryCount() const
{
    return SceneNodeFactoryList.size();
}

ISceneNodeFactory* CSceneManager::getSceneNodeFactory(u32 index)
{
    return entryAt(SceneNodeFactoryList, index);
}

ISceneNodeAnimatorFactory* CSceneManager::getDefaultSceneNodeAnimatorFactory()
{
    return getSceneNodeAnimatorFactory(0);
}

void CSceneManager::registerSceneNodeAnimatorFactory(ISceneNodeAnimatorFactory* factoryToAdd)
{
    hold(SceneNodeAnimatorFactoryList, factoryToAdd);
}

u32 CSceneManager::getRegisteredSceneNodeAnimatorFactoryCount() const
{
    return SceneNodeAnimatorFactoryList.size();
}

ISceneNodeAnimatorFactory* CSceneManager::getSceneNodeAnimatorFactory(u32 index)
{
    return entryAt(SceneNodeAnimatorFactoryList, index);
}

// The new manager shares the driver, file system, cursor control, mesh cache and GUI environment,
// each with a reference of its own, but builds its own factories, loaders and collision manager.
// Ambient light and shadow colour start at the constructor's values, with or without cloned
// content.
ISceneManager* CSceneManager::createNewSceneManager(bool cloneContent)
{
    CSceneManager* manager =
        new (EMH_DEFAULT) CSceneManager(Driver, FileSystem, CursorControl, MeshCache, GUIEnvironment);
    if (cloneContent) {
        manager->cloneMembers(this);
        // The copy leaves the root without a scene manager; the new root is
        // its own, and so is every copied node under it.
        manager->SceneManager = manager;
        for (ChildList::ConstIterator it = manager->getChildren().begin(); it != manager->getChildren().end(); ++it)
            (*it)->setSceneManager(manager);
    }
    return manager;
}

void CSceneManager::setAmbientLight(const video::SColorf& ambientColor)
{
    AmbientLight = ambientColor;
}

const video::SColorf& CSceneManager::getAmbientLight() const
{
    return AmbientLight;
}

void CSceneManager::render(void*) {}

const core::aabbox3df& CSceneManager::getBoundingBox() const
{
    // Static, since a reference is returned and must stay valid after the call.
    static const core::aabbox3df none(0, 0, 0, 0, 0, 0);
    return none;
}

void CSceneManager::removeAll()
{
    ISceneNode::removeAll();
    // Without this the manager's own reference would keep a removed camera alive and active.
    setActiveCamera(nullptr);
}

// Position, rotation and scale are not written; deserializeAttributes sets them to fixed values
// instead.
void CSceneManager::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions*) const
{
    if (!out)
        return;
    out->addString("Name", Name.c_str());
    out->addInt("Id", ID);
    out->addColorf("AmbientLight", AmbientLight);
}

void CSceneManager::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions*)
{
    if (!in)
        return;
    Name = in->getAttributeAsString("Name");
    setID(in->getAttributeAsInt("Id"));
    AmbientLight = in->getAttributeAsColorf("AmbientLight");

    setPosition(core::vector3df(0, 0, 0));
    setRotation(core::quaternion(0, 0, 0, 1));
    setScale(core::vector3df(1, 1, 1));
    setVisible(true);
    setAutomaticCulling(EAC_BOX);
    setDebugDataVisible(0);
    setIsDebugObject(false);
    // Comes after position, rotation and scale are set, so that the absolute transformation is
    // computed from the new values.
    updateAbsolutePosition(false);
}

void CSceneManager::onDelete()
{
    ISceneNode::onDelete();
}

} // namespace scene
} // namespace vdr
