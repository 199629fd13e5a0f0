/*
 * Holds the display modes and the desktop mode. A mode number is an index into the sorted array,
 * so adding a mode can change the numbers of others.
 */
#include "CVideoModeList.h"

namespace vdr
{
namespace video
{

CVideoModeList::CVideoModeList() : Desktop(0, 0), DesktopDepth(0) {}

s32 CVideoModeList::getVideoModeCount() const
{
    return static_cast<s32>(VideoModes.size());
}

core::dimension2d<s32> CVideoModeList::getVideoModeResolution(s32 modeNumber) const
{
    // Checked while still signed, before the cast to u32; a bad number gives 0 by 0.
    if (modeNumber < 0 || modeNumber >= getVideoModeCount())
        return core::dimension2d<s32>(0, 0);
    return VideoModes[static_cast<u32>(modeNumber)].size;
}

s32 CVideoModeList::getVideoModeDepth(s32 modeNumber) const
{
    if (modeNumber < 0 || modeNumber >= getVideoModeCount())
        return 0;
    return VideoModes[static_cast<u32>(modeNumber)].depth;
}

const core::dimension2d<s32>& CVideoModeList::getDesktopResolution() const
{
    return Desktop;
}

s32 CVideoModeList::getDesktopDepth() const
{
    return DesktopDepth;
}

void CVideoModeList::setDesktop(s32 desktopDepth, const core::dimension2d<s32>& desktopSize)
{
    DesktopDepth = desktopDepth;
    Desktop = desktopSize;
}

void CVideoModeList::addMode(const core::dimension2d<s32>& size, s32 depth)
{
    SVideoMode m;
    m.size = size;
    m.depth = depth;
    for (u32 i = 0; i < VideoModes.size(); ++i)
        if (VideoModes[i] == m)
            return;
    VideoModes.push_back(m);
    // Sorting after each insert keeps the order: 800x600 at 16 bits, added after 800x600 at 32,
    // moves in front of it.
    VideoModes.sort();
}

} // namespace video
} // namespace vdr
