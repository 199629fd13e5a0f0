/*
 * Turns node types, or their scene-file names, into creation calls on the scene manager. The
 * constructor fills one table, which the lookups by index, type and name all read; creating by
 * name finds the type there and then goes through the switch on types. Table and switch are
 * independent, so a new type needs an entry in the table to be listed and found by name, and a
 * case in the switch to be made. Nothing changes the table after construction, so indices keep
 * their meaning for the factory's whole life.
 */
#include "CDefaultSceneNodeFactory.h"

#include "IAnimatedMeshSceneNode.h"
#include "ICameraSceneNode.h"
#include "IDummyTransformationSceneNode.h"
#include "ILightSceneNode.h"
#include "IMeshSceneNode.h"
#include "IBillboardSceneNode.h"
#include "IParticleSystemSceneNode.h"
#include "ISceneManager.h"
#include "ITerrainSceneNode.h"

#include <cstring>

namespace vdr
{
namespace scene
{

CDefaultSceneNodeFactory::CDefaultSceneNodeFactory(ISceneManager* mgr) : Manager(mgr)
{
    // The order of the rows is the index order callers enumerate, here 0 to 17. A listed name is
    // no promise of a node: "text", "waterSurface" and "shadowVolume" have rows but end in the
    // default case below.
    const SSceneNodeTypePair table[] = {
        {ESNT_CUBE, "cube"},
        {ESNT_SPHERE, "sphere"},
        {ESNT_TEXT, "text"},
        {ESNT_WATER_SURFACE, "waterSurface"},
        {ESNT_TERRAIN, "terrain"},
        {ESNT_SKY_BOX, "skyBox"},
        {ESNT_SHADOW_VOLUME, "shadowVolume"},
        {ESNT_OCT_TREE, "octTree"},
        {ESNT_MESH, "mesh"},
        {ESNT_LIGHT, "light"},
        {ESNT_EMPTY, "empty"},
        {ESNT_DUMMY_TRANSFORMATION, "dummyTransformation"},
        {ESNT_CAMERA, "camera"},
        {ESNT_BILLBOARD, "billBoard"},
        {ESNT_ANIMATED_MESH, "animatedMesh"},
        {ESNT_PARTICLE_SYSTEM, "particleSystem"},
        {ESNT_CAMERA_MAYA, "cameraMaya"},
        {ESNT_CAMERA_FPS, "cameraFPS"},
    };
    for (const SSceneNodeTypePair& entry : table)
        SupportedSceneNodeTypes.push_back(entry);
}

ISceneNode* CDefaultSceneNodeFactory::addSceneNode(ESCENE_NODE_TYPE type, ISceneNode* parent)
{
    // Shared placement for the cases that take one: at the origin, unrotated and at scale 1.
    const core::vector3df origin(0, 0, 0), noTurn(0, 0, 0), unit(1, 1, 1);
    switch (type) {
    case ESNT_CUBE:
        return Manager->addCubeSceneNode(10, parent, -1, origin, noTurn, unit);
    case ESNT_SPHERE:
        return Manager->addSphereSceneNode(5, 16, parent, -1, origin, noTurn, unit);
    case ESNT_MESH:
        return Manager->addMeshSceneNode(nullptr, parent, -1, origin, noTurn, unit, true);
    case ESNT_ANIMATED_MESH:
        return Manager->addAnimatedMeshSceneNode(nullptr, parent, -1, origin, noTurn, unit, true);
    case ESNT_LIGHT:
        return Manager->addLightSceneNode(parent, origin, video::SColorf(1, 1, 1, 1), 100, -1);
    case ESNT_EMPTY:
        return Manager->addEmptySceneNode(parent, -1);
    case ESNT_DUMMY_TRANSFORMATION:
        return Manager->addDummyTransformationSceneNode(parent, -1);
    case ESNT_CAMERA:
        return Manager->addCameraSceneNode(parent, origin, core::vector3df(0, 0, 100), -1);
    case ESNT_BILLBOARD:
        return Manager->addBillboardSceneNode(parent, core::dimension2d<f32>(10, 10), origin, -1,
                                              video::SColor(0xFFFFFFFF), video::SColor(0xFFFFFFFF));
    case ESNT_PARTICLE_SYSTEM:
        return Manager->addParticleSystemSceneNode(true, parent, -1, origin, noTurn, unit);
    case ESNT_CAMERA_MAYA:
        return Manager->addCameraSceneNodeMaya(parent, -1500, 200, 1500, -1);
    case ESNT_CAMERA_FPS:
        return Manager->addCameraSceneNodeFPS(parent, 100, 500, -1, nullptr, 0, false, 0);
    case ESNT_TERRAIN:
        // The cast gives the null pointer a type, which selects the overload taking a character
        // string.
        return Manager->addTerrainSceneNode(static_cast<const c8*>(nullptr), parent, -1, origin, noTurn, unit,
                                            video::SColor(0xFFFFFFFF), 4, 17, 0, true);
    case ESNT_SKY_BOX:
        return Manager->addSkyBoxSceneNode(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, parent, -1);
    case ESNT_OCT_TREE:
        // Typed as a mesh pointer for the same reason: the type of the null decides the overload.
        return Manager->addOctTreeSceneNode(static_cast<IMesh*>(nullptr), parent, -1, 128, true);
    default:
        // The manager makes no text node without a font, no water surface
        // without a mesh and no shadow volume without a mesh node to cast it.
        return nullptr;
    }
}

ISceneNode* CDefaultSceneNodeFactory::addSceneNode(const c8* typeName, ISceneNode* parent)
{
    // A null or unknown name becomes ESNT_UNKNOWN, which has no case in the switch, so the result
    // is null.
    return addSceneNode(getTypeFromName(typeName), parent);
}

ESCENE_NODE_TYPE CDefaultSceneNodeFactory::getCreateableSceneNodeType(u32 index) const
{
    // The index is unsigned, so this one comparison also covers a negative value converted by the
    // caller.
    return index < SupportedSceneNodeTypes.size() ? SupportedSceneNodeTypes[index].Type : ESNT_UNKNOWN;
}

const c8* CDefaultSceneNodeFactory::getCreateableSceneNodeTypeName(u32 index) const
{
    // The text belongs to the table's string: callers must not free it or use it after the factory
    // is gone.
    return index < SupportedSceneNodeTypes.size() ? SupportedSceneNodeTypes[index].TypeName.c_str() : nullptr;
}

const c8* CDefaultSceneNodeFactory::getCreateableSceneNodeTypeName(ESCENE_NODE_TYPE type) const
{
    // A linear search is enough for so short a table, and each type has one row, so the first
    // match is the only one.
    for (u32 i = 0; i < SupportedSceneNodeTypes.size(); ++i)
        if (SupportedSceneNodeTypes[i].Type == type)
            return SupportedSceneNodeTypes[i].TypeName.c_str();
    return nullptr;
}

ESCENE_NODE_TYPE CDefaultSceneNodeFactory::getTypeFromName(const c8* name) const
{
    // This check has to come first, since strcmp must not be given a null pointer.
    if (!name)
        return ESNT_UNKNOWN;
    for (u32 i = 0; i < SupportedSceneNodeTypes.size(); ++i)
        if (std::strcmp(SupportedSceneNodeTypes[i].TypeName.c_str(), name) == 0)
            return SupportedSceneNodeTypes[i].Type;
    return ESNT_UNKNOWN;
}

} // namespace scene
} // namespace vdr
