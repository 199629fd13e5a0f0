#ifndef VDR_I_MESH_MANIPULATOR_H_INCLUDED
#define VDR_I_MESH_MANIPULATOR_H_INCLUDED

#include "IReferenceCounted.h"

namespace vdr
{
namespace scene
{

//! The engine's service for editing meshes and deriving new meshes from them.
//! One instance, owned by the video driver, serves the whole program.
class IMeshManipulator : public virtual IReferenceCounted
{
public:
    virtual ~IMeshManipulator() {}
};

} // namespace scene
} // namespace vdr

#endif
