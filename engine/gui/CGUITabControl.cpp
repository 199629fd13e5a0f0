/*
 * Implements a tab page and the control that holds the pages, draws their row of buttons and shows
 * one page at a time. Tabs gives the order of the buttons, and a page's Number is meant to match
 * its slot there; a slot can be null while pages arrive out of order. A click goes from OnEvent
 * through selectTab to setActiveTab, which switches visibility and reports the change to the
 * parent. ScrollIndex is the first slot shown, and drawing, hit testing and the overflow check all
 * take button widths from buttonWidth so that they line up.
 */
#include "CGUITabControl.h"

#include "GUIWidgetHelpers.h"
#include "IAttributes.h"
#include "IGUIButton.h"
#include "IGUIEnvironment.h"
#include "IGUIFont.h"
#include "IGUISkin.h"
#include "IVideoDriver.h"

namespace vdr
{
namespace gui
{

CGUITab::CGUITab(s32 number, IGUIEnvironment* environment, IGUIElement* parent, const core::rect<s32>& rectangle,
                 s32 id)
    : IGUITab(environment, parent, id, rectangle), Number(number), DrawBackground(false), BackColor(0),
      TextColor(255, 0, 0, 0)
{
    if (IGUISkin* skin = Environment ? Environment->getSkin() : nullptr)
        TextColor = skin->getColor(EGDC_BUTTON_TEXT);
}

s32 CGUITab::getNumber() const
{
    return Number;
}

// Any negative number becomes -1, meaning no slot chosen; CGUITabControl::addTab then appends the
// page.
void CGUITab::setNumber(s32 n)
{
    Number = n < 0 ? -1 : n;
}

void CGUITab::setDrawBackground(bool draw)
{
    DrawBackground = draw;
}

void CGUITab::setBackgroundColor(video::SColor c)
{
    BackColor = c;
}

bool CGUITab::isDrawingBackground() const
{
    return DrawBackground;
}

video::SColor CGUITab::getBackgroundColor() const
{
    return BackColor;
}

void CGUITab::setTextColor(video::SColor c)
{
    TextColor = c;
}

video::SColor CGUITab::getTextColor() const
{
    return TextColor;
}

void CGUITab::draw()
{
    if (!isVisible())
        return;
    IGUISkin* skin = Environment ? Environment->getSkin() : nullptr;
    if (skin && DrawBackground)
        skin->draw2DRectangle(this, BackColor, AbsoluteRect, &AbsoluteClippingRect);
    IGUIElement::draw();
}

void CGUITab::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
    IGUIElement::serializeAttributes(out, options);
    out->addInt("TabNumber", Number);
    out->addBool("DrawBackground", DrawBackground);
    out->addColor("BackColor", BackColor);
    out->addColor("TextColor", TextColor);
}

void CGUITab::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
    // The base class must read its attributes before isVisible is asked below.
    IGUIElement::deserializeAttributes(in, options);
    setNumber(in->getAttributeAsInt("TabNumber"));
    setDrawBackground(in->getAttributeAsBool("DrawBackground"));
    setBackgroundColor(in->getAttributeAsColor("BackColor"));
    setTextColor(in->getAttributeAsColor("TextColor"));

    // A page read from attributes registers itself with its control. Under any other parent it
    // only keeps the values it read.
    CGUITabControl* control =
        Parent && Parent->getType() == EGUIET_TAB_CONTROL ? dynamic_cast<CGUITabControl*>(Parent) : nullptr;
    if (control) {
        control->addTab(this);
        // The first page to arrive becomes active and visible in addTab, even if it was stored
        // hidden. A later page stored as visible takes over from it here.
        if (isVisible())
            control->setActiveTab(this);
    }
}

// The order matters: setTabVerticalAlignment places the scroll buttons by TabHeight, so the height
// and both buttons must be set before it is called.
CGUITabControl::CGUITabControl(IGUIEnvironment* environment, IGUIElement* parent, const core::rect<s32>& rectangle,
                               bool fillbackground, bool border, s32 id)
    : IGUITabControl(environment, parent, id, rectangle), ActiveTab(-1), Border(border), FillBackground(fillbackground),
      ScrollControl(false), TabHeight(32), VerticalAlignment(EGUIA_UPPERLEFT), ScrollLeftButton(nullptr),
      ScrollRightButton(nullptr), ScrollAreaWidth(40), ScrollIndex(0), TabExtraWidth(20)
{
    if (IGUISkin* skin = Environment ? Environment->getSkin() : nullptr)
        TabHeight = skin->getSize(EGDS_BUTTON_HEIGHT) + 2;
    ScrollLeftButton = makeScrollButton(EGDI_CURSOR_LEFT);
    ScrollRightButton = makeScrollButton(EGDI_CURSOR_RIGHT);
    setTabVerticalAlignment(EGUIA_UPPERLEFT);
}

// Gives null without an environment, which is why the buttons are tested before use. The 10 by 10
// rectangle is a placeholder until setTabVerticalAlignment positions the button.
IGUIButton* CGUITabControl::makeScrollButton(EGUI_DEFAULT_ICON icon)
{
    if (!Environment)
        return nullptr;
    IGUIButton* b = Environment->addButton(core::rect<s32>(0, 0, 10, 10), this, -1, nullptr, nullptr);
    if (IGUISkin* skin = Environment->getSkin()) {
        b->setSpriteBank(skin->getSpriteBank());
        b->setSprite(EGBS_BUTTON_UP, static_cast<s32>(skin->getIcon(icon)), skin->getColor(EGDC_WINDOW_SYMBOL));
        b->setSprite(EGBS_BUTTON_DOWN, static_cast<s32>(skin->getIcon(icon)), skin->getColor(EGDC_WINDOW_SYMBOL));
    }
    b->setVisible(false);
    b->setSubElement(true);
    b->setAlignment(EGUIA_LOWERRIGHT, EGUIA_LOWERRIGHT, EGUIA_UPPERLEFT, EGUIA_UPPERLEFT);
    b->setOverrideFont(Environment->getBuiltInFont());
    // This reference belongs to the member pointer and is released in the destructor, apart from
    // whatever the parent holds.
    b->grab();
    return b;
}

CGUITabControl::~CGUITabControl()
{
    for (u32 i = 0; i < Tabs.size(); ++i)
        dropReferences(Tabs[i]);
    dropReferences(ScrollLeftButton, ScrollRightButton);
}

// Creates a page, appends it and returns it, or gives null without a skin. The caller gets no
// reference of its own and must not drop the result.
IGUITab* CGUITabControl::addTab(const wchar_t* caption, s32 id)
{
    IGUISkin* skin = Environment ? Environment->getSkin() : nullptr;
    if (!skin)
        return nullptr;

    // The page fills the control except for the tab row and a border of 1. In a control of 300 by
    // 200 with TabHeight 32, it spans (1, 32) to (299, 199) with the row on top, or (1, 1) to
    // (299, 168) with the row at the bottom.
    const s32 w = AbsoluteRect.getWidth(), h = AbsoluteRect.getHeight();
    const core::rect<s32> r = VerticalAlignment == EGUIA_UPPERLEFT ? core::rect<s32>(1, TabHeight, w - 1, h - 1)
                                                                   : core::rect<s32>(1, 1, w - 1, h - TabHeight);
    CGUITab* tab = new (EMH_DEFAULT) CGUITab(static_cast<s32>(Tabs.size()), Environment, this, r, id);
    tab->setText(caption);
    // The left and top edges stay put while the right and bottom edges follow the control, so the
    // page grows and shrinks with it.
    tab->setAlignment(EGUIA_UPPERLEFT, EGUIA_LOWERRIGHT, EGUIA_UPPERLEFT, EGUIA_LOWERRIGHT);
    tab->setVisible(false);
    // Tabs takes over the reference the page was created with, so there is neither a grab nor a
    // drop here.
    Tabs.push_back(tab);

    if (ActiveTab == -1) {
        ActiveTab = 0;
        tab->setVisible(true);
    }
    recalculateScrollBar();
    return tab;
}

// Puts an existing page into the slot its Number asks for. Null and pages already listed are
// ignored, so repeated calls do not add references.
void CGUITabControl::addTab(CGUITab* tab)
{
    if (!tab)
        return;
    for (u32 i = 0; i < Tabs.size(); ++i)
        if (Tabs[i] == tab)
            return;
    tab->grab();

    // A slot beyond every page the control could hold is a damaged number:
    // such a page is appended instead of growing the list without bound.
    const s64 limit = static_cast<s64>(Tabs.size()) + static_cast<s64>(Children.size());
    if (tab->getNumber() < 0 || tab->getNumber() > limit)
        tab->setNumber(static_cast<s32>(Tabs.size()));
    const u32 number = static_cast<u32>(tab->getNumber());

    // Pads with null up to the wanted slot, so that pages can arrive in any order: page 2 coming
    // first leaves slots 0 and 1 null until their pages follow.
    while (number >= Tabs.size())
        Tabs.push_back(nullptr);
    if (Tabs[number]) {
        // A page already in the slot moves to the end: with A and B listed, a new page numbered 0
        // gives new, B, A, and A is renumbered 2. The pointer is copied first because push_back
        // may move the list's storage.
        CGUITab* previous = Tabs[number];
        Tabs.push_back(previous);
        previous->setNumber(static_cast<s32>(Tabs.size() - 1));
    }
    Tabs[number] = tab;

    if (ActiveTab == -1)
        ActiveTab = static_cast<s32>(number);
    // Shows the new page and hides one it displaced from the active slot. The index does not
    // change in this call, so no event is sent.
    if (static_cast<s32>(number) == ActiveTab)
        setActiveTab(ActiveTab);
}

s32 CGUITabControl::getTabCount() const
{
    return static_cast<s32>(Tabs.size());
}

IGUITab* CGUITabControl::getTab(s32 idx) const
{
    // The cast turns a negative index into a huge one, so a single comparison rejects both ends of
    // the range.
    return static_cast<u32>(idx) < Tabs.size() ? Tabs[static_cast<u32>(idx)] : nullptr;
}

// Returns false and changes nothing for an index out of range. Choosing the active page again
// returns true and refreshes the visibility, but sends no event.
bool CGUITabControl::setActiveTab(s32 idx)
{
    if (static_cast<u32>(idx) >= Tabs.size())
        return false;
    const bool changed = ActiveTab != idx;
    ActiveTab = idx;
    for (u32 i = 0; i < Tabs.size(); ++i)
        if (Tabs[i])
            Tabs[i]->setVisible(static_cast<s32>(i) == ActiveTab);
    // Sent last, so that a handler asking for the active tab or a page's visibility already sees
    // the new state.
    if (changed)
        sendGUIEvent(Parent, this, EGET_TAB_CHANGED);
    return true;
}

// Finds the page's slot and activates it; null or an element that is not a page of this control
// gives false.
bool CGUITabControl::setActiveTab(IGUIElement* tab)
{
    for (u32 i = 0; i < Tabs.size(); ++i)
        if (Tabs[i] && Tabs[i] == tab)
            return setActiveTab(static_cast<s32>(i));
    return false;
}

s32 CGUITabControl::getActiveTab() const
{
    return ActiveTab;
}

void CGUITabControl::setTabHeight(s32 height)
{
    TabHeight = height < 0 ? 0 : height;
    ScrollAreaWidth = 2 * TabHeight;
    recalculateScrollBar();
}

s32 CGUITabControl::getTabHeight() const
{
    return TabHeight;
}

// Moves the tab row to the top or bottom and places the scroll buttons in it. Pages that already
// exist keep their rectangles.
void CGUITabControl::setTabVerticalAlignment(EGUI_ALIGNMENT alignment)
{
    VerticalAlignment = alignment;

    IGUISkin* skin = Environment ? Environment->getSkin() : nullptr;
    s32 s = 16;
    if (skin) {
        s = skin->getSize(EGDS_WINDOW_BUTTON_WIDTH);
        // The buttons are square and must not be taller than the tab row.
        if (s > TabHeight)
            s = TabHeight;
    }
    // Room for two buttons and some space around them. With s at 16 the area is 40; in a control
    // 300 wide, x is 259, the left button covers 259 to 275 and the right one 276 to 292.
    ScrollAreaWidth = static_cast<s32>(static_cast<f32>(s) * 2.5f);

    const s32 x = RelativeRect.getWidth() - 1 - ScrollAreaWidth;
    s32 y;
    EGUI_ALIGNMENT top;
    if (VerticalAlignment == EGUIA_UPPERLEFT) {
        // Centres the button in the row: a TabHeight of 32 and s of 16 give y 8. In the bottom row
        // of a control 200 high, the other branch gives 176.
        y = TabHeight / 2 - s / 2;
        top = EGUIA_UPPERLEFT;
    } else {
        y = RelativeRect.getHeight() - TabHeight / 2 - s / 2;
        top = EGUIA_LOWERRIGHT;
    }
    // The horizontal alignment ties both buttons to the control's right edge, and top ties them to
    // the edge that has the tab row, so they stay in place when the control is resized.
    if (ScrollLeftButton) {
        ScrollLeftButton->setAlignment(EGUIA_LOWERRIGHT, EGUIA_LOWERRIGHT, top, top);
        ScrollLeftButton->setRelativePosition(core::rect<s32>(x, y, x + s, y + s));
    }
    if (ScrollRightButton) {
        ScrollRightButton->setAlignment(EGUIA_LOWERRIGHT, EGUIA_LOWERRIGHT, top, top);
        ScrollRightButton->setRelativePosition(core::rect<s32>(x + s + 1, y, x + 2 * s + 1, y + s));
    }
    recalculateScrollBar();
}

EGUI_ALIGNMENT CGUITabControl::getTabVerticalAlignment() const
{
    return VerticalAlignment;
}

void CGUITabControl::setTabExtraWidth(s32 extraWidth)
{
    TabExtraWidth = extraWidth < 0 ? 0 : extraWidth;
    recalculateScrollBar();
}

s32 CGUITabControl::getTabExtraWidth() const
{
    return TabExtraWidth;
}

// An empty slot still gets a button, TabExtraWidth wide. The slot must be within Tabs, as it is
// not checked here.
s32 CGUITabControl::buttonWidth(IGUIFont* font, u32 slot) const
{
    const wchar_t* text = Tabs[slot] ? Tabs[slot]->getText() : L"";
    return font->getDimension(text).Width + TabExtraWidth;
}

// Tells whether the buttons from startIndex on run past the right edge, less the scroll area if
// that is to be kept free. From x 0 to 300, three buttons of 95 end at 287 and fit, but not with
// an area of 40 reserved, where the limit is 260.
bool CGUITabControl::needScrollControl(s32 startIndex, bool withScrollControl)
{
    if (startIndex >= static_cast<s32>(Tabs.size()))
        startIndex -= 1;
    if (startIndex < 0)
        startIndex = 0;

    IGUISkin* skin = Environment ? Environment->getSkin() : nullptr;
    IGUIFont* font = skin ? skin->getFont() : nullptr;
    if (!font || Tabs.empty() || static_cast<u32>(startIndex) >= Tabs.size())
        return false;

    s32 pos = AbsoluteRect.UpperLeftCorner.X + 2;
    const s32 limit = AbsoluteRect.LowerRightCorner.X - (withScrollControl ? ScrollAreaWidth : 0);
    for (u32 i = static_cast<u32>(startIndex); i < Tabs.size(); ++i) {
        pos += buttonWidth(font, i);
        if (pos > limit)
            return true;
    }
    return false;
}

void CGUITabControl::recalculateScrollBar()
{
    // Without an environment there are no buttons, and ScrollControl keeps its initial false.
    if (!ScrollLeftButton || !ScrollRightButton)
        return;
    // Once scrolled, the buttons stay even if all tabs would now fit; otherwise there would be no
    // way back to the tabs on the left.
    ScrollControl = needScrollControl(0, false) || ScrollIndex > 0;
    ScrollLeftButton->setVisible(ScrollControl);
    ScrollRightButton->setVisible(ScrollControl);
    // Pages join the children after the buttons do, so the buttons are brought forward again to
    // stay on top.
    bringToFront(ScrollLeftButton);
    bringToFront(ScrollRightButton);
}

void CGUITabControl::scrollLeft()
{
    if (ScrollIndex > 0)
        --ScrollIndex;
    recalculateScrollBar();
}

void CGUITabControl::scrollRight()
{
    // Stops as soon as the remaining tabs fit beside the scroll buttons, and at the last tab even
    // if that one alone is too wide.
    if (ScrollIndex < static_cast<s32>(Tabs.size()) - 1 && needScrollControl(ScrollIndex, true))
        ++ScrollIndex;
    recalculateScrollBar();
}

// Finds the button under the point and activates its page. It starts at ScrollIndex and at the
// same x as draw, so the walk follows the buttons on screen; a change to the horizontal layout has
// to be made in both.
bool CGUITabControl::selectTab(core::position2d<s32> p)
{
    IGUISkin* skin = Environment ? Environment->getSkin() : nullptr;
    IGUIFont* font = skin ? skin->getFont() : nullptr;
    if (!font)
        return false;

    core::rect<s32> row = AbsoluteRect;
    if (VerticalAlignment == EGUIA_UPPERLEFT) {
        row.UpperLeftCorner.Y += 2;
        row.LowerRightCorner.Y = row.UpperLeftCorner.Y + TabHeight;
    } else {
        row.UpperLeftCorner.Y = row.LowerRightCorner.Y - TabHeight;
    }
    if (!row.isPointInside(p))
        return false;

    s32 pos = AbsoluteRect.UpperLeftCorner.X + 2;
    for (u32 i = static_cast<u32>(ScrollIndex); i < Tabs.size(); ++i) {
        if (ScrollControl && pos > AbsoluteRect.LowerRightCorner.X)
            return false;
        const s32 width = buttonWidth(font, i);
        const core::rect<s32> button(pos, row.UpperLeftCorner.Y, pos + width, row.LowerRightCorner.Y);
        if (button.isPointInside(p)) {
            setActiveTab(static_cast<s32>(i));
            return true;
        }
        pos += width;
    }
    return false;
}

void CGUITabControl::removeChild(IGUIElement* child)
{
    bool removed = false;
    for (u32 i = 0; i < Tabs.size();) {
        // Erasing moves the next page into slot i, so i advances only when nothing was erased.
        if (Tabs[i] && Tabs[i] == child) {
            Tabs[i]->drop();
            Tabs.erase(i);
            removed = true;
        } else {
            ++i;
        }
    }
    // The pages behind the gap have moved down, so every Number is set to its slot again.
    if (removed)
        for (u32 i = 0; i < Tabs.size(); ++i)
            if (Tabs[i])
                Tabs[i]->setNumber(static_cast<s32>(i));

    // Comes after Tabs has released its own reference; the base class may let go of the last one,
    // so child must not be used afterwards.
    IGUIElement::removeChild(child);
    recalculateScrollBar();
}

void CGUITabControl::updateAbsolutePosition()
{
    IGUIElement::updateAbsolutePosition();
    recalculateScrollBar();
}

bool CGUITabControl::OnEvent(const SEvent& event)
{
    if (isEnabled()) {
        // The scroll buttons are children of this control, so their clicks arrive here and are
        // used up instead of reaching the parent.
        if (event.EventType == EET_GUI_EVENT && event.GUIEvent.EventType == EGET_BUTTON_CLICKED) {
            if (event.GUIEvent.Caller == ScrollLeftButton) {
                scrollLeft();
                return true;
            }
            if (event.GUIEvent.Caller == ScrollRightButton) {
                scrollRight();
                return true;
            }
        } else if (event.EventType == EET_MOUSE_INPUT_EVENT) {
            // The press is consumed without any action; the tab is chosen when the button is
            // released.
            if (event.MouseInput.Event == EMIE_LMOUSE_PRESSED_DOWN)
                return true;
            if (event.MouseInput.Event == EMIE_LMOUSE_LEFT_UP &&
                selectTab(core::position2d<s32>(event.MouseInput.X, event.MouseInput.Y)))
                return true;
        }
    }
    // Whatever was not handled goes to the parent, and so does everything while the control is
    // disabled.
    return Parent ? Parent->OnEvent(event) : false;
}

void CGUITabControl::draw()
{
    if (!isVisible())
        return;
    IGUISkin* skin = Environment ? Environment->getSkin() : nullptr;
    if (!skin)
        return;
    video::IVideoDriver* driver = Environment->getVideoDriver();
    IGUIFont* font = skin->getFont();
    const core::rect<s32>* clip = &AbsoluteClippingRect;
    const core::rect<s32>& a = AbsoluteRect;
    const bool top = VerticalAlignment == EGUIA_UPPERLEFT;

    if (Tabs.empty() && driver)
        driver->draw2DRectangle(skin->getColor(EGDC_3D_HIGHLIGHT), a, clip);
    if (!font)
        return;

    core::rect<s32> row = a;
    if (top) {
        row.UpperLeftCorner.Y += 2;
        row.LowerRightCorner.Y = row.UpperLeftCorner.Y + TabHeight;
    } else {
        row.UpperLeftCorner.Y = a.LowerRightCorner.Y - 1 - TabHeight;
        row.LowerRightCorner.Y = a.LowerRightCorner.Y - 2;
    }

    s32 left = 0, right = 0;
    CGUITab* active = nullptr;
    s32 pos = a.UpperLeftCorner.X + 2;
    for (u32 i = static_cast<u32>(ScrollIndex); i < Tabs.size(); ++i) {
        const s32 width = buttonWidth(font, i);
        core::rect<s32> button = row;
        button.UpperLeftCorner.X = pos;
        button.LowerRightCorner.X = pos + width;
        pos += width;
        // The active button is left out here and drawn after the loop, because it is wider than
        // its place and must lie over its neighbours. If it is scrolled out to the left, active
        // stays null.
        if (static_cast<s32>(i) == ActiveTab && Tabs[i]) {
            left = button.UpperLeftCorner.X;
            right = button.LowerRightCorner.X;
            active = Tabs[i];
            continue;
        }
        skin->draw3DTabButton(this, false, button, clip, VerticalAlignment);
        if (Tabs[i])
            font->draw(Tabs[i]->getText(), button, Tabs[i]->getTextColor(), true, true, clip);
    }

    const video::SColor lineColor = skin->getColor(top ? EGDC_3D_HIGHLIGHT : EGDC_3D_DARK_SHADOW);
    // A line one pixel high along the edge of the row that faces the pages.
    core::rect<s32> line = top ? core::rect<s32>(a.UpperLeftCorner.X, row.LowerRightCorner.Y - 1, a.LowerRightCorner.X,
                                                 row.LowerRightCorner.Y)
                               : core::rect<s32>(a.UpperLeftCorner.X, row.UpperLeftCorner.Y - 1, a.LowerRightCorner.X,
                                                 row.UpperLeftCorner.Y);
    if (active && left != 0 && right != 0) {
        // The active button stands out by 2 on each side and at its outer edge: from 100 to 160 it
        // is drawn from 98 to 162.
        core::rect<s32> button(left - 2, row.UpperLeftCorner.Y, right + 2, row.LowerRightCorner.Y);
        if (top)
            button.UpperLeftCorner.Y -= 2;
        else
            button.LowerRightCorner.Y += 2;
        skin->draw3DTabButton(this, true, button, clip, VerticalAlignment);
        font->draw(active->getText(), button, active->getTextColor(), true, true, clip);
        if (driver) {
            // The line is drawn in two parts with a gap at the active button, so that the button
            // and its page look joined.
            core::rect<s32> l = line;
            l.LowerRightCorner.X = left - 1;
            driver->draw2DRectangle(lineColor, l, clip);
            l = line;
            l.UpperLeftCorner.X = right;
            driver->draw2DRectangle(lineColor, l, clip);
        }
    } else if (driver) {
        // The bottom row's line runs to a fixed x, not to the right edge.
        if (!top)
            line.LowerRightCorner.X = 1000;
        driver->draw2DRectangle(lineColor, line, clip);
    }

    skin->draw3DTabBody(this, Border, FillBackground, a, clip, TabHeight, VerticalAlignment);
    IGUIElement::draw();
}

void CGUITabControl::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
    IGUIElement::serializeAttributes(out, options);
    out->addInt("ActiveTab", ActiveTab);
    out->addBool("Border", Border);
    out->addBool("FillBackground", FillBackground);
    out->addInt("TabHeight", TabHeight);
    out->addEnum("TabVerticalAlignment", VerticalAlignment, GUIAlignmentNames);
}

void CGUITabControl::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
    Border = in->getAttributeAsBool("Border");
    FillBackground = in->getAttributeAsBool("FillBackground");
    // Cleared so that the first page to be added afterwards becomes the active one.
    ActiveTab = -1;
    setTabHeight(in->getAttributeAsInt("TabHeight"));
    IGUIElement::deserializeAttributes(in, options);
    // If no pages are listed yet, this returns false and ActiveTab stays -1; pages that register
    // later settle it through their visibility.
    setActiveTab(in->getAttributeAsInt("ActiveTab"));
    // Comes after the tab height has been read, because the scroll buttons are placed by it.
    setTabVerticalAlignment(
        static_cast<EGUI_ALIGNMENT>(in->getAttributeAsEnumeration("TabVerticalAlignment", GUIAlignmentNames)));
}

} // namespace gui
} // namespace vdr
