// Saves killed part-way: a child process writes the settings, season (with
// the user team's depth chart) and playoff saves over and over and is killed
// with SIGKILL at random moments. After each kill every save must load as the
// last one the child finished or the one it was writing, never refused and
// never mixed, and the temporary file a kill leaves goes at the next start.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

#include "OwnProcess.h"
#include "SeasonFixture.h"

namespace
{
constexpr int TEAM = 5;
constexpr int FILES = 3;
const char* const NAMES[FILES] = {"GameSettings.save", "SeasonGame.save", "PlayoffGame.save"};

// How many kills: a sample here, more through the environment (the soak).
int KillCount()
{
    const char* n = std::getenv("QBX_SAVE_KILLS");
    return n && std::atoi(n) > 0 ? std::atoi(n) : 60;
}

class SaveKillTest : public SeasonFixture
{
protected:
    void SetUp() override
    {
        SeasonFixture::SetUp();
        ASSERT_EQ(season->NewSeason(TEAM, false), 1);
        ASSERT_EQ(playoff->NewPlayoff(TEAM, false, nullptr), 1);
        const TeamStatInfo* info = TeamStatInfos::Get(TEAM);
        ASSERT_GE(info->rosterCount, 2);
        m_first = info->roster[0].rosterOrder;
        m_second = info->roster[1].rosterOrder;
    }

    // Marks every record that goes into the saves with generation g, at the
    // start and the end of each file.
    void Mark(int g)
    {
        GameSettings& s = gm->m_settings;
        s.favoriteTeam = g % 32;
        s.musicVolume = g % 101;
        s.sfxVolume = (g / 101) % 101;
        season->m_stats[0].tackles = static_cast<uint16_t>(g);
        playoff->m_stats[0].sacks = static_cast<uint16_t>(g);
        gm->m_sides[0].score = g;
        const TeamStatInfo* info = TeamStatInfos::Get(TEAM);
        info->roster[0].rosterOrder = g % 2 ? m_second : m_first;
        info->roster[1].rosterOrder = g % 2 ? m_first : m_second;
    }

    // Loads file f and returns the generation it holds, or -1 when it is
    // refused or its marks disagree (a torn or mixed file).
    int Generation(SaveGame& loader, int f)
    {
        gm->m_sides[0].score = -1;
        if (f == 0) {
            if (loader.LoadGameSettings() != 1)
                return -1;
            const GameSettings& s = gm->m_settings;
            const int g = s.musicVolume + 101 * s.sfxVolume;
            return s.favoriteTeam == g % 32 ? g : -1;
        }
        if (f == 1) {
            if (loader.LoadSeason() != 1)
                return -1;
            const int g = gm->m_sides[0].score;
            const TeamStatInfo* info = TeamStatInfos::Get(TEAM);
            const bool swapped = info->roster[0].rosterOrder == m_second && info->roster[1].rosterOrder == m_first;
            const bool kept = info->roster[0].rosterOrder == m_first && info->roster[1].rosterOrder == m_second;
            return g >= 0 && season->m_stats[0].tackles == static_cast<uint16_t>(g) && (g % 2 ? swapped : kept) ? g
                                                                                                                : -1;
        }
        if (loader.LoadPlayoff() != 1)
            return -1;
        const int g = gm->m_sides[0].score;
        return g >= 0 && playoff->m_stats[0].sacks == static_cast<uint16_t>(g) ? g : -1;
    }

    int (SaveGame::*const m_save[FILES])() = {&SaveGame::SaveGameSettings, &SaveGame::SaveSeason,
                                              &SaveGame::SavePlayoff};
    int8_t m_first = 0;
    int8_t m_second = 0;
};
} // namespace

TEST_F(SaveKillTest, KilledWritersLeaveTheOldOrTheNewSaveWhole)
{
    // The writers are forked: from a process of the test's own, which has
    // started no thread that a writer could inherit.
    inOwnProcess([&] {
        // Generation 0 on disk before the first child.
        Mark(0);
        for (int f = 0; f < FILES; ++f)
            ASSERT_EQ((saves.*m_save[f])(), 1) << NAMES[f];
        int known[FILES] = {0, 0, 0};
        int next = 1;
        int leftovers = 0;
        int newer = 0;
        std::mt19937 random(57);
        const int kills = KillCount();
        for (int k = 0; k < kills; ++k) {
            int pipeEnds[2];
            ASSERT_EQ(pipe(pipeEnds), 0);
            const int start = next;
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                close(pipeEnds[0]);
                for (int g = start;; ++g) {
                    Mark(g);
                    for (int f = 0; f < FILES; ++f) {
                        if ((saves.*m_save[f])() != 1)
                            _exit(2);
                        const int done[2] = {f, g};
                        if (write(pipeEnds[1], done, sizeof done) != sizeof done)
                            _exit(3);
                    }
                }
            }
            close(pipeEnds[1]);
            // Anywhere from before the first write to a few rounds in.
            usleep(std::uniform_int_distribution<useconds_t>(0, 15000)(random));
            ASSERT_EQ(kill(child, SIGKILL), 0);
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself: " << status;

            int finished[FILES] = {-1, -1, -1};
            int done[2];
            while (read(pipeEnds[0], done, sizeof done) == sizeof done)
                finished[done[0]] = done[1];
            close(pipeEnds[0]);

            FileSystemSDL files;
            SaveGame restart(&files);
            leftovers += restart.RemoveLeftovers();
            for (int f = 0; f < FILES; ++f) {
                const std::string tmp = std::string(NAMES[f]) + ".tmp";
                EXPECT_FALSE(folder.exists(tmp)) << tmp << " after kill " << k;
                // The last save finished, or the one under way when the kill came.
                const int old = finished[f] >= 0 ? finished[f] : known[f];
                const int under = finished[f] >= 0 ? finished[f] + 1 : start;
                const int g = Generation(restart, f);
                ASSERT_TRUE(g == old || g == under)
                    << NAMES[f] << " after kill " << k << ": holds " << g << ", expected " << old << " or " << under;
                EXPECT_FALSE(folder.exists(std::string(NAMES[f]) + ".bad")) << NAMES[f];
                newer += g == under;
                known[f] = g;
                next = std::max(next, g + 1);
            }
            next = std::max(next, start + 1);
        }
        std::printf("save kills: %d, torn or lost 0, temporary files removed at restart %d, saves found newer than "
                    "reported %d\n",
                    kills, leftovers, newer);
        // The kills are spread widely enough to hit a write in progress.
        if (kills >= 50) {
            EXPECT_GT(leftovers, 0);
        }
    });
}

TEST_F(SaveKillTest, ALeftoverTemporaryFileGoesAtStartAndTheSaveStays)
{
    Mark(3);
    ASSERT_EQ(saves.SaveSeason(), 1);
    const std::vector<unsigned char> whole = ReadSave("SeasonGame.save");
    folder.write("SeasonGame.save.tmp", std::vector<unsigned char>(whole.begin(), whole.begin() + 100));
    folder.write("GameSettings.save.tmp", "");
    EXPECT_EQ(saves.RemoveLeftovers(), 2);
    EXPECT_FALSE(folder.exists("SeasonGame.save.tmp"));
    EXPECT_FALSE(folder.exists("GameSettings.save.tmp"));
    EXPECT_EQ(ReadSave("SeasonGame.save"), whole);
    EXPECT_EQ(saves.RemoveLeftovers(), 0);
}
