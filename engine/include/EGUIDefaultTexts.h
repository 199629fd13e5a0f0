#ifndef VDR_E_GUI_DEFAULT_TEXTS_H_INCLUDED
#define VDR_E_GUI_DEFAULT_TEXTS_H_INCLUDED

#include "vdrTypes.h"

namespace vdr
{
namespace gui
{

//! The texts a skin holds for message boxes and window buttons.
enum EGUI_DEFAULT_TEXT : s32
{
    EGDT_MESSAGE_BOX_OKAY = 0,
    EGDT_MESSAGE_BOX_CANCEL,
    EGDT_MESSAGE_BOX_YES,
    EGDT_MESSAGE_BOX_NO,
    EGDT_WINDOW_BUTTON_CLOSE,
    EGDT_WINDOW_BUTTON_MAXIMIZE,
    EGDT_WINDOW_BUTTON_MINIMIZE,
    EGDT_WINDOW_BUTTON_RESTORE,
    EGDT_COUNT
};

//! Attribute names of the texts, in index order.
constexpr const c8* GUISkinTextNames[] = {"MessageBoxOkay",       "MessageBoxCancel",    "MessageBoxYes",
                                          "MessageBoxNo",         "WindowButtonClose",   "WindowButtonMaximize",
                                          "WindowButtonMinimize", "WindowButtonRestore", nullptr};

} // namespace gui
} // namespace vdr

#endif
