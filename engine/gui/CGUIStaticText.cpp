/*
 * Draws a text label with optional background, border and word wrap. The wrapped lines are kept in
 * BrokenLines, which breakText rebuilds whenever a setter or a position update may have changed
 * the result; draw rebuilds them only when the font in use is no longer the one they were made
 * with. Drawing, breaking and measuring all take their font from chosenFont, so they agree on it.
 * The override font is held by reference for as long as it is set.
 */
#include "CGUIStaticText.h"

#include "GUITextBreaking.h"
#include "IAttributes.h"
#include "IGUIEnvironment.h"
#include "IGUIFont.h"
#include "IGUISkin.h"
#include "IVideoDriver.h"

namespace vdr
{
namespace gui
{

namespace
{
//! The text is indented this much on each side of the wrapping width.
constexpr s32 WRAP_MARGIN = 6;
} // namespace

CGUIStaticText::CGUIStaticText(const wchar_t* text, bool border, IGUIEnvironment* environment, IGUIElement* parent,
                               s32 id, const core::rect<s32>& rectangle, bool background)
    : IGUIStaticText(environment, parent, id, rectangle), Border(border), HTextAlign(EGUIA_UPPERLEFT),
      VTextAlign(EGUIA_UPPERLEFT), OverrideColorEnabled(false), WordWrap(false), Background(background),
      OverrideColor(101, 255, 255, 255), BackgroundColor(101, 210, 210, 210), OverrideFont(nullptr), BreakFont(nullptr)
{
    // Nothing needs breaking yet, because WordWrap starts false; setWordWrap breaks the lines when
    // it is switched on.
    Text = text ? text : L"";
    if (IGUISkin* skin = Environment ? Environment->getSkin() : nullptr)
        BackgroundColor = skin->getColor(EGDC_3D_FACE);
}

CGUIStaticText::~CGUIStaticText()
{
    if (OverrideFont)
        OverrideFont->drop();
}

// The override font works without a skin, the default font does not. No reference is added for the
// caller, who must not drop the result.
IGUIFont* CGUIStaticText::chosenFont() const
{
    if (OverrideFont)
        return OverrideFont;
    IGUISkin* skin = Environment ? Environment->getSkin() : nullptr;
    return skin ? skin->getFont() : nullptr;
}

// The font is used unchecked, so callers test it for null first.
s32 CGUIStaticText::lineHeight(IGUIFont* font)
{
    return font->getDimension(L"A").Height + font->getKerningHeight();
}

void CGUIStaticText::draw()
{
    if (!isVisible())
        return;
    IGUISkin* skin = Environment ? Environment->getSkin() : nullptr;
    if (!skin)
        return;
    video::IVideoDriver* driver = Environment->getVideoDriver();
    // A working copy: the border indent and the alignment below move it, while AbsoluteRect stays
    // as it is.
    core::rect<s32> frame = AbsoluteRect;

    if (Background && driver)
        driver->draw2DRectangle(BackgroundColor, frame, &AbsoluteClippingRect);
    if (Border) {
        skin->draw3DSunkenPane(this, video::SColor(0), true, false, frame, &AbsoluteClippingRect);
        frame.UpperLeftCorner.X += skin->getSize(EGDS_TEXT_DISTANCE_X);
    }

    IGUIFont* font = Text.size() ? chosenFont() : nullptr;
    if (font) {
        const video::SColor color =
            OverrideColorEnabled ? OverrideColor : skin->getColor(isEnabled() ? EGDC_BUTTON_TEXT : EGDC_GRAY_TEXT);
        const s32 height = lineHeight(font);
        if (WordWrap) {
            // The skin's font can be replaced without a call to this element. Comparing the
            // pointers catches that, and the lines are broken anew before they are drawn.
            if (font != BreakFont)
                breakText();
            core::rect<s32> r = frame;
            // The block of lines is aligned as a whole. In a frame from y 100 to 200, three lines
            // of height 20 make a total of 60: centred they start at 120, bottom aligned at 140.
            const s32 total = height * static_cast<s32>(BrokenLines.size());
            if (VTextAlign == EGUIA_CENTER)
                r.UpperLeftCorner.Y = (frame.UpperLeftCorner.Y + frame.LowerRightCorner.Y) / 2 - total / 2;
            else if (VTextAlign == EGUIA_LOWERRIGHT)
                r.UpperLeftCorner.Y = frame.LowerRightCorner.Y - total;
            for (u32 i = 0; i < BrokenLines.size(); ++i) {
                // Lines differ in width, so right alignment needs a new left edge for each one.
                // Centring is left to the font through its flag.
                if (HTextAlign == EGUIA_LOWERRIGHT)
                    r.UpperLeftCorner.X = frame.LowerRightCorner.X - font->getDimension(BrokenLines[i].c_str()).Width;
                // The vertical centring flag stays false, since r already starts where the whole
                // block was placed.
                font->draw(BrokenLines[i].c_str(), r, color, HTextAlign == EGUIA_CENTER, false, &AbsoluteClippingRect);
                r.UpperLeftCorner.Y += height;
                r.LowerRightCorner.Y += height;
            }
        } else {
            // A single line has only its bottom alignment worked out here; vertical centring is
            // passed on to the font.
            if (VTextAlign == EGUIA_LOWERRIGHT)
                frame.UpperLeftCorner.Y = frame.LowerRightCorner.Y - height;
            if (HTextAlign == EGUIA_LOWERRIGHT)
                frame.UpperLeftCorner.X = frame.LowerRightCorner.X - font->getDimension(Text.c_str()).Width;
            font->draw(Text.c_str(), frame, color, HTextAlign == EGUIA_CENTER, VTextAlign == EGUIA_CENTER,
                       &AbsoluteClippingRect);
        }
    }
    IGUIElement::draw();
}

void CGUIStaticText::setText(const wchar_t* text)
{
    IGUIElement::setText(text);
    breakText();
}

void CGUIStaticText::updateAbsolutePosition()
{
    // The base class goes first, because breakText takes its width from RelativeRect and must see
    // the updated one.
    IGUIElement::updateAbsolutePosition();
    breakText();
}

void CGUIStaticText::setOverrideFont(IGUIFont* font)
{
    // Without this return, setting the same font again could free it in drop before grab is
    // reached. Null is a valid argument and brings back the skin's font.
    if (OverrideFont == font)
        return;
    if (OverrideFont)
        OverrideFont->drop();
    OverrideFont = font;
    if (OverrideFont)
        OverrideFont->grab();
    breakText();
}

IGUIFont* CGUIStaticText::getOverrideFont() const
{
    return OverrideFont;
}

// Also switches the override on. To store a colour without using it, call
// enableOverrideColor(false) afterwards; the colour is kept.
void CGUIStaticText::setOverrideColor(video::SColor color)
{
    OverrideColor = color;
    OverrideColorEnabled = true;
}

const video::SColor& CGUIStaticText::getOverrideColor() const
{
    return OverrideColor;
}

void CGUIStaticText::enableOverrideColor(bool enable)
{
    OverrideColorEnabled = enable;
}

bool CGUIStaticText::isOverrideColorEnabled() const
{
    return OverrideColorEnabled;
}

// Also turns the background on, so a call to setDrawBackground(false) has to come after this one
// to have effect.
void CGUIStaticText::setBackgroundColor(video::SColor color)
{
    BackgroundColor = color;
    Background = true;
}

void CGUIStaticText::setDrawBackground(bool draw)
{
    Background = draw;
}

void CGUIStaticText::setDrawBorder(bool draw)
{
    Border = draw;
}

void CGUIStaticText::setTextAlignment(EGUI_ALIGNMENT horizontal, EGUI_ALIGNMENT vertical)
{
    HTextAlign = horizontal;
    VTextAlign = vertical;
}

void CGUIStaticText::setWordWrap(bool enable)
{
    WordWrap = enable;
    breakText();
}

bool CGUIStaticText::isWordWrapEnabled() const
{
    return WordWrap;
}

// With word wrap off or no skin, the old lines stay in BrokenLines. That does no harm to drawing
// or measuring, which look at WordWrap first, and setWordWrap(true) breaks the text again.
void CGUIStaticText::breakText()
{
    if (!WordWrap || !Environment || !Environment->getSkin())
        return;
    BrokenLines.clear();
    IGUIFont* font = chosenFont();
    if (!font)
        return;
    // Remembered for draw, which would otherwise break the text again on every frame.
    BreakFont = font;

    // An element 200 wide wraps its text at 194.
    breakTextIntoLines(Text, font, RelativeRect.getWidth() - WRAP_MARGIN, true, true, BrokenLines, nullptr);
}

// Gives 0 without a skin, even if an override font is set. With wrapping, three lines of height 20
// give 60; without it the result is one line's height, whatever the text.
s32 CGUIStaticText::getTextHeight() const
{
    if (!Environment || !Environment->getSkin())
        return 0;
    IGUIFont* font = chosenFont();
    if (!font)
        return 0;
    const s32 height = lineHeight(font);
    return WordWrap ? height * static_cast<s32>(BrokenLines.size()) : height;
}

s32 CGUIStaticText::getTextWidth() const
{
    IGUIFont* font = chosenFont();
    if (!font)
        return 0;
    if (!WordWrap)
        return font->getDimension(Text.c_str()).Width;
    // The wrapped width is that of the widest line, which can be less than the width the text was
    // wrapped to.
    s32 widest = 0;
    for (u32 i = 0; i < BrokenLines.size(); ++i) {
        const s32 w = font->getDimension(BrokenLines[i].c_str()).Width;
        if (w > widest)
            widest = w;
    }
    return widest;
}

void CGUIStaticText::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
    IGUIElement::serializeAttributes(out, options);
    out->addBool("Border", Border);
    out->addBool("OverrideColorEnabled", OverrideColorEnabled);
    out->addBool("WordWrap", WordWrap);
    out->addBool("Background", Background);
    out->addColor("OverrideColor", OverrideColor);
    out->addEnum("HTextAlign", HTextAlign, GUIAlignmentNames);
    out->addEnum("VTextAlign", VTextAlign, GUIAlignmentNames);
}

void CGUIStaticText::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
    IGUIElement::deserializeAttributes(in, options);
    Border = in->getAttributeAsBool("Border");
    // Assigned directly, not through setOverrideColor, which would switch the override on; whether
    // it is on comes from its own attribute.
    OverrideColor = in->getAttributeAsColor("OverrideColor");
    enableOverrideColor(in->getAttributeAsBool("OverrideColorEnabled"));
    // The setter is used because it also breaks the text, after the base class has read its own
    // attributes.
    setWordWrap(in->getAttributeAsBool("WordWrap"));
    Background = in->getAttributeAsBool("Background");
    const s32 h = in->getAttributeAsEnumeration("HTextAlign", GUIAlignmentNames);
    const s32 v = in->getAttributeAsEnumeration("VTextAlign", GUIAlignmentNames);
    setTextAlignment(static_cast<EGUI_ALIGNMENT>(h), static_cast<EGUI_ALIGNMENT>(v));
}

} // namespace gui
} // namespace vdr
