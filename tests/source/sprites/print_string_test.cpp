// Texts drawn by the string table with the GUI skin's default font: line
// breaking, the dropped backslash pairs, and a device without a GUI font.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Application.h"
#include "IGUIEnvironment.h"
#include "IGUIFont.h"
#include "IGUISkin.h"
#include "OwnProcess.h"
#include "lib/qbxdata_writer/SheetWriter.h"
#include "data/StringManager.h"
#include "TestAppFolder.h"
#include "VideruroDevice.h"
#include "vdrDevice.h"

using namespace vdr;

namespace
{

// Checks how StringManager turns a string into font draws by putting a recording font into the GUI
// skin and comparing the recorded texts, boxes, colours and flags. withFont creates a device
// inside inOwnProcess, installs the font, publishes the device as the application's m_device, runs
// the test body and then undoes this. The bodies share the font's draws list, which grows until a
// body clears it. printString needs the application's device to reach the font, as the last test
// shows by taking that pointer away.
struct Draw
{
    std::wstring text;
    core::rect<s32> box;
    u32 color;
    bool hcenter, vcenter, clipped;
};

//! Ten pixels a character, twelve high; remembers what it draws.
class RecordingFont : public gui::IGUIFont
{
public:
    std::vector<Draw> draws;

    void draw(const wchar_t* text, const core::rect<s32>& position, video::SColor color, bool hcenter, bool vcenter,
              const core::rect<s32>* clip) override
    {
        // The text is copied, so the record stays valid when the caller's buffer is reused. Of the
        // clip rectangle only its presence is kept.
        draws.push_back({text, position, color.color, hcenter, vcenter, clip != nullptr});
    }
    void draw(const c8*, const core::rect<s32>&, video::SColor, bool, bool, const core::rect<s32>*) override
    {
        // Strings must reach the font as wide text; a narrow draw fails the test without stopping
        // it.
        ADD_FAILURE() << "narrow draw";
    }
    void drawInTexture(const wchar_t*, video::ITexture*, const core::rect<s32>&, video::SColor) override {}
    void drawInTexture(const c8*, video::ITexture*, const core::rect<s32>&, video::SColor) override {}
    core::dimension2d<s32> getDimension(const wchar_t* text) const override
    {
        // With ten pixels a character and no kerning, widths are easy to work out: "aaa bbb" is 70
        // wide and fits in 75, "aaa bbb ccc" is 110 and does not.
        return core::dimension2d<s32>(static_cast<s32>(std::wstring(text).size()) * 10, 12);
    }
    core::dimension2d<s32> getDimension(const c8* text) const override
    {
        return core::dimension2d<s32>(static_cast<s32>(std::string(text).size()) * 10, 12);
    }
    s32 getCharacterFromPos(const wchar_t*, s32) const override { return -1; }
    void setKerningWidth(s32) override {}
    void setKerningHeight(s32) override {}
    void setBorder(s32, video::SColor) override {}
    s32 getKerningWidth(const wchar_t*, const wchar_t*) const override { return 0; }
    s32 getKerningHeight() const override { return 0; }
    void setTracking(s32) override {}
};

//! Runs the body with a device whose skin draws with a recording font.
void withFont(const std::function<void(RecordingFont&)>& body)
{
    inOwnProcess([&] {
        VideruroDevice* device =
            createDevice(video::EDT_OGLES, core::dimension2d<s32>(320, 480), 16, false, false, false, nullptr);
        // ASSERT_NE returns from this lambda, so without a device the body is skipped.
        ASSERT_NE(device, nullptr);
        gui::IGUISkin* skin = device->getGUIEnvironment()->getSkin();
        ASSERT_NE(skin, nullptr);
        EXPECT_NE(skin->getFont(gui::EGDF_DEFAULT), nullptr) << "the built-in font is the skin's default";
        // The reference from new is held here until the drop after the body.
        auto* font = new RecordingFont;
        skin->setFont(font, gui::EGDF_DEFAULT);
        // Must be set before the body runs, and is cleared before the device is dropped so that it
        // never outlives it.
        Application::GetInstance()->m_device = device;
        body(*font);
        Application::GetInstance()->m_device = nullptr;
        font->drop();
        device->drop();
    });
}

std::vector<std::wstring> texts(const RecordingFont& font)
{
    std::vector<std::wstring> out;
    for (const Draw& d : font.draws)
        out.push_back(d.text);
    return out;
}

} // namespace

TEST(PrintString, WrapsAtSpacesIntoLinesTwentyFivePixelsApart)
{
    struct Case
    {
        const char* text;
        s32 width;
        // With wrap off, the text stays one draw even where it is wider than the box.
        bool wrap;
        // Expected draws from top to bottom. A break swallows one space: "ab  cd" in 30 pixels
        // gives "ab " and "cd", the other space staying on the first line. A word wider than the
        // box is not split.
        std::vector<std::wstring> lines;
    } cases[] = {
        {"aaa bbb ccc", 75, true, {L"aaa bbb", L"ccc"}},
        {"aaa bbb ccc", 75, false, {L"aaa bbb ccc"}},
        {"aaa bbb ccc", 110, true, {L"aaa bbb ccc"}}, // fits exactly: one draw
        {"a verylongword b", 50, true, {L"a", L"verylongword", L"b"}},
        {"a\\nb c\\\\d", 30, true, {L"ab", L"cd"}}, // both backslash pairs dropped
        {"ab  cd", 30, true, {L"ab ", L"cd"}},
    };
    withFont([&](RecordingFont& font) {
        for (const Case& c : cases) {
            font.draws.clear();
            const core::rect<s32> box(10, 20, 10 + c.width, 60);
            StringManager::printString(c.text, box, video::SColor(128, 1, 2, 3), true, false, c.wrap);
            EXPECT_EQ(texts(font), c.lines) << c.text;
            for (size_t i = 0; i < font.draws.size(); ++i) {
                const Draw& d = font.draws[i];
                // Each later line moves both top and bottom by LINE_HEIGHT, so every line gets the
                // whole box, still 40 high, and not one trimmed to its text.
                const s32 dy = static_cast<s32>(i) * StringManager::LINE_HEIGHT;
                EXPECT_EQ(d.box, core::rect<s32>(10, 20 + dy, 10 + c.width, 60 + dy)) << c.text << " line " << i;
                EXPECT_EQ(d.color, video::SColor(128, 1, 2, 3).color);
                EXPECT_TRUE(d.hcenter);
                EXPECT_FALSE(d.vcenter);
                EXPECT_FALSE(d.clipped);
            }
        }
        font.draws.clear();
        StringManager::printString(nullptr, core::rect<s32>(0, 0, 10, 10), video::SColor(255, 0, 0, 0), false, false,
                                   true);
        EXPECT_TRUE(font.draws.empty());
    });
}

TEST(PrintString, DrawsTheTextOfAnId)
{
    TestAppFolder folder;
    std::string error;
    folder.write("misc.english", qbxdata::stringSheetBytes({"misc", "english", {"first", "second"}}, error));
    ASSERT_TRUE(error.empty()) << error;
    // Switching to a language needs its sheet 0, so a menu sheet is written although the text
    // comes from misc.
    folder.write("menu.english", qbxdata::stringSheetBytes({"menu", "english", {"m"}}, error));
    withFont([&](RecordingFont& font) {
        StringManager strings;
        strings.loadPack(0);
        ASSERT_TRUE(strings.switchPack(0));
        // 0x2001 is sheet 2, index 1: the low twelve bits are the index and the bits above them
        // the sheet.
        strings.printString(0x2001, core::rect<s32>(0, 0, 100, 20), video::SColor(255, 9, 9, 9), false, true, false);
        ASSERT_EQ(texts(font), std::vector<std::wstring>{L"second"});
        EXPECT_TRUE(font.draws[0].vcenter);
    });
}

TEST(PrintString, WithoutDeviceDrawsNothing)
{
    withFont([&](RecordingFont& font) {
        // The skin's font is there; only the application's device is gone.
        VideruroDevice* device = Application::GetInstance()->m_device;
        Application::GetInstance()->m_device = nullptr;
        StringManager::printString("text", core::rect<s32>(0, 0, 10, 10), video::SColor(255, 0, 0, 0), false, false,
                                   true);
        EXPECT_TRUE(font.draws.empty());
        Application::GetInstance()->m_device = device;
        // The same call with the device back must draw, which shows that the missing device and
        // not the arguments kept the record empty. The word is 40 wide in a box of 10 and is still
        // drawn whole.
        StringManager::printString("text", core::rect<s32>(0, 0, 10, 10), video::SColor(255, 0, 0, 0), false, false,
                                   true);
        EXPECT_EQ(texts(font), std::vector<std::wstring>{L"text"});
    });
}
