/*
 * Runs the user's play call as one state on the state machine, from the enter hook that builds the
 * menus to the pop that hands the chosen play to the match. Touch handlers start a slide, an arrow
 * animation or a confirmation; update carries these on frame by frame and acts when they are over.
 * The menus, the mode and the selection are static, so they outlast each state object until
 * UnInit, while slide and confirmation flags belong to the object. update leaves the state through
 * AutoCall or FinalCall, and both set up a play before they pop. Hooks come in pairs: what ctor
 * attaches, dtor detaches, and pause and resume do the same in between.
 */
#include "GSMenuPlayBook.h"

#include <cstdio>
#include <cstdlib>

#include "states/MatchPresentation.h"
#include "menulayer/AbstractMenu.h"
#include "presentation/ActionReplay.h"
#include "app/Application.h"
#include "data/Arrays.h"
#include "match/CoachAI.h"
#include "states/GSGameplay.h"
#include "app/GameEvents.h"
#include "match/GameplayManager.h"
#include "match/GameplaySpeedManager.h"
#include "presentation/Hud.h"
#include "IVideoDriver.h"
#include "presentation/MotionProfile.h"
#include "app/QBXConstants.h"
#include "Audio/SoundIds.h"
#include "Audio/SoundManager.h"
#include "presentation/SpinMenu.h"
#include "data/SpriteAnim.h"
#include "data/SpriteManager.h"
#include "presentation/Stadium.h"
#include "app/StateMachine.h"
#include "states/StateRegistry.h"
#include "match/Team.h"
#include "app/TouchScreenSDL.h"
#include "vdrDevice.h"

// Static, so a later call refills the menus and motions that an earlier one built. UnInit deletes
// them.
GSMenuPlayBook::SpinMenuInfo GSMenuPlayBook::m_spinMenuInfo[MENU_COUNT];
// 1 lists the full formation table, any other value the basic one. SlideDown sets it when the user
// leaves the first menu.
int32_t GSMenuPlayBook::m_mode = 1;
// The chosen group and, below, the chosen variant, as the keys that table records carry in
// menuFormation and menuVariant. -1 means that none is chosen.
int32_t GSMenuPlayBook::m_selFormation = -1;
int32_t GSMenuPlayBook::m_selVariant = -1;
// True until the first call has been entered, and again after UnInit: EnterPlayCall then takes the
// default selection instead of the remembered one.
bool GSMenuPlayBook::m_bFirsTime = true;
// Raised by a kick-off or a try, so that the next ordinary call does not go on from the special
// play's selection.
bool GSMenuPlayBook::m_bForceChange = true;
bool GSMenuPlayBook::m_bReset = false;
// The side the menus were last filled for. EnterPlayCall compares it with the present side to
// notice a change of possession.
bool GSMenuPlayBook::m_bIsOffence = false;
ASprite* GSMenuPlayBook::m_pMenuSprite = nullptr;

namespace
{
// The sheet of the title, arrow, OK and side animations; the one below holds what the spin menus
// show.
constexpr int32_t SLOT_HUD = 0;
constexpr int32_t SLOT_PLAYBOOK = 2;
// The buttons, each taking its touch in its row of the button table while the
// title shown draws it.
using MatchControls::PLAY_CALL_BACK;
using MatchControls::PLAY_CALL_NEXT;
using MatchControls::PLAY_CALL_OK;
// insideButton looks at nothing but the row, so a button that took its touch in another way would
// be tested against the wrong area.
static_assert(PLAY_CALL_OK.touch == MatchControls::Touch::Row && PLAY_CALL_NEXT.touch == MatchControls::Touch::Row &&
                  PLAY_CALL_BACK.touch == MatchControls::Touch::Row,
              "the play call's buttons take their touch in rows of the button table");

// Pairs each Grab of Init with one Drop in UnInit, however often either is called.
bool s_slotsGrabbed = false;

GameplayManager* gm()
{
    return GameplayManager::GetInstance();
}

// A point on the button's row of the button table.
bool insideButton(const MatchControls::Control& button, int32_t x, int32_t y)
{
    return MatchControls::InRow(button.row, x, y);
}

// The default formations of a play kind: the attacking side's, the defending side's.
void defaultFormations(int32_t playKind, int32_t& attack, int32_t& defend)
{
    // The same two formations that EnterPlayCall looks up for a try; change both places together.
    if (playKind == GameplayManager::KIND_TRY) {
        attack = 34;
        defend = 37;
    } else if (playKind == GameplayManager::KIND_KICKOFF) {
        // The match's attacking side receives a kick-off: the return (32);
        // the kicking side lines up with its kicker (33), as the computer's
        // coach calls them.
        attack = 32;
        defend = 33;
    } else {
        attack = 8;
        defend = 28;
    }
}
} // namespace

// m_level is provisional, since EnterPlayCall chooses the real one. The -1 in m_cpuDelay is
// replaced in ctor according to the difficulty.
GSMenuPlayBook::GSMenuPlayBook()
    : m_elapsedTime(0), m_pCamera(nullptr), m_level(MENU_PLAYBOOK_KIND), m_bValidated(false), m_bConfirming(false),
      m_bSlidingUp(false), m_bSlidingDown(false), m_motionTime(0.f), m_bInMotion(false), m_bSwiped(false),
      m_bSpecialPlay(false), m_bKickOff(false), m_bChainSlide(false), m_bRestoreVariantMenu(false), m_cpuDelay(-1),
      m_pBackground(nullptr), m_touchDown(0, 0)
{
    // Set on construction, before the enter hook runs, and cleared by the dtor hook rather than by
    // the destructor.
    gm()->m_playCallOpen = true;
}

// Defaulted here because the header only declares SpriteAnim, and the unique_ptr members need the
// full type to delete it.
GSMenuPlayBook::~GSMenuPlayBook() = default;

void GSMenuPlayBook::Init()
{
    // Entered once per match; a second entry must not count the sheets twice.
    if (s_slotsGrabbed)
        return;
    SpriteManager* sprites = SpriteManager::GetInstance();
    sprites->Grab(SLOT_PLAYBOOK);
    m_pMenuSprite = sprites->Grab(SLOT_HUD);
    s_slotsGrabbed = true;
}

// May be called twice or without Init: the flag guards the drops and deleted pointers are nulled.
// Setting m_bFirsTime makes the next match start from the default mode and selection.
void GSMenuPlayBook::UnInit()
{
    if (s_slotsGrabbed) {
        SpriteManager* sprites = SpriteManager::GetInstance();
        sprites->Drop(SLOT_PLAYBOOK);
        sprites->Drop(SLOT_HUD);
        s_slotsGrabbed = false;
    }
    m_pMenuSprite = nullptr;
    for (SpinMenuInfo& info : m_spinMenuInfo) {
        delete info.menu;
        info.menu = nullptr;
        delete info.motion;
        info.motion = nullptr;
    }
    m_bReset = false;
    m_bFirsTime = true;
}

// Null for a level out of range as well as for a menu not built yet, so callers need a single
// test.
SpinMenu* GSMenuPlayBook::GetMenu(int32_t level) const
{
    return level >= 0 && level < MENU_COUNT ? m_spinMenuInfo[level].menu : nullptr;
}

// At a kick-off the offence is the receiving side, so this is true for a user who returns the
// kick.
bool GSMenuPlayBook::UserAttacks() const
{
    return gm()->m_userSide == gm()->m_offence;
}

void GSMenuPlayBook::ShowMenus(bool show)
{
    for (SpinMenuInfo& info : m_spinMenuInfo)
        if (info.menu)
            info.menu->SetVisible(show);
}

// Holds until the next update, which sets the flag anew each frame from the input lock, the
// confirmation and the slide.
void GSMenuPlayBook::SetMenusAcceptTouch(bool accept)
{
    for (SpinMenuInfo& info : m_spinMenuInfo)
        if (info.menu)
            info.menu->m_enabled = accept;
}

// The order of the steps counts: the play is prepared before its kind is read, the menus are built
// before they are shown, and InitMotion places them around the level that EnterPlayCall chose.
void GSMenuPlayBook::ctor(const StateMachine*)
{
    std::printf("GSMenuPlayBook::ctor\n");
    // The sheets are taken at the match's first play call and kept until the
    // match is unloaded.
    Init();
    GameplayManager* g = gm();
    Application* app = Application::GetInstance();
    GameplaySpeedManager* speed = GameplaySpeedManager::GetInstance();
    // A speed still heading elsewhere is turned to normal with no duration and nothing remaining,
    // so no old ramp plays on into the call.
    if (speed->m_target != QBXConstants::ANIM_SPEED_NORMAL) {
        speed->m_target = QBXConstants::ANIM_SPEED_NORMAL;
        speed->m_start = speed->m_current;
        speed->m_duration = 0;
        speed->m_remaining = 0;
    }
    SoundManager* sound = SoundManager::GetInstance();
    sound->StopAllVFX(false, true);
    sound->Quiet(1, 1.0f);
    AttachTouchEvents(this, true);
    app->m_bDrawEnabled.store(true, std::memory_order_release);

    g->ResetAI();
    g->PrepareNextPlay();
    m_bSpecialPlay = g->m_playKind == GameplayManager::KIND_KICKOFF || g->m_playKind == GameplayManager::KIND_TRY;
    m_bKickOff = g->m_playKind == GameplayManager::KIND_KICKOFF;
    // A time-out keeps its clock, and so does the call a resumed match opens
    // on; the play clock runs (the delay of game) for plays from scrimmage
    // only.
    g->m_timer.OpenPlayCall(g->m_playKind, g->m_resumed);

    // Must run before the two flags below are cleared, because it reads them to decide between the
    // default and the remembered selection.
    EnterPlayCall();
    m_elapsedTime = 0;
    m_bReset = false;
    m_bFirsTime = false;
    ShowMenus(true);
    // Locked from the start; update opens the menus once INPUT_LOCK_MS has passed.
    SetMenusAcceptTouch(false);

    // Needs the sheet that Init stored. The four animations are created and released together, so
    // drawHUD tests just this one.
    m_pTitleAnim.reset(new SpriteAnim(m_pMenuSprite));
    m_pArrowAnim.reset(new SpriteAnim(m_pMenuSprite));
    m_pOkAnim.reset(new SpriteAnim(m_pMenuSprite));
    m_pSideAnim.reset(new SpriteAnim(m_pMenuSprite));

    Hud* hud = Hud::GetInstance();
    hud->HideAll();
    hud->SetPauseMenuVisible(true);
    hud->SetScoreBoardVisible(true);

    SetupCamera();
    // Puts every menu at its resting place. The direction only sets where a slide would end, and
    // no slide runs yet.
    InitMotion(m_level, DIRECTION_DOWN);

    // The stadium seen from the user's end; the reversed picture only in daylight and evening.
    const int32_t userSide =
        g->m_sides[g->m_defence].team && g->m_sides[g->m_defence].team->IsPlayerTeam() ? g->m_defence : g->m_offence;
    // Guards the index, since neither side may be a valid 0 or 1 here; without a user team the
    // picture is not reversed.
    const Team* user = userSide >= 0 && userSide < 2 ? g->m_sides[userSide].team : nullptr;
    const char* suffix = user && user->GetDirection() > 0 && g->GetTimeOfDay() != 2 ? "_reverse" : "";
    const char* stadium = GameplayManager::GetStadiumName(g->m_loadedStadium);
    if (vdr::video::IVideoDriver* driver = MenuVideoDriver()) {
        char file[64];
        std::snprintf(file, sizeof file, "stadium_bg_%s%s.png", stadium ? stadium : "", suffix);
        // Without a stadium name there is no picture, and drawBG then draws nothing.
        m_pBackground = stadium ? driver->getTexture(file) : nullptr;
    }

    // One call in four gets this far, and a draw equal to the last one stays silent, so with a
    // remembered draw about 1/4 x 3/4 = 3/16 of the calls start music. The draw is stored even
    // when it is silent.
    if (!sound->IsMusicPlaying() && !g->m_firstPlayCall && (std::rand() & 3) == 0) {
        const int32_t draw = std::rand() % 4;
        if (draw != g->m_playCallLastSound)
            sound->playEx(SoundId::MUSIC_PLAY_CALL[draw], nullptr, false, 1.0f, 0, 1.0f, nullptr);
        g->m_playCallLastSound = draw;
    }

    CoachAI::GetInstance()->PreparePickPlay();

    // The delay sets when update closes m_cpuTimeoutWindow[1] against a defending user: once the
    // play clock is below 40000 minus the delay. With 10000 that is below 30000.
    switch (g->m_difficulty) {
    case 0:
        // Gives 10000 to 19999, so the window closes at a clock between 30000 and 20001, still
        // ahead of the automatic call below 20000.
        m_cpuDelay = 10000 + std::rand() % 10000;
        break;
    case 1:
    case 2:
        m_cpuDelay = 10000;
        break;
    default:
        // The limit becomes 40001, so a clock starting at 40000 is already below it and the window
        // closes on the first check.
        m_cpuDelay = -1;
        break;
    }
}

// Undoes the enter hook and leaves the match flags ready for the next call.
void GSMenuPlayBook::dtor(const StateMachine*)
{
    std::printf("GSMenuPlayBook::dtor\n");
    GameplayManager* g = gm();
    AttachTouchEvents(this, false);
    ShowMenus(false);
    m_pTitleAnim.reset();
    m_pArrowAnim.reset();
    m_pOkAnim.reset();
    m_pSideAnim.reset();
    // The picture is fetched anew at each call, so it is given back here. Without a driver the
    // pointer is merely forgotten.
    if (m_pBackground) {
        if (vdr::video::IVideoDriver* driver = MenuVideoDriver())
            driver->removeTexture(m_pBackground);
        m_pBackground = nullptr;
    }
    Hud::GetInstance()->SetScoreBoardVisible(true);
    SoundManager::GetInstance()->Quiet(1, 1.0f);
    // From now on ctor may start music; the match's first call never does.
    g->m_firstPlayCall = false;
    // A call left for a play drops the last play's recording; one that the
    // period's end closed leaves it, as when the period ends during a play.
    if (ActionReplay* ring = MatchReplayRing(); ring && !m_bPeriodClosed)
        ring->ClearFrameArray();
    g->m_playCallOpen = false;
    // Opens again what update may have closed during this call.
    g->m_cpuTimeoutWindow[1] = true;
    // Cleared so that just the first call after resuming a match is opened as a resumed one.
    g->m_resumed = false;
    // A time-out taken while the call was open has been spent on it: the
    // next call starts a fresh play clock.
    g->m_timer.m_timeoutActive = false;
}

void GSMenuPlayBook::pause(const StateMachine*)
{
    std::printf("GSMenuPlayBook::pause\n");
    ShowMenus(false);
    AttachTouchEvents(this, false);
}

// Restarts the input lock, so the touch that closed the state above cannot fall through to the
// menus.
void GSMenuPlayBook::resume(const StateMachine*)
{
    std::printf("GSMenuPlayBook::resume\n");
    AttachTouchEvents(this, true);
    m_elapsedTime = 0;
    ShowMenus(true);
    SetMenusAcceptTouch(false);
    Hud* hud = Hud::GetInstance();
    hud->HideAll();
    hud->SetPauseMenuVisible(true);
    hud->SetScoreBoardVisible(true);
    SetupCamera();
    // m_motionTime is kept over the pause, so a slide under way is set up again with its direction
    // and the next MotionStep goes on from where it stopped.
    InitMotion(m_level, m_bSlidingUp ? DIRECTION_UP : DIRECTION_DOWN);
}

void GSMenuPlayBook::SetDefaultFormation()
{
    GameplayManager* g = gm();
    int32_t attack = 0, defend = 0;
    defaultFormations(g->m_playKind, attack, defend);
    const bool userAttacks = g->m_userSide == g->m_offence;
    const int32_t userFormation = userAttacks ? attack : defend;
    // Only the user's side gets its default: the computer's coach answers it
    // as it answers a confirmed call, so that the clock running out on the
    // user never makes the computer's team break its own rules (a punt on
    // fourth down out of range, say).
    int32_t cpuFormation = -1, cpuPlay = -1;
    // The user's formation goes in with play 0, its first, and the coach's answer comes back in
    // the first two arguments.
    CoachAI::GetInstance()->PickPlay(cpuFormation, cpuPlay, userFormation, 0);
    // A delay of game may be the very reason for this call, so the result is put back after
    // SetupPlay and survives it.
    const int32_t saved = g->m_playResult;
    // The play call sets up between match frames: from the last one played.
    g->SetupPlay(userFormation, 0, cpuFormation, cpuPlay, g->LastFrame());
    g->m_playResult = saved;
}

void GSMenuPlayBook::AutoCall(StateMachine* sm)
{
    // Read by the next EnterPlayCall: after a forced call the user starts from the default
    // selection, not from a half-made choice.
    m_bReset = true;
    SetDefaultFormation();
    ActiveStateMachine(sm)->popState();
}

void GSMenuPlayBook::FinalCall(StateMachine* sm)
{
    GameplayManager* g = gm();
    SpinMenu* plays = m_spinMenuInfo[MENU_PLAY].menu;
    // The picture number of the selected play, which GetPlaycall turns into the play's number.
    const int32_t playKey = plays ? plays->GetSelectedValue() : -1;
    if (plays)
        m_spinMenuInfo[MENU_PLAY].selectedIndex = plays->GetSelectedIndex();
    // The full table finds the formation through the chosen group and variant. In the basic one
    // each play entry carries its formation as second value, put there by BuildEntries.
    const int32_t formation = m_mode == 1 ? GetFormation() : (plays ? plays->GetSelectedValue2() : -1);
    const int32_t play = GetPlaycall(playKey);
    // A choice the tables do not resolve cannot be set up: the default plays
    // go instead and the remembered selection stays.
    if (formation < 0 || formation >= static_cast<int32_t>(Arrays::Playbook::COUNT) || play < 0) {
        SetDefaultFormation();
        ActiveStateMachine(sm)->popState();
        return;
    }
    int32_t cpuFormation = -1, cpuPlay = -1;
    CoachAI::GetInstance()->PickPlay(cpuFormation, cpuPlay, formation, play);
    g->m_lastUserFormation = formation;
    g->m_lastUserPlay = play;
    // Between match frames, as above.
    g->SetupPlay(formation, play, cpuFormation, cpuPlay, g->LastFrame());
    if (Stadium* stadium = g->m_pStadium) {
        if (UserAttacks())
            stadium->CreateOffencePaths(formation, play, false);
        else
            stadium->CreateDefencePaths(formation, play, false);
    }
    ActiveStateMachine(sm)->popState();
}

// The match is stepped first, so the tests for a forced call see this frame's clock and result.
// Each forced call returns at once, and nothing more is done for a state that has been left.
void GSMenuPlayBook::update(StateMachine* sm, const FrameTime& frame)
{
    Application* app = Application::GetInstance();
    GameplayManager* g = gm();
    const int32_t dt = static_cast<int32_t>(frame.dt);
    m_elapsedTime += dt;
    GSGameplay::StepMatch(g, frame, true);

    // Comes before the delay of game, because this branch alone sets m_bPeriodClosed, which keeps
    // dtor from clearing the recording.
    if (g->m_playState == GameplayManager::PLAY_PERIOD_OVER || g->m_playState == GameplayManager::PLAY_GAME_OVER) {
        m_bPeriodClosed = true;
        return AutoCall(sm);
    }
    if (g->m_playResult == GameplayManager::RESULT_DELAY_OF_GAME && !m_bKickOff)
        return AutoCall(sm);
    // A defending user has 20 seconds of a clock started at 40000; an attacking one has until the
    // delay of game.
    if (!UserAttacks()) {
        if (g->m_timer.m_playClock < AUTO_CALL_THRESHOLD && !m_bKickOff)
            return AutoCall(sm);
        if (g->m_cpuTimeoutWindow[0] && g->m_cpuTimeoutWindow[1] &&
            g->m_timer.m_playClock < PLAY_CLOCK_START - m_cpuDelay)
            g->m_cpuTimeoutWindow[1] = false;
    }

    if (SpinMenu* current = GetMenu(m_level))
        current->Update();

    // drawHUD advances the OK animation, so the confirmation completes only while the state is
    // being drawn.
    if (m_bConfirming && m_pOkAnim && m_pOkAnim->IsAnimOver())
        m_bValidated = true;
    if (m_bValidated) {
        // Only the last level ends the call; on any other the confirmation is just cleared.
        if (m_level == MENU_PLAY)
            return FinalCall(sm);
        m_bConfirming = false;
        m_bValidated = false;
    } else if (m_bSlidingUp || m_bSlidingDown) {
        m_motionTime += static_cast<float>(dt) / 1000.0f;
        MotionStep();
        // InitMotion gives all four motions the same distance, speed and acceleration, so the
        // first one's total time stands for all.
        const MotionProfile* motion = m_spinMenuInfo[MENU_PLAYBOOK_KIND].motion;
        if (!motion || m_motionTime > motion->m_totalTime) {
            m_bInMotion = false;
            // The level changes when the slide is over. Until then m_level names the level being
            // left.
            m_level += m_bSlidingDown ? 1 : -1;
            if (m_bChainSlide) {
                // Brings the menus to the end position and clears their requests, since a pending
                // request would make the chained slide refuse to start.
                MotionStep();
                m_bChainSlide = false;
                m_bRestoreVariantMenu = true;
                // Copied first because both slide flags must be down before the next slide raises
                // its own. Going down from level 1 past a single variant, the level becomes 2 and
                // this second slide leads to 3.
                const bool down = m_bSlidingDown;
                m_bSlidingUp = m_bSlidingDown = false;
                if (down)
                    SlideDown();
                else
                    SlideUp();
            } else {
                m_bSlidingUp = m_bSlidingDown = false;
                // The variant menu was hidden while it was passed over; it is shown again when the
                // second slide has ended.
                if (m_bRestoreVariantMenu) {
                    if (SpinMenu* variants = GetMenu(MENU_VARIANT))
                        variants->SetVisible(true);
                    m_bRestoreVariantMenu = false;
                }
            }
        }
    }

    TouchScreenSDL* touch = app->m_touchScreen;
    if ((touch && touch->m_latchedEnded) || isOpenIGM) {
        // The tap is judged by where it began, not by where the finger was lifted.
        const vdr::core::position2d<int32_t> at(touch ? touch->m_latchedBeganX : 0, touch ? touch->m_latchedBeganY : 0);
        if (isOpenIGM || Hud::GetInstance()->IsPointInsidePauseMenu(at)) {
            // Uses up the tap, which would otherwise open the pause menu again at the next update.
            if (touch)
                touch->m_latchedEnded = false;
            ActiveStateMachine(sm)->_pushState(StateRegistry::Create(StateRegistry::PAUSE_MENU));
        }
    }

    if (m_pArrowAnim) {
        m_pArrowAnim->Update(dt);
        // An arrow's slide starts when its pressed animation is over. Back to -1 means idle, which
        // also lets the same arrow be pressed again.
        if (m_pArrowAnim->m_anim != -1 && m_pArrowAnim->IsAnimOver()) {
            const int32_t anim = m_pArrowAnim->m_anim;
            m_pArrowAnim->m_anim = -1;
            if (anim == ANIM_BACK)
                SlideUp();
            else if (anim == ANIM_NEXT)
                SlideDown();
        }
    }

    SetMenusAcceptTouch(m_elapsedTime > INPUT_LOCK_MS && !m_bConfirming && !m_bInMotion);

    // A clock above its normal start tells that a time-out is running. Each flag is cleared as it
    // is announced, so it is heard once.
    if (g->m_timer.m_playClock > PLAY_CLOCK_START) {
        SoundManager* sound = SoundManager::GetInstance();
        if (g->m_userTimeoutCalled) {
            sound->AnnouncerCallTimeout(g->GetTeamID(g->m_userSide));
            g->m_userTimeoutCalled = false;
        } else if (g->m_cpuTimeoutCalled) {
            sound->AnnouncerCallTimeout(g->GetTeamID(g->m_cpuSide));
            g->m_cpuTimeoutCalled = false;
            Hud::GetInstance()->SetTextPopupVisible(true, true, false);
        }
    }
}

void GSMenuPlayBook::drawBG(const StateMachine*)
{
    vdr::video::IVideoDriver* driver = MenuVideoDriver();
    if (driver && m_pBackground)
        driver->draw2DImage(m_pBackground, vdr::core::position2d<vdr::s32>(0, 0));
}

// Also decides which buttons work, since HandlePressEvent asks each button whether this title
// draws it.
int32_t GSMenuPlayBook::TitleAnim() const
{
    if (m_level == MENU_PLAYBOOK_KIND)
        return ANIM_TITLE_KIND;
    if (m_level == MENU_FORMATION || m_level == MENU_VARIANT)
        return ANIM_TITLE_FORMATION;
    return m_bKickOff ? ANIM_TITLE_KICK_OFF : ANIM_TITLE_PLAY;
}

void GSMenuPlayBook::drawHUD(const StateMachine* sm)
{
    if (!m_pTitleAnim)
        return;
    // No title during a slide, as m_level still names the level being left.
    if (!m_bSlidingUp && !m_bSlidingDown) {
        m_pTitleAnim->SetAnim(TitleAnim(), false);
        m_pTitleAnim->Draw();
    }
    m_pArrowAnim->Draw();
    if (m_bConfirming) {
        m_pOkAnim->Update(StateMachine::FrameDt(sm));
        m_pOkAnim->Draw();
    }
    Hud::GetInstance()->DrawHUD(StateMachine::FrameDt(sm));
    m_pSideAnim->SetAnim(UserAttacks() ? ANIM_SIDE_OFFENCE : ANIM_SIDE_DEFENCE, false);
    m_pSideAnim->Draw();
}

// Events during the lock or a confirmation are dropped without being marked as handled.
void GSMenuPlayBook::onEvent(IEvent* event, const EventManager* manager)
{
    if (!event || m_elapsedTime < INPUT_LOCK_MS || m_bConfirming)
        return;
    if (event->getEventID() == EV_TOUCH_SCREEN_PRESS)
        HandlePressEvent(event, manager);
    else if (event->getEventID() == EV_TOUCH_SCREEN_MOVE)
        HandleMoveEvent(event, manager);
}

// Takes both halves of a touch: the press only records where it began, and the release decides
// what it meant.
void GSMenuPlayBook::HandlePressEvent(IEvent* event, const EventManager*)
{
    const EvTouchScreenPress* press = static_cast<const EvTouchScreenPress*>(event);
    if (press->m_pressed) {
        m_touchDown = Point2D<short>(press->m_x, press->m_y);
        m_bSwiped = false;
        // The press stops here, so the menus learn from this state that a
        // new touch began: a drag of the last touch must not swallow the
        // tap of this one.
        for (SpinMenuInfo& info : m_spinMenuInfo)
            if (info.menu)
                info.menu->m_dragged = false;
        event->m_handled = true;
        return;
    }
    // This release ends a swipe that has already moved the menus, so it must not press a button as
    // well.
    if (m_bSwiped) {
        m_bSwiped = false;
        event->m_handled = true;
        return;
    }
    if (m_bInMotion)
        return;
    // A button takes the touch while the level's title draws it.
    const int32_t title = TitleAnim();
    // OK wants the touch to begin and end on it, so sliding off cancels it. The arrows below look
    // only at where it began.
    if (insideButton(PLAY_CALL_OK, m_touchDown.x, m_touchDown.y) &&
        insideButton(PLAY_CALL_OK, press->m_x, press->m_y) && !m_bConfirming && PLAY_CALL_OK.drawnBy(title)) {
        PlayMenuSound(SoundId::MENU_SELECT);
        m_bConfirming = true;
        m_pOkAnim->SetAnim(ANIM_OK, false);
        event->m_handled = true;
    } else if (insideButton(PLAY_CALL_BACK, m_touchDown.x, m_touchDown.y)) {
        // Handled even when the arrow is not drawn or is already animating.
        event->m_handled = true;
        if (!PLAY_CALL_BACK.drawnBy(title) || m_pArrowAnim->m_anim == ANIM_BACK)
            return;
        m_pArrowAnim->SetAnim(ANIM_BACK, false);
        PlayMenuSound(SoundId::MENU_SCROLL);
    } else if (insideButton(PLAY_CALL_NEXT, m_touchDown.x, m_touchDown.y)) {
        event->m_handled = true;
        if (!PLAY_CALL_NEXT.drawnBy(title) || m_pArrowAnim->m_anim == ANIM_NEXT)
            return;
        m_pArrowAnim->SetAnim(ANIM_NEXT, false);
        PlayMenuSound(SoundId::MENU_SCROLL);
    }
}

void GSMenuPlayBook::HandleMoveEvent(IEvent* event, const EventManager*)
{
    if (m_bKickOff)
        return;
    const TouchScreenSDL* touch = Application::GetInstance()->m_touchScreen;
    if (!touch)
        return;
    const EvTouchScreenMove* move = static_cast<const EvTouchScreenMove*>(event);
    const Point2D<short> d = touch->getTouchDisplacement(move->m_touchID);
    const int32_t dx = d.x < 0 ? -d.x : d.x;
    // A drag of (4, 15) goes back a level, as 15 exceeds both 10 and 4; (20, 15) is mostly
    // sideways and is left alone. Dragging up goes one level deeper.
    if (d.y > SWIPE_PIXELS && d.y > dx) {
        m_bSwiped = true;
        SlideUp();
        event->m_handled = true;
    } else if (d.y < -SWIPE_PIXELS && -d.y > dx) {
        m_bSwiped = true;
        SlideDown();
        event->m_handled = true;
    }
}
