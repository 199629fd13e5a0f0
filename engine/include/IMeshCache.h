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
//! its mesh. Names are stored lower-cased and looked up without regard to
//! the case of ASCII letters. Indices hold until the next lookup by name or
//! renaming, either of which may reorder the entries.
class IMeshCache : public virtual IReferenceCounted
{
public:
    virtual ~IMeshCache() {}

    //! Adds the mesh under the lower-cased name and grabs it; a null mesh is
    //! refused. An existing entry of the same name is not replaced.
    virtual void addMesh(const c8* filename, IAnimatedMesh* mesh) = 0;
    //! Drops and removes the first entry of the mesh (or whose frame-0 mesh
    //! it is); nothing when there is none.
    virtual void removeMesh(const IAnimatedMesh* mesh) = 0;
    virtual void removeMesh(const IMesh* mesh) = 0;
    virtual u32 getMeshCount() const = 0;
    //! The index of the first entry of the mesh (or of its frame-0 mesh), or
    //! -1.
    virtual s32 getMeshIndex(const IAnimatedMesh* mesh) const = 0;
    virtual s32 getMeshIndex(const IMesh* mesh) = 0;
    //! Borrowed; null past the end.
    virtual IAnimatedMesh* getMeshByIndex(u32 index) = 0;
    //! The mesh under the name, borrowed, or null.
    virtual IAnimatedMesh* getMeshByFilename(const c8* filename) = 0;
    virtual const c8* getMeshFilename(u32 index) const = 0;
    virtual const c8* getMeshFilename(const IAnimatedMesh* mesh) const = 0;
    //! The name of the first entry whose animated mesh answers getMesh(0,
    //! 255, -1, -1) with the mesh, or null.
    virtual const c8* getMeshFilename(const IMesh* mesh) = 0;
    //! Renames an entry with the name as given (not lower-cased); false when
    //! there is no such entry.
    virtual bool setMeshFilename(u32 index, const c8* filename) = 0;
    virtual bool setMeshFilename(const IAnimatedMesh* mesh, const c8* filename) = 0;
    virtual bool setMeshFilename(const IMesh* mesh, const c8* filename) = 0;
    virtual bool isMeshLoaded(const c8* filename) = 0;
    //! Drops every mesh and removes every entry.
    virtual void clear() = 0;
    //! Drops and removes the meshes that nothing but the cache holds.
    virtual void clearUnusedMeshes() = 0;
};

} // namespace scene
} // namespace vdr

#endif
