// The terrain's level of detail: per-patch levels from the camera, stitched
// index lists and drawing.

#include <algorithm>
#include <cmath>
#include <cstring>

#include "CTerrainSceneNode.h"
#include "ICameraSceneNode.h"
#include "ISceneManager.h"
#include "IVideoDriver.h"
#include "SViewFrustum.h"
#include "collision/CTerrainTriangleSelector.h"
#include "vdrMath.h"

namespace vdr
{
namespace scene
{

namespace
{

//! The offset snapped down onto the spacing of a coarser neighbour.
u32 snapToNeighbour(u32 offset, s32 myLOD, const CTerrainSceneNode::STerrainPatch* neighbour)
{
    // A missing, equal or finer neighbour leaves the offset alone. A culled neighbour has level
    // -1, so it counts as not coarser too.
    if (!neighbour || neighbour->CurrentLOD <= myLOD)
        return offset;
    // The shift is capped at 31 because shifting a 32-bit value by more is undefined. For a
    // neighbour at level 2 the spacing is 4, so offset 6 becomes 4 and offset 8 stays 8.
    const u32 s = 1u << std::min(neighbour->CurrentLOD, 31);
    return offset - offset % s;
}

//! Writes the six indices of each quad in rows of a patch with no edge to
//! stitch, whose quads lie s apart and whose lower corners lie down further
//! than their upper ones. Two quads are twelve indices: three words of four
//! offsets from the first upper corner, built at once.
struct GridQuadWriter
{
    typedef u32 four_words __attribute__((vector_size(16)));

    GridQuadWriter(u32 step, u32 downward) : s(step), down(downward)
    {
        // With s = 1 and down = 17 the three words spell 17, 0, 18, 18, 0, 1 for the first quad
        // and 18, 1, 19, 19, 1, 2 for the second. This must stay the corner order that
        // forEachPatchIndex emits on its stitched path.
        first = four_words{down, 0, down + s, down + s};
        second = four_words{0, s, s + down, s};
        third = four_words{down + 2 * s, down + 2 * s, s, 2 * s};
    }

    //! count quads from the one whose upper corner is grid index a; returns
    //! the end.
    template <class INDEX_TYPE>
    INDEX_TYPE* row(INDEX_TYPE* o, u32 a, u32 count) const
    {
        // Adding the scalar a shifts all four lanes at once, so the constant offsets serve every
        // pair of quads. The index a moves on by two quads, the output by twelve indices.
        for (; count >= 2; count -= 2, a += 2 * s, o += 12) {
            const four_words w0 = first + a, w1 = second + a, w2 = third + a;
            // 32-bit indices have the same width as the lanes and can be copied whole; memcpy also
            // asks no 16-byte alignment of the output. Narrower indices have to be converted lane
            // by lane.
            if constexpr (sizeof(INDEX_TYPE) == sizeof(u32)) {
                std::memcpy(o, &w0, 16);
                std::memcpy(o + 4, &w1, 16);
                std::memcpy(o + 8, &w2, 16);
            } else {
                for (u32 k = 0; k < 4; ++k) {
                    o[k] = static_cast<INDEX_TYPE>(w0[k]);
                    o[4 + k] = static_cast<INDEX_TYPE>(w1[k]);
                    o[8 + k] = static_cast<INDEX_TYPE>(w2[k]);
                }
            }
        }
        // An odd count leaves one quad over, for instance at a level where the whole patch is a
        // single quad.
        if (count) {
            o[0] = static_cast<INDEX_TYPE>(a + down);
            o[1] = static_cast<INDEX_TYPE>(a);
            o[2] = o[3] = static_cast<INDEX_TYPE>(a + down + s);
            o[4] = static_cast<INDEX_TYPE>(a);
            o[5] = static_cast<INDEX_TYPE>(a + s);
            o += 6;
        }
        return o;
    }

    u32 s, down;
    four_words first, second, third;
};

} // namespace

void CTerrainSceneNode::OnRegisterSceneNode()
{
    if (!isVisible() || !SceneManager || !SceneManager->getActiveCamera())
        return;
    // The levels must be settled before the index list is built, since both the choice of patches
    // and the stitching read CurrentLOD. The index list is rebuilt on each pass through here, even
    // when no level changed.
    preRenderLODCalculations();
    preRenderIndicesCalculations();
    ISceneNode::OnRegisterSceneNode();
    // Cleared only after a full pass, so a recalculation forced while the node is hidden or has no
    // camera stays pending.
    ForceLODRecalculation = false;
}

void CTerrainSceneNode::preRenderLODCalculations()
{
    if (Mesh.getMeshBufferCount() == 0)
        return;
    // Registration comes before the movement test below, otherwise a resting camera would make the
    // terrain disappear. The pointer value 1 is just a non-null mark: render() draws nothing when
    // its data is null.
    SceneManager->registerNodeForRendering(this, &Mesh.getMeshBuffer(0)->getMaterial(),
                                           reinterpret_cast<void*>(static_cast<uintptr_t>(1)), ESNRP_AUTOMATIC);
    ICameraSceneNode* camera = SceneManager->getActiveCamera();
    const core::vector3df p = camera->getAbsolutePosition();
    const core::vector3df d = camera->getTarget() - p;
    const f32 fov = camera->getFOV();
    const f64 toDeg = core::RADTODEG64;
    // Yaw is 0 when looking along +Z and 90 along +X.
    const f32 yaw =
        core::wrapDegrees(static_cast<f32>(std::atan2(static_cast<f64>(d.X), static_cast<f64>(d.Z)) * toDeg));
    const f32 flat = d.X * d.X + d.Z * d.Z;
    // The angle is measured from the +Y axis and shifted by 90, so a level gaze gives pitch 0 and
    // looking straight down gives 90.
    const f32 pitch = core::wrapDegrees(
        static_cast<f32>(std::atan2(std::sqrt(static_cast<f64>(flat)), static_cast<f64>(d.Y)) * toDeg - 90.0));

    // The levels are kept only if every difference lies strictly below its threshold. A threshold
    // of 0 therefore recalculates on every pass, because no absolute difference is less than 0.
    if (!ForceLODRecalculation && std::fabs(pitch - LastCameraAngles.X) < CameraRotationDelta &&
        std::fabs(yaw - LastCameraAngles.Y) < CameraRotationDelta &&
        std::fabs(p.X - LastCameraPosition.X) < CameraMovementDelta &&
        std::fabs(p.Y - LastCameraPosition.Y) < CameraMovementDelta &&
        std::fabs(p.Z - LastCameraPosition.Z) < CameraMovementDelta && std::fabs(fov - LastCameraFOV) < CameraFOVDelta)
        return;

    // The reference values change only when the levels are recalculated. Slow camera drift thus
    // adds up over several frames until it reaches a threshold, instead of being forgotten each
    // frame.
    LastCameraPosition = p;
    LastCameraFOV = fov;
    LastCameraAngles.set(pitch, yaw, 0.f);

    // Patches are tested against the box around the frustum, not its planes. The test is cheap and
    // may keep some patches that lie outside the actual view.
    const core::aabbox3df& view = camera->getViewFrustum()->boundingBox;
    for (STerrainPatch& patch : TerrainData.Patches) {
        const core::aabbox3df& b = patch.BoundingBox;
        const bool inView = view.MinEdge.X <= b.MaxEdge.X && view.MinEdge.Y <= b.MaxEdge.Y &&
                            view.MinEdge.Z <= b.MaxEdge.Z && view.MaxEdge.X >= b.MinEdge.X &&
                            view.MaxEdge.Y >= b.MinEdge.Y && view.MaxEdge.Z >= b.MinEdge.Z;
        if (!inView) {
            // Level -1 marks the patch as not drawn: the index pass skips it and its neighbours do
            // not stitch to it.
            patch.CurrentLOD = -1;
            continue;
        }
        if (TerrainData.LODCount <= 0)
            continue;
        const f32 dy = p.Y - patch.Center.Y, dx = p.X - patch.Center.X, dz = p.Z - patch.Center.Z;
        const f64 dist = static_cast<f64>(dy * dy + dx * dx + dz * dz);
        s32 level = 0;
        // The search runs from the coarsest level down and takes the first threshold that is
        // reached, so thresholds should grow with the level. With squared thresholds 0, 100 and
        // 400, a squared distance of 150 fails 400, reaches 100 and gives level 1. If none is
        // reached, level 0 remains.
        for (s32 l = TerrainData.LODCount - 1; l >= 0; --l)
            if (dist >= TerrainData.LODDistanceSquared[static_cast<u32>(l)]) {
                level = l;
                break;
            }
        patch.CurrentLOD = level;
    }
}

// Here v counts grid rows and u counts columns within the patch. The patch's own CurrentLOD, not a
// level passed in, decides which neighbours are coarser.
u32 CTerrainSceneNode::getIndex(s32 patchRow, s32 patchColumn, s32 patchIndex, u32 u, u32 v) const
{
    const STerrainPatch& patch = TerrainData.Patches[static_cast<size_t>(patchIndex)];
    const u32 q = static_cast<u32>(TerrainData.PatchQuads);
    const s32 level = patch.CurrentLOD;
    // On the first and last row only u may slide, so the vertex stays on the shared edge. At level
    // 0 beside a level 1 neighbour, u = 3 becomes 2, a vertex the neighbour also uses, which
    // closes the crack between them.
    if (v == 0 && patch.PrevRow && patch.PrevRow->CurrentLOD > level)
        u = snapToNeighbour(u, level, patch.PrevRow);
    else if (v == q)
        u = snapToNeighbour(u, level, patch.NextRow);
    if (u == 0 && patch.PrevColumn && patch.PrevColumn->CurrentLOD > level)
        v = snapToNeighbour(v, level, patch.PrevColumn);
    else if (u == q)
        v = snapToNeighbour(v, level, patch.NextColumn);
    const u32 size = static_cast<u32>(TerrainData.PatchSize);
    // When the step does not divide the patch, u + s or v + s can run past its end; it is pulled
    // back to the last vertex. With 16 quads and a step of 32, offset 32 becomes 16.
    if (u >= size)
        u = q;
    if (v >= size)
        v = q;
    // Patches advance by PatchQuads, not PatchSize, so adjacent patches share their border
    // vertices. With a grid of 33 and 16 quads, patch row 1, column 1, v = 1, u = 2 gives (16 + 1)
    // * 33 + 16 + 2 = 579.
    return (static_cast<u32>(patchRow) * q + v) * static_cast<u32>(TerrainData.GridSize) +
           static_cast<u32>(patchColumn) * q + u;
}

bool CTerrainSceneNode::isUnstitched(s32 patchX, s32 patchZ, s32 LOD) const
{
    const STerrainPatch& patch = TerrainData.Patches[static_cast<size_t>(patchX * TerrainData.PatchesPerSide + patchZ)];
    const u32 s = 1u << std::min(LOD, 31);
    const auto coarser = [LOD](const STerrainPatch* n) { return n && n->CurrentLOD > LOD; };
    // The level must equal CurrentLOD because getIndex stitches by CurrentLOD. The step must
    // divide the patch because the direct writer does no clamping. A false result only selects the
    // vertex-by-vertex path.
    return static_cast<u32>(TerrainData.PatchQuads) % s == 0 && patch.CurrentLOD == LOD && !coarser(patch.PrevRow) &&
           !coarser(patch.NextRow) && !coarser(patch.PrevColumn) && !coarser(patch.NextColumn);
}

template <class INDEX_TYPE>
INDEX_TYPE* CTerrainSceneNode::writeUnstitchedPatch(INDEX_TYPE* out, s32 patchX, s32 patchZ, s32 LOD) const
{
    // Call this only after isUnstitched has returned true, as nothing is checked again here. With
    // 16 quads at level 2 the step is 4, giving 4 rows of 4 quads, or 96 indices.
    const u32 q = static_cast<u32>(TerrainData.PatchQuads);
    const u32 s = 1u << std::min(LOD, 31);
    const u32 size = static_cast<u32>(TerrainData.GridSize);
    const u32 base = static_cast<u32>(patchX) * q * size + static_cast<u32>(patchZ) * q;
    const GridQuadWriter writer(s, s * size);
    for (u32 v = 0; v < q; v += s)
        out = writer.row(out, base + v * size, q / s);
    return out;
}

template <class EMIT>
void CTerrainSceneNode::forEachPatchIndex(s32 patchX, s32 patchZ, s32 LOD, EMIT emit) const
{
    const s32 index = patchX * TerrainData.PatchesPerSide + patchZ;
    const u32 q = static_cast<u32>(TerrainData.PatchQuads);
    const u32 s = 1u << std::min(LOD, 31);
    if (isUnstitched(patchX, patchZ, LOD)) {
        // No edge to stitch: the corners follow from the grid directly, a
        // row's quads a batch at a time.
        const u32 size = static_cast<u32>(TerrainData.GridSize);
        const u32 base = static_cast<u32>(patchX) * q * size + static_cast<u32>(patchZ) * q;
        const GridQuadWriter writer(s, s * size);
        // The batch size bounds the stack buffer whatever the patch size. A row of 128 quads at
        // level 0 goes out in two batches of 64.
        const u32 BATCH = 64;
        u32 batch[6 * BATCH];
        for (u32 v = 0; v < q; v += s)
            for (u32 u = 0; u < q; u += BATCH * s) {
                const u32* end = writer.row(batch, base + v * size + u, std::min(BATCH, (q - u) / s));
                for (const u32* i = batch; i != end; ++i)
                    emit(*i);
            }
        return;
    }
    // Both triangles share the diagonal from a to d. Where stitching merges two corners, a
    // triangle collapses to zero area but is still emitted, so the count stays at six indices per
    // quad.
    for (u32 v = 0; v < q; v += s)
        for (u32 u = 0; u < q; u += s) {
            const u32 a = getIndex(patchX, patchZ, index, u, v);
            const u32 b = getIndex(patchX, patchZ, index, u + s, v);
            const u32 c = getIndex(patchX, patchZ, index, u, v + s);
            const u32 d = getIndex(patchX, patchZ, index, u + s, v + s);
            emit(c);
            emit(a);
            emit(d);
            emit(d);
            emit(a);
            emit(b);
        }
}

template <class INDEX_TYPE>
void CTerrainSceneNode::preRenderIndicesCalculationsDirect(INDEX_TYPE* indices)
{
    // The indices are written without a bounds check, so the buffer must have room for all patches
    // at their current levels.
    RenderIndexCount = 0;
    INDEX_TYPE* out = indices;
    const s32 p = TerrainData.PatchesPerSide;
    for (s32 r = 0; r < p; ++r)
        for (s32 c = 0; c < p; ++c) {
            const s32 level = TerrainData.Patches[static_cast<size_t>(r) * p + c].CurrentLOD;
            // A local cursor per patch, so that index stores cannot alias it.
            INDEX_TYPE* cursor = out;
            if (level >= 0 && isUnstitched(r, c, level))
                cursor = writeUnstitchedPatch(cursor, r, c, level);
            else if (level >= 0)
                forEachPatchIndex(r, c, level, [&cursor](u32 i) { *cursor++ = static_cast<INDEX_TYPE>(i); });
            out = cursor;
        }
    RenderIndexCount = static_cast<s32>(out - indices);
}

void CTerrainSceneNode::preRenderIndicesCalculations()
{
    IIndexBuffer& ib = RenderBuffer->getIndexBuffer();
    if (ib.getType() == video::EIT_32BIT)
        preRenderIndicesCalculationsDirect(static_cast<u32*>(ib.pointer()));
    else
        preRenderIndicesCalculationsDirect(static_cast<u16*>(ib.pointer()));
    // The buffer was written through a raw pointer, so the change has to be announced for any
    // hardware copy to be refreshed.
    RenderBuffer->setDirty(EBT_INDEX);
    if (DynamicSelectorUpdate && TriangleSelector)
        refreshTriangleSelector();
}

void CTerrainSceneNode::refreshTriangleSelector()
{
    // Only a terrain selector can follow the levels; any other kind of
    // selector set on the node keeps its own triangles.
    if (CTerrainTriangleSelector* selector = dynamic_cast<CTerrainTriangleSelector*>(TriangleSelector))
        selector->setTriangleData(this, -1);
}

void CTerrainSceneNode::render(void* data)
{
    if (!isVisible() || !SceneManager || !SceneManager->getActiveCamera() || Mesh.getMeshBufferCount() == 0)
        return;
    video::IVideoDriver* driver = SceneManager->getVideoDriver();
    // The vertices already carry the node's position, rotation and scale; a world matrix would
    // apply them a second time.
    driver->setTransform(video::ETS_WORLD, core::IdentityMatrix);
    if (!data)
        return;
    driver->setMaterial(Mesh.getMeshBuffer(0)->getMaterial());
    IIndexBuffer& ib = RenderBuffer->getIndexBuffer();
    // The buffer is sized for more than the visible patches may need. Its used size is cut to the
    // indices just written so that the draw ignores stale ones behind them, then set back to the
    // full allocation.
    const u32 allocated = ib.allocated_size();
    ib.set_used(static_cast<u32>(RenderIndexCount));
    driver->drawMeshBuffer(RenderBuffer);
    ib.set_used(allocated);
}

// Returns the number of indices written, -1 for a patch or level out of range, or -2 if the patch
// is currently culled. An LOD of -1 asks for the patch as it stands, stitching included.
s32 CTerrainSceneNode::getIndicesForPatch(core::array<u32>& indices, s32 patchX, s32 patchZ, s32 LOD)
{
    const s32 p = TerrainData.PatchesPerSide;
    if (patchX < 0 || patchX >= p || patchZ < 0 || patchZ >= p || LOD < -1 || LOD >= TerrainData.LODCount)
        return -1;
    core::array<s32> saved;
    // Giving all patches the requested level means no neighbour is coarser, so the result has no
    // stitched edges. The real levels are restored before returning.
    if (LOD != -1) {
        getCurrentLODOfPatches(saved);
        setCurrentLODOfPatches(LOD);
    }
    const s32 level = TerrainData.Patches[static_cast<size_t>(patchX) * p + patchZ].CurrentLOD;
    s32 n = -2;
    if (level >= 0) {
        const u32 size = static_cast<u32>(TerrainData.PatchSize);
        // This is an upper bound, and the array keeps that length; only the first n entries are
        // valid. For a PatchSize of 17 with 16 quads a side, 1734 slots are set up and level 0
        // fills 1536.
        indices.set_used(size * size * 6);
        n = 0;
        forEachPatchIndex(patchX, patchZ, level, [&](u32 i) { indices[static_cast<u32>(n++)] = i; });
    }
    if (LOD != -1)
        setCurrentLODOfPatches(saved);
    return n;
}

void CTerrainSceneNode::getMeshBufferForLOD(IDynamicMeshBuffer& mb, s32 LOD) const
{
    if (Mesh.getMeshBufferCount() == 0)
        return;
    // The upper limit is applied first: with a LODCount of 0 it yields -1, which the second test
    // then lifts to 0.
    if (LOD > TerrainData.LODCount - 1)
        LOD = TerrainData.LODCount - 1;
    if (LOD < 0)
        LOD = 0;
    const IMeshBuffer* grid = Mesh.getMeshBuffer(0);
    const video::S3DVertex2TCoords* v = static_cast<const video::S3DVertex2TCoords*>(grid->getVertices());
    IVertexBuffer& vb = mb.getVertexBuffer();
    vb.reallocate(grid->getVertexCount());
    for (u32 i = 0; i < grid->getVertexCount(); ++i)
        vb.push_back(v[i]);
    // The indices count from the start of the grid, so they fit only if the copied vertices begin
    // at index 0 of mb.
    IIndexBuffer& ib = mb.getIndexBuffer();
    ib.setType(RenderBuffer->getIndexType());
    const s32 p = TerrainData.PatchesPerSide;
    for (s32 r = 0; r < p; ++r)
        for (s32 c = 0; c < p; ++c)
            forEachPatchIndex(r, c, LOD, [&](u32 i) { ib.push_back(i); });
}

s32 CTerrainSceneNode::getCurrentLODOfPatches(core::array<s32>& LODs) const
{
    // Levels come out row after row, the order in which setCurrentLODOfPatches takes them back.
    LODs.clear();
    for (const STerrainPatch& patch : TerrainData.Patches)
        LODs.push_back(patch.CurrentLOD);
    return static_cast<s32>(TerrainData.Patches.size());
}

void CTerrainSceneNode::setLODOfPatch(s32 patchX, s32 patchZ, s32 LOD)
{
    // The indices are not range-checked. The level lasts until the next recalculation in
    // preRenderLODCalculations overwrites it.
    TerrainData.Patches[static_cast<size_t>(patchX) * TerrainData.PatchesPerSide + patchZ].CurrentLOD = LOD;
}

void CTerrainSceneNode::setCurrentLODOfPatches(s32 LOD)
{
    for (STerrainPatch& patch : TerrainData.Patches)
        patch.CurrentLOD = LOD;
}

void CTerrainSceneNode::setCurrentLODOfPatches(const core::array<s32>& LODs)
{
    // The array must hold at least one entry per patch; its length is not checked.
    for (size_t i = 0; i < TerrainData.Patches.size(); ++i)
        TerrainData.Patches[i].CurrentLOD = LODs[static_cast<u32>(i)];
}

bool CTerrainSceneNode::overrideLODDistance(s32 LOD, f64 newDistance)
{
    LODDistanceOverridden = true;
    if (LOD < 0 || LOD >= TerrainData.LODCount || static_cast<u32>(LOD) >= TerrainData.LODDistanceSquared.size())
        return false;
    // Stored squared because it is compared with squared distances, which saves a root per patch:
    // 50 is kept as 2500.
    TerrainData.LODDistanceSquared[static_cast<u32>(LOD)] = newDistance * newDistance;
    return true;
}

} // namespace scene
} // namespace vdr
