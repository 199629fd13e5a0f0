#ifndef VDR_I_SCENE_NODE_ANIMATOR_COLLISION_RESPONSE_H_INCLUDED
#define VDR_I_SCENE_NODE_ANIMATOR_COLLISION_RESPONSE_H_INCLUDED

#include "ISceneNodeAnimator.h"
#include "vector3d.h"

namespace vdr
{
namespace scene
{

class ITriangleSelector;

//! Keeps its node from passing through the triangles of a world: the node's
//! movement of each frame, with gravity, slides an ellipsoid along them.
class ISceneNodeAnimatorCollisionResponse : public ISceneNodeAnimator
{
public:
    virtual bool isFalling() const = 0;
    virtual void setEllipsoidRadius(const core::vector3df& radius) = 0;
    virtual core::vector3df getEllipsoidRadius() const = 0;
    //! Gravity per millisecond, stored as given.
    virtual void setGravity(const core::vector3df& gravity) = 0;
    virtual core::vector3df getGravity() const = 0;
    //! The node position minus the ellipsoid centre.
    virtual void setEllipsoidTranslation(const core::vector3df& translation) = 0;
    virtual core::vector3df getEllipsoidTranslation() const = 0;
    //! Null switches collision off; restarts the fall.
    virtual void setWorld(ITriangleSelector* newWorld) = 0;
    virtual ITriangleSelector* getWorld() const = 0;
};

} // namespace scene
} // namespace vdr

#endif
