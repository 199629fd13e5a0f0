#include "CGUIModalScreen.h"

#include "GUIWidgetHelpers.h"
#include "IGUIEnvironment.h"
#include "IGUISkin.h"
#include "os.h"

namespace vdr
{
namespace gui
{

namespace
{
//! The frame blinks for this long after a click beside the children...
const u32 BLINK_MS = 300;
//! ...shown in every other interval of this length.
const u32 BLINK_INTERVAL_MS = 70;

core::rect<s32> coverOf(const IGUIElement* parent)
{
    if (!parent)
        return core::rect<s32>(0, 0, 0, 0);
    const core::rect<s32>& r = parent->getAbsolutePosition();
    return core::rect<s32>(0, 0, r.getWidth(), r.getHeight());
}
} // namespace

CGUIModalScreen::CGUIModalScreen(IGUIEnvironment* environment, IGUIElement* parent, s32 id)
    : IGUIElement(EGUIET_MODAL_SCREEN, environment, parent, id, coverOf(parent)), BlinkStart(0)
{
    setTabGroup(true);
    setAlignment(EGUIA_UPPERLEFT, EGUIA_LOWERRIGHT, EGUIA_UPPERLEFT, EGUIA_LOWERRIGHT);
}

bool CGUIModalScreen::OnEvent(const SEvent& event)
{
    switch (event.EventType) {
    case EET_GUI_EVENT:
        switch (event.GUIEvent.EventType) {
        case EGET_ELEMENT_FOCUS_LOST:
            if (event.GUIEvent.Element && isWithin(this, event.GUIEvent.Element))
                return IGUIElement::OnEvent(event);
            // Refused: the focus stays inside.
            BlinkStart = os::Timer::getTime();
            return true;
        case EGET_ELEMENT_FOCUSED:
            if (!event.GUIEvent.Caller || !isWithin(this, event.GUIEvent.Caller))
                Environment->setFocus(this);
            return false;
        case EGET_ELEMENT_CLOSED:
            return IGUIElement::OnEvent(event);
        default:
            break;
        }
        break;
    case EET_MOUSE_INPUT_EVENT:
        if (event.MouseInput.Event == EMIE_LMOUSE_PRESSED_DOWN)
            BlinkStart = os::Timer::getTime();
        break;
    default:
        break;
    }
    IGUIElement::OnEvent(event);
    return true;
}

void CGUIModalScreen::updateAbsolutePosition()
{
    if (Parent) {
        // Always exactly over the parent: no alignment step to apply.
        DesiredRect = coverOf(Parent);
        LastParentRect = Parent->getAbsolutePosition();
    }
    IGUIElement::updateAbsolutePosition();
}

void CGUIModalScreen::addChild(IGUIElement* child)
{
    IGUIElement::addChild(child);
    Environment->setFocus(child);
}

void CGUIModalScreen::removeChild(IGUIElement* child)
{
    IGUIElement::removeChild(child);
    // Removing may release the screen's last reference: nothing of it is
    // touched afterwards.
    if (Children.empty())
        remove();
}

void CGUIModalScreen::draw()
{
    IGUISkin* skin = Environment->getSkin();
    if (!skin)
        return;
    const u32 now = os::Timer::getTime();
    if (now - BlinkStart < BLINK_MS && (now / BLINK_INTERVAL_MS) % 2 == 1) {
        for (IGUIElement* child : Children) {
            if (!child->isVisible())
                continue;
            core::rect<s32> r = child->getAbsolutePosition();
            r.UpperLeftCorner.X -= 1;
            r.UpperLeftCorner.Y -= 1;
            r.LowerRightCorner.X += 1;
            r.LowerRightCorner.Y += 1;
            skin->draw2DRectangle(this, skin->getColor(EGDC_3D_HIGHLIGHT), r, &AbsoluteClippingRect);
        }
    }
    IGUIElement::draw();
}

void CGUIModalScreen::serializeAttributes(io::IAttributes*, io::SAttributeReadWriteOptions*) const {}

void CGUIModalScreen::deserializeAttributes(io::IAttributes*, io::SAttributeReadWriteOptions*) {}

} // namespace gui
} // namespace vdr
