/*
 * Runs the menu from splash screen to match start, in steps held by m_loadPhase. In phase 0 the
 * loader loads the movie and tables; phase 1 makes update build the screens and push the first
 * ones; phase 2 waits for a touch release; phase 3 drops the splash; phase 4 draws the movie and
 * passes touches to it. The loader publishes phase 1 with a release store, and the other methods
 * leave m_ruduVA alone until an acquire load shows they may use it. Once m_bStartGame is set,
 * update switches to the loading state for the match.
 */
#include "GSMenu.h"

#include <SDL/SDL.h>
#include <SDL/SDL_thread.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/Application.h"
#include "app/EventManager.h"
#include "states/GSGameLoading.h"
#include "app/GameEvents.h"
#include "match/GameplayManager.h"
#include "presentation/Hud.h"
#include "IVideoDriver.h"
#include "MainScreens.h"
#include "MenuLoader.h"
#include "app/program/Memory.h"
#include "data/PyDataArrays.h"
#include "career/SaveGame.h"
#include "career/Season.h"
#include "PlayoffScreens.h"
#include "SeasonScreens.h"
#include "SettingsScreens.h"
#include "Audio/SoundIds.h"
#include "StatisticsScreens.h"
#include "TeamScreens.h"
#include "Audio/SoundManager.h"
#include "app/StateMachine.h"
#include "data/StringManager.h"
#include "vdrAssert.h"

// Static, so the title music is chosen for the first menu only, not each time the menu is entered
// again.
bool GSMenu::s_bFirstTime = true;
// True from the end of ctor until dtor starts taking the menu down.
std::atomic<bool> GSMenu::s_bValid{false};
// Remembers across menu visits that the splash was passed, so PostLoading can go straight to phase
// 3 instead of waiting for a touch.
bool GSMenu::s_bIsScrClicked = false;

namespace
{
const uint8_t NO_CHAMPION = 255;

// Set when the process starts its exit: the application deletes its states
// after the sound manager, a function-local static, is gone.
std::atomic<bool> s_exiting{false};

void noteExit()
{
    s_exiting.store(true);
}

bool hasChampion(const Playoff& p)
{
    // The cast lets a signed -1 count as no champion too, since it becomes 255.
    return static_cast<uint8_t>(p.m_champion) != NO_CHAMPION;
}
} // namespace

// Builds a font's file name: "Verdana" in italic gives "verdana italic.ttf", which needs a size of
// at least 19. Returns false for a null or empty argument, a name of 260 characters or more, or a
// result that would be cut short.
bool get_fontfile(const char* name, bool, bool italic, char* out, int size)
{
    if (!name || !out || size <= 0)
        return false;
    char lower[260];
    if (std::strlen(name) >= sizeof lower)
        return false;
    std::strcpy(lower, name);
    StringManager::StrToLower(lower);
    int n;
    // Tests the name as given, not the lowered copy, so "Arial" maps to batang.fnt but "arial"
    // gives arial.ttf. The italic flag has no effect on these two.
    if (std::strcmp(name, "Batang") == 0 || std::strcmp(name, "Arial") == 0)
        n = std::snprintf(out, static_cast<std::size_t>(size), "%s%s", "batang", ".fnt");
    else
        n = std::snprintf(out, static_cast<std::size_t>(size), "%s%s%s", lower, italic ? " italic" : "", ".ttf");
    return n >= 0 && n < size;
}

// Only sets starting values; the loading begins in ctor. A m_musicDelay of -1 means no start is
// due, 0 means start now, and above 0 is the time left. A m_musicId of -1 means no music is to be
// kept playing.
GSMenu::GSMenu()
    : m_gameMode(GameplayManager::MODE_SINGLE), m_statsKind(0), m_bStartGame(false), m_userTeam(0), m_opponentTeam(0),
      m_pPlayoff(nullptr), m_bConfirmAnswer(false), m_bNewCompetition(false), m_stateCount(0), m_states(nullptr),
      m_bTouchDown(false), m_musicDelay(-1), m_musicId(-1), m_loaderThread(nullptr), m_bSplashAnimRequest(false),
      m_bStatesRegistered(false), m_loadPhase(0), m_inputLockTime(0)
{
    m_confirmText[0] = '\0';
    m_noticeText[0] = '\0';
    m_touchPos.x = 0;
    m_touchPos.y = 0;
}

GSMenu::~GSMenu() = default;

void GSMenu::Attach(bool on)
{
    AttachTouchEvents(this, on);
}

void GSMenu::ctor(const StateMachine*)
{
    // Registered after the sound manager exists, so it runs before that is
    // destroyed.
    static const bool exitNoted = std::atexit(noteExit) == 0;
    (void)exitNoted;
    Hud::GetInstance()->LoadSplash();
    RazidaZO::InitializationParameters p;
    p.m_pVideoDriver = MenuVideoDriver();
    p.m_glyphCacheWidth = p.m_glyphCacheHeight = 512;
    p.m_bitmapGlyphCacheWidth = p.m_bitmapGlyphCacheHeight = 512;
    p.m_bPreloadFonts = true;
    RazidaZO::Initialize(p);
    RazidaZO::SetFontFileCallback(get_fontfile);
    // The library is initialised and the font callback set before this point, because the loader
    // may call Load at once.
    m_loaderThread = StartMenuLoader(&GSMenu::LoadingProcess, this);
    // Without a thread the same work runs here and blocks until done; phase 1 is then already set
    // when update first runs.
    if (!m_loaderThread)
        LoadingProcess(this);
    Attach(true);
    s_bValid.store(true, std::memory_order_release);
    m_musicId = -1;
}

// Drawing stays off from here until update handles phase 3. postLoad is called again for as long
// as it returns 0.
int GSMenu::LoadingProcess(void* arg)
{
    GSMenu* self = static_cast<GSMenu*>(arg);
    Application* app = Application::GetInstance();
    app->m_bDrawEnabled.store(false, std::memory_order_release);
    self->m_ruduVA.Load("menu.swf");
    if (PyDataArrays* tables = app->m_dataArrays)
        while (tables->postLoad() == 0) {
        }
    // Must come last: the release store makes the loaded movie and tables visible to the thread
    // that reads phase 1.
    self->m_loadPhase.store(1, std::memory_order_release);
    return 0;
}

void GSMenu::update(StateMachine* sm, const FrameTime& frame)
{
    const int dt = static_cast<int>(frame.dt);
    if (m_inputLockTime > 0)
        m_inputLockTime -= dt;
    // Read once, so a phase set by PostLoading further down takes effect in the next update.
    const int phase = m_loadPhase.load(std::memory_order_acquire);
    if (phase > 2) {
        m_ruduVA.Update(dt, false);
        RazidaZO::Cursor cursor;
        cursor.m_x = static_cast<float>(m_touchPos.x);
        cursor.m_y = static_cast<float>(m_touchPos.y);
        cursor.m_pressed = m_bTouchDown ? 1 : 0;
        m_ruduVA.UpdateCursor(cursor, 0);
        SoundManager* sound = SoundManager::GetInstance();
        // Plays the chosen track again whenever it is found not playing. InitSound sets the id.
        if (m_musicId != -1 && sound && !sound->IsSoundPlaying(m_musicId, 0))
            sound->playEx(m_musicId, nullptr, true, 1.0f, 0, 1.0f, nullptr);
        if (m_bStartGame) {
            // The id is cleared so that the check above cannot restart the menu music, and the
            // return keeps the rest of update from running after the switch.
            m_musicId = -1;
            if (vdr::video::IVideoDriver* driver = MenuVideoDriver())
                driver->removeAllTextures();
            if (sm)
                sm->_switchState(gameNew<GSGameLoading>());
            return;
        }
    } else {
        Hud* hud = Hud::GetInstance();
        // Raised by PostLoading when it enters phase 2, and consumed here once.
        if (m_bSplashAnimRequest) {
            m_bSplashAnimRequest = false;
            hud->SetSplashAnim(2);
        }
        hud->UpdateLoadingAnim(true, dt);
    }
    // Phase 1 lasts for one update, since PostLoading moves on to 2 or 3.
    if (phase == 1) {
        PostLoading();
    } else if (phase == 3) {
        s_bIsScrClicked = true;
        Hud::GetInstance()->UnloadSplash();
        Application::GetInstance()->m_bDrawEnabled.store(true, std::memory_order_release);
        m_loadPhase.store(4, std::memory_order_release);
        // Touches are ignored for this time, so the tap that ended the splash does not run on into
        // the menu.
        m_inputLockTime = INPUT_LOCK_MS;
        // Clamped at 0 because a negative value would mean that no start is due. The countdown
        // goes on in the next update.
        m_musicDelay = MUSIC_DELAY_MS - dt > 0 ? MUSIC_DELAY_MS - dt : 0;
        return;
    }
    if (m_musicDelay == 0)
        InitSound();
    else if (m_musicDelay > 0)
        m_musicDelay = m_musicDelay - dt > 0 ? m_musicDelay - dt : 0;
}

// Picks the screens to open with. An unfinished season or playoff resumes at its hub; anything
// else starts at the main menu.
void GSMenu::PostLoading()
{
    GameplayManager* gm = GameplayManager::GetInstance();
    gm->m_settings.ApplyAllSettings(false);
    RegisterStates();
    Season* season = gm->m_pSeason;
    // A season is over only when week 17 is reached, its playoff has begun and a champion is set.
    // In week 17 with m_champion at 255 it still runs, and the hub is then "PlayoffsMainMenu"; in
    // week 5 it is "SeasonWeekMenu".
    const bool seasonRuns = gm->m_gameMode == GameplayManager::MODE_SEASON && season &&
                            !(season->m_week >= 17 && season->m_inPlayoff && hasChampion(season->m_playoff));
    const bool playoffRuns =
        gm->m_gameMode == GameplayManager::MODE_PLAYOFF && gm->m_pPlayoff && !hasChampion(*gm->m_pPlayoff);
    if (seasonRuns || playoffRuns) {
        // These two go beneath the hub unseen, so that leaving it leads back through the usual
        // screens.
        m_ruduVA.PushMenu("MainMenu", false, nullptr);
        m_ruduVA.PushMenu("GameModeMenu", false, nullptr);
        const char* hub =
            seasonRuns && !(season->m_week >= 17 && season->m_inPlayoff) ? "SeasonWeekMenu" : "PlayoffsMainMenu";
        // The mode and m_pPlayoff are set before the hub is pushed, so it finds them ready when it
        // opens.
        if (seasonRuns)
            ActivateSeasonMode();
        else
            ActivatePlayoffMode();
        m_ruduVA.PushMenu(hub, true, nullptr);
        // Back from a match whose save failed (left through the pause menu,
        // or ended): the hub says that the competition was not saved.
        TellUnsaved(static_cast<AbstractMenu*>(m_ruduVA.GetState(hub)), seasonRuns ? SeasonFilename : PlayoffFilename);
    } else {
        m_ruduVA.PushMenu("MainMenu", true, "show_end");
        m_ruduVA.PlayAnim(m_ruduVA.Find("template"), "show_end");
    }
    if (s_bIsScrClicked) {
        m_loadPhase.store(3, std::memory_order_release);
    } else {
        m_loadPhase.store(2, std::memory_order_release);
        m_bSplashAnimRequest = true;
    }
}

void GSMenu::InitSound()
{
    // Back to -1, or update would call this again every frame.
    m_musicDelay = -1;
    SoundManager* sound = SoundManager::GetInstance();
    if (sound)
        sound->StopAllMusic(false);
    if (s_bFirstTime) {
        m_musicId = SoundId::MUSIC_TITLE;
        s_bFirstTime = false;
    } else {
        // Later menu visits pick one of two tracks by the parity of rand.
        m_musicId = std::rand() % 2 == 0 ? SoundId::MUSIC_MENU_A : SoundId::MUSIC_MENU_B;
    }
    if (sound)
        sound->playEx(m_musicId, nullptr, true, 1.0f, 0, 1.0f, nullptr);
}

void GSMenu::ActivateNormalMode()
{
    m_gameMode = GameplayManager::MODE_SINGLE;
    m_pPlayoff = nullptr;
}

void GSMenu::ActivateSeasonMode()
{
    GameplayManager* gm = GameplayManager::GetInstance();
    m_gameMode = GameplayManager::MODE_SEASON;
    // Points into the season object itself, so it is valid only while that season exists, and is
    // null without one.
    m_pPlayoff = gm->m_pSeason ? &gm->m_pSeason->m_playoff : nullptr;
}

void GSMenu::ActivatePlayoffMode()
{
    m_gameMode = GameplayManager::MODE_PLAYOFF;
    m_pPlayoff = GameplayManager::GetInstance()->m_pPlayoff;
}

void GSMenu::onEvent(IEvent* event, const EventManager*)
{
    // During the lock the whole event is dropped, including its position.
    if (m_inputLockTime > 0 || !event)
        return;
    if (event->m_id == EV_TOUCH_SCREEN_PRESS) {
        const EvTouchScreenPress* press = static_cast<const EvTouchScreenPress*>(event);
        m_bTouchDown = press->m_pressed;
        m_touchPos.x = press->m_x;
        m_touchPos.y = press->m_y;
        const int phase = m_loadPhase.load(std::memory_order_acquire);
        if (phase == 4)
            m_ruduVA.TouchEvent(static_cast<float>(press->m_x), static_cast<float>(press->m_y), press->m_pressed, 0);
        // The release, not the press, ends the splash, so the finger is already up when the menu
        // appears.
        if (!press->m_pressed && phase == 2)
            m_loadPhase.store(3, std::memory_order_release);
    } else if (event->m_id == EV_TOUCH_SCREEN_MOVE) {
        const EvTouchScreenMove* move = static_cast<const EvTouchScreenMove*>(event);
        // Moves are only recorded; update hands the position to the movie through UpdateCursor.
        m_touchPos.x = move->m_x;
        m_touchPos.y = move->m_y;
    }
}

void GSMenu::draw3D(const StateMachine*)
{
    // Phase 3 is left out, so the movie has had at least one update before it is first rendered.
    if (m_loadPhase.load(std::memory_order_acquire) != 4)
        return;
    m_ruduVA.SetViewport(0, 0, 320, 480);
    m_ruduVA.Render();
}

void GSMenu::pause(const StateMachine*)
{
    Attach(false);
}

void GSMenu::resume(const StateMachine*)
{
    Attach(true);
}

// Touch events are detached first, so none arrives during the teardown. The screens go before
// Unload and Finalize because each state holds references to clips of the movie.
void GSMenu::dtor(const StateMachine*)
{
    Attach(false);
    s_bValid.store(false, std::memory_order_release);
    if (m_bStatesRegistered) {
        DeleteScreens(m_states, m_stateCount);
        m_bStatesRegistered = false;
    }
    // The loader thread has ended (its last act set the phase this state
    // ran on); joining only releases it.
    if (m_loaderThread) {
        SDL_WaitThread(m_loaderThread, nullptr);
        m_loaderThread = nullptr;
    }
    m_ruduVA.Unload();
    RazidaZO::Finalize();
    if (!s_exiting.load())
        SoundManager::GetInstance()->StopAllMusic(false);
}

// Each name must equal a clip name in the movie, since Bind looks the clip up by it, and
// PostLoading pushes screens by these same names.
void GSMenu::RegisterStates()
{
    m_stateCount = STATE_COUNT;
    // STATE_COUNT sizes the array, so it has to change together with the list below.
    m_states = new AbstractMenu*[STATE_COUNT];
    int i = 0;
    m_states[i++] = new HelpMenu("HelpMenu", this);
    m_states[i++] = new ConfirmationMenu("ConfirmationMenu", this);
    m_states[i++] = new TeamSelectionMenu("TeamSelectionMenu", this);
    m_states[i++] = new StatisticsMenu("StatisticsMenu", this);
    m_states[i++] = new StatInfoMenu("StatInfoMenu", this);
    m_states[i++] = new PlayoffTableMenu("PlayoffTableMenu", this);
    m_states[i++] = new StandingsMenu("StandingsMenu", this);
    m_states[i++] = new ScheduleMenu("ScheduleMenu", this);
    m_states[i++] = new VsMenu("VsMenu", this);
    AbstractMenu::m_FeedStep.store(0, std::memory_order_release);
    m_states[i++] = new MainMenu("MainMenu", this);
    m_states[i++] = new GameModeMenu("GameModeMenu", this);
    m_states[i++] = new InfoMenu("InfoMenu", this);
    m_states[i++] = new SettingsMenu("SettingsMenu", this);
    m_states[i++] = new GameSettingsMenu("GameSettingsMenu", this);
    m_states[i++] = new SoundSettingsMenu("SoundSettingsMenu", this);
    m_states[i++] = new OthersSettingsMenu("OthersSettingsMenu", this);
    m_states[i++] = new RssSettingsMenu("RssSettingsMenu", this);
    m_states[i++] = new SeasonMenu("SeasonMenu", this);
    m_states[i++] = new SeasonWeekMenu("SeasonWeekMenu", this);
    m_states[i++] = new PlayoffsMenu("PlayoffsMenu", this);
    m_states[i++] = new PlayoffsMainMenu("PlayoffsMainMenu", this);
    m_states[i++] = new AboutMenu("AboutMenu", this);
    m_states[i++] = new NoticeMenu("NoticeMenu", this);
    VDR_ASSERT(i == STATE_COUNT);
    RegisterScreens(m_ruduVA, m_states, m_stateCount);
    // Set last; dtor deletes the screens only when it is true.
    m_bStatesRegistered = true;
}
