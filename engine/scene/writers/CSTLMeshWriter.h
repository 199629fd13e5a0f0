#ifndef VDR_C_STL_MESH_WRITER_H_INCLUDED
#define VDR_C_STL_MESH_WRITER_H_INCLUDED

#include "IMeshWriter.h"
#include "vdrString.h"
#include "vector3d.h"

namespace vdr
{
namespace scene
{

class ISceneManager;

//! Writes the triangles of a static mesh as an STL file, ASCII or (with the
//! flag bit 2) binary. The solid is named after the mesh's entry in the
//! scene manager's mesh cache.
class CSTLMeshWriter : public IMeshWriter
{
public:
    explicit CSTLMeshWriter(ISceneManager* smgr);
    ~CSTLMeshWriter() override;

    EMESH_WRITER_TYPE getType() const override;
    //! False without a file or a mesh, or when a write to the file came
    //! short.
    bool writeMesh(io::IWriteFile* file, IMesh* mesh, s32 flags = 0) override;

    //! The flag bit that asks for the binary form.
    static const s32 BINARY_FLAG = 2;

private:
    bool writeMeshASCII(io::IWriteFile* file, IMesh* mesh);
    bool writeMeshBinary(io::IWriteFile* file, IMesh* mesh);
    void writeFace(io::IWriteFile* file, const core::vector3df& a, const core::vector3df& b, const core::vector3df& c);
    //! The mesh's name in the mesh cache, or the empty text.
    core::stringc getMeshName(IMesh* mesh) const;
    //! x, y and z in the "%0.6f" form, blank-separated, ending in a line
    //! feed.
    static void getVectorAsStringLine(const core::vector3df& v, core::stringc& s);

    ISceneManager* SceneManager;
};

} // namespace scene
} // namespace vdr

#endif
