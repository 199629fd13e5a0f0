/*
 * Builds the scene held in a binary scene file and hangs it, with its animator, under the scene
 * root. The caller gets null whether this worked or not, so only the scene graph shows that
 * something was loaded.
 */
#include "CColladaBinaryFileLoader.h"

#include "CColladaDatabase.h"
#include "CResFileManager.h"
#include "CRootSceneNode.h"
#include "CSceneNodeAnimator.h"
#include "ISceneManager.h"
#include "MeshLoaderSupport.h"
#include "os.h"

namespace vdr
{
namespace scene
{

CColladaBinaryFileLoader::CColladaBinaryFileLoader(ISceneManager* smgr, io::IFileSystem* fs)
    : SceneManager(smgr), FileSystem(fs)
{}

bool CColladaBinaryFileLoader::isALoadableFileExtension(const c8* filename) const
{
    return loader::hasPart(filename, ".bdae");
}

IAnimatedMesh* CColladaBinaryFileLoader::createMesh(io::IReadFile* file)
{
    collada::CResFileManager* cache = collada::CResFileManager::s_Inst;
    if (!file)
        return nullptr;
    if (!cache) {
        os::Printer::log("A scene file is loaded as a scene, not as a mesh, and there is no scene-file cache to load "
                         "it into",
                         file->getFileName(), ELL_ERROR);
        return nullptr;
    }
    // The cache logs a file it cannot load and gives null.
    collada::CResFile* resFile = cache->load(file, false, nullptr, false);
    if (!resFile)
        return nullptr;

    collada::CColladaDatabase database(resFile, &collada::CColladaDatabase::DefaultFactory);
    ISceneNode* root = database.constructScene();
    ISceneNodeAnimator* animator = database.constructAnimator();
    if (root) {
        if (animator)
            root->addAnimator(animator);
        SceneManager->getRootSceneNode()->addChild(root);
        // The root node's child list holds the scene from here on, so the reference from
        // constructScene is given up.
        root->drop();
    }
    // Outside the check on root, so that an animator built without a scene is released as well.
    if (animator)
        animator->drop();
    return nullptr;
}

IAnimatedMesh* CColladaBinaryFileLoader::createScene(io::IReadFile* file)
{
    (void)file;
    return nullptr;
}

} // namespace scene
} // namespace vdr
