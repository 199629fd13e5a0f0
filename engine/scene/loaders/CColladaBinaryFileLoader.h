#ifndef VDR_C_COLLADA_BINARY_FILE_LOADER_H_INCLUDED
#define VDR_C_COLLADA_BINARY_FILE_LOADER_H_INCLUDED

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

//! Lets the generic mesh loading accept ".bdae" scene files: the file's scene
//! is built under the scene root and no mesh is returned.
class CColladaBinaryFileLoader : public IMeshLoader
{
public:
    //! Both are borrowed; the file system is not used.
    CColladaBinaryFileLoader(ISceneManager* smgr, io::IFileSystem* fs);

    bool isALoadableFileExtension(const c8* filename) const override;
    //! Attaches the file's scene (with its clip animator) to the scene root;
    //! always null.
    IAnimatedMesh* createMesh(io::IReadFile* file) override;
    //! Does nothing.
    virtual IAnimatedMesh* createScene(io::IReadFile* file);

private:
    ISceneManager* SceneManager;
    [[maybe_unused]] io::IFileSystem* FileSystem;
};

} // namespace scene
} // namespace vdr

#endif
