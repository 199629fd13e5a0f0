/*
 * Edits meshes in place, counts their triangles and wraps a mesh as an animated one. Most
 * operations come as a pair: the mesh overload walks the buffers and calls the buffer overload,
 * which reaches the vertices through withVertices or withAccessors whatever their type. Operations
 * that move vertices rebuild each buffer's box first and then the mesh's box from those. The
 * editing methods ignore a null mesh or buffer.
 */
#include "CMeshManipulator.h"

#include "IMesh.h"
#include "MeshManipulatorSupport.h"
#include "SAnimatedMesh.h"

namespace vdr
{
namespace scene
{

using namespace manip;

namespace
{

//! The mesh's box: the first buffer's grown by the others', or the unit box
//! around the origin without buffers.
void unionOfBufferBoxes(IMesh* mesh)
{
    const u32 count = mesh->getMeshBufferCount();
    if (count == 0) {
        mesh->setBoundingBox(core::aabbox3df(-1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f));
        return;
    }
    core::aabbox3df box = mesh->getMeshBuffer(0)->getBoundingBox();
    for (u32 b = 1; b < count; ++b)
        box.addInternalBox(mesh->getMeshBuffer(b)->getBoundingBox());
    mesh->setBoundingBox(box);
}

} // namespace

void CMeshManipulator::flipSurfaces(IMesh* mesh) const
{
    if (!mesh)
        return;
    for (u32 b = 0; b < mesh->getMeshBufferCount(); ++b) {
        IMeshBuffer* buffer = mesh->getMeshBuffer(b);
        const u32 count = completeIndexCount(buffer);
        u16* idx = buffer->getIndices();
        // Swapping the last two corners reverses the winding: (0, 1, 2) becomes (0, 2, 1). The
        // first corner stays, and normals are not touched.
        for (u32 i = 0; i < count; i += 3) {
            const u16 t = idx[i + 1];
            idx[i + 1] = idx[i + 2];
            idx[i + 2] = t;
        }
    }
}

void CMeshManipulator::setVertexColorAlpha(IMesh* mesh, s32 alpha) const
{
    if (!mesh)
        return;
    // Only the low eight bits count, so 256 gives 0 and -1 gives 255. With alpha 255 the color
    // 0x80112233 becomes 0xFF112233.
    const u32 a = static_cast<u32>(alpha) & 0xFFu;
    for (u32 b = 0; b < mesh->getMeshBufferCount(); ++b) {
        IMeshBuffer* buffer = mesh->getMeshBuffer(b);
        const u32 count = buffer->getVertexCount();
        withVertices(buffer, [&](auto* v) {
            for (u32 i = 0; i < count; ++i)
                v[i].Color.color = (v[i].Color.color & 0x00FFFFFFu) | (a << 24);
        });
    }
}

void CMeshManipulator::setVertexColors(IMesh* mesh, video::SColor color) const
{
    if (!mesh)
        return;
    for (u32 b = 0; b < mesh->getMeshBufferCount(); ++b) {
        IMeshBuffer* buffer = mesh->getMeshBuffer(b);
        const u32 count = buffer->getVertexCount();
        withVertices(buffer, [&](auto* v) {
            for (u32 i = 0; i < count; ++i)
                v[i].Color = color;
        });
    }
}

void CMeshManipulator::scale(IMeshBuffer* buffer, const core::vector3df& factor) const
{
    if (!buffer)
        return;
    const u32 count = buffer->getVertexCount();
    // There is no first point to start a box from, so an empty buffer gets the same unit box as a
    // mesh without buffers.
    if (count == 0) {
        buffer->setBoundingBox(core::aabbox3df(-1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f));
        return;
    }
    // The box is rebuilt from the scaled points instead of being scaled itself, so a negative
    // factor cannot swap its minimum and maximum. The first point resets it, which keeps the box's
    // initial extent out of the result.
    withAccessors(buffer, [&](auto position, auto, auto) {
        core::aabbox3df box;
        for (u32 i = 0; i < count; ++i) {
            core::vector3df& p = position(i);
            p *= factor;
            if (i == 0)
                box.reset(p);
            else
                box.addInternalPoint(p);
        }
        buffer->setBoundingBox(box);
    });
}

void CMeshManipulator::scale(IMesh* mesh, const core::vector3df& factor) const
{
    if (!mesh)
        return;
    for (u32 b = 0; b < mesh->getMeshBufferCount(); ++b)
        scale(mesh->getMeshBuffer(b), factor);
    // Must follow the loop, since it reads the boxes that the buffer overload has just stored.
    unionOfBufferBoxes(mesh);
}

void CMeshManipulator::scaleTCoords(IMeshBuffer* buffer, const core::vector2df& factor, u32 level) const
{
    if (!buffer)
        return;
    const u32 count = buffer->getVertexCount();
    // Level 1 is the first coordinate set, which is reached in any vertex type through the
    // accessor. Every other level means the second set.
    if (level == 1) {
        withAccessors(buffer, [&](auto, auto, auto tcoords) {
            for (u32 i = 0; i < count; ++i)
                tcoords(i) *= factor;
        });
        return;
    }
    // Only this vertex type has TCoords2; for the others the call changes nothing. The test also
    // makes the cast below valid.
    if (buffer->getVertexType() != video::EVT_2TCOORDS)
        return;
    video::S3DVertex2TCoords* v = static_cast<video::S3DVertex2TCoords*>(buffer->getVertices());
    for (u32 i = 0; i < count; ++i)
        v[i].TCoords2 *= factor;
}

void CMeshManipulator::scaleTCoords(IMesh* mesh, const core::vector2df& factor, u32 level) const
{
    if (!mesh)
        return;
    for (u32 b = 0; b < mesh->getMeshBufferCount(); ++b)
        scaleTCoords(mesh->getMeshBuffer(b), factor, level);
}

void CMeshManipulator::transform(IMeshBuffer* buffer, const core::matrix4& m) const
{
    if (!buffer)
        return;
    const u32 count = buffer->getVertexCount();
    if (count == 0)
        return;
    // Points are row vectors: elements 12 to 14 hold the translation. A matrix that only moves by
    // (5, 0, 0) takes (1, 2, 3) to (6, 2, 3).
    const f32* M = m.pointer();
    withAccessors(buffer, [&](auto position, auto normal, auto) {
        core::aabbox3df box;
        for (u32 i = 0; i < count; ++i) {
            // The products are always formed: the identity flag is not trusted.
            core::vector3df& p = position(i);
            // Copies are needed because p is overwritten one component at a time while the later
            // lines still use the old values.
            const f32 x = p.X, y = p.Y, z = p.Z;
            p.X = x * M[0] + y * M[4] + z * M[8] + M[12];
            p.Y = x * M[1] + y * M[5] + z * M[9] + M[13];
            p.Z = x * M[2] + y * M[6] + z * M[10] + M[14];

            // Directions take no translation, so elements 12 to 14 are left out. Scaling in the
            // matrix changes the length, hence the normalize.
            core::vector3df& n = normal(i);
            const f32 nx = n.X, ny = n.Y, nz = n.Z;
            n.X = nx * M[0] + ny * M[4] + nz * M[8];
            n.Y = nx * M[1] + ny * M[5] + nz * M[9];
            n.Z = nx * M[2] + ny * M[6] + nz * M[10];
            n.normalize();

            if (i == 0)
                box.reset(p);
            else
                box.addInternalPoint(p);
        }
        buffer->setBoundingBox(box);
    });
}

void CMeshManipulator::transform(IMesh* mesh, const core::matrix4& m) const
{
    if (!mesh)
        return;
    for (u32 b = 0; b < mesh->getMeshBufferCount(); ++b)
        transform(mesh->getMeshBuffer(b), m);
    unionOfBufferBoxes(mesh);
}

void CMeshManipulator::makePlanarTextureMapping(IMesh* mesh, f32 resolution) const
{
    if (!mesh)
        return;
    for (u32 b = 0; b < mesh->getMeshBufferCount(); ++b) {
        IMeshBuffer* buffer = mesh->getMeshBuffer(b);
        const u32 count = completeIndexCount(buffer);
        const u32 vertexCount = buffer->getVertexCount();
        const u16* idx = buffer->getIndices();
        withAccessors(buffer, [&](auto position, auto, auto tcoords) {
            for (u32 i = 0; i < count; i += 3) {
                // A triangle with an index outside the vertices is skipped whole, before any
                // position is read through it.
                if (!triangleInRange(idx, i, vertexCount))
                    continue;
                const core::vector3df n = faceNormal(position(idx[i]), position(idx[i + 1]), position(idx[i + 2]));
                // The texture is projected along the axis where the normal is largest. For a
                // normal of (0.2, 0.9, 0.3) that is Y, so with resolution 0.001 the point (100, 5,
                // 40) gets (0.1, 0.04). Ties for the largest fall to the last branch, which uses X
                // and Y. A vertex shared by several triangles keeps the coordinates of the last
                // one.
                const f32 ax = n.X < 0 ? -n.X : n.X;
                const f32 ay = n.Y < 0 ? -n.Y : n.Y;
                const f32 az = n.Z < 0 ? -n.Z : n.Z;
                for (u32 o = 0; o < 3; ++o) {
                    const core::vector3df& p = position(idx[i + o]);
                    core::vector2df& tc = tcoords(idx[i + o]);
                    if (ax > ay && ax > az)
                        tc.set(p.Y * resolution, p.Z * resolution);
                    else if (ay > ax && ay > az)
                        tc.set(p.X * resolution, p.Z * resolution);
                    else
                        tc.set(p.X * resolution, p.Y * resolution);
                }
            }
        });
    }
}

s32 CMeshManipulator::getPolyCount(IMesh* mesh) const
{
    if (!mesh)
        return 0;
    u32 count = 0;
    // Dividing per buffer drops each buffer's incomplete rest: 7 and 5 indices count as 2 + 1 = 3
    // triangles, not 12 / 3 = 4.
    for (u32 b = 0; b < mesh->getMeshBufferCount(); ++b)
        count += mesh->getMeshBuffer(b)->getIndexCount() / 3;
    return static_cast<s32>(count);
}

s32 CMeshManipulator::getPolyCount(IAnimatedMesh* mesh) const
{
    if (!mesh || mesh->getFrameCount() == 0)
        return 0;
    // Counts the mesh given for frame 0 only; the frame count is tested first so that this frame
    // exists.
    return getPolyCount(mesh->getMesh(0, 255, -1, -1));
}

IAnimatedMesh* CMeshManipulator::createAnimatedMesh(IMesh* mesh, E_ANIMATED_MESH_TYPE type) const
{
    // The box is computed after the mesh is added, because it depends on the frames held. The
    // creation reference passes to the caller, who must drop it.
    SAnimatedMesh* animated = new (EMH_DEFAULT) SAnimatedMesh(type);
    animated->addMesh(mesh);
    animated->recalculateBoundingBox();
    return animated;
}

} // namespace scene
} // namespace vdr
