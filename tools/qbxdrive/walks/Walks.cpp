// The walks by their QBXDRIVE_SCENARIO words, and the steps they share.
#include "Walks.h"

#include <cstring>
#include <string>

namespace walks
{
// Keeps the table that turns a scenario word into a walk, with the step lists several walks start
// from. Walks build their lists through Joined when first asked for, so looking up a name builds
// none of them.
const std::vector<Step>& TutorialOff()
{
    static const std::vector<Step> steps = {
        {"GSMenu/MainMenu", "btnSettings"},
        {"GSMenu/InfoMenu", "btnSettings"},
        {"GSMenu/SettingsMenu", "btnOthersSettings"},
        {"GSMenu/OthersSettingsMenu", "Tutorial.btnSwitch"},
        {"GSMenu/OthersSettingsMenu", "btnOk"},
        {"GSMenu/SettingsMenu", "btnBack"},
        {"GSMenu/InfoMenu", "btnBack"},
    };
    return steps;
}

const std::vector<Step>& NewSeason()
{
    static const std::vector<Step> steps = {
        {"GSMenu/MainMenu", "btnGameType"},
        {"GSMenu/GameModeMenu", "btnSeason"},
        {"GSMenu/TeamSelectionMenu", "btnOk"},
        {"GSMenu/GameSettingsMenu", "btnOk"},
    };
    return steps;
}

std::vector<Step> Joined(std::initializer_list<std::vector<Step>> parts)
{
    std::vector<Step> steps;
    for (const std::vector<Step>& part : parts)
        steps.insert(steps.end(), part.begin(), part.end());
    return steps;
}

// Matches the Offence and Defence screens by their first letter, at whichever level the call
// stands.
const char* const AT_PLAY_CALL = "GSMenuPlayBook/O*|GSMenuPlayBook/D*";

namespace
{
// The order here is the order WalkNames() lists; a new walk needs its row to be found.
const NamedWalk WALKS[] = {
    {"menus", MenusWalk, false, true},
    {"ingame", IngameWalk, true, false},
    {"finals", FinalsWalk, false, false},
    {"resume", ResumeWalk, true, false},
    {"resume_playoff", ResumePlayoffWalk, true, false},
    {"resume_season_playoff", ResumeSeasonPlayoffWalk, true, false},
    {"failures", FailuresWalk, true, false},
};
} // namespace

const NamedWalk* FindWalk(const char* name)
{
    // A null name matches no row and ends in the null return; the match is exact, case included.
    for (const NamedWalk& walk : WALKS)
        if (name && std::strcmp(name, walk.name) == 0)
            return &walk;
    return nullptr;
}

const char* WalkNames()
{
    static const std::string names = [] {
        std::string s;
        const std::size_t n = sizeof WALKS / sizeof WALKS[0];
        // With three names a, b, c this gives "a, b or c".
        for (std::size_t i = 0; i < n; ++i)
            s += std::string(i == 0 ? "" : i + 1 == n ? " or " : ", ") + WALKS[i].name;
        return s;
    }();
    return names.c_str();
}
} // namespace walks
