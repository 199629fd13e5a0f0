#include "CGUIContextMenu.h"

#include "GUIWidgetHelpers.h"
#include "IAttributes.h"
#include "IGUIEnvironment.h"
#include "IGUIFont.h"
#include "IGUISkin.h"
#include "IGUISpriteBank.h"
#include "os.h"

namespace vdr
{
namespace gui
{

CGUIContextMenu::CGUIContextMenu(IGUIEnvironment* environment, IGUIElement* parent, s32 id,
                                 const core::rect<s32>& rectangle, bool getFocus, bool allowFocus)
    : IGUIContextMenu(environment, parent, id, rectangle), Highlighted(-1), Position(rectangle.UpperLeftCorner),
      HighlightTime(0), EventParent(nullptr), AcceptsFocus(allowFocus), CachedFont(nullptr)
{
    recalculateSize();
    if (getFocus && Environment)
        Environment->setFocus(this);
    setNotClipped(true);
}

CGUIContextMenu::~CGUIContextMenu()
{
    for (u32 i = 0; i < Items.size(); ++i)
        dropReferences(Items[i].SubMenu);
    dropReferences(CachedFont);
}

u32 CGUIContextMenu::getItemCount() const
{
    return Items.size();
}

u32 CGUIContextMenu::addItem(const wchar_t* text, s32 commandId, bool enabled, bool hasSubMenu, bool checked)
{
    SItem item;
    item.Text = text ? text : L"";
    item.IsSeparator = text == nullptr;
    item.Enabled = enabled;
    item.Checked = checked;
    item.Size = core::dimension2d<s32>(0, 0);
    item.Offset = 0;
    item.SubMenu = nullptr;
    item.CommandId = commandId;

    if (hasSubMenu) {
        item.SubMenu = new (EMH_DEFAULT)
            CGUIContextMenu(Environment, this, commandId, core::rect<s32>(0, 0, 100, 100), false, false);
        item.SubMenu->setNotClipped(true);
        item.SubMenu->setVisible(false);
    }
    Items.push_back(item);
    recalculateSize();
    return Items.size() - 1;
}

void CGUIContextMenu::addSeparator()
{
    addItem(nullptr, -1, true, false, false);
}

const wchar_t* CGUIContextMenu::getItemText(u32 idx) const
{
    return idx < Items.size() ? Items[idx].Text.c_str() : nullptr;
}

void CGUIContextMenu::setItemText(u32 idx, const wchar_t* text)
{
    if (idx >= Items.size())
        return;
    Items[idx].Text = text ? text : L"";
    recalculateSize();
}

bool CGUIContextMenu::isItemEnabled(u32 idx) const
{
    return idx < Items.size() && Items[idx].Enabled;
}

void CGUIContextMenu::setItemEnabled(u32 idx, bool enabled)
{
    if (idx < Items.size())
        Items[idx].Enabled = enabled;
}

void CGUIContextMenu::setItemChecked(u32 idx, bool checked)
{
    if (idx < Items.size())
        Items[idx].Checked = checked;
}

bool CGUIContextMenu::isItemChecked(u32 idx) const
{
    return idx < Items.size() && Items[idx].Checked;
}

void CGUIContextMenu::removeItem(u32 idx)
{
    if (idx >= Items.size())
        return;
    if (Items[idx].SubMenu)
        Items[idx].SubMenu->drop();
    Items.erase(idx);
    // The highlight must not name an item that is gone.
    if (Highlighted >= static_cast<s32>(Items.size()))
        Highlighted = -1;
    recalculateSize();
}

void CGUIContextMenu::removeAllItems()
{
    for (u32 i = 0; i < Items.size(); ++i)
        if (Items[i].SubMenu)
            Items[i].SubMenu->drop();
    Items.clear();
    Highlighted = -1;
    recalculateSize();
}

s32 CGUIContextMenu::getSelectedItem() const
{
    return Highlighted;
}

s32 CGUIContextMenu::getItemCommandId(u32 idx) const
{
    return idx < Items.size() ? Items[idx].CommandId : -1;
}

void CGUIContextMenu::setItemCommandId(u32 idx, s32 id)
{
    if (idx < Items.size())
        Items[idx].CommandId = id;
}

IGUIContextMenu* CGUIContextMenu::getSubMenu(u32 idx) const
{
    return idx < Items.size() ? Items[idx].SubMenu : nullptr;
}

void CGUIContextMenu::setSubMenu(u32 index, CGUIContextMenu* menu)
{
    // A menu that holds this one cannot open below it: the tree would hold
    // itself and every highlight would recurse for ever.
    if (index >= Items.size() || (menu && (menu == this || isWithin(menu, this) || menu->opensInto(this))))
        return;
    holdReference(Items[index].SubMenu, menu);
    if (menu) {
        menu->setVisible(false);
        menu->AcceptsFocus = false;
        if (Environment && Environment->getFocus() == menu)
            Environment->setFocus(this);
    }
    recalculateSize();
}

void CGUIContextMenu::recalculateSize()
{
    IGUISkin* skin = Environment ? Environment->getSkin() : nullptr;
    IGUIFont* font = skin ? skin->getFont(EGDF_MENU) : nullptr;
    if (!font)
        return;

    s32 width = 100;
    s32 height = 3;
    for (u32 i = 0; i < Items.size(); ++i) {
        SItem& item = Items[i];
        if (item.IsSeparator) {
            item.Size = core::dimension2d<s32>(100, 10);
        } else {
            item.Size = font->getDimension(item.Text.c_str());
            item.Size.Width += 40;
            if (item.Size.Width > width)
                width = item.Size.Width;
        }
        item.Offset = height;
        height += item.Size.Height;
    }
    height += 5;
    if (height < 10)
        height = 10;

    core::rect<s32> r = RelativeRect;
    r.LowerRightCorner.X = r.UpperLeftCorner.X + width;
    r.LowerRightCorner.Y = r.UpperLeftCorner.Y + height;
    setRelativePosition(r);

    for (u32 i = 0; i < Items.size(); ++i) {
        CGUIContextMenu* sub = Items[i].SubMenu;
        if (!sub)
            continue;
        const s32 w = sub->getAbsolutePosition().getWidth();
        const s32 h = sub->getAbsolutePosition().getHeight();
        sub->setRelativePosition(core::rect<s32>(width - 5, Items[i].Offset, width - 5 + w, Items[i].Offset + h));
    }
}

bool CGUIContextMenu::highlight(const core::position2d<s32>& p, bool canOpenSubMenu)
{
    s32 openItem = -1;
    for (u32 i = 0; i < Items.size(); ++i)
        if (Items[i].SubMenu && Items[i].SubMenu->isVisible()) {
            openItem = static_cast<s32>(i);
            break;
        }
    if (openItem != -1 && Items[openItem].SubMenu->highlight(p, canOpenSubMenu)) {
        Highlighted = openItem;
        HighlightTime = os::Timer::getTime();
        return true;
    }

    for (u32 i = 0; i < Items.size(); ++i) {
        if (!getHRect(Items[i], AbsoluteRect).isPointInside(p))
            continue;
        Highlighted = static_cast<s32>(i);
        HighlightTime = os::Timer::getTime();
        for (u32 j = 0; j < Items.size(); ++j) {
            CGUIContextMenu* sub = Items[j].SubMenu;
            if (!sub)
                continue;
            if (canOpenSubMenu)
                sub->setVisible(j == i);
            else if (j != i)
                sub->setVisible(false);
        }
        return true;
    }

    Highlighted = openItem;
    return false;
}

u32 CGUIContextMenu::sendClick(const core::position2d<s32>& p)
{
    for (u32 i = 0; i < Items.size(); ++i)
        if (Items[i].SubMenu && Items[i].SubMenu->isVisible()) {
            const u32 t = Items[i].SubMenu->sendClick(p);
            if (t != 0)
                return t;
            break;
        }

    if (!isPointInside(p))
        return 0;
    if (static_cast<u32>(Highlighted) >= Items.size())
        return 0;
    const SItem& item = Items[Highlighted];
    if (!item.Enabled || item.IsSeparator || item.SubMenu)
        return 2;

    sendItemSelected();
    return 1;
}

void CGUIContextMenu::sendItemSelected()
{
    sendGUIEvent(Parent ? Parent : EventParent, this, EGET_MENU_ITEM_SELECTED);
}

core::rect<s32> CGUIContextMenu::getHRect(const SItem& i, const core::rect<s32>& absolute) const
{
    core::rect<s32> r = absolute;
    r.UpperLeftCorner.Y += i.Offset;
    r.LowerRightCorner.Y = r.UpperLeftCorner.Y + i.Size.Height;
    return r;
}

core::rect<s32> CGUIContextMenu::getRect(const SItem& i, const core::rect<s32>& absolute) const
{
    core::rect<s32> r = getHRect(i, absolute);
    r.UpperLeftCorner.X += 20;
    return r;
}

bool CGUIContextMenu::opensInto(const CGUIContextMenu* menu) const
{
    for (u32 i = 0; i < Items.size(); ++i)
        if (Items[i].SubMenu && (Items[i].SubMenu == menu || Items[i].SubMenu->opensInto(menu)))
            return true;
    return false;
}

bool CGUIContextMenu::hasOpenSubMenu() const
{
    for (u32 i = 0; i < Items.size(); ++i)
        if (Items[i].SubMenu && Items[i].SubMenu->isVisible())
            return true;
    return false;
}

void CGUIContextMenu::closeAllSubMenus()
{
    for (u32 i = 0; i < Items.size(); ++i)
        if (Items[i].SubMenu)
            Items[i].SubMenu->setVisible(false);
}

void CGUIContextMenu::setEventParent(IGUIElement* parent)
{
    EventParent = parent;
    for (u32 i = 0; i < Items.size(); ++i)
        if (Items[i].SubMenu)
            Items[i].SubMenu->setEventParent(parent);
}

void CGUIContextMenu::setVisible(bool visible)
{
    Highlighted = -1;
    HighlightTime = os::Timer::getTime();
    for (u32 i = 0; i < Items.size(); ++i)
        if (Items[i].SubMenu)
            Items[i].SubMenu->setVisible(false);
    IGUIElement::setVisible(visible);
}

bool CGUIContextMenu::OnEvent(const SEvent& event)
{
    if (!isEnabled())
        return Parent ? Parent->OnEvent(event) : false;

    switch (event.EventType) {
    case EET_GUI_EVENT:
        if (event.GUIEvent.Caller != this)
            break;
        if (event.GUIEvent.EventType == EGET_ELEMENT_FOCUS_LOST) {
            if (isWithin(this, event.GUIEvent.Element) || !AcceptsFocus)
                break;
            setEventParent(Parent);
            // The environment holds the focused menu, so this survives.
            remove();
            return false;
        }
        if (event.GUIEvent.EventType == EGET_ELEMENT_FOCUSED && !AcceptsFocus)
            return true;
        break;
    case EET_MOUSE_INPUT_EVENT: {
        const core::position2d<s32> p(event.MouseInput.X, event.MouseInput.Y);
        switch (event.MouseInput.Event) {
        case EMIE_LMOUSE_PRESSED_DOWN:
            return true;
        case EMIE_LMOUSE_LEFT_UP: {
            // The choice may lead the receiver to remove this menu.
            grab();
            const u32 t = sendClick(p);
            if ((t == 0 || t == 1) && Environment && Environment->hasFocus(this))
                Environment->removeFocus(this);
            drop();
            return true;
        }
        case EMIE_MOUSE_MOVED:
            if (Environment && Environment->hasFocus(this))
                highlight(p, true);
            return true;
        default:
            break;
        }
        break;
    }
    default:
        break;
    }
    return Parent ? Parent->OnEvent(event) : false;
}

CGUIContextMenu* CGUIContextMenu::parentMenu() const
{
    if (Parent && (Parent->getType() == EGUIET_CONTEXT_MENU || Parent->getType() == EGUIET_MENU))
        return dynamic_cast<CGUIContextMenu*>(Parent);
    return nullptr;
}

video::SColor CGUIContextMenu::itemTextColor(const IGUISkin* skin, u32 index) const
{
    const SItem& item = Items[index];
    if (static_cast<s32>(index) == Highlighted && item.Enabled)
        return skin->getColor(EGDC_HIGHLIGHT_TEXT);
    return skin->getColor(item.Enabled ? EGDC_BUTTON_TEXT : EGDC_GRAY_TEXT);
}

void CGUIContextMenu::refreshFont(IGUIFont* font)
{
    if (font == CachedFont)
        return;
    holdReference(CachedFont, font);
    recalculateSize();
}

void CGUIContextMenu::draw()
{
    if (!isVisible())
        return;
    IGUISkin* skin = Environment ? Environment->getSkin() : nullptr;
    if (!skin)
        return;

    IGUIFont* font = skin->getFont(EGDF_MENU);
    refreshFont(font);
    IGUISpriteBank* sprites = skin->getSpriteBank();

    skin->draw3DMenuPane(this, AbsoluteRect, nullptr);

    const u32 now = os::Timer::getTime();
    for (u32 i = 0; i < Items.size(); ++i) {
        const SItem& item = Items[i];
        if (item.IsSeparator) {
            core::rect<s32> r(AbsoluteRect.UpperLeftCorner.X + 5, AbsoluteRect.UpperLeftCorner.Y + item.Offset + 3,
                              AbsoluteRect.LowerRightCorner.X - 5, AbsoluteRect.UpperLeftCorner.Y + item.Offset + 4);
            skin->draw2DRectangle(this, skin->getColor(EGDC_3D_SHADOW), r, nullptr);
            r.UpperLeftCorner.Y += 1;
            r.LowerRightCorner.Y += 1;
            skin->draw2DRectangle(this, skin->getColor(EGDC_3D_HIGHLIGHT), r, nullptr);
            continue;
        }

        const core::rect<s32> r = getRect(item, AbsoluteRect);
        const bool lit = static_cast<s32>(i) == Highlighted && item.Enabled;
        if (lit)
            skin->draw2DRectangle(this, skin->getColor(EGDC_HIGHLIGHT),
                                  core::rect<s32>(AbsoluteRect.UpperLeftCorner.X + 5, r.UpperLeftCorner.Y,
                                                  AbsoluteRect.LowerRightCorner.X - 5, r.LowerRightCorner.Y),
                                  nullptr);
        const video::SColor color = itemTextColor(skin, i);
        if (font)
            font->draw(item.Text.c_str(), r, color, false, true, nullptr);

        const bool animate = static_cast<s32>(i) == Highlighted;
        const u32 start = animate ? HighlightTime : 0;
        const u32 current = animate ? now : 0;
        const s32 y = (r.UpperLeftCorner.Y + r.LowerRightCorner.Y) / 2;
        if (item.SubMenu && sprites)
            sprites->draw2DSprite(skin->getIcon(EGDI_CURSOR_RIGHT),
                                  core::position2d<s32>((2 * r.LowerRightCorner.X - 15) / 2, y), nullptr, color, start,
                                  current, animate, true);
        if (item.Checked && sprites)
            sprites->draw2DSprite(skin->getIcon(EGDI_CHECK_BOX_CHECKED),
                                  core::position2d<s32>((2 * r.UpperLeftCorner.X - 15) / 2, y), nullptr, color, start,
                                  current, animate, true);
    }

    IGUIElement::draw();
}

void CGUIContextMenu::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
    IGUIElement::serializeAttributes(out, options);
    out->addPosition2d("Position", Position);

    if (const CGUIContextMenu* parent = parentMenu()) {
        u32 i = 0;
        while (i < parent->getItemCount() && parent->getSubMenu(i) != this)
            ++i;
        out->addInt("ParentItem", static_cast<s32>(i));
    }

    out->addInt("ItemCount", static_cast<s32>(Items.size()));
    for (u32 i = 0; i < Items.size(); ++i) {
        core::stringc name("IsSeparator");
        name += i;
        out->addBool(name.c_str(), Items[i].IsSeparator);
        if (Items[i].IsSeparator)
            continue;
        name = "Text";
        name += i;
        out->addString(name.c_str(), Items[i].Text.c_str());
        name = "CommandID";
        name += i;
        out->addInt(name.c_str(), Items[i].CommandId);
        name = "Enabled";
        name += i;
        out->addBool(name.c_str(), Items[i].Enabled);
        name = "Checked";
        name += i;
        out->addBool(name.c_str(), Items[i].Checked);
    }
}

void CGUIContextMenu::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
    IGUIElement::deserializeAttributes(in, options);
    Position = in->getAttributeAsPosition2d("Position");

    if (CGUIContextMenu* parent = parentMenu())
        parent->setSubMenu(static_cast<u32>(in->getAttributeAsInt("ParentItem")), this);

    removeAllItems();

    const s32 count = readCount(in, "ItemCount");
    for (s32 i = 0; i < count; ++i) {
        core::stringc name("IsSeparator");
        name += static_cast<u32>(i);
        if (in->getAttributeAsBool(name.c_str())) {
            addSeparator();
            continue;
        }
        core::stringc text("Text"), command("CommandID"), enabled("Enabled"), checked("Checked");
        text += static_cast<u32>(i);
        command += static_cast<u32>(i);
        enabled += static_cast<u32>(i);
        checked += static_cast<u32>(i);
        addItem(in->getAttributeAsStringW(text.c_str()).c_str(), in->getAttributeAsInt(command.c_str()),
                in->getAttributeAsBool(enabled.c_str()), false, in->getAttributeAsBool(checked.c_str()));
    }
    recalculateSize();
}

} // namespace gui
} // namespace vdr
