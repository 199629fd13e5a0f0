#include "MenuScenario.h"

#include "DriveEnd.h"

#include <SDL/SDL.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "menulayer/AbstractMenu.h"
#include "app/Application.h"
#include "CIN_Record.h"
#include "DriveEvents.h"
#include "DriveRaster.h"
#include "lib/drivefindings/Findings.h"
#include "menus/GSMenu.h"
#include "menus/GSMenuPlayBook.h"
#include "menus/GSMenuRoster.h"
#include "menus/GSPauseMenu.h"
#include "states/GSPresentation.h"
#include "match/GameplayManager.h"
#include "app/IDrawable.h"
#include "IImage.h"
#include "IVideoDriver.h"
#include "PDL_Record.h"
#include "ReplayWatch.h"
#include "menulayer/RuduVA.h"
#include "lib/savefaults/SaveFaults.h"
#include "ScreenChecks.h"
#include "career/Season.h"
#include "presentation/SpinMenu.h"
#include "app/StateBase.h"
#include "app/StateMachine.h"
#include "match/Tackle.h"
#include "walks/Walks.h"
#include "player/character.h"

namespace
{
using walks::Step;

//! The walk the environment selects, or null.
const walks::NamedWalk* selectedWalk()
{
    return walks::FindWalk(std::getenv("QBXDRIVE_SCENARIO"));
}

//! The game's save of a season in progress.
const char* const SEASON_SAVE = "SeasonGame.save";

//! Time a screen stays on top before the walk acts on it, and between two
//! moves: longer than the menus' input lock and their show animations.
constexpr uint32_t SETTLE_MS = 700;
//! A menu movie's screen shows at once: the time it stays on top before the
//! walk acts on it; and between two moves on it, the time and the passes of
//! the main loop a tap's button needs for its release and its command.
constexpr uint32_t MENU_SETTLE_MS = 450;
constexpr uint32_t PROBE_MS = 300;
constexpr int PROBE_PASSES = 8;
//! Time a step may wait for its screen before the walk gives up: the menus
//! answer at once, a match plays on between two calls.
constexpr uint32_t MENUS_STUCK_MS = 30000;
constexpr uint32_t MATCH_STUCK_MS = 900000;
//! In a match the game's clock advances by this many ms each frame, so
//! that every run plays the same match however fast the machine draws.
constexpr uint32_t MATCH_STEP_MS = 67;
//! Period of the taps that carry a match from one call to the next.
constexpr uint32_t FLOW_MS = 1000;

//! A named frame of the walk: written, failed, or asked for without
//! QBXDRIVE_SHOTS.
void noteShot(const std::string& name, bool written,
              drivefindings::ShotFinding::Outcome notWritten = drivefindings::ShotFinding::Outcome::Failed)
{
    drivefindings::ShotFinding f;
    f.name = name;
    f.outcome = written ? drivefindings::ShotFinding::Outcome::Written : notWritten;
    f.walk = true;
    drivefindings::Note(f);
}

//! A tap of the walk: its step's action and where.
void noteTap(const std::string& action, int x, int y)
{
    drivefindings::WalkTapFinding f;
    f.action = action;
    f.x = x;
    f.y = y;
    drivefindings::Note(f);
}

//! Saves the frame as it stands after everything else of the frame is
//! drawn, when a name is pending.
class FrameShot : public IDrawable
{
public:
    void draw(void* layer) const override
    {
        if (IDrawable::layerOf(layer) != 2 || m_pending.empty())
            return;
        noteShot(m_pending, WriteShownFrame(ShotsFolder() + "/" + m_pending + ".png"));
        m_pending.clear();
    }
    int32_t getDrawingLayer() const override { return 1 << 30; }

    mutable std::string m_pending;
};

struct Walk
{
    bool started = false;
    bool quitting = false;
    const std::vector<Step>* steps = &walks::MenusWalk();
    //! The game runs on the walk's clock (the in-match walk).
    bool matchClock = false;
    //! The start-up screens are shot (the menus walk).
    bool startShots = false;
    std::set<std::string> startShot;
    uint32_t clock = 0;
    size_t next = 0;
    std::string screen;
    uint32_t screenSince = 0;
    //! Passes of the main loop since the screen came on top.
    int screenPasses = 0;
    uint32_t lastMove = 0;
    uint32_t stepSince = 0;
    uint32_t lastFlow = 0;
    int flowTaps = 0;
    bool saveNoted = false;
    struct stat saveBefore = {};
    //! Plays the walk still calls itself ("!plays N"), counted as the play
    //! call closes.
    int callsLeft = 0;
    bool callOpen = false;
    //! Passes the instant replay on top has been watched ("!replay"); -1 none.
    long replayWatch = -1;
    FrameShot shot;
    //! Passes of the main loop since the last move.
    int passesSinceMove = 0;
    //! The last tap on a menu's control, until the walk judges what it did:
    //! the screen, the control, the frame shown and the notices of the
    //! platform's browser call before it.
    struct Tapped
    {
        bool pending = false;
        //! The control did not take touches when it was tapped.
        bool greyed = false;
        std::string screen;
        std::string control;
        uint64_t frame = 0;
        int notices = 0;
    } tapped;
};

Walk w;

uint32_t walkClock()
{
    return w.clock;
}

void noSleep(uint32_t) {}

bool screenMatches(const char* wanted, const std::string& screen)
{
    const char* p = wanted;
    while (*p) {
        const char* bar = std::strchr(p, '|');
        const size_t n = bar ? static_cast<size_t>(bar - p) : std::strlen(p);
        if (screen.size() == n && screen.compare(0, n, p, n) == 0)
            return true;
        if (n > 0 && p[n - 1] == '*' && screen.size() >= n && screen.compare(0, n - 1, p, n - 1) == 0)
            return true;
        p += n + (bar ? 1 : 0);
    }
    return false;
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

//! Writes the frame the screen shows now as NAME.png.
void shootShown(const char* name)
{
    noteShot(name, WriteShownFrame(ShotsFolder() + "/" + name + ".png"));
}

//! Writes the last frame the movie library put on the window as NAME.png:
//! movies are shown over the window, outside GL.
void shootMovie(const char* name)
{
    int width = 0, height = 0;
    std::vector<unsigned char> rgb(static_cast<size_t>(CINRecord_GetShownFrame(nullptr, 0, &width, &height)));
    bool ok = !rgb.empty() && CINRecord_GetShownFrame(rgb.data(), static_cast<int>(rgb.size()), &width, &height) ==
                                  static_cast<int>(rgb.size());
    vdr::video::IVideoDriver* driver = MenuVideoDriver();
    vdr::video::IImage* image =
        ok && driver ? driver->createImageFromData(vdr::video::ECF_R8G8B8,
                                                   vdr::core::dimension2d<vdr::s32>(width, height), rgb.data())
                     : nullptr;
    const std::string path = ShotsFolder() + "/" + name + ".png";
    ok = image && FramePathFree(path) && driver->writeImageToFile(image, path.c_str());
    if (image)
        image->drop();
    noteShot(name, ok);
}

void quit(const char* why)
{
    w.quitting = true;
    EndDrive(why, -1);
    std::fflush(stdout);
    std::raise(SIGTERM);
}

void noteSettings()
{
    const GameSettings& s = GameplayManager::GetInstance()->m_settings;
    drivefindings::SettingsFinding f;
    f.difficulty = s.difficulty;
    f.quarter = s.quarterLength;
    f.sound = s.soundOn ? 1 : 0;
    f.vibration = s.vibrationOn ? 1 : 0;
    drivefindings::Note(f);
}

//! "!season N": the regular season played out and its playoff drawn (once),
//! then the playoff's rounds played up to round N; saved as a later run
//! finds it, the menus' own note that the playoff was entered left out.
//! Seeded, the user's team ends the regular season unbeaten and unlike
//! every other team's, so that it is drawn first.
bool prepareSeason(int round, bool seeded)
{
    Season* s = GameplayManager::GetInstance()->m_pSeason;
    if (!s || round < 0 || round > Playoff::ROUND_COUNT)
        return false;
    if (s->m_week < Season::WEEK_COUNT) {
        while (s->m_week < Season::WEEK_COUNT)
            s->SimulateWeek();
        for (Standing& team : s->m_standings)
            if (seeded && team.teamId == s->m_userTeam) {
                team.wins = Season::WEEK_COUNT;
                team.losses = 0;
                team.ties = 0;
            }
        s->UpdateSortedStanding();
        s->m_playoff.NewPlayoff(s->m_userTeam, false, s);
    }
    while (s->m_playoff.m_round < round)
        s->m_playoff.SimulateRound();
    s->m_inPlayoff = false;
    const int saved = s->SaveSeason();
    drivefindings::SeasonFinding f;
    f.week = s->m_week;
    f.playoffRound = s->m_playoff.m_round;
    f.champion = s->m_playoff.m_champion;
    f.userTeam = s->m_userTeam;
    f.saved = saved;
    drivefindings::Note(f);
    return saved != 0;
}

void noteDepth()
{
    const StateMachine* sm = Application::GetInstance()->m_stateMachine;
    const GSMenuRoster* roster = static_cast<const GSMenuRoster*>(sm->GetTop());
    drivefindings::DepthFinding f;
    for (size_t i = 0; i < roster->m_priorities.size() && i < 2; ++i)
        f.rosters.push_back(roster->FindRosterWithPriority(roster->m_priorities[i]));
    drivefindings::Note(f);
}

const GSMenuPlayBook* playCallOnTop()
{
    const StateMachine* sm = Application::GetInstance()->m_stateMachine;
    const StateBase* top = sm ? sm->GetTop() : nullptr;
    return StateName(top) == "GSMenuPlayBook" ? static_cast<const GSMenuPlayBook*>(top) : nullptr;
}

//! The menu in front of the play call's camera.
const SpinMenu* menuInFront()
{
    const GSMenuPlayBook* book = playCallOnTop();
    return book ? book->GetMenu(book->GetLevel()) : nullptr;
}

//! A swipe's vertical move: one pixel more than the least that counts.
constexpr int SWIPE_MOVE = GSMenuPlayBook::SWIPE_PIXELS + 1;

bool statSave(struct stat* st)
{
    return ::stat(SaveFilePath(SEASON_SAVE).c_str(), st) == 0;
}

//! The front end still ignores touches (for a while after the first tap).
bool frontEndLocked()
{
    const StateMachine* sm = Application::GetInstance()->m_stateMachine;
    const StateBase* top = sm ? sm->GetTop() : nullptr;
    return StateName(top) == "GSMenu" && static_cast<const GSMenu*>(top)->m_inputLockTime > 0;
}

//! The actions of the in-match walk; false for one it cannot do.
bool actInMatch(const char* a)
{
    int x = 0, y = 0;
    if (a[0] == '#') {
        static const struct
        {
            const char* name;
            int button;
        } buttons[] = {{"ok", BUTTON_OK}, {"next", BUTTON_NEXT}, {"back", BUTTON_BACK}, {"exit", BUTTON_REPLAY_EXIT}};
        for (const auto& b : buttons)
            if (std::strcmp(a + 1, b.name) == 0 && ButtonCentre(b.button, x, y)) {
                TapAt(x, y);
                noteTap(a, x, y);
                return true;
            }
        return false;
    }
    if (std::strcmp(a, "%pause") == 0) {
        if (!HudAnimCentre(MatchControls::PAUSE_BUTTON.anim(0), x, y))
            return false;
        TapAt(x, y);
        noteTap(a, x, y);
        return true;
    }
    if (std::strcmp(a, "~up") == 0 || std::strcmp(a, "~down") == 0 || std::strcmp(a, "~left") == 0 ||
        std::strcmp(a, "~nudge") == 0) {
        const int dx = a[1] == 'l' ? -DRAG_PIXELS : 0;
        const int dy = a[1] == 'u'   ? -SWIPE_MOVE
                       : a[1] == 'd' ? SWIPE_MOVE
                       : a[1] == 'n' ? -GSMenuPlayBook::SWIPE_PIXELS
                                     : 0;
        Swipe(CARDS_X, CARDS_Y, dx, dy);
        std::printf("qbxdrive: swipe %s\n", a + 1);
        return true;
    }
    if (std::strcmp(a, "!pick") == 0) {
        const GSMenuPlayBook* book = playCallOnTop();
        const SpinMenu* menu = menuInFront();
        if (!menu)
            return false;
        drivefindings::PickFinding f;
        f.level = PLAY_CALL_LEVELS[book->GetLevel()];
        f.index = menu->GetSelectedIndex();
        f.count = menu->GetCount();
        f.value = menu->GetSelectedValue();
        drivefindings::Note(f);
        return true;
    }
    if (std::strncmp(a, "!plays ", 7) == 0) {
        w.callsLeft = std::atoi(a + 7);
        return w.callsLeft > 0;
    }
    if (std::strncmp(a, "!score ", 7) == 0) {
        GameplayManager* gm = GameplayManager::GetInstance();
        int home = 0, away = 0, quarter = 0, clock = 0;
        const int given = std::sscanf(a + 7, "%d %d %d %d", &home, &away, &quarter, &clock);
        if (given < 3)
            return false;
        gm->m_sides[0].score = home;
        gm->m_sides[1].score = away;
        gm->m_quarter = quarter;
        if (given == 4) {
            gm->m_timer.m_gameClock = clock;
            gm->m_timer.StartClock();
        }
        return true;
    }
    if (std::strcmp(a + 1, "point") == 0 && (a[0] == '!' || a[0] == '=')) {
        // Where the match stands, as the board and the play call show it.
        const GameplayManager* gm = GameplayManager::GetInstance();
        drivefindings::PointFinding f;
        f.home = gm->m_sides[0].score;
        f.away = gm->m_sides[1].score;
        f.quarter = gm->m_quarter;
        f.down = gm->m_down;
        f.distance = gm->m_distance;
        f.clock = gm->m_timer.m_gameClock;
        f.spot = gm->m_scrimmageLine.Z;
        f.offence = gm->m_offence;
        f.kind = gm->m_playKind;
        f.playClock = gm->m_timer.m_playClock;
        f.runs = gm->m_timer.m_running;
        drivefindings::Note(f);
        return true;
    }
    if (std::strcmp(a, "!replay") == 0) {
        w.replayWatch = 0;
        return true;
    }
    if (std::strcmp(a, "=clock") == 0) {
        drivefindings::PlayClockFinding f;
        f.ms = GameplayManager::GetInstance()->m_timer.m_playClock;
        drivefindings::Note(f);
        return true;
    }
    if (std::strcmp(a, "!stamp") == 0) {
        w.saveNoted = statSave(&w.saveBefore);
        return true;
    }
    if (std::strcmp(a, "!saved") == 0) {
        struct stat now = {};
        const bool written = statSave(&now) && (!w.saveNoted || now.st_mtim.tv_sec != w.saveBefore.st_mtim.tv_sec ||
                                                now.st_mtim.tv_nsec != w.saveBefore.st_mtim.tv_nsec ||
                                                now.st_size != w.saveBefore.st_size);
        drivefindings::SaveFinding f;
        f.file = SEASON_SAVE;
        f.written = written;
        drivefindings::Note(f);
        return true;
    }
    return false;
}

//! Does the step on the screen; false when it cannot be done there.
bool act(const Step& step, RuduVA* layer, const std::string& screen)
{
    const char* a = step.action;
    if (a[0] == '=' && a[1] == '@' && !ShotsFolder().empty()) {
        shootShown(a + 2);
        return true;
    }
    if (a[0] == '=' && a[1] == '@')
        ++a;
    if (a[0] == '@' && ShotsFolder().empty()) {
        noteShot(a + 1, false, drivefindings::ShotFinding::Outcome::NotTaken);
        return true;
    }
    if (a[0] == '@' && w.matchClock) {
        // The whole frame as the screen shows it, the match's HUD included.
        const std::string path = ShotsFolder() + "/" + (a + 1) + ".png";
        const bool free = FramePathFree(path);
        if (free)
            Application::GetInstance()->CaptureFrameAs(path);
        noteShot(a + 1, free);
        return true;
    }
    if (a[0] == '@') {
        w.shot.m_pending = a + 1;
        return true;
    }
    if (std::strcmp(a, "!settings") == 0) {
        noteSettings();
        return true;
    }
    if (std::strcmp(a, "!depth") == 0) {
        noteDepth();
        return true;
    }
    if (std::strcmp(a, "!done") == 0) {
        quit("walk done");
        return true;
    }
    if (std::strncmp(a, "!season ", 8) == 0)
        return prepareSeason(std::atoi(a + 8), std::strstr(a + 8, " seeded") != nullptr);
    if (std::strncmp(a, "!shown ", 7) == 0 && layer) {
        const std::string path = screen.substr(screen.find('/') + 1) + "." + (a + 7);
        bool shown = false;
        for (kxswf::character* c = layer->Find(path.c_str()); c && (shown = c->get_visible());)
            c = c->get_parent();
        drivefindings::ShownFinding f;
        f.path = path;
        f.shown = shown;
        drivefindings::Note(f);
        return true;
    }
    if (std::strncmp(a, "!text ", 6) == 0 && layer) {
        // The texts of the screen's fields, one line each.
        const std::string prefix = screen.substr(screen.find('/') + 1) + ".";
        const std::string rest = a + 6;
        for (size_t at = 0; at < rest.size();) {
            const size_t end = std::min(rest.find(' ', at), rest.size());
            const std::string path = prefix + rest.substr(at, end - at);
            const char* text = layer->GetText(path.c_str());
            drivefindings::TextFinding f;
            f.path = path;
            f.present = text != nullptr;
            f.text = text ? text : "";
            drivefindings::Note(f);
            at = end + 1;
        }
        return true;
    }
    if (a[0] == '!' && savefaults::ActOnSaveFolder(SaveFilePath(""), a))
        return true;
    if (std::strchr("#%~=!", a[0]))
        return actInMatch(a);
    if (!layer)
        return false;
    int x = 0, y = 0;
    const std::string clip = screen.substr(screen.find('/') + 1) + "." + a;
    if (!centreOf(*layer, clip, &x, &y))
        return false;
    w.tapped.pending = true;
    w.tapped.greyed = !TakesTouches(*layer, clip);
    w.tapped.screen = screen;
    w.tapped.control = clip;
    w.tapped.frame = ShownFrameHash();
    w.tapped.notices = PDLRecord_GetNoticesShown();
    // A control that takes touches must take this one: the menu layer hands
    // it to what its hit test finds there, which may be another clip.
    kxswf::character* target = layer->TouchTargetAt(static_cast<float>(x), static_cast<float>(y));
    if (!w.tapped.greyed && target != layer->Find(clip.c_str())) {
        char path[RazidaZO::PATH_SIZE] = "";
        if (target)
            RazidaZOCharacterPath(target, path, static_cast<int>(sizeof path));
        drivefindings::BlindTapFinding f;
        f.screen = screen;
        f.control = clip;
        f.x = x;
        f.y = y;
        f.target = target ? (path[0] ? path : "(unnamed)") : "";
        drivefindings::Note(f);
    }
    TapAt(x, y);
    noteTap(clip, x, y);
    return true;
}

//! The first icon of a quick-time choice the play waits for.
bool quickTimeChoiceAt(int& x, int& y)
{
    const Tackle* tackle = Tackle::GetInstance();
    if (tackle->GetPhase() == Tackle::PHASE_SNAP || !tackle->IsWaittingChoice())
        return false;
    for (const Tackle::ChoiceSlot& slot : tackle->m_choices)
        if (slot.id != -1 && slot.scale != 0.0f) {
            x = slot.x;
            y = slot.y;
            return true;
        }
    return false;
}

//! What the last tap on a menu's control did, once the walk is about to go
//! on: "qbxdrive: answer SCREEN CONTROL WHAT", WHAT being "screen" (another
//! screen is on top), "shows" (the frame shown changed: a value, a page, a
//! picture), "notice" (the platform's browser call put its notice up),
//! "nothing", or "greyed" for a control that took no touches then.
void judgeTap(const std::string& screen)
{
    if (!w.tapped.pending)
        return;
    w.tapped.pending = false;
    using What = drivefindings::AnswerFinding::What;
    drivefindings::AnswerFinding f;
    f.screen = w.tapped.screen;
    f.control = w.tapped.control;
    f.what = w.tapped.greyed                                   ? What::Greyed
             : screen != w.tapped.screen                       ? What::Screen
             : ShownFrameHash() != w.tapped.frame              ? What::Shows
             : PDLRecord_GetNoticesShown() != w.tapped.notices ? What::Notice
                                                               : What::Nothing;
    drivefindings::Note(f);
}

//! The taps that carry a match between the walk's screens, the way the
//! match driver plays: heads at the coin call, receive at the choice, OK
//! after a lost toss, the kick gauges' buttons in turn, the user's own snap when the
//! pad offers it, back from a period's team statistics, and a tap in the
//! middle that turns pages and cuts waits.
void flow(const std::string& screen, RuduVA* layer, uint32_t now)
{
    if (now - w.lastFlow < FLOW_MS)
        return;
    const StateMachine* sm = Application::GetInstance()->m_stateMachine;
    const StateBase* top = sm ? sm->GetTop() : nullptr;
    int x = 240, y = 200;
    if (screen.rfind("GSPresentation/", 0) == 0) {
        switch (static_cast<const GSPresentation*>(top)->GetPhase()) {
        case GSPresentation::PHASE_CALL:
            if (!HudAnimCentre(MatchControls::HEADS.anim(0), x, y))
                return;
            break;
        case GSPresentation::PHASE_KICK_CHOICE:
            if (!HudAnimCentre(MatchControls::RECEIVE.anim(0), x, y))
                return;
            break;
        case GSPresentation::PHASE_LOST:
        case GSPresentation::PHASE_LOST_OK:
            if (!HudAnimCentre(MatchControls::TOSS_LOST_OK.anim(0), x, y))
                return;
            break;
        default:
            return;
        }
    } else if (screen == "GSKick") {
        if (!HudAnimCentre(w.flowTaps % 2 ? MatchControls::KICK_BUTTON.anim(0)
                                          : MatchControls::AIM_BUTTON.anim(MatchControls::anims::AIM_SWINGING),
                           x, y))
            return;
    } else if (screen == "GSGameplay" && quickTimeChoiceAt(x, y)) {
        // A contact's choice the play waits for: its first icon.
    } else if (screen == "GSGameplay") {
        // Only the user's own snap: a finger on the field while the
        // computer attacks would take over the user's defender and leave
        // the computer's drive unanswered.
        const GameplayManager* gm = GameplayManager::GetInstance();
        if (gm->m_userSide != gm->m_offence || gm->m_playState != GameplayManager::PLAY_WAIT_SNAP)
            return;
        SnapButtonCentre(x, y);
    } else if (w.callsLeft > 0 && screen.rfind("GSMenuPlayBook/", 0) == 0 && screen != "GSMenuPlayBook/(moving)") {
        // Down the levels, then OK on the play (a kick-off has one level).
        const GSMenuPlayBook* book = playCallOnTop();
        const bool last = book && (book->m_bKickOff || book->GetLevel() == GSMenuPlayBook::MENU_PLAY);
        if (!book || !ButtonCentre(last ? BUTTON_OK : BUTTON_NEXT, x, y))
            return;
    } else if (screen == "GSMenu/VsMenu") {
        // A hub that offers no match to resume opens the pairing: its OK.
        if (!layer || !centreOf(*layer, "VsMenu.btnOk", &x, &y))
            return;
    } else if (screen == "GSPauseMenu/TeamStatsMenu") {
        // A period's summary opens the team statistics: back to the match.
        if (!layer || !centreOf(*layer, "TeamStatsMenu.btnBack", &x, &y))
            return;
    } else if (screen != "GSSummary" && screen != "GSTutorial") {
        return;
    }
    w.lastFlow = now;
    ++w.flowTaps;
    TapAt(x, y);
}

} // namespace

bool MenuScenarioSelected()
{
    return selectedWalk() != nullptr;
}

void MenuScenarioStep()
{
    Application* app = Application::GetInstance();
    if (!w.started) {
        w.started = true;
        app->RegisterForDrawing2D(&w.shot);
        WatchScreenTexts();
        const walks::NamedWalk* walk = selectedWalk();
        w.startShots = walk && walk->startShots;
        if (walk)
            w.steps = &walk->steps();
        if (walk && walk->matchClock) {
            w.matchClock = true;
            w.clock = app->m_clock ? app->m_clock() : SDL_GetTicks();
            app->m_clock = &walkClock;
            app->m_sleep = &noSleep;
        }
        w.stepSince = w.matchClock ? w.clock : SDL_GetTicks();
    }
    if (w.matchClock)
        w.clock += MATCH_STEP_MS;
    const bool callOpen = GameplayManager::GetInstance()->m_playCallOpen;
    if (w.callOpen && !callOpen && w.callsLeft > 0)
        --w.callsLeft;
    w.callOpen = callOpen;
    const uint32_t now = w.matchClock ? w.clock : SDL_GetTicks();
    const bool busy = PushDueMouse();
    RuduVA* layer = nullptr;
    const std::string screen = ScreenOnTop(&layer);
    if (screen != w.screen) {
        // The intro is shown outside GL: the last frame the movie library
        // showed is taken before the next screen is named.
        if (w.screen == "GSMoviePlayer" && w.startShots && !ShotsFolder().empty() && w.startShot.insert("intro").second)
            shootMovie("intro");
        w.screen = screen;
        w.screenSince = now;
        w.screenPasses = 0;
        drivefindings::ScreenFinding f;
        f.name = screen;
        drivefindings::Note(f);
    } else {
        ++w.screenPasses;
    }
    ++w.passesSinceMove;
    std::fflush(stdout);
    // The start-up logo and the splash draw their own frames: each is read
    // from the screen once it has drawn a while. The intro and the splash
    // end with a tap anywhere, the splash's once it is shot.
    const char* startShot = screen == "(none)" ? "logo" : screen == "GSMenu/(loading)" ? "splash" : nullptr;
    const bool shooting = startShot && w.startShots && !ShotsFolder().empty() && !w.startShot.count(startShot);
    if (shooting && w.screenPasses >= 1 && now - w.screenSince >= 300) {
        w.startShot.insert(startShot);
        shootShown(startShot);
        return;
    }
    if (w.quitting || busy || !w.shot.m_pending.empty())
        return;
    // A replay watched holds the walk's next step until its finding is noted.
    if (w.replayWatch >= 0) {
        if (screen != "GSActionReplay" || WatchReplay(w.replayWatch++, "last play"))
            w.replayWatch = -1;
        return;
    }

    // The walk that takes the start-up frames lets the intro play to its end.
    if (screen == "GSMoviePlayer" && w.startShots)
        return;
    if (screen == "GSMoviePlayer" || (screen == "GSMenu/(loading)" && !shooting)) {
        if (now - w.lastMove >= 1000) {
            w.lastMove = now;
            TapAt(240, 160);
        }
        return;
    }
    if (w.next >= w.steps->size())
        return;
    const Step& step = (*w.steps)[w.next];
    // A check of the moment ('=') does not wait for the screen to settle.
    // A frame read from the screen ("=@") waits for the screen's first frame.
    // On a menu movie's screen that stays on top the next move needs only
    // the last tap's release; the walk that plays a match keeps its pace,
    // which the match it plays follows.
    const bool menuScreen = layer != nullptr && !w.matchClock;
    const bool settled = step.action[0] == '='
                             ? step.action[1] != '@' || w.screenPasses >= 1
                             : now - w.screenSince >= (menuScreen ? MENU_SETTLE_MS : SETTLE_MS) &&
                                   now - w.lastMove >= (menuScreen ? PROBE_MS : SETTLE_MS) &&
                                   (!menuScreen || w.passesSinceMove >= PROBE_PASSES) && !frontEndLocked();
    if (w.callsLeft > 0 || !screenMatches(step.screen, screen) || !settled) {
        if (now - w.stepSince > (w.matchClock ? MATCH_STUCK_MS : MENUS_STUCK_MS)) {
            // A tap the walk waits on in vain is judged too, so that the
            // control that took it and did nothing is named.
            judgeTap(screen);
            std::printf("qbxdrive: stuck at step %zu (%s on %s) in %s\n", w.next, step.action, step.screen,
                        screen.c_str());
            quit("walk stuck");
        } else if (w.matchClock && (w.callsLeft > 0 || !screenMatches(step.screen, screen))) {
            flow(screen, layer, now);
        }
        return;
    }
    if (step.action[0] != '=')
        judgeTap(screen);
    if (layer && step.action[0] != '=')
        CheckControls(*layer, screen);
    if (!act(step, layer, screen)) {
        std::printf("qbxdrive: cannot do %s on %s\n", step.action, screen.c_str());
        quit("walk stuck");
        return;
    }
    ++w.next;
    w.lastMove = now;
    w.passesSinceMove = 0;
    w.stepSince = now;
}
