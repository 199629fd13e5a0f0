#ifndef VDR_E_SCENE_NODE_ANIMATOR_TYPES_H_INCLUDED
#define VDR_E_SCENE_NODE_ANIMATOR_TYPES_H_INCLUDED

#include "vdrTypes.h"

namespace vdr
{
namespace scene
{

//! The type an animator reports through getType. 9 is not used.
enum ESCENE_NODE_ANIMATOR_TYPE
{
    ESNAT_FLY_CIRCLE = 0,
    ESNAT_FLY_STRAIGHT = 1,
    ESNAT_FOLLOW_SPLINE = 2,
    ESNAT_ROTATION = 3,
    ESNAT_TEXTURE = 4,
    ESNAT_DELETION = 5,
    ESNAT_COLLISION_RESPONSE = 6,
    ESNAT_CAMERA_FPS = 7,
    ESNAT_CAMERA_MAYA = 8,
    //! An animator of no known type; what the animator base answers.
    ESNAT_UNKNOWN = 10
};

//! The type names by value, 0 to 8, ended by a null entry.
const c8* const SceneNodeAnimatorTypeNames[] = {"flyCircle",  "flyStraight", "followSpline",      "rotation",
                                                "texture",    "deletion",    "collisionResponse", "cameraFPS",
                                                "cameraMaya", nullptr};

} // namespace scene
} // namespace vdr

#endif
