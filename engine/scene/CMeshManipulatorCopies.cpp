// Mesh copies, conversions and welding of the mesh manipulator.

#include "CMeshBuffer.h"
#include "CMeshManipulator.h"
#include "IMesh.h"
#include "MeshManipulatorSupport.h"
#include "SMesh.h"
#include "os.h"

#include <type_traits>

namespace vdr
{
namespace scene
{

using namespace manip;

namespace
{

//! A new buffer of the record V with the source's material and box.
template <class V>
CMeshBuffer<V>* bufferLike(const IMeshBuffer* source)
{
    CMeshBuffer<V>* buffer = new (EMH_DEFAULT) CMeshBuffer<V>();
    buffer->Material = source->getMaterial();
    buffer->BoundingBox = source->getBoundingBox();
    return buffer;
}

//! The mesh takes the buffer; the creator's reference goes.
void adopt(SMesh* mesh, IMeshBuffer* buffer)
{
    mesh->addMeshBuffer(buffer);
    buffer->drop();
}

video::S3DVertex2TCoords twoTCoordsVertex(const video::S3DVertex& v)
{
    return video::S3DVertex2TCoords(v.Position, v.Normal, v.Color, v.TCoords, v.TCoords);
}
video::S3DVertex2TCoords twoTCoordsVertex(const video::S3DVertex2TCoords& v)
{
    return v;
}
video::S3DVertex2TCoords twoTCoordsVertex(const video::S3DVertexTangents& v)
{
    return twoTCoordsVertex(static_cast<const video::S3DVertex&>(v));
}

bool equalWithin(f32 a, f32 b, f32 t)
{
    return a + t >= b && a - t <= b;
}
bool equalWithin(const core::vector3df& a, const core::vector3df& b, f32 t)
{
    return equalWithin(a.X, b.X, t) && equalWithin(a.Y, b.Y, t) && equalWithin(a.Z, b.Z, t);
}
bool equalWithin(const core::vector2df& a, const core::vector2df& b, f32 t)
{
    return equalWithin(a.X, b.X, t) && equalWithin(a.Y, b.Y, t);
}

const f32 TCOORD_TOLERANCE = 0.000001f;

bool sameVertex(const video::S3DVertex& a, const video::S3DVertex& b, f32 t)
{
    return equalWithin(a.Position, b.Position, t) && equalWithin(a.Normal, b.Normal, t) &&
           equalWithin(a.TCoords, b.TCoords, TCOORD_TOLERANCE) && a.Color.color == b.Color.color;
}
bool sameVertex(const video::S3DVertex2TCoords& a, const video::S3DVertex2TCoords& b, f32 t)
{
    return sameVertex(static_cast<const video::S3DVertex&>(a), static_cast<const video::S3DVertex&>(b), t) &&
           equalWithin(a.TCoords2, b.TCoords2, TCOORD_TOLERANCE);
}
bool sameVertex(const video::S3DVertexTangents& a, const video::S3DVertexTangents& b, f32 t)
{
    return sameVertex(static_cast<const video::S3DVertex&>(a), static_cast<const video::S3DVertex&>(b), t) &&
           equalWithin(a.Tangent, b.Tangent, t) && equalWithin(a.Binormal, b.Binormal, t);
}

//! Vertex i joins the group of the first earlier source vertex it matches,
//! so that chains of close vertices end in one group.
template <class V>
void weld(const IMeshBuffer* source, const V* v, f32 tolerance, core::array<u16>& redirects, SMesh* result,
          bool& reported)
{
    CMeshBuffer<V>* buffer = bufferLike<V>(source);
    const u32 vertexCount = source->getVertexCount();
    u32 kept = 0;
    redirects.set_used(vertexCount);
    core::array<u32> groupArray(vertexCount);
    groupArray.set_used(vertexCount);
    u32* groups = groupArray.pointer();
    for (u32 i = 0; i < vertexCount; ++i)
    {
        u32 j = 0;
        while (j < i && !sameVertex(v[i], v[j], tolerance))
            ++j;
        groups[i] = j < i ? groups[j] : kept++;
    }

    if (kept > MAX_INDEXED_VERTICES)
    {
        // 16-bit indices could not address what is kept: the buffer stays empty.
        if (!reported)
            os::Printer::log("Cannot create welded mesh, buffer keeps more than 65536 vertices", ELL_ERROR);
        reported = true;
        adopt(result, buffer);
        return;
    }

    buffer->Vertices.set_used(kept);
    V* out = buffer->Vertices.pointer();
    u32 appended = 0;
    for (u32 i = 0; i < vertexCount; ++i)
    {
        redirects[i] = static_cast<u16>(groups[i]);
        if (groups[i] == appended)
            out[appended++] = v[i];
    }

    const u32 indexCount = source->getIndexCount();
    const u16* idx = source->getIndices();
    buffer->Indices.reallocate(indexCount);
    for (u32 k = 0; k < indexCount; ++k)
        if (expandable(idx, k, indexCount, vertexCount))
            buffer->Indices.push_back(redirects[idx[k]]);
    adopt(result, buffer);
}

} // namespace

IMesh* CMeshManipulator::createMeshCopy(IMesh* mesh) const
{
    if (!mesh)
        return nullptr;
    SMesh* result = new (EMH_DEFAULT) SMesh();
    for (u32 b = 0; b < mesh->getMeshBufferCount(); ++b)
    {
        IMeshBuffer* source = mesh->getMeshBuffer(b);
        withVertices(source, [&](auto* v) {
            using V = std::remove_pointer_t<decltype(v)>;
            CMeshBuffer<V>* buffer = bufferLike<V>(source);
            const u32 vertexCount = source->getVertexCount();
            buffer->Vertices.reallocate(vertexCount);
            for (u32 i = 0; i < vertexCount; ++i)
                buffer->Vertices.push_back(v[i]);
            const u32 indexCount = source->getIndexCount();
            buffer->Indices.reallocate(indexCount);
            for (u32 i = 0; i < indexCount; ++i)
                buffer->Indices.push_back(source->getIndices()[i]);
            buffer->MappingHint_Vertex = source->getHardwareMappingHint_Vertex();
            buffer->MappingHint_Index = source->getHardwareMappingHint_Index();
            buffer->ChangedID_Vertex = source->getChangedID_Vertex();
            buffer->ChangedID_Index = source->getChangedID_Index();
            adopt(result, buffer);
        });
    }
    result->setBoundingBox(mesh->getBoundingBox());
    return result;
}

IMesh* CMeshManipulator::createMeshWith2TCoords(IMesh* mesh) const
{
    if (!mesh)
        return nullptr;
    SMesh* result = new (EMH_DEFAULT) SMesh();
    bool reported = false;
    for (u32 b = 0; b < mesh->getMeshBufferCount(); ++b)
    {
        IMeshBuffer* source = mesh->getMeshBuffer(b);
        CMeshBuffer<video::S3DVertex2TCoords>* buffer = bufferLike<video::S3DVertex2TCoords>(source);
        expandInto(source, buffer, [](const auto& v) { return twoTCoordsVertex(v); }, reported,
                   "Cannot convert mesh, buffer needs more than 65536 vertices");
        adopt(result, buffer);
    }
    result->setBoundingBox(mesh->getBoundingBox());
    return result;
}

IMesh* CMeshManipulator::createMeshUniquePrimitives(IMesh* mesh) const
{
    if (!mesh)
        return nullptr;
    SMesh* result = new (EMH_DEFAULT) SMesh();
    bool reported = false;
    for (u32 b = 0; b < mesh->getMeshBufferCount(); ++b)
    {
        IMeshBuffer* source = mesh->getMeshBuffer(b);
        withVertices(source, [&](auto* v) {
            using V = std::remove_pointer_t<decltype(v)>;
            CMeshBuffer<V>* buffer = bufferLike<V>(source);
            u32 kept = 0;
            if (expansionFits(source, kept, reported,
                              "Cannot create unique primitives, buffer needs more than 65536 vertices"))
            {
                const u32 count = completeIndexCount(source);
                const u32 vertexCount = source->getVertexCount();
                const u16* idx = source->getIndices();
                buffer->Vertices.reallocate(count);
                buffer->Indices.reallocate(count);
                for (u32 i = 0; i < count; i += 3)
                {
                    if (!triangleInRange(idx, i, vertexCount))
                        continue;
                    for (u32 o = 0; o < 3; ++o)
                    {
                        buffer->Indices.push_back(static_cast<u16>(buffer->Vertices.size()));
                        buffer->Vertices.push_back(v[idx[i + o]]);
                    }
                }
            }
            adopt(result, buffer);
        });
    }
    result->setBoundingBox(mesh->getBoundingBox());
    return result;
}

IMesh* CMeshManipulator::createMeshWelded(IMesh* mesh, f32 tolerance) const
{
    if (!mesh)
        return nullptr;
    SMesh* result = new (EMH_DEFAULT) SMesh();
    result->setBoundingBox(mesh->getBoundingBox());
    core::array<u16> redirects;
    bool reported = false;
    for (u32 b = 0; b < mesh->getMeshBufferCount(); ++b)
    {
        IMeshBuffer* source = mesh->getMeshBuffer(b);
        const bool typed =
            withVertices(source, [&](auto* v) { weld(source, v, tolerance, redirects, result, reported); });
        if (!typed)
            os::Printer::log("Cannot create welded mesh, vertex type unsupported", ELL_ERROR);
    }
    return result;
}

} // namespace scene
} // namespace vdr
