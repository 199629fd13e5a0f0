#ifndef VDR_C_GUI_STATIC_TEXT_H_INCLUDED
#define VDR_C_GUI_STATIC_TEXT_H_INCLUDED

#include "IGUIStaticText.h"
#include "vdrArray.h"

namespace vdr
{
namespace gui
{

//! The static text: draws its text, takes no input of its own. The wrapped
//! lines are worked out only when the text, the width, the font or word wrap
//! change, never per frame.
class CGUIStaticText : public IGUIStaticText
{
public:
    CGUIStaticText(const wchar_t* text, bool border, IGUIEnvironment* environment, IGUIElement* parent, s32 id,
                   const core::rect<s32>& rectangle, bool background = false);
    ~CGUIStaticText() override;

    void draw() override;
    void setText(const wchar_t* text) override;
    void updateAbsolutePosition() override;

    void setOverrideFont(IGUIFont* font = nullptr) override;
    IGUIFont* getOverrideFont() const override;
    void setOverrideColor(video::SColor color) override;
    const video::SColor& getOverrideColor() const override;
    void enableOverrideColor(bool enable) override;
    bool isOverrideColorEnabled() const override;
    void setBackgroundColor(video::SColor color) override;
    void setDrawBackground(bool draw) override;
    void setDrawBorder(bool draw) override;
    void setTextAlignment(EGUI_ALIGNMENT horizontal, EGUI_ALIGNMENT vertical) override;
    void setWordWrap(bool enable) override;
    bool isWordWrapEnabled() const override;
    s32 getTextHeight() const override;
    s32 getTextWidth() const override;

    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
    void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;

    //! The wrapped lines as last broken.
    const core::array<core::stringw>& getBrokenLines() const { return BrokenLines; }

private:
    //! The override font, else the skin's default font, else null.
    IGUIFont* chosenFont() const;
    //! The height of one line in the font: "A" plus the font's line kerning.
    static s32 lineHeight(IGUIFont* font);
    void breakText();

    bool Border;
    EGUI_ALIGNMENT HTextAlign;
    EGUI_ALIGNMENT VTextAlign;
    bool OverrideColorEnabled;
    bool WordWrap;
    bool Background;
    video::SColor OverrideColor;
    video::SColor BackgroundColor;
    IGUIFont* OverrideFont;
    //! Only compared, never used: the font BrokenLines were made with.
    const IGUIFont* BreakFont;
    core::array<core::stringw> BrokenLines;
};

} // namespace gui
} // namespace vdr

#endif
