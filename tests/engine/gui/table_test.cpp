// The table: columns and their widths, rows and the selection, fitting
// texts to a column, sorting by header clicks, border drags, row selection
// by the pointer, the wheel, attributes and the rows drawn.
#include <gtest/gtest.h>

#include <algorithm>

#include "CAttributes.h"
#include "CGUITable.h"
#include "GuiWidgetTest.h"
#include "IGUIScrollBar.h"

using namespace guitest;

namespace
{

// The test font: 10 pixels a character, 8 high, so a row is 12 high.
class TableTest : public WidgetTest
{
protected:
    // Checks a table by clicks, drags and direct calls, with positions worked out from fixed
    // sizes. The default table's corner is at (10, 10), its columns start at x = 11 and its rows
    // are hit from y = 23, each 12 high, so a click at y = 30 means row 0 while nothing is
    // scrolled. keyed() fills one column and gives each row a data value that follows it through
    // sorting, which rows() reads back beside the text. Event codes and skin calls are gathered
    // until forget() or log.clear(), so tests empty them before the step they measure.
    CGUITable* table(const R& r = R(10, 10, 310, 210))
    {
        return static_cast<CGUITable*>(env->addTable(r, parent, 5, true));
    }
    //! One column "Key" (55 wide) with a row per text; each row's data is
    //! its original index.
    CGUITable* keyed(const std::vector<const wchar_t*>& texts)
    {
        CGUITable* t = table();
        t->addColumn(L"Key");
        for (size_t i = 0; i < texts.size(); ++i) {
            t->addRow(static_cast<u32>(i));
            t->setCellText(static_cast<u32>(i), 0, texts[i]);
            // The data is the index plus one, so no row carries a null pointer. With the texts "b"
            // and "a", the row "b" holds 1 and "a" holds 2, wherever they are sorted to.
            t->setCellData(static_cast<u32>(i), 0, reinterpret_cast<void*>(i + 1));
        }
        return t;
    }
    // Pairs each text with its data in the current order, so rows with equal texts can still be
    // told apart.
    static std::vector<std::pair<std::wstring, size_t>> rows(const CGUITable* t)
    {
        std::vector<std::pair<std::wstring, size_t>> out;
        for (s32 i = 0; i < t->getRowCount(); ++i)
            out.push_back({t->getCellText(static_cast<u32>(i), 0),
                           reinterpret_cast<size_t>(t->getCellData(static_cast<u32>(i), 0))});
        return out;
    }
    // Keeps the codes from EGET_TABLE_CHANGED upwards and so drops those for focus and hovering.
    // This rests on the order of the enumeration: a code placed after that one passes as well.
    std::vector<s32> tableCodes(const IGUIElement* t) const
    {
        std::vector<s32> out;
        for (s32 c : codesFrom(t))
            if (c >= EGET_TABLE_CHANGED)
                out.push_back(c);
        return out;
    }
    std::vector<s32> icons() const
    {
        std::vector<s32> out;
        for (const SkinCall& c : skin->of("icon"))
            out.push_back(c.icon);
        return out;
    }
};

TEST_F(TableTest, ColumnsGetWidthsFromTheirNamesAndTheFirstBecomesActive)
{
    CGUITable* t = table();
    EXPECT_EQ(t->getSelected(), -1);
    EXPECT_EQ(t->getActiveColumn(), -1);
    EXPECT_EQ(t->getDrawFlags(), 7);
    EXPECT_EQ(t->getRowHeight(), 12);

    t->addColumn(L"Name");
    // Index -1 appends, 0 inserts in front and 99, past the end, appends too. The order becomes
    // "Id", "Name", "Age" and the unnamed column.
    t->addColumn(L"Age", -1);
    t->addColumn(L"Id", 0);
    t->addColumn(nullptr, 99);
    ASSERT_EQ(t->getColumnCount(), 4);
    EXPECT_EQ(t->getColumn(0).Name, core::stringw(L"Id"));
    EXPECT_EQ(t->getColumn(1).Width, 40u + 15 + 10);
    EXPECT_EQ(t->getActiveColumn(), 0);
    // Each width is 10 a character plus 25, so a column without a name still gets 25. The sum is
    // 190.
    EXPECT_EQ(t->getTotalWidth(), 45 + 65 + 55 + 25);

    // A width too small for the name is raised to the name's 40 pixels and a padding of 5 on both
    // sides; the extra 15 of a new column is not part of this minimum.
    t->setColumnWidth(1, 0);
    EXPECT_EQ(t->getColumn(1).Width, 50u) << "the name and the paddings";
    t->setColumnWidth(1, 120);
    EXPECT_EQ(t->getColumn(1).Width, 120u);

    t->setActiveColumn(2);
    t->removeColumn(3);
    EXPECT_EQ(t->getActiveColumn(), 2) << "a column right of the active one";
    // Removing a column left of the active one does not shift the index from 2 to 1 but sets it
    // back to 0.
    t->removeColumn(1);
    EXPECT_EQ(t->getActiveColumn(), 0);
    t->removeColumn(0);
    t->removeColumn(0);
    EXPECT_EQ(t->getActiveColumn(), -1);
}

TEST_F(TableTest, IndicesOutOfRangeAreIgnored)
{
    CGUITable* t = keyed({L"x"});
    // Only index 0 exists: 1 is just past the end, 0xFFFFFFFF becomes -1 where a signed index is
    // taken, and 5000000 would need a huge array if it were used to grow one.
    for (u32 bad : {1u, 0xFFFFFFFFu, 5000000u}) {
        t->setCellText(bad, 0, L"y");
        t->setCellText(0, bad, L"y", video::SColor(1));
        t->setCellColor(bad, bad, video::SColor(1));
        t->setCellData(0, bad, nullptr);
        EXPECT_EQ(t->getCellText(bad, 0), nullptr);
        EXPECT_EQ(t->getCellData(0, bad), nullptr);
        t->swapRows(0, bad);
        t->removeRow(bad);
        t->setColumnWidth(bad, 5);
        t->setColumnOrdering(bad, EGCO_ASCENDING);
        EXPECT_FALSE(t->setActiveColumn(static_cast<s32>(bad)));
        t->orderRows(static_cast<s32>(bad), EGOM_ASCENDING);
    }
    // The index comes back unchanged even though no row was added, so the result does not tell
    // success from refusal; the row count does.
    EXPECT_EQ(t->addRow(7), 7u);
    EXPECT_EQ(t->getRowCount(), 1);
    EXPECT_STREQ(t->getCellText(0, 0), L"x");
}

TEST_F(TableTest, SelectionFollowsRemovalsAndVanishesWithTheRows)
{
    CGUITable* t = keyed({L"a", L"b", L"c", L"d", L"e"});
    // The rows start 13 below the table's top, so y = 48 is one pixel inside row 2, which begins
    // at 47.
    click(20, 10 + 13 + 2 * 12 + 1);
    EXPECT_EQ(t->getSelected(), 2);
    t->removeRow(0);
    EXPECT_EQ(t->getSelected(), 2) << "keeps its index, now on the next row";
    // Rows b, c, d and e are left, with d selected at 2. Removing e, behind it, leaves the index
    // alone; removing d itself then makes it the last row, c.
    t->removeRow(3);
    EXPECT_EQ(t->getSelected(), 2);
    t->removeRow(2);
    EXPECT_EQ(t->getSelected(), 1) << "the selected last row moves to the new last row";
    t->clearRows();
    EXPECT_EQ(t->getSelected(), -1);

    // clearRows() keeps the columns, so a new row has a cell at once and can be selected. clear()
    // below takes the columns away as well.
    t->addRow(0);
    t->swapRows(0, 0);
    click(20, 30);
    EXPECT_EQ(t->getSelected(), 0);
    t->clear();
    EXPECT_EQ(t->getSelected(), -1);
    EXPECT_EQ(t->getActiveColumn(), -1);
    EXPECT_EQ(t->getTotalWidth(), 0);
}

TEST_F(TableTest, TextsAreCutToTheirColumnWithDots)
{
    CGUITable* t = keyed({L""});
    t->setColumnWidth(0, 60); // 50 pixels of room, "..." is 30 wide
    struct Case
    {
        const wchar_t* text;
        const wchar_t* fitted;
    };
    // "abcde" needs exactly the 50 pixels and stays whole. "abcdef" needs 60, so the dots take 30
    // and two characters fit into the other 20. Both texts with a line break show the dots alone.
    for (const Case& c : {Case{L"abcde", L"abcde"}, Case{L"abcdef", L"ab..."}, Case{L"abcdefghij", L"ab..."},
                          Case{L"\nabc", L"..."}, Case{L"", L""}, Case{L"a\nb", L"..."}}) {
        t->setCellText(0, 0, c.text);
        EXPECT_EQ(t->getCell(0, 0).FittedText, core::stringw(c.fitted)) << c.text;
        // Only the fitted copy is cut. The full text stays stored, which is what lets the wider
        // column below show all of it again.
        EXPECT_STREQ(t->getCellText(0, 0), c.text);
    }
    t->setCellText(0, 0, L"abcdefghij");
    t->setColumnWidth(0, 200);
    EXPECT_EQ(t->getCell(0, 0).FittedText, core::stringw(L"abcdefghij")) << "fitted again to the new width";
}

TEST_F(TableTest, HeaderClicksSortStablyAndFlipWithTheirIcons)
{
    CGUITable* t = keyed({L"b", L"a", L"ab", L"a"});
    t->setColumnOrdering(0, EGCO_FLIP_ASCENDING_DESCENDING);
    // y = 36 falls in row 1, the first "a", whose data is 2. That value shows where the row goes
    // when the table is sorted.
    click(20, 10 + 13 + 12 + 1);
    EXPECT_EQ(t->getSelected(), 1);
    forget();

    // x = 30 is well away from the column's border at 66, so the press counts as a header click
    // and not as the start of a drag.
    click(30, 15);
    EXPECT_EQ(t->getActiveColumnOrdering(), EGOM_ASCENDING);
    EXPECT_EQ(rows(t), (std::vector<std::pair<std::wstring, size_t>>{{L"a", 2}, {L"a", 4}, {L"ab", 3}, {L"b", 1}}));
    EXPECT_EQ(t->getSelected(), 0) << "the selection stays on its row";
    env->drawAll();
    EXPECT_EQ(icons(), std::vector<s32>{EGDI_CURSOR_UP});
    EXPECT_TRUE(tableCodes(t).empty()) << "re-sorting the active column is no change";

    forget();
    click(30, 15);
    // Descending order is not the ascending list reversed: the equal rows 2 and 4 keep their
    // order, so the selected row 2 comes to index 2 and not 3.
    EXPECT_EQ(rows(t), (std::vector<std::pair<std::wstring, size_t>>{{L"b", 1}, {L"ab", 3}, {L"a", 2}, {L"a", 4}}));
    EXPECT_EQ(t->getSelected(), 2);
    env->drawAll();
    EXPECT_EQ(icons(), std::vector<s32>{EGDI_CURSOR_DOWN});
    ASSERT_EQ(skin->of("icon").size(), 1u);
    // The icon's x is 56, 10 left of the column's right edge at 66.
    EXPECT_EQ(skin->of("icon")[0].pos, P(11 + 55 - 5 - 5, 11 + 7));
}

TEST_F(TableTest, HeaderClicksFollowTheColumnsOrderingRule)
{
    struct Case
    {
        EGUI_COLUMN_ORDERING rule;
        EGUI_ORDERING_MODE mode;
        std::vector<s32> codes;
    };
    // The custom rule leaves sorting to the owner: the table sends the header event and keeps its
    // rows as they are. The fixed rules sort without an event, since column 0 is active already.
    for (const Case& c : {Case{EGCO_NONE, EGOM_NONE, {}}, Case{EGCO_CUSTOM, EGOM_NONE, {EGET_TABLE_HEADER_CHANGED}},
                          Case{EGCO_ASCENDING, EGOM_ASCENDING, {}}, Case{EGCO_DESCENDING, EGOM_DESCENDING, {}}}) {
        CGUITable* t = keyed({L"b", L"a"});
        t->setColumnOrdering(0, c.rule);
        // Emptied after the set-up, so that only codes caused by setActiveColumn() are compared.
        log.clear();
        t->setActiveColumn(0, true);
        EXPECT_EQ(t->getActiveColumnOrdering(), c.mode) << c.rule;
        EXPECT_EQ(tableCodes(t), c.codes) << c.rule;
        EXPECT_STREQ(t->getCellText(0, 0), c.mode == EGOM_ASCENDING ? L"a" : L"b") << c.rule;
        t->remove();
    }
    CGUITable* t = keyed({L"b"});
    t->addColumn(L"More");
    log.clear();
    EXPECT_TRUE(t->setActiveColumn(1));
    EXPECT_EQ(tableCodes(t), std::vector<s32>{EGET_TABLE_HEADER_CHANGED}) << "a new active column";
}

TEST_F(TableTest, DraggingABorderResizesItsColumnDownToItsName)
{
    CGUITable* t = table();
    t->addColumn(L"Name"); // 65 wide: border at x0 + 65
    t->addColumn(L"Age");  // 55 wide: border at x0 + 120
    const s32 x0 = 11;
    // The press is 2 pixels right of the border and the move keeps that distance, so the column
    // grows by the 30 pixels travelled, from 65 to 95, and does not jump to the pointer.
    post(mouse(EMIE_LMOUSE_PRESSED_DOWN, x0 + 65 + 2, 15));
    post(mouse(EMIE_MOUSE_MOVED, x0 + 95 + 2, 15));
    EXPECT_EQ(t->getColumn(0).Width, 95u);
    post(mouse(EMIE_MOUSE_MOVED, x0 - 400, 15));
    EXPECT_EQ(t->getColumn(0).Width, 50u);
    // Travel is measured from the last pointer position, not from the press or the border. From
    // -400 to -390 is 10 pixels, added to the minimum of 50.
    post(mouse(EMIE_MOUSE_MOVED, x0 - 390, 15));
    EXPECT_EQ(t->getColumn(0).Width, 60u) << "moving back widens at once";
    post(mouse(EMIE_LMOUSE_LEFT_UP, x0 - 390, 15));
    EXPECT_EQ(t->getTotalWidth(), 60 + 55);

    // Grab zones: 3 left of a border to 2 right of it; the rightmost wins.
    post(mouse(EMIE_LMOUSE_PRESSED_DOWN, x0 + 115 - 3, 15));
    post(mouse(EMIE_MOUSE_MOVED, x0 + 115 + 7, 15));
    post(mouse(EMIE_LMOUSE_LEFT_UP, x0 + 115 + 7, 15));
    EXPECT_EQ(t->getColumn(1).Width, 65u);
    EXPECT_EQ(t->getActiveColumn(), 0) << "a drag activates nothing";
    // Column 1 now spans 60 to 125, so 80 is outside the grab zones of both borders and the click
    // activates the column.
    click(x0 + 80, 15);
    EXPECT_EQ(t->getActiveColumn(), 1);
}

TEST_F(TableTest, ReleasesSelectRowsAndReportChangeOrSameRow)
{
    CGUITable* t = keyed({L"a", L"b", L"c"});
    // The first click changes the selection to row 0 and the second reports the same row. The
    // press at 40 reports nothing, the moves to 41 and 50 change to rows 1 and 2, and the release,
    // held to the last row, reports row 2 again.
    click(20, 30);
    click(20, 30);
    post(mouse(EMIE_LMOUSE_PRESSED_DOWN, 20, 40));
    post(mouse(EMIE_MOUSE_MOVED, 20, 41));
    post(mouse(EMIE_MOUSE_MOVED, 20, 50));
    post(mouse(EMIE_LMOUSE_LEFT_UP, 20, 300));
    EXPECT_EQ(t->getSelected(), 2) << "a release below the table takes the last row";
    // Moves while the button is held select too.
    EXPECT_EQ(tableCodes(t), (std::vector<s32>{EGET_TABLE_CHANGED, EGET_TABLE_SELECTED_AGAIN, EGET_TABLE_CHANGED,
                                               EGET_TABLE_CHANGED, EGET_TABLE_SELECTED_AGAIN}));
    EXPECT_EQ(env->getFocus(), nullptr) << "a release outside lets the focus go";

    t->setEnabled(false);
    log.clear();
    // The event is passed in directly to see the return value. It points at row 0, so a table that
    // still reacted would move the selection from 2.
    EXPECT_FALSE(t->OnEvent(mouse(EMIE_LMOUSE_LEFT_UP, 20, 30)));
    EXPECT_EQ(t->getSelected(), 2);
    EXPECT_EQ(log.size(), 1u) << "a disabled table passes everything on";
}

TEST_F(TableTest, WheelScrollsTenPixelsAStep)
{
    std::vector<const wchar_t*> texts(40, L"row");
    CGUITable* t = keyed(texts);
    IGUIScrollBar* bar = t->getVerticalScrollBar();
    ASSERT_TRUE(bar->isVisible());
    // 40 rows are 480 high and 186 pixels are visible, so the bar ends at 294.
    EXPECT_EQ(bar->getMax(), 40 * 12 - (210 - (10 + 12 + 2)));
    struct Step
    {
        f32 wheel;
        s32 pos;
    };
    // Fractions of a step are dropped: 2.7 counts as 2, so 10 - 20 is held at 0, and -2.7 then
    // moves to 20 and not to 27.
    for (const Step& s : {Step{-1, 10}, Step{-1, 20}, Step{1, 10}, Step{2.7f, 0}, Step{-2.7f, 20}}) {
        SEvent e = mouse(EMIE_MOUSE_WHEEL, 20, 30);
        e.MouseInput.Wheel = s.wheel;
        EXPECT_TRUE(t->OnEvent(e));
        EXPECT_EQ(bar->getPos(), s.pos) << s.wheel;
    }
    click(20, 30);
    EXPECT_EQ(t->getSelected(), (30 - 23 + 20) / 12) << "rows scrolled up by the offset";
}

TEST_F(TableTest, AttributesRoundTripTheContentAndDropTheSelection)
{
    CGUITable* t = keyed({L"one", L"two"});
    t->addColumn(L"Col");
    t->setCellText(1, 1, L"x", video::SColor(255, 1, 2, 3));
    t->setColumnOrdering(1, EGCO_DESCENDING);
    t->setColumnWidth(1, 77);
    t->setDrawFlags(3);
    // Sorting by the second column in descending order puts "x" before the empty cell, so the row
    // "two" comes first and is saved that way.
    t->setActiveColumn(1, true);
    click(20, 30);

    io::CAttributes* attrs = new (EMH_DEFAULT) io::CAttributes();
    t->serializeAttributes(attrs);
    // These names mix upper and lower case and must stay as they are, or sets saved earlier would
    // no longer be found.
    EXPECT_TRUE(attrs->existsAttribute("Column1OrderingMode"));
    EXPECT_TRUE(attrs->existsAttribute("Row1cell1color"));

    CGUITable* copy = table(R(0, 0, 10, 10));
    copy->deserializeAttributes(attrs);
    ASSERT_EQ(copy->getColumnCount(), 2);
    ASSERT_EQ(copy->getRowCount(), 2);
    EXPECT_EQ(copy->getColumn(1).Width, 77u);
    EXPECT_EQ(copy->getColumn(1).OrderingMode, EGCO_DESCENDING);
    EXPECT_STREQ(copy->getCellText(0, 0), L"two");
    EXPECT_EQ(copy->getCell(0, 1).Color, video::SColor(255, 1, 2, 3)) << "the sorted order is saved";
    EXPECT_EQ(copy->getCell(0, 0).FittedText, core::stringw(L"two"));
    EXPECT_EQ(copy->getActiveColumnOrdering(), EGOM_DESCENDING);
    EXPECT_EQ(copy->getDrawFlags(), 3);
    EXPECT_EQ(copy->getSelected(), -1);
    // The sorting direction is restored although no column is active, so the two must not be
    // assumed to go together.
    EXPECT_EQ(copy->getActiveColumn(), -1);
    EXPECT_EQ(copy->getRowHeight(), 12);

    // Counts beyond what the set holds read no further than it.
    attrs->setAttribute("ColumnCount", 3000000);
    attrs->setAttribute("RowCount", 0x7FFFFFFF);
    copy->deserializeAttributes(attrs);
    // The product is taken in 64 bits, so that large counts cannot wrap and pass by accident.
    // Taking at least one row keeps the column count bounded even when no row was read.
    EXPECT_LE(static_cast<s64>(copy->getColumnCount()) * std::max(copy->getRowCount(), 1),
              static_cast<s64>(attrs->getAttributeCount()));
    attrs->setAttribute("ColumnCount", -4);
    copy->deserializeAttributes(attrs);
    EXPECT_EQ(copy->getColumnCount(), 0);
    attrs->drop();
}

TEST_F(TableTest, HostileWidthsAndPaddingsStayInsideTheCoordinateRange)
{
    CGUITable* t = keyed({L"a", L"b"});
    t->addColumn(L"Second");
    io::CAttributes* attrs = new (EMH_DEFAULT) io::CAttributes();
    t->serializeAttributes(attrs);
    // As an unsigned width -1 would be 0xFFFFFFFF. Widths read from attributes are held to 1 <<
    // 20, so that their sum stays a positive signed number.
    attrs->setAttribute("Column0width", -1);
    attrs->setAttribute("Column1width", 0x7FFFFFFF);
    attrs->setAttribute("CellWidthPadding", 0x7FFFFFFF);
    attrs->setAttribute("CellHeightPadding", -5);
    t->deserializeAttributes(attrs);
    attrs->drop();
    EXPECT_LE(t->getColumn(0).Width, 1u << 20);
    EXPECT_GT(t->getTotalWidth(), 0) << "the sum of the widths does not wrap";
    // The direct setter gets the same extreme value, because it is a second way in besides the
    // attributes.
    t->setColumnWidth(1, 0xFFFFFFFFu);
    EXPECT_GT(t->getTotalWidth(), 0);
    EXPECT_TRUE(t->getHorizontalScrollBar()->isVisible());

    // Drawing, dragging and clicking work out their positions without overflow.
    env->drawAll();
    click(20, 15);
    // The two x positions are almost 2^32 apart, more than a signed 32-bit difference can hold, so
    // the drag has to limit them before subtracting.
    post(mouse(EMIE_LMOUSE_PRESSED_DOWN, 0x7FFFFFF0, 0x7FFFFFF0));
    post(mouse(EMIE_MOUSE_MOVED, -0x7FFFFFF0, 0x7FFFFFF0));
    post(mouse(EMIE_LMOUSE_LEFT_UP, -0x7FFFFFF0, -0x7FFFFFF0));
    // Which row such a release selects is left open; the index only has to be -1 or higher.
    EXPECT_GE(t->getSelected(), -1);
}

TEST_F(TableTest, DrawsOnlyTheRowsInsideInTheirColours)
{
    std::vector<const wchar_t*> texts(100, L"r");
    CGUITable* t = keyed(texts);
    t->setCellText(1, 0, L"blue", video::SColor(255, 0, 0, 255));
    click(20, 30);
    forget();
    env->drawAll();
    // 188 pixels below the header: 16 rows meet the table.
    std::vector<CharFont::Drawn> cells;
    // The header is drawn with the same font, so its text is left out and only row cells are
    // counted.
    for (const CharFont::Drawn& d : font->Draws)
        if (d.text != L"Key")
            cells.push_back(d);
    // 188 / 12 is 15.67, so the last of the 16 rows is only partly visible but is still drawn; the
    // other 84 are skipped.
    ASSERT_EQ(cells.size(), 16u);
    // Row 0 was selected by the click and takes the highlight colour, while row 1 keeps the colour
    // set for its cell.
    EXPECT_EQ(cells[0].color, skin->getColor(EGDC_HIGHLIGHT_TEXT));
    EXPECT_EQ(cells[1].color, video::SColor(255, 0, 0, 255));
    EXPECT_EQ(cells[1].position, R(11 + 5, 24 + 12, 11 + 55 - 5, 24 + 24));
    EXPECT_TRUE(cells[1].vcenter && !cells[1].hcenter);

    t->setEnabled(false);
    forget();
    env->drawAll();
    // Here the header is included: when disabled, grey replaces the highlight, the cell's own blue
    // and the header's colour alike.
    for (const CharFont::Drawn& d : font->Draws)
        EXPECT_EQ(d.color, skin->getColor(EGDC_GRAY_TEXT)) << std::string(d.text.begin(), d.text.end());

    // Without a skin there are no colours or fonts to draw with, so drawing has to end before it
    // asks for them.
    env->setSkin(nullptr);
    forget();
    env->drawAll();
    EXPECT_TRUE(font->Draws.empty());
    EXPECT_TRUE(driver->Rects.empty()) << "not even the scroll bars";
}

} // namespace
