#ifndef VDR_C_GUI_CONTEXT_MENU_H_INCLUDED
#define VDR_C_GUI_CONTEXT_MENU_H_INCLUDED

#include "IGUIContextMenu.h"
#include "SColor.h"
#include "vdrArray.h"

namespace vdr
{
namespace gui
{

class IGUIFont;
class IGUISkin;

//! The context menu; also every sub-menu and the base of the menu bar. The
//! top menu holds the focus and drives its open sub-menus; a menu that
//! accepts the focus leaves the tree when it loses it to an outsider.
class CGUIContextMenu : public IGUIContextMenu
{
public:
    struct SItem
    {
        core::stringw Text;
        bool IsSeparator;
        bool Enabled;
        bool Checked;
        core::dimension2d<s32> Size;
        s32 Offset;
        //! One reference held.
        CGUIContextMenu* SubMenu;
        s32 CommandId;
    };

    //! getFocus asks for the focus at once; allowFocus lets the menu keep it.
    CGUIContextMenu(IGUIEnvironment* environment, IGUIElement* parent, s32 id, const core::rect<s32>& rectangle,
                    bool getFocus = true, bool allowFocus = true);
    ~CGUIContextMenu() override;

    bool OnEvent(const SEvent& event) override;
    void draw() override;
    void setVisible(bool visible) override;
    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
    void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;

    u32 getItemCount() const override;
    u32 addItem(const wchar_t* text, s32 commandId = -1, bool enabled = true, bool hasSubMenu = false,
                bool checked = false) override;
    void addSeparator() override;
    const wchar_t* getItemText(u32 idx) const override;
    void setItemText(u32 idx, const wchar_t* text) override;
    bool isItemEnabled(u32 idx) const override;
    void setItemEnabled(u32 idx, bool enabled) override;
    void setItemChecked(u32 idx, bool checked) override;
    bool isItemChecked(u32 idx) const override;
    void removeItem(u32 idx) override;
    void removeAllItems() override;
    s32 getSelectedItem() const override;
    s32 getItemCommandId(u32 idx) const override;
    void setItemCommandId(u32 idx, s32 id) override;
    IGUIContextMenu* getSubMenu(u32 idx) const override;

    //! Makes the menu the item's sub-menu (null: none). The menu is not
    //! adopted as a child; it stops accepting the focus.
    virtual void setSubMenu(u32 index, CGUIContextMenu* menu);
    //! Measures the items, sizes the menu and places the sub-menus.
    virtual void recalculateSize();
    //! True when an item of this menu or of an open sub-menu is under p.
    virtual bool highlight(const core::position2d<s32>& p, bool canOpenSubMenu);
    //! 0 nothing hit, 1 an item was chosen and reported, 2 the item cannot
    //! be chosen.
    virtual u32 sendClick(const core::position2d<s32>& p);
    virtual core::rect<s32> getHRect(const SItem& i, const core::rect<s32>& absolute) const;
    virtual core::rect<s32> getRect(const SItem& i, const core::rect<s32>& absolute) const;

    bool hasOpenSubMenu() const;
    void closeAllSubMenus();
    //! Sets the receiver of choices of the whole tree, for a menu without a
    //! parent.
    void setEventParent(IGUIElement* parent);

    const core::position2d<s32>& getPosition() const { return Position; }
    const core::array<SItem>& getItems() const { return Items; }

protected:
    //! The parent when it is a context menu or a menu bar.
    CGUIContextMenu* parentMenu() const;
    //! True when the menu is a sub-menu somewhere in this menu's tree.
    bool opensInto(const CGUIContextMenu* menu) const;
    //! Highlight text for the highlighted enabled item, grey for a disabled
    //! one, else the button text colour.
    video::SColor itemTextColor(const IGUISkin* skin, u32 index) const;
    //! The skin's menu font, cached with a reference; relayouts on change.
    void refreshFont(IGUIFont* font);
    //! The parent (or the event parent without one) is told of the choice.
    void sendItemSelected();

    s32 Highlighted;
    core::array<SItem> Items;
    core::position2d<s32> Position;
    u32 HighlightTime;
    IGUIElement* EventParent;
    bool AcceptsFocus;
    IGUIFont* CachedFont;
};

} // namespace gui
} // namespace vdr

#endif
