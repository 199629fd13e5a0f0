#ifndef VDR_E_GUI_ALIGNMENT_H_INCLUDED
#define VDR_E_GUI_ALIGNMENT_H_INCLUDED

#include "vdrTypes.h"

namespace vdr
{
namespace gui
{

//! How one edge of an element follows a change of its parent's size d.
enum EGUI_ALIGNMENT : s32
{
    //! The edge stays.
    EGUIA_UPPERLEFT = 0,
    //! The edge moves by d.
    EGUIA_LOWERRIGHT,
    //! The edge moves by d / 2.
    EGUIA_CENTER,
    //! The edge keeps its place as a fraction of the parent's size.
    EGUIA_SCALE
};

//! Names of the alignments, for attributes; null-terminated.
constexpr const c8* GUIAlignmentNames[] = {"upperLeft", "lowerRight", "center", "scale", nullptr};

} // namespace gui
} // namespace vdr

#endif
