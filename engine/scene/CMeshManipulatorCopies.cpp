// Mesh copies, conversions and welding of the mesh manipulator.

#include "CMeshBuffer.h"
#include "CMeshManipulator.h"
#include "IMesh.h"
#include "MeshManipulatorSupport.h"
#include "SMesh.h"
#include "os.h"

#include <cstring>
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
    // The creation reference belongs to the caller until adopt passes the buffer on. The box can
    // be copied because none of the users of this function moves a vertex.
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

// A vertex with one coordinate set gets it twice, so both texture layers start with the same
// mapping.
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
    // The cast picks the overload for the base vertex; without it the function would call itself
    // without end. Tangent and binormal are lost in the conversion.
    return twoTCoordsVertex(static_cast<const video::S3DVertex&>(v));
}

inline bool equalWithin(f32 a, f32 b, f32 t)
{
    // The bounds are inclusive, so tolerance 0 means plain equality. Any NaN makes a comparison
    // false, and such a value matches nothing, not even itself.
    return a + t >= b && a - t <= b;
}
inline bool equalWithin(const core::vector3df& a, const core::vector3df& b, f32 t)
{
    return equalWithin(a.X, b.X, t) && equalWithin(a.Y, b.Y, t) && equalWithin(a.Z, b.Z, t);
}
bool equalWithin(const core::vector2df& a, const core::vector2df& b, f32 t)
{
    return equalWithin(a.X, b.X, t) && equalWithin(a.Y, b.Y, t);
}

const f32 TCOORD_TOLERANCE = 0.000001f;

// The caller's tolerance covers position and normal only; texture coordinates have their fixed one
// and colors must be identical. The overloads below cast to this base type and then add the fields
// of their own type.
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

//! Adds the bits of a float that tolerance 0 compares exactly: -0 as +0.
//! False for NaN, which equals nothing.
bool mixExact(u64& hash, f32 f)
{
    if (f != f)
        return false;
    // Negative zero compares equal to zero but has other bits. Storing +0 gives both the same
    // hash, as groupExactly needs to find them in one bucket.
    if (f == 0.0f)
        f = 0.0f;
    u32 bits;
    std::memcpy(&bits, &f, sizeof(bits));
    hash = (hash ^ bits) * 0x100000001B3ull;
    return true;
}

bool mixExact(u64& hash, const core::vector3df& v)
{
    return mixExact(hash, v.X) && mixExact(hash, v.Y) && mixExact(hash, v.Z);
}

//! The hash of the fields that tolerance 0 compares exactly (texture
//! coordinates keep their own small tolerance and stay out of it); false when
//! one of them is NaN, so that the vertex can match no other.
template <class V>
bool exactKey(const V& v, u64& hash)
{
    hash = 0xCBF29CE484222325ull;
    if (!mixExact(hash, v.Position) || !mixExact(hash, v.Normal))
        return false;
    // Texture coordinates are left out because two that differ within their tolerance would hash
    // apart and never be compared. sameVertex still tests them once the bucket is found.
    hash = (hash ^ v.Color.color) * 0x100000001B3ull;
    if constexpr (std::is_same<V, video::S3DVertexTangents>::value)
        return mixExact(hash, v.Tangent) && mixExact(hash, v.Binormal);
    return true;
}

const u32 NO_VERTEX = 0xFFFFFFFFu;

//! The groups of a weld with tolerance 0, the same as the quadratic search
//! gives: every vertex a match could be equal to shares its bucket, and each
//! bucket lists its vertices in ascending order, so the first match found is
//! the first earlier vertex that matches.
template <class V>
u32 groupExactly(const V* v, u32 vertexCount, u32* groups)
{
    // A power of two lets a mask select the bucket, and at least twice the vertex count keeps the
    // chains short. Three vertices give 8 buckets.
    u32 buckets = 1;
    while (buckets < 2 * vertexCount)
        buckets <<= 1;
    core::array<u32> heads(buckets), tails(buckets), nexts(vertexCount);
    heads.set_used(buckets);
    tails.set_used(buckets);
    nexts.set_used(vertexCount);
    u32* head = heads.pointer();
    u32* tail = tails.pointer();
    u32* next = nexts.pointer();
    for (u32 b = 0; b < buckets; ++b)
        head[b] = NO_VERTEX;

    u32 kept = 0;
    for (u32 i = 0; i < vertexCount; ++i) {
        u64 hash;
        // A vertex with NaN gets a group of its own and is not entered in a bucket, since no later
        // vertex could match it.
        if (!exactKey(v[i], hash)) {
            groups[i] = kept++;
            continue;
        }
        const u32 b = static_cast<u32>(hash ^ (hash >> 32)) & (buckets - 1);
        // Different vertices can share a bucket, so each candidate is compared in full. The chain
        // holds only earlier vertices, because i is linked in after the search.
        u32 j = head[b];
        while (j != NO_VERTEX && !sameVertex(v[i], v[j], 0.0f))
            j = next[j];
        // Takes the group of the match, not its vertex number. Groups are numbered in order of
        // first appearance, which weld relies on when it copies the kept vertices.
        groups[i] = j != NO_VERTEX ? groups[j] : kept++;

        next[i] = NO_VERTEX;
        if (head[b] == NO_VERTEX)
            head[b] = i;
        else
            next[tail[b]] = i;
        // Appending at the tail keeps the chain ascending. tail[b] has no meaning until head[b] is
        // set, which is why the head is tested first.
        tail[b] = i;
    }
    return kept;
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
    if (tolerance == 0.0f) {
        kept = groupExactly(v, vertexCount, groups);
    } else {
        // With tolerance 0.1, vertices at X = 0, 0.08 and 0.16 all get group 0: the third is too
        // far from the first but matches the second and takes over its group. The search is
        // quadratic, and hashing could not replace it, since close values hash apart.
        for (u32 i = 0; i < vertexCount; ++i) {
            // Positions first: most pairs differ there, and the test is cheap.
            const core::vector3df& p = v[i].Position;
            u32 j = 0;
            while (j < i && !(equalWithin(p, v[j].Position, tolerance) && sameVertex(v[i], v[j], tolerance)))
                ++j;
            groups[i] = j < i ? groups[j] : kept++;
        }
    }

    // Tested before any group number is narrowed to 16 bits. The empty buffer still joins the
    // result, so later buffers keep their numbers, and the message appears once per mesh however
    // many buffers fail.
    if (kept > MAX_INDEXED_VERTICES) {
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
    // A group's number equals appended exactly when its first vertex comes up, so that vertex
    // represents the group. Groups 0, 1, 0, 2 copy vertices 0, 1 and 3. Vertices that no index
    // uses are kept too.
    for (u32 i = 0; i < vertexCount; ++i) {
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
    for (u32 b = 0; b < mesh->getMeshBufferCount(); ++b) {
        IMeshBuffer* source = mesh->getMeshBuffer(b);
        // The lambda is compiled for each vertex type, and V is the type v points to, so the copy
        // keeps the source's format.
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
            // The copy takes over the mapping hints and change counters as well, besides the data
            // itself.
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
    for (u32 b = 0; b < mesh->getMeshBufferCount(); ++b) {
        IMeshBuffer* source = mesh->getMeshBuffer(b);
        CMeshBuffer<video::S3DVertex2TCoords>* buffer = bufferLike<video::S3DVertex2TCoords>(source);
        // The overload of twoTCoordsVertex is chosen by the type of v, so one lambda serves every
        // source format.
        expandInto(
            source, buffer, [](const auto& v) { return twoTCoordsVertex(v); }, reported,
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
    for (u32 b = 0; b < mesh->getMeshBufferCount(); ++b) {
        IMeshBuffer* source = mesh->getMeshBuffer(b);
        withVertices(source, [&](auto* v) {
            using V = std::remove_pointer_t<decltype(v)>;
            CMeshBuffer<V>* buffer = bufferLike<V>(source);
            u32 kept = 0;
            if (expansionFits(source, kept, reported,
                              "Cannot create unique primitives, buffer needs more than 65536 vertices")) {
                const u32 count = completeIndexCount(source);
                const u32 vertexCount = source->getVertexCount();
                const u16* idx = source->getIndices();
                // Room for the case that no triangle is skipped; the arrays may end up shorter.
                buffer->Vertices.reallocate(count);
                buffer->Indices.reallocate(count);
                for (u32 i = 0; i < count; i += 3) {
                    if (!triangleInRange(idx, i, vertexCount))
                        continue;
                    for (u32 o = 0; o < 3; ++o) {
                        // The index is added first, while the array's size is still the number of
                        // the vertex about to be appended. Two triangles sharing an edge turn from
                        // 4 vertices into 6, with indices 0 to 5.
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
    // Kept outside the loop so that one array serves all buffers; weld sets its size anew and
    // fills it each time.
    core::array<u16> redirects;
    bool reported = false;
    for (u32 b = 0; b < mesh->getMeshBufferCount(); ++b) {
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
