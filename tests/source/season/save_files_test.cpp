/*
 * Checks that settings, season and playoff saves load exactly, write back byte for byte, and fail
 * without harm. Golden byte images are put in a temporary save folder, loaded through the save
 * service, compared with the live objects and saved again. Damaged images must be refused as a
 * whole and moved aside, while a bad settings field alone falls back to its default. Failing
 * streams, unusable folders, links, pipes and directories then stand in for storage trouble, with
 * captured standard output and recorded traces showing what the player is told. The tests steer
 * the save folder through QBX_SAVE_DIR, so a test that changes it has to set it back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "career/SaveFormat.h"
#include "SaveGolden.h"
#include "SeasonFixture.h"

namespace
{
using golden::PLAYOFF_GAME;
using golden::SEASON_GAME;

//! A stream that stops writing after a number of bytes, or refuses its n-th write.
class FailingStream : public IFileStream
{
public:
    // Takes ownership of the inner stream, which the destructor deletes.
    FailingStream(IFileStream* inner, uint64_t byteLimit, int failingWrite)
        : m_inner(inner), m_left(byteLimit), m_failingWrite(failingWrite)
    {}
    ~FailingStream() override { delete m_inner; }
    uint64_t size() const override { return m_inner->size(); }
    bool canRead() const override { return m_inner->canRead(); }
    bool canWrite() const override { return m_inner->canWrite(); }
    uint64_t peek(unsigned char* dst, uint64_t count) const override { return m_inner->peek(dst, count); }
    uint64_t read(unsigned char* dst, uint64_t count) override { return m_inner->read(dst, count); }
    uint64_t write(const unsigned char* src, uint64_t count) override
    {
        // Writes are counted from 1, so a failingWrite of 3 refuses the third call and -1 refuses
        // none. The refused call still counts, and later ones go through again.
        if (++m_writes == m_failingWrite)
            return 0;
        // The limit runs over the whole stream, not over one call. With 100 bytes left, a write of
        // 2400 stores 100 and returns 100, and the next one returns 0, just as a disk filling up
        // would behave.
        const uint64_t n = std::min(count, m_left);
        m_left -= n;
        return n ? m_inner->write(src, n) : 0;
    }
    int seek(uint64_t position) override { return m_inner->seek(position); }
    uint64_t tell() const override { return m_inner->tell(); }

private:
    IFileStream* m_inner;
    uint64_t m_left;
    int m_failingWrite;
    int m_writes = 0;
};

//! The real file system whose save streams fail as told.
class FailingFileSystem : public FileSystemSDL
{
public:
    // Streams opened for reading are passed on unwrapped, so loads work as usual. The limits are
    // copied when the stream is opened, so a test must set them before it calls the save.
    IFileStream* openSavefile(const char* name, bool write) override
    {
        IFileStream* f = FileSystemSDL::openSavefile(name, write);
        if (!f || !write)
            return f;
        return new FailingStream(f, byteLimit, failingWrite);
    }
    // The stream may be a wrapper or a plain one. Deleting through the interface covers both,
    // because the wrapper deletes its inner stream in turn.
    void closeFile(IFileStream*& stream) override
    {
        delete stream;
        stream = nullptr;
    }
    // With these defaults nothing fails, so a test sets just the kind of failure it wants.
    uint64_t byteLimit = UINT64_MAX;
    int failingWrite = -1;
};

// Shares the helpers for putting raw bytes in the save folder and for comparing live state with
// the values built into the golden files.
class SaveFilesTest : public SeasonFixture
{
protected:
    void WriteSave(const std::string& name, const std::vector<uint8_t>& bytes)
    {
        folder.write(name, std::vector<unsigned char>(bytes.begin(), bytes.end()));
    }

    //! The season, its playoff, the manager's match fields and the depth
    //! chart, as the writer would store them.
    std::vector<uint8_t> SeasonState()
    {
        // Serialising the live state to bytes makes one vector comparison cover everything a
        // season save would store, without listing fields. Nothing is written to disk here.
        SaveFormat::SeasonImage image;
        image.Capture(*season);
        // The match part is captured for golden::TEAM whatever team the user has, so snapshots
        // taken before and after a load describe the same depth chart.
        image.game.Capture(*gm, golden::TEAM);
        return SaveFormat::SeasonFile(image);
    }

    // The season and playoff golden files carry the same match state apart from the home team and
    // the game mode, so those two are passed in and the rest is fixed here.
    void ExpectSingleGameRestored(int home, int mode)
    {
        EXPECT_TRUE(gm->m_timer.m_timeoutActive);
        EXPECT_EQ(gm->m_timer.m_periodLength, 300000);
        EXPECT_EQ(gm->m_timer.m_gameClock, 123456);
        EXPECT_FALSE(gm->m_timer.m_running);
        EXPECT_TRUE(gm->m_timer.m_enabled);
        EXPECT_EQ(gm->m_timer.m_playClock, 60000);
        EXPECT_TRUE(gm->m_timer.m_playClockRunning);
        EXPECT_EQ(gm->m_userTimeouts, 2);
        EXPECT_EQ(gm->m_cpuTimeouts, 1);
        EXPECT_EQ(gm->m_quarter, 2);
        EXPECT_EQ(gm->m_playKind, 0);
        EXPECT_EQ(gm->m_kickingKind, 1);
        EXPECT_EQ(gm->m_nextPlayKind, 1);
        EXPECT_EQ(gm->m_nextOffence, 1);
        // The season test sets this flag to true before loading, so false has to come from the
        // load and not from a fresh manager.
        EXPECT_FALSE(gm->m_passThrown);
        EXPECT_FLOAT_EQ(gm->m_scrimmageLine.X, 12.5f);
        EXPECT_FLOAT_EQ(gm->m_scrimmageLine.Z, -1828.8f);
        EXPECT_EQ(gm->m_down, 3);
        EXPECT_FLOAT_EQ(gm->m_distance, 457.2f);
        EXPECT_FLOAT_EQ(gm->m_firstDownZ, -1371.6f);
        EXPECT_EQ(gm->m_sides[0].score, 17);
        EXPECT_EQ(gm->m_sides[1].score, 10);
        EXPECT_EQ(gm->m_userSide, 1);
        EXPECT_EQ(gm->m_cpuSide, 0);
        EXPECT_EQ(gm->m_offence, 1);
        EXPECT_EQ(gm->m_defence, 0);
        EXPECT_EQ(gm->m_coinTossSide, 1);
        EXPECT_EQ(gm->m_gameMode, mode);
        EXPECT_EQ(gm->m_difficulty, 2);
        const MatchStatsHalf& user = gm->m_pMatchStats->halves[0];
        EXPECT_FLOAT_EQ(user.players[1].passingYards, 101.5f);
        EXPECT_EQ(user.players[1].completions, 7);
        EXPECT_FLOAT_EQ(user.players[2].rushingYards, -3.0f);
        EXPECT_EQ(user.players[2].tackles, 3);
        EXPECT_EQ(user.players[5].defensiveTouchdowns, 1);
        EXPECT_EQ(user.players[50].rosterIndex, 255);
        EXPECT_EQ(user.spare, 77);
        EXPECT_EQ(user.possessionTime, 654321);
        EXPECT_EQ(gm->m_pMatchStats->halves[1].players[2].tackles, 5);
        EXPECT_EQ(gm->m_pMatchStats->halves[1].possessionTime, 123);
        EXPECT_EQ(gm->m_homeTeamId, home);
        EXPECT_EQ(gm->m_awayTeamId, golden::TEAM);
        EXPECT_EQ(gm->m_stadiumChoice, 7);
        EXPECT_TRUE(gm->m_matchInProgress);
        EXPECT_FALSE(gm->m_showUserOffenceTV);
        EXPECT_TRUE(gm->m_showCpuOffenceTV);
        const std::vector<int8_t> priorities = Priorities(golden::TEAM);
        for (int k = 0; k < golden::ROSTER; ++k)
            EXPECT_EQ(priorities[k], golden::Priority(k)) << k;
    }

    // The same playoff body is stored inside a season file and in a playoff file of its own; the
    // flag telling where the playoff came from is what differs.
    void ExpectPlayoffBodyRestored(const Playoff& p, bool fromSeason)
    {
        EXPECT_EQ(p.m_userTeam, golden::TEAM);
        EXPECT_EQ(p.m_champion, -1);
        EXPECT_EQ(p.m_round, 1);
        EXPECT_EQ(p.m_fromSeason, fromSeason);
        EXPECT_EQ(p.m_games[0].winner, golden::TEAM);
        EXPECT_EQ(p.m_games[4].home, 8);
        EXPECT_EQ(p.m_games[7].away, 21);
        EXPECT_EQ(p.m_teams[3], golden::TEAM);
        EXPECT_EQ(p.m_teams[7], 20);
        EXPECT_EQ(p.m_seeds[11], 5);
        EXPECT_EQ(p.m_stats[2].tackles, 6);
    }
};

TEST_F(SaveFilesTest, SettingsGoldenBytesLoadAndSaveAgain)
{
    const std::vector<uint8_t> bytes = golden::Settings();
    // Pins the byte order: the version word 0x04C10009 is stored with its lowest byte first,
    // giving 09 00 C1 04 on any machine.
    EXPECT_EQ((std::vector<uint8_t>(bytes.begin(), bytes.begin() + 4)), (std::vector<uint8_t>{0x09, 0x00, 0xC1, 0x04}));
    WriteSave("GameSettings.save", bytes);
    EXPECT_TRUE(saves.IsGameSettingsExist());
    ASSERT_EQ(saves.LoadGameSettings(), 1);
    const GameSettings& s = gm->m_settings;
    EXPECT_EQ(s.difficulty, 2);
    EXPECT_EQ(s.quarterLength, 1);
    EXPECT_EQ(s.favoriteTeam, 7);
    EXPECT_FALSE(s.soundOn);
    EXPECT_EQ(s.musicVolume, 40);
    EXPECT_EQ(s.sfxVolume, 55);
    EXPECT_EQ(s.voiceVolume, 90);
    EXPECT_TRUE(s.tutorialStepShown[3]);
    EXPECT_TRUE(s.tutorialStepShown[10]);
    EXPECT_FALSE(s.tutorialStepShown[4]);
    EXPECT_TRUE(s.uiOrientationSet);
    EXPECT_TRUE(s.rssFeedOn);
    EXPECT_FALSE(s.vibrationOn);
    // The file is emptied first, so the bytes compared below can only come from the save and not
    // from the copy written above.
    folder.write("GameSettings.save", "");
    ASSERT_EQ(saves.SaveGameSettings(), 1);
    EXPECT_EQ(ReadSave("GameSettings.save"), std::vector<unsigned char>(bytes.begin(), bytes.end()));
    EXPECT_FALSE(folder.exists("GameSettings.save.tmp"));
}

TEST_F(SaveFilesTest, SettingsWithABadFieldTakeItsDefaultAndABadWordIsMovedAside)
{
    // Each entry spoils one field: its offset, the value put there, and whether it is a 32-bit
    // word or a single byte. Values lie just outside the range or further off, such as difficulty
    // 3 or volume 101.
    const struct
    {
        std::size_t offset;
        int value;
        bool word;
    } mutants[] = {{4, 3, true}, {8, -1, true}, {8, 3, true}, {20, 2, false}, {24, 101, true}, {12, 40, true}};
    for (const auto& m : mutants) {
        golden::Bytes f(52);
        f.b = golden::Settings();
        if (m.word)
            f.i32(m.offset, m.value);
        else
            f.u8(m.offset, m.value);
        WriteSave("GameSettings.save", f.b);
        // Starts each round from fresh settings, so values loaded for the previous entry cannot
        // pass for values read now.
        gm->m_settings = GameSettings();
        ASSERT_EQ(saves.LoadGameSettings(), 1) << m.offset;
        const GameSettings& s = gm->m_settings;
        // The spoiled field shows its default and the others keep what the file says. For the
        // entry {12, 40} the favourite team becomes 24, while difficulty stays 2 and music volume
        // stays 40.
        EXPECT_EQ(s.difficulty, m.offset == 4 ? 0 : 2);
        EXPECT_EQ(s.quarterLength, m.offset == 8 ? 0 : 1);
        EXPECT_EQ(s.favoriteTeam, m.offset == 12 ? 24 : 7);
        // The golden file has the sound off and the default is on, so it is on just for the entry
        // that spoils offset 20.
        EXPECT_EQ(s.soundOn, m.offset == 20);
        EXPECT_EQ(s.musicVolume, m.offset == 24 ? 70 : 40);
        EXPECT_EQ(s.voiceVolume, 90);
    }

    golden::Bytes f(52);
    f.b = golden::Settings();
    // One above the accepted version word. Unlike a bad field, this rejects the whole file, since
    // no offset can be relied on in another layout.
    f.i32(0, 0x04C1000A);
    WriteSave("GameSettings.save", f.b);
    // A value of 1 differs both from the default 0 and from the file's 2, so finding it afterwards
    // proves the refused load changed nothing.
    gm->m_settings.difficulty = 1;
    EXPECT_FALSE(saves.IsGameSettingsExist());
    EXPECT_EQ(saves.LoadGameSettings(), 0);
    EXPECT_EQ(gm->m_settings.difficulty, 1);
    EXPECT_FALSE(folder.exists("GameSettings.save"));
    EXPECT_EQ(ReadSave("GameSettings.save.bad"), std::vector<unsigned char>(f.b.begin(), f.b.end()));
    EXPECT_EQ(saves.LoadGameSettings(), 0); // missing now

    f.b = golden::Settings();
    // A single byte too many is enough for refusal, even though every field before it is good.
    f.b.push_back(0);
    WriteSave("GameSettings.save", f.b);
    EXPECT_EQ(saves.LoadGameSettings(), 0);
}

TEST_F(SaveFilesTest, SeasonGoldenFileRestoresEveryFieldAndSavesByteIdentical)
{
    const std::vector<uint8_t> bytes = golden::SeasonFile();
    ASSERT_EQ(bytes.size(), 14052u);
    WriteSave("SeasonGame.save", bytes);
    // Set to the opposite of what the restored state must show.
    gm->m_passThrown = true;
    ASSERT_EQ(season->LoadSeason(), 1);
    EXPECT_EQ(season->m_userTeam, golden::TEAM);
    EXPECT_EQ(season->m_week, golden::SEASON_WEEK);
    EXPECT_FLOAT_EQ(season->m_stats[1].passingYards, 101.5f);
    EXPECT_EQ(season->m_stats[1].passAttempts, 12);
    EXPECT_EQ(season->m_stats[2].rushingAttempts, 2);
    EXPECT_EQ(season->m_stats[2].tackles, 9);
    EXPECT_EQ(season->m_stats[45].rosterIndex, 255);
    EXPECT_EQ(season->m_standings[golden::TEAM].wins, 1);
    EXPECT_EQ(season->m_standings[golden::TEAM].losses, 1);
    // Sunday, September 16th: 3 at home to 15, and won.
    const ScheduledGame& g = season->m_schedule[15][1];
    EXPECT_EQ(g.home, golden::TEAM);
    EXPECT_EQ(g.away, 15);
    EXPECT_EQ(g.winner, golden::TEAM);
    EXPECT_EQ(g.month, 9);
    EXPECT_EQ(g.day, 16);
    EXPECT_EQ(g.weekday, 1);
    EXPECT_EQ(season->m_schedule[0][4].home, -1);
    EXPECT_EQ(season->m_schedule[6][2].winner, ScheduledGame::NOT_PLAYED);
    ExpectPlayoffBodyRestored(season->m_playoff, true);
    ExpectSingleGameRestored(6, GameplayManager::MODE_SEASON);

    // Saving straight after loading has to give the same bytes, which also catches a field that is
    // read but not written back, or is written at another offset.
    ASSERT_EQ(saves.SaveSeason(), 1);
    EXPECT_EQ(ReadSave("SeasonGame.save"), std::vector<unsigned char>(bytes.begin(), bytes.end()));
    EXPECT_FALSE(folder.exists("SeasonGame.save.tmp"));
}

TEST_F(SaveFilesTest, PlayoffGoldenFileRestoresEveryFieldAndSavesByteIdentical)
{
    const std::vector<uint8_t> bytes = golden::PlayoffFile();
    // The playoff body starts at offset 4 here and at 6409 in the season file, and the rest
    // follows in the same layout, so this file is 6405 bytes shorter: 14052 - 6405 = 7647.
    ASSERT_EQ(bytes.size(), 7647u);
    WriteSave("PlayoffGame.save", bytes);
    EXPECT_TRUE(saves.IsPlayoffExist());
    // The two kinds of save are found independently, so a playoff on disk must not be offered as a
    // season.
    EXPECT_FALSE(saves.IsSeasonExist());
    ASSERT_EQ(playoff->LoadPlayoff(), 1);
    ExpectPlayoffBodyRestored(*playoff, false);
    ExpectSingleGameRestored(golden::PLAYOFF_NEXT_HOME, GameplayManager::MODE_PLAYOFF);
    ASSERT_EQ(playoff->SavePlayoff(), 1);
    EXPECT_EQ(ReadSave("PlayoffGame.save"), std::vector<unsigned char>(bytes.begin(), bytes.end()));
    EXPECT_TRUE(saves.DeletePlayoff());
    EXPECT_FALSE(saves.IsPlayoffExist());
}

TEST_F(SaveFilesTest, NewSeasonSaveLoadSaveIsByteIdentical)
{
    // With true as its second argument NewSeason writes the save itself, which is why the file can
    // be read on the next line.
    ASSERT_EQ(season->NewSeason(golden::TEAM, true), 1);
    const std::vector<unsigned char> first = ReadSave("SeasonGame.save");
    ASSERT_EQ(first.size(), 14052u);
    // Spoils the live week, so that the 0 expected below must have been read from the file.
    season->m_week = 9;
    ASSERT_EQ(season->LoadSeason(), 1);
    EXPECT_EQ(season->m_week, 0);
    ASSERT_EQ(season->SaveSeason(), 1);
    EXPECT_EQ(ReadSave("SeasonGame.save"), first);
}

TEST_F(SaveFilesTest, AnEmptyRosterOrderLeavesTheDepthChart)
{
    golden::Bytes f(0);
    f.b = golden::SeasonFile();
    // Cuts the file right behind the roster count, and the next line sets that count to 0, so
    // count and length agree. The same cut with the count left alone is refused in the damage
    // test.
    f.b.resize(SEASON_GAME + 4955);
    f.i32(SEASON_GAME + 4951, 0);
    WriteSave("SeasonGame.save", f.b);
    const std::vector<int8_t> before = Priorities(golden::TEAM);
    ASSERT_EQ(season->LoadSeason(), 1);
    // Shows the file was accepted and its other fields restored, so the unchanged depth chart is
    // not just the result of a refused load.
    EXPECT_EQ(season->m_week, golden::SEASON_WEEK);
    EXPECT_EQ(Priorities(golden::TEAM), before);
}

TEST_F(SaveFilesTest, DamagedSeasonAndPlayoffFilesAreRefusedAndMovedAside)
{
    const std::vector<uint8_t> good = golden::SeasonFile();
    // Gives the live objects a state unlike the golden file's, so even a partly applied load would
    // show up against the snapshot.
    ASSERT_EQ(season->NewSeason(5, false), 1);
    const std::vector<uint8_t> before = SeasonState();

    struct Mutant
    {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<Mutant> mutants;
    // Builds a mutant from a new copy of the good file with one 32-bit word replaced, so a refusal
    // can be put down to that word alone. The value is 64 bits wide so that 2147483648 can be
    // passed in.
    auto word = [&](const char* what, std::size_t offset, int64_t value) {
        golden::Bytes f(0);
        f.b = good;
        f.i32(offset, value);
        mutants.push_back({what, f.b});
    };
    auto byte = [&](const char* what, std::size_t offset, int value) {
        // The cast wraps negative values into the byte, so -3 is stored as 253 and has to be
        // refused when read back as a signed team id.
        std::vector<uint8_t> b = good;
        b[offset] = static_cast<uint8_t>(value);
        mutants.push_back({what, b});
    };
    // Truncated at field boundaries of every table, and one byte too long.
    for (std::size_t cut : {0, 4, 2404, 2596, 6404, 6405, 6409, 6409 + 84, 8917, 8917 + 28, 8917 + 120, 8917 + 4936,
                            8917 + 4951, 8917 + 4955, 14048})
        mutants.push_back({"truncated", std::vector<uint8_t>(good.begin(), good.begin() + cut)});
    std::vector<uint8_t> longer = good;
    longer.push_back(0);
    mutants.push_back({"one byte too long", longer});
    word("version word off by one", 0, 0x04C1000A);
    // The good file ends with (14052 - 8917 - 4955) / 4 = 45 priorities. A count of 46 asks for
    // one more than is there, and 0, though valid in a shorter file, leaves 180 bytes unread. The
    // other two are negative once read as a signed word.
    for (int64_t n : {-5LL, 0LL, 46LL, 2147483648LL})
        word("roster order count", SEASON_GAME + 4951, n);
    byte("team id 40", 6404, 40);
    byte("team id -3", 6404, -3);
    word("week 99", 6405, 99);
    // The round lies two bytes into the playoff body, behind single-byte fields, so this word is
    // not aligned to four bytes.
    word("round 7", 6409 + 2, 7);
    word("quarter -2", SEASON_GAME + 36, -2);
    word("sides 2", SEASON_GAME + 88, 2);
    word("play kind 50", SEASON_GAME + 40, 50);
    // The golden file holds 7 here and loads, so an upper bound alone cannot be the check for this
    // field.
    word("stadium 6", SEASON_GAME + 4944, 6);
    // The settings file replaces a difficulty of 3 by the default, but here the same value refuses
    // the whole file, as a season with one field swapped would no longer be the one that was
    // saved.
    word("difficulty 3", SEASON_GAME + 116, 3);
    // A bool must hold 0 or 1; copying any other byte into one is undefined behaviour in C++, so
    // the byte has to be checked before it is stored.
    byte("bool byte 2", SEASON_GAME + 4948, 2);
    word("roster priority 200", SEASON_GAME + 4955 + 8, 200);
    // This is the bit pattern of a NaN. Comparisons such as x < low and x > high are both false
    // for it, so a range check written that way would let it through.
    word("NaN distance", SEASON_GAME + 72, 0x7FC00000);
    // Standings take six bytes each, so this is the entry of team 4. The id 9 is a real team, but
    // it does not match the position of the entry.
    byte("standing of another team", 2404 + 6 * 4, 9);
    byte("schedule team 40", 2596 + 7 * 20, 40);

    for (const Mutant& m : mutants) {
        WriteSave("SeasonGame.save", m.bytes);
        EXPECT_EQ(season->LoadSeason(), 0) << m.what;
        // Loading is all or nothing: whichever field is bad, and however late in the file, the
        // season, the playoff, the match and the depth chart keep their former state.
        EXPECT_EQ(SeasonState(), before) << m.what;
        EXPECT_FALSE(folder.exists("SeasonGame.save")) << m.what;
        EXPECT_EQ(ReadSave("SeasonGame.save.bad"), std::vector<unsigned char>(m.bytes.begin(), m.bytes.end()))
            << m.what;
        // Frees the name for the next mutant, whose file would otherwise go to a numbered name and
        // not be found above.
        std::filesystem::remove(folder.path("SeasonGame.save.bad"));
    }

    const std::vector<uint8_t> goodPlayoff = golden::PlayoffFile();
    const struct
    {
        std::size_t offset;
        int value;
    } playoffMutants[] = {{4, -3}, {4 + 2, 7}, {PLAYOFF_GAME + 88, 2}, {PLAYOFF_GAME + 4951, 46}};
    for (const auto& m : playoffMutants) {
        golden::Bytes f(0);
        f.b = goodPlayoff;
        // The user's team at offset 4 is a single byte. Writing a word there would also overwrite
        // the fields behind it and blur which one caused the refusal.
        if (m.offset == 4)
            f.u8(m.offset, m.value);
        else
            f.i32(m.offset, m.value);
        WriteSave("PlayoffGame.save", f.b);
        const int8_t user = playoff->m_userTeam;
        EXPECT_EQ(playoff->LoadPlayoff(), 0) << m.offset;
        EXPECT_EQ(playoff->m_userTeam, user);
        EXPECT_EQ(ReadSave("PlayoffGame.save.bad"), std::vector<unsigned char>(f.b.begin(), f.b.end()));
        std::filesystem::remove(folder.path("PlayoffGame.save.bad"));
    }
}

// A damaged file moved aside never takes the place of one refused before:
// each goes to the first name free, which the log line names, and once
// every name is taken the file stays where it is.
TEST_F(SaveFilesTest, ADamagedFileMovedAsideKeepsTheOnesRefusedBefore)
{
    const std::vector<uint8_t> good = golden::Settings();
    // The version word makes the file refused, and the mark in its last byte tells the copies
    // apart, so a file that replaced another would be noticed.
    auto damaged = [&](uint8_t mark) {
        golden::Bytes f(52);
        f.b = good;
        f.i32(0, 0x04C1000A);
        f.u8(51, mark);
        return std::vector<unsigned char>(f.b.begin(), f.b.end());
    };
    const struct
    {
        uint8_t mark;
        const char* movedTo;
    } refusals[] = {{1, "GameSettings.save.bad"}, {2, "GameSettings.save.bad2"}, {3, "GameSettings.save.bad3"}};
    for (const auto& r : refusals) {
        folder.write("GameSettings.save", damaged(r.mark));
        testing::internal::CaptureStdout();
        EXPECT_EQ(saves.LoadGameSettings(), 0);
        const std::string said = testing::internal::GetCapturedStdout();
        EXPECT_NE(said.find(std::string("GameSettings.save: bad version word, moved aside to ") + r.movedTo + "\n"),
                  std::string::npos)
            << said;
        EXPECT_FALSE(folder.exists("GameSettings.save")) << r.movedTo;
    }
    // Compared after all three refusals, so a later move that overwrote an earlier file would be
    // caught here.
    for (const auto& r : refusals)
        EXPECT_EQ(ReadSave(r.movedTo), damaged(r.mark)) << r.movedTo;

    // Every name taken: the file is left in place, and said to be.
    for (int n = 4; n <= SaveGame::MAX_SET_ASIDE; ++n)
        folder.write("GameSettings.save.bad" + std::to_string(n), "x");
    folder.write("GameSettings.save", damaged(9));
    testing::internal::CaptureStdout();
    EXPECT_EQ(saves.LoadGameSettings(), 0);
    const std::string said = testing::internal::GetCapturedStdout();
    EXPECT_NE(said.find("GameSettings.save: bad version word, left where it is"), std::string::npos) << said;
    EXPECT_EQ(ReadSave("GameSettings.save"), damaged(9));
    EXPECT_EQ(ReadSave("GameSettings.save.bad"), damaged(1));
}

TEST_F(SaveFilesTest, FailedSavesLeaveThePreviousFileByteIdentical)
{
    FailingFileSystem failing;
    const std::vector<uint8_t> good = golden::SeasonFile();
    const std::vector<unsigned char> goodFile(good.begin(), good.end());
    WriteSave("SeasonGame.save", good);
    // Leaves the golden file on disk, as the second argument is false, but changes the live
    // season. A save that did get through would therefore alter the file and fail the comparisons
    // below.
    ASSERT_EQ(season->NewSeason(golden::TEAM, false), 1);
    SaveGame failingSaves(&failing);

    // Full file system after k bytes, and the n-th write refused (a save
    // killed half-way).
    for (uint64_t k : {0ull, 100ull, 5000ull, 14051ull}) {
        failing.byteLimit = k;
        failing.failingWrite = -1;
        EXPECT_EQ(failingSaves.SaveSeason(), 0) << k;
        EXPECT_EQ(ReadSave("SeasonGame.save"), goodFile) << k;
        EXPECT_FALSE(folder.exists("SeasonGame.save.tmp")) << k;
    }
    failing.byteLimit = UINT64_MAX;
    // With no byte limit, this refuses one write in the middle and accepts those after it, so
    // success of the last write alone must not count as success of the save.
    failing.failingWrite = 3;
    EXPECT_EQ(failingSaves.SaveSeason(), 0);
    EXPECT_EQ(ReadSave("SeasonGame.save"), goodFile);
    // The failed saves must not disturb the game in memory either, so that it can be saved again
    // later.
    EXPECT_EQ(season->m_userTeam, golden::TEAM);
    EXPECT_EQ(season->m_week, 0);

    // An unwritable save folder: a file stands where a folder is needed. The
    // run goes on and names each file it could not write, once however many
    // saves of it it tries; the service knows which files hold an older state.
    folder.write("plain", "x");
    // A path that runs through a regular file cannot be created by any user, whereas a folder
    // without write permission would not stop root.
    setenv("QBX_SAVE_DIR", folder.path("plain/saves/").c_str(), 1);
    testing::internal::CaptureStdout();
    // Saved twice on purpose: the second failure must return 0 as well but add no second line to
    // the log.
    EXPECT_EQ(saves.SaveSeason(), 0);
    EXPECT_EQ(saves.SaveSeason(), 0);
    EXPECT_EQ(saves.SavePlayoff(), 0);
    EXPECT_EQ(saves.LoadSeason(), 0);
    std::string said = testing::internal::GetCapturedStdout();
    for (const char* name : {"SeasonGame.save", "PlayoffGame.save"}) {
        const std::string line =
            std::string("could not write ") + name + ": " + name + ".tmp cannot be made in the save folder\n";
        const size_t first = said.find(line);
        EXPECT_NE(first, std::string::npos) << said;
        EXPECT_EQ(said.find(line, first + 1), std::string::npos) << said;
    }
    // The settings were not saved during this capture, so a message naming them would be wrong.
    EXPECT_EQ(said.find("GameSettings.save"), std::string::npos) << said;
    EXPECT_EQ(said.find("nothing is saved"), std::string::npos) << said;
    EXPECT_TRUE(saves.WriteFailed(SeasonFilename));
    EXPECT_TRUE(saves.WriteFailed(PlayoffFilename));
    EXPECT_FALSE(saves.WriteFailed(GameSettingsFilename));

    // The folder takes the files again: a successful save clears the mark,
    // and a later failure of the same file is said again.
    setenv("QBX_SAVE_DIR", folder.dir().c_str(), 1);
    EXPECT_EQ(ReadSave("SeasonGame.save"), goodFile);
    ASSERT_EQ(saves.SaveSeason(), 1);
    // The live season finally reaches the disk, which shows that the earlier comparisons held
    // because of the failures and not because the contents were equal.
    EXPECT_NE(ReadSave("SeasonGame.save"), goodFile);
    EXPECT_FALSE(saves.WriteFailed(SeasonFilename));
    // Marks are kept per file: the season's success says nothing about the playoff, whose last
    // save still failed.
    EXPECT_TRUE(saves.WriteFailed(PlayoffFilename));
    setenv("QBX_SAVE_DIR", folder.path("plain/saves/").c_str(), 1);
    testing::internal::CaptureStdout();
    EXPECT_EQ(saves.SaveSeason(), 0);
    said = testing::internal::GetCapturedStdout();
    EXPECT_NE(said.find("could not write SeasonGame.save"), std::string::npos) << said;
    // Points back to the real folder before the fixture is torn down.
    setenv("QBX_SAVE_DIR", folder.dir().c_str(), 1);
}

TEST_F(SaveFilesTest, SaveFolderFollowsTheEnvironment)
{
    char out[FileSystemSDL::PATH_SIZE];
    const char* saved = std::getenv("QBX_SAVE_DIR");
    // The value is copied at once, because a later setenv or unsetenv may invalidate the pointer
    // that getenv returned.
    const std::string own = saved ? saved : "";
    const char* home = std::getenv("HOME");
    const std::string ownHome = home ? home : "";
    const char* data = std::getenv("XDG_DATA_HOME");
    const std::string ownData = data ? data : "";
    // The three steps check the precedence: QBX_SAVE_DIR wins, then XDG_DATA_HOME, then HOME with
    // .local/share. Each step removes or sets one variable, so their order matters.
    unsetenv("QBX_SAVE_DIR");
    setenv("XDG_DATA_HOME", "/data/home", 1);
    ASSERT_TRUE(FileSystemSDL::getSaveFolder(out, sizeof out));
    EXPECT_STREQ(out, "/data/home/qbx/");
    unsetenv("XDG_DATA_HOME");
    setenv("HOME", "/home/someone", 1);
    ASSERT_TRUE(FileSystemSDL::getSaveFolder(out, sizeof out));
    EXPECT_STREQ(out, "/home/someone/.local/share/qbx/");
    setenv("QBX_SAVE_DIR", "/tmp/saves", 1);
    ASSERT_TRUE(FileSystemSDL::getSaveFolder(out, sizeof out));
    // The folder given by the user is taken as it is, without the qbx subfolder, and gains just
    // the closing slash that file names are appended to.
    EXPECT_STREQ(out, "/tmp/saves/");
    setenv("QBX_SAVE_DIR", own.c_str(), 1);
    setenv("HOME", ownHome.c_str(), 1);
    // The variable was unset above, so if it did not exist before there is nothing to put back.
    if (data)
        setenv("XDG_DATA_HOME", ownData.c_str(), 1);
}
} // namespace

namespace
{
//! Each save file with the service's save and load of it.
const struct SaveKind
{
    const char* name;
    // Pointers to members let one loop drive all three kinds of save, called as (saves.*f.save)().
    int (SaveGame::*save)();
    int (SaveGame::*load)();
} SAVE_KINDS[] = {{"GameSettings.save", &SaveGame::SaveGameSettings, &SaveGame::LoadGameSettings},
                  {"SeasonGame.save", &SaveGame::SaveSeason, &SaveGame::LoadSeason},
                  {"PlayoffGame.save", &SaveGame::SavePlayoff, &SaveGame::LoadPlayoff}};

bool IsLink(const std::string& path)
{
    struct stat s;
    // lstat looks at the link itself, where stat would follow it and report on the target. A path
    // that does not exist gives false.
    return lstat(path.c_str(), &s) == 0 && S_ISLNK(s.st_mode);
}

// A save that is a link keeps it: its bytes go to the file the link leads
// to (made there when it is not yet), and the next load reads them through
// the link; what a cut-short save leaves beside that file goes at start-up.
TEST_F(SaveFilesTest, ASaveThatIsALinkStaysALink)
{
    // Both are set up first so that each kind of save has a valid state to write and can be loaded
    // again.
    ASSERT_EQ(season->NewSeason(golden::TEAM, false), 1);
    ASSERT_EQ(playoff->NewPlayoff(golden::TEAM, false, nullptr), 1);
    const struct
    {
        const char* what;
        // In these pairs "$" stands for the name of the save under test and a leading "@" for a
        // full path inside the test folder. Any other target is used as written, which makes it
        // relative to the folder holding the link.
        std::vector<std::pair<std::string, std::string>> links; //!< link, where it leads
        const char* file;                                       //!< where the bytes land
        bool exists;
    } ways[] = {
        {"a link to a file elsewhere", {{"$", "@elsewhere/real"}}, "elsewhere/real", true},
        {"a relative link", {{"$", "elsewhere/real"}}, "elsewhere/real", true},
        {"a chain of two links", {{"$", "hop"}, {"hop", "@elsewhere/real"}}, "elsewhere/real", true},
        {"a link to a file not made yet", {{"$", "@elsewhere/new"}}, "elsewhere/new", false},
    };
    for (const SaveKind& f : SAVE_KINDS) {
        for (const auto& w : ways) {
            SCOPED_TRACE(std::string(f.name) + ", " + w.what);
            std::filesystem::remove_all(folder.path("elsewhere"));
            std::filesystem::create_directories(folder.path("elsewhere"));
            if (w.exists)
                folder.write(w.file, "the old one");
            for (const auto& l : w.links) {
                const std::string at = folder.path(l.first == "$" ? f.name : l.first);
                const std::string to = l.second[0] == '@' ? folder.path(l.second.substr(1)) : l.second;
                // Removes the link itself and not the file it leads to. symlink fails if the name
                // is already taken.
                std::filesystem::remove(at);
                ASSERT_EQ(symlink(to.c_str(), at.c_str()), 0);
            }
            ASSERT_EQ((saves.*f.save)(), 1);
            EXPECT_TRUE(IsLink(folder.path(f.name)));
            const std::string written = folder.read(w.file);
            EXPECT_NE(written, "the old one");
            // The settings file, the smallest of the three, has 52 bytes, so a shorter result
            // would be a cut-off save.
            EXPECT_GE(written.size(), 52u);
            // Reading by the save's own name follows the link, so equal contents show that the
            // name still leads to the new bytes.
            EXPECT_EQ(folder.read(f.name), written);
            EXPECT_FALSE(folder.exists(std::string(w.file) + ".tmp"));
            EXPECT_FALSE(folder.exists(std::string(f.name) + ".tmp"));
            EXPECT_EQ((saves.*f.load)(), 1);

            folder.write(std::string(w.file) + ".tmp", "cut short");
            // The leftover lies beside the real file, not beside the link, so the clean-up has to
            // follow the link to find it. It reports one file removed and leaves the save alone.
            EXPECT_EQ(saves.RemoveLeftovers(), 1);
            EXPECT_FALSE(folder.exists(std::string(w.file) + ".tmp"));
            EXPECT_EQ(folder.read(w.file), written);
            for (const auto& l : w.links)
                std::filesystem::remove(folder.path(l.first == "$" ? f.name : l.first));
        }
    }

    // A loop of links leads nowhere: the save fails and says so, once.
    ASSERT_EQ(symlink("SeasonGame.save", folder.path("SeasonGame.save").c_str()), 0);
    testing::internal::CaptureStdout();
    EXPECT_EQ(saves.SaveSeason(), 0);
    EXPECT_EQ(saves.SaveSeason(), 0);
    const std::string said = testing::internal::GetCapturedStdout();
    const std::string line =
        "could not write SeasonGame.save: its link leads nowhere it can be written (Too many levels of symbolic links)";
    EXPECT_NE(said.find(line), std::string::npos) << said;
    // The first and the last place found are the same, so the line appears exactly once although
    // two saves failed.
    EXPECT_EQ(said.find(line), said.rfind(line)) << said;
    EXPECT_TRUE(IsLink(folder.path("SeasonGame.save")));
    EXPECT_TRUE(saves.WriteFailed(SeasonFilename));
}

// A folder where a save should be is neither read nor replaced, and the log
// says why: once for the saves that fail until one of the file succeeds.
TEST_F(SaveFilesTest, ASaveThatIsAFolderIsToldWhy)
{
    ASSERT_EQ(season->NewSeason(golden::TEAM, false), 1);
    ASSERT_EQ(playoff->NewPlayoff(golden::TEAM, false, nullptr), 1);
    for (const SaveKind& f : SAVE_KINDS) {
        SCOPED_TRACE(f.name);
        // An empty folder could be deleted or have files put in it without any error, so both are
        // checked after the failed calls.
        std::filesystem::create_directories(folder.path(f.name));
        testing::internal::CaptureStdout();
        EXPECT_EQ((saves.*f.load)(), 0);
        EXPECT_EQ((saves.*f.save)(), 0);
        EXPECT_EQ((saves.*f.save)(), 0);
        const std::string said = testing::internal::GetCapturedStdout();
        EXPECT_NE(said.find("WARNING: SaveGame: cannot read " + std::string(f.name) + ": it is a folder\n"),
                  std::string::npos)
            << said;
        const std::string line = "WARNING: SaveGame: could not write " + std::string(f.name) + ": it is a folder\n";
        EXPECT_NE(said.find(line), std::string::npos) << said;
        EXPECT_EQ(said.find(line), said.rfind(line)) << said;
        EXPECT_TRUE(saves.WriteFailed(f.name));
        EXPECT_TRUE(std::filesystem::is_directory(folder.path(f.name)));
        EXPECT_TRUE(std::filesystem::is_empty(folder.path(f.name)));
        EXPECT_FALSE(folder.exists(std::string(f.name) + ".tmp"));
        std::filesystem::remove(folder.path(f.name));
        // With the folder gone the same service saves normally, and that success clears the
        // failure mark.
        EXPECT_EQ((saves.*f.save)(), 1);
        EXPECT_FALSE(saves.WriteFailed(f.name));
    }
}

// A save the game cannot open is said, with the reason, and the game goes
// on without it; a save not there, or a link to one not written yet, is no
// failure and says nothing.
TEST_F(SaveFilesTest, ASaveThatCannotBeOpenedIsToldWhy)
{
    const struct
    {
        const char* what;
        // Creates the obstacle at the path it is given; the entry for no save creates nothing.
        std::function<void(const std::string&)> make;
        std::string said; //!< the reason, empty for nothing said
    } cases[] = {
        {"a loop of links", [](const std::string& at) { symlink(at.c_str(), at.c_str()); },
         "Too many levels of symbolic links"},
        {"a pipe", [](const std::string& at) { mkfifo(at.c_str(), 0600); }, "it is a pipe, not a file"},
        {"a device", [](const std::string& at) { symlink("/dev/null", at.c_str()); }, "it is a device, not a file"},
        {"a link to a save not written yet", [](const std::string& at) { symlink("nowhere.save", at.c_str()); }, ""},
        {"no save", [](const std::string&) {}, ""},
    };
    for (const SaveKind& f : SAVE_KINDS) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(f.name) + ", " + c.what);
            c.make(folder.path(f.name));
            testing::internal::CaptureStdout();
            // Opening a pipe for reading normally waits for a writer, and there is none here, so
            // the load has to recognise the pipe before it opens it or this call would hang.
            EXPECT_EQ((saves.*f.load)(), 0);
            const std::string said = testing::internal::GetCapturedStdout();
            if (c.said.empty())
                EXPECT_EQ(said.find("SaveGame: cannot read"), std::string::npos) << said;
            else
                EXPECT_NE(said.find("WARNING: SaveGame: cannot read " + std::string(f.name) + ": " + c.said + "\n"),
                          std::string::npos)
                    << said;
            // Takes away the link or the pipe itself; where the link leads to /dev/null, the
            // device is not touched.
            std::filesystem::remove(folder.path(f.name));
        }
    }
}

//! The service with its trace entry recorded.
class TracedSaves : public SaveGame
{
public:
    using SaveGame::SaveGame;
    std::vector<std::string> traces;

protected:
    // The text is copied into a string, so the pointer need not stay valid after the call.
    void Trace(const char* text) override { traces.push_back(text); }
};

// A file of another version is moved aside, not deleted: the trace says so.
TEST_F(SaveFilesTest, TheTraceOfAnotherVersionSaysWhereTheFileWent)
{
    TracedSaves traced(&fs);
    const struct
    {
        const char* name;
        std::vector<uint8_t> bytes;
        int (SaveGame::*load)();
        const char* trace;
    } files[] = {
        {"GameSettings.save", golden::Settings(), &SaveGame::LoadGameSettings,
         "Invalid GameSettings version (moved aside to GameSettings.save.bad)"},
        {"SeasonGame.save", golden::SeasonFile(), &SaveGame::LoadSeason,
         "Invalid Season version (moved aside to SeasonGame.save.bad)"},
        {"PlayoffGame.save", golden::PlayoffFile(), &SaveGame::LoadPlayoff,
         "Invalid Playoff version (moved aside to PlayoffGame.save.bad)"},
    };
    for (const auto& f : files) {
        golden::Bytes b(0);
        b.b = f.bytes;
        // The rest of each file stays good, so the version word is the one reason for refusal.
        b.i32(0, 0x04C1000A);
        WriteSave(f.name, b.b);
        traced.traces.clear();
        EXPECT_EQ((traced.*f.load)(), 0);
        // Comparing the whole list also proves that the load traced exactly one message.
        EXPECT_EQ(traced.traces, std::vector<std::string>{f.trace});
    }
}
} // namespace
