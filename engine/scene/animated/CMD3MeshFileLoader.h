#ifndef VDR_C_MD3_MESH_FILE_LOADER_H_INCLUDED
#define VDR_C_MD3_MESH_FILE_LOADER_H_INCLUDED

#include "CAnimatedMeshMD3.h"
#include "CKeyframeMeshFileLoader.h"

namespace vdr
{
namespace scene
{

//! Loads files whose name holds ".md3" as CAnimatedMeshMD3 (model 0).
class CMD3MeshFileLoader : public CKeyframeMeshFileLoader<CAnimatedMeshMD3>
{
public:
    CMD3MeshFileLoader() : CKeyframeMeshFileLoader(".md3") {}

protected:
    bool read(CAnimatedMeshMD3* mesh, io::IReadFile* file) override { return mesh->loadModelFile(0, file); }
};

} // namespace scene
} // namespace vdr

#endif
