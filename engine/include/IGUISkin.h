#ifndef VDR_I_GUI_SKIN_H_INCLUDED
#define VDR_I_GUI_SKIN_H_INCLUDED

#include "EGUIAlignment.h"
#include "EGUIDefaultColors.h"
#include "EGUIDefaultFonts.h"
#include "EGUIDefaultIcons.h"
#include "EGUIDefaultSizes.h"
#include "EGUIDefaultTexts.h"
#include "EGUISkinTypes.h"
#include "IAttributeExchangingObject.h"
#include "SColor.h"
#include "position2d.h"
#include "rect.h"

namespace vdr
{
namespace gui
{

class IGUIElement;
class IGUIFont;
class IGUISpriteBank;

//! The GUI's look: default colours, sizes, texts, icons and fonts, and the
//! drawing of the recurring 3D shapes. Every shape takes the element being
//! drawn and a clip rectangle (null: no clipping).
class IGUISkin : public virtual io::IAttributeExchangingObject
{
public:
    ~IGUISkin() override {}

    virtual video::SColor getColor(EGUI_DEFAULT_COLOR color) const = 0;
    virtual void setColor(EGUI_DEFAULT_COLOR which, video::SColor newColor) = 0;

    virtual s32 getSize(EGUI_DEFAULT_SIZE size) const = 0;

    virtual const wchar_t* getDefaultText(EGUI_DEFAULT_TEXT text) const = 0;
    virtual void setDefaultText(EGUI_DEFAULT_TEXT which, const wchar_t* newText) = 0;

    virtual void setSize(EGUI_DEFAULT_SIZE which, s32 size) = 0;

    //! The role's font, or the default font when the role has none (borrowed).
    virtual IGUIFont* getFont(EGUI_DEFAULT_FONT which = EGDF_DEFAULT) const = 0;
    virtual void setFont(IGUIFont* font, EGUI_DEFAULT_FONT which = EGDF_DEFAULT) = 0;

    //! The bank the icons come from (borrowed).
    virtual IGUISpriteBank* getSpriteBank() const = 0;
    virtual void setSpriteBank(IGUISpriteBank* bank) = 0;

    //! The icon's sprite number in the sprite bank.
    virtual u32 getIcon(EGUI_DEFAULT_ICON icon) const = 0;
    virtual void setIcon(EGUI_DEFAULT_ICON icon, u32 index) = 0;

    //! A raised button face.
    virtual void draw3DButtonPaneStandard(IGUIElement* element, const core::rect<s32>& rect,
                                          const core::rect<s32>* clip = nullptr) = 0;

    //! A pressed button face.
    virtual void draw3DButtonPanePressed(IGUIElement* element, const core::rect<s32>& rect,
                                         const core::rect<s32>* clip = nullptr) = 0;

    //! A sunken pane, flat or deep, filled with bgcolor.
    virtual void draw3DSunkenPane(IGUIElement* element, video::SColor bgcolor, bool flat, bool fillBackGround,
                                  const core::rect<s32>& rect, const core::rect<s32>* clip = nullptr) = 0;

    //! A window frame with its client area; returns the title bar rectangle.
    virtual core::rect<s32> draw3DWindowBackground(IGUIElement* element, bool drawTitleBar, video::SColor titleBarColor,
                                                   const core::rect<s32>& rect,
                                                   const core::rect<s32>* clip = nullptr) = 0;

    virtual void draw3DMenuPane(IGUIElement* element, const core::rect<s32>& rect,
                                const core::rect<s32>* clip = nullptr) = 0;

    virtual void draw3DToolBar(IGUIElement* element, const core::rect<s32>& rect,
                               const core::rect<s32>* clip = nullptr) = 0;

    //! A tab; alignment upper-left puts the tabs above the body, anything
    //! else below it.
    virtual void draw3DTabButton(IGUIElement* element, bool active, const core::rect<s32>& rect,
                                 const core::rect<s32>* clip = nullptr, EGUI_ALIGNMENT alignment = EGUIA_UPPERLEFT) = 0;

    //! The body under (or over) a row of tabs; a tab height of -1 takes the
    //! button height.
    virtual void draw3DTabBody(IGUIElement* element, bool border, bool background, const core::rect<s32>& rect,
                               const core::rect<s32>* clip = nullptr, s32 tabHeight = -1,
                               EGUI_ALIGNMENT alignment = EGUIA_UPPERLEFT) = 0;

    //! Draws the icon centred on position.
    virtual void drawIcon(IGUIElement* element, EGUI_DEFAULT_ICON icon, const core::position2d<s32> position,
                          u32 starttime = 0, u32 currenttime = 0, bool loop = false,
                          const core::rect<s32>* clip = nullptr) = 0;

    virtual void draw2DRectangle(IGUIElement* element, const video::SColor& color, const core::rect<s32>& pos,
                                 const core::rect<s32>* clip = nullptr) = 0;

    virtual EGUI_SKIN_TYPE getType() const { return EGST_UNKNOWN; }
};

} // namespace gui
} // namespace vdr

#endif
