#ifndef VDR_E_GUI_DEFAULT_ICONS_H_INCLUDED
#define VDR_E_GUI_DEFAULT_ICONS_H_INCLUDED

#include "vdrTypes.h"

namespace vdr
{
namespace gui
{

//! The icons a skin draws from its sprite bank.
enum EGUI_DEFAULT_ICON : s32
{
    EGDI_WINDOW_MAXIMIZE = 0,
    EGDI_WINDOW_RESTORE,
    EGDI_WINDOW_CLOSE,
    EGDI_WINDOW_MINIMIZE,
    EGDI_WINDOW_RESIZE,
    EGDI_CURSOR_UP,
    EGDI_CURSOR_DOWN,
    EGDI_CURSOR_LEFT,
    EGDI_CURSOR_RIGHT,
    EGDI_MENU_MORE,
    EGDI_CHECK_BOX_CHECKED,
    EGDI_DROP_DOWN,
    EGDI_SMALL_CURSOR_UP,
    EGDI_SMALL_CURSOR_DOWN,
    EGDI_RADIO_BUTTON_CHECKED,
    EGDI_MORE_LEFT,
    EGDI_MORE_RIGHT,
    EGDI_MORE_UP,
    EGDI_MORE_DOWN,
    EGDI_EXPAND,
    EGDI_COLLAPSE,
    EGDI_FILE,
    EGDI_DIRECTORY,
    EGDI_COUNT
};

//! Attribute names of the icons, in index order.
constexpr const c8* GUISkinIconNames[] = {
    "windowMaximize", "windowRestore",   "windowClose",        "windowMinimize", "windowResize",    "cursorUp",
    "cursorDown",     "cursorLeft",      "cursorRight",        "menuMore",       "checkBoxChecked", "dropDown",
    "smallCursorUp",  "smallCursorDown", "radioButtonChecked", "moreLeft",       "moreRight",       "moreUp",
    "moreDown",       "expand",          "collapse",           "file",           "directory",       nullptr};

} // namespace gui
} // namespace vdr

#endif
