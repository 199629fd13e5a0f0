/*
 * Feeds the vertex emitter with the mesh of the frame an animated node currently shows. The setter
 * stores the node and its mesh as plain pointers and counts buffers; emitt hands emitFrom a
 * callback that looks the frame up.
 */
#include "CParticleAnimatedMeshSceneNodeEmitter.h"

#include "IAnimatedMeshSceneNode.h"

#include <cmath>

namespace vdr
{
namespace scene
{

CParticleAnimatedMeshSceneNodeEmitter::CParticleAnimatedMeshSceneNodeEmitter(
    IAnimatedMeshSceneNode* node, bool useNormalDirection, const core::vector3df& direction,
    f32 normalDirectionModifier, s32 mbNumber, bool everyMeshVertex, u32 minPPS, u32 maxPPS,
    const video::SColor& minStartColor, const video::SColor& maxStartColor, u32 lifeTimeMin, u32 lifeTimeMax,
    s32 maxAngleDegrees)
    : CParticleVertexEmitter(useNormalDirection, direction, normalDirectionModifier, mbNumber, everyMeshVertex, minPPS,
                             maxPPS, minStartColor, maxStartColor, lifeTimeMin, lifeTimeMax, maxAngleDegrees)
{
    setAnimatedMeshSceneNode(node);
}

void CParticleAnimatedMeshSceneNodeEmitter::setAnimatedMeshSceneNode(IAnimatedMeshSceneNode* node)
{
    Node = node;
    // The mesh is taken once, here: when the node gets another mesh, this setter has to be called
    // again.
    AnimatedMesh = node ? node->getMesh() : nullptr;
    const IMesh* frame = AnimatedMesh ? AnimatedMesh->getMesh(0, 255, -1, -1) : nullptr;
    MBCount = frame ? frame->getMeshBufferCount() : 0;
}

s32 CParticleAnimatedMeshSceneNodeEmitter::emitt(u32 now, u32 timeSinceLastCall, SParticle*& outArray)
{
    return emitFrom(now, timeSinceLastCall, outArray, [this]() -> IMesh* {
        if (!Node || !AnimatedMesh)
            return nullptr;
        // Frame 7.9 gives mesh 7; floor also sends -0.5 to -1, where a plain cast would give 0.
        const s32 frame = core::sat_cast<s32>(std::floor(Node->getFrameNr()));
        return AnimatedMesh->getMesh(frame, 255, Node->getStartFrame(), Node->getEndFrame());
    });
}

} // namespace scene
} // namespace vdr
