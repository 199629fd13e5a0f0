/*
 * Runs the break between periods and the end of a match as a small phase machine. ctor arms the
 * set-up phase, and each update steps the match and then acts on the current phase. Set-up clears
 * the field and picks the branch: the result first when the game is over, otherwise straight to
 * the statistics, a menu pushed on top and watched through a StateRegistry flag. Once that flag is
 * down, leave hands over to the next state and this object is gone. drawHUD only reads the phase,
 * the result animation and the closing-frame count that update keeps.
 */
#include "GSSummary.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/Application.h"
#include "data/DataFiles.h"
#include "GSGameplay.h"
#include "match/GameplayManager.h"
#include "presentation/Hud.h"
#include "ICameraSceneNode.h"
#include "match/IPlayerModel.h"
#include "ISceneManager.h"
#include "ISceneNodeAnimator.h"
#include "IVideoDriver.h"
#include "match/Player.h"
#include "presentation/SceneHelper.h"
#include "Audio/SoundManager.h"
#include "data/SpriteAnim.h"
#include "data/SpriteManager.h"
#include "presentation/Stadium.h"
#include "app/StateMachine.h"
#include "StateRegistry.h"
#include "match/Team.h"
#include "data/TeamStatInfo.h"
#include "app/TouchScreenSDL.h"
#include "app/UIOrientationBase.h"
#include "VideruroDevice.h"
#include "Audio/SoundIds.h"

namespace
{

constexpr int32_t RESULT_SLOT = 1;
constexpr float FLY_OVER_FAR = 25000.0f;

void play(int32_t id)
{
    SoundManager::GetInstance()->playEx(id, nullptr, false, 1.0f, 0, 1.0f, nullptr);
}

void playCheer()
{
    // The remainder gives an index from 0 to 3, so HOME_CHEERS has to hold at least four sounds.
    play(SoundId::HOME_CHEERS[std::rand() % 4]);
}

void playBoo()
{
    play(std::rand() % 2 == 0 ? SoundId::CROWD_BOO_A : SoundId::CROWD_BOO_B);
}

// Gives null while the application has no device, so callers test the result before they load,
// draw or remove a texture.
vdr::video::IVideoDriver* driver()
{
    const Application* app = Application::GetInstance();
    return app->m_device ? app->m_device->getVideoDriver() : nullptr;
}

// Prefers the application's own state machine; the one handed in serves only when the application
// has none.
StateMachine* machine(StateMachine* sm)
{
    StateMachine* m = Application::GetInstance()->m_stateMachine;
    return m ? m : sm;
}

} // namespace

GSSummary::GSSummary() : m_pMatch(GameplayManager::GetInstance()) {}

GSSummary::~GSSummary() = default;

// The tie is tested before the cup flag, so 14 to 14 gives ANIM_TIE in a cup as well, while 21 to
// 14 gives ANIM_CHAMPION in a cup and ANIM_WIN elsewhere.
int32_t GSSummary::ResultAnim(int32_t human, int32_t other, bool crowncup)
{
    if (human < other)
        return ANIM_LOSS;
    if (human == other)
        return ANIM_TIE;
    return crowncup ? ANIM_CHAMPION : ANIM_WIN;
}

int32_t GSSummary::GetResultAnim() const
{
    // Gives -1 until chooseResult has created the animation.
    return m_result ? m_result->m_anim : -1;
}

void GSSummary::ctor(const StateMachine*)
{
    m_timer = 0;
    m_phase = PHASE_SETUP;
    m_closingFrames = 0;
    // A user side other than 0 counts as side 1, which keeps the index within the two sides.
    const int32_t side = m_pMatch->m_userSide == 0 ? 0 : 1;
    const TeamStatInfo* info = TeamStatInfos::Get(m_pMatch->GetTeamID(side));
    vdr::video::IVideoDriver* d = driver();
    // The logo is optional: without team data, a short name or a driver m_logo stays null and
    // drawHUD leaves it out. A short name "abc" asks for "tl_abc.png".
    if (info && info->shortName && d) {
        const std::string name = DataFiles::format("tl_%s.png", info->shortName);
        if (!name.empty())
            m_logo = d->getTexture(name.c_str());
    }
}

void GSSummary::dtor(const StateMachine*)
{
    SoundManager::GetInstance()->StopAllMusic(false);
    if (m_logo) {
        if (vdr::video::IVideoDriver* d = driver())
            d->removeTexture(m_logo);
        // Cleared even when the driver is gone, so a second call can't remove the same texture
        // again.
        m_logo = nullptr;
    }
}

void GSSummary::animate(StateMachine*)
{
    m_pMatch->Animate();
}

void GSSummary::setUpView()
{
    m_timer = 0;
    // Chosen before the early return for a missing camera below, because update copies m_nextPhase
    // into m_phase as soon as this method returns.
    m_nextPhase = m_pMatch->m_playState == GameplayManager::PLAY_GAME_OVER ? PHASE_CHOOSE_RESULT : PHASE_OPEN_STATS;
    Stadium* stadium = m_pMatch->m_pStadium;
    if (stadium) {
        for (int32_t i = 0; i < 4; ++i)
            stadium->ShowSelector(i, false, vdr::core::vector3df(0, 0, 0));
        stadium->ShowOffencePaths(false);
        stadium->ShowDefencePaths(false);
        stadium->ShowScrimmageLine(false, 0);
        stadium->ShowFirstDownLine(false, 0);
        stadium->ShowNorthFieldGoal(true);
        stadium->ShowSouthFieldGoal(true);
    }
    GSGameplay::ClearField();
    if (stadium)
        stadium->SetRoofVisible(true);

    // The fly-over: a missing camera skips this step.
    vdr::scene::ISceneManager* smgr = SceneHelper::GetSceneManager();
    vdr::scene::ICameraSceneNode* cam =
        smgr ? SceneHelper::GetColladaCamera("Cam01_intro", smgr->getRootSceneNode()) : nullptr;
    if (!cam)
        return;
    // The root's first animator carries the fly-over timeline; it is looped and rewound so that
    // the flight starts at its beginning and goes on for as long as the screen stays.
    if (stadium && stadium->m_pRoot && !stadium->m_pRoot->getAnimators().empty()) {
        if (vdr::scene::ITimelineController* t = (*stadium->m_pRoot->getAnimators().begin())->getTimelineCtrl()) {
            t->setLoop(true);
            t->jumpTo(0);
        }
    }
    cam->setNearValue(100.0f);
    cam->setFarValue(FLY_OVER_FAR);
    smgr->setActiveCamera(cam);
    const Application* app = Application::GetInstance();
    SceneHelper::SetCameraOrientationOfDevice(
        cam, app->m_orientation ? static_cast<int>(app->m_orientation->GetUIOrientation()) : 0);
}

// Runs once per result, since its first step moves the phase on to PHASE_RESULT. The sprite slot
// grabbed here is dropped by update when the tap ends that phase.
void GSSummary::chooseResult()
{
    m_phase = PHASE_RESULT;
    ASprite* sprite = SpriteManager::GetInstance()->Grab(RESULT_SLOT);
    m_result.reset(new SpriteAnim(sprite));
    const int32_t human = m_pMatch->m_userSide == 0 ? 0 : 1;
    const int32_t humanScore = m_pMatch->m_sides[human].score;
    const int32_t otherScore = m_pMatch->m_sides[1 - human].score;
    const int32_t anim = ResultAnim(humanScore, otherScore, m_pMatch->IsCrowncup());
    const Team* team = m_pMatch->m_sides[human].team;
    // Without a team object, side 0 is taken as the home side.
    const bool home = team ? team->IsLocalTeam() : human == 0;
    // The crowd sides with the home team: when the user's team loses away, the loss sound is
    // followed by a cheer, and when it wins away, by boos. A tie plays neither.
    if (anim == ANIM_LOSS) {
        play(SoundId::SUMMARY_LOSS);
        home ? playBoo() : playCheer();
    } else if (anim != ANIM_TIE) {
        play(SoundId::SUMMARY_WIN);
        home ? playCheer() : playBoo();
    }
    m_result->SetAnim(anim, true);
}

void GSSummary::update(StateMachine* sm, const FrameTime& frame)
{
    TouchScreenSDL* touch = Application::GetInstance()->m_touchScreen;
    // Read once before the match is stepped and cleared after the switch, so one release acts in
    // one frame only. A release that comes too early is used up as well.
    const bool released = touch && touch->m_latchedEnded;
    GSGameplay::StepMatch(m_pMatch, frame, false);

    bool leaving = false;
    switch (m_phase) {
    case PHASE_SETUP:
        setUpView();
        m_phase = m_nextPhase;
        break;
    case PHASE_CHOOSE_RESULT:
    case PHASE_RESULT:
        // The timer has been running since set-up, so a tap closes the result only after more than
        // TAP_GUARD (500) ms on it; the animation is chosen in one frame and can be dismissed in a
        // later one at the earliest.
        if (m_phase == PHASE_CHOOSE_RESULT)
            chooseResult();
        else if (released && m_timer > TAP_GUARD) {
            SpriteManager::GetInstance()->Drop(RESULT_SLOT);
            m_timer = 0;
            m_phase = PHASE_OPEN_STATS;
        }
        break;
    case PHASE_OPEN_STATS:
    case PHASE_WAIT_STATS:
        if (m_phase == PHASE_OPEN_STATS) {
            // The phase moves on before the menu is pushed, so the menu is opened once and later
            // frames only poll the flag.
            m_phase = PHASE_WAIT_STATS;
            StateRegistry::SetTeamStatsOnly(true);
            machine(sm)->_pushState(StateRegistry::Create(StateRegistry::PAUSE_MENU));
        }
        if (!StateRegistry::IsTeamStatsOnly()) {
            // At game over three updates raise the count to 1, 2 and 3, and the fourth leaves.
            // While the count is above zero drawHUD shows the loading picture instead of the
            // result.
            if (m_pMatch->m_playState == GameplayManager::PLAY_GAME_OVER && m_closingFrames < 3)
                ++m_closingFrames;
            else
                leaving = true;
        }
        break;
    default:
        break;
    }

    m_timer += static_cast<int32_t>(frame.dt);
    if (released && touch)
        touch->m_latchedEnded = false;
    // Comes last because leave may delete this object; no member may be touched after it.
    if (leaving)
        leave(sm, static_cast<int32_t>(frame.dt));
}

void GSSummary::leave(StateMachine* sm, int32_t dt)
{
    m_closingFrames = 0;
    if (m_pMatch->m_pStadium)
        m_pMatch->m_pStadium->SetRoofVisible(false);
    // The machine and the match are copied into locals, since the members go away with this state
    // while both are still needed.
    StateMachine* m = machine(sm);
    GameplayManager* g = m_pMatch;
    if (g->m_playState == GameplayManager::PLAY_GAME_OVER) {
        Hud* hud = Hud::GetInstance();
        hud->LoadSplash();
        hud->SetSplashAnim(1);
        hud->UpdateLoadingAnim(true, dt);
        hud->UnloadSplash();
        // This state is deleted among the others: nothing of it is used below.
        while (m->popState()) {
        }
        // The order matters: the states are popped first, then the menus and the match they may
        // use are torn down, and the front-end menu is pushed on the emptied stack.
        StateRegistry::FinalizeMenus();
        g->Unload();
        StateRegistry::UnwireMatch();
        m->_pushState(StateRegistry::Create(StateRegistry::MENU));
        return;
    }
    // The quarter is tested after this call, so the choice of the next state rests on the value
    // SetupQuarter leaves.
    g->SetupQuarter();
    if (g->m_quarter == 4) {
        m->_switchState(StateRegistry::Create(StateRegistry::PRESENTATION));
    } else {
        GSGameplay::SetSceneVisible(false);
        m->_switchState(StateRegistry::Create(StateRegistry::MENU_PLAYBOOK));
    }
}

void GSSummary::drawHUD(const StateMachine* sm)
{
    Hud* hud = Hud::GetInstance();
    if (m_closingFrames > 0) {
        GSGameplay::SetSceneVisible(false);
        hud->LoadSplash();
        hud->SetSplashAnim(1);
        hud->UpdateLoadingAnim(false, StateMachine::FrameDt(sm));
        return;
    }
    if (m_phase != PHASE_RESULT || !m_result)
        return;
    const int32_t anim = m_result->m_anim;
    // The champion animation is drawn without the logo. The 256 pixel wide logo at x = 112 is
    // centred on x = 240.
    if (anim == ANIM_LOSS || anim == ANIM_TIE || anim == ANIM_WIN) {
        if (m_logo) {
            if (vdr::video::IVideoDriver* d = driver())
                d->draw2DImage(m_logo, vdr::core::position2d<vdr::s32>(112, 0),
                               vdr::core::rect<vdr::s32>(0, 0, 256, 256), nullptr, vdr::video::SColor(0xFFFFFFFF),
                               true);
        }
    }
    // Drawn first and advanced afterwards, so the first frame of the animation is seen. Its time
    // moves here and not in update.
    m_result->Draw();
    m_result->Update(StateMachine::FrameDt(sm));
}
