#ifndef VDR_I_COLLADA_SCENE_NODE_ANIMATOR_H_INCLUDED
#define VDR_I_COLLADA_SCENE_NODE_ANIMATOR_H_INCLUDED

#include "CEventsManager.h"
#include "ISceneNodeAnimator.h"
#include "SCollada.h"

namespace vdr
{
namespace scene
{
class ISceneNode;
}

namespace collada
{

class IAnimationTrackEx;
class IRootSceneNode;

//! The base of the scene-file animators. It binds each animated channel to
//! the engine object the channel drives, found by the channel's target id in
//! the scene the animator is attached to (a node's position, rotation, scale
//! or visibility, a material's texture matrix or colours, a morph weight, an
//! image's current texture, a light's colour); it advances the timeline once
//! per pass and delivers the animation events the timeline crossed.
//!
//! The channels themselves belong to the derived animators, reached through
//! the pure operations. A target is an untyped pointer into an object of the
//! scene; a channel whose object is missing gets a null target, which the
//! derived animators skip.
class ISceneNodeAnimator : public scene::ISceneNodeAnimator
{
public:
    //! Evaluation modes.
    enum
    {
        //! Tracks are evaluated with key interpolation.
        EM_INTERPOLATE = 0,
        //! Tracks hold each key's value until the next key.
        EM_NO_INTERPOLATION = 1
    };

    ISceneNodeAnimator();
    //! Releases the events manager; the targets belong to the scene.
    ~ISceneNodeAnimator() override;

    void animateNode(scene::ISceneNode* node, u32 timeMs) override = 0;
    //! Advances the timeline and delivers the events it crossed.
    void updateTime(u32 timeMs) override;
    scene::ISceneNodeAnimator* createClone() override { return nullptr; }
    //! Binds every channel when attached to a node other than the one bound.
    void onBind(scene::ISceneNode* node) override;
    //! Clears the targets of the channels that drive the node.
    void onUnbind(scene::ISceneNode* node) override;
    s32 getLength() const override { return Length; }

    //! The channel of target i.
    virtual SChannel* getAnimationTrack(s32 i) = 0;
    //! The shared track of target i; null for a kind without one.
    virtual IAnimationTrackEx* getAnimationTrackEx(s32 i) = 0;
    //! Whether some target is driven by a channel compatible with this one:
    //! the same target id and, for a morph weight, the same morph target,
    //! otherwise the same type.
    virtual bool hasCompatibleTarget(const SChannel& channel);
    //! Gives the first compatible target the pointer; false when none is.
    virtual bool setCompatibleTarget(const SChannel& channel, void* target);
    //! Gives the first target whose bind id equals the text the pointer.
    virtual void setTarget(const c8* id, void* target);
    virtual void setTarget(s32 i, void* target) = 0;
    //! The target id of target i's channel.
    virtual const c8* getBindURI(s32 i) = 0;
    virtual s32 getTargetCount() = 0;
    //! Bytes of target i's value, and their sum over all targets.
    virtual s32 getTargetSize(s32 i) = 0;
    virtual s32 getTargetsSize() = 0;
    virtual void onUnbindAll() { forceUnbindAll(); }

    //! Binds every target in the tree of the bound node.
    void forceBind();
    //! Clears the targets whose channel drives the object of that id.
    void forceUnbind(const c8* id);
    //! Lets every driven node go, clears every target and the bound node.
    void forceUnbindAll();

    s32 getMode() const { return Mode; }
    void setMode(s32 mode) { Mode = mode; }
    //! The node attached to, or null.
    scene::ISceneNode* getBoundNode() const { return BoundNode; }

    //! The callback (and its user data) that events managers made for this
    //! animator from now on deliver to; the manager held keeps its own copy.
    void setEventsCallback(EventsCallback callback, void* userData);
    EventsCallback getEventsCallback() const { return Callback; }
    void* getEventsUserData() const { return CallbackUserData; }

    //! Holds the manager (null allowed) with one reference of its own and
    //! lets the previous one go.
    void setEventsManager(CEventsManager* manager);
    CEventsManager* getEventsManager() const { return EventsManager; }

protected:
    //! Whether tracks interpolate between keys in the current mode.
    bool interpolates() const { return Mode != EM_NO_INTERPOLATION; }
    //! The animation time without a timeline: time modulo the length.
    s32 timeWithoutTimeline(u32 timeMs) const;

    s32 Mode;
    scene::ISceneNode* BoundNode;
    s32 Length;
    CEventsManager* EventsManager;
    EventsCallback Callback;
    void* CallbackUserData;

private:
    //! Finds the first compatible target and, with store, gives it the
    //! pointer.
    bool matchCompatible(const SChannel& channel, void* target, bool store);
    //! The target of one channel in the bound scene, or null; binding a
    //! node records this animator with it.
    void* findTarget(const SChannel& channel, const c8* id, IRootSceneNode* root);
};

} // namespace collada
} // namespace vdr

#endif
