// The failures walk: the saves a player cannot count on, each told on
// screen.
#include "Walks.h"

namespace walks
{
namespace
{
//! A new season whose save folder cannot take its first save: the hub opens
//! with the notice over it. Its first match, left through the pause menu
//! (which saves the match to resume), quits as asked and the hub says again
//! that the season was not saved; Back from the hub leaves it so, once the
//! folder takes the file again.
const std::vector<Step>& UnsavedNewSeason()
{
    static const std::vector<Step> season = {
        {"GSMenu/MainMenu", "btnGameType"},
        {"GSMenu/GameModeMenu", "btnSeason"},
        {"GSMenu/TeamSelectionMenu", "btnOk"},
        {"GSMenu/GameSettingsMenu", "!block SeasonGame.save"},
        {"GSMenu/GameSettingsMenu", "btnOk"},
        {"GSMenu/NoticeMenu", "@season_new_unsaved"},
        {"GSMenu/NoticeMenu", "!text Message.text"},
        {"GSMenu/NoticeMenu", "btnOk"},
        {"GSMenu/SeasonWeekMenu", "btnNextGame"},
        {"GSMenu/VsMenu", "btnOk"},
        {"GSMenuPlayBook/*", "!plays 1"},
        {AT_PLAY_CALL, "%pause"},
        {"GSPauseMenu/PauseMenu", "btnQuit"},
        {"GSPauseMenu/ConfirmationMenu", "btnYes"},
        {"GSMenu/NoticeMenu", "@season_quit_unsaved"},
        {"GSMenu/NoticeMenu", "!text Message.text"},
        {"GSMenu/NoticeMenu", "btnOk"},
        {"GSMenu/SeasonWeekMenu", "!unblock SeasonGame.save"},
        {"GSMenu/SeasonWeekMenu", "btnBack"},
        {"GSMenu/GameModeMenu", "btnBack"},
    };
    static const std::vector<Step> steps = Joined({TutorialOff(), season});
    return steps;
}
} // namespace

const std::vector<Step>& FailuresWalk()
{
    // A new season, left at once (its save is written as it starts); the save
    // cut to half, its version word whole: the menus offer it, the load refuses
    // it and sets it aside, the notice says so and the season menu stays, with
    // no hub over a season that was not loaded.
    static const std::vector<Step> damaged = {
        {"GSMenu/SeasonWeekMenu", "btnSaveAndQuit"},
        {"GSMenu/MainMenu", "!cut SeasonGame.save"},
        {"GSMenu/MainMenu", "btnGameType"},
        {"GSMenu/GameModeMenu", "btnSeason"},
        {"GSMenu/SeasonMenu", "btnLoad"},
        {"GSMenu/NoticeMenu", "@season_unread"},
        {"GSMenu/NoticeMenu", "!text Message.text"},
        {"GSMenu/NoticeMenu", "btnOk"},
        {"GSMenu/SeasonMenu", "!saves"},
        // Nothing is left to load: Load is greyed, and a second tap on it
        // tells nothing.
        {"GSMenu/SeasonMenu", "@season_load_greyed"},
        {"GSMenu/SeasonMenu", "btnLoad"},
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
        {"GSMenu/PlayoffsMenu", "btnLoad"},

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
    };
    // A Save & Quit that cannot write on a new season's week hub.
    static const std::vector<Step> unsavedWeek = {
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
    static const std::vector<Step> steps = Joined({NewSeason(), damaged, UnsavedNewSeason(), NewSeason(), unsavedWeek});
    return steps;
}
} // namespace walks
