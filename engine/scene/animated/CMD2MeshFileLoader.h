#ifndef VDR_C_MD2_MESH_FILE_LOADER_H_INCLUDED
#define VDR_C_MD2_MESH_FILE_LOADER_H_INCLUDED

#include "CAnimatedMeshMD2.h"
#include "CKeyframeMeshFileLoader.h"

namespace vdr
{
namespace scene
{

//! Loads files whose name holds ".md2" as CAnimatedMeshMD2.
class CMD2MeshFileLoader : public CKeyframeMeshFileLoader<CAnimatedMeshMD2>
{
public:
    CMD2MeshFileLoader() : CKeyframeMeshFileLoader(".md2") {}

protected:
    bool read(CAnimatedMeshMD2* mesh, io::IReadFile* file) override { return mesh->loadFile(file); }
};

} // namespace scene
} // namespace vdr

#endif
