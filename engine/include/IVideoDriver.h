#ifndef VDR_I_VIDEO_DRIVER_H_INCLUDED
#define VDR_I_VIDEO_DRIVER_H_INCLUDED

#include "IReferenceCounted.h"

namespace vdr
{
namespace video
{

//! The video driver through which every frame is drawn. The device creates,
//! holds and drops it.
class IVideoDriver : public virtual IReferenceCounted
{
public:
    virtual ~IVideoDriver() {}
};

} // namespace video
} // namespace vdr

#endif
