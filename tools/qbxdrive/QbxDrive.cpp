// The scripted player of qbxdrive. Before each pass of the main loop it looks
// at the state on top of the game's state stack and pushes SDL mouse events
// (landscape point (X, Y) is SDL (320 - Y, X)) the way a user would tap:
// through the intro and the splash, quick play on the front end, the coin
// call and the kick-off choice, the kick gauges, the period summary. It
// prints one line per state entered and one per score change shown by the
// HUD, and after QBXDRIVE_PLAYS snaps (default 3), QBXDRIVE_FRAMES frames
// (default 20000), or at a coin call whose buttons the HUD sheet lacks, it
// asks the game to quit with SIGTERM. QBXDRIVE_SCENARIO=menus walks the
// menus instead (MenuScenario.cpp).
#include <SDL/SDL.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <string>
#include <typeinfo>

#include "ASprite.h"
#include "Application.h"
#include "GSPresentation.h"
#include "GameplayManager.h"
#include "Hud.h"
#include "HudNumber.h"
#include "MenuScenario.h"
#include "SpriteManager.h"
#include "StateBase.h"
#include "StateMachine.h"

extern "C" void __real_QBXInput_BeginFrame(void);

namespace
{

struct Driver
{
    long frame = 0;
    long since = 0;
    std::string state;
    int homeShown = -1, awayShown = -1;
    int snaps = 0;
    int lastPlayState = -1;
    bool quitting = false;
    long maxFrames = 20000;
    int maxSnaps = 3;
};

Driver g;

long envNumber(const char* name, long fallback)
{
    const char* v = std::getenv(name);
    return v && *v ? std::strtol(v, nullptr, 10) : fallback;
}

std::string nameOf(const StateBase* s)
{
    if (!s)
        return "(none)";
    int status = 0;
    char* demangled = abi::__cxa_demangle(typeid(*s).name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : typeid(*s).name();
    std::free(demangled);
    return name;
}

void push(Uint8 type, int x, int y)
{
    SDL_Event ev = {};
    ev.type = type;
    ev.button.type = type;
    ev.button.button = SDL_BUTTON_LEFT;
    ev.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    // Landscape (x, y) on the 480 x 320 screen is SDL (320 - y, x).
    ev.button.x = static_cast<Uint16>(320 - y);
    ev.button.y = static_cast<Uint16>(x);
    SDL_PushEvent(&ev);
}

//! A tap: pressed this frame, released the next (a move first, so the
//! pointer is where the finger lands).
int g_release = -1, g_releaseX = 0, g_releaseY = 0;
void tap(int x, int y)
{
    SDL_Event move = {};
    move.type = SDL_MOUSEMOTION;
    move.motion.type = SDL_MOUSEMOTION;
    move.motion.x = static_cast<Uint16>(320 - y);
    move.motion.y = static_cast<Uint16>(x);
    SDL_PushEvent(&move);
    push(SDL_MOUSEBUTTONDOWN, x, y);
    g_release = 2;
    g_releaseX = x;
    g_releaseY = y;
    std::printf("qbxdrive: tap %d %d in %s\n", x, y, g.state.c_str());
}

//! The centre of the HUD sheet's animation (first frame, drawn at the
//! origin); false when the sheet is not loaded or the frame is empty.
bool pointOf(int anim, int& x, int& y)
{
    SpriteManager* sprites = SpriteManager::GetInstance();
    if (!sprites->IsAllocated(0))
        return false;
    ASprite* sheet = sprites->Grab(0);
    const SpriteRect r = sheet->GetAnimFrameBoundingRect(anim, 0);
    sprites->Drop(0);
    if (r.right <= r.left || r.bottom <= r.top)
        return false;
    x = (r.left + r.right) / 2;
    y = (r.top + r.bottom) / 2;
    return true;
}

//! Taps the first of the animations found, every period frames.
void tapAnims(std::initializer_list<int> anims, long period)
{
    if (g.since % period != period - 1)
        return;
    for (int anim : anims) {
        int x = 0, y = 0;
        if (pointOf(anim, x, y)) {
            tap(x, y);
            return;
        }
    }
}

void noteScore()
{
    const Hud* hud = Hud::GetInstance();
    if (!hud->m_pHomeScore || !hud->m_pAwayScore)
        return;
    const int home = hud->m_pHomeScore->m_value, away = hud->m_pAwayScore->m_value;
    if (home != g.homeShown || away != g.awayShown) {
        g.homeShown = home;
        g.awayShown = away;
        std::printf("qbxdrive: score %d-%d\n", home, away);
    }
}

void step()
{
    Application* app = Application::GetInstance();
    ++g.frame;
    if (g_release >= 0 && --g_release == 0)
        push(SDL_MOUSEBUTTONUP, g_releaseX, g_releaseY);
    const StateMachine* sm = app->m_stateMachine;
    const std::string name = nameOf(sm ? sm->GetTop() : nullptr);
    if (name != g.state) {
        g.state = name;
        g.since = 0;
        std::printf("qbxdrive: state %s at frame %ld\n", name.c_str(), g.frame);
    } else {
        ++g.since;
    }
    const GameplayManager* gm = GameplayManager::GetInstance();
    if (gm->m_playState != g.lastPlayState) {
        // A snap: the play goes live from its snap set-up.
        if (gm->m_playState == GameplayManager::PLAY_LIVE)
            std::printf("qbxdrive: snap %d\n", ++g.snaps);
        g.lastPlayState = gm->m_playState;
    }
    noteScore();
    std::fflush(stdout);

    if (!g.quitting && (g.snaps >= g.maxSnaps || g.frame >= g.maxFrames)) {
        g.quitting = true;
        std::printf("qbxdrive: done after %ld frames\n", g.frame);
        std::fflush(stdout);
        std::raise(SIGTERM);
        return;
    }
    if (g_release >= 0)
        return;
    if (name == "GSMoviePlayer") {
        if (g.since == 3)
            tap(240, 160);
    } else if (name == "GSMenu") {
        // The first tap leaves the splash once the movie has loaded; then quick play.
        if (g.since % 45 == 44)
            tap(100, 88);
    } else if (name == "GSPresentation") {
        // Heads, then receive, then OK; a coin call without a button to tap
        // (a sheet that lacks it) is as far as a player gets.
        const int phase = static_cast<const GSPresentation*>(sm->GetTop())->GetPhase();
        int x = 0, y = 0;
        if (phase == GSPresentation::PHASE_CALL && !pointOf(434, x, y) && !g.quitting) {
            std::printf("qbxdrive: no button to tap at the coin call\n");
            std::fflush(stdout);
            g.quitting = true;
            std::raise(SIGTERM);
            return;
        }
        tapAnims({434, 426, 424}, 20);
    } else if (name == "GSKick") {
        // The aim gauge's button, then the power gauge's.
        tapAnims({200, 199, 195}, 12);
    } else if (name == "GSSummary") {
        if (g.since % 40 == 39)
            tap(240, 160);
    }
}

} // namespace

extern "C" void __wrap_QBXInput_BeginFrame(void)
{
    __real_QBXInput_BeginFrame();
    static const bool menus = MenuScenarioSelected();
    if (menus) {
        MenuScenarioStep();
        return;
    }
    static bool first = true;
    if (first) {
        first = false;
        g.maxFrames = envNumber("QBXDRIVE_FRAMES", g.maxFrames);
        g.maxSnaps = static_cast<int>(envNumber("QBXDRIVE_PLAYS", g.maxSnaps));
    }
    step();
}
