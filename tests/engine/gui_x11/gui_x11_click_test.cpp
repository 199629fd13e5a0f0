// A button clicked by xdotool through the X server on the real device: the
// click posts the button's event once. Runs alone: it moves the display's
// one pointer.
#include <cstdlib>

#include "../gui/GuiTestSupport.h"
#include "../gui_xvfb/GuiScreen.h"
#include "IGUIButton.h"

using namespace guiscreen;

namespace
{

TEST(GuiX11, XServerClickOnAButtonPostsOneClick)
{
    if (std::system("command -v xdotool >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xdotool is not installed (scripts/setup installs it)";
    inOwnProcess([] {
        GuiScreen s(video::EOO_270);
        ASSERT_NE(s.env, nullptr);
        guitest::EventLog log;
        IGUIElement* parent =
            guitest::addElement("parent", s.env, s.env->getRootGUIElement(), core::rect<s32>(0, 0, 480, 320), &log);
        IGUIButton* button = s.env->addButton(core::rect<s32>(380, 240, 460, 300), parent, 1, L"Go");
        s.draw();
        // GUI (400, 260) is window pixel (320 - 260, 400).
        ASSERT_EQ(std::system("xdotool mousemove 60 400 click 1"), 0);
        auto clicks = [&] { return guitest::countGUIEvents(log, EGET_BUTTON_CLICKED, button); };
        s.pumpXInputUntil([&] { return clicks() != 0; });
        EXPECT_EQ(clicks(), 1u) << "one click, and nothing more arrives afterwards";
        EXPECT_FALSE(button->isPressed());
    });
}

} // namespace
