#include "CMeshLoaderList.h"

#include "ISceneManager.h"
#include "animated/CB3DMeshFileLoader.h"
#include "animated/CMS3DMeshFileLoader.h"
#include "animated/CXMeshFileLoader.h"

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
    loaders.push_back(new (EMH_DEFAULT) CMS3DMeshFileLoader(smgr->getVideoDriver()));
    loaders.push_back(new (EMH_DEFAULT) CXMeshFileLoader(smgr, fileSystem));
    loaders.push_back(new (EMH_DEFAULT) CB3DMeshFileLoader(smgr));
}

} // namespace scene
} // namespace vdr
