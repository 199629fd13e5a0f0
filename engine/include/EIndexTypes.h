#ifndef VDR_E_INDEX_TYPES_H_INCLUDED
#define VDR_E_INDEX_TYPES_H_INCLUDED

namespace vdr
{
namespace video
{

//! Index formats of mesh buffers. Only dynamic mesh buffers use 32 bits;
//! getIndices then designates u32 values.
enum E_INDEX_TYPE
{
    EIT_16BIT = 0,
    EIT_32BIT = 1
};

} // namespace video
} // namespace vdr

#endif
