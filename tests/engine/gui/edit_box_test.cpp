// The edit box: editing by keys and mouse, the line tables of multi-line and
// word-wrap mode, scrolling, drawing with the cursor blink, the clipboard
// and the attributes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CAttributes.h"
#include "CGUIEditBox.h"
#include "GUIWidgetHelpers.h"
#include "GuiWidgetTest.h"
#include "IOSOperator.h"

using namespace guitest;

namespace
{

// Drives a CGUIEditBox with key, character and mouse events and compares its text, cursor,
// selection, line tables and draw calls with literal values. The fixture's helpers make a focused
// box, post events to it and copy its line tables into standard containers that can be compared
// whole. The box, the clock, the event log and the recorded draws keep their state within a test,
// so each step builds on the ones before it, and records are cleared just ahead of the action to
// be checked. The clipboard tests build a second environment, because the operator is handed over
// in the constructor.
enum : s32
{
    BACK = GUI_KEY_BACK,
    TAB = GUI_KEY_TAB,
    ENTER = GUI_KEY_RETURN,
    SHIFT = GUI_KEY_SHIFT,
    ESCAPE = GUI_KEY_ESCAPE,
    END = GUI_KEY_END,
    HOME = GUI_KEY_HOME,
    LEFT = GUI_KEY_LEFT,
    UP = GUI_KEY_UP,
    RIGHT = GUI_KEY_RIGHT,
    DOWN = GUI_KEY_DOWN,
    DEL = GUI_KEY_DELETE,
    KEY_A = GUI_KEY_A,
    // Pressed together with control, this is a combination the box leaves to its parent.
    KEY_B = 66,
    KEY_C = GUI_KEY_C,
    KEY_V = GUI_KEY_V,
    KEY_X = GUI_KEY_X,
    F1 = GUI_KEY_F1
};

//! A clipboard for the copy, cut and paste commands.
struct FakeOSOperator : public IOSOperator
{
    void setClipboardText(const c8* text) override { Clipboard = text; }
    // An empty clipboard reads back as null, not as an empty string.
    const c8* getClipboardText() const override { return Clipboard.empty() ? nullptr : Clipboard.c_str(); }
    std::string Clipboard;
};

struct EditBoxTest : public WidgetTest
{
    // Posts one event per character up to the terminating zero and ignores the answers. It relies
    // on the box already having the focus, which box() gives it.
    void type(const wchar_t* text)
    {
        for (; *text; ++text)
            post(typed(*text));
    }
    // Hands back the answer of post(), so a test can check that the key was absorbed.
    bool press(s32 code, bool shift = false, bool control = false) { return post(key(code, shift, control)); }
    // The default rectangle is 100 by 20 pixels with its left edge at x = 10, and the pointer and
    // drawing tests count from that edge. Without a parent the box goes under the root element.
    // The pointer is borrowed: callers may remove() the box but must not drop it.
    CGUIEditBox* box(const wchar_t* text, const R& r = R(10, 10, 110, 30), IGUIElement* parent = nullptr)
    {
        CGUIEditBox* b = static_cast<CGUIEditBox*>(env->addEditBox(text, r, false, parent));
        env->setFocus(b);
        return b;
    }
    // Copies the table of displayed lines. These can differ from the text: a line break shows as a
    // space, and password mode shows the mask.
    static std::vector<std::wstring> lines(const CGUIEditBox* b)
    {
        std::vector<std::wstring> out;
        for (u32 i = 0; i < b->getBrokenLines().size(); ++i)
            out.push_back(b->getBrokenLines()[i].c_str());
        return out;
    }
    // Entry i is the offset in the text at which entry i of lines() begins; "aa b" broken after
    // "aa" gives 0 and 3.
    static std::vector<s32> starts(const CGUIEditBox* b)
    {
        std::vector<s32> out;
        for (u32 i = 0; i < b->getBrokenLineStarts().size(); ++i)
            out.push_back(b->getBrokenLineStarts()[i]);
        return out;
    }
    //! Whether the last draw showed the cursor.
    bool cursorDrawn(CGUIEditBox* b)
    {
        // Without this a cursor recorded by an earlier draw would count for this one.
        font->Draws.clear();
        b->draw();
        // The cursor is recognised by its string alone, so this works only while the box's own
        // text is not "_".
        for (const CharFont::Drawn& d : font->Draws)
            if (d.text == L"_")
                return true;
        return false;
    }
};

TEST_F(EditBoxTest, KeysEditTheTextAndMoveCursorAndSelection)
{
    // One key event. A command has a code and a zero ch; a typed character has code 0 and its
    // character in ch.
    struct Step
    {
        s32 code;
        bool shift, control;
        wchar_t ch;
    };
    struct Case
    {
        const char* name;
        const wchar_t* start;
        // Zero sets no limit: the typing case starts with it and still takes both characters.
        u32 max;
        std::vector<Step> steps;
        const wchar_t* text;
        // selBegin is where the selection started and selEnd where it was moved to, so selBegin
        // can be the greater one.
        s32 cursor, selBegin, selEnd;
    };
    // The cursor of a new box stands at 0, which is why Delete alone turns "abc" into "bc". Shift
    // with Left from the end of "abc" keeps 3 as the beginning and walks the end down to 1.
    // Control, shift and Home from 3 instead store 0 and 3 in rising order, with the cursor at 0.
    // An edit that takes out a selection sets both ends back to 0.
    const std::vector<Case> cases = {
        {"typing", L"", 0, {{0, false, false, L'a'}, {0, false, false, L'b'}}, L"ab", 2, 0, 0},
        {"shift-left twice from the end",
         L"abc",
         0,
         {{END, 0, 0, 0}, {LEFT, 1, 0, 0}, {LEFT, 1, 0, 0}},
         L"abc",
         1,
         3,
         1},
        {"shift-left at 0 keeps the selection",
         L"abc",
         0,
         {{RIGHT, 1, 0, 0}, {LEFT, 0, 0, 0}, {LEFT, 1, 0, 0}},
         L"abc",
         0,
         0,
         0},
        {"shift-right at the end keeps the selection",
         L"ab",
         0,
         {{RIGHT, 0, 0, 0}, {RIGHT, 1, 0, 0}, {RIGHT, 1, 0, 0}},
         L"ab",
         2,
         1,
         2},
        {"ctrl-A then typing replaces all", L"hello", 0, {{KEY_A, 0, 1, 0}, {0, 0, 0, L'x'}}, L"x", 1, 0, 0},
        {"ctrl-A leaves the cursor", L"abc", 0, {{RIGHT, 0, 0, 0}, {KEY_A, 0, 1, 0}}, L"abc", 1, 0, 3},
        {"backspace at 0", L"abc", 0, {{BACK, 0, 0, 0}}, L"abc", 0, 0, 0},
        {"backspace removes before the cursor", L"abc", 0, {{END, 0, 0, 0}, {BACK, 0, 0, 0}}, L"ab", 2, 0, 0},
        {"delete at the end", L"abc", 0, {{END, 0, 0, 0}, {DEL, 0, 0, 0}}, L"abc", 3, 0, 0},
        {"delete removes at the cursor", L"abc", 0, {{DEL, 0, 0, 0}}, L"bc", 0, 0, 0},
        {"delete removes the selection",
         L"abcd",
         0,
         {{RIGHT, 0, 0, 0}, {RIGHT, 1, 0, 0}, {RIGHT, 1, 0, 0}, {DEL, 0, 0, 0}},
         L"ad",
         1,
         0,
         0},
        {"backspace removes the selection",
         L"abcd",
         0,
         {{END, 0, 0, 0}, {LEFT, 1, 0, 0}, {LEFT, 1, 0, 0}, {BACK, 0, 0, 0}},
         L"ab",
         2,
         0,
         0},
        {"ctrl-shift-End selects to the end", L"abcd", 0, {{RIGHT, 0, 0, 0}, {END, 1, 1, 0}}, L"abcd", 4, 1, 4},
        {"ctrl-shift-Home selects to the start",
         L"abcd",
         0,
         {{END, 0, 0, 0}, {LEFT, 0, 0, 0}, {HOME, 1, 1, 0}},
         L"abcd",
         0,
         0,
         3},
        {"a full box refuses a character", L"abc", 3, {{0, 0, 0, L'x'}}, L"abc", 0, 0, 0},
        {"a full box refuses it over a selection", L"abc", 3, {{KEY_A, 0, 1, 0}, {0, 0, 0, L'x'}}, L"abc", 0, 0, 3},
        {"typing over a selection",
         L"abcd",
         0,
         {{RIGHT, 0, 0, 0}, {RIGHT, 1, 0, 0}, {RIGHT, 1, 0, 0}, {0, 0, 0, L'x'}},
         L"axd",
         2,
         0,
         0},
    };
    for (const Case& c : cases) {
        CGUIEditBox* b = box(c.start);
        // The limit is set after the text, and a text of exactly the limit's length stays whole:
        // "abc" with 3.
        b->setMax(c.max);
        for (const Step& s : c.steps) {
            // key() builds the event and the character is then overwritten, so one loop serves
            // both commands and typed characters.
            SEvent e = key(s.code, s.shift, s.control);
            e.KeyInput.Char = s.ch;
            // Steps that change nothing must be absorbed too, such as Backspace at 0 or a
            // character refused by a full box.
            EXPECT_TRUE(env->postEventFromUser(e)) << c.name;
        }
        EXPECT_STREQ(b->getText(), c.text) << c.name;
        EXPECT_EQ(b->getCursorPos(), c.cursor) << c.name;
        EXPECT_EQ(b->getSelectionBegin(), c.selBegin) << c.name;
        EXPECT_EQ(b->getSelectionEnd(), c.selEnd) << c.name;
        // The next case starts with a box of its own, so no cursor, selection or limit carries
        // over.
        b->remove();
    }
}

TEST_F(EditBoxTest, EnterNotifiesTheParentInOneLineAndBreaksTheLineInSeveral)
{
    CGUIEditBox* b = box(L"ab", R(0, 0, 200, 40), parent);
    // Drops whatever making and focusing the box may have recorded, so that log[0] below is the
    // answer to Enter.
    log.clear();
    EXPECT_TRUE(press(ENTER));
    ASSERT_EQ(guiEvents(log), std::vector<std::string>{"parent:16"});
    // The parent can tell the box by Caller; Element stays null.
    EXPECT_EQ(log[0].event.GUIEvent.Caller, b);
    EXPECT_EQ(log[0].event.GUIEvent.Element, nullptr);

    log.clear();
    b->setMultiLine(true);
    EXPECT_TRUE(press(ENTER));
    EXPECT_TRUE(log.empty());
    // The cursor is still at 0, so the line feed lands before "ab". It is the only one, which
    // shows that the first Enter added nothing to the text.
    EXPECT_STREQ(b->getText(), L"\nab");
}

TEST_F(EditBoxTest, KeysItDoesNotUseReachTheParent)
{
    CGUIEditBox* b = box(L"ab", R(0, 0, 200, 40), parent);
    // Up and Down are passed on because this box has a single line; in multi-line mode they move
    // the cursor. The last entry differs from the Left key the box handles only in its fourth
    // argument.
    const std::vector<SEvent> passed = {key(TAB),
                                        key(ESCAPE),
                                        key(SHIFT, true),
                                        key(F1),
                                        key(KEY_B, false, true),
                                        key(UP),
                                        key(DOWN),
                                        key(LEFT, false, false, false)};
    for (const SEvent& e : passed) {
        log.clear();
        // The event goes straight to the box, so the false is its own answer. The log then shows
        // that the parent got the event exactly once.
        EXPECT_FALSE(b->OnEvent(e)) << e.KeyInput.Key;
        EXPECT_EQ(log.size(), 1u) << e.KeyInput.Key;
    }
    // A key without a character is absorbed and changes nothing.
    log.clear();
    EXPECT_TRUE(b->OnEvent(key(200)));
    EXPECT_TRUE(log.empty());
    EXPECT_STREQ(b->getText(), L"ab");

    // Losing the focus clears the selection and still tells the parent.
    press(END, true, true);
    // Control, shift and End have selected 0 to 2. Without a real selection here the two zeros
    // below would prove nothing.
    ASSERT_NE(b->getSelectionBegin(), b->getSelectionEnd());
    log.clear();
    env->removeFocus(b);
    EXPECT_EQ(b->getSelectionBegin(), 0);
    EXPECT_EQ(b->getSelectionEnd(), 0);
    EXPECT_EQ(guiEvents(log), std::vector<std::string>{"parent:0"});
}

TEST_F(EditBoxTest, LineTablesFollowTheBreakingRules)
{
    // Characters are 10 pixels wide; words wrap at the element width minus 6.
    struct Case
    {
        const wchar_t* text;
        s32 width;
        bool wrap, multi;
        const wchar_t* textAfter;
        std::vector<std::wstring> lines;
        std::vector<s32> starts;
    };
    // At width 41 a line has 35 pixels: "aa b" needs 40, so "b" moves down and starts at 3. The
    // word "abcdefgh" needs 80 and is never split; it moves down whole and leaves an empty line
    // with the same start, 0. At width 86 there are 80 pixels, enough for the 70 of "one two". A
    // carriage return followed by a line feed loses the feed, so "b" starts at 2. Without
    // multi-line the break only shows as a space, and a final break opens an empty last line.
    const std::vector<Case> cases = {
        {L"aa b", 41, true, false, L"aa b", {L"aa", L"b"}, {0, 3}},
        {L"abcdefgh x", 41, true, false, L"abcdefgh x", {L"", L"abcdefgh", L"x"}, {0, 0, 9}},
        {L"a\r\nb", 200, false, true, L"a\rb", {L"a ", L"b"}, {0, 2}},
        {L"a\r\nb", 200, true, false, L"a\rb", {L"a b"}, {0}},
        {L"ab\n", 200, false, true, L"ab\n", {L"ab ", L""}, {0, 3}},
        {L"", 200, false, true, L"", {L""}, {0}},
        {L"one two three", 86, true, true, L"one two three", {L"one two", L"three"}, {0, 8}},
    };
    for (const Case& c : cases) {
        CGUIEditBox* b = box(c.text, R(0, 0, c.width, 100));
        b->setMultiLine(c.multi);
        b->setWordWrap(c.wrap);
        EXPECT_STREQ(b->getText(), c.textAfter) << c.width;
        EXPECT_EQ(lines(b), c.lines) << c.width;
        EXPECT_EQ(starts(b), c.starts) << c.width;
        b->remove();
    }
}

TEST_F(EditBoxTest, RemovingTheLineFeedOfACarriageReturnKeepsTheCursorInTheText)
{
    // The offsets are a 0, carriage return 1, line feed 2, b 3, c 4. End goes to 5, as the box is
    // still a single line, and shift with Left selects "c" from 5 back to 4.
    CGUIEditBox* b = box(L"a\r\nbc", R(0, 0, 200, 100));
    press(END);
    press(LEFT, true);
    ASSERT_EQ(b->getCursorPos(), 4);
    b->setMultiLine(true);
    EXPECT_STREQ(b->getText(), L"a\rbc");
    // With the feed gone everything behind it moves down by one: the cursor stays in front of "c",
    // now at 3, and the selection runs from 4 to 3.
    EXPECT_EQ(b->getCursorPos(), 3);
    EXPECT_EQ(b->getSelectionBegin(), 4);
    EXPECT_EQ(b->getSelectionEnd(), 3);
    // A shorter text than the selection claims: the selection follows.
    EXPECT_TRUE(press(BACK));
    EXPECT_STREQ(b->getText(), L"a\rb");
}

TEST_F(EditBoxTest, SetMaxCutsTheTextAndBringsCursorAndSelectionBack)
{
    CGUIEditBox* b = box(L"abcdef");
    press(END);
    press(LEFT, true);
    // The cursor is at 5 and the selection runs from 6 to 5, so all three offsets lie past the cut
    // and come back to 3.
    b->setMax(3);
    EXPECT_STREQ(b->getText(), L"abc");
    EXPECT_EQ(b->getCursorPos(), 3);
    EXPECT_EQ(b->getSelectionBegin(), 3);
    EXPECT_EQ(b->getSelectionEnd(), 3);
    // The selection is now empty, so Backspace takes the one character before the cursor instead
    // of a range.
    press(BACK);
    EXPECT_STREQ(b->getText(), L"ab");
}

TEST_F(EditBoxTest, UpAndDownKeepTheColumnAndStopOnShortAndEmptyLines)
{
    CGUIEditBox* b = box(L"a\nabc\n", R(0, 0, 200, 100));
    b->setMultiLine(true);
    // The lines start at 0, 2 and 6, and the text is 6 characters long, so the last line starts
    // right at its end.
    ASSERT_EQ(lines(b), (std::vector<std::wstring>{L"a ", L"abc ", L""}));
    // From column 3 of line 1 up onto "a ": one before that line's end.
    press(DOWN);
    press(END);
    ASSERT_EQ(b->getCursorPos(), 5);
    press(UP);
    EXPECT_EQ(b->getCursorPos(), 1);
    // Down onto the empty last line lands on its start, never before it.
    press(DOWN);
    press(RIGHT);
    // Down from 1 keeps column 1 and reaches 2 + 1 = 3; Right then makes it 4.
    ASSERT_EQ(b->getCursorPos(), 4);
    press(DOWN, true);
    EXPECT_EQ(b->getCursorPos(), 6);
    EXPECT_EQ(b->getSelectionBegin(), 4);
    EXPECT_EQ(b->getSelectionEnd(), 6);
    // The offset just past the last character still belongs to a line, here the empty one.
    EXPECT_EQ(b->getLineFromPos(6), 2);
}

TEST_F(EditBoxTest, LineKeysStayInsideTheTablesAfterModeChanges)
{
    // Five characters with the line feed, hence a mask of five stars in one line, even with word
    // wrap on.
    CGUIEditBox* b = box(L"ab\ncd", R(0, 0, 200, 100));
    b->setPasswordBox(true);
    b->setWordWrap(true);
    font->Draws.clear();
    b->draw();
    EXPECT_EQ(lines(b), std::vector<std::wstring>{L"*****"});
    // The text itself is never drawn in password mode.
    ASSERT_FALSE(font->Draws.empty());
    EXPECT_EQ(font->Draws[0].text, L"*****");
    b->setPasswordBox(false);
    // Leaving password mode must rebuild the table, or the mask would stay in it. Multi-line is
    // still off, so the line feed shows as a space.
    EXPECT_EQ(lines(b), std::vector<std::wstring>{L"ab cd"});
    b->setMultiLine(true);
    EXPECT_EQ(lines(b).size(), 2u);
    // The lines start at 0 and 3, and the keys lead to 2, 0, 3, 5 and finally 2: Up from column 2
    // of "cd" finds the same column in "ab ".
    for (s32 code : {END, HOME, DOWN, END, UP})
        EXPECT_TRUE(press(code));
    EXPECT_EQ(b->getCursorPos(), 2);

    // Without any font the tables stay empty; the line keys go to the start.
    skin->setFont(nullptr);
    // Setting a text makes the box build its tables anew, this time with no font to measure with.
    b->setText(L"xy\nz");
    EXPECT_TRUE(b->getBrokenLines().empty());
    // With no lines in the table the answer is -1, which must not be used as an index.
    EXPECT_EQ(b->getLineFromPos(1), -1);
    EXPECT_TRUE(press(END));
    EXPECT_EQ(b->getCursorPos(), 0);
    EXPECT_TRUE(press(DOWN));
    // Nothing is checked afterwards; drawing with empty tables only has to return.
    b->draw();
}

TEST_F(EditBoxTest, PointerPicksTheCharacterAndDragsASelection)
{
    // One line 20 pixels high from x = 10; characters are 10 pixels wide.
    CGUIEditBox* b = box(L"abcd");
    env->removeFocus(b);
    struct Case
    {
        s32 x;
        s32 index;
    };
    // The character under the pointer counts, not the nearest gap. x = 24 is 14 pixels into the
    // text and gives index 1, x = 33 is 23 pixels in and gives 2, and x = 105 lies past all four
    // characters and gives 4.
    for (const Case& c : std::vector<Case>{{0, 0}, {10, 0}, {24, 1}, {33, 2}, {105, 4}}) {
        env->removeFocus(b);
        // A press at x = 0 would miss the box, which begins at 10, so it is moved onto the edge.
        // The release keeps the real x and shows that a drag ending left of the box gives index 0.
        env->postEventFromUser(mouse(EMIE_LMOUSE_PRESSED_DOWN, c.x < 10 ? 10 : c.x, 20));
        env->postEventFromUser(mouse(EMIE_LMOUSE_LEFT_UP, c.x, 20));
        EXPECT_EQ(b->getCursorPos(), c.index) << c.x;
    }
    // Above and below the line act on it.
    EXPECT_EQ(b->getCursorPos(0, -50), 0);
    EXPECT_EQ(b->getCursorPos(35, 500), 2);
    // The greatest and least s32 values must not overflow when the box's position is worked in.
    // The least is written as a subtraction because its positive counterpart does not fit an s32.
    EXPECT_EQ(b->getCursorPos(0x7FFFFFFF, -0x7FFFFFFF - 1), 4);
    EXPECT_EQ(b->getCursorPos(-0x7FFFFFFF - 1, 0x7FFFFFFF), 0);

    // The press 4 pixels into the text sets the beginning at 0, and the move to 24 pixels in takes
    // end and cursor to 2.
    env->postEventFromUser(mouse(EMIE_LMOUSE_PRESSED_DOWN, 14, 20));
    env->postEventFromUser(mouse(EMIE_MOUSE_MOVED, 34, 20));
    env->postEventFromUser(mouse(EMIE_LMOUSE_LEFT_UP, 34, 20));
    EXPECT_EQ(b->getSelectionBegin(), 0);
    EXPECT_EQ(b->getSelectionEnd(), 2);
    EXPECT_EQ(b->getCursorPos(), 2);
}

TEST_F(EditBoxTest, PointerInSeveralLinesPicksTheLineUnderIt)
{
    // Top-aligned lines of 10 pixels.
    CGUIEditBox* b = box(L"ab\ncdef", R(0, 0, 200, 100));
    b->setMultiLine(true);
    b->setTextAlignment(EGUIA_UPPERLEFT, EGUIA_UPPERLEFT);
    EXPECT_EQ(b->getCursorPos(0, 5), 0);
    EXPECT_EQ(b->getCursorPos(15, 15), 4);
    EXPECT_EQ(b->getCursorPos(500, 15), 7);
    // A point below the last line counts as being on it.
    EXPECT_EQ(b->getCursorPos(500, 90), 7);
    // The width is that of the longest line, "cdef", and the height that of both lines.
    EXPECT_EQ(b->getTextDimension(), core::dimension2d<s32>(40, 20));
}

TEST_F(EditBoxTest, AutoScrollFollowsTheCursorAndReturnsToZero)
{
    // 100 pixels wide; "_ " is 20 pixels.
    CGUIEditBox* b = box(L"abcdefghijklmno", R(0, 0, 100, 20));
    press(END);
    // The 15 characters take 150 pixels. The box scrolls until the cursor's 20 pixels behind them
    // fit into its 100, which gives 70.
    EXPECT_EQ(b->getScrollPosX(), 150 + 20 - 100);
    press(HOME);
    EXPECT_EQ(b->getScrollPosX(), 0);
    b->setAutoScroll(false);
    press(END);
    // The cursor is past the right edge again, but with automatic scrolling off the text stays
    // put.
    EXPECT_EQ(b->getScrollPosX(), 0);
}

TEST_F(EditBoxTest, CursorBlinksFromTheLastEdit)
{
    CGUIEditBox* b = box(L"");
    // The clock has to be set before typing, since the blink counts from the time of the edit.
    clock.set(50000);
    type(L"x");
    struct Case
    {
        u32 after;
        bool shown;
    };
    // The cursor shows for 350 milliseconds and hides for 350: 349 is the last shown value, 699
    // the last hidden one, and 700 starts the next round.
    for (const Case& c : std::vector<Case>{{0, true}, {349, true}, {350, false}, {699, false}, {700, true}}) {
        clock.set(50000 + c.after);
        EXPECT_EQ(cursorDrawn(b), c.shown) << c.after;
    }
    env->removeFocus(b);
    // At this time the cursor of a focused box would show, so only the lost focus can hide it.
    clock.set(50000);
    EXPECT_FALSE(cursorDrawn(b));
}

TEST_F(EditBoxTest, DrawingPlacesTextSelectionAndCursor)
{
    CGUIEditBox* b = box(L"abcd");
    // The time stands still from the key presses to the draw, so the cursor is in the shown part
    // of its blink.
    clock.set(20000);
    press(RIGHT);
    press(RIGHT, true);
    press(RIGHT, true);
    driver->Rects.clear();
    font->Draws.clear();
    b->draw();
    // Text, the marked part over the highlight, then the cursor after "abc";
    // the line is as high as the box plus the kerning, so it scrolls by 1.
    ASSERT_EQ(font->Draws.size(), 3u);
    EXPECT_EQ(font->Draws[0].text, L"abcd");
    // Four characters of 10 pixels from x = 10 end at 50.
    EXPECT_EQ(font->Draws[0].position, R(10, 8, 50, 30));
    EXPECT_EQ(font->Draws[0].color, skin->getColor(EGDC_BUTTON_TEXT));
    EXPECT_TRUE(font->Draws[0].vcenter);
    EXPECT_EQ(font->Draws[1].text, L"bc");
    EXPECT_EQ(font->Draws[1].color, skin->getColor(EGDC_HIGHLIGHT_TEXT));
    ASSERT_EQ(driver->Rects.size(), 1u);
    // The selection runs from 1 to 3, so the bar spans 10 + 10 to 10 + 30.
    EXPECT_EQ(driver->Rects[0].rect, R(20, 8, 40, 30));
    EXPECT_EQ(driver->Rects[0].ul, skin->getColor(EGDC_HIGHLIGHT));
    EXPECT_EQ(font->Draws[2].text, L"_");
    EXPECT_EQ(font->Draws[2].position.UpperLeftCorner.X, 40);

    // A disabled box greys its text.
    b->setEnabled(false);
    font->Draws.clear();
    b->draw();
    EXPECT_EQ(font->Draws[0].color, skin->getColor(EGDC_GRAY_TEXT));
}

TEST_F(EditBoxTest, PasswordModeShowsTheMaskAndKeepsItOffTheClipboard)
{
    // The test keeps its own reference to the operator, both to read Clipboard directly and to
    // drop it at the end.
    FakeOSOperator* op = new (EMH_DEFAULT) FakeOSOperator();
    CGUIEnvironment* env2 = new (EMH_DEFAULT) CGUIEnvironment(nullptr, driver, op);
    env2->setSkin(skin);
    CGUIEditBox* b = static_cast<CGUIEditBox*>(env2->addEditBox(L"secret", R(10, 10, 200, 30), false));
    env2->setFocus(b);
    b->setPasswordBox(true, L'#');
    clock.set(30000);
    // Selects the whole text first, so that copy and cut have something they could take.
    env2->postEventFromUser(key(KEY_A, false, true));
    env2->postEventFromUser(key(KEY_C, false, true));
    env2->postEventFromUser(key(KEY_X, false, true));
    EXPECT_TRUE(op->Clipboard.empty());
    EXPECT_STREQ(b->getText(), L"secret");
    // The selection is still there, so the empty clipboard is due to password mode and not to an
    // empty selection.
    EXPECT_EQ(b->getSelectionEnd(), 6);

    env2->postEventFromUser(key(END));
    font->Draws.clear();
    b->draw();
    // End has cleared the selection, so only the mask and the cursor are drawn.
    ASSERT_EQ(font->Draws.size(), 2u);
    EXPECT_EQ(font->Draws[0].text, L"######");
    // The cursor stands behind six mask characters: 10 + 6 * 10.
    EXPECT_EQ(font->Draws[1].position.UpperLeftCorner.X, 70);

    // Paste still works; the clipboard text is narrow.
    op->Clipboard = "12";
    env2->postEventFromUser(key(KEY_V, false, true));
    EXPECT_STREQ(b->getText(), L"secret12");
    EXPECT_EQ(b->getCursorPos(), 8);
    env2->drop();
    op->drop();
}

TEST_F(EditBoxTest, ClipboardCopiesCutsAndPastesWithinTheLimit)
{
    FakeOSOperator* op = new (EMH_DEFAULT) FakeOSOperator();
    CGUIEnvironment* env2 = new (EMH_DEFAULT) CGUIEnvironment(nullptr, driver, op);
    env2->setSkin(skin);
    CGUIEditBox* b = static_cast<CGUIEditBox*>(env2->addEditBox(L"abcd", R(10, 10, 200, 30), false));
    env2->setFocus(b);
    env2->postEventFromUser(key(RIGHT));
    env2->postEventFromUser(key(RIGHT, true));
    env2->postEventFromUser(key(RIGHT, true));
    env2->postEventFromUser(key(KEY_C, false, true));
    EXPECT_EQ(op->Clipboard, "bc");
    env2->postEventFromUser(key(KEY_X, false, true));
    EXPECT_STREQ(b->getText(), L"ad");
    // After a cut the cursor goes to where the selected part began.
    EXPECT_EQ(b->getCursorPos(), 1);
    env2->postEventFromUser(key(END));
    env2->postEventFromUser(key(KEY_V, false, true));
    EXPECT_STREQ(b->getText(), L"adbc");
    EXPECT_EQ(b->getCursorPos(), 4);
    // A paste past the limit changes nothing.
    b->setMax(5);
    // Four characters and the two from the clipboard would make 6. The paste is refused as a
    // whole, not shortened to the one character that would fit.
    env2->postEventFromUser(key(KEY_V, false, true));
    EXPECT_STREQ(b->getText(), L"adbc");
    env2->drop();
    op->drop();
}

TEST_F(EditBoxTest, AttributesRoundTrip)
{
    CGUIEditBox* a = box(L"hello", R(0, 0, 100, 40));
    a->setOverrideColor(video::SColor(0xFF102030));
    a->setMax(9);
    a->setMultiLine(true);
    a->setWordWrap(true);
    a->setAutoScroll(false);
    a->setTextAlignment(EGUIA_CENTER, EGUIA_LOWERRIGHT);
    io::CAttributes written;
    a->serializeAttributes(&written);
    // These checks fix the order in which the attributes are written, not just their names.
    EXPECT_STREQ(written.getAttributeName(0), "OverrideColorEnabled");
    EXPECT_STREQ(written.getAttributeName(7), "PasswordChar");
    EXPECT_STREQ(written.getAttributeAsEnumeration("HTextAlign"), "center");

    // Text and size differ from those of the first box, so equal attributes below can only come
    // from reading them in.
    CGUIEditBox* b = box(L"", R(0, 0, 10, 10));
    b->deserializeAttributes(&written);
    io::CAttributes reread;
    b->serializeAttributes(&reread);
    // The loop reads both lists by the same index, so their lengths have to agree first.
    ASSERT_EQ(reread.getAttributeCount(), written.getAttributeCount());
    for (s32 i = 0; i < written.getAttributeCount(); ++i)
        EXPECT_EQ(reread.getAttributeAsString(i), written.getAttributeAsString(i)) << written.getAttributeName(i);
    EXPECT_STREQ(b->getText(), L"hello");

    // A password box with an empty mask attribute masks with '*'.
    io::CAttributes pw;
    pw.addBool("PasswordBox", true);
    b->deserializeAttributes(&pw);
    EXPECT_TRUE(b->isPasswordBox());
    // The box was multi-line after the previous read; reading this set turned that off.
    EXPECT_FALSE(b->isMultiLineEnabled());
}

TEST_F(EditBoxTest, TheCreatorMakesATabStopUnderTheRoot)
{
    IGUIEditBox* b = env->addEditBox(L"x", R(0, 0, 50, 20));
    // No parent was given, so the creator chose the root.
    EXPECT_EQ(b->getParent(), env->getRootGUIElement());
    EXPECT_EQ(b->getType(), EGUIET_EDIT_BOX);
    EXPECT_TRUE(b->isTabStop());
    // The creator also gives the box a place in the tab order.
    EXPECT_GT(b->getTabOrder(), 0);
    EXPECT_STREQ(b->getTypeName(), "editBox");
}

} // namespace
