/*
 * Runs a number field made of an edit box and two step buttons. The edit box's text is the only
 * store of the value: getValue parses it, writeValue prints into it, and verifyValueRange rewrites
 * it when it lies outside the bounds. A value thus keeps only the digits the current format
 * writes. Clicks and the enter key end in one changed event to the parent; changes made through
 * the setters send none from here.
 */
#include "CGUISpinBox.h"

#include <cfloat>
#include <cmath>
#include <cwchar>

#include "GUIWidgetHelpers.h"
#include "IAttributes.h"
#include "IGUIButton.h"
#include "IGUIEditBox.h"
#include "IGUIEnvironment.h"
#include "IGUISkin.h"
#include "fast_atof.h"

namespace vdr
{
namespace gui
{

namespace
{
//! More decimals than a float holds serve nobody and would overflow the
//! format buffer.
constexpr s32 MAX_DECIMAL_PLACES = 32;
//! Fraction digits beyond the scaling table carry nothing a float can hold.
constexpr u32 MAX_FRACTION_DIGITS = 15;
//! Exponents beyond this are infinite or zero in a float anyway.
constexpr u32 MAX_EXPONENT = 1000;
constexpr s32 BUTTON_WIDTH_WITHOUT_SKIN = 16;

//! A double as a float; beyond the float range it becomes an infinity
//! instead of an undefined conversion.
f32 toFloat(double d)
{
    if (d > FLT_MAX)
        return HUGE_VALF;
    if (d < -FLT_MAX)
        return -HUGE_VALF;
    return static_cast<f32>(d);
}
} // namespace

// For a 100 by 20 box with 14 pixel buttons, the up button gets (86,0)-(100,10), the down button
// (86,11)-(100,20) and the edit box (0,0)-(85,20). Texts replace the arrows when there is no
// sprite bank.
CGUISpinBox::CGUISpinBox(const wchar_t* text, IGUIEnvironment* environment, IGUIElement* parent, s32 id,
                         const core::rect<s32>& rectangle)
    : IGUISpinBox(environment, parent, id, rectangle), EditBox(nullptr), UpButton(nullptr), DownButton(nullptr),
      StepSize(1.f), Min(-FLT_MAX), Max(FLT_MAX), ValueFormat(L"%f"), DecimalPlaces(-1)
{
    IGUISkin* skin = Environment->getSkin();
    const s32 bw = skin ? skin->getSize(EGDS_SCROLL_BAR_SIZE) : BUTTON_WIDTH_WITHOUT_SKIN;
    IGUISpriteBank* bank = skin ? skin->getSpriteBank() : nullptr;

    const s32 w = rectangle.getWidth();
    const s32 h = rectangle.getHeight();

    DownButton = Environment->addButton(core::rect<s32>(w - bw, h / 2 + 1, w, h), this);
    // A reference of its own, besides the parent's, keeps the pointer valid until the destructor
    // lets go of it.
    DownButton->grab();
    DownButton->setSubElement(true);
    DownButton->setTabStop(false);
    // The top edge follows the centre and the up button's bottom edge does too, so both keep
    // sharing the height when the box is resized.
    DownButton->setAlignment(EGUIA_LOWERRIGHT, EGUIA_LOWERRIGHT, EGUIA_CENTER, EGUIA_LOWERRIGHT);

    UpButton = Environment->addButton(core::rect<s32>(w - bw, 0, w, h / 2), this);
    UpButton->grab();
    UpButton->setSubElement(true);
    UpButton->setTabStop(false);
    UpButton->setAlignment(EGUIA_LOWERRIGHT, EGUIA_LOWERRIGHT, EGUIA_UPPERLEFT, EGUIA_CENTER);

    if (bank) {
        const video::SColor symbol = skin->getColor(EGDC_WINDOW_SYMBOL);
        DownButton->setSpriteBank(bank);
        DownButton->setSprite(EGBS_BUTTON_UP, skin->getIcon(EGDI_SMALL_CURSOR_DOWN), symbol);
        DownButton->setSprite(EGBS_BUTTON_DOWN, skin->getIcon(EGDI_SMALL_CURSOR_DOWN), symbol);
        UpButton->setSpriteBank(bank);
        UpButton->setSprite(EGBS_BUTTON_UP, skin->getIcon(EGDI_SMALL_CURSOR_UP), symbol);
        UpButton->setSprite(EGBS_BUTTON_DOWN, skin->getIcon(EGDI_SMALL_CURSOR_UP), symbol);
    } else {
        DownButton->setText(L"-");
        UpButton->setText(L"+");
    }

    EditBox = Environment->addEditBox(text, core::rect<s32>(0, 0, w - bw - 1, h), true, this);
    EditBox->grab();
    EditBox->setSubElement(true);
    EditBox->setAlignment(EGUIA_UPPERLEFT, EGUIA_LOWERRIGHT, EGUIA_UPPERLEFT, EGUIA_LOWERRIGHT);
}

CGUISpinBox::~CGUISpinBox()
{
    dropReferences(UpButton, DownButton, EditBox);
}

IGUIEditBox* CGUISpinBox::getEditBox() const
{
    return EditBox;
}

void CGUISpinBox::writeValue(f32 value)
{
    wchar_t buffer[100];
    // Negative means the text failed to convert or did not fit; the box is then emptied, which
    // reads back as 0. The longest number, FLT_MAX with 32 decimals and a sign, takes 73
    // characters and fits.
    const int written =
        swprintf(buffer, sizeof(buffer) / sizeof(buffer[0]), ValueFormat.c_str(), static_cast<double>(value));
    if (written < 0)
        buffer[0] = 0;
    EditBox->setText(buffer);
}

// The check runs on the text just written, so it sees the rounded value: with one decimal and a
// maximum of 1, 1.04 becomes "1.0" and is not clamped.
void CGUISpinBox::setValue(f32 value)
{
    writeValue(value);
    verifyValueRange();
}

// Parses by hand and stops at the first character that doesn't fit, so "12abc" gives 12 and text
// without a leading number gives 0.
f32 CGUISpinBox::getValue() const
{
    const wchar_t* text = EditBox->getText();
    if (!text || !*text)
        return 0.f;
    core::stringc narrow;
    narrow = text;
    const c8* p = narrow.c_str();

    const bool negative = *p == '-';
    if (negative)
        ++p;
    // Wider than 32 bits, so that the box reads back every number its own
    // format writes (FLT_MAX has 39 digits, "%.9f" nine decimals).
    double whole = 0.0;
    for (; *p >= '0' && *p <= '9'; ++p)
        whole = whole * 10.0 + (*p - '0');
    f32 value = toFloat(whole);

    if (*p == '.') {
        ++p;
        u64 fraction = 0;
        u32 digits = 0;
        for (; *p >= '0' && *p <= '9'; ++p) {
            // Further digits are skipped but still consumed, so that an exponent after them is
            // found. The cap also keeps the table index at 15 or less.
            if (digits < MAX_FRACTION_DIGITS) {
                fraction = fraction * 10u + static_cast<u64>(*p - '0');
                ++digits;
            }
        }
        value = toFloat(static_cast<double>(value) + static_cast<f32>(fraction) * core::fast_atof_table[digits]);
        if (*p == 'e') {
            ++p;
            const bool negativeExponent = *p == '-';
            if (negativeExponent)
                ++p;
            u32 exponent = 0;
            for (; *p >= '0' && *p <= '9'; ++p)
                if (exponent < MAX_EXPONENT)
                    exponent = exponent * 10u + static_cast<u32>(*p - '0');
            const double k = negativeExponent ? -static_cast<double>(exponent) : static_cast<double>(exponent);
            value = toFloat(value * std::pow(10.0, k));
        }
    }
    return negative ? -value : value;
}

// Applies to the current value at once, and the bounds are stored in the order given, without a
// swap.
void CGUISpinBox::setRange(f32 min, f32 max)
{
    Min = min;
    Max = max;
    verifyValueRange();
}

f32 CGUISpinBox::getMin() const
{
    return Min;
}

f32 CGUISpinBox::getMax() const
{
    return Max;
}

void CGUISpinBox::setStepSize(f32 step)
{
    StepSize = step;
}

f32 CGUISpinBox::getStepSize() const
{
    return StepSize;
}

// 3 gives "%.3f", and -1 or less gives plain "%f" with its six decimals. The value is rewritten at
// once, and digits lost stay lost: 1.26 at one place becomes 1.3, and going back to three shows
// 1.300.
void CGUISpinBox::setDecimalPlaces(s32 places)
{
    if (places < -1)
        places = -1;
    if (places > MAX_DECIMAL_PLACES)
        places = MAX_DECIMAL_PLACES;
    DecimalPlaces = places;
    if (places == -1) {
        ValueFormat = L"%f";
    } else {
        ValueFormat = L"%.";
        ValueFormat += places;
        ValueFormat += L"f";
    }
    setValue(getValue());
}

void CGUISpinBox::verifyValueRange()
{
    // One clamp and no second check: a bound the format cannot write exactly,
    // or a minimum above the maximum, would otherwise clamp for ever.
    const f32 v = getValue();
    // Text within the bounds is left as typed, so pressing enter on "5" does not reformat it.
    if (v < Min)
        writeValue(Min);
    else if (v > Max)
        writeValue(Max);
}

void CGUISpinBox::setText(const wchar_t* text)
{
    EditBox->setText(text);
    // Replaces the raw text with the parsed number: "7abc" becomes "7.000000" in the default
    // format.
    setValue(getValue());
    verifyValueRange();
}

const wchar_t* CGUISpinBox::getText() const
{
    return EditBox->getText();
}

bool CGUISpinBox::OnEvent(const SEvent& event)
{
    if (isEnabled() && event.EventType == EET_GUI_EVENT) {
        const IGUIElement* caller = event.GUIEvent.Caller;
        bool changed = false;
        if (event.GUIEvent.EventType == EGET_BUTTON_CLICKED && caller == UpButton) {
            // Starts from the text as it stands, so a number typed but not yet confirmed counts.
            setValue(getValue() + StepSize);
            changed = true;
        } else if (event.GUIEvent.EventType == EGET_BUTTON_CLICKED && caller == DownButton) {
            setValue(getValue() - StepSize);
            changed = true;
        } else if (event.GUIEvent.EventType == EGET_EDITBOX_ENTER && caller == EditBox) {
            verifyValueRange();
            changed = true;
        }
        if (changed) {
            // Sent even when clamping left the value as it was, for instance on a click at the
            // maximum.
            sendGUIEvent(Parent, this, EGET_SPINBOX_CHANGED);
            return true;
        }
    }
    return IGUIElement::OnEvent(event);
}

void CGUISpinBox::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
    IGUIElement::serializeAttributes(out, options);
    out->addFloat("Min", getMin());
    out->addFloat("Max", getMax());
    out->addFloat("Step", getStepSize());
    out->addInt("DecimalPlaces", DecimalPlaces);
}

void CGUISpinBox::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
    IGUIElement::deserializeAttributes(in, options);
    const f32 min = in->getAttributeAsFloat("Min");
    const f32 max = in->getAttributeAsFloat("Max");
    // The range goes in first; setDecimalPlaces below then rewrites the value in the loaded format
    // and checks it against these bounds again.
    setRange(min, max);
    setStepSize(in->getAttributeAsFloat("Step"));
    setDecimalPlaces(in->getAttributeAsInt("DecimalPlaces"));
}

} // namespace gui
} // namespace vdr
