#ifndef VDR_I_MESH_LOADER_H_INCLUDED
#define VDR_I_MESH_LOADER_H_INCLUDED

#include "IReferenceCounted.h"
#include "vdrTypes.h"

namespace vdr
{
namespace io
{
class IReadFile;
}
namespace scene
{

class IAnimatedMesh;

//! Reads one mesh file format.
class IMeshLoader : public virtual IReferenceCounted
{
public:
    virtual ~IMeshLoader() {}

    //! Whether the (lower-cased) file name has an extension of this format.
    virtual bool isALoadableFileExtension(const c8* filename) const = 0;
    //! The mesh with one reference for the caller, or null.
    virtual IAnimatedMesh* createMesh(io::IReadFile* file) = 0;
};

} // namespace scene
} // namespace vdr

#endif
