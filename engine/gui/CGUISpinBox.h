#ifndef VDR_C_GUI_SPIN_BOX_H_INCLUDED
#define VDR_C_GUI_SPIN_BOX_H_INCLUDED

#include "IGUISpinBox.h"

namespace vdr
{
namespace gui
{

class IGUIButton;

//! The spin box: an edit box with an up and a down button at its right edge.
class CGUISpinBox : public IGUISpinBox
{
public:
    CGUISpinBox(const wchar_t* text, IGUIEnvironment* environment, IGUIElement* parent, s32 id,
                const core::rect<s32>& rectangle);
    ~CGUISpinBox() override;

    bool OnEvent(const SEvent& event) override;
    void setText(const wchar_t* text) override;
    const wchar_t* getText() const override;
    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
    void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;

    IGUIEditBox* getEditBox() const override;
    void setValue(f32 value) override;
    f32 getValue() const override;
    void setRange(f32 min, f32 max) override;
    f32 getMin() const override;
    f32 getMax() const override;
    void setStepSize(f32 step = 1.f) override;
    void setDecimalPlaces(s32 places) override;
    f32 getStepSize() const override;

    //! Brings the value into the range, rewriting it at most once.
    virtual void verifyValueRange();

    IGUIButton* getUpButton() const { return UpButton; }
    IGUIButton* getDownButton() const { return DownButton; }
    const core::stringw& getValueFormat() const { return ValueFormat; }
    s32 getDecimalPlaces() const { return DecimalPlaces; }

private:
    //! The value in ValueFormat as the edit box's text, without a range check.
    void writeValue(f32 value);

    IGUIEditBox* EditBox;
    IGUIButton* UpButton;
    IGUIButton* DownButton;
    f32 StepSize;
    f32 Min;
    f32 Max;
    core::stringw ValueFormat;
    s32 DecimalPlaces;
};

} // namespace gui
} // namespace vdr

#endif
