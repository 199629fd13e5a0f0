/*
 * Supplies dialogs with their common pieces as free functions plus one small drag state. A dialog
 * asks for its centred rectangle, adds its buttons, draws its frame, and finally sends its answer
 * and leaves the parent. The button functions return pointers with an extra reference, which the
 * dialog has to drop. Each function copes without a skin, using fallback sizes and texts or
 * drawing nothing.
 */
#include "GUIDialogParts.h"

#include "GUIWidgetHelpers.h"
#include "IGUIButton.h"
#include "IGUIEnvironment.h"
#include "IGUIFont.h"
#include "IGUISkin.h"

namespace vdr
{
namespace gui
{

namespace
{
constexpr s32 BUTTON_WIDTH_WITHOUT_SKIN = 15;
} // namespace

core::rect<s32> centredDialogRect(const IGUIElement* parent, s32 w, s32 h)
{
    s32 x = 0;
    s32 y = 0;
    if (parent) {
        const core::rect<s32>& p = parent->getAbsolutePosition();
        // A 300 by 200 dialog in a 640 by 480 parent lands at (170, 140). One larger than the
        // parent gets a negative position and sticks out on both sides: 300 in 200 gives x -50.
        x = (p.getWidth() - w) / 2;
        y = (p.getHeight() - h) / 2;
    }
    return core::rect<s32>(x, y, x + w, y + h);
}

IGUIButton* addDialogCloseButton(IGUIEnvironment* env, IGUIElement* dialog, s32 width)
{
    IGUISkin* skin = env->getSkin();
    const s32 bw = skin ? skin->getSize(EGDS_WINDOW_BUTTON_WIDTH) : BUTTON_WIDTH_WITHOUT_SKIN;
    // Leaves 4 free at the right: a width of 300 and a button of 15 give 281 to 296.
    IGUIButton* button = env->addButton(core::rect<s32>(width - bw - 4, 3, width - 4, bw + 3), dialog, -1, L"",
                                        skin ? skin->getDefaultText(EGDT_WINDOW_BUTTON_CLOSE) : L"Close");
    // This reference belongs to the caller, who must drop the button when done with it.
    button->grab();
    button->setSubElement(true);
    button->setTabStop(false);
    button->setAlignment(EGUIA_LOWERRIGHT, EGUIA_LOWERRIGHT, EGUIA_UPPERLEFT, EGUIA_UPPERLEFT);
    if (IGUISpriteBank* bank = skin ? skin->getSpriteBank() : nullptr) {
        const video::SColor symbol = skin->getColor(EGDC_WINDOW_SYMBOL);
        button->setSpriteBank(bank);
        button->setSprite(EGBS_BUTTON_UP, skin->getIcon(EGDI_WINDOW_CLOSE), symbol);
        button->setSprite(EGBS_BUTTON_DOWN, skin->getIcon(EGDI_WINDOW_CLOSE), symbol);
    }
    return button;
}

IGUIButton* addDialogButton(IGUIEnvironment* env, IGUIElement* dialog, const core::rect<s32>& r, EGUI_DEFAULT_TEXT text,
                            const wchar_t* fallback)
{
    IGUISkin* skin = env->getSkin();
    IGUIButton* button = env->addButton(r, dialog, -1, skin ? skin->getDefaultText(text) : fallback);
    button->grab();
    button->setSubElement(true);
    // Only the horizontal place follows the dialog's size; when the height changes, the button
    // keeps its distance from the top.
    button->setAlignment(EGUIA_LOWERRIGHT, EGUIA_LOWERRIGHT, EGUIA_UPPERLEFT, EGUIA_UPPERLEFT);
    return button;
}

void drawDialogFrame(IGUIEnvironment* env, IGUIElement* dialog, const wchar_t* title, const core::rect<s32>& absolute,
                     const core::rect<s32>& clip)
{
    IGUISkin* skin = env->getSkin();
    if (!skin)
        return;
    core::rect<s32> bar =
        skin->draw3DWindowBackground(dialog, true, skin->getColor(EGDC_ACTIVE_BORDER), absolute, &clip);
    // The frame is already drawn by now, so a null or empty title only leaves the bar blank.
    if (!title || !*title)
        return;
    bar.UpperLeftCorner.X += 2;
    bar.LowerRightCorner.X -= skin->getSize(EGDS_WINDOW_BUTTON_WIDTH) + 5;
    if (IGUIFont* font = skin->getFont(EGDF_WINDOW))
        font->draw(title, bar, skin->getColor(EGDC_ACTIVE_CAPTION), false, true, &clip);
}

bool answerAndLeave(IGUIElement* dialog, EGUI_EVENT_TYPE code)
{
    // Holds the dialog through both steps below, as the parent's handler or remove() may release
    // the last other reference.
    dialog->grab();
    // Sent before the removal, while getParent() still gives the receiver. The result is ignored,
    // so the parent cannot keep the dialog open by using up the event.
    sendGUIEvent(dialog->getParent(), dialog, code);
    dialog->remove();
    dialog->drop();
    return true;
}

bool SDialogDrag::onMouse(IGUIEnvironment* env, IGUIElement* dialog, const SEvent& event, bool releaseGivesUpFocus)
{
    const s32 x = event.MouseInput.X;
    const s32 y = event.MouseInput.Y;
    switch (event.MouseInput.Event) {
    case EMIE_LMOUSE_PRESSED_DOWN:
        Start = core::position2d<s32>(x, y);
        Active = true;
        env->setFocus(dialog);
        return true;
    case EMIE_LMOUSE_LEFT_UP:
        Active = false;
        // Optional because some dialogs need to keep the focus after a drag.
        if (releaseGivesUpFocus)
            env->removeFocus(dialog);
        return true;
    case EMIE_MOUSE_MOVED: {
        if (!Active)
            return false;
        if (const IGUIElement* parent = dialog->getParent()) {
            const core::rect<s32>& p = parent->getAbsolutePosition();
            // Outside the parent or on its edge, the move is used up but Start stays, so the
            // dialog makes up the distance once the pointer is back inside.
            if (x <= p.UpperLeftCorner.X || y <= p.UpperLeftCorner.Y || x >= p.LowerRightCorner.X ||
                y >= p.LowerRightCorner.Y)
                return true;
        }
        // Moves by the step since the last followed position: from (100, 50) to (110, 45) is (10,
        // -5). Start must then advance, or the step would be applied twice.
        dialog->move(core::position2d<s32>(x - Start.X, y - Start.Y));
        Start = core::position2d<s32>(x, y);
        return true;
    }
    default:
        return false;
    }
}

} // namespace gui
} // namespace vdr
