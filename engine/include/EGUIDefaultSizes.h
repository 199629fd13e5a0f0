#ifndef VDR_E_GUI_DEFAULT_SIZES_H_INCLUDED
#define VDR_E_GUI_DEFAULT_SIZES_H_INCLUDED

#include "vdrTypes.h"

namespace vdr
{
namespace gui
{

//! The sizes in pixels a skin holds for its users.
enum EGUI_DEFAULT_SIZE : s32
{
    EGDS_SCROLL_BAR_SIZE = 0,
    EGDS_MENU_HEIGHT,
    EGDS_WINDOW_BUTTON_WIDTH,
    EGDS_CHECK_BOX_WIDTH,
    EGDS_MESSAGE_BOX_WIDTH,
    EGDS_MESSAGE_BOX_HEIGHT,
    EGDS_BUTTON_WIDTH,
    EGDS_BUTTON_HEIGHT,
    EGDS_TEXT_DISTANCE_X,
    EGDS_TEXT_DISTANCE_Y,
    EGDS_COUNT
};

//! Attribute names of the sizes, in index order.
constexpr const c8* GUISkinSizeNames[] = {"ScrollBarSize",
                                          "MenuHeight",
                                          "WindowButtonWidth",
                                          "CheckBoxWidth",
                                          "MessageBoxWidth",
                                          "MessageBoxHeight",
                                          "ButtonWidth",
                                          "ButtonHeight",
                                          "TextDistanceX",
                                          "TextDistanceY",
                                          nullptr};

} // namespace gui
} // namespace vdr

#endif
