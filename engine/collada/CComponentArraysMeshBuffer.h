#ifndef VDR_C_COMPONENT_ARRAYS_MESH_BUFFER_H_INCLUDED
#define VDR_C_COMPONENT_ARRAYS_MESH_BUFFER_H_INCLUDED

#include <cstddef>
#include <cstdint>

#include "IMeshBuffer.h"
#include "S3DVertexComponentArrays.h"

namespace vdr
{
namespace scene
{

//! Element i of a stream as a V, or null when the stream has no data, holds
//! another type than floats while floatsOnly is asked, or lies off V's
//! alignment (records in scene files are packed, so a stream's start and
//! stride may be any byte count).
template <class V>
V* componentElement(const video::S3DVertexComponentArrays::SComponent& c, u32 i, bool floatsOnly)
{
    if (!c.Data || (floatsOnly && c.Type != video::S3DVertexComponentArrays::ECT_FLOAT))
        return nullptr;
    if ((reinterpret_cast<uintptr_t>(c.Data) | c.Stride) % alignof(V) != 0)
        return nullptr;
    return reinterpret_cast<V*>(static_cast<u8*>(c.Data) + static_cast<size_t>(i) * c.Stride);
}

//! The element, or a shared zero value.
template <class V>
const V& elementOrZero(const V* e)
{
    static const V zero;
    return e ? *e : zero;
}

//! The element, or the scratch value set to zero: a write then changes no
//! borrowed data.
template <class V>
V& elementOrScratch(V* e, V& scratch)
{
    if (e)
        return *e;
    scratch = V();
    return scratch;
}

//! The part shared by mesh buffers whose vertices are component arrays that
//! someone else owns: the vertex answers, the element getters and the
//! operations that would change borrowed data, which do nothing.
class CComponentArraysMeshBuffer : public IMeshBuffer
{
public:
    explicit CComponentArraysMeshBuffer(video::S3DVertexComponentArrays& vertices)
        : Vertices(&vertices), ScratchVector(0.f, 0.f, 0.f), ScratchTCoords(0.f, 0.f)
    {}

    video::E_VERTEX_TYPE getVertexType() const override { return video::EVT_COMPONENT_ARRAYS; }
    //! The S3DVertexComponentArrays.
    const void* getVertices() const override { return Vertices; }
    void* getVertices() override { return Vertices; }

    //! The box belongs to the owner: the setters do nothing.
    void setBoundingBox(const core::aabbox3df& box) override { (void)box; }
    void recalculateBoundingBox() override {}

    // Element i of the streams, at the stream's address plus i strides and
    // read as floats whatever the component type; an absent or misaligned
    // stream (or a layer above 1) answers a zero value, and a write to it lands in
    // scratch storage.
    const core::vector3df& getPosition(u32 i) const override { return elementOrZero(position(i)); }
    core::vector3df& getPosition(u32 i) override { return elementOrScratch(position(i), ScratchVector); }
    const core::vector3df& getNormal(u32 i) const override { return elementOrZero(normal(i)); }
    core::vector3df& getNormal(u32 i) override { return elementOrScratch(normal(i), ScratchVector); }
    const core::vector2df& getTCoords(u32 i, u32 layer) const override { return elementOrZero(texCoord(i, layer)); }
    core::vector2df& getTCoords(u32 i, u32 layer) override
    {
        return elementOrScratch(texCoord(i, layer), ScratchTCoords);
    }

    //! Nothing is appended to borrowed data.
    void append(const void* const vertices, u32 numVertices, const u16* const indices, u32 numIndices) override
    {
        (void)vertices;
        (void)numVertices;
        (void)indices;
        (void)numIndices;
    }
    void append(const IMeshBuffer* const other) override { (void)other; }

protected:
    video::S3DVertexComponentArrays* Vertices;

private:
    core::vector3df* position(u32 i) const { return componentElement<core::vector3df>(Vertices->Position, i, false); }
    core::vector3df* normal(u32 i) const { return componentElement<core::vector3df>(Vertices->Normal, i, false); }
    core::vector2df* texCoord(u32 i, u32 layer) const
    {
        return layer < 2 ? componentElement<core::vector2df>(Vertices->TexCoord[layer], i, false) : nullptr;
    }

    core::vector3df ScratchVector;
    core::vector2df ScratchTCoords;
};

} // namespace scene
} // namespace vdr

#endif
