/*
 * Loads the shared team tables and resets the match manager before a test, then undoes the test's
 * roster edits. SetUp records each player's roster order team by team, and TearDown writes the
 * values back by walking the tables in the same sequence. The manager, season and playoff pointers
 * are taken after the reset.
 */
#ifndef QBX_TESTS_SEASON_FIXTURE_H_INCLUDED
#define QBX_TESTS_SEASON_FIXTURE_H_INCLUDED

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/FileSystemSDL.h"
#include "match/GameplayManager.h"
#include "lib/headlessmatch/MatchTables.h"
#include "career/Playoff.h"
#include "career/SaveGame.h"
#include "career/Season.h"
#include "data/Structs.h"
#include "data/TeamStatInfo.h"
#include "TestAppFolder.h"

//! The project's tables, a fresh match manager, a temporary save folder and
//! a save service over the real file system. Depth charts edited by a test
//! are put back afterwards.
class SeasonFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(MatchTables::LoadProject(error)) << error;
        ASSERT_TRUE(folder.ok());
        GameplayManager::GetInstance();
        GameplayManager::ResetInstance();
        gm = GameplayManager::GetInstance();
        season = gm->m_pSeason;
        playoff = gm->m_pPlayoff;
        for (int t = 0; t < TeamStatInfos::COUNT; ++t) {
            const TeamStatInfo* info = TeamStatInfos::Get(t);
            for (int k = 0; k < info->rosterCount; ++k)
                m_priorities.push_back(info->roster[k].rosterOrder);
        }
        // A fixed seed makes std::rand repeat its sequence on each run with the same C library.
        std::srand(7);
    }

    void TearDown() override
    {
        // One index runs across the teams: if team 0 has 45 players, team 1 starts at 45.
        std::size_t i = 0;
        for (int t = 0; t < TeamStatInfos::COUNT; ++t) {
            const TeamStatInfo* info = TeamStatInfos::Get(t);
            for (int k = 0; k < info->rosterCount; ++k)
                info->roster[k].rosterOrder = m_priorities[i++];
        }
        GameplayManager::ResetInstance();
    }

    // Returns a copy, so a test can compare the orders before and after a load.
    static std::vector<int8_t> Priorities(int team)
    {
        std::vector<int8_t> out;
        const TeamStatInfo* info = TeamStatInfos::Get(team);
        for (int k = 0; k < info->rosterCount; ++k)
            out.push_back(info->roster[k].rosterOrder);
        return out;
    }

    std::vector<unsigned char> ReadSave(const std::string& name) const
    {
        const std::string bytes = folder.read(name);
        // Unsigned bytes compare directly with expected uint8_t data: 0xFF reads as 255, not -1.
        return std::vector<unsigned char>(bytes.begin(), bytes.end());
    }

    TestAppFolder folder;
    FileSystemSDL fs;
    // Takes the address of fs, which must stay declared above so that it is built first and
    // destroyed last.
    SaveGame saves{&fs};
    GameplayManager* gm = nullptr;
    Season* season = nullptr;
    Playoff* playoff = nullptr;

private:
    std::vector<int8_t> m_priorities;
};

#endif
