#ifndef VDR_C_DYNAMIC_MESH_BUFFER_H_INCLUDED
#define VDR_C_DYNAMIC_MESH_BUFFER_H_INCLUDED

#include "CIndexBuffer.h"
#include "CVertexBuffer.h"
#include "IDynamicMeshBuffer.h"

namespace vdr
{
namespace scene
{

//! A dynamic mesh buffer owning one reference to each of its two buffers.
class CDynamicMeshBuffer : public IDynamicMeshBuffer
{
public:
    CDynamicMeshBuffer(video::E_VERTEX_TYPE vertexType, video::E_INDEX_TYPE indexType)
        : BoundingBox(-1.f, -1.f, -1.f, 1.f, 1.f, 1.f), VertexBuffer(new CVertexBuffer(vertexType)),
          IndexBuffer(new CIndexBuffer(indexType))
    {}

    ~CDynamicMeshBuffer() override
    {
        if (VertexBuffer)
            VertexBuffer->drop();
        if (IndexBuffer)
            IndexBuffer->drop();
    }

    E_PRIMITIVE_TYPE getPrimitiveType() const override { return EPT_TRIANGLES; }
    video::SMaterial& getMaterial() override { return Material; }
    const video::SMaterial& getMaterial() const override { return Material; }
    const core::aabbox3df& getBoundingBox() const override { return BoundingBox; }
    void setBoundingBox(const core::aabbox3df& box) override { BoundingBox = box; }

    //! The box around the vertex positions; a zero box without vertices.
    void recalculateBoundingBox() override
    {
        IVertexBuffer& vb = *VertexBuffer;
        if (vb.size() == 0) {
            BoundingBox.reset(0.f, 0.f, 0.f);
            return;
        }
        BoundingBox.reset(vb[0].Position);
        for (u32 i = 1; i < vb.size(); ++i)
            BoundingBox.addInternalPoint(vb[i].Position);
    }

    IVertexBuffer& getVertexBuffer() const override { return *VertexBuffer; }
    IIndexBuffer& getIndexBuffer() const override { return *IndexBuffer; }

    //! Takes the new buffer before dropping the old one, so passing the
    //! present buffer keeps it alive.
    void setVertexBuffer(IVertexBuffer* vertexBuffer) override
    {
        if (vertexBuffer)
            vertexBuffer->grab();
        if (VertexBuffer)
            VertexBuffer->drop();
        VertexBuffer = vertexBuffer;
    }
    void setIndexBuffer(IIndexBuffer* indexBuffer) override
    {
        if (indexBuffer)
            indexBuffer->grab();
        if (IndexBuffer)
            IndexBuffer->drop();
        IndexBuffer = indexBuffer;
    }

    video::SMaterial Material;
    core::aabbox3df BoundingBox;
    IVertexBuffer* VertexBuffer;
    IIndexBuffer* IndexBuffer;
};

} // namespace scene
} // namespace vdr

#endif
