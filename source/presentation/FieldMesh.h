#ifndef QBX_FIELD_MESH_H_INCLUDED
#define QBX_FIELD_MESH_H_INCLUDED

#include <vector>

#include "IMesh.h"
#include "IMeshBuffer.h"
#include "S3DVertex.h"
#include "SMaterial.h"

//! One buffer of standard vertices and 16-bit triangle indices: the meshes
//! the presentation builds itself (the player's shadow, the field markers).
class FieldMeshBuffer : public vdr::scene::IMeshBuffer
{
public:
    vdr::scene::E_PRIMITIVE_TYPE getPrimitiveType() const override { return vdr::scene::EPT_TRIANGLES; }
    vdr::video::SMaterial& getMaterial() override { return m_material; }
    const vdr::video::SMaterial& getMaterial() const override { return m_material; }
    vdr::video::E_VERTEX_TYPE getVertexType() const override { return vdr::video::EVT_STANDARD; }
    const void* getVertices() const override { return m_vertices.empty() ? nullptr : m_vertices.data(); }
    void* getVertices() override { return m_vertices.empty() ? nullptr : m_vertices.data(); }
    vdr::u32 getVertexCount() const override { return static_cast<vdr::u32>(m_vertices.size()); }
    vdr::video::E_INDEX_TYPE getIndexType() const override { return vdr::video::EIT_16BIT; }
    const vdr::u16* getIndices() const override { return m_indices.empty() ? nullptr : m_indices.data(); }
    vdr::u16* getIndices() override { return m_indices.empty() ? nullptr : m_indices.data(); }
    vdr::u32 getIndexCount() const override { return static_cast<vdr::u32>(m_indices.size()); }
    const vdr::core::aabbox3df& getBoundingBox() const override { return m_box; }
    void setBoundingBox(const vdr::core::aabbox3df& box) override { m_box = box; }
    void recalculateBoundingBox() override;
    const vdr::core::vector3df& getPosition(vdr::u32 i) const override { return m_vertices[i].Position; }
    vdr::core::vector3df& getPosition(vdr::u32 i) override { return m_vertices[i].Position; }
    const vdr::core::vector3df& getNormal(vdr::u32 i) const override { return m_vertices[i].Normal; }
    vdr::core::vector3df& getNormal(vdr::u32 i) override { return m_vertices[i].Normal; }
    const vdr::core::vector2df& getTCoords(vdr::u32 i, vdr::u32) const override { return m_vertices[i].TCoords; }
    vdr::core::vector2df& getTCoords(vdr::u32 i, vdr::u32) override { return m_vertices[i].TCoords; }
    //! Appends standard vertices and indices (numbered from the first appended vertex).
    void append(const void* const vertices, vdr::u32 numVertices, const vdr::u16* const indices,
                vdr::u32 numIndices) override;
    void append(const IMeshBuffer* const other) override;
    vdr::scene::E_HARDWARE_MAPPING getHardwareMappingHint_Vertex() const override { return vdr::scene::EHM_NEVER; }
    vdr::scene::E_HARDWARE_MAPPING getHardwareMappingHint_Index() const override { return vdr::scene::EHM_NEVER; }
    void setHardwareMappingHint(vdr::scene::E_HARDWARE_MAPPING, vdr::scene::E_BUFFER_TYPE) override {}
    void setDirty(vdr::scene::E_BUFFER_TYPE buffer) override;
    vdr::u32 getChangedID_Vertex() const override { return m_changedVertex; }
    vdr::u32 getChangedID_Index() const override { return m_changedIndex; }

    std::vector<vdr::video::S3DVertex> m_vertices;
    std::vector<vdr::u16> m_indices;

private:
    vdr::video::SMaterial m_material;
    vdr::core::aabbox3df m_box;
    vdr::u32 m_changedVertex = 0;
    vdr::u32 m_changedIndex = 0;
};

//! A mesh of one FieldMeshBuffer (it holds one reference on it).
class FieldMesh : public vdr::scene::IMesh
{
public:
    explicit FieldMesh(FieldMeshBuffer* buffer);
    ~FieldMesh() override;
    FieldMesh(const FieldMesh&) = delete;
    FieldMesh& operator=(const FieldMesh&) = delete;

    vdr::u32 getMeshBufferCount() const override { return 1; }
    vdr::scene::IMeshBuffer* getMeshBuffer(vdr::u32 nr) const override { return nr == 0 ? m_pBuffer : nullptr; }
    vdr::scene::IMeshBuffer* getMeshBuffer(const vdr::video::SMaterial& material) const override;
    const vdr::core::aabbox3df& getBoundingBox() const override { return m_pBuffer->getBoundingBox(); }
    void setBoundingBox(const vdr::core::aabbox3df& box) override { m_pBuffer->setBoundingBox(box); }
    void setMaterialFlag(vdr::video::E_MATERIAL_FLAG flag, bool on) override;

private:
    FieldMeshBuffer* m_pBuffer;
};

namespace vdr
{
namespace scene
{
class ISceneNode;
class IMeshSceneNode;
} // namespace scene
} // namespace vdr

//! Builds the buffer's mesh into a mesh node under the parent (id -1, at the
//! origin) and drops the buffer's and the mesh's own references; the node is
//! returned unowned (its parent holds it). Null without a scene manager.
vdr::scene::IMeshSceneNode* AddFieldMeshNode(FieldMeshBuffer* buffer, vdr::scene::ISceneNode* parent);

#endif
