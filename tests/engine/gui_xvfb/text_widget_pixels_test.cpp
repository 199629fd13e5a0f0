// The text widgets as the device draws them: an open combo box and an edit
// box with a selection, compared with reference pictures.
#include <cstring>

#include "GuiScreen.h"
#include "IGUIComboBox.h"
#include "IGUIEditBox.h"
#include "IGUISpinBox.h"
#include "os.h"

using namespace guiscreen;

namespace
{

const int KEY_RIGHT = 39;

// Only the press is built: these tests post no matching release, so a widget has to act on the key
// going down.
SEvent keyPress(int code, bool shift)
{
    SEvent e{};
    e.EventType = EET_KEY_INPUT_EVENT;
    e.KeyInput.Key = code;
    e.KeyInput.PressedDown = true;
    e.KeyInput.Shift = shift;
    return e;
}

TEST(GuiPixels, OpenComboBoxAndEditBox)
{
    inOwnProcess([] {
        GuiScreen s;
        ASSERT_NE(s.env, nullptr);
        // The frames are compared with stored pictures, so the clock is held at a fixed time.
        // Anything drawn from the timer, such as a blinking cursor in the focused box, would
        // otherwise differ from run to run.
        os::Timer::stopTimer();
        os::Timer::setTime(5000);
        IGUISkin* skin = s.env->createSkin(EGST_WINDOWS_CLASSIC);
        GuiScreen::makeOpaque(skin);
        s.env->setSkin(skin);
        skin->drop();

        IGUIEditBox* edit = s.env->addEditBox(L"Quarterback", core::rect<s32>(20, 20, 220, 44), true);
        s.env->addSpinBox(L"7", core::rect<s32>(20, 60, 140, 84));
        IGUIComboBox* combo = s.env->addComboBox(core::rect<s32>(20, 100, 220, 122));
        for (const wchar_t* t : {L"Rookie", L"Pro", L"All-Pro", L"Legend"})
            combo->addItem(t);
        combo->setSelected(1);

        // A selection in the edit box, marked while the box has the focus.
        s.env->setFocus(edit);
        // One plain step moves the cursor, then four shifted steps stretch a selection over four
        // characters. It has to cover x = 40 and end before x = 100, the two places probed below.
        s.env->postEventFromUser(keyPress(KEY_RIGHT, false));
        for (int i = 0; i < 4; ++i)
            s.env->postEventFromUser(keyPress(KEY_RIGHT, true));
        const glpix::Frame closed = s.draw();
        const video::SColor highlight = s.env->getSkin()->getColor(EGDC_HIGHLIGHT);
        // Exact equality works because makeOpaque set the alpha of every skin colour to 255, so
        // the highlight is not mixed with what lies under it.
        const unsigned char* marked = closed.at(40, 26);
        EXPECT_EQ(marked[0], highlight.getRed());
        EXPECT_EQ(marked[1], highlight.getGreen());
        EXPECT_EQ(marked[2], highlight.getBlue());
        const unsigned char* unmarked = closed.at(100, 26);
        EXPECT_NE(unmarked[2], highlight.getBlue());
        glpix::expectMatchesReference(closed, "classic_edit_selection", 12, "gui");

        // The list opens below the box, over whatever lies there.
        const unsigned char* belowBefore = closed.at(100, 140);
        // The point lies 18 pixels under the combo box's lower edge at 122 and is bare background
        // while the list is closed.
        EXPECT_EQ(belowBefore[0], CLEAR.getRed());
        // This click goes straight to the environment in GUI coordinates, without SDL or the
        // landscape turn. One event serves for both press and release.
        SEvent click{};
        click.EventType = EET_MOUSE_INPUT_EVENT;
        click.MouseInput.X = 100;
        click.MouseInput.Y = 110;
        click.MouseInput.Event = EMIE_LMOUSE_PRESSED_DOWN;
        s.env->postEventFromUser(click);
        click.MouseInput.Event = EMIE_LMOUSE_LEFT_UP;
        s.env->postEventFromUser(click);

        const glpix::Frame open = s.draw();
        EXPECT_NE(std::memcmp(open.at(100, 140), belowBefore, 3), 0);
        glpix::expectMatchesReference(open, "classic_text_widgets", 12, "gui");
        os::Timer::startTimer();
    });
}

TEST(GuiPointer, ComboBoxOpensAndPicksThroughSDL)
{
    inOwnProcess([] {
        GuiScreen s(video::EOO_270);
        ASSERT_NE(s.env, nullptr);
        IGUIComboBox* combo = s.env->addComboBox(core::rect<s32>(100, 50, 300, 72));
        for (const wchar_t* t : {L"Rookie", L"Pro", L"All-Pro"})
            combo->addItem(t);
        // A frame comes first because drawing is what turns the root to the landscape screen.
        s.draw();
        GuiScreen::pointer(SDL_MOUSEBUTTONDOWN, 150, 60);
        GuiScreen::pointer(SDL_MOUSEBUTTONUP, 150, 60);
        // Pushed events only wait in SDL's queue; run delivers them. The press at GUI (150, 60)
        // was queued as window pixel (260, 150).
        s.device->run();
        ASSERT_NE(s.env->getFocus(), nullptr);
        // Opening hands the focus to another element, the list, and that is how the test gets hold
        // of its rectangle.
        EXPECT_NE(s.env->getFocus(), combo);
        const core::rect<s32> list = s.env->getFocus()->getAbsolutePosition();
        EXPECT_EQ(list.UpperLeftCorner, core::position2d<s32>(100, 72));
        // The third row of the open list.
        const s32 row = list.getHeight() / 3;
        // Aims at the middle of the row, so the rounded division and the border do not matter. A
        // list 45 high gives row 15 and y = 72 + 1 + 30 + 7 = 110.
        const s32 y = list.UpperLeftCorner.Y + 1 + 2 * row + row / 2;
        GuiScreen::pointer(SDL_MOUSEBUTTONDOWN, 150, y);
        GuiScreen::pointer(SDL_MOUSEBUTTONUP, 150, y);
        s.device->run();
        // Indices start at 0, so the third row is 2, All-Pro. The pick also gives the focus back
        // to the combo box.
        EXPECT_EQ(combo->getSelected(), 2);
        EXPECT_TRUE(s.env->hasFocus(combo));
        s.draw();
    });
}

} // namespace
