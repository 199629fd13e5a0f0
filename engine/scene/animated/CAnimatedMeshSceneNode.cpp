/*
 * Plays an animated mesh as a scene node: the clock is turned into a fractional frame number, the
 * mesh is asked for that frame, and its buffers are drawn with the node's own materials. OnAnimate
 * works out the frame, OnRegisterSceneNode registers the node for the passes its materials need,
 * and render draws the buffers belonging to the current pass. Playback is held as a start time, so
 * jumping to a frame moves that time instead of storing an offset. Skinned meshes are posed in
 * place during render, while other types hand back a mesh from getMesh. setMesh resets the frame
 * loop, so a custom loop has to be set after it.
 */
#include "CAnimatedMeshSceneNode.h"

#include "CShadowVolumeSceneNode.h"
#include "CSkinnedMesh.h"
#include "DebugNormals.h"
#include "EDebugSceneTypes.h"
#include "IAttributes.h"
#include "IMeshBuffer.h"
#include "IMeshCache.h"
#include "MaterialPasses.h"
#include "os.h"
#include "vdrTimer.h"

#include <cmath>
#include <cstring>

namespace vdr
{
namespace scene
{

namespace
{

// The upper bound is applied last and wins when the bounds cross: with lo = 0 and hi = -1 the
// result is -1, which setFrameLoop relies on when there is no mesh.
s32 clampFrame(s32 v, s32 lo, s32 hi)
{
    return std::min(std::max(v, lo), hi);
}

} // namespace

// Speed is in frames per millisecond, so the default 0.025 plays 25 frames a second. setMesh runs
// in the body because it changes the loop and start time set by the initializers; a null mesh
// leaves those defaults.
CAnimatedMeshSceneNode::CAnimatedMeshSceneNode(IAnimatedMesh* mesh, s32 id, const core::vector3df& position,
                                               const core::quaternion& rotation, const core::vector3df& scale)
    : IAnimatedMeshSceneNode(id, position, rotation, scale), Box(-1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f), Mesh(nullptr),
      AnimationStartTime(os::Timer::getTime()), StartFrame(0), EndFrame(0), FrameSpeed(0.025f), CurrentFrame(0.0f),
      JointMode(JOINT_UPDATE_NONE), JointNodesCreated(false), TransitionTime(0), TransitionRate(0.0f),
      TransitionBlend(0.0f), Looping(true), ReadOnlyMaterials(false), AnimationEndCallback(nullptr), RenderPassCount(0),
      ShadowNode(nullptr), RenderFromIdentity(false)
{
    setMesh(mesh);
}

// Gives back the references taken in setMesh, addShadowVolumeSceneNode and
// setAnimationEndCallback.
CAnimatedMeshSceneNode::~CAnimatedMeshSceneNode()
{
    if (Mesh)
        Mesh->drop();
    if (ShadowNode)
        ShadowNode->drop();
    if (AnimationEndCallback)
        AnimationEndCallback->drop();
}

CSkinnedMesh* CAnimatedMeshSceneNode::skinned() const
{
    // Only the engine's skinned mesh answers the skinned type.
    return Mesh && Mesh->getMeshType() == EAMT_SKINNED ? static_cast<CSkinnedMesh*>(Mesh) : nullptr;
}

// ---------------------------------------------------------------------------
// Frame clock

f32 CAnimatedMeshSceneNode::buildFrameNr(u32 timeMs)
{
    // Unsigned subtraction stays right when the millisecond counter wraps: a start of 4294967290
    // and a time of 5 give 11.
    const u32 elapsed = timeMs - AnimationStartTime;
    // A rate of 0 means no transition is running. The blend grows with the elapsed time, and once
    // it passes 1 both values return to 0, which switches this step off.
    if (TransitionRate != 0.0f) {
        TransitionBlend = TransitionRate * static_cast<f32>(elapsed);
        if (TransitionBlend > 1.0f) {
            TransitionRate = 0.0f;
            TransitionBlend = 0.0f;
        }
    }
    // Leaving here also keeps a speed of 0 out of the division below.
    if (StartFrame == EndFrame || FrameSpeed == 0.0f)
        return static_cast<f32>(StartFrame);

    if (Looping) {
        // The loop's duration in milliseconds, carrying the sign of the speed. Frames 0 to 100 at
        // 0.025 last about 4000 ms, so 5000 ms elapsed leaves 1000 and shows frame 25; at -0.025
        // the count runs down from 100 and shows 75.
        const s32 length = core::sat_cast<s32>(static_cast<f32>(EndFrame - StartFrame) / FrameSpeed);
        const f32 base = static_cast<f32>(FrameSpeed > 0.0f ? StartFrame : EndFrame);
        // Negated as unsigned, because the lowest 32-bit value has no positive signed counterpart.
        const u32 period = length < 0 ? 0u - static_cast<u32>(length) : static_cast<u32>(length);
        // A loop that lasts less than a millisecond shows its first frame.
        if (period == 0)
            return base;
        return base + FrameSpeed * static_cast<f32>(elapsed % period);
    }

    f32 frame;
    // Played once, the animation stays at its final frame. The callback runs on every call that
    // finds the time past the end, not just the first, so a callback must expect repeats.
    if (FrameSpeed > 0.0f) {
        frame = static_cast<f32>(StartFrame) + FrameSpeed * static_cast<f32>(elapsed);
        if (frame > static_cast<f32>(EndFrame)) {
            frame = static_cast<f32>(EndFrame);
            if (AnimationEndCallback)
                AnimationEndCallback->OnAnimationEnded(this);
        }
    } else {
        // Backward play starts at EndFrame and finishes at StartFrame.
        frame = static_cast<f32>(EndFrame) + FrameSpeed * static_cast<f32>(elapsed);
        if (frame < static_cast<f32>(StartFrame)) {
            frame = static_cast<f32>(StartFrame);
            if (AnimationEndCallback)
                AnimationEndCallback->OnAnimationEnded(this);
        }
    }
    return frame;
}

bool CAnimatedMeshSceneNode::setFrameLoop(s32 begin, s32 end)
{
    // Without a mesh there are no frames: both ends become -1.
    const s32 last = Mesh ? static_cast<s32>(Mesh->getFrameCount()) - 1 : -1;
    // Swapped ends are put in order, so direction comes from the sign of the speed alone.
    // StartFrame is set first because it is the lower bound for EndFrame.
    if (end < begin) {
        StartFrame = clampFrame(end, 0, last);
        EndFrame = clampFrame(begin, StartFrame, last);
    } else {
        StartFrame = clampFrame(begin, 0, last);
        EndFrame = clampFrame(end, StartFrame, last);
    }
    setCurrentFrame(static_cast<f32>(StartFrame));
    return true;
}

// The frame is held within the loop, then the start time is moved back by the time needed to reach
// it: in a loop from 0 at speed 0.025, frame 10 puts the start 400 ms in the past. The next
// buildFrameNr then arrives at that frame by itself.
void CAnimatedMeshSceneNode::setCurrentFrame(f32 frame)
{
    frame = std::max(frame, static_cast<f32>(StartFrame));
    CurrentFrame = std::min(frame, static_cast<f32>(EndFrame));
    // At speed 0 every time shows the loop's first frame.
    const s32 played =
        FrameSpeed != 0.0f ? core::sat_cast<s32>((CurrentFrame - static_cast<f32>(StartFrame)) / FrameSpeed) : 0;
    AnimationStartTime = os::Timer::getTime() - static_cast<u32>(played);
    beginTransition();
}

void CAnimatedMeshSceneNode::setAnimationEndCallback(IAnimationEndCallBack* callback)
{
    // The new callback is grabbed before the old one is dropped, so setting the same object again
    // cannot destroy it. Null just clears the callback.
    if (callback)
        callback->grab();
    if (AnimationEndCallback)
        AnimationEndCallback->drop();
    AnimationEndCallback = callback;
}

bool CAnimatedMeshSceneNode::setMD2Animation(EMD2_ANIMATION_TYPE anim)
{
    // For a mesh of another type the current speed and loop stay as they are.
    if (!Mesh || Mesh->getMeshType() != EAMT_MD2)
        return false;
    s32 begin = 0, end = 0, fps = 0;
    static_cast<IAnimatedMeshMD2*>(Mesh)->getFrameLoop(anim, begin, end, fps);
    setAnimationSpeed(static_cast<f32>(fps));
    setFrameLoop(begin, end);
    return true;
}

bool CAnimatedMeshSceneNode::setMD2Animation(const c8* animationName)
{
    if (!Mesh || Mesh->getMeshType() != EAMT_MD2)
        return false;
    s32 begin = 0, end = 0, fps = 0;
    // An unknown name returns before speed or loop is touched, so the current animation plays on.
    if (!static_cast<IAnimatedMeshMD2*>(Mesh)->getFrameLoop(animationName, begin, end, fps))
        return false;
    setAnimationSpeed(static_cast<f32>(fps));
    setFrameLoop(begin, end);
    return true;
}

// ---------------------------------------------------------------------------
// Mesh and materials

void CAnimatedMeshSceneNode::setMesh(IAnimatedMesh* mesh)
{
    // Null is ignored and the present mesh stays, so a mesh can be replaced but not taken away
    // here.
    if (!mesh)
        return;
    // Grabbed before the old mesh is dropped, in case both are the same object.
    mesh->grab();
    if (Mesh)
        Mesh->drop();
    Mesh = mesh;
    Box = Mesh->getBoundingBox();

    // Materials come from the buffers of frame 0, and render looks them up by buffer index.
    if (const IMesh* m = Mesh->getMesh(0, 0, -1, -1))
        copyBufferMaterials(m, Materials);
    // The count is one more than the last frame, and setFrameLoop trims it: 40 frames give a loop
    // of 0 to 39.
    setFrameLoop(0, static_cast<s32>(Mesh->getFrameCount()));
}

video::SMaterial& CAnimatedMeshSceneNode::getMaterial(u32 i)
{
    if (i < Materials.size())
        return Materials[i];
    return ISceneNode::getMaterial(i);
}

// With a mesh, the answer is the mesh's own box; the Box member is what drawDebug shows.
const core::aabbox3df& CAnimatedMeshSceneNode::getBoundingBox() const
{
    return Mesh ? Mesh->getBoundingBox() : Box;
}

bool CAnimatedMeshSceneNode::isTransparent(const video::SMaterial& material) const
{
    return isTransparentMaterial(SceneManager, material);
}

// ---------------------------------------------------------------------------
// Per frame

void CAnimatedMeshSceneNode::OnAnimate(u32 timeMs)
{
    CurrentFrame = buildFrameNr(timeMs);
    // The box is refreshed from the blended mesh because its shape changes with the frame. Skinned
    // meshes are left out, as they are posed only in render.
    if (Mesh && Mesh->getMeshType() != EAMT_SKINNED) {
        if (IMesh* m = Mesh->getMesh(core::sat_cast<s32>(CurrentFrame), 255, StartFrame, EndFrame))
            Box = m->getBoundingBox();
    }
    ISceneNode::OnAnimate(timeMs);
}

void CAnimatedMeshSceneNode::OnRegisterSceneNode()
{
    if (!isVisible())
        return;
    // Reset for each registration so that render can tell its first pass from later ones.
    RenderPassCount = 0;
    registerForMaterialPasses(SceneManager, this, Materials.size(), [this](u32 i) { return &Materials[i]; });
    ISceneNode::OnRegisterSceneNode();
}

// A skinned buffer has a transformation of its own, applied before the node's. For other meshes
// nothing is set, and the world transform already given by render stays in force.
void CAnimatedMeshSceneNode::setBufferTransform(video::IVideoDriver* driver, u32 buffer) const
{
    if (RenderFromIdentity) {
        driver->setTransform(video::ETS_WORLD, core::IdentityMatrix);
    } else if (CSkinnedMesh* s = skinned()) {
        if (buffer < s->getMeshBuffers().size())
            driver->setTransform(video::ETS_WORLD,
                                 AbsoluteTransformation * s->getMeshBuffers()[buffer]->Transformation);
    }
}

// Runs once for each pass the node is registered for. Shadow volumes and debug data are handled on
// the first run only, while the mesh is fetched or posed on every run.
void CAnimatedMeshSceneNode::render(void* data)
{
    (void)data;
    video::IVideoDriver* driver = SceneManager ? SceneManager->getVideoDriver() : nullptr;
    if (!Mesh || !driver)
        return;

    const bool transparentPass = SceneManager->getSceneNodeRenderPass() == ESNRP_TRANSPARENT;
    ++RenderPassCount;
    const f32 frame = getFrameNr();

    IMesh* m;
    if (CSkinnedMesh* s = skinned()) {
        // In control mode the joint nodes supply the pose and the frame number is not used. In
        // read mode the animation supplies it, and the result is copied out to the joint nodes
        // after skinning.
        if (JointMode == JOINT_UPDATE_CONTROL)
            s->transferJointsToMesh(JointNodes);
        else
            s->animateMesh(frame, 1.0f);
        s->skinMesh();
        if (JointMode == JOINT_UPDATE_READ) {
            s->recoverJointsFromMesh(JointNodes);
            // Only joints directly below this node start an update, since each call covers the
            // joints beneath it. Slots can be null after removeChild.
            for (u32 i = 0; i < JointNodes.size(); ++i)
                if (JointNodes[i] && JointNodes[i]->getParent() == this)
                    JointNodes[i]->updateAbsolutePositionOfAllChildren();
        }
        m = s;
    } else {
        // Asked for again although OnAnimate already did so: an MD3 mesh, for one, holds a single
        // blended result, which another node sharing it may have replaced since.
        m = Mesh->getMesh(core::sat_cast<s32>(frame), 255, StartFrame, EndFrame);
    }
    if (!m)
        return;

    driver->setTransform(video::ETS_WORLD, AbsoluteTransformation);
    // Follows the posing above, because by default the shadow is built from this node's own mesh.
    if (ShadowNode && RenderPassCount == 1)
        ShadowNode->updateShadowVolumes();

    const u32 bufferCount = m->getMeshBufferCount();
    if (DebugDataVisible && RenderPassCount == 1 && (DebugDataVisible & EDS_HALF_TRANSPARENCY)) {
        for (u32 i = 0; i < bufferCount; ++i) {
            const IMeshBuffer* mb = m->getMeshBuffer(i);
            if (!mb)
                continue;
            // A copy, so that the changed material type does not stay in the node's materials.
            video::SMaterial material = i < Materials.size() ? Materials[i] : mb->getMaterial();
            material.setMaterialType(video::EMT_TRANSPARENT_ADD_COLOR);
            setBufferTransform(driver, i);
            driver->setMaterial(material);
            driver->drawMeshBuffer(mb);
        }
    } else {
        for (u32 i = 0; i < bufferCount; ++i) {
            const IMeshBuffer* mb = m->getMeshBuffer(i);
            if (!mb)
                continue;
            // A frame mesh with more buffers than frame 0 draws the extra
            // ones with their own materials.
            const video::SMaterial& material = i < Materials.size() ? Materials[i] : mb->getMaterial();
            // A mesh with both kinds of material is registered for both passes; this test has each
            // buffer drawn in just one of them.
            if (isTransparent(material) != transparentPass)
                continue;
            setBufferTransform(driver, i);
            driver->setMaterial(material);
            driver->drawMeshBuffer(mb);
        }
    }
    // setBufferTransform may have left the matrix of the last buffer in place, and the debug
    // drawing expects the node's own.
    driver->setTransform(video::ETS_WORLD, AbsoluteTransformation);

    if (DebugDataVisible && RenderPassCount == 1)
        drawDebug(driver, m);
}

// Expects the mesh already fetched or posed by render, and the world transform set to the node's.
void CAnimatedMeshSceneNode::drawDebug(video::IVideoDriver* driver, IMesh* m)
{
    CSkinnedMesh* s = skinned();
    video::SMaterial debugMaterial;
    debugMaterial.setFlag(video::EMF_LIGHTING, false);
    driver->setMaterial(debugMaterial);

    if (DebugDataVisible & EDS_NORMALS) {
        if (const IMesh* arrow = getDebugNormalArrow(SceneManager)) {
            const bool absoluteIsIdentity = AbsoluteTransformation.isIdentity();
            for (u32 i = 0; i < m->getMeshBufferCount(); ++i) {
                const IMeshBuffer* mb = m->getMeshBuffer(i);
                if (!mb)
                    continue;
                if (s && i < s->getMeshBuffers().size()) {
                    const core::matrix4 before = AbsoluteTransformation * s->getMeshBuffers()[i]->Transformation;
                    drawNormalArrows(driver, arrow, mb, &before, nullptr);
                } else {
                    drawNormalArrows(driver, arrow, mb, nullptr,
                                     absoluteIsIdentity ? nullptr : &AbsoluteTransformation);
                }
            }
        }
        // The boxes below are given in the node's space, so its transform is set again after the
        // arrows.
        driver->setTransform(video::ETS_WORLD, AbsoluteTransformation);
    }

    // Without the depth test, boxes and skeleton lines show through the mesh.
    debugMaterial.setFlag(video::EMF_ZBUFFER, false);
    debugMaterial.setFlag(video::EMF_LIGHTING, false);
    driver->setMaterial(debugMaterial);

    if (DebugDataVisible & EDS_BBOX)
        driver->draw3DBox(Box, video::SColor(0xFFFFFFFF));

    if (DebugDataVisible & EDS_BBOX_BUFFERS) {
        for (u32 i = 0; i < m->getMeshBufferCount(); ++i) {
            const IMeshBuffer* mb = m->getMeshBuffer(i);
            if (!mb)
                continue;
            if (s && i < s->getMeshBuffers().size())
                driver->setTransform(video::ETS_WORLD, AbsoluteTransformation * s->getMeshBuffers()[i]->Transformation);
            driver->draw3DBox(mb->getBoundingBox(), video::SColor(0xFFBE8080));
        }
    }

    if (DebugDataVisible & EDS_SKELETON) {
        if (s) {
            const core::array<ISkinnedMesh::SJoint*>& joints = s->getAllJoints();
            // Draws one line from each joint to each of its children, so a joint without children
            // only ends a line.
            for (u32 j = 0; j < joints.size(); ++j)
                for (u32 c = 0; c < joints[j]->Children.size(); ++c)
                    driver->draw3DLine(joints[j]->GlobalAnimatedMatrix.getTranslation(),
                                       joints[j]->Children[c]->GlobalAnimatedMatrix.getTranslation(),
                                       video::SColor(0xFF3342FF));
        } else if (Mesh->getMeshType() == EAMT_MD3) {
            IAnimatedMesh* arrow = SceneManager->addArrowMesh("__tag_show", video::SColor(0xFF0000FF),
                                                              video::SColor(0xFF000088), 4, 8, 5.0f, 4.0f, 0.5f, 1.0f);
            // When no new arrow mesh is returned, the one already known under that name is used.
            if (!arrow)
                arrow = SceneManager->getMesh("__tag_show");
            IMesh* arrowMesh = arrow ? arrow->getMesh(0, 255, -1, -1) : nullptr;
            // Has to ask for the same frame and loop as render did: the tags come through getMesh,
            // and a different request would overwrite the buffers that m still refers to.
            SMD3QuaterionTagList* tags = static_cast<IAnimatedMeshMD3*>(Mesh)->getTagList(
                core::sat_cast<s32>(getFrameNr()), 255, getStartFrame(), getEndFrame());
            if (arrowMesh && tags) {
                for (u32 t = 0; t < tags->size(); ++t) {
                    core::matrix4 world = (*tags)[t].rotation.getMatrix();
                    world.setTranslation((*tags)[t].position);
                    driver->setTransform(video::ETS_WORLD, world);
                    for (u32 a = 0; a < arrowMesh->getMeshBufferCount(); ++a)
                        driver->drawMeshBuffer(arrowMesh->getMeshBuffer(a));
                }
            }
        }
    }

    if (DebugDataVisible & EDS_MESH_WIRE_OVERLAY) {
        debugMaterial.setFlag(video::EMF_LIGHTING, false);
        debugMaterial.setFlag(video::EMF_WIREFRAME, true);
        // Turned on again after the boxes and lines, so that the wires are depth tested against
        // the scene.
        debugMaterial.setFlag(video::EMF_ZBUFFER, true);
        driver->setMaterial(debugMaterial);
        for (u32 i = 0; i < m->getMeshBufferCount(); ++i) {
            const IMeshBuffer* mb = m->getMeshBuffer(i);
            if (!mb)
                continue;
            setBufferTransform(driver, i);
            driver->drawMeshBuffer(mb);
        }
    }
}

// ---------------------------------------------------------------------------
// Shadow and children

IShadowVolumeSceneNode* CAnimatedMeshSceneNode::addShadowVolumeSceneNode(const IMesh* shadowMesh, s32 id,
                                                                         bool zfailmethod, f32 infinity)
{
    video::IVideoDriver* driver = SceneManager ? SceneManager->getVideoDriver() : nullptr;
    // Shadow volumes need a stencil buffer; without one, or without a driver, the caller gets
    // null.
    if (!driver || !driver->queryFeature(video::EVDF_STENCIL_BUFFER))
        return nullptr;
    if (ShadowNode) {
        os::Printer::log("This node already has a shadow.", ELL_WARNING);
        return nullptr;
    }
    // Null selects the node's own mesh as the shadow caster.
    if (!shadowMesh)
        shadowMesh = Mesh;
    // The creation reference stays with this node and is dropped in removeChild or the destructor;
    // the caller gets a plain pointer without a reference of its own.
    ShadowNode = new (EMH_DEFAULT) CShadowVolumeSceneNode(shadowMesh, this, SceneManager, id, zfailmethod, infinity);
    return ShadowNode;
}

bool CAnimatedMeshSceneNode::removeChild(ISceneNode* child)
{
    if (child && child == ShadowNode) {
        ShadowNode->drop();
        ShadowNode = nullptr;
        return true;
    }
    // Joint nodes below the removed one leave with it (and die with it when
    // it held them last): their slots empty too, not only the child's own.
    core::array<u32> leaving;
    if (child && JointNodesCreated) {
        // Walks up from each joint before anything is removed, while the parent links are still
        // whole. If an arm joint holds a hand joint, removing the arm finds both slots.
        for (u32 i = 0; i < JointNodes.size(); ++i)
            for (const ISceneNode* n = JointNodes[i]; n && n != this; n = n->getParent())
                if (n == child) {
                    leaving.push_back(i);
                    break;
                }
    }
    const bool removed = ISceneNode::removeChild(child);
    // Slots are emptied only after a successful removal; a failed one leaves the joint list as it
    // was.
    if (removed)
        for (u32 i = 0; i < leaving.size(); ++i)
            JointNodes[leaving[i]] = nullptr;
    return removed;
}

// ---------------------------------------------------------------------------
// Attributes and copies

core::stringc CAnimatedMeshSceneNode::cachedName() const
{
    // Gives an empty string when there is no scene manager, cache, mesh or known name, so callers
    // need no null test.
    const IMeshCache* cache = SceneManager ? SceneManager->getMeshCache() : nullptr;
    const c8* name = cache && Mesh ? cache->getMeshFilename(static_cast<const IAnimatedMesh*>(Mesh)) : nullptr;
    return name ? name : "";
}

void CAnimatedMeshSceneNode::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
    if (!out)
        return;
    ISceneNode::serializeAttributes(out, options);
    out->addString("Mesh", cachedName().c_str());
    out->addBool("Looping", Looping);
    out->addBool("ReadOnlyMaterials", ReadOnlyMaterials);
    // Stored in the unit buildFrameNr uses, frames per millisecond, despite the attribute's name:
    // 25 frames a second is written as 0.025. deserializeAttributes reads it back unchanged.
    out->addFloat("FramesPerSecond", FrameSpeed);
}

void CAnimatedMeshSceneNode::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
    if (!in)
        return;
    ISceneNode::deserializeAttributes(in, options);
    const core::stringc oldName = cachedName();
    const core::stringc newName = in->getAttributeAsString("Mesh");
    Looping = in->getAttributeAsBool("Looping");
    ReadOnlyMaterials = in->getAttributeAsBool("ReadOnlyMaterials");
    FrameSpeed = in->getAttributeAsFloat("FramesPerSecond");
    // setMesh runs only for a different name, because it would restart the animation and reset the
    // loop. If the new mesh cannot be had, the old one stays.
    if (!newName.empty() && !(newName == oldName) && SceneManager)
        if (IAnimatedMesh* mesh = SceneManager->getMesh(newName.c_str()))
            setMesh(mesh);
}

ISceneNode* CAnimatedMeshSceneNode::clone()
{
    // The constructor calls setMesh, which sets up fresh materials, loop and start time; the
    // copying has to come afterwards to replace them.
    CAnimatedMeshSceneNode* copy =
        new (EMH_DEFAULT) CAnimatedMeshSceneNode(Mesh, ID, RelativeTranslation, RelativeRotation, RelativeScale);
    copy->cloneMembers(this);
    copy->Materials = Materials;
    copy->Box = Box;
    // Playback values are copied directly, not through setFrameLoop, which would restart the copy
    // at its first frame. With the same start time both nodes show the same frame.
    copy->AnimationStartTime = AnimationStartTime;
    copy->StartFrame = StartFrame;
    copy->EndFrame = EndFrame;
    copy->FrameSpeed = FrameSpeed;
    copy->CurrentFrame = CurrentFrame;
    copy->JointMode = JointMode;
    copy->TransitionTime = TransitionTime;
    copy->Looping = Looping;
    copy->ReadOnlyMaterials = ReadOnlyMaterials;
    // Uses the setter so that the copy takes its own reference, which its destructor later drops.
    copy->setAnimationEndCallback(AnimationEndCallback);
    copy->RenderFromIdentity = RenderFromIdentity;
    copy->MD3Attachment.AttachTagName = MD3Attachment.AttachTagName;
    copy->MD3Attachment.CombinedTags.Container = MD3Attachment.CombinedTags.Container;
    // The bone and shadow nodes are children of this node and are not
    // copied with it: the copy makes its own joint nodes when asked.
    return copy;
}

} // namespace scene
} // namespace vdr
