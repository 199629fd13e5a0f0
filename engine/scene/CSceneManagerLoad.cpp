// The scene manager's loading operations: meshes through the mesh loaders
// into the mesh cache, and ".bdae" scenes through the scene database.

#include "CAttributes.h"
#include "CColladaDatabase.h"
#include "CRootSceneNode.h"
#include "CSceneManager.h"
#include "IAnimatedMesh.h"
#include "IAttributes.h"
#include "IFileSystem.h"
#include "IMeshCache.h"
#include "IMeshLoader.h"
#include "IReadFile.h"
#include "os.h"

namespace vdr
{
namespace scene
{

namespace
{

// CSceneManagerXML.cpp defines the same key for the same entry of Parameters, so the two strings
// must stay equal.
const c8* const CREATE_SCENE_INSTANCES = "COLLADA_CreateSceneInstances";

} // namespace

IAnimatedMesh* CSceneManager::loadMesh(io::IReadFile* file, const c8* name)
{
    // Loaders are asked with the lower-case name, so "Ship.BDAE" and "ship.bdae" find the same
    // one.
    core::stringc lowerName(name);
    lowerName.make_lower();

    IAnimatedMesh* mesh = nullptr;
    bool taken = false;
    // Runs from the last loader added to the first, so a later loader takes precedence for an
    // extension both accept. The test comes before the decrement: with 3 loaders the body sees 2,
    // 1, 0, and an empty list never enters it.
    for (u32 i = MeshLoaderList.size(); i-- > 0 && !mesh;) {
        if (!MeshLoaderList[i]->isALoadableFileExtension(lowerName.c_str()))
            continue;
        taken = true;
        // A loader tried before may have read part of the file and returned null, so each one
        // starts from the beginning.
        file->seek(0);
        // A loader reaching the scene-file cache may raise its failure
        // exception: the load fails, the caller carries on.
        try {
            mesh = MeshLoaderList[i]->createMesh(file);
        } catch (...) {
            // Returning here, rather than letting the exception pass, lets getMesh() reach its
            // file->drop(). The remaining loaders are not tried.
            os::Printer::log("Could not load mesh, the loader failed", name, ELL_ERROR);
            return nullptr;
        }
    }
    if (!taken)
        os::Printer::log("No mesh loader takes a file of that name's extension", name, ELL_ERROR);
    return mesh;
}

IAnimatedMesh* CSceneManager::getMesh(const c8* filename)
{
    // The cache owns every mesh handed out: without one nothing is loaded.
    if (!filename || !MeshCache)
        return nullptr;
    if (IAnimatedMesh* cached = MeshCache->getMeshByFilename(filename))
        return cached;

    io::IReadFile* file = FileSystem ? FileSystem->createAndOpenFile(filename) : nullptr;
    if (!file) {
        os::Printer::log("Could not load mesh, because file could not be opened.", filename, ELL_ERROR);
        return nullptr;
    }
    IAnimatedMesh* mesh = loadMesh(file, filename);
    file->drop();

    if (!mesh) {
        os::Printer::log("Could not load mesh, file format seems to be unsupported", filename, ELL_ERROR);
        return nullptr;
    }
    // The cache must take its reference before the drop. The new mesh goes from 1 to 2 in
    // addMesh() and back to 1, leaving the cache as owner; in the opposite order it would be
    // destroyed first. The caller gets a borrowed pointer.
    MeshCache->addMesh(filename, mesh);
    mesh->drop();
    os::Printer::log("Loaded mesh", filename, ELL_INFORMATION);
    return mesh;
}

IAnimatedMesh* CSceneManager::getMesh(io::IReadFile* file)
{
    if (!file || !MeshCache)
        return nullptr;
    const c8* name = file->getFileName();
    // The name alone identifies the mesh: on a hit the given file is not read. The file stays the
    // caller's, so this overload does not drop it.
    if (IAnimatedMesh* cached = MeshCache->getMeshByFilename(name))
        return cached;

    IAnimatedMesh* mesh = loadMesh(file, name);
    if (!mesh) {
        os::Printer::log("Could not load mesh, file format seems to be unsupported", name, ELL_ERROR);
        return nullptr;
    }
    MeshCache->addMesh(name, mesh);
    mesh->drop();
    os::Printer::log("Loaded mesh", name, ELL_INFORMATION);
    return mesh;
}

void CSceneManager::addExternalMeshLoader(IMeshLoader* externalLoader)
{
    if (!externalLoader)
        return;
    // The manager keeps its own reference, so the caller can drop the loader after this call.
    externalLoader->grab();
    MeshLoaderList.push_back(externalLoader);
}

ISceneNode* CSceneManager::loadColladaScene(const c8* filename)
{
    io::IReadFile* file = FileSystem && filename ? FileSystem->createAndOpenFile(filename) : nullptr;
    if (!file) {
        os::Printer::log("Could not load mesh, because file could not be opened.", filename ? filename : "", ELL_ERROR);
        return nullptr;
    }
    ISceneNode* root = loadColladaScene(file);
    file->drop();
    return root;
}

ISceneNode* CSceneManager::loadColladaScene(io::IReadFile* file)
{
    if (!file)
        return nullptr;
    // The setting is changed for this load only. The old value is put back on the common path at
    // the end, whether or not a scene was built.
    const bool oldCreateInstances = Parameters->getAttributeAsBool(CREATE_SCENE_INSTANCES);
    Parameters->setAttribute(CREATE_SCENE_INSTANCES, true);

    const c8* name = file->getFileName() ? file->getFileName() : "";
    core::stringc lowerName(name);
    lowerName.make_lower();

    ISceneNode* root = nullptr;
    // find() gives a negative value when nothing matches and 0 for a match at the start, hence the
    // >= 0.
    if (lowerName.find(".bdae") >= 0) {
        root = collada::CColladaDatabase::constructScene(file, true, &collada::CColladaDatabase::DefaultFactory);
        if (root)
            os::Printer::log("Loaded mesh", name, ELL_INFORMATION);
    }
    // Covers both a name without ".bdae" and a database that could not build the scene.
    if (!root)
        os::Printer::log("Could not load mesh, file format seems to be unsupported", name, ELL_ERROR);

    Parameters->setAttribute(CREATE_SCENE_INSTANCES, oldCreateInstances);
    return root;
}

} // namespace scene
} // namespace vdr
