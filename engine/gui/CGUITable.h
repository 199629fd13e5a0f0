/*
 * Declares a table that keeps its content in two lists: the columns, with their widths and
 * ordering modes, and the rows, each holding its own cells. A cell is found by row first and
 * column second, so the position of a column in one list has to match the position of its cells in
 * each row. Every cell carries its full text beside a fitted copy that depends on the column's
 * width. The private methods split the input work into header clicks, column dragging, row
 * selection and scroll bars, while cached row and total sizes describe the extent of the content.
 */
#ifndef VDR_C_GUI_TABLE_H_INCLUDED
#define VDR_C_GUI_TABLE_H_INCLUDED

#include "IGUITable.h"
#include "vdrArray.h"

namespace vdr
{
namespace gui
{

class IGUIFont;
class IGUIScrollBar;

//! The table. Fitted cell texts are worked out when a text, a width or the
//! content changes, never while drawing.
class CGUITable : public IGUITable
{
public:
    // A default column is 0 wide and takes no part in ordering, so it has no room for text until a
    // width is set.
    struct Column
    {
        core::stringw Name;
        video::SColor TextColor;
        u32 Width = 0;
        EGUI_COLUMN_ORDERING OrderingMode = EGCO_NONE;
    };

    // Data is a bare pointer that the cell neither owns nor frees: destroying a cell leaves the
    // pointed-to object alone, and its lifetime stays with whoever set it.
    struct Cell
    {
        core::stringw Text;
        //! Text cut to the column's width; what is drawn.
        core::stringw FittedText;
        video::SColor Color;
        void* Data = nullptr;
    };

    struct Row
    {
        core::array<Cell> Cells;
    };

    CGUITable(IGUIEnvironment* environment, IGUIElement* parent, s32 id, const core::rect<s32>& rectangle,
              bool clip = true, bool drawBack = false, bool moveOverSelect = true);
    ~CGUITable() override;

    bool OnEvent(const SEvent& event) override;
    void draw() override;
    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
    void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;

    void addColumn(const wchar_t* caption, s32 columnIndex = -1) override;
    void removeColumn(u32 columnIndex) override;
    s32 getColumnCount() const override;
    bool setActiveColumn(s32 idx, bool doOrder = false) override;
    s32 getActiveColumn() const override;
    EGUI_ORDERING_MODE getActiveColumnOrdering() const override;
    void setColumnWidth(u32 columnIndex, u32 width) override;
    void setResizableColumns(bool resizable) override;
    bool hasResizableColumns() const override;
    void setColumnOrdering(u32 columnIndex, EGUI_COLUMN_ORDERING mode) override;
    s32 getSelected() const override;
    s32 getRowCount() const override;
    u32 addRow(u32 rowIndex) override;
    void removeRow(u32 rowIndex) override;
    void clearRows() override;
    void swapRows(u32 rowIndexA, u32 rowIndexB) override;
    void orderRows(s32 columnIndex = -1, EGUI_ORDERING_MODE mode = EGOM_NONE) override;
    void setCellText(u32 rowIndex, u32 columnIndex, const core::stringw& text) override;
    void setCellText(u32 rowIndex, u32 columnIndex, const core::stringw& text, video::SColor color) override;
    void setCellData(u32 rowIndex, u32 columnIndex, void* data) override;
    void setCellColor(u32 rowIndex, u32 columnIndex, video::SColor color) override;
    const wchar_t* getCellText(u32 rowIndex, u32 columnIndex) const override;
    void* getCellData(u32 rowIndex, u32 columnIndex) const override;
    void clear() override;
    void setDrawFlags(s32 flags) override;
    s32 getDrawFlags() const override;

    //! Updates the position, hides the bars and recomputes the sizes.
    virtual void refreshControls();
    //! Shows, sizes and places the scroll bars the content needs.
    virtual void checkScrollbars();

    // There is no range check here, so i must be below the column count. The reference leads into
    // the table's own storage and should not be kept across a call that adds or removes columns.
    const Column& getColumn(u32 i) const { return Columns[i]; }
    // Both indices go unchecked into nested arrays: the row must exist and must already hold a
    // cell for that column.
    const Cell& getCell(u32 row, u32 column) const { return Rows[row].Cells[column]; }
    s32 getRowHeight() const { return RowHeight; }
    s32 getTotalWidth() const { return TotalWidth; }
    s32 getTotalHeight() const { return TotalHeight; }
    IGUIScrollBar* getVerticalScrollBar() const { return VerticalBar; }
    IGUIScrollBar* getHorizontalScrollBar() const { return HorizontalBar; }

private:
    bool dragColumnStart(s32 xpos, s32 ypos);
    // Needs only x, because a width drag is horizontal; the y position matters just at the start,
    // for hitting the header.
    bool dragColumnUpdate(s32 xpos);
    bool selectColumnHeader(s32 xpos, s32 ypos);
    void selectNew(s32 ypos, bool onlyHover = false);
    //! True when a visible scroll bar under the point used the press.
    bool sendToScrollBars(const SEvent& event, core::position2d<s32> p);

    void recalculateWidths();
    void recalculateHeights();
    // Leaves text as it is and writes the cut version to fitted, so the full text remains
    // available for fitting again at another width.
    void breakText(const core::stringw& text, core::stringw& fitted, u32 columnWidth);
    //! The offset of a visible bar, else 0.
    s32 barOffset(const IGUIScrollBar* bar) const;
    void sendEvent(EGUI_EVENT_TYPE code);

    core::array<Column> Columns;
    core::array<Row> Rows;
    IGUIFont* Font;
    IGUIScrollBar* VerticalBar;
    IGUIScrollBar* HorizontalBar;
    bool Clip;
    bool DrawBack;
    bool MoveOverSelect;
    bool Selecting;
    // Together with DragStartX this carries a column drag from one mouse event to the next.
    s32 DraggedColumn;
    s32 DragStartX;
    bool ResizableColumns;
    s32 RowHeight;
    s32 TotalHeight;
    s32 TotalWidth;
    // Signed, while the row editing methods take u32: compared directly with such an index, a
    // negative value would turn into a very large one.
    s32 Selected;
    s32 CellHeightPadding;
    s32 CellWidthPadding;
    s32 ActiveColumn;
    EGUI_ORDERING_MODE CurrentOrdering;
    s32 DrawFlags;
};

} // namespace gui
} // namespace vdr

#endif
