#ifndef VDR_I_MESH_WRITER_H_INCLUDED
#define VDR_I_MESH_WRITER_H_INCLUDED

#include "ESceneNodeTypes.h"
#include "IReferenceCounted.h"

namespace vdr
{
namespace io
{
class IWriteFile;
}
namespace scene
{

class IMesh;

//! Mesh writer codes: four characters, the first in the lowest byte.
enum EMESH_WRITER_TYPE : u32
{
    EMWT_COLLADA = MAKE_VDR_ID('c', 'o', 'l', 'l'),
    EMWT_VDR_MESH = MAKE_VDR_ID('v', 'd', 'r', 'm'),
    EMWT_STL = MAKE_VDR_ID('s', 't', 'l', 0)
};

//! Writes meshes in one file format.
class IMeshWriter : public virtual IReferenceCounted
{
public:
    virtual ~IMeshWriter() {}

    virtual EMESH_WRITER_TYPE getType() const = 0;
    virtual bool writeMesh(io::IWriteFile* file, IMesh* mesh, s32 flags = 0) = 0;
};

} // namespace scene
} // namespace vdr

#endif
