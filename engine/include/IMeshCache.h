#ifndef VDR_I_MESH_CACHE_H_INCLUDED
#define VDR_I_MESH_CACHE_H_INCLUDED

#include "IReferenceCounted.h"
#include "vdrTypes.h"

namespace vdr
{
namespace scene
{

class IAnimatedMesh;
class IMesh;

//! The scene manager's meshes by file name; each entry holds one reference on
//! its mesh.
class IMeshCache : public virtual IReferenceCounted
{
public:
    virtual ~IMeshCache() {}

    //! Adds the mesh under the name and grabs it.
    virtual void addMesh(const c8* filename, IAnimatedMesh* mesh) = 0;
    virtual bool isMeshLoaded(const c8* filename) = 0;
    //! The mesh under the name, borrowed, or null.
    virtual IAnimatedMesh* getMeshByFilename(const c8* filename) = 0;
    //! The name of the first entry whose animated mesh answers getMesh(0,
    //! 255, -1, -1) with the mesh, or null.
    virtual const c8* getMeshFilename(const IMesh* mesh) = 0;
};

} // namespace scene
} // namespace vdr

#endif
