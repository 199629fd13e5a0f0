#include "MenuScenario.h"

#include <SDL/SDL.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "AbstractMenu.h"
#include "Application.h"
#include "DriveEvents.h"
#include "GSMenu.h"
#include "GSMenuRoster.h"
#include "GSPauseMenu.h"
#include "GameplayManager.h"
#include "IDrawable.h"
#include "IVideoDriver.h"
#include "RuduVA.h"
#include "StateBase.h"
#include "StateMachine.h"
#include "character.h"

namespace
{

//! One move of the walk: once `screen` ("State/Screen", or alternatives
//! separated by '|') has settled on top, `action` is done there: a clip path
//! under the screen is tapped at its centre; "@name" saves the frame as
//! "menu-name.png"; "!settings" and "!depth" print what the test compares.
struct Step
{
    const char* screen;
    const char* action;
};

const Step WALK[] = {
    // Information, help, about and every settings screen; the settings are
    // changed and saved.
    {"GSMenu/MainMenu", "@main_menu"},
    {"GSMenu/MainMenu", "btnSettings"},
    {"GSMenu/InfoMenu", "btnHelp"},
    {"GSMenu/HelpMenu", "btnNext"},
    {"GSMenu/HelpMenu", "btnBack"},
    {"GSMenu/InfoMenu", "btnAbout"},
    {"GSMenu/AboutMenu", "btnBack"},
    {"GSMenu/InfoMenu", "btnSettings"},
    {"GSMenu/SettingsMenu", "btnGameSettings"},
    {"GSMenu/GameSettingsMenu", "Difficulty.btnHigher"},
    {"GSMenu/GameSettingsMenu", "QuarterLength.btnHigher"},
    {"GSMenu/GameSettingsMenu", "@game_settings"},
    {"GSMenu/GameSettingsMenu", "btnOk"},
    {"GSMenu/SettingsMenu", "btnSoundSettings"},
    {"GSMenu/SoundSettingsMenu", "btSound.btnSwitch"},
    {"GSMenu/SoundSettingsMenu", "btnOk"},
    {"GSMenu/SettingsMenu", "btnOthersSettings"},
    {"GSMenu/OthersSettingsMenu", "Vibration.btnSwitch"},
    {"GSMenu/OthersSettingsMenu", "btnOk"},
    {"GSMenu/SettingsMenu", "btnRss"},
    {"GSMenu/RssSettingsMenu", "btnBack"},
    {"GSMenu/SettingsMenu", "!settings"},
    {"GSMenu/SettingsMenu", "btnBack"},
    {"GSMenu/InfoMenu", "btnBack"},

    // A new season: its week hub, schedule, standings, statistics, the
    // depth chart reordered, the next match's pairing, saved and left.
    {"GSMenu/MainMenu", "btnGameType"},
    {"GSMenu/GameModeMenu", "btnSeason"},
    {"GSMenu/TeamSelectionMenu", "btnOk"},
    {"GSMenu/GameSettingsMenu", "btnOk"},
    {"GSMenu/SeasonWeekMenu", "@season_week"},
    {"GSMenu/SeasonWeekMenu", "btnSchedule"},
    {"GSMenu/ScheduleMenu", "btnDown"},
    {"GSMenu/ScheduleMenu", "@schedule"},
    {"GSMenu/ScheduleMenu", "btnBack"},
    {"GSMenu/SeasonWeekMenu", "btnStandings"},
    {"GSMenu/StandingsMenu", "btnSliderRight"},
    {"GSMenu/StandingsMenu", "@standings"},
    {"GSMenu/StandingsMenu", "btnBack"},
    {"GSMenu/SeasonWeekMenu", "btnStats"},
    {"GSMenu/StatisticsMenu", "btnPassing"},
    {"GSMenu/StatInfoMenu", "@statistics"},
    {"GSMenu/StatInfoMenu", "btnBack"},
    {"GSMenu/StatisticsMenu", "btnBack"},
    {"GSMenu/SeasonWeekMenu", "btnRosters"},
    {"GSMenuRoster/RosterTreeOff", "@roster_tree"},
    {"GSMenuRoster/RosterTreeOff", "btnQB"},
    {"GSMenuRoster/RosterPlayers", "!depth"},
    {"GSMenuRoster/RosterPlayers", "grpCapsuls.btn1"},
    {"GSMenuRoster/RosterPlayers", "grpCapsuls.btn2"},
    {"GSMenuRoster/RosterPlayers", "!depth"},
    {"GSMenuRoster/RosterPlayers", "grpCapsuls.btn1"},
    {"GSMenuRoster/RosterPlayers", "btnPlayerInfo"},
    {"GSMenuRoster/RosterIndividual", "btnBack"},
    {"GSMenuRoster/RosterPlayers", "btnOk"},
    {"GSMenuRoster/RosterTreeOff", "btnSliderRight"},
    {"GSMenuRoster/RosterTreeDef", "btnSliderLeft"},
    {"GSMenuRoster/RosterTreeOff", "btnBack"},
    {"GSMenu/SeasonWeekMenu", "btnNextGame"},
    {"GSMenu/VsMenu", "@versus"},
    {"GSMenu/VsMenu", "btnBack"},
    {"GSMenu/SeasonWeekMenu", "btnSaveAndQuit"},

    // The saved season is offered; starting anew asks first.
    {"GSMenu/MainMenu", "btnGameType"},
    {"GSMenu/GameModeMenu", "btnSeason"},
    {"GSMenu/SeasonMenu", "btnNew"},
    {"GSMenu/ConfirmationMenu", "btnNo"},
    {"GSMenu/SeasonMenu", "btnBack"},

    // A new playoff: its bracket, a round (simulated when the user's team
    // rests), a roster visit, saved, left and loaded again.
    {"GSMenu/GameModeMenu", "btnPlayoffs"},
    {"GSMenu/TeamSelectionMenu", "btnOk"},
    {"GSMenu/GameSettingsMenu", "btnOk"},
    {"GSMenu/PlayoffsMainMenu", "@playoffs_hub"},
    {"GSMenu/PlayoffsMainMenu", "btnPlayoffTable"},
    {"GSMenu/PlayoffTableMenu", "btnNext"},
    {"GSMenu/PlayoffTableMenu", "btnCenter"},
    {"GSMenu/PlayoffTableMenu", "btnBack"},
    {"GSMenu/PlayoffsMainMenu", "btnNextGame"},
    {"GSMenu/PlayoffTableMenu|GSMenu/VsMenu", "btnBack"},
    {"GSMenu/PlayoffsMainMenu", "btnRosters"},
    {"GSMenuRoster/RosterTreeOff", "btnBack"},
    {"GSMenu/PlayoffsMainMenu", "btnSaveAndQuit"},
    {"GSMenu/MainMenu", "btnGameType"},
    {"GSMenu/GameModeMenu", "btnPlayoffs"},
    {"GSMenu/PlayoffsMenu", "btnLoad"},
    {"GSMenu/PlayoffsMainMenu", "btnSaveAndQuit"},

    // An exhibition match.
    {"GSMenu/MainMenu", "btnGameType"},
    {"GSMenu/GameModeMenu", "btnExhibition"},
    {"GSMenu/TeamSelectionMenu", "btnOk"},
    {"GSMenu/TeamSelectionMenu", "btnOk"},
};
constexpr size_t WALK_LENGTH = sizeof WALK / sizeof WALK[0];

//! Real time a screen stays on top before the walk acts on it, and between
//! two moves: longer than the menus' input lock and their show animations.
constexpr uint32_t SETTLE_MS = 700;
//! Real time a step may wait for its screen before the walk gives up.
constexpr uint32_t STUCK_MS = 30000;

//! Saves the frame as it stands after everything else of the frame is
//! drawn, when a name is pending.
class FrameShot : public IDrawable
{
public:
    void draw(void* layer) const override
    {
        if (IDrawable::layerOf(layer) != 2 || m_pending.empty())
            return;
        vdr::video::IVideoDriver* driver = MenuVideoDriver();
        vdr::video::IImage* image = driver ? driver->createScreenShot() : nullptr;
        const std::string file = "menu-" + m_pending + ".png";
        const bool ok = image && driver->writeImageToFile(image, file.c_str());
        if (image)
            image->drop();
        std::printf("qbxdrive: shot %s%s\n", m_pending.c_str(), ok ? "" : " failed");
        m_pending.clear();
    }
    int32_t getDrawingLayer() const override { return 1 << 30; }

    mutable std::string m_pending;
};

struct Walk
{
    bool started = false;
    bool quitting = false;
    size_t next = 0;
    std::string screen;
    uint32_t screenSince = 0;
    uint32_t lastMove = 0;
    uint32_t stepSince = 0;
    int release = -1, releaseX = 0, releaseY = 0;
    FrameShot shot;
};

Walk w;

//! The state on top and, for the states that show a menu movie, the screen
//! on top of it; the movie's layer when there is one.
std::string screenOnTop(RuduVA** layer)
{
    *layer = nullptr;
    const StateMachine* sm = Application::GetInstance()->m_stateMachine;
    StateBase* top = sm ? const_cast<StateBase*>(sm->GetTop()) : nullptr;
    const std::string name = StateName(top);
    if (name == "GSMenu") {
        GSMenu* menu = static_cast<GSMenu*>(top);
        if (menu->GetLoadPhase() != 4)
            return name + "/(loading)";
        *layer = &menu->GetMenu();
    } else if (name == "GSMenuRoster") {
        *layer = &static_cast<GSMenuRoster*>(top)->GetMenu();
    } else if (name == "GSPauseMenu") {
        *layer = &GSPauseMenu::Layer();
    } else {
        return name;
    }
    const RuduVA::State* current = (*layer)->GetCurrentState();
    return name + "/" + (current ? current->GetName() : "(none)");
}

bool screenMatches(const char* wanted, const std::string& screen)
{
    const char* p = wanted;
    while (*p) {
        const char* bar = std::strchr(p, '|');
        const size_t n = bar ? static_cast<size_t>(bar - p) : std::strlen(p);
        if (screen.size() == n && screen.compare(0, n, p, n) == 0)
            return true;
        p += n + (bar ? 1 : 0);
    }
    return false;
}

//! A finger down this pass and up two passes later.
void tapAt(int x, int y)
{
    PushMouse(SDL_MOUSEMOTION, x, y);
    PushMouse(SDL_MOUSEBUTTONDOWN, x, y);
    w.release = 2;
    w.releaseX = x;
    w.releaseY = y;
}

//! The centre, in landscape screen pixels, of the clip at the path.
bool centreOf(RuduVA& layer, const std::string& path, int* x, int* y)
{
    kxswf::character* c = layer.Find(path.c_str());
    if (!c)
        return false;
    // A clip's bound is in its parent's space.
    kxswf::rect r;
    c->get_bound(&r);
    if (r.x_max <= r.x_min || r.y_max <= r.y_min)
        return false;
    if (kxswf::character* parent = c->get_parent())
        parent->get_world_matrix().transform(&r);
    *x = static_cast<int>((r.x_min + r.x_max) / 40.0f);
    *y = static_cast<int>((r.y_min + r.y_max) / 40.0f);
    return true;
}

void quit(const char* why)
{
    w.quitting = true;
    std::printf("qbxdrive: %s\n", why);
    std::fflush(stdout);
    std::raise(SIGTERM);
}

void printSettings()
{
    const GameSettings& s = GameplayManager::GetInstance()->m_settings;
    std::printf("qbxdrive: settings difficulty %d quarter %d sound %d vibration %d\n", s.difficulty, s.quarterLength,
                s.soundOn ? 1 : 0, s.vibrationOn ? 1 : 0);
}

void printDepth()
{
    const StateMachine* sm = Application::GetInstance()->m_stateMachine;
    const GSMenuRoster* roster = static_cast<const GSMenuRoster*>(sm->GetTop());
    std::printf("qbxdrive: depth");
    for (size_t i = 0; i < roster->m_priorities.size() && i < 2; ++i)
        std::printf(" %d", roster->FindRosterWithPriority(roster->m_priorities[i]));
    std::printf("\n");
}

//! Does the step on the screen; false when its clip is missing.
bool act(const Step& step, RuduVA* layer, const std::string& screen)
{
    const char* a = step.action;
    if (a[0] == '@') {
        w.shot.m_pending = a + 1;
        return true;
    }
    if (std::strcmp(a, "!settings") == 0) {
        printSettings();
        return true;
    }
    if (std::strcmp(a, "!depth") == 0) {
        printDepth();
        return true;
    }
    int x = 0, y = 0;
    const std::string clip = screen.substr(screen.find('/') + 1) + "." + a;
    if (!layer || !centreOf(*layer, clip, &x, &y))
        return false;
    tapAt(x, y);
    std::printf("qbxdrive: tap %s at %d %d\n", clip.c_str(), x, y);
    return true;
}

} // namespace

bool MenuScenarioSelected()
{
    const char* v = std::getenv("QBXDRIVE_SCENARIO");
    return v && std::strcmp(v, "menus") == 0;
}

void MenuScenarioStep()
{
    Application* app = Application::GetInstance();
    const uint32_t now = SDL_GetTicks();
    if (!w.started) {
        w.started = true;
        app->RegisterForDrawing2D(&w.shot);
        w.stepSince = now;
    }
    if (w.release >= 0 && --w.release == 0) {
        PushMouse(SDL_MOUSEBUTTONUP, w.releaseX, w.releaseY);
        w.release = -1;
    }
    RuduVA* layer = nullptr;
    const std::string screen = screenOnTop(&layer);
    if (screen != w.screen) {
        w.screen = screen;
        w.screenSince = now;
        std::printf("qbxdrive: screen %s\n", screen.c_str());
    }
    std::fflush(stdout);
    if (w.quitting || w.release >= 0 || !w.shot.m_pending.empty())
        return;

    // The intro and the splash end with a tap anywhere.
    if (screen == "GSMoviePlayer" || screen == "GSMenu/(loading)") {
        if (now - w.lastMove >= 1000) {
            w.lastMove = now;
            tapAt(240, 160);
        }
        return;
    }
    if (w.next >= WALK_LENGTH) {
        if (screen == "GSPresentation")
            quit("walk done");
        return;
    }
    const Step& step = WALK[w.next];
    if (!screenMatches(step.screen, screen) || now - w.screenSince < SETTLE_MS || now - w.lastMove < SETTLE_MS) {
        if (now - w.stepSince > STUCK_MS) {
            std::printf("qbxdrive: stuck at step %zu (%s on %s) in %s\n", w.next, step.action, step.screen,
                        screen.c_str());
            quit("walk stuck");
        }
        return;
    }
    if (!act(step, layer, screen)) {
        std::printf("qbxdrive: no clip %s on %s\n", step.action, screen.c_str());
        quit("walk stuck");
        return;
    }
    ++w.next;
    w.lastMove = now;
    w.stepSince = now;
}
