#ifndef VDR_C_VDR_MESH_WRITER_H_INCLUDED
#define VDR_C_VDR_MESH_WRITER_H_INCLUDED

#include "IMeshWriter.h"
#include "aabbox3d.h"
#include "vdrString.h"
#include "vector2d.h"
#include "vector3d.h"

namespace vdr
{
namespace io
{
class IFileSystem;
class IXMLWriter;
} // namespace io
namespace video
{
class IVideoDriver;
struct SMaterial;
} // namespace video
namespace scene
{

class IMeshBuffer;

//! Writes a static mesh in the engine's own XML mesh format: the mesh's box,
//! then every buffer with its box, material, vertices and 16-bit indices.
class CVdrMeshWriter : public IMeshWriter
{
public:
    CVdrMeshWriter(video::IVideoDriver* driver, io::IFileSystem* fs);
    ~CVdrMeshWriter() override;

    EMESH_WRITER_TYPE getType() const override;
    //! False without a file or a mesh, without an XML writer, or when a
    //! write to the file came short. The flags are not used.
    bool writeMesh(io::IWriteFile* file, IMesh* mesh, s32 flags = 0) override;

private:
    void writeMeshBuffer(const IMeshBuffer* buffer);
    void writeBoundingBox(const core::aabbox3df& box);
    void writeMaterial(const video::SMaterial& material);
    void writeVertices(const IMeshBuffer* buffer);
    void writeIndices(const IMeshBuffer* buffer);
    static core::stringw getVectorAsStringLine(const core::vector3df& v);
    static core::stringw getVectorAsStringLine(const core::vector2df& v);

    io::IFileSystem* FileSystem;
    video::IVideoDriver* VideoDriver;
    io::IXMLWriter* Writer;
};

} // namespace scene
} // namespace vdr

#endif
