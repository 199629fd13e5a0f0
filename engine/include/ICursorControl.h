#ifndef VDR_I_CURSOR_CONTROL_H_INCLUDED
#define VDR_I_CURSOR_CONTROL_H_INCLUDED

#include "IReferenceCounted.h"
#include "position2d.h"
#include "rect.h"

namespace vdr
{
namespace gui
{

//! The pointer position in window pixels, and relative to the window (or a
//! reference rectangle) as 0..1.
class ICursorControl : public virtual IReferenceCounted
{
public:
    virtual void setVisible(bool visible) = 0;
    virtual bool isVisible() const = 0;
    //! Relative position, 0..1 of the window size.
    virtual void setPosition(const core::position2d<f32>& pos) = 0;
    virtual void setPosition(f32 x, f32 y) = 0;
    //! Position in pixels.
    virtual void setPosition(const core::position2d<s32>& pos) = 0;
    virtual void setPosition(s32 x, s32 y) = 0;
    virtual core::position2d<s32> getPosition() = 0;
    virtual core::position2d<f32> getRelativePosition() = 0;
    //! Null turns the reference rectangle off.
    virtual void setReferenceRect(core::rect<s32>* rect = nullptr) = 0;
    virtual ~ICursorControl() {}
};

} // namespace gui
} // namespace vdr

#endif
