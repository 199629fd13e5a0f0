#ifndef VDR_C_VDR_MESH_WRITER_H_INCLUDED
#define VDR_C_VDR_MESH_WRITER_H_INCLUDED

#include "CXMLMeshWriter.h"
#include "aabbox3d.h"
#include "vdrString.h"
#include "vector2d.h"
#include "vector3d.h"

namespace vdr
{
namespace video
{
struct SMaterial;
}
namespace scene
{

class IMeshBuffer;

//! Writes a static mesh in the engine's own XML mesh format: the mesh's box,
//! then every buffer with its box, material, vertices and 16-bit indices.
class CVdrMeshWriter : public CXMLMeshWriter
{
public:
    using CXMLMeshWriter::CXMLMeshWriter;

    EMESH_WRITER_TYPE getType() const override;

private:
    void writeDocument(IMesh* mesh) override;
    void writeMeshBuffer(const IMeshBuffer* buffer);
    void writeBoundingBox(const core::aabbox3df& box);
    void writeMaterial(const video::SMaterial& material);
    void writeVertices(const IMeshBuffer* buffer);
    void writeIndices(const IMeshBuffer* buffer);
    static core::stringw getVectorAsStringLine(const core::vector3df& v);
    static core::stringw getVectorAsStringLine(const core::vector2df& v);
};

} // namespace scene
} // namespace vdr

#endif
