// String sheets written by the data tool and read by the string table.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cwchar>

#include "lib/qbxdata_writer/SheetWriter.h"
#include "data/StringManager.h"
#include "TestAppFolder.h"

namespace
{
// Writes string sheets with the data tool's writer and reads them back through StringManager, so
// both sides of the format are tested against each other. The fixture lays out three English
// sheets and one French one before each test, and the tests then remove, add or shorten files to
// see when the manager reads them. A language is loaded before it is switched to, and getString
// then reads its other sheets on demand. The later tests use no files and cover the UTF-8 check,
// the sheet parser and the text helpers.
struct Sheets : testing::Test
{
    TestAppFolder folder;

    void write(const char* sheet, const char* language, const std::vector<std::string>& texts)
    {
        std::string error;
        const auto bytes = qbxdata::stringSheetBytes({sheet, language, texts}, error);
        ASSERT_TRUE(error.empty()) << error;
        folder.write(std::string(sheet) + "." + language, bytes);
    }
    void SetUp() override
    {
        // 4096 texts fill the twelve index bits, so the highest index, 4095, can be asked for.
        std::vector<std::string> menu(4096);
        for (size_t i = 0; i < menu.size(); ++i)
            menu[i] = "menu " + std::to_string(i);
        write("menu", "english", menu);
        write("role", "english", {"Quarterback", "Kicker"});
        write("misc", "english", {"first misc", "second misc"});
        // French gets no role sheet, which lets a test add that file late.
        write("menu", "french", {"Jouer"});
    }
};

TEST_F(Sheets, IdsAddressSheetAndIndex)
{
    StringManager sm;
    EXPECT_STREQ(sm.getString(0), "") << "no language current yet";
    EXPECT_EQ(sm.loadPack(0), 0);
    ASSERT_TRUE(sm.switchPack(0));
    // An id is sheet * 0x1000 + index, so 4095 is the last menu text and 0x1000 the first role
    // text. An index past the end (0x1002), a sheet that is not there (0x3000) and a negative id
    // all give an empty string.
    const struct
    {
        int32_t id;
        const char* text;
    } cases[] = {{0, "menu 0"},
                 {4095, "menu 4095"},
                 {0x1000, "Quarterback"},
                 {0x1001, "Kicker"},
                 {0x2000, "first misc"},
                 {0x2001, "second misc"},
                 {0x1002, ""},
                 {0x3000, ""},
                 {0xF000, ""},
                 {-1, ""}};
    for (const auto& c : cases)
        EXPECT_STREQ(sm.getString(c.id), c.text) << c.id;
}

TEST_F(Sheets, EachSheetIsReadOnce)
{
    StringManager sm;
    // Brings in sheet 0 only; misc, sheet 2, waits for the first getString that needs it.
    sm.loadPack(0);
    sm.switchPack(0);
    EXPECT_FALSE(sm.isPackSheetLoaded(0, 2));
    EXPECT_STREQ(sm.getString(0x2001), "second misc");
    EXPECT_TRUE(sm.isPackSheetLoaded(0, 2));
    // Once read, the sheet no longer needs its file.
    std::remove(folder.path("misc.english").c_str());
    std::remove(folder.path("menu.english").c_str());
    EXPECT_STREQ(sm.getString(0x2000), "first misc");
    EXPECT_STREQ(sm.getString(3), "menu 3");
    // After this the sheet would have to be read again, and its file is gone, so the text is
    // empty.
    sm.unloadPackSheet(0, 2);
    EXPECT_STREQ(sm.getString(0x2000), "");
}

TEST_F(Sheets, MissingSheetIsTriedAgainUntilItExists)
{
    StringManager sm;
    sm.loadPack(1);
    ASSERT_TRUE(sm.switchPack(1));
    EXPECT_STREQ(sm.getString(0), "Jouer");
    EXPECT_STREQ(sm.getString(0x1000), "");
    // A failed read is not remembered as loaded, so the next getString tries the file again.
    EXPECT_FALSE(sm.isPackSheetLoaded(1, 1));
    write("role", "french", {"Quart-arri\xC3\xA8re"});
    EXPECT_STREQ(sm.getString(0x1000), "Quart-arri\xC3\xA8re");
}

TEST_F(Sheets, LanguagesLoadAndSwitch)
{
    StringManager sm;
    EXPECT_FALSE(sm.switchPack(1)) << "sheet 0 not loaded";
    EXPECT_FALSE(sm.switchPack(2));
    EXPECT_FALSE(sm.switchPack(-1));
    // The refused switches leave no language current.
    EXPECT_EQ(sm.getCurrentLanguage(), -1);
    sm.loadPack(0);
    sm.loadPack(1);
    // Language 7 is not counted: the number of loaded packs stays at 2.
    sm.loadPack(7);
    EXPECT_EQ(sm.getNumberOfLoadedPack(), 2);
    EXPECT_TRUE(sm.switchPack(1));
    EXPECT_STREQ(sm.getString(0), "Jouer");
    // Unloading the current language does not deselect it, so the next getString reads its sheet 0
    // again.
    sm.unloadPack(1);
    EXPECT_FALSE(sm.isPackLoaded(1));
    EXPECT_EQ(sm.getNumberOfLoadedPack(), 1);
    EXPECT_STREQ(sm.getString(0), "Jouer") << "reloaded on demand";
}

TEST_F(Sheets, SheetCutShortIsRefused)
{
    std::string error;
    auto bytes = qbxdata::stringSheetBytes({"misc", "english", {"alpha", "beta"}}, error);
    // The last cut takes a single byte, yet the first text is refused with the rest: a short sheet
    // is not read as far as it goes.
    for (size_t cut : {size_t(1), size_t(3), bytes.size() - 1}) {
        folder.write("misc.english", std::vector<uint8_t>(bytes.begin(), bytes.begin() + cut));
        // A new manager for each cut, so that no sheet from an earlier round can answer.
        StringManager sm;
        sm.loadPack(0);
        sm.switchPack(0);
        EXPECT_FALSE(sm.loadPackSheet(0, 2)) << cut;
        EXPECT_STREQ(sm.getString(0x2000), "") << cut;
        EXPECT_FALSE(sm.isPackSheetLoaded(0, 2)) << cut;
    }
}

TEST(SheetWriter, RefusesTextsThatAreNotUtf8)
{
    std::string error;
    // The text is 5 bytes, two letters of two bytes and a "t"; the sizes count bytes, not
    // characters.
    EXPECT_TRUE(qbxdata::stringSheetBytes({"menu", "french", {"\xC3\xA9t\xC3\xA9"}}, error).size() == 2 + 2 + 5);
    // In turn: a lead byte followed by a plain letter, a lead byte with nothing after it, an
    // overlong form of NUL, and a byte that UTF-8 never uses.
    for (const char* bad : {"\xE9t\xE9", "\xC3", "\xC0\x80", "\xFF"}) {
        error.clear();
        EXPECT_TRUE(qbxdata::stringSheetBytes({"menu", "french", {bad}}, error).empty()) << bad;
        EXPECT_FALSE(error.empty());
    }
    std::vector<qbxdata::StringSheet> sheets;
    ASSERT_TRUE(qbxdata::parseStringSheets("sheet menu english\n\"Play\" # first\n\"Quit\"\n", sheets, error));
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_EQ(sheets[0].texts, (std::vector<std::string>{"Play", "Quit"}));
    // A text before the first sheet line has no sheet to belong to.
    EXPECT_FALSE(qbxdata::parseStringSheets("\"orphan\"\n", sheets, error));
}

TEST(StringText, UpperFirstCharacter)
{
    // A letter is raised at the start and after a single space; after a double space the word
    // stays as it is.
    const struct
    {
        const char* in;
        const char* out;
    } cases[] = {
        {"", ""}, {"kick off", "Kick Off"}, {"ends ", "Ends "}, {"two  spaces", "Two  spaces"}, {"a b c", "A B C"}};
    for (const auto& c : cases)
        EXPECT_STREQ(StringManager::ToUpperFirstCharacter(c.in), c.out) << c.in;
    // A result must be used or copied before the next call.
    const char* first = StringManager::ToUpperFirstCharacter("one");
    StringManager::ToUpperFirstCharacter("two");
    EXPECT_STREQ(first, "Two") << "the buffer is shared";
    const std::string longText(3000, 'x');
    EXPECT_EQ(std::strlen(StringManager::ToUpperFirstCharacter(longText.c_str())), 1024u);
}

TEST(StringText, ProcessLowerWideAndFindLast)
{
    // Room for 15 characters and the NUL, so the 19-character input ends at "e".
    char out[16];
    const struct
    {
        const char* in;
        const char* out;
    } cases[] = {
        {"a\\nb", "ab"}, {"end\\", "end"}, {"\\\\x", "x"}, {"", ""}, {"0123456789abcdefXYZ", "0123456789abcde"}};
    for (const auto& c : cases) {
        StringManager::processString(c.in, out, sizeof(out));
        EXPECT_STREQ(out, c.out) << c.in;
    }
    char empty[1] = "";
    EXPECT_STREQ(StringManager::StrToLower(empty), "");
    char mixed[] = "QB Rating";
    EXPECT_STREQ(StringManager::StrToLower(mixed), "qb rating");

    const char* old = std::setlocale(LC_CTYPE, nullptr);
    // A later setlocale may overwrite the returned name, so it is copied before the change and
    // restored from the copy.
    const std::string saved = old ? old : "C";
    ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
    // Each two-byte letter becomes one wide character and the backslash pair is dropped, leaving
    // three characters.
    const wchar_t* w = StringManager::ToWide("\xC3\xA9t\\n\xC3\xA9");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(std::wcscmp(w, L"\u00E9t\u00E9"), 0);
    EXPECT_EQ(StringManager::ToWide("bad \xFF byte"), nullptr);
    std::setlocale(LC_CTYPE, saved.c_str());

    const wchar_t* text = L"a b c";
    // The spaces are at 1 and 3, and the later one is found.
    EXPECT_EQ(findLast(text, L' '), text + 3);
    EXPECT_EQ(findLast(text, L'z'), nullptr);
    EXPECT_EQ(findLast(L"", L'a'), nullptr);
}

} // namespace
