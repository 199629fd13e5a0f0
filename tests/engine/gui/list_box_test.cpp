// The list box: item heights and scrolling, selection by pointer, keys and
// typed letters with the events they send, item operations at the edges
// of their ranges, drawing and attributes.
#include "CAttributes.h"
#include "CGUIListBox.h"
#include "GuiWidgetTest.h"
#include "IGUIScrollBar.h"
#include "IGUISkin.h"

using namespace guitest;

namespace
{

struct ListBoxTest : public WidgetTest
{
    void SetUp() override
    {
        WidgetTest::SetUp();
        // Set before the list exists, so that the heights it works out come from this font: 12
        // plus 4 gives 16.
        font->Height = 12; // items 16 pixels high
        // The box covers 100 by 100 pixels with its top left corner at (20, 20) on the screen,
        // which the pointer positions and drawing coordinates below build on.
        list = static_cast<CGUIListBox*>(env->addListBox(R(20, 20, 120, 120), parent, 5, true));
    }
    void fill(std::initializer_list<const wchar_t*> texts)
    {
        for (const wchar_t* t : texts)
            list->addItem(t);
    }
    // Keeps the two selection events in the order sent and leaves out others, such as those for
    // focus.
    std::vector<s32> listCodes() const
    {
        std::vector<s32> out;
        for (s32 c : codesFrom(list))
            if (c == EGET_LISTBOX_CHANGED || c == EGET_LISTBOX_SELECTED_AGAIN)
                out.push_back(c);
        return out;
    }
    // Borrowed: the parent owns the list.
    CGUIListBox* list = nullptr;
};

TEST_F(ListBoxTest, ItemsTallerThanTheBoxShowTheScrollBar)
{
    EXPECT_EQ(list->getItemCount(), 0u);
    EXPECT_EQ(list->getSelected(), -1);
    EXPECT_TRUE(list->isAutoScrollEnabled());
    EXPECT_TRUE(list->isTabStop());
    EXPECT_FALSE(list->getScrollBar()->isVisible());
    EXPECT_EQ(list->getScrollBar()->getPos(), 0);
    // The bar exists while hidden. It takes the right 14 of the 100 pixels, which is why rows end
    // at x = 106 on the screen.
    EXPECT_EQ(list->getScrollBar()->getRelativePosition(), R(86, 0, 100, 100));

    for (int i = 0; i < 10; ++i)
        list->addItem(L"item");
    EXPECT_EQ(list->getItemHeight(), 16);
    EXPECT_TRUE(list->getScrollBar()->isVisible());
    // Ten items of 16 pixels make 160; less the 100 that are visible, 60 remain to scroll.
    EXPECT_EQ(list->getScrollBar()->getMax(), 60);

    // No selection: auto scroll goes to the end.
    list->setSelected(-1);
    EXPECT_EQ(list->getScrollBar()->getPos(), 60);
    list->setSelected(0);
    EXPECT_EQ(list->getScrollBar()->getPos(), 0);
    list->setSelected(9); // bottom of item 9 at the bottom edge
    EXPECT_EQ(list->getScrollBar()->getPos(), 60);
}

TEST_F(ListBoxTest, ReleaseOnTheSameItemWithin500MsIsASecondSelection)
{
    fill({L"a", L"b", L"c"});
    // Item 1 spans y 36..51 of the screen.
    click(50, 40);
    EXPECT_EQ(list->getSelected(), 1);
    // The limit is exclusive: 499 ms after the last click still counts as selecting again, while
    // 500 ms is a plain change although the item stays the same. The last click follows at once
    // but lands on item 2 (y 52..67), so it is a change too.
    clock.advance(499);
    click(50, 40);
    clock.advance(500);
    click(50, 40);
    click(50, 60); // another item
    EXPECT_EQ(list->getSelected(), 2);
    EXPECT_EQ(listCodes(), (std::vector<s32>{EGET_LISTBOX_CHANGED, EGET_LISTBOX_SELECTED_AGAIN, EGET_LISTBOX_CHANGED,
                                             EGET_LISTBOX_CHANGED}));

    // A release outside selects nothing; moves while held select silently.
    log.clear();
    // y = 25 lies on item 0. The move selects it at once, but the event waits for a release inside
    // the box, and x = 300 is far to its right.
    post(mouse(EMIE_LMOUSE_PRESSED_DOWN, 50, 25));
    post(mouse(EMIE_MOUSE_MOVED, 50, 25));
    EXPECT_EQ(list->getSelected(), 0);
    post(mouse(EMIE_LMOUSE_LEFT_UP, 300, 25));
    EXPECT_TRUE(listCodes().empty());
}

TEST_F(ListBoxTest, NavigationKeysClampAndReportChanges)
{
    // With no items there is nothing to move to, so the selection stays at -1 and no event goes
    // out.
    list->OnEvent(key(K_DOWN));
    list->OnEvent(key(K_UP));
    EXPECT_EQ(list->getSelected(), -1);
    EXPECT_TRUE(listCodes().empty());

    for (int i = 0; i < 20; ++i)
        list->addItem(L"x");
    struct Case
    {
        // Steps that would leave the list stop at its ends: a page down from 17 would reach 23 and
        // stops at 19, a page up from 2 would reach -4 and stops at 0. From no selection, down
        // goes to the first item.
        s32 key;
        s32 from, to;
    };
    // A page is 100 / 16 = 6 items.
    const Case cases[] = {{K_DOWN, -1, 0}, {K_UP, 0, 0},     {K_END, 3, 19},  {K_HOME, 7, 0},
                          {K_NEXT, 3, 9},  {K_NEXT, 17, 19}, {K_PRIOR, 9, 3}, {K_PRIOR, 2, 0}};
    for (const Case& c : cases) {
        list->setSelected(c.from);
        // Cleared after the selection is set by code, so that just the events of the key are
        // counted.
        log.clear();
        // A key that cannot move the selection is still consumed; it merely sends no event.
        EXPECT_TRUE(list->OnEvent(key(c.key)));
        EXPECT_EQ(list->getSelected(), c.to) << c.key << " from " << c.from;
        EXPECT_EQ(listCodes().size(), c.from != c.to ? 1u : 0u) << c.key << " from " << c.from;
    }
    // Releasing Enter or space is a second selection, with or without one.
    list->setSelected(-1);
    log.clear();
    list->OnEvent(keyUp(K_RETURN));
    list->OnEvent(keyUp(K_SPACE));
    EXPECT_EQ(listCodes(), (std::vector<s32>{EGET_LISTBOX_SELECTED_AGAIN, EGET_LISTBOX_SELECTED_AGAIN}));
}

TEST_F(ListBoxTest, TypedLettersSearchFromTheSelectionAndWrap)
{
    fill({L"Apple", L"bread", L"Banana", L"BRIE", L"cheese", L"brown"});
    list->setSelected(0);
    // A single letter searches from the item after the selection. Repeating it steps on to the
    // next match and does not search for "bb": bread, Banana, BRIE.
    list->OnEvent(typed(L'b'));
    EXPECT_EQ(list->getSelected(), 1);
    clock.advance(100);
    list->OnEvent(typed(L'b'));
    EXPECT_EQ(list->getSelected(), 2);
    clock.advance(100);
    list->OnEvent(typed(L'b'));
    EXPECT_EQ(list->getSelected(), 3);
    clock.advance(100);
    list->OnEvent(typed(L'r')); // "br": BRIE matches in any case and stays
    EXPECT_EQ(list->getSelected(), 3);
    clock.advance(100);
    list->OnEvent(typed(L'o')); // "bro"
    EXPECT_EQ(list->getSelected(), 5);
    clock.advance(100);
    list->OnEvent(typed(L'x')); // "brox": no match, nothing changes
    EXPECT_EQ(list->getSelected(), 5);
    // The earlier gaps of 100 ms let the letters collect into one word; this longer pause drops
    // them. From item 5 the search then runs past the end and finds bread.
    clock.advance(600);
    list->OnEvent(typed(L'b')); // a fresh search wraps to the top
    EXPECT_EQ(list->getSelected(), 1);
    // Seven letters, five changes: "br" stays on BRIE and "brox" finds nothing.
    EXPECT_EQ(listCodes().size(), 5u);

    // A key without a character climbs to the parent.
    log.clear();
    EXPECT_FALSE(list->OnEvent(key(K_F1)));
    // The event reached the parent, and just once.
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(ListBoxTest, IndexedOperationsOutsideTheListDoNothing)
{
    fill({L"a", L"b"});
    // Gives item 0 a colour in the lists of overrides, so that the checks with bad colour numbers
    // below are made on an item that has some.
    list->setItemOverrideColor(0, video::SColor(1));
    // One past the end, two past the end, -1 seen as unsigned, and the largest signed value.
    const u32 bad[] = {2u, 3u, 0xFFFFFFFFu, 0x7FFFFFFFu};
    for (u32 i : bad) {
        EXPECT_EQ(list->getListItem(i), nullptr);
        EXPECT_EQ(list->getIcon(i), -1);
        EXPECT_FALSE(list->hasItemOverrideColor(i, EGUI_LBC_TEXT));
        EXPECT_EQ(list->getItemOverrideColor(i, EGUI_LBC_TEXT), video::SColor(0));
        list->setItem(i, L"z", 1);
        list->removeItem(i);
        // One index is valid here, so item 0 must stay where it is when the other is not.
        list->swapItems(0, i);
        list->setItemOverrideColor(i, video::SColor(5));
        list->clearItemOverrideColor(i);
        // Inserting at 2 is valid because it appends, so the bad indexes start one higher: 2
        // becomes 3. The largest value would wrap to 0, a valid place, so 3 is used instead.
        EXPECT_EQ(list->insertItem(i + 1 == 0 ? 3 : i + 1, L"z", -1), -1);
    }
    EXPECT_FALSE(list->hasItemOverrideColor(0, EGUI_LISTBOX_COLOR(7)));
    EXPECT_FALSE(list->hasItemOverrideColor(0, EGUI_LISTBOX_COLOR(-1)));
    EXPECT_EQ(list->getItemDefaultColor(EGUI_LISTBOX_COLOR(4)), video::SColor(0));
    // Filled beforehand to show that a refused call leaves its outputs alone.
    core::stringc use("keep"), color("keep");
    EXPECT_FALSE(CGUIListBox::getSerializationLabels(EGUI_LBC_COUNT, use, color));
    EXPECT_EQ(use, core::stringc("keep"));
    // An index past the end clears the selection, as a negative one does.
    list->setSelected(2);
    EXPECT_EQ(list->getSelected(), -1);
    list->setSelected(-5);
    EXPECT_EQ(list->getSelected(), -1);
    EXPECT_EQ(list->getItemCount(), 2u);
    EXPECT_STREQ(list->getListItem(1), L"b");

    EXPECT_EQ(list->insertItem(2, L"c", -1), 2); // at the end: appends
    EXPECT_EQ(list->insertItem(0, L"first", -1), 0);
    EXPECT_STREQ(list->getListItem(1), L"a");
}

TEST_F(ListBoxTest, RemovingAnItemKeepsTheSameItemSelected)
{
    fill({L"a", L"b", L"c", L"d"});
    list->removeItem(0);
    EXPECT_EQ(list->getSelected(), -1);
    // The list is now b, c, d. Removing b moves d from 2 to 1, and the selection has to follow the
    // item and not the number.
    list->setSelected(2); // "d"
    list->removeItem(0);
    EXPECT_EQ(list->getSelected(), 1);
    EXPECT_STREQ(list->getListItem(list->getSelected()), L"d");
    list->removeItem(1);
    // Once the selected item itself goes, nothing is selected; its neighbour does not take over.
    EXPECT_EQ(list->getSelected(), -1);
    list->clear();
    EXPECT_EQ(list->getItemCount(), 0u);
    EXPECT_FALSE(list->getScrollBar()->isVisible());
}

TEST_F(ListBoxTest, WheelScrollsTenPixelsWithoutFocusOrSelectionChange)
{
    for (int i = 0; i < 20; ++i)
        list->addItem(L"x");
    list->setSelected(3);
    // Set after the selection, which may scroll by itself. With 20 * 16 - 100 = 220 as the end, 50
    // leaves room both ways.
    list->getScrollBar()->setPos(50);
    EXPECT_TRUE(list->OnEvent(wheel(50, 50, 1.f)));
    EXPECT_EQ(list->getScrollBar()->getPos(), 40);
    list->OnEvent(wheel(50, 50, -1.f));
    list->OnEvent(wheel(50, 50, -1.f));
    // A positive wheel value scrolls up: 50 to 40, then two steps down give 50 and 60.
    EXPECT_EQ(list->getScrollBar()->getPos(), 60);
    EXPECT_EQ(list->getSelected(), 3);
    EXPECT_TRUE(listCodes().empty());
}

TEST_F(ListBoxTest, DrawsVisibleRowsWithHighlightIconsAndColours)
{
    NotingBank* bank = new (EMH_DEFAULT) NotingBank();
    bank->Positions.push_back(R(0, 0, 12, 12));
    SGUISprite sprite;
    sprite.Frames.push_back({0, 0});
    bank->Sprites.push_back(sprite);
    list->setSpriteBank(bank);
    // Just item 2 has an icon, so exactly one sprite is expected below.
    for (int i = 0; i < 10; ++i)
        list->addItem(L"x", i == 2 ? 0 : -1);
    list->setItemOverrideColor(1, EGUI_LBC_TEXT, video::SColor(255, 1, 2, 3));
    list->setSelected(2);
    // Comes after setSelected, because automatic scrolling could move the bar again.
    list->getScrollBar()->setPos(20);
    // Discards the calls recorded so far, so that the counts below belong to this one draw.
    forget();
    clock.set(2000);
    list->draw();

    // Rows start at y = 20 - 20: row 0 (0..16) ends above the top edge, row
    // 8 (128..144) starts below the bottom one.
    const std::vector<SkinCall> panes = skin->of("sunken");
    ASSERT_EQ(panes.size(), 1u);
    EXPECT_EQ(panes[0].rect, R(20, 20, 120, 120));
    const std::vector<SkinCall> highlights = skin->of("rect");
    bool highlighted = false;
    // The scroll bar may fill rectangles as well, so the calls are narrowed to those of the list.
    for (const SkinCall& c : highlights)
        if (c.element == list) {
            // Item 2 starts 32 pixels below the scrolled top at y = 0. The row runs from x = 21,
            // inside the one-pixel edge, to the scroll bar at 106.
            EXPECT_EQ(c.rect, R(21, 32, 106, 48));
            EXPECT_EQ(c.color, skin->getColor(EGDC_HIGHLIGHT));
            highlighted = true;
        }
    EXPECT_TRUE(highlighted);

    std::vector<CharFont::Drawn> rows;
    for (const CharFont::Drawn& d : font->Draws)
        if (d.text == L"x")
            rows.push_back(d);
    // Item 7 spans y 112..128 and is cut by the bottom edge at 120, yet it is still drawn.
    ASSERT_EQ(rows.size(), 7u);                      // items 1..7
    EXPECT_EQ(rows[0].position, R(39, 16, 106, 32)); // x1 + 1 + 3 + icon width 12 + 3
    // Item 1 has no icon, but its text is indented as if it had one, so the texts line up. It
    // shows its override colour, item 2 the highlight colour and item 3 the normal one.
    EXPECT_EQ(rows[0].color, video::SColor(255, 1, 2, 3));
    EXPECT_EQ(rows[1].color, skin->getColor(EGDC_HIGHLIGHT_TEXT));
    EXPECT_EQ(rows[2].color, skin->getColor(EGDC_BUTTON_TEXT));
    EXPECT_TRUE(rows[0].vcenter);
    ASSERT_EQ(bank->Draws.size(), 1u);
    // The centre of the icon: 20 + 1 + 3 plus half the width of 12 gives x = 30, and the middle of
    // the row 32..48 gives y = 40.
    EXPECT_EQ(bank->Draws[0].pos, P(30, 40));
    EXPECT_EQ(bank->Draws[0].now, 2000u);
    bank->drop();
}

TEST_F(ListBoxTest, AttributesKeepTextsAndColoursButNoIconsAndBoundTheCount)
{
    fill({L"one", L"two"});
    list->setItemOverrideColor(1, EGUI_LBC_ICON_HIGHLIGHT, video::SColor(255, 9, 9, 9));
    io::CAttributes* attrs = new (EMH_DEFAULT) io::CAttributes();
    list->serializeAttributes(attrs);
    // The number at the end is the item's index. A colour is written just for items that override
    // it, so none appears for item 0.
    EXPECT_TRUE(attrs->existsAttribute("UseColIconHl1"));
    EXPECT_TRUE(attrs->existsAttribute("ColIconHl1"));
    EXPECT_FALSE(attrs->existsAttribute("ColText0"));

    IGUIListBox* other = env->addListBox(R(0, 0, 50, 50), parent);
    // Has to be gone after reading: the stored items replace the old ones and are not added to
    // them.
    other->addItem(L"old", 3);
    other->deserializeAttributes(attrs);
    ASSERT_EQ(other->getItemCount(), 2u);
    EXPECT_STREQ(other->getListItem(1), L"two");
    EXPECT_EQ(other->getIcon(1), -1);
    EXPECT_TRUE(other->hasItemOverrideColor(1, EGUI_LBC_ICON_HIGHLIGHT));
    EXPECT_FALSE(other->hasItemOverrideColor(1, EGUI_LBC_TEXT));
    EXPECT_EQ(other->getItemOverrideColor(1, EGUI_LBC_ICON_HIGHLIGHT), video::SColor(255, 9, 9, 9));

    // A count in the millions makes no more items than the set can describe.
    attrs->setAttribute("ItemCount", 5000000);
    other->deserializeAttributes(attrs);
    // The number of attributes limits the items, so a false count cannot make the list allocate
    // millions of them.
    EXPECT_LE(other->getItemCount(), static_cast<u32>(attrs->getAttributeCount()));
    attrs->setAttribute("ItemCount", -7);
    other->deserializeAttributes(attrs);
    // A negative count is read as an empty list, and the items from the previous read are gone.
    EXPECT_EQ(other->getItemCount(), 0u);
    attrs->drop();
}

} // namespace
