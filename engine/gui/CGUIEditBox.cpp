#include "CGUIEditBox.h"

#include "GUIWidgetHelpers.h"
#include "IAttributes.h"
#include "IGUIEnvironment.h"
#include "IGUIFont.h"
#include "IGUISkin.h"
#include "IOSOperator.h"
#include "os.h"

namespace vdr
{
namespace gui
{

namespace
{
s32 clampTo(s32 v, s32 lo, s32 hi)
{
    return v < lo ? lo : (v > hi ? hi : v);
}
} // namespace

CGUIEditBox::CGUIEditBox(const wchar_t* text, bool border, IGUIEnvironment* environment, IGUIElement* parent, s32 id,
                         const core::rect<s32>& rectangle)
    : IGUIEditBox(environment, parent, id, rectangle), MouseSelecting(false), Border(border),
      OverrideColorEnabled(false), SelectionBegin(0), SelectionEnd(0), OverrideColor(101, 255, 255, 255),
      OverrideFont(nullptr), BreakFont(nullptr), OSOperator(nullptr), CursorBlinkStart(0), CursorPos(0), ScrollPosX(0),
      ScrollPosY(0), MaxChars(0), WordWrap(false), MultiLine(false), AutoScroll(true), PasswordBox(false),
      PasswordChar(L'*'), HTextAlign(EGUIA_UPPERLEFT), VTextAlign(EGUIA_CENTER), TextRect(0, 0, 1, 1),
      TextArea(rectangle)
{
    Text = text ? text : L"";
    if (Environment)
        OSOperator = Environment->getOSOperator();
    if (OSOperator)
        OSOperator->grab();

    setTabStop(true);
    setTabOrder(-1);

    IGUISkin* skin = Environment ? Environment->getSkin() : nullptr;
    if (Border && skin) {
        TextArea.UpperLeftCorner.X += skin->getSize(EGDS_TEXT_DISTANCE_X) + 1;
        TextArea.UpperLeftCorner.Y += skin->getSize(EGDS_TEXT_DISTANCE_Y) + 1;
        TextArea.LowerRightCorner.X -= skin->getSize(EGDS_TEXT_DISTANCE_X) + 1;
        TextArea.LowerRightCorner.Y -= skin->getSize(EGDS_TEXT_DISTANCE_Y) + 1;
    }
    breakText();
    calculateScrollPos();
}

CGUIEditBox::~CGUIEditBox()
{
    dropReferences(OverrideFont, OSOperator);
}

IGUIFont* CGUIEditBox::chosenFont() const
{
    if (OverrideFont)
        return OverrideFont;
    IGUISkin* skin = Environment ? Environment->getSkin() : nullptr;
    return skin ? skin->getFont() : nullptr;
}

u32 CGUIEditBox::lineCount() const
{
    return BrokenLines.size() < BrokenLineStarts.size() ? BrokenLines.size() : BrokenLineStarts.size();
}

s32 CGUIEditBox::cursorLine(s32 pos) const
{
    if (!lineMode())
        return 0;
    const s32 count = static_cast<s32>(lineCount());
    if (count == 0)
        return -1;
    return clampTo(getLineFromPos(pos), 0, count - 1);
}

const wchar_t* CGUIEditBox::lineText(s32 n) const
{
    if (n < 0 || static_cast<u32>(n) >= lineCount())
        return L"";
    return BrokenLines[n].c_str();
}

s32 CGUIEditBox::lineStart(s32 n) const
{
    if (n < 0 || static_cast<u32>(n) >= lineCount())
        return 0;
    return BrokenLineStarts[n];
}

core::stringw CGUIEditBox::shownText() const
{
    if (!PasswordBox)
        return Text;
    core::stringw mask;
    mask.reserve(Text.size());
    for (u32 i = 0; i < Text.size(); ++i)
        mask.append(PasswordChar);
    return mask;
}

void CGUIEditBox::setOverrideFont(IGUIFont* font)
{
    holdReference(OverrideFont, font);
    breakText();
}

void CGUIEditBox::setOverrideColor(video::SColor color)
{
    OverrideColor = color;
    OverrideColorEnabled = true;
}

void CGUIEditBox::enableOverrideColor(bool enable)
{
    OverrideColorEnabled = enable;
}

void CGUIEditBox::setDrawBorder(bool border)
{
    Border = border;
}

void CGUIEditBox::setTextAlignment(EGUI_ALIGNMENT horizontal, EGUI_ALIGNMENT vertical)
{
    HTextAlign = horizontal;
    VTextAlign = vertical;
}

void CGUIEditBox::setWordWrap(bool enable)
{
    WordWrap = enable;
    breakText();
}

bool CGUIEditBox::isWordWrapEnabled() const
{
    return WordWrap;
}

void CGUIEditBox::setMultiLine(bool enable)
{
    MultiLine = enable;
    // The line tables must follow every mode change, or the line operations
    // would read tables made for another mode.
    breakText();
}

bool CGUIEditBox::isMultiLineEnabled() const
{
    return MultiLine;
}

void CGUIEditBox::setAutoScroll(bool enable)
{
    AutoScroll = enable;
}

bool CGUIEditBox::isAutoScrollEnabled() const
{
    return AutoScroll;
}

void CGUIEditBox::setPasswordBox(bool passwordBox, wchar_t passwordChar)
{
    PasswordBox = passwordBox;
    if (PasswordBox) {
        PasswordChar = passwordChar;
        setMultiLine(false);
        setWordWrap(false);
        BrokenLines.clear();
        BrokenLineStarts.clear();
    } else {
        // The tables may hold the mask.
        breakText();
    }
}

bool CGUIEditBox::isPasswordBox() const
{
    return PasswordBox;
}

void CGUIEditBox::setMax(u32 max)
{
    MaxChars = max;
    if (MaxChars != 0 && Text.size() > MaxChars) {
        Text = Text.subString(0, static_cast<s32>(MaxChars));
        clampIndices();
        breakText();
    }
}

u32 CGUIEditBox::getMax() const
{
    return MaxChars;
}

void CGUIEditBox::setText(const wchar_t* text)
{
    Text = text ? text : L"";
    SelectionEnd = 0;
    CursorPos = 0;
    ScrollPosX = 0;
    SelectionBegin = 0;
    breakText();
}

void CGUIEditBox::updateAbsolutePosition()
{
    IGUIElement::updateAbsolutePosition();
    breakText();
}

s32 CGUIEditBox::getLineFromPos(s32 pos) const
{
    if (!lineMode())
        return 0;
    const u32 count = BrokenLineStarts.size();
    for (u32 i = 0; i < count; ++i)
        if (BrokenLineStarts[i] > pos)
            return static_cast<s32>(i) - 1;
    return static_cast<s32>(count) - 1;
}

void CGUIEditBox::clampIndices()
{
    const s32 len = static_cast<s32>(Text.size());
    CursorPos = clampTo(CursorPos, 0, len);
    SelectionBegin = clampTo(SelectionBegin, 0, len);
    SelectionEnd = clampTo(SelectionEnd, 0, len);
}

void CGUIEditBox::restartBlink()
{
    CursorBlinkStart = os::Timer::getTime();
}

void CGUIEditBox::moveWithShift(s32 p, bool shift)
{
    if (shift) {
        if (!hasSelection())
            SelectionBegin = CursorPos;
        SelectionEnd = p;
    } else {
        clearSelection();
    }
    CursorPos = p;
}

void CGUIEditBox::removeRange(s32 from, s32 to)
{
    const s32 len = static_cast<s32>(Text.size());
    from = clampTo(from, 0, len);
    to = clampTo(to, from, len);
    Text = Text.subString(0, from) + Text.subString(to, len - to);
}

bool CGUIEditBox::OnEvent(const SEvent& event)
{
    if (isEnabled()) {
        switch (event.EventType) {
        case EET_GUI_EVENT:
            if (event.GUIEvent.EventType == EGET_ELEMENT_FOCUS_LOST && event.GUIEvent.Caller == this) {
                MouseSelecting = false;
                clearSelection();
            }
            break;
        case EET_MOUSE_INPUT_EVENT:
            if (processMouse(event))
                return true;
            break;
        case EET_KEY_INPUT_EVENT:
            if (processKey(event))
                return true;
            break;
        default:
            break;
        }
    }
    return IGUIElement::OnEvent(event);
}

bool CGUIEditBox::processMouse(const SEvent& event)
{
    const s32 x = event.MouseInput.X;
    const s32 y = event.MouseInput.Y;
    const bool focused = Environment && Environment->hasFocus(this);
    switch (event.MouseInput.Event) {
    case EMIE_LMOUSE_PRESSED_DOWN:
        if (!focused) {
            restartBlink();
            MouseSelecting = true;
            CursorPos = getCursorPos(x, y);
            SelectionBegin = SelectionEnd = CursorPos;
            calculateScrollPos();
            return true;
        }
        if (!AbsoluteClippingRect.isPointInside(core::position2d<s32>(x, y)))
            return false;
        CursorPos = getCursorPos(x, y);
        if (!MouseSelecting)
            SelectionBegin = CursorPos;
        MouseSelecting = true;
        SelectionEnd = CursorPos;
        calculateScrollPos();
        return true;
    case EMIE_MOUSE_MOVED:
        if (!MouseSelecting)
            return false;
        CursorPos = SelectionEnd = getCursorPos(x, y);
        calculateScrollPos();
        return true;
    case EMIE_LMOUSE_LEFT_UP:
        if (!focused)
            return false;
        CursorPos = getCursorPos(x, y);
        if (MouseSelecting)
            SelectionEnd = CursorPos;
        MouseSelecting = false;
        calculateScrollPos();
        return true;
    default:
        return false;
    }
}

bool CGUIEditBox::processKey(const SEvent& event)
{
    if (!event.KeyInput.PressedDown)
        return false;

    bool textChanged = false;
    const bool shift = event.KeyInput.Shift;
    const s32 len = static_cast<s32>(Text.size());
    const s32 s0 = SelectionBegin < SelectionEnd ? SelectionBegin : SelectionEnd;
    const s32 s1 = SelectionBegin < SelectionEnd ? SelectionEnd : SelectionBegin;

    if (event.KeyInput.Control) {
        switch (event.KeyInput.Key) {
        case GUI_KEY_A:
            SelectionBegin = 0;
            SelectionEnd = len;
            break;
        case GUI_KEY_C:
        case GUI_KEY_X:
            if (!PasswordBox && OSOperator && hasSelection()) {
                core::stringc narrow;
                narrow = Text.subString(s0, s1 - s0);
                OSOperator->setClipboardText(narrow.c_str());
                if (event.KeyInput.Key == GUI_KEY_X && isEnabled()) {
                    removeRange(s0, s1);
                    CursorPos = s0;
                    clearSelection();
                    textChanged = true;
                }
            }
            break;
        case GUI_KEY_V:
            if (isEnabled() && OSOperator) {
                if (const c8* clip = OSOperator->getClipboardText()) {
                    core::stringw pasted;
                    pasted = clip;
                    const s32 from = hasSelection() ? s0 : CursorPos;
                    const s32 to = hasSelection() ? s1 : CursorPos;
                    core::stringw merged = Text.subString(0, from);
                    merged += pasted;
                    merged += Text.subString(to, len - to);
                    if (MaxChars == 0 || merged.size() <= MaxChars) {
                        Text = merged;
                        CursorPos = from + static_cast<s32>(pasted.size());
                    }
                }
                clearSelection();
                textChanged = true;
            }
            break;
        case GUI_KEY_HOME:
            if (shift) {
                SelectionEnd = CursorPos;
                SelectionBegin = 0;
            } else {
                clearSelection();
            }
            CursorPos = 0;
            break;
        case GUI_KEY_END:
            if (shift) {
                SelectionBegin = CursorPos;
                SelectionEnd = len;
            } else {
                clearSelection();
            }
            CursorPos = len;
            break;
        default:
            return false;
        }
    } else {
        switch (event.KeyInput.Key) {
        case GUI_KEY_END: {
            s32 p = len;
            if (lineMode()) {
                const s32 line = cursorLine(CursorPos);
                if (line < 0) {
                    p = 0;
                } else {
                    p = lineStart(line) + static_cast<s32>(core::stringw(lineText(line)).size());
                    if (p > 0 && p <= len && (Text[p - 1] == L'\r' || Text[p - 1] == L'\n'))
                        --p;
                    p = clampTo(p, 0, len);
                }
            }
            moveWithShift(p, shift);
            restartBlink();
            break;
        }
        case GUI_KEY_HOME: {
            s32 p = 0;
            if (lineMode())
                p = clampTo(lineStart(cursorLine(CursorPos)), 0, len);
            moveWithShift(p, shift);
            restartBlink();
            break;
        }
        case GUI_KEY_LEFT:
            if (shift) {
                if (CursorPos > 0) {
                    if (!hasSelection())
                        SelectionBegin = CursorPos;
                    SelectionEnd = CursorPos - 1;
                }
            } else {
                clearSelection();
            }
            if (CursorPos > 0)
                --CursorPos;
            restartBlink();
            break;
        case GUI_KEY_RIGHT:
            if (shift) {
                if (CursorPos < len) {
                    if (!hasSelection())
                        SelectionBegin = CursorPos;
                    SelectionEnd = CursorPos + 1;
                }
            } else {
                clearSelection();
            }
            if (CursorPos < len)
                ++CursorPos;
            restartBlink();
            break;
        case GUI_KEY_UP:
        case GUI_KEY_DOWN: {
            if (!(MultiLine || (WordWrap && BrokenLines.size() > 1)))
                return false;
            const bool up = event.KeyInput.Key == GUI_KEY_UP;
            const s32 line = cursorLine(CursorPos);
            const s32 anchor = !hasSelection() ? CursorPos : (up ? s1 : s0);
            const s32 target = up ? line - 1 : line + 1;
            if (line >= 0 && target >= 0 && target < static_cast<s32>(lineCount())) {
                const s32 column = CursorPos - lineStart(line);
                const s32 n = static_cast<s32>(core::stringw(lineText(target)).size());
                // An empty line has no last character to stop on: its start.
                const s32 p = column > n ? lineStart(target) + (n > 0 ? n - 1 : 0) : lineStart(target) + column;
                CursorPos = clampTo(p, 0, len);
            }
            if (shift) {
                SelectionBegin = anchor;
                SelectionEnd = CursorPos;
            } else {
                clearSelection();
            }
            break;
        }
        case GUI_KEY_BACK:
        case GUI_KEY_DELETE:
            if (isEnabled() && len > 0) {
                if (hasSelection()) {
                    removeRange(s0, s1);
                    CursorPos = s0;
                } else if (event.KeyInput.Key == GUI_KEY_BACK) {
                    if (CursorPos > 0) {
                        removeRange(CursorPos - 1, CursorPos);
                        --CursorPos;
                    }
                } else {
                    removeRange(CursorPos, CursorPos + 1);
                }
                clampIndices();
                restartBlink();
                clearSelection();
                textChanged = true;
            }
            break;
        case GUI_KEY_RETURN:
            if (MultiLine) {
                inputChar(L'\n');
            } else {
                // The parent may remove the box while it handles the notice.
                grab();
                sendGUIEvent(Parent, this, EGET_EDITBOX_ENTER);
                if (textChanged)
                    breakText();
                calculateScrollPos();
                drop();
                return true;
            }
            break;
        case GUI_KEY_TAB:
        case GUI_KEY_SHIFT:
        case GUI_KEY_ESCAPE:
            return false;
        default:
            if (event.KeyInput.Key >= GUI_KEY_F1 && event.KeyInput.Key <= GUI_KEY_F24)
                return false;
            inputChar(event.KeyInput.Char);
            break;
        }
    }

    if (textChanged)
        breakText();
    calculateScrollPos();
    return true;
}

void CGUIEditBox::inputChar(wchar_t c)
{
    if (!isEnabled())
        return;
    const s32 len = static_cast<s32>(Text.size());
    if (c != 0 && (MaxChars == 0 || static_cast<u32>(len) < MaxChars)) {
        s32 from = CursorPos;
        s32 to = CursorPos;
        if (hasSelection()) {
            from = SelectionBegin < SelectionEnd ? SelectionBegin : SelectionEnd;
            to = SelectionBegin < SelectionEnd ? SelectionEnd : SelectionBegin;
        }
        from = clampTo(from, 0, len);
        to = clampTo(to, from, len);
        core::stringw merged = Text.subString(0, from);
        merged.append(c);
        merged += Text.subString(to, len - to);
        Text = merged;
        CursorPos = from + 1;
        restartBlink();
        clearSelection();
    }
    breakText();
}

void CGUIEditBox::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
    out->addBool("OverrideColorEnabled", OverrideColorEnabled);
    out->addColor("OverrideColor", OverrideColor);
    out->addInt("MaxChars", static_cast<s32>(MaxChars));
    out->addBool("WordWrap", WordWrap);
    out->addBool("MultiLine", MultiLine);
    out->addBool("AutoScroll", AutoScroll);
    out->addBool("PasswordBox", PasswordBox);
    const wchar_t mask[2] = {PasswordChar, 0};
    out->addString("PasswordChar", mask);
    out->addEnum("HTextAlign", HTextAlign, GUIAlignmentNames);
    out->addEnum("VTextAlign", VTextAlign, GUIAlignmentNames);
    IGUIElement::serializeAttributes(out, options);
}

void CGUIEditBox::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
    IGUIElement::deserializeAttributes(in, options);
    setOverrideColor(in->getAttributeAsColor("OverrideColor"));
    enableOverrideColor(in->getAttributeAsBool("OverrideColorEnabled"));
    setMax(static_cast<u32>(in->getAttributeAsInt("MaxChars")));
    setWordWrap(in->getAttributeAsBool("WordWrap"));
    setMultiLine(in->getAttributeAsBool("MultiLine"));
    setAutoScroll(in->getAttributeAsBool("AutoScroll"));
    const core::stringw mask = in->getAttributeAsStringW("PasswordChar");
    setPasswordBox(in->getAttributeAsBool("PasswordBox"), mask.size() ? mask[0] : L'*');
    const s32 h = in->getAttributeAsEnumeration("HTextAlign", GUIAlignmentNames);
    const s32 v = in->getAttributeAsEnumeration("VTextAlign", GUIAlignmentNames);
    setTextAlignment(static_cast<EGUI_ALIGNMENT>(h), static_cast<EGUI_ALIGNMENT>(v));
}

} // namespace gui
} // namespace vdr
