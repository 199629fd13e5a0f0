#ifndef VDR_C_GUI_COLOR_SELECT_DIALOG_H_INCLUDED
#define VDR_C_GUI_COLOR_SELECT_DIALOG_H_INCLUDED

#include "IGUIColorSelectDialog.h"
#include "GUIDialogParts.h"
#include "vdrArray.h"

namespace vdr
{

namespace video
{
class ITexture;
} // namespace video

namespace gui
{

class IGUIButton;
class IGUIEditBox;
class IGUIImage;
class IGUIScrollBar;

//! One component row of the colour select dialog.
struct SBatteryTemplate
{
    const wchar_t* Label;
    const wchar_t* InitialText;
    const wchar_t* UnitText;
    s32 X;
    s32 Y;
    s32 RangeMin;
    s32 RangeMax;
};

//! The rows: alpha, red, green, blue on the left; hue, saturation and
//! lightness on the right.
extern const SBatteryTemplate Template[7];

//! The colour select dialog.
class CGUIColorSelectDialog : public IGUIColorSelectDialog
{
public:
    CGUIColorSelectDialog(const wchar_t* title, IGUIEnvironment* environment, IGUIElement* parent, s32 id);
    ~CGUIColorSelectDialog() override;

    bool OnEvent(const SEvent& event) override;
    void draw() override;

    struct SBatteryItem
    {
        IGUIEditBox* Edit;
        IGUIScrollBar* ScrollBar;
    };

    const core::array<SBatteryItem>& getBattery() const { return Battery; }
    IGUIButton* getOkButton() const { return OkButton; }
    IGUIButton* getCancelButton() const { return CancelButton; }
    IGUIButton* getCloseButton() const { return CloseButton; }
    IGUIImage* getRingImage() const { return RingImage; }
    video::ITexture* getRingTexture() const { return RingTexture; }

    //! Renders the colour ring, supersampled by the factor, and stores it in
    //! the driver as "#colorring".
    void buildColorRing(const core::dimension2d<s32>& size, s32 supersample);

private:
    SDialogDrag Drag;
    IGUIButton* CloseButton;
    IGUIButton* OkButton;
    IGUIButton* CancelButton;
    core::array<SBatteryItem> Battery;
    IGUIImage* RingImage;
    //! The driver's cache holds it; no reference of our own.
    video::ITexture* RingTexture;
};

} // namespace gui
} // namespace vdr

#endif
