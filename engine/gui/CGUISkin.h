/*
 * Declares the one skin class that serves all skin types, with its tables held by value in arrays
 * indexed by the GUI enums. Setters change those arrays and the drawing methods read them, so
 * there is no cached state to refresh after a change. The type is given once, at construction, and
 * has no setter.
 */
#ifndef VDR_C_GUI_SKIN_H_INCLUDED
#define VDR_C_GUI_SKIN_H_INCLUDED

#include "IGUISkin.h"
#include "vdrString.h"

namespace vdr
{
namespace video
{
// A forward declaration is enough, as only a pointer to the driver is kept here.
class IVideoDriver;
} // namespace video

namespace gui
{

//! The skin of every type: the type picks the default tables, the gradients
//! and, for the brandel type, its own button, menu, tool bar and window shapes.
class CGUISkin : public IGUISkin
{
public:
    //! The driver is borrowed.
    CGUISkin(EGUI_SKIN_TYPE type, video::IVideoDriver* driver);
    // Drops the fonts and the sprite bank, so those must still be valid objects at this point.
    ~CGUISkin() override;

    video::SColor getColor(EGUI_DEFAULT_COLOR color) const override;
    void setColor(EGUI_DEFAULT_COLOR which, video::SColor newColor) override;
    s32 getSize(EGUI_DEFAULT_SIZE size) const override;
    const wchar_t* getDefaultText(EGUI_DEFAULT_TEXT text) const override;
    void setDefaultText(EGUI_DEFAULT_TEXT which, const wchar_t* newText) override;
    void setSize(EGUI_DEFAULT_SIZE which, s32 size) override;
    // Falls back to the default font, and gives null when that is not set either.
    IGUIFont* getFont(EGUI_DEFAULT_FONT which = EGDF_DEFAULT) const override;
    void setFont(IGUIFont* font, EGUI_DEFAULT_FONT which = EGDF_DEFAULT) override;
    IGUISpriteBank* getSpriteBank() const override;
    void setSpriteBank(IGUISpriteBank* bank) override;
    u32 getIcon(EGUI_DEFAULT_ICON icon) const override;
    void setIcon(EGUI_DEFAULT_ICON icon, u32 index) override;

    // For the brandel type this paints one pixel beyond the rectangle on each side; pass a clip
    // where that matters.
    void draw3DButtonPaneStandard(IGUIElement* element, const core::rect<s32>& rect,
                                  const core::rect<s32>* clip = nullptr) override;
    void draw3DButtonPanePressed(IGUIElement* element, const core::rect<s32>& rect,
                                 const core::rect<s32>* clip = nullptr) override;
    void draw3DSunkenPane(IGUIElement* element, video::SColor bgcolor, bool flat, bool fillBackGround,
                          const core::rect<s32>& rect, const core::rect<s32>* clip = nullptr) override;
    // The result is the area of the title bar, whether or not it was drawn.
    core::rect<s32> draw3DWindowBackground(IGUIElement* element, bool drawTitleBar, video::SColor titleBarColor,
                                           const core::rect<s32>& rect, const core::rect<s32>* clip = nullptr) override;
    void draw3DMenuPane(IGUIElement* element, const core::rect<s32>& rect,
                        const core::rect<s32>* clip = nullptr) override;
    void draw3DToolBar(IGUIElement* element, const core::rect<s32>& rect,
                       const core::rect<s32>* clip = nullptr) override;
    void draw3DTabButton(IGUIElement* element, bool active, const core::rect<s32>& rect,
                         const core::rect<s32>* clip = nullptr, EGUI_ALIGNMENT alignment = EGUIA_UPPERLEFT) override;
    // A tabHeight of -1 stands for the skin's button height.
    void draw3DTabBody(IGUIElement* element, bool border, bool background, const core::rect<s32>& rect,
                       const core::rect<s32>* clip = nullptr, s32 tabHeight = -1,
                       EGUI_ALIGNMENT alignment = EGUIA_UPPERLEFT) override;
    void drawIcon(IGUIElement* element, EGUI_DEFAULT_ICON icon, const core::position2d<s32> position, u32 starttime = 0,
                  u32 currenttime = 0, bool loop = false, const core::rect<s32>* clip = nullptr) override;
    void draw2DRectangle(IGUIElement* element, const video::SColor& color, const core::rect<s32>& pos,
                         const core::rect<s32>* clip = nullptr) override;
    EGUI_SKIN_TYPE getType() const override;

    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
    void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;

private:
    //! The lower colour of a button face's gradient.
    video::SColor getButtonFaceBottom() const;
    //! Fills with the face colour, or with a gradient from it down to bottom.
    void fillFace(const core::rect<s32>& r, video::SColor bottom, const core::rect<s32>* clip);
    //! The two-pixel raised border of windows and menus.
    void drawRaisedFrame(const core::rect<s32>& r, const core::rect<s32>* clip);

    video::SColor Colors[EGDC_COUNT];
    s32 Sizes[EGDS_COUNT];
    u32 Icons[EGDI_COUNT];
    // Null marks a role with no font of its own. Each non-null entry owns one reference, even when
    // several roles share a font.
    IGUIFont* Fonts[EGDF_COUNT];
    // Owns one reference, or is null until a bank is set.
    IGUISpriteBank* SpriteBank;
    core::stringw Texts[EGDT_COUNT];
    // May be null; the public drawing methods test it before calling the private helpers, which
    // don't.
    video::IVideoDriver* Driver;
    // Derived from the type in the constructor and never changed afterwards, so it always agrees
    // with Type.
    bool UseGradient;
    // Kept besides UseGradient because the brandel shapes depend on the exact type.
    EGUI_SKIN_TYPE Type;
};

} // namespace gui
} // namespace vdr

#endif
