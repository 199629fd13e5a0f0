// The scripted match's play (MatchDrive.h): what the finger does on each of
// the match's screens, over the state the state tracking follows.
// Landscape point (X, Y) is SDL (320 - Y, X).
#include <SDL/SDL.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

#include "app/Application.h"
#include "lib/drivechecks/BannerChecks.h"
#include "DriveAudio.h"
#include "DriveEnd.h"
#include "DriveEvents.h"
#include "DriveRaster.h"
#include "DriveSettings.h"
#include "lib/drivefindings/Findings.h"
#include "lib/drivefindings/Verdicts.h"
#include "states/GSKick.h"
#include "states/GameplayIcons.h"
#include "menus/GSMenuPlayBook.h"
#include "states/GSPresentation.h"
#include "match/GameplayManager.h"
#include "presentation/Hud.h"
#include "match/IMatchPresentation.h"
#include "lib/drivechecks/IconPlacement.h"
#include "MatchDrive.h"
#include "MatchMoments.h"
#include "states/MatchQuery.h"
#include "MatchTaps.h"
#include "ReplayWatch.h"
#include "RoundTrips.h"
#include "menulayer/RuduVA.h"
#include "ScreenChecks.h"
#include "Shots.h"
#include "app/StateMachine.h"
#include "states/StateRegistry.h"
#include "StateTracking.h"
#include "lib/drivechecks/TapChecks.h"
#include "vdrTimer.h"

using drivefindings::TapKind;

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
//! Drags that may turn the play menu to a pass before the call goes as it is.
constexpr int MAX_PLAY_DRAGS = 3;

// The pad: where the finger lands on it, and how far it pushes the knob.
constexpr int PAD_X = 150, PAD_Y = 200, PAD_PUSH = 40;

//! What the finger does across the match's screens.
struct Play
{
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
    float pocketStartX = 0, pocketStartZ = 0;
    int pocketFrames = 0;
    // The instant replay of the last play, at the play call after the first
    // play of each kind: asked for from the pause menu, watched, left, and
    // the pause menu resumed. One the menu does not offer is asked for again
    // after the next play of its kind.
    enum
    {
        REPLAY_NONE,
        REPLAY_WANTED,
        REPLAY_ASKED,
        REPLAY_SEEN
    } replay = REPLAY_NONE;
    std::string replayKind;
    std::set<std::string> replayed;
    //! The snap after which the replay was last asked for.
    int replayAfterSnap = 0;
};

MatchRun g_run;
Play g;

uint32_t drivenClock()
{
    return g_run.clock;
}

void noSleep(uint32_t) {}

//! The named frames of the replay's way (the play call, the pause menu, the
//! replay) are those of the first scrimmage play's replay.
bool replayShots()
{
    return g.replayKind == "run" || g.replayKind == "pass";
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
        if (g_run.since >= 30)
            Shoot("coin_call");
        TapAnim(MatchControls::HEADS.anim(0), 40);
        break;
    case GSPresentation::PHASE_RESULT:
        // The coin has landed: its flip lasts 2.6 s, 39 frames of the default
        // step, and it is shown until 3 s.
        if (inPhase >= 41)
            Shoot("coin_toss");
        break;
    case GSPresentation::PHASE_KICK_CHOICE:
        if (inPhase >= 3)
            Shoot("kick_choice");
        TapAnim(MatchControls::RECEIVE.anim(0), 20);
        break;
    case GSPresentation::PHASE_LOST:
    case GSPresentation::PHASE_LOST_OK:
        if (inPhase >= 3)
            Shoot("coin_lost");
        TapAnim(MatchControls::TOSS_LOST_OK.anim(0), 20);
        break;
    default:
        break;
    }
}

void playCall(const GSMenuPlayBook* book)
{
    const MatchQuery::Play play = MatchQuery::CurrentPlay();
    const MatchQuery::PlayCall call = MatchQuery::PlayCallOf(*book);
    if (g_run.since == 1)
        ++g.playCalls;
    if (g_run.since == 1 && play.userAttacks && play.kind == GameplayManager::KIND_SCRIMMAGE && play.down != 4 &&
        !call.kickOff) {
        // Every other call on offence is a pass (fourth down keeps the
        // kicking call the play book opens on).
        g.wantPass = ++g.offenceCalls % 2 == 1;
        g.playDrags = 0;
    } else if (g_run.since == 1) {
        g.wantPass = false;
    }
    if (g_run.since == 1 && g.replay == Play::REPLAY_NONE && g_run.snaps > g.replayAfterSnap && g_run.matches == 0 &&
        !g.replayed.count(g_run.lastKind)) {
        g.replay = Play::REPLAY_WANTED;
        g.replayKind = g_run.lastKind;
        g.replayAfterSnap = g_run.snaps;
    }
    if (g.replay == Play::REPLAY_WANTED && play.playCallOpen) {
        // The pause button, for the replay of the last play.
        if (g_run.since == 40 && replayShots())
            Shoot("play_call");
        int x = 0, y = 0;
        if (g_run.since % 60 == 59 && HudAnimCentre(MatchControls::PAUSE_BUTTON.anim(0), x, y)) {
            Tap(TapKind::Control, "the pause button", x, y);
            g.replay = Play::REPLAY_ASKED;
        }
        return;
    }
    if (call.turning || call.confirming)
        return;
    const bool atPlay = call.level == GSMenuPlayBook::MENU_PLAY;
    if (atPlay && g.wantPass && !PlayInFrontIsPass(book) && g.playDrags < MAX_PLAY_DRAGS) {
        // A drag across the cards brings the next play to the front.
        if (g_run.since % 25 == 24) {
            ++g.playDrags;
            Drag(book, CARDS_X, CARDS_Y, -DRAG_PIXELS, 0);
        }
        return;
    }
    if (atPlay && g_run.since % 25 == 24 && play.userAttacks)
        std::printf("qbxdrive: call %s\n", PlayInFrontIsPass(book) ? "pass" : "run");
    TapButton(atPlay ? BUTTON_OK : BUTTON_NEXT, 25);
}

//! The user's kick: each gauge stopped on its best frame, the aim straight
//! ahead and the power full. A tutorial page over the gauges is tapped away;
//! the computer's kick, which shows no gauges, is watched.
void kick(const GSKick* k)
{
    if (IMatchPresentation::Get()->IsTutorialStepShown()) {
        if (g_run.since % 15 == 14)
            Tap(TapKind::Screen, "the tutorial page", 240, 160);
        return;
    }
    if (k->ComputerKicks())
        return;
    if (k->GetStep() == GSKick::STEP_AIM) {
        const int frame = k->GetAimFrame();
        if ((frame == AIM_BEST || frame == AIM_BEST + 16) &&
            TapAnim(MatchControls::AIM_BUTTON.anim(MatchControls::anims::AIM_SWINGING), 1))
            std::printf("qbxdrive: aim at frame %d\n", frame);
        return;
    }
    if (k->GetStep() == GSKick::STEP_POWER) {
        const int frame = k->GetPowerFrame();
        if (frame == POWER_BEST && TapAnim(MatchControls::KICK_BUTTON.anim(0), 1))
            std::printf("qbxdrive: power at frame %d\n", frame);
    }
}

void pauseMenu()
{
    if (StateRegistry::IsTeamStatsOnly()) {
        NoteFinalScore();
        if (g_run.since == 45) {
            NoteYardsShown();
            Shoot(g_run.gameOver ? "final_stats" : "stats");
        }
        if (g_run.since % 60 == 59)
            Tap(TapKind::Movie, "the statistics' back", STATS_BACK_X, STATS_BACK_Y);
        return;
    }
    if (g.replay == Play::REPLAY_ASKED && g_run.since >= 600) {
        // The menu keeps its replay button disabled: on with the match.
        std::printf("qbxdrive: no replay offered\n");
        g.replay = Play::REPLAY_NONE;
    } else if (g.replay == Play::REPLAY_ASKED) {
        if (g_run.since == 45 && replayShots())
            Shoot("pause_menu");
        if (g_run.since % 60 == 59)
            Tap(TapKind::Movie, "the replay", REPLAY_X, REPLAY_Y);
    } else if (g_run.since % 60 == 59) {
        if (g.replay == Play::REPLAY_SEEN) {
            g.replayed.insert(g.replayKind);
            g.replay = Play::REPLAY_NONE;
        }
        Tap(TapKind::Movie, "resume", RESUME_X, RESUME_Y);
    }
}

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

//! The finger leaves the pad, if it holds it.
void liftFromPad()
{
    if (g.steering > 0) {
        PushMouse(SDL_MOUSEBUTTONUP, PAD_X, PAD_Y);
        g.steering = 0;
    }
}

//! The point the finger pushes the pad to for a run in world direction
//! (wx, wz): the pad turns the finger's offset from its centre, signed by
//! the camera's view along z, into the steered player's direction.
void padPoint(const MatchQuery::Pad& pad, float wx, float wz, int& x, int& y)
{
    const float len = std::sqrt(wx * wx + wz * wz);
    const float s = pad.camModifier;
    x = pad.centre.x;
    y = pad.centre.y;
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
bool steer()
{
    const MatchQuery::Pad pad = MatchQuery::PadState();
    const MatchQuery::Carrier carrier = MatchQuery::BallCarrier();
    // The passer is steered only while he is in the pocket; then the finger
    // lifts for the receiver icons.
    const bool pocket = g.passer && carrier.player == g.passer;
    const bool live = pad.active && MatchQuery::CurrentPlay().state == GameplayManager::PLAY_LIVE && carrier.user &&
                      (!pocket || g.pocketFrames <= POCKET_FRAMES);
    if (live && g.steering == 0) {
        moveTo(PAD_X, PAD_Y);
        PushMouse(SDL_MOUSEBUTTONDOWN, PAD_X, PAD_Y);
        g.steering = 1;
        std::printf("qbxdrive: %s\n", pocket ? "steer the quarterback in the pocket" : "run with the ball");
    } else if (live && ++g.steering >= 10 && g.steering % 5 == 0) {
        int x = 0, y = 0;
        if (pocket)
            padPoint(pad, carrier.x > 0.0f ? -1.0f : 1.0f, 0.0f, x, y);
        else
            padPoint(pad, 0.0f, MatchQuery::UserDirection(), x, y);
        moveTo(x, y);
    } else if (!live) {
        liftFromPad();
    }
    return g.steering > 0;
}

//! Follows the user's passer from the moment he holds the ball in a live pass
//! play: how long he has been steered in the pocket, and how far he moved
//! there.
void trackPasser()
{
    const MatchQuery::Carrier carrier = MatchQuery::BallCarrier();
    const Player* qb = carrier.passer ? carrier.player : nullptr;
    if (qb != g.passer) {
        g.passer = qb;
        g.pocketFrames = 0;
        g.pocketStartX = carrier.x;
        g.pocketStartZ = carrier.z;
    }
    if (qb && ++g.pocketFrames == POCKET_FRAMES + 1) {
        const float dx = carrier.x - g.pocketStartX, dz = carrier.z - g.pocketStartZ;
        drivefindings::PocketFinding moved;
        moved.cm = std::sqrt(dx * dx + dz * dz);
        drivefindings::Note(moved);
    }
}

//! A point a tap can reach without touching the pad, its buttons or the
//! pause button (each would take the tap for itself).
bool reachable(const MatchQuery::Pad& pad, int x, int y)
{
    if (x < 0 || x >= 480 || y < 0 || y >= 320)
        return false;
    if (pad.active && pad.area.contains(x, y))
        return false;
    for (const MatchQuery::PadButton* button : {&pad.a, &pad.b}) {
        if (!button->present)
            continue;
        const MatchQuery::Point c = button->rect.centre();
        const int dx = x - c.x, dy = y - c.y;
        if (dx * dx + dy * dy <= 2 * pad.buttonHitSq)
            return false;
    }
    return !Hud::GetInstance()->IsPointInsidePauseMenu(vdr::core::position2d<int32_t>(x, y));
}

//! The centre of the icon of the most open receiver a tap can reach; false
//! when no receiver icon can be reached.
bool receiverToTap(const MatchQuery::PassIcons& icons, int& x, int& y)
{
    const MatchQuery::Pad pad = MatchQuery::PadState();
    int best = 1 << 30;
    for (const MatchQuery::ReceiverIcon& icon : icons.shown) {
        const MatchQuery::Point c = icon.rect.centre();
        if (reachable(pad, c.x, c.y) && icon.coverage < best) {
            best = icon.coverage;
            x = c.x;
            y = c.y;
        }
    }
    return best != 1 << 30;
}

//! The user's pass once the quarterback has left the pocket's steering:
//! the receiver icons are waited for, shot once at full size, and the most
//! open receiver within reach is tapped, which makes him the target.
bool throwPass()
{
    if (!g.passer || g.pocketFrames <= POCKET_FRAMES || g.steering > 0)
        return false;
    const MatchQuery::PassIcons icons = MatchQuery::ReceiverIcons();
    if (!icons.present || !icons.offered)
        return true;
    int x = 0, y = 0;
    if (!receiverToTap(icons, x, y))
        return true;
    // The frame is drawn before the tap reaches the game (at the next
    // update), and taking it never changes when the tap comes: a run with
    // frames plays the same match as one without.
    if (icons.scale >= 1.0f)
        ShootChecked("pass_icons");
    if (g_run.since % 10 == 9) {
        std::printf("qbxdrive: pick the receiver at %d %d\n", x, y);
        // The icons are measured on the frame to come, drawn in full.
        RasteriseFrame(true);
        drivechecks::MeasureReceiverIcons();
        Tap(TapKind::Control, "a receiver icon", x, y);
    }
    return true;
}

//! How each receiver icon keeps to its receiver over the frames its pick is
//! offered: its move against his head's from one frame to the next, noted
//! once that pick is over (drivefindings::FollowFinding).
struct IconFollow
{
    bool live = false;
    bool away = false;
    drivefindings::Point centre, head;
    drivefindings::FollowFinding finding;
};
IconFollow g_follows[GameplayIcons::RECEIVERS];

void followIcons()
{
    const MatchQuery::PassIcons icons = MatchQuery::ReceiverIcons();
    bool seen[GameplayIcons::RECEIVERS] = {};
    const drivefindings::Point corner{GameplayIcons::CORNER_X, GameplayIcons::CORNER_Y};
    for (const MatchQuery::ReceiverIcon& icon : icons.shown) {
        if (!icons.offered || !icon.receiver || icon.slot < 0 || icon.slot >= GameplayIcons::RECEIVERS)
            continue;
        const MatchQuery::IconAnchors at = MatchQuery::AnchorsOf(icon);
        if (!at.hasHead)
            continue;
        seen[icon.slot] = true;
        IconFollow& f = g_follows[icon.slot];
        const drivefindings::Box rect{icon.rect.left, icon.rect.top, icon.rect.right, icon.rect.bottom};
        const drivefindings::Point centre{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
        const drivefindings::Point head{at.head.x, at.head.y};
        const bool away = drivefindings::IconMovedAway(rect, head, {at.anchor.x, at.anchor.y}, corner);
        if (!f.live) {
            f.finding = drivefindings::FollowFinding();
            f.finding.slot = icon.slot;
        } else if (!away && !f.away) {
            const int off = std::max(std::abs(centre.x - f.centre.x - (head.x - f.head.x)),
                                     std::abs(centre.y - f.centre.y - (head.y - f.head.y)));
            if (off > f.finding.worst) {
                f.finding.worst = off;
                f.finding.rect = rect;
                f.finding.head = head;
            }
        }
        f.live = true;
        f.away = away;
        f.centre = centre;
        f.head = head;
        ++f.finding.frames;
    }
    for (int32_t slot = 0; slot < GameplayIcons::RECEIVERS; ++slot)
        if (g_follows[slot].live && !seen[slot]) {
            drivefindings::Note(g_follows[slot].finding);
            g_follows[slot].live = false;
        }
}

//! A quick-time choice the match waits for (a tackle, a catch): the finger
//! leaves the pad and taps the first choice icon shown.
bool quickTimeChoice()
{
    const std::vector<MatchQuery::Point> choices = MatchQuery::ChoicesOffered();
    if (choices.empty())
        return false;
    if (g.steering > 0) {
        liftFromPad();
        return true;
    }
    if (g_run.since % 10 == 9)
        Tap(TapKind::Control, "a choice icon", choices.front().x, choices.front().y);
    return true;
}

//! A tutorial step stops the match until it is tapped away: the finger
//! leaves the pad and taps the middle of the screen.
bool tutorialStep()
{
    if (!IMatchPresentation::Get()->IsTutorialShow())
        return false;
    if (g.steering > 0)
        liftFromPad();
    else if (g_run.since % 40 == 39)
        Tap(TapKind::Screen, "the tutorial page", 240, 160);
    return true;
}

void gameplay()
{
    followIcons();
    const int mode = MatchQuery::CurrentPlay().cameraMode;
    if (mode == CAM_CLOSE_UP_A || mode == CAM_CLOSE_UP_B)
        ShootChecked("tackle_closeup");
    if (tutorialStep() || quickTimeChoice())
        return;
    trackPasser();
    if (steer() || throwPass())
        return;
    // The pad's B button when it offers the snap; otherwise a tap in the
    // middle now and then, which turns tutorial pages and cuts the wait
    // after a play.
    int x = 0, y = 0;
    if (SnapButtonCentre(x, y)) {
        if (g_run.since % 20 == 19)
            Tap(TapKind::Control, "the snap button", x, y);
    } else if (g_run.since % 60 == 59) {
        Tap(TapKind::Screen, "the field", 240, 200);
    }
}

//! The front end: quick play from the splash, and once a match has ended its
//! memory note and the next round or the run's end.
void frontEnd()
{
    if (g_run.gameOver) {
        if (g_run.since == 30) {
            Shoot("front_end_after_match");
            NoteFrontEndMemory(++g_run.frontEnds);
        }
        if (g_run.since == 31 && ++g_run.matches < RoundTripsWanted()) {
            // The next match from this front end's quick play.
            StartNextRound();
            g.playCalls = 0;
            std::printf("qbxdrive: round %d\n", g_run.matches + 1);
        } else if (g_run.since == 31) {
            QuitMatch("match over");
        }
        return;
    }
    // The menus are up, just before the first quick play.
    if (g_run.frontEnds == 0 && g_run.since == 88)
        NoteFrontEndMemory(++g_run.frontEnds);
    // The first tap leaves the splash once the movie has loaded; then quick play.
    if (g_run.since % 45 == 44) {
        RuduVA* menu = nullptr;
        ScreenOnTop(&menu);
        if (menu)
            Tap(TapKind::Movie, "quick play", 100, 88);
        else
            Tap(TapKind::Screen, "the splash", 100, 88);
    }
}

//! What the finger does on the state on top.
void act(const StateBase* top)
{
    switch (g_run.top) {
    case TopState::Menu:
        frontEnd();
        break;
    case TopState::GameLoading:
        ShootLoading(g_run.since);
        break;
    case TopState::Presentation:
        presentation(static_cast<const GSPresentation*>(top));
        break;
    case TopState::PlayBook:
        playCall(static_cast<const GSMenuPlayBook*>(top));
        break;
    case TopState::PauseMenu:
        pauseMenu();
        break;
    case TopState::ActionReplay:
        g.replay = Play::REPLAY_SEEN;
        if (g_run.since == 40 && replayShots())
            Shoot("replay");
        WatchReplay(g_run.since, g.replayKind);
        TapButton(BUTTON_REPLAY_EXIT, 120);
        break;
    case TopState::Kick:
        if (g_run.since == 20)
            Shoot("kick");
        kick(static_cast<const GSKick*>(top));
        break;
    case TopState::Summary:
        if (g_run.since == 60)
            Shoot(g_run.gameOver ? "final_summary" : "summary");
        if (g_run.since % 90 == 89)
            Tap(TapKind::Screen, "the summary", 240, 160);
        break;
    case TopState::Gameplay:
        gameplay();
        break;
    case TopState::Tutorial:
        if (g_run.since % 40 == 39)
            Tap(TapKind::Screen, "the tutorial", 240, 200);
        break;
    default:
        break;
    }
}

void step()
{
    AdvanceFrame();
    const bool fingerBusy = PushDueMouse();
    CheckShot();
    drivechecks::CheckBanners(g_run.frame);
    TrackStates();
    if (g_run.quitting)
        return;
    if (g_run.maxSnaps > 0 && g_run.snaps >= g_run.maxSnaps)
        return QuitMatch("done");
    if (g_run.frame >= g_run.maxFrames)
        return QuitMatch("out of frames");
    if (g_run.snaps > 0 && !g_run.gameOver && g_run.frame - g_run.lastSnap > STALL_FRAMES)
        return QuitMatch("stalled: no snap for a long time");
    if (g_run.top != TopState::Gameplay)
        liftFromPad();
    if (fingerBusy)
        return;
    const StateMachine* sm = Application::GetInstance()->m_stateMachine;
    act(sm ? sm->GetTop() : nullptr);
    // The match's pop-ups, under whichever of its states is on top, after
    // the frames those states ask for.
    if (MatchQuery::InMatch())
        if (const char* moment = MomentOnScreen())
            Shoot(moment);
}

//! The first pass: the run's limits, the paints watched, and the game on the
//! driven clock.
void startMatch()
{
    g_run.maxFrames = DriveSetting("QBXDRIVE_FRAMES", MatchRun::FRAMES_PER_MATCH * RoundTripsWanted());
    g_run.maxSnaps = static_cast<int>(DriveSetting("QBXDRIVE_PLAYS", g_run.maxSnaps));
    g_run.step = DriveStep();
    drivechecks::WatchPaintedSprites();
    if (g_run.step == 0)
        return;
    // Every frame is a frame of the step's length: the match runs as fast as
    // the machine draws it, the same way every run.
    Application* app = Application::GetInstance();
    g_run.clock = START_CLOCK;
    app->m_clock = &drivenClock;
    app->m_sleep = &noSleep;
    // The scene's animations (the summary's fly-over) run on the engine's
    // virtual clock: held, and set to the same time.
    vdr::os::Timer::stopTimer();
    vdr::os::Timer::setTime(g_run.clock);
    // The intro plays inside one update of its state, which waits in real
    // time for a tap or the movie's end; the device takes a tap pushed here
    // before that update, so on the driver's clock the movie stand-in plays
    // the intro for no time at all.
    setenv("QBX_CIN_LENGTH", "0", 0);
}

} // namespace

MatchRun& Run()
{
    return g_run;
}

void MatchFrame()
{
    static bool first = true;
    if (first)
        startMatch();
    first = false;
    // The frame the last pass presented is the one on screen now.
    const StateMachine* sm = Application::GetInstance()->m_stateMachine;
    drivechecks::NoteFrameShown(StateName(sm ? sm->GetTop() : nullptr));
    if (g_run.step > 0)
        MixDriveAudio(g_run.step, g_run.frame + 1);
    BeginShotFrame();
    step();
    if (DrawOnlyShots())
        RasteriseFrame(FrameAsked() || ReplayFrameAsked());
}

void QuitMatch(const char* why)
{
    g_run.quitting = true;
    EndDrive(why, g_run.frame);
    CloseDriveAudio();
    std::fflush(stdout);
    std::raise(SIGTERM);
}
