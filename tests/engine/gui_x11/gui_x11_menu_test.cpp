// A context-menu item chosen by xdotool through the X server on the real
// device: the menu reports the item once and leaves. Runs alone: it moves
// the display's one pointer.
#include <cstdlib>
#include <string>

#include "../gui/GuiTestSupport.h"
#include "../gui_xvfb/GuiScreen.h"
#include "IGUIContextMenu.h"

using namespace guiscreen;

namespace
{

TEST(GuiX11, XServerClickOnAContextMenuItemChoosesIt)
{
    if (std::system("command -v xdotool >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xdotool is not installed (scripts/setup installs it)";
    inOwnProcess([] {
        GuiScreen s(video::EOO_270);
        ASSERT_NE(s.env, nullptr);
        guitest::EventLog log;
        IGUIElement* parent =
            guitest::addElement("parent", s.env, s.env->getRootGUIElement(), core::rect<s32>(0, 0, 480, 320), &log);
        IGUIContextMenu* menu = s.env->addContextMenu(core::rect<s32>(300, 200, 310, 210), parent, 3);
        menu->addItem(L"Punt", 9);
        menu->grab();
        s.draw();
        // GUI (x, y) is window pixel (320 - y, x); the item lies 3 pixels
        // below the menu's top.
        const core::rect<s32> box = menu->getAbsolutePosition();
        const int x = box.UpperLeftCorner.X + 40, y = box.UpperLeftCorner.Y + 3 + (box.getHeight() - 8) / 2;
        const std::string move = "xdotool mousemove " + std::to_string(320 - y) + " " + std::to_string(x);
        ASSERT_EQ(std::system((move + " sleep 0.1 click 1").c_str()), 0);
        auto chosen = [&] { return guitest::countGUIEvents(log, EGET_MENU_ITEM_SELECTED, menu); };
        s.pumpXInputUntil([&] { return chosen() != 0; });
        EXPECT_EQ(chosen(), 1u);
        EXPECT_EQ(menu->getParent(), nullptr) << "the menu left the tree";
        menu->drop();
    });
}

} // namespace
