#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>
#include <string>

#include "match/GameplayManager.h"
#include "MatchRules.h"

namespace
{
using matchrules::PlayChecked;

std::string RunTool(uint32_t seed, const std::string& out)
{
    const std::string cmd = std::string(MATCHSIM_TOOL) + " --scripted --seed " + std::to_string(seed) +
                            " --quarter 0 --out " + out + " > /dev/null 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
    FILE* f = std::fopen(out.c_str(), "r");
    std::string text;
    if (f) {
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
            text.append(buf, n);
        std::fclose(f);
    }
    return text;
}
} // namespace

// A fixed sample of seeds; scripts/matchsim_check plays 200 seeds at both
// lengths with the same checks, each seed at the difficulty seed % 3.
TEST(WholeMatch, ScriptedMatchesKeepTheRulesAtTwoAndFiveMinutes)
{
    // QBX_WHOLE_MATCH_SEEDS=N plays seeds 1 to N at both lengths instead.
    if (const char* all = std::getenv("QBX_WHOLE_MATCH_SEEDS")) {
        const uint32_t n = static_cast<uint32_t>(std::strtoul(all, nullptr, 10));
        for (uint32_t seed = 1; seed <= n && !HasFailure(); ++seed)
            for (int32_t length : {0, 1})
                PlayChecked(seed, length, 33, true, nullptr, 0, 1, static_cast<int32_t>(seed % 3));
        return;
    }
    for (uint32_t seed : {1u, 2u, 7u})
        PlayChecked(seed, 0);
    PlayChecked(11, 1);
    PlayChecked(5, 0, 16);
}

// The behaviour states play both sides: the same rules, the same
// play-by-play for the same seed; QBX_AI_MATCH_SEEDS=N plays seeds 1 to N at
// both lengths, both frame times and the difficulty seed % 3, and asks for
// every kind of result. From medium on the computer's coach calls by his
// team's styles, whose hand-offs may go to a blocker in a fight.
TEST(WholeMatch, ComputerPlayedMatchesKeepTheRulesAndRepeat)
{
    std::set<int32_t> results;
    if (const char* all = std::getenv("QBX_AI_MATCH_SEEDS")) {
        const uint32_t n = static_cast<uint32_t>(std::strtoul(all, nullptr, 10));
        for (uint32_t seed = 1; seed <= n && !HasFailure(); ++seed)
            for (int32_t length : {0, 1})
                PlayChecked(seed, length, seed % 2 ? 33 : 16, false, &results, 0, 1, static_cast<int32_t>(seed % 3));
        for (int32_t r :
             {GameplayManager::RESULT_RUN, GameplayManager::RESULT_PASS, GameplayManager::RESULT_INCOMPLETE,
              GameplayManager::RESULT_INTERCEPTION, GameplayManager::RESULT_FUMBLE, GameplayManager::RESULT_PUNT,
              GameplayManager::RESULT_FIELD_GOAL, GameplayManager::RESULT_TOUCHDOWN})
            EXPECT_TRUE(results.count(r)) << "result " << r << " never seen";
        return;
    }
    const std::string a = PlayChecked(4, 0, 33, false, &results);
    EXPECT_EQ(a, PlayChecked(4, 0, 33, false));
    PlayChecked(5, 0, 16, false, &results);
    PlayChecked(3, 0, 33, false, &results, 0, 1, 1);
    PlayChecked(2, 1, 33, false, &results, 0, 1, 2);
    EXPECT_TRUE(results.count(GameplayManager::RESULT_PUNT));
    EXPECT_TRUE(results.count(GameplayManager::RESULT_RUN));
}

TEST(WholeMatch, SameSeedSamePlayByPlayInOneProcessAndAcrossTwo)
{
    const std::string a = PlayChecked(21, 0);
    const std::string b = PlayChecked(21, 0);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, PlayChecked(22, 0));

    const std::string dir = QBX_BINARY_DIR;
    const std::string first = RunTool(21, dir + "/matchsim_21a.txt");
    const std::string second = RunTool(21, dir + "/matchsim_21b.txt");
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, second);
    // The tool's plays are those of the library in this process.
    EXPECT_EQ(first.substr(0, first.rfind("final")), a.substr(0, a.rfind("hash")));
}
