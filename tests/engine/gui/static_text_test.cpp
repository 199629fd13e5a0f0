// The static text: word wrapping by the line-breaking rules, drawing with
// alignment, border and colours, attributes, and the tool-tip the
// environment makes from one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CAttributes.h"
#include "CGUIStaticText.h"
#include "CNullDriver.h"
#include "GuiTestSupport.h"
#include "IGUISkin.h"
#include "os.h"

using namespace guitest;

namespace
{

using R = core::rect<s32>;

//! Notes the rectangles the skin and the text fill.
struct FillDriver : public video::CNullDriver
{
    FillDriver() : CNullDriver(nullptr, core::dimension2d<s32>(480, 320)) {}
    using CNullDriver::draw2DRectangle;
    void draw2DRectangle(video::SColor color, const R& pos, const R* clip) override
    {
        Fills.push_back({color, pos, clip});
    }
    struct Fill
    {
        video::SColor color;
        R rect;
        const R* clip;
    };
    std::vector<Fill> Fills;
};

struct StaticTextTest : public ::testing::Test
{
    void SetUp() override
    {
        driver = new (EMH_DEFAULT) FillDriver();
        env = new (EMH_DEFAULT) CGUIEnvironment(nullptr, driver, nullptr);
        font = new (EMH_DEFAULT) CharFont();
        env->getSkin()->setFont(font);
    }
    void TearDown() override
    {
        env->drop();
        font->drop();
        driver->drop();
    }
    CGUIStaticText* text(const wchar_t* t, const R& r, bool wrap = true)
    {
        return static_cast<CGUIStaticText*>(env->addStaticText(t, r, false, wrap));
    }
    static std::vector<std::wstring> lines(const CGUIStaticText* t)
    {
        std::vector<std::wstring> out;
        for (u32 i = 0; i < t->getBrokenLines().size(); ++i)
            out.push_back(t->getBrokenLines()[i].c_str());
        return out;
    }

    FillDriver* driver = nullptr;
    CGUIEnvironment* env = nullptr;
    CharFont* font = nullptr;
};

TEST_F(StaticTextTest, WordWrapBreaksAtWhitespaceAndHardBreaksNeverInsideAWord)
{
    // Characters are 10 pixels wide; the wrapping width is the element's minus 6.
    struct Case
    {
        const wchar_t* text;
        s32 width;
        std::vector<std::wstring> lines;
        const wchar_t* textAfter;
    } cases[] = {
        {L"aa b", 36, {L"aa", L"b"}, L"aa b"},              // the last character is measured with its word
        {L"abcdefgh", 36, {L"", L"abcdefgh"}, L"abcdefgh"}, // a long first word follows an empty line
        {L"a\r\nb", 200, {L"a ", L"b"}, L"a\rb"},           // CR LF: one break, the LF leaves the text
        {L"ab\n", 200, {L"ab ", L""}, L"ab\n"},             // a final break gives an empty last line
        {L"", 200, {L""}, L""},                             // the empty text is one empty line
        {L"a  b", 200, {L"a  b"}, L"a  b"},                 // spaces inside a line stay as typed
        {L"a\tb c", 36, {L"a\tb", L"c"}, L"a\tb c"},        // tabs belong to words
        {L"a b", 4, {L"", L"a", L"b"}, L"a b"},             // a negative width: a word a line
        {L"one two three", 86, {L"one two", L"three"}, L"one two three"}, // the soft break's space is dropped
    };
    for (const Case& c : cases) {
        CGUIStaticText* t = text(c.text, R(0, 0, c.width, 50));
        EXPECT_EQ(lines(t), c.lines) << c.width;
        EXPECT_STREQ(t->getText(), c.textAfter);
        EXPECT_EQ(t->getTextHeight(), 10 * static_cast<s32>(c.lines.size()));
    }
    // Without wrap one line; switching wrap off leaves the old lines.
    CGUIStaticText* t = text(L"aa b", R(0, 0, 36, 50), false);
    EXPECT_TRUE(t->getBrokenLines().empty());
    EXPECT_EQ(t->getTextHeight(), 10);
    EXPECT_EQ(t->getTextWidth(), 40);
    t->setWordWrap(true);
    EXPECT_EQ(t->getTextWidth(), 20);
    t->setWordWrap(false);
    EXPECT_EQ(t->getBrokenLines().size(), 2u);
    // A wider element breaks again when its position is recomputed.
    t->setWordWrap(true);
    t->setRelativePosition(R(0, 0, 200, 50));
    EXPECT_EQ(lines(t), std::vector<std::wstring>{L"aa b"});
}

TEST_F(StaticTextTest, DrawingAlignsTheLinesInTheFrameWithTheChosenColour)
{
    IGUISkin* skin = env->getSkin();
    CGUIStaticText* t = text(L"aa bbb", R(10, 10, 56, 60));
    ASSERT_EQ(lines(t), (std::vector<std::wstring>{L"aa", L"bbb"}));
    t->setTextAlignment(EGUIA_LOWERRIGHT, EGUIA_CENTER);
    t->draw();
    ASSERT_EQ(font->Draws.size(), 2u);
    // Two lines of 10 centred in 10..60: from 25; each right-aligned.
    EXPECT_EQ(font->Draws[0].position, R(36, 25, 56, 60));
    EXPECT_EQ(font->Draws[1].position, R(26, 35, 56, 70));
    EXPECT_EQ(font->Draws[0].color, skin->getColor(EGDC_BUTTON_TEXT));
    EXPECT_EQ(font->Draws[0].clip, &t->getAbsoluteClippingRect());
    EXPECT_TRUE(driver->Fills.empty()) << "no background";

    // One line, bottom and centred, disabled, over its background and border.
    font->Draws.clear();
    CGUIStaticText* u =
        static_cast<CGUIStaticText*>(env->addStaticText(L"x", R(0, 100, 100, 140), true, false, nullptr, -1, true));
    u->setTextAlignment(EGUIA_CENTER, EGUIA_LOWERRIGHT);
    u->setEnabled(false);
    u->draw();
    ASSERT_EQ(font->Draws.size(), 1u);
    const s32 indent = skin->getSize(EGDS_TEXT_DISTANCE_X);
    EXPECT_EQ(font->Draws[0].position, R(indent, 130, 100, 140));
    EXPECT_TRUE(font->Draws[0].hcenter);
    EXPECT_FALSE(font->Draws[0].vcenter);
    EXPECT_EQ(font->Draws[0].color, skin->getColor(EGDC_GRAY_TEXT));
    ASSERT_FALSE(driver->Fills.empty());
    EXPECT_EQ(driver->Fills[0].color, skin->getColor(EGDC_3D_FACE));
    EXPECT_EQ(driver->Fills[0].rect, R(0, 100, 100, 140));

    // The override colour wins; switching it off keeps it stored.
    font->Draws.clear();
    u->setOverrideColor(video::SColor(0xFF102030));
    u->draw();
    EXPECT_EQ(font->Draws[0].color, video::SColor(0xFF102030));
    u->enableOverrideColor(false);
    EXPECT_EQ(u->getOverrideColor(), video::SColor(0xFF102030));

    // An empty or invisible text draws no text.
    font->Draws.clear();
    text(L"", R(0, 0, 50, 50))->draw();
    u->setVisible(false);
    u->draw();
    EXPECT_TRUE(font->Draws.empty());
}

TEST_F(StaticTextTest, AttributesRoundTripAndMissingOnesReadAsDefaults)
{
    CGUIStaticText* a = text(L"a", R(0, 0, 50, 20));
    a->setDrawBorder(true);
    a->setOverrideColor(video::SColor(0xFF00FF00));
    a->setTextAlignment(EGUIA_CENTER, EGUIA_LOWERRIGHT);
    io::CAttributes written;
    a->serializeAttributes(&written);
    const char* names[] = {"Border",        "OverrideColorEnabled", "WordWrap",  "Background",
                           "OverrideColor", "HTextAlign",           "VTextAlign"};
    ASSERT_EQ(written.getAttributeCount(), 16 + 7);
    for (s32 i = 0; i < 7; ++i)
        EXPECT_STREQ(written.getAttributeName(16 + i), names[i]);
    EXPECT_STREQ(written.getAttributeAsEnumeration("HTextAlign"), "center");

    CGUIStaticText* b = text(L"b", R(0, 0, 10, 10), false);
    b->deserializeAttributes(&written);
    io::CAttributes reread;
    b->serializeAttributes(&reread);
    for (s32 i = 0; i < written.getAttributeCount(); ++i)
        EXPECT_EQ(reread.getAttributeAsString(i), written.getAttributeAsString(i)) << written.getAttributeName(i);

    io::CAttributes empty;
    b->deserializeAttributes(&empty);
    io::CAttributes none;
    b->serializeAttributes(&none);
    EXPECT_EQ(b->getOverrideColor(), video::SColor(0));
    EXPECT_FALSE(b->isOverrideColorEnabled());
    EXPECT_FALSE(b->isWordWrapEnabled());
}

TEST_F(StaticTextTest, TheToolTipIsAStaticTextFittedToItsWrappedText)
{
    IGUIElement* root = env->getRootGUIElement();
    IGUIElement* e = addElement("e", env, root, R(0, 0, 480, 320));
    e->setToolTipText(L"tip");
    os::Timer::setTime(20000);
    env->postEventFromUser(mouse(EMIE_MOUSE_MOVED, 100, 100));
    env->OnPostRender(21000);
    IGUIElement* tip = *root->getChildren().getLast();
    ASSERT_EQ(tip->getType(), EGUIET_STATIC_TEXT);
    CGUIStaticText* t = static_cast<CGUIStaticText*>(tip);
    EXPECT_STREQ(t->getText(), L"tip");
    EXPECT_TRUE(t->isSubElement());
    EXPECT_TRUE(t->isWordWrapEnabled());
    EXPECT_EQ(t->getOverrideColor(), env->getSkin()->getColor(EGDC_TOOL_TIP));
    EXPECT_EQ(t->getOverrideFont(), env->getSkin()->getFont(EGDF_TOOLTIP));
    // One line of 10 pixels tall.
    const R& r = t->getRelativePosition();
    EXPECT_EQ(r.LowerRightCorner.Y - r.UpperLeftCorner.Y, t->getTextHeight());
}

} // namespace
