// The scene manager's creation operations: nodes, cameras with controllers,
// nodes and names through the factories, and mesh writers.

#include "CBillboardSceneNode.h"
#include "CCameraSceneNode.h"
#include "CCameraTargetTrackerSceneNode.h"
#include "CCubeSceneNode.h"
#include "CGeometryCreator.h"
#include "CMeshSceneNode.h"
#include "CSceneManager.h"
#include "CSceneNodeAnimatorCameraFPS.h"
#include "CSceneNodeAnimatorCameraMaya.h"
#include "CSphereSceneNode.h"
#include "CTerrainSceneNode.h"
#include "IFileSystem.h"
#include "IReadFile.h"
#include "IMeshCache.h"
#include "animators/CSceneNodeAnimatorCollisionResponse.h"
#include "animators/CSceneNodeAnimatorDelete.h"
#include "animators/CSceneNodeAnimatorFlyCircle.h"
#include "animators/CSceneNodeAnimatorFlyStraight.h"
#include "animators/CSceneNodeAnimatorFollowSpline.h"
#include "animators/CSceneNodeAnimatorRotation.h"
#include "animators/CSceneNodeAnimatorTexture.h"
#include "collision/CMetaTriangleSelector.h"
#include "collision/COctTreeTriangleSelector.h"
#include "collision/CTerrainTriangleSelector.h"
#include "environment/COctTreeSceneNode.h"
#include "environment/CSkyBoxSceneNode.h"
#include "environment/CSkyDomeSceneNode.h"
#include "environment/CTextSceneNode.h"
#include "environment/CVolumeLightSceneNode.h"
#include "environment/CWaterSurfaceSceneNode.h"
#include "os.h"
#include "collision/CTriangleBBSelector.h"
#include "particles/CParticleSystemSceneNode.h"
#include "writers/CColladaMeshWriter.h"
#include "writers/CSTLMeshWriter.h"
#include "writers/CVdrMeshWriter.h"
#include "SAnimatedMesh.h"
#include "animated/CAnimatedMeshSceneNode.h"
#include "ISceneNodeAnimatorFactory.h"
#include "ISceneNodeFactory.h"

namespace vdr
{
namespace scene
{

// Builds scene objects on request and settles who owns them. Nodes constructed here go under the
// given parent, or under the manager itself when the parent is null, and the creation reference is
// then dropped, so callers get a borrowed pointer. Procedural meshes follow the same pattern with
// the mesh cache as the holder, which also lets a name be reused. The create functions for
// writers, selectors and animators keep no reference, so their callers must drop the result.
// Requests by type or name go to the factory lists, and a null result means that nothing was made.
template <class T>
T* CSceneManager::adopt(T* node, ISceneNode* parent)
{
    (parent ? parent : this)->addChild(node);
    // Reference counts start at one for the creator. addChild() has to take its own reference
    // first; with the order reversed, this drop would destroy the node before the parent held it.
    // Afterwards the pointer is valid only as long as the parent or someone else keeps the node,
    // so a caller that stores it longer must grab it.
    node->drop();
    return node;
}

IMeshSceneNode* CSceneManager::addMeshSceneNode(IMesh* mesh, ISceneNode* parent, s32 id,
                                                const core::vector3df& position, const core::vector3df& rotation,
                                                const core::vector3df& scale, bool alsoAddIfMeshPointerZero)
{
    // A null mesh is refused by default. With the flag set, a node without a mesh is created, and
    // the constructor receives the null pointer.
    if (!mesh && !alsoAddIfMeshPointerZero)
        return nullptr;
    // The constructor takes its rotation as a quaternion, so the vector is converted here. Cube,
    // sphere, light, water and particle nodes receive the vector unchanged.
    return adopt(new (EMH_DEFAULT) CMeshSceneNode(mesh, id, position, core::quaternion(rotation), scale), parent);
}

IAnimatedMeshSceneNode* CSceneManager::addAnimatedMeshSceneNode(IAnimatedMesh* mesh, ISceneNode* parent, s32 id,
                                                                const core::vector3df& position,
                                                                const core::vector3df& rotation,
                                                                const core::vector3df& scale,
                                                                bool alsoAddIfMeshPointerZero)
{
    // Same rule as for static meshes: null mesh and no flag gives null, null mesh with the flag
    // gives a node without a mesh.
    if (!mesh && !alsoAddIfMeshPointerZero)
        return nullptr;
    return adopt(new (EMH_DEFAULT) CAnimatedMeshSceneNode(mesh, id, position, core::quaternion(rotation), scale),
                 parent);
}

IBillboardSceneNode* CSceneManager::addBillboardSceneNode(ISceneNode* parent, const core::dimension2d<f32>& size,
                                                          const core::vector3df& position, s32 id,
                                                          video::SColor colorTop, video::SColor colorBottom)
{
    return adopt(new (EMH_DEFAULT) CBillboardSceneNode(id, position, size, colorTop, colorBottom), parent);
}

IMeshSceneNode* CSceneManager::addCubeSceneNode(f32 size, ISceneNode* parent, s32 id, const core::vector3df& position,
                                                const core::vector3df& rotation, const core::vector3df& scale)
{
    return adopt(new (EMH_DEFAULT) CCubeSceneNode(size, id, position, rotation, scale), parent);
}

IMeshSceneNode* CSceneManager::addSphereSceneNode(f32 radius, s32 polyCount, ISceneNode* parent, s32 id,
                                                  const core::vector3df& position, const core::vector3df& rotation,
                                                  const core::vector3df& scale)
{
    // The default parent is resolved before construction because the constructor needs it too, not
    // just adopt().
    if (!parent)
        parent = this;
    // One count serves both directions of the sphere, so a polyCount of 16 passes 16 and 16.
    // addSphereMesh() takes the two counts separately.
    const u32 count = static_cast<u32>(polyCount);
    return adopt(new (EMH_DEFAULT) CSphereSceneNode(radius, count, count, parent, this, id, position, rotation, scale),
                 parent);
}

ITerrainSceneNode* CSceneManager::addTerrainSceneNode(const c8* heightMapFileName, ISceneNode* parent, s32 id,
                                                      const core::vector3df& position, const core::vector3df& rotation,
                                                      const core::vector3df& scale, video::SColor vertexColor,
                                                      s32 maxLOD, s32 patchSize, s32 smoothFactor,
                                                      bool addAlsoIfHeightmapEmpty)
{
    // The file stays null when there is no file system, no name, or the open fails. These three
    // cases are treated alike below.
    io::IReadFile* file = FileSystem && heightMapFileName ? FileSystem->createAndOpenFile(heightMapFileName) : nullptr;
    // With addAlsoIfHeightmapEmpty set, a null file is not an error here and travels on to the
    // other overload, which applies the same flag.
    if (!file && !addAlsoIfHeightmapEmpty) {
        os::Printer::log("Could not load terrain, because file could not be opened.", heightMapFileName, ELL_ERROR);
        return nullptr;
    }
    // The overload that takes an open file does the real work, and its result may be null if the
    // height map does not load.
    ITerrainSceneNode* node = addTerrainSceneNode(file, parent, id, position, rotation, scale, vertexColor, maxLOD,
                                                  patchSize, smoothFactor, addAlsoIfHeightmapEmpty);
    // This function opened the file, so it releases it, whether or not a node was made. It must
    // wait until the overload has returned, because the height map is read during that call.
    if (file)
        file->drop();
    return node;
}

ITerrainSceneNode* CSceneManager::addTerrainSceneNode(io::IReadFile* heightMapFile, ISceneNode* parent, s32 id,
                                                      const core::vector3df& position, const core::vector3df& rotation,
                                                      const core::vector3df& scale, video::SColor vertexColor,
                                                      s32 maxLOD, s32 patchSize, s32 smoothFactor,
                                                      bool addAlsoIfHeightmapEmpty)
{
    // Checked again for callers that enter with their own file. Such a caller keeps its reference,
    // since this overload never drops the file.
    if (!heightMapFile && !addAlsoIfHeightmapEmpty) {
        os::Printer::log("Could not load terrain, because file could not be opened.", ELL_ERROR);
        return nullptr;
    }
    // patchSize is cast to the enumeration without a conversion table, so callers must pass one of
    // the numeric values of E_TERRAIN_PATCH_SIZE.
    CTerrainSceneNode* node =
        new (EMH_DEFAULT) CTerrainSceneNode(FileSystem, id, maxLOD, static_cast<E_TERRAIN_PATCH_SIZE>(patchSize),
                                            position, core::quaternion(rotation), scale);
    (parent ? parent : this)->addChild(node);
    // Loading is tried even when the file is null. A failed load discards the node unless the flag
    // is set, in which case the node stays in the scene without a loaded height map.
    if (!node->loadHeightMap(heightMapFile, vertexColor, smoothFactor) && !addAlsoIfHeightmapEmpty) {
        // The node is already a child at this point, so it has to be detached before it is given
        // up. The creation reference keeps it alive through remove(), and the drop that follows
        // releases that last hold.
        node->remove();
        node->drop();
        return nullptr;
    }
    // Success, or a tolerated failure: the parent holds the node now, so the creation reference
    // can go.
    node->drop();
    return node;
}

ISceneNode* CSceneManager::addOctTreeSceneNode(IAnimatedMesh* mesh, ISceneNode* parent, s32 id, s32 minimalPolysPerNode,
                                               bool alsoAddIfMeshPointerZero)
{
    // An animated mesh with no frames counts as missing, just like a null pointer.
    if (!alsoAddIfMeshPointerZero && (!mesh || mesh->getFrameCount() == 0))
        return nullptr;
    // The tree is built from frame 0 alone, so later animation does not reach it. A missing or
    // frameless mesh becomes a null frame.
    IMesh* frame = mesh && mesh->getFrameCount() ? mesh->getMesh(0, 255, -1, -1) : nullptr;
    // The flag is passed along because getMesh() might still give null. In that case the static
    // overload returns null without the flag, or an empty node with it.
    return addOctTreeSceneNode(frame, parent, id, minimalPolysPerNode, alsoAddIfMeshPointerZero);
}

ISceneNode* CSceneManager::addOctTreeSceneNode(IMesh* mesh, ISceneNode* parent, s32 id, s32 minimalPolysPerNode,
                                               bool alsoAddIfMeshPointerZero)
{
    if (!mesh && !alsoAddIfMeshPointerZero)
        return nullptr;
    COctTreeSceneNode* node = new (EMH_DEFAULT) COctTreeSceneNode(id, minimalPolysPerNode);
    // Attached first: building the tree asks the manager's mesh cache.
    (parent ? parent : this)->addChild(node);
    // No mesh means no tree: the node is still attached and returned, but holds no geometry.
    if (mesh)
        node->createTree(mesh);
    // Dropped last, so that the node is held by two references while the tree is built.
    node->drop();
    return node;
}

ISceneNode* CSceneManager::addSkyBoxSceneNode(video::ITexture* top, video::ITexture* bottom, video::ITexture* left,
                                              video::ITexture* right, video::ITexture* front, video::ITexture* back,
                                              ISceneNode* parent, s32 id)
{
    return adopt(new (EMH_DEFAULT) CSkyBoxSceneNode(top, bottom, left, right, front, back, id), parent);
}

ISceneNode* CSceneManager::addSkyDomeSceneNode(video::ITexture* texture, u32 horiRes, u32 vertRes,
                                               f64 texturePercentage, f64 spherePercentage, ISceneNode* parent, s32 id)
{
    return adopt(new (EMH_DEFAULT)
                     CSkyDomeSceneNode(texture, horiRes, vertRes, texturePercentage, spherePercentage, id),
                 parent);
}

ITextSceneNode* CSceneManager::addTextSceneNode(gui::IGUIFont* font, const wchar_t* text, video::SColor color,
                                                ISceneNode* parent, const core::vector3df& position, s32 id)
{
    // Text cannot be laid out without a font, so a null font creates nothing and leaves the scene
    // unchanged. There is no flag to override this.
    if (!font)
        return nullptr;
    // The node is also given the manager's collision manager, which the billboard variant below
    // does without.
    return adopt(new (EMH_DEFAULT) CTextSceneNode(id, font, getSceneCollisionManager(), position, text, color), parent);
}

ITextSceneNode* CSceneManager::addBillboardTextSceneNode(gui::IGUIFont* font, const wchar_t* text, ISceneNode* parent,
                                                         const core::dimension2d<f32>& size,
                                                         const core::vector3df& position, s32 id,
                                                         video::SColor colorTop, video::SColor colorBottom)
{
    if (!font)
        return nullptr;
    return adopt(new (EMH_DEFAULT) CBillboardTextSceneNode(id, font, text, position, size, colorTop, colorBottom),
                 parent);
}

IVolumeLightSceneNode* CSceneManager::addVolumeLightSceneNode(ISceneNode* parent, s32 id, u32 subdivU, u32 subdivV,
                                                              video::SColor foot, video::SColor tail,
                                                              const core::vector3df& position,
                                                              const core::vector3df& rotation,
                                                              const core::vector3df& scale)
{
    return adopt(new (EMH_DEFAULT) CVolumeLightSceneNode(id, subdivU, subdivV, foot, tail, position, rotation, scale),
                 parent);
}

ISceneNode* CSceneManager::addWaterSurfaceSceneNode(IMesh* mesh, f32 waveHeight, f32 waveSpeed, f32 waveLength,
                                                    ISceneNode* parent, s32 id, const core::vector3df& position,
                                                    const core::vector3df& rotation, const core::vector3df& scale)
{
    // Unlike the mesh nodes above, water has no option for a missing mesh.
    if (!mesh)
        return nullptr;
    // The node joins its parent itself; the parent then holds it.
    ISceneNode* node = new (EMH_DEFAULT) CWaterSurfaceSceneNode(
        waveHeight, waveSpeed, waveLength, mesh, parent ? parent : this, this, id, position, rotation, scale);
    // adopt() is not used here, as it would call addChild() a second time. Only the creation
    // reference remains to be released.
    node->drop();
    return node;
}

IParticleSystemSceneNode* CSceneManager::addParticleSystemSceneNode(bool withDefaultEmitter, ISceneNode* parent, s32 id,
                                                                    const core::vector3df& position,
                                                                    const core::vector3df& rotation,
                                                                    const core::vector3df& scale)
{
    return adopt(new (EMH_DEFAULT) CParticleSystemSceneNode(withDefaultEmitter, id, position, rotation, scale), parent);
}

// Wraps a generated mesh as a single-frame animated mesh and stores it in the cache under its
// name. The build callable runs at most once, and before this function returns, which is why the
// callers' lambdas may capture their parameters by reference.
template <class Build>
IAnimatedMesh* CSceneManager::addProceduralMesh(const c8* name, Build&& build)
{
    // Both are required: the name is the cache key, and without a cache nobody would hold the
    // result after the final drop.
    if (!name || !MeshCache)
        return nullptr;
    // The name alone decides a hit. Asking for "ball" with radius 1 and later for "ball" with
    // radius 5 returns the radius 1 mesh both times, and the second build never runs. Use a new
    // name for new parameters.
    if (MeshCache->isMeshLoaded(name))
        return MeshCache->getMeshByFilename(name);
    IMesh* mesh = build();
    // A generator that fails adds nothing to the cache, so a later call with the same name tries
    // again.
    if (!mesh)
        return nullptr;
    SAnimatedMesh* animated = new (EMH_DEFAULT) SAnimatedMesh();
    animated->addMesh(mesh);
    // The animated mesh keeps its own reference to the frame, so the generator's reference ends
    // here.
    mesh->drop();
    // Must follow addMesh(), since the box is computed from the frames present; it is done before
    // the mesh becomes available through the cache.
    animated->recalculateBoundingBox();
    MeshCache->addMesh(name, animated);
    // From here on the cache is the holder. The returned pointer is borrowed, as it is on a cache
    // hit, so callers treat both cases alike and do not drop it.
    animated->drop();
    return animated;
}

IAnimatedMesh* CSceneManager::addArrowMesh(const c8* name, video::SColor vtxColor0, video::SColor vtxColor1,
                                           u32 tesselationCylinder, u32 tesselationCone, f32 height, f32 cylinderHeight,
                                           f32 width0, f32 width1)
{
    return addProceduralMesh(name, [&]() {
        // The generator expects the two colors last, whereas this function takes them right after
        // the name.
        return CGeometryCreator::createArrowMesh(tesselationCylinder, tesselationCone, height, cylinderHeight, width0,
                                                 width1, vtxColor0, vtxColor1);
    });
}

IAnimatedMesh* CSceneManager::addSphereMesh(const c8* name, f32 radius, u32 polyCountX, u32 polyCountY)
{
    return addProceduralMesh(name,
                             [&]() { return CGeometryCreator::createSphereMesh(radius, polyCountX, polyCountY); });
}

IAnimatedMesh* CSceneManager::addHillPlaneMesh(const c8* name, const core::dimension2d<f32>& tileSize,
                                               const core::dimension2d<u32>& tileCount, video::SMaterial* material,
                                               f32 hillHeight, const core::dimension2d<f32>& countHills,
                                               const core::dimension2d<f32>& textureRepeatCount)
{
    return addProceduralMesh(name, [&]() {
        return CGeometryCreator::createHillPlaneMesh(tileSize, tileCount, material, hillHeight, countHills,
                                                     textureRepeatCount);
    });
}

IAnimatedMesh* CSceneManager::addTerrainMesh(const c8* meshname, video::IImage* texture, video::IImage* heightmap,
                                             const core::dimension2d<f32>& stretchSize, f32 maxHeight,
                                             const core::dimension2d<s32>& defaultVertexBlockSize)
{
    return addProceduralMesh(meshname, [&]() {
        // The driver is fetched inside the lambda, so it is only asked for when the mesh is really
        // built.
        return CGeometryCreator::createTerrainMesh(texture, heightmap, stretchSize, maxHeight, getVideoDriver(),
                                                   defaultVertexBlockSize, false);
    });
}

ICameraSceneNode* CSceneManager::addCameraSceneNodeTargetTraker(ISceneNode* target, ISceneNode* parent,
                                                                const core::vector3df& position, s32 id)
{
    ICameraSceneNode* camera = adopt(new (EMH_DEFAULT) CCameraTargetTrackerSceneNode(id, position, target), parent);
    // Each camera function makes its new camera the active one, replacing the previous choice. To
    // keep another camera active, set it again after the call.
    setActiveCamera(camera);
    return camera;
}

ICameraSceneNode* CSceneManager::addCameraSceneNodeFPS(ISceneNode* parent, f32 rotateSpeed, f32 moveSpeed, s32 id,
                                                       SKeyMap* keyMapArray, s32 keyMapSize, bool noVerticalMovement,
                                                       f32 jumpSpeed)
{
    ICameraSceneNode* camera =
        adopt(new (EMH_DEFAULT) CCameraSceneNode(id, core::vector3df(0, 0, 0), core::vector3df(0, 0, 100)), parent);
    // The controller is a separate animator fed by the manager's cursor control; the camera node
    // itself is the plain type also used for the Maya style.
    ISceneNodeAnimator* animator =
        new (EMH_DEFAULT) CSceneNodeAnimatorCameraFPS(CursorControl, rotateSpeed, moveSpeed, jumpSpeed, keyMapArray,
                                                      keyMapSize < 0 ? 0u : u32(keyMapSize), noVerticalMovement);
    camera->addAnimator(animator);
    // The camera holds the animator from addAnimator() on, so the two now live and die together
    // unless someone else grabs the animator.
    animator->drop();
    // Activated last, once the controller is in place.
    setActiveCamera(camera);
    return camera;
}

ICameraSceneNode* CSceneManager::addCameraSceneNodeMaya(ISceneNode* parent, f32 rotateSpeed, f32 zoomSpeed,
                                                        f32 translationSpeed, s32 id)
{
    ICameraSceneNode* camera =
        adopt(new (EMH_DEFAULT) CCameraSceneNode(id, core::vector3df(0, 0, 0), core::vector3df(0, 0, 100)), parent);
    // Same ownership steps as for the FPS camera: attach the animator, drop the creation
    // reference, then activate.
    ISceneNodeAnimator* animator =
        new (EMH_DEFAULT) CSceneNodeAnimatorCameraMaya(CursorControl, rotateSpeed, zoomSpeed, translationSpeed);
    camera->addAnimator(animator);
    animator->drop();
    setActiveCamera(camera);
    return camera;
}

ISceneNode* CSceneManager::addSceneNode(const c8* sceneNodeTypeName, ISceneNode* parent)
{
    // Walks from the end of the list, so a factory added later takes precedence over an earlier
    // one for the same type name. The test comes before the decrement, which keeps the unsigned
    // index valid: size 3 visits 2, 1, 0 and size 0 visits nothing. The parent is passed as given,
    // so a null one is left for the factory to interpret.
    for (u32 i = SceneNodeFactoryList.size(); i-- > 0;)
        if (ISceneNode* node = SceneNodeFactoryList[i]->addSceneNode(sceneNodeTypeName, parent))
            return node;
    return nullptr;
}

const c8* CSceneManager::getSceneNodeTypeName(ESCENE_NODE_TYPE type)
{
    // Uses the same back to front order as addSceneNode(), so both give the same factory
    // precedence. Null means that no factory knows the type.
    for (u32 i = SceneNodeFactoryList.size(); i-- > 0;)
        if (const c8* name = SceneNodeFactoryList[i]->getCreateableSceneNodeTypeName(type))
            return name;
    return nullptr;
}

const c8* CSceneManager::getAnimatorTypeName(ESCENE_NODE_ANIMATOR_TYPE type) const
{
    // Searches front to back, opposite to the node lookups. If two factories name the same
    // animator type, the earlier one wins here.
    for (u32 i = 0; i < SceneNodeAnimatorFactoryList.size(); ++i)
        if (const c8* name = SceneNodeAnimatorFactoryList[i]->getCreateableSceneNodeAnimatorTypeName(type))
            return name;
    return nullptr;
}

// Each call makes a new writer, and the caller owns it and must drop it.
IMeshWriter* CSceneManager::createMeshWriter(EMESH_WRITER_TYPE type)
{
    switch (type) {
    case EMWT_COLLADA:
        return new (EMH_DEFAULT) CColladaMeshWriter(Driver, FileSystem);
    case EMWT_VDR_MESH:
        return new (EMH_DEFAULT) CVdrMeshWriter(Driver, FileSystem);
    // This writer receives the scene manager itself instead of the driver and file system.
    case EMWT_STL:
        return new (EMH_DEFAULT) CSTLMeshWriter(this);
    // An unsupported type is reported only by the null result, so callers must test it.
    default:
        return nullptr;
    }
}

ITriangleSelector* CSceneManager::createTriangleSelector(IMesh* mesh, ISceneNode* node)
{
    // A selector ties the mesh's triangles to a node, so both must be present. The result carries
    // the creation reference, and it is not attached to the node here; callers do that themselves
    // and then drop it.
    if (!mesh || !node)
        return nullptr;
    return new (EMH_DEFAULT) CTriangleSelector(mesh, node);
}

ITriangleSelector* CSceneManager::createTriangleSelectorFromBoundingBox(ISceneNode* node)
{
    // Only a node is needed, as the box comes from it and no mesh is involved.
    if (!node)
        return nullptr;
    return new (EMH_DEFAULT) CTriangleBBSelector(node);
}

ITriangleSelector* CSceneManager::createOctTreeTriangleSelector(IMesh* mesh, ISceneNode* node, s32 minimalPolysPerNode)
{
    // Same preconditions as the plain selector; minimalPolysPerNode is handed on unchecked to
    // control how finely the tree is divided.
    if (!mesh || !node)
        return nullptr;
    return new (EMH_DEFAULT) COctTreeTriangleSelector(mesh, node, minimalPolysPerNode);
}

IMetaTriangleSelector* CSceneManager::createMetaTriangleSelector()
{
    // Starts without any selectors passed in, so the caller fills it after creation.
    return new (EMH_DEFAULT) CMetaTriangleSelector();
}

ITriangleSelector* CSceneManager::createTerrainTriangleSelector(ITerrainSceneNode* node, s32 LOD)
{
    if (!node)
        return nullptr;
    return new (EMH_DEFAULT) CTerrainTriangleSelector(node, LOD);
}

ISceneNodeAnimator* CSceneManager::createFlyCircleAnimator(const core::vector3df& center, f32 radius, f32 speed,
                                                           const core::vector3df& direction)
{
    // The start time is read from the timer at creation, not when the animator is attached to a
    // node. Creating it early and attaching it late therefore leaves part of the motion already
    // elapsed.
    return new (EMH_DEFAULT) CSceneNodeAnimatorFlyCircle(os::Timer::getTime(), center, radius, speed, direction);
}

ISceneNodeAnimator* CSceneManager::createFlyStraightAnimator(const core::vector3df& startPoint,
                                                             const core::vector3df& endPoint, u32 timeForWay, bool loop)
{
    // Creation time is the starting point here too, so timeForWay counts from this call.
    return new (EMH_DEFAULT)
        CSceneNodeAnimatorFlyStraight(startPoint, endPoint, timeForWay, loop, os::Timer::getTime());
}

ISceneNodeAnimator* CSceneManager::createFollowSplineAnimator(s32 startTime, const core::array<core::vector3df>& points,
                                                              f32 speed, f32 tightness)
{
    // The start time comes from the caller instead of the timer, which lets several followers
    // share a spline with shifted starts. It must be on the same clock as the other animators'
    // times.
    return new (EMH_DEFAULT) CSceneNodeAnimatorFollowSpline(static_cast<u32>(startTime), points, speed, tightness);
}

ISceneNodeAnimator* CSceneManager::createRotationAnimator(const core::vector3df& rotationSpeed)
{
    // The speed vector is turned into one rotation step as a quaternion, which the animator
    // receives together with the current time.
    core::quaternion step(rotationSpeed);
    // The dot product of a quaternion with itself is its squared length, so 1 means it is already
    // a unit rotation. Anything else, including a small rounding error, is normalized, because a
    // non-unit step would bring scaling into the rotation.
    if (step.dotProduct(step) != 1.0f)
        step.normalize();
    return new (EMH_DEFAULT) CSceneNodeAnimatorRotation(os::Timer::getTime(), step);
}

ISceneNodeAnimator* CSceneManager::createTextureAnimator(const core::array<video::ITexture*>& textures,
                                                         s32 timePerFrame, bool loop)
{
    return new (EMH_DEFAULT) CSceneNodeAnimatorTexture(textures, timePerFrame, loop, os::Timer::getTime());
}

ISceneNodeAnimator* CSceneManager::createDeleteAnimator(u32 timeMs)
{
    // The delay becomes an absolute deadline: with the timer at 5000 and timeMs at 2000, the
    // animator is given 7000. The delay runs from this call, not from attachment. The manager is
    // passed along for the animator's use.
    return new (EMH_DEFAULT) CSceneNodeAnimatorDelete(this, os::Timer::getTime() + timeMs);
}

ISceneNodeAnimatorCollisionResponse* CSceneManager::createCollisionResponseAnimator(
    ITriangleSelector* world, ISceneNode* sceneNode, const core::vector3df& ellipsoidRadius,
    const core::vector3df& gravityPerSecond, const core::vector3df& ellipsoidTranslation, f32 slidingValue)
{
    // World and node are passed on without a null check here, and the animator is not attached to
    // sceneNode by this function. The caller adds it and then drops its reference.
    return new (EMH_DEFAULT) CSceneNodeAnimatorCollisionResponse(this, world, sceneNode, ellipsoidRadius,
                                                                 gravityPerSecond, ellipsoidTranslation, slidingValue);
}

} // namespace scene
} // namespace vdr
