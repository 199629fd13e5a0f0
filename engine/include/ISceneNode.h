#ifndef VDR_I_SCENE_NODE_H_INCLUDED
#define VDR_I_SCENE_NODE_H_INCLUDED

#include "ECullingTypes.h"
#include "ESceneNodeTypes.h"
#include "IAttributeExchangingObject.h"
#include "SMaterial.h"
#include "aabbox3d.h"
#include "matrix4.h"
#include "quaternion.h"
#include "vdrArray.h"
#include "vdrList.h"
#include "vdrString.h"
#include "vector3d.h"

namespace vdr
{
namespace video
{
class ITexture;
}

namespace scene
{

class ISceneManager;
class ISceneNodeAnimator;
class ITriangleSelector;

//! Parts of a node's transformation that an animation drives every frame:
//! while one is set, the relative matrix is rebuilt on every read.
enum ESCENE_NODE_ANIMATION_FLAG
{
    ESNAF_SCALE = 0x01,
    ESNAF_ROTATION = 0x02,
    ESNAF_POSITION = 0x04
};

//! Bits of a node's option word.
enum E_OPTION_FLAG
{
    //! A static node: neither it nor its subtree is animated or given time.
    ESNO_STATIC = 0x01
};

//! Bits of the node flag word besides the animation flags.
enum ESCENE_NODE_FLAG
{
    ESNF_SCALE_CHANGED = 0x08,
    ESNF_ROTATION_CHANGED = 0x10,
    ESNF_POSITION_CHANGED = 0x20,
    //! The absolute transformation was recomputed this frame.
    ESNF_ABSOLUTE_CHANGED = 0x40,
    ESNF_PARENT_CHANGED = 0x80,
    ESNF_DEBUG_OBJECT = 0x100,
    //! The cached world box must be recomputed.
    ESNF_TRANSFORMED_BOX_DIRTY = 0x200
};

//! A node of the scene graph: the tree, the relative transformation kept as
//! position, rotation quaternion and scale with lazily rebuilt matrices,
//! hierarchical visibility, the animators, the per-frame hooks the scene
//! manager calls and the look-ups. A node holds one reference on each child,
//! each animator (running or bound) and its triangle selector; its parent and
//! scene manager are not owned. A node ends with its last drop, which calls
//! onDelete before the destructor.
class ISceneNode : public io::IAttributeExchangingObject
{
public:
    typedef core::list<ISceneNode*> ChildList;
    typedef core::list<ISceneNodeAnimator*> AnimatorList;

    //! Joins the parent when there is one, then computes the absolute
    //! transformation once.
    ISceneNode(ISceneNode* parent, ISceneManager* mgr, s32 id = -1,
               const core::vector3df& position = core::vector3df(0, 0, 0),
               const core::quaternion& rotation = core::quaternion(),
               const core::vector3df& scale = core::vector3df(1.0f, 1.0f, 1.0f));

    //! A node without parent and scene manager; its creator attaches it.
    ISceneNode(s32 id, const core::vector3df& position = core::vector3df(0, 0, 0),
               const core::quaternion& rotation = core::quaternion(),
               const core::vector3df& scale = core::vector3df(1.0f, 1.0f, 1.0f));

    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
    void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;

    //! Detaches the children and lets the triangle selector go; animators
    //! are released by onDelete, so nodes end through drop.
    virtual ~ISceneNode();

    //! Registers what the node draws with the scene manager; nothing here.
    virtual void OnRegisterSceneNode() {}

    //! Runs the animators, updates the absolute transformation and animates
    //! the children; nothing for an invisible or static node.
    virtual void OnAnimate(u32 timeMs);

    //! Gives the time to the animators of a visible, non-static node.
    virtual void OnUpdateTime(u32 timeMs);

    //! Draws the node; data is what it registered for rendering with.
    virtual void render(void* data) = 0;

    virtual const c8* getName() const { return Name.c_str(); }
    virtual void setName(const c8* name) { Name = name ? name : ""; }
    virtual void setName(const core::stringc& name) { Name = name; }

    //! The box in object space.
    virtual const core::aabbox3df& getBoundingBox() const = 0;

    //! The box around the object-space box transformed into world space.
    virtual const core::aabbox3df& getTransformedBoundingBox() const;

    virtual const core::matrix4& getAbsoluteTransformation() const { return AbsoluteTransformation; }
    virtual void setAbsoluteTransformation(const core::matrix4& mat);

    //! The relative matrix, rebuilt from position, rotation and scale when
    //! a change or animation bit asks for it.
    virtual const core::matrix4& getRelativeTransformation() const;
    //! Takes position, rotation and scale from the matrix and keeps the
    //! matrix itself as the relative one until the next change.
    virtual void setRelativeTransformation(const core::matrix4& mat);

    virtual bool isVisible() const { return Visible != 0; }
    virtual const u32* getVisibility() const { return &Visible; }
    virtual void setVisible(bool isVisible);

    virtual bool isAnimated(u32 mask) const { return (NodeFlags & mask) != 0; }
    virtual void setIsAnimated(u32 mask, bool on);

    virtual s32 getID() const { return ID; }
    virtual void setID(s32 id) { ID = id; }

    //! Identifiers of nodes built from scene files; empty here.
    virtual const c8* getUID() const { return ""; }
    virtual const c8* getScopeID() const { return ""; }

    virtual void addChild(ISceneNode* child);
    virtual bool removeChild(ISceneNode* child);
    virtual void removeAll();
    virtual void remove();

    virtual void addAnimator(ISceneNodeAnimator* animator);
    virtual void removeAnimator(ISceneNodeAnimator* animator);
    virtual void removeAnimators();

    //! Animators that run elsewhere and write into this node: held, never
    //! run here.
    virtual void addBindedAnimator(ISceneNodeAnimator* animator);
    virtual void removeBindedAnimator(ISceneNodeAnimator* animator);
    virtual void removeBindedAnimators();

    //! The node's materials; the base has none and answers a default
    //! material to a caller that asks all the same.
    virtual video::SMaterial& getMaterial(u32 index);
    virtual u32 getMaterialCount() const { return 0; }
    virtual void notifyMaterialChanged() {}

    virtual const core::vector3df& getScale() const { return RelativeScale; }
    virtual void setScale(const core::vector3df& scale);
    virtual const core::quaternion& getRotation() const { return RelativeRotation; }
    virtual void setRotation(const core::quaternion& rotation);
    virtual const core::vector3df& getPosition() const { return RelativeTranslation; }
    virtual void setPosition(const core::vector3df& position);
    virtual core::vector3df getAbsolutePosition() const { return AbsoluteTransformation.getTranslation(); }

    virtual void setDebugDataVisible(s32 state) { DebugDataVisible = state; }

    //! Scene-file data of the node; none here.
    virtual const void* getUserProperty() const { return nullptr; }
    virtual const c8* getUserPropertyStr() const { return nullptr; }

    virtual ITriangleSelector* getTriangleSelector() const { return TriangleSelector; }
    virtual void setTriangleSelector(ITriangleSelector* selector);

    //! Recomputes the absolute matrix when the node or its parent changed;
    //! recursive walks the whole subtree.
    virtual void updateAbsolutePosition(bool recursive = false);

    virtual ESCENE_NODE_TYPE getType() const { return ESNT_UNKNOWN; }

    //! A copy with one reference for the caller; null for nodes that cannot
    //! be copied.
    virtual ISceneNode* clone() { return nullptr; }

    virtual void setGameData(void* data) { GameData = data; }
    virtual void* getGameData() const { return GameData; }
    //! Added to the camera distance in the transparent sort.
    virtual void setCameraOffset(f32 offset) { CameraOffset = offset; }
    virtual f32 getCameraOffset() const { return CameraOffset; }
    //! First key of the transparent sort: higher layers are drawn first.
    virtual void setRenderingLayer(s32 layer) { RenderingLayer = layer; }
    virtual s32 getRenderingLayer() const { return RenderingLayer; }

    virtual void onMaterialChanged() {}
    //! Restores a stored transformation; nodes from scene files do.
    virtual void resetTransform(bool recursive) { (void)recursive; }
    //! Lets the bound animators go, then the running ones.
    void onDelete() override;
    //! Takes the parent's effective visibility.
    virtual void notifyVisibilityChanged(bool parentVisible);
    //! Called when the node came under another scene manager.
    virtual void onChangedSceneManager() {}

    void SetOption(u32 mask, bool on);
    bool GetOption(u32 mask) const { return (Options & mask) != 0; }

    void SetNodeFlags(s32 flags) { NodeFlags = static_cast<u32>(flags); }
    u32 getNodeFlags() const { return NodeFlags; }

    //! Moves the node under p (null: no parent) and hands the new parent's
    //! scene manager down the subtree.
    void setParent(ISceneNode* p);

    //! Takes the parent's scene manager, whatever the argument, hands it to
    //! the subtree and tells every node of it, children first.
    void setSceneManager(ISceneManager* mgr);
    ISceneManager* getSceneManager() const { return SceneManager; }

    //! Copies the common node state of source, with copies of its children
    //! and animators; the scene manager pointer becomes null.
    void cloneMembers(ISceneNode* source);
    //! Takes over the node's own state of source, field for field: name,
    //! transformations with their cached matrices and flags, visibility,
    //! culling, options, debug state, game data, camera offset and layer.
    //! Nothing of the tree, the animators, the selector or the scene manager.
    void copyState(const ISceneNode& source);

    const ChildList& getChildren() const { return Children; }
    ISceneNode* getParent() const { return Parent; }
    const AnimatorList& getAnimators() const { return Animators; }
    const AnimatorList& getBindedAnimators() const { return BindedAnimators; }

    void setAutomaticCulling(s32 state) { AutomaticCullingState = state; }
    s32 getAutomaticCulling() const { return AutomaticCullingState; }
    s32 isDebugDataVisible() const { return DebugDataVisible; }
    void setIsDebugObject(bool debugObject);
    bool isDebugObject() const { return (NodeFlags & ESNF_DEBUG_OBJECT) != 0; }

    void setPosition(f32 x, f32 y, f32 z) { setPosition(core::vector3df(x, y, z)); }

    void setMaterialFlag(video::E_MATERIAL_FLAG flag, bool on);
    void setMaterialType(video::E_MATERIAL_TYPE type);
    //! Layers above 3 are ignored.
    void setMaterialTexture(u32 layer, video::ITexture* texture);

    //! Depth-first look-ups, the node itself first; the first match wins.
    //! Names and identifiers compare without regard to ASCII case; a null
    //! text finds nothing.
    ISceneNode* getSceneNodeFromName(const c8* name);
    const ISceneNode* getSceneNodeFromName(const c8* name) const;
    ISceneNode* getSceneNodeFromUID(const c8* uid);
    const ISceneNode* getSceneNodeFromUID(const c8* uid) const;
    ISceneNode* getSceneNodeFromScopeID(const c8* scopeId);
    const ISceneNode* getSceneNodeFromScopeID(const c8* scopeId) const;
    //! ESNT_ANY matches the node itself.
    ISceneNode* getSceneNodeFromType(ESCENE_NODE_TYPE type);
    //! Appends every match, depth first.
    void getSceneNodesFromType(ESCENE_NODE_TYPE type, core::array<ISceneNode*>& outNodes);

    //! Prints the subtree through the engine logger, one line per node,
    //! indented by the depth (clamped to the 80-column line).
    void LogTree(s32 depth = 0) const;

protected:
    //! Detaches every child: parent and scene manager cleared, reference
    //! released; then one hierarchy notification.
    void detachAllChildren();

    core::stringc Name;
    core::matrix4 AbsoluteTransformation;
    mutable core::matrix4 RelativeTransformation;
    core::vector3df RelativeTranslation;
    core::quaternion RelativeRotation;
    core::vector3df RelativeScale;
    mutable core::aabbox3df TransformedBoundingBox;
    ISceneNode* Parent;
    ChildList Children;
    AnimatorList Animators;
    AnimatorList BindedAnimators;
    s32 ID;
    ISceneManager* SceneManager;
    ITriangleSelector* TriangleSelector;
    s32 AutomaticCullingState;
    u32 Options;
    mutable u32 NodeFlags;
    //! Own visibility AND inherited visibility.
    u32 Visible;
    u32 OwnVisible;
    u32 InheritedVisible;
    s32 DebugDataVisible;
    void* GameData;
    f32 CameraOffset;
    s32 RenderingLayer;

private:
    //! The computation of updateAbsolutePosition without the recursion.
    void computeAbsolute();
    //! The first node of the subtree whose text (name, UID or scope ID)
    //! equals the given one, ignoring ASCII case.
    ISceneNode* findByText(const c8* text, const c8* (ISceneNode::*get)() const);
    //! Unlinks the animator from the list, unbinds and releases it; false
    //! when the list does not hold it.
    bool releaseAnimator(AnimatorList& list, ISceneNodeAnimator* animator);
    //! The same for every animator of the list, in order.
    void releaseAnimators(AnimatorList& list);
};

} // namespace scene
} // namespace vdr

#endif
