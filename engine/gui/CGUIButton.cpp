/*
 * Implements a button that is either momentary or, as a push button, keeps its state between
 * clicks. OnEvent turns keys, mouse and focus loss into setPressed and click calls; setPressed
 * stamps the time of each change, and click tells the parent. Drawing picks the pane, image and
 * sprite from Pressed, and the sprite animation runs from that stamp. Images, font and sprite bank
 * are held by reference from their setters until the destructor.
 */
#include "CGUIButton.h"

#include "GUIWidgetHelpers.h"
#include "IAttributes.h"
#include "IGUIEnvironment.h"
#include "IGUIFont.h"
#include "IGUISkin.h"
#include "IGUISpriteBank.h"
#include "ITexture.h"
#include "IVideoDriver.h"
#include "os.h"

namespace vdr
{
namespace gui
{

namespace
{

//! The whole texture as a source rectangle.
core::rect<s32> wholeOf(const video::ITexture* texture)
{
    const core::dimension2d<s32>& size = texture->getOriginalSize();
    return core::rect<s32>(0, 0, size.Width, size.Height);
}
} // namespace

CGUIButton::CGUIButton(IGUIEnvironment* environment, IGUIElement* parent, s32 id, const core::rect<s32>& rectangle,
                       bool noclip)
    : IGUIButton(environment, parent, id, rectangle), Pressed(false), PushButton(false), UseAlphaChannel(false),
      Border(true), PressTime(0), SpriteBank(nullptr), OverrideFont(nullptr), Image(nullptr), PressedImage(nullptr),
      ImageRect(0, 0, 0, 0), PressedImageRect(0, 0, 0, 0)
{
    setNotClipped(noclip);
    for (ButtonSprite& sprite : ButtonSprites) {
        // Index -1 marks a state without a sprite; drawState skips it.
        sprite.Index = -1;
        sprite.Color = video::SColor(255, 255, 255, 255);
        sprite.Loop = false;
    }
    setTabStop(true);
    setTabOrder(-1);
}

CGUIButton::~CGUIButton()
{
    dropReferences(OverrideFont, Image, PressedImage, SpriteBank);
}

void CGUIButton::setOverrideFont(IGUIFont* font)
{
    holdReference(OverrideFont, font);
}

void CGUIButton::setImage(video::ITexture* image)
{
    // With a null image the old rectangle stays, which does no harm because drawState reads the
    // source only when there is an image.
    holdReference(Image, image);
    if (Image)
        ImageRect = wholeOf(Image);
    // The first image also serves as the pressed one. From then on PressedImage is set, so a later
    // setImage changes the normal look alone, and the pressed look needs its own call.
    if (!PressedImage)
        setPressedImage(Image);
}

void CGUIButton::setImage(video::ITexture* image, const core::rect<s32>& pos)
{
    holdReference(Image, image);
    ImageRect = pos;
    if (!PressedImage)
        setPressedImage(Image, pos);
}

void CGUIButton::setPressedImage(video::ITexture* image)
{
    holdReference(PressedImage, image);
    if (PressedImage)
        PressedImageRect = wholeOf(PressedImage);
}

void CGUIButton::setPressedImage(video::ITexture* image, const core::rect<s32>& pos)
{
    holdReference(PressedImage, image);
    PressedImageRect = pos;
}

void CGUIButton::setSpriteBank(IGUISpriteBank* bank)
{
    holdReference(SpriteBank, bank);
}

void CGUIButton::setSprite(EGUI_BUTTON_STATE state, s32 index, video::SColor color, bool loop)
{
    // The state indexes the sprite array directly, so values outside it are turned away first.
    if (state < 0 || state >= EGBS_COUNT)
        return;
    // The bank must be set before the sprites: without one the state's sprite is cleared and the
    // given index is not remembered.
    if (!SpriteBank) {
        ButtonSprites[state].Index = -1;
        return;
    }
    ButtonSprites[state].Index = index;
    ButtonSprites[state].Color = color;
    ButtonSprites[state].Loop = loop;
}

void CGUIButton::setIsPushButton(bool isPushButton)
{
    PushButton = isPushButton;
}

void CGUIButton::setPressed(bool pressed)
{
    // Setting the same state again must not move PressTime, or a running sprite animation would
    // start over.
    if (Pressed == pressed)
        return;
    PressTime = os::Timer::getTime();
    Pressed = pressed;
}

bool CGUIButton::isPressed() const
{
    return Pressed;
}

void CGUIButton::setUseAlphaChannel(bool useAlphaChannel)
{
    UseAlphaChannel = useAlphaChannel;
}

bool CGUIButton::isAlphaChannelUsed() const
{
    return UseAlphaChannel;
}

bool CGUIButton::isPushButton() const
{
    return PushButton;
}

void CGUIButton::setDrawBorder(bool border)
{
    Border = border;
}

bool CGUIButton::isDrawingBorder() const
{
    return Border;
}

void CGUIButton::click()
{
    // Only the notice is sent; Pressed is left to the caller. A button without a parent sends
    // nothing.
    if (Parent)
        sendGUIEvent(Parent, this, EGET_BUTTON_CLICKED);
}

bool CGUIButton::OnEvent(const SEvent& event)
{
    if (!isEnabled())
        return IGUIElement::OnEvent(event);

    switch (event.EventType) {
    case EET_GUI_EVENT:
        // An ordinary button that loses focus while held comes up without a click; a push button
        // keeps its state. The event still goes on to the base class.
        if (event.GUIEvent.EventType == EGET_ELEMENT_FOCUS_LOST && event.GUIEvent.Caller == this && !PushButton)
            setPressed(false);
        break;
    case EET_KEY_INPUT_EVENT: {
        const s32 key = event.KeyInput.Key;
        const bool enterOrSpace = key == GUI_KEY_RETURN || key == GUI_KEY_SPACE;
        if (event.KeyInput.PressedDown && enterOrSpace) {
            // A push button flips as the key goes down, while an ordinary one just goes down and
            // waits for the release.
            setPressed(PushButton ? !Pressed : true);
            return true;
        }
        // Escape calls off a key press: the later release of Enter or Space finds the button up
        // and sends no click.
        if (event.KeyInput.PressedDown && key == GUI_KEY_ESCAPE && Pressed && !PushButton) {
            setPressed(false);
            return true;
        }
        if (!event.KeyInput.PressedDown && enterOrSpace && Pressed) {
            if (!PushButton)
                setPressed(false);
            click();
            return true;
        }
        break;
    }
    case EET_MOUSE_INPUT_EVENT: {
        const core::position2d<s32> p(event.MouseInput.X, event.MouseInput.Y);
        if (event.MouseInput.Event == EMIE_LMOUSE_PRESSED_DOWN) {
            // A press outside the visible area while focused gives up the focus and reports the
            // event as unhandled, leaving it open to others.
            if (Environment->hasFocus(this) && !AbsoluteClippingRect.isPointInside(p)) {
                Environment->removeFocus(this);
                return false;
            }
            // A push button does not change here; with the mouse it flips on the release.
            if (!PushButton)
                setPressed(true);
            Environment->setFocus(this);
            return true;
        }
        if (event.MouseInput.Event == EMIE_LMOUSE_LEFT_UP) {
            // Letting go outside the visible area cancels the press: an ordinary button comes up,
            // and neither kind clicks.
            if (!AbsoluteClippingRect.isPointInside(p)) {
                if (!PushButton)
                    setPressed(false);
                return true;
            }
            if (PushButton) {
                setPressed(!Pressed);
                click();
            } else {
                // The old state is saved because the next call clears it. A release over a button
                // that was not down, such as a drag begun elsewhere, sends no click. The button is
                // already up when the click goes out.
                const bool wasPressed = Pressed;
                setPressed(false);
                if (wasPressed)
                    click();
            }
            return true;
        }
        break;
    }
    default:
        break;
    }
    return IGUIElement::OnEvent(event);
}

void CGUIButton::drawState(video::ITexture* image, const core::rect<s32>& source, const core::position2d<s32>& offset,
                           EGUI_BUTTON_STATE state, const core::position2d<s32>& spritePos)
{
    if (image) {
        if (video::IVideoDriver* driver = Environment->getVideoDriver()) {
            // Centres the source on spritePos, then adds the offset. For centre (50, 20) and a 32
            // by 16 source the corner is (34, 12), or (35, 13) with the one-pixel pressed shift.
            const core::position2d<s32> pos(spritePos.X - source.getWidth() / 2 + offset.X,
                                            spritePos.Y - source.getHeight() / 2 + offset.Y);
            driver->draw2DImage(image, pos, source, &AbsoluteClippingRect, video::SColor(255, 255, 255, 255),
                                UseAlphaChannel);
        }
    }
    // The sprite is drawn after the image and so lies over it. Its animation runs from the last
    // state change to now.
    const ButtonSprite& sprite = ButtonSprites[state];
    if (SpriteBank && sprite.Index != -1)
        SpriteBank->draw2DSprite(static_cast<u32>(sprite.Index), spritePos, &AbsoluteClippingRect, sprite.Color,
                                 PressTime, os::Timer::getTime(), sprite.Loop, true);
}

void CGUIButton::draw()
{
    if (!isVisible())
        return;
    IGUISkin* skin = Environment->getSkin();
    // The override font wins over the skin's. Without a skin the text is skipped even if there is
    // an override font, as its colour comes from the skin.
    IGUIFont* font = OverrideFont ? OverrideFont : (skin ? skin->getFont(EGDF_BUTTON) : nullptr);

    // The centre comes from the full rectangle, not the clipped one, so a partly hidden button
    // does not shift its picture.
    const core::position2d<s32> spritePos((AbsoluteRect.UpperLeftCorner.X + AbsoluteRect.LowerRightCorner.X) / 2,
                                          (AbsoluteRect.UpperLeftCorner.Y + AbsoluteRect.LowerRightCorner.Y) / 2);

    if (!Pressed) {
        if (Border && skin)
            skin->draw3DButtonPaneStandard(this, AbsoluteRect, &AbsoluteClippingRect);
        drawState(Image, ImageRect, core::position2d<s32>(0, 0), EGBS_BUTTON_UP, spritePos);
    } else {
        if (Border && skin)
            skin->draw3DButtonPanePressed(this, AbsoluteRect, &AbsoluteClippingRect);
        // The same picture in both states sinks in by a pixel when pressed.
        const s32 shift = (PressedImage == Image && PressedImageRect == ImageRect) ? 1 : 0;
        drawState(PressedImage, PressedImageRect, core::position2d<s32>(shift, shift), EGBS_BUTTON_DOWN, spritePos);
    }

    if (Text.size() && font && skin) {
        // A copy, so the pressed shift does not move the button itself. Only the top edge drops: a
        // span of 10 to 30 becomes 12 to 30, moving its middle from 20 to 21.
        core::rect<s32> r = AbsoluteRect;
        if (Pressed)
            r.UpperLeftCorner.Y += 2;
        font->draw(Text.c_str(), r, skin->getColor(isEnabled() ? EGDC_BUTTON_TEXT : EGDC_GRAY_TEXT), true, true,
                   &AbsoluteClippingRect);
    }
    IGUIElement::draw();
}

void CGUIButton::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
    IGUIElement::serializeAttributes(out, options);
    out->addBool("PushButton", PushButton);
    // An ordinary button's pressed state is momentary and is not written; loading brings such a
    // button back up.
    if (PushButton)
        out->addBool("Pressed", Pressed);
    out->addTexture("Image", Image);
    out->addRect("ImageRect", ImageRect);
    out->addTexture("PressedImage", PressedImage);
    out->addRect("PressedImageRect", PressedImageRect);
    out->addBool("Border", Border);
    out->addBool("UseAlphaChannel", UseAlphaChannel);
}

void CGUIButton::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
    IGUIElement::deserializeAttributes(in, options);
    PushButton = in->getAttributeAsBool("PushButton");
    // PushButton must be read first, since it decides whether the stored state counts. The field
    // is set directly, so PressTime stays as it was.
    Pressed = PushButton ? in->getAttributeAsBool("Pressed") : false;

    // A valid stored rectangle picks the part of the texture to show; otherwise the whole texture
    // is used.
    const core::rect<s32> rect = in->getAttributeAsRect("ImageRect");
    if (rect.isValid())
        setImage(in->getAttributeAsTexture("Image"), rect);
    else
        setImage(in->getAttributeAsTexture("Image"));

    // This must follow the normal image, because setImage fills an empty PressedImage with its own
    // picture. The stored pressed image then replaces that stand-by, even when it is null.
    const core::rect<s32> pressedRect = in->getAttributeAsRect("PressedImageRect");
    if (pressedRect.isValid())
        setPressedImage(in->getAttributeAsTexture("PressedImage"), pressedRect);
    else
        setPressedImage(in->getAttributeAsTexture("PressedImage"));

    setDrawBorder(in->getAttributeAsBool("Border"));
    UseAlphaChannel = in->getAttributeAsBool("UseAlphaChannel");
    updateAbsolutePosition();
}

} // namespace gui
} // namespace vdr
