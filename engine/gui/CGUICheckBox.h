#ifndef VDR_C_GUI_CHECK_BOX_H_INCLUDED
#define VDR_C_GUI_CHECK_BOX_H_INCLUDED

#include "IGUICheckBox.h"

namespace vdr
{
namespace gui
{

//! The check box: a sunken box with the skin's check icon and the caption
//! to its right.
class CGUICheckBox : public IGUICheckBox
{
public:
    CGUICheckBox(bool checked, IGUIEnvironment* environment, IGUIElement* parent, s32 id,
                 const core::rect<s32>& rectangle);

    bool OnEvent(const SEvent& event) override;
    void draw() override;

    void setChecked(bool checked) override;
    bool isChecked() const override;

    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
    void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;

private:
    //! Toggles the state and tells the parent, when there is one.
    void toggle();

    bool Pressed;
    bool Checked;
    u32 PressTime;
};

} // namespace gui
} // namespace vdr

#endif
