#ifndef VDR_E_GUI_DEFAULT_COLORS_H_INCLUDED
#define VDR_E_GUI_DEFAULT_COLORS_H_INCLUDED

#include "vdrTypes.h"

namespace vdr
{
namespace gui
{

//! The colours a skin holds for its users.
enum EGUI_DEFAULT_COLOR : s32
{
    EGDC_3D_DARK_SHADOW = 0,
    EGDC_3D_SHADOW,
    EGDC_3D_FACE,
    EGDC_3D_HIGHLIGHT,
    EGDC_3D_LIGHT,
    EGDC_ACTIVE_BORDER,
    EGDC_ACTIVE_CAPTION,
    EGDC_APP_WORKSPACE,
    EGDC_BUTTON_TEXT,
    EGDC_GRAY_TEXT,
    EGDC_HIGHLIGHT,
    EGDC_HIGHLIGHT_TEXT,
    EGDC_INACTIVE_BORDER,
    EGDC_INACTIVE_CAPTION,
    EGDC_TOOL_TIP,
    EGDC_TOOL_TIP_BACKGROUND,
    EGDC_SCROLL_BAR,
    EGDC_WINDOW,
    EGDC_WINDOW_SYMBOL,
    EGDC_ICON,
    EGDC_ICON_HIGHLIGHT,
    EGDC_COUNT
};

//! Attribute names of the colours, in index order.
constexpr const c8* GUISkinColorNames[] = {
    "3DDarkShadow",      "3DShadow",      "3DFace",         "3DHighlight",     "3DLight",
    "ActiveBorder",      "ActiveCaption", "AppWorkspace",   "ButtonText",      "GrayText",
    "Highlight",         "HighlightText", "InactiveBorder", "InactiveCaption", "ToolTip",
    "ToolTipBackground", "ScrollBar",     "Window",         "WindowSymbol",    "Icon",
    "IconHighlight",     nullptr};

} // namespace gui
} // namespace vdr

#endif
