// The failures walk: the saves a player cannot count on, each told on
// screen.
#include "Walks.h"

namespace walks
{
const std::vector<Step>& FailuresWalk()
{
    static const std::vector<Step> steps = {
        // A new season, left at once (its save is written as it starts); the
        // save cut to half, its version word whole: the menus offer it, the load
        // refuses it and sets it aside, the notice says so and the season menu
        // stays, with no hub over a season that was not loaded.
        {"GSMenu/MainMenu", "btnGameType"},
        {"GSMenu/GameModeMenu", "btnSeason"},
        {"GSMenu/TeamSelectionMenu", "btnOk"},
        {"GSMenu/GameSettingsMenu", "btnOk"},
        {"GSMenu/SeasonWeekMenu", "btnSaveAndQuit"},
        {"GSMenu/MainMenu", "!cut SeasonGame.save"},
        {"GSMenu/MainMenu", "btnGameType"},
        {"GSMenu/GameModeMenu", "btnSeason"},
        {"GSMenu/SeasonMenu", "btnLoad"},
        {"GSMenu/NoticeMenu", "@season_unread"},
        {"GSMenu/NoticeMenu", "!text Message.text"},
        {"GSMenu/NoticeMenu", "btnOk"},
        {"GSMenu/SeasonMenu", "!saves"},
        {"GSMenu/SeasonMenu", "btnBack"},

        // The same for a playoff.
        {"GSMenu/GameModeMenu", "btnPlayoffs"},
        {"GSMenu/TeamSelectionMenu", "btnOk"},
        {"GSMenu/GameSettingsMenu", "btnOk"},
        {"GSMenu/PlayoffsMainMenu", "btnSaveAndQuit"},
        {"GSMenu/MainMenu", "!cut PlayoffGame.save"},
        {"GSMenu/MainMenu", "btnGameType"},
        {"GSMenu/GameModeMenu", "btnPlayoffs"},
        {"GSMenu/PlayoffsMenu", "btnLoad"},
        {"GSMenu/NoticeMenu", "!text Message.text"},
        {"GSMenu/NoticeMenu", "btnOk"},
        {"GSMenu/PlayoffsMenu", "!saves"},

        // A new playoff whose save folder cannot take the file any more: Save &
        // Quit after a roster visit says so and stays on the hub; once the
        // folder takes it again, Save & Quit saves and leaves.
        {"GSMenu/PlayoffsMenu", "btnNew"},
        {"GSMenu/TeamSelectionMenu", "btnOk"},
        {"GSMenu/GameSettingsMenu", "btnOk"},
        {"GSMenu/PlayoffsMainMenu", "!block PlayoffGame.save"},
        {"GSMenu/PlayoffsMainMenu", "btnRosters"},
        {"GSMenuRoster/RosterTreeOff", "btnBack"},
        {"GSMenu/PlayoffsMainMenu", "btnSaveAndQuit"},
        {"GSMenu/NoticeMenu", "!text Message.text"},
        {"GSMenu/NoticeMenu", "btnOk"},
        {"GSMenu/PlayoffsMainMenu", "!unblock PlayoffGame.save"},
        {"GSMenu/PlayoffsMainMenu", "btnSaveAndQuit"},

        // The same on a new season's week hub.
        {"GSMenu/MainMenu", "btnGameType"},
        {"GSMenu/GameModeMenu", "btnSeason"},
        {"GSMenu/TeamSelectionMenu", "btnOk"},
        {"GSMenu/GameSettingsMenu", "btnOk"},
        {"GSMenu/SeasonWeekMenu", "!block SeasonGame.save"},
        {"GSMenu/SeasonWeekMenu", "btnRosters"},
        {"GSMenuRoster/RosterTreeOff", "btnBack"},
        {"GSMenu/SeasonWeekMenu", "btnSaveAndQuit"},
        {"GSMenu/NoticeMenu", "@season_unsaved"},
        {"GSMenu/NoticeMenu", "!text Message.text"},
        {"GSMenu/NoticeMenu", "btnOk"},
        {"GSMenu/SeasonWeekMenu", "@season_week_kept"},
        {"GSMenu/SeasonWeekMenu", "!unblock SeasonGame.save"},
        {"GSMenu/SeasonWeekMenu", "btnSaveAndQuit"},
        {"GSMenu/MainMenu", "!saves"},
        {"GSMenu/MainMenu", "!done"},
    };
    return steps;
}
} // namespace walks
