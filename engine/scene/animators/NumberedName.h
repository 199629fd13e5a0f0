#ifndef VDR_NUMBERED_NAME_H_INCLUDED
#define VDR_NUMBERED_NAME_H_INCLUDED

#include "vdrString.h"

namespace vdr
{
namespace scene
{

//! The attribute name of entry k of a list: the prefix and k in decimal
//! ("Point1", "Texture12").
inline core::stringc numberedName(const c8* prefix, u32 k)
{
    core::stringc name(prefix);
    name += k;
    return name;
}

} // namespace scene
} // namespace vdr

#endif
