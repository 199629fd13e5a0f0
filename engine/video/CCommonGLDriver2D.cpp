// 2D drawing of the GL driver: images, rectangles and lines through the
// quad batch, in the pixels of the rotated (landscape) screen.
#include <GLES/gl.h>

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "CCommonGLDriver.h"
#include "CProcessBufferHeap.h"
#include "vdrMemory.h"

namespace vdr
{
namespace video
{

namespace
{

//! One corner of a quad: position (z 0), texture coordinates, colour as the
//! bytes red, green, blue, alpha.
struct SQuadVertex
{
    // Interleaved layout that bindQuadArrays points GL at: position at byte 0, texture coordinates
    // at 12, colour at 20. Moving or resizing a field means changing the offsets there as well.
    f32 X, Y, Z;
    f32 U, V;
    u8 Color[4];
};
// Storage sizes, the stride and the first vertex of a line are all computed from this size, so
// padding added by a new field should stop the build here.
static_assert(sizeof(SQuadVertex) == 24, "quad vertex is 24 bytes");

const u32 QUAD_BYTES = 4 * sizeof(SQuadVertex);
//! Four vertices a quad and 16-bit indices.
const u32 MAX_QUADS = 16384;

// Writes the bytes one by one because GL reads four unsigned bytes in memory order; copying the
// packed SColor would tie the result to its own layout and the processor's byte order.
void setColor(SQuadVertex& v, SColor c)
{
    v.Color[0] = static_cast<u8>(c.getRed());
    v.Color[1] = static_cast<u8>(c.getGreen());
    v.Color[2] = static_cast<u8>(c.getBlue());
    v.Color[3] = static_cast<u8>(c.getAlpha());
}

//! The two triangles (0, 1, 2) and (2, 1, 3) of quads first to end - 1.
void generateQuadIndices(u16* out, u32 first, u32 end)
{
    // out is the start of the whole index array even when first is above 0, since the write
    // position comes from q. Quad 2 writes 8, 9, 10, 10, 9, 11 at positions 12 to 17.
    for (u32 q = first; q < end; ++q) {
        const u16 b = static_cast<u16>(4 * q);
        u16* o = out + 6 * q;
        o[0] = b;
        o[1] = static_cast<u16>(b + 1);
        o[2] = static_cast<u16>(b + 2);
        o[3] = static_cast<u16>(b + 2);
        o[4] = static_cast<u16>(b + 1);
        o[5] = static_cast<u16>(b + 3);
    }
}

//! The rectangle cut to the clip rectangle (when given); it may come out
//! inverted, unlike rect::clipAgainst, which collapses it.
core::rect<s32> clippedRect(const core::rect<s32>& r, const core::rect<s32>* clip)
{
    if (!clip)
        return r;
    // A rectangle from x 0 to 10 cut to a clip from 20 to 30 comes out as 20 to 10; the callers
    // drop it through isValid.
    return core::rect<s32>(std::max(r.UpperLeftCorner.X, clip->UpperLeftCorner.X),
                           std::max(r.UpperLeftCorner.Y, clip->UpperLeftCorner.Y),
                           std::min(r.LowerRightCorner.X, clip->LowerRightCorner.X),
                           std::min(r.LowerRightCorner.Y, clip->LowerRightCorner.Y));
}

// Decides whether the quad needs blending by vertex alpha; one corner below 255 is enough, as the
// colour is interpolated over the whole quad.
bool anyTranslucent(const SColor* colors)
{
    for (u32 k = 0; k < 4; ++k)
        if (colors[k].getAlpha() < 255)
            return true;
    return false;
}

} // namespace

// The quad batch.

CCommonGLDriver::SQuadBuffer::SQuadBuffer()
    : VertexStart(nullptr), VertexWrite(nullptr), VertexEnd(nullptr), IndexBuffer(0), Indices(nullptr), IndexCount(0),
      Texture(nullptr), VertexAlpha(false), AlphaChannel(false), Driver(nullptr), VertexFromHeap(false)
{}

// Runs while the driver itself is being destroyed. It still uses the driver's ShadowState, so
// QuadBuffer must stay declared after ShadowState: members are destroyed in reverse order.
CCommonGLDriver::SQuadBuffer::~SQuadBuffer()
{
    release();
    if (IndexBuffer && Driver) {
        // Deletion makes GL drop the binding by itself. Binding through the cache before and
        // resetting to 0 after keeps the cached name equal to what GL holds, so a later buffer
        // given the same name is not taken for bound.
        Driver->bindElementArrayBuffer(IndexBuffer);
        GLuint name = IndexBuffer;
        glDeleteBuffers(1, &name);
        Driver->bindElementArrayBuffer(0);
        IndexBuffer = 0;
    }
    delete[] Indices;
    Indices = nullptr;
}

// Ensures vertex storage first, then indices. If the indices fail, the vertex storage stays and
// IndexCount keeps its old value, which flushQuadBuffer uses as its limit.
void CCommonGLDriver::SQuadBuffer::allocate(u32 n)
{
    if (!Driver || n == 0)
        return;
    // 16384 quads use 65536 vertices, and the last one, 65535, is the highest a 16-bit index can
    // reach.
    if (n > MAX_QUADS)
        n = MAX_QUADS;
    const u32 bytes = n * QUAD_BYTES;
    // Storage of the same size is kept with its write position, so pending quads survive this
    // call; a different size goes through release, which discards them undrawn.
    if (VertexStart && static_cast<u32>(VertexEnd - VertexStart) == bytes)
        return;

    release();
    // The scratch heap serves 2D passes; the heap stands in when it is full.
    u8* storage = static_cast<u8*>(allocProcessBuffer(bytes));
    // Remembered because release must hand the block back to the heap it came from.
    VertexFromHeap = storage == nullptr;
    if (!storage)
        storage = static_cast<u8*>(VdrAlloc(bytes, EMH_DEFAULT));
    if (!storage)
        return;
    VertexStart = VertexWrite = storage;
    VertexEnd = storage + bytes;

    // Indices depend on the quad number alone, so a set made for more quads also serves fewer and
    // is never shrunk.
    if (IndexCount >= 6 * n)
        return;
    if (Driver->queryFeature(EVDF_VERTEX_BUFFER_OBJECT)) {
        if (!IndexBuffer) {
            GLuint name = 0;
            glGenBuffers(1, &name);
            IndexBuffer = name;
        }
        if (!IndexBuffer)
            return;
        Driver->bindElementArrayBuffer(IndexBuffer);
        CCommonGLDriver::SWorkBuffer work;
        // Six 16-bit indices make 12 bytes a quad. The whole set is generated again, not just the
        // new part, because glBufferData replaces the buffer's entire contents; it also copies
        // them, so the work block can go at the end of this scope.
        u16* indices = static_cast<u16*>(work.take(static_cast<u64>(12) * n));
        if (!indices)
            return;
        generateQuadIndices(indices, 0, n);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(12 * n), indices, GL_STATIC_DRAW);
    } else {
        u16* indices = new (EMH_DEFAULT) u16[6 * n];
        if (!indices)
            return;
        // In client memory the existing indices are carried over and generation continues from the
        // first quad they lack: with 600 indices present, from quad 100.
        if (Indices)
            std::memcpy(indices, Indices, IndexCount * sizeof(u16));
        generateQuadIndices(indices, IndexCount / 6, n);
        delete[] Indices;
        Indices = indices;
    }
    IndexCount = 6 * n;
}

// Gives back vertex storage without drawing what is pending, so flush beforehand if the quads
// matter. The index buffer or array is kept for the next allocate.
void CCommonGLDriver::SQuadBuffer::release()
{
    if (!Driver)
        return;
    if (VertexStart) {
        if (VertexFromHeap)
            VdrFree(VertexStart);
        else
            releaseProcessBuffer(VertexStart);
    }
    VertexStart = VertexWrite = VertexEnd = nullptr;
    VertexFromHeap = false;
    // While an element buffer is bound, glDrawElements takes its index pointer as an offset into
    // that buffer, so leaving ours bound would break later draws from client memory.
    if (Driver->ShadowState.ElementArrayBuffer)
        Driver->bindElementArrayBuffer(0);
}

void CCommonGLDriver::bindQuadArrays()
{
    if (!QuadBuffer.VertexStart)
        return;
    // The pointers set below are client addresses; with an array buffer bound, GL would read them
    // as offsets into it.
    if (ShadowState.ArrayBuffer)
        bindArrayBuffer(0);
    u8* base = QuadBuffer.VertexStart;
    const u32 stride = sizeof(SQuadVertex);
    DriverVertexArrays.Position.set(S3DVertexComponentArrays::ECT_FLOAT, base, stride);
    // The components a quad lacks get null pointers, so that nothing left from an earlier 3D draw
    // stays described in the shared driver arrays.
    DriverVertexArrays.Normal.set(S3DVertexComponentArrays::ECT_FLOAT, nullptr, stride);
    DriverVertexArrays.TexCoord[0].set(S3DVertexComponentArrays::ECT_FLOAT, base + 12, stride);
    DriverVertexArrays.TexCoord[1].set(S3DVertexComponentArrays::ECT_FLOAT, nullptr, stride);
    DriverVertexArrays.Color0.set(S3DVertexComponentArrays::ECT_UNSIGNED_BYTE, base + 20, stride);
    DriverVertexArrays.Color1.set(S3DVertexComponentArrays::ECT_UNSIGNED_BYTE, nullptr, stride);
    bool switched = false;
    // The record follows, so that a 3D draw within the pass switches the
    // arrays it needs.
    EnabledClientArrays = setupArrays(0x15, DriverVertexArrays, false, switched);
    QuadArraysBound = true;
}

// Consecutive quads with equal texture and flags share one GL draw. Call this before drawQuads,
// which records no state of its own.
void CCommonGLDriver::setQuadState(const ITexture* texture, bool vertexAlpha, bool alphaChannel)
{
    SQuadBuffer& q = QuadBuffer;
    if (q.Texture == texture && q.VertexAlpha == vertexAlpha && q.AlphaChannel == alphaChannel)
        return;
    // The flush must precede the assignments, because flushQuadBuffer draws the pending quads with
    // the state stored in q.
    flushQuadBuffer();
    q.Texture = texture;
    q.VertexAlpha = vertexAlpha;
    q.AlphaChannel = alphaChannel;
}

// Works on the processor only: the quad is transformed with the matrices as they stand now, so a
// later matrix change does not move quads already pending.
void CCommonGLDriver::drawQuads(const core::rect<s32>& destRect, const core::rect<f32>& textureRect,
                                const SColor* colors)
{
    SQuadBuffer& q = QuadBuffer;
    // Without storage, before allocate or after it failed, the quad is silently dropped.
    if (!q.VertexStart)
        return;
    if (q.VertexWrite >= q.VertexEnd)
        flushQuadBuffer();
    // Full and not drawable (its texture was refused): nowhere to write.
    if (q.VertexWrite >= q.VertexEnd)
        return;

    SQuadVertex* v = reinterpret_cast<SQuadVertex*>(q.VertexWrite);
    q.VertexWrite += QUAD_BYTES;

    const f32 x0 = static_cast<f32>(destRect.UpperLeftCorner.X);
    const f32 y0 = static_cast<f32>(destRect.UpperLeftCorner.Y);
    const f32 x1 = static_cast<f32>(destRect.LowerRightCorner.X);
    const f32 y1 = static_cast<f32>(destRect.LowerRightCorner.Y);
    const f32 u0 = textureRect.UpperLeftCorner.X;
    const f32 u1 = textureRect.LowerRightCorner.X;
    // Source rectangles count v from the top, the texture from the bottom, hence the turn: a top
    // edge of 0 becomes 1.
    const f32 v0 = 1.f - textureRect.UpperLeftCorner.Y;
    const f32 v1 = 1.f - textureRect.LowerRightCorner.Y;

    // Corners: 0 lower right, 1 upper right, 2 lower left, 3 upper left;
    // colours come upper left, lower left, lower right, upper right.
    v[0] = {x1, y1, 0.f, u1, v1, {0, 0, 0, 0}};
    v[1] = {x1, y0, 0.f, u1, v0, {0, 0, 0, 0}};
    v[2] = {x0, y1, 0.f, u0, v1, {0, 0, 0, 0}};
    v[3] = {x0, y0, 0.f, u0, v0, {0, 0, 0, 0}};
    setColor(v[0], colors[2]);
    setColor(v[1], colors[3]);
    setColor(v[2], colors[1]);
    setColor(v[3], colors[0]);

    if (q.Texture) {
        // For a rectangle from textureRectOf this is the third turn of v: 0.25 became 0.75 there,
        // 0.25 in v0, and is 0.75 again here. The turns belong together; changing one flips
        // render-target images.
        if (q.Texture->getFlags() & ETF_RENDER_TARGET)
            for (u32 k = 0; k < 4; ++k)
                v[k].V = 1.f - v[k].V;
        const core::matrix4& t = Matrices[ETS_TEXTURE_0];
        if (!t.hasIdentityFlag()) {
            for (u32 k = 0; k < 4; ++k) {
                // Both inputs are copied first, since U is overwritten before V is computed from
                // the old pair. Elements 8 and 9 hold the translation.
                const f32 u = v[k].U, w = v[k].V;
                v[k].U = t[0] * u + t[4] * w + t[8];
                v[k].V = t[1] * u + t[5] * w + t[9];
            }
        }
    }
    // Neither matrix reaches GL in 2D mode: the quads carry them.
    const core::matrix4& m = Matrices[ETS_WORLD];
    if (!m.hasIdentityFlag()) {
        for (u32 k = 0; k < 4; ++k) {
            // The same copying applies here; the translation of the world matrix sits in elements
            // 12 and 13, and Z stays 0.
            const f32 x = v[k].X, y = v[k].Y;
            v[k].X = m[0] * x + m[4] * y + m[12];
            v[k].Y = m[1] * x + m[5] * y + m[13];
        }
    }
}

// Turns the pending quads into one indexed draw, setting textures, then 2D states, then arrays,
// and rewinds the storage. With nothing pending it touches no GL state.
void CCommonGLDriver::flushQuadBuffer()
{
    SQuadBuffer& q = QuadBuffer;
    if (!q.VertexStart || q.VertexWrite == q.VertexStart)
        return;
    if (q.Texture) {
        // A quad carries a single set of texture coordinates, so the other units must not
        // contribute.
        for (u32 u = 1; u < 4; ++u)
            setTexture(u, nullptr);
        // On refusal the quads stay pending and the write position is not rewound, which is why
        // drawQuads and draw2DLine check for room after flushing.
        if (!setTexture(0, q.Texture))
            return;
    } else {
        for (u32 u = 0; u < 4; ++u)
            setTexture(u, nullptr);
    }
    setRenderStates2DMode(q.VertexAlpha, q.Texture != nullptr, q.AlphaChannel);
    ++DrawCalls2D;
    // A 3D draw since the last flush may have pointed the arrays elsewhere.
    if (!QuadArraysBound)
        bindQuadArrays();

    // 960 pending bytes are 10 quads and 60 indices. The count is capped at the indices that
    // exist, so a failed index allocation costs quads instead of reading past the end.
    const u32 quads = static_cast<u32>(q.VertexWrite - q.VertexStart) / QUAD_BYTES;
    const u32 count = 6 * quads <= q.IndexCount ? 6 * quads : q.IndexCount;
    if (q.IndexBuffer) {
        bindElementArrayBuffer(q.IndexBuffer);
        // The null pointer is offset 0 in the bound index buffer.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_SHORT, nullptr);
    } else if (q.Indices) {
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_SHORT, q.Indices);
    }
    // The storage can be overwritten at once, because GL has read client vertex arrays by the time
    // glDrawElements returns.
    q.VertexWrite = q.VertexStart;
}

// Images, rectangles and lines.

core::rect<f32> CCommonGLDriver::textureRectOf(const ITexture* texture, const core::rect<s32>& source)
{
    // Source x 32 to 64 in a texture 128 wide gives u 0.25 to 0.5. The original size is the
    // divisor, so source rectangles are given in pixels of that size.
    const core::dimension2d<s32>& size = texture->getOriginalSize();
    const f32 w = static_cast<f32>(size.Width);
    const f32 h = static_cast<f32>(size.Height);
    core::rect<f32> r(static_cast<f32>(source.UpperLeftCorner.X) / w, static_cast<f32>(source.UpperLeftCorner.Y) / h,
                      static_cast<f32>(source.LowerRightCorner.X) / w, static_cast<f32>(source.LowerRightCorner.Y) / h);
    if (texture->getFlags() & ETF_RENDER_TARGET) {
        r.UpperLeftCorner.Y = 1.f - r.UpperLeftCorner.Y;
        r.LowerRightCorner.Y = 1.f - r.LowerRightCorner.Y;
    }
    return r;
}

void CCommonGLDriver::draw2DImage(const ITexture* texture, const core::position2d<s32>& destPos,
                                  const core::rect<s32>& sourceRect, const core::rect<s32>* clipRect, SColor color,
                                  bool useAlphaChannelOfTexture)
{
    if (!texture)
        return;
    // A source rectangle with swapped edges mirrors the image: x 64 to 32 still covers 32 pixels
    // on screen, while its texture coordinates run backwards.
    const s32 w = sourceRect.getWidth() < 0 ? -sourceRect.getWidth() : sourceRect.getWidth();
    const s32 h = sourceRect.getHeight() < 0 ? -sourceRect.getHeight() : sourceRect.getHeight();
    core::rect<s32> dest(destPos.X, destPos.Y, destPos.X + w, destPos.Y + h);
    core::rect<f32> tex = textureRectOf(texture, sourceRect);
    // Clipping comes before setQuadState, so an image that is clipped away does not break up the
    // batch.
    if (clipRect && !clip(dest, tex, *clipRect, nullptr))
        return;
    setQuadState(texture, color.getAlpha() < 255, useAlphaChannelOfTexture);
    const SColor colors[4] = {color, color, color, color};
    drawQuads(dest, tex, colors);
}

void CCommonGLDriver::draw2DImage(const ITexture* texture, const core::rect<s32>& destRect,
                                  const core::rect<s32>& sourceRect, const core::rect<s32>* clipRect,
                                  const SColor* const colors, bool useAlphaChannelOfTexture)
{
    if (!texture)
        return;
    // White corners leave the texture's colours as they are when the caller gives none. The local
    // copy also keeps the clipping off the caller's array.
    SColor corners[4] = {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF};
    if (colors)
        for (u32 k = 0; k < 4; ++k)
            corners[k] = colors[k];
    core::rect<s32> dest = destRect;
    core::rect<f32> tex = textureRectOf(texture, sourceRect);
    if (clipRect && !clip(dest, tex, *clipRect, colors ? corners : nullptr))
        return;
    // Tested after clipping, on the corners that will really be drawn.
    setQuadState(texture, anyTranslucent(corners), useAlphaChannelOfTexture);
    drawQuads(dest, tex, corners);
}

void CCommonGLDriver::draw2DImage(const ITexture* texture, const core::position2d<s32>& pos,
                                  const core::array<core::rect<s32>>& sourceRects, const core::array<s32>& indices,
                                  const core::rect<s32>* clipRect, SColor color, bool useAlphaChannelOfTexture)
{
    if (!texture)
        return;
    // Set once for the row, as its parts share texture and colour and so can go out in one draw.
    setQuadState(texture, color.getAlpha() < 255, useAlphaChannelOfTexture);
    const SColor colors[4] = {color, color, color, color};
    s32 x = pos.X;
    for (u32 i = 0; i < indices.size(); ++i) {
        // An index outside the list ends the row like an inverted part.
        const s32 index = indices[i];
        if (index < 0 || static_cast<u32>(index) >= sourceRects.size())
            break;
        const core::rect<s32>& source = sourceRects[static_cast<u32>(index)];
        if (source.LowerRightCorner.X < source.UpperLeftCorner.X ||
            source.LowerRightCorner.Y < source.UpperLeftCorner.Y)
            break;
        core::rect<s32> dest(x, pos.Y, x + source.getWidth(), pos.Y + source.getHeight());
        // Advances before the clip test, so a clipped part still takes up its width: parts 8, 6
        // and 10 wide from x 100 start at 100, 108 and 114 whichever are visible.
        x += source.getWidth();
        core::rect<f32> tex = textureRectOf(texture, source);
        if (clipRect && !clip(dest, tex, *clipRect, nullptr))
            continue;
        drawQuads(dest, tex, colors);
    }
}

void CCommonGLDriver::draw2DRectangle(SColor color, const core::rect<s32>& pos, const core::rect<s32>* clip)
{
    // Set ahead of the validity test, so even a rectangle that is clipped away flushes quads of a
    // different state.
    setQuadState(nullptr, color.getAlpha() < 255, false);
    const core::rect<s32> r = clippedRect(pos, clip);
    if (!r.isValid())
        return;
    const SColor colors[4] = {color, color, color, color};
    // Without a texture the coordinates have no effect, so zeros do.
    drawQuads(r, core::rect<f32>(0.f, 0.f, 0.f, 0.f), colors);
}

void CCommonGLDriver::draw2DRectangle(const core::rect<s32>& pos, SColor colorLeftUp, SColor colorRightUp,
                                      SColor colorLeftDown, SColor colorRightDown, const core::rect<s32>* clip)
{
    const core::rect<s32> r = clippedRect(pos, clip);
    if (!r.isValid())
        return;
    // In argument order: upper left, lower left, upper right, lower right.
    const SColor colors[4] = {colorLeftUp, colorRightUp, colorRightDown, colorLeftDown};
    setQuadState(nullptr, anyTranslucent(colors), false);
    drawQuads(r, core::rect<f32>(0.f, 0.f, 0.f, 0.f), colors);
}

void CCommonGLDriver::draw2DLine(const core::position2d<s32>& start, const core::position2d<s32>& end, SColor color)
{
    // Pending quads go out first, so that the line appears on top of what was drawn before it.
    flushQuadBuffer();
    SQuadBuffer& q = QuadBuffer;
    // The line goes after quads still pending (a refused texture), so they
    // stay intact.
    if (!q.VertexStart || q.VertexEnd - q.VertexWrite < static_cast<ptrdiff_t>(2 * sizeof(SQuadVertex)))
        return;
    for (u32 u = 0; u < 4; ++u)
        setTexture(u, nullptr);
    setRenderStates2DMode(color.getAlpha() < 255, false, false);
    ++DrawCalls2D;
    if (!QuadArraysBound)
        bindQuadArrays();
    // The two vertices borrow the free space at the write position, which is not advanced: they
    // are drawn immediately and the next quad may overwrite them.
    SQuadVertex* v = reinterpret_cast<SQuadVertex*>(q.VertexWrite);
    v[0].X = static_cast<f32>(start.X);
    v[0].Y = static_cast<f32>(start.Y);
    v[0].Z = 0.f;
    v[1].X = static_cast<f32>(end.X);
    v[1].Y = static_cast<f32>(end.Y);
    v[1].Z = 0.f;
    setColor(v[0], color);
    setColor(v[1], color);
    // Counted from the start of the storage, where the arrays point. Behind three pending quads,
    // 288 bytes, the line starts at vertex 12.
    const GLint first = static_cast<GLint>((q.VertexWrite - q.VertexStart) / sizeof(SQuadVertex));
    glDrawArrays(GL_LINES, first, 2);
}

} // namespace video
} // namespace vdr
