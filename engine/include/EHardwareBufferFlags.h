#ifndef VDR_E_HARDWARE_BUFFER_FLAGS_H_INCLUDED
#define VDR_E_HARDWARE_BUFFER_FLAGS_H_INCLUDED

namespace vdr
{
namespace scene
{

//! Whether the driver keeps a part of a mesh buffer in a GPU buffer object.
enum E_HARDWARE_MAPPING
{
    //! Drawn from client memory.
    EHM_NEVER = 0,
    EHM_STATIC = 1,
    EHM_DYNAMIC = 2,
    EHM_STREAM = 3
};

//! The parts of a mesh buffer a hint or a change mark applies to.
enum E_BUFFER_TYPE
{
    EBT_NONE = 0,
    EBT_VERTEX = 1,
    EBT_INDEX = 2,
    EBT_VERTEX_AND_INDEX = 3
};

} // namespace scene
} // namespace vdr

#endif
