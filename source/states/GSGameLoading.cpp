/*
 * Takes the game from the front end into a match in small steps, one per update, so the loading
 * animation can advance between them. The heavy work is left to an installed IMatchLoader, with a
 * built-in one that fails when none is set. The state's ctor wires the match; a failure unwires it
 * and returns to the menu, while success leaves it wired for the gameplay state.
 */
#include "GSGameLoading.h"

#include "app/Application.h"
#include "match/GameplayManager.h"
#include "StateRegistry.h"
#include "presentation/Hud.h"
#include "IVideoDriver.h"
#include "app/Logs.h"
#include "app/StateMachine.h"
#include "VideruroDevice.h"
#include "app/SeamRegistry.h"

IMatchLoader::~IMatchLoader() = default;

namespace
{

// Without the program's loader (tests and tools that wire nothing) a match
// cannot load: the state goes back to the front end and says why.
class NoMatchLoader : public IMatchLoader
{
public:
    LoadResult LoadStage(const FrameTime&) override { return LOAD_FAILED; }
    void SetupNewGame() override {}
    bool PreloadPauseMenu() override { return false; }
    StateBase* NewGameplay() override { return nullptr; }
    const char* FailedName() const override { return "no match loader installed"; }
};

NoMatchLoader g_noLoader;
// Borrowed, not owned: whoever installs a loader keeps it alive while it is set.
IMatchLoader* g_loader = nullptr;

// The application's own machine wins, and the argument serves only when there is none.
StateMachine* machineOf(StateMachine* sm)
{
    StateMachine* machine = Application::GetInstance()->m_stateMachine;
    return machine ? machine : sm;
}

} // namespace

void GSGameLoading::SetMatchLoader(IMatchLoader* loader)
{
    g_loader = loader;
}

// The result is never null, so update can call it without a check.
IMatchLoader* GSGameLoading::GetMatchLoader()
{
    return g_loader ? g_loader : &g_noLoader;
}

// Turns drawing off and leaves it off, even when there is no driver to clear the screen with.
void GSGameLoading::BlackFrame()
{
    Application* app = Application::GetInstance();
    app->m_drawEnabled = false;
    vdr::VideruroDevice* device = app->m_device;
    vdr::video::IVideoDriver* driver = device ? device->getVideoDriver() : nullptr;
    if (!driver)
        return;
    const vdr::video::SColor black(0xFF000000);
    driver->beginScene(true, true, black);
    driver->beginScene2D(true);
    driver->draw2DRectangle(black, vdr::core::rect<vdr::s32>(0, 0, 500, 500));
    driver->endScene2D();
    driver->endScene();
}

void GSGameLoading::ctor(const StateMachine*)
{
    m_step = 0;
    // The program installs its seams here (the composition root); they stay
    // until the match has been left.
    StateRegistry::WireMatch();
}

void GSGameLoading::dtor(const StateMachine*)
{
    BlackFrame();
}

void GSGameLoading::resume(const StateMachine*)
{
    BlackFrame();
}

void GSGameLoading::sleep(const StateMachine*) {}

void GSGameLoading::wakeup(const StateMachine*)
{
    BlackFrame();
}

// The reason is logged first, while the loader that supplied the text is still wired. The caller
// must return straight away, since the state has been switched.
void GSGameLoading::fail(StateMachine* sm, const char* what)
{
    Logs::infof("can't load the match: %s", what && *what ? what : "(unnamed)");
    Hud::GetInstance()->UnloadTips();
    StateRegistry::UnwireMatch();
    machineOf(sm)->_switchState(StateRegistry::Create(StateRegistry::MENU));
}

// LOAD_MORE keeps m_step at 2, so LoadStage is called again on the next update. If it finishes at
// the first call, the switch to gameplay comes on the sixth update.
void GSGameLoading::update(StateMachine* sm, const FrameTime& frame)
{
    IMatchLoader* loader = GetMatchLoader();
    switch (m_step) {
    case 0:
        Hud::GetInstance()->LoadTips();
        Application::GetInstance()->m_drawEnabled = false;
        m_step = 1;
        break;
    case 1:
        GameplayManager::GetInstance()->m_settings.ApplyAllSettings(false);
        m_step = 2;
        break;
    case 2:
        switch (loader->LoadStage(frame)) {
        case IMatchLoader::LOAD_DONE:
            m_step = 3;
            break;
        case IMatchLoader::LOAD_MORE:
            break;
        case IMatchLoader::LOAD_FAILED:
            // A stage that can never load would keep the loading picture up
            // for ever.
            fail(sm, loader->FailedName());
            return;
        }
        break;
    case 3:
        loader->SetupNewGame();
        m_step = 4;
        break;
    case 4:
        if (!loader->PreloadPauseMenu()) {
            fail(sm, loader->FailedName());
            return;
        }
        m_step = 5;
        break;
    // Returns before the animation call below, because the tips have just been unloaded.
    default:
        Hud::GetInstance()->UnloadTips();
        machineOf(sm)->_switchState(loader->NewGameplay());
        return;
    }
    Hud::GetInstance()->UpdateLoadingAnim(true, static_cast<int32_t>(frame.dt));
}

namespace
{
// Registers a check that is true while no loader is installed; it reads g_loader when it is
// called, not at registration.
const SeamRegistration s_seam("IMatchLoader", [] { return g_loader == nullptr; });
} // namespace
