#ifndef VDR_I_VIDEO_MODE_LIST_H_INCLUDED
#define VDR_I_VIDEO_MODE_LIST_H_INCLUDED

#include "IReferenceCounted.h"
#include "dimension2d.h"

namespace vdr
{
namespace video
{

//! The display modes a device offers, and the desktop's.
class IVideoModeList : public virtual IReferenceCounted
{
public:
    virtual s32 getVideoModeCount() const = 0;
    //! (0, 0) for an index outside the list.
    virtual core::dimension2d<s32> getVideoModeResolution(s32 modeNumber) const = 0;
    //! 0 for an index outside the list.
    virtual s32 getVideoModeDepth(s32 modeNumber) const = 0;
    virtual const core::dimension2d<s32>& getDesktopResolution() const = 0;
    virtual s32 getDesktopDepth() const = 0;

    virtual ~IVideoModeList() {}
};

} // namespace video
} // namespace vdr

#endif
