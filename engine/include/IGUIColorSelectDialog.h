#ifndef VDR_I_GUI_COLOR_SELECT_DIALOG_H_INCLUDED
#define VDR_I_GUI_COLOR_SELECT_DIALOG_H_INCLUDED

#include "IGUIElement.h"

namespace vdr
{
namespace gui
{

//! A movable dialog with a colour ring and component rows; OK and Cancel
//! are told to the parent, after which the dialog removes itself.
class IGUIColorSelectDialog : public IGUIElement
{
public:
    IGUIColorSelectDialog(IGUIEnvironment* environment, IGUIElement* parent, s32 id, const core::rect<s32>& rectangle)
        : IGUIElement(EGUIET_COLOR_SELECT_DIALOG, environment, parent, id, rectangle)
    {}
};

} // namespace gui
} // namespace vdr

#endif
