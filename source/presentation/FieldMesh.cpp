/*
 * Gathers triangles in one growable buffer and hangs them in the scene as a mesh node. Geometry is
 * appended first, then AddFieldMeshNode wraps the buffer in a mesh, and ownership passes down by
 * reference counts: the node keeps the mesh, the mesh keeps the buffer.
 */
#include "FieldMesh.h"

#include "IMeshSceneNode.h"
#include "ISceneManager.h"
#include "SceneHelper.h"

using namespace vdr;

void FieldMeshBuffer::recalculateBoundingBox()
{
    if (m_vertices.empty()) {
        m_box.reset(0, 0, 0);
        return;
    }
    m_box.reset(m_vertices[0].Position);
    for (const video::S3DVertex& v : m_vertices)
        m_box.addInternalPoint(v.Position);
}

void FieldMeshBuffer::append(const void* const vertices, u32 numVertices, const u16* const indices, u32 numIndices)
{
    const size_t base = m_vertices.size();
    const video::S3DVertex* v = static_cast<const video::S3DVertex*>(vertices);
    m_vertices.insert(m_vertices.end(), v, v + numVertices);
    // Incoming indices count from the block's own first vertex, so they are rebased: with 4
    // vertices stored, a 2 becomes 6. The sum must fit 16 bits.
    for (u32 i = 0; i < numIndices; ++i)
        m_indices.push_back(static_cast<u16>(base + indices[i]));
    recalculateBoundingBox();
    setDirty(scene::EBT_VERTEX_AND_INDEX);
}

void FieldMeshBuffer::append(const IMeshBuffer* const other)
{
    // The raw append reads its input as S3DVertex and u16, so a buffer of another layout is
    // ignored, as is null.
    if (other && other->getVertexType() == video::EVT_STANDARD && other->getIndexType() == video::EIT_16BIT)
        append(other->getVertices(), other->getVertexCount(), other->getIndices(), other->getIndexCount());
}

void FieldMeshBuffer::setDirty(scene::E_BUFFER_TYPE buffer)
{
    if (buffer & scene::EBT_VERTEX)
        ++m_changedVertex;
    if (buffer & scene::EBT_INDEX)
        ++m_changedIndex;
}

FieldMesh::FieldMesh(FieldMeshBuffer* buffer) : m_pBuffer(buffer)
{
    m_pBuffer->grab();
}

FieldMesh::~FieldMesh()
{
    m_pBuffer->drop();
}

scene::IMeshBuffer* FieldMesh::getMeshBuffer(const video::SMaterial& material) const
{
    return m_pBuffer->getMaterial() == material ? m_pBuffer : nullptr;
}

void FieldMesh::setMaterialFlag(video::E_MATERIAL_FLAG flag, bool on)
{
    m_pBuffer->getMaterial().setFlag(flag, on);
}

scene::IMeshSceneNode* AddFieldMeshNode(FieldMeshBuffer* buffer, scene::ISceneNode* parent)
{
    scene::ISceneManager* smgr = SceneHelper::GetSceneManager();
    buffer->recalculateBoundingBox();
    FieldMesh* mesh = new FieldMesh(buffer);
    // The mesh has grabbed the buffer by now. Without a scene manager, dropping the mesh below
    // therefore frees both.
    buffer->drop();
    scene::IMeshSceneNode* node = smgr ? smgr->addMeshSceneNode(mesh, parent, -1, core::vector3df(0, 0, 0)) : nullptr;
    mesh->drop();
    return node;
}
