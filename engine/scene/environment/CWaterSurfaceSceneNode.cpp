/*
 * Animates a mesh as a water surface with two meshes: RestMesh holds the undisturbed shape, and
 * the node displays a copy whose heights are rewritten at each registration while visible.
 * makeCopy sets up the pair, and deserializeAttributes takes it apart and builds it again around
 * the mesh it reads.
 */
#include "CWaterSurfaceSceneNode.h"

#include <algorithm>
#include <cmath>

#include "IAttributes.h"
#include "IMesh.h"
#include "IMeshBuffer.h"
#include "IMeshCache.h"
#include "IMeshManipulator.h"
#include "ISceneManager.h"
#include "vdrTimer.h"

namespace vdr
{
namespace scene
{

CWaterSurfaceSceneNode::CWaterSurfaceSceneNode(f32 waveHeight, f32 waveSpeed, f32 waveLength, IMesh* mesh,
                                               ISceneNode* parent, ISceneManager* mgr, s32 id,
                                               const core::vector3df& position, const core::vector3df& rotation,
                                               const core::vector3df& scale)
    : CMeshSceneNode(mesh, id, position, core::quaternion(rotation), scale), WaveLength(waveLength),
      WaveSpeed(waveSpeed), WaveHeight(waveHeight), RestMesh(nullptr)
{
    if (!parent && mgr)
        parent = mgr->getRootSceneNode();
    if (parent)
        parent->addChild(this);
    else
        SceneManager = mgr;
    // This comes last because it gets the mesh manipulator through the scene manager, which the
    // lines above provide.
    makeCopy();
}

CWaterSurfaceSceneNode::~CWaterSurfaceSceneNode()
{
    if (RestMesh)
        RestMesh->drop();
}

void CWaterSurfaceSceneNode::makeCopy()
{
    IMesh* mesh = getMesh();
    IMeshManipulator* manipulator = SceneManager ? SceneManager->getMeshManipulator() : nullptr;
    // On either early return RestMesh stays null and the node keeps showing the original mesh,
    // which animateWaterSurface then leaves alone.
    if (!mesh || !manipulator)
        return;
    IMesh* copy = manipulator->createMeshCopy(mesh);
    if (!copy)
        return;
    // The grab gives RestMesh its own reference, matched by the drop in the destructor, and comes
    // before setMesh makes the node switch to the copy.
    mesh->grab();
    RestMesh = mesh;
    setMesh(copy);
    copy->drop();
}

void CWaterSurfaceSceneNode::OnRegisterSceneNode()
{
    if (!isVisible())
        return;
    if (SceneManager)
        SceneManager->registerNodeForRendering(this, nullptr, nullptr, ESNRP_AUTOMATIC);
    animateWaterSurface();
    CMeshSceneNode::OnRegisterSceneNode();
}

void CWaterSurfaceSceneNode::animateWaterSurface()
{
    IMesh* copy = getMesh();
    // Speed and wave length are divisors below, so a zero in either leaves the surface as it is.
    if (!copy || !RestMesh || WaveSpeed == 0.0f || WaveLength == 0.0f)
        return;
    // WaveSpeed divides the clock, so a larger value makes slower waves.
    const f32 time = static_cast<f32>(os::Timer::getTime()) / WaveSpeed;

    const u32 buffers = std::min(copy->getMeshBufferCount(), RestMesh->getMeshBufferCount());
    for (u32 b = 0; b < buffers; ++b) {
        IMeshBuffer* target = copy->getMeshBuffer(b);
        const IMeshBuffer* rest = RestMesh->getMeshBuffer(b);
        if (!target || !rest)
            continue;
        const u32 vertices = std::min(target->getVertexCount(), rest->getVertexCount());
        for (u32 j = 0; j < vertices; ++j) {
            const core::vector3df& r = rest->getPosition(j);
            // Heights start from the rest mesh each time, so offsets do not add up over frames,
            // and they stay within twice WaveHeight of it. With WaveHeight 2, time 0 and X = Z =
            // 0, the sine gives 0 and the cosine 1, which lifts the vertex by 2.
            target->getPosition(j).Y =
                r.Y + WaveHeight * std::sin(time + r.X / WaveLength) + WaveHeight * std::cos(time + r.Z / WaveLength);
        }
    }
    // The moved vertices tilt the triangles, so the old normals would light the waves as if the
    // surface were still at rest.
    if (IMeshManipulator* manipulator = SceneManager ? SceneManager->getMeshManipulator() : nullptr)
        manipulator->recalculateNormals(copy, false, false);
}

void CWaterSurfaceSceneNode::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
    out->addFloat("WaveLength", WaveLength);
    out->addFloat("WaveSpeed", WaveSpeed);
    out->addFloat("WaveHeight", WaveHeight);
    CMeshSceneNode::serializeAttributes(out, options);
    // The file name is looked up for the rest mesh, as the displayed copy was created at run time
    // and not loaded from a file.
    IMeshCache* cache = SceneManager ? SceneManager->getMeshCache() : nullptr;
    const c8* name = cache && RestMesh ? cache->getMeshFilename(static_cast<const IMesh*>(RestMesh)) : nullptr;
    out->setAttribute("Mesh", name ? name : "");
}

void CWaterSurfaceSceneNode::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
    WaveLength = in->getAttributeAsFloat("WaveLength");
    WaveSpeed = in->getAttributeAsFloat("WaveSpeed");
    WaveHeight = in->getAttributeAsFloat("WaveHeight");

    // The mesh node reads and may replace the rest mesh, never the copy.
    if (getMesh() && RestMesh) {
        // The node takes the rest mesh back before the extra reference is dropped. Clearing the
        // pointer lets makeCopy start afresh, and leaves the destructor nothing to drop if no new
        // copy is made.
        setMesh(RestMesh);
        RestMesh->drop();
        RestMesh = nullptr;
    }
    CMeshSceneNode::deserializeAttributes(in, options);
    makeCopy();
}

} // namespace scene
} // namespace vdr
