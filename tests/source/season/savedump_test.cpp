#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/wait.h>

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
          "13868 rosterOrderCount 45\n", "13912 rosterOrder[10] -1\n"}},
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
}
} // namespace
