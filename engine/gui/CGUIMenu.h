#ifndef VDR_C_GUI_MENU_H_INCLUDED
#define VDR_C_GUI_MENU_H_INCLUDED

#include "CGUIContextMenu.h"

namespace vdr
{
namespace gui
{

//! The menu bar: the items of a context menu side by side across the full
//! width of the parent, each usually opening a sub-menu below it. It stays
//! in the tree when it loses the focus.
class CGUIMenu : public CGUIContextMenu
{
public:
    CGUIMenu(IGUIEnvironment* environment, IGUIElement* parent, s32 id, const core::rect<s32>& rectangle);

    bool OnEvent(const SEvent& event) override;
    void updateAbsolutePosition() override;
    void draw() override;
    void recalculateSize() override;
    core::rect<s32> getHRect(const SItem& i, const core::rect<s32>& absolute) const override;
    core::rect<s32> getRect(const SItem& i, const core::rect<s32>& absolute) const override;
};

} // namespace gui
} // namespace vdr

#endif
