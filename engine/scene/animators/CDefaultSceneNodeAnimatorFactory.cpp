/*
 * Creates animators from a type or a type name with preset values and adds them to a target node
 * if one is given. A name is first looked up in SceneNodeAnimatorTypeNames, and the resulting type
 * goes through the same switch as a direct request. Seven kinds come from the scene manager, while
 * the two camera kinds are built here with the shared cursor control. Types, names and indices are
 * tied by position: entry i of the name table belongs to the type with value i.
 */
#include "CDefaultSceneNodeAnimatorFactory.h"

#include "CSceneNodeAnimatorCameraFPS.h"
#include "CSceneNodeAnimatorCameraMaya.h"
#include "ICursorControl.h"
#include "ISceneManager.h"
#include "ISceneNode.h"
#include "ISceneNodeAnimatorCollisionResponse.h"
#include "ITexture.h"

#include <cstring>

namespace vdr
{
namespace scene
{

namespace
{
// Bounds the index queries below, so the name table needs at least this many entries. Index 8 is
// the last valid one; 9 gives ESNAT_UNKNOWN or null.
const u32 TYPE_COUNT = 9;
}

CDefaultSceneNodeAnimatorFactory::CDefaultSceneNodeAnimatorFactory(ISceneManager* mgr, gui::ICursorControl* crs)
    : Manager(mgr), CursorControl(crs)
{
    // The cursor control may be null; this grab is paired with the drop in the destructor.
    if (CursorControl)
        CursorControl->grab();
}

CDefaultSceneNodeAnimatorFactory::~CDefaultSceneNodeAnimatorFactory()
{
    if (CursorControl)
        CursorControl->drop();
}

ISceneNodeAnimator* CDefaultSceneNodeAnimatorFactory::createSceneNodeAnimator(ESCENE_NODE_ANIMATOR_TYPE type,
                                                                              ISceneNode* target)
{
    ISceneNodeAnimator* anim = nullptr;
    switch (type) {
    case ESNAT_FLY_CIRCLE:
        anim = Manager->createFlyCircleAnimator(core::vector3df(0, 0, 0), 10.0f, 0.001f, core::vector3df(0, 1, 0));
        break;
    case ESNAT_FLY_STRAIGHT:
        anim =
            Manager->createFlyStraightAnimator(core::vector3df(0, 0, 0), core::vector3df(100, 100, 100), 10000, true);
        break;
    case ESNAT_FOLLOW_SPLINE: {
        core::array<core::vector3df> points;
        points.push_back(core::vector3df(0, 0, 0));
        points.push_back(core::vector3df(10, 5, 10));
        anim = Manager->createFollowSplineAnimator(0, points, 1.0f, 0.5f);
        break;
    }
    case ESNAT_ROTATION:
        anim = Manager->createRotationAnimator(core::vector3df(0.3f, 0, 0));
        break;
    case ESNAT_TEXTURE: {
        // The list is passed empty, as the factory has no textures to offer.
        core::array<video::ITexture*> textures;
        anim = Manager->createTextureAnimator(textures, 250, true);
        break;
    }
    case ESNAT_DELETION:
        anim = Manager->createDeleteAnimator(5000);
        break;
    case ESNAT_COLLISION_RESPONSE:
        // No world is given. CSceneNodeAnimatorCollisionResponse leaves its node alone until
        // setWorld supplies one.
        anim =
            Manager->createCollisionResponseAnimator(nullptr, target, core::vector3df(30, 60, 30),
                                                     core::vector3df(0, -100.0f, 0), core::vector3df(0, 0, 0), 0.0005f);
        break;
    case ESNAT_CAMERA_FPS:
        anim = new (EMH_DEFAULT) CSceneNodeAnimatorCameraFPS(CursorControl, 100.0f, 500.0f, 0.0f, nullptr, 0, false);
        break;
    case ESNAT_CAMERA_MAYA:
        anim = new (EMH_DEFAULT) CSceneNodeAnimatorCameraMaya(CursorControl, -1500.0f, 200.0f, 1500.0f);
        break;
    default:
        break;
    }
    // An unknown type leaves anim null and nothing is attached. No drop follows addAnimator, so
    // the reference made by the creation is left to the caller.
    if (anim && target)
        target->addAnimator(anim);
    return anim;
}

ISceneNodeAnimator* CDefaultSceneNodeAnimatorFactory::createSceneNodeAnimator(const c8* typeName, ISceneNode* target)
{
    // A null or unknown name becomes ESNAT_UNKNOWN, which has no case in the switch, so the result
    // is null.
    return createSceneNodeAnimator(getTypeFromName(typeName), target);
}

u32 CDefaultSceneNodeAnimatorFactory::getCreatableSceneNodeAnimatorTypeCount() const
{
    return TYPE_COUNT;
}

ESCENE_NODE_ANIMATOR_TYPE CDefaultSceneNodeAnimatorFactory::getCreateableSceneNodeAnimatorType(u32 index) const
{
    return index < TYPE_COUNT ? static_cast<ESCENE_NODE_ANIMATOR_TYPE>(index) : ESNAT_UNKNOWN;
}

const c8* CDefaultSceneNodeAnimatorFactory::getCreateableSceneNodeAnimatorTypeName(u32 index) const
{
    return index < TYPE_COUNT ? SceneNodeAnimatorTypeNames[index] : nullptr;
}

const c8* CDefaultSceneNodeAnimatorFactory::getCreateableSceneNodeAnimatorTypeName(ESCENE_NODE_ANIMATOR_TYPE type) const
{
    // Compared as a signed number so that a negative type value is refused too and cannot index
    // before the table.
    const s32 t = static_cast<s32>(type);
    return t >= 0 && t < static_cast<s32>(TYPE_COUNT) ? SceneNodeAnimatorTypeNames[t] : nullptr;
}

ESCENE_NODE_ANIMATOR_TYPE CDefaultSceneNodeAnimatorFactory::getTypeFromName(const c8* name)
{
    // strcmp must not be given a null pointer.
    if (!name)
        return ESNAT_UNKNOWN;
    // A null entry at the end of the table stops this loop; TYPE_COUNT plays no part here.
    for (u32 i = 0; SceneNodeAnimatorTypeNames[i]; ++i)
        if (std::strcmp(name, SceneNodeAnimatorTypeNames[i]) == 0)
            return static_cast<ESCENE_NODE_ANIMATOR_TYPE>(i);
    return ESNAT_UNKNOWN;
}

} // namespace scene
} // namespace vdr
