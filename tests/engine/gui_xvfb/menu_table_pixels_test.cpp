// Menus, tab pages, tool bars and the table as the device draws them,
// compared with reference pictures, and a context menu chosen by pointer
// events that come through SDL.
#include "../gui/GuiTestSupport.h"
#include "CGUITable.h"
#include "GuiScreen.h"
#include "IGUIButton.h"
#include "IGUIContextMenu.h"
#include "IGUITabControl.h"
#include "IGUITable.h"
#include "IGUIToolBar.h"

using namespace guiscreen;

namespace
{

//! A menu bar with one open sub-menu, a tool bar, and a tab control whose
//! second page is active, in the skin of the type.
void buildMenusAndTabs(IGUIEnvironment* env)
{
    IGUIContextMenu* bar = env->addMenu();
    bar->addItem(L"File", 1, true, true);
    bar->addItem(L"Edit", 2, true, true);
    bar->addItem(L"Help", 3, false);
    IGUIContextMenu* file = bar->getSubMenu(0);
    file->addItem(L"Open", 10);
    file->addItem(L"Save", 11, true, false, true);
    file->addSeparator();
    file->addItem(L"Quit", 12);

    IGUIToolBar* tools = env->addToolBar();
    tools->addButton(20, L"New");
    tools->addButton(21, L"Play");

    IGUITabControl* tabs = env->addTabControl(core::rect<s32>(10, 150, 310, 400), nullptr, true, true, 30);
    tabs->addTab(L"Offense");
    IGUITab* defense = tabs->addTab(L"Defense");
    tabs->addTab(L"Kicking");
    env->addButton(core::rect<s32>(20, 20, 120, 50), defense, 31, L"Blitz");
    tabs->setActiveTab(1);

    // Opening the sub-menu by the bar's own input: a press on its item.
    SEvent press{};
    press.EventType = EET_MOUSE_INPUT_EVENT;
    press.MouseInput.Event = EMIE_LMOUSE_PRESSED_DOWN;
    press.MouseInput.X = 10;
    press.MouseInput.Y = 5;
    env->postEventFromUser(press);
}

TEST(GuiPixels, ClassicSkinMenusToolBarAndTabs)
{
    expectLooksLike(EGST_WINDOWS_CLASSIC, "classic_menus_tabs", buildMenusAndTabs);
}

TEST(GuiPixels, BrandelSkinMenusToolBarAndTabs)
{
    expectLooksLike(EGST_BRANDEL_SKIN, "brandel_menus_tabs", buildMenusAndTabs);
}

//! A table of players sorted by its name column, descending, with a row
//! selected and a column wider than its texts.
void buildSortedTable(IGUIEnvironment* env)
{
    CGUITable* table = static_cast<CGUITable*>(env->addTable(core::rect<s32>(10, 10, 310, 250), nullptr, 40, true));
    table->addColumn(L"Name");
    table->addColumn(L"Pos");
    table->addColumn(L"Yards");
    table->setColumnOrdering(0, EGCO_FLIP_ASCENDING_DESCENDING);
    table->setColumnWidth(0, 130);
    const wchar_t* rows[][3] = {
        {L"Baker", L"QB", L"3120"}, {L"Adams", L"WR", L"1105"},          {L"Cruz", L"RB", L"980"},
        {L"Ames", L"TE", L"640"},   {L"Bryant-Whitfield", L"WR", L"77"}, {L"Diaz", L"K", L"0"}};
    for (u32 r = 0; r < 6; ++r) {
        table->addRow(r);
        for (u32 c = 0; c < 3; ++c)
            table->setCellText(r, c, rows[r][c]);
    }
    table->setActiveColumn(0, true);
    table->setActiveColumn(0, true);
    SEvent e{};
    e.EventType = EET_MOUSE_INPUT_EVENT;
    // The third row from the top.
    e.MouseInput.X = 60;
    e.MouseInput.Y = 10 + 1 + table->getRowHeight() + 1 + 2 * table->getRowHeight() + table->getRowHeight() / 2;
    for (EMOUSE_INPUT_EVENT what : {EMIE_LMOUSE_PRESSED_DOWN, EMIE_LMOUSE_LEFT_UP}) {
        e.MouseInput.Event = what;
        env->postEventFromUser(e);
    }
}

TEST(GuiPixels, SortedTable)
{
    expectLooksLike(EGST_WINDOWS_CLASSIC, "sorted_table", buildSortedTable);
}

TEST(GuiPointer, ContextMenuItemChosenThroughSDLPostsItsChoiceAndTheMenuLeaves)
{
    inOwnProcess([] {
        GuiScreen s(video::EOO_270);
        ASSERT_NE(s.env, nullptr);
        guitest::EventLog log;
        IGUIElement* parent =
            guitest::addElement("parent", s.env, s.env->getRootGUIElement(), core::rect<s32>(0, 0, 480, 320), &log);
        IGUIContextMenu* menu = s.env->addContextMenu(core::rect<s32>(100, 80, 110, 90), parent, 7);
        menu->addItem(L"Run", 1);
        menu->addItem(L"Pass", 2);
        menu->grab();
        s.draw();
        const core::rect<s32> box = menu->getAbsolutePosition();
        // Two items of one line each: the menu is 3 + 2 lines + 5 high.
        const s32 line = (box.getHeight() - 8) / 2;
        const s32 y = box.UpperLeftCorner.Y + 3 + line + line / 2;
        GuiScreen::pointer(SDL_MOUSEMOTION, 130, y);
        GuiScreen::pointer(SDL_MOUSEBUTTONDOWN, 130, y);
        GuiScreen::pointer(SDL_MOUSEBUTTONUP, 130, y);
        s.device->run();

        EXPECT_EQ(guitest::countGUIEvents(log, EGET_MENU_ITEM_SELECTED, menu), 1u);
        EXPECT_EQ(menu->getItemCommandId(static_cast<u32>(menu->getSelectedItem())), 2);
        EXPECT_EQ(menu->getParent(), nullptr) << "the menu left the tree";
        EXPECT_EQ(s.env->getFocus(), nullptr);
        menu->drop();
    });
}

} // namespace
