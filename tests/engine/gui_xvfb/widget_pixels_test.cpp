// The widgets as the device draws them, compared with reference pictures in
// both skins, and driven by pointer events that come through SDL.
#include "../gui/GuiTestSupport.h"
#include "GuiScreen.h"
#include "IGUIButton.h"
#include "IGUICheckBox.h"
#include "IGUIImage.h"
#include "IGUIListBox.h"
#include "IGUIScrollBar.h"
#include "IGUIWindow.h"

using namespace guiscreen;

namespace
{

//! A window holding one of each widget, one button held down.
void buildDialog(IGUIEnvironment* env)
{
    IGUIWindow* window = env->addWindow(core::rect<s32>(10, 10, 310, 300), false, L"Settings");
    env->addButton(core::rect<s32>(20, 40, 110, 70), window, 1, L"Play");
    IGUIButton* held = env->addButton(core::rect<s32>(120, 40, 210, 70), window, 2, L"Held");
    // The state is set by code, so the held look is in the one frame that gets compared, with no
    // pointer event needed.
    held->setPressed(true);
    env->addCheckBox(true, core::rect<s32>(20, 80, 200, 100), window, 3, L"Sound");
    IGUIScrollBar* bar = env->addScrollBar(true, core::rect<s32>(20, 110, 200, 126), window, 4);
    bar->setPos(30);
    IGUIListBox* list = env->addListBox(core::rect<s32>(20, 135, 200, 235), window, 5, true);
    for (const wchar_t* t : {L"Offense", L"Defense", L"Kicking", L"Roster", L"Playbook", L"Stats", L"Options"})
        list->addItem(t);
    // Index 2 is the third entry, Kicking, so the picture also covers a selected row between plain
    // ones.
    list->setSelected(2);
    env->addImage(core::rect<s32>(220, 40, 290, 100), window, 6);
}

// Both dialog tests share one builder; just the skin and the reference picture differ. A change to
// buildDialog therefore calls for new pictures in both skins.
TEST(GuiPixels, ClassicSkinDialog)
{
    expectLooksLike(EGST_WINDOWS_CLASSIC, "classic_dialog", buildDialog);
}

TEST(GuiPixels, BrandelSkinDialog)
{
    expectLooksLike(EGST_BRANDEL_SKIN, "brandel_dialog", buildDialog);
}

//! A parent at the root that notes the GUI events of its children.
struct Watched
{
    // The parent spans the whole landscape screen. It is handed the address of log, so a copied
    // Watched would leave the parent writing to the first object's log.
    explicit Watched(IGUIEnvironment* env)
    {
        parent = guitest::addElement("parent", env, env->getRootGUIElement(), core::rect<s32>(0, 0, 480, 320), &log);
    }
    // Matches the event code and the sender together, so events from other widgets do not disturb
    // the number. The log is not cleared, so counts add up over a test.
    size_t count(s32 code, IGUIElement* caller) const { return guitest::countGUIEvents(log, code, caller); }
    guitest::EventLog log;
    guitest::RecordingElement* parent = nullptr;
};

TEST(GuiPointer, ButtonClickThroughSDLPostsOneClickAndReleaseOutsideNone)
{
    inOwnProcess([] {
        GuiScreen s(video::EOO_270);
        ASSERT_NE(s.env, nullptr);
        Watched w(s.env);
        IGUIButton* button = s.env->addButton(core::rect<s32>(100, 100, 200, 140), w.parent, 1, L"Go");
        s.draw();
        GuiScreen::pointer(SDL_MOUSEBUTTONDOWN, 150, 120);
        // Running between press and release makes the held state visible. With both events in one
        // run only the released state could be checked.
        s.device->run();
        EXPECT_TRUE(button->isPressed());
        GuiScreen::pointer(SDL_MOUSEBUTTONUP, 150, 120);
        s.device->run();
        EXPECT_FALSE(button->isPressed());
        EXPECT_EQ(w.count(EGET_BUTTON_CLICKED, button), 1u);

        // The press lands on the button, but the release at (400, 300) is outside its 100 to 200
        // by 100 to 140. The button must come up without a click, so the running count stays at 1.
        GuiScreen::pointer(SDL_MOUSEBUTTONDOWN, 150, 120);
        GuiScreen::pointer(SDL_MOUSEMOTION, 400, 300);
        GuiScreen::pointer(SDL_MOUSEBUTTONUP, 400, 300);
        s.device->run();
        EXPECT_FALSE(button->isPressed());
        EXPECT_EQ(w.count(EGET_BUTTON_CLICKED, button), 1u);
    });
}

TEST(GuiPointer, WindowDragThroughSDLMovesItByTheDelta)
{
    inOwnProcess([] {
        GuiScreen s(video::EOO_270);
        ASSERT_NE(s.env, nullptr);
        IGUIWindow* window = s.env->addWindow(core::rect<s32>(50, 50, 250, 200), false, L"Drag me");
        // The grab point is 10 pixels under the window's top, in its title bar. From (100, 60) to
        // (170, 90) the delta is (70, 30), which takes the corner from (50, 50) to (120, 80) and
        // keeps the size. The stop at (130, 80) checks that steps are not added twice: counting
        // both from the press would give (100, 50).
        GuiScreen::pointer(SDL_MOUSEBUTTONDOWN, 100, 60);
        GuiScreen::pointer(SDL_MOUSEMOTION, 130, 80);
        GuiScreen::pointer(SDL_MOUSEMOTION, 170, 90);
        GuiScreen::pointer(SDL_MOUSEBUTTONUP, 170, 90);
        s.device->run();
        EXPECT_EQ(window->getAbsolutePosition(), core::rect<s32>(120, 80, 320, 230));

        // The window is where the screen shows it: its title bar moved along.
        const glpix::Frame f = s.draw();
        // (200, 150) is inside the moved window. (70, 70) was inside the old place but is left of
        // and above the new one, so it must show the clear colour again.
        const unsigned char* inside = f.at(200, 150);
        const unsigned char* before = f.at(70, 70);
        EXPECT_NE(std::memcmp(inside, before, 3), 0);
        EXPECT_EQ(before[0], CLEAR.getRed());
        EXPECT_EQ(before[1], CLEAR.getGreen());
    });
}

} // namespace
