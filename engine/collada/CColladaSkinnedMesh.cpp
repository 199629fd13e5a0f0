/*
 * Deforms a source mesh on the CPU by the matrices of skeleton nodes. Construction obtains the
 * source, lays out the output streams and checks the skin record once, so the vertex loop can
 * index its lists without tests. Attaching a skeleton resolves joint names to node matrices; these
 * are combined with the bind matrices on demand, and skinning blends positions and normals from
 * the result. JointCacheDirty guards the name lookup, MatricesDirty the combined matrices and the
 * bounding box. Buffers handed out are proxies that join the source's buffers to the skinned
 * streams.
 */
#include "CColladaSkinnedMesh.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include <strings.h>

#include <typeinfo>

#include "CColladaMesh.h"
#include "CControllerBuildGuard.h"
#include "CMeshBufferProxy.h"
#include "IMeshBuffer.h"
#include "ISceneNode.h"
#include "os.h"

namespace vdr
{
namespace scene
{

namespace
{

typedef video::S3DVertexComponentArrays SArrays;

// Copies bytes, so p need not be aligned for f32 whatever the stream's offset and stride are.
core::vector3df loadVector(const u8* p)
{
    f32 v[3];
    std::memcpy(v, p, sizeof(v));
    return core::vector3df(v[0], v[1], v[2]);
}

void storeVector(u8* p, const core::vector3df& v)
{
    const f32 a[3] = {v.X, v.Y, v.Z};
    std::memcpy(p, a, sizeof(a));
}

//! A stream the skin can read: float elements that are there.
bool isFloatStream(const SArrays::SComponent& c)
{
    return c.Data && c.Type == SArrays::ECT_FLOAT;
}

void loadMatrix(core::matrix4& out, const res::f32le* m)
{
    f32 v[16];
    for (u32 i = 0; i < 16; ++i)
        v[i] = m[i].get();
    out.setM(v);
}

} // namespace

// The order matters: the source mesh comes first, prepareSkinBuffer takes VertexCount from it, and
// checkSkin measures the record against that count. A failure still leaves a usable object, with
// SkinValid false and JointCount 0, so the joint loops do nothing and skin() returns at once.
CColladaSkinnedMesh::CColladaSkinnedMesh(const collada::CColladaDatabase& database, collada::SController& controller,
                                         res::vector<res::String>* names, collada::IRootSceneNode* root,
                                         bool scratchBuffer)
    : IColladaSkinnedMesh(database), BindShapeIsIdentity(false), MatricesDirty(false), JointCacheDirty(true),
      SkinValid(false), JointCount(0), VertexCount(0), BindShapeMatrix(), BoundingBox(-1.f, -1.f, -1.f, 1.f, 1.f, 1.f),
      SourceMesh(nullptr), Skin(controller.getSkin()), Names(names), SkeletonRoot(nullptr), SkinBuffer(nullptr)
{
    setId(controller.Id.c_str());

    // Building the source may construct another controller. The guard stops a chain that leads
    // back to this one, which would otherwise recurse without end.
    collada::CControllerBuildGuard guard(&controller);
    if (!guard.entered())
        os::Printer::log("skin controller is its own source", getId(), ELL_ERROR);
    else if (Skin)
        instanciateMesh(root);
    prepareSkinBuffer(scratchBuffer);

    if (Skin) {
        loadMatrix(BindShapeMatrix, Skin->BindShapeMatrix);
        BindShapeIsIdentity = true;
        // The negated comparison makes a NaN element count as not identity. A diagonal element of
        // 1.0000005 still passes, while an off-diagonal 0.00001 does not.
        for (u32 c = 0; c < 4; ++c)
            for (u32 r = 0; r < 4; ++r)
                if (!(std::fabs(BindShapeMatrix[4 * c + r] - (c == r ? 1.f : 0.f)) <= 0.000001f))
                    BindShapeIsIdentity = false;
    }

    if (!SourceMesh)
        return;
    const c8* why = checkSkin();
    if (why) {
        os::Printer::log(why, getId(), ELL_ERROR);
        return;
    }
    SkinValid = true;
    // Set only once the record has passed, so the matrix list is known to hold at least this many
    // entries.
    JointCount = Skin->Joints.size();
    InverseBindMatrices.set_used(JointCount);
    for (u32 i = 0; i < JointCount; ++i)
        loadMatrix(InverseBindMatrices[i], Skin->InverseBindMatrices[i].M);
}

CColladaSkinnedMesh::~CColladaSkinnedMesh()
{
    for (u32 i = 0; i < ProxyBuffers.size(); ++i)
        ProxyBuffers[i]->drop();
    delete[] SkinBuffer;
    if (SourceMesh)
        SourceMesh->drop();
}

// Returns false and leaves the present source alone when the reference is unreadable, empty or
// names nothing that can be built. On success the mesh's reference is taken over and released by
// the destructor.
bool CColladaSkinnedMesh::instanciateMesh(collada::IRootSceneNode* root)
{
    collada::CResFile* file = Database.getResFile();
    if (!Skin || !file || !file->getImage().isText(Skin->Source))
        return false;
    const c8* source = Skin->Source.c_str();
    if (!*source)
        return false;
    // The source is written "#id".
    const c8* id = source + 1;
    // A geometry is tried first, then a controller, so a skin can lie over another skin. For
    // "#body" the id passed is "body".
    IColladaMesh* mesh = Database.constructGeometry(id, root);
    if (!mesh)
        mesh = Database.constructController(id, root);
    if (!mesh)
        return false;

    if (SourceMesh)
        SourceMesh->drop();
    SourceMesh = mesh;
    BufferMaterials.set_used(mesh->getMeshBufferCount());
    for (u32 i = 0; i < BufferMaterials.size(); ++i)
        BufferMaterials[i] = nullptr;
    BoundingBox = mesh->getBoundingBox();
    return true;
}

// Buffer 0 supplies the vertex streams for the whole skin; the proxies of all buffers are built
// over the one skinned set.
IMeshBuffer* CColladaSkinnedMesh::sourceBuffer() const
{
    return SourceMesh && SourceMesh->getMeshBufferCount() ? SourceMesh->getMeshBuffer(0) : nullptr;
}

// Shares the source mesh and the file's records but gets a skin buffer of its own. The copied
// MatrixCache still points at joints of the old skeleton, so remapJoints has to run before the
// copy is posed.
CColladaSkinnedMesh::CColladaSkinnedMesh(const CColladaSkinnedMesh& source, ISceneNode* skeletonRoot)
    : IColladaSkinnedMesh(source.Database), BindShapeIsIdentity(source.BindShapeIsIdentity),
      MatricesDirty(source.MatricesDirty), JointCacheDirty(source.JointCacheDirty), SkinValid(source.SkinValid),
      JointCount(source.JointCount), VertexCount(source.VertexCount), BindShapeMatrix(source.BindShapeMatrix),
      InverseBindMatrices(source.InverseBindMatrices), MatrixCache(source.MatrixCache), BoundingBox(source.BoundingBox),
      SourceMesh(source.SourceMesh), Skin(source.Skin), Names(source.Names), SkeletonRoot(skeletonRoot),
      SkinBuffer(nullptr)
{
    setId(source.getId());
    BufferMaterials = source.BufferMaterials;
    SkinningEnabled = source.SkinningEnabled;
    if (SourceMesh)
        SourceMesh->grab();
    VertexArrays = source.VertexArrays;
    // Repeats the source's layout: a buffer only if it had one, normals only if that buffer held
    // them. The new buffer is zeroed until skin() fills it.
    setUpSkinStreams(source.SkinBuffer != nullptr, source.SkinBufferArrays.Normal.Data != nullptr);
}

// Only a plain static mesh may be shared between copies. A skinned source has a pose and buffers
// of its own, so it is refused with null; a skin without any source can be copied.
CColladaSkinnedMesh* CColladaSkinnedMesh::clone(ISceneNode* skeletonRoot) const
{
    if (SourceMesh && typeid(*SourceMesh) != typeid(CColladaMesh))
        return nullptr;
    return new (EMH_DEFAULT) CColladaSkinnedMesh(*this, skeletonRoot);
}

// All streams are first taken from the source, so those the skin does not compute keep pointing at
// its data. With scratchBuffer set, no buffer is allocated here.
void CColladaSkinnedMesh::prepareSkinBuffer(bool scratchBuffer)
{
    const IMeshBuffer* buffer = sourceBuffer();
    if (buffer)
        VertexArrays.assign(buffer->getVertices(), buffer->getVertexType());
    VertexCount = buffer ? buffer->getVertexCount() : 0;
    setUpSkinStreams(!scratchBuffer, isFloatStream(VertexArrays.Normal));
}

// Sets up the output streams and the proxies over them; both constructors end up here.
// VertexCount, SourceMesh and VertexArrays must already be set.
void CColladaSkinnedMesh::setUpSkinStreams(bool ownBuffer, bool normals)
{
    delete[] SkinBuffer;
    SkinBuffer = nullptr;
    SkinBufferArrays.Position.set(SArrays::ECT_FLOAT, nullptr, 12);
    SkinBufferArrays.Normal.set(SArrays::ECT_FLOAT, nullptr, 12);
    if (ownBuffer) {
        // Positions and normals side by side, so the driver reads them
        // together. At least one vertex, so that even an empty skin keeps a
        // buffer of its own.
        const u32 stride = normals ? 24 : 12;
        // For 100 vertices with normals the stride is 24 bytes, or 6 floats, giving 600 floats,
        // with each normal 3 floats after its position. The product is formed in size_t.
        const size_t floats = static_cast<size_t>(VertexCount ? VertexCount : 1) * (stride / 4);
        SkinBuffer = new (EMH_DEFAULT) f32[floats]();
        // When the allocation fails, the streams set above stay null and the failure is only
        // logged.
        if (SkinBuffer) {
            SkinBufferArrays.Position.set(SArrays::ECT_FLOAT, SkinBuffer, stride);
            if (normals)
                SkinBufferArrays.Normal.set(SArrays::ECT_FLOAT, SkinBuffer + 3, stride);
        } else {
            os::Printer::log("out of memory for the skin buffer", getId(), ELL_ERROR);
        }
    }
    // The skinned streams are floats whatever the source holds.
    VertexArrays.Position.Type = SArrays::ECT_FLOAT;
    VertexArrays.Normal.Type = SArrays::ECT_FLOAT;
    restoreSkinBufferStreams();

    // Proxies are constructed from VertexArrays, so they are rebuilt once the streams are settled.
    for (u32 i = 0; i < ProxyBuffers.size(); ++i)
        ProxyBuffers[i]->drop();
    ProxyBuffers.clear();
    const u32 n = SourceMesh ? SourceMesh->getMeshBufferCount() : 0;
    ProxyBuffers.reallocate(n);
    for (u32 i = 0; i < n; ++i) {
        IMeshBuffer* source = SourceMesh->getMeshBuffer(i);
        if (source)
            ProxyBuffers.push_back(new (EMH_DEFAULT) collada::CMeshBufferProxy(source, VertexArrays));
    }
}

// Returns null when the record can be used, otherwise the text to log. What passes here is not
// tested again in skin(), so a new index used there needs its check here.
const c8* CColladaSkinnedMesh::checkSkin() const
{
    // The file is present: the constructor calls this only with a source mesh, and instanciateMesh
    // builds none without a file.
    const res::File& image = Database.getResFile()->getImage();
    const collada::SSkin& s = *Skin;
    if (!image.holds(s.Joints) || !image.holds(s.InverseBindMatrices) || !image.holds(s.Weights) ||
        !image.holds(s.WeightCounts) || !image.holds(s.JointWeights) || !image.holds(s.JointBoxes))
        return "skin list outside the scene file";
    const u32 joints = s.Joints.size();
    for (const res::String& name : s.Joints)
        if (!name.isNull() && !image.isText(name))
            return "skin joint name outside the scene file";
    if (s.InverseBindMatrices.size() < joints)
        return "skin has fewer inverse bind matrices than joints";
    if (!s.JointBoxes.empty() && s.JointBoxes.size() < joints)
        return "skin has fewer joint boxes than joints";

    const IMeshBuffer* buffer = sourceBuffer();
    // Without vertices the per-vertex lists are never read, so they need not be right.
    if (!buffer || !VertexCount)
        return nullptr;
    const SArrays& source = *static_cast<const SArrays*>(buffer->getVertices());
    if (buffer->getVertexType() != video::EVT_COMPONENT_ARRAYS || !isFloatStream(source.Position))
        return "skin source has no float positions";
    if (s.WeightCounts.size() < VertexCount)
        return "skin has fewer weight counts than vertices";
    const u32 pairs = s.JointWeights.size();
    const u32 weights = s.Weights.size();
    // Counts the pairs used so far, in 64 bits so that adding n cannot wrap. Counts of 2, 1 and 3
    // start at 0, 2 and 3 and need 6 pairs; with only 5 the third vertex fails, as 3 + 3 > 5.
    u64 cursor = 0;
    for (u32 v = 0; v < VertexCount; ++v) {
        const u32 n = s.WeightCounts[v];
        if (cursor + n > pairs)
            return "skin has fewer joint weights than its counts";
        for (u32 k = 0; k < n; ++k) {
            const collada::SJointWeight& p = s.JointWeights[static_cast<u32>(cursor + k)];
            if (p.Joint.get() >= joints || p.Weight.get() >= weights)
                return "skin joint weight outside its lists";
        }
        cursor += n;
    }
    return nullptr;
}

const c8* CColladaSkinnedMesh::jointScopeId(u32 i) const
{
    return Skin->Joints[i].c_str();
}

namespace
{
//! A node of the skeleton with its scope id and that id's length.
struct SScopedNode
{
    const c8* ScopeId;
    size_t Length;
    ISceneNode* Node;
};

//! The subtree in the order a depth-first search visits it, the node first.
void collectScoped(ISceneNode* node, std::vector<SScopedNode>& out)
{
    const c8* scopeId = node->getScopeID();
    out.push_back({scopeId, scopeId ? std::strlen(scopeId) : 0, node});
    for (ISceneNode* child : node->getChildren())
        collectScoped(child, out);
}
} // namespace

// Does nothing while skinning is off and leaves JointCacheDirty set, so the search is made up for
// on the first call after it is turned on.
void CColladaSkinnedMesh::lookUpJoints()
{
    if (!JointCacheDirty || !SkinningEnabled)
        return;
    MatrixCache.set_used(JointCount);
    // One walk of the skeleton serves every joint: each takes the first node
    // in search order whose scope id matches, whatever the case, as a search
    // from the root would (ids of another length never match).
    std::vector<SScopedNode> nodes;
    if (SkeletonRoot)
        collectScoped(SkeletonRoot, nodes);
    for (u32 i = 0; i < JointCount; ++i) {
        const c8* scopeId = jointScopeId(i);
        ISceneNode* node = nullptr;
        if (scopeId) {
            const size_t length = std::strlen(scopeId);
            for (const SScopedNode& n : nodes)
                if (n.ScopeId && n.Length == length && strcasecmp(n.ScopeId, scopeId) == 0) {
                    node = n.Node;
                    break;
                }
        }
        // Keeps the address of the node's matrix, not its value, so later movement is seen without
        // a new search. The entry is valid only as long as the node lives.
        MatrixCache[i].Joint = node ? &node->getAbsoluteTransformation() : nullptr;
    }
    JointCacheDirty = false;
}

void CColladaSkinnedMesh::attach(ISceneNode* root)
{
    // Must be set before lookUpJoints, which would otherwise return at once and keep the old
    // skeleton's pointers. A null root leaves each joint without a node.
    JointCacheDirty = true;
    SkeletonRoot = root;
    MatricesDirty = true;
    lookUpJoints();
}

void CColladaSkinnedMesh::prepareSkeletonMtxPtrCache()
{
    lookUpJoints();
}

// Each entry becomes joint times inverse bind times bind shape, taking a source vertex to its
// posed place. With an inverse bind of -2 along x and a joint at +5, a vertex at x = 2 goes to 0
// and then to 5.
void CColladaSkinnedMesh::prepareSkeletonMtxCache()
{
    if (!SkinningEnabled)
        return;
    lookUpJoints();
    for (u32 i = 0; i < MatrixCache.size(); ++i) {
        SMatrixCacheEntry& e = MatrixCache[i];
        // A joint without a node stands at the identity.
        if (!e.Joint || e.Joint->hasIdentityFlag()) {
            e.Matrix = InverseBindMatrices[i];
            // Cleared so that the entry is never taken for the identity because of a flag: it
            // holds an inverse bind matrix.
            e.Matrix.setIdentityFlag(false);
        } else {
            multiplyAffine(e.Matrix, *e.Joint, InverseBindMatrices[i]);
        }
        if (!BindShapeIsIdentity)
            multiplyAffine(e.Matrix, e.Matrix, BindShapeMatrix);
    }
    MatricesDirty = false;
}

// Works from the joints rather than the skinned vertices, so it needs no skin() beforehand.
// Without joints, or before the cache has been filled, the previous box stays.
void CColladaSkinnedMesh::computeBoundingBox()
{
    prepareSkeletonMtxCache();
    if (!JointCount || MatrixCache.size() != JointCount)
        return;
    const bool boxes = !Skin->JointBoxes.empty();
    for (u32 i = 0; i < JointCount; ++i) {
        const core::matrix4* joint = MatrixCache[i].Joint;
        core::aabbox3df box;
        if (boxes) {
            const res::f32le* b = Skin->JointBoxes[i].Box;
            core::vector3df lo(b[0], b[1], b[2]);
            core::vector3df hi(b[3], b[4], b[5]);
            if (joint && !joint->hasIdentityFlag()) {
                joint->transformVect(lo);
                joint->transformVect(hi);
            }
            // A rotation can swap the corners' order. With lo (-1, 0, 0) and hi (2, 1, 1), a half
            // turn about z gives (1, 0, 0) and (-2, -1, 1), sorted here into (-2, -1, 0) and (1,
            // 0, 1).
            box.MinEdge.set(std::min(lo.X, hi.X), std::min(lo.Y, hi.Y), std::min(lo.Z, hi.Z));
            box.MaxEdge.set(std::max(lo.X, hi.X), std::max(lo.Y, hi.Y), std::max(lo.Z, hi.Z));
        } else {
            // Without stored boxes a joint adds only its origin, or the point zero when it has no
            // node.
            const core::vector3df at = joint ? joint->getTranslation() : core::vector3df(0.f, 0.f, 0.f);
            box.MinEdge = at;
            box.MaxEdge = at;
        }
        if (i == 0) {
            // The first joint replaces the old box, so no earlier pose lingers in the union.
            BoundingBox = box;
        } else {
            BoundingBox.addInternalPoint(box.MaxEdge);
            BoundingBox.addInternalPoint(box.MinEdge);
        }
    }
}

u32 CColladaSkinnedMesh::getMeshBufferCount() const
{
    return SourceMesh ? SourceMesh->getMeshBufferCount() : 0;
}

IMeshBuffer* CColladaSkinnedMesh::getMeshBuffer(u32 nr) const
{
    if (!SourceMesh || nr >= SourceMesh->getMeshBufferCount())
        return nullptr;
    // A position stream means there is skinned output to draw, through the proxies. Without one
    // the source's own buffer is handed out. An index past the end gives null.
    if (VertexArrays.Position.Data)
        return nr < ProxyBuffers.size() ? ProxyBuffers[nr] : nullptr;
    return SourceMesh->getMeshBuffer(nr);
}

const core::aabbox3df& CColladaSkinnedMesh::getBoundingBox() const
{
    if (MatricesDirty) {
        // The box follows the joints and is rebuilt on demand, also through
        // the const interface of meshes.
        CColladaSkinnedMesh* self = const_cast<CColladaSkinnedMesh*>(this);
        self->computeBoundingBox();
        // With skinning off, computeBoundingBox leaves the flag set; clearing it here avoids a
        // rebuild on every call until the next OnAnimate.
        self->MatricesDirty = false;
    }
    return BoundingBox;
}

void CColladaSkinnedMesh::OnAnimate(u32 timeMs)
{
    if (SourceMesh)
        SourceMesh->OnAnimate(timeMs);
    // Only marks the pose as outdated. The matrices are computed by whichever comes first, skin()
    // or getBoundingBox().
    MatricesDirty = true;
}

void CColladaSkinnedMesh::onPrepareBuffersForRendering(E_PREPARE_BUFFER_STEP step)
{
    // The source goes first: when it is a skin itself, its output is this skin's input.
    if (SourceMesh)
        SourceMesh->onPrepareBuffersForRendering(step);
    if (!SkinningEnabled)
        return;
    if (skinsAtStep(step, SkinBuffer))
        skin();
}

void CColladaSkinnedMesh::setIsSkinningEnabled(bool enabled)
{
    // Going from off to on marks the matrices dirty, because prepareSkeletonMtxCache did not
    // update them in between.
    MatricesDirty = SkinningEnabled ? false : enabled;
    SkinningEnabled = enabled;
}

// Blends each vertex from its weighted joints into the output streams. It relies on checkSkin for
// all indices and does nothing when no output stream is set.
void CColladaSkinnedMesh::skin()
{
    if (!SkinValid || !SkinningEnabled)
        return;
    if (MatricesDirty)
        prepareSkeletonMtxCache();
    const IMeshBuffer* buffer = sourceBuffer();
    if (!buffer || MatrixCache.size() != JointCount || !VertexArrays.Position.Data)
        return;
    const SArrays& source = *static_cast<const SArrays*>(buffer->getVertices());
    // The source may have changed its streams since the checks (a skinned
    // source outside its own draw): read only what is there now.
    if (!isFloatStream(source.Position))
        return;
    // The source may have fewer vertices now than when it was checked; the smaller count keeps
    // reads and writes inside both.
    const u32 count = std::min(VertexCount, buffer->getVertexCount());
    // Normals need a place to go and float data to come from; otherwise only positions are
    // written.
    const bool normals = VertexArrays.Normal.Data && isFloatStream(source.Normal);

    const u8* srcP = static_cast<const u8*>(source.Position.Data);
    const u8* srcN = normals ? static_cast<const u8*>(source.Normal.Data) : nullptr;
    u8* dstP = static_cast<u8*>(VertexArrays.Position.Data);
    u8* dstN = normals ? static_cast<u8*>(VertexArrays.Normal.Data) : nullptr;
    const u32 srcPS = source.Position.Stride;
    const u32 srcNS = source.Normal.Stride;
    const u32 dstPS = VertexArrays.Position.Stride;
    const u32 dstNS = VertexArrays.Normal.Stride;

    const collada::SSkin& s = *Skin;
    const u8* counts = s.WeightCounts.pointer();
    const collada::SJointWeight* pairs = s.JointWeights.pointer();
    const res::f32le* weights = s.Weights.pointer();
    const SMatrixCacheEntry* cache = MatrixCache.const_pointer();

    for (u32 v = 0; v < count; ++v) {
        const u32 n = counts[v];
        const core::vector3df p = loadVector(srcP + static_cast<size_t>(v) * srcPS);
        const core::vector3df nrm = normals ? loadVector(srcN + static_cast<size_t>(v) * srcNS) : core::vector3df();
        core::vector3df sumP(0.f, 0.f, 0.f);
        core::vector3df sumN(0.f, 0.f, 0.f);
        f32 total = 0.f;
        for (u32 k = 0; k < n; ++k) {
            const f32 w = weights[pairs[k].Weight.get()].get();
            if (w == 0.f)
                continue;
            const core::matrix4& m = cache[pairs[k].Joint.get()].Matrix;
            core::vector3df t;
            m.transformVect(t, p);
            sumP += t * w;
            if (normals) {
                // Normals take the matrix's rotation but not its translation.
                m.rotateVect(t, nrm);
                sumN += t * w;
            }
            total += w;
        }
        // The pairs of all vertices lie in one run, so this must advance by the full count,
        // including pairs skipped for zero weight.
        pairs += n;

        // Also covers a vertex with no pairs, and keeps the division below from dividing by zero.
        if (total == 0.f) {
            // No joint moves the vertex: it keeps its source place.
            sumP = p;
            sumN = nrm;
        } else if (total != 1.f) {
            // Rescales weights that do not add up to 1. Weights 0.5 and 0.25 on places x = 2 and x
            // = 5 sum to 2.25, and dividing by 0.75 gives 3.
            const f32 inv = 1.f / total;
            sumP *= inv;
            sumN *= inv;
        }
        // Stepping by the stride leaves the interleaved normal between two positions untouched.
        storeVector(dstP + static_cast<size_t>(v) * dstPS, sumP);
        if (normals)
            storeVector(dstN + static_cast<size_t>(v) * dstNS, sumN);
    }
}

} // namespace scene
} // namespace vdr
