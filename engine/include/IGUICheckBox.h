#ifndef VDR_I_GUI_CHECK_BOX_H_INCLUDED
#define VDR_I_GUI_CHECK_BOX_H_INCLUDED

#include "IGUIElement.h"

namespace vdr
{
namespace gui
{

//! A box with a check mark and a caption; a click toggles it and tells the
//! parent.
class IGUICheckBox : public IGUIElement
{
public:
    IGUICheckBox(IGUIEnvironment* environment, IGUIElement* parent, s32 id, const core::rect<s32>& rectangle)
        : IGUIElement(EGUIET_CHECK_BOX, environment, parent, id, rectangle)
    {}

    //! Sets the state without telling anyone.
    virtual void setChecked(bool checked) = 0;
    virtual bool isChecked() const = 0;
};

} // namespace gui
} // namespace vdr

#endif
