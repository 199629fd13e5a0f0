#ifndef VDR_I_GUI_BUTTON_H_INCLUDED
#define VDR_I_GUI_BUTTON_H_INCLUDED

#include "IGUIElement.h"
#include "SColor.h"

namespace vdr
{
namespace video
{
class ITexture;
} // namespace video

namespace gui
{

class IGUIFont;
class IGUISpriteBank;

//! The states a button can show a sprite for; the button itself draws only
//! the first two.
enum EGUI_BUTTON_STATE
{
    EGBS_BUTTON_UP = 0,
    EGBS_BUTTON_DOWN,
    EGBS_BUTTON_MOUSE_OVER,
    EGBS_BUTTON_MOUSE_OFF,
    EGBS_BUTTON_FOCUSED,
    EGBS_BUTTON_NOT_FOCUSED,
    EGBS_COUNT
};

//! A clickable element: a normal button while held, or a push button that
//! toggles on every click. A click is reported to the parent.
class IGUIButton : public IGUIElement
{
public:
    IGUIButton(IGUIEnvironment* environment, IGUIElement* parent, s32 id, const core::rect<s32>& rectangle)
        : IGUIElement(EGUIET_BUTTON, environment, parent, id, rectangle)
    {}

    //! A font for the caption instead of the skin's; null clears it.
    virtual void setOverrideFont(IGUIFont* font = nullptr) = 0;
    //! The released image, shown whole; also the pressed one while none is set.
    virtual void setImage(video::ITexture* image = nullptr) = 0;
    //! The released image cut to pos.
    virtual void setImage(video::ITexture* image, const core::rect<s32>& pos) = 0;
    virtual void setPressedImage(video::ITexture* image = nullptr) = 0;
    virtual void setPressedImage(video::ITexture* image, const core::rect<s32>& pos) = 0;
    virtual void setSpriteBank(IGUISpriteBank* bank = nullptr) = 0;
    //! The sprite of a state; without a sprite bank the state gets none.
    virtual void setSprite(EGUI_BUTTON_STATE state, s32 index, video::SColor color = video::SColor(255, 255, 255, 255),
                           bool loop = false) = 0;
    virtual void setIsPushButton(bool isPushButton = true) = 0;
    virtual void setPressed(bool pressed = true) = 0;
    virtual bool isPressed() const = 0;
    virtual void setUseAlphaChannel(bool useAlphaChannel = true) = 0;
    virtual bool isAlphaChannelUsed() const = 0;
    virtual bool isPushButton() const = 0;
    virtual void setDrawBorder(bool border = true) = 0;
    virtual bool isDrawingBorder() const = 0;
};

} // namespace gui
} // namespace vdr

#endif
