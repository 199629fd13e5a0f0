#ifndef VDR_I_GUI_SCROLL_BAR_H_INCLUDED
#define VDR_I_GUI_SCROLL_BAR_H_INCLUDED

#include "IGUIElement.h"

namespace vdr
{
namespace gui
{

//! A horizontal or vertical bar holding a position from 0 to a maximum.
//! Changes by the user are reported to the parent, changes by a program not.
class IGUIScrollBar : public IGUIElement
{
public:
    IGUIScrollBar(IGUIEnvironment* environment, IGUIElement* parent, s32 id, const core::rect<s32>& rectangle)
        : IGUIElement(EGUIET_SCROLL_BAR, environment, parent, id, rectangle)
    {}

    virtual s32 getMax() const = 0;
    //! Below 1 gives 0 and disables the arrow buttons; the position is
    //! clamped to the new range.
    virtual void setMax(s32 max) = 0;
    virtual s32 getSmallStep() const = 0;
    //! Below 1 gives 10.
    virtual void setSmallStep(s32 step) = 0;
    virtual s32 getLargeStep() const = 0;
    //! Below 1 gives 50.
    virtual void setLargeStep(s32 step) = 0;
    virtual s32 getPos() const = 0;
    //! Clamped to 0 ... max.
    virtual void setPos(s32 pos) = 0;
};

} // namespace gui
} // namespace vdr

#endif
