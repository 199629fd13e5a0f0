#ifndef VDR_C_GUI_EDIT_BOX_H_INCLUDED
#define VDR_C_GUI_EDIT_BOX_H_INCLUDED

#include "IGUIEditBox.h"
#include "vdrArray.h"

namespace vdr
{

class IOSOperator;

namespace gui
{

//! The edit box. The text is broken into lines (BrokenLines, each starting at
//! BrokenLineStarts in the text) only in multi-line or word-wrap mode, and
//! only when the text, the width, the font or a mode changes.
class CGUIEditBox : public IGUIEditBox
{
public:
    CGUIEditBox(const wchar_t* text, bool border, IGUIEnvironment* environment, IGUIElement* parent, s32 id,
                const core::rect<s32>& rectangle);
    ~CGUIEditBox() override;

    bool OnEvent(const SEvent& event) override;
    void updateAbsolutePosition() override;
    void draw() override;
    void setText(const wchar_t* text) override;
    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
    void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;

    void setOverrideFont(IGUIFont* font = nullptr) override;
    void setOverrideColor(video::SColor color) override;
    void enableOverrideColor(bool enable) override;
    void setDrawBorder(bool border) override;
    void setTextAlignment(EGUI_ALIGNMENT horizontal, EGUI_ALIGNMENT vertical) override;
    void setWordWrap(bool enable) override;
    bool isWordWrapEnabled() const override;
    void setMultiLine(bool enable) override;
    bool isMultiLineEnabled() const override;
    void setAutoScroll(bool enable) override;
    bool isAutoScrollEnabled() const override;
    void setPasswordBox(bool passwordBox, wchar_t passwordChar = L'*') override;
    bool isPasswordBox() const override;
    core::dimension2d<s32> getTextDimension() override;
    void setMax(u32 max) override;
    u32 getMax() const override;

    //! The number of the line holding the character index: 0 on one line,
    //! -1 before the first line or with no lines.
    s32 getLineFromPos(s32 pos) const;

    s32 getCursorPos() const { return CursorPos; }
    s32 getSelectionBegin() const { return SelectionBegin; }
    s32 getSelectionEnd() const { return SelectionEnd; }
    s32 getScrollPosX() const { return ScrollPosX; }
    s32 getScrollPosY() const { return ScrollPosY; }
    const core::array<core::stringw>& getBrokenLines() const { return BrokenLines; }
    const core::array<s32>& getBrokenLineStarts() const { return BrokenLineStarts; }
    const core::rect<s32>& getTextArea() const { return TextArea; }

    //! The character under the screen point.
    s32 getCursorPos(s32 x, s32 y);

private:
    bool processMouse(const SEvent& event);
    bool processKey(const SEvent& event);
    void inputChar(wchar_t c);

    //! The override font, else the skin's default font, else null.
    IGUIFont* chosenFont() const;
    bool lineMode() const { return WordWrap || MultiLine; }
    //! Lines present in both tables.
    u32 lineCount() const;
    //! getLineFromPos brought into the tables; -1 only when they are empty.
    s32 cursorLine(s32 pos) const;
    //! Line n's text and start; a missing line reads as an empty line at 0.
    const wchar_t* lineText(s32 n) const;
    s32 lineStart(s32 n) const;
    //! What the user sees: the mask in password mode, else the text.
    core::stringw shownText() const;

    void breakText();
    void setTextRect(s32 line);
    void calculateScrollPos();

    bool hasSelection() const { return SelectionBegin != SelectionEnd; }
    void clearSelection() { SelectionBegin = SelectionEnd = 0; }
    void restartBlink();
    //! Moves the cursor to p, extending the selection with shift.
    void moveWithShift(s32 p, bool shift);
    //! Removes the characters from..to (end excluded).
    void removeRange(s32 from, s32 to);
    //! Cursor and selection brought back into the text.
    void clampIndices();

    bool MouseSelecting;
    bool Border;
    bool OverrideColorEnabled;
    s32 SelectionBegin;
    s32 SelectionEnd;
    video::SColor OverrideColor;
    IGUIFont* OverrideFont;
    //! Only compared: the font the line tables were made with.
    const IGUIFont* BreakFont;
    IOSOperator* OSOperator;
    u32 CursorBlinkStart;
    s32 CursorPos;
    s32 ScrollPosX;
    s32 ScrollPosY;
    u32 MaxChars;
    bool WordWrap;
    bool MultiLine;
    bool AutoScroll;
    bool PasswordBox;
    wchar_t PasswordChar;
    EGUI_ALIGNMENT HTextAlign;
    EGUI_ALIGNMENT VTextAlign;
    core::array<core::stringw> BrokenLines;
    core::array<s32> BrokenLineStarts;
    core::rect<s32> TextRect;
    core::rect<s32> TextArea;
};

} // namespace gui
} // namespace vdr

#endif
