#ifndef VDR_I_GUI_TABLE_H_INCLUDED
#define VDR_I_GUI_TABLE_H_INCLUDED

#include "IGUIElement.h"
#include "SColor.h"

namespace vdr
{
namespace gui
{

//! What a click on a column's header does to the row order.
enum EGUI_COLUMN_ORDERING : s32
{
    //! The rows keep their order.
    EGCO_NONE = 0,
    //! The parent is told (EGET_TABLE_HEADER_CHANGED) and orders them.
    EGCO_CUSTOM,
    EGCO_ASCENDING,
    EGCO_DESCENDING,
    //! Each click reverses the order.
    EGCO_FLIP_ASCENDING_DESCENDING,
    EGCO_COUNT
};

constexpr const c8* GUIColumnOrderingNames[] = {"none", "custom", "ascend", "descend", "ascend_descend", nullptr};

//! The sort state of the active column.
enum EGUI_ORDERING_MODE : s32
{
    EGOM_NONE = 0,
    EGOM_ASCENDING,
    EGOM_DESCENDING,
    EGOM_COUNT
};

constexpr const c8* GUIOrderingModeNames[] = {"none", "ascending", "descending", nullptr};

//! What the table draws: row lines, column lines, the selected row.
enum EGUI_TABLE_DRAW_FLAGS
{
    EGTDF_ROWS = 1,
    EGTDF_COLUMNS = 2,
    EGTDF_ACTIVE_ROW = 4
};

//! A grid of text cells below a header row: one selected row, rows sorted by
//! the active column, cell texts cut to their column with "...".
class IGUITable : public IGUIElement
{
public:
    IGUITable(IGUIEnvironment* environment, IGUIElement* parent, s32 id, const core::rect<s32>& rectangle)
        : IGUIElement(EGUIET_TABLE, environment, parent, id, rectangle)
    {}

    //! A negative index or one past the end appends.
    virtual void addColumn(const wchar_t* caption, s32 columnIndex = -1) = 0;
    virtual void removeColumn(u32 columnIndex) = 0;
    virtual s32 getColumnCount() const = 0;
    //! False for an index out of range; with doOrder the column's ordering
    //! rule is applied and the rows sorted.
    virtual bool setActiveColumn(s32 idx, bool doOrder = false) = 0;
    virtual s32 getActiveColumn() const = 0;
    virtual EGUI_ORDERING_MODE getActiveColumnOrdering() const = 0;
    //! Never narrower than the column's name with the paddings.
    virtual void setColumnWidth(u32 columnIndex, u32 width) = 0;
    virtual void setResizableColumns(bool resizable) = 0;
    virtual bool hasResizableColumns() const = 0;
    virtual void setColumnOrdering(u32 columnIndex, EGUI_COLUMN_ORDERING mode) = 0;
    //! The selected row, -1 for none.
    virtual s32 getSelected() const = 0;
    virtual s32 getRowCount() const = 0;
    //! Inserts an empty row; an index past the row count does nothing. The
    //! index given.
    virtual u32 addRow(u32 rowIndex) = 0;
    virtual void removeRow(u32 rowIndex) = 0;
    virtual void clearRows() = 0;
    virtual void swapRows(u32 rowIndexA, u32 rowIndexB) = 0;
    //! columnIndex -1 is the active column; rows with equal texts keep their
    //! order.
    virtual void orderRows(s32 columnIndex = -1, EGUI_ORDERING_MODE mode = EGOM_NONE) = 0;
    //! The skin's button text colour.
    virtual void setCellText(u32 rowIndex, u32 columnIndex, const core::stringw& text) = 0;
    virtual void setCellText(u32 rowIndex, u32 columnIndex, const core::stringw& text, video::SColor color) = 0;
    //! The user's pointer; never saved.
    virtual void setCellData(u32 rowIndex, u32 columnIndex, void* data) = 0;
    virtual void setCellColor(u32 rowIndex, u32 columnIndex, video::SColor color) = 0;
    //! Null for a cell out of range.
    virtual const wchar_t* getCellText(u32 rowIndex, u32 columnIndex) const = 0;
    virtual void* getCellData(u32 rowIndex, u32 columnIndex) const = 0;
    //! Removes every row and column.
    virtual void clear() = 0;
    //! EGUI_TABLE_DRAW_FLAGS ored together.
    virtual void setDrawFlags(s32 flags) = 0;
    virtual s32 getDrawFlags() const = 0;
};

} // namespace gui
} // namespace vdr

#endif
