// The three save-file loads over untrusted bytes. The first byte picks the
// file: 0 "GameSettings.save", 1 "SeasonGame.save", 2 "PlayoffGame.save"
// (taken modulo 3); the rest is its content. A load either refuses the file
// (moving it aside) or accepts it; what it accepted must save again into a
// file that loads.
// Seeds: the selector byte followed by the golden files of the season suite
// (tests/source/season/SaveGolden.h), a season in its playoff and a finished
// playoff, as the game wrote them.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/FileSystemSDL.h"
#include "lib/headlessmatch/MatchTables.h"
#include "match/GameplayManager.h"
#include "career/SaveGame.h"
#include "support/FuzzAppFolder.h"

namespace
{
const char* const FILES[] = {"GameSettings.save", "SeasonGame.save", "PlayoffGame.save"};

SaveGame& Saves()
{
    static FileSystemSDL files;
    static SaveGame saves(&files);
    return saves;
}

int Load(SaveGame& saves, int which)
{
    switch (which) {
    case 0:
        return saves.LoadGameSettings();
    case 1:
        return saves.LoadSeason();
    default:
        return saves.LoadPlayoff();
    }
}

int Save(SaveGame& saves, int which)
{
    switch (which) {
    case 0:
        return saves.SaveGameSettings();
    case 1:
        return saves.SaveSeason();
    default:
        return saves.SavePlayoff();
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // A season holds the schedule of the tables, as the game has them.
    std::string tables;
    if (size < 1 || !fuzzAppFolder() || !MatchTables::LoadProject(tables))
        return 0;
    setenv("QBX_SAVE_DIR", (std::string(fuzzAppFolder()) + "/").c_str(), 1);
    const int which = data[0] % 3;
    if (fuzzWriteFile(FILES[which], data + 1, size - 1).empty())
        return 0;
    SaveGame& saves = Saves();
    GameplayManager::GetInstance();
    GameplayManager::ResetInstance();
    if (Load(saves, which) == 1) {
        fuzzCheck(Save(saves, which) == 1);
        fuzzCheck(Load(saves, which) == 1);
    }
    return 0;
}
