#ifndef VDR_I_GUI_CONTEXT_MENU_H_INCLUDED
#define VDR_I_GUI_CONTEXT_MENU_H_INCLUDED

#include "IGUIElement.h"

namespace vdr
{
namespace gui
{

//! A pop-up list of items with separators, check marks and sub-menus. The
//! menu that owns a chosen item sends EGET_MENU_ITEM_SELECTED; the receiver
//! asks the caller for getSelectedItem and getItemCommandId.
class IGUIContextMenu : public IGUIElement
{
public:
    IGUIContextMenu(IGUIEnvironment* environment, IGUIElement* parent, s32 id, const core::rect<s32>& rectangle)
        : IGUIElement(EGUIET_CONTEXT_MENU, environment, parent, id, rectangle)
    {}

    virtual u32 getItemCount() const = 0;
    //! Appends an item; a null text makes a separator. The index of the item.
    virtual u32 addItem(const wchar_t* text, s32 commandId = -1, bool enabled = true, bool hasSubMenu = false,
                        bool checked = false) = 0;
    virtual void addSeparator() = 0;
    //! Null for an index out of range.
    virtual const wchar_t* getItemText(u32 idx) const = 0;
    virtual void setItemText(u32 idx, const wchar_t* text) = 0;
    virtual bool isItemEnabled(u32 idx) const = 0;
    virtual void setItemEnabled(u32 idx, bool enabled) = 0;
    virtual void setItemChecked(u32 idx, bool checked) = 0;
    virtual bool isItemChecked(u32 idx) const = 0;
    virtual void removeItem(u32 idx) = 0;
    virtual void removeAllItems() = 0;
    //! The highlighted item, -1 for none.
    virtual s32 getSelectedItem() const = 0;
    //! -1 for an index out of range.
    virtual s32 getItemCommandId(u32 idx) const = 0;
    virtual void setItemCommandId(u32 idx, s32 id) = 0;
    virtual IGUIContextMenu* getSubMenu(u32 idx) const = 0;
};

} // namespace gui
} // namespace vdr

#endif
