// The in-match walk: the tutorial's pop-ups off, then the first match of a
// new season, every level of the play call, every page of the pause menu.
#include "Walks.h"

namespace walks
{
const std::vector<Step>& IngameWalk()
{
    static const std::vector<Step> match = {
        {"GSMenu/SeasonWeekMenu", "btnNextGame"},
        {"GSMenu/VsMenu", "btnOk"},

        // The toss is lost: the user's team kicks off; the kick-off's call
        // opens on the plays.
        {"GSPresentation/Lost|GSPresentation/LostOk", "@coin_lost"},
        {"GSMenuPlayBook/Defence/KickOff", "#ok"},

        // The first call on defence: the pause menu and each of its pages, a
        // time-out, then every level down by the arrow and by swipes, a turn of
        // the formation menu, back up and down again to a play.
        {"GSMenuPlayBook/Defence/Kind", "%pause"},
        {"GSPauseMenu/PauseMenu", "@pause_menu"},
        {"GSPauseMenu/PauseMenu", "!text quarterTitle btnTimeout.text"},
        {"GSPauseMenu/PauseMenu", "btnStats"},
        {"GSPauseMenu/TeamStatsMenu", "@team_stats"},
        {"GSPauseMenu/TeamStatsMenu", "!text Title ScoreLeft ScoreRight PossTimeLeft PossTimeRight"},
        {"GSPauseMenu/TeamStatsMenu", "btnBack"},
        {"GSPauseMenu/PauseMenu", "btnSettings"},
        {"GSPauseMenu/SettingsMenu", "@match_settings"},
        {"GSPauseMenu/SettingsMenu", "btnSoundSettings"},
        {"GSPauseMenu/SoundSettingsMenu", "@match_sound_settings"},
        {"GSPauseMenu/SoundSettingsMenu", "btSound.btnSwitch"},
        {"GSPauseMenu/SoundSettingsMenu", "btSound.btnSwitch"},
        {"GSPauseMenu/SoundSettingsMenu", "btnOk"},
        {"GSPauseMenu/SettingsMenu", "btnSoundSettings"},
        {"GSPauseMenu/SoundSettingsMenu", "btnBack"},
        {"GSPauseMenu/SettingsMenu", "btnOthersSettings"},
        {"GSPauseMenu/OthersSettingsMenu", "@match_other_settings"},
        {"GSPauseMenu/OthersSettingsMenu", "Tutorial.btnSwitch"},
        {"GSPauseMenu/OthersSettingsMenu", "Tutorial.btnSwitch"},
        {"GSPauseMenu/OthersSettingsMenu", "Vibration.btnSwitch"},
        {"GSPauseMenu/OthersSettingsMenu", "Vibration.btnSwitch"},
        {"GSPauseMenu/OthersSettingsMenu", "btnOk"},
        {"GSPauseMenu/SettingsMenu", "btnOthersSettings"},
        {"GSPauseMenu/OthersSettingsMenu", "btnBack"},
        {"GSPauseMenu/SettingsMenu", "btnBack"},
        {"GSPauseMenu/PauseMenu", "btnRosters"},
        {"GSMenuRoster/RosterTreeOff", "btnQB"},
        {"GSMenuRoster/RosterPlayers", "@match_players"},
        {"GSMenuRoster/RosterPlayers", "btnOk"},
        {"GSMenuRoster/RosterTreeOff", "btnBack"},
        {"GSPauseMenu/PauseMenu", "btnInstantPlay"},
        {"GSActionReplay", "@match_replay"},
        {"GSActionReplay", "#exit"},
        {"GSPauseMenu/PauseMenu", "btnQuit"},
        {"GSPauseMenu/ConfirmationMenu", "@quit_question"},
        {"GSPauseMenu/ConfirmationMenu", "!text question"},
        {"GSPauseMenu/ConfirmationMenu", "btnNo"},
        {"GSPauseMenu/PauseMenu", "btnTimeout"},
        {"GSMenuPlayBook/Defence/Kind", "=clock"},
        {"GSMenuPlayBook/Defence/Kind", "@playcall_kind"},
        {"GSMenuPlayBook/Defence/Kind", "!pick"},
        {"GSMenuPlayBook/Defence/Kind", "~left"},
        {"GSMenuPlayBook/Defence/Kind", "!pick"},
        {"GSMenuPlayBook/Defence/Kind", "#next"},
        {"GSMenuPlayBook/Defence/Formation", "!pick"},
        {"GSMenuPlayBook/Defence/Formation", "~left"},
        {"GSMenuPlayBook/Defence/Formation", "!pick"},
        {"GSMenuPlayBook/Defence/Formation", "@playcall_formation"},
        {"GSMenuPlayBook/Defence/Formation", "~nudge"},
        {"GSMenuPlayBook/Defence/Formation", "~up"},
        {"GSMenuPlayBook/Defence/Variant", "@playcall_variant"},
        {"GSMenuPlayBook/Defence/Variant", "#next"},
        {"GSMenuPlayBook/Defence/Play", "@playcall_play"},
        {"GSMenuPlayBook/Defence/Play", "#back"},
        {"GSMenuPlayBook/Defence/Variant", "~down"},
        {"GSMenuPlayBook/Defence/Formation", "#back"},
        {"GSMenuPlayBook/Defence/Kind", "~up"},
        {"GSMenuPlayBook/Defence/Formation", "#next"},
        {"GSMenuPlayBook/Defence/Variant", "~up"},
        {"GSMenuPlayBook/Defence/Play", "!pick"},
        {"GSMenuPlayBook/Defence/Play", "#ok"},
        // The next call on defence: the time-out is spent.
        {"GSMenuPlayBook/Defence/Kind", "%pause"},
        {"GSPauseMenu/PauseMenu", "!text btnTimeout.text"},
        {"GSPauseMenu/PauseMenu", "btnResume"},

        // The play clock calls the rest of the drive, which the computer ends
        // with a punt on fourth down; the user's first call on offence comes
        // with the half's last second on a running clock, which runs out the
        // half. The user's team receives the second half's kick-off, and its
        // first call on offence walks the levels the same way, then the match
        // is left from the pause menu.
        {"GSMenuPlayBook/Offence/Kind", "!score 0 0 1 1000"},
        {"GSMenuPlayBook/Offence/KickOff", "#ok"},
        {"GSMenuPlayBook/Offence/Kind", "%pause"},
        {"GSPauseMenu/PauseMenu", "btnResume"},
        {"GSMenuPlayBook/Offence/Kind", "~up"},
        {"GSMenuPlayBook/Offence/Formation", "#next"},
        {"GSMenuPlayBook/Offence/Variant", "~up"},
        {"GSMenuPlayBook/Offence/Play", "~down"},
        {"GSMenuPlayBook/Offence/Variant", "#back"},
        {"GSMenuPlayBook/Offence/Formation", "~down"},
        {"GSMenuPlayBook/Offence/Kind", "#next"},
        {"GSMenuPlayBook/Offence/Formation", "~up"},
        {"GSMenuPlayBook/Offence/Variant", "#next"},
        {"GSMenuPlayBook/Offence/Play", "%pause"},
        {"GSPauseMenu/PauseMenu", "!text btnTimeout.text"},
        {"GSPauseMenu/PauseMenu", "!stamp"},
        {"GSPauseMenu/PauseMenu", "btnQuit"},
        {"GSPauseMenu/ConfirmationMenu", "btnYes"},
        // The front end comes back on the season's week.
        {"GSMenu/SeasonWeekMenu", "!saved"},
        {"GSMenu/SeasonWeekMenu", "@season_after_quit"},
        // Back from the week to the game modes stacked under it when the front
        // end came back: each of their buttons answers, and so does the main
        // menu below them.
        {"GSMenu/SeasonWeekMenu", "btnBack"},
        {"GSMenu/GameModeMenu", "btnExhibition"},
        {"GSMenu/TeamSelectionMenu", "btnBack"},
        {"GSMenu/GameModeMenu", "btnSeason"},
        {"GSMenu/SeasonMenu", "btnBack"},
        {"GSMenu/GameModeMenu", "btnPlayoffs"},
        {"GSMenu/TeamSelectionMenu", "btnBack"},
        {"GSMenu/GameModeMenu", "btnBack"},
        {"GSMenu/MainMenu", "btnSettings"},
        {"GSMenu/InfoMenu", "btnBack"},
        {"GSMenu/MainMenu", "!done"},
    };
    static const std::vector<Step> steps = Joined({TutorialOff(), NewSeason(), match});
    return steps;
}
} // namespace walks
