#ifndef VDR_I_GUI_SPIN_BOX_H_INCLUDED
#define VDR_I_GUI_SPIN_BOX_H_INCLUDED

#include "IGUIElement.h"

namespace vdr
{
namespace gui
{

class IGUIEditBox;

//! A number in an edit box with buttons that add or subtract a step; the
//! value lives only as the edit box's text.
class IGUISpinBox : public IGUIElement
{
public:
    IGUISpinBox(IGUIEnvironment* environment, IGUIElement* parent, s32 id, const core::rect<s32>& rectangle)
        : IGUIElement(EGUIET_SPIN_BOX, environment, parent, id, rectangle)
    {}

    virtual IGUIEditBox* getEditBox() const = 0;
    //! Writes the value in the box's format, brought into the range.
    virtual void setValue(f32 value) = 0;
    //! The edit box's text read as a decimal number; 0 for no number.
    virtual f32 getValue() const = 0;
    //! The bounds are taken as given; the value is brought into them.
    virtual void setRange(f32 min, f32 max) = 0;
    virtual f32 getMin() const = 0;
    virtual f32 getMax() const = 0;
    virtual void setStepSize(f32 step = 1.f) = 0;
    //! Decimals written; -1 for the format's default of six.
    virtual void setDecimalPlaces(s32 places) = 0;
    virtual f32 getStepSize() const = 0;
};

} // namespace gui
} // namespace vdr

#endif
