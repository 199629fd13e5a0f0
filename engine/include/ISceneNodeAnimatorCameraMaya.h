#ifndef VDR_I_SCENE_NODE_ANIMATOR_CAMERA_MAYA_H_INCLUDED
#define VDR_I_SCENE_NODE_ANIMATOR_CAMERA_MAYA_H_INCLUDED

#include "ISceneNodeAnimator.h"

namespace vdr
{
namespace scene
{

//! An orbit camera controller: mouse buttons rotate the camera around its
//! target, zoom toward it and shift the target.
class ISceneNodeAnimatorCameraMaya : public ISceneNodeAnimator
{
public:
    //! The translation speed.
    virtual f32 getMoveSpeed() const = 0;
    virtual void setMoveSpeed(f32 moveSpeed) = 0;
    virtual f32 getRotateSpeed() const = 0;
    virtual void setRotateSpeed(f32 rotateSpeed) = 0;
    virtual f32 getZoomSpeed() const = 0;
    virtual void setZoomSpeed(f32 zoomSpeed) = 0;
};

} // namespace scene
} // namespace vdr

#endif
