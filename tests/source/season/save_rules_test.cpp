// What a saved competition can hold. Every file the game writes on its way
// through a season, the season's playoff and a stand-alone playoff loads
// again; a file whose fields are each in range but which describes no
// competition the game can reach is refused with the field that shows it,
// moved aside, and the records in memory stay as they were.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "career/SaveFormat.h"
#include "SaveGolden.h"
#include "SeasonFixture.h"

namespace
{
using golden::PLAYOFF_GAME;
using golden::SEASON_GAME;

// Offsets of the files' fields (the layout tables of the save files).
constexpr std::size_t STATS = 4;
// The parts of a season file meet end to end: 32 standings of 6 bytes from 2404 reach 2596, and 32
// * 17 games of 7 bytes from there reach 6404, the user team's byte. A record that changes size
// moves every offset after it.
constexpr std::size_t USER = 6404;
constexpr std::size_t SEASON_PLAYOFF = 6409;
// The playoff body is laid out alike in both files, so the offsets below count from its start and
// each test adds its file's base. The body's first byte, the user team, is thus at 6409 in a
// season file and at 4 in a playoff file.
constexpr std::size_t STANDALONE_PLAYOFF = 4;
std::size_t GameAt(int team, int week)
{
    // One row per team, 17 weeks to a row: team 3 in week 5 is at 2596 + 7 * (51 + 5) = 2988.
    // Within the 7 bytes the cases below write home at 0, away at 1, the winner at 2 and the day
    // at 4.
    return 2596 + 7 * (17 * team + week);
}
std::size_t StandingAt(int team)
{
    return 2404 + 6 * team;
}
// Within a playoff body.
constexpr std::size_t P_CHAMPION = 1;
constexpr std::size_t P_FROM_SEASON = 6;
std::size_t PGame(int game)
{
    // Eleven games fit before the slots: game 10 starts at 77 and ends where slot 0 begins, at 84.
    // Twelve slots later the seeds begin, at 96.
    return 7 + 7 * game;
}
std::size_t PSlot(int slot)
{
    return 84 + slot;
}
std::size_t PSeed(int slot)
{
    return 96 + slot;
}
// Within the single-game record.
constexpr std::size_t G_USER_SIDE = 88;
// The fields of this record are written as 32-bit values with i32, unlike the single bytes of the
// schedule and the playoff. Their offsets are added to SEASON_GAME or PLAYOFF_GAME.
constexpr std::size_t G_DEFENCE = 100;
constexpr std::size_t G_MODE = 112;
constexpr std::size_t G_HOME = 4936;
constexpr std::size_t G_STADIUM = 4944;

class SaveRulesTest : public SeasonFixture
{
protected:
    //! The field a load of the file refuses it for (its log line), or ""
    //! when it loads. A refused file is moved aside and nothing changes.
    std::string Refusal(const char* name, const std::vector<uint8_t>& bytes)
    {
        folder.write(name, std::vector<unsigned char>(bytes.begin(), bytes.end()));
        const bool seasonFile = std::string(name) == SeasonFilename;
        SaveFormat::SeasonImage before;
        before.Capture(*season);
        const Playoff kept = *playoff;
        // The refusal is known only from the line the load prints, so the capture has to start
        // before the load. It is ended before the early return below, since a capture left open
        // would break the next call.
        testing::internal::CaptureStdout();
        const int loaded = seasonFile ? saves.LoadSeason() : saves.LoadPlayoff();
        const std::string said = testing::internal::GetCapturedStdout();
        if (loaded == 1)
            return "";
        const std::string head = std::string(name) + ": bad ";
        const std::size_t at = said.find(head);
        const std::size_t end = said.find(", moved aside to " + std::string(name) + ".bad\n");
        EXPECT_TRUE(at != std::string::npos && end != std::string::npos) << said;
        EXPECT_FALSE(folder.exists(name));
        EXPECT_EQ(folder.read(std::string(name) + ".bad"), std::string(bytes.begin(), bytes.end()));
        // Removed so that the next case cannot find this one's .bad file and pass on it.
        std::filesystem::remove(folder.path(std::string(name) + ".bad"));
        SaveFormat::SeasonImage after;
        after.Capture(*season);
        // Both images are compared as encoded files, which covers every season field a save holds.
        // Of the stand-alone playoff only the round and the user team are compared.
        EXPECT_EQ(SaveFormat::SeasonFile(after), SaveFormat::SeasonFile(before));
        EXPECT_EQ(playoff->m_round, kept.m_round);
        EXPECT_EQ(playoff->m_userTeam, kept.m_userTeam);
        // Keeps npos out of the arithmetic below. "?" equals neither "" nor a field name, so the
        // caller's own check fails too and names its case.
        if (at == std::string::npos || end == std::string::npos)
            return "?";
        // For "SeasonGame.save: bad schedule, moved aside to ..." the head is 21 characters long
        // and the tail is found at 29, which leaves the 8 characters of "schedule".
        return said.substr(at + head.size(), end - at - head.size());
    }

    std::vector<uint8_t> Saved(const char* name) const
    {
        const std::string b = folder.read(name);
        return std::vector<uint8_t>(b.begin(), b.end());
    }

    //! The file the game just wrote loads again.
    void ExpectLoads(const char* name, const std::string& when)
    {
        const std::vector<uint8_t> bytes = Saved(name);
        ASSERT_FALSE(bytes.empty()) << when;
        // Refusal writes the same bytes back and loads them, so on success the records in memory
        // are now those read from the file. Play goes on from the loaded state, and anything a
        // save loses shows in the later weeks.
        EXPECT_EQ(Refusal(name, bytes), "") << when;
    }

    //! The user's match of the competition set up, left at a quarter end
    //! (saved in progress), then finished with the user's side ahead.
    void PlayMatch(const std::function<int()>& save, const char* name, const std::string& when)
    {
        gm->m_matchInProgress = true;
        gm->m_sides[0].score = 10;
        gm->m_sides[1].score = 3;
        ASSERT_EQ(save(), 1) << when;
        ExpectLoads(name, when + ", in progress");
        gm->m_matchInProgress = false;
        // 24 beats both scores set above, 10 and 3, so the user wins from either side and no
        // playoff match ends level.
        gm->m_sides[gm->m_userSide].score = 24;
    }

    //! A season of the team played to its week 17 through the game's own
    //! operations, its playoff drawn.
    void PlaySeasonToItsPlayoff(int team)
    {
        ASSERT_EQ(season->NewSeason(team, true), 1);
        ExpectLoads(SeasonFilename, "new season");
        // ApplyMatchResult advances the week and plays out the user's byes, so each turn starts at
        // a week with a match and SetGameParameters has to succeed.
        while (season->m_week < Season::WEEK_COUNT) {
            const std::string when = "week " + std::to_string(season->m_week);
            ASSERT_TRUE(season->SetGameParameters()) << when;
            PlayMatch([this] { return season->SaveSeason(); }, SeasonFilename, when);
            ASSERT_EQ(season->ApplyMatchResult(), 1) << when;
            // Nothing is saved explicitly here: the file read is the one ApplyMatchResult leaves.
            // As the load replaces the season in memory, the loop gets on only if that file holds
            // the advanced week.
            ExpectLoads(SeasonFilename, when + ", played");
        }
    }
};

TEST_F(SaveRulesTest, EveryFileTheGameWritesOnItsWayLoads)
{
    // Team 3 plays its way through; team 31 (another conference) too.
    for (int team : {3, 31}) {
        // The messages of the helpers name a week or a round but no team; the trace adds it to
        // each failure below.
        SCOPED_TRACE("team " + std::to_string(team));
        PlaySeasonToItsPlayoff(team);
        // The season's playoff: the user's matches, or the rounds without
        // him simulated from the hub, to the champion.
        while (season->m_playoff.m_champion < 0) {
            const std::string when = "round " + std::to_string(season->m_playoff.m_round);
            // False when the user has no match this round, because he rests or is out; the round
            // is then simulated instead.
            if (season->SetGameParameters()) {
                PlayMatch([this] { return season->SaveSeason(); }, SeasonFilename, when);
                ASSERT_EQ(season->ApplyMatchResult(), 1) << when;
            } else {
                season->m_playoff.SimulateRound();
                // Must come before ExpectLoads, which reads the file back into memory: a file
                // still holding the round before would undo the simulated one.
                ASSERT_EQ(season->SaveSeason(), 1) << when;
            }
            ExpectLoads(SeasonFilename, when);
        }
        // A new season keeps the finished playoff until its own.
        ASSERT_EQ(season->NewSeason(team, true), 1);
        ExpectLoads(SeasonFilename, "the next season");

        ASSERT_EQ(playoff->NewPlayoff(team, true, nullptr), 1);
        ExpectLoads(PlayoffFilename, "new playoff");
        while (playoff->m_champion < 0) {
            const std::string when = "stand-alone round " + std::to_string(playoff->m_round);
            if (playoff->SetGameParameters()) {
                PlayMatch([this] { return playoff->SavePlayoff(); }, PlayoffFilename, when);
                ASSERT_EQ(playoff->ApplyMatchResult(), 1) << when;
            } else {
                playoff->SimulateRound();
                ASSERT_EQ(playoff->SavePlayoff(), 1) << when;
            }
            ExpectLoads(PlayoffFilename, when);
        }
    }
}

// One way to spoil a file: apply edits a copy of the base file in place, and field is the exact
// text Refusal has to return for it. A case therefore also pins down which check speaks first.
struct Damage
{
    const char* what;
    const char* base; //!< "fresh", "golden" or "week 17"
    std::function<void(golden::Bytes&)> apply;
    const char* field;
};

TEST_F(SaveRulesTest, ASeasonNoPlayReachesIsRefused)
{
    ASSERT_EQ(season->NewSeason(golden::TEAM, true), 1);
    const std::vector<uint8_t> fresh = Saved(SeasonFilename);
    const std::vector<uint8_t> good = golden::SeasonFile();
    PlaySeasonToItsPlayoff(golden::TEAM);
    season->m_playoff.SimulateRound();
    ASSERT_EQ(season->SaveSeason(), 1);
    const std::vector<uint8_t> week17 = Saved(SeasonFilename);
    // Read now, while memory still holds the playoff that went into week17; the next call starts
    // another season.
    const int8_t firstSeed = season->m_playoff.m_teams[0];
    // Memory now holds a season of team 5 that matches none of the three files, so a refused load
    // that let any of its data through would show in Refusal's comparison.
    ASSERT_EQ(season->NewSeason(5, false), 1);

    // Each game is stored twice, in the row of either team. Writing both copies keeps them equal,
    // so the refusal is for the value and not for copies that differ: both(f, 7, 0, 2, 2, 7) sets
    // the winner at 3445 and at 2612.
    const auto both = [](golden::Bytes& f, int home, int away, int week, std::size_t at, int value) {
        f.u8(GameAt(home, week) + at, value);
        f.u8(GameAt(away, week) + at, value);
    };
    const std::size_t p = SEASON_PLAYOFF;
    const std::vector<Damage> damages = {
        {"every game's home and away 0xFF", "fresh",
         [](golden::Bytes& f) {
             // 0xFF reads as -1, which a week of rest also holds. Each entry could pass as a bye
             // by itself; only the schedule as a whole is impossible.
             for (int t = 0; t < 32; ++t)
                 for (int w = 0; w < 17; ++w) {
                     f.u8(GameAt(t, w), 0xFF);
                     f.u8(GameAt(t, w) + 1, 0xFF);
                 }
         },
         "schedule"},
        {"a copy of a game on another day", "golden", [](golden::Bytes& f) { f.u8(GameAt(3, 5) + 4, 30); }, "schedule"},
        {"a game's teams the other way round", "golden",
         [](golden::Bytes& f) {
             // Both rows are turned round alike, so the copies agree and only the order of home
             // and away is wrong.
             for (int t : {6, 3}) {
                 f.u8(GameAt(t, 2), 3);
                 f.u8(GameAt(t, 2) + 1, 6);
             }
         },
         "schedule"},
        {"a game of the current week played", "golden", [&](golden::Bytes& f) { both(f, 7, 0, 2, 2, 7); },
         "game winner"},
        {"a game of a week gone by unplayed", "golden", [&](golden::Bytes& f) { both(f, 0, 3, 0, 2, -1); },
         "game winner"},
        {"a winner that did not play", "golden", [&](golden::Bytes& f) { both(f, 3, 15, 1, 2, 9); }, "game winner"},
        {"the copies of a game with two results", "golden", [](golden::Bytes& f) { f.u8(GameAt(3, 1) + 2, -2); },
         "game winner"},
        {"a week of rest won", "golden", [](golden::Bytes& f) { f.u8(GameAt(0, 4) + 2, 0); }, "game winner"},
        {"three games after two weeks", "golden", [](golden::Bytes& f) { f.u8(StandingAt(5) + 2, 3); },
         "standing games"},
        {"statistics of another roster player", "golden", [](golden::Bytes& f) { f.u8(STATS + 40, 0); },
         "roster index"},
        {"no user team", "golden",
         [](golden::Bytes& f) {
             // Cuts the roster order off behind its count, whose four bytes at 4951 now end the
             // file, and sets the count to 0. Length and count agree again, so what is left to
             // refuse is the missing user team.
             f.b.resize(SEASON_GAME + 4955);
             f.i32(SEASON_GAME + 4951, 0);
             f.u8(USER, -1);
         },
         "season user team"},
        {"a team in two slots", "golden", [=](golden::Bytes& f) { f.u8(p + PSlot(4), 8); }, "playoff slot team"},
        {"a slot of the other conference", "golden", [=](golden::Bytes& f) { f.u8(p + PSlot(5), 30); },
         "playoff slot team"},
        {"two division winners of one division", "golden", [=](golden::Bytes& f) { f.u8(p + PSlot(2), 13); },
         "playoff slot team"},
        {"two seeds swapped", "golden",
         [=](golden::Bytes& f) {
             // Each seed still occurs once; only the slots they belong to are wrong.
             f.u8(p + PSeed(0), 1);
             f.u8(p + PSeed(1), 0);
         },
         "playoff seed"},
        {"a round-1 team that won nothing", "golden", [=](golden::Bytes& f) { f.u8(p + PGame(5), 14); },
         "playoff bracket"},
        {"a playoff game ended level", "golden", [=](golden::Bytes& f) { f.u8(p + PGame(1) + 2, -2); },
         "playoff bracket"},
        {"a final before its round", "golden",
         [=](golden::Bytes& f) {
             // Game 10 is the last of the eleven, the final, and is given two teams while the
             // file's playoff is still in round 1.
             f.u8(p + PGame(10), 8);
             f.u8(p + PGame(10) + 1, 16);
         },
         "playoff bracket"},
        {"a champion while the playoff runs", "golden", [=](golden::Bytes& f) { f.u8(p + P_CHAMPION, 3); },
         "playoff champion"},
        {"a season's playoff marked stand-alone", "golden", [=](golden::Bytes& f) { f.u8(p + P_FROM_SEASON, 0); },
         "playoff from-season flag"},
        {"a playoff never started holding a team", "fresh", [=](golden::Bytes& f) { f.u8(p + PSlot(0), 4); },
         "playoff user team"},
        {"a match in progress against another team", "golden", [](golden::Bytes& f) { f.i32(SEASON_GAME + G_HOME, 7); },
         "home team"},
        {"a match in progress of an exhibition", "golden", [](golden::Bytes& f) { f.i32(SEASON_GAME + G_MODE, 0); },
         "game mode"},
        {"a match in progress with the user at home", "golden",
         [](golden::Bytes& f) { f.i32(SEASON_GAME + G_USER_SIDE, 0); }, "user side"},
        {"a match in progress without a defence", "golden", [](golden::Bytes& f) { f.i32(SEASON_GAME + G_DEFENCE, 1); },
         "defence side"},
        {"a match in progress without a stadium", "golden",
         [](golden::Bytes& f) { f.i32(SEASON_GAME + G_STADIUM, -1); }, "stadium"},
        {"a playoff its standings do not seed", "week 17",
         [=](golden::Bytes& f) {
             // Turns the first seed's record into 17 losses without a win. The total still fits 17
             // weeks, so the refusal comes from the slot the team could not have earned.
             f.u8(StandingAt(firstSeed) + 1, 0);
             f.u8(StandingAt(firstSeed) + 2, 17);
             f.u8(StandingAt(firstSeed) + 3, 0);
         },
         "playoff slot team"},
        {"a playoff of another user team", "week 17", [=](golden::Bytes& f) { f.u8(p, 8); }, "playoff user team"},
    };
    for (const Damage& d : damages) {
        golden::Bytes f(0);
        // A fresh copy for every case, so damages do not add up. Any base name other than "fresh"
        // and "golden" selects week17.
        f.b = std::string(d.base) == "fresh" ? fresh : std::string(d.base) == "golden" ? good : week17;
        d.apply(f);
        EXPECT_EQ(Refusal(SeasonFilename, f.b), d.field) << d.what;
    }
    // The undamaged files must load, or the refusals above would prove nothing. They come last
    // because a successful load replaces the season that the refused ones are compared against.
    for (const std::vector<uint8_t>* base : {&fresh, &good, &week17})
        EXPECT_EQ(Refusal(SeasonFilename, *base), "");
}

TEST_F(SaveRulesTest, AStandAlonePlayoffNoPlayReachesIsRefused)
{
    const std::vector<uint8_t> good = golden::PlayoffFile();
    const std::size_t p = STANDALONE_PLAYOFF;
    const std::vector<Damage> damages = {
        {"the user's team at seed 0", "golden",
         [=](golden::Bytes& f) {
             // Teams 3 and 8 trade places, so no team is in two slots and the user's place is the
             // only thing wrong.
             f.u8(p + PSlot(0), golden::TEAM);
             f.u8(p + PSlot(3), 8);
         },
         "playoff user team"},
        {"a season's playoff", "golden", [=](golden::Bytes& f) { f.u8(p + P_FROM_SEASON, 1); },
         "playoff from-season flag"},
        {"a round-1 game at the lower seed", "golden",
         [=](golden::Bytes& f) {
             // The same two teams meet, but with home and away exchanged: the pairing is right and
             // the host is not.
             f.u8(p + PGame(4), golden::TEAM);
             f.u8(p + PGame(4) + 1, 8);
         },
         "playoff bracket"},
        {"a match in progress of the season", "golden", [](golden::Bytes& f) { f.i32(PLAYOFF_GAME + G_MODE, 1); },
         "game mode"},
    };
    for (const Damage& d : damages) {
        golden::Bytes f(0);
        f.b = good;
        d.apply(f);
        EXPECT_EQ(Refusal(PlayoffFilename, f.b), d.field) << d.what;
    }
    EXPECT_EQ(Refusal(PlayoffFilename, good), "");
}
} // namespace
