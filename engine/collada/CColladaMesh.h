#ifndef VDR_C_COLLADA_MESH_H_INCLUDED
#define VDR_C_COLLADA_MESH_H_INCLUDED

#include "CColladaMeshBuffer.h"
#include "IColladaMesh.h"

namespace vdr
{
namespace scene
{

//! The static mesh of one geometry record: one buffer per primitive group,
//! each a view onto the vertex and index data of the loaded file, which the
//! database copy keeps loaded. Materials live in the mesh node; the mesh only
//! carries the material record of each buffer.
class CColladaMesh : public IColladaMesh
{
public:
    //! A mesh record or primitive-group list outside the file gives a mesh
    //! without buffers; a group that fails its checks gives an empty buffer.
    //! Either is logged as an error with the geometry's identifier.
    CColladaMesh(const collada::CColladaDatabase& database, collada::SGeometry* geometry);
    ~CColladaMesh() override;

    u32 getMeshBufferCount() const override { return MeshBuffers.size(); }
    //! Null past the last buffer.
    IMeshBuffer* getMeshBuffer(u32 nr) const override;
    using IColladaMesh::getMeshBuffer;
    const core::aabbox3df& getBoundingBox() const override { return BoundingBox; }
    void setBoundingBox(const core::aabbox3df& box) override { BoundingBox = box; }

    E_TYPE getType() const override { return ET_STATIC; }

    collada::SGeometry* getGeometry() const { return Geometry; }

private:
    collada::SGeometry* Geometry;
    core::aabbox3df BoundingBox;
    core::array<CColladaMeshBuffer*> MeshBuffers;
};

} // namespace scene
} // namespace vdr

#endif
