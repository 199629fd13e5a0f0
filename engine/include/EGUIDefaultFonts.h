#ifndef VDR_E_GUI_DEFAULT_FONTS_H_INCLUDED
#define VDR_E_GUI_DEFAULT_FONTS_H_INCLUDED

#include "vdrTypes.h"

namespace vdr
{
namespace gui
{

//! The text roles a skin keeps a font for; an empty role answers with the
//! default font.
enum EGUI_DEFAULT_FONT : s32
{
    EGDF_DEFAULT = 0,
    EGDF_BUTTON,
    EGDF_WINDOW,
    EGDF_MENU,
    EGDF_TOOLTIP,
    EGDF_COUNT
};

} // namespace gui
} // namespace vdr

#endif
