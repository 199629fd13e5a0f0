#ifndef VDR_C_VDR_MESH_FILE_LOADER_H_INCLUDED
#define VDR_C_VDR_MESH_FILE_LOADER_H_INCLUDED

#include "CMeshBuffer.h"
#include "IMeshLoader.h"
#include "IXMLReader.h"

namespace vdr
{
namespace io
{
class IFileSystem;
}
namespace scene
{

class ISceneManager;

//! Reads the engine's own XML mesh files (".vdrmesh", ".xml"): one buffer per
//! "buffer" element with its material, vertices of one of three layouts and
//! 16-bit indices. Negative counts read as 0; triangles naming a vertex the
//! buffer does not have are left out.
class CVdrMeshFileLoader : public IMeshLoader
{
public:
    CVdrMeshFileLoader(ISceneManager* smgr, io::IFileSystem* fs);

    bool isALoadableFileExtension(const c8* filename) const override;
    IAnimatedMesh* createMesh(io::IReadFile* file) override;

    //! One number: '-', digits, '.' digits, and after a fraction 'e', '-'
    //! digits. The cursor stops at the first character not used.
    static f32 readFloat(const c8** p);

private:
    //! The mesh element's content; closed tells whether its end tag came.
    IAnimatedMesh* readMesh(io::IXMLReader* reader, bool& closed);
    IMeshBuffer* readMeshBuffer(io::IXMLReader* reader);
    void readMeshBuffer(io::IXMLReader* reader, s32 vertexCount, CMeshBuffer<video::S3DVertex>* sbuffer);
    void readMeshBuffer(io::IXMLReader* reader, s32 vertexCount, CMeshBuffer<video::S3DVertex2TCoords>* sbuffer);
    void readMeshBuffer(io::IXMLReader* reader, s32 vertexCount, CMeshBuffer<video::S3DVertexTangents>* sbuffer);
    void readIndices(io::IXMLReader* reader, s32 indexCount, core::array<u16>& indices);
    void skipSection(io::IXMLReader* reader, bool reportSkipping);
    static void findNextNoneWhiteSpace(const c8** p);
    static void skipCurrentNoneWhiteSpace(const c8** p);
    void readFloatsInsideElement(io::IXMLReader* reader, f32* floats, u32 count);

    ISceneManager* SceneManager;
    io::IFileSystem* FileSystem;
};

} // namespace scene
} // namespace vdr

#endif
