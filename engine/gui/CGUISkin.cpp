/*
 * Draws the GUI's panes, frames, tabs and icons by stacking plain or gradient rectangles through
 * the video driver, and keeps the colours, sizes, texts, icon numbers and fonts the widgets ask
 * for. The constructor copies one of two default tables into member arrays; drawing reads those
 * arrays anew on each call, so a changed colour shows the next time something is drawn. Enum
 * arguments are turned into unsigned indices and checked against the array length before use.
 * Fonts and the sprite bank are reference counted here, the driver is not. Drawing that goes
 * through the driver does nothing without one.
 */
#include "CGUISkin.h"

#include "IAttributes.h"
#include "IGUIFont.h"
#include "IGUISpriteBank.h"
#include "IVideoDriver.h"

namespace vdr
{
namespace gui
{

namespace
{

// One table of defaults. Entries are matched to the enums by position alone, so a new colour or
// size in an enum needs a row at the same place in both tables; a row left off the end compiles
// and reads as zero.
struct SDefaultSet
{
    // Alpha, red, green, blue.
    u8 Colors[EGDC_COUNT][4];
    s32 Sizes[EGDS_COUNT];
};

// Alpha comes first in each row. Most colours here have alpha 101 of 255, so they are far from
// opaque.
const SDefaultSet ClassicSet = {
    {
        {101, 50, 50, 50},    // 3DDarkShadow
        {101, 130, 130, 130}, // 3DShadow
        {101, 210, 210, 210}, // 3DFace
        {101, 255, 255, 255}, // 3DHighlight
        {101, 210, 210, 210}, // 3DLight
        {101, 16, 14, 115},   // ActiveBorder
        {200, 255, 255, 255}, // ActiveCaption
        {101, 100, 100, 100}, // AppWorkspace
        {240, 10, 10, 10},    // ButtonText
        {240, 130, 130, 130}, // GrayText
        {101, 8, 36, 107},    // Highlight
        {240, 255, 255, 255}, // HighlightText
        {101, 165, 165, 165}, // InactiveBorder
        {101, 210, 210, 210}, // InactiveCaption
        {200, 0, 0, 0},       // ToolTip
        {200, 255, 255, 225}, // ToolTipBackground
        {101, 230, 230, 230}, // ScrollBar
        {101, 255, 255, 255}, // Window
        {200, 10, 10, 10},    // WindowSymbol
        {200, 255, 255, 255}, // Icon
        {200, 8, 36, 107},    // IconHighlight
    },
    {14, 30, 15, 18, 500, 200, 80, 30, 2, 0},
};

// Against the classic table, the sizes differ in the second, ninth and tenth entries only. The
// shadow (228, 232, 241) is lighter than the face (203, 210, 217) and the light colour is dark, so
// code that shades from face to shadow gets brighter with this table.
const SDefaultSet BrandelSet = {
    {
        {96, 118, 121, 130},  // 3DDarkShadow
        {80, 228, 232, 241},  // 3DShadow
        {192, 203, 210, 217}, // 3DFace
        {64, 199, 204, 220},  // 3DHighlight
        {128, 46, 49, 58},    // 3DLight
        {128, 64, 64, 64},    // ActiveBorder
        {240, 208, 208, 208}, // ActiveCaption
        {192, 100, 100, 100}, // AppWorkspace
        {208, 22, 22, 22},    // ButtonText
        {60, 20, 20, 20},     // GrayText
        {108, 96, 96, 96},    // Highlight
        {208, 224, 224, 224}, // HighlightText
        {240, 165, 165, 165}, // InactiveBorder
        {240, 210, 210, 210}, // InactiveCaption
        {240, 15, 32, 51},    // ToolTip
        {192, 203, 210, 217}, // ToolTipBackground
        {240, 224, 224, 224}, // ScrollBar
        {240, 240, 240, 240}, // Window
        {208, 22, 22, 22},    // WindowSymbol
        {208, 22, 22, 22},    // Icon
        {208, 96, 96, 96},    // IconHighlight
    },
    {14, 48, 15, 18, 500, 200, 80, 30, 3, 2},
};

// Indexed by the text enum. The first entry matters twice if it is the okay text, because
// getDefaultText falls back to that one for an unknown id.
const wchar_t* const DefaultTexts[EGDT_COUNT] = {L"OK",    L"Cancel",   L"Yes",      L"No",
                                                 L"Close", L"Maximize", L"Minimize", L"Restore"};

// Sprite numbers in icon enum order, not in numeric order: 242 stands fifth, and 232 appears twice
// because two icons share a sprite. Sorting or removing the duplicate would shift the icons after
// it.
const u32 DefaultIcons[EGDI_COUNT] = {225, 226, 227, 228, 242, 229, 230, 231, 232, 232, 233, 234,
                                      235, 236, 237, 238, 239, 240, 241, 243, 244, 245, 246};

// Blend partners for the gradients of title bars and brandel panes.
const video::SColor White(255, 255, 255, 255);
const video::SColor OpaqueBlack(255, 0, 0, 0);

} // namespace

// The type decides three things separately: the table, the gradients and, in the drawing methods,
// the shapes. An unknown type value therefore gets the brandel colours and sizes but flat fills
// and the classic shapes, since the other two tests compare for exact types.
CGUISkin::CGUISkin(EGUI_SKIN_TYPE type, video::IVideoDriver* driver)
    : SpriteBank(nullptr), Driver(driver), UseGradient(type == EGST_WINDOWS_METALLIC || type == EGST_BRANDEL_SKIN),
      Type(type)
{
    // Every type but the two classic ones takes the brandel tables, out-of-range values included.
    const SDefaultSet& set = static_cast<u32>(type) > EGST_WINDOWS_METALLIC ? BrandelSet : ClassicSet;

    for (u32 i = 0; i < EGDC_COUNT; ++i)
        Colors[i] = video::SColor(set.Colors[i][0], set.Colors[i][1], set.Colors[i][2], set.Colors[i][3]);
    for (u32 i = 0; i < EGDS_COUNT; ++i)
        Sizes[i] = set.Sizes[i];
    for (u32 i = 0; i < EGDI_COUNT; ++i)
        Icons[i] = DefaultIcons[i];
    for (u32 i = 0; i < EGDT_COUNT; ++i)
        Texts[i] = DefaultTexts[i];
    // Must be null before the first setFont, which drops whatever non-null pointer it finds in the
    // slot.
    for (u32 i = 0; i < EGDF_COUNT; ++i)
        Fonts[i] = nullptr;
}

// Gives back the references taken by setFont and setSpriteBank. The driver was never grabbed, so
// it is not dropped.
CGUISkin::~CGUISkin()
{
    for (u32 i = 0; i < EGDF_COUNT; ++i)
        if (Fonts[i])
            Fonts[i]->drop();

    if (SpriteBank)
        SpriteBank->drop();
}

// An unknown id gives colour value 0, which is fully transparent black.
video::SColor CGUISkin::getColor(EGUI_DEFAULT_COLOR color) const
{
    // A negative enum value becomes a huge unsigned one, so this single comparison covers both
    // ends of the range.
    const u32 i = static_cast<u32>(color);
    return i < EGDC_COUNT ? Colors[i] : video::SColor(0);
}

void CGUISkin::setColor(EGUI_DEFAULT_COLOR which, video::SColor newColor)
{
    const u32 i = static_cast<u32>(which);
    if (i < EGDC_COUNT)
        Colors[i] = newColor;
}

// An unknown size reads as 0, the same as a size really stored as 0.
s32 CGUISkin::getSize(EGUI_DEFAULT_SIZE size) const
{
    const u32 i = static_cast<u32>(size);
    return i < EGDS_COUNT ? Sizes[i] : 0;
}

// The value is stored unchecked, negative ones included, and goes straight into layout sums such
// as the title bar height.
void CGUISkin::setSize(EGUI_DEFAULT_SIZE which, s32 size)
{
    const u32 i = static_cast<u32>(which);
    if (i < EGDS_COUNT)
        Sizes[i] = size;
}

// The pointer leads into the skin's own string, so use it before the text is replaced by
// setDefaultText or deserializeAttributes.
const wchar_t* CGUISkin::getDefaultText(EGUI_DEFAULT_TEXT text) const
{
    const u32 i = static_cast<u32>(text);
    return i < EGDT_COUNT ? Texts[i].c_str() : Texts[EGDT_MESSAGE_BOX_OKAY].c_str();
}

void CGUISkin::setDefaultText(EGUI_DEFAULT_TEXT which, const wchar_t* newText)
{
    const u32 i = static_cast<u32>(which);
    if (i < EGDT_COUNT)
        Texts[i] = newText;
}

// A role without a font of its own, or an unknown role, gets the default font. That one can be
// null too, so callers must be ready for null. No reference is added for the caller.
IGUIFont* CGUISkin::getFont(EGUI_DEFAULT_FONT which) const
{
    const u32 i = static_cast<u32>(which);
    if (i < EGDF_COUNT && Fonts[i])
        return Fonts[i];
    return Fonts[EGDF_DEFAULT];
}

// Null clears the role, after which getFont falls back to the default font. An unknown role
// returns before the grab, so no reference is left behind.
void CGUISkin::setFont(IGUIFont* font, EGUI_DEFAULT_FONT which)
{
    const u32 i = static_cast<u32>(which);
    if (i >= EGDF_COUNT)
        return;

    // Grab first: setting the font a role already has must not free it.
    if (font)
        font->grab();
    if (Fonts[i])
        Fonts[i]->drop();
    Fonts[i] = font;
}

IGUISpriteBank* CGUISkin::getSpriteBank() const
{
    return SpriteBank;
}

// Takes the new reference before dropping the old one, so setting the same bank again cannot free
// it. Null removes the bank, and drawIcon then draws nothing.
void CGUISkin::setSpriteBank(IGUISpriteBank* bank)
{
    if (bank)
        bank->grab();
    if (SpriteBank)
        SpriteBank->drop();
    SpriteBank = bank;
}

// Gives the sprite number to look up in the bank. The 0 for an unknown icon can't be told apart
// from a stored 0.
u32 CGUISkin::getIcon(EGUI_DEFAULT_ICON icon) const
{
    const u32 i = static_cast<u32>(icon);
    return i < EGDI_COUNT ? Icons[i] : 0;
}

// The index is not compared with the bank, which may be set later or exchanged.
void CGUISkin::setIcon(EGUI_DEFAULT_ICON icon, u32 index)
{
    const u32 i = static_cast<u32>(icon);
    if (i < EGDI_COUNT)
        Icons[i] = index;
}

EGUI_SKIN_TYPE CGUISkin::getType() const
{
    return Type;
}

// Worked out from the current colours on each call, so it follows setColor. It shows only in skins
// with gradients, because fillFace otherwise ignores its bottom colour.
video::SColor CGUISkin::getButtonFaceBottom() const
{
    return getColor(EGDC_3D_FACE).getInterpolated(getColor(EGDC_3D_DARK_SHADOW), 0.4f);
}

// The four corner colours go in as upper left, upper right, lower left, lower right, so equal
// pairs make a vertical gradient. The driver is used without a test: callers must have checked it.
void CGUISkin::fillFace(const core::rect<s32>& r, video::SColor bottom, const core::rect<s32>* clip)
{
    const video::SColor face = getColor(EGDC_3D_FACE);
    if (UseGradient)
        Driver->draw2DRectangle(r, face, face, bottom, bottom, clip);
    else
        Driver->draw2DRectangle(face, r, clip);
}

// Draws one pixel of highlight at the left and top and two pixels of shadow at the right and
// bottom. Lower right corners are exclusive: for (0,0)-(100,50) the dark line is column 99 and the
// lighter shadow column 98. The dark strips come after the highlight and so win the corners they
// share. Needs a driver.
void CGUISkin::drawRaisedFrame(const core::rect<s32>& r, const core::rect<s32>* clip)
{
    const s32 x1 = r.UpperLeftCorner.X, y1 = r.UpperLeftCorner.Y;
    const s32 x2 = r.LowerRightCorner.X, y2 = r.LowerRightCorner.Y;

    Driver->draw2DRectangle(getColor(EGDC_3D_HIGHLIGHT), core::rect<s32>(x1, y1, x2, y1 + 1), clip);
    Driver->draw2DRectangle(getColor(EGDC_3D_HIGHLIGHT), core::rect<s32>(x1, y1, x1 + 1, y2), clip);
    Driver->draw2DRectangle(getColor(EGDC_3D_DARK_SHADOW), core::rect<s32>(x2 - 1, y1, x2, y2), clip);
    Driver->draw2DRectangle(getColor(EGDC_3D_SHADOW), core::rect<s32>(x2 - 2, y1 + 1, x2 - 1, y2 - 1), clip);
    Driver->draw2DRectangle(getColor(EGDC_3D_DARK_SHADOW), core::rect<s32>(x1, y2 - 1, x2, y2), clip);
    Driver->draw2DRectangle(getColor(EGDC_3D_SHADOW), core::rect<s32>(x1 + 1, y2 - 2, x2 - 1, y2 - 1), clip);
}

void CGUISkin::draw3DButtonPaneStandard(IGUIElement* element, const core::rect<s32>& r, const core::rect<s32>* clip)
{
    if (!Driver)
        return;

    const s32 x1 = r.UpperLeftCorner.X, y1 = r.UpperLeftCorner.Y;
    const s32 x2 = r.LowerRightCorner.X, y2 = r.LowerRightCorner.Y;

    // The sunken pane is grown by a pixel on each side, so this shape reaches outside r. Its
    // two-pixel edge then leaves the background from x1 + 1 to x2 - 1.
    if (Type == EGST_BRANDEL_SKIN) {
        draw3DSunkenPane(element, getColor(EGDC_WINDOW).getInterpolated(White, 0.9f), false, true,
                         core::rect<s32>(x1 - 1, y1 - 1, x2 + 1, y2 + 1), clip);
        return;
    }

    // Painted from back to front, each rectangle leaving a strip of the one before. For
    // (0,0)-(20,10) the dark shadow stays visible in column 19 and row 9, the shadow in column 18
    // and row 8, the highlight in column 0 and row 0, and the face fills columns 1 to 17. Another
    // order would bury the edges.
    Driver->draw2DRectangle(getColor(EGDC_3D_DARK_SHADOW), core::rect<s32>(x1, y1, x2, y2), clip);
    Driver->draw2DRectangle(getColor(EGDC_3D_HIGHLIGHT), core::rect<s32>(x1, y1, x2 - 1, y2 - 1), clip);
    Driver->draw2DRectangle(getColor(EGDC_3D_SHADOW), core::rect<s32>(x1 + 1, y1 + 1, x2 - 1, y2 - 1), clip);
    fillFace(core::rect<s32>(x1 + 1, y1 + 1, x2 - 2, y2 - 2), getButtonFaceBottom(), clip);
}

// The same shape for every skin type, brandel included, and always inside r.
void CGUISkin::draw3DButtonPanePressed(IGUIElement* element, const core::rect<s32>& r, const core::rect<s32>* clip)
{
    (void)element;
    if (!Driver)
        return;

    const s32 x1 = r.UpperLeftCorner.X, y1 = r.UpperLeftCorner.Y;
    const s32 x2 = r.LowerRightCorner.X, y2 = r.LowerRightCorner.Y;

    // Highlight and dark shadow change sides against the raised button. For (0,0)-(20,10) the dark
    // line is column 0, the shadow column 1 and the highlight column 19. The face covers columns 2
    // to 18 instead of 1 to 17, so it seems to move one pixel right and down.
    Driver->draw2DRectangle(getColor(EGDC_3D_HIGHLIGHT), core::rect<s32>(x1, y1, x2, y2), clip);
    Driver->draw2DRectangle(getColor(EGDC_3D_DARK_SHADOW), core::rect<s32>(x1, y1, x2 - 1, y2 - 1), clip);
    Driver->draw2DRectangle(getColor(EGDC_3D_SHADOW), core::rect<s32>(x1 + 1, y1 + 1, x2 - 1, y2 - 1), clip);
    fillFace(core::rect<s32>(x1 + 2, y1 + 2, x2 - 1, y2 - 1), getButtonFaceBottom(), clip);
}

void CGUISkin::draw3DSunkenPane(IGUIElement* element, video::SColor bgcolor, bool flat, bool fillBackGround,
                                const core::rect<s32>& r, const core::rect<s32>* clip)
{
    (void)element;
    if (!Driver)
        return;

    const s32 x1 = r.UpperLeftCorner.X, y1 = r.UpperLeftCorner.Y;
    const s32 x2 = r.LowerRightCorner.X, y2 = r.LowerRightCorner.Y;

    // The flat form has a one-pixel border, drawn after the fill because both cover the outer
    // pixels.
    if (flat) {
        if (fillBackGround)
            Driver->draw2DRectangle(bgcolor, r, clip);
        Driver->draw2DRectangle(getColor(EGDC_3D_SHADOW), core::rect<s32>(x1, y1, x2, y1 + 1), clip);
        Driver->draw2DRectangle(getColor(EGDC_3D_SHADOW), core::rect<s32>(x1, y1, x1 + 1, y2), clip);
        Driver->draw2DRectangle(getColor(EGDC_3D_HIGHLIGHT), core::rect<s32>(x2 - 1, y1, x2, y2), clip);
        Driver->draw2DRectangle(getColor(EGDC_3D_HIGHLIGHT), core::rect<s32>(x1, y2 - 1, x2, y2), clip);
        return;
    }

    if (fillBackGround)
        Driver->draw2DRectangle(getColor(EGDC_3D_HIGHLIGHT), r, clip);
    // Inside (0,0)-(20,10) these four layers leave shadow in column 0, dark shadow in column 1,
    // light in column 18 and the background in columns 2 to 17.
    Driver->draw2DRectangle(getColor(EGDC_3D_SHADOW), core::rect<s32>(x1, y1, x2 - 1, y2 - 1), clip);
    Driver->draw2DRectangle(getColor(EGDC_3D_LIGHT), core::rect<s32>(x1 + 1, y1 + 1, x2 - 1, y2 - 1), clip);
    Driver->draw2DRectangle(getColor(EGDC_3D_DARK_SHADOW), core::rect<s32>(x1 + 1, y1 + 1, x2 - 2, y2 - 2), clip);
    Driver->draw2DRectangle(bgcolor, core::rect<s32>(x1 + 2, y1 + 2, x2 - 2, y2 - 2), clip);
}

// Returns the title bar's rectangle even when drawTitleBar is false, so a caller can lay out its
// caption and buttons by it. Without a driver it returns r unchanged.
core::rect<s32> CGUISkin::draw3DWindowBackground(IGUIElement* element, bool drawTitleBar, video::SColor titleBarColor,
                                                 const core::rect<s32>& r, const core::rect<s32>* clip)
{
    (void)element;
    if (!Driver)
        return r;

    const s32 x1 = r.UpperLeftCorner.X, y1 = r.UpperLeftCorner.Y;
    const s32 x2 = r.LowerRightCorner.X, y2 = r.LowerRightCorner.Y;

    drawRaisedFrame(r, clip);

    // Inset by one pixel at the left and top and two at the right and bottom, to match the widths
    // of the raised frame.
    const core::rect<s32> client(x1 + 1, y1 + 1, x2 - 2, y2 - 2);
    if (!UseGradient) {
        Driver->draw2DRectangle(getColor(EGDC_3D_FACE), client, clip);
    } else if (Type == EGST_BRANDEL_SKIN) {
        const video::SColor c1 = getColor(EGDC_WINDOW).getInterpolated(White, 0.9f);
        const video::SColor c2 = getColor(EGDC_WINDOW).getInterpolated(White, 0.8f);
        Driver->draw2DRectangle(client, c1, c1, c2, c2, clip);
    } else {
        // Three corners share the face colour, so the shading gathers toward the lower right
        // corner.
        const video::SColor face = getColor(EGDC_3D_FACE);
        Driver->draw2DRectangle(client, face, face, face, getColor(EGDC_3D_SHADOW), clip);
    }

    // The bar is two pixels taller than the window button width: with a width of 15 and y1 = 0 it
    // runs from 2 to 19, which is 17 pixels.
    const core::rect<s32> titleBar(x1 + 2, y1 + 2, x2 - 2, y1 + 4 + getSize(EGDS_WINDOW_BUTTON_WIDTH));
    if (drawTitleBar) {
        if (Type == EGST_BRANDEL_SKIN) {
            const video::SColor c2 = titleBarColor.getInterpolated(White, 0.8f);
            Driver->draw2DRectangle(titleBar, titleBarColor, titleBarColor, c2, c2, clip);
        } else {
            // A left to right gradient, used by the flat classic skin as well; UseGradient governs
            // the window's body, not its title bar.
            const video::SColor c2 = titleBarColor.getInterpolated(OpaqueBlack, 0.2f);
            Driver->draw2DRectangle(titleBar, titleBarColor, c2, titleBarColor, c2, clip);
        }
    }
    return titleBar;
}

void CGUISkin::draw3DMenuPane(IGUIElement* element, const core::rect<s32>& r, const core::rect<s32>* clip)
{
    if (!Driver)
        return;

    const s32 x1 = r.UpperLeftCorner.X, y1 = r.UpperLeftCorner.Y;
    const s32 x2 = r.LowerRightCorner.X, y2 = r.LowerRightCorner.Y;

    // Starts three pixels higher than asked, and the brandel button pane adds one more, so a menu
    // at y1 = 10 is painted from 6 unless clip cuts it.
    if (Type == EGST_BRANDEL_SKIN) {
        draw3DButtonPaneStandard(element, core::rect<s32>(x1, y1 - 3, x2, y2), clip);
        return;
    }

    drawRaisedFrame(r, clip);

    fillFace(core::rect<s32>(x1 + 1, y1 + 1, x2 - 2, y2 - 2), getColor(EGDC_3D_SHADOW), clip);
}

void CGUISkin::draw3DToolBar(IGUIElement* element, const core::rect<s32>& r, const core::rect<s32>* clip)
{
    (void)element;
    if (!Driver)
        return;

    const s32 x1 = r.UpperLeftCorner.X, y1 = r.UpperLeftCorner.Y;
    const s32 x2 = r.LowerRightCorner.X, y2 = r.LowerRightCorner.Y;

    // The line along the bottom edge. The plain fill further down stops at y2 - 1 to keep it
    // visible.
    Driver->draw2DRectangle(getColor(EGDC_3D_SHADOW), core::rect<s32>(x1, y2 - 1, x2, y2), clip);

    if (UseGradient && Type == EGST_BRANDEL_SKIN) {
        // A horizontal gradient over the whole bar, nearly opaque.
        video::SColor c1 = getColor(EGDC_3D_FACE);
        video::SColor c2 = getColor(EGDC_3D_SHADOW);
        // The OR raises alpha to at least 240 and keeps its low four bits. The brandel defaults
        // 192 (0xC0) and 80 (0x50) both become 240.
        c1.setAlpha(c1.getAlpha() | 0xF0);
        c2.setAlpha(c2.getAlpha() | 0xF0);
        Driver->draw2DRectangle(r, c1, c2, c1, c2, clip);
    } else {
        fillFace(core::rect<s32>(x1, y1, x2, y2 - 1), getColor(EGDC_3D_SHADOW), clip);
    }
}

// Every alignment but upper left is drawn as a tab below its body. No line is drawn on the side
// facing the body, so tab and body run together. The active flag changes nothing here.
void CGUISkin::draw3DTabButton(IGUIElement* element, bool active, const core::rect<s32>& r, const core::rect<s32>* clip,
                               EGUI_ALIGNMENT alignment)
{
    (void)element;
    (void)active;
    if (!Driver)
        return;

    const s32 x1 = r.UpperLeftCorner.X, y1 = r.UpperLeftCorner.Y;
    const s32 x2 = r.LowerRightCorner.X, y2 = r.LowerRightCorner.Y;

    if (alignment == EGUIA_UPPERLEFT) {
        // The top line starts one pixel in and the left line one pixel down, which leaves the
        // corner pixel free. The two lines at the right begin one row lower each, so that corner
        // looks rounded too.
        Driver->draw2DRectangle(getColor(EGDC_3D_HIGHLIGHT), core::rect<s32>(x1 + 1, y1, x2 - 2, y1 + 1), clip);
        Driver->draw2DRectangle(getColor(EGDC_3D_HIGHLIGHT), core::rect<s32>(x1, y1 + 1, x1 + 1, y2), clip);
        Driver->draw2DRectangle(getColor(EGDC_3D_FACE), core::rect<s32>(x1 + 1, y1 + 1, x2 - 2, y2), clip);
        Driver->draw2DRectangle(getColor(EGDC_3D_SHADOW), core::rect<s32>(x2 - 2, y1 + 1, x2 - 1, y2), clip);
        Driver->draw2DRectangle(getColor(EGDC_3D_DARK_SHADOW), core::rect<s32>(x2 - 1, y1 + 2, x2, y2), clip);
    } else {
        // The mirror image: the free corners are at the bottom, and the face and right-hand lines
        // start one pixel above r to meet the body.
        Driver->draw2DRectangle(getColor(EGDC_3D_HIGHLIGHT), core::rect<s32>(x1 + 1, y2 - 1, x2 - 2, y2), clip);
        Driver->draw2DRectangle(getColor(EGDC_3D_HIGHLIGHT), core::rect<s32>(x1, y1, x1 + 1, y2 - 1), clip);
        Driver->draw2DRectangle(getColor(EGDC_3D_FACE), core::rect<s32>(x1 + 1, y1 - 1, x2 - 2, y2 - 1), clip);
        Driver->draw2DRectangle(getColor(EGDC_3D_SHADOW), core::rect<s32>(x2 - 2, y1 - 1, x2 - 1, y2 - 1), clip);
        Driver->draw2DRectangle(getColor(EGDC_3D_DARK_SHADOW), core::rect<s32>(x2 - 1, y1 - 1, x2, y2 - 2), clip);
    }
}

void CGUISkin::draw3DTabBody(IGUIElement* element, bool border, bool background, const core::rect<s32>& r,
                             const core::rect<s32>* clip, s32 tabHeight, EGUI_ALIGNMENT alignment)
{
    (void)element;
    if (!Driver)
        return;

    const s32 x1 = r.UpperLeftCorner.X, y1 = r.UpperLeftCorner.Y;
    const s32 x2 = r.LowerRightCorner.X, y2 = r.LowerRightCorner.Y;
    // Only -1 asks for the skin's button height; any other value, 0 included, is taken as given.
    const s32 h = tabHeight == -1 ? getSize(EGDS_BUTTON_HEIGHT) : tabHeight;
    const bool tabsAbove = alignment == EGUIA_UPPERLEFT;

    if (border) {
        // The body starts two pixels past the tab strip: with y1 = 0 and a height of 30, at row
        // 32. The side next to the tabs gets no line here.
        if (tabsAbove) {
            Driver->draw2DRectangle(getColor(EGDC_3D_HIGHLIGHT), core::rect<s32>(x1, y1 + 2 + h, x1 + 1, y2), clip);
            Driver->draw2DRectangle(getColor(EGDC_3D_SHADOW), core::rect<s32>(x2 - 1, y1 + 2 + h, x2, y2), clip);
            Driver->draw2DRectangle(getColor(EGDC_3D_SHADOW), core::rect<s32>(x1, y2 - 1, x2, y2), clip);
        } else {
            Driver->draw2DRectangle(getColor(EGDC_3D_HIGHLIGHT), core::rect<s32>(x1, y1, x1 + 1, y2 - 2 - h), clip);
            Driver->draw2DRectangle(getColor(EGDC_3D_SHADOW), core::rect<s32>(x2 - 1, y1, x2, y2 - 2 - h), clip);
            Driver->draw2DRectangle(getColor(EGDC_3D_HIGHLIGHT), core::rect<s32>(x1, y1, x2, y1 + 1), clip);
        }
    }

    if (background) {
        const core::rect<s32> area = tabsAbove ? core::rect<s32>(x1 + 1, y1 + 2 + h, x2 - 1, y2 - 1)
                                               : core::rect<s32>(x1 + 1, y1 - 1, x2 - 1, y2 - 2 - h);
        fillFace(area, getColor(EGDC_3D_SHADOW), clip);
    }
}

// Goes through the sprite bank and not the driver, so it needs a bank but makes no driver test.
// The icon is first mapped to its sprite number by Icons, which lets setIcon exchange the picture.
// The colour passed is a constant, not one from the skin's colours.
void CGUISkin::drawIcon(IGUIElement* element, EGUI_DEFAULT_ICON icon, const core::position2d<s32> position,
                        u32 starttime, u32 currenttime, bool loop, const core::rect<s32>* clip)
{
    (void)element;
    const u32 i = static_cast<u32>(icon);
    if (!SpriteBank || i >= EGDI_COUNT)
        return;

    SpriteBank->draw2DSprite(Icons[i], position, clip, OpaqueBlack, starttime, currenttime, loop, true);
}

void CGUISkin::draw2DRectangle(IGUIElement* element, const video::SColor& color, const core::rect<s32>& pos,
                               const core::rect<s32>* clip)
{
    (void)element;
    if (Driver)
        Driver->draw2DRectangle(color, pos, clip);
}

// Writes each value under a name from tables indexed by the same enums. The type, the fonts and
// the sprite bank are not written, so they have to be set up by other means.
void CGUISkin::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
    (void)options;
    if (!out)
        return;

    for (u32 i = 0; i < EGDC_COUNT; ++i)
        out->addColor(GUISkinColorNames[i], Colors[i]);
    for (u32 i = 0; i < EGDS_COUNT; ++i)
        out->addInt(GUISkinSizeNames[i], Sizes[i]);
    for (u32 i = 0; i < EGDT_COUNT; ++i)
        out->addString(GUISkinTextNames[i], Texts[i].c_str());
    for (u32 i = 0; i < EGDI_COUNT; ++i)
        out->addInt(GUISkinIconNames[i], static_cast<s32>(Icons[i]));
}

// Assigns every entry from what the getter returns, without keeping the old value for a name that
// is absent, so a partial set also changes the rest. Type and UseGradient stay as constructed:
// loading brandel colours into a classic skin keeps the classic shapes.
void CGUISkin::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
    (void)options;
    if (!in)
        return;

    for (u32 i = 0; i < EGDC_COUNT; ++i)
        Colors[i] = in->getAttributeAsColor(GUISkinColorNames[i]);
    for (u32 i = 0; i < EGDS_COUNT; ++i)
        Sizes[i] = in->getAttributeAsInt(GUISkinSizeNames[i]);
    for (u32 i = 0; i < EGDT_COUNT; ++i)
        Texts[i] = in->getAttributeAsStringW(GUISkinTextNames[i]);
    // The cast undoes the one made when writing, so indices above the signed range also survive
    // the round trip.
    for (u32 i = 0; i < EGDI_COUNT; ++i)
        Icons[i] = static_cast<u32>(in->getAttributeAsInt(GUISkinIconNames[i]));
}

} // namespace gui
} // namespace vdr
