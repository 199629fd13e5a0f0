#include "CMeshLoaderList.h"

#include "animated/CMD2MeshFileLoader.h"
#include "animated/CMD3MeshFileLoader.h"

namespace vdr
{
namespace scene
{

// The built-in loaders in list order (the last is asked first):
// CVdrMeshFileLoader, CBSPMeshFileLoader, CMD2MeshFileLoader,
// CMS3DMeshFileLoader, C3DSMeshFileLoader, CXMeshFileLoader, COCTLoader,
// CCSMLoader, CLMTSMeshFileLoader, CMY3DMeshFileLoader,
// CColladaBinaryFileLoader, CDMFLoader, COgreMeshFileLoader,
// COBJMeshFileLoader, CMD3MeshFileLoader, CB3DMeshFileLoader,
// CSTLMeshFileLoader. Each joins here, at its place, with its format's
// reader.
void createBuiltInMeshLoaders(ISceneManager* smgr, io::IFileSystem* fileSystem, core::array<IMeshLoader*>& loaders)
{
    (void)smgr;
    (void)fileSystem;
    loaders.push_back(new (EMH_DEFAULT) CMD2MeshFileLoader());
    loaders.push_back(new (EMH_DEFAULT) CMD3MeshFileLoader());
}

} // namespace scene
} // namespace vdr
