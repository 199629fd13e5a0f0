/*
 * Declares a list whose rows share one height and whose selection is an index into the item array,
 * -1 for none. The sizes kept here are derived from the items, the skin font and the sprite bank,
 * and are renewed by the private recalculate methods rather than set directly. The font, the
 * sprite bank and the scroll bar are each held by a reference that the destructor drops.
 */
#ifndef VDR_C_GUI_LIST_BOX_H_INCLUDED
#define VDR_C_GUI_LIST_BOX_H_INCLUDED

#include "IGUIListBox.h"
#include "vdrArray.h"

namespace vdr
{
namespace gui
{

class IGUIFont;
class IGUIScrollBar;

//! The list box: items scrolled in pixels by a vertical bar that shows
//! only when they do not fit; selection by pointer, keys or typed letters.
class CGUIListBox : public IGUIListBox
{
public:
    // With clip false the box and its bar are both drawn unclipped. With moveOverSelect the
    // pointer selects without a button press.
    CGUIListBox(IGUIEnvironment* environment, IGUIElement* parent, s32 id, const core::rect<s32>& rectangle,
                bool clip = true, bool drawBack = false, bool moveOverSelect = false);
    ~CGUIListBox() override;

    bool OnEvent(const SEvent& event) override;
    void updateAbsolutePosition() override;
    void draw() override;

    u32 getItemCount() const override;
    const wchar_t* getListItem(u32 id) const override;
    u32 addItem(const wchar_t* text) override;
    u32 addItem(const wchar_t* text, s32 icon) override;
    void removeItem(u32 index) override;
    s32 getIcon(u32 index) const override;
    void setSpriteBank(IGUISpriteBank* bank) override;
    void clear() override;
    s32 getSelected() const override;
    void setSelected(s32 index) override;
    void setAutoScrollEnabled(bool scroll) override;
    bool isAutoScrollEnabled() const override;
    void setItemOverrideColor(u32 index, video::SColor color) override;
    void setItemOverrideColor(u32 index, EGUI_LISTBOX_COLOR colorType, video::SColor color) override;
    void clearItemOverrideColor(u32 index) override;
    void clearItemOverrideColor(u32 index, EGUI_LISTBOX_COLOR colorType) override;
    bool hasItemOverrideColor(u32 index, EGUI_LISTBOX_COLOR colorType) const override;
    video::SColor getItemOverrideColor(u32 index, EGUI_LISTBOX_COLOR colorType) const override;
    video::SColor getItemDefaultColor(EGUI_LISTBOX_COLOR colorType) const override;
    void setItem(u32 index, const wchar_t* text, s32 icon) override;
    s32 insertItem(u32 index, const wchar_t* text, s32 icon) override;
    void swapItems(u32 index1, u32 index2) override;

    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
    void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;

    //! The attribute labels of a colour kind; false for an unknown kind.
    static bool getSerializationLabels(EGUI_LISTBOX_COLOR colorType, core::stringc& useColorLabel,
                                       core::stringc& colorLabel);

    // The caller gets no reference of its own; the list box still owns the bar.
    IGUIScrollBar* getScrollBar() const { return ScrollBar; }
    s32 getItemHeight() const { return ItemHeight; }

    // One row. Icon is a sprite index, with a negative value for no icon, and OverrideColors is
    // indexed by EGUI_LISTBOX_COLOR.
    struct ListItem
    {
        core::stringw Text;
        s32 Icon;
        struct SOverrideColor
        {
            bool Use;
            video::SColor Color;
        } OverrideColors[EGUI_LBC_COUNT];
    };

private:
    void recalculateItemHeight();
    void recalculateItemWidth(s32 icon);
    void recalculateScrollPos();
    void selectNew(s32 ypos, bool onlyHover);
    //! Type-to-search with the typed character.
    void searchTyped(wchar_t c);
    //! A GUI event to the parent, when there is one.
    void send(EGUI_EVENT_TYPE code);
    video::SColor colorOf(u32 index, EGUI_LISTBOX_COLOR kind) const;

    core::array<ListItem> Items;
    s32 Selected;
    s32 ItemHeight;
    // ItemHeight times the item count, limited to the s32 range.
    s32 TotalItemHeight;
    s32 ItemsIconWidth;
    // The skin font last measured, used to notice when the skin changes it.
    IGUIFont* Font;
    IGUISpriteBank* IconBank;
    IGUIScrollBar* ScrollBar;
    // True from a button press until its release or the loss of focus.
    bool Selecting;
    bool DrawBack;
    bool MoveOverSelect;
    // Time of the last selection; it separates repeated selections from new ones and starts the
    // selected icon's animation.
    u32 SelectTime;
    bool AutoScroll;
    // Letters typed so far, emptied at the next letter after a pause.
    core::stringw KeyBuffer;
    u32 LastKeyTime;
};

} // namespace gui
} // namespace vdr

#endif
