// The scripted player of qbxdrive. Before each pass of the main loop it looks
// at the state on top of the game's state stack and pushes SDL mouse events
// (landscape point (X, Y) is SDL (320 - Y, X)) the way a user would tap:
// past the intro (shown for no time on the driver's clock) and the splash,
// quick play on the front end, the coin call and the kick-off choice, the
// play calls (down the levels of the play book, then OK), the plays, the
// kick gauges, the tutorial's pages, once the instant replay from the pause
// menu, the period summaries and their team statistics, until the front end
// is back after the game's end. It prints one line per state entered, per
// snap, per period summary and per score change shown by the HUD, and the
// final score the team statistics show after the game's end beside the
// match's.
//
// At the end it asks the game to quit with SIGTERM. QBXDRIVE_SCENARIO=menus,
// ingame, finals, resume, resume_playoff or resume_season_playoff walks the
// menus instead (MenuScenario.cpp). The settings
// and how a run ends are in REFERENCE below, which --help prints.
#include <SDL/SDL.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "AppPath.h"
#include "BannerChecks.h"
#include "Application.h"
#include "CommandLine.h"
#include "DriveEnd.h"
#include "Camera.h"
#include "EvAI.h"
#include "EventManager.h"
#include "GSGameplay.h"
#include "GSKick.h"
#include "GSMenuPlayBook.h"
#include "GSPauseMenu.h"
#include "GSPresentation.h"
#include "GameplayManager.h"
#include "Hud.h"
#include "HudNumber.h"
#include "IconPlacement.h"
#include "IMatchPresentation.h"
#include "Ball.h"
#include "Hud.h"
#include "Player.h"
#include "Scalable.h"
#include "Tackle.h"
#include "Team.h"
#include "DPadController.h"
#include "DriveEvents.h"
#include "DriveAudio.h"
#include "DriveRaster.h"
#include "GSMenu.h"
#include "GSMenuRoster.h"
#include "SoundManager.h"
#include "MatchMoments.h"
#include "MenuScenario.h"
#include "RoundTrips.h"
#include "StateBase.h"
#include "StateMachine.h"
#include "StateRegistry.h"
#include "TapChecks.h"
#include "vdrTimer.h"

extern "C" void __real_QBXInput_BeginFrame(void);
extern "C" void __real_srand(unsigned seed);
extern "C" SDL_Thread* __real_SDL_CreateThread(int (*fn)(void*), void* data);

namespace
{

// The pause menu movie's buttons (ig_menu.swf, 160 x 36 at these corners).
constexpr int RESUME_X = 100, RESUME_Y = 78;
constexpr int REPLAY_X = 100, REPLAY_Y = 168;
// The team statistics screen a period summary opens: its back button.
constexpr int STATS_BACK_X = 380, STATS_BACK_Y = 298;

// The kick gauges' best frames: the aim gauge's middle (no angle), the power
// gauge's top (full power, the best grade).
constexpr int AIM_BEST = 8, POWER_BEST = 10;

//! Frames without a snap after which the match counts as stuck (about four
//! minutes of game time at the default step).
constexpr long STALL_FRAMES = 4000;

//! The driven clock's first reading: a fixed time, not the machine's.
constexpr uint32_t START_CLOCK = 1000;

//! Frames the finger steers the passer in the pocket before it lifts for
//! the receiver icons.
constexpr int POCKET_FRAMES = 24;
//! The tackle close-up camera's two modes.
constexpr int CAM_CLOSE_UP_A = 26, CAM_CLOSE_UP_B = 28;
//! Drags that may turn the play menu to a pass before the call goes as it is.
constexpr int MAX_PLAY_DRAGS = 3;

struct Driver
{
    long frame = 0;
    long since = 0;
    std::string state;
    int homeShown = -1, awayShown = -1;
    //! The final score the team statistics show has been printed.
    bool finalNoted = false;
    int snaps = 0;
    long lastSnap = 0;
    int lastPlayState = -1;
    bool quitting = false;
    long maxFrames = 60000;
    int maxSnaps = 0;
    uint32_t step = 67;
    uint32_t clock = 0;
    std::string shots;
    std::set<std::string> shot;
    int summaries = 0;
    bool gameOver = false;
    //! Matches played to their end, and front ends whose memory was printed.
    int matches = 0;
    int frontEnds = 0;
    int playCalls = 0;
    //! Frames the pad has been held (0: not held).
    int steering = 0;
    //! The passing game: the user's calls on offence (every other one a
    //! pass), the drags that turned the play menu to a pass, and the
    //! quarterback of the pass play under way.
    int offenceCalls = 0;
    bool wantPass = false;
    int playDrags = 0;
    const Player* passer = nullptr;
    vdr::core::vector3df pocketStart;
    int pocketFrames = 0;
    //! A frame asked for whose moment is checked on the next frame, once it
    //! has been drawn ("" none).
    std::string checking;
    //! The frame about to be drawn is written as a named frame.
    bool capturing = false;
    // The instant replay: asked for at a play call after the first plays,
    // then watched, left, and the pause menu resumed.
    enum
    {
        REPLAY_NOT_YET,
        REPLAY_ASKED,
        REPLAY_SEEN,
        REPLAY_DONE
    } replay = REPLAY_NOT_YET;
};

Driver g;

long envNumber(const char* name, long fallback)
{
    const char* v = std::getenv(name);
    return v && *v ? std::strtol(v, nullptr, 10) : fallback;
}

uint32_t fakeClock()
{
    return g.clock;
}

void noSleep(uint32_t) {}

//! A tap meant for `what`, of the kind: pressed this frame, released two
//! frames later (a move first, so the pointer is where the finger lands).
//! What it lands on is checked first (TapChecks.h).
void tap(TapKind kind, const char* what, int x, int y)
{
    CheckTap(kind, what, x, y, g.state, nullptr);
    TapAt(x, y);
    std::printf("qbxdrive: tap %d %d in %s\n", x, y, g.state.c_str());
}

//! A drag across the play call's cards: pressed this frame on a card, moved
//! by (dx, dy) two frames later, released two frames after that.
void drag(const GSMenuPlayBook* book, int x, int y, int dx, int dy)
{
    CheckTap(TapKind::Card, "the cards", x, y, g.state, book);
    Swipe(x, y, dx, dy);
    std::printf("qbxdrive: drag %d %d by %d %d in %s\n", x, y, dx, dy, g.state.c_str());
}

//! Taps the centre of the HUD sheet's animation every period frames; false
//! when it has none.
bool tapAnim(int anim, long period)
{
    int x = 0, y = 0;
    if (!HudAnimCentre(anim, x, y))
        return false;
    if (g.since % period == period - 1)
        tap(TapKind::Control, ("animation " + std::to_string(anim)).c_str(), x, y);
    return true;
}

//! Taps the centre of a touch rectangle of the button table every period frames.
void tapButton(int button, long period)
{
    int x = 0, y = 0;
    if (g.since % period == period - 1 && ButtonCentre(button, x, y))
        tap(TapKind::Control, ("button " + std::to_string(button)).c_str(), x, y);
}

//! Asks for the frame about to be drawn as NAME.png, drawn in full.
void capture(const std::string& name)
{
    Application::GetInstance()->CaptureFrameAs(g.shots + "/" + name + ".png");
    g.capturing = true;
}

//! Writes the frame about to be drawn as NAME.png, once per name; a frame
//! already asked for this frame goes first.
void shoot(const char* name)
{
    if (g.shots.empty() || g.capturing || !g.shot.insert(name).second)
        return;
    capture(name);
    std::printf("qbxdrive: frame %s\n", name);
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

void quit(const char* why)
{
    g.quitting = true;
    NoteDriveEnd(why);
    std::printf("qbxdrive: %s after %ld frames\n", why, g.frame);
    CloseDriveAudio();
    std::fflush(stdout);
    std::raise(SIGTERM);
}

void presentation(const GSPresentation* p)
{
    // The frames the presentation has been in its phase.
    static int32_t phase = -1;
    static long inPhase = 0;
    inPhase = p->GetPhase() == phase ? inPhase + 1 : 0;
    phase = p->GetPhase();
    // Heads at the call, receive at the choice, OK after a lost toss.
    switch (p->GetPhase()) {
    case GSPresentation::PHASE_CALL:
        if (g.since >= 30)
            shoot("coin_call");
        tapAnim(ANIM_HEADS, 40);
        break;
    case GSPresentation::PHASE_RESULT:
        // The coin has landed: its flip lasts 2.6 s, 39 frames of the default
        // step, and it is shown until 3 s.
        if (inPhase >= 41)
            shoot("coin_toss");
        break;
    case GSPresentation::PHASE_KICK_CHOICE:
        if (inPhase >= 3)
            shoot("kick_choice");
        tapAnim(ANIM_RECEIVE, 20);
        break;
    case GSPresentation::PHASE_LOST:
    case GSPresentation::PHASE_LOST_OK:
        if (inPhase >= 3)
            shoot("coin_lost");
        tapAnim(ANIM_OK, 20);
        break;
    default:
        break;
    }
}

void playCall(const GSMenuPlayBook* book)
{
    const GameplayManager* gm = GameplayManager::GetInstance();
    if (g.since == 1)
        ++g.playCalls;
    if (g.since == 1 && gm->m_offence == gm->m_userSide && gm->m_playKind == GameplayManager::KIND_SCRIMMAGE &&
        gm->m_down != 4 && !book->m_bKickOff) {
        // Every other call on offence is a pass (fourth down keeps the
        // special teams' call the play book opens on).
        g.wantPass = ++g.offenceCalls % 2 == 1;
        g.playDrags = 0;
    } else if (g.since == 1) {
        g.wantPass = false;
    }
    if (g.replay == Driver::REPLAY_NOT_YET && g.snaps >= 2 && gm->m_playCallOpen) {
        // The pause button, for the replay of the last play.
        if (g.since == 40)
            shoot("play_call");
        int x = 0, y = 0;
        if (g.since % 60 == 59 && HudAnimCentre(ANIM_PAUSE, x, y)) {
            tap(TapKind::Control, "the pause button", x, y);
            g.replay = Driver::REPLAY_ASKED;
        }
        return;
    }
    if (book->IsInMotion() || book->m_bConfirming)
        return;
    const bool atPlay = book->GetLevel() == GSMenuPlayBook::MENU_PLAY;
    if (atPlay && g.wantPass && !PlayInFrontIsPass(book) && g.playDrags < MAX_PLAY_DRAGS) {
        // A drag across the cards brings the next play to the front.
        if (g.since % 25 == 24) {
            ++g.playDrags;
            drag(book, CARDS_X, CARDS_Y, -DRAG_PIXELS, 0);
        }
        return;
    }
    if (atPlay && g.since % 25 == 24 && gm->m_offence == gm->m_userSide)
        std::printf("qbxdrive: call %s\n", PlayInFrontIsPass(book) ? "pass" : "run");
    tapButton(atPlay ? BUTTON_OK : BUTTON_NEXT, 25);
}

//! The user's kick: each gauge stopped on its best frame, the aim straight
//! ahead and the power full. A tutorial page over the gauges is tapped away;
//! the computer's kick, which shows no gauges, is watched.
void kick(const GSKick* k)
{
    if (IMatchPresentation::Get()->IsTutorialStepShown()) {
        if (g.since % 15 == 14)
            tap(TapKind::Screen, "the tutorial page", 240, 160);
        return;
    }
    if (k->ComputerKicks())
        return;
    if (k->GetStep() == GSKick::STEP_AIM) {
        const int frame = k->GetAimFrame();
        if ((frame == AIM_BEST || frame == AIM_BEST + 16) && tapAnim(ANIM_AIM_BUTTON, 1))
            std::printf("qbxdrive: aim at frame %d\n", frame);
        return;
    }
    if (k->GetStep() == GSKick::STEP_POWER) {
        const int frame = k->GetPowerFrame();
        if (frame == POWER_BEST && tapAnim(ANIM_KICK_BUTTON, 1))
            std::printf("qbxdrive: power at frame %d\n", frame);
    }
}

//! The final score as the game's end shows it, on the team statistics after
//! the result (the board is drawn only while the players wait for a snap, so
//! points on the last play never reach it), beside the match's.
void noteFinalScore()
{
    RuduVA& layer = GSPauseMenu::Layer();
    const char* home = layer.GetText("TeamStatsMenu.ScoreRight");
    const char* away = layer.GetText("TeamStatsMenu.ScoreLeft");
    const GameplayManager* gm = GameplayManager::GetInstance();
    std::printf("qbxdrive: final score %s-%s shown, %d-%d in the match\n", home ? home : "?", away ? away : "?",
                gm->m_sides[0].score, gm->m_sides[1].score);
    g.finalNoted = true;
}

void pauseMenu()
{
    if (StateRegistry::IsTeamStatsOnly()) {
        if (g.gameOver && !g.finalNoted)
            noteFinalScore();
        if (g.since == 45)
            shoot(g.gameOver ? "final_stats" : "stats");
        if (g.since % 60 == 59)
            tap(TapKind::Movie, "the statistics' back", STATS_BACK_X, STATS_BACK_Y);
        return;
    }
    if (g.replay == Driver::REPLAY_ASKED && g.since >= 600) {
        // The menu keeps its replay button disabled: on with the match.
        std::printf("qbxdrive: no replay offered\n");
        g.replay = Driver::REPLAY_DONE;
    } else if (g.replay == Driver::REPLAY_ASKED) {
        if (g.since == 45)
            shoot("pause_menu");
        if (g.since % 60 == 59)
            tap(TapKind::Movie, "the replay", REPLAY_X, REPLAY_Y);
    } else if (g.since % 60 == 59) {
        if (g.replay == Driver::REPLAY_SEEN)
            g.replay = Driver::REPLAY_DONE;
        tap(TapKind::Movie, "resume", RESUME_X, RESUME_Y);
    }
}

// The pad: where the finger lands on it, and how far it pushes the knob.
constexpr int PAD_X = 150, PAD_Y = 200, PAD_PUSH = 40;

void moveTo(int x, int y)
{
    SDL_Event move = {};
    move.type = SDL_MOUSEMOTION;
    move.motion.type = SDL_MOUSEMOTION;
    move.motion.state = SDL_BUTTON(SDL_BUTTON_LEFT);
    move.motion.x = static_cast<Uint16>(320 - y);
    move.motion.y = static_cast<Uint16>(x);
    SDL_PushEvent(&move);
}

//! The point the finger pushes the pad to for a run in world direction
//! (wx, wz): the pad turns the finger's offset from its centre, signed by
//! the camera's view along z, into the steered player's direction.
void padPoint(const DPadController* pad, float wx, float wz, int& x, int& y)
{
    const float len = std::sqrt(wx * wx + wz * wz);
    const float s = pad->GetCamModifier();
    x = pad->m_centre.X;
    y = pad->m_centre.Y;
    if (len > 0.0f) {
        x -= static_cast<int>(s * wx / len * PAD_PUSH);
        y -= static_cast<int>(s * wz / len * PAD_PUSH);
    }
}

//! In a live play in which the user's side carries the ball the finger holds
//! the pad: the passer steps across the pocket, a carrier runs for the
//! opponents' goal; the finger lifts when the play is over. On defence the
//! user's player is left to the computer, which tackles where a finger
//! steering him straight at the carrier would only run into him.
bool steer(const Application* app)
{
    const GameplayManager* gm = GameplayManager::GetInstance();
    const DPadController* pad = dynamic_cast<const DPadController*>(app->GetActiveController());
    const Player* holder = gm->m_pBall ? gm->m_pBall->GetHolder() : nullptr;
    const Team* user = gm->m_sides[gm->m_userSide & 1].team;
    // The passer is steered only while he is in the pocket; then the finger
    // lifts for the receiver icons.
    const bool pocket = g.passer && holder == g.passer;
    const bool live = pad && gm->m_playState == GameplayManager::PLAY_LIVE && holder && user &&
                      holder->GetMyTeam() == user && (!pocket || g.pocketFrames <= POCKET_FRAMES);
    if (live && g.steering == 0) {
        moveTo(PAD_X, PAD_Y);
        PushMouse(SDL_MOUSEBUTTONDOWN, PAD_X, PAD_Y);
        g.steering = 1;
        std::printf("qbxdrive: %s\n", pocket ? "steer the quarterback in the pocket" : "run with the ball");
    } else if (live && ++g.steering >= 10 && g.steering % 5 == 0) {
        int x = 0, y = 0;
        if (pocket)
            padPoint(pad, holder->m_vPosition.X > 0.0f ? -1.0f : 1.0f, 0.0f, x, y);
        else
            padPoint(pad, 0.0f, user->GetDirection(), x, y);
        moveTo(x, y);
    } else if (!live && g.steering > 0) {
        PushMouse(SDL_MOUSEBUTTONUP, PAD_X, PAD_Y);
        g.steering = 0;
    }
    return g.steering > 0;
}

//! The user's quarterback holding the ball in a live pass play, or null.
const Player* userPasser()
{
    const GameplayManager* gm = GameplayManager::GetInstance();
    const Player* holder = gm->m_pBall ? gm->m_pBall->GetHolder() : nullptr;
    const Team* user = gm->m_sides[gm->m_userSide & 1].team;
    if (gm->m_playState != GameplayManager::PLAY_LIVE || gm->m_offence != gm->m_userSide || !holder || !user ||
        holder->GetMyTeam() != user || holder->m_nAssignment != Player::ASSIGN_PASSER || user->IsRunFormation())
        return nullptr;
    return holder;
}

//! Follows the user's passer from the moment he holds the ball: how long he
//! has been steered in the pocket, and how far he moved there.
void trackPasser()
{
    const Player* qb = userPasser();
    if (qb != g.passer) {
        g.passer = qb;
        g.pocketFrames = 0;
        if (qb)
            g.pocketStart = qb->m_vPosition;
    }
    if (qb && ++g.pocketFrames == POCKET_FRAMES + 1) {
        const float dx = qb->m_vPosition.X - g.pocketStart.X, dz = qb->m_vPosition.Z - g.pocketStart.Z;
        std::printf("qbxdrive: quarterback moved %.0f cm in the pocket\n", std::sqrt(dx * dx + dz * dz));
    }
}

//! A point a tap can reach without touching the pad, its buttons or the
//! pause button (each would take the tap for itself).
bool reachable(const DPadController* pad, int x, int y)
{
    if (x < 0 || x >= 480 || y < 0 || y >= 320)
        return false;
    if (pad && pad->m_padArea.contains(x, y))
        return false;
    for (const SpriteIcon* button : {pad ? pad->m_iconA : nullptr, pad ? pad->m_iconB : nullptr}) {
        if (!button)
            continue;
        const IconRect& r = button->m_boundingRect;
        const int dx = x - (r.left + r.right) / 2, dy = y - (r.top + r.bottom) / 2;
        if (dx * dx + dy * dy <= 2 * DPadController::BUTTON_HIT_SQ)
            return false;
    }
    return !Hud::GetInstance()->IsPointInsidePauseMenu(vdr::core::position2d<int32_t>(x, y));
}

//! The centre of the icon of the most open receiver a tap can reach; false
//! when no receiver icon can be reached.
bool receiverToTap(const Application* app, const GameplayIcons& icons, int& x, int& y)
{
    if (!icons.targetIcons)
        return false;
    const DPadController* pad = dynamic_cast<const DPadController*>(app->GetActiveController());
    const GameplayManager* gm = GameplayManager::GetInstance();
    const Team* team = gm->m_sides[gm->m_offence & 1].team;
    int best = 1 << 30;
    for (int32_t i = 0; i < GameplayIcons::RECEIVERS; ++i) {
        const SpriteIconTarget* icon = icons.targetIcons[i];
        if (!icon->m_visible || icon->getAnimID() < 0 || !icon->m_pTarget)
            continue;
        const IconRect& r = icon->m_boundingRect;
        const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
        const Player* receiver = team ? team->GetPlayListPlayer(i) : nullptr;
        const int cover = receiver ? receiver->m_nCoverageScore : 3;
        if (reachable(pad, cx, cy) && cover < best) {
            best = cover;
            x = cx;
            y = cy;
        }
    }
    return best != 1 << 30;
}

//! Asks for the frame about to be drawn as NAME.png; the next frame checks
//! that it shows the moment (checkShot).
void shootChecked(const char* name)
{
    if (g.shots.empty() || g.capturing || !g.checking.empty() || !g.shot.insert(name).second)
        return;
    capture(name);
    g.checking = name;
}

//! The frame asked for by shootChecked has been drawn: its line, with what it
//! shows (the receiver icons' rectangles, the camera mode). A frame that
//! missed its moment is taken again at the next one.
void checkShot()
{
    const std::string name = g.checking;
    g.checking.clear();
    const GameplayManager* gm = GameplayManager::GetInstance();
    if (name == "tackle_closeup") {
        const int mode = gm->m_pCamera ? gm->m_pCamera->m_mode : -1;
        std::printf("qbxdrive: frame %s in camera mode %d\n", name.c_str(), mode);
        if (mode != CAM_CLOSE_UP_A && mode != CAM_CLOSE_UP_B)
            g.shot.erase(name);
        return;
    }
    std::vector<IconRect> shown;
    if (const GSGameplay* play = GSGameplay::m_pInstance; play && play->m_icons.targetIcons)
        for (int32_t i = 0; i < GameplayIcons::RECEIVERS; ++i) {
            const SpriteIconTarget* icon = play->m_icons.targetIcons[i];
            if (icon->m_visible && icon->getAnimID() >= 0 && icon->m_pTarget)
                shown.push_back(icon->m_boundingRect);
        }
    std::printf("qbxdrive: frame %s with %zu receiver icons\n", name.c_str(), shown.size());
    for (const IconRect& r : shown)
        std::printf("qbxdrive: receiver icon %d %d %d %d\n", r.left, r.top, r.right, r.bottom);
    if (shown.empty())
        g.shot.erase(name);
}

//! The user's pass once the quarterback has left the pocket's steering:
//! the receiver icons are waited for, shot once at full size, and the most
//! open receiver within reach is tapped, which makes him the target.
bool throwPass(const Application* app)
{
    if (!g.passer || g.pocketFrames <= POCKET_FRAMES || g.steering > 0)
        return false;
    const GSGameplay* play = GSGameplay::m_pInstance;
    if (!play || !play->m_icons.passSelection)
        return true;
    const GameplayIcons& icons = play->m_icons;
    int x = 0, y = 0;
    if (!receiverToTap(app, icons, x, y))
        return true;
    // The frame is drawn before the tap reaches the game (at the next
    // update), and taking it never changes when the tap comes: a run with
    // frames plays the same match as one without.
    if (icons.scale && icons.scale->m_scale >= 1.0f)
        shootChecked("pass_icons");
    if (g.since % 10 == 9) {
        std::printf("qbxdrive: pick the receiver at %d %d\n", x, y);
        PrintReceiverPlacement(GSGameplay::m_pInstance->m_icons);
        tap(TapKind::Control, "a receiver icon", x, y);
    }
    return true;
}

//! A quick-time choice the match waits for (a tackle, a catch): the finger
//! leaves the pad and taps the first choice icon shown.
bool quickTimeChoice()
{
    const Tackle* tackle = Tackle::GetInstance();
    if (tackle->GetPhase() == Tackle::PHASE_SNAP || !tackle->IsWaittingChoice())
        return false;
    if (g.steering > 0) {
        PushMouse(SDL_MOUSEBUTTONUP, PAD_X, PAD_Y);
        g.steering = 0;
        return true;
    }
    for (const Tackle::ChoiceSlot& slot : tackle->m_choices)
        if (slot.id != -1 && slot.scale != 0.0f) {
            if (g.since % 10 == 9)
                tap(TapKind::Control, "a choice icon", slot.x, slot.y);
            return true;
        }
    return false;
}

//! A tutorial step stops the match until it is tapped away: the finger
//! leaves the pad and taps the middle of the screen.
bool tutorialStep()
{
    if (!IMatchPresentation::Get()->IsTutorialShow())
        return false;
    if (g.steering > 0) {
        PushMouse(SDL_MOUSEBUTTONUP, PAD_X, PAD_Y);
        g.steering = 0;
    } else if (g.since % 40 == 39) {
        tap(TapKind::Screen, "the tutorial page", 240, 160);
    }
    return true;
}

void gameplay(const Application* app)
{
    const GameplayManager* gm = GameplayManager::GetInstance();
    const int mode = gm->m_pCamera ? gm->m_pCamera->m_mode : -1;
    if (mode == CAM_CLOSE_UP_A || mode == CAM_CLOSE_UP_B)
        shootChecked("tackle_closeup");
    if (tutorialStep() || quickTimeChoice())
        return;
    trackPasser();
    if (steer(app) || throwPass(app))
        return;
    // The pad's B button when it offers the snap; otherwise a tap in the
    // middle now and then, which turns tutorial pages and cuts the wait
    // after a play.
    int x = 0, y = 0;
    if (SnapButtonCentre(app, x, y)) {
        if (g.since % 20 == 19)
            tap(TapKind::Control, "the snap button", x, y);
    } else if (g.since % 60 == 59) {
        tap(TapKind::Screen, "the field", 240, 200);
    }
}

void soundStarted(int32_t id)
{
    std::printf("qbxdrive: sound %d at frame %ld\n", static_cast<int>(id), g.frame);
}

//! QBXDRIVE_SOUNDS=1: the sound manager reports every sound it starts, once
//! it exists (the start-up loader makes it).
void reportSounds(const Application* app)
{
    static const bool wanted = envNumber("QBXDRIVE_SOUNDS", 0) == 1;
    static bool listening = false;
    if (!wanted || listening || !app->m_loadingComplete)
        return;
    SoundManager::GetInstance()->SetPlayListener(&soundStarted);
    listening = true;
}

//! Prints the match events the play screen handles: every EvAI raised
//! while the in-match state lives (it stays attached to them under the
//! states pushed on top of it).
class MatchEventLog : public IEventReceiver
{
public:
    void onEvent(IEvent* event, const EventManager*) override
    {
        if (!GSGameplay::m_pInstance || !event || event->getEventID() != EvAI::ID)
            return;
        std::printf("qbxdrive: ai event %d\n", static_cast<int>(static_cast<const EvAI*>(event)->m_code));
    }
};

MatchEventLog g_matchEvents;

void step()
{
    Application* app = Application::GetInstance();
    static bool listening = false;
    if (!listening && app->m_eventManager)
        listening = app->m_eventManager->attach(EvAI::ID, &g_matchEvents);
    ++g.frame;
    g.clock += g.step;
    if (g.step > 0)
        vdr::os::Timer::setTime(g.clock);
    const bool fingerBusy = PushDueMouse();
    if (!g.checking.empty())
        checkShot();
    CheckBanners(g.frame);
    const StateMachine* sm = app->m_stateMachine;
    const StateBase* top = sm ? sm->GetTop() : nullptr;
    const std::string name = StateName(top);
    const GameplayManager* gm = GameplayManager::GetInstance();
    if (name != g.state) {
        // The summary opens the team statistics over itself; coming back
        // from them is the same summary.
        const bool backFromStats = name == "GSSummary" && g.state == "GSPauseMenu";
        g.state = name;
        g.since = 0;
        std::printf("qbxdrive: state %s at frame %ld\n", name.c_str(), g.frame);
        if (name == "GSSummary" && !backFromStats) {
            ++g.summaries;
            g.gameOver = gm->m_playState == GameplayManager::PLAY_GAME_OVER;
            // The period just ended (the fifth is the overtime).
            std::printf("qbxdrive: summary of period %d%s\n", gm->m_quarter, g.gameOver ? ", the game's end" : "");
        }
    } else {
        ++g.since;
    }
    if (gm->m_playState != g.lastPlayState) {
        // A snap: the play goes live from its snap set-up.
        if (gm->m_playState == GameplayManager::PLAY_LIVE) {
            std::printf(
                "qbxdrive: snap %d at frame %ld in quarter %d, down %d at %.0f (first down at %.0f), %s attacks\n",
                ++g.snaps, g.frame, gm->m_quarter + 1, gm->m_down, gm->m_scrimmageLine.Z, gm->m_firstDownZ,
                gm->m_offence == gm->m_userSide ? "user" : "computer");
            g.lastSnap = g.frame;
        } else if (g.lastPlayState == GameplayManager::PLAY_LIVE) {
            std::printf("qbxdrive: whistle at frame %ld, result %d\n", g.frame, static_cast<int>(gm->m_playResult));
        }
        g.lastPlayState = gm->m_playState;
    }
    reportSounds(app);
    noteScore();
    std::fflush(stdout);

    if (g.quitting)
        return;
    if (g.maxSnaps > 0 && g.snaps >= g.maxSnaps)
        return quit("done");
    if (g.frame >= g.maxFrames)
        return quit("out of frames");
    if (g.snaps > 0 && !g.gameOver && g.frame - g.lastSnap > STALL_FRAMES)
        return quit("stalled: no snap for a long time");
    if (g.steering > 0 && name != "GSGameplay") {
        PushMouse(SDL_MOUSEBUTTONUP, PAD_X, PAD_Y);
        g.steering = 0;
    }
    if (fingerBusy)
        return;
    if (name == "GSMenu") {
        if (g.gameOver) {
            if (g.since == 30) {
                shoot("front_end_after_match");
                NoteFrontEndMemory(++g.frontEnds);
            }
            if (g.since == 31 && ++g.matches < RoundTripsWanted()) {
                // The next match from this front end's quick play.
                g.gameOver = false;
                g.snaps = 0;
                g.summaries = 0;
                g.playCalls = 0;
                g.homeShown = g.awayShown = -1;
                g.finalNoted = false;
                std::printf("qbxdrive: round %d\n", g.matches + 1);
            } else if (g.since == 31) {
                quit("match over");
            }
            return;
        }
        // The menus are up, just before the first quick play.
        if (g.frontEnds == 0 && g.since == 88)
            NoteFrontEndMemory(++g.frontEnds);
        // The first tap leaves the splash once the movie has loaded; then quick play.
        if (g.since % 45 == 44)
            tap(TapKind::Movie, "quick play", 100, 88);
    } else if (name == "GSGameLoading" && !g.shots.empty()) {
        // The loading draws its own frames inside its update: the one drawn
        // in full on the last pass is read from the screen.
        if (g.since == 1)
            g.capturing = true;
        if (g.since == 2 && g.shot.insert("loading").second)
            std::printf("qbxdrive: frame loading%s\n", WriteShownFrame(g.shots + "/loading.png") ? "" : " failed");
    } else if (name == "GSPresentation") {
        presentation(static_cast<const GSPresentation*>(top));
    } else if (name == "GSMenuPlayBook") {
        playCall(static_cast<const GSMenuPlayBook*>(top));
    } else if (name == "GSPauseMenu") {
        pauseMenu();
    } else if (name == "GSActionReplay") {
        g.replay = Driver::REPLAY_SEEN;
        if (g.since == 40)
            shoot("replay");
        tapButton(BUTTON_REPLAY_EXIT, 120);
    } else if (name == "GSKick") {
        if (g.since == 20)
            shoot("kick");
        kick(static_cast<const GSKick*>(top));
    } else if (name == "GSSummary") {
        if (g.since == 60)
            shoot(g.gameOver ? "final_summary" : "summary");
        if (g.since % 90 == 89)
            tap(TapKind::Screen, "the summary", 240, 160);
    } else if (name == "GSGameplay") {
        gameplay(app);
    } else if (name == "GSTutorial") {
        if (g.since % 40 == 39)
            tap(TapKind::Screen, "the tutorial", 240, 200);
    }
    // The match's pop-ups, under whichever of its states is on top, after
    // the frames those states ask for.
    if (GSGameplay::m_pInstance)
        if (const char* moment = MomentOnScreen())
            shoot(moment);
}

} // namespace

// The game seeds its random numbers from the clock at start-up and again at
// each match presentation; one fixed seed makes every run the same match.
extern "C" void __wrap_srand(unsigned seed)
{
    static const long fixed = envNumber("QBXDRIVE_SEED", 1);
    __real_srand(fixed < 0 ? seed : static_cast<unsigned>(fixed));
}

// The game's sound is mixed on the driver's clock, a step's worth before
// every frame, instead of by SDL's audio thread in real time: sounds the game
// waits for (a kick's, the music the play call checks) end on the same frame
// in every run, however fast the machine draws.
namespace
{
struct DrivenAudio
{
    void (*callback)(void*, Uint8*, int) = nullptr;
    void* userdata = nullptr;
    long frequency = 0;
    int frameBytes = 0;
    bool running = false;
    double owed = 0;
    std::vector<Uint8> buffer;
} g_audio;

bool audioDriven()
{
    static const bool driven = envNumber("QBXDRIVE_STEP", g.step) > 0;
    return driven;
}

void mixStep()
{
    if (!g_audio.callback || !g_audio.running || g_audio.frameBytes <= 0)
        return;
    g_audio.owed += static_cast<double>(g_audio.frequency) * g.step / 1000.0;
    const int frames = static_cast<int>(g_audio.owed);
    if (frames <= 0)
        return;
    g_audio.owed -= frames;
    g_audio.buffer.assign(static_cast<std::size_t>(frames) * static_cast<std::size_t>(g_audio.frameBytes), 0);
    g_audio.callback(g_audio.userdata, g_audio.buffer.data(), static_cast<int>(g_audio.buffer.size()));
    WriteDriveAudio(g_audio.buffer.data(), g_audio.buffer.size(), g.frame + 1);
}
} // namespace

extern "C" int __real_SDL_OpenAudio(SDL_AudioSpec* desired, SDL_AudioSpec* obtained);
extern "C" void __real_SDL_PauseAudio(int pause);
extern "C" void __real_SDL_CloseAudio(void);

extern "C" int __wrap_SDL_OpenAudio(SDL_AudioSpec* desired, SDL_AudioSpec* obtained)
{
    if (!audioDriven())
        return __real_SDL_OpenAudio(desired, obtained);
    if (!desired || !desired->callback || desired->freq <= 0)
        return -1;
    g_audio = DrivenAudio();
    g_audio.callback = desired->callback;
    g_audio.userdata = desired->userdata;
    g_audio.frequency = desired->freq;
    g_audio.frameBytes = desired->channels * ((desired->format & 0xFF) / 8);
    if (obtained)
        *obtained = *desired;
    OpenDriveAudio(desired->freq, desired->channels, desired->format);
    return 0;
}

extern "C" void __wrap_SDL_PauseAudio(int pause)
{
    if (!audioDriven())
        return __real_SDL_PauseAudio(pause);
    g_audio.running = pause == 0;
}

extern "C" void __wrap_SDL_CloseAudio(void)
{
    if (!audioDriven())
        return __real_SDL_CloseAudio();
    g_audio = DrivenAudio();
}

// The front end's and the roster's movies load on a thread of their own in
// the game; on the driver's clock they load inside the frame that asks, so
// the tap that waits for them comes on the same frame in every run.
extern "C" SDL_Thread* __wrap_SDL_CreateThread(int (*fn)(void*), void* data)
{
    if (audioDriven() && (fn == &GSMenu::LoadingProcess || fn == &GSMenuRoster::LoadingProcess))
        return nullptr;
    return __real_SDL_CreateThread(fn, data);
}

extern "C" void __wrap_QBXInput_BeginFrame(void)
{
    __real_QBXInput_BeginFrame();
    // Every scenario plays in the run's own save folder, chosen before the
    // game opens its first save.
    ChooseSaveFolder();
    if (audioDriven())
        mixStep();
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
        const long ms = envNumber("QBXDRIVE_STEP", g.step);
        g.step = static_cast<uint32_t>(ms < 0 ? 0 : ms > 1000 ? 1000 : ms);
        g.shots = ShotsFolder();
        WatchPaintedSprites();
        Application* app = Application::GetInstance();
        if (g.step > 0) {
            // Every frame is a frame of the step's length: the match runs as
            // fast as the machine draws it, the same way every run.
            g.clock = START_CLOCK;
            app->m_clock = &fakeClock;
            app->m_sleep = &noSleep;
            // The scene's animations (the summary's fly-over) run on the
            // engine's virtual clock: held, and set to the same time.
            vdr::os::Timer::stopTimer();
            vdr::os::Timer::setTime(g.clock);
            // The intro plays inside one update of its state, which waits in
            // real time for a tap or the movie's end; the device takes a tap
            // pushed here before that update, so on the driver's clock the
            // movie stand-in plays the intro for no time at all.
            setenv("QBX_CIN_LENGTH", "0", 0);
        }
    }
    g.capturing = false;
    step();
    if (DrawOnlyShots())
        RasteriseFrame(g.capturing);
}

// The game's own main (source/shell/main.cpp, compiled under this name for
// qbxdrive), run between the check of the settings and the exit status.
int QbxGameMain(int argc, char** argv);

namespace
{
struct DriveEnd
{
    bool noted = false;
    bool done = false;
    std::string why;
} g_end;

const char* const REFERENCE = "The game with a scripted player, run like qbx from a data folder (it opens\n"
                              "its files beside its own executable; --test-state, the game's one\n"
                              "argument, is passed on). It\n"
                              "plays a whole match of two-minute quarters from the intro through quick\n"
                              "play, or walks the menus, and prints one \"qbxdrive: ...\" line for each\n"
                              "thing it does and sees. The full description: docs/scripted-play.md.\n"
                              "\n"
                              "Settings, from the environment (unset or empty: the default):\n"
                              "  QBXDRIVE_SCENARIO menus, ingame, finals, resume, resume_playoff or\n"
                              "                    resume_season_playoff: a walk; unset: the match\n"
                              "  QBXDRIVE_SEED     -2147483648 to 4294967295, default 1; negative: the clock\n"
                              "  QBXDRIVE_SAVE_DIR the save folder, made when missing and kept (never a\n"
                              "                    file); default a folder of the run's own, removed at\n"
                              "                    the end\n"
                              "  QBXDRIVE_SHOTS    an existing folder, relative to the executable's, for\n"
                              "                    the frames of the named moments as NAME.png; unset: none\n"
                              "  QBXDRIVE_AUDIO    a WAV file of every sample the mixer makes, in a folder\n"
                              "                    that exists, renamed into place at the end; never a\n"
                              "                    file the run reads; none is written when QBXDRIVE_STEP\n"
                              "                    is 0\n"
                              "For the match alone:\n"
                              "  QBXDRIVE_STEP     0 to 1000 ms a frame on the game's clock, the sound\n"
                              "                    mixed a step's worth a frame; default 67; 0: the real\n"
                              "                    clock and SDL's audio thread (in the walks too)\n"
                              "  QBXDRIVE_FRAMES   1 to 1000000000000 frames, default 60000\n"
                              "  QBXDRIVE_PLAYS    0 to 1000000: stops as that snap goes live; 0 (default):\n"
                              "                    the whole match\n"
                              "  QBXDRIVE_ROUNDS   1 to 100 matches, each from the front end back to it,\n"
                              "                    the memory printed at every front end; default 1\n"
                              "  QBXDRIVE_SOUNDS   0 or 1, default 0; 1: a line per sound started\n"
                              "  QBXDRIVE_DRAW     shots: only the frames for QBXDRIVE_SHOTS are drawn in\n"
                              "                    full; unset: every frame\n"
                              "\n"
                              "How it ends: the match prints \"qbxdrive: WHY after F frames\", a walk\n"
                              "\"qbxdrive: walk done\" or \"qbxdrive: walk stuck\"; then the game quits and\n"
                              "prints its last line, the bare count of textures still in use.\n"
                              "Exit status: 0 for \"match over\", \"done\" (QBXDRIVE_PLAYS), \"walk done\", or\n"
                              "\"out of frames\" under a QBXDRIVE_FRAMES that was set; 1 for \"stalled: no\n"
                              "snap for a long time\" (4000 frames without a snap, after the first one),\n"
                              "\"walk stuck\", the default budget spent, or a game that ends before the run\n"
                              "does (each with a line on standard error), or no data beside it; 2,\n"
                              "before the game starts, for a setting that is not one of its values, a\n"
                              "QBXDRIVE_ name that is none of them, or an argument the game does not\n"
                              "know.\n";

bool outputSettingsValid();

//! Every QBXDRIVE_* name set is one of the settings: a misspelt one would
//! be passed over, and the run would go on without what it was asked.
bool settingNamesKnown()
{
    static const char* const KNOWN[] = {"QBXDRIVE_SCENARIO", "QBXDRIVE_SEED",   "QBXDRIVE_SAVE_DIR", "QBXDRIVE_SHOTS",
                                        "QBXDRIVE_AUDIO",    "QBXDRIVE_STEP",   "QBXDRIVE_FRAMES",   "QBXDRIVE_PLAYS",
                                        "QBXDRIVE_ROUNDS",   "QBXDRIVE_SOUNDS", "QBXDRIVE_DRAW"};
    std::string unknown;
    for (char** e = environ; e && *e; ++e) {
        if (std::strncmp(*e, "QBXDRIVE_", 9) != 0)
            continue;
        const std::string name(*e, std::strcspn(*e, "="));
        bool known = false;
        for (const char* k : KNOWN)
            known = known || name == k;
        if (!known)
            unknown += (unknown.empty() ? "" : ", ") + name;
    }
    if (unknown.empty())
        return true;
    std::fprintf(stderr, "qbxdrive: unknown setting%s %s (the settings: qbxdrive --help)\n",
                 unknown.find(',') == std::string::npos ? "" : "s", unknown.c_str());
    return false;
}

//! Every QBXDRIVE_* setting with a value of its kind, or a message.
bool settingsValid()
{
    if (!settingNamesKnown())
        return false;
    struct Range
    {
        const char* name;
        long long low, high;
    };
    static const Range ranges[] = {
        {"QBXDRIVE_FRAMES", 1, 1000000000000LL},  {"QBXDRIVE_PLAYS", 0, 1000000}, {"QBXDRIVE_STEP", 0, 1000},
        {"QBXDRIVE_SEED", INT32_MIN, UINT32_MAX}, {"QBXDRIVE_SOUNDS", 0, 1},      {"QBXDRIVE_ROUNDS", 1, 100}};
    for (const Range& r : ranges) {
        long long value = 0;
        if (!cli::environmentNumber(r.name, r.low, r.high, value))
            return false;
    }
    const char* scenario = std::getenv("QBXDRIVE_SCENARIO");
    if (scenario && *scenario && !MenuScenarioSelected()) {
        std::fprintf(stderr,
                     "qbxdrive: QBXDRIVE_SCENARIO is menus, ingame, finals, resume, resume_playoff or "
                     "resume_season_playoff (unset: the match), not '%s'\n",
                     scenario);
        return false;
    }
    // The game writes every file below its own folder, so the frames' folder
    // is named from there.
    const char* shots = std::getenv("QBXDRIVE_SHOTS");
    if (shots && *shots && (!InitAppPath() || !cli::isFolder(std::string(g_appPath) + shots))) {
        std::fprintf(stderr, "qbxdrive: QBXDRIVE_SHOTS names no folder beside the executable: %s%s\n", g_appPath,
                     shots);
        return false;
    }
    const char* draw = std::getenv("QBXDRIVE_DRAW");
    if (draw && *draw && std::strcmp(draw, "shots") != 0) {
        std::fprintf(stderr, "qbxdrive: QBXDRIVE_DRAW is shots or unset, not '%s'\n", draw);
        return false;
    }
    return outputSettingsValid();
}

//! The files the run writes where it is told: the save folder is one or is
//! made, the audio file is a file in a folder that exists.
bool outputSettingsValid()
{
    const char* saves = std::getenv("QBXDRIVE_SAVE_DIR");
    struct stat s;
    if (saves && *saves && stat(saves, &s) == 0 && !S_ISDIR(s.st_mode)) {
        std::fprintf(stderr, "qbxdrive: QBXDRIVE_SAVE_DIR names a file, not a folder: %s\n", saves);
        return false;
    }
    // Made here when missing, so that one that cannot be made (below a file)
    // stops the run before it plays a match that saves nothing.
    std::error_code made;
    if (saves && *saves && !cli::isFolder(saves) && !std::filesystem::create_directories(saves, made)) {
        std::fprintf(stderr, "qbxdrive: QBXDRIVE_SAVE_DIR cannot be made: %s: %s\n", saves,
                     made ? made.message().c_str() : "not made");
        return false;
    }
    const char* audio = std::getenv("QBXDRIVE_AUDIO");
    if (!audio || !*audio)
        return true;
    const std::string path = audio;
    const std::size_t cut = path.rfind('/');
    const std::string folder = cut == std::string::npos ? "." : path.substr(0, cut + 1);
    if (cli::isFolder(path) || !cli::isFolder(folder) || access(folder.c_str(), W_OK) != 0) {
        std::fprintf(stderr, "qbxdrive: QBXDRIVE_AUDIO cannot be written: %s is %s\n", audio,
                     cli::isFolder(path) ? "a folder" : "in no folder that can be written");
        return false;
    }
    const std::string read = DriveAudioReplaces(audio);
    if (!read.empty()) {
        std::fprintf(stderr, "qbxdrive: QBXDRIVE_AUDIO cannot be written: %s is %s, which the run reads\n", audio,
                     read.c_str());
        return false;
    }
    return true;
}

//! The game's arguments as it knows them: "--test-state NAME" only.
bool gameArgumentsValid(int argc, char** argv)
{
    for (int i = 1; i < argc; i += 2) {
        if (std::strcmp(argv[i], "--test-state") != 0) {
            std::fprintf(stderr, "qbxdrive: unknown argument '%s'\n", argv[i]);
            return false;
        }
        if (i + 1 >= argc) {
            std::fprintf(stderr, "qbxdrive: --test-state wants a state's name\n");
            return false;
        }
    }
    return true;
}
} // namespace

void NoteDriveEnd(const char* why)
{
    if (g_end.noted)
        return;
    g_end.noted = true;
    g_end.why = why;
    const std::string w = why;
    // A frame budget the user set is a limit asked for; the default one is
    // there to stop a match that does not end.
    const char* budget = std::getenv("QBXDRIVE_FRAMES");
    g_end.done = w == "match over" || w == "done" || w == "walk done" || (w == "out of frames" && budget && *budget);
}

int main(int argc, char** argv)
{
    cli::setProgram("qbxdrive", "usage: qbxdrive [--test-state NAME]   (QBXDRIVE_* settings: qbxdrive --help)\n",
                    REFERENCE);
    if (cli::helpAsked(argc, argv))
        return cli::finish(cli::STATUS_DONE);
    if (!gameArgumentsValid(argc, argv) || !settingsValid())
        return cli::usage();
    const int game = QbxGameMain(argc, argv);
    int status = game;
    if (game == 0 && !g_end.done) {
        if (g_end.noted)
            std::fprintf(stderr, "qbxdrive: the run did not do its work (%s): exit 1\n", g_end.why.c_str());
        else
            std::fprintf(stderr, "qbxdrive: the game ended before the scripted run did: exit 1\n");
        status = 1;
    }
    return cli::finish(status);
}
