#ifndef VDR_C_GUI_WINDOW_H_INCLUDED
#define VDR_C_GUI_WINDOW_H_INCLUDED

#include "IGUIWindow.h"

namespace vdr
{
namespace gui
{

//! The window: skin background and title bar, the title, a close button
//! (minimise and restore exist but stay hidden), dragging inside the
//! parent, and coming to the front when it or a descendant gains focus.
class CGUIWindow : public IGUIWindow
{
public:
    CGUIWindow(IGUIEnvironment* environment, IGUIElement* parent, s32 id, const core::rect<s32>& rectangle);
    ~CGUIWindow() override;

    bool OnEvent(const SEvent& event) override;
    void updateAbsolutePosition() override;
    void draw() override;

    IGUIButton* getCloseButton() const override;
    IGUIButton* getMinimizeButton() const override;
    IGUIButton* getMaximizeButton() const override;

protected:
    core::position2d<s32> DragStart;
    bool Dragging;
    IGUIButton* CloseButton;
    IGUIButton* MinimizeButton;
    IGUIButton* MaximizeButton;
};

} // namespace gui
} // namespace vdr

#endif
