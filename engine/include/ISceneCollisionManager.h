#ifndef VDR_I_SCENE_COLLISION_MANAGER_H_INCLUDED
#define VDR_I_SCENE_COLLISION_MANAGER_H_INCLUDED

#include "IReferenceCounted.h"
#include "line3d.h"
#include "position2d.h"
#include "triangle3d.h"
#include "vector3d.h"

namespace vdr
{
namespace scene
{

class ICameraSceneNode;
class ISceneNode;
class ITriangleSelector;

//! Picking and collision: screen rays, projection of world points, nodes
//! under a ray by their boxes, the nearest triangle on a segment and an
//! ellipsoid sliding through a triangle world. Screen positions pass through
//! the video driver's 3D orientation on the way in and out.
class ISceneCollisionManager : public virtual IReferenceCounted
{
public:
    virtual ~ISceneCollisionManager() {}

    //! The nearest triangle the segment hits: true and both outputs set, or
    //! false with the outputs untouched.
    virtual bool getCollisionPoint(const core::line3d<f32>& ray, ITriangleSelector* selector,
                                   core::vector3df& outCollisionPoint, core::triangle3df& outTriangle) = 0;

    //! Where an ellipsoid of the radius ends when it moves by the movement
    //! and then falls by the gravity, sliding along what it touches. The
    //! input position when the selector is null or a radius component is 0.
    virtual core::vector3df
    getCollisionResultPosition(ITriangleSelector* selector, const core::vector3df& ellipsoidPosition,
                               const core::vector3df& ellipsoidRadius,
                               const core::vector3df& ellipsoidDirectionAndSpeed, core::triangle3df& triout,
                               bool& outFalling, f32 slidingSpeed = 0.0005f,
                               const core::vector3df& gravityDirectionAndSpeed = core::vector3df(0.0f, 0.0f, 0.0f)) = 0;

    //! The ray from the camera (null: the active camera) to the far plane
    //! under the screen position; the zero line without a camera.
    virtual core::line3d<f32> getRayFromScreenCoordinates(core::position2d<s32> pos,
                                                          ICameraSceneNode* camera = nullptr) = 0;

    //! The screen position of the world point: (-1000, -1000) without a
    //! camera or driver, (-10000, -10000) behind the camera.
    virtual core::position2d<s32> getScreenCoordinatesFrom3DPosition(const core::vector3df& pos,
                                                                     ICameraSceneNode* camera = nullptr) = 0;

    //! The nearest node whose box the ray under the position meets. A mask
    //! of 0 accepts every identifier.
    virtual ISceneNode* getSceneNodeFromScreenCoordinatesBB(core::position2d<s32> pos, s32 idBitMask = 0,
                                                            bool noDebugObjects = false) = 0;
    //! The same for a world ray, searching below the root (null: the scene
    //! manager's root).
    virtual ISceneNode* getSceneNodeFromRayBB(const core::line3d<f32>& ray, s32 idBitMask = 0,
                                              bool noDebugObjects = false, ISceneNode* root = nullptr) = 0;
    //! The same for the ray from the camera toward its target, as long as
    //! its far value.
    virtual ISceneNode* getSceneNodeFromCameraBB(ICameraSceneNode* camera, s32 idBitMask = 0,
                                                 bool noDebugObjects = false) = 0;
};

} // namespace scene
} // namespace vdr

#endif
