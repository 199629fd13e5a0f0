#ifndef VDR_C_MESH_BUFFER_PROXY_H_INCLUDED
#define VDR_C_MESH_BUFFER_PROXY_H_INCLUDED

#include "CComponentArraysMeshBuffer.h"

namespace vdr
{
namespace collada
{

//! Stands in for another mesh buffer: everything comes from the source
//! except the vertices, which come from a stream set of the proxy's user
//! (a deforming mesh's own blocks). The driver thus draws the source's
//! indices and material with the deformed vertices.
//!
//! Neither the source nor the stream set is owned or counted: the user keeps
//! both alive as long as the proxy.
class CMeshBufferProxy : public scene::CComponentArraysMeshBuffer
{
public:
    CMeshBufferProxy(scene::IMeshBuffer* source, video::S3DVertexComponentArrays& vertices)
        : CComponentArraysMeshBuffer(vertices), Source(source)
    {}

    scene::IMeshBuffer* getSource() const { return Source; }

    scene::E_PRIMITIVE_TYPE getPrimitiveType() const override { return scene::EPT_TRIANGLES; }
    video::SMaterial& getMaterial() override { return Source->getMaterial(); }
    const video::SMaterial& getMaterial() const override { return Source->getMaterial(); }
    u32 getVertexCount() const override { return Source->getVertexCount(); }
    u32 getVertexIndexStart() const override { return Source->getVertexIndexStart(); }
    u32 getVertexIndexEnd() const override { return Source->getVertexIndexEnd(); }
    video::E_INDEX_TYPE getIndexType() const override { return Source->getIndexType(); }
    const u16* getIndices() const override { return Source->getIndices(); }
    u16* getIndices() override { return Source->getIndices(); }
    u32 getIndexCount() const override { return Source->getIndexCount(); }
    //! The source's box.
    const core::aabbox3df& getBoundingBox() const override { return Source->getBoundingBox(); }

    scene::E_HARDWARE_MAPPING getHardwareMappingHint_Vertex() const override
    {
        return Source->getHardwareMappingHint_Vertex();
    }
    scene::E_HARDWARE_MAPPING getHardwareMappingHint_Index() const override
    {
        return Source->getHardwareMappingHint_Index();
    }
    void setHardwareMappingHint(scene::E_HARDWARE_MAPPING newMappingHint, scene::E_BUFFER_TYPE buffer) override
    {
        Source->setHardwareMappingHint(newMappingHint, buffer);
    }
    void setDirty(scene::E_BUFFER_TYPE buffer) override { Source->setDirty(buffer); }
    u32 getChangedID_Vertex() const override { return Source->getChangedID_Vertex(); }
    u32 getChangedID_Index() const override { return Source->getChangedID_Index(); }

private:
    scene::IMeshBuffer* Source;
};

} // namespace collada
} // namespace vdr

#endif
