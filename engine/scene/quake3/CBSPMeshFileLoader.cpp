/*
 * Turns an opened file into a level mesh, choosing the path by the file's name. The file system is
 * held from constructor to destructor, and each mesh gets that file system and the scene manager.
 */
#include "CBSPMeshFileLoader.h"

#include "CQ3LevelMesh.h"
#include "IFileSystem.h"

#include <cstring>

namespace vdr
{
namespace scene
{

CBSPMeshFileLoader::CBSPMeshFileLoader(ISceneManager* smgr, io::IFileSystem* fs) : FileSystem(fs), SceneManager(smgr)
{
    if (FileSystem)
        FileSystem->grab();
}

CBSPMeshFileLoader::~CBSPMeshFileLoader()
{
    if (FileSystem)
        FileSystem->drop();
}

bool CBSPMeshFileLoader::isALoadableFileExtension(const c8* filename) const
{
    return filename && (std::strstr(filename, ".bsp") || std::strstr(filename, ".shader"));
}

IAnimatedMesh* CBSPMeshFileLoader::createMesh(io::IReadFile* file)
{
    if (!file)
        return nullptr;
    const c8* name = file->getFileName();
    if (!name)
        return nullptr;

    if (std::strstr(name, ".bsp")) {
        CQ3LevelMesh* level = new (EMH_DEFAULT) CQ3LevelMesh(FileSystem, SceneManager);
        // These two scripts are requested before loadFile, which clears records and entities but
        // not the shader list.
        level->getShader("scripts/models.shader", true);
        level->getShader("scripts/liquid.shader", true);
        if (level->loadFile(file))
            return level;
        // Frees the failed mesh, then falls through, so a name that also contains ".shader" still
        // gets a second try.
        level->drop();
    }

    if (std::strstr(name, ".shader")) {
        CQ3LevelMesh* level = new (EMH_DEFAULT) CQ3LevelMesh(FileSystem, SceneManager);
        level->getShader(name, true);
        return level;
    }
    return nullptr;
}

} // namespace scene
} // namespace vdr
