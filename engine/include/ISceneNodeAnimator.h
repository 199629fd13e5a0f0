#ifndef VDR_I_SCENE_NODE_ANIMATOR_H_INCLUDED
#define VDR_I_SCENE_NODE_ANIMATOR_H_INCLUDED

#include "ESceneNodeAnimatorTypes.h"
#include "IAttributeExchangingObject.h"
#include "IEventReceiver.h"
#include "ITimelineController.h"

namespace vdr
{
namespace scene
{

class ISceneNode;

//! Moves or changes a scene node over time. A node runs its animators every
//! frame; a camera also offers them its input events. The animator may hold a
//! timeline controller, to which its clip operations are forwarded.
class ISceneNodeAnimator : public io::IAttributeExchangingObject, public IEventReceiver
{
public:
    ISceneNodeAnimator() : TimelineCtrl(nullptr) {}

    virtual ~ISceneNodeAnimator()
    {
        if (TimelineCtrl)
            TimelineCtrl->drop();
    }

    //! One animation step of the node for the time in milliseconds.
    virtual void animateNode(ISceneNode* node, u32 timeMs) = 0;

    //! Gives the animator the time without animating.
    virtual void updateTime(u32 timeMs) { (void)timeMs; }

    //! A copy with one reference for the caller, or null.
    virtual ISceneNodeAnimator* createClone() = 0;

    virtual bool isEventReceiverEnabled() const { return false; }

    bool OnEvent(const SEvent& event) override
    {
        (void)event;
        return false;
    }

    virtual ESCENE_NODE_ANIMATOR_TYPE getType() const { return ESNAT_UNKNOWN; }

    //! Called when a node starts running the animator.
    virtual void onBind(ISceneNode* node) { (void)node; }

    //! Called when a node lets the animator go.
    virtual void onUnbind(ISceneNode* node) { (void)node; }

    //! The clip operations need a timeline controller.
    virtual void setAnimationClip(s32 index) { TimelineCtrl->setClip(index); }
    virtual void setAnimationClip(const c8* name) { TimelineCtrl->setClip(name); }
    virtual s32 getAnimationClipIndex(const c8* name) { return TimelineCtrl->getClipIndex(name); }

    //! Holds the new controller (null allowed) and lets the old one go.
    virtual void setTimelineCtrl(ITimelineController* ctrl)
    {
        if (ctrl)
            ctrl->grab();
        if (TimelineCtrl)
            TimelineCtrl->drop();
        TimelineCtrl = ctrl;
    }

    virtual const ITimelineController* getTimelineCtrl() const { return TimelineCtrl; }
    virtual ITimelineController* getTimelineCtrl() { return TimelineCtrl; }

    //! The animation length in milliseconds.
    virtual s32 getLength() const { return 0; }

    //! Computes this animator's values for the time, for a blender to mix.
    virtual void computeAnimationValues(u32 timeMs) { (void)timeMs; }

    //! Writes the values computed for the time to the bound targets.
    virtual void applyAnimationValues(u32 timeMs) { (void)timeMs; }

protected:
    ITimelineController* TimelineCtrl;
};

} // namespace scene
} // namespace vdr

#endif
