// A window dragged by its title bar with xdotool through the X server on the
// real device: it moves by the pointer's delta. Runs alone: it moves the
// display's one pointer.
#include <cstdlib>
#include <string>

#include "../gui_xvfb/GuiScreen.h"
#include "IGUIWindow.h"

using namespace guiscreen;

namespace
{

//! The xdotool words that put the pointer on GUI (x, y): window pixel
//! (320 - y, x).
std::string pointerAt(s32 x, s32 y)
{
    return " mousemove " + std::to_string(320 - y) + " " + std::to_string(x);
}

TEST(GuiX11, XServerDragMovesAWindowByTheDelta)
{
    if (std::system("command -v xdotool >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xdotool is not installed (scripts/setup installs it)";
    inOwnProcess([] {
        GuiScreen s(video::EOO_270);
        ASSERT_NE(s.env, nullptr);
        IGUIWindow* window = s.env->addWindow(core::rect<s32>(50, 50, 250, 200), false, L"Drag me");
        s.draw();
        const std::string drag = "xdotool" + pointerAt(100, 60) + " sleep 0.1 mousedown 1 sleep 0.1" +
                                 pointerAt(130, 80) + " sleep 0.1" + pointerAt(170, 90) + " sleep 0.1 mouseup 1";
        ASSERT_EQ(std::system(drag.c_str()), 0);
        const core::rect<s32> moved(120, 80, 320, 230);
        s.pumpXInputUntil([&] { return window->getAbsolutePosition() == moved; });
        EXPECT_EQ(window->getAbsolutePosition(), moved);
    });
}

} // namespace
