#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "HeldRun.h"
#include "lib/headlessmatch/MatchTables.h"
#include "SaveGolden.h"
#include "TestAppFolder.h"

namespace
{
// The tool's output and exit status for a file of the folder.
std::string RunDump(const std::string& path, int& status)
{
    std::string out;
    FILE* p = popen((std::string(SAVEDUMP_TOOL) + " '" + path + "'").c_str(), "r");
    if (!p)
        return out;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0)
        out.append(buf, n);
    status = WEXITSTATUS(pclose(p));
    return out;
}

TEST(SaveDumpTest, PrintsEveryFileFieldByFieldWithItsVerdict)
{
    std::string error;
    ASSERT_TRUE(MatchTables::LoadProject(error)) << error;
    TestAppFolder folder;
    ASSERT_TRUE(folder.ok());
    const struct
    {
        const char* name;
        std::vector<uint8_t> bytes;
        std::vector<std::string> lines;
    } files[] = {
        {"GameSettings.save", golden::Settings(), {"0 version 0x04C10009\n", "4 difficulty 2\n", "49 vibrationOn 0\n"}},
        {"SeasonGame.save",
         golden::SeasonFile(),
         {"6404 userTeam 3\n", "6405 week 2\n", "6411 playoff.round 1\n", "8937 timer.playClock 60000\n",
          "9038 matchStats.user[0].sackYards 0\n", "13868 rosterOrderCount 45\n", "13912 rosterOrder[10] -1\n"}},
        {"PlayoffGame.save", golden::PlayoffFile(), {"4 userTeam 3\n", "7463 rosterOrderCount 45\n"}},
    };
    for (const auto& f : files) {
        folder.write(f.name, std::vector<unsigned char>(f.bytes.begin(), f.bytes.end()));
        int status = -1;
        const std::string out = RunDump(folder.path(f.name), status);
        EXPECT_EQ(status, 0) << f.name;
        for (const std::string& line : f.lines)
            EXPECT_NE(out.find(line), std::string::npos) << f.name << ": " << line;
        EXPECT_NE(out.find("verdict: loads\n"), std::string::npos) << f.name;
    }

    std::vector<uint8_t> cut = golden::PlayoffFile();
    cut.resize(2512 + 41); // not a multiple of 4: read as a playoff file
    folder.write("cut.save", std::vector<unsigned char>(cut.begin(), cut.end()));
    int status = -1;
    const std::string out = RunDump(folder.path("cut.save"), status);
    EXPECT_EQ(status, 1);
    EXPECT_NE(out.find("(file ends)"), std::string::npos);
    EXPECT_NE(out.find("verdict: refused (file size)"), std::string::npos);

    // Every field in range, and yet no season: its games name no team.
    golden::Bytes byes(0);
    byes.b = golden::SeasonFile();
    for (std::size_t at = 2596; at < 6404; at += 7) {
        byes.u8(at, 0xFF);
        byes.u8(at + 1, 0xFF);
    }
    folder.write("byes.save", std::vector<unsigned char>(byes.b.begin(), byes.b.end()));
    const std::string verdict = RunDump(folder.path("byes.save"), status);
    EXPECT_EQ(status, 1);
    EXPECT_NE(verdict.find("2596 schedule[0][0].home -1\n"), std::string::npos);
    EXPECT_NE(verdict.find("verdict: refused (schedule)\n"), std::string::npos) << verdict.substr(verdict.size() - 200);
}

// A file far longer than any save, or a stream that goes on, is read no
// further than the largest save plus a byte, as the game reads it: refused
// at once, in little memory, with how much is left over where it is known.
TEST(SaveDumpTest, ReadsNoMoreThanTheLargestSaveHolds)
{
    TestAppFolder folder;
    ASSERT_TRUE(folder.ok());
    constexpr long long LONG = 256LL << 20;
    folder.write("sparse.save", "");
    ASSERT_EQ(truncate(folder.path("sparse.save").c_str(), LONG), 0);
    const struct
    {
        const char* what;
        std::string command;
        std::string tail;
    } inputs[] = {
        {"a sparse file", "'" + std::string(SAVEDUMP_TOOL) + "' '" + folder.path("sparse.save") + "' settings",
         "52 trailing " + std::to_string(LONG - 52) + " bytes\n"},
        {"a stream of zeros",
         "head -c " + std::to_string(LONG) + " /dev/zero | '" + std::string(SAVEDUMP_TOOL) + "' - settings",
         "52 trailing bytes, at least "},
    };
    for (const auto& in : inputs) {
        // The shell's run holds what the dump held.
        const heldrun::result r = heldrun::run({"/bin/sh", "-c", in.command}, folder.path("out"));
        EXPECT_EQ(r.status, 1) << in.what;
        const long held = r.kilobytes;
        const std::string& said = r.out;
        EXPECT_NE(said.find("verdict: refused (file size)\n"), std::string::npos) << in.what;
        EXPECT_NE(said.find(in.tail), std::string::npos) << in.what << ": " << said;
        // Kilobytes: the sanitizers' own share aside, far less than the input.
        EXPECT_GT(held, 0) << in.what;
        EXPECT_LT(held, LONG / 1024 / 2) << in.what;
    }
}
} // namespace
