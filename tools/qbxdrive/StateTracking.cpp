/*
 * Polls the match once per pass and turns each difference from the values kept in Run() into a
 * finding. TrackStates drives the polling, while match events and started sounds arrive through
 * callbacks it installs as soon as their managers are ready. The passes depend on each other
 * through the run's record: entering the summary sets gameOver, without which NoteFinalScore does
 * nothing, and the first snap is told by a snap count of zero. StartNextRound resets those values
 * between matches, while the frame count and the clock run on.
 */
#include "StateTracking.h"

#include <cstdio>
#include <typeinfo>

#include "app/Application.h"
#include "DriveEvents.h"
#include "DriveSettings.h"
#include "match/EvAI.h"
#include "app/EventManager.h"
#include "lib/drivefindings/Findings.h"
#include "states/GSActionReplay.h"
#include "states/GSGameLoading.h"
#include "states/GSGameplay.h"
#include "states/GSKick.h"
#include "menus/GSMenu.h"
#include "menus/GSMenuPlayBook.h"
#include "menus/GSPauseMenu.h"
#include "states/GSPresentation.h"
#include "states/GSSummary.h"
#include "states/GSTutorial.h"
#include "match/GameplayManager.h"
#include "states/MatchQuery.h"
#include "menus/PauseScreens.h"
#include "Audio/SoundManager.h"
#include "app/StateMachine.h"
#include "match/Team.h"
#include "vdrTimer.h"

namespace
{

//! Prints the match events the play screen handles: every EvAI raised
//! while the in-match state lives (it stays attached to them under the
//! states pushed on top of it).
class MatchEventLog : public IEventReceiver
{
public:
    void onEvent(IEvent* event, const EventManager*) override
    {
        // The receiver stays attached outside matches too, so events raised there are dropped
        // here. The ID test is what makes the cast to EvAI below valid.
        if (!MatchQuery::InMatch() || !event || event->getEventID() != EvAI::ID)
            return;
        drivefindings::MatchEventFinding f;
        f.code = static_cast<int32_t>(static_cast<const EvAI*>(event)->m_code);
        drivefindings::Note(f);
    }
};

// At file level because the event manager is given its address and it must outlive every pass.
MatchEventLog g_matchEvents;

void soundStarted(int32_t id)
{
    drivefindings::SoundFinding f;
    f.id = id;
    f.frame = Run().frame;
    drivefindings::Note(f);
}

//! QBXDRIVE_SOUNDS=1: the sound manager reports every sound it starts, once
//! it exists (the start-up loader makes it).
void reportSounds(const Application* app)
{
    // The setting is read on the first call only. The listener is installed once, on the first
    // pass that finds the loading complete.
    static const bool wanted = DriveSetting("QBXDRIVE_SOUNDS", 0) == 1;
    static bool listening = false;
    if (!wanted || listening || !app->m_loadingComplete)
        return;
    SoundManager::GetInstance()->SetPlayListener(&soundStarted);
    listening = true;
}

void noteScore()
{
    MatchRun& r = Run();
    int32_t home = 0, away = 0;
    // While no score is shown the last one is kept, so a board that disappears and returns with
    // the same figures notes nothing. The play clock below works alike: 25, hidden, 25 is one
    // finding, and 24 is the next.
    if (!MatchQuery::ScoreShown(home, away))
        return;
    if (home != r.homeShown || away != r.awayShown) {
        r.homeShown = home;
        r.awayShown = away;
        drivefindings::ScoreFinding f;
        f.home = home;
        f.away = away;
        drivefindings::Note(f);
    }
}

void notePlayClock()
{
    MatchRun& r = Run();
    int32_t seconds = 0;
    if (!MatchQuery::PlayClockShown(seconds) || seconds == r.playClockShown)
        return;
    r.playClockShown = seconds;
    drivefindings::ShownPlayClockFinding f;
    f.seconds = seconds;
    drivefindings::Note(f);
}

//! The state on top: its line when it changes, and the summary's.
void trackTop(const StateBase* top)
{
    MatchRun& r = Run();
    const TopState now = TopStateOf(top);
    const std::string name = StateName(top);
    // The count is 0 on the pass that enters a state and 1 on the next. States are compared by
    // name, so one replaced by another of the same name goes on counting.
    if (name == r.state) {
        ++r.since;
        return;
    }
    // The summary opens the team statistics over itself; coming back from
    // them is the same summary.
    const bool backFromStats = now == TopState::Summary && r.top == TopState::PauseMenu;
    // Overwritten only now, because backFromStats above needs the state that was on top before.
    r.top = now;
    r.state = name;
    r.since = 0;
    drivefindings::StateFinding entered;
    entered.name = name;
    entered.frame = r.frame;
    drivefindings::Note(entered);
    // Returning from the statistics still notes the state entered, but it must not count a second
    // summary for the same period.
    if (now != TopState::Summary || backFromStats)
        return;
    ++r.summaries;
    const MatchQuery::Play play = MatchQuery::CurrentPlay();
    // Set anew at each summary, so it turns true only at the one that follows the end of the game.
    r.gameOver = play.state == GameplayManager::PLAY_GAME_OVER;
    // The period just ended (the fifth is the overtime).
    drivefindings::SummaryFinding summary;
    summary.period = play.quarter;
    summary.gameEnd = r.gameOver;
    drivefindings::Note(summary);
}

//! The banners shown since the last snap: the first play result, the last
//! first down.
struct BannersSince
{
    std::string result, firstDown;
};
BannersSince g_banners;

void trackBanners()
{
    const MatchQuery::Popups open = MatchQuery::PopupsOpen();
    MatchQuery::Banner banner;
    // Goes on only when exactly one of the two popups is open: with both or neither, the single
    // text read could not be matched to one of them.
    if (open.playResult == open.firstDown || !MatchQuery::BannerOf(banner) || banner.text.empty())
        return;
    if (open.matchResult && g_banners.result.empty())
        g_banners.result = banner.text;
    else if (open.firstDown)
        g_banners.firstDown = banner.text;
}

//! At a snap: the board's figures and the banners since the snap before.
void noteFigures(const MatchQuery::Play& play)
{
    // These are the figures the board shows; the snap's own finding carries the down the match
    // holds, so the two can be compared.
    const MatchQuery::Board board = MatchQuery::BoardShown();
    drivefindings::FiguresFinding f;
    f.frame = Run().frame;
    f.quarter = play.quarter;
    f.kind = play.kind;
    f.userOffence = play.userAttacks;
    f.down = board.down;
    f.toGo = board.toGo;
    f.yardLine = board.yardLine;
    f.ownHalf = board.ownHalf;
    f.resultBefore = g_banners.result;
    f.firstDown = g_banners.firstDown;
    // The team statistics page's yards as it would show them now.
    TeamStatsMenu::Yards yards[2];
    TeamStatsMenu::YardsShownUserFirst(yards);
    f.yardsRead = true;
    for (int side = 0; side < 2; ++side) {
        // Side 0 is the user's, and the columns run passing, rushing, total, which is not the
        // order NoteYardsShown uses.
        f.yards[side][0] = yards[side].passing;
        f.yards[side][1] = yards[side].rushing;
        f.yards[side][2] = yards[side].total;
    }
    drivefindings::Note(f);
    // Emptied after the finding, so that the next snap reports only banners seen after this one.
    g_banners = BannersSince();
}

//! The kind of a play as the replays' findings name it (Verdicts.h).
const char* kindOf(const MatchQuery::Play& p)
{
    // The order of the tests decides: a try that is kicked is a "try", not a "field goal", and
    // only a play without any of these kinds is a pass or a run. The results are literals, so the
    // run may keep the pointer.
    if (p.kind == GameplayManager::KIND_KICKOFF)
        return "kick-off";
    if (p.kind == GameplayManager::KIND_TRY)
        return "try";
    if (p.kicking == GameplayManager::KICKING_PUNT)
        return "punt";
    if (p.kicking == GameplayManager::KICKING_FIELD_GOAL)
        return "field goal";
    return p.passPlay ? "pass" : "run";
}

//! The kit textures the teams wear, at the match's first snap.
void noteKits()
{
    drivefindings::KitsFinding f;
    for (const GameplayManager::Side& side : GameplayManager::GetInstance()->m_sides) {
        if (!side.team)
            continue;
        // The file name decides which kit is which, not the side's place in the array: a name
        // holding "_home." is the home kit, any other the away kit.
        const std::string kit = side.team->GetTeamTextureName();
        (kit.find("_home.") != std::string::npos ? f.home : f.away) = kit;
    }
    drivefindings::Note(f);
}

//! A snap: the play goes live from its snap set-up; a whistle: it ends.
void trackPlay()
{
    MatchRun& r = Run();
    const MatchQuery::Play play = MatchQuery::CurrentPlay();
    // Runs on every pass, before the state is compared, so that a banner still open at the snap is
    // counted with the play before it.
    trackBanners();
    if (play.state == r.lastPlayState)
        return;
    if (play.state == GameplayManager::PLAY_LIVE) {
        noteFigures(play);
        // Must come before the snap count is raised below, since a count of zero marks the match's
        // first snap.
        if (r.snaps == 0)
            noteKits();
        drivefindings::SnapFinding snap;
        snap.number = ++r.snaps;
        snap.frame = r.frame;
        // Here the quarter is counted from one, so a play.quarter of 0 is noted as 1; the figures
        // carry it unchanged.
        snap.quarter = play.quarter + 1;
        snap.down = play.down;
        snap.scrimmage = play.scrimmageZ;
        snap.firstDownAt = play.firstDownZ;
        snap.userAttacks = play.userAttacks;
        drivefindings::Note(snap);
        r.lastSnap = r.frame;
        r.lastKind = kindOf(play);
    } else if (r.lastPlayState == GameplayManager::PLAY_LIVE) {
        // Any change away from the live state counts as the whistle, whichever state follows.
        drivefindings::WhistleFinding whistle;
        whistle.frame = r.frame;
        whistle.result = static_cast<int32_t>(play.result);
        drivefindings::Note(whistle);
    }
    r.lastPlayState = play.state;
}

} // namespace

TopState TopStateOf(const StateBase* state)
{
    // Tested first because typeid on a null pointer's target throws.
    if (!state)
        return TopState::None;
    const std::type_info& t = typeid(*state);
    const struct
    {
        const std::type_info& type;
        TopState top;
    } known[] = {{typeid(GSMenu), TopState::Menu},
                 {typeid(GSGameLoading), TopState::GameLoading},
                 {typeid(GSPresentation), TopState::Presentation},
                 {typeid(GSMenuPlayBook), TopState::PlayBook},
                 {typeid(GSGameplay), TopState::Gameplay},
                 {typeid(GSPauseMenu), TopState::PauseMenu},
                 {typeid(GSActionReplay), TopState::ActionReplay},
                 {typeid(GSKick), TopState::Kick},
                 {typeid(GSSummary), TopState::Summary},
                 {typeid(GSTutorial), TopState::Tutorial}};
    // The match is on the exact type: a class derived from one of these would come out as Other
    // until it has a row of its own.
    for (const auto& k : known)
        if (t == k.type)
            return k.top;
    return TopState::Other;
}

void AdvanceFrame()
{
    MatchRun& r = Run();
    ++r.frame;
    r.clock += r.step;
    // With a step of 20 the clock reads 20, 40, 60 on successive passes, however long they really
    // take. With a step of 0 the game's timer is left alone and only the frames are counted.
    if (r.step > 0)
        vdr::os::Timer::setTime(r.clock);
}

void TrackStates()
{
    Application* app = Application::GetInstance();
    static bool listening = false;
    // Tried on each pass until the event manager exists and accepts the receiver; after that it is
    // not attached again.
    if (!listening && app->m_eventManager)
        listening = app->m_eventManager->attach(EvAI::ID, &g_matchEvents);
    const StateMachine* sm = app->m_stateMachine;
    trackTop(sm ? sm->GetTop() : nullptr);
    trackPlay();
    reportSounds(app);
    noteScore();
    notePlayClock();
    // Output to a pipe or a file is buffered, and flushing on each pass keeps the lines printed so
    // far if the process ends abruptly.
    std::fflush(stdout);
}

void NoteFinalScore()
{
    MatchRun& r = Run();
    // Does nothing before the summary of the game's end, and nothing after the first finding until
    // StartNextRound clears the mark.
    if (!r.gameOver || r.finalNoted)
        return;
    RuduVA& layer = GSPauseMenu::Layer();
    const char* home = layer.GetText("TeamStatsMenu.ScoreRight");
    const char* away = layer.GetText("TeamStatsMenu.ScoreLeft");
    const MatchQuery::Play play = MatchQuery::CurrentPlay();
    drivefindings::FinalScoreFinding f;
    // A field the movie does not give is noted as "?". The shown texts and the match's own numbers
    // go side by side into the finding and are not compared here.
    f.shownHome = home ? home : "?";
    f.shownAway = away ? away : "?";
    f.home = play.score[0];
    f.away = play.score[1];
    drivefindings::Note(f);
    r.finalNoted = true;
}

void NoteYardsShown()
{
    RuduVA& layer = GSPauseMenu::Layer();
    // Nothing here remembers an earlier call: each one notes a finding, so the caller has to keep
    // it to once per opening.
    auto text = [&layer](const char* path) {
        const char* t = layer.GetText(path);
        return t ? t : "?";
    };
    drivefindings::YardsFinding f;
    f.left = {text("TeamStatsMenu.TotalYardLeft"), text("TeamStatsMenu.PassYardLeft"),
              text("TeamStatsMenu.RushYardLeft")};
    f.right = {text("TeamStatsMenu.TotalYardRight"), text("TeamStatsMenu.PassYardRight"),
               text("TeamStatsMenu.RushYardRight")};
    drivefindings::Note(f);
}

void StartNextRound()
{
    MatchRun& r = Run();
    r.finalNoted = false;
    r.gameOver = false;
    r.snaps = 0;
    r.summaries = 0;
    // No score or clock is -1, so the first value shown in the next match is noted even when it is
    // 0.
    r.homeShown = r.awayShown = r.playClockShown = -1;
}
