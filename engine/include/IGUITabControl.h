#ifndef VDR_I_GUI_TAB_CONTROL_H_INCLUDED
#define VDR_I_GUI_TAB_CONTROL_H_INCLUDED

#include "IGUIElement.h"
#include "SColor.h"

namespace vdr
{
namespace gui
{

//! A page of a tab control: a plain container, visible only while active.
class IGUITab : public IGUIElement
{
public:
    IGUITab(IGUIEnvironment* environment, IGUIElement* parent, s32 id, const core::rect<s32>& rectangle)
        : IGUIElement(EGUIET_TAB, environment, parent, id, rectangle)
    {}

    //! The page's slot in its control, -1 for none.
    virtual s32 getNumber() const = 0;
    virtual void setDrawBackground(bool draw = true) = 0;
    //! Stores the colour only; the fill stays as it was.
    virtual void setBackgroundColor(video::SColor c) = 0;
    virtual bool isDrawingBackground() const = 0;
    virtual video::SColor getBackgroundColor() const = 0;
    //! Colour of the page's caption on its tab button.
    virtual void setTextColor(video::SColor c) = 0;
    virtual video::SColor getTextColor() const = 0;
};

//! A row of tab buttons along the top or bottom edge over the body of the
//! active page; a click on a button activates its page and sends
//! EGET_TAB_CHANGED. Arrow buttons scroll a row wider than the control.
class IGUITabControl : public IGUIElement
{
public:
    IGUITabControl(IGUIEnvironment* environment, IGUIElement* parent, s32 id, const core::rect<s32>& rectangle)
        : IGUIElement(EGUIET_TAB_CONTROL, environment, parent, id, rectangle)
    {}

    //! A new page with the caption, owned by the control; null without a
    //! skin.
    virtual IGUITab* addTab(const wchar_t* caption, s32 id = -1) = 0;
    //! The number of slots, empty ones included.
    virtual s32 getTabCount() const = 0;
    //! Null for an index out of range or an empty slot.
    virtual IGUITab* getTab(s32 idx) const = 0;
    //! False for an index out of range.
    virtual bool setActiveTab(s32 idx) = 0;
    //! False when no slot holds the page.
    virtual bool setActiveTab(IGUIElement* tab) = 0;
    virtual s32 getActiveTab() const = 0;
    virtual void setTabHeight(s32 height) = 0;
    virtual s32 getTabHeight() const = 0;
    //! Upper-left puts the row at the top; anything else at the bottom.
    virtual void setTabVerticalAlignment(EGUI_ALIGNMENT alignment) = 0;
    virtual EGUI_ALIGNMENT getTabVerticalAlignment() const = 0;
    //! Pixels added to each caption's width.
    virtual void setTabExtraWidth(s32 extraWidth) = 0;
    virtual s32 getTabExtraWidth() const = 0;
};

} // namespace gui
} // namespace vdr

#endif
