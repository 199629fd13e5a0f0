#ifndef VDR_MESH_LOADER_SUPPORT_H_INCLUDED
#define VDR_MESH_LOADER_SUPPORT_H_INCLUDED

// What the static mesh loaders share: a bounds-checked reader over a file
// held in memory, the finishing of a loaded mesh, face normals and the
// zig-zag cut of a polygon.

#include <cstring>
#include <memory>
#include <vector>

#include "IAnimatedMesh.h"
#include "IReadFile.h"
#include "SAnimatedMesh.h"
#include "SMesh.h"
#include "vdrByteOrder.h"
#include "vdrMemory.h"
#include "vdrString.h"
#include "vector3d.h"

namespace vdr
{
namespace scene
{
namespace loader
{

//! Vertices one buffer of 16-bit indices can address.
const u32 MAX_BUFFER_VERTICES = 65536;

//! The rest of a file from its current position, read whole, with reads that
//! never pass its end: a read that does not fit fails and moves nothing.
//! Every count and offset is compared in 64 bits with the bytes left.
class SByteReader
{
public:
    SByteReader() = default;
    explicit SByteReader(io::IReadFile* file) { load(file); }

    //! False when the file cannot be read whole.
    bool load(io::IReadFile* file)
    {
        allocate(0);
        if (!file)
            return false;
        const s64 left = static_cast<s64>(file->getSize()) - file->getPos();
        if (left < 0)
            return false;
        allocate(static_cast<u64>(left));
        if (left == 0)
            return true;
        const s32 got = file->read(Data.get(), static_cast<u32>(left));
        // What a short read left out reads as zeros.
        if (got < left)
            std::memset(Data.get() + (got > 0 ? got : 0), 0, static_cast<size_t>(left - (got > 0 ? got : 0)));
        return got == left;
    }
    void assign(const u8* data, u64 size)
    {
        allocate(size);
        if (size)
            std::memcpy(Data.get(), data, static_cast<size_t>(size));
    }

    u64 size() const { return Size; }
    u64 pos() const { return Pos; }
    u64 left() const { return Size - Pos; }
    bool atEnd() const { return Pos >= Size; }
    //! Whether count records of the given size are still there.
    bool has(u64 count, u64 recordSize = 1) const { return recordSize == 0 || count <= left() / recordSize; }
    const u8* here() const { return Data.get() + Pos; }
    const u8* data() const { return Data.get(); }

    bool seek(u64 pos)
    {
        if (pos > Size)
            return false;
        Pos = pos;
        return true;
    }
    bool skip(u64 n)
    {
        if (!has(n))
            return false;
        Pos += n;
        return true;
    }
    bool bytes(void* out, u64 n)
    {
        if (!has(n))
            return false;
        if (n)
            std::memcpy(out, here(), static_cast<size_t>(n));
        Pos += n;
        return true;
    }
    bool u8v(u8& v) { return bytes(&v, 1); }
    bool u16v(u16& v)
    {
        if (!has(2))
            return false;
        v = BigEndian ? core::be16(here()) : core::le16(here());
        Pos += 2;
        return true;
    }
    bool u32v(u32& v)
    {
        if (!has(4))
            return false;
        v = BigEndian ? core::be32(here()) : core::le32(here());
        Pos += 4;
        return true;
    }
    bool s32v(s32& v)
    {
        u32 u;
        if (!u32v(u))
            return false;
        v = static_cast<s32>(u);
        return true;
    }
    bool f32v(f32& v)
    {
        u32 u;
        if (!u32v(u))
            return false;
        std::memcpy(&v, &u, 4);
        return true;
    }
    bool vec3(core::vector3df& v) { return f32v(v.X) && f32v(v.Y) && f32v(v.Z); }

    //! Bytes up to a terminator (consumed, not stored); false when the data
    //! ends first, the reader then standing at the end.
    bool text(core::stringc& out, u8 terminator = 0)
    {
        const u8* start = here();
        const void* end = std::memchr(start, terminator, static_cast<size_t>(left()));
        if (!end) {
            out = core::stringc(reinterpret_cast<const c8*>(start), static_cast<u32>(left()));
            Pos = Size;
            return false;
        }
        const u64 n = static_cast<const u8*>(end) - start;
        out = core::stringc(reinterpret_cast<const c8*>(start), static_cast<u32>(n));
        Pos += n + 1;
        return true;
    }

    bool BigEndian = false;

private:
    //! Room for size bytes and the zero byte that always follows the data,
    //! so that text readers may stop at it; the data itself is not cleared,
    //! as it is filled at once.
    void allocate(u64 size)
    {
        Data.reset(new u8[static_cast<size_t>(size) + 1]);
        Data[static_cast<size_t>(size)] = 0;
        Size = size;
        Pos = 0;
    }

    std::unique_ptr<u8[]> Data{new u8[1]{0}};
    u64 Size = 0;
    u64 Pos = 0;
};

//! A zero-terminated name inside a fixed field; false without a zero there.
inline bool fixedName(const u8* field, u32 size, core::stringc& out)
{
    const void* end = std::memchr(field, 0, size);
    if (!end)
        return false;
    out = core::stringc(reinterpret_cast<const c8*>(field), static_cast<u32>(static_cast<const u8*>(end) - field));
    return true;
}

//! (b - a) x (c - a) normalised; a zero vector stays zero.
inline core::vector3df faceNormal(const core::vector3df& a, const core::vector3df& b, const core::vector3df& c)
{
    core::vector3df n = (b - a).crossProduct(c - a);
    const f64 len = n.getLength();
    if (len != 0.0)
        n /= static_cast<f32>(len);
    return n;
}

//! Triangles of an n-gon zig-zagging from both ends: a quad gives (3, 0, 1)
//! and (3, 1, 2).
template <class IndexArray>
void appendZigzag(IndexArray& indices, u32 base, u32 n)
{
    if (n < 3)
        return;
    u32 front = 0;
    u32 back = n - 1;
    for (u32 k = 0; k + 2 < n; ++k) {
        const u32 third = (k & 1) ? back - 1 : front + 1;
        indices.push_back(static_cast<u16>(base + back));
        indices.push_back(static_cast<u16>(base + front));
        indices.push_back(static_cast<u16>(base + third));
        if (k & 1)
            --back;
        else
            ++front;
    }
}

//! Every buffer's box from its vertices, then the mesh's as their union (the
//! box at the origin without buffers).
inline void recalculateBoxes(SMesh* mesh)
{
    core::aabbox3df box(0.f, 0.f, 0.f, 0.f, 0.f, 0.f);
    for (u32 i = 0; i < mesh->MeshBuffers.size(); ++i) {
        mesh->MeshBuffers[i]->recalculateBoundingBox();
        if (i == 0)
            box = mesh->MeshBuffers[i]->getBoundingBox();
        else
            box.addInternalBox(mesh->MeshBuffers[i]->getBoundingBox());
    }
    mesh->setBoundingBox(box);
}

//! Drops the buffers the predicate picks; the others keep their order.
template <class Pred>
void removeBuffers(SMesh* mesh, Pred drop)
{
    u32 kept = 0;
    for (u32 i = 0; i < mesh->MeshBuffers.size(); ++i) {
        IMeshBuffer* b = mesh->MeshBuffers[i];
        if (drop(b))
            b->drop();
        else
            mesh->MeshBuffers[kept++] = b;
    }
    mesh->MeshBuffers.set_used(kept);
}

//! The mesh as the one frame of a new animated mesh of the given type; the
//! caller's reference on the mesh passes to it.
inline SAnimatedMesh* wrapMesh(SMesh* mesh, E_ANIMATED_MESH_TYPE type)
{
    SAnimatedMesh* am = new (EMH_DEFAULT) SAnimatedMesh(type);
    am->addMesh(mesh);
    mesh->drop();
    am->recalculateBoundingBox();
    return am;
}

//! Whether a name contains the text (the loaders' extension test).
inline bool hasPart(const c8* name, const c8* part)
{
    return name && std::strstr(name, part) != nullptr;
}

} // namespace loader
} // namespace scene
} // namespace vdr

#endif
