// Normal and tangent generation of the mesh manipulator.

#include "CMeshBuffer.h"
#include "CMeshManipulator.h"
#include "IMesh.h"
#include "MeshManipulatorSupport.h"
#include "SMesh.h"
#include "os.h"

#include <cmath>

namespace vdr
{
namespace scene
{

using namespace manip;

namespace
{

//! acos with its argument kept in [-1, 1], where rounding can push it out.
f32 clampedAcos(f64 c)
{
    if (c > 1.0)
        c = 1.0;
    else if (c < -1.0)
        c = -1.0;
    return static_cast<f32>(std::acos(c));
}

//! The corner angles of the triangle in radians; a corner with a side of
//! zero length has no angle and weighs 0.
core::vector3df cornerAngles(const core::vector3df& p0, const core::vector3df& p1, const core::vector3df& p2)
{
    // Law of cosines on squared side lengths, each side named after the corner opposite to it. For
    // corners (0, 0, 0), (3, 0, 0) and (0, 4, 0) the squares are 25, 16 and 9, so the first angle
    // is acos(0) = 1.571 and the second acos(18 / 30) = 0.927. The length tests prevent a division
    // by zero.
    const f64 a = (p1 - p2).getLengthSQ();
    const f64 b = (p0 - p2).getLengthSQ();
    const f64 c = (p0 - p1).getLengthSQ();
    const f64 sa = std::sqrt(a), sb = std::sqrt(b), sc = std::sqrt(c);
    const f32 a0 = sb > 0 && sc > 0 ? clampedAcos((b + c - a) / (2.0 * sb * sc)) : 0.0f;
    const f32 a1 = sa > 0 && sc > 0 ? clampedAcos((a + c - b) / (2.0 * sa * sc)) : 0.0f;
    const f32 a2 = sa > 0 && sb > 0 ? clampedAcos((a + b - c) / (2.0 * sa * sb)) : 0.0f;
    return core::vector3df(a0, a1, a2);
}

bool equalWithin(const core::vector3df& a, const core::vector3df& b, f32 t)
{
    return a.X + t >= b.X && a.X - t <= b.X && a.Y + t >= b.Y && a.Y - t <= b.Y && a.Z + t >= b.Z && a.Z - t <= b.Z;
}

//! The tangent-space copy of a source vertex.
template <class V>
video::S3DVertexTangents tangentVertex(const V& v)
{
    // Tangent and binormal start at zero and are filled in by computeTangentSpace.
    return video::S3DVertexTangents(v.Position, v.Normal, v.Color, v.TCoords, core::vector3df(0, 0, 0),
                                    core::vector3df(0, 0, 0));
}
template <>
video::S3DVertexTangents tangentVertex(const video::S3DVertexTangents& v)
{
    return v;
}

//! Tangent space over a buffer whose vertices are not shared.
void computeTangentSpace(CMeshBuffer<video::S3DVertexTangents>* buffer, bool recalculate, bool smooth,
                         bool angleWeighted)
{
    video::S3DVertexTangents* v = buffer->Vertices.pointer();
    const u16* idx = buffer->Indices.const_pointer();
    // Leaves out an incomplete last triangle: 8 indices give a count of 6.
    const u32 count = buffer->Indices.size() - buffer->Indices.size() % 3;
    const u32 vertexCount = buffer->Vertices.size();
    core::vector3df n, t, b;

    if (!smooth) {
        for (u32 i = 0; i < count; i += 3) {
            if (!triangleInRange(idx, i, vertexCount))
                continue;
            // Each corner in turn is the first point, with the other two following in winding
            // order; for corner 2 they are 0 and 1. The frame is written straight into the vertex,
            // so one shared by several triangles would keep only the last result.
            for (u32 j = 0; j < 3; ++j) {
                video::S3DVertexTangents& k0 = v[idx[i + j]];
                const video::S3DVertexTangents& k1 = v[idx[i + (j + 1) % 3]];
                const video::S3DVertexTangents& k2 = v[idx[i + (j + 2) % 3]];
                CMeshManipulator::calculateTangents(n, k0.Tangent, k0.Binormal, k0.Position, k1.Position, k2.Position,
                                                    k0.TCoords, k1.TCoords, k2.TCoords);
                if (recalculate)
                    k0.Normal = n;
            }
        }
        return;
    }

    // The sums below are built with +=, so old values must go first. Normals are cleared only when
    // they are to be replaced; otherwise the source's normals stay.
    for (u32 i = 0; i < vertexCount; ++i) {
        v[i].Tangent.set(0, 0, 0);
        v[i].Binormal.set(0, 0, 0);
        if (recalculate)
            v[i].Normal.set(0, 0, 0);
    }
    for (u32 i = 0; i < count; i += 3) {
        if (!triangleInRange(idx, i, vertexCount))
            continue;
        const core::vector3df& p0 = v[idx[i]].Position;
        const core::vector3df& p1 = v[idx[i + 1]].Position;
        const core::vector3df& p2 = v[idx[i + 2]].Position;
        // Triangles with two coinciding corners have no usable plane and add nothing to the sums.
        if (equalWithin(p0, p1, 0.000001f) || equalWithin(p1, p2, 0.000001f) || equalWithin(p0, p2, 0.000001f))
            continue;
        // Without angle weighting each corner counts fully, so the loop below needs no separate
        // case.
        const core::vector3df w = angleWeighted ? cornerAngles(p0, p1, p2) : core::vector3df(1, 1, 1);
        const f32 weights[3] = {w.X, w.Y, w.Z};
        for (u32 j = 0; j < 3; ++j) {
            video::S3DVertexTangents& k0 = v[idx[i + j]];
            const video::S3DVertexTangents& k1 = v[idx[i + (j + 1) % 3]];
            const video::S3DVertexTangents& k2 = v[idx[i + (j + 2) % 3]];
            CMeshManipulator::calculateTangents(n, t, b, k0.Position, k1.Position, k2.Position, k0.TCoords, k1.TCoords,
                                                k2.TCoords);
            k0.Tangent += t * weights[j];
            k0.Binormal += b * weights[j];
            if (recalculate)
                k0.Normal += n * weights[j];
        }
    }
    // Turns the weighted sums into unit directions; the weights matter only relative to each
    // other.
    for (u32 i = 0; i < vertexCount; ++i) {
        if (recalculate)
            v[i].Normal.normalize();
        v[i].Tangent.normalize();
        v[i].Binormal.normalize();
    }
}

} // namespace

void CMeshManipulator::recalculateNormals(IMeshBuffer* buffer, bool smooth, bool angleWeighted) const
{
    if (!buffer)
        return;
    const u32 count = completeIndexCount(buffer);
    const u32 vertexCount = buffer->getVertexCount();
    const u16* idx = buffer->getIndices();

    withAccessors(buffer, [&](auto position, auto normal, auto) {
        if (!smooth) {
            for (u32 i = 0; i < count; i += 3) {
                if (!triangleInRange(idx, i, vertexCount))
                    continue;
                const core::vector3df n = faceNormal(position(idx[i]), position(idx[i + 1]), position(idx[i + 2]));
                // Flat shading: a vertex shared by several triangles ends with the normal of the
                // last one, so faces look flat only where they do not share vertices.
                normal(idx[i]) = n;
                normal(idx[i + 1]) = n;
                normal(idx[i + 2]) = n;
            }
            return;
        }

        // Every normal is cleared, including those of vertices that no triangle uses, because the
        // loop below adds to them.
        for (u32 i = 0; i < vertexCount; ++i)
            normal(i).set(0, 0, 0);
        for (u32 i = 0; i < count; i += 3) {
            if (!triangleInRange(idx, i, vertexCount))
                continue;
            const core::vector3df& p0 = position(idx[i]);
            const core::vector3df& p1 = position(idx[i + 1]);
            const core::vector3df& p2 = position(idx[i + 2]);
            const core::vector3df n = faceNormal(p0, p1, p2);
            if (angleWeighted) {
                // Weighting by angle makes the result independent of how a face is cut: a square's
                // corner split into two triangles adds 45 + 45 degrees, as much as one uncut
                // corner of 90.
                const core::vector3df w = cornerAngles(p0, p1, p2);
                normal(idx[i]) += n * w.X;
                normal(idx[i + 1]) += n * w.Y;
                normal(idx[i + 2]) += n * w.Z;
            } else {
                normal(idx[i]) += n;
                normal(idx[i + 1]) += n;
                normal(idx[i + 2]) += n;
            }
        }
        for (u32 i = 0; i < vertexCount; ++i)
            normal(i).normalize();
    });
}

void CMeshManipulator::recalculateNormals(IMesh* mesh, bool smooth, bool angleWeighted) const
{
    if (!mesh)
        return;
    for (u32 b = 0; b < mesh->getMeshBufferCount(); ++b)
        recalculateNormals(mesh->getMeshBuffer(b), smooth, angleWeighted);
}

void CMeshManipulator::calculateTangents(core::vector3df& normal, core::vector3df& tangent, core::vector3df& binormal,
                                         const core::vector3df& p1, const core::vector3df& p2,
                                         const core::vector3df& p3, const core::vector2df& c1,
                                         const core::vector2df& c2, const core::vector2df& c3)
{
    // e1 runs towards p1 and e2 away from it, which fixes the sign of the normal. For (0, 0, 0),
    // (1, 0, 0), (0, 1, 0) it is (0, 0, -1).
    const core::vector3df e1 = p1 - p2;
    const core::vector3df e2 = p3 - p1;
    normal = e1.crossProduct(e2);
    normal.normalize();

    // Texture coordinates equal to X and Y of that triangle give binormal (0, 1, 0) and tangent
    // (-1, 0, 0). Their cross product (0, 0, 1) opposes the normal, so both are negated below, to
    // (0, -1, 0) and (1, 0, 0).
    binormal = e1 * (c3.X - c1.X) - e2 * (c1.X - c2.X);
    binormal.normalize();
    tangent = e1 * (c3.Y - c1.Y) - e2 * (c1.Y - c2.Y);
    tangent.normalize();

    if (binormal.crossProduct(tangent).dotProduct(normal) < 0.0f) {
        tangent *= -1.0f;
        binormal *= -1.0f;
    }
}

IMesh* CMeshManipulator::createMeshWithTangents(IMesh* mesh, bool recalculate, bool smooth, bool angleWeighted) const
{
    if (!mesh)
        return nullptr;

    SMesh* result = new (EMH_DEFAULT) SMesh();
    bool reported = false;
    for (u32 b = 0; b < mesh->getMeshBufferCount(); ++b) {
        IMeshBuffer* source = mesh->getMeshBuffer(b);
        CMeshBuffer<video::S3DVertexTangents>* buffer = new (EMH_DEFAULT) CMeshBuffer<video::S3DVertexTangents>();
        buffer->Material = source->getMaterial();

        // Source vertices that already have tangents pass through the specialized tangentVertex
        // unchanged; others arrive with zero vectors.
        expandInto(
            source, buffer, [](const auto& v) { return tangentVertex(v); }, reported,
            "Cannot create tangent mesh, buffer needs more than 65536 vertices");
        buffer->BoundingBox = source->getBoundingBox();
        result->addMeshBuffer(buffer);
        // The mesh keeps the buffer from here on, so the creation reference is given up.
        buffer->drop();
    }
    result->setBoundingBox(mesh->getBoundingBox());

    // Runs once all buffers are filled. The cast is valid because this method put only tangent
    // buffers into result. The source mesh is never written to, even when normals are
    // recalculated.
    for (u32 b = 0; b < result->getMeshBufferCount(); ++b)
        computeTangentSpace(static_cast<CMeshBuffer<video::S3DVertexTangents>*>(result->getMeshBuffer(b)), recalculate,
                            smooth, angleWeighted);
    return result;
}

} // namespace scene
} // namespace vdr
