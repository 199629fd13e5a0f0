#ifndef VDR_MESH_MANIPULATOR_SUPPORT_H_INCLUDED
#define VDR_MESH_MANIPULATOR_SUPPORT_H_INCLUDED

// Helpers shared by the mesh manipulator's source files.

#include "CMeshBuffer.h"
#include "IMeshBuffer.h"
#include "S3DVertex.h"
#include "os.h"

namespace vdr
{
namespace scene
{
namespace manip
{

//! 16-bit indices reach this many vertices.
const u32 MAX_INDEXED_VERTICES = 65536;

//! The number of index positions that belong to complete triangles.
inline u32 completeIndexCount(const IMeshBuffer* buffer)
{
    const u32 count = buffer->getIndexCount();
    return count - count % 3;
}

//! Whether the triangle at index position i names only existing vertices.
inline bool triangleInRange(const u16* idx, u32 i, u32 vertexCount)
{
    return idx[i] < vertexCount && idx[i + 1] < vertexCount && idx[i + 2] < vertexCount;
}

//! Whether the vertex at index position k may be copied by the expanding
//! operations: inside a complete triangle only when the whole triangle is in
//! range; a trailing index on its own.
inline bool expandable(const u16* idx, u32 k, u32 indexCount, u32 vertexCount)
{
    const u32 complete = indexCount - indexCount % 3;
    if (k < complete)
        return triangleInRange(idx, k - k % 3, vertexCount);
    return idx[k] < vertexCount;
}

//! The normalised (p2 - p0) × (p1 - p0); zero for a triangle of no area.
inline core::vector3df faceNormal(const core::vector3df& p0, const core::vector3df& p1, const core::vector3df& p2)
{
    return (p2 - p0).crossProduct(p1 - p0).normalize();
}

//! Calls f with the buffer's vertices as the record of its vertex type;
//! false for vertex types without records.
template <class F>
bool withVertices(IMeshBuffer* buffer, F&& f)
{
    switch (buffer->getVertexType()) {
    case video::EVT_STANDARD:
        f(static_cast<video::S3DVertex*>(buffer->getVertices()));
        return true;
    case video::EVT_2TCOORDS:
        f(static_cast<video::S3DVertex2TCoords*>(buffer->getVertices()));
        return true;
    case video::EVT_TANGENTS:
        f(static_cast<video::S3DVertexTangents*>(buffer->getVertices()));
        return true;
    default:
        return false;
    }
}

//! Calls f with three accessors, position(i), normal(i) and tcoords(i) (the
//! first set): straight into the record array for the vertex types with
//! records, through the buffer's virtual accessors for the others, which
//! answer for every buffer class.
template <class F>
void withAccessors(IMeshBuffer* buffer, F&& f)
{
    const bool typed = withVertices(buffer, [&](auto* v) {
        f([v](u32 i) -> core::vector3df& { return v[i].Position; },
          [v](u32 i) -> core::vector3df& { return v[i].Normal; },
          [v](u32 i) -> core::vector2df& { return v[i].TCoords; });
    });
    if (!typed)
        f([buffer](u32 i) -> core::vector3df& { return buffer->getPosition(i); },
          [buffer](u32 i) -> core::vector3df& { return buffer->getNormal(i); },
          [buffer](u32 i) -> core::vector2df& { return buffer->getTCoords(i, 0); });
}

//! The number of source index positions an expanding copy keeps; false
//! (with one log line per call) when 16-bit indices could not address them.
inline bool expansionFits(const IMeshBuffer* source, u32& kept, bool& reported, const c8* message)
{
    const u32 indexCount = source->getIndexCount();
    const u32 vertexCount = source->getVertexCount();
    const u16* idx = source->getIndices();
    kept = 0;
    for (u32 k = 0; k < indexCount; ++k)
        kept += expandable(idx, k, indexCount, vertexCount) ? 1 : 0;
    if (kept <= MAX_INDEXED_VERTICES)
        return true;
    if (!reported)
        os::Printer::log(message, ELL_ERROR);
    reported = true;
    return false;
}

//! Fills the new buffer with one converted vertex per usable source index
//! and the indices 0, 1, 2, ...; it stays empty for a source of a vertex type
//! without records or one whose copies 16-bit indices could not address.
template <class V, class Convert>
void expandInto(IMeshBuffer* source, CMeshBuffer<V>* buffer, Convert&& convert, bool& reported, const c8* message)
{
    u32 kept = 0;
    if (!expansionFits(source, kept, reported, message))
        return;
    const u32 indexCount = source->getIndexCount();
    const u32 vertexCount = source->getVertexCount();
    const u16* idx = source->getIndices();
    buffer->Vertices.set_used(kept);
    V* out = buffer->Vertices.pointer();
    withVertices(source, [&](auto* v) {
        for (u32 k = 0; k < indexCount; ++k)
            if (expandable(idx, k, indexCount, vertexCount))
                *out++ = convert(v[idx[k]]);
    });
    // A source without records wrote nothing.
    const u32 appended = static_cast<u32>(out - buffer->Vertices.pointer());
    buffer->Vertices.set_used(appended);
    buffer->Indices.set_used(appended);
    u16* indices = buffer->Indices.pointer();
    for (u32 i = 0; i < appended; ++i)
        indices[i] = static_cast<u16>(i);
}

} // namespace manip
} // namespace scene
} // namespace vdr

#endif
