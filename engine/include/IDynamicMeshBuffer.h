#ifndef VDR_I_DYNAMIC_MESH_BUFFER_H_INCLUDED
#define VDR_I_DYNAMIC_MESH_BUFFER_H_INCLUDED

#include "IIndexBuffer.h"
#include "IMeshBuffer.h"
#include "IVertexBuffer.h"

namespace vdr
{
namespace scene
{

//! A mesh buffer whose vertices and indices live in two separate,
//! reference-counted buffers whose element types can change at run time.
//! Everything that only reads or marks the buffers is answered here by
//! forwarding; both buffers must be set.
class IDynamicMeshBuffer : public IMeshBuffer
{
public:
    virtual IVertexBuffer& getVertexBuffer() const = 0;
    virtual IIndexBuffer& getIndexBuffer() const = 0;
    virtual void setVertexBuffer(IVertexBuffer* vertexBuffer) = 0;
    virtual void setIndexBuffer(IIndexBuffer* indexBuffer) = 0;

    video::E_VERTEX_TYPE getVertexType() const override { return getVertexBuffer().getType(); }
    const void* getVertices() const override { return getVertexBuffer().getData(); }
    void* getVertices() override { return getVertexBuffer().getData(); }
    u32 getVertexCount() const override { return getVertexBuffer().size(); }
    video::E_INDEX_TYPE getIndexType() const override { return getIndexBuffer().getType(); }
    //! The index storage; with 32-bit indices it holds u32 values.
    const u16* getIndices() const override { return static_cast<const u16*>(getIndexBuffer().getData()); }
    u16* getIndices() override { return static_cast<u16*>(getIndexBuffer().getData()); }
    u32 getIndexCount() const override { return getIndexBuffer().size(); }

    // The caller keeps i below the vertex count.
    const core::vector3df& getPosition(u32 i) const override { return getVertexBuffer()[i].Position; }
    core::vector3df& getPosition(u32 i) override { return getVertexBuffer()[i].Position; }
    const core::vector3df& getNormal(u32 i) const override { return getVertexBuffer()[i].Normal; }
    core::vector3df& getNormal(u32 i) override { return getVertexBuffer()[i].Normal; }
    //! The first coordinate pair whatever the layer.
    const core::vector2df& getTCoords(u32 i, u32 layer) const override
    {
        (void)layer;
        return getVertexBuffer()[i].TCoords;
    }
    core::vector2df& getTCoords(u32 i, u32 layer) override
    {
        (void)layer;
        return getVertexBuffer()[i].TCoords;
    }

    //! Dynamic buffers are filled through their vertex and index buffers.
    void append(const void* const vertices, u32 numVertices, const u16* const indices, u32 numIndices) override
    {
        (void)vertices;
        (void)numVertices;
        (void)indices;
        (void)numIndices;
    }
    void append(const IMeshBuffer* const other) override { (void)other; }

    E_HARDWARE_MAPPING getHardwareMappingHint_Vertex() const override
    {
        return getVertexBuffer().getHardwareMappingHint();
    }
    E_HARDWARE_MAPPING getHardwareMappingHint_Index() const override
    {
        return getIndexBuffer().getHardwareMappingHint();
    }
    void setHardwareMappingHint(E_HARDWARE_MAPPING newMappingHint, E_BUFFER_TYPE buffer) override
    {
        if (buffer == EBT_VERTEX || buffer == EBT_VERTEX_AND_INDEX)
            getVertexBuffer().setHardwareMappingHint(newMappingHint);
        if (buffer == EBT_INDEX || buffer == EBT_VERTEX_AND_INDEX)
            getIndexBuffer().setHardwareMappingHint(newMappingHint);
    }
    void setDirty(E_BUFFER_TYPE buffer) override
    {
        if (buffer == EBT_VERTEX || buffer == EBT_VERTEX_AND_INDEX)
            getVertexBuffer().setDirty();
        if (buffer == EBT_INDEX || buffer == EBT_VERTEX_AND_INDEX)
            getIndexBuffer().setDirty();
    }
    u32 getChangedID_Vertex() const override { return getVertexBuffer().getChangedID(); }
    u32 getChangedID_Index() const override { return getIndexBuffer().getChangedID(); }
};

} // namespace scene
} // namespace vdr

#endif
