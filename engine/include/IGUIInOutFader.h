#ifndef VDR_I_GUI_IN_OUT_FADER_H_INCLUDED
#define VDR_I_GUI_IN_OUT_FADER_H_INCLUDED

#include "IGUIElement.h"
#include "SColor.h"

namespace vdr
{
namespace gui
{

//! Covers its rectangle with a colour that fades in (covering to clear) or
//! out (clear to covering) over a given time.
class IGUIInOutFader : public IGUIElement
{
public:
    IGUIInOutFader(IGUIEnvironment* environment, IGUIElement* parent, s32 id, const core::rect<s32>& rectangle)
        : IGUIElement(EGUIET_IN_OUT_FADER, environment, parent, id, rectangle)
    {}

    //! The clear colour.
    virtual video::SColor getColor() const = 0;
    //! The colour opaque covers, at alpha 0 it is clear.
    virtual void setColor(video::SColor color) = 0;
    virtual void setColor(video::SColor source, video::SColor dest) = 0;
    virtual void fadeIn(u32 time) = 0;
    virtual void fadeOut(u32 time) = 0;
    //! True once the current fade has ended.
    virtual bool isReady() const = 0;
};

} // namespace gui
} // namespace vdr

#endif
