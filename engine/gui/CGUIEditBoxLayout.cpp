// The edit box's line breaking, line placement, hit testing, scrolling and
// drawing.
#include "CGUIEditBox.h"

#include "GUITextBreaking.h"
#include "IGUIEnvironment.h"
#include "IGUIFont.h"
#include "IGUISkin.h"
#include "os.h"

namespace vdr
{
namespace gui
{

namespace
{
//! Words wrap this much inside the element's width.
constexpr s32 WRAP_MARGIN = 6;
//! getCursorPos looks this far right of the pointer.
constexpr s32 HIT_SLACK = 3;
constexpr u32 BLINK_PERIOD = 700;
constexpr u32 BLINK_SHOWN = 350;

s32 widthOf(IGUIFont* font, const core::stringw& text, s32 from, s32 to)
{
    if (to <= from)
        return 0;
    return font->getDimension(text.subString(from, to - from).c_str()).Width;
}
} // namespace

void CGUIEditBox::breakText()
{
    if (!lineMode() || !Environment || !Environment->getSkin())
        return;
    BrokenLines.clear();
    BrokenLineStarts.clear();
    IGUIFont* font = chosenFont();
    if (!font)
        return;
    BreakFont = font;

    breakTextIntoLines(Text, font, RelativeRect.getWidth() - WRAP_MARGIN, WordWrap, MultiLine, BrokenLines,
                       &BrokenLineStarts, {&CursorPos, &SelectionBegin, &SelectionEnd});
    clampIndices();
}

void CGUIEditBox::setTextRect(s32 line)
{
    IGUIFont* font = chosenFont();
    if (!font)
        return;
    core::dimension2d<s32> d;
    s32 height;
    s32 count;
    if (lineMode()) {
        d = font->getDimension(lineText(line));
        height = d.Height;
        count = static_cast<s32>(lineCount());
    } else {
        d = font->getDimension(Text.c_str());
        height = AbsoluteRect.getHeight();
        count = 1;
    }
    height += font->getKerningHeight();

    const s32 areaWidth = TextArea.getWidth();
    const s32 areaHeight = TextArea.getHeight();
    s32 left;
    s32 right;
    switch (HTextAlign) {
    case EGUIA_LOWERRIGHT:
        right = areaWidth;
        left = areaWidth - d.Width;
        break;
    case EGUIA_CENTER:
        left = areaWidth / 2 - d.Width / 2;
        right = areaWidth / 2 + d.Width / 2;
        break;
    default:
        left = 0;
        right = d.Width;
        break;
    }
    s32 top;
    switch (VTextAlign) {
    case EGUIA_LOWERRIGHT:
        top = areaHeight + height * (line - count);
        break;
    case EGUIA_CENTER:
        top = height * line + areaHeight / 2 - (height * count) / 2;
        break;
    default:
        top = height * line;
        break;
    }
    const s32 x0 = TextArea.UpperLeftCorner.X - ScrollPosX;
    const s32 y0 = TextArea.UpperLeftCorner.Y - ScrollPosY;
    TextRect = core::rect<s32>(left + x0, top + y0, right + x0, top + y0 + height);
}

s32 CGUIEditBox::getCursorPos(s32 x, s32 y)
{
    IGUIFont* font = chosenFont();
    if (!font)
        return 0;
    const s32 count = lineMode() ? static_cast<s32>(lineCount()) : 1;
    // Pointer positions are the caller's: computed wide, never overflowing.
    const s64 px = static_cast<s64>(x) + HIT_SLACK;

    const core::stringw shown = shownText();
    const wchar_t* text = nullptr;
    s32 start = 0;
    for (s32 n = 0; n < count; ++n) {
        setTextRect(n);
        if (n == 0 && y < TextRect.UpperLeftCorner.Y)
            y = TextRect.UpperLeftCorner.Y;
        if (n == count - 1 && y > TextRect.LowerRightCorner.Y)
            y = TextRect.LowerRightCorner.Y;
        if (y >= TextRect.UpperLeftCorner.Y && y <= TextRect.LowerRightCorner.Y) {
            text = lineMode() ? lineText(n) : shown.c_str();
            start = lineMode() ? lineStart(n) : 0;
            break;
        }
    }
    if (!text)
        return 0;

    const s64 d = px < TextRect.UpperLeftCorner.X ? 0 : px - TextRect.UpperLeftCorner.X;
    s32 index = font->getCharacterFromPos(text, d > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<s32>(d));
    if (index < 0)
        index = static_cast<s32>(core::stringw(text).size());
    const s32 pos = start + index;
    const s32 len = static_cast<s32>(Text.size());
    return pos < 0 ? 0 : (pos > len ? len : pos);
}

void CGUIEditBox::calculateScrollPos()
{
    if (!AutoScroll)
        return;
    IGUIFont* font = chosenFont();
    if (!font)
        return;
    const s32 line = cursorLine(CursorPos);
    setTextRect(line);

    if (!WordWrap) {
        const core::stringw text = MultiLine ? core::stringw(lineText(line)) : shownText();
        const s32 column = MultiLine ? CursorPos - lineStart(line) : CursorPos;
        const s32 cursorStart = TextRect.UpperLeftCorner.X + ScrollPosX + widthOf(font, text, 0, column);
        const s32 cursorEnd = cursorStart + font->getDimension(L"_ ").Width;
        if (TextArea.LowerRightCorner.X < cursorEnd)
            ScrollPosX = cursorEnd - TextArea.LowerRightCorner.X;
        else if (cursorStart < TextArea.UpperLeftCorner.X)
            ScrollPosX = cursorStart - TextArea.UpperLeftCorner.X;
        else
            ScrollPosX = 0;
    }

    if (TextArea.LowerRightCorner.Y < TextRect.LowerRightCorner.Y + ScrollPosY)
        ScrollPosY = TextRect.LowerRightCorner.Y + ScrollPosY - TextArea.LowerRightCorner.Y;
    else if (TextArea.UpperLeftCorner.Y > TextRect.UpperLeftCorner.Y + ScrollPosY)
        ScrollPosY = TextRect.UpperLeftCorner.Y + ScrollPosY - TextArea.UpperLeftCorner.Y;
    else
        ScrollPosY = 0;
}

core::dimension2d<s32> CGUIEditBox::getTextDimension()
{
    setTextRect(0);
    core::rect<s32> total = TextRect;
    const s32 count = lineMode() ? static_cast<s32>(lineCount()) : 1;
    for (s32 n = 1; n < count; ++n) {
        setTextRect(n);
        total.addInternalPoint(TextRect.UpperLeftCorner);
        total.addInternalPoint(TextRect.LowerRightCorner);
    }
    return core::dimension2d<s32>(total.getWidth(), total.getHeight());
}

void CGUIEditBox::draw()
{
    if (!isVisible())
        return;
    IGUISkin* skin = Environment ? Environment->getSkin() : nullptr;
    if (!skin)
        return;
    const bool focused = Environment->hasFocus(this);

    TextArea = AbsoluteRect;
    if (Border) {
        skin->draw3DSunkenPane(this, skin->getColor(EGDC_WINDOW), false, true, TextArea, &AbsoluteClippingRect);
        TextArea.UpperLeftCorner.X += skin->getSize(EGDS_TEXT_DISTANCE_X) + 1;
        TextArea.UpperLeftCorner.Y += skin->getSize(EGDS_TEXT_DISTANCE_Y) + 1;
        TextArea.LowerRightCorner.X -= skin->getSize(EGDS_TEXT_DISTANCE_X) + 1;
        TextArea.LowerRightCorner.Y -= skin->getSize(EGDS_TEXT_DISTANCE_Y) + 1;
    }
    core::rect<s32> localClip = TextArea;
    localClip.clipAgainst(AbsoluteClippingRect);

    IGUIFont* font = chosenFont();
    if (font) {
        if (font != BreakFont)
            breakText();

        const bool ml = !PasswordBox && lineMode();
        const s32 len = static_cast<s32>(Text.size());
        s32 s0 = SelectionBegin < SelectionEnd ? SelectionBegin : SelectionEnd;
        s32 s1 = SelectionBegin < SelectionEnd ? SelectionEnd : SelectionBegin;
        s0 = s0 < 0 ? 0 : (s0 > len ? len : s0);
        s1 = s1 < s0 ? s0 : (s1 > len ? len : s1);
        const s32 firstMarked = ml ? cursorLine(s0) : 0;
        const s32 markedCount = ml ? cursorLine(s1) - firstMarked + 1 : 1;
        const s32 count = ml ? static_cast<s32>(lineCount()) : 1;

        core::stringw lastLine = Text;
        if (len > 0) {
            const bool savedEnabled = OverrideColorEnabled;
            const video::SColor savedColor = OverrideColor;
            if (!isEnabled() && !OverrideColorEnabled) {
                OverrideColorEnabled = true;
                OverrideColor = skin->getColor(EGDC_GRAY_TEXT);
            }

            for (s32 n = 0; n < count; ++n) {
                setTextRect(n);
                s32 start = 0;
                if (PasswordBox) {
                    if (BrokenLines.size() != 1) {
                        BrokenLines.clear();
                        BrokenLines.push_back(core::stringw());
                    }
                    if (BrokenLineStarts.size() != 1) {
                        BrokenLineStarts.clear();
                        BrokenLineStarts.push_back(0);
                    }
                    // Compared whole, not by length: a line broken from the
                    // text itself has the mask's length and would show it.
                    const core::stringw mask = shownText();
                    if (BrokenLines[0] != mask)
                        BrokenLines[0] = mask;
                    lastLine = BrokenLines[0];
                } else if (ml) {
                    lastLine = lineText(n);
                    start = lineStart(n);
                } else {
                    lastLine = Text;
                }

                font->draw(lastLine.c_str(), TextRect,
                           OverrideColorEnabled ? OverrideColor : skin->getColor(EGDC_BUTTON_TEXT), false, true,
                           &localClip);

                if (focused && hasSelection() && n >= firstMarked && n < firstMarked + markedCount) {
                    const s32 lineLen = static_cast<s32>(lastLine.size());
                    s32 partStart = 0;
                    s32 partEnd = lineLen;
                    s32 m0 = 0;
                    s32 m1;
                    if (n == firstMarked) {
                        partStart = s0 - start < 0 ? 0 : (s0 - start > lineLen ? lineLen : s0 - start);
                        m0 = widthOf(font, lastLine, 0, partStart);
                    }
                    if (n == firstMarked + markedCount - 1) {
                        partEnd = s1 - start < 0 ? 0 : (s1 - start > lineLen ? lineLen : s1 - start);
                        m1 = widthOf(font, lastLine, 0, partEnd);
                    } else {
                        m1 = font->getDimension(lastLine.c_str()).Width;
                    }
                    const s32 left = TextRect.UpperLeftCorner.X;
                    TextRect.UpperLeftCorner.X = left + m0;
                    TextRect.LowerRightCorner.X = left + m1;
                    skin->draw2DRectangle(this, skin->getColor(EGDC_HIGHLIGHT), TextRect, &localClip);
                    if (partEnd > partStart)
                        font->draw(lastLine.subString(partStart, partEnd - partStart).c_str(), TextRect,
                                   OverrideColorEnabled ? OverrideColor : skin->getColor(EGDC_HIGHLIGHT_TEXT), false,
                                   true, &localClip);
                }
            }
            OverrideColorEnabled = savedEnabled;
            OverrideColor = savedColor;
        }

        s32 cursorLineNo = 0;
        core::stringw cursorText = lastLine;
        s32 start = 0;
        if (lineMode()) {
            cursorLineNo = cursorLine(CursorPos);
            cursorText = lineText(cursorLineNo);
            start = lineStart(cursorLineNo);
        }
        const s32 x = widthOf(font, cursorText, 0, CursorPos - start);

        if (focused && (os::Timer::getTime() - CursorBlinkStart) % BLINK_PERIOD < BLINK_SHOWN) {
            setTextRect(cursorLineNo);
            TextRect.UpperLeftCorner.X += x;
            font->draw(L"_", TextRect, OverrideColorEnabled ? OverrideColor : skin->getColor(EGDC_BUTTON_TEXT), false,
                       true, &localClip);
        }
    }

    IGUIElement::draw();
}

} // namespace gui
} // namespace vdr
