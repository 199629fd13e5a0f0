/*
 * Keeps a grid of text cells under clickable headers, fits the text to the columns, and draws the
 * part that two scroll bars bring into view. Each row holds one cell per column; the methods that
 * add, remove or load columns and rows maintain this, and the others index cells by column without
 * checking the row. Changes to content or size end in recalculateHeights and recalculateWidths,
 * which store the totals and let checkScrollbars decide which bars show. Drawing and hit testing
 * then share RowHeight, the column widths and barOffset, so a click lands on what was painted.
 * RowHeight comes from the skin's font, so it stays 0 until a font has been found.
 */
#include "CGUITable.h"

#include <algorithm>
#include <vector>

#include "GUIWidgetHelpers.h"
#include "IAttributes.h"
#include "IGUIEnvironment.h"
#include "IGUIFont.h"
#include "IGUIScrollBar.h"
#include "IGUISkin.h"
#include "IVideoDriver.h"

namespace vdr
{
namespace gui
{

namespace
{
//! Bounds that keep every screen coordinate the table computes inside the
//! integer range, whatever widths and paddings a file or a caller gives.
constexpr u32 MAX_COLUMN_WIDTH = 1u << 20;
// Paddings are doubled and added to font sizes, so a limit of 65536 adds at most 131072 to a row
// height or a minimum column width.
constexpr s32 MAX_PADDING = 1 << 16;
// Half of the signed 32-bit range: a total at this limit can still have a screen position added to
// it without overflowing. 1024 columns of the greatest width reach it exactly.
constexpr s64 MAX_TOTAL = 1 << 30;

// Takes a 64-bit sum and narrows it only after clamping, so a far-off edge stays on its own side
// of the screen instead of wrapping to the other one.
s32 clampCoordinate(s64 v)
{
    return static_cast<s32>(std::clamp<s64>(v, -MAX_TOTAL, MAX_TOTAL));
}

//! A key made of a base name, an index and a second word ("Column3name").
core::stringc indexedName(const c8* base, u32 index, const c8* word)
{
    core::stringc name(base);
    name += index;
    name += word;
    return name;
}

// Row 2, column 3 and "text" give "Row2cell3text". Saving and loading both build their keys here,
// so a change to the pattern makes earlier saved tables unreadable.
core::stringc cellName(u32 row, u32 column, const c8* word)
{
    core::stringc name = indexedName("Row", row, "cell");
    name += column;
    name += word;
    return name;
}

} // namespace

// Without an environment both bars stay null, which is why the other methods test them before use.
// The closing refreshControls picks up the skin's font, if there is one, so that columns added
// later can be measured.
CGUITable::CGUITable(IGUIEnvironment* environment, IGUIElement* parent, s32 id, const core::rect<s32>& rectangle,
                     bool clip, bool drawBack, bool moveOverSelect)
    : IGUITable(environment, parent, id, rectangle), Font(nullptr), VerticalBar(nullptr), HorizontalBar(nullptr),
      Clip(clip), DrawBack(drawBack), MoveOverSelect(moveOverSelect), Selecting(false), DraggedColumn(-1),
      DragStartX(0), ResizableColumns(true), RowHeight(0), TotalHeight(0), TotalWidth(0), Selected(-1),
      CellHeightPadding(2), CellWidthPadding(5), ActiveColumn(-1), CurrentOrdering(EGOM_NONE), DrawFlags(7)
{
    if (Environment) {
        VerticalBar = Environment->addScrollBar(false, core::rect<s32>(0, 0, 100, 100), this, -1);
        HorizontalBar = Environment->addScrollBar(true, core::rect<s32>(0, 0, 100, 100), this, -1);
    }
    for (IGUIScrollBar* bar : {VerticalBar, HorizontalBar})
        if (bar) {
            // The table holds its own reference to each bar besides the one from the parent link;
            // the destructor gives it back.
            bar->grab();
            bar->setNotClipped(false);
            bar->setSubElement(true);
        }
    refreshControls();
}

CGUITable::~CGUITable()
{
    dropReferences(VerticalBar, HorizontalBar, Font);
}

// A negative index, or one at or past the end, appends the column; any other inserts before the
// column now at that index. Existing rows receive an empty cell at the same place, which keeps
// cells and columns aligned.
void CGUITable::addColumn(const wchar_t* caption, s32 columnIndex)
{
    Column column;
    column.Name = caption ? caption : L"";
    // A caption 40 pixels wide with a padding of 5 gives 40 + 15 + 10 = 65. With no font yet, the
    // caption counts as 0 wide and the column starts at 25.
    column.Width = std::min(
        static_cast<u32>((Font ? Font->getDimension(column.Name.c_str()).Width : 0) + 15 + 2 * CellWidthPadding),
        MAX_COLUMN_WIDTH);
    column.OrderingMode = EGCO_NONE;
    if (IGUISkin* skin = Environment ? Environment->getSkin() : nullptr)
        column.TextColor = skin->getColor(EGDC_BUTTON_TEXT);

    const Cell empty;
    if (columnIndex < 0 || static_cast<u32>(columnIndex) >= Columns.size()) {
        Columns.push_back(column);
        for (u32 i = 0; i < Rows.size(); ++i)
            Rows[i].Cells.push_back(empty);
    } else {
        Columns.insert(column, static_cast<u32>(columnIndex));
        for (u32 i = 0; i < Rows.size(); ++i)
            Rows[i].Cells.insert(empty, static_cast<u32>(columnIndex));
    }
    // The first column added to a table without an active one becomes active, but nothing is
    // sorted and no event is sent.
    if (ActiveColumn == -1)
        ActiveColumn = 0;
    recalculateWidths();
}

void CGUITable::removeColumn(u32 columnIndex)
{
    if (columnIndex < Columns.size()) {
        Columns.erase(columnIndex);
        for (u32 i = 0; i < Rows.size(); ++i)
            Rows[i].Cells.erase(columnIndex);
    }
    // Removing the active column or one before it makes column 0 active, or -1 when no column is
    // left. Columns after the active one can go without affecting it.
    if (static_cast<s32>(columnIndex) <= ActiveColumn)
        ActiveColumn = Columns.size() ? 0 : -1;
    recalculateWidths();
}

s32 CGUITable::getColumnCount() const
{
    return static_cast<s32>(Columns.size());
}

// Returns false and changes nothing for an index outside the columns. With doOrder, the column's
// own ordering mode decides the new sort direction, and choosing the already active column again
// still sorts.
bool CGUITable::setActiveColumn(s32 idx, bool doOrder)
{
    if (idx < 0 || static_cast<u32>(idx) >= Columns.size())
        return false;
    const s32 old = ActiveColumn;
    ActiveColumn = idx;

    if (doOrder) {
        switch (Columns[static_cast<u32>(idx)].OrderingMode) {
        // A custom column leaves the rows as they are, since orderRows ignores EGOM_NONE; the
        // event tells the parent that the header was chosen so that it can arrange the rows
        // itself.
        case EGCO_CUSTOM:
            CurrentOrdering = EGOM_NONE;
            sendEvent(EGET_TABLE_HEADER_CHANGED);
            break;
        case EGCO_ASCENDING:
            CurrentOrdering = EGOM_ASCENDING;
            break;
        case EGCO_DESCENDING:
            CurrentOrdering = EGOM_DESCENDING;
            break;
        // From no ordering the first choice gives ascending, the next descending, and so on. The
        // direction is remembered for the table as a whole, not per column.
        case EGCO_FLIP_ASCENDING_DESCENDING:
            CurrentOrdering = CurrentOrdering == EGOM_ASCENDING ? EGOM_DESCENDING : EGOM_ASCENDING;
            break;
        default:
            CurrentOrdering = EGOM_NONE;
            break;
        }
        orderRows(getActiveColumn(), CurrentOrdering);
    }
    if (idx != old)
        sendEvent(EGET_TABLE_HEADER_CHANGED);
    return true;
}

s32 CGUITable::getActiveColumn() const
{
    return ActiveColumn;
}

EGUI_ORDERING_MODE CGUITable::getActiveColumnOrdering() const
{
    return CurrentOrdering;
}

// The width is raised to the caption plus both paddings, then capped: a 40 pixel caption with
// padding 5 allows no less than 50. The cells of the column are fitted again because their
// shortened text depends on the width.
void CGUITable::setColumnWidth(u32 columnIndex, u32 width)
{
    if (columnIndex < Columns.size()) {
        Column& column = Columns[columnIndex];
        const u32 minWidth =
            static_cast<u32>((Font ? Font->getDimension(column.Name.c_str()).Width : 0) + 2 * CellWidthPadding);
        column.Width = std::min(std::max(width, minWidth), MAX_COLUMN_WIDTH);
        for (u32 i = 0; i < Rows.size(); ++i) {
            Cell& cell = Rows[i].Cells[columnIndex];
            breakText(cell.Text, cell.FittedText, column.Width);
        }
    }
    recalculateWidths();
}

void CGUITable::setResizableColumns(bool resizable)
{
    ResizableColumns = resizable;
}

bool CGUITable::hasResizableColumns() const
{
    return ResizableColumns;
}

void CGUITable::setColumnOrdering(u32 columnIndex, EGUI_COLUMN_ORDERING mode)
{
    if (columnIndex < Columns.size())
        Columns[columnIndex].OrderingMode = mode;
}

s32 CGUITable::getSelected() const
{
    return Selected;
}

s32 CGUITable::getRowCount() const
{
    return static_cast<s32>(Rows.size());
}

// Inserts before rowIndex, or appends when it equals the row count. A larger index adds nothing,
// yet the index is still returned, so the result alone does not tell success from failure.
u32 CGUITable::addRow(u32 rowIndex)
{
    if (rowIndex > Rows.size())
        return rowIndex;
    Row row;
    const Cell empty;
    // The row needs its full set of cells before it enters the table, because drawing and sorting
    // read a cell for each column without a check.
    for (u32 i = 0; i < Columns.size(); ++i)
        row.Cells.push_back(empty);
    if (rowIndex == Rows.size())
        Rows.push_back(row);
    else
        Rows.insert(row, rowIndex);
    recalculateHeights();
    return rowIndex;
}

void CGUITable::removeRow(u32 rowIndex)
{
    if (rowIndex >= Rows.size())
        return;
    Rows.erase(rowIndex);
    // A selection past the new end moves to the last row: with three rows and row 2 selected,
    // removing one leaves row 1 selected. Removing the only row gives 0 - 1 = -1, which means no
    // selection.
    if (Selected >= static_cast<s32>(Rows.size()))
        Selected = static_cast<s32>(Rows.size()) - 1;
    recalculateHeights();
}

void CGUITable::clearRows()
{
    Rows.clear();
    // No row remains to be selected.
    Selected = -1;
    if (VerticalBar)
        VerticalBar->setPos(0);
    recalculateHeights();
}

// Only the cell arrays change places, so no text is copied. The selection follows its content: if
// row A was selected, row B is afterwards.
void CGUITable::swapRows(u32 rowIndexA, u32 rowIndexB)
{
    if (rowIndexA >= Rows.size() || rowIndexB >= Rows.size())
        return;
    Rows[rowIndexA].Cells.swap(Rows[rowIndexB].Cells);
    if (Selected == static_cast<s32>(rowIndexA))
        Selected = static_cast<s32>(rowIndexB);
    else if (Selected == static_cast<s32>(rowIndexB))
        Selected = static_cast<s32>(rowIndexA);
}

// Sorts by the full cell text, not the shortened one on display. A column of -1 means the active
// one; an invalid column or a mode other than ascending or descending leaves the rows alone.
// Adding rows or changing text does not sort again, so callers who want order kept must ask for
// it.
void CGUITable::orderRows(s32 columnIndex, EGUI_ORDERING_MODE mode)
{
    if (columnIndex == -1)
        columnIndex = getActiveColumn();
    if (columnIndex < 0 || static_cast<u32>(columnIndex) >= Columns.size())
        return;
    if (mode != EGOM_ASCENDING && mode != EGOM_DESCENDING)
        return;
    if (Rows.size() < 2)
        return;

    // A stable sort gives the order of swapping neighbours on a strict
    // difference; rows move by exchanging their cell blocks, not by copies.
    const u32 column = static_cast<u32>(columnIndex);
    // Row numbers are sorted first, while the rows stay in place, because the comparison reads its
    // keys from Rows. Texts "b", "a", "c" in ascending order give 1, 0, 2.
    std::vector<u32> order(Rows.size());
    for (u32 i = 0; i < Rows.size(); ++i)
        order[i] = i;
    const auto key = [&](u32 r) -> const core::stringw& { return Rows[r].Cells[column].Text; };
    if (mode == EGOM_ASCENDING)
        std::stable_sort(order.begin(), order.end(), [&](u32 a, u32 b) { return key(a) < key(b); });
    else
        std::stable_sort(order.begin(), order.end(), [&](u32 a, u32 b) { return key(b) < key(a); });

    // The space is reserved up front so that filling the array does not have to grow it
    // repeatedly.
    core::array<Row> sorted;
    sorted.reallocate(Rows.size());
    const Row empty;
    s32 selected = Selected;
    for (u32 i = 0; i < order.size(); ++i) {
        sorted.push_back(empty);
        sorted[i].Cells.swap(Rows[order[i]].Cells);
        // order[i] is the old place of the row now at i. With the order 1, 0, 2 and old row 0
        // selected, the match comes at i = 1, so the selection becomes 1. The old Selected must
        // stay unchanged during the loop, hence the separate variable.
        if (static_cast<s32>(order[i]) == Selected)
            selected = static_cast<s32>(i);
    }
    Rows.swap(sorted);
    Selected = selected;
}

// Also resets the cell to the skin's button text colour, so a colour set earlier with setCellColor
// is lost. Use the overload with a colour to keep a special one; without a skin the old colour
// remains.
void CGUITable::setCellText(u32 rowIndex, u32 columnIndex, const core::stringw& text)
{
    if (rowIndex >= Rows.size() || columnIndex >= Columns.size())
        return;
    Cell& cell = Rows[rowIndex].Cells[columnIndex];
    cell.Text = text;
    breakText(cell.Text, cell.FittedText, Columns[columnIndex].Width);
    if (IGUISkin* skin = Environment ? Environment->getSkin() : nullptr)
        cell.Color = skin->getColor(EGDC_BUTTON_TEXT);
}

void CGUITable::setCellText(u32 rowIndex, u32 columnIndex, const core::stringw& text, video::SColor color)
{
    if (rowIndex >= Rows.size() || columnIndex >= Columns.size())
        return;
    Cell& cell = Rows[rowIndex].Cells[columnIndex];
    cell.Text = text;
    breakText(cell.Text, cell.FittedText, Columns[columnIndex].Width);
    cell.Color = color;
}

// The pointer is only stored: the table neither reads through it nor frees it, and
// serializeAttributes does not write it. The caller must keep the target alive for as long as it
// is used.
void CGUITable::setCellData(u32 rowIndex, u32 columnIndex, void* data)
{
    if (rowIndex < Rows.size() && columnIndex < Columns.size())
        Rows[rowIndex].Cells[columnIndex].Data = data;
}

void CGUITable::setCellColor(u32 rowIndex, u32 columnIndex, video::SColor color)
{
    if (rowIndex < Rows.size() && columnIndex < Columns.size())
        Rows[rowIndex].Cells[columnIndex].Color = color;
}

// Returns the full text rather than the shortened one, or null for a cell outside the table. The
// pointer refers to the cell's own string, so copy the text if the cell may be changed or removed.
const wchar_t* CGUITable::getCellText(u32 rowIndex, u32 columnIndex) const
{
    if (rowIndex < Rows.size() && columnIndex < Columns.size())
        return Rows[rowIndex].Cells[columnIndex].Text.c_str();
    return nullptr;
}

void* CGUITable::getCellData(u32 rowIndex, u32 columnIndex) const
{
    if (rowIndex < Rows.size() && columnIndex < Columns.size())
        return Rows[rowIndex].Cells[columnIndex].Data;
    return nullptr;
}

void CGUITable::clear()
{
    Rows.clear();
    Columns.clear();
    // Neither the selection nor the active column can outlive the content.
    Selected = -1;
    ActiveColumn = -1;
    if (VerticalBar)
        VerticalBar->setPos(0);
    if (HorizontalBar)
        HorizontalBar->setPos(0);
    recalculateHeights();
    recalculateWidths();
}

void CGUITable::setDrawFlags(s32 flags)
{
    DrawFlags = flags;
}

s32 CGUITable::getDrawFlags() const
{
    return DrawFlags;
}

// Fills fitted with the part of the first line that fits between the paddings, ending in dots when
// something is cut. Without a skin or a font nothing can be measured, and fitted keeps its earlier
// content.
void CGUITable::breakText(const core::stringw& text, core::stringw& fitted, u32 columnWidth)
{
    IGUISkin* skin = Environment ? Environment->getSkin() : nullptr;
    IGUIFont* font = skin ? skin->getFont() : nullptr;
    if (!skin || !Font || !font)
        return;

    const u32 room = columnWidth - 2u * static_cast<u32>(CellWidthPadding);
    // The dots need their room decided in advance. Take a width of 50, padding 5, letters 8 wide
    // and dots 9 wide: room is 40 and dotsRoom 31. Five letters fill 40 and stay whole; a sixth
    // makes 48 and forces a cut, and the result is three letters (24) plus dots, as four would
    // need 32.
    const s32 dotsRoom = static_cast<s32>(room) - font->getDimension(L"...").Width;
    u32 pos = 0;
    core::stringw kept, keptForDots;
    bool cut = false;
    bool dotsFull = false;
    wchar_t one[2] = {0, 0};
    for (u32 i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        // The row shows a single line, so a line break ends the text in the same way as running
        // out of room.
        if (c == L'\n') {
            cut = true;
            break;
        }
        one[0] = c;
        pos += static_cast<u32>(font->getDimension(one).Width);
        if (pos > room) {
            cut = true;
            break;
        }
        core::stringw longer = kept;
        longer += c;
        // The text kept for the dots is the longest one that still leaves
        // room for them: fixed when the first character no longer does.
        if (!dotsFull && font->getDimension(longer.c_str()).Width > dotsRoom) {
            keptForDots = kept;
            dotsFull = true;
        }
        kept = longer;
    }
    if (cut) {
        fitted = keptForDots;
        fitted += L"...";
    } else {
        fitted = kept;
    }
}

// Also the place where the table notices that the skin's font has changed. RowHeight is worked out
// again only then, so a new padding alone does not alter it.
void CGUITable::recalculateHeights()
{
    TotalHeight = 0;
    IGUISkin* skin = Environment ? Environment->getSkin() : nullptr;
    if (skin) {
        IGUIFont* font = skin->getFont();
        if (font != Font) {
            holdReference(Font, font);
            RowHeight = 0;
            if (Font)
                RowHeight = Font->getDimension(L"A").Height + 2 * CellHeightPadding;
        }
    }
    // The product is formed in 64 bits and capped before narrowing, because many rows of a tall
    // font could pass the signed range.
    TotalHeight = static_cast<s32>(std::min<s64>(static_cast<s64>(RowHeight) * Rows.size(), MAX_TOTAL));
    checkScrollbars();
}

void CGUITable::recalculateWidths()
{
    // Widths are unsigned; their sum may pass the signed range.
    u64 sum = 0;
    for (u32 i = 0; i < Columns.size(); ++i)
        sum += Columns[i].Width;
    TotalWidth = static_cast<s32>(std::min<u64>(sum, MAX_TOTAL));
    checkScrollbars();
}

// Decides from the two totals and AbsoluteRect which bars are needed, then sets their ranges and
// places. The rectangle and the totals must be up to date before the call.
void CGUITable::checkScrollbars()
{
    IGUISkin* skin = Environment ? Environment->getSkin() : nullptr;
    if (!skin || !VerticalBar || !HorizontalBar)
        return;

    // The old state is noted before both bars are hidden, since the hidden state is the starting
    // point for the decision below. A bar that was already showing keeps its position; one that
    // newly appears starts at 0.
    const bool wasVertical = VerticalBar->isVisible();
    const bool wasHorizontal = HorizontalBar->isVisible();
    VerticalBar->setVisible(false);
    HorizontalBar->setVisible(false);

    const s32 size = skin->getSize(EGDS_SCROLL_BAR_SIZE);
    const core::rect<s32>& a = AbsoluteRect;
    s32 clientWidth = a.LowerRightCorner.X - (a.UpperLeftCorner.X + 1);
    s32 bottom = a.LowerRightCorner.Y;
    if (TotalWidth > clientWidth) {
        bottom -= size;
        HorizontalBar->setVisible(true);
        HorizontalBar->setMax(TotalWidth - clientWidth);
    }

    const s32 clientHeight = bottom - (a.UpperLeftCorner.Y + RowHeight + 2);
    // Each bar takes space from the other direction, so a vertical bar can make a horizontal one
    // necessary. In a table from 0 to 200 with bars of 16, columns totalling 195 fit in 199; once
    // the vertical bar shows, only 183 remain, and the horizontal bar appears with a maximum of
    // 195 - 183 = 12.
    if (TotalHeight > clientHeight) {
        VerticalBar->setVisible(true);
        VerticalBar->setMax(TotalHeight - clientHeight);
        if (!HorizontalBar->isVisible()) {
            clientWidth = (a.LowerRightCorner.X - size) - (a.UpperLeftCorner.X + 1);
            if (TotalWidth > clientWidth) {
                HorizontalBar->setVisible(true);
                HorizontalBar->setMax(TotalWidth - clientWidth);
            }
        }
    }

    const s32 w = RelativeRect.getWidth(), h = RelativeRect.getHeight();
    if (VerticalBar->isVisible()) {
        if (!wasVertical)
            VerticalBar->setPos(0);
        // When both bars show, each stops short of the corner where they would overlap.
        VerticalBar->setRelativePosition(
            core::rect<s32>(w - size, 1, w - 1, HorizontalBar->isVisible() ? h - size - 1 : h - 1));
    }
    if (HorizontalBar->isVisible()) {
        if (!wasHorizontal)
            HorizontalBar->setPos(0);
        HorizontalBar->setRelativePosition(
            core::rect<s32>(1, h - size, VerticalBar->isVisible() ? w - size - 1 : w - 1, h - 1));
    }
}

// Hiding the bars first makes checkScrollbars treat them as newly shown, so this also scrolls the
// table back to the start. The position is updated first because the bar decisions read
// AbsoluteRect.
void CGUITable::refreshControls()
{
    updateAbsolutePosition();
    if (VerticalBar)
        VerticalBar->setVisible(false);
    if (HorizontalBar)
        HorizontalBar->setVisible(false);
    recalculateHeights();
    recalculateWidths();
}

void CGUITable::sendEvent(EGUI_EVENT_TYPE code)
{
    sendGUIEvent(Parent, this, code);
}

// A hidden bar counts as 0 whatever position it still holds, so content that fits is never
// shifted. Drawing and hit testing must both go through here to agree.
s32 CGUITable::barOffset(const IGUIScrollBar* bar) const
{
    return bar && bar->isVisible() ? bar->getPos() : 0;
}

// Writes the full texts; the shortened ones are rebuilt on loading. The selection, the active
// column and the cells' data pointers are not written.
void CGUITable::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
    IGUIElement::serializeAttributes(out, options);

    out->addInt("ColumnCount", static_cast<s32>(Columns.size()));
    for (u32 i = 0; i < Columns.size(); ++i) {
        out->addString(indexedName("Column", i, "name").c_str(), Columns[i].Name.c_str());
        out->addColor(indexedName("Column", i, "color").c_str(), Columns[i].TextColor);
        out->addInt(indexedName("Column", i, "width").c_str(), static_cast<s32>(Columns[i].Width));
        out->addEnum(indexedName("Column", i, "OrderingMode").c_str(), Columns[i].OrderingMode, GUIColumnOrderingNames);
    }

    out->addInt("RowCount", static_cast<s32>(Rows.size()));
    for (u32 i = 0; i < Rows.size(); ++i)
        for (u32 c = 0; c < Rows[i].Cells.size(); ++c) {
            out->addString(cellName(i, c, "text").c_str(), Rows[i].Cells[c].Text.c_str());
            out->addColor(cellName(i, c, "color").c_str(), Rows[i].Cells[c].Color);
        }

    out->addBool("Clip", Clip);
    out->addBool("DrawBack", DrawBack);
    out->addBool("MoveOverSelect", MoveOverSelect);
    out->addBool("ResizableColumns", ResizableColumns);
    out->addInt("CellWidthPadding", CellWidthPadding);
    out->addInt("CellHeightPadding", CellHeightPadding);
    out->addEnum("CurrentOrdering", CurrentOrdering, GUIOrderingModeNames);
    out->addInt("DrawFlags", DrawFlags);
}

// Replaces the whole content. Selection, active column and any drag in progress are reset because
// they referred to the old rows and columns.
void CGUITable::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
    IGUIElement::deserializeAttributes(in, options);

    Columns.clear();
    const s32 columnCount = readCount(in, "ColumnCount");
    for (s32 i = 0; i < columnCount; ++i) {
        const u32 n = static_cast<u32>(i);
        Column column;
        column.Name = in->getAttributeAsStringW(indexedName("Column", n, "name").c_str());
        column.TextColor = in->getAttributeAsColor(indexedName("Column", n, "color").c_str());
        // The conversion to unsigned comes before the cap, so a negative width becomes a huge one
        // and ends at the maximum: -1 turns into 4294967295 and then 1048576.
        column.Width = std::min(static_cast<u32>(in->getAttributeAsInt(indexedName("Column", n, "width").c_str())),
                                MAX_COLUMN_WIDTH);
        const s32 mode =
            in->getAttributeAsEnumeration(indexedName("Column", n, "OrderingMode").c_str(), GUIColumnOrderingNames);
        // A mode that is not in the list of names, or lies outside the enumeration, becomes
        // EGCO_NONE, so setActiveColumn meets only known values.
        column.OrderingMode = mode >= 0 && mode < EGCO_COUNT ? static_cast<EGUI_COLUMN_ORDERING>(mode) : EGCO_NONE;
        Columns.push_back(column);
    }

    Rows.clear();
    // Each row needs its own attributes too: the cells of every row share
    // the one bound.
    const s32 rowCount = columnCount ? std::min(readCount(in, "RowCount"), in->getAttributeCount() / columnCount)
                                     : readCount(in, "RowCount");
    for (s32 i = 0; i < rowCount; ++i) {
        Rows.push_back(Row());
        Row& row = Rows.getLast();
        for (u32 c = 0; c < Columns.size(); ++c) {
            Cell cell;
            cell.Text = in->getAttributeAsStringW(cellName(static_cast<u32>(i), c, "text").c_str());
            breakText(cell.Text, cell.FittedText, Columns[c].Width);
            cell.Color = in->getAttributeAsColor(cellName(static_cast<u32>(i), c, "color").c_str());
            row.Cells.push_back(cell);
        }
    }

    // The font is let go so that recalculateHeights, reached through refreshControls below, sees a
    // changed font and works out RowHeight with the padding just read.
    dropReferences(Font);
    RowHeight = TotalHeight = TotalWidth = 0;

    Clip = in->getAttributeAsBool("Clip");
    DrawBack = in->getAttributeAsBool("DrawBack");
    MoveOverSelect = in->getAttributeAsBool("MoveOverSelect");
    DraggedColumn = -1;
    DragStartX = 0;
    ResizableColumns = in->getAttributeAsBool("ResizableColumns");
    Selected = -1;
    CellWidthPadding = std::clamp(in->getAttributeAsInt("CellWidthPadding"), 0, MAX_PADDING);
    CellHeightPadding = std::clamp(in->getAttributeAsInt("CellHeightPadding"), 0, MAX_PADDING);
    ActiveColumn = -1;
    Selecting = false;
    CurrentOrdering =
        static_cast<EGUI_ORDERING_MODE>(in->getAttributeAsEnumeration("CurrentOrdering", GUIOrderingModeNames));
    DrawFlags = in->getAttributeAsInt("DrawFlags");

    refreshControls();
}

// Begins a resize when the point is in the header, from 3 pixels left to 2 pixels right of a
// column's right edge. With the table at x = 100, no scrolling and widths 50 and 60, the edges are
// at 211 and 151, so x = 150 takes column 0. Going from right to left, the rightmost of several
// close edges wins.
bool CGUITable::dragColumnStart(s32 xpos, s32 ypos)
{
    if (!ResizableColumns || ypos > static_cast<s64>(AbsoluteRect.UpperLeftCorner.Y) + RowHeight)
        return false;
    s64 edge = static_cast<s64>(AbsoluteRect.UpperLeftCorner.X) + 1 - barOffset(HorizontalBar) + TotalWidth;
    for (s32 i = static_cast<s32>(Columns.size()) - 1; i >= 0; --i) {
        if (edge - 3 <= xpos && xpos <= edge + 2) {
            DraggedColumn = i;
            DragStartX = xpos;
            return true;
        }
        edge -= Columns[static_cast<u32>(i)].Width;
    }
    return false;
}

bool CGUITable::dragColumnUpdate(s32 xpos)
{
    // Resizing may be switched off or the column removed while the button is held; the drag then
    // ends here instead of using an old index.
    if (!ResizableColumns || DraggedColumn < 0 || static_cast<u32>(DraggedColumn) >= Columns.size()) {
        DraggedColumn = -1;
        return false;
    }
    // The signed 64-bit sum may go below zero and is clamped before the conversion, or a pull far
    // to the left would turn into a huge width. Width 50 dragged from 211 to 100 gives -61, hence
    // 0, which setColumnWidth raises to its minimum.
    const s64 width =
        static_cast<s64>(Columns[static_cast<u32>(DraggedColumn)].Width) + static_cast<s64>(xpos) - DragStartX;
    setColumnWidth(static_cast<u32>(DraggedColumn), static_cast<u32>(std::clamp<s64>(width, 0, 0xFFFFFFFF)));
    // The next move is measured from here, since the column already has the width reached so far.
    DragStartX = xpos;
    return true;
}

// Walks the columns from the scrolled left edge and activates, with sorting, the one under the
// point. The right edge of each belongs to the next column, so no point matches two.
bool CGUITable::selectColumnHeader(s32 xpos, s32 ypos)
{
    if (ypos > static_cast<s64>(AbsoluteRect.UpperLeftCorner.Y) + RowHeight)
        return false;
    s64 pos = AbsoluteRect.UpperLeftCorner.X + 1 - barOffset(HorizontalBar);
    for (u32 i = 0; i < Columns.size(); ++i) {
        const s64 next = pos + Columns[i].Width;
        if (pos <= xpos && xpos < next) {
            setActiveColumn(static_cast<s32>(i), true);
            return true;
        }
        pos = next;
    }
    return false;
}

void CGUITable::selectNew(s32 ypos, bool onlyHover)
{
    IGUISkin* skin = Environment ? Environment->getSkin() : nullptr;
    if (!skin || ypos < static_cast<s64>(AbsoluteRect.UpperLeftCorner.Y) + RowHeight)
        return;

    const s32 old = Selected;
    // The header, the one pixel border and the scroll offset are taken out before dividing. With
    // the top at 100, RowHeight 20 and y = 165, 44 / 20 selects row 2; scrolled down by 30, 74 /
    // 20 selects row 3. The test avoids a division by zero while no font is known.
    if (RowHeight != 0)
        Selected = clampCoordinate(
            (static_cast<s64>(ypos) - AbsoluteRect.UpperLeftCorner.Y - 1 - RowHeight + barOffset(VerticalBar)) /
            RowHeight);
    // A point below the last row selects that last row, and with no rows at all this gives -1.
    if (Selected >= static_cast<s32>(Rows.size()))
        Selected = static_cast<s32>(Rows.size()) - 1;
    else if (Selected < 0)
        Selected = 0;

    // The parent can tell a new choice from a repeated one by the event, for instance to act on a
    // second click.
    if (Parent && !onlyHover)
        sendEvent(Selected != old ? EGET_TABLE_CHANGED : EGET_TABLE_SELECTED_AGAIN);
}

// Offers the event to a visible bar under the point, but only while the table itself has the
// focus. True means that a bar used it and the table must not act on it too.
bool CGUITable::sendToScrollBars(const SEvent& event, core::position2d<s32> p)
{
    if (!Environment || !Environment->hasFocus(this))
        return false;
    for (IGUIScrollBar* bar : {VerticalBar, HorizontalBar})
        if (bar && bar->isVisible() && bar->getAbsolutePosition().isPointInside(p) && bar->OnEvent(event))
            return true;
    return false;
}

bool CGUITable::OnEvent(const SEvent& event)
{
    // A disabled table handles nothing itself and hands the event on.
    if (!isEnabled())
        return Parent ? Parent->OnEvent(event) : false;

    if (event.EventType == EET_GUI_EVENT) {
        // A release may never arrive once the focus is gone, so selecting and dragging end here.
        // The event still goes on to the parent.
        if (event.GUIEvent.EventType == EGET_ELEMENT_FOCUS_LOST) {
            Selecting = false;
            // Moves of the table's own bars stop here and do not reach the parent. Nothing has to
            // be recalculated, because barOffset reads the new position at the next draw.
            DraggedColumn = -1;
        } else if (event.GUIEvent.EventType == EGET_SCROLL_BAR_CHANGED &&
                   (event.GUIEvent.Caller == VerticalBar || event.GUIEvent.Caller == HorizontalBar)) {
            return true;
        }
    } else if (event.EventType == EET_MOUSE_INPUT_EVENT) {
        const core::position2d<s32> p(event.MouseInput.X, event.MouseInput.Y);
        switch (event.MouseInput.Event) {
        case EMIE_MOUSE_WHEEL:
            // One wheel step moves the content by 10 units, and a positive step scrolls up.
            if (VerticalBar)
                VerticalBar->setPos(VerticalBar->getPos() - core::sat_cast<s32>(event.MouseInput.Wheel) * 10);
            return true;
        case EMIE_LMOUSE_PRESSED_DOWN:
            if (sendToScrollBars(event, p))
                return true;
            // The edge test comes before the header test because the two areas overlap: near an
            // edge a press resizes, elsewhere in the header it sorts. Only a press that is neither
            // starts selecting rows.
            if (dragColumnStart(p.X, p.Y)) {
                Environment->setFocus(this);
                return true;
            }
            if (selectColumnHeader(p.X, p.Y))
                return true;
            Selecting = true;
            if (Environment)
                Environment->setFocus(this);
            return true;
        case EMIE_LMOUSE_LEFT_UP:
            DraggedColumn = -1;
            Selecting = false;
            if (!AbsoluteRect.isPointInside(p) && Environment)
                Environment->removeFocus(this);
            if (sendToScrollBars(event, p))
                return true;
            // The row is chosen on release as well as during movement. After a click on a header
            // this does nothing, as selectNew ignores points above the first row.
            selectNew(p.Y, false);
            return true;
        case EMIE_MOUSE_MOVED:
            if (DraggedColumn >= 0 && dragColumnUpdate(p.X))
                return true;
            if ((Selecting || MoveOverSelect) && AbsoluteRect.isPointInside(p)) {
                selectNew(p.Y, false);
                return true;
            }
            break;
        default:
            break;
        }
    }
    return Parent ? Parent->OnEvent(event) : false;
}

void CGUITable::draw()
{
    if (!isVisible())
        return;
    IGUISkin* skin = Environment ? Environment->getSkin() : nullptr;
    IGUIFont* font = skin ? skin->getFont() : nullptr;
    if (!font)
        return;
    video::IVideoDriver* driver = Environment->getVideoDriver();
    const bool vertical = VerticalBar && VerticalBar->isVisible();
    const bool horizontal = HorizontalBar && HorizontalBar->isVisible();
    const s32 barSize = skin->getSize(EGDS_SCROLL_BAR_SIZE);
    const s32 dx = barOffset(HorizontalBar), dy = barOffset(VerticalBar);
    const core::rect<s32>& a = AbsoluteRect;

    core::rect<s32> tableRect = a;
    tableRect.UpperLeftCorner.X += 1;
    tableRect.UpperLeftCorner.Y += 1;
    if (vertical)
        tableRect.LowerRightCorner.X -= barSize;
    if (horizontal)
        tableRect.LowerRightCorner.Y -= barSize;
    const s32 headerBottom = tableRect.UpperLeftCorner.Y + RowHeight;
    // Rows are clipped to the area below the header, so a half scrolled row cannot paint over it.
    const core::rect<s32> clientClip(tableRect.UpperLeftCorner.X, headerBottom + 1, tableRect.LowerRightCorner.X,
                                     tableRect.LowerRightCorner.Y);

    skin->draw3DSunkenPane(this, skin->getColor(EGDC_3D_HIGHLIGHT), true, DrawBack, a,
                           Clip ? &AbsoluteClippingRect : nullptr);

    const video::SColor lineColor = skin->getColor(EGDC_3D_SHADOW);
    const video::SColor grey = skin->getColor(EGDC_GRAY_TEXT);
    const bool enabled = isEnabled();

    // Only the rows meeting the table are drawn; the first one is found by
    // division rather than by walking the rows above it.
    const s32 firstTop = headerBottom + 1 - dy;
    u32 first = 0;
    // The result may be one row early, never late. With the table's top at 100, RowHeight 20 and a
    // scroll of 95, firstTop is 27 and 53 / 20 gives row 2, which ends at 87 and is skipped by the
    // test in the loop; row 3 ends at 107 and is drawn.
    if (RowHeight > 0 && a.UpperLeftCorner.Y > firstTop + RowHeight)
        first = static_cast<u32>((a.UpperLeftCorner.Y - firstTop - RowHeight) / RowHeight);
    core::rect<s32> rowRect(tableRect.UpperLeftCorner.X - dx, firstTop, tableRect.UpperLeftCorner.X + TotalWidth - dx,
                            firstTop + RowHeight);
    rowRect.UpperLeftCorner.Y += static_cast<s32>(first) * RowHeight;
    rowRect.LowerRightCorner.Y += static_cast<s32>(first) * RowHeight;
    for (u32 i = first; i < Rows.size(); ++i) {
        if (rowRect.UpperLeftCorner.Y > a.LowerRightCorner.Y)
            break;
        if (rowRect.LowerRightCorner.Y >= a.UpperLeftCorner.Y) {
            const bool selected = static_cast<s32>(i) == Selected;
            if ((DrawFlags & EGTDF_ROWS) && driver)
                driver->draw2DRectangle(lineColor,
                                        core::rect<s32>(rowRect.UpperLeftCorner.X, rowRect.LowerRightCorner.Y - 1,
                                                        rowRect.LowerRightCorner.X, rowRect.LowerRightCorner.Y),
                                        &clientClip);
            // The highlight goes down before the texts of the row, which would otherwise be
            // covered.
            if (selected && (DrawFlags & EGTDF_ACTIVE_ROW) && driver)
                driver->draw2DRectangle(skin->getColor(EGDC_HIGHLIGHT), rowRect, &clientClip);

            // The running position is 64 bits wide and clamped for each cell, because widths add
            // up without a limit here.
            s64 pos = rowRect.UpperLeftCorner.X;
            for (u32 c = 0; c < Columns.size(); ++c) {
                const s64 width = Columns[c].Width;
                const core::rect<s32> textRect(clampCoordinate(pos + CellWidthPadding), rowRect.UpperLeftCorner.Y,
                                               clampCoordinate(pos + width - CellWidthPadding),
                                               rowRect.LowerRightCorner.Y);
                const video::SColor color = selected ? (enabled ? skin->getColor(EGDC_HIGHLIGHT_TEXT) : grey)
                                                     : (enabled ? Rows[i].Cells[c].Color : grey);
                font->draw(Rows[i].Cells[c].FittedText.c_str(), textRect, color, false, true, &clientClip);
                pos += width;
            }
        }
        rowRect.UpperLeftCorner.Y += RowHeight;
        rowRect.LowerRightCorner.Y += RowHeight;
    }

    // Headers scroll sideways with the rows but not up or down, so only dx is used.
    s64 pos = static_cast<s64>(tableRect.UpperLeftCorner.X) - dx;
    for (u32 c = 0; c < Columns.size(); ++c) {
        const s64 width = Columns[c].Width;
        const s32 left = clampCoordinate(pos);
        const core::rect<s32> columnRect(left, tableRect.UpperLeftCorner.Y, clampCoordinate(pos + width), headerBottom);
        skin->draw3DButtonPaneStandard(this, columnRect, &tableRect);
        if ((DrawFlags & EGTDF_COLUMNS) && driver)
            driver->draw2DRectangle(
                lineColor, core::rect<s32>(left, clientClip.UpperLeftCorner.Y, left + 1, clientClip.LowerRightCorner.Y),
                &tableRect);
        core::rect<s32> textRect = columnRect;
        textRect.UpperLeftCorner.X += CellWidthPadding;
        font->draw(Columns[c].Name.c_str(), textRect, enabled ? skin->getColor(EGDC_BUTTON_TEXT) : grey, false, true,
                   &tableRect);
        // The arrow points up for ascending and down for anything else, including no ordering.
        if (static_cast<s32>(c) == ActiveColumn)
            skin->drawIcon(this, CurrentOrdering == EGOM_ASCENDING ? EGDI_CURSOR_UP : EGDI_CURSOR_DOWN,
                           core::position2d<s32>(columnRect.LowerRightCorner.X - CellWidthPadding - 5,
                                                 tableRect.UpperLeftCorner.Y + 7),
                           0, 0, false, &tableRect);
        pos += width;
    }
    // Fills the header from the last column to the right edge of the table, so the strip has no
    // gap when the columns are narrower than the table.
    skin->draw3DButtonPaneStandard(
        this,
        core::rect<s32>(clampCoordinate(pos), tableRect.UpperLeftCorner.Y, tableRect.LowerRightCorner.X, headerBottom),
        &tableRect);

    IGUIElement::draw();
}

} // namespace gui
} // namespace vdr
