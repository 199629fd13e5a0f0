#include "CGUICheckBox.h"

#include "GUIWidgetHelpers.h"
#include "IAttributes.h"
#include "IGUIEnvironment.h"
#include "IGUIFont.h"
#include "IGUISkin.h"
#include "os.h"

namespace vdr
{
namespace gui
{

namespace
{
//! Gap between the box and the caption.
const s32 CAPTION_GAP = 5;
} // namespace

CGUICheckBox::CGUICheckBox(bool checked, IGUIEnvironment* environment, IGUIElement* parent, s32 id,
                           const core::rect<s32>& rectangle)
    : IGUICheckBox(environment, parent, id, rectangle), Pressed(false), Checked(checked), PressTime(0)
{
    setTabStop(true);
    setTabOrder(-1);
}

void CGUICheckBox::setChecked(bool checked)
{
    Checked = checked;
}

bool CGUICheckBox::isChecked() const
{
    return Checked;
}

void CGUICheckBox::toggle()
{
    if (!Parent)
        return;
    // The new state is in place before the parent hears of it.
    Checked = !Checked;
    sendGUIEvent(Parent, this, EGET_CHECKBOX_CHANGED);
}

bool CGUICheckBox::OnEvent(const SEvent& event)
{
    if (!isEnabled())
        return IGUIElement::OnEvent(event);

    switch (event.EventType) {
    case EET_GUI_EVENT:
        if (event.GUIEvent.EventType == EGET_ELEMENT_FOCUS_LOST && event.GUIEvent.Caller == this)
            Pressed = false;
        break;
    case EET_KEY_INPUT_EVENT: {
        const s32 key = event.KeyInput.Key;
        const bool enterOrSpace = key == GUI_KEY_RETURN || key == GUI_KEY_SPACE;
        if (event.KeyInput.PressedDown && enterOrSpace) {
            Pressed = true;
            return true;
        }
        if (event.KeyInput.PressedDown && Pressed && key == GUI_KEY_ESCAPE) {
            Pressed = false;
            return true;
        }
        if (!event.KeyInput.PressedDown && Pressed && enterOrSpace) {
            Pressed = false;
            toggle();
            return true;
        }
        break;
    }
    case EET_MOUSE_INPUT_EVENT:
        if (event.MouseInput.Event == EMIE_LMOUSE_PRESSED_DOWN) {
            Pressed = true;
            PressTime = os::Timer::getTime();
            Environment->setFocus(this);
            return true;
        }
        if (event.MouseInput.Event == EMIE_LMOUSE_LEFT_UP) {
            const bool wasPressed = Pressed;
            Environment->removeFocus(this);
            Pressed = false;
            if (wasPressed &&
                AbsoluteClippingRect.isPointInside(core::position2d<s32>(event.MouseInput.X, event.MouseInput.Y)))
                toggle();
            return true;
        }
        break;
    default:
        break;
    }
    return IGUIElement::OnEvent(event);
}

void CGUICheckBox::draw()
{
    if (!isVisible())
        return;
    if (IGUISkin* skin = Environment->getSkin()) {
        const s32 h = skin->getSize(EGDS_CHECK_BOX_WIDTH);
        core::rect<s32> box;
        box.UpperLeftCorner.X = AbsoluteRect.UpperLeftCorner.X;
        box.UpperLeftCorner.Y = AbsoluteRect.UpperLeftCorner.Y + (AbsoluteRect.getHeight() - h) / 2;
        box.LowerRightCorner.X = box.UpperLeftCorner.X + h;
        box.LowerRightCorner.Y = box.UpperLeftCorner.Y + h;

        const bool face = Pressed || !isEnabled();
        skin->draw3DSunkenPane(this, skin->getColor(face ? EGDC_3D_FACE : EGDC_ACTIVE_CAPTION), false, true, box,
                               &AbsoluteClippingRect);
        if (Checked)
            skin->drawIcon(this, EGDI_CHECK_BOX_CHECKED,
                           core::position2d<s32>((box.UpperLeftCorner.X + box.LowerRightCorner.X) / 2,
                                                 (box.UpperLeftCorner.Y + box.LowerRightCorner.Y) / 2),
                           PressTime, os::Timer::getTime(), false, &AbsoluteClippingRect);
        if (Text.size()) {
            core::rect<s32> text = AbsoluteRect;
            text.UpperLeftCorner.X += h + CAPTION_GAP;
            if (IGUIFont* font = skin->getFont())
                font->draw(Text.c_str(), text, skin->getColor(EGDC_BUTTON_TEXT), false, true, &AbsoluteClippingRect);
        }
    }
    IGUIElement::draw();
}

void CGUICheckBox::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
    IGUIElement::serializeAttributes(out, options);
    out->addBool("Checked", Checked);
}

void CGUICheckBox::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
    Checked = in->getAttributeAsBool("Checked");
    IGUIElement::deserializeAttributes(in, options);
}

} // namespace gui
} // namespace vdr
