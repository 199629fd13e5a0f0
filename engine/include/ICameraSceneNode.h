#ifndef VDR_I_CAMERA_SCENE_NODE_H_INCLUDED
#define VDR_I_CAMERA_SCENE_NODE_H_INCLUDED

#include "IEventReceiver.h"
#include "ISceneNode.h"
#include "SViewFrustum.h"

namespace vdr
{
namespace scene
{

//! A node that supplies the view and projection matrices of a frame. The
//! scene manager's active camera hands them to the driver in the camera pass;
//! its view frustum drives the culling; it offers input events to its
//! animators.
class ICameraSceneNode : public ISceneNode, public IEventReceiver
{
public:
    ICameraSceneNode(s32 id, const core::vector3df& position) : ISceneNode(id, position), IsOrthogonal(false) {}

    //! Takes the matrix as it is, without the screen-orientation adaptation.
    virtual void setProjectionMatrix(const core::matrix4& projection, bool isOrthogonal = false) = 0;
    virtual const core::matrix4& getProjectionMatrix() const = 0;
    virtual const core::matrix4& getViewMatrix() const = 0;

    //! Offers the event to the animators that receive events, in list
    //! order, until one absorbs it.
    bool OnEvent(const SEvent& event) override = 0;

    //! The point looked at, in world space; the view follows at the next
    //! registration.
    virtual void setTarget(const core::vector3df& pos) = 0;
    virtual const core::vector3df& getTarget() const = 0;

    //! The node followed; none here.
    virtual const ISceneNode* getTargetNode() const { return nullptr; }
    virtual ISceneNode* getTargetNode() { return nullptr; }

    virtual void setUpVector(const core::vector3df& pos) = 0;
    virtual const core::vector3df& getUpVector() const = 0;

    virtual f32 getNearValue() const = 0;
    virtual f32 getFarValue() const = 0;
    virtual f32 getAspectRatio() const = 0;
    //! The vertical field of view in radians.
    virtual f32 getFOV() const = 0;
    virtual void setNearValue(f32 zn) = 0;
    virtual void setFarValue(f32 zf) = 0;
    virtual void setAspectRatio(f32 aspect) = 0;
    virtual void setFOV(f32 fovy) = 0;

    virtual const SViewFrustum* getViewFrustum() const = 0;

    virtual void setInputReceiverEnabled(bool enabled) = 0;
    virtual bool isInputReceiverEnabled() const = 0;

    virtual bool isOrthogonal() const { return IsOrthogonal; }

protected:
    bool IsOrthogonal;
};

} // namespace scene
} // namespace vdr

#endif
