#include "GSPauseMenu.h"

#include "GSMenuRoster.h"

#include "app/Application.h"
#include "states/GSActionReplay.h"
#include "states/GSGameplay.h"
#include "GSMenu.h"
#include "app/GameEvents.h"
#include "match/GameplayManager.h"
#include "presentation/Hud.h"
#include "ISceneNode.h"
#include "app/program/Memory.h"
#include "PauseScreens.h"
#include "SettingsScreens.h"
#include "Audio/SoundIds.h"
#include "Audio/SoundManager.h"
#include "app/StateMachine.h"
#include "states/StateRegistry.h"
#include "kxswf_log.h"
#include "vdrDevice.h"
#include "vdrAssert.h"

bool GSPauseMenu::m_bStatesRegistered = false;

namespace
{
constexpr int32_t MENU_MUSICS[4] = {SoundId::MUSIC_MENU_A, SoundId::MUSIC_TITLE, SoundId::MUSIC_MENU_B,
                                    SoundId::MUSIC_PRESENTATION};
// The front end's slider moves 25 volume points per 58 pixels; the match's 20 per 37.
constexpr float DRAG_FACTOR = 20.0f / 37.0f;

GameplayManager* gm()
{
    return GameplayManager::GetInstance();
}
} // namespace

RuduVA2& GSPauseMenu::Layer()
{
    static RuduVA2* layer = new RuduVA2();
    return *layer;
}

bool GSPauseMenu::IsTeamStatsOnly()
{
    return StateRegistry::IsTeamStatsOnly();
}

void GSPauseMenu::SetTeamStatsOnly(bool on)
{
    StateRegistry::SetTeamStatsOnly(on);
}

bool GSPauseMenu::Preload()
{
    RazidaZO::InitializationParameters p;
    p.m_pVideoDriver = MenuVideoDriver();
    p.m_glyphCacheWidth = p.m_glyphCacheHeight = 512;
    // The player is set up once per match and the first to ask fixes its
    // atlases: the match's pop-up movie draws bitmap glyphs of this size.
    p.m_bitmapGlyphCacheWidth = 512;
    p.m_bitmapGlyphCacheHeight = 256;
    p.m_bPreloadFonts = true;
    RazidaZO::Initialize(p);
    RazidaZO::SetFontFileCallback(get_fontfile);
    RuduVA2& layer = Layer();
    layer.Unload();
    layer.Load("ig_menu.swf");
    if (!layer.GetRoot()) {
        kxswf::log_error("GSPauseMenu: \"ig_menu.swf\" could not be loaded\n");
        return false;
    }
    return true;
}

void GSPauseMenu::Unload()
{
    Layer().Unload();
}

void GSPauseMenu::FinalizeMenus()
{
    Unload();
    if (RazidaZO::IsInitialized())
        RazidaZO::Finalize();
}

GSPauseMenu::GSPauseMenu()
    : m_stateCount(0), m_states(nullptr), m_bTouchDown(false), m_touchPos(0, 0), m_pPauseMenu(nullptr), m_bClose(false),
      m_quitStep(0)
{}

GSPauseMenu::~GSPauseMenu() = default;

void GSPauseMenu::RegisterStates()
{
    m_stateCount = STATE_COUNT;
    m_states = new AbstractMenu*[STATE_COUNT];
    m_pPauseMenu = new PauseMenu("PauseMenu", this);
    SettingsMenu* settings = new SettingsMenu("SettingsMenu", this);
    settings->m_bShowFeed = false;
    SoundSettingsMenu* sound = new SoundSettingsMenu("SoundSettingsMenu", this);
    sound->m_bDragStart = true;
    sound->m_lastDragX = sound->m_lastDragY = 0.f;
    sound->m_dragFactor = DRAG_FACTOR;
    int i = 0;
    m_states[i++] = m_pPauseMenu;
    m_states[i++] = new TeamStatsMenu("TeamStatsMenu", this);
    m_states[i++] = settings;
    m_states[i++] = new OthersSettingsMenu("OthersSettingsMenu", this);
    m_states[i++] = sound;
    m_states[i++] = new ExitConfirmationMenu("ConfirmationMenu", this);
    VDR_ASSERT(i == STATE_COUNT);
    RegisterScreens(Layer(), m_states, m_stateCount);
    m_bStatesRegistered = true;
}

void GSPauseMenu::ctor(const StateMachine*)
{
    RegisterStates();
    SoundManager* sound = SoundManager::GetInstance();
    const bool statsOnly = IsTeamStatsOnly();
    if (!statsOnly) {
        sound->PauseAllSounds();
        gm()->m_pauseMenuOpen = true;
    } else if (gm()->m_quarter == 2) {
        sound->playEx(SoundId::MUSIC_PRESENTATION, nullptr, true, 1.0f, 0, 1.0f, nullptr);
    }
    Layer().PushMenu(statsOnly ? "TeamStatsMenu" : "PauseMenu", true, nullptr);
    AttachTouchEvents(this, true);
}

void GSPauseMenu::dtor(const StateMachine*)
{
    AttachTouchEvents(this, false);
    gm()->m_pauseMenuOpen = false;
    SoundManager::GetInstance()->ResumeAllSounds();
    if (m_bStatesRegistered) {
        Layer().PopAll();
        // The tap that closed the menu may still wait for its button's
        // release animation; the next opening hides that button.
        Layer().ReleasePointers();
        // The layer forgets the screens before they go.
        Layer().RegisterStates(nullptr, 0);
        DeleteScreens(m_states, m_stateCount);
        m_pPauseMenu = nullptr;
        m_bStatesRegistered = false;
    }
}

void GSPauseMenu::pause(const StateMachine*)
{
    AttachTouchEvents(this, false);
}

void GSPauseMenu::resume(const StateMachine*)
{
    AttachTouchEvents(this, true);
    if (m_pPauseMenu)
        m_pPauseMenu->FixEnabledButton();
}

void GSPauseMenu::update(StateMachine* sm, const FrameTime& frame)
{
    Application* app = Application::GetInstance();
    app->m_bDrawEnabled.store(true, std::memory_order_release);
    if (m_quitStep == 0) {
        RuduVA2& layer = Layer();
        layer.Update(static_cast<int>(frame.dt), false);
        SoundManager* sound = SoundManager::GetInstance();
        bool menuMusic = false;
        for (int32_t id : MENU_MUSICS)
            menuMusic = menuMusic || sound->IsSoundPlaying(id, 0);
        if (sound->IsMusicPlaying() && !menuMusic)
            sound->StopAllMusic(true);
        RazidaZO::Cursor cursor;
        cursor.m_x = static_cast<float>(m_touchPos.x);
        cursor.m_y = static_cast<float>(m_touchPos.y);
        cursor.m_angle = 0.f;
        cursor.m_pressed = m_bTouchDown ? 1 : 0;
        layer.UpdateCursor(cursor, 0);
    }
    if (m_quitStep >= QUIT_LEAVE)
        return LeaveMatch(sm, static_cast<int32_t>(frame.dt));
    if (m_bClose) {
        PlayMenuSound(SoundId::MENU_SELECT);
        SetTeamStatsOnly(false);
        ActiveStateMachine(sm)->popState();
    }
}

void GSPauseMenu::LeaveMatch(StateMachine* sm, int32_t dt)
{
    Hud* hud = Hud::GetInstance();
    hud->LoadSplash();
    hud->SetSplashAnim(1);
    hud->UpdateLoadingAnim(true, dt);
    hud->UnloadSplash();
    StateMachine* m = ActiveStateMachine(sm);
    // This state is deleted among the others: nothing of it is used below.
    while (m->popState()) {
    }
    GameplayManager* g = gm();
    g->SaveCurrentGame();
    // The match's movies and textures go while the render handler that made
    // them still exists; the player's set-up goes after them.
    g->Unload();
    FinalizeMenus();
    StateRegistry::UnwireMatch();
    m->_pushState(gameNew<GSMenu>());
}

void GSPauseMenu::draw3D(const StateMachine*)
{
    if (m_quitStep != 0)
        return;
    RuduVA2& layer = Layer();
    layer.SetViewport(0, 0, 320, 480);
    layer.Render();
}

void GSPauseMenu::drawHUD(const StateMachine* sm)
{
    if (m_quitStep < 1 || m_quitStep >= QUIT_LEAVE)
        return;
    Hud* hud = Hud::GetInstance();
    hud->LoadSplash();
    hud->SetSplashAnim(1);
    hud->UpdateLoadingAnim(false, StateMachine::FrameDt(sm));
    ++m_quitStep;
}

void GSPauseMenu::onEvent(IEvent* event, const EventManager*)
{
    if (m_quitStep != 0 || !event)
        return;
    if (event->m_id == EV_TOUCH_SCREEN_PRESS) {
        const EvTouchScreenPress* press = static_cast<const EvTouchScreenPress*>(event);
        m_bTouchDown = press->m_pressed;
        m_touchPos = Point2D<short>(press->m_x, press->m_y);
    } else if (event->m_id == EV_TOUCH_SCREEN_MOVE) {
        const EvTouchScreenMove* move = static_cast<const EvTouchScreenMove*>(event);
        m_touchPos = Point2D<short>(move->m_x, move->m_y);
    }
}

void GSPauseMenu::Timeout()
{
    GameplayManager* g = gm();
    // A time-out: the game clock stops and the play clock measures the break,
    // which the next play call keeps.
    g->m_timer.StartTimeout();
    --g->m_userTimeouts;
    g->m_userTimeoutCalled = true;
    g->m_cpuTimeoutWindow[0] = false;
    if (g->m_playState == GameplayManager::PLAY_WAIT_SNAP && !g->m_playCallOpen && GSGameplay::m_pInstance)
        GSGameplay::m_pInstance->m_waitCountdown = 1;
    isOpenIGM = false;
    m_bClose = true;
}

void GSPauseMenu::Replay()
{
    if (!PauseMenu::IsReplayAllowed())
        return;
    GameplayManager* g = gm();
    GSActionReplay::s_bIsInReplay = true;
    if (g->m_pSceneRoot)
        g->m_pSceneRoot->setVisible(true);
    PlayMenuSound(SoundId::MENU_SELECT);
    if (StateMachine* m = Application::GetInstance()->m_stateMachine)
        m->_pushState(gameNew<GSActionReplay>());
}

void GSPauseMenu::Rosters()
{
    GameplayManager* g = gm();
    if (!GSMenuRoster::Open(&Layer(), g->GetTeamID(g->m_userSide)))
        kxswf::log_msg("GSPauseMenu: the roster editor could not be opened\n");
}

void GSPauseMenu::Stats()
{
    if (!IsTeamStatsOnly())
        PlayMenuSound(SoundId::MENU_SELECT);
    Layer().PushMenu("TeamStatsMenu");
}

void GSPauseMenu::Settings()
{
    PlayMenuSound(SoundId::MENU_SELECT);
    Layer().PushMenu("SettingsMenu");
}

void GSPauseMenu::Resume()
{
    isOpenIGM = false;
    m_bClose = true;
}

void GSPauseMenu::ExitMenu()
{
    Resume();
}

void GSPauseMenu::Quit()
{
    m_quitStep = 1;
    SoundManager* sound = SoundManager::GetInstance();
    sound->StopAllSounds();
    PlayMenuSound(SoundId::MENU_SELECT);
}
