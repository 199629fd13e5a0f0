#ifndef VDR_C_BSP_MESH_FILE_LOADER_H_INCLUDED
#define VDR_C_BSP_MESH_FILE_LOADER_H_INCLUDED

#include "IMeshLoader.h"

namespace vdr
{
namespace io
{
class IFileSystem;
}
namespace scene
{

class ISceneManager;

//! Loads level files (".bsp") and shader scripts (".shader") into level
//! meshes.
class CBSPMeshFileLoader : public IMeshLoader
{
public:
    //! Holds a reference on the file system; the scene manager is borrowed.
    CBSPMeshFileLoader(ISceneManager* smgr, io::IFileSystem* fs);
    ~CBSPMeshFileLoader() override;

    //! Names containing ".bsp" or ".shader" anywhere.
    bool isALoadableFileExtension(const c8* filename) const override;
    //! A level mesh for a name containing ".bsp" that loads, else for one
    //! containing ".shader" a mesh holding only the script's shaders; null
    //! otherwise. The test is on the name as given, case-sensitive.
    IAnimatedMesh* createMesh(io::IReadFile* file) override;

private:
    io::IFileSystem* FileSystem;
    ISceneManager* SceneManager;
};

} // namespace scene
} // namespace vdr

#endif
