#ifndef VDR_I_GUI_COMBO_BOX_H_INCLUDED
#define VDR_I_GUI_COMBO_BOX_H_INCLUDED

#include "IGUIElement.h"

namespace vdr
{
namespace gui
{

//! A drop-down selector: shows the selected item and opens a list of all.
class IGUIComboBox : public IGUIElement
{
public:
    IGUIComboBox(IGUIEnvironment* environment, IGUIElement* parent, s32 id, const core::rect<s32>& rectangle)
        : IGUIElement(EGUIET_COMBO_BOX, environment, parent, id, rectangle)
    {}

    virtual u32 getItemCount() const = 0;
    //! The item's text; null for an index past the end.
    virtual const wchar_t* getItem(u32 idx) const = 0;
    //! Appends an item (null: empty) and selects it when nothing is; its index.
    virtual u32 addItem(const wchar_t* text) = 0;
    //! Nothing for an index past the end.
    virtual void removeItem(u32 idx) = 0;
    virtual void clear() = 0;
    //! -1 for none.
    virtual s32 getSelected() const = 0;
    //! Ignored below -1 and past the end; -1 selects nothing.
    virtual void setSelected(s32 idx) = 0;
    virtual void setTextAlignment(EGUI_ALIGNMENT horizontal, EGUI_ALIGNMENT vertical) = 0;
};

} // namespace gui
} // namespace vdr

#endif
