/*
 * Presents one primitive group of a loaded file as a drawable mesh buffer without copying its
 * vertices or indices. The constructor sets default arrays and runs describe, which finds the
 * vertex count, lets describeStream check and fill each array, and finally checks the indices. The
 * first failure comes back as a message, and the constructor then empties the buffer. Arrays and
 * Indices point into the file image, so the image must stay loaded while the buffer is in use.
 */
#include "CColladaMeshBuffer.h"

#include <cstdint>

#include "CComponentArraysMeshBuffer.h"
#include "CMeshBuffer.h"

namespace vdr
{
namespace scene
{

namespace
{

typedef video::S3DVertexComponentArrays SArrays;

//! Engine primitive types of the file's primitive kinds 0 to 4.
const E_PRIMITIVE_TYPE PrimitiveTypes[] = {EPT_TRIANGLES, EPT_TRIANGLE_STRIP, EPT_LINES, EPT_LINE_STRIP, EPT_LINE_LOOP};

//! Bytes of one component of a type code; 0 for a code the driver cannot
//! draw.
u32 componentSize(u32 type)
{
    // The zero for other codes carries through the size calculation in describeStream and makes it
    // refuse the stream.
    switch (type) {
    case SArrays::ECT_BYTE:
    case SArrays::ECT_UNSIGNED_BYTE:
        return 1;
    case SArrays::ECT_SHORT:
    case SArrays::ECT_UNSIGNED_SHORT:
        return 2;
    case 4:
    case 5:
    case SArrays::ECT_FLOAT:
        return 4;
    default:
        return 0;
    }
}

// Type bits of the quantised streams that carry a dequantisation record.
const u32 QUANTISED_POSITION = 1u << SArrays::ECT_SHORT;
const u32 QUANTISED_TEXCOORDS = (1u << SArrays::ECT_BYTE) | (1u << SArrays::ECT_SHORT);

} // namespace

// These strides are more than placeholders: describeStream keeps them for separate streams, which
// bring a type and values but no stride of their own. 12 is three floats, 8 two floats and 4 four
// colour bytes.
void CColladaMeshBuffer::setDefaultArrays(SArrays& a)
{
    a = SArrays();
    a.Position.set(SArrays::ECT_FLOAT, nullptr, 12);
    a.Normal.set(SArrays::ECT_FLOAT, nullptr, 12);
    a.TexCoord[0].set(SArrays::ECT_FLOAT, nullptr, 8);
    a.TexCoord[1].set(SArrays::ECT_FLOAT, nullptr, 8);
    a.Color0.set(SArrays::ECT_UNSIGNED_BYTE, nullptr, 4);
    a.Color1.set(SArrays::ECT_UNSIGNED_BYTE, nullptr, 4);
}

CColladaMeshBuffer::CColladaMeshBuffer(collada::SMeshBuffer* record, collada::SMesh* mesh, const res::File& image)
    : Record(record), Mesh(mesh), ChangedID_Vertex(1), ChangedID_Index(1), MappingHint_Vertex(EHM_NEVER),
      MappingHint_Index(EHM_NEVER), PrimitiveType(EPT_TRIANGLES), VertexCount(0), VertexStart(0), VertexEnd(0),
      Indices(nullptr), IndexCount(0), BoundingBox(0.f, 0.f, 0.f, 0.f, 0.f, 0.f), Error(nullptr),
      ScratchVector(0.f, 0.f, 0.f), ScratchTCoords(0.f, 0.f)
{
    setDefaultArrays(Arrays);
    // The defaults must be in place before this call, since describeStream reads the stride from
    // them and leaves an absent stream's array untouched.
    Error = describe(image);
    if (!Error)
        return;
    // Nothing of a refused group is drawn or read.
    setDefaultArrays(Arrays);
    VertexCount = 0;
    VertexStart = 0;
    VertexEnd = 0;
    Indices = nullptr;
    IndexCount = 0;
}

CColladaMeshBuffer::~CColladaMeshBuffer() {}

// Returns null on success or a fixed message on failure. Members are filled along the way, so a
// failure can leave them half set; the constructor relies on that being undone afterwards.
const c8* CColladaMeshBuffer::describe(const res::File& image)
{
    if (!Record || !Mesh || !image.contains(Record, sizeof(collada::SMeshBuffer)) ||
        !image.contains(Mesh, sizeof(collada::SMesh)))
        return "mesh buffer outside the image";

    const res::f32le* b = Record->BoundingBox;
    BoundingBox = core::aabbox3df(b[0], b[1], b[2], b[3], b[4], b[5]);

    // The value indexes the table, so it is compared with the table's length first: 4 is the last
    // valid kind, and 5 is refused.
    const u32 kind = Record->Primitive.get();
    if (kind >= sizeof(PrimitiveTypes) / sizeof(PrimitiveTypes[0]))
        return "unknown primitive kind";
    PrimitiveType = PrimitiveTypes[kind];

    // The vertex count has to be known before any stream is described, because it decides how many
    // bytes each stream must cover. With neither interleaved data nor a position stream it stays
    // 0.
    if (Mesh->isInterleaved()) {
        if (!image.reaches(Mesh->VertexData, sizeof(collada::SInterleavedVertexData)))
            return "vertex data outside the image";
        VertexCount = Mesh->VertexCount.get();
    } else if (Record->PositionStream >= 0) {
        // Reading entry n needs n + 1 entries in the image: stream 2 requires three. The sum is
        // made in 64 bits so that the largest stream number cannot overflow it.
        const u64 entries = static_cast<u64>(Record->PositionStream) + 1;
        if (!image.reaches(Mesh->VertexData, entries * sizeof(collada::SVertexStream)))
            return "vertex stream table outside the image";
        // Count is in single values, three to a position, so 36 values make 12 vertices.
        VertexCount = Mesh->getStreams()[Record->PositionStream].Count.get() / 3;
    }

    // Streams are described in turn until one fails. Only position and the first texture
    // coordinates pass a scale and offset to fill; the null pointers of the others switch
    // dequantisation off.
    const c8* why = describeStream(image, Record->PositionStream, 3, QUANTISED_POSITION, Arrays.Position,
                                   Arrays.PositionScale, Arrays.PositionOffset);
    if (!why)
        why = describeStream(image, Record->NormalStream, 3, 0, Arrays.Normal, nullptr, nullptr);
    if (!why)
        why = describeStream(image, Record->TexCoord0Stream, 2, QUANTISED_TEXCOORDS, Arrays.TexCoord[0],
                             Arrays.TexCoord[0].Scale, Arrays.TexCoord[0].Offset);
    if (!why)
        why = describeStream(image, Record->TexCoord1Stream, 2, 0, Arrays.TexCoord[1], nullptr, nullptr);
    if (!why)
        why = describeStream(image, Record->ColorStream, 4, 0, Arrays.Color0, nullptr, nullptr);
    if (why)
        return why;
    // The count is checked against the image only through a stream that
    // holds data: a count with none behind it would size the skin and the
    // morph buffers from nothing.
    if (VertexCount && !Arrays.Position.Data && !Arrays.Normal.Data && !Arrays.TexCoord[0].Data &&
        !Arrays.TexCoord[1].Data && !Arrays.Color0.Data)
        return "vertex count without vertex data in the image";

    const s32 first = Record->FirstVertex.get();
    const s32 last = Record->LastVertex.get();
    // Both ends are inclusive: with 24 vertices, 0 to 23 passes and 0 to 24 does not. Testing for
    // negative values first is what makes the cast to unsigned valid.
    const bool rangeInside = first >= 0 && last >= first && static_cast<u32>(last) < VertexCount;
    IndexCount = Record->IndexCount.get();
    if (IndexCount == 0) {
        // Nothing is drawn; a range that names no vertices is left empty.
        if (rangeInside) {
            // The end is stored exclusive, so a record range of 4 to 9 becomes 4 to 10.
            VertexStart = static_cast<u32>(first);
            VertexEnd = static_cast<u32>(last) + 1;
        }
        return nullptr;
    }
    // Each index takes two bytes; the product is 64 bits wide because a large count would wrap in
    // 32 bits and pass the check.
    if (!image.reaches(Record->Indices, 2 * static_cast<u64>(IndexCount)))
        return "index list outside the image";
    if (!rangeInside)
        return "vertex range outside the vertices";
    // Indices are put together from bytes, low byte first, whatever the host's byte order: 0x34
    // followed by 0x12 is 0x1234. Each one must fall inside the record's range, since drawing
    // relies on that range.
    const u8* p = reinterpret_cast<const u8*>(Record->Indices.get());
    for (u32 i = 0; i < IndexCount; ++i) {
        const s32 index = p[2 * i] | (p[2 * i + 1] << 8);
        if (index < first || index > last)
            return "index outside the vertex range";
    }
    // Set only after every index has passed, and it refers to the image itself rather than to a
    // copy.
    Indices = reinterpret_cast<u16*>(Record->Indices.get());
    VertexStart = static_cast<u32>(first);
    VertexEnd = static_cast<u32>(last) + 1;
    return nullptr;
}

// Finds type, stride and start of one stream in either layout, checks the bytes it covers, and
// writes the array last, so a refused stream leaves out unchanged. The scale and offset may
// already have been written by then.
const c8* CColladaMeshBuffer::describeStream(const res::File& image, s32 stream, u32 components, u32 quantisedTypes,
                                             SArrays::SComponent& out, f32* scale, f32* offset)
{
    // A negative number means that the group lacks this stream, which is not an error.
    if (stream < 0)
        return nullptr;
    const u64 entries = static_cast<u64>(stream) + 1;
    u32 type;
    u32 stride = out.Stride;
    const res::Rel32<u8>* block = nullptr;
    const res::Rel32<void>* values = nullptr;
    u64 at = 0;

    if (Mesh->isInterleaved()) {
        const collada::SInterleavedVertexData& d = *Mesh->getInterleaved();
        if (!image.reaches(d.Offsets, 4 * entries) || !image.reaches(d.Types, 4 * entries))
            return "vertex stream tables outside the image";
        type = d.Types.get()[stream].get();
        // All interleaved streams share one vertex block and one stride; this offset is where the
        // stream's first element starts within the block.
        at = d.Offsets.get()[stream].get();
        stride = d.Stride.get();
        block = &d.Vertices;
        // Types of 32 and above are excluded before the shift, which would be undefined for them.
        // The type must also be one of the quantised ones; otherwise the table is ignored.
        if (scale && type < 32 && ((quantisedTypes >> type) & 1) && !d.Dequantisation.isNull()) {
            if (!image.reaches(d.Dequantisation, 4 * entries))
                return "dequantisation table outside the image";
            const res::Rel32<collada::SDequantisation>& q = d.Dequantisation.get()[stream];
            // A null table entry is allowed and leaves the scale and offset at their defaults.
            if (!q.isNull()) {
                if (!image.reaches(q, sizeof(collada::SDequantisation)))
                    return "dequantisation record outside the image";
                for (u32 k = 0; k < 3; ++k) {
                    scale[k] = q->Scale[k].get();
                    offset[k] = q->Offset[k].get();
                }
            }
        }
    } else {
        if (!image.reaches(Mesh->VertexData, entries * sizeof(collada::SVertexStream)))
            return "vertex stream table outside the image";
        const collada::SVertexStream& s = Mesh->getStreams()[stream];
        type = s.Type.get();
        values = &s.Values;
    }

    // Three short components give 6 bytes. An unknown type gives 0 and is refused before the size
    // is used.
    const u32 size = componentSize(type) * components;
    if (size == 0)
        return "unknown vertex component type";
    // A stride of 0 means packed elements, as the driver hands it to GL: the
    // stream then holds one element per vertex, and so must the image.
    if (stride == 0)
        stride = size;
    // Every vertex of the mesh must lie in the image: the driver may read
    // any of them, and uploads whole strides of positions.
    u64 bytes = 0;
    // The last vertex needs only its element, not a full stride: 10 vertices of stride 32 and size
    // 12 take 9 * 32 + 12 = 300 bytes, but 320 for positions. The test for zero keeps the count
    // minus one from wrapping.
    if (VertexCount) {
        bytes = static_cast<u64>(VertexCount - 1) * stride + size;
        if (&out == &Arrays.Position && static_cast<u64>(VertexCount) * stride > bytes)
            bytes = static_cast<u64>(VertexCount) * stride;
    }

    void* data = nullptr;
    // A null block or value pointer is accepted and leaves the data null, while type and stride
    // are still set; describe decides later whether the group has any data at all.
    if (block && !block->isNull()) {
        if (!image.reaches(*block, at + bytes))
            return "vertex stream outside the image";
        data = block->get() + at;
    } else if (values && !values->isNull()) {
        if (!image.reaches(*values, bytes))
            return "vertex stream outside the image";
        data = values->get();
    }
    out.set(type, data, stride);
    return nullptr;
}

const core::vector3df& CColladaMeshBuffer::getPosition(u32 i) const
{
    return elementOrZero(componentElement<core::vector3df>(Arrays.Position, i, true));
}

core::vector3df& CColladaMeshBuffer::getPosition(u32 i)
{
    // A writable reference needs a real object even when there is no element, so a member of this
    // buffer is handed over as the fallback.
    return elementOrScratch(componentElement<core::vector3df>(Arrays.Position, i, true), ScratchVector);
}

const core::vector3df& CColladaMeshBuffer::getNormal(u32 i) const
{
    return elementOrZero(componentElement<core::vector3df>(Arrays.Normal, i, true));
}

core::vector3df& CColladaMeshBuffer::getNormal(u32 i)
{
    return elementOrScratch(componentElement<core::vector3df>(Arrays.Normal, i, true), ScratchVector);
}

const core::vector2df& CColladaMeshBuffer::getTCoords(u32 i, u32 layer) const
{
    (void)layer;
    return elementOrZero(componentElement<core::vector2df>(Arrays.TexCoord[0], i, true));
}

core::vector2df& CColladaMeshBuffer::getTCoords(u32 i, u32 layer)
{
    (void)layer;
    return elementOrScratch(componentElement<core::vector2df>(Arrays.TexCoord[0], i, true), ScratchTCoords);
}

video::SColor CColladaMeshBuffer::getColor(u32 i) const
{
    SArrays::SAccessor<video::SColor> a;
    // Without a usable colour array every vertex counts as opaque white.
    if (Arrays.getColor0Accessor(a) < 0)
        return video::SColor(0xFFFFFFFFu);
    u32 c;
    // Copying the bytes avoids any alignment demand on the file data. The index is not checked
    // here, so the caller must keep it below the vertex count.
    std::memcpy(&c, static_cast<const u8*>(a.Data) + static_cast<size_t>(i) * a.Stride, sizeof(c));
    return video::SColor(c);
}

// Leaves the buffer unchanged: it is a view of the file's data and has no storage of its own to
// grow.
void CColladaMeshBuffer::append(const void* const vertices, u32 numVertices, const u16* const indices, u32 numIndices)
{
    (void)vertices;
    (void)numVertices;
    (void)indices;
    (void)numIndices;
}

void CColladaMeshBuffer::append(const IMeshBuffer* const other)
{
    (void)other;
}

void CColladaMeshBuffer::setHardwareMappingHint(E_HARDWARE_MAPPING newMappingHint, E_BUFFER_TYPE buffer)
{
    applyMappingHint(MappingHint_Vertex, MappingHint_Index, newMappingHint, buffer);
}

void CColladaMeshBuffer::setDirty(E_BUFFER_TYPE buffer)
{
    markDirty(ChangedID_Vertex, ChangedID_Index, buffer);
}

} // namespace scene
} // namespace vdr
