/*
 * Lets other code move a node freely and then corrects that move against the triangles of a world,
 * with gravity added. For the bound node, animateNode takes the distance from the position stored
 * by the previous call as the wanted motion, asks the collision manager for the position that can
 * be reached and writes it back. Whether the node is falling is carried from call to call, because
 * it decides how strongly gravity pulls the next time. Binding a node or changing the world
 * restarts the times.
 */
#include "CSceneNodeAnimatorCollisionResponse.h"

#include "IAttributes.h"
#include "ICameraSceneNode.h"
#include "ISceneCollisionManager.h"
#include "ISceneManager.h"
#include "ITriangleSelector.h"
#include "os.h"

namespace vdr
{
namespace scene
{

CSceneNodeAnimatorCollisionResponse::CSceneNodeAnimatorCollisionResponse(
    ISceneManager* scenemanager, ITriangleSelector* world, ISceneNode* object, const core::vector3df& ellipsoidRadius,
    const core::vector3df& gravityPerSecond, const core::vector3df& ellipsoidTranslation, f32 slidingSpeed)
    : LastPosition(0, 0, 0), Radius(ellipsoidRadius), Gravity(gravityPerSecond * 0.001f),
      Translation(ellipsoidTranslation), World(world), Object(nullptr), SceneManager(scenemanager), LastTime(0),
      FallingStartTime(0), SlidingSpeed(slidingSpeed), Falling(false), IsCamera(false), AnimateCameraTarget(true),
      RefTriangle(core::vector3df(0, 0, 0), core::vector3df(0, 0, 0), core::vector3df(0, 0, 0))
{
    if (World)
        World->grab();
    // Fills in the position, camera flag and times. With a null object, the first animateNode call
    // that brings a node binds it.
    setNode(object);
}

CSceneNodeAnimatorCollisionResponse::~CSceneNodeAnimatorCollisionResponse()
{
    if (World)
        World->drop();
}

void CSceneNodeAnimatorCollisionResponse::setWorld(ITriangleSelector* newWorld)
{
    Falling = false;
    LastTime = FallingStartTime = os::Timer::getTime();
    // The new selector is grabbed before the old one is dropped, so setting the same one again
    // cannot release its last reference in between.
    if (newWorld)
        newWorld->grab();
    if (World)
        World->drop();
    World = newWorld;
}

void CSceneNodeAnimatorCollisionResponse::setNode(ISceneNode* node)
{
    // The node is held without a grab. Its present position becomes the starting point, so moves
    // made before the binding do not count as motion.
    Object = node;
    if (Object) {
        LastPosition = Object->getPosition();
        IsCamera = Object->getType() == ESNT_CAMERA;
    }
    LastTime = FallingStartTime = os::Timer::getTime();
}

void CSceneNodeAnimatorCollisionResponse::animateNode(ISceneNode* node, u32 timeMs)
{
    // A different node is only bound in this call; its collision handling begins with the next
    // one.
    if (node != Object) {
        setNode(node);
        return;
    }
    if (!World || !Object)
        return;

    const u32 diff = timeMs - LastTime;
    LastTime = timeMs;

    const core::vector3df pos = Object->getPosition();
    const core::vector3df vel = pos - LastPosition;

    core::vector3df g = Gravity;
    // Outside a fall the stored vector is used as it is, so a resting node is still pulled against
    // the floor. In a fall it is scaled by the time fallen times the time step: 100 ms into the
    // fall, a step of 20 ms gives a factor of 2000.
    if (Falling)
        g *= static_cast<f32>((timeMs - FallingStartTime) * diff);

    const core::vector3df total = vel + g;
    // Without motion or gravity there is nothing to test, and Falling keeps its value.
    if (!(core::iszero(total.X) && core::iszero(total.Y) && core::iszero(total.Z))) {
        core::triangle3df triangle = RefTriangle;
        bool falling = false;
        const core::vector3df newPos =
            SceneManager->getSceneCollisionManager()->getCollisionResultPosition(
                World, LastPosition - Translation, Radius, vel, triangle, falling, SlidingSpeed, g) +
            Translation;
        if (falling) {
            // Only the change to falling records the start; renewing it in each call would keep
            // the pull from growing.
            if (!Falling)
                FallingStartTime = timeMs;
            Falling = true;
        } else {
            Falling = false;
        }
        Object->setPosition(newPos);
    }

    if (AnimateCameraTarget && IsCamera) {
        // This is what the collision changed about the wanted move. A camera moved from x 0 to 10
        // but stopped at 7 gives 7 - 0 - 10 = -3, and shifting the target by the same -3 keeps the
        // viewing direction.
        const core::vector3df d = Object->getPosition() - LastPosition - vel;
        ICameraSceneNode* cam = static_cast<ICameraSceneNode*>(Object);
        cam->setTarget(cam->getTarget() + d);
    }
    LastPosition = Object->getPosition();
}

void CSceneNodeAnimatorCollisionResponse::serializeAttributes(io::IAttributes* out,
                                                              io::SAttributeReadWriteOptions* options) const
{
    (void)options;
    // Gravity is written in its stored, scaled form and read back without scaling, so a round trip
    // keeps its value.
    out->addVector3d("Radius", Radius);
    out->addVector3d("Gravity", Gravity);
    out->addVector3d("Translation", Translation);
    out->addBool("AnimateCameraTarget", AnimateCameraTarget);
}

void CSceneNodeAnimatorCollisionResponse::deserializeAttributes(io::IAttributes* in,
                                                                io::SAttributeReadWriteOptions* options)
{
    (void)options;
    Radius = in->getAttributeAsVector3d("Radius");
    Gravity = in->getAttributeAsVector3d("Gravity");
    Translation = in->getAttributeAsVector3d("Translation");
    AnimateCameraTarget = in->getAttributeAsBool("AnimateCameraTarget");
}

ISceneNodeAnimator* CSceneNodeAnimatorCollisionResponse::createClone()
{
    // The constructor multiplies gravity by 0.001, so the stored value is scaled up first: -0.1 is
    // passed as -100 and stored as -0.1 again.
    return new (EMH_DEFAULT) CSceneNodeAnimatorCollisionResponse(SceneManager, World, Object, Radius, Gravity * 1000.0f,
                                                                 Translation, SlidingSpeed);
}

} // namespace scene
} // namespace vdr
