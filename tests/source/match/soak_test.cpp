// Many matches and whole seasons in one process: every match keeps the rules
// of the whole-match checks, the seasons go from one match to the next
// through their save file, and the memory's peak stays where it was early on.
// The suite plays a sample; scripts/soak plays 200 matches and two seasons.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <fstream>
#include <malloc.h>
#include <string>

#include "app/FileSystemSDL.h"
#include "MatchRules.h"
#include "career/Playoff.h"
#include "career/SaveGame.h"
#include "career/Season.h"
#include "TestAppFolder.h"

namespace
{
using matchrules::PlayChecked;

int EnvCount(const char* name, int fallback)
{
    const char* v = std::getenv(name);
    return v && std::atoi(v) > 0 ? std::atoi(v) : fallback;
}

// The process's peak resident size, kB.
long PeakResidentKb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.compare(0, 6, "VmHWM:") == 0)
            return std::stol(line.substr(6));
    return -1;
}

// The bytes the program holds on the heap: the count of the sanitizer's
// allocator when one is linked in or preloaded (scripts/soak preloads
// LeakSanitizer into the release build), glibc's otherwise. Not the resident
// size: besides the heap's freed blocks (in quarantine under
// AddressSanitizer), a sanitizer's runtime keeps a record of every distinct
// call stack that allocated, for good; as the matches come to rarer paths of
// the simulation that record grows (a few kB a match early on, still about
// 2 kB a match after a hundred), though the program's heap does not.
size_t HeapBytes()
{
    using Count = size_t (*)();
    static const Count sanitizer =
        reinterpret_cast<Count>(dlsym(RTLD_DEFAULT, "__sanitizer_get_current_allocated_bytes"));
    if (sanitizer)
        return sanitizer();
    const struct mallinfo2 glibc = mallinfo2();
    return glibc.uordblks + glibc.hblkhd;
}

// The heap's peak over the matches so far, taken at the ends of the matches
// while the last one's teams and players are still loaded.
class PeakMemory
{
public:
    void Sample()
    {
        const size_t now = HeapBytes();
        if (now > m_peak)
            m_peak = now;
    }
    size_t Peak() const { return m_peak; }

private:
    size_t m_peak = 0;
};

PeakMemory g_peak;

// One match of the soak: the whole-match checks, with the memory sampled.
void SoakMatch(uint32_t seed, int32_t quarterLength, bool scripted, int32_t home = 0, int32_t away = 1)
{
    PlayChecked(seed, quarterLength, seed % 2 ? 33 : 16, scripted, nullptr, home, away);
    g_peak.Sample();
}

// One season and its playoff through the season code. The user's first
// `headless` matches are played headless (which starts the match manager
// afresh); the others get a seeded score in a fresh match manager. Either way
// the season reaches the next match through its save file, as the front end
// reloads it.
void PlaySeason(int team, uint32_t seed, int headless, int& matches)
{
    ASSERT_EQ(GameplayManager::GetInstance()->m_pSeason->NewSeason(team, true), 1);
    for (int round = 0; round < 40; ++round) {
        GameplayManager* gm = GameplayManager::GetInstance();
        Season* season = gm->m_pSeason;
        Playoff& playoff = season->m_playoff;
        if (season->m_week == Season::WEEK_COUNT && playoff.m_champion != -1)
            break;
        if (!season->SetGameParameters()) {
            // The user's team has a bye or is out: the round plays without it.
            ASSERT_EQ(season->m_week, Season::WEEK_COUNT);
            if (playoff.IsPlayerTeamEliminated())
                playoff.SimulateRemainingPlayoff();
            else
                playoff.SimulateRound();
            ASSERT_EQ(season->SaveSeason(), 1);
            continue;
        }
        int32_t score[2];
        if (round < headless) {
            SoakMatch(seed + round, 0, true, gm->m_homeTeamId, gm->m_awayTeamId);
            ++matches;
            gm = GameplayManager::GetInstance();
            score[0] = gm->m_sides[0].score;
            score[1] = gm->m_sides[1].score;
        } else {
            score[0] = static_cast<int32_t>((seed + 7 * round) % 36);
            score[1] = static_cast<int32_t>((seed + 11 * round) % 29);
            GameplayManager::ResetInstance();
            gm = GameplayManager::GetInstance();
        }
        ASSERT_EQ(gm->m_pSeason->LoadSeason(), 1) << "week " << round;
        gm->m_sides[0].score = score[0];
        gm->m_sides[1].score = score[1];
        ASSERT_TRUE(gm->m_pSeason->SetGameParameters());
        ASSERT_EQ(gm->m_pSeason->ApplyMatchResult(), 1);
    }
    Season* season = GameplayManager::GetInstance()->m_pSeason;
    ASSERT_EQ(season->m_week, Season::WEEK_COUNT);
    const int champion = season->m_playoff.m_champion;
    ASSERT_GE(champion, 0);
    ASSERT_LT(champion, Season::TEAM_COUNT);
    // What the file holds is the finished season.
    GameplayManager::ResetInstance();
    ASSERT_EQ(GameplayManager::GetInstance()->m_pSeason->LoadSeason(), 1);
    EXPECT_EQ(GameplayManager::GetInstance()->m_pSeason->m_playoff.m_champion, champion);
    int played = 0;
    for (const Standing& s : GameplayManager::GetInstance()->m_pSeason->m_standings)
        played += s.wins + s.losses + s.ties;
    // Sixteen games for each team over the seventeen weeks.
    EXPECT_EQ(played, 16 * Season::TEAM_COUNT);
}
} // namespace

// QBX_SOAK_MATCHES (200 in scripts/soak) matches at all three quarter
// lengths, scripted and by the behaviour states, then QBX_SOAK_SEASONS
// seasons; the memory's peak after the last match is within 5 % of its peak
// after the first tenth.
TEST(Soak, ManyMatchesAndSeasonsKeepTheRulesAndTheHeapFlat)
{
    TestAppFolder folder;
    ASSERT_TRUE(folder.ok());
    FileSystemSDL files;
    SaveGame saves(&files);

    const int total = EnvCount("QBX_SOAK_MATCHES", 4);
    const int early = std::max(1, total / 10);
    size_t earlyPeak = 0;
    long earlyResident = 0;
    for (int i = 1; i <= total && !testing::Test::HasFailure(); ++i) {
        // Every fourth by the behaviour states; lengths two, five and eight minutes.
        SoakMatch(static_cast<uint32_t>(1000 + i), i % 3, i % 4 != 0);
        if (i == early) {
            earlyPeak = g_peak.Peak();
            earlyResident = PeakResidentKb();
        }
    }
    ASSERT_GT(earlyPeak, 0u) << "no memory figure";
    const size_t lastPeak = g_peak.Peak();
    std::printf("soak: heap peak after match %d: %zu bytes, after match %d: %zu bytes (%+.2f %%); peak resident "
                "%ld kB and %ld kB\n",
                early, earlyPeak, total, lastPeak, 100.0 * (double(lastPeak) / double(earlyPeak) - 1.0), earlyResident,
                PeakResidentKb());
    EXPECT_LE(double(lastPeak), 1.05 * double(earlyPeak));

    const int seasons = EnvCount("QBX_SOAK_SEASONS", 1);
    // Every match of the seasons headless in scripts/soak, the first three here.
    const int headless = EnvCount("QBX_SOAK_SEASON_MATCHES", 3);
    int seasonMatches = 0;
    for (int s = 0; s < seasons && !testing::Test::HasFailure(); ++s)
        PlaySeason(7 + 9 * s, static_cast<uint32_t>(5000 + 100 * s), headless, seasonMatches);
    std::printf("soak: %d seasons with their playoffs, %d matches played headless; heap peak %zu bytes\n", seasons,
                seasonMatches, g_peak.Peak());
    EXPECT_LE(double(g_peak.Peak()), 1.05 * double(earlyPeak));
}
