#ifndef VDR_E_INDEX_TYPES_H_INCLUDED
#define VDR_E_INDEX_TYPES_H_INCLUDED

namespace vdr
{
namespace video
{

//! Index formats of mesh buffers; every mesh buffer of the engine uses 16 bits.
enum E_INDEX_TYPE
{
    EIT_16BIT = 0
};

} // namespace video
} // namespace vdr

#endif
