/*
 * Checks a resource list read from "Res.array": lookups by id, path, short name, prefix and
 * folder, counted loading, and the refusal of damaged lists. Each test writes the list's bytes
 * into a test folder and calls Init, which puts a new instance in the static s_mgr; Destroy frees
 * it. A resource's id is its position in the list. The last test covers the two static text
 * functions, which edit their argument in place and need no instance.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "ResArrayBytes.h"
#include "TestAppFolder.h"
#include "app/FileManager.h"

namespace
{
using Entries = std::vector<std::pair<std::string, std::string>>;

class FileManagerTest : public ::testing::Test
{
protected:
    // s_mgr is static, so an instance left here would carry over into the next test.
    void TearDown() override { FileManager::Destroy(); }

    // Builds the list from a "Res.array" with the given bytes; returns what it printed.
    std::string build(const std::vector<unsigned char>& bytes)
    {
        folder.write("Res.array", bytes);
        testing::internal::CaptureStdout();
        FileManager::Init();
        std::fflush(stdout);
        return testing::internal::GetCapturedStdout();
    }

    TestAppFolder folder;
};

// The position is the id, so "sfx/Kick.wav" is 1. Entry 4 has a path starting with "sfx" but a
// short name that does not, which separates folder searches from prefix searches.
const Entries kEntries = {
    {"intro.m4v", "intro_m4v"},
    {"sfx/Kick.wav", "sfx_kick_wav"},
    {"sfx/crowd/roar.wav", "sfx_roar_wav"},
    {"SFX/whistle.wav", "sfx_whistle_wav"},
    {"sfxextra.wav", "music_menu_mpc"},
};

TEST_F(FileManagerTest, MapsIdsToPathsAndShortNames)
{
    EXPECT_EQ(build(resArrayBytes(kEntries)), "");
    FileManager* m = FileManager::s_mgr;
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->_GetNumMappings(), 5);
    EXPECT_EQ(m->_Debug_GetMaxFileCount(), 5);
    EXPECT_STREQ(m->_GetDvdName(1), "sfx/Kick.wav");
    EXPECT_STREQ(m->_GetName(1), "sfx_kick_wav");
    EXPECT_STREQ(m->_GetMapping(2)->dvdName, "sfx/crowd/roar.wav");

    // Name and path lookups ignore case but need the whole text: "sfx_kick" and "kick.wav" find
    // nothing.
    EXPECT_EQ(m->_GetId("SFX_KICK_WAV"), 1);
    EXPECT_EQ(m->_GetId("sfx_kick"), -1);
    EXPECT_EQ(m->_GetIdFromDvdName("SFX/KICK.WAV"), 1);
    EXPECT_EQ(m->_GetIdFromDvdName("kick.wav"), -1);
    EXPECT_EQ(m->_GetFirstIdFromPrefix("SFX_"), 1);
    EXPECT_EQ(m->_GetFirstIdFromPrefix("voice_"), -1);

    char names[4][FileManager::NAME_SLOT_SIZE];
    EXPECT_EQ(m->_GetNamesFromPrefix("sfx_", names), 3);
    EXPECT_STREQ(names[0], "sfx_kick_wav");
    EXPECT_STREQ(names[2], "sfx_whistle_wav");
    // The last argument limits how many names are written, and the result counts those written: 2
    // of the 3 matches.
    EXPECT_EQ(m->_GetNamesFromPrefix("sfx_", names, 2), 2);
    EXPECT_EQ(m->_GetNamesFromPrefix("none", names), 0);
}

TEST_F(FileManagerTest, IdsOutsideTheListAreRefused)
{
    build(resArrayBytes(kEntries));
    FileManager* m = FileManager::s_mgr;
    // The values just outside the valid ids 0 to 4, and both ends of the integer range.
    for (int32_t id : {-1, 5, INT32_MIN, INT32_MAX}) {
        EXPECT_EQ(m->_GetMapping(id), nullptr) << id;
        EXPECT_EQ(m->_GetDvdName(id), nullptr) << id;
        EXPECT_EQ(m->_GetName(id), nullptr) << id;
        EXPECT_EQ(m->_GetFileSize(id), 0) << id;
        // Starts at -1 so that the 0 checked below must have been written by the failed load.
        int32_t size = -1;
        EXPECT_EQ(m->_Load(id, &size), nullptr) << id;
        EXPECT_EQ(size, 0) << id;
        m->_Unload(id);
    }
}

TEST_F(FileManagerTest, ResourcesDirectlyInAFolder)
{
    build(resArrayBytes(kEntries));
    FileManager* m = FileManager::s_mgr;
    struct Case
    {
        const char* folder;
        std::vector<int32_t> ids;
    };
    // Case is ignored, so "SFX/whistle.wav" (3) belongs to "sfx". "sfx/crowd/roar.wav" (2) lies
    // one folder deeper and is left out. The empty folder gives the paths without a slash, 0 and
    // 4.
    const Case cases[] = {
        {"sfx", {1, 3, 4}}, // "sfxextra.wav" matches the folder text over its length
        {"sfx/", {1, 3}},   {"sfx/crowd", {2}}, {"", {0, 4}}, {"music", {}},
    };
    for (const Case& c : cases) {
        // Without a buffer the call only counts the matches, which lets a caller size its array
        // first.
        EXPECT_EQ(m->_GetResIdsFromDvdFolder(c.folder, nullptr, 0), static_cast<int32_t>(c.ids.size())) << c.folder;
        int32_t ids[8];
        const int32_t n = m->_GetResIdsFromDvdFolder(c.folder, ids, 8);
        EXPECT_EQ(std::vector<int32_t>(ids, ids + n), c.ids) << c.folder;
    }
    int32_t one[1];
    EXPECT_EQ(m->_GetResIdsFromDvdFolder("sfx", one, 1), 1);
    EXPECT_EQ(one[0], 1);
    // With a buffer, a limit of 0 means no room and gives 0, unlike the null buffer above, which
    // gives the full count.
    EXPECT_EQ(m->_GetResIdsFromDvdFolder("sfx", one, 0), 0);
}

TEST_F(FileManagerTest, LoadsAreCountedAndFreedWithTheLastUnload)
{
    folder.write("sfx/Kick.wav", "RIFFkick");
    build(resArrayBytes(kEntries));
    FileManager* m = FileManager::s_mgr;
    int32_t size = 0;
    void* first = m->_Load(1, &size);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(size, 8);
    EXPECT_EQ(m->_GetFileSize(1), 8);
    // The second load gives the same block and raises its count to 2. The unload by id brings it
    // to 1, and the unload by pointer to 0, which frees it.
    EXPECT_EQ(m->_Load(1, nullptr), first);
    m->_Unload(1);
    EXPECT_EQ(std::memcmp(first, "RIFFkick", 8), 0); // still loaded
    m->_Unload(first);
    m->_Unload(first); // unknown now: nothing
    m->_Unload(nullptr);
    void* again = m->_Load(1, &size);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(m->_Load(0, &size), nullptr); // "intro.m4v" is not there
    EXPECT_EQ(size, 0);

    int32_t ids[5];
    // The failed load of id 0 left no entry, so only id 1 is listed.
    EXPECT_EQ(m->_Debug_GetLoadedRessourcesCount(), 1);
    EXPECT_EQ(m->_Debug_GetLoadedRessources(ids), 1);
    EXPECT_EQ(ids[0], 1);
    // Empties the debug record only and does not release the block.
    m->_Debug_ClearLoadedRessources();
    EXPECT_EQ(m->_Debug_GetLoadedRessourcesCount(), 0);
    // Destroy (in TearDown) frees the block still loaded.
}

TEST_F(FileManagerTest, DamagedListsGiveAnEmptyListAndALogLine)
{
    std::vector<unsigned char> good = resArrayBytes({{"a.wav", "a_wav"}, {"b.wav", "b_wav"}});
    struct Case
    {
        const char* what;
        std::vector<unsigned char> bytes;
        bool logs;
    };
    std::vector<unsigned char> truncated(good.begin(), good.end() - 1);
    // The record count takes the first four bytes, highest first, so byte 0 makes it huge or
    // negative and byte 3 holds the small counts.
    std::vector<unsigned char> hugeCount = good;
    hugeCount[0] = 0x7F;
    std::vector<unsigned char> negativeCount = good;
    negativeCount[0] = 0xFF;
    std::vector<unsigned char> hugePath = good;
    // Byte 4 is the top byte of the first path length, which now claims more than a billion bytes.
    hugePath[4] = 0x40;
    std::vector<unsigned char> negativeName = good;
    // Skips the count (4), the path length (4) and "a.wav" (5) to reach the top byte of the first
    // name length, at index 13.
    negativeName[4 + 4 + 5] = 0x80;
    std::vector<unsigned char> oneMore = good;
    oneMore[3] = 3;
    const Case cases[] = {
        {"empty file", {}, false},
        {"count only, zero", {0, 0, 0, 0}, false},
        {"count cut short", {0, 0}, true},
        {"last text cut short", truncated, true},
        {"count beyond the records", hugeCount, true},
        {"count with the top bit", negativeCount, true},
        {"path length beyond the file", hugePath, true},
        {"negative name length", negativeName, true},
        {"one record missing", oneMore, true},
    };
    for (const Case& c : cases) {
        const std::string printed = build(c.bytes);
        ASSERT_NE(FileManager::s_mgr, nullptr) << c.what;
        // A damaged list is dropped whole: even with only the last byte missing, the intact first
        // record "a_wav" is not kept.
        EXPECT_EQ(FileManager::s_mgr->_GetNumMappings(), 0) << c.what;
        EXPECT_EQ(FileManager::s_mgr->_GetId("a_wav"), -1) << c.what;
        // Searching backwards from position 0 can match only at the start, so this asks whether
        // the output begins with "ERROR: ".
        EXPECT_EQ(printed.rfind("ERROR: ", 0) == 0, c.logs) << c.what << ": " << printed;
        // Init does not free an earlier instance, so each round has to destroy its own.
        FileManager::Destroy();
    }

    // A missing file is no damage: empty and silent.
    std::remove(folder.path("Res.array").c_str());
    testing::internal::CaptureStdout();
    FileManager::Init();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(FileManager::s_mgr->_GetNumMappings(), 0);
    FileManager::Destroy();

    // Trailing bytes after the records are ignored.
    std::vector<unsigned char> trailing = good;
    trailing.push_back(0x55);
    EXPECT_EQ(build(trailing), "");
    EXPECT_EQ(FileManager::s_mgr->_GetNumMappings(), 2);
}

TEST_F(FileManagerTest, InitAgainLeavesThePreviousInstanceAlone)
{
    build(resArrayBytes(kEntries));
    FileManager* first = FileManager::s_mgr;
    build(resArrayBytes({{"x", "y"}}));
    EXPECT_NE(FileManager::s_mgr, first);
    EXPECT_EQ(first->_GetNumMappings(), 5);
    EXPECT_EQ(FileManager::s_mgr->_GetNumMappings(), 1);
    // Frees the second instance only. The first is then put back into s_mgr so that TearDown frees
    // it as well.
    FileManager::Destroy();
    FileManager::s_mgr = first;
}

TEST(FileManagerText, ShortAndBaseNames)
{
    // An array and not a pointer to a literal, because the text is changed in place.
    char a[] = "Sfx.Kick.WAV";
    // Without a count the work stops one character before the end: 11 of 12 are converted and the
    // V stays a capital.
    EXPECT_EQ(FileManager::StringToShortName(a), 11);
    EXPECT_STREQ(a, "sfx_kick_waV"); // the last character stays

    char b[] = "Music.MPC";
    // Only "Musi" is within the count, so the dot and "MPC" stay as they are.
    FileManager::StringToShortName(b, 4);
    EXPECT_STREQ(b, "mus"
                    "ic.MPC");
    char c[] = "A.B";
    FileManager::StringToShortName(c, 100); // stops at the terminator
    EXPECT_STREQ(c, "a_b");

    char d[] = "sfx_kick_wav";
    EXPECT_EQ(FileManager::StringToBaseName(d), 12);
    // Each underscore becomes a terminator, so the text ends at index 3. The later parts stay in
    // the array, with a second terminator at index 8.
    EXPECT_STREQ(d, "sfx");
    EXPECT_EQ(d[7], 'k');
    EXPECT_EQ(d[8], 0);
    char e[] = "ab_cd_ef";
    FileManager::StringToBaseName(e, 4);
    EXPECT_STREQ(e, "ab");
    EXPECT_EQ(e[5], '_'); // beyond the count
}
} // namespace
