/*
 * Runs the season's menu screens and holds the helpers that the playoff screens use as well, such
 * as the question before a new competition and the saving before quitting. Loading or starting a
 * season leads to the week hub, which opens the schedule, resumes a match or moves on to the
 * playoffs. The season itself belongs to the match manager, and screens fetch it again whenever
 * they need it. Schedule and standings keep only a position, the first week or the conference and
 * division. Their texts are refilled when it changes, while the logos are looked up from it as
 * they are drawn.
 */
#include "SeasonScreens.h"

#include <cstdio>
#include <cstring>

#include "GSMenu.h"
#include "GSMenuRoster.h"
#include "match/GameplayManager.h"
#include "ITexture.h"
#include "IVideoDriver.h"
#include "MainScreens.h"
#include "career/SaveGame.h"
#include "career/Season.h"
#include "career/SeasonRecords.h"
#include "Audio/SoundIds.h"
#include "data/SpriteAnim.h"
#include "data/SpriteManager.h"
#include "data/StringManager.h"
#include "data/TeamStatInfo.h"
#include "kx_display.h"

namespace
{
// The highest first week of a schedule page, which lists three weeks in full. If WEEK_COUNT were
// 17, this would be 14, and the last page would hold weeks 14, 15 and 16 counted from 0.
const int LAST_FIRST_WEEK = Season::WEEK_COUNT - 3;

bool is(const char* a, const char* b)
{
    return a && std::strcmp(a, b) == 0;
}

GSMenu* frontEnd(const AbstractMenu* screen)
{
    return static_cast<GSMenu*>(screen->m_pOwner);
}

// May be null, so callers check it before reading.
Season* season()
{
    return GameplayManager::GetInstance()->m_pSeason;
}

// An unknown team or one without a name gives an empty string, which can go straight into a "%s".
const char* teamName(int team)
{
    const TeamStatInfo* info = TeamStatInfos::Get(team);
    return info && info->shortName ? StringManager::ToUpperFirstCharacter(info->shortName) : "";
}

void setVisible(RazidaZO* menu, const char* path, bool visible)
{
    menu->SetVisible(path, visible);
}

void enterSeasonMode(AbstractMenu* screen)
{
    frontEnd(screen)->ActivateSeasonMode();
}
} // namespace

// New or saved season.

void SeasonMenu::Show()
{
    static const char* const fields[] = {"MenuTitle.text", "btnNew.text", "btnLoad.text"};
    static const int32_t ids[] = {81, 12, 13};
    SaveGame* saves = SaveGame::Service();
    OfferLoad(this, saves && saves->IsSeasonExist());
    StandardShow(fields, ids, 3);
}

void SeasonMenu::OnFSCommand(const char* command, const char* argument)
{
    if (is(command, "New")) {
        enterSeasonMode(this);
        AskNewCompetition(this, &SeasonWeekMenu::DeleteSaveGame);
    } else if (is(command, "Load")) {
        enterSeasonMode(this);
        SaveGame* saves = SaveGame::Service();
        // Nothing to load (the save was refused and set aside): nothing to
        // tell either, Load is greyed.
        if (!(saves && saves->IsSeasonExist())) {
            OfferLoad(this, false);
            return;
        }
        // Fetched after the switch to season mode, so it is the season that mode works with.
        Season* s = season();
        // A save that cannot be read leaves the season as it was: no hub
        // opens over it, and the player is told on this screen.
        if (!s || !s->LoadSeason()) {
            OfferLoad(this, saves->IsSeasonExist());
            ShowNotice(this, TEXT_SEASON_UNREAD);
            return;
        }
        // A season saved during its playoffs goes back to the playoff hub. If the weeks are over
        // but m_inPlayoff is not yet set, the week hub opens, and its schedule button makes that
        // step.
        const bool playoffs = s && s->m_week >= Season::WEEK_COUNT && s->m_inPlayoff;
        PushMenuWithSound(playoffs ? "PlayoffsMainMenu" : "SeasonWeekMenu", true);
    } else {
        AbstractMenu::OnFSCommand(command, argument);
    }
}

// Competition hubs.

bool TellUnsaved(AbstractMenu* over, const char* file)
{
    // Returns true only when a notice was put up, which takes both a screen to show it on and a
    // recorded write failure for that file.
    const SaveGame* saves = SaveGame::Service();
    if (!over || !file || !(saves && saves->WriteFailed(file)))
        return false;
    // The text is chosen by file name; any file that is neither the season nor the playoff is
    // reported as the settings.
    ShowNotice(over, std::strcmp(file, SeasonFilename) == 0    ? TEXT_SEASON_UNSAVED
                     : std::strcmp(file, PlayoffFilename) == 0 ? TEXT_PLAYOFF_UNSAVED
                                                               : TEXT_SETTINGS_UNSAVED);
    return true;
}

void OfferLoad(AbstractMenu* screen, bool saved)
{
    screen->m_pMenu->SetEnabled(screen->Path("btnLoad"), saved);
}

// Prepares the question in the owning GSMenu and then opens the confirmation screen, so the fields
// must be filled before the push. Yes is set to run deleteSave and lead to the team selection, No
// to lead back to the asking screen by its name. The pointer to the asker is kept as callback
// data, so the asker must still exist when the question is answered.
void AskNewCompetition(AbstractMenu* asker, void (*deleteSave)(void*))
{
    GSMenu* fe = frontEnd(asker);
    // The text goes through "%s" so that a percent sign in it is not taken as a format, and a text
    // too long for the field is cut.
    std::snprintf(fe->m_confirmText, sizeof fe->m_confirmText, "%s", MenuText(107));
    fe->m_confirmYes.bPushMenu = true;
    std::snprintf(fe->m_confirmYes.menuName, sizeof fe->m_confirmYes.menuName, "%s", "TeamSelectionMenu");
    fe->m_confirmYes.callback = deleteSave;
    fe->m_confirmYes.userData = asker;
    fe->m_confirmNo.bPushMenu = true;
    std::snprintf(fe->m_confirmNo.menuName, sizeof fe->m_confirmNo.menuName, "%s", asker->GetName());
    // Cleared explicitly, because the structure is shared and a callback left from an earlier
    // question would run on No.
    fe->m_confirmNo.callback = nullptr;
    asker->PushMenuWithSound("ConfirmationMenu", true);
}

CompetitionHubMenu::~CompetitionHubMenu()
{
    ReleaseBackground();
}

void CompetitionHubMenu::LoadBackground(int team)
{
    const TeamStatInfo* info = TeamStatInfos::Get(team);
    // A picture already loaded is kept, so showing the hub again does not load it a second time.
    // To change the team, ReleaseBackground has to come first.
    if (m_pBgLogo || !m_pDriver || !info || !info->shortName)
        return;
    char name[64];
    std::snprintf(name, sizeof name, "bg_logo_%s.png", info->shortName);
    m_pBgLogo = m_pDriver->getTexture(name);
}

void CompetitionHubMenu::ReleaseBackground()
{
    if (m_pBgLogo && m_pDriver)
        m_pDriver->removeTexture(m_pBgLogo);
    // Clearing the pointer lets Hide and the destructor both call this without removing the
    // texture twice, and lets the next Show load it again.
    m_pBgLogo = nullptr;
}

void CompetitionHubMenu::Hide()
{
    ReleaseBackground();
}

void CompetitionHubMenu::RegisterDisplayCallback()
{
    m_pMenu->RegisterDisplayCallback(Path("BgLogo"), &CompetitionHubMenu::CallbackEntry0, this);
}

void CompetitionHubMenu::CallbackEntry0(kxswf::render_state&, void* screen)
{
    CompetitionHubMenu* self = static_cast<CompetitionHubMenu*>(screen);
    DrawFullScreenPicture(self->m_pDriver, self->m_pBgLogo);
}

// Returns true when the hub may be left: either nothing had to be written or the save worked. For
// example, needed false with an earlier failed write of this file still calls save, and its result
// decides.
bool CompetitionHubMenu::SaveBeforeQuitting(bool needed, const char* file, const std::function<bool()>& save)
{
    // A save of the match manager that failed earlier left the file behind
    // what the hub holds: it is written now too.
    const SaveGame* saves = SaveGame::Service();
    if (!needed && !(saves && saves->WriteFailed(file)))
        return true;
    return save();
}

void CompetitionHubMenu::QuitToMainMenu()
{
    // The open menus are popped first, so the main menu does not end up on top of the hub that was
    // just left.
    m_pMenu->PopAll();
    PlayMenuSound(SoundId::MENU_SELECT);
    Menu()->PushMenu("MainMenu", true, nullptr);
}

// Week hub.

void SeasonWeekMenu::Show()
{
    m_bSaveNeeded = false;
    Season* s = season();
    // Being past the last week takes precedence over a match in progress, here in the button text
    // and again in OnFSCommand, so the label and the action agree.
    const bool over = s && s->m_week >= Season::WEEK_COUNT;
    const bool resumed = GameplayManager::GetInstance()->m_matchInProgress;
    m_pMenu->SetText("MenuTitle.text", MenuText(81));
    // One button has three uses: text 108 leads to the playoffs, 2 resumes a match and 39 opens
    // the schedule.
    m_pMenu->SetText("btnSchedule.text", MenuText(over ? 108 : (resumed ? 2 : 39)));
    // Only an ordinary week, neither finished nor resumed, offers the separate button for the next
    // game.
    setVisible(m_pMenu, Path("btnNextGame"), !over && !resumed);
    static const char* const fields[] = {"btnStats.text",     "btnRosters.text",     "btnSettings.text",
                                         "btnStandings.text", "btnSaveAndQuit.text", "btnNextGame.text"};
    static const int32_t ids[] = {40, 29, 32, 41, 42, 51};
    for (int i = 0; i < 6; ++i)
        m_pMenu->SetText(fields[i], MenuText(ids[i]));
    if (s)
        LoadBackground(s->m_userTeam);
    m_pMenu->PreloadGlyphs();
    m_pMenu->PlayAnim(m_pMenu->Find("template"), "show");
}

// Used as the Yes callback of AskNewCompetition; the pointer is the screen that asked, not a week
// hub.
void SeasonWeekMenu::DeleteSaveGame(void* screen)
{
    frontEnd(static_cast<AbstractMenu*>(screen))->m_bNewCompetition = true;
    if (SaveGame* saves = SaveGame::Service())
        saves->DeleteSeason();
}

void SeasonWeekMenu::OnFSCommand(const char* command, const char* argument)
{
    Season* s = season();
    if (is(command, "SaveAndQuit")) {
        // Without a season the save function returns false, so if a write is due the player gets
        // the notice and stays on the hub.
        if (!SaveBeforeQuitting(m_bSaveNeeded, SeasonFilename, [s] { return s && s->SaveSeason(); })) {
            ShowNotice(this, TEXT_SEASON_UNSAVED);
            return;
        }
        m_bSaveNeeded = false;
        QuitToMainMenu();
    } else if (is(command, "PushMenu") && is(argument, "ScheduleMenu") && s && s->m_week >= Season::WEEK_COUNT) {
        // Set before the playoff hub opens, and read by SeasonMenu after a load to return there.
        // The week hub is popped first, so the playoff hub takes its place and does not lie on top
        // of it.
        s->m_inPlayoff = true;
        m_pMenu->PopMenu();
        PushMenuWithSound("PlayoffsMainMenu", true);
    } else if (is(command, "PushMenu") && is(argument, "ScheduleMenu") &&
               GameplayManager::GetInstance()->m_matchInProgress) {
        // With a match in progress the schedule button does not open the schedule: the stored
        // match parameters are set and the owner is told to start the game.
        GameplayManager::GetInstance()->SetGameParametersFromSaveFile();
        frontEnd(this)->m_bStartGame = true;
    } else if (is(command, "Rosters")) {
        m_bSaveNeeded = true;
        if (s)
            GSMenuRoster::Open(m_pMenu, s->m_userTeam);
    } else {
        AbstractMenu::OnFSCommand(command, argument);
    }
}

// Schedule.

namespace
{
// The display callback carries only the screen pointer, so the row number is built into the
// function: each row registers its own instance.
template <int N>
void scheduleLogo(kxswf::render_state& state, void* screen)
{
    ScheduleMenu* self = static_cast<ScheduleMenu*>(screen);
    self->m_logo.Draw(self->m_pDriver, state, self->RowLogo(N));
}
} // namespace

void ScheduleMenu::Show()
{
    // Each showing starts at the first week, so the up arrow is hidden until the player scrolls
    // down.
    m_firstWeek = 0;
    setVisible(m_pMenu, Path("btnUp"), false);
    setVisible(m_pMenu, Path("btnDown"), true);
    m_pMenu->SetText("MenuTitle.text", MenuText(83));
    FillRows();
    m_pMenu->PreloadGlyphs();
    m_pMenu->PlayAnim(m_pMenu->Find("template"), "show");
}

// Rows count from 1 and weeks from 0: with m_firstWeek 4, row 3 is week 6. The result is the
// opponent of the user's team, or a blank logo for a week past the season, a week without a game
// or a missing season.
int ScheduleMenu::RowLogo(int row) const
{
    const Season* s = season();
    const int week = m_firstWeek + row - 1;
    if (!s || week < 0 || week >= Season::WEEK_COUNT || s->m_userTeam < 0 || s->m_userTeam >= Season::TEAM_COUNT)
        return MiniLogo::BLANK;
    const ScheduledGame& g = s->m_schedule[s->m_userTeam][week];
    if (g.home < 0 || g.away < 0)
        return MiniLogo::BLANK;
    return g.home == s->m_userTeam ? g.away : g.home;
}

void ScheduleMenu::FillRows()
{
    const Season* s = season();
    // Checked once for the three rows, because m_userTeam is used as an index into the schedule.
    const bool team = s && s->m_userTeam >= 0 && s->m_userTeam < Season::TEAM_COUNT;
    for (int r = 1; r <= 3; ++r) {
        const int week = m_firstWeek + r - 1;
        char field[32];
        std::snprintf(field, sizeof field, "btn%d.text", r);
        const ScheduledGame* g = team && week < Season::WEEK_COUNT ? &s->m_schedule[s->m_userTeam][week] : nullptr;
        // A negative side means that there is no game that week, so the row shows only its number,
        // such as "5 -".
        if (!g || g->home < 0 || g->away < 0) {
            m_pMenu->FormatText(field, "%d -", week + 1);
            continue;
        }
        const bool home = g->home == s->m_userTeam;
        // A game in week index 4 on month 10, day 3, played away against Sharks, reads "5 - 10/03
        // @ Sharks"; at home the "@" becomes "VS".
        m_pMenu->FormatText(field, "%d - %02d/%02d %s %s", week + 1, g->month, g->day, home ? "VS" : "@",
                            teamName(home ? g->away : g->home));
    }
    // The fourth row is a glimpse of the week after the page: the last page has none.
    setVisible(m_pMenu, Path("btn4"), m_firstWeek + 3 < Season::WEEK_COUNT);
}

void ScheduleMenu::OnFSCommand(const char* command, const char* argument)
{
    if (!is(command, "Scroll")) {
        AbstractMenu::OnFSCommand(command, argument);
        return;
    }
    // Scrolling moves by one week and stops at 0 and at LAST_FIRST_WEEK. After a step one arrow
    // depends on the new position, while the other is simply shown, since there is now a week to
    // go back to.
    if (is(argument, "Up")) {
        PlayMenuSound(SoundId::MENU_SCROLL);
        if (m_firstWeek > 0)
            --m_firstWeek;
        setVisible(m_pMenu, Path("btnUp"), m_firstWeek > 0);
        setVisible(m_pMenu, Path("btnDown"), true);
    } else if (is(argument, "Down")) {
        PlayMenuSound(SoundId::MENU_SCROLL);
        if (m_firstWeek < LAST_FIRST_WEEK)
            ++m_firstWeek;
        setVisible(m_pMenu, Path("btnDown"), m_firstWeek < LAST_FIRST_WEEK);
        setVisible(m_pMenu, Path("btnUp"), true);
    }
    // Only the texts need refilling: the logos follow by themselves, as RowLogo reads m_firstWeek
    // when they are drawn.
    FillRows();
}

void ScheduleMenu::RegisterDisplayCallback()
{
    m_pMenu->RegisterDisplayCallback("btn1.logo", &scheduleLogo<1>, this);
    m_pMenu->RegisterDisplayCallback("btn2.logo", &scheduleLogo<2>, this);
    m_pMenu->RegisterDisplayCallback("btn3.logo", &scheduleLogo<3>, this);
    m_pMenu->RegisterDisplayCallback("btn4.logo", &scheduleLogo<4>, this);
}

// Standings.

namespace
{
template <int N>
void standingsLogo(kxswf::render_state& state, void* screen)
{
    StandingsMenu* self = static_cast<StandingsMenu*>(screen);
    self->m_logo.Draw(self->m_pDriver, state, self->RankTeam(N));
}
} // namespace

StandingsMenu::StandingsMenu(const char* name, StateBase* owner) : AbstractMenu(name, owner)
{
    // The four division names have consecutive text ids from 47 to 50 and are indexed by
    // m_division.
    for (int i = 0; i < 4; ++i)
        m_divisionNames[i] = MenuText(47 + i);
}

// The season numbers its divisions across both conferences, four to each: conference 1 with
// division 2 is number 6. A place that is out of range or has no entry gives -1.
int StandingsMenu::RankTeam(int rank) const
{
    const Season* s = season();
    const int division = m_conference * 4 + m_division;
    if (!s || rank < 0 || rank >= Season::DIVISION_SIZE || division < 0 || division >= Season::DIVISION_COUNT)
        return -1;
    const Standing* st = s->m_divisionOrder[division][rank];
    return st ? st->teamId : -1;
}

void StandingsMenu::Show()
{
    m_pMenu->SetText("MenuTitle.text", MenuText(86));
    const Season* s = season();
    const TeamStatInfo* info = s ? TeamStatInfos::Get(s->m_userTeam) : nullptr;
    const int flags = info ? info->division : 0;
    // Splits the team's division number into conference and division: 6 gives conference 1 and
    // then (6 - 4) & 3 = 2. Without a season or team data the page opens on conference 0, division
    // 0.
    m_conference = (flags >> 2) & 1;
    m_division = (flags - 4 * m_conference) & 3;
    m_pMenu->GotoFrame(Path("btnConference"), m_conference == 1 ? "GotoNational" : "GotoAmerican", true);
    SetNewDivisionValue();
    m_pMenu->PlayAnim(m_pMenu->Find("template"), "show");
}

// Rewrites everything that depends on the two selectors, so it must be called after either of them
// changes.
void StandingsMenu::SetNewDivisionValue()
{
    const int d = m_division;
    // The slider names the neighbours and wraps round: for division 0 the left end shows 3 and the
    // right end 1.
    m_pMenu->SetText("btnSliderLeft.text", m_divisionNames[(d + 3) % 4]);
    m_pMenu->SetText("btnSliderRight.text", m_divisionNames[(d + 1) % 4]);
    m_pMenu->FormatText("group.text", "%s %s", MenuText(m_conference == 0 ? 135 : 134), m_divisionNames[d]);
    const Season* s = season();
    for (int i = 0; i < Season::DIVISION_SIZE; ++i) {
        char team[32], score[32];
        std::snprintf(team, sizeof team, "group.Info%d.team", i);
        std::snprintf(score, sizeof score, "group.Info%d.score", i);
        const Standing* st = s ? s->m_divisionOrder[m_conference * 4 + d][i] : nullptr;
        // An empty rank clears its two fields; otherwise they would keep the team of the division
        // shown before.
        if (!st) {
            m_pMenu->SetText(team, "");
            m_pMenu->SetText(score, "");
            continue;
        }
        m_pMenu->FormatText(team, "%s", teamName(st->teamId));
        m_pMenu->FormatText(score, "%d-%d-%d", st->wins, st->losses, st->ties);
    }
    m_pMenu->PreloadGlyphs();
    RazidaZO::ForceTexturesToVRAM(false);
}

void StandingsMenu::OnFSCommand(const char* command, const char* argument)
{
    if (is(command, "PreviousDivision") || is(command, "NextDivision")) {
        // Adding 3 is a step back that never turns negative: from 0 it gives 3, whereas (0 - 1) %
        // 4 would give -1 and a bad index.
        m_division = (m_division + (is(command, "NextDivision") ? 1 : 3)) % 4;
        PlayMenuSound(SoundId::MENU_SLIDE);
        SetNewDivisionValue();
    } else if (is(command, "SwitchConference")) {
        // A second switch is ignored until the movie reports "AnimEnd", so the button animation
        // and m_conference stay in step.
        if (m_bInTransition)
            return;
        m_bInTransition = true;
        PlayMenuSound(SoundId::MENU_SLIDE);
        m_conference = 1 - m_conference;
        m_pMenu->GotoFrame(Path("btnConference"), m_conference == 1 ? "GotoNational" : "GotoAmerican", true);
        SetNewDivisionValue();
    } else if (is(command, "AnimEnd")) {
        m_bInTransition = false;
    } else {
        AbstractMenu::OnFSCommand(command, argument);
    }
}

void StandingsMenu::RegisterDisplayCallback()
{
    // Ranks count from 0 here, unlike the schedule's rows. The callbacks read the current
    // conference and division, so they need no new registration when these change.
    m_pMenu->RegisterDisplayCallback("group.Info0.logo", &standingsLogo<0>, this);
    m_pMenu->RegisterDisplayCallback("group.Info1.logo", &standingsLogo<1>, this);
    m_pMenu->RegisterDisplayCallback("group.Info2.logo", &standingsLogo<2>, this);
    m_pMenu->RegisterDisplayCallback("group.Info3.logo", &standingsLogo<3>, this);
}
