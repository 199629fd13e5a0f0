/*
 * Builds a bar across the top of its parent, below full-width bars already there, and lays buttons
 * out on it from left to right. The constructor picks the vertical place and the height once,
 * while the width is taken from the parent again at each position update. A running right edge is
 * the only layout state, so buttons appear in the order they are added. Left presses on the bar
 * stop there, and other events go on to the parent.
 */
#include "CGUIToolBar.h"

#include "CGUIButton.h"
#include "IGUIEnvironment.h"
#include "IGUISkin.h"
#include "ITexture.h"

namespace vdr
{
namespace gui
{

CGUIToolBar::CGUIToolBar(IGUIEnvironment* environment, IGUIElement* parent, s32 id, const core::rect<s32>& rectangle)
    : IGUIToolBar(environment, parent, id, rectangle), ButtonEdge(5)
{
    s32 width = 100;
    s32 y = 0;
    if (Parent) {
        width = Parent->getAbsolutePosition().getWidth();
        // Step below the bars already at the parent's top edge.
        for (IGUIElement* e : Parent->getChildren()) {
            // Only a child that starts at x 0 and ends at the parent's width counts as a bar. With
            // such children at 0 to 30 and then 30 to 60, y goes from 0 to 30 to 60.
            const core::rect<s32>& r = e->getAbsolutePosition();
            if (r.UpperLeftCorner.X == 0 && r.UpperLeftCorner.Y <= y && r.LowerRightCorner.X == width)
                y = r.LowerRightCorner.Y;
        }
    }
    IGUISkin* skin = Environment ? Environment->getSkin() : nullptr;
    // Without a skin the bar takes the default menu height.
    const s32 height = skin ? skin->getSize(EGDS_MENU_HEIGHT) : 30;
    // Replaces the rectangle given by the caller, which therefore has no lasting effect on the
    // bar's place or size.
    setRelativePosition(core::rect<s32>(0, y, width, y + height));
}

bool CGUIToolBar::OnEvent(const SEvent& event)
{
    // Using up the press keeps it from reaching the parent through the bar's empty areas.
    if (isEnabled() && event.EventType == EET_MOUSE_INPUT_EVENT && event.MouseInput.Event == EMIE_LMOUSE_PRESSED_DOWN &&
        AbsoluteClippingRect.isPointInside(core::position2d<s32>(event.MouseInput.X, event.MouseInput.Y)))
        return true;
    return Parent ? Parent->OnEvent(event) : false;
}

void CGUIToolBar::updateAbsolutePosition()
{
    if (Parent) {
        // Set before the base call so that the absolute rectangle is worked out from the new
        // width; top and bottom are left alone.
        DesiredRect.UpperLeftCorner.X = 0;
        DesiredRect.LowerRightCorner.X = Parent->getAbsolutePosition().getWidth();
    }
    IGUIElement::updateAbsolutePosition();
}

void CGUIToolBar::draw()
{
    if (!isVisible())
        return;
    IGUISkin* skin = Environment ? Environment->getSkin() : nullptr;
    if (!skin)
        return;
    skin->draw3DToolBar(this, AbsoluteRect, &AbsoluteClippingRect);
    IGUIElement::draw();
}

IGUIButton* CGUIToolBar::addButton(s32 id, const wchar_t* text, const wchar_t* tooltiptext, video::ITexture* img,
                                   video::ITexture* pressedimg, bool isPushButton, bool useAlphaChannel)
{
    // Leaves a gap of 3 before each button. The edge starts at 5, so the first button sits at x 8;
    // with an image 16 wide it ends at 32, and the next one starts at 35.
    ButtonEdge += 3;
    const s32 x = ButtonEdge;
    // Without an image the lower-right corner stays at the origin.
    core::rect<s32> r(x, 2, 0, 0);
    if (img) {
        const core::dimension2d<s32>& size = img->getOriginalSize();
        // The button is 8 wider and, as its top is at 2, 6 taller than the image: 16 by 16 gives
        // 24 by 22.
        r = core::rect<s32>(x, 2, x + size.Width + 8, size.Height + 8);
    }
    ButtonEdge = x + r.getWidth();

    CGUIButton* button = new (EMH_DEFAULT) CGUIButton(Environment, this, id, r);
    // Gives up the creation reference; the bar, as the parent, keeps the button alive. The
    // returned pointer is borrowed, so a caller who wants to keep it must grab it.
    button->drop();
    if (text)
        button->setText(text);
    if (tooltiptext)
        button->setToolTipText(tooltiptext);
    if (img)
        button->setImage(img);
    if (pressedimg)
        button->setPressedImage(pressedimg);
    if (isPushButton)
        button->setIsPushButton(true);
    if (useAlphaChannel)
        button->setUseAlphaChannel(true);
    return button;
}

} // namespace gui
} // namespace vdr
