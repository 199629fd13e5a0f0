/*
 * Declares the service that answers screen, ray and camera picking as well as triangle collision
 * for a scene. The public queries funnel into a few private workers: node picking ends in
 * getPickedNodeBB, and ellipsoid movement passes one SCollisionData through collideWithWorld and
 * testTriangleIntersection. Those workers pass results back through reference or pointer arguments
 * rather than members.
 */
#ifndef VDR_C_SCENE_COLLISION_MANAGER_H_INCLUDED
#define VDR_C_SCENE_COLLISION_MANAGER_H_INCLUDED

#include "ISceneCollisionManager.h"
#include "vdrArray.h"

namespace vdr
{
namespace video
{
class IVideoDriver;
}
namespace scene
{

class ISceneManager;

//! The scene manager's picking and collision service. It keeps one scratch
//! triangle array between queries, so two queries must never overlap.
class CSceneCollisionManager : public ISceneCollisionManager
{
public:
    //! The scene manager is borrowed (it owns this object); the driver is
    //! grabbed.
    CSceneCollisionManager(ISceneManager* smanager, video::IVideoDriver* driver);
    ~CSceneCollisionManager() override;

    // Returns false for a null selector or when nothing is hit within the segment.
    bool getCollisionPoint(const core::line3d<f32>& ray, ITriangleSelector* selector,
                           core::vector3df& outCollisionPoint, core::triangle3df& outTriangle) override;
    // The direction's length is the distance to move, not a speed over time. slidingSpeed is the
    // gap kept from surfaces, in units of the radius, and also the length below which remaining
    // sliding motion is dropped.
    core::vector3df getCollisionResultPosition(
        ITriangleSelector* selector, const core::vector3df& ellipsoidPosition, const core::vector3df& ellipsoidRadius,
        const core::vector3df& ellipsoidDirectionAndSpeed, core::triangle3df& triout, bool& outFalling,
        f32 slidingSpeed = 0.0005f,
        const core::vector3df& gravityDirectionAndSpeed = core::vector3df(0.0f, 0.0f, 0.0f)) override;
    core::line3d<f32> getRayFromScreenCoordinates(core::position2d<s32> pos,
                                                  ICameraSceneNode* camera = nullptr) override;
    core::position2d<s32> getScreenCoordinatesFrom3DPosition(const core::vector3df& pos,
                                                             ICameraSceneNode* camera = nullptr) override;
    ISceneNode* getSceneNodeFromScreenCoordinatesBB(core::position2d<s32> pos, s32 idBitMask = 0,
                                                    bool noDebugObjects = false) override;
    ISceneNode* getSceneNodeFromRayBB(const core::line3d<f32>& ray, s32 idBitMask = 0, bool noDebugObjects = false,
                                      ISceneNode* root = nullptr) override;
    ISceneNode* getSceneNodeFromCameraBB(ICameraSceneNode* camera, s32 idBitMask = 0,
                                         bool noDebugObjects = false) override;

private:
    //! One ellipsoid query; "e" fields are in ellipsoid space (world space
    //! divided per axis by the radius).
    struct SCollisionData
    {
        // Never zero on any axis: getCollisionResultPosition refuses such a radius before this
        // struct is filled.
        core::vector3df eRadius;
        core::vector3df R3Velocity;
        // Start and motion of the current pass in world space. They stay fixed during the
        // recursion, while velocity and basePoint change at each level.
        core::vector3df R3Position;
        core::vector3df velocity;
        core::vector3df normalizedVelocity;
        core::vector3df basePoint;
        bool foundCollision;
        // Meaningful only while foundCollision is set; measured along velocity in ellipsoid space.
        f32 nearestDistance;
        core::vector3df intersectionPoint;
        core::triangle3df intersectionTriangle;
        // Counts each time a nearer contact was stored, not the number of triangles touched. Only
        // zero or non-zero matters to the caller.
        s32 triangleHits;
        f32 slidingSpeed;
        ITriangleSelector* selector;
    };

    void getPickedNodeBB(ISceneNode* root, const core::line3df& ray, s32 bits, bool noDebugObjects,
                         f32& outbestdistance, ISceneNode*& outbestnode);

    core::vector3df collideEllipsoidWithWorld(ITriangleSelector* selector, const core::vector3df& position,
                                              const core::vector3df& radius, const core::vector3df& velocity,
                                              f32 slidingSpeed, const core::vector3df& gravity,
                                              core::triangle3df& triout, bool& outFalling);
    core::vector3df collideWithWorld(s32 recursionDepth, SCollisionData& colData, core::vector3df pos,
                                     core::vector3df vel);
    bool testTriangleIntersection(SCollisionData* colData, const core::triangle3df& triangle);

public:
    //! The smaller root of a·x² + b·x + c in (0, maxR), if any.
    static bool getLowestRoot(f32 a, f32 b, f32 c, f32 maxR, f32* root);

private:
    ISceneManager* SceneManager;
    video::IVideoDriver* Driver;
    // Resized to the selector's full triangle count by each query. A recursion level may overwrite
    // it because the level above has finished its loop before it recurses.
    core::array<core::triangle3df> Triangles;
};

} // namespace scene
} // namespace vdr

#endif
