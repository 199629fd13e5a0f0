/*
 * Creates one instance of each built-in mesh loader and appends it to the caller's array, handing
 * each constructor the scene manager, file system or driver it takes. The array is only appended
 * to, so loaders already in it stay in front and are asked after these.
 */
#include "CMeshLoaderList.h"

#include "ISceneManager.h"
#include "animated/CB3DMeshFileLoader.h"
#include "animated/CMD2MeshFileLoader.h"
#include "animated/CMD3MeshFileLoader.h"
#include "animated/CMS3DMeshFileLoader.h"
#include "animated/CXMeshFileLoader.h"
#include "loaders/C3DSMeshFileLoader.h"
#include "loaders/CCSMLoader.h"
#include "loaders/CColladaBinaryFileLoader.h"
#include "loaders/CDMFLoader.h"
#include "loaders/CLMTSMeshFileLoader.h"
#include "loaders/CMY3DMeshFileLoader.h"
#include "loaders/COBJMeshFileLoader.h"
#include "loaders/COCTLoader.h"
#include "loaders/COgreMeshFileLoader.h"
#include "loaders/CSTLMeshFileLoader.h"
#include "loaders/CVdrMeshFileLoader.h"
#include "quake3/CBSPMeshFileLoader.h"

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
    // Read once for the three constructors below that take the driver directly. The scene manager
    // is used here without a test, so it must not be null.
    video::IVideoDriver* driver = smgr->getVideoDriver();
    // Position is priority: where two loaders accept the same file, the one further down gets it,
    // so moving a line can change which reader handles a format. Nothing is dropped here; the
    // reference from each creation passes to whoever owns the array.
    loaders.push_back(new (EMH_DEFAULT) CVdrMeshFileLoader(smgr, fileSystem));
    loaders.push_back(new (EMH_DEFAULT) CBSPMeshFileLoader(smgr, fileSystem));
    loaders.push_back(new (EMH_DEFAULT) CMD2MeshFileLoader());
    loaders.push_back(new (EMH_DEFAULT) CMS3DMeshFileLoader(driver));
    loaders.push_back(new (EMH_DEFAULT) C3DSMeshFileLoader(smgr, fileSystem));
    loaders.push_back(new (EMH_DEFAULT) CXMeshFileLoader(smgr, fileSystem));
    loaders.push_back(new (EMH_DEFAULT) COCTLoader(smgr, fileSystem));
    loaders.push_back(new (EMH_DEFAULT) CCSMLoader(smgr, fileSystem));
    // Unlike its neighbours, this loader receives the scene manager's parameters instead of the
    // scene manager.
    loaders.push_back(new (EMH_DEFAULT) CLMTSMeshFileLoader(fileSystem, driver, smgr->getParameters()));
    loaders.push_back(new (EMH_DEFAULT) CMY3DMeshFileLoader(smgr, fileSystem));
    loaders.push_back(new (EMH_DEFAULT) CColladaBinaryFileLoader(smgr, fileSystem));
    loaders.push_back(new (EMH_DEFAULT) CDMFLoader(smgr, fileSystem));
    loaders.push_back(new (EMH_DEFAULT) COgreMeshFileLoader(fileSystem, driver));
    loaders.push_back(new (EMH_DEFAULT) COBJMeshFileLoader(smgr, fileSystem));
    loaders.push_back(new (EMH_DEFAULT) CMD3MeshFileLoader());
    loaders.push_back(new (EMH_DEFAULT) CB3DMeshFileLoader(smgr));
    loaders.push_back(new (EMH_DEFAULT) CSTLMeshFileLoader());
}

} // namespace scene
} // namespace vdr
