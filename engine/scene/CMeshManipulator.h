#ifndef VDR_C_MESH_MANIPULATOR_H_INCLUDED
#define VDR_C_MESH_MANIPULATOR_H_INCLUDED

#include "IMeshManipulator.h"

namespace vdr
{
namespace scene
{

//! The engine's mesh manipulator; the video driver creates and owns the one
//! instance. It has no state of its own.
class CMeshManipulator : public IMeshManipulator
{
public:
    CMeshManipulator() {}
};

} // namespace scene
} // namespace vdr

#endif
