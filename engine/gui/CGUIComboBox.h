#ifndef VDR_C_GUI_COMBO_BOX_H_INCLUDED
#define VDR_C_GUI_COMBO_BOX_H_INCLUDED

#include "IGUIComboBox.h"
#include "vdrArray.h"

namespace vdr
{
namespace gui
{

class IGUIButton;
class IGUIListBox;
class IGUIStaticText;

//! The combo box: a sunken box with the selected item's text and a button;
//! while open, a list box of all items lies below it.
class CGUIComboBox : public IGUIComboBox
{
public:
    CGUIComboBox(IGUIEnvironment* environment, IGUIElement* parent, s32 id, const core::rect<s32>& rectangle);
    ~CGUIComboBox() override;

    bool OnEvent(const SEvent& event) override;
    void draw() override;
    const wchar_t* getText() const override;
    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
    void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;

    u32 getItemCount() const override;
    const wchar_t* getItem(u32 idx) const override;
    u32 addItem(const wchar_t* text) override;
    void removeItem(u32 idx) override;
    void clear() override;
    s32 getSelected() const override;
    void setSelected(s32 idx) override;
    void setTextAlignment(EGUI_ALIGNMENT horizontal, EGUI_ALIGNMENT vertical) override;

    //! Opens the list when closed, closes it when open.
    void openCloseMenu();

    IGUIButton* getButton() const { return Button; }
    IGUIStaticText* getSelectionText() const { return SelectionText; }
    //! The open list, or null.
    IGUIListBox* getListBox() const { return ListBox; }

private:
    void sendSelectionChangedEvent();
    //! Brings Selected into the items and reports a change from old.
    void settleSelection(s32 old);
    void releaseClosedList();

    IGUIButton* Button;
    IGUIStaticText* SelectionText;
    IGUIListBox* ListBox;
    //! The list last closed, kept alive until its own handler has returned:
    //! the list is closed from inside the events it sends.
    IGUIListBox* ClosedListBox;
    core::array<core::stringw> Items;
    s32 Selected;
    bool FocusInside;
    IGUIElement* LastFocus;
    EGUI_ALIGNMENT HTextAlign;
    EGUI_ALIGNMENT VTextAlign;
};

} // namespace gui
} // namespace vdr

#endif
