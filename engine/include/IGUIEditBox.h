#ifndef VDR_I_GUI_EDIT_BOX_H_INCLUDED
#define VDR_I_GUI_EDIT_BOX_H_INCLUDED

#include "IGUIElement.h"
#include "SColor.h"

namespace vdr
{
namespace gui
{

class IGUIFont;

//! A text entry field: one line, or several with hard breaks and optional
//! word wrap; a blinking cursor, a selection, a character limit and a
//! password mode that shows a mask.
class IGUIEditBox : public IGUIElement
{
public:
    IGUIEditBox(IGUIEnvironment* environment, IGUIElement* parent, s32 id, const core::rect<s32>& rectangle)
        : IGUIElement(EGUIET_EDIT_BOX, environment, parent, id, rectangle)
    {}

    //! A font of its own (null: the skin's default font); one reference held.
    virtual void setOverrideFont(IGUIFont* font = nullptr) = 0;
    //! Stores the colour and switches the override colour on.
    virtual void setOverrideColor(video::SColor color) = 0;
    virtual void enableOverrideColor(bool enable) = 0;
    virtual void setDrawBorder(bool border) = 0;
    //! Only lowerRight and center act; every other value acts as upperLeft.
    virtual void setTextAlignment(EGUI_ALIGNMENT horizontal, EGUI_ALIGNMENT vertical) = 0;
    virtual void setWordWrap(bool enable) = 0;
    virtual bool isWordWrapEnabled() const = 0;
    virtual void setMultiLine(bool enable) = 0;
    virtual bool isMultiLineEnabled() const = 0;
    virtual void setAutoScroll(bool enable) = 0;
    virtual bool isAutoScrollEnabled() const = 0;
    //! Switching the mask on also switches multi-line and word wrap off.
    virtual void setPasswordBox(bool passwordBox, wchar_t passwordChar = L'*') = 0;
    virtual bool isPasswordBox() const = 0;
    //! Width and height of the laid-out text in pixels.
    virtual core::dimension2d<s32> getTextDimension() = 0;
    //! The most characters the box takes; 0 means no limit. A longer text is
    //! cut at once.
    virtual void setMax(u32 max) = 0;
    virtual u32 getMax() const = 0;
};

} // namespace gui
} // namespace vdr

#endif
