/*
 * Implements a node of a reference-counted scene tree: its transformation, visibility, animators
 * and look-ups. The setters for position, rotation and scale only store a value and raise a change
 * bit; the relative matrix is rebuilt from them on demand and combined with the parent's absolute
 * matrix. A parent therefore has to be up to date before its children, and its "absolute changed"
 * bit must stay up until they have been visited, which is the order OnAnimate() keeps. The scene
 * manager pointer and the visibility also flow down from parent to child.
 */
#include "ISceneNode.h"

#include <strings.h>

#include <cstdio>
#include <cstring>
#include <cwchar>

#include "IAttributes.h"
#include "ISceneManager.h"
#include "ISceneNodeAnimator.h"
#include "ITriangleSelector.h"
#include "os.h"

namespace vdr
{
namespace scene
{

namespace
{

//! Animation bits (scale, rotation, position) and the three change bits.
const u32 TRANSFORM_BITS = 0x3f;
//! Bits that make the rotation and scale part be rebuilt.
const u32 ROTATION_SCALE_BITS = ESNAF_SCALE | ESNAF_ROTATION | ESNF_SCALE_CHANGED | ESNF_ROTATION_CHANGED;
// A new node starts with these raised, so its first computeAbsolute() builds both matrices. They
// are lowered once the relative matrix matches the stored parts.
const u32 CHANGE_BITS = ESNF_SCALE_CHANGED | ESNF_ROTATION_CHANGED | ESNF_POSITION_CHANGED;
//! Bits that make the absolute transformation be recomputed.
const u32 ABSOLUTE_BITS = TRANSFORM_BITS | ESNF_PARENT_CHANGED;

//! Degrees to radians as the "Rotation" attribute converts them.
const f32 ROTATION_DEG_TO_RAD = 0.017453294f;

//! Within 1 ± 0.000001, bounds included: such a scale is no scale.
bool isUnitScale(f32 s)
{
    return s >= 1.0f - 0.000001f && s <= 1.0f + 0.000001f;
}

//! A null text (a node may answer one) matches nothing.
bool sameText(const c8* a, const c8* b)
{
    return a && b && strcasecmp(a, b) == 0;
}

const c8* orEmpty(const c8* text)
{
    return text ? text : "";
}

//! Depth-first search, the node itself first.
template <class Match>
ISceneNode* findNode(ISceneNode* node, const Match& match)
{
    if (match(node))
        return node;
    for (ISceneNode::ChildList::ConstIterator it = node->getChildren().begin(); it != node->getChildren().end(); ++it)
        if (ISceneNode* found = findNode(*it, match))
            return found;
    return nullptr;
}

} // namespace

// With a parent, mgr is only provisional: addChild() gives the node the parent's manager. The
// parent takes a reference of its own, so the creator's remains to be dropped.
ISceneNode::ISceneNode(ISceneNode* parent, ISceneManager* mgr, s32 id, const core::vector3df& position,
                       const core::quaternion& rotation, const core::vector3df& scale)
    : RelativeTranslation(position), RelativeRotation(rotation), RelativeScale(scale), Parent(nullptr), ID(id),
      SceneManager(mgr), TriangleSelector(nullptr), AutomaticCullingState(EAC_BOX), Options(0), NodeFlags(CHANGE_BITS),
      Visible(1), OwnVisible(1), InheritedVisible(1), DebugDataVisible(0), GameData(nullptr), CameraOffset(0.0f),
      RenderingLayer(0)
{
    if (parent)
        parent->addChild(this);
    computeAbsolute();
}

ISceneNode::ISceneNode(s32 id, const core::vector3df& position, const core::quaternion& rotation,
                       const core::vector3df& scale)
    : RelativeTranslation(position), RelativeRotation(rotation), RelativeScale(scale), Parent(nullptr), ID(id),
      SceneManager(nullptr), TriangleSelector(nullptr), AutomaticCullingState(EAC_BOX), Options(0),
      NodeFlags(CHANGE_BITS), Visible(1), OwnVisible(1), InheritedVisible(1), DebugDataVisible(0), GameData(nullptr),
      CameraOffset(0.0f), RenderingLayer(0)
{
    computeAbsolute();
}

ISceneNode::~ISceneNode()
{
    detachAllChildren();
    if (TriangleSelector)
        TriangleSelector->drop();
}

// Each child is taken off the list before drop(), which may destroy it. A child that others still
// hold lives on without a parent, so its pointers are cleared first.
void ISceneNode::detachAllChildren()
{
    while (!Children.empty()) {
        ChildList::Iterator it = Children.begin();
        ISceneNode* child = *it;
        Children.erase(it);
        child->Parent = nullptr;
        child->SceneManager = nullptr;
        child->drop();
    }
    if (SceneManager)
        SceneManager->notifyHierarchyChanged();
}

// ---------------------------------------------------------------------------
// Transformations

const core::matrix4& ISceneNode::getRelativeTransformation() const
{
    if (!(NodeFlags & TRANSFORM_BITS))
        return RelativeTransformation;

    f32* m = RelativeTransformation.pointer();
    // If only the position changed, the 3x3 part in the cache still holds and just the translation
    // is rewritten.
    if (NodeFlags & ROTATION_SCALE_BITS) {
        // The translation, cleared here, is set below in either case.
        RelativeRotation.getMatrixTransposed(RelativeTransformation);
        if (!isUnitScale(RelativeScale.X) || !isUnitScale(RelativeScale.Y) || !isUnitScale(RelativeScale.Z)) {
            // Elements 0 to 2, 4 to 6 and 8 to 10 are the images of the x, y and z axes, so the
            // scale acts before the rotation. With scale (2, 1, 1) only m[0], m[1] and m[2] are
            // doubled.
            for (int i = 0; i < 3; ++i) {
                m[i] *= RelativeScale.X;
                m[4 + i] *= RelativeScale.Y;
                m[8 + i] *= RelativeScale.Z;
            }
        }
    }
    m[12] = RelativeTranslation.X;
    m[13] = RelativeTranslation.Y;
    m[14] = RelativeTranslation.Z;

    // The animation bits stay up, so a node with one of them set is rebuilt on each call.
    NodeFlags &= ~CHANGE_BITS;
    return RelativeTransformation;
}

void ISceneNode::setRelativeTransformation(const core::matrix4& mat)
{
    setPosition(mat.getTranslation());
    setRotation(core::quaternion(mat));
    // The length of each axis triple is its scale. A length has no sign, so a mirroring matrix
    // yields positive factors.
    const core::vector3df sx(mat[0], mat[1], mat[2]);
    const core::vector3df sy(mat[4], mat[5], mat[6]);
    const core::vector3df sz(mat[8], mat[9], mat[10]);
    setScale(core::vector3df(sx.getLength(), sy.getLength(), sz.getLength()));
    RelativeTransformation = mat;
    // The three setters have just raised these bits. Left up, they would make
    // getRelativeTransformation() rebuild the matrix from its parts and lose what those cannot
    // hold, such as shear.
    NodeFlags &= ~CHANGE_BITS;
}

void ISceneNode::setAbsoluteTransformation(const core::matrix4& mat)
{
    AbsoluteTransformation = mat;
    NodeFlags |= ESNF_ABSOLUTE_CHANGED;
}

void ISceneNode::computeAbsolute()
{
    if (Parent) {
        // Nothing to do when neither the parent's absolute matrix nor anything of this node's own
        // has changed. The parent's matrix is used as it stands, so it must have been computed
        // first.
        if (!(Parent->NodeFlags & ESNF_ABSOLUTE_CHANGED) && !(NodeFlags & ABSOLUTE_BITS))
            return;
        const core::matrix4& p = Parent->getAbsoluteTransformation();
        const core::matrix4& r = getRelativeTransformation();
        if (p.hasIdentityFlag()) {
            AbsoluteTransformation = r;
        } else if (r.hasIdentityFlag()) {
            AbsoluteTransformation = p;
        } else {
            // Affine product: 3×3 parts multiplied, translation through the
            // parent's 3×3 part plus the parent's translation.
            f32* a = AbsoluteTransformation.pointer();
            for (int c = 0; c < 3; ++c) {
                for (int row = 0; row < 3; ++row)
                    a[c * 4 + row] = p[row] * r[c * 4] + p[4 + row] * r[c * 4 + 1] + p[8 + row] * r[c * 4 + 2];
                a[c * 4 + 3] = 0.0f;
            }
            // With a parent that scales by 2 and sits at x = 10, a child at x = 1 lands at 2 * 1 +
            // 10 = 12.
            for (int row = 0; row < 3; ++row)
                a[12 + row] = p[row] * r[12] + p[4 + row] * r[13] + p[8 + row] * r[14] + p[12 + row];
            a[15] = 1.0f;
        }
    } else {
        if (!(NodeFlags & ABSOLUTE_BITS))
            return;
        AbsoluteTransformation = getRelativeTransformation();
    }
    // The first bit tells the children to recompute, the second makes getTransformedBoundingBox()
    // do so. The parent's change has now been taken in, so its bit goes down.
    NodeFlags |= ESNF_ABSOLUTE_CHANGED | ESNF_TRANSFORMED_BOX_DIRTY;
    NodeFlags &= ~static_cast<u32>(ESNF_PARENT_CHANGED);
}

// Goes down to the children even where this node is unchanged, since a deeper node may have moved
// on its own.
void ISceneNode::updateAbsolutePosition(bool recursive)
{
    computeAbsolute();
    if (recursive)
        for (ChildList::Iterator it = Children.begin(); it != Children.end(); ++it)
            (*it)->updateAbsolutePosition(true);
}

const core::aabbox3df& ISceneNode::getTransformedBoundingBox() const
{
    // computeAbsolute() raises the bit, so the box is transformed at most once per new matrix, and
    // only if somebody asks.
    if (NodeFlags & ESNF_TRANSFORMED_BOX_DIRTY) {
        TransformedBoundingBox = getBoundingBox();
        AbsoluteTransformation.transformBoxEx(TransformedBoundingBox);
        NodeFlags &= ~static_cast<u32>(ESNF_TRANSFORMED_BOX_DIRTY);
    }
    return TransformedBoundingBox;
}

void ISceneNode::setScale(const core::vector3df& scale)
{
    RelativeScale = scale;
    NodeFlags |= ESNF_SCALE_CHANGED;
}

void ISceneNode::setRotation(const core::quaternion& rotation)
{
    RelativeRotation = rotation;
    NodeFlags |= ESNF_ROTATION_CHANGED;
}

void ISceneNode::setPosition(const core::vector3df& position)
{
    RelativeTranslation = position;
    NodeFlags |= ESNF_POSITION_CHANGED;
}

void ISceneNode::setIsAnimated(u32 mask, bool on)
{
    if (on)
        NodeFlags |= mask;
    else
        NodeFlags &= ~mask;
}

void ISceneNode::setIsDebugObject(bool debugObject)
{
    setIsAnimated(ESNF_DEBUG_OBJECT, debugObject);
}

void ISceneNode::SetOption(u32 mask, bool on)
{
    if (on)
        Options |= mask;
    else
        Options &= ~mask;
}

// ---------------------------------------------------------------------------
// Per-frame hooks and visibility

void ISceneNode::OnAnimate(u32 timeMs)
{
    if (!Visible || (Options & ESNO_STATIC))
        return;
    for (AnimatorList::Iterator it = Animators.begin(); it != Animators.end(); ++it)
        (*it)->animateNode(this, timeMs);
    // Runs after the animators, which may have moved the node, and before the children, which
    // combine its matrix with their own.
    updateAbsolutePosition(false);
    for (ChildList::Iterator it = Children.begin(); it != Children.end(); ++it)
        (*it)->OnAnimate(timeMs);
    // Lowered only now, because each child tests this bit in its computeAbsolute().
    NodeFlags &= ~static_cast<u32>(ESNF_ABSOLUTE_CHANGED);
}

// Unlike OnAnimate(), this does not go on to the children.
void ISceneNode::OnUpdateTime(u32 timeMs)
{
    if (!Visible || (Options & ESNO_STATIC))
        return;
    for (AnimatorList::Iterator it = Animators.begin(); it != Animators.end(); ++it)
        (*it)->updateTime(timeMs);
}

void ISceneNode::setVisible(bool isVisible)
{
    const u32 v = isVisible ? 1 : 0;
    if (v == OwnVisible)
        return;
    OwnVisible = v;
    // With the parent hidden, InheritedVisible is 0: setVisible(true) stores 1, the result 1 & 0
    // stays 0 and the children hear nothing. Once the parent reappears,
    // notifyVisibilityChanged(true) computes 1 & 1 and the node shows.
    const u32 effective = OwnVisible & InheritedVisible;
    if (effective == Visible)
        return;
    Visible = effective;
    for (ChildList::Iterator it = Children.begin(); it != Children.end(); ++it)
        (*it)->notifyVisibilityChanged(Visible != 0);
}

void ISceneNode::notifyVisibilityChanged(bool parentVisible)
{
    InheritedVisible = parentVisible ? 1 : 0;
    const u32 effective = OwnVisible & InheritedVisible;
    // A node hidden by its own setting stays hidden whatever the parent does, so its subtree needs
    // no word of the change.
    if (effective == Visible)
        return;
    Visible = effective;
    for (ChildList::Iterator it = Children.begin(); it != Children.end(); ++it)
        (*it)->notifyVisibilityChanged(Visible != 0);
}

// ---------------------------------------------------------------------------
// Tree

void ISceneNode::addChild(ISceneNode* child)
{
    if (!child || child == this)
        return;
    // The old parent may hold the last reference, so this one is taken before remove() drops it.
    // It then serves as the new parent's reference, given back by removeChild() or
    // detachAllChildren().
    child->grab();
    child->remove();
    Children.push_back(child);
    child->setParent(this);
    if (SceneManager)
        SceneManager->notifyHierarchyChanged();
    child->notifyVisibilityChanged(Visible != 0);
}

// Sets only the child's side of the link; addChild() enters the node in the parent's list. The
// grab() and drop() pair keeps the node alive while remove() takes it from a former parent.
void ISceneNode::setParent(ISceneNode* p)
{
    grab();
    remove();
    Parent = p;
    NodeFlags |= ESNF_PARENT_CHANGED;
    if (p && p->SceneManager != SceneManager)
        setSceneManager(p->SceneManager);
    drop();
}

// The argument is ignored and the manager read from Parent, so Parent must be set before the call.
// Each node stores its own manager before it calls its children, because they read it from there.
void ISceneNode::setSceneManager(ISceneManager*)
{
    SceneManager = Parent ? Parent->SceneManager : nullptr;
    for (ChildList::Iterator it = Children.begin(); it != Children.end(); ++it)
        (*it)->setSceneManager(SceneManager);
    onChangedSceneManager();
}

bool ISceneNode::removeChild(ISceneNode* child)
{
    for (ChildList::Iterator it = Children.begin(); it != Children.end(); ++it) {
        if (*it != child)
            continue;
        // The loop returns after this match, so the erased iterator is not used again. drop() may
        // destroy the child, which is why its pointers are cleared before it.
        Children.erase(it);
        child->Parent = nullptr;
        child->SceneManager = nullptr;
        child->drop();
        if (SceneManager)
            SceneManager->notifyHierarchyChanged();
        return true;
    }
    return false;
}

void ISceneNode::removeAll()
{
    detachAllChildren();
}

// If the parent held the last reference, the node is destroyed inside this call; a caller that
// goes on using it must hold its own.
void ISceneNode::remove()
{
    if (Parent)
        Parent->removeChild(this);
}

// ---------------------------------------------------------------------------
// Animators

void ISceneNode::addAnimator(ISceneNodeAnimator* animator)
{
    if (!animator)
        return;
    // There is no test for duplicates: an animator added twice is referenced twice and runs twice
    // per OnAnimate().
    Animators.push_back(animator);
    animator->grab();
    animator->onBind(this);
    if (SceneManager)
        SceneManager->notifyHierarchyChanged();
}

// Serves both lists. The entry is gone before onUnbind() runs, so a call back into the node does
// not meet it again, and drop() comes last because it may destroy the animator.
bool ISceneNode::releaseAnimator(AnimatorList& list, ISceneNodeAnimator* animator)
{
    for (AnimatorList::Iterator it = list.begin(); it != list.end(); ++it) {
        if (*it != animator)
            continue;
        list.erase(it);
        animator->onUnbind(this);
        animator->drop();
        return true;
    }
    return false;
}

void ISceneNode::releaseAnimators(AnimatorList& list)
{
    while (!list.empty())
        releaseAnimator(list, *list.begin());
}

void ISceneNode::removeAnimator(ISceneNodeAnimator* animator)
{
    if (releaseAnimator(Animators, animator) && SceneManager)
        SceneManager->notifyHierarchyChanged();
}

void ISceneNode::removeAnimators()
{
    releaseAnimators(Animators);
    if (SceneManager)
        SceneManager->notifyHierarchyChanged();
}

void ISceneNode::addBindedAnimator(ISceneNodeAnimator* animator)
{
    if (!animator)
        return;
    // At most one reference per animator is held here: a second request for the same one is
    // ignored.
    for (AnimatorList::Iterator it = BindedAnimators.begin(); it != BindedAnimators.end(); ++it)
        if (*it == animator)
            return;
    animator->grab();
    BindedAnimators.push_back(animator);
}

void ISceneNode::removeBindedAnimator(ISceneNodeAnimator* animator)
{
    releaseAnimator(BindedAnimators, animator);
}

void ISceneNode::removeBindedAnimators()
{
    releaseAnimators(BindedAnimators);
}

// The destructor leaves both animator lists alone; their references are given back here.
void ISceneNode::onDelete()
{
    removeBindedAnimators();
    removeAnimators();
}

void ISceneNode::setTriangleSelector(ITriangleSelector* selector)
{
    // Grabbing first keeps the selector alive when the same one is set again and the node holds
    // its only reference. Null just clears the old one.
    if (selector)
        selector->grab();
    if (TriangleSelector)
        TriangleSelector->drop();
    TriangleSelector = selector;
}

// ---------------------------------------------------------------------------
// Materials

video::SMaterial& ISceneNode::getMaterial(u32)
{
    // Every caller gets the default, whatever an earlier one did with it.
    static video::SMaterial defaultMaterial;
    // All nodes that rely on this version share one object, so the next call resets what a
    // reference from an earlier one shows.
    defaultMaterial = video::SMaterial();
    return defaultMaterial;
}

void ISceneNode::setMaterialFlag(video::E_MATERIAL_FLAG flag, bool on)
{
    for (u32 i = 0; i < getMaterialCount(); ++i)
        getMaterial(i).setFlag(flag, on);
}

void ISceneNode::setMaterialType(video::E_MATERIAL_TYPE type)
{
    for (u32 i = 0; i < getMaterialCount(); ++i)
        getMaterial(i).setMaterialType(type);
}

void ISceneNode::setMaterialTexture(u32 layer, video::ITexture* texture)
{
    if (layer >= video::MATERIAL_MAX_TEXTURES)
        return;
    for (u32 i = 0; i < getMaterialCount(); ++i)
        getMaterial(i).setTexture(layer, texture);
}

// ---------------------------------------------------------------------------
// Look-ups

ISceneNode* ISceneNode::findByText(const c8* text, const c8* (ISceneNode::*get)() const)
{
    // Case does not count, so "Door" finds a node named "door". A null text matches no node, and
    // the result is null.
    return findNode(this, [text, get](ISceneNode* n) { return sameText((n->*get)(), text); });
}

ISceneNode* ISceneNode::getSceneNodeFromName(const c8* name)
{
    return findByText(name, &ISceneNode::getName);
}

const ISceneNode* ISceneNode::getSceneNodeFromName(const c8* name) const
{
    return const_cast<ISceneNode*>(this)->findByText(name, &ISceneNode::getName);
}

ISceneNode* ISceneNode::getSceneNodeFromUID(const c8* uid)
{
    return findByText(uid, &ISceneNode::getUID);
}

const ISceneNode* ISceneNode::getSceneNodeFromUID(const c8* uid) const
{
    return const_cast<ISceneNode*>(this)->findByText(uid, &ISceneNode::getUID);
}

ISceneNode* ISceneNode::getSceneNodeFromScopeID(const c8* scopeId)
{
    return findByText(scopeId, &ISceneNode::getScopeID);
}

const ISceneNode* ISceneNode::getSceneNodeFromScopeID(const c8* scopeId) const
{
    return const_cast<ISceneNode*>(this)->findByText(scopeId, &ISceneNode::getScopeID);
}

ISceneNode* ISceneNode::getSceneNodeFromType(ESCENE_NODE_TYPE type)
{
    return findNode(this, [type](ISceneNode* n) { return type == ESNT_ANY || n->getType() == type; });
}

// Appends in depth-first order without clearing outNodes first, and takes no references on the
// nodes.
void ISceneNode::getSceneNodesFromType(ESCENE_NODE_TYPE type, core::array<ISceneNode*>& outNodes)
{
    if (type == ESNT_ANY || getType() == type)
        outNodes.push_back(this);
    for (ChildList::Iterator it = Children.begin(); it != Children.end(); ++it)
        (*it)->getSceneNodesFromType(type, outNodes);
}

void ISceneNode::LogTree(s32 depth) const
{
    const s32 width = 80;
    // Deeper levels than the line has room for print at its last column.
    const s32 column = depth < 0 ? 0 : (depth > width - 1 ? width - 1 : depth);
    c8 line[width];
    std::memset(line, ' ', sizeof(line));
    // At depth 3 the text gets 77 bytes: 76 characters and the terminator, longer text being cut.
    // At depth 100 the column is 79, one byte is left and the line is 79 spaces.
    std::snprintf(line + column, static_cast<size_t>(width - column), "%s %s %s", orEmpty(getUID()), orEmpty(getName()),
                  orEmpty(getScopeID()));
    os::Printer::print(line);
    for (ChildList::ConstIterator it = Children.begin(); it != Children.end(); ++it)
        (*it)->LogTree(depth + 1);
}

// ---------------------------------------------------------------------------
// Copying and attributes

void ISceneNode::cloneMembers(ISceneNode* source)
{
    if (source != this)
        Name = source->Name;
    AbsoluteTransformation = source->AbsoluteTransformation;
    RelativeTransformation = source->RelativeTransformation;
    RelativeTranslation = source->RelativeTranslation;
    RelativeRotation = source->RelativeRotation;
    RelativeScale = source->RelativeScale;
    ID = source->ID;
    setTriangleSelector(source->TriangleSelector);
    AutomaticCullingState = source->AutomaticCullingState;
    DebugDataVisible = source->DebugDataVisible;
    NodeFlags = source->NodeFlags;
    Visible = source->Visible;
    // Cleared before the children and animators are copied, so addChild() and addAnimator() notify
    // no manager meanwhile. The copy gets a manager on being added to a parent that has one.
    SceneManager = nullptr;

    for (ChildList::Iterator it = source->Children.begin(); it != source->Children.end(); ++it) {
        ISceneNode* copy = (*it)->clone();
        if (!copy)
            continue;
        addChild(copy);
        // addChild() took its own reference; the one that came with the clone is given back.
        copy->drop();
    }

    for (AnimatorList::Iterator it = source->Animators.begin(); it != source->Animators.end(); ++it) {
        ISceneNodeAnimator* copy = (*it)->createClone();
        if (!copy)
            continue;
        addAnimator(copy);
        copy->drop();
    }
}

// Copies plain values only. Parent, children, animators, scene manager and triangle selector stay
// as they are here, so no reference counts change.
void ISceneNode::copyState(const ISceneNode& source)
{
    if (&source == this)
        return;
    Name = source.Name;
    AbsoluteTransformation = source.AbsoluteTransformation;
    RelativeTransformation = source.RelativeTransformation;
    RelativeTranslation = source.RelativeTranslation;
    RelativeRotation = source.RelativeRotation;
    RelativeScale = source.RelativeScale;
    TransformedBoundingBox = source.TransformedBoundingBox;
    ID = source.ID;
    AutomaticCullingState = source.AutomaticCullingState;
    Options = source.Options;
    NodeFlags = source.NodeFlags;
    Visible = source.Visible;
    OwnVisible = source.OwnVisible;
    InheritedVisible = source.InheritedVisible;
    DebugDataVisible = source.DebugDataVisible;
    GameData = source.GameData;
    CameraOffset = source.CameraOffset;
    RenderingLayer = source.RenderingLayer;
}

void ISceneNode::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
    if (!out)
        return;
    out->addString("Name", Name.c_str());
    out->addInt("Id", ID);
    out->addVector3d("Position", getPosition());
    out->addQuaternion("Rotation", getRotation());
    out->addVector3d("Scale", getScale());
    out->addBool("Visible", isVisible());
    out->addEnum("AutomaticCulling", AutomaticCullingState, AutomaticCullingNames);
    out->addInt("DebugDataVisible", DebugDataVisible);
    out->addBool("IsDebugObject", isDebugObject());
    // Without options, or with any other flags value, these two are left out.
    // deserializeAttributes() applies the same test, so both must change together.
    if (options && options->Flags == io::EARWF_FOR_EDITOR) {
        out->addFloat("Camera Offset", getCameraOffset());
        out->addInt("Rendering Layer", getRenderingLayer());
    }
}

void ISceneNode::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
    if (!in)
        return;
    Name = in->getAttributeAsString("Name");
    ID = in->getAttributeAsInt("Id");
    setPosition(in->getAttributeAsVector3d("Position"));

    const wchar_t* rotationType = in->getAttributeTypeString("Rotation");
    // Two forms are accepted: three angles if the stored type is vector3d, otherwise a quaternion,
    // also when no type is reported.
    if (!rotationType || std::wcscmp(rotationType, L"vector3d") != 0) {
        setRotation(in->getAttributeAsQuaternion("Rotation"));
    } else {
        // Euler angles in degrees.
        const core::vector3df deg = in->getAttributeAsVector3d("Rotation");
        // An angle of 90 degrees becomes 90 * 0.017453294, about 1.570796 radians.
        setRotation(
            core::quaternion(deg.X * ROTATION_DEG_TO_RAD, deg.Y * ROTATION_DEG_TO_RAD, deg.Z * ROTATION_DEG_TO_RAD));
    }

    setScale(in->getAttributeAsVector3d("Scale"));
    setVisible(in->getAttributeAsBool("Visible"));
    AutomaticCullingState = in->getAttributeAsEnumeration("AutomaticCulling", AutomaticCullingNames);
    DebugDataVisible = in->getAttributeAsInt("DebugDataVisible");
    setIsDebugObject(in->getAttributeAsBool("IsDebugObject"));
    if (options && options->Flags == io::EARWF_FOR_EDITOR) {
        setCameraOffset(in->getAttributeAsFloat("Camera Offset"));
        setRenderingLayer(in->getAttributeAsInt("Rendering Layer"));
    }
    // The position, rotation and scale setters have only raised bits; this brings the node's own
    // matrices up to date. The children's matrices are left for their next update.
    updateAbsolutePosition(false);
}

} // namespace scene
} // namespace vdr
