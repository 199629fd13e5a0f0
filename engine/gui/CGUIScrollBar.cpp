#include "CGUIScrollBar.h"

#include "CGUIButton.h"
#include "GUIWidgetHelpers.h"
#include "IAttributes.h"
#include "IGUIEnvironment.h"
#include "IGUISkin.h"
#include "IGUISpriteBank.h"
#include "os.h"

#include <cstdint>

namespace vdr
{
namespace gui
{

namespace
{
//! Real time between two steps of a held track click.
const u32 TRACK_STEP_MS = 200;
const s32 DEFAULT_SMALL_STEP = 10;
const s32 DEFAULT_LARGE_STEP = 50;

//! pos + delta without overflow: a maximum read from a file may lie near
//! the end of the integer range.
s32 offset(s32 pos, s64 delta)
{
    const s64 v = static_cast<s64>(pos) + delta;
    return v > INT32_MAX ? INT32_MAX : (v < INT32_MIN ? INT32_MIN : static_cast<s32>(v));
}
} // namespace

CGUIScrollBar::CGUIScrollBar(bool horizontal, IGUIEnvironment* environment, IGUIElement* parent, s32 id,
                             const core::rect<s32>& rectangle, bool noclip)
    : IGUIScrollBar(environment, parent, id, rectangle), UpButton(nullptr), DownButton(nullptr), ThumbRect(0, 0, 0, 0),
      Dragging(false), Horizontal(horizontal), DraggingThumb(false), TrackClick(false), Pos(0), ThumbCenter(0),
      ThumbLength(0), Max(100), SmallStep(DEFAULT_SMALL_STEP), LargeStep(DEFAULT_LARGE_STEP), TargetPos(0),
      LastStepTime(0)
{
    refreshControls();
    setTabStop(true);
    setTabOrder(0);
    setNotClipped(noclip);
    setTabOrder(-1);
    setPos(0);
}

CGUIScrollBar::~CGUIScrollBar()
{
    dropReferences(UpButton, DownButton);
}

IGUIButton* CGUIScrollBar::getUpButton() const
{
    return UpButton;
}

IGUIButton* CGUIScrollBar::getDownButton() const
{
    return DownButton;
}

s32 CGUIScrollBar::thickness() const
{
    return Horizontal ? RelativeRect.getHeight() : RelativeRect.getWidth();
}

s32 CGUIScrollBar::length() const
{
    return Horizontal ? RelativeRect.getWidth() : RelativeRect.getHeight();
}

void CGUIScrollBar::notify()
{
    if (Parent)
        sendGUIEvent(Parent, this, EGET_SCROLL_BAR_CHANGED);
}

void CGUIScrollBar::refreshControls()
{
    IGUISkin* skin = Environment->getSkin();
    IGUISpriteBank* bank = skin ? skin->getSpriteBank() : nullptr;
    const video::SColor color = skin ? skin->getColor(EGDC_WINDOW_SYMBOL) : video::SColor(255, 255, 255, 255);
    const s32 t = thickness();
    const s32 l = length();

    struct Placement
    {
        CGUIButton** button;
        core::rect<s32> rect;
        EGUI_DEFAULT_ICON icon;
        EGUI_ALIGNMENT left, right, top, bottom;
    };
    const Placement placements[2] = {
        Horizontal ? Placement{&UpButton, core::rect<s32>(0, 0, t, t), EGDI_CURSOR_LEFT, EGUIA_UPPERLEFT,
                               EGUIA_UPPERLEFT, EGUIA_UPPERLEFT, EGUIA_LOWERRIGHT}
                   : Placement{&UpButton, core::rect<s32>(0, 0, t, t), EGDI_CURSOR_UP, EGUIA_UPPERLEFT,
                               EGUIA_LOWERRIGHT, EGUIA_UPPERLEFT, EGUIA_UPPERLEFT},
        Horizontal ? Placement{&DownButton, core::rect<s32>(l - t, 0, l, t), EGDI_CURSOR_RIGHT, EGUIA_LOWERRIGHT,
                               EGUIA_LOWERRIGHT, EGUIA_UPPERLEFT, EGUIA_LOWERRIGHT}
                   : Placement{&DownButton, core::rect<s32>(0, l - t, t, l), EGDI_CURSOR_DOWN, EGUIA_UPPERLEFT,
                               EGUIA_LOWERRIGHT, EGUIA_LOWERRIGHT, EGUIA_LOWERRIGHT},
    };
    for (const Placement& p : placements) {
        CGUIButton*& button = *p.button;
        if (!button) {
            button = new (EMH_DEFAULT) CGUIButton(Environment, this, -1, p.rect, NoClip);
            button->setSubElement(true);
            button->setTabStop(false);
        }
        if (bank) {
            button->setSpriteBank(bank);
            const s32 icon = static_cast<s32>(skin->getIcon(p.icon));
            button->setSprite(EGBS_BUTTON_UP, icon, color);
            button->setSprite(EGBS_BUTTON_DOWN, icon, color);
        }
        button->setRelativePosition(p.rect);
        button->setAlignment(p.left, p.right, p.top, p.bottom);
    }
}

void CGUIScrollBar::updateThumb()
{
    const s32 t = thickness();
    ThumbLength = t;
    const f32 f = Max != 0 ? static_cast<f32>(length() - 3 * t) / static_cast<f32>(Max) : 0.f;
    ThumbCenter = core::sat_cast<s32>(static_cast<f32>(t) * 0.5f + static_cast<f32>(Pos) * f);
}

s32 CGUIScrollBar::getPosFromMousePos(s32 x, s32 y) const
{
    const s32 t = thickness();
    const s32 track = length() - 3 * t;
    const f32 p =
        static_cast<f32>(Horizontal ? x - AbsoluteRect.UpperLeftCorner.X : y - AbsoluteRect.UpperLeftCorner.Y);
    const f32 start = 1.5f * static_cast<f32>(t);
    if (track == 0)
        return p > start ? Max : 0;
    return core::sat_cast<s32>((p - start) / static_cast<f32>(track) * static_cast<f32>(Max));
}

s32 CGUIScrollBar::getMax() const
{
    return Max;
}

void CGUIScrollBar::setMax(s32 max)
{
    Max = max >= 1 ? max : 0;
    const bool enable = Max != 0;
    UpButton->setEnabled(enable);
    DownButton->setEnabled(enable);
    setPos(Pos);
}

s32 CGUIScrollBar::getSmallStep() const
{
    return SmallStep;
}

void CGUIScrollBar::setSmallStep(s32 step)
{
    SmallStep = step >= 1 ? step : DEFAULT_SMALL_STEP;
}

s32 CGUIScrollBar::getLargeStep() const
{
    return LargeStep;
}

void CGUIScrollBar::setLargeStep(s32 step)
{
    LargeStep = step >= 1 ? step : DEFAULT_LARGE_STEP;
}

s32 CGUIScrollBar::getPos() const
{
    return Pos;
}

void CGUIScrollBar::setPos(s32 pos)
{
    if (pos < 0)
        pos = 0;
    if (pos > Max)
        pos = Max;
    Pos = pos;
    updateThumb();
}

void CGUIScrollBar::updateAbsolutePosition()
{
    IGUIElement::updateAbsolutePosition();
    refreshControls();
    updateThumb();
}

bool CGUIScrollBar::OnEvent(const SEvent& event)
{
    if (!isEnabled())
        return IGUIElement::OnEvent(event);

    switch (event.EventType) {
    case EET_GUI_EVENT:
        if (event.GUIEvent.EventType == EGET_BUTTON_CLICKED) {
            if (event.GUIEvent.Caller == UpButton)
                setPos(offset(Pos, -static_cast<s64>(SmallStep)));
            else if (event.GUIEvent.Caller == DownButton)
                setPos(offset(Pos, SmallStep));
            notify();
            return true;
        }
        if (event.GUIEvent.EventType == EGET_ELEMENT_FOCUS_LOST && event.GUIEvent.Caller == this)
            Dragging = false;
        break;
    case EET_KEY_INPUT_EVENT: {
        if (!event.KeyInput.PressedDown)
            break;
        const s32 old = Pos;
        switch (event.KeyInput.Key) {
        case GUI_KEY_PRIOR:
            setPos(offset(Pos, -static_cast<s64>(LargeStep)));
            break;
        case GUI_KEY_NEXT:
            setPos(offset(Pos, LargeStep));
            break;
        case GUI_KEY_END:
            setPos(Max);
            break;
        case GUI_KEY_HOME:
            setPos(0);
            break;
        case GUI_KEY_LEFT:
        case GUI_KEY_UP:
            setPos(offset(Pos, -static_cast<s64>(SmallStep)));
            break;
        case GUI_KEY_RIGHT:
        case GUI_KEY_DOWN:
            setPos(offset(Pos, SmallStep));
            break;
        default:
            return IGUIElement::OnEvent(event);
        }
        if (Pos != old)
            notify();
        return true;
    }
    case EET_MOUSE_INPUT_EVENT: {
        const core::position2d<s32> p(event.MouseInput.X, event.MouseInput.Y);
        switch (event.MouseInput.Event) {
        case EMIE_LMOUSE_PRESSED_DOWN:
            if (!AbsoluteClippingRect.isPointInside(p))
                break;
            Dragging = true;
            DraggingThumb = ThumbRect.isPointInside(p);
            TrackClick = !DraggingThumb;
            TargetPos = getPosFromMousePos(p.X, p.Y);
            return true;
        case EMIE_LMOUSE_LEFT_UP:
        case EMIE_MOUSE_MOVED: {
            if (!Dragging)
                break;
            const bool release = event.MouseInput.Event == EMIE_LMOUSE_LEFT_UP;
            if (release)
                Dragging = false;
            const s32 newPos = getPosFromMousePos(p.X, p.Y);
            const s32 old = Pos;
            if (DraggingThumb) {
                setPos(newPos);
            } else if (AbsoluteClippingRect.isPointInside(p)) {
                if (ThumbRect.isPointInside(p)) {
                    TrackClick = false;
                    DraggingThumb = true;
                    setPos(newPos);
                } else {
                    TrackClick = true;
                    DraggingThumb = false;
                    TargetPos = newPos;
                }
            } else {
                TrackClick = false;
                if (!release)
                    return true;
                TargetPos = newPos;
            }
            if (Pos != old)
                notify();
            return true;
        }
        case EMIE_MOUSE_WHEEL:
            if (!Environment->hasFocus(this))
                break;
            setPos(offset(getPos(), -static_cast<s64>(core::sat_cast<s32>(event.MouseInput.Wheel)) * SmallStep));
            notify();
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

void CGUIScrollBar::draw()
{
    if (!isVisible())
        return;
    IGUISkin* skin = Environment->getSkin();
    if (!skin)
        return;

    const u32 now = os::Timer::getRealTime();
    if (Dragging && !DraggingThumb && TrackClick && now > LastStepTime + TRACK_STEP_MS) {
        LastStepTime = now;
        const s32 old = Pos;
        if (TargetPos >= static_cast<s64>(Pos) + LargeStep)
            setPos(offset(Pos, LargeStep));
        else if (TargetPos > static_cast<s64>(Pos) - LargeStep)
            setPos(TargetPos);
        else
            setPos(offset(Pos, -static_cast<s64>(LargeStep)));
        if (Pos != old)
            notify();
    }

    ThumbRect = AbsoluteRect;
    skin->draw2DRectangle(this, skin->getColor(EGDC_SCROLL_BAR), ThumbRect, &AbsoluteClippingRect);
    if (Max != 0) {
        const s32 t = thickness();
        if (Horizontal) {
            ThumbRect.UpperLeftCorner.X = AbsoluteRect.UpperLeftCorner.X + t + ThumbCenter - ThumbLength / 2;
            ThumbRect.LowerRightCorner.X = ThumbRect.UpperLeftCorner.X + ThumbLength;
        } else {
            ThumbRect.UpperLeftCorner.Y = AbsoluteRect.UpperLeftCorner.Y + t + ThumbCenter - ThumbLength / 2;
            ThumbRect.LowerRightCorner.Y = ThumbRect.UpperLeftCorner.Y + ThumbLength;
        }
        skin->draw3DButtonPaneStandard(this, ThumbRect, &AbsoluteClippingRect);
    }
    IGUIElement::draw();
}

void CGUIScrollBar::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
    IGUIElement::serializeAttributes(out, options);
    out->addBool("Horizontal", Horizontal);
    out->addInt("Value", Pos);
    out->addInt("Max", Max);
    out->addInt("SmallStep", SmallStep);
    out->addInt("LargeStep", LargeStep);
}

void CGUIScrollBar::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
    IGUIElement::deserializeAttributes(in, options);
    Horizontal = in->getAttributeAsBool("Horizontal");
    setMax(in->getAttributeAsInt("Max"));
    setPos(in->getAttributeAsInt("Value"));
    setSmallStep(in->getAttributeAsInt("SmallStep"));
    setLargeStep(in->getAttributeAsInt("LargeStep"));
    refreshControls();
}

} // namespace gui
} // namespace vdr
