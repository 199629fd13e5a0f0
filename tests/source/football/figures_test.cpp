#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>

#include "lib/headlessmatch/HeadlessMatch.h"
#include "match/Ball.h"
#include "match/GameplayManager.h"
#include "match/Team.h"

//! The football of seeded headless matches of eight-minute quarters, both
//! sides played by the computer: what the matches' own statistics count must
//! look like the sport. The test command plays seeds 1 to 20 in groups, each
//! a test of its own that leaves its figures in QBX_FOOTBALL_DIR, and then
//! holds the twenty together (tests/CMakeLists.txt); a group whose figures
//! are missing or older than this program is played by the last test itself.
namespace
{
constexpr int FIRST_SEED = 1;
constexpr int LAST_SEED = 20;
constexpr int GROUP = 2;
constexpr int EIGHT_MINUTES = 2;

std::string Folder()
{
    const char* d = std::getenv("QBX_FOOTBALL_DIR");
    return d && *d ? d : ".";
}

std::string FileOf(int first)
{
    return Folder() + "/football-seeds-" + std::to_string(first) + "-" + std::to_string(first + GROUP - 1) + ".txt";
}

PlayFigures Play(int first, int last)
{
    PlayFigures total;
    for (int seed = first; seed <= last; ++seed) {
        HeadlessMatchConfig config;
        config.scripted = false;
        config.seed = static_cast<uint32_t>(seed);
        config.quarterLength = EIGHT_MINUTES;
        // Such a match plays about 120,000 frames: one that has not ended by
        // three times that has stopped.
        config.maxFrames = 360000;
        HeadlessMatch match;
        std::string error;
        EXPECT_TRUE(match.Run(config, error)) << "seed " << seed << ": " << error;
        EXPECT_EQ(GameplayManager::GetInstance()->m_playState, GameplayManager::PLAY_GAME_OVER)
            << "seed " << seed << " did not reach its end";
        total += match.Figures();
    }
    return total;
}

void Write(const std::string& path, const PlayFigures& f)
{
    FILE* out = std::fopen(path.c_str(), "w");
    ASSERT_NE(out, nullptr) << path;
    std::fprintf(out, "%lld %lld %lld %lld %.3f %lld %.3f %lld %lld\n", static_cast<long long>(f.plays),
                 static_cast<long long>(f.scrimmagePlays), static_cast<long long>(f.passAttempts),
                 static_cast<long long>(f.completions), f.completionYards, static_cast<long long>(f.carries),
                 f.carryYards, static_cast<long long>(f.firstDowns), static_cast<long long>(f.punts));
    std::fclose(out);
}

//! The figures a group left, when they are this program's.
bool Read(const std::string& path, PlayFigures& f)
{
    struct stat file, self;
    if (stat(path.c_str(), &file) != 0 || stat("/proc/self/exe", &self) != 0 || file.st_mtime < self.st_mtime)
        return false;
    FILE* in = std::fopen(path.c_str(), "r");
    if (!in)
        return false;
    long long n[7];
    double yards[2];
    const bool whole = std::fscanf(in, "%lld %lld %lld %lld %lf %lld %lf %lld %lld", &n[0], &n[1], &n[2], &n[3],
                                   &yards[0], &n[4], &yards[1], &n[5], &n[6]) == 9;
    std::fclose(in);
    if (!whole)
        return false;
    f.plays = n[0];
    f.scrimmagePlays = n[1];
    f.passAttempts = n[2];
    f.completions = n[3];
    f.completionYards = yards[0];
    f.carries = n[4];
    f.carryYards = yards[1];
    f.firstDowns = n[5];
    f.punts = n[6];
    return true;
}
} // namespace

// One group: QBX_FOOTBALL_SEEDS names its first seed.
TEST(FootballFigures, SeededMatchesOfAGroup)
{
    const char* seeds = std::getenv("QBX_FOOTBALL_SEEDS");
    if (!seeds)
        GTEST_SKIP() << "QBX_FOOTBALL_SEEDS names no group";
    const int first = std::atoi(seeds);
    ASSERT_TRUE(first >= FIRST_SEED && first <= LAST_SEED && (first - FIRST_SEED) % GROUP == 0) << seeds;
    const PlayFigures f = Play(first, first + GROUP - 1);
    std::printf("seeds %d to %d: %s\n", first, first + GROUP - 1, f.Line().c_str());
    Write(FileOf(first), f);
}

TEST(FootballFigures, TwentySeededMatchesPlayLikeFootball)
{
    PlayFigures total;
    for (int first = FIRST_SEED; first <= LAST_SEED; first += GROUP) {
        PlayFigures f;
        if (!Read(FileOf(first), f))
            f = Play(first, first + GROUP - 1);
        total += f;
    }
    std::printf("seeds %d to %d: %s\n", FIRST_SEED, LAST_SEED, total.Line().c_str());
    ASSERT_GT(total.passAttempts, 0);
    ASSERT_GT(total.carries, 0);
    EXPECT_GE(total.CompletionShare(), 0.45) << "of the passes completed";
    EXPECT_GE(total.YardsPerCompletion(), 7.0) << "yards a completion";
    EXPECT_GE(total.YardsPerCarry(), 3.0) << "yards a carry";
    EXPECT_GE(total.FirstDownShare(), 0.15) << "of the plays from scrimmage gaining a first down";
    EXPECT_LE(total.PuntShare(), 0.12) << "of the plays punts";
}
