/*
 * Builds stencil shadow volumes for a mesh on the CPU and hands them to the driver in the shadow
 * pass. updateShadowVolumes merges the mesh's buffers into one vertex and index list, moves each
 * accepted light into the parent's object space and has createShadowVolume fill one triangle list
 * per light. render then draws the first VolumesUsed entries of Volumes under the parent's
 * transformation, so it shows whatever the last update left there. Volume slots and their storage
 * are reused between updates; the counters tell which part is current.
 */
#include "CShadowVolumeSceneNode.h"

#include "IMesh.h"
#include "IMeshBuffer.h"
#include "ISceneManager.h"
#include "IVideoDriver.h"
#include "SLight.h"

namespace vdr
{
namespace scene
{

CShadowVolumeSceneNode::CShadowVolumeSceneNode(const IMesh* shadowMesh, ISceneNode* parent, ISceneManager* mgr, s32 id,
                                               bool zfailmethod, f32 infinity)
    : IShadowVolumeSceneNode(parent, mgr, id), Box(-1.f, -1.f, -1.f, 1.f, 1.f, 1.f), ShadowMesh(shadowMesh),
      IndexCount(0), VertexCount(0), VolumesUsed(0), ExtrusionLength(infinity), ZFailMethod(zfailmethod)
{
    // The node holds its own reference while it points at the mesh; a null mesh is allowed and
    // yields no volumes.
    if (ShadowMesh)
        ShadowMesh->grab();
    // Box stays the fixed cube from -1 to 1 and says nothing about how far the volumes reach, so
    // culling by it could drop a visible shadow.
    setAutomaticCulling(EAC_OFF);
}

CShadowVolumeSceneNode::~CShadowVolumeSceneNode()
{
    if (ShadowMesh)
        ShadowMesh->drop();
}

// The new mesh is grabbed before the old one is dropped, so passing the mesh already set cannot
// destroy it in between. Null takes the mesh away; volumes built earlier stay until the next
// update.
void CShadowVolumeSceneNode::setShadowMesh(const IMesh* mesh)
{
    if (mesh)
        mesh->grab();
    if (ShadowMesh)
        ShadowMesh->drop();
    ShadowMesh = mesh;
}

void CShadowVolumeSceneNode::updateShadowVolumes()
{
    const s32 oldIndexCount = IndexCount;
    const s32 oldVertexCount = VertexCount;
    // Reset before the null check, so that a node without a mesh ends with no volumes and render
    // draws nothing stale.
    VolumesUsed = 0;
    IndexCount = 0;
    VertexCount = 0;
    if (!ShadowMesh)
        return;

    MeshVertices.set_used(0);
    MeshIndices.set_used(0);
    const u32 bufferCount = ShadowMesh->getMeshBufferCount();
    for (u32 b = 0; b < bufferCount; ++b) {
        const IMeshBuffer* buffer = ShadowMesh->getMeshBuffer(b);
        if (!buffer)
            continue;
        // Taken before this buffer's vertices are appended: it shifts the buffer's own indices
        // into the merged list. After a first buffer of 100 vertices, index 7 of the second
        // becomes 107.
        const u32 base = MeshVertices.size();
        const u32 vertexCount = buffer->getVertexCount();
        const u16* indices = buffer->getIndices();
        // Whole triangles whose corners lie inside the buffer only.
        const u32 indexCount = buffer->getIndexCount() / 3 * 3;
        for (u32 i = 0; i < indexCount; i += 3) {
            if (indices[i] >= vertexCount || indices[i + 1] >= vertexCount || indices[i + 2] >= vertexCount)
                continue;
            for (u32 k = 0; k < 3; ++k)
                MeshIndices.push_back(base + indices[i + k]);
        }
        // Vertices of skipped triangles are appended too, because the shifted indices count on the
        // buffer's complete vertex list.
        for (u32 j = 0; j < vertexCount; ++j)
            MeshVertices.push_back(buffer->getPosition(j));
    }
    IndexCount = static_cast<s32>(MeshIndices.size());
    VertexCount = static_cast<s32>(MeshVertices.size());

    if (VertexCount != oldVertexCount && IndexCount != oldIndexCount && ZFailMethod)
        calculateAdjacency();

    if (!SceneManager || !Parent)
        return;
    video::IVideoDriver* driver = SceneManager->getVideoDriver();
    if (!driver)
        return;

    // Lights are given in world space while the merged vertices are in object space; bringing the
    // light over once is cheaper than transforming the whole mesh.
    core::matrix4 toObject = Parent->getAbsoluteTransformation();
    if (!toObject.hasIdentityFlag()) {
        core::matrix4 inverse(core::matrix4::EM4CONST_NOTHING);
        if (toObject.getInverse(inverse))
            toObject = inverse;
    }
    const core::vector3df parentPosition = Parent->getAbsolutePosition();

    const u32 lights = driver->getDynamicLightCount();
    for (u32 i = 0; i < lights; ++i) {
        const video::SLight* light = driver->getDynamicLight(i);
        if (!light || !light->CastShadows)
            continue;
        // Compares squares to save a root: a light is left out beyond twice its radius, so with
        // radius 10 the limit is 400, a distance of 20. Both positions are still in world space
        // here.
        if (light->Position.getDistanceFromSQ(parentPosition) > 4.0f * light->Radius * light->Radius)
            continue;
        core::vector3df position = light->Position;
        toObject.transformVect(position);
        createShadowVolume(position);
    }
}

void CShadowVolumeSceneNode::appendTriangle(SShadowVolume& svp, const core::vector3df& a, const core::vector3df& b,
                                            const core::vector3df& c)
{
    svp.Vertices[svp.Count++] = a;
    svp.Vertices[svp.Count++] = b;
    svp.Vertices[svp.Count++] = c;
}

// Builds the volume of one light, given in object space, in the next free slot: createZPassVolume
// collects the edges and writes the caps, then the loop below appends the sides behind them.
void CShadowVolumeSceneNode::createShadowVolume(const core::vector3df& light)
{
    // Room for every face casting: three side quads of six vertices each,
    // and with caps a front and a back triangle more. Five vertices per index
    // cut the volume of a mesh whose faces all turn to the light (an open
    // mesh, a single triangle) short of its last edges.
    const u32 capacity = static_cast<u32>(IndexCount) * (ZFailMethod ? 8 : 6);
    if (static_cast<u32>(VolumesUsed) >= Volumes.size())
        Volumes.push_back(SShadowVolume());
    SShadowVolume& svp = Volumes[VolumesUsed];
    // The storage grows but does not shrink, so after a larger mesh it may hold old vertices past
    // Count.
    if (svp.Vertices.size() < capacity) {
        svp.Vertices.set_used(capacity);
        for (u32 i = 0; i < capacity; ++i)
            svp.Vertices[i].set(0.f, 0.f, 0.f);
    }
    svp.Count = 0;
    ++VolumesUsed;

    const s32 faceCount = IndexCount / 3;
    // Two indices for three edges of a face, reserved ahead because createZPassVolume writes by
    // index.
    CastingEdges.set_used(static_cast<u32>(faceCount) * 6);
    u32 edgeCount = 0;
    createZPassVolume(faceCount, edgeCount, light, svp, ZFailMethod);

    // One offset serves the whole mesh, running from the light's position through the object's
    // origin. A light at (0, 10, 0) with length 10000 moves far vertices down by 100000.
    const core::vector3df s = light * ExtrusionLength;
    // Count below size - 5 means that six more vertices fit, which is one side quad or one pair of
    // caps.
    const s32 room = static_cast<s32>(svp.Vertices.size()) - 5;
    for (u32 k = 0; k < edgeCount; ++k) {
        if (svp.Vertices.empty() || svp.Count >= room)
            break;
        const core::vector3df& e1 = MeshVertices[CastingEdges[2 * k]];
        const core::vector3df& e2 = MeshVertices[CastingEdges[2 * k + 1]];
        // The two triangles form the quad e1, e2, e2 - s, e1 - s, from the edge to its extruded
        // copy.
        appendTriangle(svp, e1, e2, e1 - s);
        appendTriangle(svp, e2, e2 - s, e1 - s);
    }
}

// Finds the faces that cast and records their edges as index pairs in CastingEdges, raising
// edgeCount by three per face. The light comes by value because it is scaled to the extrusion
// offset here.
void CShadowVolumeSceneNode::createZPassVolume(s32 faceCount, u32& edgeCount, core::vector3df light, SShadowVolume& svp,
                                               bool caps)
{
    light *= ExtrusionLength;
    if (light.equals(core::vector3df(0.f, 0.f, 0.f)))
        light.set(0.0001f, 0.0001f, 0.0001f);

    const s32 room = static_cast<s32>(svp.Vertices.size()) - 5;
    for (s32 i = 0; i < faceCount; ++i) {
        const u32 a = MeshIndices[3 * i];
        const u32 b = MeshIndices[3 * i + 1];
        const u32 c = MeshIndices[3 * i + 2];
        const core::vector3df& p0 = MeshVertices[a];
        const core::vector3df& p1 = MeshVertices[b];
        const core::vector3df& p2 = MeshVertices[c];
        // With corners (0,0,0), (1,0,0), (0,1,0) this normal is (0,0,-1); a light at z = 5 gives a
        // negative product, and the face casts. The negated test also passes over a face whose
        // product is not a number.
        core::vector3df normal = (p2 - p0).crossProduct(p1 - p0);
        normal.normalize();
        if (!(normal.dotProduct(light) <= 0.0f))
            continue;

        CastingEdges[2 * edgeCount] = a;
        CastingEdges[2 * edgeCount + 1] = b;
        ++edgeCount;
        CastingEdges[2 * edgeCount] = b;
        CastingEdges[2 * edgeCount + 1] = c;
        ++edgeCount;
        CastingEdges[2 * edgeCount] = c;
        CastingEdges[2 * edgeCount + 1] = a;
        ++edgeCount;

        if (caps && !svp.Vertices.empty() && svp.Count < room) {
            // The front cap swaps two corners and the extruded one keeps their order, so the two
            // ends of the volume face opposite ways.
            appendTriangle(svp, p0, p2, p1);
            appendTriangle(svp, p0 - light, p1 - light, p2 - light);
        }
    }
}

void CShadowVolumeSceneNode::calculateAdjacency()
{
    FaceNeighbours.set_used(static_cast<u32>(IndexCount));
    for (s32 p = 0; p + 2 < IndexCount; p += 3) {
        for (s32 k = 0; k < 3; ++k) {
            const core::vector3df& e1 = MeshVertices[MeshIndices[p + k]];
            const core::vector3df& e2 = MeshVertices[MeshIndices[p + (k + 1) % 3]];
            u32 neighbour = static_cast<u32>(p);
            for (s32 q = 0; q + 2 < IndexCount; q += 3) {
                if (q == p)
                    continue;
                s32 onE1 = 0;
                s32 onE2 = 0;
                for (s32 c = 0; c < 3; ++c) {
                    const core::vector3df& v = MeshVertices[MeshIndices[q + c]];
                    onE1 += v.getDistanceFromSQ(e1) < 1e-6f;
                    onE2 += v.getDistanceFromSQ(e2) < 1e-6f;
                }
                if (onE1 == 1 && onE2 == 1) {
                    neighbour = static_cast<u32>(q / 3);
                    break;
                }
            }
            FaceNeighbours[p + k] = neighbour;
        }
    }
}

void CShadowVolumeSceneNode::OnRegisterSceneNode()
{
    if (!isVisible() || !SceneManager)
        return;
    SceneManager->registerNodeForRendering(this, nullptr, nullptr, ESNRP_SHADOW);
    ISceneNode::OnRegisterSceneNode();
}

void CShadowVolumeSceneNode::render(void* data)
{
    (void)data;
    if (VolumesUsed == 0 || !SceneManager || !Parent)
        return;
    video::IVideoDriver* driver = SceneManager->getVideoDriver();
    if (!driver)
        return;
    // The volumes are in the parent's object space, hence its transformation and not this node's
    // own.
    driver->setTransform(video::ETS_WORLD, Parent->getAbsoluteTransformation());
    // Count and not the array size limits the drawing, as the storage may be larger than the
    // volume.
    for (s32 i = 0; i < VolumesUsed; ++i)
        driver->drawStencilShadowVolume(Volumes[i].Vertices.const_pointer(), Volumes[i].Count, ZFailMethod);
}

} // namespace scene
} // namespace vdr
