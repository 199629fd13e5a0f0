/*
 * Keeps an array of text rows, one selected index and a child scroll bar whose position is a pixel
 * offset into the rows. Changes to the items lead to recalculateItemHeight(), which derives the
 * total height and the range of the bar; pointer and key input change the selection and then call
 * recalculateScrollPos() to bring it into view. Changes made by the user are reported to the
 * parent as GUI events, while setSelected() alone reports nothing. draw() refreshes the font and
 * sizes first, then paints the rows that touch the box. Saved attributes carry the item index in
 * their names.
 */
#include "CGUIListBox.h"

#include "CGUIScrollBar.h"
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

namespace
{
//! Two selections of one item closer than this are a repeated selection;
//! typed letters closer than this extend the search.
const u32 REPEAT_MS = 500;
//! Pixels scrolled per wheel notch.
const s32 WHEEL_STEP = 10;

// Name stems of the two attributes for one colour kind. The item index is appended, so item 3
// gives "UseColText3" and "ColText3".
struct ColorLabels
{
    const c8* use;
    const c8* color;
};
// Indexed by EGUI_LISTBOX_COLOR, as is DEFAULT_COLORS below: both must keep the order of that
// enum. Changing a string here makes saved files with the old name lose that colour on loading.
const ColorLabels COLOR_LABELS[EGUI_LBC_COUNT] = {
    {"UseColText", "ColText"},
    {"UseColTextHl", "ColTextHl"},
    {"UseColIcon", "ColIcon"},
    {"UseColIconHl", "ColIconHl"},
};
const EGUI_DEFAULT_COLOR DEFAULT_COLORS[EGUI_LBC_COUNT] = {EGDC_BUTTON_TEXT, EGDC_HIGHLIGHT_TEXT, EGDC_ICON,
                                                           EGDC_ICON_HIGHLIGHT};

// Limits a 64-bit result to the s32 range instead of letting it wrap. A row height of 20 with
// 200000000 items gives 4000000000, which becomes 2147483647.
s32 saturated(s64 v)
{
    return v > INT32_MAX ? INT32_MAX : (v < INT32_MIN ? INT32_MIN : static_cast<s32>(v));
}

// The kind is used as an array index, so a value cast from outside the enum has to be refused
// first.
bool validKind(EGUI_LISTBOX_COLOR kind)
{
    return kind >= 0 && kind < EGUI_LBC_COUNT;
}
} // namespace

CGUIListBox::CGUIListBox(IGUIEnvironment* environment, IGUIElement* parent, s32 id, const core::rect<s32>& rectangle,
                         bool clip, bool drawBack, bool moveOverSelect)
    : IGUIListBox(environment, parent, id, rectangle), Selected(-1), ItemHeight(0), TotalItemHeight(0),
      ItemsIconWidth(0), Font(nullptr), IconBank(nullptr), ScrollBar(nullptr), Selecting(false), DrawBack(drawBack),
      MoveOverSelect(moveOverSelect), SelectTime(0), AutoScroll(true), LastKeyTime(0)
{
    IGUISkin* skin = Environment->getSkin();
    // Without a skin the bar gets a width of 0.
    const s32 s = skin ? skin->getSize(EGDS_SCROLL_BAR_SIZE) : 0;
    const s32 w = RelativeRect.getWidth();
    const s32 h = RelativeRect.getHeight();
    // The list box keeps the creation reference as its own.
    ScrollBar = new (EMH_DEFAULT) CGUIScrollBar(false, Environment, this, 0, core::rect<s32>(w - s, 0, w, h), !clip);
    ScrollBar->setSubElement(true);
    ScrollBar->setTabStop(false);
    ScrollBar->setAlignment(EGUIA_LOWERRIGHT, EGUIA_LOWERRIGHT, EGUIA_UPPERLEFT, EGUIA_LOWERRIGHT);
    ScrollBar->setVisible(false);
    ScrollBar->setPos(0);

    setNotClipped(!clip);
    setTabStop(true);
    setTabOrder(-1);

    // The absolute rectangle has to be known before recalculateItemHeight() compares it with the
    // height of the rows.
    IGUIElement::updateAbsolutePosition();
    recalculateItemHeight();
}

CGUIListBox::~CGUIListBox()
{
    dropReferences(ScrollBar, Font, IconBank);
}

u32 CGUIListBox::getItemCount() const
{
    return Items.size();
}

const wchar_t* CGUIListBox::getListItem(u32 id) const
{
    return id < Items.size() ? Items[id].Text.c_str() : nullptr;
}

u32 CGUIListBox::addItem(const wchar_t* text)
{
    return addItem(text, -1);
}

u32 CGUIListBox::addItem(const wchar_t* text, s32 icon)
{
    // The braces zero the item, so its override colours start switched off.
    ListItem item{};
    item.Text = text ? text : L"";
    item.Icon = icon;
    Items.push_back(item);
    recalculateItemHeight();
    recalculateItemWidth(icon);
    return Items.size() - 1;
}

s32 CGUIListBox::insertItem(u32 index, const wchar_t* text, s32 icon)
{
    // An index equal to the count is allowed and appends; anything larger returns -1 and leaves
    // the list unchanged.
    if (index > Items.size())
        return -1;
    ListItem item{};
    item.Text = text ? text : L"";
    item.Icon = icon;
    Items.insert(item, index);
    recalculateItemHeight();
    recalculateItemWidth(icon);
    return static_cast<s32>(index);
}

void CGUIListBox::setItem(u32 index, const wchar_t* text, s32 icon)
{
    if (index >= Items.size())
        return;
    Items[index].Text = text ? text : L"";
    Items[index].Icon = icon;
    recalculateItemHeight();
    recalculateItemWidth(icon);
}

void CGUIListBox::removeItem(u32 index)
{
    if (index >= Items.size())
        return;
    // The selection is an index, so it has to follow its item. With item 5 selected, removing item
    // 2 makes it 4; removing item 5 itself leaves nothing selected. No event is sent in either
    // case.
    if (static_cast<s32>(index) == Selected) {
        Selected = -1;
    } else if (Selected >= 0 && static_cast<s32>(index) < Selected) {
        --Selected;
        SelectTime = os::Timer::getTime();
    }
    Items.erase(index);
    recalculateItemHeight();
}

void CGUIListBox::swapItems(u32 index1, u32 index2)
{
    if (index1 >= Items.size() || index2 >= Items.size())
        return;
    // Text, icon and override colours move together. Selected is not touched and stays on the same
    // row number.
    const ListItem dummy = Items[index1];
    Items[index1] = Items[index2];
    Items[index2] = dummy;
}

s32 CGUIListBox::getIcon(u32 index) const
{
    return index < Items.size() ? Items[index].Icon : -1;
}

void CGUIListBox::setSpriteBank(IGUISpriteBank* bank)
{
    holdReference(IconBank, bank);
}

void CGUIListBox::clear()
{
    Items.clear();
    // The icon column only grows while items are added or set, so this is the place where it
    // shrinks back to nothing.
    ItemsIconWidth = 0;
    Selected = -1;
    if (ScrollBar)
        ScrollBar->setPos(0);
    recalculateItemHeight();
}

s32 CGUIListBox::getSelected() const
{
    return Selected;
}

void CGUIListBox::setSelected(s32 index)
{
    // The cast turns a negative index into a huge one, so a single comparison covers both ends: -1
    // becomes 4294967295 and ends up as -1, no selection.
    Selected = static_cast<u32>(index) < Items.size() ? index : -1;
    // Starts the time span in which a click on the same item counts as a repeated selection.
    SelectTime = os::Timer::getTime();
    recalculateScrollPos();
}

void CGUIListBox::setAutoScrollEnabled(bool scroll)
{
    AutoScroll = scroll;
}

bool CGUIListBox::isAutoScrollEnabled() const
{
    return AutoScroll;
}

void CGUIListBox::setItemOverrideColor(u32 index, video::SColor color)
{
    if (index >= Items.size())
        return;
    // Applies one colour to every kind, highlighted text and icons included.
    for (ListItem::SOverrideColor& c : Items[index].OverrideColors) {
        c.Use = true;
        c.Color = color;
    }
}

void CGUIListBox::setItemOverrideColor(u32 index, EGUI_LISTBOX_COLOR colorType, video::SColor color)
{
    if (index >= Items.size() || !validKind(colorType))
        return;
    Items[index].OverrideColors[colorType].Use = true;
    Items[index].OverrideColors[colorType].Color = color;
}

void CGUIListBox::clearItemOverrideColor(u32 index)
{
    if (index >= Items.size())
        return;
    // Only the flag is cleared; the stored colour stays and getItemOverrideColor() still returns
    // it.
    for (ListItem::SOverrideColor& c : Items[index].OverrideColors)
        c.Use = false;
}

void CGUIListBox::clearItemOverrideColor(u32 index, EGUI_LISTBOX_COLOR colorType)
{
    if (index >= Items.size() || !validKind(colorType))
        return;
    Items[index].OverrideColors[colorType].Use = false;
}

bool CGUIListBox::hasItemOverrideColor(u32 index, EGUI_LISTBOX_COLOR colorType) const
{
    if (index >= Items.size() || !validKind(colorType))
        return false;
    return Items[index].OverrideColors[colorType].Use;
}

video::SColor CGUIListBox::getItemOverrideColor(u32 index, EGUI_LISTBOX_COLOR colorType) const
{
    // A bad index or kind gives colour value 0. For a valid one the result does not tell whether
    // the override is in use; ask hasItemOverrideColor() for that, as colorOf() does.
    if (index >= Items.size() || !validKind(colorType))
        return video::SColor(0);
    return Items[index].OverrideColors[colorType].Color;
}

video::SColor CGUIListBox::getItemDefaultColor(EGUI_LISTBOX_COLOR colorType) const
{
    IGUISkin* skin = Environment->getSkin();
    if (!skin || !validKind(colorType))
        return video::SColor(0);
    return skin->getColor(DEFAULT_COLORS[colorType]);
}

bool CGUIListBox::getSerializationLabels(EGUI_LISTBOX_COLOR colorType, core::stringc& useColorLabel,
                                         core::stringc& colorLabel)
{
    // On an unknown kind both output strings are left as they were. The labels come without the
    // item index, which the caller has to append.
    if (!validKind(colorType))
        return false;
    useColorLabel = COLOR_LABELS[colorType].use;
    colorLabel = COLOR_LABELS[colorType].color;
    return true;
}

video::SColor CGUIListBox::colorOf(u32 index, EGUI_LISTBOX_COLOR kind) const
{
    return hasItemOverrideColor(index, kind) ? getItemOverrideColor(index, kind) : getItemDefaultColor(kind);
}

void CGUIListBox::recalculateItemHeight()
{
    IGUISkin* skin = Environment->getSkin();
    IGUIFont* skinFont = skin ? skin->getFont() : nullptr;
    // The row height is measured only when the skin's font has changed. The held reference keeps
    // the old font alive until it is dropped here, and without a font the row height is 0.
    if (Font != skinFont) {
        if (Font)
            Font->drop();
        ItemHeight = 0;
        Font = skinFont;
        if (Font) {
            Font->grab();
            // The height of a capital A plus 4 pixels: a 12 pixel letter gives rows of 16.
            ItemHeight = Font->getDimension(L"A").Height + 4;
        }
    }
    // Ten rows of 16 make 160. In a box 100 high the bar then runs to 60 and is shown. The product
    // is formed in 64 bits, since a long list could overflow s32.
    TotalItemHeight = saturated(static_cast<s64>(ItemHeight) * Items.size());
    if (!ScrollBar)
        return;
    ScrollBar->setMax(saturated(static_cast<s64>(TotalItemHeight) - AbsoluteRect.getHeight()));
    ScrollBar->setVisible(TotalItemHeight > AbsoluteRect.getHeight());
}

// Widens the icon column to fit this icon, measured by the first frame of its sprite. It looks up
// sprite, frame and rectangle in turn and gives up quietly if one is missing. The sprite bank has
// to be set by the time an item is added or set, or its icon is not measured.
void CGUIListBox::recalculateItemWidth(s32 icon)
{
    if (!IconBank || icon < 0)
        return;
    core::array<SGUISprite>& sprites = IconBank->getSprites();
    if (static_cast<u32>(icon) >= sprites.size() || sprites[icon].Frames.size() == 0)
        return;
    const u32 rectNumber = sprites[icon].Frames[0].rectNumber;
    core::array<core::rect<s32>>& positions = IconBank->getPositions();
    if (rectNumber >= positions.size())
        return;
    const s32 width = positions[rectNumber].getWidth();
    if (width > ItemsIconWidth)
        ItemsIconWidth = width;
}

void CGUIListBox::recalculateScrollPos()
{
    if (!AutoScroll || !ScrollBar)
        return;
    const s32 pos = ScrollBar->getPos();
    const s32 h = AbsoluteRect.getHeight();
    // Without a selection the target is the end of the rows, so the list scrolls towards its
    // bottom.
    const s64 target = Selected >= 0 ? static_cast<s64>(Selected) * ItemHeight : TotalItemHeight;
    const s64 d = target - pos;
    // Scrolls just far enough to show the whole row. With rows of 16, a box of 100 and position 0,
    // item 9 starts at 144, more than 84 below the position, so the position becomes 144 + 16 -
    // 100 = 60. Going back to item 2 at 32 is above 60, so the position becomes 32.
    if (d < 0)
        ScrollBar->setPos(saturated(pos + d));
    else if (d > h - ItemHeight)
        ScrollBar->setPos(saturated(pos + d + ItemHeight - h));
}

void CGUIListBox::send(EGUI_EVENT_TYPE code)
{
    if (Parent)
        sendGUIEvent(Parent, this, code);
}

void CGUIListBox::selectNew(s32 ypos, bool onlyHover)
{
    const u32 now = os::Timer::getTime();
    const s32 old = Selected;
    const s32 count = static_cast<s32>(Items.size());
    // Turns a screen coordinate into a row. With the box top at 50, a pointer at 90, position 60
    // and rows of 16 this is (90 - 50 - 1 + 60) / 16 = 6. A row height of 0 would divide by zero,
    // so the old selection is kept.
    if (ItemHeight != 0)
        Selected =
            saturated((static_cast<s64>(ypos) - AbsoluteRect.UpperLeftCorner.Y - 1 + ScrollBar->getPos()) / ItemHeight);
    // A point above the first row or below the last one selects the nearest item.
    if (Selected < 0)
        Selected = 0;
    else if (Selected >= count)
        Selected = count - 1;
    // The limits above cannot express "nothing" for an empty list in all cases, so it is set here.
    if (count == 0)
        Selected = -1;
    recalculateScrollPos();
    // Hovering moves the selection without an event. A real selection of the same item within
    // REPEAT_MS is reported as a repeat, everything else as a change.
    if (!onlyHover)
        send(Selected == old && now < SelectTime + REPEAT_MS ? EGET_LISTBOX_SELECTED_AGAIN : EGET_LISTBOX_CHANGED);
    // Set after the comparison, which needs the time of the previous selection.
    SelectTime = now;
}

void CGUIListBox::searchTyped(wchar_t c)
{
    const u32 now = os::Timer::getTime();
    // The unsigned difference stays right when the timer wraps. After a pause the letter starts a
    // new search.
    if (now - LastKeyTime >= REPEAT_MS)
        KeyBuffer = core::stringw(L"");
    // Repeating one letter keeps a one-letter buffer and steps through the
    // items that start with it.
    if (!(KeyBuffer.size() == 1 && KeyBuffer[0] == c))
        KeyBuffer += c;
    LastKeyTime = now;
    const u32 n = KeyBuffer.size();

    // An item matches when it starts with the whole buffer, ignoring case; texts shorter than the
    // buffer are ruled out first.
    auto matches = [&](s32 i) {
        const core::stringw& text = Items[i].Text;
        return text.size() >= n && text.subString(0, static_cast<s32>(n)).equals_ignore_case(KeyBuffer);
    };

    const s32 count = static_cast<s32>(Items.size());
    // While a longer prefix is typed the current item is kept as long as it still fits. With
    // "Bear" and "Bee", typing "be" stays on "Bear", and the next "e" moves on to "Bee".
    if (Selected >= 0 && Selected < count && n > 1 && matches(Selected))
        return;
    s32 found = -1;
    // The search starts after the selection, so a repeated single letter reaches the next match
    // instead of finding the same item again.
    for (s32 i = Selected + 1; i < count && found < 0; ++i)
        if (matches(i))
            found = i;
    // Wraps to the top and ends with the selected item itself. With no selection the first loop
    // has already covered the list.
    for (s32 i = 0; found < 0 && Selected >= 0 && i <= Selected && i < count; ++i)
        if (matches(i))
            found = i;
    if (found < 0)
        return;
    // Selected is stored before the event goes out, so a receiver that asks for it gets the new
    // item. setSelected() afterwards scrolls to it and notes the time.
    if (Parent && found != Selected && !Selecting && !MoveOverSelect) {
        Selected = found;
        send(EGET_LISTBOX_CHANGED);
    }
    setSelected(found);
}

bool CGUIListBox::OnEvent(const SEvent& event)
{
    if (!isEnabled())
        return IGUIElement::OnEvent(event);

    switch (event.EventType) {
    case EET_GUI_EVENT:
        // Losing the focus ends a selection by dragging, as the button may be released elsewhere.
        if (event.GUIEvent.EventType == EGET_ELEMENT_FOCUS_LOST && event.GUIEvent.Caller == this)
            Selecting = false;
        else if (event.GUIEvent.EventType == EGET_SCROLL_BAR_CHANGED && event.GUIEvent.Caller == ScrollBar)
            return true;
        break;
    case EET_MOUSE_INPUT_EVENT: {
        const core::position2d<s32> p(event.MouseInput.X, event.MouseInput.Y);
        switch (event.MouseInput.Event) {
        case EMIE_LMOUSE_PRESSED_DOWN:
            // Pressing only begins the selection. The event follows when the button is released
            // inside the box.
            Selecting = true;
            return true;
        case EMIE_LMOUSE_LEFT_UP:
            Selecting = false;
            if (isPointInside(p))
                selectNew(p.Y, false);
            return true;
        case EMIE_MOUSE_MOVED:
            // Moving selects while the button is held, or at any time with MoveOverSelect.
            if ((Selecting || MoveOverSelect) && isPointInside(p)) {
                selectNew(p.Y, true);
                return true;
            }
            break;
        case EMIE_MOUSE_WHEEL:
            // The offset is worked out in 64 bits and then limited. A wheel value of 1 moves the
            // position by -10, towards the top.
            ScrollBar->setPos(saturated(ScrollBar->getPos() +
                                        static_cast<s64>(core::sat_cast<s32>(event.MouseInput.Wheel)) * -WHEEL_STEP));
            return true;
        default:
            break;
        }
        break;
    }
    case EET_KEY_INPUT_EVENT: {
        const s32 key = event.KeyInput.Key;
        if (!event.KeyInput.PressedDown) {
            if (key == GUI_KEY_RETURN || key == GUI_KEY_SPACE) {
                send(EGET_LISTBOX_SELECTED_AGAIN);
                return true;
            }
            break;
        }
        const s32 count = static_cast<s32>(Items.size());
        // A page is the number of whole rows that fit: 100 / 16 = 6. It is 0 while there is no
        // font height to divide by.
        const s32 page = ItemHeight != 0 ? AbsoluteRect.getHeight() / ItemHeight : 0;
        const s32 old = Selected;
        s64 next;
        switch (key) {
        case GUI_KEY_UP:
            next = static_cast<s64>(old) - 1;
            break;
        case GUI_KEY_DOWN:
            next = static_cast<s64>(old) + 1;
            break;
        case GUI_KEY_HOME:
            next = 0;
            break;
        case GUI_KEY_END:
            next = count - 1;
            break;
        case GUI_KEY_NEXT:
            next = static_cast<s64>(old) + page;
            break;
        case GUI_KEY_PRIOR:
            next = static_cast<s64>(old) - page;
            break;
        default:
            // Keys that carry no character are left to the base class. A character is consumed
            // even if no item matches it.
            if (event.KeyInput.Char == 0)
                return IGUIElement::OnEvent(event);
            searchTyped(event.KeyInput.Char);
            return true;
        }
        // From item 8 of 10, a page of 6 leads to 14, which is cut to 9. With nothing selected,
        // both Up and Down end at item 0.
        if (next >= count)
            next = count - 1;
        else if (next < 0)
            next = 0;
        Selected = count == 0 ? -1 : static_cast<s32>(next);
        recalculateScrollPos();
        // Key changes are not reported while the pointer drives the selection.
        if (Selected != old && !Selecting && !MoveOverSelect)
            send(EGET_LISTBOX_CHANGED);
        return true;
    }
    default:
        break;
    }
    return IGUIElement::OnEvent(event);
}

void CGUIListBox::updateAbsolutePosition()
{
    IGUIElement::updateAbsolutePosition();
    // The range and visibility of the bar depend on the height of the box, so they are renewed
    // after each layout.
    recalculateItemHeight();
}

void CGUIListBox::draw()
{
    if (!isVisible())
        return;
    recalculateItemHeight();
    IGUISkin* skin = Environment->getSkin();
    if (skin) {
        const s32 barSize = ScrollBar->isVisible() ? skin->getSize(EGDS_SCROLL_BAR_SIZE) : 0;
        // Keeps rows off the border and the bar; a partly scrolled row is cut at this edge.
        core::rect<s32> clientClip(AbsoluteRect.UpperLeftCorner.X + 1, AbsoluteRect.UpperLeftCorner.Y + 1,
                                   AbsoluteRect.LowerRightCorner.X - barSize, AbsoluteRect.LowerRightCorner.Y - 1);
        clientClip.clipAgainst(AbsoluteClippingRect);
        skin->draw3DSunkenPane(this, skin->getColor(EGDC_3D_HIGHLIGHT), true, DrawBack, AbsoluteRect, &clientClip);

        const s32 pos = ScrollBar->getPos();
        core::rect<s32> row(AbsoluteRect.UpperLeftCorner.X + 1, AbsoluteRect.UpperLeftCorner.Y - pos,
                            AbsoluteRect.LowerRightCorner.X - barSize,
                            AbsoluteRect.UpperLeftCorner.Y + ItemHeight - pos);
        const u32 now = os::Timer::getTime();
        for (u32 i = 0; i < Items.size(); ++i) {
            // Rows wholly outside the box are skipped, but the row rectangle moves on for each
            // item. With rows of 16 and position 60, item 3 lies at -12 to 4 and is the first one
            // drawn.
            if (row.LowerRightCorner.Y >= AbsoluteRect.UpperLeftCorner.Y &&
                row.UpperLeftCorner.Y <= AbsoluteRect.LowerRightCorner.Y) {
                const bool selected = static_cast<s32>(i) == Selected;
                if (selected)
                    skin->draw2DRectangle(this, skin->getColor(EGDC_HIGHLIGHT), row, &clientClip);
                if (Font) {
                    core::rect<s32> text = row;
                    text.UpperLeftCorner.X += 3;
                    if (IconBank && Items[i].Icon >= 0) {
                        // Icons are centred in a column as wide as the widest icon measured.
                        const core::position2d<s32> iconPos(text.UpperLeftCorner.X + ItemsIconWidth / 2,
                                                            row.UpperLeftCorner.Y + row.getHeight() / 2);
                        // Only the selected icon gets running times, counted from the moment of
                        // selection; the others get 0 for both.
                        if (selected)
                            IconBank->draw2DSprite(static_cast<u32>(Items[i].Icon), iconPos, &clientClip,
                                                   colorOf(i, EGUI_LBC_ICON_HIGHLIGHT), SelectTime, now, false, true);
                        else
                            IconBank->draw2DSprite(static_cast<u32>(Items[i].Icon), iconPos, &clientClip,
                                                   colorOf(i, EGUI_LBC_ICON), 0, 0, false, true);
                    }
                    // The column is skipped for rows without an icon too, so all texts start at
                    // the same place.
                    text.UpperLeftCorner.X += ItemsIconWidth + 3;
                    Font->draw(Items[i].Text.c_str(), text,
                               colorOf(i, selected ? EGUI_LBC_TEXT_HIGHLIGHT : EGUI_LBC_TEXT), false, true,
                               &clientClip);
                }
            }
            row.UpperLeftCorner.Y += ItemHeight;
            row.LowerRightCorner.Y += ItemHeight;
        }
    }
    IGUIElement::draw();
}

void CGUIListBox::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
    IGUIElement::serializeAttributes(out, options);
    out->addBool("DrawBack", DrawBack);
    out->addBool("MoveOverSelect", MoveOverSelect);
    out->addBool("AutoScroll", AutoScroll);
    out->addInt("ItemCount", static_cast<s32>(Items.size()));
    for (u32 i = 0; i < Items.size(); ++i) {
        core::stringc label("text");
        label += i;
        out->addString(label.c_str(), Items[i].Text.c_str());
        for (s32 k = 0; k < EGUI_LBC_COUNT; ++k) {
            core::stringc useLabel(COLOR_LABELS[k].use);
            useLabel += i;
            out->addBool(useLabel.c_str(), Items[i].OverrideColors[k].Use);
            // The colour is written only when it is in use; the flag is always written, and
            // loading reads the colour only if the flag is set.
            if (Items[i].OverrideColors[k].Use) {
                core::stringc colorLabel(COLOR_LABELS[k].color);
                colorLabel += i;
                out->addColor(colorLabel.c_str(), Items[i].OverrideColors[k].Color);
            }
        }
    }
}

void CGUIListBox::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
    // Empties the list first, so loaded items replace the old ones and their indices start at 0.
    clear();
    DrawBack = in->getAttributeAsBool("DrawBack");
    MoveOverSelect = in->getAttributeAsBool("MoveOverSelect");
    AutoScroll = in->getAttributeAsBool("AutoScroll");
    IGUIElement::deserializeAttributes(in, options);

    // Every item is written with at least its text: a count beyond the
    // attributes present comes from a damaged or hostile file.
    s32 count = in->getAttributeAsInt("ItemCount");
    if (count < 0)
        count = 0;
    // A count of 1000000 in a set of 40 attributes is cut to 40, which bounds the loop and the
    // memory used.
    if (count > in->getAttributeCount())
        count = in->getAttributeCount();
    for (s32 i = 0; i < count; ++i) {
        core::stringc label("text");
        label += i;
        const u32 index = addItem(in->getAttributeAsStringW(label.c_str()).c_str(), -1);
        for (s32 k = 0; k < EGUI_LBC_COUNT; ++k) {
            core::stringc useLabel(COLOR_LABELS[k].use);
            useLabel += i;
            // Taken after addItem(), because growing the array may move its items.
            ListItem::SOverrideColor& color = Items[index].OverrideColors[k];
            color.Use = in->getAttributeAsBool(useLabel.c_str());
            if (color.Use) {
                core::stringc colorLabel(COLOR_LABELS[k].color);
                colorLabel += i;
                color.Color = in->getAttributeAsColor(colorLabel.c_str());
            }
        }
    }
}

} // namespace gui
} // namespace vdr
