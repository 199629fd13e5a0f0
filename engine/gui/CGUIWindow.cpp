/*
 * Runs a movable window with a title bar and three buttons made in the constructor, of which only
 * the close button starts visible. Events drive a small state machine: a left press starts a drag,
 * moves shift the window by the pointer's steps, and a release or a loss of focus ends it. A click
 * on the close button is first offered to the parent, which decides whether the window goes. The
 * window holds its own references to the buttons from construction to destruction.
 */
#include "CGUIWindow.h"

#include "GUIWidgetHelpers.h"
#include "IGUIButton.h"
#include "IGUIEnvironment.h"
#include "IGUIFont.h"
#include "IGUISkin.h"
#include "IGUISpriteBank.h"

namespace vdr
{
namespace gui
{

namespace
{
const s32 DEFAULT_BUTTON_WIDTH = 15;
} // namespace

CGUIWindow::CGUIWindow(IGUIEnvironment* environment, IGUIElement* parent, s32 id, const core::rect<s32>& rectangle)
    : IGUIWindow(environment, parent, id, rectangle), DragStart(0, 0), Dragging(false), CloseButton(nullptr),
      MinimizeButton(nullptr), MaximizeButton(nullptr)
{
    IGUISkin* skin = Environment->getSkin();
    const s32 b = skin ? skin->getSize(EGDS_WINDOW_BUTTON_WIDTH) : DEFAULT_BUTTON_WIDTH;
    IGUISpriteBank* bank = skin ? skin->getSpriteBank() : nullptr;
    const video::SColor color = skin ? skin->getColor(EGDC_WINDOW_SYMBOL) : video::SColor(255, 255, 255, 255);

    struct TitleButton
    {
        IGUIButton** button;
        s32 x;
        EGUI_DEFAULT_TEXT tip;
        const wchar_t* fallbackTip;
        EGUI_DEFAULT_ICON icon;
    };
    // Places the buttons from the right edge inwards, 4 from the border and 2 apart. For a window
    // 200 wide and buttons 15 wide, close starts at 181, restore at 164 and minimise at 147.
    const s32 x = RelativeRect.getWidth() - b - 4;
    const TitleButton titleButtons[3] = {
        {&CloseButton, x, EGDT_WINDOW_BUTTON_CLOSE, L"Close", EGDI_WINDOW_CLOSE},
        {&MaximizeButton, x - (b + 2), EGDT_WINDOW_BUTTON_RESTORE, L"Restore", EGDI_WINDOW_RESTORE},
        {&MinimizeButton, x - 2 * (b + 2), EGDT_WINDOW_BUTTON_MINIMIZE, L"Minimize", EGDI_WINDOW_MINIMIZE},
    };
    for (const TitleButton& part : titleButtons) {
        IGUIButton* button = Environment->addButton(core::rect<s32>(part.x, 3, part.x + b, b + 3), this, -1, L"",
                                                    skin ? skin->getDefaultText(part.tip) : part.fallbackTip);
        // The hidden buttons are still created and referenced, so their getters return real
        // buttons that can be shown later.
        if (part.button != &CloseButton)
            button->setVisible(false);
        button->setSubElement(true);
        button->setTabStop(false);
        // Left and right edges both follow the window's right side, so a resize shifts the button
        // without stretching it; top and bottom stay tied to the title bar.
        button->setAlignment(EGUIA_LOWERRIGHT, EGUIA_LOWERRIGHT, EGUIA_UPPERLEFT, EGUIA_UPPERLEFT);
        // A bank can only come from a skin, so a non-null bank also proves that skin may be used
        // here.
        if (bank) {
            button->setSpriteBank(bank);
            const s32 icon = static_cast<s32>(skin->getIcon(part.icon));
            button->setSprite(EGBS_BUTTON_UP, icon, color);
            button->setSprite(EGBS_BUTTON_DOWN, icon, color);
        }
        // The window's own reference, matched by the drop in the destructor, keeps the stored
        // pointer valid even if the button leaves the child list.
        button->grab();
        *part.button = button;
    }

    setTabStop(true);
    setTabGroup(true);
    setTabOrder(-1);
}

CGUIWindow::~CGUIWindow()
{
    dropReferences(MinimizeButton, MaximizeButton, CloseButton);
}

IGUIButton* CGUIWindow::getCloseButton() const
{
    return CloseButton;
}

IGUIButton* CGUIWindow::getMinimizeButton() const
{
    return MinimizeButton;
}

IGUIButton* CGUIWindow::getMaximizeButton() const
{
    return MaximizeButton;
}

bool CGUIWindow::OnEvent(const SEvent& event)
{
    // A disabled window neither drags, closes nor comes to the front; the base class gets the
    // event untouched.
    if (!isEnabled())
        return IGUIElement::OnEvent(event);

    switch (event.EventType) {
    case EET_GUI_EVENT:
        // Without this, a window that loses the focus before the button is released would go on
        // following the pointer.
        if (event.GUIEvent.EventType == EGET_ELEMENT_FOCUS_LOST) {
            Dragging = false;
        } else if (event.GUIEvent.EventType == EGET_ELEMENT_FOCUSED) {
            if (!Parent)
                return false;
            if (isWithin(this, event.GUIEvent.Caller))
                Parent->bringToFront(this);
        } else if (event.GUIEvent.EventType == EGET_BUTTON_CLICKED && event.GUIEvent.Caller == CloseButton) {
            // The parent may absorb the notice to keep the window. Removing
            // may release the window's last reference: nothing of it is
            // touched afterwards.
            if (!Parent || !sendGUIEvent(Parent, this, EGET_ELEMENT_CLOSED))
                remove();
            // Returns at once, since falling through to the base call below could use a window
            // that is already gone.
            return true;
        }
        break;
    case EET_MOUSE_INPUT_EVENT: {
        const core::position2d<s32> p(event.MouseInput.X, event.MouseInput.Y);
        switch (event.MouseInput.Event) {
        case EMIE_LMOUSE_PRESSED_DOWN:
            // Kept in the same coordinates as the mouse events, so only differences between two
            // positions are ever applied.
            DragStart = p;
            Dragging = true;
            if (Parent)
                Parent->bringToFront(this);
            return true;
        case EMIE_LMOUSE_LEFT_UP:
            Dragging = false;
            return true;
        case EMIE_MOUSE_MOVED:
            // Plain hovering is not used up and goes on to the base class.
            if (!Dragging)
                break;
            if (Parent) {
                // The parent's edges count as outside.
                const core::rect<s32>& r = Parent->getAbsolutePosition();
                // A move outside is used up but leaves DragStart alone, so the window catches up
                // when the pointer returns. With the last followed x at 600 and a parent ending at
                // 640, a move to 650 is ignored and a later one to 620 shifts the window by 20.
                if (!(p.X > r.UpperLeftCorner.X && p.Y > r.UpperLeftCorner.Y && p.X < r.LowerRightCorner.X &&
                      p.Y < r.LowerRightCorner.Y))
                    return true;
            }
            move(core::position2d<s32>(p.X - DragStart.X, p.Y - DragStart.Y));
            // Each step counts from the last one: without this update, the distance since the
            // press would be added again on every move.
            DragStart = p;
            return true;
        default:
            break;
        }
        break;
    }
    default:
        break;
    }
    return IGUIElement::OnEvent(event);
}

void CGUIWindow::updateAbsolutePosition()
{
    IGUIElement::updateAbsolutePosition();
}

void CGUIWindow::draw()
{
    if (!isVisible())
        return;
    if (IGUISkin* skin = Environment->getSkin()) {
        core::rect<s32> title = skin->draw3DWindowBackground(this, true, skin->getColor(EGDC_ACTIVE_BORDER),
                                                             AbsoluteRect, &AbsoluteClippingRect);
        if (Text.size()) {
            title.UpperLeftCorner.X += skin->getSize(EGDS_TEXT_DISTANCE_X);
            title.UpperLeftCorner.Y += skin->getSize(EGDS_TEXT_DISTANCE_Y);
            // Keeps a long title clear of the close button; with a button 15 wide, the text area
            // ends 20 before the bar's right edge.
            title.LowerRightCorner.X -= skin->getSize(EGDS_WINDOW_BUTTON_WIDTH) + 5;
            if (IGUIFont* font = skin->getFont(EGDF_WINDOW))
                font->draw(Text.c_str(), title, skin->getColor(EGDC_ACTIVE_CAPTION), false, true,
                           &AbsoluteClippingRect);
        }
    }
    // Comes after the frame so that the children appear on top of it, and runs even without a
    // skin.
    IGUIElement::draw();
}

} // namespace gui
} // namespace vdr
