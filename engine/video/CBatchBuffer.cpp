/*
 * Gathers pieces of geometry into one vertex block and one index block, taking positions, normals
 * and texture coordinates through the driver's current transforms on the way in. Start, write and
 * end pointers track each block: appending writes at the write pointer and then advances it, reset
 * rewinds it, and counts are pointer differences. The attribute mask fixes the interleaved layout,
 * and the component table describes that layout to readers, so both are worked out again when the
 * memory is replaced. Indices of a piece go in before its vertices, because rebasing uses the
 * vertex count of that moment. quantizeComponents can then replace the finished block with a
 * compact integer one.
 */
#include "CBatchBuffer.h"

#include <cmath>
#include <cstring>

#include "IMaterialRenderer.h"
#include "vdrMemory.h"

namespace vdr
{
namespace scene
{

namespace
{

typedef video::S3DVertexComponentArrays SArrays;

const u32 MASK_NORMAL = video::EVA_NORMAL;
const u32 MASK_COLOR = video::EVA_COLOR;
const u32 MASK_TEXCOORD0 = video::EVA_TEXCOORD0;

// Tells data that is read directly as f32 from data that needs a scale and offset. It has to agree
// with loadComponent, which loads types 4 and 5 as f32 too; otherwise float data would take the
// dequantising path.
bool isFloatType(u32 type)
{
    return type >= 4 && type <= 6;
}

template <class T>
void loadAs(const u8* p, f32* out, u32 n)
{
    // Holds three values, so n must not exceed 3. Copying the bytes lets p have any alignment,
    // which an interleaved source need not guarantee.
    T v[3];
    std::memcpy(v, p, n * sizeof(T));
    for (u32 k = 0; k < n; ++k)
        out[k] = static_cast<f32>(v[k]);
}

//! Reads n raw values of the component type as floats; false for a type
//! that is no component type.
bool loadComponent(u32 type, const u8* p, f32* out, u32 n)
{
    // An unknown type leaves out as it was. appendPositions and appendTexCoords rely on this: they
    // set their values to zero first and ignore the result.
    switch (type) {
    case SArrays::ECT_BYTE:
        loadAs<s8>(p, out, n);
        return true;
    case SArrays::ECT_UNSIGNED_BYTE:
        loadAs<u8>(p, out, n);
        return true;
    case SArrays::ECT_SHORT:
        loadAs<s16>(p, out, n);
        return true;
    case SArrays::ECT_UNSIGNED_SHORT:
        loadAs<u16>(p, out, n);
        return true;
    case 4:
    case 5:
    case SArrays::ECT_FLOAT:
        loadAs<f32>(p, out, n);
        return true;
    }
    return false;
}

//! What a unit normal of an integer type is scaled by.
f32 normalScale(u32 type)
{
    // The largest value of each type maps to 1, for example 127 * (1 / 127) for a signed byte.
    // Float types reach the final return and keep their values.
    switch (type) {
    case SArrays::ECT_BYTE:
        return 1.f / 127.f;
    case SArrays::ECT_UNSIGNED_BYTE:
        return 1.f / 255.f;
    case SArrays::ECT_SHORT:
        return 1.f / 32767.f;
    case SArrays::ECT_UNSIGNED_SHORT:
        return 1.f / 65535.f;
    }
    return 1.f;
}

void store(u8* p, const f32* v, u32 n)
{
    std::memcpy(p, v, n * sizeof(f32));
}

const u8* element(const SArrays::SComponent& c, u32 i)
{
    // Widened before the multiplication, so that a large index times the stride does not wrap at
    // 32 bits where size_t is wider.
    return static_cast<const u8*>(c.Data) + static_cast<size_t>(i) * c.Stride;
}

//! The affine matrix that maps raw quantised values to the world: m with its
//! columns scaled and the offset folded into its translation.
void foldQuantisation(const core::matrix4& m, const f32* scale, const f32* offset, f32* c)
{
    // Uses m * (raw * scale + offset) = (m * scale) * raw + (m * offset + translation). On one
    // axis with factor 2, translation 10, scale 0.5 and offset 3, the column becomes 1 and the
    // translation 16; raw 4 gives 20, as does 2 * (4 * 0.5 + 3) + 10. Elements 3, 7, 11 and 15
    // stay unset, and transformPoint does not read them.
    for (u32 col = 0; col < 3; ++col)
        for (u32 row = 0; row < 3; ++row)
            c[col * 4 + row] = m[col * 4 + row] * scale[col];
    for (u32 row = 0; row < 3; ++row)
        c[12 + row] = m[row] * offset[0] + m[4 + row] * offset[1] + m[8 + row] * offset[2] + m[12 + row];
}

void transformPoint(const f32* m, const f32* v, f32* out)
{
    out[0] = m[0] * v[0] + m[4] * v[1] + m[8] * v[2] + m[12];
    out[1] = m[1] * v[0] + m[5] * v[1] + m[9] * v[2] + m[13];
    out[2] = m[2] * v[0] + m[6] * v[1] + m[10] * v[2] + m[14];
}

u8* allocBlock(u32 bytes)
{
    // Null stands both for zero bytes asked and for no memory, so callers test the pointer before
    // using the block.
    return bytes ? static_cast<u8*>(VdrAlloc(bytes, EMH_DEFAULT)) : nullptr;
}

//! Quantises a value onto 16 bits around the centre of its range.
s16 quantise(f32 v, f32 centre, f32 scale)
{
    // Adding 0.5 before floor rounds to the nearest step. With range 0 to 65535, centre 32767.5
    // and scale 1, the value 0 gives -32767, and 65535 gives 32768, which the clamp brings to
    // 32767. The scale must not be 0.
    const f32 q = std::floor((v - centre) / scale + 0.5f);
    return static_cast<s16>(q > 32767.f ? 32767.f : (q < -32767.f ? -32767.f : q));
}

} // namespace

CBatchBuffer::CBuffers::CBuffers()
    : VertexStart(nullptr), VertexWrite(nullptr), VertexEnd(nullptr), IndexStart(nullptr), IndexWrite(nullptr),
      IndexEnd(nullptr), OwnsVertices(false), OwnsIndices(false)
{}

CBatchBuffer::CBuffers::~CBuffers()
{
    freeVertices();
    freeIndices();
}

// Borrowed memory is only forgotten; owned memory goes to VdrFree, so a block handed over as owned
// must be one that VdrFree can release. Clearing the pointers and the flag makes a second call do
// nothing.
void CBatchBuffer::CBuffers::freeVertices()
{
    if (OwnsVertices)
        VdrFree(VertexStart);
    VertexStart = VertexWrite = VertexEnd = nullptr;
    OwnsVertices = false;
}

void CBatchBuffer::CBuffers::freeIndices()
{
    if (OwnsIndices)
        VdrFree(IndexStart);
    IndexStart = IndexWrite = IndexEnd = nullptr;
    OwnsIndices = false;
}

CBatchBuffer::CBatchBuffer(video::IVideoDriver* driver)
    : Driver(driver), Mask(1), ChangedID_Vertex(0), MappingHint_Vertex(EHM_NEVER), VertexSize(12), NormalOffset(0),
      ColorOffset(0), TexCoordOffset{0, 0}
{
    // Gives the component table its stride at once; with no memory yet, its pointers are all null.
    commitMaterialChanges(Mask);
}

CBatchBuffer::CBatchBuffer(const CBatchBuffer* other)
    : Driver(other->Driver), Material(other->Material), Mask(1), BoundingBox(other->BoundingBox), ChangedID_Vertex(0),
      MappingHint_Vertex(EHM_NEVER), VertexSize(12), NormalOffset(0), ColorOffset(0), TexCoordOffset{0, 0}
{
    commitMaterialChanges(computeVertexAttributeMask(Driver, Material));

    // Only the used part of the source is copied, not its spare capacity, so the copy starts out
    // full.
    const u32 vertexBytes = static_cast<u32>(other->Buffers.VertexWrite - other->Buffers.VertexStart);
    u8* vertices = allocBlock(vertexBytes);
    setVertexBuffer(vertices, vertices ? vertexBytes : 0, true);
    if (vertices) {
        std::memcpy(vertices, other->Buffers.VertexStart, vertexBytes);
        // setVertexBuffer leaves the write pointer at the start; without this step the copied
        // vertices would not be counted.
        Buffers.VertexWrite = Buffers.VertexEnd;
    }

    const u32 indexBytes = other->getIndexCount() * 2;
    u8* indices = allocBlock(indexBytes);
    setIndexBuffer(indices, indices ? indexBytes : 0, true);
    if (indices) {
        std::memcpy(indices, other->Buffers.IndexStart, indexBytes);
        Buffers.IndexWrite = Buffers.IndexEnd;
    }
}

CBatchBuffer::~CBatchBuffer() {}

u32 CBatchBuffer::computeVertexAttributeMask(video::IVideoDriver* driver, const video::SMaterial& material)
{
    u32 mask = 0;
    // A negative material type is kept away from the renderer lookup, as the cast would turn it
    // into a huge index. Without a driver or renderer the mask starts at 0.
    if (driver && material.MaterialType >= 0) {
        video::IMaterialRenderer* renderer = driver->getMaterialRenderer(static_cast<u32>(material.MaterialType));
        if (renderer)
            mask = renderer->getVertexAttributeMask();
    }
    // Lighting needs normals whatever the renderer asks for. It also drops the vertex colour,
    // unless the material marks its diffuse colour as batchable, in which case the colour stays if
    // the renderer wants it.
    if (material.Flags & video::EMF_LIGHTING) {
        mask |= MASK_NORMAL;
        if (!(material.Flags & video::EMF_DIFFUSE_BATCHABLE))
            mask &= ~MASK_COLOR;
    }
    return mask;
}

u32 CBatchBuffer::getVertexCount() const
{
    // Counts what has been written, not what fits. VertexSize is never 0: a position alone takes
    // 12 bytes, or 8 once quantised.
    return static_cast<u32>(Buffers.VertexWrite - Buffers.VertexStart) / VertexSize;
}

u32 CBatchBuffer::getVertexCapacity() const
{
    return static_cast<u32>(Buffers.VertexEnd - Buffers.VertexStart) / VertexSize;
}

void CBatchBuffer::reset()
{
    // Keeps the memory and its capacity for the next batch; only the write pointers go back.
    Buffers.VertexWrite = Buffers.VertexStart;
    Buffers.IndexWrite = Buffers.IndexStart;
}

// Lays the components out in the fixed order position, normal, colour, texture coordinates,
// leaving no gap for absent ones. With normal, colour and the first texture layer the offsets are
// 12, 24 and 28, and the size is 36. Vertices already in the block are not converted. An offset
// whose bit is missing keeps its old value, so check the mask before using one.
void CBatchBuffer::commitMaterialChanges(u32 mask)
{
    Mask = mask;
    u32 size = 12;
    if (mask & MASK_NORMAL) {
        NormalOffset = 12;
        size = 24;
    }
    if (mask & MASK_COLOR) {
        ColorOffset = size;
        size += 4;
    }
    for (u32 layer = 0; layer < 2; ++layer) {
        // The second layer's bit is taken to be the one just above the first layer's.
        if (mask & (MASK_TEXCOORD0 << layer)) {
            TexCoordOffset[layer] = size;
            size += 8;
        }
    }
    VertexSize = size;
    layout();
}

void CBatchBuffer::layout()
{
    // Absent components get no pointer; without memory nothing has one.
    u8* base = Buffers.VertexStart;
    const u32 s = VertexSize;
    Components.Position.set(SArrays::ECT_FLOAT, base, s);
    Components.Normal.set(SArrays::ECT_FLOAT, base && (Mask & MASK_NORMAL) ? base + NormalOffset : nullptr, s);
    Components.Color0.set(SArrays::ECT_UNSIGNED_BYTE, base && (Mask & MASK_COLOR) ? base + ColorOffset : nullptr, s);
    for (u32 layer = 0; layer < 2; ++layer) {
        const bool present = base && (Mask & (MASK_TEXCOORD0 << layer));
        Components.TexCoord[layer].set(SArrays::ECT_FLOAT, present ? base + TexCoordOffset[layer] : nullptr, s);
    }
}

// Given memory is adopted as it is, and freed later only if owns is set; null asks for a block of
// the buffer's own. Null with 0 bytes on a fresh buffer changes nothing, which is how the copy
// constructor handles an empty source.
void CBatchBuffer::setVertexBuffer(void* memory, u32 bytes, bool owns)
{
    if (memory) {
        Buffers.freeVertices();
        Buffers.VertexStart = Buffers.VertexWrite = static_cast<u8*>(memory);
        Buffers.VertexEnd = Buffers.VertexStart + bytes;
        Buffers.OwnsVertices = owns;
    } else {
        const u32 current = static_cast<u32>(Buffers.VertexEnd - Buffers.VertexStart);
        if (Buffers.OwnsVertices || current != bytes) {
            u8* block = allocBlock(bytes);
            Buffers.freeVertices();
            Buffers.VertexStart = Buffers.VertexWrite = block;
            // When the allocation fails, all three pointers are null, so the capacity reads as 0
            // and append writes no vertices.
            Buffers.VertexEnd = block ? block + bytes : nullptr;
            Buffers.OwnsVertices = true;
        }
    }
    // The component pointers still refer to the previous block until the layout is run again.
    commitMaterialChanges(Mask);
}

void CBatchBuffer::setIndexBuffer(void* memory, u32 bytes, bool owns)
{
    if (memory) {
        // Borrowed memory holds whole indices only.
        Buffers.freeIndices();
        Buffers.IndexStart = Buffers.IndexWrite = static_cast<u16*>(memory);
        Buffers.IndexEnd = Buffers.IndexStart + bytes / 2;
        Buffers.OwnsIndices = owns;
        return;
    }
    // An own block rounds up to whole indices, while given memory rounds down: 5 bytes make 3
    // indices here but 2 above.
    const u32 count = (bytes + 1) / 2;
    const u32 current = static_cast<u32>(Buffers.IndexEnd - Buffers.IndexStart);
    if (Buffers.OwnsIndices || current != count) {
        u16* block = reinterpret_cast<u16*>(allocBlock(count * 2));
        Buffers.freeIndices();
        Buffers.IndexStart = Buffers.IndexWrite = block;
        Buffers.IndexEnd = block ? block + count : nullptr;
        Buffers.OwnsIndices = true;
    }
}

// Copies at the write pointer without moving it; the caller advances it. There is no room check
// here.
void CBatchBuffer::appendIndicesRebased(const u16* indices, u32 count, u32 offset)
{
    u16* out = Buffers.IndexWrite;
    if (offset == 0) {
        std::memcpy(out, indices, count * sizeof(u16));
        return;
    }
    const u16 o = static_cast<u16>(offset);
    // The sum wraps at 16 bits, which also makes negative offsets work: moving vertex 30 to place
    // 10 uses the offset 65516, and 30 + 65516 = 65546 wraps to 10.
    for (u32 k = 0; k < count; ++k)
        out[k] = static_cast<u16>(indices[k] + o);
}

// Adds the indices of a piece as a plain triangle list and returns the index count from before,
// which is where the piece starts. The caller must have checked the room for primitiveCount * 3
// indices.
u32 CBatchBuffer::append(const u16* indices, u32 vertexStart, u32 primitiveCount, E_PRIMITIVE_TYPE type)
{
    const u32 before = getIndexCount();
    if (primitiveCount == 0 || !indices)
        return before;
    // The first source vertex, vertexStart, will land at the current vertex count. This holds only
    // while the vertices of the piece have not been appended yet.
    const u16 offset = static_cast<u16>(getVertexCount() - vertexStart);
    u16* out = Buffers.IndexWrite;
    switch (type) {
    case EPT_TRIANGLES:
        appendIndicesRebased(indices, primitiveCount * 3, offset);
        break;
    case EPT_TRIANGLE_FAN:
        // Each triangle shares the first index: 5 6 7 8 with two primitives gives 5 6 7 and 5 7 8.
        for (u32 k = 0; k < primitiveCount; ++k, out += 3) {
            out[0] = static_cast<u16>(indices[0] + offset);
            out[1] = static_cast<u16>(indices[k + 1] + offset);
            out[2] = static_cast<u16>(indices[k + 2] + offset);
        }
        break;
    case EPT_TRIANGLE_STRIP:
        // The winding in which GL draws each triangle of a strip.
        for (u32 k = 0; k < primitiveCount; ++k, out += 3) {
            // Odd triangles swap their first two corners to keep the facing: 0 1 2 3 gives 0 1 2
            // and then 2 1 3.
            const u32 odd = k & 1;
            out[0] = static_cast<u16>(indices[k + odd] + offset);
            out[1] = static_cast<u16>(indices[k + 1 - odd] + offset);
            out[2] = static_cast<u16>(indices[k + 2] + offset);
        }
        break;
    default:
        // Other primitive types add nothing; the write pointer has not moved yet.
        return before;
    }
    Buffers.IndexWrite += primitiveCount * 3;
    return before;
}

// Converts the vertices from vertexStart up to, but not including, vertexEnd to the buffer's
// layout and returns the number the first one gets. The caller checks the room beforehand. As soon
// as there is something to write, Driver must be set, since the world matrix comes from it.
u32 CBatchBuffer::append(const SArrays& src, u32 vertexStart, u32 vertexEnd)
{
    const u32 base = getVertexCount();
    const u32 count = static_cast<u16>(vertexEnd - vertexStart);
    u8* const dst = Buffers.VertexWrite;
    if (count == 0 || !dst)
        return base;
    const core::matrix4 world = Driver->getTransform(video::ETS_WORLD);

    appendPositions(src, vertexStart, count, dst, world);
    if (Mask & MASK_NORMAL)
        appendNormals(src, vertexStart, count, dst, world);
    if (Mask & MASK_COLOR)
        appendColors(src, vertexStart, count, dst);
    for (u32 layer = 0; layer < 2; ++layer)
        if (Mask & (MASK_TEXCOORD0 << layer))
            appendTexCoords(src, layer, vertexStart, count, dst);

    // Moved only after all components are written, as each helper starts from the same dst and
    // adds its own offset.
    Buffers.VertexWrite += static_cast<size_t>(count) * VertexSize;
    return base;
}

void CBatchBuffer::appendPositions(const SArrays& src, u32 vertexStart, u32 count, u8* dst, const core::matrix4& world)
{
    const u32 vs = VertexSize;
    const bool identity = world.hasIdentityFlag();
    const SArrays::SComponent& c = src.Position;
    u8* out = dst;
    // Without source positions the vertices are written as plain zeros, not moved by the world
    // matrix.
    if (!c.Data) {
        const f32 zero[3] = {0.f, 0.f, 0.f};
        for (u32 k = 0; k < count; ++k, out += vs)
            store(out, zero, 3);
    } else if (isFloatType(c.Type)) {
        for (u32 k = 0; k < count; ++k, out += vs) {
            f32 v[3];
            loadAs<f32>(element(c, vertexStart + k), v, 3);
            if (!identity) {
                f32 t[3];
                transformPoint(world.pointer(), v, t);
                store(out, t, 3);
            } else {
                store(out, v, 3);
            }
        }
    } else {
        f32 m[16];
        // Folding scale and offset into the matrix once leaves a single transform per vertex,
        // which also covers an identity world.
        foldQuantisation(world, src.PositionScale, src.PositionOffset, m);
        for (u32 k = 0; k < count; ++k, out += vs) {
            f32 v[3] = {0.f, 0.f, 0.f};
            f32 t[3];
            loadComponent(c.Type, element(c, vertexStart + k), v, 3);
            transformPoint(m, v, t);
            store(out, t, 3);
        }
    }
}

// Normals: rotated, not renormalised. Missing ones face +z, as the
// immediate draw does.
void CBatchBuffer::appendNormals(const SArrays& src, u32 vertexStart, u32 count, u8* dst, const core::matrix4& world)
{
    const u32 vs = VertexSize;
    const bool identity = world.hasIdentityFlag();
    const SArrays::SComponent& c = src.Normal;
    const f32 s = normalScale(c.Type);
    const f32* m = world.pointer();
    u8* out = dst + NormalOffset;
    for (u32 k = 0; k < count; ++k, out += vs) {
        // This default stays when there is no data or the type is unknown; it is then stored
        // without scaling or rotation.
        f32 n[3] = {0.f, 0.f, 1.f};
        if (c.Data && loadComponent(c.Type, element(c, vertexStart + k), n, 3)) {
            n[0] *= s;
            n[1] *= s;
            n[2] *= s;
            if (!identity) {
                // Uses only the upper 3x3 part, so the translation does not shift directions. A
                // scaling world matrix therefore changes the length of the normals.
                const f32 r[3] = {m[0] * n[0] + m[4] * n[1] + m[8] * n[2], m[1] * n[0] + m[5] * n[1] + m[9] * n[2],
                                  m[2] * n[0] + m[6] * n[1] + m[10] * n[2]};
                store(out, r, 3);
                continue;
            }
        }
        store(out, n, 3);
    }
}

void CBatchBuffer::appendColors(const SArrays& src, u32 vertexStart, u32 count, u8* dst)
{
    const u32 vs = VertexSize;
    const SArrays::SComponent& c = src.Color0;
    u8* out = dst + ColorOffset;
    // Under lighting without the batchable flag the source colours are ignored, just as when there
    // are none, and every vertex gets the material's diffuse colour.
    const bool diffuseOnly =
        !c.Data || ((Material.Flags & video::EMF_LIGHTING) && !(Material.Flags & video::EMF_DIFFUSE_BATCHABLE));
    if (diffuseOnly) {
        const video::SColor d = Material.DiffuseColor;
        // Bytes are laid down as red, green, blue, alpha. Source colours are copied unchanged
        // below, so they need that same order to match.
        const u8 bytes[4] = {static_cast<u8>(d.getRed()), static_cast<u8>(d.getGreen()), static_cast<u8>(d.getBlue()),
                             static_cast<u8>(d.getAlpha())};
        for (u32 k = 0; k < count; ++k, out += vs)
            std::memcpy(out, bytes, 4);
    } else {
        for (u32 k = 0; k < count; ++k, out += vs)
            std::memcpy(out, element(c, vertexStart + k), 4);
    }
}

// Texture coordinates through the texture matrices (translation in
// elements 8 and 9).
void CBatchBuffer::appendTexCoords(const SArrays& src, u32 layer, u32 vertexStart, u32 count, u8* dst)
{
    const u32 vs = VertexSize;
    const SArrays::STexCoordComponent& c = src.TexCoord[layer];
    u8* out = dst + TexCoordOffset[layer];
    // Missing coordinates become 0, 0 without passing through the texture matrix.
    if (!c.Data) {
        const f32 zero[2] = {0.f, 0.f};
        for (u32 k = 0; k < count; ++k, out += vs)
            store(out, zero, 2);
        return;
    }
    const core::matrix4& tm =
        Driver->getTransform(static_cast<video::E_TRANSFORMATION_STATE>(video::ETS_TEXTURE_0 + layer));
    const bool tIdentity = tm.hasIdentityFlag();
    const bool quantised = !isFloatType(c.Type);
    // Folded affine 2D map: u' = a u + b v + e, v' = c u + d v + f.
    f32 a = 1.f, b = 0.f, cc = 0.f, d = 1.f, e = 0.f, f = 0.f;
    if (!tIdentity) {
        a = tm[0];
        b = tm[4];
        cc = tm[1];
        d = tm[5];
        e = tm[8];
        f = tm[9];
    }
    if (quantised) {
        const f32 su = c.Scale[0], sv = c.Scale[1], ou = c.Offset[0], ov = c.Offset[1];
        // The offset has to go in while a, b, cc and d are still unscaled. With a = 2, scale 0.5
        // and offset 1, e grows by 2 and a becomes 1; raw 4 then gives 6, the same as 2 * (4 * 0.5
        // + 1).
        e += a * ou + b * ov;
        f += cc * ou + d * ov;
        a *= su;
        cc *= su;
        b *= sv;
        d *= sv;
    }
    for (u32 k = 0; k < count; ++k, out += vs) {
        f32 uv[2] = {0.f, 0.f};
        loadComponent(c.Type, element(c, vertexStart + k), uv, 2);
        // Float coordinates under an identity matrix are stored unchanged; all others take the
        // folded map, which for an identity matrix still holds the scale and offset.
        if (tIdentity && !quantised) {
            store(out, uv, 2);
        } else {
            const f32 t[2] = {a * uv[0] + b * uv[1] + e, cc * uv[0] + d * uv[1] + f};
            store(out, t, 2);
        }
    }
}

// True when vertices and indices both fit, so that a piece goes in whole or not at all. The 64-bit
// arithmetic keeps a huge count from wrapping to a small one that would pass.
bool CBatchBuffer::fits(u32 vertexCount, u32 indexCount) const
{
    return static_cast<u64>(vertexCount) * VertexSize <= getFreeVertexBytes() &&
           getVertexCount() + static_cast<u64>(vertexCount) <= MAX_VERTICES && indexCount <= getFreeIndexCount();
}

// The vertices pointer must really point to a component array table, not to raw vertex records, as
// the cast below shows. A piece that does not fit is left out silently.
void CBatchBuffer::append(const void* const vertices, u32 numVertices, const u16* const indices, u32 numIndices)
{
    if (!vertices)
        return;
    // Indices beyond the last whole triangle are dropped: 8 indices give 2 triangles. Without
    // indices only the vertices are added.
    const u32 triangles = indices ? numIndices / 3 : 0;
    if (!fits(numVertices, triangles * 3))
        return;
    // Must come before the vertices, since the rebasing reads the vertex count as the place where
    // they will start.
    if (triangles)
        append(indices, 0, triangles, EPT_TRIANGLES);
    append(*static_cast<const SArrays*>(vertices), 0, numVertices);
}

void CBatchBuffer::append(const IMeshBuffer* const other)
{
    // Appending the buffer to itself is refused; its source would be the very block being written.
    if (!other || other == this)
        return;
    SArrays arrays;
    // Describes the other buffer's records as component arrays, so they take the same conversion
    // path as any other source.
    arrays.assign(other->getVertices(), other->getVertexType());
    const u32 triangles = other->getIndices() ? other->getIndexCount() / 3 : 0;
    const u32 vertices = other->getVertexCount();
    if (!fits(vertices, triangles * 3))
        return;
    if (triangles)
        append(other->getIndices(), 0, triangles, EPT_TRIANGLES);
    append(arrays, 0, vertices);
}

void CBatchBuffer::setHardwareMappingHint(E_HARDWARE_MAPPING newMappingHint, E_BUFFER_TYPE buffer)
{
    // Only a hint for vertices is kept; one for indices alone has no effect.
    if (buffer == EBT_VERTEX || buffer == EBT_VERTEX_AND_INDEX)
        MappingHint_Vertex = newMappingHint;
}

void CBatchBuffer::setDirty(E_BUFFER_TYPE buffer)
{
    if (buffer == EBT_VERTEX || buffer == EBT_VERTEX_AND_INDEX)
        ++ChangedID_Vertex;
}

core::vector3df* CBatchBuffer::getPositionAddress(u32 i) const
{
    const SArrays::SComponent& c = Components.Position;
    // Quantised or absent positions cannot be seen as a vector3df, so they have no address. The
    // index is not checked against the vertex count.
    if (!c.Data || c.Type != SArrays::ECT_FLOAT)
        return nullptr;
    return reinterpret_cast<core::vector3df*>(static_cast<u8*>(c.Data) + static_cast<size_t>(i) * c.Stride);
}

core::vector3df* CBatchBuffer::getNormalAddress(u32 i) const
{
    const SArrays::SComponent& c = Components.Normal;
    if (!c.Data || c.Type != SArrays::ECT_FLOAT)
        return nullptr;
    return reinterpret_cast<core::vector3df*>(static_cast<u8*>(c.Data) + static_cast<size_t>(i) * c.Stride);
}

core::vector2df* CBatchBuffer::getTCoordsAddress(u32 i, u32 layer) const
{
    if (layer >= 2)
        return nullptr;
    const SArrays::SComponent& c = Components.TexCoord[layer];
    if (!c.Data || c.Type != SArrays::ECT_FLOAT)
        return nullptr;
    return reinterpret_cast<core::vector2df*>(static_cast<u8*>(c.Data) + static_cast<size_t>(i) * c.Stride);
}

const core::vector3df& CBatchBuffer::getPosition(u32 i) const
{
    core::vector3df* p = getPositionAddress(i);
    return p ? *p : (StandIn3 = core::vector3df());
}

core::vector3df& CBatchBuffer::getPosition(u32 i)
{
    core::vector3df* p = getPositionAddress(i);
    return p ? *p : (StandIn3 = core::vector3df());
}

const core::vector3df& CBatchBuffer::getNormal(u32 i) const
{
    core::vector3df* p = getNormalAddress(i);
    return p ? *p : (StandIn3 = core::vector3df());
}

core::vector3df& CBatchBuffer::getNormal(u32 i)
{
    core::vector3df* p = getNormalAddress(i);
    return p ? *p : (StandIn3 = core::vector3df());
}

const core::vector2df& CBatchBuffer::getTCoords(u32 i, u32 layer) const
{
    core::vector2df* p = getTCoordsAddress(i, layer);
    return p ? *p : (StandIn2 = core::vector2df());
}

core::vector2df& CBatchBuffer::getTCoords(u32 i, u32 layer)
{
    core::vector2df* p = getTCoordsAddress(i, layer);
    return p ? *p : (StandIn2 = core::vector2df());
}

// Covers the vertices from first up to, but not including, end; an empty range or missing
// positions gives a box at the origin.
void CBatchBuffer::getBoundingBox(u32 first, u32 end, core::aabbox3df& box) const
{
    const SArrays::SComponent& c = Components.Position;
    if (!c.Data || first >= end) {
        box.reset(0.f, 0.f, 0.f);
        return;
    }
    if (isFloatType(c.Type)) {
        // Starting from the first vertex rather than from the origin keeps the origin out of the
        // box unless a vertex lies there.
        f32 v[3];
        loadAs<f32>(element(c, first), v, 3);
        box.reset(v[0], v[1], v[2]);
        for (u32 i = first + 1; i < end; ++i) {
            loadAs<f32>(element(c, i), v, 3);
            box.addInternalPoint(v[0], v[1], v[2]);
        }
        return;
    }
    // Quantised: raw extremes first, then dequantised (a negative scale
    // swaps them, which the box sorts out).
    f32 lo[3], hi[3];
    loadComponent(c.Type, element(c, first), lo, 3);
    std::memcpy(hi, lo, sizeof(hi));
    for (u32 i = first + 1; i < end; ++i) {
        f32 v[3];
        loadComponent(c.Type, element(c, i), v, 3);
        for (u32 k = 0; k < 3; ++k) {
            if (v[k] < lo[k])
                lo[k] = v[k];
            if (v[k] > hi[k])
                hi[k] = v[k];
        }
    }
    const f32* s = Components.PositionScale;
    const f32* o = Components.PositionOffset;
    box.reset(o[0] + lo[0] * s[0], o[1] + lo[1] * s[1], o[2] + lo[2] * s[2]);
    box.addInternalPoint(o[0] + hi[0] * s[0], o[1] + hi[1] * s[1], o[2] + hi[2] * s[2]);
}

void CBatchBuffer::recalculateBoundingBox()
{
    // Without vertex memory the old box stays; with memory but no vertices it becomes a point at
    // the origin.
    if (!Buffers.VertexStart)
        return;
    getBoundingBox(0, getVertexCount(), BoundingBox);
}

// Rewrites the vertices into a new, smaller block: positions as shorts if asked, normals as shorts
// or bytes, texture coordinates always as shorts, colours unchanged. Empty buffers and positions
// that are already integers are left alone.
void CBatchBuffer::quantizeComponents(bool shortNormals, bool shortPositions)
{
    const u32 count = getVertexCount();
    if (!Buffers.VertexStart || count == 0 || !isFloatType(Components.Position.Type))
        return;
    const bool hasNormals = Components.Normal.Data && isFloatType(Components.Normal.Type);
    const bool hasColors = Components.Color0.Data != nullptr;
    bool hasTex[2];
    for (u32 l = 0; l < 2; ++l)
        hasTex[l] = Components.TexCoord[l].Data && isFloatType(Components.TexCoord[l].Type);

    // Compact layout, every component on a 4-byte boundary.
    const u32 posOffset = 0;
    // Three shorts take 6 bytes and are padded to 8; three bytes are padded to 4. With normals,
    // colours and one texture layer, both flags set give 8 + 8 + 4 + 4 = 24 bytes, against 36 in
    // the float layout.
    u32 size = shortPositions ? 8 : 12;
    const u32 normOffset = size;
    if (hasNormals)
        size += shortNormals ? 8 : 4;
    const u32 colOffset = size;
    if (hasColors)
        size += 4;
    u32 texOffset[2] = {0, 0};
    for (u32 l = 0; l < 2; ++l) {
        if (hasTex[l]) {
            texOffset[l] = size;
            size += 4;
        }
    }
    u8* block = allocBlock(count * size);
    // Nothing has been changed up to here, so without memory the buffer stays as it was.
    if (!block)
        return;
    // Gives the padding bytes, which no component writes, a fixed value.
    std::memset(block, 0, static_cast<size_t>(count) * size);

    // Ranges of positions and texture coordinates.
    f32 posCentre[3] = {0.f, 0.f, 0.f}, posScale[3] = {1.f, 1.f, 1.f};
    if (shortPositions) {
        core::aabbox3df box;
        getBoundingBox(0, count, box);
        const f32 lo[3] = {box.MinEdge.X, box.MinEdge.Y, box.MinEdge.Z};
        const f32 hi[3] = {box.MaxEdge.X, box.MaxEdge.Y, box.MaxEdge.Z};
        for (u32 k = 0; k < 3; ++k) {
            posCentre[k] = (lo[k] + hi[k]) * 0.5f;
            const f32 range = hi[k] - lo[k];
            // Spreads the range over 65535 steps. Positions from 0 to 10 get centre 5, and 0 is
            // stored as -32767, which reads back as about 0.00008. A flat axis takes scale 1 to
            // avoid dividing by zero; its values become 0 and read back as the centre.
            posScale[k] = range > 0.f ? range / 65535.f : 1.f;
        }
    }
    f32 texCentre[2][2] = {{0.f, 0.f}, {0.f, 0.f}}, texScale[2][2] = {{1.f, 1.f}, {1.f, 1.f}};
    for (u32 l = 0; l < 2; ++l) {
        if (!hasTex[l])
            continue;
        f32 lo[2], hi[2];
        loadAs<f32>(element(Components.TexCoord[l], 0), lo, 2);
        std::memcpy(hi, lo, sizeof(hi));
        for (u32 i = 1; i < count; ++i) {
            f32 uv[2];
            loadAs<f32>(element(Components.TexCoord[l], i), uv, 2);
            for (u32 k = 0; k < 2; ++k) {
                lo[k] = uv[k] < lo[k] ? uv[k] : lo[k];
                hi[k] = uv[k] > hi[k] ? uv[k] : hi[k];
            }
        }
        for (u32 k = 0; k < 2; ++k) {
            texCentre[l][k] = (lo[k] + hi[k]) * 0.5f;
            texScale[l][k] = hi[k] > lo[k] ? (hi[k] - lo[k]) / 65535.f : 1.f;
        }
    }

    for (u32 i = 0; i < count; ++i) {
        u8* out = block + static_cast<size_t>(i) * size;
        f32 p[3];
        loadAs<f32>(element(Components.Position, i), p, 3);
        if (shortPositions) {
            s16 q[3];
            for (u32 k = 0; k < 3; ++k)
                q[k] = quantise(p[k], posCentre[k], posScale[k]);
            std::memcpy(out + posOffset, q, sizeof(q));
        } else {
            store(out + posOffset, p, 3);
        }
        if (hasNormals) {
            f32 n[3];
            loadAs<f32>(element(Components.Normal, i), n, 3);
            if (shortNormals) {
                s16 q[3];
                for (u32 k = 0; k < 3; ++k)
                    q[k] = quantise(n[k], 0.f, 1.f / 32767.f);
                std::memcpy(out + normOffset, q, sizeof(q));
            } else {
                s8 q[3];
                for (u32 k = 0; k < 3; ++k) {
                    // Rounds to the nearest step of 1/127, the factor normalScale uses for signed
                    // bytes: 1 gives 127, 0.5 gives 64 and -1 gives -127.
                    const f32 v = std::floor(n[k] * 127.f + 0.5f);
                    q[k] = static_cast<s8>(v > 127.f ? 127.f : (v < -127.f ? -127.f : v));
                }
                std::memcpy(out + normOffset, q, sizeof(q));
            }
        }
        if (hasColors)
            std::memcpy(out + colOffset, element(Components.Color0, i), 4);
        for (u32 l = 0; l < 2; ++l) {
            if (!hasTex[l])
                continue;
            f32 uv[2];
            loadAs<f32>(element(Components.TexCoord[l], i), uv, 2);
            const s16 q[2] = {quantise(uv[0], texCentre[l][0], texScale[l][0]),
                              quantise(uv[1], texCentre[l][1], texScale[l][1])};
            std::memcpy(out + texOffset[l], q, sizeof(q));
        }
    }

    // Not earlier, because the loop above still reads the old block through Components.
    Buffers.freeVertices();
    Buffers.VertexStart = block;
    // The block is exactly full, so there is no room to append. The new VertexSize below is needed
    // for the vertex count to come out the same.
    Buffers.VertexWrite = Buffers.VertexEnd = block + static_cast<size_t>(count) * size;
    Buffers.OwnsVertices = true;
    VertexSize = size;

    Components.Position.set(shortPositions ? SArrays::ECT_SHORT : SArrays::ECT_FLOAT, block + posOffset, size);
    // Readers get a position back as offset + raw * scale, so the centre serves as the offset.
    // Float positions take 1 and 0, which change nothing.
    for (u32 k = 0; k < 3; ++k) {
        Components.PositionScale[k] = shortPositions ? posScale[k] : 1.f;
        Components.PositionOffset[k] = shortPositions ? posCentre[k] : 0.f;
    }
    Components.Normal.set(shortNormals ? SArrays::ECT_SHORT : SArrays::ECT_BYTE,
                          hasNormals ? block + normOffset : nullptr, size);
    Components.Color0.set(SArrays::ECT_UNSIGNED_BYTE, hasColors ? block + colOffset : nullptr, size);
    for (u32 l = 0; l < 2; ++l) {
        SArrays::STexCoordComponent& t = Components.TexCoord[l];
        t.set(SArrays::ECT_SHORT, hasTex[l] ? block + texOffset[l] : nullptr, size);
        // Set for an absent layer too; its scale is then 1 and its offset 0, from the initial
        // values above.
        t.Scale[0] = texScale[l][0];
        t.Scale[1] = texScale[l][1];
        t.Offset[0] = texCentre[l][0];
        t.Offset[1] = texCentre[l][1];
        t.Scale[2] = 1.f;
        t.Offset[2] = 0.f;
    }
}

} // namespace scene
} // namespace vdr
