#ifndef VDR_C_GUI_BUTTON_H_INCLUDED
#define VDR_C_GUI_BUTTON_H_INCLUDED

#include "IGUIButton.h"

namespace vdr
{
namespace gui
{

//! The button: a skin pane, an optional image per state, an optional
//! animated sprite per state and a centred caption.
class CGUIButton : public IGUIButton
{
public:
    CGUIButton(IGUIEnvironment* environment, IGUIElement* parent, s32 id, const core::rect<s32>& rectangle,
               bool noclip = false);
    ~CGUIButton() override;

    bool OnEvent(const SEvent& event) override;
    void draw() override;

    void setOverrideFont(IGUIFont* font = nullptr) override;
    void setImage(video::ITexture* image = nullptr) override;
    void setImage(video::ITexture* image, const core::rect<s32>& pos) override;
    void setPressedImage(video::ITexture* image = nullptr) override;
    void setPressedImage(video::ITexture* image, const core::rect<s32>& pos) override;
    void setSpriteBank(IGUISpriteBank* bank = nullptr) override;
    void setSprite(EGUI_BUTTON_STATE state, s32 index, video::SColor color = video::SColor(255, 255, 255, 255),
                   bool loop = false) override;
    void setIsPushButton(bool isPushButton = true) override;
    void setPressed(bool pressed = true) override;
    bool isPressed() const override;
    void setUseAlphaChannel(bool useAlphaChannel = true) override;
    bool isAlphaChannelUsed() const override;
    bool isPushButton() const override;
    void setDrawBorder(bool border = true) override;
    bool isDrawingBorder() const override;

    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
    void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;

private:
    struct ButtonSprite
    {
        s32 Index;
        video::SColor Color;
        bool Loop;
    };

    //! Draws the image (when set) centred in the button, moved by offset,
    //! and the state's sprite.
    void drawState(video::ITexture* image, const core::rect<s32>& source, const core::position2d<s32>& offset,
                   EGUI_BUTTON_STATE state, const core::position2d<s32>& spritePos);
    //! A click to the parent.
    void click();

    bool Pressed;
    bool PushButton;
    bool UseAlphaChannel;
    bool Border;
    u32 PressTime;
    IGUISpriteBank* SpriteBank;
    IGUIFont* OverrideFont;
    ButtonSprite ButtonSprites[EGBS_COUNT];
    video::ITexture* Image;
    video::ITexture* PressedImage;
    core::rect<s32> ImageRect;
    core::rect<s32> PressedImageRect;
};

} // namespace gui
} // namespace vdr

#endif
