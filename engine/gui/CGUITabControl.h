#ifndef VDR_C_GUI_TAB_CONTROL_H_INCLUDED
#define VDR_C_GUI_TAB_CONTROL_H_INCLUDED

#include "EGUIDefaultIcons.h"
#include "IGUIFont.h"
#include "IGUITabControl.h"
#include "vdrArray.h"

namespace vdr
{
namespace gui
{

class IGUIButton;

//! A page of the tab control.
class CGUITab : public IGUITab
{
public:
    CGUITab(s32 number, IGUIEnvironment* environment, IGUIElement* parent, const core::rect<s32>& rectangle, s32 id);

    void draw() override;
    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
    //! A page read under a tab control enters itself in the control.
    void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;

    s32 getNumber() const override;
    void setDrawBackground(bool draw = true) override;
    void setBackgroundColor(video::SColor c) override;
    bool isDrawingBackground() const override;
    video::SColor getBackgroundColor() const override;
    void setTextColor(video::SColor c) override;
    video::SColor getTextColor() const override;

    //! A negative number means none (-1).
    virtual void setNumber(s32 n);

private:
    s32 Number;
    bool DrawBackground;
    video::SColor BackColor;
    video::SColor TextColor;
};

//! The tab control.
class CGUITabControl : public IGUITabControl
{
public:
    CGUITabControl(IGUIEnvironment* environment, IGUIElement* parent, const core::rect<s32>& rectangle,
                   bool fillbackground = true, bool border = true, s32 id = -1);
    ~CGUITabControl() override;

    bool OnEvent(const SEvent& event) override;
    void updateAbsolutePosition() override;
    //! A page leaving the children leaves its slot; later pages are
    //! renumbered.
    void removeChild(IGUIElement* child) override;
    void draw() override;
    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
    void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;

    IGUITab* addTab(const wchar_t* caption, s32 id = -1) override;
    s32 getTabCount() const override;
    IGUITab* getTab(s32 idx) const override;
    bool setActiveTab(s32 idx) override;
    bool setActiveTab(IGUIElement* tab) override;
    s32 getActiveTab() const override;
    void setTabHeight(s32 height) override;
    s32 getTabHeight() const override;
    void setTabVerticalAlignment(EGUI_ALIGNMENT alignment) override;
    EGUI_ALIGNMENT getTabVerticalAlignment() const override;
    void setTabExtraWidth(s32 extraWidth) override;
    s32 getTabExtraWidth() const override;

    //! Enters the page at its number (appended when it has none); a page in
    //! that slot moves to the end.
    virtual void addTab(CGUITab* tab);

    //! Activates the tab under the point; true on a hit.
    bool selectTab(core::position2d<s32> p);
    void scrollLeft();
    void scrollRight();
    //! True when the buttons from startIndex on reach past the right edge
    //! (less the scroll area when withScrollControl).
    bool needScrollControl(s32 startIndex = 0, bool withScrollControl = false);
    void recalculateScrollBar();

    s32 getScrollIndex() const { return ScrollIndex; }
    IGUIButton* getScrollLeftButton() const { return ScrollLeftButton; }
    IGUIButton* getScrollRightButton() const { return ScrollRightButton; }

private:
    //! The width of the slot's button: caption width plus the extra width.
    s32 buttonWidth(IGUIFont* font, u32 slot) const;
    IGUIButton* makeScrollButton(EGUI_DEFAULT_ICON icon);

    core::array<CGUITab*> Tabs;
    s32 ActiveTab;
    bool Border;
    bool FillBackground;
    bool ScrollControl;
    s32 TabHeight;
    EGUI_ALIGNMENT VerticalAlignment;
    IGUIButton* ScrollLeftButton;
    IGUIButton* ScrollRightButton;
    s32 ScrollAreaWidth;
    s32 ScrollIndex;
    s32 TabExtraWidth;
};

} // namespace gui
} // namespace vdr

#endif
