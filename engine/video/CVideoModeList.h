#ifndef VDR_C_VIDEO_MODE_LIST_H_INCLUDED
#define VDR_C_VIDEO_MODE_LIST_H_INCLUDED

#include "IVideoModeList.h"
#include "vdrArray.h"

namespace vdr
{
namespace video
{

//! The device's display modes, kept sorted by width, height, then depth.
class CVideoModeList : public IVideoModeList
{
public:
    CVideoModeList();

    s32 getVideoModeCount() const override;
    core::dimension2d<s32> getVideoModeResolution(s32 modeNumber) const override;
    s32 getVideoModeDepth(s32 modeNumber) const override;
    const core::dimension2d<s32>& getDesktopResolution() const override;
    s32 getDesktopDepth() const override;

    void setDesktop(s32 desktopDepth, const core::dimension2d<s32>& desktopSize);
    //! Adds the mode unless the list holds one of the same size and depth.
    void addMode(const core::dimension2d<s32>& size, s32 depth);

    struct SVideoMode
    {
        core::dimension2d<s32> size;
        s32 depth;

        bool operator==(const SVideoMode& other) const { return size == other.size && depth == other.depth; }

        bool operator<(const SVideoMode& other) const
        {
            if (size.Width != other.size.Width)
                return size.Width < other.size.Width;
            if (size.Height != other.size.Height)
                return size.Height < other.size.Height;
            return depth < other.depth;
        }
    };

private:
    core::array<SVideoMode> VideoModes;
    core::dimension2d<s32> Desktop;
    s32 DesktopDepth;
};

} // namespace video
} // namespace vdr

#endif
