#include "CGUIComboBox.h"

#include "CGUIListBox.h"
#include "GUIWidgetHelpers.h"
#include "IAttributes.h"
#include "IGUIButton.h"
#include "IGUIEnvironment.h"
#include "IGUIFont.h"
#include "IGUISkin.h"
#include "IGUIStaticText.h"

namespace vdr
{
namespace gui
{

namespace
{
constexpr s32 BUTTON_WIDTH_WITHOUT_SKIN = 15;
//! The open list shows at most this many rows.
constexpr u32 MAX_LIST_ROWS = 5;

core::stringc itemAttributeName(u32 index)
{
    core::stringc name("Item");
    name += index;
    name += "Text";
    return name;
}
} // namespace

CGUIComboBox::CGUIComboBox(IGUIEnvironment* environment, IGUIElement* parent, s32 id, const core::rect<s32>& rectangle)
    : IGUIComboBox(environment, parent, id, rectangle), Button(nullptr), SelectionText(nullptr), ListBox(nullptr),
      ClosedListBox(nullptr), Selected(-1), FocusInside(false), LastFocus(nullptr), HTextAlign(EGUIA_UPPERLEFT),
      VTextAlign(EGUIA_CENTER)
{
    IGUISkin* skin = Environment->getSkin();
    const s32 bw = skin ? skin->getSize(EGDS_WINDOW_BUTTON_WIDTH) : BUTTON_WIDTH_WITHOUT_SKIN;
    const s32 w = rectangle.getWidth();
    const s32 h = rectangle.getHeight();

    Button = Environment->addButton(core::rect<s32>(w - 2 - bw, 2, w - 2, h - 2), this, -1, L"");
    if (skin && skin->getSpriteBank()) {
        const video::SColor symbol = skin->getColor(EGDC_WINDOW_SYMBOL);
        Button->setSpriteBank(skin->getSpriteBank());
        Button->setSprite(EGBS_BUTTON_UP, skin->getIcon(EGDI_CURSOR_DOWN), symbol);
        Button->setSprite(EGBS_BUTTON_DOWN, skin->getIcon(EGDI_CURSOR_DOWN), symbol);
    }
    Button->setAlignment(EGUIA_LOWERRIGHT, EGUIA_LOWERRIGHT, EGUIA_UPPERLEFT, EGUIA_LOWERRIGHT);
    Button->setSubElement(true);
    Button->setTabStop(false);

    SelectionText =
        Environment->addStaticText(L"", core::rect<s32>(2, 2, w - 2 - bw, h - 2), false, false, this, -1, false);
    SelectionText->setSubElement(true);
    SelectionText->setAlignment(EGUIA_UPPERLEFT, EGUIA_LOWERRIGHT, EGUIA_UPPERLEFT, EGUIA_LOWERRIGHT);
    SelectionText->setTextAlignment(EGUIA_UPPERLEFT, EGUIA_CENTER);
    SelectionText->enableOverrideColor(true);

    setNotClipped(true);
    setTabStop(true);
    setTabOrder(-1);
}

CGUIComboBox::~CGUIComboBox()
{
    releaseClosedList();
}

void CGUIComboBox::releaseClosedList()
{
    dropReferences(ClosedListBox);
}

u32 CGUIComboBox::getItemCount() const
{
    return Items.size();
}

const wchar_t* CGUIComboBox::getItem(u32 idx) const
{
    return idx < Items.size() ? Items[idx].c_str() : nullptr;
}

u32 CGUIComboBox::addItem(const wchar_t* text)
{
    Items.push_back(core::stringw(text ? text : L""));
    if (Selected == -1)
        setSelected(0);
    return Items.size() - 1;
}

void CGUIComboBox::removeItem(u32 idx)
{
    if (idx >= Items.size())
        return;
    if (static_cast<s32>(idx) == Selected)
        setSelected(-1);
    Items.erase(idx);
    // The index stays; the text follows the item it names now, and a
    // selection past the new end moves back onto the last item.
    if (Selected >= static_cast<s32>(Items.size()))
        Selected = static_cast<s32>(Items.size()) - 1;
    if (Selected >= 0)
        setSelected(Selected);
}

void CGUIComboBox::clear()
{
    Items.clear();
    setSelected(-1);
}

s32 CGUIComboBox::getSelected() const
{
    return Selected;
}

void CGUIComboBox::setSelected(s32 idx)
{
    if (idx < -1 || idx >= static_cast<s32>(Items.size()))
        return;
    Selected = idx;
    SelectionText->setText(idx == -1 ? L"" : Items[idx].c_str());
}

void CGUIComboBox::setTextAlignment(EGUI_ALIGNMENT horizontal, EGUI_ALIGNMENT vertical)
{
    HTextAlign = horizontal;
    VTextAlign = vertical;
    SelectionText->setTextAlignment(horizontal, vertical);
}

const wchar_t* CGUIComboBox::getText() const
{
    return Selected >= 0 ? getItem(static_cast<u32>(Selected)) : nullptr;
}

void CGUIComboBox::sendSelectionChangedEvent()
{
    if (Parent)
        sendGUIEvent(Parent, this, EGET_COMBO_BOX_CHANGED);
}

void CGUIComboBox::settleSelection(s32 old)
{
    if (Selected < 0)
        setSelected(0);
    if (Selected >= static_cast<s32>(Items.size()))
        setSelected(static_cast<s32>(Items.size()) - 1);
    if (Selected != old)
        sendSelectionChangedEvent();
}

void CGUIComboBox::openCloseMenu()
{
    if (ListBox) {
        Environment->setFocus(this);
        // The list may be closing from inside its own event handler: it
        // stays alive until the next event, drawing or opening.
        releaseClosedList();
        ClosedListBox = ListBox;
        ClosedListBox->grab();
        ListBox->remove();
        ListBox = nullptr;
        return;
    }

    if (Parent)
        Parent->bringToFront(this);

    u32 rows = Items.size();
    if (rows > MAX_LIST_ROWS)
        rows = MAX_LIST_ROWS;
    if (rows == 0)
        rows = 1;
    IGUISkin* skin = Environment->getSkin();
    IGUIFont* font = skin ? skin->getFont() : nullptr;
    const s32 rowHeight = font ? font->getDimension(L"A").Height + 4 : 1;
    const s32 listHeight = static_cast<s32>(rows) * rowHeight;

    const s32 aw = AbsoluteRect.getWidth();
    const s32 ah = AbsoluteRect.getHeight();
    CGUIListBox* list = new (EMH_DEFAULT)
        CGUIListBox(Environment, this, -1, core::rect<s32>(0, ah, aw, ah + listHeight), false, true, true);
    list->setSubElement(true);
    list->drop();
    ListBox = list;
    for (u32 i = 0; i < Items.size(); ++i)
        ListBox->addItem(Items[i].c_str());
    ListBox->setSelected(Selected);
    Environment->setFocus(ListBox);
}

void CGUIComboBox::draw()
{
    if (!isVisible())
        return;
    releaseClosedList();
    IGUISkin* skin = Environment->getSkin();
    IGUIElement* focus = Environment->getFocus();
    if (skin && focus != LastFocus) {
        FocusInside = isWithin(this, focus);
        LastFocus = focus;
        SelectionText->setBackgroundColor(skin->getColor(EGDC_HIGHLIGHT));
        SelectionText->setDrawBackground(FocusInside);
        SelectionText->setOverrideColor(skin->getColor(FocusInside ? EGDC_HIGHLIGHT_TEXT : EGDC_BUTTON_TEXT));
    }
    if (skin)
        skin->draw3DSunkenPane(this, skin->getColor(EGDC_3D_HIGHLIGHT), true, true, AbsoluteRect,
                               &AbsoluteClippingRect);
    IGUIElement::draw();
}

bool CGUIComboBox::OnEvent(const SEvent& event)
{
    if (!isEnabled())
        return IGUIElement::OnEvent(event);

    switch (event.EventType) {
    case EET_KEY_INPUT_EVENT: {
        const s32 key = event.KeyInput.Key;
        if (ListBox && event.KeyInput.PressedDown && key == GUI_KEY_ESCAPE) {
            openCloseMenu();
            return true;
        }
        if (key == GUI_KEY_RETURN || key == GUI_KEY_SPACE) {
            if (!event.KeyInput.PressedDown)
                openCloseMenu();
            Button->setPressed(ListBox == nullptr);
            return true;
        }
        if (!event.KeyInput.PressedDown)
            break;
        const s32 old = Selected;
        const s32 count = static_cast<s32>(Items.size());
        bool absorbed = true;
        switch (key) {
        case GUI_KEY_HOME:
        case GUI_KEY_PRIOR:
            setSelected(0);
            break;
        case GUI_KEY_END:
        case GUI_KEY_NEXT:
            setSelected(count - 1);
            break;
        case GUI_KEY_UP:
            setSelected(Selected - 1);
            break;
        case GUI_KEY_DOWN:
            setSelected(Selected + 1);
            break;
        default:
            absorbed = false;
            break;
        }
        grab();
        settleSelection(old);
        drop();
        if (absorbed)
            return true;
        break;
    }
    case EET_MOUSE_INPUT_EVENT: {
        const core::position2d<s32> p(event.MouseInput.X, event.MouseInput.Y);
        switch (event.MouseInput.Event) {
        case EMIE_LMOUSE_PRESSED_DOWN:
            if (ListBox && ListBox->isPointInside(p))
                ListBox->OnEvent(event);
            return true;
        case EMIE_LMOUSE_LEFT_UP:
            if (ListBox && ListBox->getAbsolutePosition().isPointInside(p) && ListBox->OnEvent(event))
                return true;
            openCloseMenu();
            return true;
        case EMIE_MOUSE_WHEEL: {
            const s32 old = Selected;
            setSelected(event.MouseInput.Wheel < 0 ? Selected + 1 : Selected - 1);
            grab();
            settleSelection(old);
            const bool passed = IGUIElement::OnEvent(event);
            drop();
            return passed;
        }
        default:
            break;
        }
        break;
    }
    case EET_GUI_EVENT: {
        const EGUI_EVENT_TYPE code = event.GUIEvent.EventType;
        IGUIElement* caller = event.GUIEvent.Caller;
        if (code == EGET_ELEMENT_FOCUS_LOST) {
            if (ListBox && (Environment->hasFocus(ListBox) || isWithin(ListBox, caller))) {
                IGUIElement* next = event.GUIEvent.Element;
                if (!next || (next != this && next != Button && !isWithin(ListBox, next)))
                    openCloseMenu();
            }
            break;
        }
        if (code == EGET_BUTTON_CLICKED) {
            if (caller == Button) {
                openCloseMenu();
                return true;
            }
            break;
        }
        if (code == EGET_LISTBOX_CHANGED || code == EGET_LISTBOX_SELECTED_AGAIN) {
            if (ListBox && caller == ListBox) {
                setSelected(ListBox->getSelected());
                if (Selected < 0 || Selected >= static_cast<s32>(Items.size()))
                    setSelected(-1);
                openCloseMenu();
                sendSelectionChangedEvent();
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

void CGUIComboBox::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
    IGUIElement::serializeAttributes(out, options);
    out->addEnum("HTextAlign", HTextAlign, GUIAlignmentNames);
    out->addEnum("VTextAlign", VTextAlign, GUIAlignmentNames);
    out->addInt("Selected", Selected);
    out->addInt("ItemCount", static_cast<s32>(Items.size()));
    for (u32 i = 0; i < Items.size(); ++i)
        out->addString(itemAttributeName(i).c_str(), Items[i].c_str());
}

void CGUIComboBox::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
    IGUIElement::deserializeAttributes(in, options);
    const s32 h = in->getAttributeAsEnumeration("HTextAlign", GUIAlignmentNames);
    const s32 v = in->getAttributeAsEnumeration("VTextAlign", GUIAlignmentNames);
    setTextAlignment(static_cast<EGUI_ALIGNMENT>(h), static_cast<EGUI_ALIGNMENT>(v));
    clear();
    // Every item is an attribute of its own: a count beyond the set is false.
    s32 count = in->getAttributeAsInt("ItemCount");
    if (count > in->getAttributeCount())
        count = in->getAttributeCount();
    for (s32 i = 0; i < count; ++i)
        addItem(in->getAttributeAsStringW(itemAttributeName(static_cast<u32>(i)).c_str()).c_str());
    setSelected(in->getAttributeAsInt("Selected"));
}

} // namespace gui
} // namespace vdr
