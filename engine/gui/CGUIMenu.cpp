/*
 * Lays out the items of a context menu side by side as a bar across the top of its parent, with
 * the sub-menus hanging below. recalculateSize() fills in the offset and size of each item, and
 * the rectangle methods turn these into screen areas for drawing. Opening, closing and
 * highlighting come from the base class; this class decides from focus and pointer events when
 * they happen.
 */
#include "CGUIMenu.h"

#include "GUIWidgetHelpers.h"
#include "IGUIEnvironment.h"
#include "IGUIFont.h"
#include "IGUISkin.h"

namespace vdr
{
namespace gui
{

CGUIMenu::CGUIMenu(IGUIEnvironment* environment, IGUIElement* parent, s32 id, const core::rect<s32>& rectangle)
    : CGUIContextMenu(environment, parent, id, rectangle, false, true)
{
    Type = EGUIET_MENU;
    setNotClipped(false);
    // Overrides in this class are out of reach while the base constructor runs, so the bar layout
    // is done here.
    recalculateSize();
}

void CGUIMenu::updateAbsolutePosition()
{
    // Stretches the bar to the parent's current width. It has to come before the base call, which
    // works from the wanted rectangle.
    if (Parent)
        DesiredRect.LowerRightCorner.X = Parent->getAbsolutePosition().getWidth();
    IGUIElement::updateAbsolutePosition();
}

void CGUIMenu::recalculateSize()
{
    IGUISkin* skin = Environment ? Environment->getSkin() : nullptr;
    if (!skin)
        return;
    IGUIFont* font = skin->getFont(EGDF_MENU);
    // Without a font the texts cannot be measured: the bar takes its height from the skin and the
    // items keep their earlier sizes.
    if (!font) {
        if (Parent)
            RelativeRect = core::rect<s32>(0, 0, Parent->getAbsolutePosition().LowerRightCorner.X,
                                           skin->getSize(EGDS_MENU_HEIGHT));
        return;
    }

    const s32 height = font->getDimension(L"A").Height + 5;
    s32 x = 0;
    for (u32 i = 0; i < Items.size(); ++i) {
        SItem& item = Items[i];
        if (item.IsSeparator) {
            // A separator takes no width in a bar but still keeps its index.
            item.Size = core::dimension2d<s32>(0, height);
        } else {
            item.Size = font->getDimension(item.Text.c_str());
            // Each text gets 20 pixels of room. Texts of 30 and 28 pixels give widths of 50 and
            // 48, at offsets 0 and 50.
            item.Size.Width += 20;
        }
        item.Offset = x;
        x += item.Size.Width;
    }

    const s32 width = Parent ? Parent->getAbsolutePosition().getWidth() : x;
    setRelativePosition(core::rect<s32>(0, 0, width, height));

    // A sub-menu hangs below its item at its own size; its width is kept,
    // not narrowed on every layout.
    for (u32 i = 0; i < Items.size(); ++i) {
        CGUIContextMenu* sub = Items[i].SubMenu;
        if (!sub)
            continue;
        const s32 w = sub->getAbsolutePosition().getWidth();
        const s32 h = sub->getAbsolutePosition().getHeight();
        // A sub-menu of 120 by 80 under an item at offset 50, with a bar 17 high, gets the
        // rectangle 50, 17 to 170, 97.
        sub->setRelativePosition(core::rect<s32>(Items[i].Offset, height, Items[i].Offset + w, height + h));
    }
}

// The item's slice at the full height of the bar: with the bar at x 10, offset 50 and width 48 it
// runs from 60 to 108.
core::rect<s32> CGUIMenu::getHRect(const SItem& i, const core::rect<s32>& absolute) const
{
    core::rect<s32> r = absolute;
    r.UpperLeftCorner.X += i.Offset;
    r.LowerRightCorner.X = r.UpperLeftCorner.X + i.Size.Width;
    return r;
}

core::rect<s32> CGUIMenu::getRect(const SItem& i, const core::rect<s32>& absolute) const
{
    return getHRect(i, absolute);
}

void CGUIMenu::draw()
{
    if (!isVisible())
        return;
    IGUISkin* skin = Environment ? Environment->getSkin() : nullptr;
    if (!skin)
        return;
    IGUIFont* font = skin->getFont(EGDF_MENU);
    refreshFont(font);

    skin->draw3DToolBar(this, AbsoluteRect, &AbsoluteClippingRect);

    for (u32 i = 0; i < Items.size(); ++i) {
        const SItem& item = Items[i];
        if (item.IsSeparator)
            continue;
        const core::rect<s32> r = getRect(item, AbsoluteRect);
        // A disabled item is never drawn sunken, even when it is the highlighted one.
        const bool lit = static_cast<s32>(i) == Highlighted && item.Enabled;
        if (lit)
            skin->draw3DSunkenPane(this, skin->getColor(EGDC_3D_DARK_SHADOW), true, true, r, &AbsoluteClippingRect);
        const video::SColor color = itemTextColor(skin, i);
        if (font)
            font->draw(item.Text.c_str(), r, color, true, true, &AbsoluteClippingRect);
    }

    IGUIElement::draw();
}

bool CGUIMenu::OnEvent(const SEvent& event)
{
    if (!isEnabled())
        return Parent ? Parent->OnEvent(event) : false;

    switch (event.EventType) {
    case EET_GUI_EVENT:
        if (event.GUIEvent.Caller != this)
            break;
        if (event.GUIEvent.EventType == EGET_ELEMENT_FOCUS_LOST) {
            // Focus that moves to an element inside the menu, such as an open sub-menu, must not
            // close it.
            if (!isWithin(this, event.GUIEvent.Element)) {
                closeAllSubMenus();
                Highlighted = -1;
            }
        } else if (event.GUIEvent.EventType == EGET_ELEMENT_FOCUSED && Parent) {
            Parent->bringToFront(this);
        }
        break;
    case EET_MOUSE_INPUT_EVENT: {
        const core::position2d<s32> p(event.MouseInput.X, event.MouseInput.Y);
        if (event.MouseInput.Event == EMIE_LMOUSE_PRESSED_DOWN) {
            // A choice reported below may lead the receiver to remove the bar.
            grab();
            if (Environment && !Environment->hasFocus(this))
                Environment->setFocus(this);
            if (Parent)
                Parent->bringToFront(this);
            // Read before highlight(), which may open a sub-menu itself. A press on the bar thus
            // opens a menu when none was open and closes the open one otherwise.
            bool shouldClose = hasOpenSubMenu();
            if (!AbsoluteClippingRect.isPointInside(p)) {
                const u32 t = sendClick(p);
                if ((t == 0 || t == 1) && Environment && Environment->hasFocus(this))
                    Environment->removeFocus(this);
                shouldClose = false;
            }
            highlight(p, true);
            if (shouldClose)
                closeAllSubMenus();
            // Matches the grab() above and must stay the last use of this object, which may be
            // gone afterwards. A return added in between would leak the reference.
            drop();
            return true;
        }
        if (event.MouseInput.Event == EMIE_MOUSE_MOVED) {
            // Moving along the bar switches between sub-menus only once one is open; before that
            // it just moves the highlight.
            if (Environment && Environment->hasFocus(this))
                highlight(p, hasOpenSubMenu());
            return true;
        }
        break;
    }
    default:
        break;
    }
    return Parent ? Parent->OnEvent(event) : false;
}

} // namespace gui
} // namespace vdr
