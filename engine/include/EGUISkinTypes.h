#ifndef VDR_E_GUI_SKIN_TYPES_H_INCLUDED
#define VDR_E_GUI_SKIN_TYPES_H_INCLUDED

#include "vdrTypes.h"

namespace vdr
{
namespace gui
{

//! The looks a skin can have.
enum EGUI_SKIN_TYPE : s32
{
    EGST_WINDOWS_CLASSIC = 0,
    EGST_WINDOWS_METALLIC,
    EGST_BRANDEL_SKIN,
    EGST_UNKNOWN,
    EGST_COUNT
};

//! Names of the skin types, for attributes.
constexpr const c8* GUISkinTypeNames[] = {"windowsClassic", "windowsMetallic", "brandel", "unknown", nullptr};

} // namespace gui
} // namespace vdr

#endif
