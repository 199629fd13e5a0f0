/*
 * Holds a mesh deformed by a hierarchy of joints: it stores the buffers, joints, keys and weights,
 * prepares them once and poses the vertices for a frame. A builder fills it through the create
 * methods and then calls finalize, which sorts out roots, keys, weights, rest matrices and the
 * bounding box. For a frame, animateMesh turns keys into local joint matrices, and skinMesh chains
 * them into global ones and writes the weighted vertices. Bone scene nodes can read the joint pose
 * or replace it between those two steps. LastAnimatedFrame lets animateMesh skip a frame it has
 * already evaluated.
 */
#include "CSkinnedMesh.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "CBoneSceneNode.h"
#include "os.h"

namespace vdr
{
namespace scene
{

namespace
{

//! The rotation matrix of a quaternion in the convention joints use (the
//! transpose of quaternion::getMatrix), translation 0.
core::matrix4 jointRotation(const core::quaternion& q)
{
    core::matrix4 m(core::matrix4::EM4CONST_NOTHING);
    q.getMatrixTransposed(m);
    return m;
}

//! Removes the middle one of three equal keys, then every key whose frame
//! does not follow its predecessor's.
template <class K, class Equal>
void cleanKeys(core::array<K>& keys, Equal equal)
{
    // One pass doing both steps: the first keeps a key unless it is the
    // middle one of three equal keys (compared with the key it kept last,
    // held aside because the second step writes over the kept ones); the
    // second then keeps it only when it comes after the key the second step
    // kept last. Kept keys are copied down; nothing ahead of the read
    // position is written.
    const u32 n = keys.size();
    if (n < 2)
        return;
    K* k = keys.pointer();
    K lastKept = k[0];
    u32 w = 0;
    for (u32 r = 1; r < n; ++r) {
        // Values A, A, A, B at frames 0, 1, 2, 3 lose the key at frame 1: the keys at 0 and 2
        // still hold the flat stretch, so interpolation gives the same result.
        if (r + 1 < n && equal(lastKept, k[r]) && equal(k[r], k[r + 1]))
            continue;
        lastKept = k[r];
        // Frames 0, 5, 10, 0, 5 keep the first three keys. The strictly rising frames left behind
        // are what findKey and the interpolation divisor rely on.
        if (k[w].Frame >= lastKept.Frame)
            continue;
        if (++w != r)
            k[w] = lastKept;
    }
    // w is the index of the last key kept, not a count.
    keys.set_used(w + 1);
}

//! The largest frame among the last keys of the joints' animation sources.
f32 lastKeyFrame(const core::array<ISkinnedMesh::SJoint*>& joints)
{
    // Starting at 0 gives joints without keys a length of 0. Just the last key of a list is looked
    // at, so the result is the true maximum once the lists are in ascending order.
    f32 last = 0.0f;
    for (u32 i = 0; i < joints.size(); ++i) {
        const ISkinnedMesh::SJoint* source = joints[i]->AnimationSource;
        if (!source)
            continue;
        if (!source->PositionKeys.empty())
            last = std::max(last, source->PositionKeys.getLast().Frame);
        if (!source->ScaleKeys.empty())
            last = std::max(last, source->ScaleKeys.getLast().Frame);
        if (!source->RotationKeys.empty())
            last = std::max(last, source->RotationKeys.getLast().Frame);
    }
    return last;
}

//! Makes the keys start at frame 0 and end at the last animation frame.
template <class K>
void fillKeys(core::array<K>& keys, f32 lastFrame)
{
    // An empty list stays empty, because buildAll_LocalAnimatedMatrices recognises an unanimated
    // joint by its missing keys.
    if (keys.empty())
        return;
    const bool front = keys[0].Frame != 0.0f;
    const bool back = keys.getLast().Frame != lastFrame;
    if (!front && !back)
        return;
    // One move of the table at most: room for both added keys first.
    const u32 n = keys.size();
    const u32 grown = n + (front ? 1 : 0) + (back ? 1 : 0);
    // Copied before the array is reallocated or shifted, since references into it would not
    // survive that. Keys at 5 and 20 with a last frame of 30 become 0, 5, 20, 30, the ends
    // repeating their neighbours' values.
    K first = keys[0];
    K last = keys.getLast();
    first.Frame = 0.0f;
    last.Frame = lastFrame;
    if (keys.allocated_size() < grown)
        keys.reallocate(grown);
    if (front)
        keys.insert(first, 0);
    if (back)
        keys.push_back(last);
}

//! The key at or after the frame, found from the hint first; -1 when the
//! frame lies past the last key.
template <class K>
s32 findKey(const core::array<K>& keys, f32 frame, s32& hint)
{
    const s32 n = static_cast<s32>(keys.size());
    // Playback mostly stays between the same two keys or steps to the next pair, so these are
    // tried before the scan. With keys 0, 10, 20 and hint 1, frame 7 returns 1 and frame 12 moves
    // the hint to 2. A hint outside the list just leads to the scan.
    if (hint >= 0 && hint < n) {
        if (hint > 0 && keys[hint].Frame >= frame && keys[hint - 1].Frame < frame)
            return hint;
        if (hint + 1 < n && keys[hint + 1].Frame >= frame && keys[hint].Frame < frame)
            return ++hint;
    }
    for (s32 i = 0; i < n; ++i) {
        if (keys[i].Frame >= frame) {
            hint = i;
            return i;
        }
    }
    return -1;
}

//! The value of a position or scale key list at the frame (see
//! getFrameData); the value is kept where no key applies.
template <class K>
void evaluateVectorKeys(const core::array<K>& keys, core::vector3df K::*value, f32 frame, s32& hint,
                        E_INTERPOLATION_MODE mode, core::vector3df& out)
{
    if (keys.empty())
        return;
    const s32 i = findKey(keys, frame, hint);
    if (i < 0)
        return;
    // The first key has no predecessor to blend with. In constant mode the key at or after the
    // frame applies: between keys 0 and 10, frame 3 takes the value of key 10.
    if (i == 0 || mode == EIM_CONSTANT) {
        out = keys[i].*value;
    } else if (mode == EIM_LINEAR) {
        const K& a = keys[i];
        const K& b = keys[i - 1];
        // Both differences are zero or negative, and their signs cancel in the quotient. With b at
        // 0, a at 10 and frame 7 they are -3 and -7, so the result lies 0.3 of the way from a to
        // b. The sum cannot be 0, because findKey returns a key whose predecessor lies before the
        // frame.
        const f32 da = frame - a.Frame;
        const f32 db = b.Frame - frame;
        out = a.*value + (b.*value - a.*value) * (1.0f / (da + db)) * da;
    }
}

//! The unit rotation a bone node shows for a joint's local animated matrix:
//! Euler angles of the rotation part, then the quaternion of those angles,
//! conjugated because joints and nodes read a quaternion through the
//! transpose of the Euler convention; jointRotation of the result gives the
//! matrix back.
core::quaternion boneRotation(const core::matrix4& m)
{
    constexpr f64 toDegrees = 57.29577951308232;
    // Rounding may push the sine a hair past 1.
    const f64 y = -std::asin(std::max(-1.0, std::min(1.0, f64(m[2]))));
    const f64 c = std::cos(y);
    f64 x;
    f64 z;
    // The cosine of y is not negative here, so dividing by it leaves the quadrants for atan2
    // unchanged. Near 90 degrees it vanishes and x and z turn about the same axis; x is then set
    // to 0 and z carries the whole turn.
    if (std::fabs(c) > 1e-8) {
        x = std::atan2(m[6] / c, m[10] / c);
        z = std::atan2(m[1] / c, m[0] / c);
    } else {
        x = 0.0;
        z = std::atan2(-f64(m[4]), f64(m[5]));
    }
    f64 degrees[3] = {x * toDegrees, y * toDegrees, z * toDegrees};
    for (f64& d : degrees)
        if (d < 0.0)
            d += 360.0;
    core::quaternion q;
    q.set(f32(degrees[0]) * 0.017453292f, f32(degrees[1]) * 0.017453292f, f32(degrees[2]) * 0.017453292f);
    return q.normalize().makeInverse();
}

} // namespace

// SkinningBuffers points at the mesh's own buffers, so the skinning code, which goes through this
// pointer, writes into LocalBuffers.
CSkinnedMesh::CSkinnedMesh()
    : SkinningBuffers(&LocalBuffers), HasAnimation(false), PreparedForSkinning(false), AnimationFrames(0.0f),
      LastAnimatedFrame(0.0f), AnimateNormals(false), HardwareSkinning(false), InterpolationMode(EIM_LINEAR),
      BoundingBox(-1.f, -1.f, -1.f, 1.f, 1.f, 1.f)
{}

// AllJoints owns the joints, while Children, RootJoints and AnimationSource merely point at them.
// Buffers are reference counted, so one grabbed elsewhere outlives the mesh.
CSkinnedMesh::~CSkinnedMesh()
{
    for (u32 i = 0; i < AllJoints.size(); ++i)
        delete AllJoints[i];
    for (u32 j = 0; j < LocalBuffers.size(); ++j)
        if (LocalBuffers[j])
            LocalBuffers[j]->drop();
}

u32 CSkinnedMesh::getFrameCount() const
{
    return core::sat_cast<u32>(std::floor(AnimationFrames));
}

// Poses this very object and returns it without an extra reference, so the next call with another
// frame overwrites the vertices of the earlier result. Frame -1 returns the mesh in its current
// pose.
IMesh* CSkinnedMesh::getMesh(s32 frame, s32 detailLevel, s32 startFrameLoop, s32 endFrameLoop)
{
    (void)detailLevel;
    (void)startFrameLoop;
    (void)endFrameLoop;
    if (frame == -1)
        return this;
    animateMesh(static_cast<f32>(frame), 1.0f);
    // Needed although animateMesh builds these too: it returns early for a repeated frame, and the
    // local matrices may have been replaced since.
    buildAll_LocalAnimatedMatrices();
    skinMesh();
    return this;
}

IMeshBuffer* CSkinnedMesh::getMeshBuffer(u32 nr) const
{
    return nr < LocalBuffers.size() ? LocalBuffers[nr] : nullptr;
}

IMeshBuffer* CSkinnedMesh::getMeshBuffer(const video::SMaterial& material) const
{
    for (u32 i = 0; i < LocalBuffers.size(); ++i)
        if (LocalBuffers[i]->Material == material)
            return LocalBuffers[i];
    return nullptr;
}

void CSkinnedMesh::setMaterialFlag(video::E_MATERIAL_FLAG flag, bool newvalue)
{
    for (u32 i = 0; i < LocalBuffers.size(); ++i)
        LocalBuffers[i]->Material.setFlag(flag, newvalue);
}

const c8* CSkinnedMesh::getJointName(u32 number) const
{
    return number < AllJoints.size() ? AllJoints[number]->Name.c_str() : nullptr;
}

// The first joint with the name wins; -1 stands for a null or unknown name.
s32 CSkinnedMesh::getJointNumber(const c8* name) const
{
    if (!name)
        return -1;
    for (u32 i = 0; i < AllJoints.size(); ++i)
        if (AllJoints[i]->Name == name)
            return static_cast<s32>(i);
    return -1;
}

// The mesh keeps the creation reference and drops it in the destructor; the caller gets a borrowed
// pointer to fill.
SSkinMeshBuffer* CSkinnedMesh::createBuffer()
{
    SSkinMeshBuffer* buffer = new (EMH_DEFAULT) SSkinMeshBuffer();
    LocalBuffers.push_back(buffer);
    return buffer;
}

// Each joint is entered in AllJoints, which also fixes its number; a parent merely gets a pointer
// to it. Roots are worked out later by finalize.
ISkinnedMesh::SJoint* CSkinnedMesh::createJoint(SJoint* parent)
{
    SJoint* joint = new (EMH_DEFAULT) SJoint();
    AllJoints.push_back(joint);
    if (parent)
        parent->Children.push_back(joint);
    return joint;
}

// The pointer leads into the joint's weight array and may dangle once another weight is added, so
// fill it in first. The static position and normal need not be set: checkForAnimation copies them
// from the vertex. A strength left at 0 gets the weight removed there.
ISkinnedMesh::SWeight* CSkinnedMesh::createWeight(SJoint* joint)
{
    if (!joint)
        return nullptr;
    SWeight w;
    w.BufferId = 0;
    w.VertexId = 0;
    w.Strength = 0.0f;
    w.StaticPosition.set(0.f, 0.f, 0.f);
    w.StaticNormal.set(0.f, 0.f, 0.f);
    joint->Weights.push_back(w);
    return &joint->Weights.getLast();
}

// As with weights, the pointer holds until the next key is added to this list. Keys should arrive
// in rising frame order, as cleanKeys discards one that does not follow its predecessor.
ISkinnedMesh::SPositionKey* CSkinnedMesh::createPositionKey(SJoint* joint)
{
    if (!joint)
        return nullptr;
    joint->PositionKeys.push_back(SPositionKey{0.0f, core::vector3df(0.f, 0.f, 0.f)});
    return &joint->PositionKeys.getLast();
}

ISkinnedMesh::SScaleKey* CSkinnedMesh::createScaleKey(SJoint* joint)
{
    if (!joint)
        return nullptr;
    // The scale starts at 0, not 1, so the caller has to set it or the joint collapses its
    // vertices at this key.
    joint->ScaleKeys.push_back(SScaleKey{0.0f, core::vector3df(0.f, 0.f, 0.f)});
    return &joint->ScaleKeys.getLast();
}

ISkinnedMesh::SRotationKey* CSkinnedMesh::createRotationKey(SJoint* joint)
{
    if (!joint)
        return nullptr;
    // The identity rotation, so an unfilled key turns nothing.
    joint->RotationKeys.push_back(SRotationKey{0.0f, core::quaternion(0.f, 0.f, 0.f, 1.f)});
    return &joint->RotationKeys.getLast();
}

// Readies the mesh after its parts have been created. The order matters: roots and animation
// sources come first, then the weights are prepared from the untouched vertices, then keys are
// cleaned and filled, and the rest matrices precede the bounding box that depends on them.
void CSkinnedMesh::finalize()
{
    // No frame counts as evaluated, so the next animateMesh call for frame 0 is not skipped.
    LastAnimatedFrame = -1.0f;

    for (u32 i = 0; i < LocalBuffers.size(); ++i)
        LocalBuffers[i]->recalculateBoundingBox();

    // Roots are recomputed every time, so that a second call finds the same
    // hierarchy.
    RootJoints.clear();
    std::vector<const SJoint*> children;
    for (u32 j = 0; j < AllJoints.size(); ++j)
        for (u32 k = 0; k < AllJoints[j]->Children.size(); ++k)
            children.push_back(AllJoints[j]->Children[k]);
    // Sorted so that the root test is a binary search per joint and not a walk through the
    // children of the whole skeleton.
    std::sort(children.begin(), children.end());
    for (u32 i = 0; i < AllJoints.size(); ++i)
        if (!std::binary_search(children.begin(), children.end(), AllJoints[i]))
            RootJoints.push_back(AllJoints[i]);

    // Each joint plays its own keys again, which also undoes an earlier useAnimationFrom.
    // checkForAnimation reads these pointers.
    for (u32 i = 0; i < AllJoints.size(); ++i)
        AllJoints[i]->AnimationSource = AllJoints[i];

    // One flag per vertex and one list per buffer, matched to the current buffers; SkinJoint uses
    // the flags to tell a vertex's first weight from later ones.
    while (VerticesMoved.size() > LocalBuffers.size())
        VerticesMoved.erase(VerticesMoved.size() - 1);
    while (VerticesMoved.size() < LocalBuffers.size())
        VerticesMoved.push_back(core::array<bool>());
    for (u32 j = 0; j < LocalBuffers.size(); ++j) {
        core::array<bool>& moved = VerticesMoved[j];
        moved.set_used(LocalBuffers[j]->getVertexCount());
        for (u32 k = 0; k < moved.size(); ++k)
            moved[k] = false;
    }

    checkForAnimation();

    if (HasAnimation) {
        const auto samePosition = [](const SPositionKey& a, const SPositionKey& b) { return a.Position == b.Position; };
        const auto sameScale = [](const SScaleKey& a, const SScaleKey& b) { return a.Scale == b.Scale; };
        const auto sameRotation = [](const SRotationKey& a, const SRotationKey& b) { return a.Rotation == b.Rotation; };
        for (u32 i = 0; i < AllJoints.size(); ++i) {
            SJoint* joint = AllJoints[i];
            cleanKeys(joint->PositionKeys, samePosition);
            cleanKeys(joint->ScaleKeys, sameScale);
            cleanKeys(joint->RotationKeys, sameRotation);
        }
        // Keys appended run after run (several animation sets of one file)
        // end on an early frame: the length is that of the cleaned keys, so
        // that the first run plays and no key is filled in behind it.
        AnimationFrames = lastKeyFrame(AllJoints);
        for (u32 i = 0; i < AllJoints.size(); ++i) {
            SJoint* joint = AllJoints[i];
            fillKeys(joint->PositionKeys, AnimationFrames);
            fillKeys(joint->ScaleKeys, AnimationFrames);
            fillKeys(joint->RotationKeys, AnimationFrames);
        }
    }

    // Starts at the roots found above. It also sets the animated matrices to the rest pose, which
    // setAttachedTransformations then copies into the buffers.
    CalculateGlobalMatrices(nullptr, nullptr);
    setAttachedTransformations();

    if (LocalBuffers.empty()) {
        BoundingBox.reset(0.f, 0.f, 0.f);
    } else {
        for (u32 j = 0; j < LocalBuffers.size(); ++j) {
            core::aabbox3df box = LocalBuffers[j]->BoundingBox;
            LocalBuffers[j]->Transformation.transformBoxEx(box);
            if (j == 0)
                BoundingBox = box;
            else
                BoundingBox.addInternalBox(box);
        }
    }
    // Adds 5 percent of the size on both sides, so a box 10 wide becomes 11. The amount is
    // computed before either edge moves.
    const core::vector3df grow = (BoundingBox.MaxEdge - BoundingBox.MinEdge) * 0.05f;
    BoundingBox.MaxEdge += grow;
    BoundingBox.MinEdge -= grow;
}

// Moves rigidly attached buffers as a whole by giving them the joint's global matrix; their
// vertices stay as they are. If two joints list the same buffer, the later one in AllJoints
// decides.
void CSkinnedMesh::setAttachedTransformations()
{
    core::array<SSkinMeshBuffer*>& buffers = *SkinningBuffers;
    for (u32 i = 0; i < AllJoints.size(); ++i) {
        const SJoint* joint = AllJoints[i];
        for (u32 j = 0; j < joint->AttachedMeshes.size(); ++j) {
            // Indices come from mesh files: one past the buffers is skipped.
            const u32 b = joint->AttachedMeshes[j];
            if (b < buffers.size())
                buffers[b]->Transformation = joint->GlobalAnimatedMatrix;
        }
    }
}

// Decides whether there is anything to animate, finds the length and, the first time, prepares the
// weights. It reads keys through AnimationSource, so it has to run again when the sources change.
void CSkinnedMesh::checkForAnimation()
{
    HasAnimation = false;
    if (AllJoints.empty())
        return;

    for (u32 i = 0; i < AllJoints.size() && !HasAnimation; ++i) {
        const SJoint* source = AllJoints[i]->AnimationSource;
        if (source && (!source->PositionKeys.empty() || !source->ScaleKeys.empty() || !source->RotationKeys.empty()))
            HasAnimation = true;
    }
    // Weights without keys count as animation too: such joints can still be posed by bone nodes,
    // and skinMesh does nothing unless this flag is set.
    for (u32 i = 0; i < AllJoints.size() && !HasAnimation; ++i)
        if (!AllJoints[i]->Weights.empty())
            HasAnimation = true;
    if (!HasAnimation)
        return;

    AnimationFrames = lastKeyFrame(AllJoints);

    // The vertices hold the rest pose before the first skinning. Copying them again on a later
    // call would take an animated pose for the rest pose.
    if (PreparedForSkinning)
        return;
    PreparedForSkinning = true;

    for (u32 i = 0; i < AllJoints.size(); ++i) {
        core::array<SWeight>& weights = AllJoints[i]->Weights;
        for (u32 k = 0; k < weights.size(); ++k) {
            SWeight& w = weights[k];
            const char* problem = nullptr;
            if (w.BufferId >= LocalBuffers.size())
                problem = "Skinned Mesh: Weight buffer id too large";
            else if (w.VertexId >= LocalBuffers[w.BufferId]->getVertexCount())
                problem = "Skinned Mesh: Weight vertex id too large";
            if (problem) {
                // A bad weight moves nothing: normalizeWeights removes it.
                os::Printer::log(problem, ELL_WARNING);
                w.BufferId = 0;
                w.VertexId = 0;
                w.Strength = 0.0f;
                continue;
            }
            const video::S3DVertex* v = LocalBuffers[w.BufferId]->getVertex(w.VertexId);
            w.StaticPosition = v->Position;
            w.StaticNormal = v->Normal;
        }
    }
    normalizeWeights();
}

// Scales the weights of a vertex so that they sum to 1. Buffer and vertex ids are used as indices
// unchecked, so checkForAnimation has to clear out bad weights beforehand.
void CSkinnedMesh::normalizeWeights()
{
    // Every buffer's vertex totals in one table, buffer after buffer.
    std::vector<u32> first(LocalBuffers.size() + 1, 0);
    // Running offsets: buffers of 3, 5 and 2 vertices give 0, 3, 8, 10, so vertex 4 of buffer 1
    // uses slot 7 and the last entry is the table size.
    for (u32 j = 0; j < LocalBuffers.size(); ++j)
        first[j + 1] = first[j] + LocalBuffers[j]->getVertexCount();
    std::vector<f32> totals(first.back(), 0.0f);

    // Weights that pull nothing go, the others keep their order.
    for (u32 i = 0; i < AllJoints.size(); ++i) {
        core::array<SWeight>& weights = AllJoints[i]->Weights;
        u32 kept = 0;
        for (u32 k = 0; k < weights.size(); ++k) {
            if (weights[k].Strength <= 0.0f)
                continue;
            if (kept != k)
                weights[kept] = weights[k];
            // Read at the new place, since the weight has just been moved down to it.
            totals[first[weights[kept].BufferId] + weights[kept].VertexId] += weights[kept].Strength;
            ++kept;
        }
        if (kept != weights.size())
            weights.set_used(kept);
    }

    for (u32 i = 0; i < AllJoints.size(); ++i) {
        core::array<SWeight>& weights = AllJoints[i]->Weights;
        for (u32 k = 0; k < weights.size(); ++k) {
            const f32 total = totals[first[weights[k].BufferId] + weights[k].VertexId];
            // Strengths 1 and 3 on one vertex total 4 and become 0.25 and 0.75. This needs a
            // second pass because the total is known only after the weights of all joints are
            // added.
            if (total != 0.0f && total != 1.0f)
                weights[k].Strength /= total;
        }
    }
}

// Evaluates the keys of the joint's animation source. The outputs keep the values passed in where
// there is no source, no key, or the frame lies past the last key, so callers have to initialise
// them.
void CSkinnedMesh::getFrameData(f32 frame, SJoint* joint, core::vector3df& position, s32& positionHint,
                                core::vector3df& scale, s32& scaleHint, core::quaternion& rotation,
                                s32& rotationHint) const
{
    const SJoint* source = joint->AnimationSource;
    if (!source)
        return;

    evaluateVectorKeys(source->PositionKeys, &SPositionKey::Position, frame, positionHint, InterpolationMode, position);
    evaluateVectorKeys(source->ScaleKeys, &SScaleKey::Scale, frame, scaleHint, InterpolationMode, scale);

    if (!source->RotationKeys.empty()) {
        const s32 i = findKey(source->RotationKeys, frame, rotationHint);
        // A result of -1 enters neither branch and leaves the rotation alone.
        if (i == 0 || (i > 0 && InterpolationMode == EIM_CONSTANT)) {
            rotation = source->RotationKeys[i].Rotation;
        } else if (i > 0 && InterpolationMode == EIM_LINEAR) {
            const SRotationKey& a = source->RotationKeys[i];
            const SRotationKey& b = source->RotationKeys[i - 1];
            const f32 da = frame - a.Frame;
            const f32 db = b.Frame - frame;
            // The same fraction as for vectors: 0 gives the later key a, and values towards 1
            // approach the earlier key b.
            rotation.slerp(a.Rotation, b.Rotation, da / (da + db));
        }
    }
}

// Evaluates the keys at a frame and mixes them into the pose the joints already have: blend 1
// replaces it, smaller values move part of the way. Global matrices and vertices are untouched
// until skinMesh runs.
void CSkinnedMesh::animateMesh(f32 frame, f32 blend)
{
    // finalize and transferJointsToMesh set the stored frame to -1, so that the same frame is
    // evaluated again after them.
    if (!HasAnimation || LastAnimatedFrame == frame)
        return;
    LastAnimatedFrame = frame;
    if (blend <= 0.0f)
        return;

    for (u32 i = 0; i < AllJoints.size(); ++i) {
        SJoint* joint = AllJoints[i];
        const core::vector3df oldPosition = joint->AnimatedPosition;
        const core::vector3df oldScale = joint->AnimatedScale;
        const core::quaternion oldRotation = joint->AnimatedRotation;

        // Started from the old pose, so that a missing key list leaves that part of the pose
        // unchanged.
        core::vector3df position = oldPosition;
        core::vector3df scale = oldScale;
        core::quaternion rotation = oldRotation;
        getFrameData(frame, joint, position, joint->PositionHint, scale, joint->ScaleHint, rotation,
                     joint->RotationHint);

        if (blend == 1.0f) {
            joint->AnimatedPosition = position;
            joint->AnimatedScale = scale;
            joint->AnimatedRotation = rotation;
        } else {
            // Going from 0 to 8 with blend 0.25 gives 2, and the next call starts from there, so
            // repeated calls close in on the target.
            joint->AnimatedPosition = oldPosition + (position - oldPosition) * blend;
            joint->AnimatedScale = oldScale + (scale - oldScale) * blend;
            joint->AnimatedRotation.slerp(oldRotation, rotation, blend);
        }
    }
    buildAll_LocalAnimatedMatrices();
}

// Turns the animated position, rotation and scale of the joints into local matrices. Joints whose
// source has no keys return to their rest matrix, which replaces a pose set by bone nodes, so skin
// such a pose before calling this.
void CSkinnedMesh::buildAll_LocalAnimatedMatrices()
{
    for (u32 i = 0; i < AllJoints.size(); ++i) {
        SJoint* joint = AllJoints[i];
        const SJoint* source = joint->AnimationSource;
        if (!source || (source->PositionKeys.empty() && source->ScaleKeys.empty() && source->RotationKeys.empty())) {
            joint->LocalAnimatedMatrix = joint->LocalMatrix;
            continue;
        }
        core::matrix4& m = joint->LocalAnimatedMatrix;
        m = jointRotation(joint->AnimatedRotation);
        m[12] = joint->AnimatedPosition.X;
        m[13] = joint->AnimatedPosition.Y;
        m[14] = joint->AnimatedPosition.Z;
        // Keyed matrices are relative to the parent; a flag left by a bone node in global space
        // would make buildAll_GlobalAnimatedMatrices ignore that parent.
        joint->GlobalSkinningSpace = false;
        if (!joint->ScaleKeys.empty()) {
            const f32 s[3] = {joint->AnimatedScale.X, joint->AnimatedScale.Y, joint->AnimatedScale.Z};
            // Scales the rotation's columns, so the scale acts along the joint's own axes before
            // the turn. A scale of (2, 1, 1) doubles m[0], m[1] and m[2].
            for (int c = 0; c < 3; ++c)
                for (int r = 0; r < 3; ++r)
                    m[4 * c + r] *= s[c];
        }
    }
}

// Computes the rest matrices down the hierarchy; a parent is finished before its children, which
// multiply by its global matrix. A null joint without a parent starts at the roots.
void CSkinnedMesh::CalculateGlobalMatrices(SJoint* joint, SJoint* parentJoint)
{
    if (!joint) {
        if (parentJoint)
            return;
        for (u32 i = 0; i < RootJoints.size(); ++i)
            CalculateGlobalMatrices(RootJoints[i], nullptr);
        return;
    }

    joint->GlobalMatrix = parentJoint ? parentJoint->GlobalMatrix * joint->LocalMatrix : joint->LocalMatrix;
    // The animated matrices start out as the rest pose, so the mesh is consistent before the first
    // frame.
    joint->LocalAnimatedMatrix = joint->LocalMatrix;
    joint->GlobalAnimatedMatrix = joint->GlobalMatrix;

    // Identity stands for not set: an inverse supplied beforehand is kept, and so is the one
    // computed by an earlier finalize.
    if (joint->GlobalInverseMatrix.isIdentity()) {
        const core::matrix4 global = joint->GlobalMatrix;
        joint->GlobalInverseMatrix = global;
        global.getInverse(joint->GlobalInverseMatrix);
    }

    for (u32 i = 0; i < joint->Children.size(); ++i)
        CalculateGlobalMatrices(joint->Children[i], joint);
}

// Chains the local animated matrices from the roots down, parents first. A joint in global
// skinning space takes its local matrix as the global one, while its children still build on the
// result.
void CSkinnedMesh::buildAll_GlobalAnimatedMatrices(SJoint* joint, SJoint* parentJoint)
{
    if (!joint) {
        for (u32 i = 0; i < RootJoints.size(); ++i)
            buildAll_GlobalAnimatedMatrices(RootJoints[i], nullptr);
        return;
    }
    if (!parentJoint || joint->GlobalSkinningSpace)
        joint->GlobalAnimatedMatrix = joint->LocalAnimatedMatrix;
    else
        joint->GlobalAnimatedMatrix = parentJoint->GlobalAnimatedMatrix * joint->LocalAnimatedMatrix;

    for (u32 i = 0; i < joint->Children.size(); ++i)
        buildAll_GlobalAnimatedMatrices(joint->Children[i], joint);
}

// Applies the current local matrices to the mesh. It expects them to be ready, from animateMesh or
// transferJointsToMesh.
void CSkinnedMesh::skinMesh()
{
    if (!HasAnimation)
        return;
    buildAll_GlobalAnimatedMatrices(nullptr, nullptr);
    // With hardware skinning the global matrices are the whole result, and the vertices keep the
    // rest pose.
    if (HardwareSkinning)
        return;

    setAttachedTransformations();

    // Cleared for each pass, so that a vertex's first weight overwrites the previous frame's
    // position and does not add to it.
    for (u32 j = 0; j < VerticesMoved.size(); ++j) {
        core::array<bool>& moved = VerticesMoved[j];
        for (u32 k = 0; k < moved.size(); ++k)
            moved[k] = false;
    }

    for (u32 i = 0; i < RootJoints.size(); ++i)
        SkinJoint(RootJoints[i], nullptr);

    core::array<SSkinMeshBuffer*>& buffers = *SkinningBuffers;
    // The vertices were changed in place, so the buffers have to report it for copies held by the
    // driver to be refreshed.
    for (u32 j = 0; j < buffers.size(); ++j)
        buffers[j]->setDirty(EBT_VERTEX);
}

void CSkinnedMesh::SkinJoint(SJoint* joint, SJoint* parentJoint)
{
    (void)parentJoint;
    if (!joint->Weights.empty()) {
        // The inverse takes a vertex from the rest pose into the joint's space, and the animated
        // matrix carries it to the new place. In the rest pose the two cancel out and the vertex
        // stays put.
        const core::matrix4 pull = joint->GlobalAnimatedMatrix * joint->GlobalInverseMatrix;
        core::array<SSkinMeshBuffer*>& buffers = *SkinningBuffers;
        for (u32 k = 0; k < joint->Weights.size(); ++k) {
            const SWeight& w = joint->Weights[k];
            if (w.Strength < 0.01f)
                continue;
            // Weights added after the mesh prepared for skinning were never
            // validated: check them here.
            if (w.BufferId >= buffers.size() || w.BufferId >= VerticesMoved.size())
                continue;
            SSkinMeshBuffer* buffer = buffers[w.BufferId];
            core::array<bool>& moved = VerticesMoved[w.BufferId];
            if (w.VertexId >= moved.size() || w.VertexId >= buffer->getVertexCount())
                continue;

            core::vector3df p;
            // Works from the stored rest position and not the buffer's current one, so errors do
            // not build up from frame to frame.
            pull.transformVect(p, w.StaticPosition);
            video::S3DVertex* v = buffer->getVertex(w.VertexId);
            core::vector3df n;
            if (AnimateNormals)
                pull.rotateVect(n, w.StaticNormal);
            // The first weight overwrites and later ones add. Strength 0.25 at x = 4 and 0.75 at x
            // = 8 give 1, then 7. A vertex without weights keeps its position.
            if (!moved[w.VertexId]) {
                moved[w.VertexId] = true;
                v->Position = p * w.Strength;
                if (AnimateNormals)
                    v->Normal = n * w.Strength;
            } else {
                v->Position += p * w.Strength;
                if (AnimateNormals)
                    v->Normal += n * w.Strength;
            }
        }
    }
    for (u32 i = 0; i < joint->Children.size(); ++i)
        SkinJoint(joint->Children[i], joint);
}

// Makes the joints play the keys of the joints with the same names in another mesh; the last match
// wins. The keys are not copied, so the other mesh has to stay alive while they are in use. Joints
// without a name or a match lose their source and go to the rest pose. Returns true when no joint
// was left unmatched; null detaches all sources.
bool CSkinnedMesh::useAnimationFrom(const ISkinnedMesh* mesh)
{
    bool unmatched = false;
    const core::array<SJoint*>* others = mesh ? &mesh->getAllJoints() : nullptr;
    for (u32 i = 0; i < AllJoints.size(); ++i) {
        SJoint* joint = AllJoints[i];
        joint->AnimationSource = nullptr;
        if (joint->Name.size() == 0 || !others) {
            unmatched = true;
            continue;
        }
        for (u32 j = 0; j < others->size(); ++j)
            if ((*others)[j]->Name == joint->Name)
                joint->AnimationSource = (*others)[j];
        if (!joint->AnimationSource)
            unmatched = true;
    }
    // Key presence and length depend on the sources just changed; the weights are not prepared a
    // second time.
    checkForAnimation();
    return !unmatched;
}

bool CSkinnedMesh::setHardwareSkinning(bool on)
{
    if (on == HardwareSkinning)
        return on;
    // From now on skinMesh leaves the vertices alone, so the rest pose is restored first;
    // otherwise the last software pose would be deformed again. Switching off needs no such step,
    // as software skinning starts from the stored positions.
    if (on) {
        for (u32 i = 0; i < AllJoints.size(); ++i) {
            const core::array<SWeight>& weights = AllJoints[i]->Weights;
            for (u32 k = 0; k < weights.size(); ++k) {
                const SWeight& w = weights[k];
                if (w.BufferId >= LocalBuffers.size() || w.VertexId >= LocalBuffers[w.BufferId]->getVertexCount())
                    continue;
                video::S3DVertex* v = LocalBuffers[w.BufferId]->getVertex(w.VertexId);
                v->Position = w.StaticPosition;
                v->Normal = w.StaticNormal;
            }
        }
    }
    HardwareSkinning = on;
    return on;
}

// Switches the buffers to tangent vertices and computes normal, tangent and binormal per triangle
// corner. Normals are replaced too, and a vertex shared by several triangles keeps the values of
// the last one.
void CSkinnedMesh::convertMeshToTangents()
{
    for (u32 b = 0; b < LocalBuffers.size(); ++b) {
        SSkinMeshBuffer* buffer = LocalBuffers[b];
        if (!buffer)
            continue;
        buffer->MoveTo_Tangents();
        core::array<video::S3DVertexTangents>& v = buffer->Vertices_Tangents;
        const core::array<u16>& idx = buffer->Indices;
        for (u32 i = 0; i + 2 < idx.size(); i += 3) {
            const u32 t[3] = {idx[i], idx[i + 1], idx[i + 2]};
            if (t[0] >= v.size() || t[1] >= v.size() || t[2] >= v.size())
                continue;
            for (int c = 0; c < 3; ++c) {
                video::S3DVertexTangents& a = v[t[c]];
                // The other two corners follow in cyclic order, which preserves the winding and
                // with it the direction of the normal.
                const video::S3DVertexTangents& p1 = v[t[(c + 1) % 3]];
                const video::S3DVertexTangents& p2 = v[t[(c + 2) % 3]];
                const core::vector3df pa = a.Position;
                const core::vector2df ta = a.TCoords;
                calculateTangents(a.Normal, a.Tangent, a.Binormal, pa, p1.Position, p2.Position, ta, p1.TCoords,
                                  p2.TCoords);
            }
        }
    }
}

void CSkinnedMesh::calculateTangents(core::vector3df& normal, core::vector3df& tangent, core::vector3df& binormal,
                                     const core::vector3df& vt1, const core::vector3df& vt2, const core::vector3df& vt3,
                                     const core::vector2df& tc1, const core::vector2df& tc2, const core::vector2df& tc3)
{
    const core::vector3df v1 = vt1 - vt2;
    const core::vector3df v2 = vt3 - vt1;
    normal = v1.crossProduct(v2);
    normal.normalize();

    binormal = (v1 * (tc3.X - tc1.X)) - (v2 * (tc1.X - tc2.X));
    binormal.normalize();

    tangent = (v1 * (tc3.Y - tc1.Y)) - (v2 * (tc1.Y - tc2.Y));
    tangent.normalize();

    // Mirrored texture coordinates make tangent and binormal span a plane facing against the
    // normal. Corners (0,0,0), (1,0,0), (0,1,0) with coordinates (0,0), (-1,0), (0,1) do so, and
    // the result is turned from (-1,0,0) and (0,-1,0) to (1,0,0) and (0,1,0).
    if (tangent.crossProduct(binormal).dotProduct(normal) < 0.0f) {
        tangent *= -1.0f;
        binormal *= -1.0f;
    }
}

// Creates one bone node per joint and rebuilds the hierarchy among them. The array should come in
// empty, because nodes and joints are matched by position. It receives borrowed pointers; the
// parents own the nodes.
void CSkinnedMesh::createJoints(core::array<IBoneSceneNode*>& jointChildSceneNodes, ISceneNode* animatedMeshSceneNode,
                                ISceneManager* smgr)
{
    // Root bones live in the mesh node's child list: without one they would
    // die with their creation reference and leave the array dangling.
    if (!animatedMeshSceneNode)
        return;
    // All nodes are made before linking starts, as a joint's parent may come later in the list.
    for (u32 i = 0; i < AllJoints.size(); ++i)
        jointChildSceneNodes.push_back(new (EMH_DEFAULT)
                                           CBoneSceneNode(nullptr, smgr, 0, i, AllJoints[i]->Name.c_str()));

    for (u32 i = 0; i < jointChildSceneNodes.size() && i < AllJoints.size(); ++i) {
        const SJoint* joint = AllJoints[i];
        s32 parentIndex = -1;
        for (u32 j = 0; j < AllJoints.size() && parentIndex < 0; ++j) {
            if (j == i)
                continue;
            const core::array<SJoint*>& children = AllJoints[j]->Children;
            for (u32 k = 0; k < children.size(); ++k) {
                if (children[k] == joint) {
                    parentIndex = static_cast<s32>(j);
                    break;
                }
            }
        }
        IBoneSceneNode* node = jointChildSceneNodes[i];
        if (parentIndex >= 0)
            jointChildSceneNodes[parentIndex]->addChild(node);
        else
            animatedMeshSceneNode->addChild(node);
        // The parent's reference now keeps the node alive, so the creation reference is given up.
        node->drop();
    }
}

// Copies the mesh's local pose to the bone nodes, as position and rotation without scale. The key
// hints go along, so that a later transfer back resumes the search at the same place.
void CSkinnedMesh::recoverJointsFromMesh(core::array<IBoneSceneNode*>& jointChildSceneNodes)
{
    for (u32 i = 0; i < AllJoints.size() && i < jointChildSceneNodes.size(); ++i) {
        IBoneSceneNode* node = jointChildSceneNodes[i];
        const SJoint* joint = AllJoints[i];
        if (!node)
            continue; // a bone node its parent let go of
        node->setPosition(joint->LocalAnimatedMatrix.getTranslation());
        node->setRotation(boneRotation(joint->LocalAnimatedMatrix));
        node->PositionHint = joint->PositionHint;
        node->ScaleHint = joint->ScaleHint;
        node->RotationHint = joint->RotationHint;
    }
}

// The opposite way: the bone nodes' position and rotation become the joints' local matrices. Call
// skinMesh next, because rebuilding the local matrices from keys in between would overwrite this
// pose.
void CSkinnedMesh::transferJointsToMesh(const core::array<IBoneSceneNode*>& jointChildSceneNodes)
{
    for (u32 i = 0; i < AllJoints.size() && i < jointChildSceneNodes.size(); ++i) {
        const IBoneSceneNode* node = jointChildSceneNodes[i];
        SJoint* joint = AllJoints[i];
        if (!node)
            continue;
        joint->LocalAnimatedMatrix = jointRotation(node->getRotation());
        joint->LocalAnimatedMatrix.setTranslation(node->getPosition());
        joint->LocalAnimatedMatrix.setIdentityFlag(false);
        joint->PositionHint = node->PositionHint;
        joint->ScaleHint = node->ScaleHint;
        joint->RotationHint = node->RotationHint;
        // Tells buildAll_GlobalAnimatedMatrices to take this matrix as it is, without the
        // parent's.
        joint->GlobalSkinningSpace = node->getSkinningSpace() == BONE_SKINNING_GLOBAL;
    }
    // The matrices no longer match the evaluated frame, so animateMesh must not skip it next time.
    LastAnimatedFrame = -1.0f;
}

// Passes on just the key search positions, for a caller that wants the keys evaluated afresh and
// the joint matrices left alone.
void CSkinnedMesh::transferOnlyJointsHintsToMesh(const core::array<IBoneSceneNode*>& jointChildSceneNodes)
{
    for (u32 i = 0; i < AllJoints.size() && i < jointChildSceneNodes.size(); ++i) {
        const IBoneSceneNode* node = jointChildSceneNodes[i];
        if (!node)
            continue;
        AllJoints[i]->PositionHint = node->PositionHint;
        AllJoints[i]->ScaleHint = node->ScaleHint;
        AllJoints[i]->RotationHint = node->RotationHint;
    }
}

} // namespace scene
} // namespace vdr
