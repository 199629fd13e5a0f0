#include "CMeshLoaderList.h"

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
// reader; none is built into this engine yet.
void createBuiltInMeshLoaders(ISceneManager* smgr, io::IFileSystem* fileSystem, core::array<IMeshLoader*>& loaders)
{
    (void)smgr;
    (void)fileSystem;
    (void)loaders;
}

} // namespace scene
} // namespace vdr
