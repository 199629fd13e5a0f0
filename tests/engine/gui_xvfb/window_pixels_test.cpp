// One window holding the common widgets side by side (a menu bar across its
// top, a button, a check box, a scroll bar, a list box, an edit box and a tab
// control), as the device draws it in the classic and the brandel skin.
#include "GuiScreen.h"
#include "IGUIContextMenu.h"
#include "IGUIEditBox.h"
#include "IGUIListBox.h"
#include "IGUIScrollBar.h"
#include "IGUITabControl.h"
#include "IGUIWindow.h"

using namespace guiscreen;

namespace
{

void buildWindow(IGUIEnvironment* env)
{
    IGUIWindow* window = env->addWindow(core::rect<s32>(10, 10, 310, 470), false, L"Team");
    IGUIContextMenu* bar = env->addMenu(window);
    bar->addItem(L"Game", 1);
    bar->addItem(L"Roster", 2);
    env->addButton(core::rect<s32>(20, 60, 110, 90), window, 3, L"Play");
    env->addCheckBox(true, core::rect<s32>(120, 65, 290, 85), window, 4, L"Sound");
    IGUIScrollBar* scroll = env->addScrollBar(true, core::rect<s32>(20, 100, 280, 116), window, 5);
    scroll->setPos(60);
    IGUIListBox* list = env->addListBox(core::rect<s32>(20, 125, 280, 215), window, 6, true);
    for (const wchar_t* t : {L"Hawks", L"Bears", L"Lions", L"Rams", L"Jets", L"Colts"})
        list->addItem(t);
    list->setSelected(1);
    env->addEditBox(L"Quarterback", core::rect<s32>(20, 225, 280, 249), true, window, 7);
    IGUITabControl* tabs = env->addTabControl(core::rect<s32>(20, 260, 280, 440), window, true, true, 8);
    tabs->addTab(L"Offense");
    tabs->addTab(L"Defense");
}

} // namespace

TEST(GuiPixels, ClassicSkinWindowOfCommonWidgets)
{
    expectLooksLike(EGST_WINDOWS_CLASSIC, "classic_window", buildWindow);
}

TEST(GuiPixels, BrandelSkinWindowOfCommonWidgets)
{
    expectLooksLike(EGST_BRANDEL_SKIN, "brandel_window", buildWindow);
}
