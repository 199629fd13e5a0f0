#ifndef VDR_C_MESH_LOADER_LIST_H_INCLUDED
#define VDR_C_MESH_LOADER_LIST_H_INCLUDED

#include "vdrArray.h"

namespace vdr
{
namespace io
{
class IFileSystem;
}
namespace scene
{

class IMeshLoader;
class ISceneManager;

//! Appends the built-in mesh loaders, one reference each, in the order the
//! scene manager keeps them.
void createBuiltInMeshLoaders(ISceneManager* smgr, io::IFileSystem* fileSystem, core::array<IMeshLoader*>& loaders);

} // namespace scene
} // namespace vdr

#endif
