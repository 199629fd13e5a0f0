// The resume walks: a match of a season, a playoff and a season's playoff
// left through the pause menu and taken up again, from the hub and from the
// loaded save.
#include "Walks.h"

namespace walks
{
namespace
{
//! Where a competition's hub offers a match left midway, and how the
//! competition is loaded again.
struct ResumeWay
{
    const char* hub;
    //! The hub's button that takes the match up again, and "!text" of its label.
    const char* button;
    const char* showLabel;
    //! The game-mode screen's button of the competition, and its load screen.
    const char* mode;
    const char* loadScreen;
};

//! The tutorial off, the steps up to the versus screen of a competition's
//! match, then: the kick-off and two downs played, the match given a score
//! and the second quarter's last 85 seconds on a running clock (a computer
//! trailing then calls its time-outs at the play calls), left from the pause
//! menu at a play call; the hub offers it and takes it up again, its replay
//! greyed; one more play, its replay watched, the match left again; the
//! competition saved and quit, loaded, and the match taken up once more, its
//! replay greyed again.
std::vector<Step> resumeWalk(const std::vector<Step>& toMatch, const ResumeWay& r)
{
    const std::vector<Step> leave = {
        {"GSMenu/VsMenu", "btnOk"},
        {"GSMenuPlayBook/*", "!plays 3"},
        {AT_PLAY_CALL, "!score 7 3 1 85000"},
        {AT_PLAY_CALL, "%pause"},
        {"GSPauseMenu/PauseMenu", "!point"},
        {"GSPauseMenu/PauseMenu", "btnQuit"},
        {"GSPauseMenu/ConfirmationMenu", "btnYes"},
        {r.hub, r.showLabel},
        {r.hub, "!shown btnNextGame"},
        {r.hub, "@resume_hub"},
        {r.hub, r.button},
        {"GSMenuPlayBook/*", "=point"},
        // Taken up again, the match has no recording of the play before it
        // was left: the replay is greyed until a play of its own.
        {AT_PLAY_CALL, "%pause"},
        {"GSPauseMenu/PauseMenu", "btnInstantPlay"},
        {"GSPauseMenu/PauseMenu", "btnResume"},
        {"GSMenuPlayBook/*", "!plays 1"},
        {AT_PLAY_CALL, "%pause"},
        {"GSPauseMenu/PauseMenu", "!point"},
        {"GSPauseMenu/PauseMenu", "btnInstantPlay"},
        {"GSActionReplay", "!replay"},
        {"GSActionReplay", "#exit"},
        {"GSPauseMenu/PauseMenu", "btnQuit"},
        {"GSPauseMenu/ConfirmationMenu", "btnYes"},
        {r.hub, "btnSaveAndQuit"},
        {"GSMenu/MainMenu", "btnGameType"},
        {"GSMenu/GameModeMenu", r.mode},
        {r.loadScreen, "btnLoad"},
        {r.hub, r.showLabel},
        {r.hub, r.button},
        {"GSMenuPlayBook/*", "=point"},
        {AT_PLAY_CALL, "@resumed"},
        {AT_PLAY_CALL, "%pause"},
        {"GSPauseMenu/PauseMenu", "btnInstantPlay"},
        {"GSPauseMenu/PauseMenu", "!done"},
    };
    return Joined({TutorialOff(), toMatch, leave});
}

//! A new playoff's first match, from the playoff's hub.
const ResumeWay PLAYOFF_HUB = {"GSMenu/PlayoffsMainMenu", "btnNextGame", "!text btnNextGame.text", "btnPlayoffs",
                               "GSMenu/PlayoffsMenu"};
} // namespace

//! A new season's first match, from the week's hub, where the schedule's
//! button becomes the resume button.
const std::vector<Step>& ResumeWalk()
{
    static const std::vector<Step> steps = resumeWalk(
        Joined({NewSeason(), {{"GSMenu/SeasonWeekMenu", "btnNextGame"}}}),
        {"GSMenu/SeasonWeekMenu", "btnSchedule", "!text btnSchedule.text", "btnSeason", "GSMenu/SeasonMenu"});
    return steps;
}

const std::vector<Step>& ResumePlayoffWalk()
{
    static const std::vector<Step> steps = resumeWalk(
        {
            {"GSMenu/MainMenu", "btnGameType"},
            {"GSMenu/GameModeMenu", "btnPlayoffs"},
            {"GSMenu/TeamSelectionMenu", "btnOk"},
            {"GSMenu/GameSettingsMenu", "btnOk"},
            {"GSMenu/PlayoffsMainMenu", "btnNextGame"},
        },
        PLAYOFF_HUB);
    return steps;
}

//! A season played out with the user's team in its playoff: the second
//! round's match, from the same hub over the season's playoff.
const std::vector<Step>& ResumeSeasonPlayoffWalk()
{
    static const std::vector<Step> toMatch = {
        {"GSMenu/SeasonWeekMenu", "!season 1 seeded"},
        {"GSMenu/SeasonWeekMenu", "btnSaveAndQuit"},
        {"GSMenu/MainMenu", "btnGameType"},
        {"GSMenu/GameModeMenu", "btnSeason"},
        {"GSMenu/SeasonMenu", "btnLoad"},
        {"GSMenu/SeasonWeekMenu", "btnSchedule"},
        {"GSMenu/PlayoffsMainMenu", "btnNextGame"},
    };
    static const std::vector<Step> steps =
        resumeWalk(Joined({NewSeason(), toMatch}),
                   {PLAYOFF_HUB.hub, PLAYOFF_HUB.button, PLAYOFF_HUB.showLabel, "btnSeason", "GSMenu/SeasonMenu"});
    return steps;
}
} // namespace walks
