// Primitive drawing of the GL driver: the dynamic batch, immediate draws
// through vertex component arrays, buffer objects, software sphere-map
// texture coordinates and 3D lines.
#include <GLES/gl.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cwchar>

#include "CBatchBuffer.h"
#include "CCommonGLDriver.h"
#include "CProcessBufferHeap.h"
#include "SphereMapTexCoords.h"
#include "os.h"
#include "vdrMemory.h"

namespace vdr
{
namespace video
{

namespace
{

typedef S3DVertexComponentArrays SArrays;

// Not in the ES 1.1 headers: 32-bit indices, from an extension.
const GLenum QBX_GL_UNSIGNED_INT = 0x1405;

const u32 MASK_POSITION = EVA_POSITION;
const u32 MASK_NORMAL = EVA_NORMAL;
const u32 MASK_COLOR = EVA_COLOR;
const u32 MASK_TEXCOORDS = EVA_TEXCOORDS;

//! Vertices a 16-bit index can address.
const u32 MAX_16BIT_VERTICES = 65536;

// The codes 4, 5 and 6 are the ones VertexComponentTypeMap turns into GL_FLOAT. Any other code
// counts as quantised: setupArrays pushes a dequantising matrix for it, and unsetupArrays repeats
// this same test to know what to pop, so the two must keep using one function.
bool isFloatType(u32 type)
{
    return type >= 4 && type <= 6;
}

GLenum glComponentType(u32 type)
{
    // A code past the end of the seven-entry table is read as float instead of indexing out of
    // bounds.
    return type < 7 ? CCommonGLDriver::VertexComponentTypeMap[type] : GL_FLOAT;
}

//! GL matrix dequantising positions or texture coordinates (scale on the
//! diagonal, offset as translation).
void scaleOffsetMatrix(f32* m, const f32* scale, const f32* offset, u32 axes)
{
    // GL matrices are column-major, so elements 0, 5 and 10 are the diagonal and 12 to 14 the
    // translation. With scale 0.5 and offset 10 on x, m[0] is 0.5 and m[12] is 10, and a stored 4
    // becomes 4 * 0.5 + 10 = 12. Axes beyond the given count keep scale 1 and offset 0.
    std::memset(m, 0, 16 * sizeof(f32));
    for (u32 k = 0; k < 3; ++k)
        m[k * 5] = k < axes ? scale[k] : 1.f;
    m[15] = 1.f;
    for (u32 k = 0; k < axes; ++k)
        m[12 + k] = offset[k];
}

//! Widens a byte stream to shorts for vertices start to end - 1 (desktop GL
//! takes no byte positions or texture coordinates); scale and offset stay.
bool widenBytes(SArrays::SComponent& c, u32 components, u32 start, u32 end, CCommonGLDriver::SWorkBuffer& work)
{
    // Sized from vertex 0 up to end, not for the range alone, because the output is written and
    // later read at absolute vertex indices. Entries before start stay unset. If no memory is to
    // be had, the component is left as it was, still pointing at the bytes.
    s16* out = static_cast<s16*>(work.take(static_cast<u64>(end) * components * sizeof(s16)));
    if (!out)
        return false;
    const u8* src = static_cast<const u8*>(c.Data);
    for (u32 i = start; i < end; ++i) {
        const u8* p = src + static_cast<size_t>(i) * c.Stride;
        // The sign of the source type must survive: the byte 0xFF becomes -1 for ECT_BYTE and 255
        // for the unsigned type. The numeric value is unchanged, so the same dequantising matrix
        // still fits.
        for (u32 k = 0; k < components; ++k)
            out[i * components + k] =
                c.Type == SArrays::ECT_BYTE ? static_cast<s16>(static_cast<s8>(p[k])) : static_cast<s16>(p[k]);
    }
    // The result is tightly packed, so the stride shrinks or grows to 6 bytes for positions and 4
    // for texture coordinates. Short is still a non-float type, which keeps the scale and offset
    // matrix in use.
    c.set(SArrays::ECT_SHORT, out, components * sizeof(s16));
    return true;
}

bool isByteType(u32 type)
{
    return type == SArrays::ECT_BYTE || type == SArrays::ECT_UNSIGNED_BYTE;
}

//! Primitives of the type that a list of r indices holds.
u32 maxPrimitives(scene::E_PRIMITIVE_TYPE type, u32 r)
{
    switch (type) {
    case scene::EPT_LINE_STRIP:
        // The unsigned subtraction would wrap for a list too short to hold one primitive, hence
        // the test here and in the strip and fan cases.
        return r >= 2 ? r - 1 : 0;
    case scene::EPT_LINES:
        return r / 2;
    case scene::EPT_TRIANGLE_STRIP:
    case scene::EPT_TRIANGLE_FAN:
        return r >= 3 ? r - 2 : 0;
    case scene::EPT_TRIANGLES:
        return r / 3;
    // The first quad takes four indices and each further one two more: 6 indices give (6 - 2) / 2
    // = 2 quads.
    case scene::EPT_QUAD_STRIP:
        return r >= 4 ? (r - 2) / 2 : 0;
    case scene::EPT_QUADS:
        return r / 4;
    // For line loops, polygons and points the primitive count is itself a number of vertices,
    // which matches how drawIndexed passes n straight to GL for them.
    default:
        return r;
    }
}

// Tries the scratch heap first if asked to and falls back to the general heap. fromHeap reports
// which one served the block and has to be kept beside the pointer, since giveBlock needs it to
// choose the matching release call. Zero bytes give null.
void* takeBlock(u32 bytes, bool fromScratchHeap, bool& fromHeap)
{
    fromHeap = true;
    if (!bytes)
        return nullptr;
    if (fromScratchHeap) {
        void* p = allocProcessBuffer(bytes);
        if (p) {
            fromHeap = false;
            return p;
        }
    }
    return VdrAlloc(bytes, EMH_DEFAULT);
}

// The flag must be the one set when this block was taken; a block returned to the other allocator
// would corrupt it. Null is ignored.
void giveBlock(void* p, bool fromHeap)
{
    if (!p)
        return;
    if (fromHeap)
        VdrFree(p);
    else
        releaseProcessBuffer(p);
}

} // namespace

// Bytes per vertex, indexed by vertex type. Component arrays carry a stride for each component, so
// the code here does not look theirs up in this table. The colour is read at byte 24 of a vertex
// in convertVertexType and uploadVertices, so a change of layout touches those places too.
const u32 CCommonGLDriver::VertexStrides[4] = {36, 44, 60, 0};
const u32 CCommonGLDriver::VertexComponentTypeMap[7] = {GL_BYTE,  GL_UNSIGNED_BYTE, GL_SHORT, GL_UNSIGNED_SHORT,
                                                        GL_FLOAT, GL_FLOAT,         GL_FLOAT};
const u32 CCommonGLDriver::IndexTypeMap[2] = {GL_UNSIGNED_SHORT, QBX_GL_UNSIGNED_INT};
// Indexed by a mapping hint masked with 3, which keeps the index within the four entries.
const u32 CCommonGLDriver::HWMappingMap[4] = {0, GL_STATIC_DRAW, GL_DYNAMIC_DRAW, 0};

// Work memory.

void* CCommonGLDriver::SWorkBuffer::take(u64 bytes)
{
    // The size is 64-bit so that callers can multiply a vertex count by an element size without
    // wrapping. Zero, or more than 0x7FFFFFFF bytes, yields null.
    void* fresh = nullptr;
    bool heap = false;
    if (bytes > 0 && bytes <= 0x7FFFFFFFu) {
        fresh = allocProcessBuffer(static_cast<size_t>(bytes));
        if (!fresh) {
            fresh = VdrAlloc(static_cast<size_t>(bytes), EMH_DEFAULT);
            heap = true;
        }
    }
    // The block held before is handed back even if the new request failed, so after a call the old
    // pointer is invalid and a null result leaves the buffer empty.
    give();
    Ptr = fresh;
    FromHeap = heap;
    return Ptr;
}

// Clearing the pointer makes a second call harmless, and take relies on that for a buffer that
// holds nothing yet.
void CCommonGLDriver::SWorkBuffer::give()
{
    giveBlock(Ptr, FromHeap);
    Ptr = nullptr;
    FromHeap = false;
}

// A negative DesktopContext means not determined yet. The name is compared once and the answer
// kept: a name beginning with the nine characters "OpenGL ES" gives 0, anything else 1. The name
// therefore has to be set before the first call.
bool CCommonGLDriver::isDesktopContext()
{
    // The name is the GL version string; an ES context names itself first.
    if (DesktopContext < 0)
        DesktopContext = std::wcsncmp(Name.c_str(), L"OpenGL ES", 9) == 0 ? 0 : 1;
    return DesktopContext == 1;
}

// Drawing.

void CCommonGLDriver::drawVertexPrimitiveList(const void* vertices, const void* indexList, u32 vertexStart,
                                              u32 vertexEnd, u32 primitiveCount, E_VERTEX_TYPE vType,
                                              scene::E_PRIMITIVE_TYPE pType, E_INDEX_TYPE iType)
{
    // Entry point for client-memory draws. A draw is first offered to the dynamic batch through
    // appendToBatch; if that does not take it, the pending batch is flushed and the overload with
    // fromBufferObject draws it directly.
    const bool batching = getOption(EDO_DYNAMIC_BATCHING);
    // Only indexed triangles merge: the batch holds triangle lists.
    const bool batchable =
        batching && DynamicBatch && indexList && primitiveCount > 0 && vertexEnd > vertexStart &&
        (pType == scene::EPT_TRIANGLE_STRIP || pType == scene::EPT_TRIANGLE_FAN || pType == scene::EPT_TRIANGLES) &&
        vertexEnd - vertexStart < CurrentSegmentLimit && iType == EIT_16BIT;
    // appendToBatch may still refuse, for instance when the draw does not fit even an empty batch.
    // Control then carries on to the direct path below.
    if (batchable && appendToBatch(vertices, static_cast<const u16*>(indexList), vertexStart, vertexEnd, primitiveCount,
                                   vType, pType))
        return;
    // While a compile is running, geometry is collected and not shown, so a draw the batch did not
    // take is not sent to GL.
    if (CompileData)
        return;
    // Batched triangles were submitted earlier, so they are drawn before this one to keep the
    // order of submission. The option lets a caller give up that order to keep the batch growing.
    if (batching && !getOption(EDO_NO_FLUSH_BEFORE_UNBATCHED_DRAW))
        flush();
    drawVertexPrimitiveList(vertices, indexList, vertexStart, vertexEnd, primitiveCount, vType, pType, iType, false);
}

bool CCommonGLDriver::appendToBatch(const void* vertices, const u16* indices, u32 vertexStart, u32 vertexEnd,
                                    u32 primitiveCount, E_VERTEX_TYPE vType, scene::E_PRIMITIVE_TYPE pType)
{
    if (!vertices || vType > EVT_COMPONENT_ARRAYS)
        return false;
    scene::CBatchBuffer* batch = DynamicBatch;
    const u32 count = vertexEnd - vertexStart;
    // The batch stores triangle lists, so strips and fans are expanded: a strip of 4 triangles has
    // 6 indices but takes 12 here. The product is 64-bit because a large primitive count times 3
    // can exceed 32 bits.
    const u64 indexCount = static_cast<u64>(primitiveCount) * 3;
    // Three limits must hold together: bytes left for vertices, the number of vertices the batch
    // may address, and free index slots. The test runs before anything is appended, so a refused
    // draw leaves no half-written data.
    auto fits = [&]() {
        return static_cast<u64>(count) * batch->getVertexSize() <= batch->getFreeVertexBytes() &&
               static_cast<u64>(batch->getVertexCount()) + count <= scene::CBatchBuffer::MAX_VERTICES &&
               indexCount <= batch->getFreeIndexCount();
    };
    // A flush empties the batch, so the same test run again tells whether the draw can fit at all.
    if (!fits()) {
        flush();
        // A draw larger than the whole batch memory is drawn at once.
        if (!fits())
            return false;
    }

    // Holds the converted colours. It stays in scope until the vertices have been appended,
    // because DriverVertexArrays points into it.
    SWorkBuffer colors;
    const SArrays* arrays = static_cast<const SArrays*>(vertices);
    if (vType != EVT_COMPONENT_ARRAYS) {
        convertVertexType(vertices, vertexStart, vertexEnd, vType, colors);
        arrays = &DriverVertexArrays;
    }
    const u32 firstIndex = batch->append(indices, vertexStart, primitiveCount, pType);
    const u32 firstVertex = batch->append(*arrays, vertexStart, vertexEnd);
    // A key is made at the first append after it was unset. The flush above can unset it when it
    // hands a batch over, so geometry that lands in the emptied batch is recorded under a new key.
    // The index count is measured as the growth of the batch.
    if (CompileData) {
        if (CompileKey == COMPILE_KEY_UNSET)
            CompileKey = CompileData->newKey();
        CompileLastValue =
            CompileData->recordRanges(CompileKey, firstVertex, count, firstIndex, batch->getIndexCount() - firstIndex);
    }
    return true;
}

bool CCommonGLDriver::convertVertexType(const void* vertices, u32 vertexStart, u32 vertexEnd, E_VERTEX_TYPE vType,
                                        SWorkBuffer& colors)
{
    // Only the fixed vertex layouts can be converted; component arrays are used as they stand by
    // the callers.
    if (!vertices || vType > EVT_TANGENTS)
        return false;
    // Points the driver's own array description at the caller's vertices. Only the colours are
    // copied; positions, normals and texture coordinates are still read from the caller's memory,
    // so that memory must stay valid until the draw or append is done.
    DriverVertexArrays.assign(vertices, vType);
    // Four bytes for each vertex from 0 to vertexEnd, because the colours are indexed by absolute
    // vertex number like the other components. Only the entries from vertexStart on are filled.
    u8* out = static_cast<u8*>(colors.take(static_cast<u64>(vertexEnd) * 4));
    if (!out) {
        os::Printer::log("color buffer too large", ELL_ERROR);
        return false;
    }
    // SColor is the word 0xAARRGGBB; GL reads the bytes red, green, blue, alpha.
    const u8* src = static_cast<const u8*>(vertices) + 24;
    const u32 stride = VertexStrides[vType];
    for (u32 i = vertexStart; i < vertexEnd; ++i) {
        u32 c;
        std::memcpy(&c, src + static_cast<size_t>(i) * stride, 4);
        // Red and blue change places; one word written.
        static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the word below is stored little-endian");
        // For 0xFF102030 the mask keeps 0xFF002000, red 0x10 moves to the bottom and blue 0x30 to
        // bits 16 to 23, giving 0xFF302010. Stored little-endian, that is the bytes 10 20 30 FF,
        // which is red, green, blue, alpha.
        const u32 o = (c & 0xFF00FF00u) | ((c >> 16) & 0xFFu) | ((c & 0xFFu) << 16);
        std::memcpy(out + static_cast<size_t>(i) * 4, &o, 4);
    }
    // Replaces the colour pointer set by assign, so that GL reads the converted copy with a stride
    // of 4.
    DriverVertexArrays.Color0.set(SArrays::ECT_UNSIGNED_BYTE, out, 4);
    return true;
}

// Draws at once, without the batch. The arrays may be replaced on the way by converted colours,
// generated texture coordinates or widened components, each held in a work buffer of this
// function; then setupArrays, drawPrimitives and unsetupArrays run in that order. With
// fromBufferObject the vertex buffer must already be bound, and the pointers serve only to derive
// offsets.
void CCommonGLDriver::drawVertexPrimitiveList(const void* vertices, const void* indexList, u32 vertexStart,
                                              u32 vertexEnd, u32 primitiveCount, E_VERTEX_TYPE vType,
                                              scene::E_PRIMITIVE_TYPE pType, E_INDEX_TYPE iType, bool fromBufferObject)
{
    // An empty draw or a primitive count refused by checkPrimitiveCount leaves here, before it is
    // counted and before any GL state is touched.
    if (vertexStart == vertexEnd || primitiveCount == 0 || !checkPrimitiveCount(primitiveCount))
        return;
    if (!vertices || vType > EVT_COMPONENT_ARRAYS)
        return;
    countDraw(primitiveCount);

    // Quads of a 2D pass drawn so far go first: this draw points the arrays
    // elsewhere.
    if (CurrentRenderMode == ERM_2D)
        flushQuadBuffer();
    // The vertex pointers are about to change, so the quad path must not assume that its own are
    // still set.
    QuadArraysBound = false;

    // Declared at function level on purpose: the arrays point into these work buffers until the GL
    // call has read them.
    SWorkBuffer colors;
    const SArrays* arrays = static_cast<const SArrays*>(vertices);
    if (vType != EVT_COMPONENT_ARRAYS) {
        // A buffer object holds its colours converted already.
        if (fromBufferObject)
            DriverVertexArrays.assign(vertices, vType);
        else
            convertVertexType(vertices, vertexStart, vertexEnd, vType, colors);
        arrays = &DriverVertexArrays;
    }

    setRenderStates3DMode();

    // The mask says which components this draw wants. Without a batch object to ask, only
    // positions are used.
    u32 mask = DynamicBatch ? DynamicBatch->getVertexAttributeMask() : MASK_POSITION;
    if (pType == scene::EPT_POINTS || pType == scene::EPT_POINT_SPRITES)
        mask &= ~(MASK_NORMAL | MASK_TEXCOORDS);

    SWorkBuffer generated[4];
    // Texture-coordinate bits start at 16, so shifting by 4 lines them up with unit numbers. With
    // SoftTexGenUnits 3 and only bit 16 in the mask, the result is 1: coordinates are generated
    // for unit 0 alone.
    const u32 units = SoftTexGenUnits & (mask >> 4) & 0xF;
    if (units) {
        if (fromBufferObject) {
            os::Printer::log("software texgen from VBO not supported", "CCommonGLDriver::drawVertexPrimitiveList",
                             ELL_WARNING);
        } else {
            // Copies the caller's component arrays before changing them. The caller passed them as
            // const and may draw with them again, so the generated pointers go into the driver's
            // own copy.
            if (arrays != &DriverVertexArrays)
                DriverVertexArrays = *arrays;
            arrays = &DriverVertexArrays;
            softTexGen(units, generated, DriverVertexArrays, vertexStart, vertexEnd);
        }
    }

    SWorkBuffer widened[3];
    // Only client memory can be widened here; data in a buffer object is not rewritten at draw
    // time. The type tests come after texture generation, so a set that was just replaced by
    // floats is not widened.
    if (!fromBufferObject && isDesktopContext()) {
        const bool position = isByteType(arrays->Position.Type) && arrays->Position.Data;
        bool tex[2];
        for (u32 l = 0; l < 2; ++l)
            tex[l] = (mask & (16u << l)) && arrays->TexCoord[l].Data && isByteType(arrays->TexCoord[l].Type);
        if (position || tex[0] || tex[1]) {
            if (arrays != &DriverVertexArrays)
                DriverVertexArrays = *arrays;
            // From here on the driver's own copy is edited, for the same reason as with texture
            // generation. Position uses widened[0], and texture-coordinate set l uses widened[1 +
            // l].
            arrays = &DriverVertexArrays;
            if (position)
                widenBytes(DriverVertexArrays.Position, 3, vertexStart, vertexEnd, widened[0]);
            for (u32 l = 0; l < 2; ++l)
                if (tex[l])
                    widenBytes(DriverVertexArrays.TexCoord[l], 2, vertexStart, vertexEnd, widened[1 + l]);
        }
    }

    // Client memory must not be read through a bound buffer object.
    if (!fromBufferObject && ShadowState.ArrayBuffer)
        bindArrayBuffer(0);
    // IndicesInBufferObject is raised by drawHardwareBuffer around its own draw. Both conditions
    // are needed: the flag says that this draw's indices are in an object, the shadow state that
    // one is bound.
    const bool indicesInBufferObject = IndicesInBufferObject && ShadowState.ElementArrayBuffer != 0;
    // With an element buffer left bound, GL would take the client address given to glDrawElements
    // as an offset into that buffer.
    if (!indicesInBufferObject && ShadowState.ElementArrayBuffer)
        bindElementArrayBuffer(0);

    bool switched = false;
    // The two setup calls form a pair around the draw. unsetupArrays must see the same arrays,
    // because it decides from their types which matrices were pushed; an early return between them
    // would leave the matrix stacks unbalanced.
    const u32 enabled = setupArrays(mask, *arrays, fromBufferObject, switched);
    drawPrimitives(indexList, vertexStart, vertexEnd, primitiveCount, pType, iType, indicesInBufferObject);
    unsetupArrays(enabled, *arrays, switched);
}

//! Where a draw's indices are read from: client memory (Base is then its
//! address) or the bound element buffer (Base 0).
struct CCommonGLDriver::SIndexSource
{
    const u8* Client;
    uintptr_t Base;
    GLenum Type;
    u32 Size;

    // first counts indices, not bytes: starting at 16-bit index 6 gives an offset of 12 bytes from
    // Base.
    void elements(GLenum mode, u32 count, u32 first) const
    {
        glDrawElements(mode, static_cast<GLsizei>(count), Type,
                       reinterpret_cast<const void*>(Base + static_cast<uintptr_t>(first) * Size));
    }
    // Reads an index on the CPU, so Client must not be null. The copy by memcpy allows an index
    // list at an odd address.
    u32 indexAt(u32 k) const
    {
        if (Size == 2) {
            u16 v;
            std::memcpy(&v, Client + static_cast<size_t>(k) * 2, 2);
            return v;
        }
        u32 v;
        std::memcpy(&v, Client + static_cast<size_t>(k) * 4, 4);
        return v;
    }
};

void CCommonGLDriver::drawPrimitives(const void* indexList, u32 vertexStart, u32 vertexEnd, u32 n,
                                     scene::E_PRIMITIVE_TYPE pType, E_INDEX_TYPE iType, bool indicesInBufferObject)
{
    // Points need no indices, so they leave before any index source is built.
    if (pType == scene::EPT_POINTS || pType == scene::EPT_POINT_SPRITES) {
        drawPoints(pType, n, vertexEnd);
        return;
    }
    if (pType > scene::EPT_POINT_SPRITES)
        return;

    SIndexSource indices;
    indices.Type = IndexTypeMap[iType == EIT_16BIT ? 0 : 1];
    indices.Size = iType == EIT_16BIT ? 2 : 4;
    // The client pointer is kept even when the draw reads from the element buffer. drawIndexed
    // uses it to look up single indices for wireframe outlines, which it cannot fetch back from
    // GL.
    indices.Client = static_cast<const u8*>(indexList);
    indices.Base = indicesInBufferObject ? 0 : reinterpret_cast<uintptr_t>(indexList);

    // Without indices the vertex range is drawn in order.
    SWorkBuffer sequence;
    // n is passed by reference and may be lowered here, so drawIndexed has to come after it. The
    // sequence buffer lives in this function because the draw reads from it.
    if (!indicesInBufferObject && !indexList && !useSequence(indices, sequence, vertexStart, vertexEnd, pType, n))
        return;
    drawIndexed(indices, pType, n);
}

void CCommonGLDriver::drawPoints(scene::E_PRIMITIVE_TYPE pType, u32 n, u32 vertexEnd)
{
    // Sprites need one of the two extensions; without them the same vertices are drawn as plain
    // points.
    const bool sprites = pType == scene::EPT_POINT_SPRITES &&
                         (queryOpenGLFeature(FEATURE_ARB_point_sprite) || queryOpenGLFeature(FEATURE_OES_point_sprite));
    if (sprites) {
        glEnable(GL_POINT_SPRITE_OES);
        glTexEnvf(GL_POINT_SPRITE_OES, GL_COORD_REPLACE_OES, 1.f);
    }
    glPointSize(LastMaterial.Thickness);
    GLfloat maxSize = 0.f;
    glGetFloatv(GL_POINT_SIZE_MAX, &maxSize);
    // Points start at vertex 0 and never read past the vertex list.
    glDrawArrays(GL_POINTS, 0, static_cast<GLsizei>(n < vertexEnd ? n : vertexEnd));
    // Undone at once, so that a later draw on this unit gets its own texture coordinates back and
    // not the replaced ones.
    if (sprites) {
        glDisable(GL_POINT_SPRITE_OES);
        glTexEnvf(GL_POINT_SPRITE_OES, GL_COORD_REPLACE_OES, 0.f);
    }
}

// Stands in for a missing index list by writing the numbers vertexStart to vertexEnd - 1 and
// redirecting the index source to them. Returns false when nothing should be drawn.
bool CCommonGLDriver::useSequence(SIndexSource& indices, SWorkBuffer& sequence, u32 vertexStart, u32 vertexEnd,
                                  scene::E_PRIMITIVE_TYPE pType, u32& n)
{
    // The limit is on the end of the range, not on its length, since absolute vertex numbers are
    // stored. An end of 65536 is still fine: the highest index is then 65535.
    if (vertexEnd > MAX_16BIT_VERTICES) {
        char text[96];
        std::snprintf(text, sizeof(text), "16-bit indices cannot address %u vertices", vertexEnd);
        os::Printer::log(text, ELL_ERROR);
        return false;
    }
    const u32 range = vertexEnd - vertexStart;
    // Keeps the draw inside the generated list. A range of 10 vertices holds 10 / 3 = 3 triangles,
    // so a request for 5 is lowered to 3.
    const u32 most = maxPrimitives(pType, range);
    if (n > most)
        n = most;
    u16* seq = static_cast<u16*>(sequence.take(static_cast<u64>(range) * 2));
    if (!n || !seq)
        return false;
    for (u32 k = 0; k < range; ++k)
        seq[k] = static_cast<u16>(vertexStart + k);
    // Both views of the list are redirected: Client for reads on the CPU and Base for GL. Type and
    // size are set as well, because the caller may have asked for 32-bit indices while the
    // sequence is 16-bit.
    indices.Client = reinterpret_cast<const u8*>(seq);
    indices.Base = reinterpret_cast<uintptr_t>(seq);
    indices.Type = GL_UNSIGNED_SHORT;
    indices.Size = 2;
    return true;
}

// Draws a few indices chosen by the CPU, at most four because of the local array. They lie in
// client memory, so the element buffer has to be unbound first. It stays unbound, which is why
// drawIndexed makes no call that reads from the buffer after a picked one.
void CCommonGLDriver::drawPicked(const SIndexSource& indices, u32 mode, const u32* list, u32 count)
{
    if (ShadowState.ElementArrayBuffer)
        bindElementArrayBuffer(0);
    // The values came from a 16-bit list, so narrowing them loses nothing.
    if (indices.Size == 2) {
        u16 v[4];
        for (u32 k = 0; k < count; ++k)
            v[k] = static_cast<u16>(list[k]);
        glDrawElements(mode, static_cast<GLsizei>(count), GL_UNSIGNED_SHORT, v);
    } else {
        glDrawElements(mode, static_cast<GLsizei>(count), indices.Type, list);
    }
}

// Turns a primitive count into GL index counts. Wireframe wins over point cloud when both flags
// are set, and the line types ignore both. The caller must guarantee that the list is long enough
// for n primitives.
void CCommonGLDriver::drawIndexed(const SIndexSource& indices, scene::E_PRIMITIVE_TYPE pType, u32 n)
{
    const bool wireframe = (LastMaterial.Flags & EMF_WIREFRAME) != 0;
    const bool pointCloud = (LastMaterial.Flags & EMF_DRAW_AS_POINTS) != 0;
    const u8* client = indices.Client;
    auto elements = [&](GLenum mode, u32 count, u32 first) { indices.elements(mode, count, first); };
    auto indexAt = [&](u32 k) { return indices.indexAt(k); };
    auto picked = [&](GLenum mode, const u32* list, u32 count) { drawPicked(indices, mode, list, count); };

    switch (pType) {
    // Neighbouring lines share a vertex, so n lines need n + 1 indices.
    case scene::EPT_LINE_STRIP:
        elements(GL_LINE_STRIP, n + 1, 0);
        break;
    case scene::EPT_LINE_LOOP:
        elements(GL_LINE_LOOP, n, 0);
        break;
    case scene::EPT_LINES:
        elements(GL_LINES, 2 * n, 0);
        break;
    // n triangles of a strip use n + 2 indices, and triangle k is made of the indices k to k + 2.
    // In wireframe each triangle is outlined by its own loop of three starting at k, so shared
    // edges are drawn twice.
    case scene::EPT_TRIANGLE_STRIP:
        if (wireframe)
            for (u32 k = 0; k < n; ++k)
                elements(GL_LINE_LOOP, 3, k);
        else
            elements(pointCloud ? GL_POINTS : GL_TRIANGLE_STRIP, n + 2, 0);
        break;
    case scene::EPT_TRIANGLE_FAN:
        if (wireframe) {
            elements(GL_LINE_LOOP, n, 0);
            if (client)
                for (u32 k = 2; k <= n; ++k) {
                    const u32 pair[2] = {indexAt(0), indexAt(k)};
                    picked(GL_LINES, pair, 2);
                }
        } else {
            elements(pointCloud ? GL_POINTS : GL_TRIANGLE_FAN, n + 2, 0);
        }
        break;
    // Lists share no indices, so triangle k starts at index 3 * k and the filled draw can be one
    // call.
    case scene::EPT_TRIANGLES:
        if (wireframe)
            for (u32 k = 0; k < n; ++k)
                elements(GL_LINE_LOOP, 3, 3 * k);
        else
            elements(pointCloud ? GL_POINTS : GL_TRIANGLES, 3 * n, 0);
        break;
    case scene::EPT_QUAD_STRIP:
        if (wireframe) {
            // The outline needs index values on the CPU; with no client list it is left out.
            if (client)
                for (u32 k = 0; k < n; ++k) {
                    // Strip order zigzags, so the last two corners are swapped to walk around the
                    // edge. Quad k = 1 uses the positions 2, 3, 5, 4 of the index list.
                    const u32 quad[4] = {indexAt(2 * k), indexAt(2 * k + 1), indexAt(2 * k + 3), indexAt(2 * k + 2)};
                    picked(GL_LINE_LOOP, quad, 4);
                }
        } else {
            // A quad strip has the same vertex order as a triangle strip: 2 quads give 2 * 2 + 2 =
            // 6 indices, that is 4 triangles.
            elements(pointCloud ? GL_POINTS : GL_TRIANGLE_STRIP, 2 * n + 2, 0);
        }
        break;
    // OpenGL ES has no quad primitive. Each quad becomes its own fan of four indices when filled,
    // which costs one call per quad; as a point cloud a single call covers them all.
    case scene::EPT_QUADS:
        if (wireframe)
            for (u32 k = 0; k < n; ++k)
                elements(GL_LINE_LOOP, 4, 4 * k);
        else if (pointCloud)
            elements(GL_POINTS, 4 * n, 0);
        else
            for (u32 k = 0; k < n; ++k)
                elements(GL_TRIANGLE_FAN, 4, 4 * k);
        break;
    // n is the number of corners here, not of triangles.
    case scene::EPT_POLYGON:
        elements(wireframe ? GL_LINE_LOOP : (pointCloud ? GL_POINTS : GL_TRIANGLE_FAN), n, 0);
        break;
    default:
        break;
    }
}

// Client arrays.

u32 CCommonGLDriver::setupArrays(u32 mask, const SArrays& arrays, bool fromBufferObject, bool& switched)
{
    // From a buffer object every pointer becomes an offset from the
    // position; presence is still judged on the arrays as given.
    SArrays offsets;
    // a is what GL is given, arrays what the caller passed. Presence tests have to use arrays,
    // since the rebased position is null although it exists.
    const SArrays* a = &arrays;
    if (fromBufferObject) {
        offsets = arrays;
        // Taken before anything is rebased. For the fixed layouts, whose colour lies 24 bytes into
        // the vertex, the colour pointer turns into offset 24. This works only if the other
        // components lie at or after the position inside the uploaded block.
        const uintptr_t origin = reinterpret_cast<uintptr_t>(arrays.Position.Data);
        auto rebase = [origin](SArrays::SComponent& c) {
            if (c.Data)
                c.Data = reinterpret_cast<void*>(reinterpret_cast<uintptr_t>(c.Data) - origin);
        };
        rebase(offsets.Normal);
        rebase(offsets.TexCoord[0]);
        rebase(offsets.TexCoord[1]);
        rebase(offsets.Color0);
        rebase(offsets.Color1);
        offsets.Position.Data = nullptr;
        a = &offsets;
    }

    // Starts as the requested mask and loses a bit for each component that ends up without an
    // array. The caller hands it to unsetupArrays, which records it as the enabled state, so a bit
    // left set by mistake would make the next draw skip an enable it needs.
    u32 result = mask;
    const u32 enabled = EnabledClientArrays;
    const u32 changed = mask ^ enabled;

    // Quantised positions are scaled by a matrix multiplied onto the current one. The matrix mode
    // must be GL_MODELVIEW on entry, and unsetupArrays pops this matrix at the end.
    if (!isFloatType(a->Position.Type)) {
        f32 m[16];
        scaleOffsetMatrix(m, a->PositionScale, a->PositionOffset, 3);
        glPushMatrix();
        glMultMatrixf(m);
    }
    glVertexPointer(3, glComponentType(a->Position.Type), static_cast<GLsizei>(a->Position.Stride), a->Position.Data);

    // Arrays are enabled or disabled only where the wanted state differs from the recorded one,
    // while the pointer is set for each draw, because the data moves.
    if (mask & MASK_NORMAL) {
        if (arrays.Normal.Data) {
            if (changed & MASK_NORMAL)
                glEnableClientState(GL_NORMAL_ARRAY);
            glNormalPointer(glComponentType(a->Normal.Type), static_cast<GLsizei>(a->Normal.Stride), a->Normal.Data);
        } else {
            // A wanted but absent normal array is replaced by one constant normal along +z, and
            // its bit is cleared to match the disabled array.
            os::Printer::log("missing normal component", ELL_WARNING);
            if (enabled & MASK_NORMAL)
                glDisableClientState(GL_NORMAL_ARRAY);
            glNormal3f(0.f, 0.f, 1.f);
            result &= ~MASK_NORMAL;
        }
    } else if (enabled & MASK_NORMAL) {
        glDisableClientState(GL_NORMAL_ARRAY);
    }

    // A quantised unit's dequantisation goes on that unit's own texture
    // matrix, so the unit is made active for it.
    ArraysSavedActiveTexture = ExtensionShadowState.ActiveTexture;
    // At most four units are handled, fewer if the hardware offers fewer.
    const u32 unitCount = MaxTextureUnits < 4 ? static_cast<u32>(MaxTextureUnits) : 4;
    for (u32 u = 0; u < 4; ++u) {
        const u32 bit = 16u << u;
        const bool requested = (mask & bit) != 0;
        const bool isOn = (enabled & bit) != 0;
        if (!requested && !isOn)
            continue;
        if (u >= unitCount) {
            result &= ~bit;
            continue;
        }
        // Array enables and pointers for texture coordinates act on the active client unit, so
        // this call must precede both.
        extGlClientActiveTexture(GL_TEXTURE0 + u);
        // The arrays hold two texture-coordinate sets; units 2 and 3 can therefore only be
        // switched off here.
        const bool present = u < 2 && arrays.TexCoord[u].Data;
        if (requested && present) {
            const SArrays::STexCoordComponent& t = a->TexCoord[u];
            if (!isOn)
                glEnableClientState(GL_TEXTURE_COORD_ARRAY);
            if (!isFloatType(t.Type)) {
                // The matrix mode is changed once, at the first quantised unit. switched tells
                // unsetupArrays to set it back.
                if (!switched) {
                    glMatrixMode(GL_TEXTURE);
                    switched = true;
                }
                // Texture matrix stacks belong to the server-side active unit, which is separate
                // from the client unit chosen above.
                extGlActiveTexture(GL_TEXTURE0 + u);
                f32 m[16];
                scaleOffsetMatrix(m, t.Scale, t.Offset, 2);
                glPushMatrix();
                glMultMatrixf(m);
            }
            glTexCoordPointer(2, glComponentType(t.Type), static_cast<GLsizei>(t.Stride), t.Data);
        } else {
            if (isOn)
                glDisableClientState(GL_TEXTURE_COORD_ARRAY);
            result &= ~bit;
        }
    }

    if (!(mask & MASK_COLOR)) {
        if (enabled & MASK_COLOR)
            glDisableClientState(GL_COLOR_ARRAY);
        result &= ~MASK_COLOR;
    } else {
        // The colour array is used when lighting is off or the material carries
        // EMF_DIFFUSE_BATCHABLE. In the other cases, or with no colours at all, the material's
        // diffuse colour is set as the constant colour.
        const SMaterial& m = getCurrentMaterial();
        if (arrays.Color0.Data && (!(m.Flags & EMF_LIGHTING) || (m.Flags & EMF_DIFFUSE_BATCHABLE))) {
            if (changed & MASK_COLOR)
                glEnableClientState(GL_COLOR_ARRAY);
            glColorPointer(4, glComponentType(a->Color0.Type), static_cast<GLsizei>(a->Color0.Stride), a->Color0.Data);
        } else {
            if (enabled & MASK_COLOR)
                glDisableClientState(GL_COLOR_ARRAY);
            const SColor d = m.DiffuseColor;
            glColor4ub(static_cast<GLubyte>(d.getRed()), static_cast<GLubyte>(d.getGreen()),
                       static_cast<GLubyte>(d.getBlue()), static_cast<GLubyte>(d.getAlpha()));
            result &= ~MASK_COLOR;
        }
    }
    return result;
}

// Undoes the matrix work of setupArrays and records which arrays remain enabled. The arrays are
// left enabled in GL so that the next draw with the same mask needs no enable calls.
void CCommonGLDriver::unsetupArrays(u32 mask, const SArrays& arrays, bool switched)
{
    bool popped = false;
    for (u32 u = 0; u < 2; ++u) {
        // The same three conditions under which setupArrays pushed a texture matrix; the mask here
        // is its result, so units it skipped are skipped again. The mode is still GL_TEXTURE at
        // this point.
        if ((mask & (16u << u)) && arrays.TexCoord[u].Data && !isFloatType(arrays.TexCoord[u].Type)) {
            extGlClientActiveTexture(GL_TEXTURE0 + u);
            extGlActiveTexture(GL_TEXTURE0 + u);
            glPopMatrix();
            popped = true;
        }
    }
    // Restores the unit that was active before setupArrays, and only if this loop or the matching
    // setup changed it.
    if (popped)
        extGlActiveTexture(ArraysSavedActiveTexture);
    // Must come before the pop below. In texture mode that pop would take a matrix off a texture
    // stack and leave the position scale on the model-view one.
    if (switched)
        glMatrixMode(GL_MODELVIEW);
    if (!isFloatType(arrays.Position.Type))
        glPopMatrix();
    EnabledClientArrays = mask;
}

void CCommonGLDriver::setupArrayEnables(u32 mask)
{
    // A set bit marks a component whose recorded state differs from the wanted one; normals and
    // colours without a difference cost no GL call.
    const u32 changed = mask ^ EnabledClientArrays;
    if (changed & MASK_NORMAL) {
        if (mask & MASK_NORMAL)
            glEnableClientState(GL_NORMAL_ARRAY);
        else
            glDisableClientState(GL_NORMAL_ARRAY);
    }
    if (changed & MASK_COLOR) {
        if (mask & MASK_COLOR)
            glEnableClientState(GL_COLOR_ARRAY);
        else
            glDisableClientState(GL_COLOR_ARRAY);
    }
    for (u32 u = 0; u < 4; ++u) {
        const u32 bit = 16u << u;
        if ((EnabledClientArrays & bit) && (changed & bit)) {
            extGlClientActiveTexture(GL_TEXTURE0 + u);
            glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        }
    }
    EnabledClientArrays = mask;
}

// The dynamic batch.

void CCommonGLDriver::flush()
{
    // An empty batch makes this cheap, so callers can flush without checking first.
    if (!DynamicBatch || DynamicBatch->getIndexCount() == 0)
        return;
    if (CompileData) {
        if (CompileData->wantsBatch(CompileKey)) {
            // The batch object is emptied and filled again below, so a consumer that wants the
            // geometry gets a copy.
            scene::CBatchBuffer* copy = new (EMH_DEFAULT) scene::CBatchBuffer(DynamicBatch);
            if (copy) {
                CompileData->takeBatch(CompileKey, copy);
                // Gives up the reference held by this method, after the copy has been handed over.
                copy->drop();
            }
            CompileKey = COMPILE_KEY_UNSET;
        }
        // The collected geometry is discarded here whether or not a copy was wanted; a compile run
        // draws nothing.
        DynamicBatch->reset();
        return;
    }

    // The batch is in world space: identity texture matrices, the view alone.
    const u32 units = MaxTextureUnits < 4 ? static_cast<u32>(MaxTextureUnits) : 4;
    glMatrixMode(GL_TEXTURE);
    for (u32 u = 0; u < units; ++u) {
        extGlActiveTexture(GL_TEXTURE0 + u);
        glPushMatrix();
        glLoadIdentity();
    }
    glMatrixMode(GL_MODELVIEW);
    // The world matrix is left out on purpose: applying it to vertices already in world space
    // would transform them twice.
    glPushMatrix();
    Matrices[ETS_VIEW].setIdentityFlag(false);
    glLoadMatrixf(Matrices[ETS_VIEW].pointer());

    const bool batching = getOption(EDO_DYNAMIC_BATCHING);
    // With batching still on, drawing the batch would offer it to itself through appendToBatch.
    // Switching it off sends drawMeshBuffer down the direct path, which also avoids another flush
    // from inside this one.
    if (batching)
        CNullDriver::setOption(EDO_DYNAMIC_BATCHING, false);
    drawMeshBuffer(DynamicBatch);
    if (batching)
        CNullDriver::setOption(EDO_DYNAMIC_BATCHING, true);
    // Reset only after the draw, which reads the batch's memory.
    DynamicBatch->reset();

    glMatrixMode(GL_TEXTURE);
    // Each unit has its own stack, so each is selected again for its pop. Counting down ends with
    // unit 0 active.
    for (u32 u = units; u-- > 0;) {
        extGlActiveTexture(GL_TEXTURE0 + u);
        glPopMatrix();
    }
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
}

// The limit is the smaller of the configured segment size and what the batch holds: 4000
// configured with room for 1000 gives 1000. A draw must stay below it, so 999 vertices still pass.
// Without a batch it is 0 and nothing is batched. Run it after each change of the batch memory.
void CCommonGLDriver::updateSegmentLimit()
{
    const u32 capacity = DynamicBatch ? DynamicBatch->getVertexCapacity() : 0;
    CurrentSegmentLimit = MaxBatchSegmentSize < capacity ? MaxBatchSegmentSize : capacity;
}

void CCommonGLDriver::allocateDynamicBatch(u32 vertexBytes, u32 indexBytes, bool fromScratchHeap)
{
    if (!DynamicBatch)
        return;
    // Borrowed blocks still held would be lost.
    const scene::CBatchBuffer::CBuffers& b = DynamicBatch->getBuffers();
    if ((b.VertexStart && !b.OwnsVertices) || (b.IndexStart && !b.OwnsIndices))
        releaseDynamicBatch(nullptr, nullptr);

    // Vertex memory beyond the largest number of vertices at the largest size could not be
    // addressed, so the request is capped there.
    const u32 vb = vertexBytes < scene::CBatchBuffer::MAX_VERTICES * scene::CBatchBuffer::MAX_VERTEX_SIZE
                       ? vertexBytes
                       : scene::CBatchBuffer::MAX_VERTICES * scene::CBatchBuffer::MAX_VERTEX_SIZE;
    // Vertices first, then indices; releaseDynamicBatch gives them back the other way round. The
    // two flags are separate because one block may come from the scratch heap while the other
    // falls back to the general heap.
    void* vertices = takeBlock(vb, fromScratchHeap, DynamicBatchVerticesFromHeap);
    void* indices = takeBlock(indexBytes, fromScratchHeap, DynamicBatchIndicesFromHeap);
    // A failed allocation is passed on as null with size 0, so the capacity matches the memory
    // really held.
    DynamicBatch->setVertexBuffer(vertices, vertices ? vb : 0, false);
    DynamicBatch->setIndexBuffer(indices, indices ? indexBytes : 0, false);
    DynamicBatchFromScratch = fromScratchHeap;
    updateSegmentLimit();
}

// Reports the sizes, returns borrowed blocks and leaves the batch without memory. Both output
// pointers may be null. Vertices still in the batch are not drawn, so flush first if they matter.
void CCommonGLDriver::releaseDynamicBatch(u32* vertexBytes, u32* indexBytes)
{
    if (!DynamicBatch) {
        if (vertexBytes)
            *vertexBytes = 0;
        if (indexBytes)
            *indexBytes = 0;
        return;
    }
    const scene::CBatchBuffer::CBuffers& b = DynamicBatch->getBuffers();
    if (vertexBytes)
        *vertexBytes = static_cast<u32>(b.VertexEnd - b.VertexStart);
    // The index pointers count 16-bit entries, hence the factor 2 to get bytes, the unit
    // allocateDynamicBatch expects.
    if (indexBytes)
        *indexBytes = static_cast<u32>(b.IndexEnd - b.IndexStart) * 2;
    // The batch frees what it owns itself; borrowed blocks go back in
    // reverse order of taking.
    if (!b.OwnsIndices)
        giveBlock(b.IndexStart, DynamicBatchIndicesFromHeap);
    if (!b.OwnsVertices)
        giveBlock(b.VertexStart, DynamicBatchVerticesFromHeap);
    DynamicBatch->setVertexBuffer(nullptr, 0, false);
    DynamicBatch->setIndexBuffer(nullptr, 0, false);
    updateSegmentLimit();
}

// Only stores the sizes; memory already given to the batch is not changed by this call.
void CCommonGLDriver::setDynamicBatchCapatity(u32 vertexBytes, u32 indexBytes)
{
    DynamicBatchVertexBytes = vertexBytes;
    DynamicBatchIndexBytes = indexBytes;
}

// Stores the value only. Draws are measured against CurrentSegmentLimit, which picks it up the
// next time updateSegmentLimit runs.
void CCommonGLDriver::setMaxBatchSegmentSize(u32 vertices)
{
    MaxBatchSegmentSize = vertices;
}

void CCommonGLDriver::beginCompile(ICompileData* data)
{
    // Compiles do not nest: a second call before endCompile is ignored, which protects the saved
    // settings.
    if (!data || CompileData)
        return;
    // Must run before CompileData is set, so that triangles already waiting are drawn and not
    // recorded as part of the compile.
    flush();
    CompileSavedBatching = getOption(EDO_DYNAMIC_BATCHING);
    // Geometry is captured only through the batch, so batching is forced on for the duration.
    CNullDriver::setOption(EDO_DYNAMIC_BATCHING, true);
    CompileKey = COMPILE_KEY_UNSET;
    CompileData = data;
    // Saves the present block sizes so that endCompile can allocate the same amounts again.
    releaseDynamicBatch(&CompileSavedVertexBytes, &CompileSavedIndexBytes);
    const u32 vertexBytes = data->getVertexByteSize();
    CompileSavedMaxSegment = MaxBatchSegmentSize;
    // Set before the allocation below, which derives the segment limit from it; the limit is
    // capped by the batch's capacity there.
    MaxBatchSegmentSize = vertexBytes / 12;
    allocateDynamicBatch(vertexBytes, data->getIndexByteSize(), false);
}

void CCommonGLDriver::endCompile()
{
    if (!CompileData)
        return;
    // CompileData is still set, so this last flush hands over what has been collected. Clearing
    // the pointer first would draw it on screen instead.
    flush();
    CompileData = nullptr;
    CompileKey = COMPILE_KEY_UNSET;
    releaseDynamicBatch(nullptr, nullptr);
    // Restored before the allocation, because that recomputes the segment limit from this value.
    MaxBatchSegmentSize = CompileSavedMaxSegment;
    allocateDynamicBatch(CompileSavedVertexBytes, CompileSavedIndexBytes, false);
    setOption(EDO_DYNAMIC_BATCHING, CompileSavedBatching);
}

// Mesh buffers and buffer objects.

void CCommonGLDriver::drawMeshBuffer(const scene::IMeshBuffer* mb)
{
    if (!mb)
        return;
    // Buffer objects are bypassed during a compile: the vertices have to pass through the batch to
    // be recorded.
    if (!CompileData) {
        SHWBufferLink* link = getBufferLink(mb);
        if (link) {
            drawHardwareBuffer(link);
            return;
        }
    }
    drawVertexPrimitiveList(mb->getVertices(), mb->getIndices(), mb->getVertexIndexStart(), mb->getVertexIndexEnd(),
                            mb->getIndexCount() / 3, mb->getVertexType(), mb->getPrimitiveType(), mb->getIndexType());
    // Links the mesh buffer to the key and the value recordRanges last returned, so it has to
    // follow the draw call that may update them.
    if (CompileData)
        CompileData->noteMeshBuffer(CompileKey, mb, CompileLastValue);
}

CCommonGLDriver::SHWBufferLink* CCommonGLDriver::createHardwareBuffer(const scene::IMeshBuffer* mb)
{
    // A mesh buffer gets objects if at least one of its two streams may be mapped; the other one
    // is then drawn from client memory.
    if (!mb || (mb->getHardwareMappingHint_Vertex() == scene::EHM_NEVER &&
                mb->getHardwareMappingHint_Index() == scene::EHM_NEVER))
        return nullptr;
    SHWBufferLink_opengl* link = new (EMH_DEFAULT) SHWBufferLink_opengl(mb);
    if (!link)
        return nullptr;
    HWBufferMap.insert(mb, link);
    // The change counters are copied first, so the first upload is triggered by the object names
    // still being zero and not by a difference in the counters.
    link->ChangedID_Vertex = mb->getChangedID_Vertex();
    link->ChangedID_Index = mb->getChangedID_Index();
    link->Mapped_Vertex = mb->getHardwareMappingHint_Vertex();
    link->Mapped_Index = mb->getHardwareMappingHint_Index();
    link->LastUsed = 0;
    // The link is already in the map by now, so a failed upload has to be undone through
    // deleteHardwareBuffer and not by freeing the link alone.
    if (!updateHardwareBuffer(link)) {
        deleteHardwareBuffer(link);
        return nullptr;
    }
    return link;
}

// Uploads only what is out of date: a stream is sent when its change counter moved or it has no
// object yet. Vertices and indices are judged separately, so changing one does not send the other
// again.
bool CCommonGLDriver::updateHardwareBuffer(SHWBufferLink* hwBuffer)
{
    if (!hwBuffer)
        return false;
    SHWBufferLink_opengl* link = static_cast<SHWBufferLink_opengl*>(hwBuffer);
    const scene::IMeshBuffer* mb = link->MeshBuffer;

    // 16-bit indices would wrap beyond 65,536 vertices.
    if (link->Mapped_Index != scene::EHM_NEVER && mb->getIndexType() == EIT_16BIT &&
        mb->getVertexCount() > MAX_16BIT_VERTICES) {
        char text[112];
        std::snprintf(text, sizeof(text), "16-bit index buffer refused for %u vertices (at most 65536)",
                      mb->getVertexCount());
        os::Printer::log(text, ELL_ERROR);
        return false;
    }

    if (link->Mapped_Vertex != scene::EHM_NEVER &&
        (mb->getChangedID_Vertex() != link->ChangedID_Vertex || !link->vbo_verticesID)) {
        link->ChangedID_Vertex = mb->getChangedID_Vertex();
        if (!uploadVertices(link))
            return false;
    }
    if (link->Mapped_Index == scene::EHM_NEVER)
        return true;
    if (mb->getChangedID_Index() == link->ChangedID_Index && link->vbo_indicesID)
        return true;
    link->ChangedID_Index = mb->getChangedID_Index();
    return uploadIndices(link);
}

// Creates the object on first use, fills it and leaves the target unbound. name and size belong to
// the link and are updated in place. Returns false if GL could not supply a name or reported an
// error.
bool CCommonGLDriver::uploadBuffer(u32 target, u32& name, u32& size, const void* data, u32 bytes, u32 usage)
{
    bool created = false;
    if (!name) {
        GLuint fresh = 0;
        glGenBuffers(1, &fresh);
        if (!fresh)
            return false;
        name = fresh;
        created = true;
    }
    if (target == GL_ARRAY_BUFFER)
        bindArrayBuffer(name);
    else
        bindElementArrayBuffer(name);
    // Removes an error left by an earlier call, so that the check at the end speaks for this
    // upload.
    glGetError();
    // A new object has no storage yet, and glBufferSubData cannot enlarge one. With 4800 bytes of
    // storage, 3600 bytes are written into it and size stays 4800, while 6000 bytes allocate anew.
    if (created || size < bytes) {
        glBufferData(target, static_cast<GLsizeiptr>(bytes), data, usage);
        size = bytes;
    } else {
        glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
    }
    // Left bound, the buffer would turn the client pointers of later draws into offsets.
    if (target == GL_ARRAY_BUFFER)
        bindArrayBuffer(0);
    else
        bindElementArrayBuffer(0);
    return glGetError() == GL_NO_ERROR;
}

bool CCommonGLDriver::uploadVertices(SHWBufferLink_opengl* link)
{
    const scene::IMeshBuffer* mb = link->MeshBuffer;
    const u32 n = mb->getVertexCount();
    const E_VERTEX_TYPE type = mb->getVertexType();
    const void* vertices = mb->getVertices();
    if (!vertices || type > EVT_COMPONENT_ARRAYS)
        return false;

    const void* data;
    u64 bytes;
    SWorkBuffer converted;
    if (type == EVT_COMPONENT_ARRAYS) {
        // For component arrays one block is sent, starting at the position and covering count
        // times the position's stride. Interleaved components inside it are reached by the offsets
        // setupArrays computes; arrays stored elsewhere are not sent.
        const SArrays* a = static_cast<const SArrays*>(vertices);
        data = a->Position.Data;
        bytes = static_cast<u64>(n) * a->Position.Stride;
    } else {
        // The buffer holds the colours in the byte order GL reads, so that
        // they are drawn from it as they are.
        const u32 stride = VertexStrides[type];
        // Computed in 64 bits, so a huge vertex count is caught by the size limits instead of
        // wrapping to a small allocation.
        bytes = static_cast<u64>(n) * stride;
        u8* copy = static_cast<u8*>(converted.take(bytes));
        if (!copy)
            return false;
        // The caller's vertices must not change, so the colours are rewritten in a copy.
        std::memcpy(copy, vertices, static_cast<size_t>(bytes));
        for (u32 i = 0; i < n; ++i) {
            u8* c = copy + static_cast<size_t>(i) * stride + 24;
            u32 word;
            std::memcpy(&word, c, 4);
            // 0xFF102030 is written as the bytes 10 20 30 FF, the same result as in
            // convertVertexType. The two must agree, or a mesh would change colour when it moves
            // between client memory and a buffer object.
            c[0] = static_cast<u8>(word >> 16);
            c[1] = static_cast<u8>(word >> 8);
            c[2] = static_cast<u8>(word);
            c[3] = static_cast<u8>(word >> 24);
        }
        data = copy;
    }
    if (!data || bytes > 0x7FFFFFFFu)
        return false;
    return uploadBuffer(GL_ARRAY_BUFFER, link->vbo_verticesID, link->vbo_verticesSize, data, static_cast<u32>(bytes),
                        HWMappingMap[link->Mapped_Vertex & 3]);
}

bool CCommonGLDriver::uploadIndices(SHWBufferLink_opengl* link)
{
    const scene::IMeshBuffer* mb = link->MeshBuffer;
    const u64 bytes = static_cast<u64>(mb->getIndexCount()) * (mb->getIndexType() == EIT_16BIT ? 2 : 4);
    const void* data = mb->getIndices();
    // A null list is accepted when there are no indices at all. The upper limit keeps the byte
    // count within the signed range GL takes.
    if ((!data && bytes) || bytes > 0x7FFFFFFFu)
        return false;
    return uploadBuffer(GL_ELEMENT_ARRAY_BUFFER, link->vbo_indicesID, link->vbo_indicesSize, data,
                        static_cast<u32>(bytes), HWMappingMap[link->Mapped_Index & 3]);
}

// Brings the objects up to date, binds those that are usable and draws through the direct
// overload. Either stream can still come from client memory, so vertices and indices are decided
// separately.
void CCommonGLDriver::drawHardwareBuffer(SHWBufferLink* hwBuffer)
{
    if (!hwBuffer)
        return;
    SHWBufferLink_opengl* link = static_cast<SHWBufferLink_opengl*>(hwBuffer);
    // A buffer that could not be brought up to date is drawn from client
    // memory: its objects may hold less than the mesh buffer now has.
    const bool current = updateHardwareBuffer(link);
    link->LastUsed = 0;
    const scene::IMeshBuffer* mb = link->MeshBuffer;
    const bool vertexObject = current && link->Mapped_Vertex != scene::EHM_NEVER && link->vbo_verticesID;
    const bool indexObject = current && link->Mapped_Index != scene::EHM_NEVER && link->vbo_indicesID;
    if (vertexObject)
        bindArrayBuffer(link->vbo_verticesID);
    if (indexObject)
        bindElementArrayBuffer(link->vbo_indicesID);
    // Tells the draw that the bound element buffer belongs to it; without the flag the draw would
    // unbind that buffer and read client indices. It is lowered again right after, so that other
    // draws are not affected.
    IndicesInBufferObject = indexObject;
    drawVertexPrimitiveList(mb->getVertices(), mb->getIndices(), 0, mb->getVertexCount(), mb->getIndexCount() / 3,
                            mb->getVertexType(), mb->getPrimitiveType(), mb->getIndexType(), vertexObject);
    IndicesInBufferObject = false;
    if (vertexObject)
        bindArrayBuffer(0);
    if (indexObject)
        bindElementArrayBuffer(0);
}

void CCommonGLDriver::deleteHardwareBuffer(SHWBufferLink* hwBuffer)
{
    if (!hwBuffer)
        return;
    SHWBufferLink_opengl* link = static_cast<SHWBufferLink_opengl*>(hwBuffer);
    // GL unbinds a deleted buffer; the cache follows.
    if (link->vbo_verticesID) {
        // If the cache kept the deleted name, it would no longer match GL's binding, and a later
        // object given the same number could be taken for bound already.
        if (ShadowState.ArrayBuffer == link->vbo_verticesID)
            ShadowState.ArrayBuffer = 0;
        GLuint name = link->vbo_verticesID;
        glDeleteBuffers(1, &name);
        link->vbo_verticesID = 0;
    }
    if (link->vbo_indicesID) {
        if (ShadowState.ElementArrayBuffer == link->vbo_indicesID)
            ShadowState.ElementArrayBuffer = 0;
        GLuint name = link->vbo_indicesID;
        glDeleteBuffers(1, &name);
        link->vbo_indicesID = 0;
    }
    // Called last, since the link's object names are needed up to here.
    CNullDriver::deleteHardwareBuffer(hwBuffer);
}

// Lines.

void CCommonGLDriver::draw3DLine(const core::vector3df& start, const core::vector3df& end, SColor color)
{
    // Batched triangles and pending quads were submitted before the line, so they are drawn first;
    // both would otherwise overwrite or be overwritten in the wrong order.
    flush();
    if (CurrentRenderMode == ERM_2D)
        flushQuadBuffer();
    QuadArraysBound = false;
    setRenderStates3DMode();
    countDraw(1);
    // The line uses positions only. Any other array left on would be read through pointers from an
    // earlier draw, so each one still recorded as enabled is switched off, texture units one by
    // one, and the record is set to match.
    if (EnabledClientArrays != MASK_POSITION) {
        if (EnabledClientArrays & MASK_NORMAL)
            glDisableClientState(GL_NORMAL_ARRAY);
        if (EnabledClientArrays & MASK_COLOR)
            glDisableClientState(GL_COLOR_ARRAY);
        for (u32 u = 0; u < 4; ++u) {
            if (EnabledClientArrays & (16u << u)) {
                extGlClientActiveTexture(GL_TEXTURE0 + u);
                glDisableClientState(GL_TEXTURE_COORD_ARRAY);
            }
        }
        EnabledClientArrays = MASK_POSITION;
    }
    // The points below are in client memory, which GL reads only with no vertex buffer bound.
    if (ShadowState.ArrayBuffer)
        bindArrayBuffer(0);
    glColor4ub(static_cast<GLubyte>(color.getRed()), static_cast<GLubyte>(color.getGreen()),
               static_cast<GLubyte>(color.getBlue()), static_cast<GLubyte>(color.getAlpha()));
    // A local array is enough, because glDrawArrays reads client arrays before it returns. The
    // stride 0 means tightly packed.
    const f32 points[6] = {start.X, start.Y, start.Z, end.X, end.Y, end.Z};
    glVertexPointer(3, GL_FLOAT, 0, points);
    glDrawArrays(GL_LINES, 0, 2);
}

// Software texture generation.

void CCommonGLDriver::softTexGen(u32 units, SWorkBuffer scratch[4], SArrays& arrays, u32 vertexStart, u32 vertexEnd)
{
    // The model-view matrix, as an affine product.
    const core::matrix4& view = Matrices[ETS_VIEW];
    const core::matrix4& world = Matrices[ETS_WORLD];
    core::matrix4 m(core::matrix4::EM4CONST_NOTHING);
    // If one matrix is flagged as identity, the other is the product and the multiplication is
    // saved.
    if (view.hasIdentityFlag()) {
        m = world;
    } else if (world.hasIdentityFlag()) {
        m = view;
    } else {
        // Computes view times world in column-major order, taking the last row of both as 0, 0, 0,
        // 1. Only the fourth column adds the view's translation: a world shift of 5 and a view
        // shift of 2 along x give 7 in r[12].
        const f32* v = view.pointer();
        const f32* w = world.pointer();
        f32 r[16];
        for (u32 col = 0; col < 4; ++col)
            for (u32 row = 0; row < 3; ++row)
                r[col * 4 + row] = v[row] * w[col * 4] + v[4 + row] * w[col * 4 + 1] + v[8 + row] * w[col * 4 + 2] +
                                   (col == 3 ? v[12 + row] : 0.f);
        r[3] = r[7] = r[11] = 0.f;
        r[15] = 1.f;
        m.setM(r);
    }

    const c8* where = "CCommonGLDriver::softTexGen";
    // Only the two texture-coordinate sets of the arrays can take the result.
    for (u32 u = 0; u < 2; ++u) {
        if (!(units & (1u << u)))
            continue;
        // Two floats per vertex, from vertex 0 to vertexEnd, since the results are stored at
        // absolute indices. The memory belongs to the caller and must outlast the draw.
        void* out = scratch[u].take(static_cast<u64>(vertexEnd) * 8);
        if (!out) {
            os::Printer::log("failed to allocate process buffer for tex gen", where, ELL_ERROR);
            continue;
        }
        bool done = false;
        switch (SoftTexGenModes[u]) {
        case ESTG_SPHERE_MAP:
            // Sphere mapping computes with raw floats, and the scale and offset of quantised data
            // are not applied here, so such input is refused with a log line.
            if (!arrays.Position.Data || !isFloatType(arrays.Position.Type))
                os::Printer::log("software texgen from non float position not supported", where, ELL_ERROR);
            else if (!arrays.Normal.Data)
                os::Printer::log("requesting sphere map tex gen with no normals", "COpenGLESDriver::softTexGen",
                                 ELL_ERROR);
            else if (!isFloatType(arrays.Normal.Type))
                os::Printer::log("software texgen from non float normals not supported", where, ELL_ERROR);
            else {
                computeSphereMapTexCoords(m, nullptr, vertexStart, vertexEnd, arrays.Position.Data,
                                          arrays.Position.Stride, arrays.Normal.Data, arrays.Normal.Stride, out, 8,
                                          Orientation3D);
                done = true;
            }
            break;
        // This mode depends on the normal alone, so the position's type does not matter.
        case ESTG_SIMPLE_SPHERE_MAP:
            if (!arrays.Normal.Data)
                os::Printer::log("requesting sphere map tex gen with no normals", "COpenGLESDriver::softTexGen",
                                 ELL_ERROR);
            else if (!isFloatType(arrays.Normal.Type))
                os::Printer::log("software texgen from non float normals not supported", where, ELL_ERROR);
            else {
                computeSimpleSphereMapTexCoords(m, vertexStart, vertexEnd, arrays.Normal.Data, arrays.Normal.Stride,
                                                out, 8, false, Orientation3D);
                done = true;
            }
            break;
        default:
            break;
        }
        // The set is redirected only after a successful computation. In the other cases it keeps
        // the coordinates it came with and does not point at unfilled memory.
        if (done)
            arrays.TexCoord[u].set(SArrays::ECT_FLOAT, out, 8);
    }
}

namespace
{

void loadVector(const void* base, u32 stride, u32 i, f32* v)
{
    // The copy avoids any demand on the alignment of interleaved vertex data.
    std::memcpy(v, static_cast<const u8*>(base) + static_cast<size_t>(i) * stride, 3 * sizeof(f32));
}

// Applies the upper 3x3 part of a column-major matrix. The translation is left out, which is right
// for directions; for positions the caller adds elements 12 to 14.
void rotate(const f32* m, const f32* v, f32* out)
{
    out[0] = m[0] * v[0] + m[4] * v[1] + m[8] * v[2];
    out[1] = m[1] * v[0] + m[5] * v[1] + m[9] * v[2];
    out[2] = m[2] * v[0] + m[6] * v[1] + m[10] * v[2];
}

void normalise(f32* v)
{
    const f32 len = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    // A zero vector stays zero instead of turning into NaN.
    if (len != 0.f) {
        v[0] /= len;
        v[1] /= len;
        v[2] /= len;
    }
}

//! (0.5 + x, 0.5 + y) turned for the orientation.
void storeOriented(void* out, u32 stride, u32 i, f32 x, f32 y, E_ORTHO_ORIENTATION orientation)
{
    f32 uv[2];
    switch (orientation) {
    case EOO_90:
        uv[0] = 0.5f + y;
        uv[1] = 0.5f - x;
        break;
    case EOO_180:
        uv[0] = 0.5f + x;
        uv[1] = 0.5f - y;
        break;
    case EOO_270:
        uv[0] = 0.5f + y;
        uv[1] = 0.5f + x;
        break;
    default:
        uv[0] = 0.5f + x;
        uv[1] = 0.5f + y;
        break;
    }
    std::memcpy(static_cast<u8*>(out) + static_cast<size_t>(i) * stride, uv, sizeof(uv));
}

} // namespace

// Sphere-map coordinates from the reflected view direction. The output has room for entries up to
// end - 1, indexed like the input. Without normalMatrix the normals are turned by m and not
// normalised, so unit-length results need unit normals and a matrix without scale.
void computeSphereMapTexCoords(const core::matrix4& m, const core::matrix4* normalMatrix, u32 start, u32 end,
                               const void* positions, u32 positionStride, const void* normals, u32 normalStride,
                               void* out, u32 outStride, E_ORTHO_ORIENTATION orientation)
{
    const f32* mm = m.pointer();
    for (u32 i = start; i < end; ++i) {
        f32 p[3], nIn[3], e[3], n[3];
        loadVector(positions, positionStride, i, p);
        loadVector(normals, normalStride, i, nIn);
        rotate(mm, p, e);
        e[0] += mm[12];
        e[1] += mm[13];
        e[2] += mm[14];
        // In eye space the eye is at the origin, so the normalised position is the direction from
        // the eye to the vertex.
        normalise(e);
        if (normalMatrix) {
            rotate(normalMatrix->pointer(), nIn, n);
            normalise(n);
        } else {
            rotate(mm, nIn, n);
        }
        // Reflects e about the normal: r = e - 2 (n . e) n. For e = (0, 0, -1) and n = (0, 0, 1),
        // d is -1 and r is (0, 0, 1), straight back to the viewer; len is then 2, s is 0.25 and
        // the coordinates are the centre, (0.5, 0.5).
        const f32 d = n[0] * e[0] + n[1] * e[1] + n[2] * e[2];
        const f32 r[3] = {e[0] - 2.f * d * n[0], e[1] - 2.f * d * n[1], e[2] - 2.f * d * n[2]};
        const f32 len = std::sqrt(r[0] * r[0] + r[1] * r[1] + (r[2] + 1.f) * (r[2] + 1.f));
        // A reflection straight back along -z has no sphere-map point.
        const f32 s = len > 0.f ? 0.5f / len : 0.f;
        storeOriented(out, outStride, i, s * r[0], s * r[1], orientation);
    }
}

// The cheaper variant: the eye-space normal is used directly, with no view direction or
// reflection. Halving x and y and adding 0.5 maps the range -1 to 1 onto 0 to 1, so the normal (1,
// 0, 0) gives (1, 0.5) in the default orientation.
void computeSimpleSphereMapTexCoords(const core::matrix4& m, u32 start, u32 end, const void* normals, u32 normalStride,
                                     void* out, u32 outStride, bool renormalize, E_ORTHO_ORIENTATION orientation)
{
    const f32* mm = m.pointer();
    for (u32 i = start; i < end; ++i) {
        f32 nIn[3], n[3];
        loadVector(normals, normalStride, i, nIn);
        rotate(mm, nIn, n);
        // Needed when the matrix scales or the input is not of unit length, as longer normals
        // would push the result outside 0 to 1. softTexGen passes false and saves the square root.
        if (renormalize)
            normalise(n);
        storeOriented(out, outStride, i, 0.5f * n[0], 0.5f * n[1], orientation);
    }
}

} // namespace video
} // namespace vdr
