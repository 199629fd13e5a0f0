#ifndef VDR_I_GUI_STATIC_TEXT_H_INCLUDED
#define VDR_I_GUI_STATIC_TEXT_H_INCLUDED

#include "IGUIElement.h"
#include "SColor.h"

namespace vdr
{
namespace gui
{

class IGUIFont;

//! A piece of text in a rectangle: on one line or word-wrapped, aligned, in
//! the skin's colour or its own, over an optional background and border.
class IGUIStaticText : public IGUIElement
{
public:
    IGUIStaticText(IGUIEnvironment* environment, IGUIElement* parent, s32 id, const core::rect<s32>& rectangle)
        : IGUIElement(EGUIET_STATIC_TEXT, environment, parent, id, rectangle)
    {}

    //! A font of its own (null: the skin's default font); one reference held.
    virtual void setOverrideFont(IGUIFont* font = nullptr) = 0;
    virtual IGUIFont* getOverrideFont() const = 0;
    //! Stores the colour and switches the override colour on.
    virtual void setOverrideColor(video::SColor color) = 0;
    virtual const video::SColor& getOverrideColor() const = 0;
    virtual void enableOverrideColor(bool enable) = 0;
    virtual bool isOverrideColorEnabled() const = 0;
    //! Stores the colour and switches the background on.
    virtual void setBackgroundColor(video::SColor color) = 0;
    virtual void setDrawBackground(bool draw) = 0;
    virtual void setDrawBorder(bool draw) = 0;
    //! Only lowerRight and center act; every other value places the text at
    //! the upper or left edge.
    virtual void setTextAlignment(EGUI_ALIGNMENT horizontal, EGUI_ALIGNMENT vertical) = 0;
    virtual void setWordWrap(bool enable) = 0;
    virtual bool isWordWrapEnabled() const = 0;
    //! Pixels: one line, or every wrapped line; 0 without a skin or font.
    virtual s32 getTextHeight() const = 0;
    //! Pixels: the whole text, or the widest wrapped line.
    virtual s32 getTextWidth() const = 0;
};

} // namespace gui
} // namespace vdr

#endif
