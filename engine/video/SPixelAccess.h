#ifndef VDR_S_PIXEL_ACCESS_H_INCLUDED
#define VDR_S_PIXEL_ACCESS_H_INCLUDED

#include <cstring>

#include "vdrTypes.h"

namespace vdr
{
namespace video
{

// Native-order pixel words read and written through memcpy, so that rows of
// any alignment (file buffers, odd offsets) are handled alike.

inline u16 loadPixel16(const void* p)
{
    u16 v;
    std::memcpy(&v, p, 2);
    return v;
}

inline u32 loadPixel32(const void* p)
{
    u32 v;
    std::memcpy(&v, p, 4);
    return v;
}

inline void storePixel16(void* p, u16 v)
{
    std::memcpy(p, &v, 2);
}

inline void storePixel32(void* p, u32 v)
{
    std::memcpy(p, &v, 4);
}

} // namespace video
} // namespace vdr

#endif
