// The finals walk: a season played out, its playoff to the final and the
// champion.
#include "Walks.h"

namespace walks
{
// Builds the list of steps that takes a new season through its hub screens and on to a champion. A
// step waits for its screen, so the next step's screen is also where the last tap has to lead:
// btnSliderLeft on RosterTreeOff must bring up RosterTreeDef, and btnSliderRight leads from either
// tree to the other. The order of the two "!season" steps matters: round 3 leaves the final
// unplayed for the "@playoff_final" shot, and round 4 then plays it for the champion's. After
// both, the season is quit and loaded before the next shots are taken.
const std::vector<Step>& FinalsWalk()
{
    // A new season: every control of its week hub and of the screens it
    // opens, the roster editor's trees role by role included.
    static const std::vector<Step> season = {
        {"GSMenu/SeasonWeekMenu", "btnSettings"},
        {"GSMenu/SettingsMenu", "btnBack"},
        {"GSMenu/SeasonWeekMenu", "btnSchedule"},
        {"GSMenu/ScheduleMenu", "btnDown"},
        {"GSMenu/ScheduleMenu", "btnUp"},
        {"GSMenu/ScheduleMenu", "btnBack"},
        {"GSMenu/SeasonWeekMenu", "btnStandings"},
        {"GSMenu/StandingsMenu", "btnConference"},
        {"GSMenu/StandingsMenu", "btnSliderLeft"},
        {"GSMenu/StandingsMenu", "btnBack"},
        {"GSMenu/SeasonWeekMenu", "btnStats"},
        {"GSMenu/StatisticsMenu", "btnRushing"},
        {"GSMenu/StatInfoMenu", "btnBack"},
        {"GSMenu/StatisticsMenu", "btnReceiving"},
        {"GSMenu/StatInfoMenu", "btnBack"},
        {"GSMenu/StatisticsMenu", "btnDefense"},
        {"GSMenu/StatInfoMenu", "btnBack"},
        {"GSMenu/StatisticsMenu", "btnBack"},
        {"GSMenu/SeasonWeekMenu", "btnRosters"},
        {"GSMenuRoster/RosterTreeOff", "btnWR"},
        {"GSMenuRoster/RosterPlayers", "grpCapsuls.btn4"},
        {"GSMenuRoster/RosterPlayers", "grpCapsuls.btn4"},
        {"GSMenuRoster/RosterPlayers", "grpCapsuls.btn5"},
        {"GSMenuRoster/RosterPlayers", "grpCapsuls.btn5"},
        {"GSMenuRoster/RosterPlayers", "grpCapsuls.btn6"},
        {"GSMenuRoster/RosterPlayers", "grpCapsuls.btn6"},
        {"GSMenuRoster/RosterPlayers", "btnBack"},
        {"GSMenuRoster/RosterTreeOff", "btnT"},
        {"GSMenuRoster/RosterPlayers", "btnBack"},
        {"GSMenuRoster/RosterTreeOff", "btnG"},
        {"GSMenuRoster/RosterPlayers", "btnBack"},
        {"GSMenuRoster/RosterTreeOff", "btnC"},
        {"GSMenuRoster/RosterPlayers", "btnBack"},
        {"GSMenuRoster/RosterTreeOff", "btnTE"},
        {"GSMenuRoster/RosterPlayers", "btnBack"},
        {"GSMenuRoster/RosterTreeOff", "btnFB"},
        {"GSMenuRoster/RosterPlayers", "btnBack"},
        {"GSMenuRoster/RosterTreeOff", "btnTB"},
        {"GSMenuRoster/RosterPlayers", "btnBack"},
        {"GSMenuRoster/RosterTreeOff", "btnQB"},
        {"GSMenuRoster/RosterPlayers", "grpCapsuls.btn3"},
        {"GSMenuRoster/RosterPlayers", "grpCapsuls.btn3"},
        {"GSMenuRoster/RosterPlayers", "btnBack"},
        {"GSMenuRoster/RosterTreeOff", "btnSliderLeft"},
        {"GSMenuRoster/RosterTreeDef", "btnLE"},
        {"GSMenuRoster/RosterPlayers", "btnBack"},
        {"GSMenuRoster/RosterTreeDef", "btnDL"},
        {"GSMenuRoster/RosterPlayers", "btnBack"},
        {"GSMenuRoster/RosterTreeDef", "btnRE"},
        {"GSMenuRoster/RosterPlayers", "btnBack"},
        {"GSMenuRoster/RosterTreeDef", "btnLOLB"},
        {"GSMenuRoster/RosterPlayers", "btnBack"},
        {"GSMenuRoster/RosterTreeDef", "btnMLB"},
        {"GSMenuRoster/RosterPlayers", "btnBack"},
        {"GSMenuRoster/RosterTreeDef", "btnROLB"},
        {"GSMenuRoster/RosterPlayers", "btnBack"},
        {"GSMenuRoster/RosterTreeDef", "btnCB"},
        {"GSMenuRoster/RosterPlayers", "btnBack"},
        {"GSMenuRoster/RosterTreeDef", "btnSS"},
        {"GSMenuRoster/RosterPlayers", "btnBack"},
        {"GSMenuRoster/RosterTreeDef", "btnFS"},
        {"GSMenuRoster/RosterPlayers", "btnBack"},
        {"GSMenuRoster/RosterTreeDef", "btnSliderRight"},
        {"GSMenuRoster/RosterTreeOff", "btnSliderRight"},
        {"GSMenuRoster/RosterTreeDef", "btnBack"},

        // The season played out to its last week, its playoff drawn and
        // played up to the final, saved and loaded again: week 17 offers the
        // playoff.
        {"GSMenu/SeasonWeekMenu", "!season 3"},
        {"GSMenu/SeasonWeekMenu", "btnSaveAndQuit"},
        {"GSMenu/MainMenu", "btnGameType"},
        {"GSMenu/GameModeMenu", "btnSeason"},
        {"GSMenu/SeasonMenu", "btnLoad"},
        {"GSMenu/SeasonWeekMenu", "@season_end"},
        {"GSMenu/SeasonWeekMenu", "btnBack"},
        {"GSMenu/SeasonMenu", "btnLoad"},
        {"GSMenu/SeasonWeekMenu", "btnSchedule"},
        {"GSMenu/PlayoffsMainMenu", "@season_playoffs"},
        {"GSMenu/PlayoffsMainMenu", "btnStats"},
        {"GSMenu/StatisticsMenu", "btnBack"},
        {"GSMenu/PlayoffsMainMenu", "btnSettings"},
        {"GSMenu/SettingsMenu", "btnBack"},
        {"GSMenu/PlayoffsMainMenu", "btnPlayoffTable"},
        {"GSMenu/PlayoffTableMenu", "@playoff_final"},
        {"GSMenu/PlayoffTableMenu", "btnBack"},

        // The final played: the champion on the bracket and the hub; then a
        // quick match from the main menu.
        {"GSMenu/PlayoffsMainMenu", "!season 4"},
        {"GSMenu/PlayoffsMainMenu", "btnSaveAndQuit"},
        {"GSMenu/MainMenu", "btnGameType"},
        {"GSMenu/GameModeMenu", "btnSeason"},
        {"GSMenu/SeasonMenu", "btnLoad"},
        {"GSMenu/SeasonWeekMenu", "btnSchedule"},
        {"GSMenu/PlayoffsMainMenu", "@playoff_champion_hub"},
        {"GSMenu/PlayoffsMainMenu", "btnPlayoffTable"},
        {"GSMenu/PlayoffTableMenu", "@playoff_champion"},
        {"GSMenu/PlayoffTableMenu", "btnBack"},
        {"GSMenu/PlayoffsMainMenu", "btnSaveAndQuit"},
        {"GSMenu/MainMenu", "btnQuickplay"},
        {"GSPresentation/*", "!done"},
    };
    // NewSeason() has to come first: it starts on the main menu and its last tap, btnOk on
    // GameSettingsMenu, must open SeasonWeekMenu, where the first step of `season` waits. It gives
    // 4 steps, so steps[4] is the hub's btnSettings. Swapped round, the walk would wait on the
    // main menu for a hub that nothing has opened. TutorialOff() is not joined here, unlike in the
    // in-match and resume walks; this walk makes no play call and ends on the first GSPresentation
    // screen that settles.
    static const std::vector<Step> steps = Joined({NewSeason(), season});
    // The list is built on the first call and the same one is returned on later calls, so the
    // reference stays good until the program's statics are destroyed. A plain local here would
    // leave the caller with a dangling reference, since the walk table's function pointers return
    // by reference.
    return steps;
}
} // namespace walks
