#ifndef VDR_C_MS3D_MESH_FILE_LOADER_H_INCLUDED
#define VDR_C_MS3D_MESH_FILE_LOADER_H_INCLUDED

#include "CSkinnedMesh.h"
#include "IMeshLoader.h"
#include "vdrArray.h"
#include "vdrString.h"

namespace vdr
{
namespace io
{
class IReadFile;
}
namespace video
{
class IVideoDriver;
}
namespace scene
{

//! Reads MilkShape 3D files (versions 3 and 4) into a skinned mesh: one
//! buffer per material, joints with rest transforms and keys, and weights.
//! Positions, normals, joints and keys are mirrored along z.
class CMS3DMeshFileLoader : public IMeshLoader
{
public:
    explicit CMS3DMeshFileLoader(video::IVideoDriver* driver);

    //! True when ".ms3d" occurs anywhere in the name.
    bool isALoadableFileExtension(const c8* filename) const override;
    //! The finalised skinned mesh with one reference for the caller, or null.
    IAnimatedMesh* createMesh(io::IReadFile* file) override;

private:
    bool load(io::IReadFile* file);

    video::IVideoDriver* Ms3dDriver;
    CSkinnedMesh* Ms3dMesh;
};

} // namespace scene
} // namespace vdr

#endif
