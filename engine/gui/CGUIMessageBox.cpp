#include "CGUIMessageBox.h"

#include "GUIWidgetHelpers.h"
#include "IAttributes.h"
#include "IGUIButton.h"
#include "IGUIEnvironment.h"
#include "IGUISkin.h"
#include "IGUIStaticText.h"

#include <cmath>

namespace vdr
{
namespace gui
{

CGUIMessageBox::CGUIMessageBox(IGUIEnvironment* environment, const wchar_t* caption, const wchar_t* text, s32 flag,
                               IGUIElement* parent, s32 id, const core::rect<s32>& rectangle)
    : CGUIWindow(environment, parent, id, rectangle), OkayButton(nullptr), CancelButton(nullptr), YesButton(nullptr),
      NoButton(nullptr), StaticText(nullptr), Flags(flag), MessageText(text ? text : L""), Pressed(false)
{
    Type = EGUIET_MESSAGE_BOX;
    Environment->setFocus(nullptr);
    // The box shows only the close button; the window keeps its references
    // on the other two.
    if (MaximizeButton)
        MaximizeButton->remove();
    if (MinimizeButton)
        MinimizeButton->remove();
    if (caption)
        setText(caption);
    Environment->setFocus(this);
    refreshControls();
}

CGUIMessageBox::~CGUIMessageBox()
{
    dropReferences(StaticText, OkayButton, CancelButton, YesButton, NoButton);
}

void CGUIMessageBox::refreshControls()
{
    IGUISkin* skin = Environment->getSkin();
    if (!skin)
        return;
    const s32 bh = skin->getSize(EGDS_BUTTON_HEIGHT);
    const s32 bw = skin->getSize(EGDS_BUTTON_WIDTH);
    const s32 th = skin->getSize(EGDS_WINDOW_BUTTON_WIDTH) + 2;
    const s32 d = skin->getSize(EGDS_WINDOW_BUTTON_WIDTH);

    core::rect<s32> text(bw / 2, bh / 2 + th, 0, 0);
    text.LowerRightCorner.X = text.UpperLeftCorner.X + AbsoluteClippingRect.getWidth() - bw;
    text.LowerRightCorner.Y = text.UpperLeftCorner.Y + AbsoluteClippingRect.getHeight() - 3 * bh;
    if (!StaticText) {
        StaticText = Environment->addStaticText(MessageText.c_str(), text, false, false, this, -1, false);
        StaticText->setWordWrap(true);
        StaticText->setSubElement(true);
        StaticText->grab();
    } else {
        StaticText->setRelativePosition(text);
        StaticText->setText(MessageText.c_str());
    }
    const s32 h = StaticText->getTextHeight();
    text.LowerRightCorner.Y = text.UpperLeftCorner.Y + h;
    StaticText->setRelativePosition(text);

    const s32 boxHeight = h + static_cast<s32>(std::floor(2.5f * static_cast<f32>(bh))) + th;
    const s32 parentHeight = Parent ? Parent->getAbsolutePosition().getHeight() : 0;
    core::rect<s32> box = RelativeRect;
    box.UpperLeftCorner.Y = (parentHeight - boxHeight) / 2;
    box.LowerRightCorner.Y = box.UpperLeftCorner.Y + boxHeight;
    setRelativePosition(box);

    s32 count = 0;
    for (s32 bit = EMBF_OK; bit <= EMBF_NO; bit <<= 1)
        count += (Flags & bit) ? 1 : 0;
    core::rect<s32> button;
    button.UpperLeftCorner.Y = bh / 2 + th + bh / 2 + h;
    button.LowerRightCorner.Y = button.UpperLeftCorner.Y + bh;
    button.UpperLeftCorner.X = (AbsoluteClippingRect.getWidth() - (bw + d) * count) / 2;
    button.LowerRightCorner.X = button.UpperLeftCorner.X + bw;

    struct Slot
    {
        IGUIButton** button;
        s32 flag;
        EGUI_DEFAULT_TEXT text;
    };
    const Slot slots[4] = {{&OkayButton, EMBF_OK, EGDT_MESSAGE_BOX_OKAY},
                           {&CancelButton, EMBF_CANCEL, EGDT_MESSAGE_BOX_CANCEL},
                           {&YesButton, EMBF_YES, EGDT_MESSAGE_BOX_YES},
                           {&NoButton, EMBF_NO, EGDT_MESSAGE_BOX_NO}};
    IGUIButton* focusMe = nullptr;
    for (const Slot& slot : slots) {
        IGUIButton*& b = *slot.button;
        if (Flags & slot.flag) {
            if (!b) {
                b = Environment->addButton(button, this);
                b->setSubElement(true);
                b->grab();
            } else {
                b->setRelativePosition(button);
            }
            b->setText(skin->getDefaultText(slot.text));
            button.UpperLeftCorner.X += bw + d;
            button.LowerRightCorner.X += bw + d;
            if (!focusMe)
                focusMe = b;
        } else if (b) {
            b->remove();
            b->drop();
            b = nullptr;
        }
    }
    if (Environment->hasFocus(this) && focusMe)
        Environment->setFocus(focusMe);
}

bool CGUIMessageBox::answer(EGUI_EVENT_TYPE code)
{
    // The parent's handler may drop the box; it lives until it has left.
    grab();
    sendGUIEvent(Parent, this, code);
    remove();
    drop();
    return true;
}

void CGUIMessageBox::arm(IGUIButton* button)
{
    button->setPressed(true);
    Pressed = true;
}

bool CGUIMessageBox::OnEvent(const SEvent& event)
{
    if (!isEnabled())
        return CGUIWindow::OnEvent(event);

    if (event.EventType == EET_GUI_EVENT && event.GUIEvent.EventType == EGET_BUTTON_CLICKED) {
        const IGUIElement* caller = event.GUIEvent.Caller;
        if (caller && caller == OkayButton)
            return answer(EGET_MESSAGEBOX_OK);
        if (caller && (caller == CancelButton || caller == CloseButton))
            return answer(EGET_MESSAGEBOX_CANCEL);
        if (caller && caller == YesButton)
            return answer(EGET_MESSAGEBOX_YES);
        if (caller && caller == NoButton)
            return answer(EGET_MESSAGEBOX_NO);
    } else if (event.EventType == EET_KEY_INPUT_EVENT) {
        const s32 key = event.KeyInput.Key;
        if (event.KeyInput.PressedDown) {
            if (key == GUI_KEY_RETURN && OkayButton) {
                arm(OkayButton);
            } else if (key == GUI_KEY_Y && YesButton) {
                arm(YesButton);
            } else if (key == GUI_KEY_N && NoButton) {
                arm(NoButton);
            } else if (key == GUI_KEY_ESCAPE) {
                if (Pressed) {
                    for (IGUIButton* b : {OkayButton, YesButton, NoButton})
                        if (b)
                            b->setPressed(false);
                    Pressed = false;
                } else if (CancelButton) {
                    arm(CancelButton);
                } else if (CloseButton && CloseButton->isVisible()) {
                    arm(CloseButton);
                }
            }
        } else if (Pressed) {
            // The released key decides the answer, whichever key armed the box.
            if (key == GUI_KEY_RETURN && OkayButton)
                return answer(EGET_MESSAGEBOX_OK);
            if (key == GUI_KEY_ESCAPE && (CancelButton || CloseButton))
                return answer(EGET_MESSAGEBOX_CANCEL);
            if (key == GUI_KEY_Y && YesButton)
                return answer(EGET_MESSAGEBOX_YES);
            if (key == GUI_KEY_N && NoButton)
                return answer(EGET_MESSAGEBOX_NO);
        }
    }
    return CGUIWindow::OnEvent(event);
}

void CGUIMessageBox::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
    CGUIWindow::serializeAttributes(out, options);
    out->addBool("OkayButton", (Flags & EMBF_OK) != 0);
    out->addBool("CancelButton", (Flags & EMBF_CANCEL) != 0);
    out->addBool("YesButton", (Flags & EMBF_YES) != 0);
    out->addBool("NoButton", (Flags & EMBF_NO) != 0);
    out->addString("MessageText", MessageText.c_str());
}

void CGUIMessageBox::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
    Flags = 0;
    Flags |= in->getAttributeAsBool("OkayButton") ? EMBF_OK : 0;
    Flags |= in->getAttributeAsBool("CancelButton") ? EMBF_CANCEL : 0;
    Flags |= in->getAttributeAsBool("YesButton") ? EMBF_YES : 0;
    Flags |= in->getAttributeAsBool("NoButton") ? EMBF_NO : 0;
    MessageText = in->getAttributeAsStringW("MessageText");
    CGUIWindow::deserializeAttributes(in, options);
    refreshControls();
}

} // namespace gui
} // namespace vdr
