/*
 * Checks the default values, value slots, attribute storage and drawing of CGUISkin. The fixture
 * creates skins on a driver that records its draw calls, so the drawing tests compare the recorded
 * rectangles and images with expected lists instead of looking at pixels. Tests that draw share
 * that log, and it must be cleared before a call whose output is judged alone. Skins, fonts and
 * attribute sets are reference counted: the fixture gives up its skins in TearDown, while a test
 * drops the other objects it creates itself.
 */
#include <gtest/gtest.h>

#include <functional>

#include "CGUIFont.h"
#include "CGUISkin.h"
#include "GuiDrawSupport.h"
#include "IAttributes.h"
#include "IGUIFontBitmap.h"
#include "IGUISpriteBank.h"

using namespace guidraw;

namespace
{

// Owns the skins a test makes. Tests use the returned pointers freely but must not drop them,
// since TearDown gives up the one reference that came from new.
class SkinTest : public GuiDrawTest
{
protected:
    void TearDown() override
    {
        // The skins are released before the base fixture is torn down, so whatever they do on
        // destruction happens while the base fixture's objects, such as the driver passed to them,
        // have not yet been taken down.
        for (CGUISkin* s : skins)
            s->drop();
        GuiDrawTest::TearDown();
    }

    // Takes the driver as a parameter so that a test can pass null and get a skin that cannot
    // draw. The skin is stored at once, so it is dropped even if a later assertion ends the test
    // early.
    CGUISkin* makeSkin(EGUI_SKIN_TYPE type, video::IVideoDriver* d)
    {
        skins.push_back(new (EMH_DEFAULT) CGUISkin(type, d));
        return skins.back();
    }
    CGUISkin* makeSkin(EGUI_SKIN_TYPE type) { return makeSkin(type, driver); }

    std::vector<CGUISkin*> skins;
};

// Classic and metallic share one set of defaults. Any other type, here EGST_UNKNOWN and even -1,
// gets the Brandel set, yet getType still answers with the value that was passed in and not with
// the type whose defaults were used.
TEST_F(SkinTest, DefaultsFollowTheType)
{
    struct Case
    {
        // A plain integer, because the table also holds -1, which is no enumerator. It is cast
        // where the skin is made.
        s32 type;
        s32 menuHeight, textX, textY;
        u32 darkShadow, window, toolTip;
    } cases[] = {
        {EGST_WINDOWS_CLASSIC, 30, 2, 0, 0x65323232, 0x65FFFFFF, 0xC8000000},
        {EGST_WINDOWS_METALLIC, 30, 2, 0, 0x65323232, 0x65FFFFFF, 0xC8000000},
        {EGST_BRANDEL_SKIN, 48, 3, 2, 0x60767982, 0xF0F0F0F0, 0xF00F2033},
        {EGST_UNKNOWN, 48, 3, 2, 0x60767982, 0xF0F0F0F0, 0xF00F2033},
        {-1, 48, 3, 2, 0x60767982, 0xF0F0F0F0, 0xF00F2033},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        CGUISkin* skin = makeSkin(static_cast<EGUI_SKIN_TYPE>(c.type));
        EXPECT_EQ(skin->getType(), static_cast<EGUI_SKIN_TYPE>(c.type));
        EXPECT_EQ(skin->getSize(EGDS_MENU_HEIGHT), c.menuHeight);
        EXPECT_EQ(skin->getSize(EGDS_TEXT_DISTANCE_X), c.textX);
        EXPECT_EQ(skin->getSize(EGDS_TEXT_DISTANCE_Y), c.textY);
        // The message box width, the texts and the icon numbers below do not depend on the type,
        // so they are written out here and not in the table.
        EXPECT_EQ(skin->getSize(EGDS_MESSAGE_BOX_WIDTH), 500);
        EXPECT_EQ(skin->getColor(EGDC_3D_DARK_SHADOW).color, c.darkShadow);
        EXPECT_EQ(skin->getColor(EGDC_WINDOW).color, c.window);
        EXPECT_EQ(skin->getColor(EGDC_TOOL_TIP).color, c.toolTip);
        EXPECT_STREQ(skin->getDefaultText(EGDT_MESSAGE_BOX_OKAY), L"OK");
        EXPECT_STREQ(skin->getDefaultText(EGDT_WINDOW_BUTTON_RESTORE), L"Restore");
        EXPECT_EQ(skin->getIcon(EGDI_WINDOW_MAXIMIZE), 225u);
        EXPECT_EQ(skin->getIcon(EGDI_WINDOW_RESIZE), 242u);
        EXPECT_EQ(skin->getIcon(EGDI_MENU_MORE), 232u);
        EXPECT_EQ(skin->getIcon(EGDI_DIRECTORY), 246u);
        // A new skin has icon numbers but neither a font nor a sprite bank; those have to be set
        // before it can show text or icons.
        EXPECT_EQ(skin->getFont(), nullptr);
        EXPECT_EQ(skin->getSpriteBank(), nullptr);
    }
}

// There are 21 colours, 10 sizes, 8 texts and 23 icons, so the indices 21, 10, 8 and 23 are each
// the first one past the end, where an off-by-one in a range check would show.
TEST_F(SkinTest, IndicesOutOfRangeAreIgnoredOrAnsweredWithDefaults)
{
    CGUISkin* skin = makeSkin(EGST_WINDOWS_CLASSIC);
    skin->setSize(static_cast<EGUI_DEFAULT_SIZE>(10), 7);
    skin->setIcon(static_cast<EGUI_DEFAULT_ICON>(23), 7);
    skin->setColor(static_cast<EGUI_DEFAULT_COLOR>(21), video::SColor(7));
    skin->setDefaultText(static_cast<EGUI_DEFAULT_TEXT>(8), L"nope");
    // A null text is accepted and stored as an empty string, so getDefaultText can still return a
    // usable pointer for that slot.
    skin->setDefaultText(EGDT_MESSAGE_BOX_NO, nullptr);
    EXPECT_EQ(skin->getSize(static_cast<EGUI_DEFAULT_SIZE>(10)), 0);
    EXPECT_EQ(skin->getIcon(static_cast<EGUI_DEFAULT_ICON>(23)), 0u);
    // Sizes and icons answer a bad index with 0, but a text getter has to return a string and
    // falls back to the first text, "OK". That also shows that the write of "nope" was not
    // redirected to the first slot.
    EXPECT_STREQ(skin->getDefaultText(static_cast<EGUI_DEFAULT_TEXT>(8)), L"OK");
    EXPECT_STREQ(skin->getDefaultText(EGDT_MESSAGE_BOX_NO), L"");
    EXPECT_STREQ(skin->getDefaultText(EGDT_MESSAGE_BOX_OKAY), L"OK");
}

// A role without a font of its own answers with the default font, and so does a role out of range.
// The reference counts show which calls really stored something.
TEST_F(SkinTest, EmptyFontRolesAnswerWithTheDefaultFont)
{
    CGUISkin* skin = makeSkin(EGST_WINDOWS_METALLIC);
    IGUIFont* builtIn = env->getBuiltInFont();
    ASSERT_NE(builtIn, nullptr);
    // Starts with a count of one, held by this test until the drop at the end.
    CGUIFont* other = new (EMH_DEFAULT) CGUIFont(env, "other");
    // The environment already holds the built-in font, so its count is compared with this starting
    // value and not with a fixed number.
    const s32 refs = builtIn->getReferenceCount();

    // Setting the same font twice must add one reference in total. A second grab without a
    // matching drop would leak the font, and a drop before the grab could destroy a font whose
    // last holder is the skin.
    skin->setFont(builtIn);
    skin->setFont(builtIn);
    EXPECT_EQ(builtIn->getReferenceCount(), refs + 1);
    skin->setFont(other, EGDF_BUTTON);
    // Role 7 is out of range and stores nothing, so the count is 2: one for the test and one for
    // the button role.
    skin->setFont(other, static_cast<EGUI_DEFAULT_FONT>(7));
    EXPECT_EQ(other->getReferenceCount(), 2);

    EXPECT_EQ(skin->getFont(EGDF_BUTTON), other);
    EXPECT_EQ(skin->getFont(EGDF_TOOLTIP), builtIn);
    EXPECT_EQ(skin->getFont(static_cast<EGUI_DEFAULT_FONT>(7)), builtIn);

    // Null empties the role and gives its reference back, which takes the count from 2 to 1. The
    // skin then no longer points to the font when the test drops it.
    skin->setFont(nullptr, EGDF_BUTTON);
    EXPECT_EQ(other->getReferenceCount(), 1);
    other->drop();
}

// Writes a changed Brandel skin to attributes and reads them into a classic one. The two types
// start from different defaults, so a value that was not carried over is likely to show up as a
// difference.
TEST_F(SkinTest, AttributesRoundTrip)
{
    CGUISkin* source = makeSkin(EGST_BRANDEL_SKIN);
    source->setColor(EGDC_ICON_HIGHLIGHT, video::SColor(1, 2, 3, 4));
    // A negative size, a text outside ASCII and a large icon number must all survive the trip
    // unchanged.
    source->setSize(EGDS_TEXT_DISTANCE_Y, -9);
    source->setDefaultText(EGDT_WINDOW_BUTTON_RESTORE, L"Zur\u00fcck");
    source->setIcon(EGDI_DIRECTORY, 1000);

    io::IAttributes* attributes = fs->createEmptyAttributes();
    source->serializeAttributes(attributes);
    // The groups are written one after another: colours at 0 to 20, sizes at 21 to 30, texts at 31
    // to 38 and icons at 39 to 61. The names checked below sit at the group borders, so a missing
    // or extra entry in an earlier group shifts them.
    ASSERT_EQ(attributes->getAttributeCount(), 21 + 10 + 8 + 23);
    EXPECT_STREQ(attributes->getAttributeName(0), "3DDarkShadow");
    EXPECT_STREQ(attributes->getAttributeName(21), "ScrollBarSize");
    EXPECT_STREQ(attributes->getAttributeName(31), "MessageBoxOkay");
    EXPECT_STREQ(attributes->getAttributeName(39), "windowMaximize");
    EXPECT_STREQ(attributes->getAttributeName(61), "directory");

    CGUISkin* target = makeSkin(EGST_WINDOWS_CLASSIC);
    target->deserializeAttributes(attributes);
    for (u32 i = 0; i < EGDC_COUNT; ++i)
        EXPECT_EQ(target->getColor(EGUI_DEFAULT_COLOR(i)), source->getColor(EGUI_DEFAULT_COLOR(i))) << i;
    for (u32 i = 0; i < EGDS_COUNT; ++i)
        EXPECT_EQ(target->getSize(EGUI_DEFAULT_SIZE(i)), source->getSize(EGUI_DEFAULT_SIZE(i))) << i;
    for (u32 i = 0; i < EGDT_COUNT; ++i)
        EXPECT_STREQ(target->getDefaultText(EGUI_DEFAULT_TEXT(i)), source->getDefaultText(EGUI_DEFAULT_TEXT(i)));
    for (u32 i = 0; i < EGDI_COUNT; ++i)
        EXPECT_EQ(target->getIcon(EGUI_DEFAULT_ICON(i)), source->getIcon(EGUI_DEFAULT_ICON(i))) << i;
    // The type is not part of the attributes.
    EXPECT_EQ(target->getType(), EGST_WINDOWS_CLASSIC);

    // Names missing from the set reset their values.
    attributes->clear();
    target->deserializeAttributes(attributes);
    // The target held 0xF0F0F0F0 here, taken over from the Brandel skin. Reading an incomplete set
    // therefore does not merge with the present values: sizes and icons become 0 and texts become
    // empty as well.
    EXPECT_EQ(target->getColor(EGDC_WINDOW).color, 0u);
    EXPECT_EQ(target->getSize(EGDS_BUTTON_HEIGHT), 0);
    EXPECT_STREQ(target->getDefaultText(EGDT_MESSAGE_BOX_OKAY), L"");
    EXPECT_EQ(target->getIcon(EGDI_FILE), 0u);
    attributes->drop();
}

// Compares the rectangles each shape sends to the driver, in order. The order is part of the
// result, because later rectangles cover earlier ones and the borders are what remains visible of
// the lower layers.
TEST_F(SkinTest, ShapesFillTheirRectanglesInOrder)
{
    CGUISkin* classic = makeSkin(EGST_WINDOWS_CLASSIC);
    CGUISkin* metallic = makeSkin(EGST_WINDOWS_METALLIC);
    CGUISkin* brandel = makeSkin(EGST_BRANDEL_SKIN);
    const core::rect<s32> r(0, 0, 10, 10);
    // Smaller than the shape on purpose. The expected rectangles keep their full size, because the
    // skin passes the clip on to the driver and does not cut the rectangles itself.
    const core::rect<s32> clip(0, 0, 5, 5);

    // The expected colours are read from the skins, so the table does not repeat their defaults.
    // The metallic cases use the colours of the classic skin, which works as long as both types
    // keep the same defaults.
    const auto col = [](CGUISkin* s, EGUI_DEFAULT_COLOR c) { return s->getColor(c); };
    const video::SColor white(255, 255, 255, 255), black(255, 0, 0, 0);
    // The background handed to the sunken panes. The deep pane paints it as its innermost layer
    // even though both of its flags are false.
    const video::SColor bg(0xFF102030);
    const video::SColor title(255, 100, 50, 200);

    // Classic colours.
    const video::SColor dk = col(classic, EGDC_3D_DARK_SHADOW), sh = col(classic, EGDC_3D_SHADOW),
                        fc = col(classic, EGDC_3D_FACE), hl = col(classic, EGDC_3D_HIGHLIGHT),
                        lt = col(classic, EGDC_3D_LIGHT);
    // The factor is the share kept by the colour the method is called on: 0.4 of the face and 0.6
    // of the dark shadow.
    const video::SColor faceDark = fc.getInterpolated(dk, 0.4f);
    // Brandel colours.
    const video::SColor bdk = col(brandel, EGDC_3D_DARK_SHADOW), bsh = col(brandel, EGDC_3D_SHADOW),
                        bhl = col(brandel, EGDC_3D_HIGHLIGHT), blt = col(brandel, EGDC_3D_LIGHT);
    const video::SColor bwin9 = col(brandel, EGDC_WINDOW).getInterpolated(white, 0.9f);
    // Checks the blend by hand before the table relies on it: each channel of the window colour is
    // 240, and 240 * 0.9 + 255 * 0.1 = 241.5, cut to 241.
    ASSERT_EQ(bwin9, video::SColor(241, 241, 241, 241));

    struct Case
    {
        const char* what;
        // Captures by reference, which is fine because the skins, rectangles and colours outlive
        // the table.
        std::function<void()> draw;
        // Read a list as layers from the bottom up. For the classic raised button, dark shadow
        // fills 0 to 10 and highlight then covers 0 to 9, which leaves row 9 and column 9 dark;
        // shadow and face narrow it further in the same way. A shape may also leave the rectangle
        // it was given: the Brandel button spans -1 to 11, and the Brandel menu pane starts at y =
        // -4.
        std::vector<RectDraw> expected;
    } cases[] = {
        {"classic raised button",
         [&] { classic->draw3DButtonPaneStandard(nullptr, r, &clip); },
         {fill(0, 0, 10, 10, dk, &clip), fill(0, 0, 9, 9, hl, &clip), fill(1, 1, 9, 9, sh, &clip),
          fill(1, 1, 8, 8, fc, &clip)}},
        {"metallic raised button",
         [&] { metallic->draw3DButtonPaneStandard(nullptr, r); },
         {fill(0, 0, 10, 10, dk), fill(0, 0, 9, 9, hl), fill(1, 1, 9, 9, sh),
          gradient(1, 1, 8, 8, fc, fc, faceDark, faceDark)}},
        {"brandel raised button",
         [&] { brandel->draw3DButtonPaneStandard(nullptr, r); },
         {fill(-1, -1, 11, 11, bhl), fill(-1, -1, 10, 10, bsh), fill(0, 0, 10, 10, blt), fill(0, 0, 9, 9, bdk),
          fill(1, 1, 9, 9, bwin9)}},
        {"classic pressed button",
         [&] { classic->draw3DButtonPanePressed(nullptr, r); },
         {fill(0, 0, 10, 10, hl), fill(0, 0, 9, 9, dk), fill(1, 1, 9, 9, sh), fill(2, 2, 9, 9, fc)}},
        {"metallic pressed button",
         [&] { metallic->draw3DButtonPanePressed(nullptr, r); },
         {fill(0, 0, 10, 10, hl), fill(0, 0, 9, 9, dk), fill(1, 1, 9, 9, sh),
          gradient(2, 2, 9, 9, fc, fc, faceDark, faceDark)}},
        {"flat sunken pane",
         [&] { classic->draw3DSunkenPane(nullptr, bg, true, true, r); },
         {fill(0, 0, 10, 10, bg), fill(0, 0, 10, 1, sh), fill(0, 0, 1, 10, sh), fill(9, 0, 10, 10, hl),
          fill(0, 9, 10, 10, hl)}},
        {"deep sunken pane without background fill",
         [&] { classic->draw3DSunkenPane(nullptr, bg, false, false, r); },
         {fill(0, 0, 9, 9, sh), fill(1, 1, 9, 9, lt), fill(1, 1, 8, 8, dk), fill(2, 2, 8, 8, bg)}},
        {"brandel menu pane",
         [&] { brandel->draw3DMenuPane(nullptr, r); },
         {fill(-1, -4, 11, 11, bhl), fill(-1, -4, 10, 10, bsh), fill(0, -3, 10, 10, blt), fill(0, -3, 9, 9, bdk),
          fill(1, -2, 9, 9, bwin9)}},
        {"metallic menu pane",
         [&] { metallic->draw3DMenuPane(nullptr, r); },
         {fill(0, 0, 10, 1, hl), fill(0, 0, 1, 10, hl), fill(9, 0, 10, 10, dk), fill(8, 1, 9, 9, sh),
          fill(0, 9, 10, 10, dk), fill(1, 8, 9, 9, sh), gradient(1, 1, 8, 8, fc, fc, sh, sh)}},
        {"classic tool bar",
         [&] { classic->draw3DToolBar(nullptr, r); },
         {fill(0, 9, 10, 10, sh), fill(0, 0, 10, 9, fc)}},
        {"metallic tool bar",
         [&] { metallic->draw3DToolBar(nullptr, r); },
         {fill(0, 9, 10, 10, sh), gradient(0, 0, 10, 9, fc, fc, sh, sh)}},
        {"brandel tool bar",
         [&] { brandel->draw3DToolBar(nullptr, r); },
         {fill(0, 9, 10, 10, bsh), gradient(0, 0, 10, 10, video::SColor(0xF0CBD2D9), video::SColor(0xF0E4E8F1),
                                            video::SColor(0xF0CBD2D9), video::SColor(0xF0E4E8F1))}},
        {"tab button above",
         [&] { classic->draw3DTabButton(nullptr, true, r); },
         {fill(1, 0, 8, 1, hl), fill(0, 1, 1, 10, hl), fill(1, 1, 8, 10, fc), fill(8, 1, 9, 10, sh),
          fill(9, 2, 10, 10, dk)}},
        {"tab button below",
         [&] { classic->draw3DTabButton(nullptr, false, r, nullptr, EGUIA_LOWERRIGHT); },
         {fill(1, 9, 8, 10, hl), fill(0, 0, 1, 9, hl), fill(1, -1, 8, 9, fc), fill(8, -1, 9, 9, sh),
          fill(9, -1, 10, 8, dk)}},
        {"tab body above with the button height",
         [&] { classic->draw3DTabBody(nullptr, true, true, core::rect<s32>(0, 0, 100, 80)); },
         {fill(0, 32, 1, 80, hl), fill(99, 32, 100, 80, sh), fill(0, 79, 100, 80, sh), fill(1, 32, 99, 79, fc)}},
        {"tab body below",
         [&] {
             // The tab height of 10 is given explicitly, and the body stays 2 pixels further away:
             // 80 - 10 - 2 = 68. With EGUIA_LOWERRIGHT this space is at the bottom; in the case
             // before it is at the top, where the body starts at 32.
             metallic->draw3DTabBody(nullptr, true, true, core::rect<s32>(0, 0, 100, 80), nullptr, 10,
                                     EGUIA_LOWERRIGHT);
         },
         {fill(0, 0, 1, 68, hl), fill(99, 0, 100, 68, sh), fill(0, 0, 100, 1, hl),
          gradient(1, -1, 99, 68, fc, fc, sh, sh)}},
        {"classic window with title bar",
         [&] { classic->draw3DWindowBackground(nullptr, true, title, core::rect<s32>(0, 0, 100, 80)); },
         {fill(0, 0, 100, 1, hl), fill(0, 0, 1, 80, hl), fill(99, 0, 100, 80, dk), fill(98, 1, 99, 79, sh),
          fill(0, 79, 100, 80, dk), fill(1, 78, 99, 79, sh), fill(1, 1, 98, 78, fc),
          gradient(2, 2, 98, 19, title, title.getInterpolated(black, 0.2f), title,
                   title.getInterpolated(black, 0.2f))}},
        {"metallic window without title bar",
         [&] { metallic->draw3DWindowBackground(nullptr, false, title, core::rect<s32>(0, 0, 100, 80)); },
         {fill(0, 0, 100, 1, hl), fill(0, 0, 1, 80, hl), fill(99, 0, 100, 80, dk), fill(98, 1, 99, 79, sh),
          fill(0, 79, 100, 80, dk), fill(1, 78, 99, 79, sh), gradient(1, 1, 98, 78, fc, fc, fc, sh)}},
        {"brandel window with title bar",
         [&] { brandel->draw3DWindowBackground(nullptr, true, title, core::rect<s32>(0, 0, 100, 80)); },
         {fill(0, 0, 100, 1, bhl), fill(0, 0, 1, 80, bhl), fill(99, 0, 100, 80, bdk), fill(98, 1, 99, 79, bsh),
          fill(0, 79, 100, 80, bdk), fill(1, 78, 99, 79, bsh),
          gradient(1, 1, 98, 78, bwin9, bwin9, col(brandel, EGDC_WINDOW).getInterpolated(white, 0.8f),
                   col(brandel, EGDC_WINDOW).getInterpolated(white, 0.8f)),
          gradient(2, 2, 98, 19, title, title, title.getInterpolated(white, 0.8f),
                   title.getInterpolated(white, 0.8f))}},
        {"plain rectangle", [&] { classic->draw2DRectangle(nullptr, bg, r, &clip); }, {fill(0, 0, 10, 10, bg, &clip)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this the rectangles of the previous cases would still be in the log.
        driver->Rects.clear();
        c.draw();
        // Compares the whole list, so a missing, extra or reordered rectangle fails the case.
        EXPECT_EQ(driver->Rects, c.expected);
    }
}

// The returned rectangle tells the caller where the title bar lies. It is the same whether the bar
// is painted or not, so the flag cannot be read from the result.
TEST_F(SkinTest, WindowBackgroundReturnsTheTitleBarDrawnOrNot)
{
    CGUISkin* classic = makeSkin(EGST_WINDOWS_CLASSIC);
    const core::rect<s32> r(0, 0, 100, 80);
    const video::SColor title(0xFF0000FF);
    EXPECT_EQ(classic->draw3DWindowBackground(nullptr, true, title, r), core::rect<s32>(2, 2, 98, 19));
    EXPECT_EQ(classic->draw3DWindowBackground(nullptr, false, title, r), core::rect<s32>(2, 2, 98, 19));

    // Without a driver nothing is drawn and the rectangle itself comes back.
    CGUISkin* blind = makeSkin(EGST_WINDOWS_CLASSIC, nullptr);
    // The two calls above drew on the shared driver, so the log has to be emptied before the skin
    // without a driver is tried.
    driver->Rects.clear();
    EXPECT_EQ(blind->draw3DWindowBackground(nullptr, true, title, r), r);
    // These calls must return before they use the null driver; reaching the last check at all is
    // part of the test.
    blind->draw3DButtonPaneStandard(nullptr, r);
    blind->draw3DTabBody(nullptr, true, true, r);
    blind->draw2DRectangle(nullptr, title, r);
    EXPECT_TRUE(driver->Rects.empty());
}

TEST_F(SkinTest, IconsAreCentredBlackSpritesOfTheBank)
{
    // The environment's default skin draws its icons from the built-in font.
    IGUISkin* skin = env->getSkin();
    ASSERT_NE(skin, nullptr);
    // The sprite bank belongs to the bitmap font interface, so the cast relies on the built-in
    // font being a bitmap font.
    IGUIFontBitmap* font = static_cast<IGUIFontBitmap*>(env->getBuiltInFont());
    ASSERT_EQ(skin->getSpriteBank(), font->getSpriteBank());
    // 242 is the default icon number of EGDI_WINDOW_RESIZE. Using it as a rectangle index as well
    // relies on the font's sprite 242 showing rectangle 242.
    const core::rect<s32> box = font->getSpriteBank()->getPositions()[242];

    const core::rect<s32> clip(0, 0, 50, 50);
    skin->drawIcon(nullptr, EGDI_WINDOW_RESIZE, core::position2d<s32>(20, 30), 0, 0, false, &clip);
    // Icon 23 is one past the last. It adds no image, although getIcon would answer 0 for it,
    // which is itself a sprite number.
    skin->drawIcon(nullptr, static_cast<EGUI_DEFAULT_ICON>(23), core::position2d<s32>(20, 30));
    ASSERT_EQ(driver->Images.size(), 1u);
    EXPECT_EQ(driver->Images[0].source, box);
    // The position passed in is the centre of the icon. The halves are integer divisions, so a box
    // 7 wide would start at 20 - 3 = 17.
    EXPECT_EQ(driver->Images[0].pos, core::position2d<s32>(20 - box.getWidth() / 2, 30 - box.getHeight() / 2));
    EXPECT_EQ(driver->Images[0].color, video::SColor(255, 0, 0, 0));
    // Compares addresses: the caller's clip pointer itself reaches the driver.
    EXPECT_EQ(driver->Images[0].clip, &clip);

    // A skin that was never given a sprite bank skips the icon, so the count stays at the one
    // image from before.
    CGUISkin* bare = makeSkin(EGST_WINDOWS_CLASSIC);
    bare->drawIcon(nullptr, EGDI_FILE, core::position2d<s32>(0, 0));
    EXPECT_EQ(driver->Images.size(), 1u);
}

} // namespace
