/*
 * Declares an animator that keeps an ellipsoid around a node from passing through a world of
 * triangles. The setters store their values for the next animateNode call to use, and the
 * remaining state links one call to the next. The world is reference counted, while the node and
 * the scene manager are plain pointers that must stay valid as long as they are used here.
 */
#ifndef VDR_C_SCENE_NODE_ANIMATOR_COLLISION_RESPONSE_H_INCLUDED
#define VDR_C_SCENE_NODE_ANIMATOR_COLLISION_RESPONSE_H_INCLUDED

#include "ISceneNodeAnimatorCollisionResponse.h"
#include "triangle3d.h"

namespace vdr
{
namespace scene
{

class ISceneManager;

class CSceneNodeAnimatorCollisionResponse : public ISceneNodeAnimatorCollisionResponse
{
public:
    //! Gravity is given per second; the world is grabbed.
    CSceneNodeAnimatorCollisionResponse(ISceneManager* scenemanager, ITriangleSelector* world, ISceneNode* object,
                                        const core::vector3df& ellipsoidRadius = core::vector3df(30, 60, 30),
                                        const core::vector3df& gravityPerSecond = core::vector3df(0, -100.0f, 0),
                                        const core::vector3df& ellipsoidTranslation = core::vector3df(0, 0, 0),
                                        f32 slidingSpeed = 0.0005f);
    ~CSceneNodeAnimatorCollisionResponse() override;

    bool isFalling() const override { return Falling; }
    void setEllipsoidRadius(const core::vector3df& radius) override { Radius = radius; }
    core::vector3df getEllipsoidRadius() const override { return Radius; }
    void setGravity(const core::vector3df& gravity) override { Gravity = gravity; }
    core::vector3df getGravity() const override { return Gravity; }
    void setEllipsoidTranslation(const core::vector3df& translation) override { Translation = translation; }
    core::vector3df getEllipsoidTranslation() const override { return Translation; }
    void setWorld(ITriangleSelector* newWorld) override;
    ITriangleSelector* getWorld() const override { return World; }

    //! Binds the animator to the node and restarts its times.
    void setNode(ISceneNode* node);

    void animateNode(ISceneNode* node, u32 timeMs) override;
    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
    void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;
    ESCENE_NODE_ANIMATOR_TYPE getType() const override { return ESNAT_COLLISION_RESPONSE; }
    ISceneNodeAnimator* createClone() override;

private:
    // Where the node stood at the end of the last handled call; the next motion is measured from
    // here.
    core::vector3df LastPosition;
    core::vector3df Radius;
    // The constructor's per-second value times 0.001, so the default -100 is held as -0.1.
    // setGravity and getGravity pass this stored form without scaling.
    core::vector3df Gravity;
    // Subtracted from the node's position to get the ellipsoid's centre and added back to the
    // result: a node at y 50 with a translation of y 10 has its centre at y 40.
    core::vector3df Translation;
    ITriangleSelector* World;
    ISceneNode* Object;
    ISceneManager* SceneManager;
    u32 LastTime;
    u32 FallingStartTime;
    f32 SlidingSpeed;
    bool Falling;
    // Taken from the node's type in setNode; the cast to ICameraSceneNode in animateNode relies on
    // it.
    bool IsCamera;
    bool AnimateCameraTarget;
    core::triangle3df RefTriangle;
};

} // namespace scene
} // namespace vdr

#endif
