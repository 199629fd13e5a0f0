/*
 * Copies a terrain's triangles into one record per patch and hands them out, optionally limited to
 * the patches whose box meets a given box or line. setTriangleData fills the records and has to
 * run again when the terrain's indices change, since queries read only the copies. The three
 * getTriangles overloads differ only in the test that they pass to collect.
 */
#include "CTerrainTriangleSelector.h"

#include "IDynamicMeshBuffer.h"
#include "ITerrainSceneNode.h"

namespace vdr
{
namespace scene
{

// A virtual call from a constructor stops at this class, so an override of setTriangleData in a
// derived class is not run here.
CTerrainTriangleSelector::CTerrainTriangleSelector(ITerrainSceneNode* node, s32 LOD) : SceneNode(node)
{
    setTriangleData(node, LOD);
}

CTerrainTriangleSelector::~CTerrainTriangleSelector() {}

void CTerrainTriangleSelector::setTriangleData(ITerrainSceneNode* node, s32 LOD)
{
    // The terrain calls this again after every index build: start afresh.
    TrianglePatches.TrianglePatchArray.clear();
    TrianglePatches.NumPatches = 0;
    TrianglePatches.TotalTriangles = 0;
    // A null node leaves the selector empty, with a triangle count of 0, and keeps the earlier
    // node pointer.
    if (!node)
        return;
    SceneNode = node;

    IDynamicMeshBuffer* render = node->getRenderBuffer();
    const u32 vertexCount = render ? render->getVertexCount() : 0;
    const s32 count = render ? node->getPatchesPerSide() : 0;
    if (count <= 0)
        return;

    // Widened before multiplying, so that the square of the side is not computed in 32 bits.
    const u64 patches = static_cast<u64>(count) * static_cast<u64>(count);
    TrianglePatches.NumPatches = static_cast<s32>(patches);
    TrianglePatches.TrianglePatchArray.reallocate(static_cast<u32>(patches));
    TrianglePatches.TrianglePatchArray.set_used(static_cast<u32>(patches));
    for (u32 i = 0; i < patches; ++i) {
        TrianglePatches.TrianglePatchArray[i].Triangles.clear();
        TrianglePatches.TrianglePatchArray[i].NumTriangles = 0;
        TrianglePatches.TrianglePatchArray[i].Box = core::aabbox3df();
    }

    core::array<u32> indices;
    u32 index = 0;
    // z runs fastest, so patch (x, z) sits at x * count + z: with 4 patches per side, (2, 1) is
    // record 9.
    for (s32 x = 0; x < count; ++x)
        for (s32 z = 0; z < count; ++z, ++index) {
            SGeoMipMapTrianglePatch& patch = TrianglePatches.TrianglePatchArray[index];
            patch.Box = node->getBoundingBox(x, z);
            const s32 n = node->getIndicesForPatch(indices, x, z, LOD);
            if (n <= 0)
                continue;
            patch.Triangles.reallocate(static_cast<u32>(n) / 3);
            // Stops before an incomplete triple: with n = 7 the triangles start at 0 and 3, and
            // the last index is ignored.
            for (s32 k = 0; k + 2 < n; k += 3) {
                const u32 a = indices[static_cast<u32>(k)], b = indices[static_cast<u32>(k + 1)],
                          c = indices[static_cast<u32>(k + 2)];
                // An index past the vertex buffer drops its whole triangle. NumTriangles counts
                // only what was stored, so it can be less than n / 3 and still match the array.
                if (a >= vertexCount || b >= vertexCount || c >= vertexCount)
                    continue;
                patch.Triangles.push_back(
                    core::triangle3df(render->getPosition(a), render->getPosition(b), render->getPosition(c)));
                ++patch.NumTriangles;
            }
            TrianglePatches.TotalTriangles += patch.NumTriangles;
        }
}

s32 CTerrainTriangleSelector::getTriangleCount() const
{
    return TrianglePatches.TotalTriangles;
}

template <class ACCEPT>
void CTerrainTriangleSelector::collect(core::triangle3df* triangles, s32 arraySize, s32& outTriangleCount,
                                       const core::matrix4* transform, ACCEPT accept) const
{
    // An array as large as getTriangleCount() has room for every patch.
    const s32 limit = arraySize < TrianglePatches.TotalTriangles ? arraySize : TrianglePatches.TotalTriangles;
    core::matrix4 mat;
    if (transform)
        mat = *transform;

    s32 written = 0;
    for (u32 i = 0; i < TrianglePatches.TrianglePatchArray.size(); ++i) {
        const SGeoMipMapTrianglePatch& patch = TrianglePatches.TrianglePatchArray[i];
        // With room for 100 and patches of 60, 50 and 30, the first is written, the second would
        // reach 110 and is passed over, and the third brings the total to 90. The box is tested
        // before the transform is applied, so query boxes and lines must be in the terrain's
        // vertex space, whatever space the output is in.
        if (patch.NumTriangles <= 0 || written + patch.NumTriangles > limit || !accept(patch.Box))
            continue;
        for (s32 j = 0; j < patch.NumTriangles; ++j) {
            const core::triangle3df& t = patch.Triangles[static_cast<u32>(j)];
            core::triangle3df& out = triangles[written++];
            mat.transformVect(out.pointA, t.pointA);
            mat.transformVect(out.pointB, t.pointB);
            mat.transformVect(out.pointC, t.pointC);
        }
    }
    outTriangleCount = written;
}

void CTerrainTriangleSelector::getTriangles(core::triangle3df* triangles, s32 arraySize, s32& outTriangleCount,
                                            const core::matrix4* transform) const
{
    collect(triangles, arraySize, outTriangleCount, transform, [](const core::aabbox3df&) { return true; });
}

void CTerrainTriangleSelector::getTriangles(core::triangle3df* triangles, s32 arraySize, s32& outTriangleCount,
                                            const core::aabbox3df& box, const core::matrix4* transform) const
{
    collect(triangles, arraySize, outTriangleCount, transform,
            [&box](const core::aabbox3df& patchBox) { return patchBox.intersectsWithBox(box); });
}

void CTerrainTriangleSelector::getTriangles(core::triangle3df* triangles, s32 arraySize, s32& outTriangleCount,
                                            const core::line3df& line, const core::matrix4* transform) const
{
    collect(triangles, arraySize, outTriangleCount, transform,
            [&line](const core::aabbox3df& patchBox) { return patchBox.intersectsWithLine(line); });
}

} // namespace scene
} // namespace vdr
