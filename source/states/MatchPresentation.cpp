/*
 * Turns the match simulation's calls into effects on the live game: the camera, the stadium, the
 * HUD, the in-match state and the active controller. Those objects are looked up afresh at each
 * call, so a missing camera, stadium, controller or in-match state makes the call do nothing or
 * return a neutral value. The presentation itself owns the ball's scene node, the replay ring and
 * the two popups. Install must run before the match's calls arrive here. The ball and popups must
 * be loaded before they show and unloaded when the match ends.
 */
#include "MatchPresentation.h"

#include <cstdio>

#include "presentation/ActionReplay.h"
#include "presentation/AnimatedModel.h"
#include "app/Application.h"
#include "presentation/Camera.h"
#include "GSGameplay.h"
#include "menus/GSMenuPlayBook.h"
#include "menus/GSPauseMenu.h"
#include "match/GameplayManager.h"
#include "presentation/IAnimationChannels.h"
#include "presentation/Hud.h"
#include "presentation/IController.h"
#include "ISceneManager.h"
#include "ISceneNode.h"
#include "presentation/ObjTraceManager.h"
#include "match/Player.h"
#include "match/Scalable.h"
#include "presentation/SceneHelper.h"
#include "presentation/Stadium.h"
#include "match/Team.h"
#include "presentation/Tutorial.h"
#include "app/Vibration.h"

namespace
{

// HideSelectors walks indexes 0 to 3, so a selector with a higher index would stay on the field
// after that call.
constexpr int32_t SELECTORS = 4;
constexpr const char* BALL_SCENE = "ball.bdae";
constexpr float BALL_SCALE = 1.25f;
// Degrees to radians: 90 * DEG is about 1.5708.
constexpr float DEG = 3.14159265f / 180.0f;
// The trail: a point every 150 cm, alpha from 255 down to 64 by 16.
constexpr float TRAIL_SPACING = 150.0f;
constexpr int TRAIL_START_ALPHA = 255;
constexpr int TRAIL_MIN_ALPHA = 64;
constexpr int TRAIL_ALPHA_STEP = 16;

GameplayManager* gm()
{
    return GameplayManager::GetInstance();
}

// The manager is taken as present; only the camera may be null, so callers test the result before
// using it. The same holds for stadium() below.
Camera* camera()
{
    return gm()->m_pCamera;
}

Stadium* stadium()
{
    return gm()->m_pStadium;
}

// Asked for on each call and not kept, so a change of the active controller takes effect with the
// next read.
IController* controller()
{
    return Application::GetInstance()->GetActiveController();
}

} // namespace

// The tutorial takes the address of the manager's settings, so the manager has to be available
// before a presentation is constructed.
MatchPresentation::MatchPresentation()
    : m_replay(new ActionReplay()), m_tutorial(new Tutorial(&gm()->m_settings)), m_touchdown(new TouchdownAnim())
{}

MatchPresentation::~MatchPresentation()
{
    // The ball node is reference counted and not held by a smart pointer, so it has to be let go
    // by hand; the unique_ptr members clean up after themselves.
    UnloadBall();
    // Nothing may reach a presentation that is gone.
    if (IMatchPresentation::Get() == this)
        Install(nullptr);
}

// The three seams and the two HUD hooks are switched together, so the match and the HUD never end
// up on different presentations. Only the raw pointer is handed over here: whoever created the
// presentation still has to delete it, and the destructor uninstalls it if it is the current one.
void MatchPresentation::Install(MatchPresentation* presentation)
{
    IMatchPresentation::Set(presentation);
    IMatchHost::Set(presentation);
    IMatchInput::Set(presentation);
    // Both hooks are static functions, so they carry no object; ShowTouchdownAnim finds the
    // installed presentation again through IMatchPresentation::Get().
    Hud::s_isCoachViewSettled = presentation ? &MatchPresentation::IsCoachViewSettled : nullptr;
    Hud::s_showTouchdownAnim = presentation ? &MatchPresentation::ShowTouchdownAnim : nullptr;
}

// Does nothing while a ball is loaded, even when another root is passed; UnloadBall has to run
// first. If the model can't be built, the node stays null and the ball's other methods turn into
// no-ops, so the match goes on without a visible ball.
void MatchPresentation::LoadBall(vdr::scene::ISceneNode* root)
{
    if (m_pBallNode)
        return;
    vdr::scene::ISceneManager* smgr = SceneHelper::GetSceneManager();
    m_pBallNode = smgr ? smgr->loadColladaScene(BALL_SCENE) : nullptr;
    if (!m_pBallNode) {
        std::printf("Ball: \"%s\" could not be built\n", BALL_SCENE);
        return;
    }
    m_pBallNode->setScale(vdr::core::vector3df(BALL_SCALE, BALL_SCALE, BALL_SCALE));
    SceneHelper::SetLightFlag(m_pBallNode, false);
    // Remembered because PlaceBall moves the node under a player's hand and needs the way back.
    m_pBallRoot = root;
    if (root)
        root->addChild(m_pBallNode);
    // The ball node becomes the trail's only owner: addChild takes a reference and drop gives up
    // the one from new. m_pBallTrail is then a borrowed pointer, valid only as long as the ball
    // node keeps its child.
    m_pBallTrail = new ObjTraceManager(TRAIL_SPACING, TRAIL_START_ALPHA, TRAIL_MIN_ALPHA, TRAIL_ALPHA_STEP);
    m_pBallNode->addChild(m_pBallTrail);
    m_pBallTrail->drop();
}

void MatchPresentation::UnloadBall()
{
    if (!m_pBallNode)
        return;
    // First the children go, the trail among them, then the node leaves its present parent, which
    // may be the root or a hand, and last the presentation's own reference is dropped. The
    // pointers are cleared afterwards because the trail pointer would otherwise outlive its
    // object.
    m_pBallNode->removeAll();
    m_pBallNode->remove();
    m_pBallNode->drop();
    m_pBallNode = nullptr;
    m_pBallRoot = nullptr;
    m_pBallTrail = nullptr;
}

// Hangs the ball under the holder's hand if one can be found, otherwise puts it free on the field
// at the given position and rotation. Both arguments are ignored while it is in a hand, as the
// hand's own movement carries it.
void MatchPresentation::PlaceBall(const vdr::core::vector3df& position, const vdr::core::vector3df& rotation,
                                  const Player* holder)
{
    if (!m_pBallNode)
        return;
    m_pBallNode->setVisible(true);
    // Each step may give null: no holder, a model of another type, no channels or no hand node.
    // All of them end in the free placement below.
    const AnimatedModel* model = holder ? dynamic_cast<const AnimatedModel*>(holder->m_pModel) : nullptr;
    IAnimationChannels* channels = model ? model->GetChannels() : nullptr;
    vdr::scene::ISceneNode* hand = channels ? channels->GetDummy(IAnimationChannels::DUMMY_BALL) : nullptr;
    if (hand) {
        // In the holder's hand: the hand of the level of detail now shown.
        if (m_pBallNode->getParent() != hand) {
            // Runs only when the hand changes, for example on a catch or when another level of
            // detail brings its own hand node. The old offset is cleared, or the ball would float
            // beside the new hand by its last field position.
            hand->addChild(m_pBallNode);
            m_pBallNode->setPosition(vdr::core::vector3df(0, 0, 0));
            m_pBallNode->setRotation(vdr::core::quaternion(0, 0, 0, 1));
        }
        return;
    }
    // Back from a hand to the match's root, so that the position below counts from the root again
    // and not from the hand.
    if (m_pBallRoot && m_pBallNode->getParent() != m_pBallRoot)
        m_pBallRoot->addChild(m_pBallNode);
    m_pBallNode->setPosition(position);
    // The rotation comes in degrees, while the quaternion is built from radians.
    m_pBallNode->setRotation(vdr::core::quaternion(rotation.X * DEG, rotation.Y * DEG, rotation.Z * DEG));
}

// The heading turns the shadow about the vertical axis only. When hiding, heading and position are
// not used: the stadium gets an unturned matrix and a default position.
void MatchPresentation::ShowBallShadow(bool show, float headingDeg, bool circular, const vdr::core::vector3df& position)
{
    Stadium* s = stadium();
    if (!s)
        return;
    vdr::core::matrix4 turn;
    if (show)
        turn.setRotationDegrees(vdr::core::vector3df(0, headingDeg, 0));
    s->ShowBallShadow(show, turn, circular, show ? position : vdr::core::vector3df());
}

void MatchPresentation::PlayBallTrail(const vdr::core::vector3df& position, int32_t step)
{
    if (m_pBallTrail)
        m_pBallTrail->PlayObjTrace(position, step);
}

void MatchPresentation::ResetBallTrail()
{
    if (m_pBallTrail)
        m_pBallTrail->ResetTrail();
}

// The mode alone isn't enough: during a transition the mode may already match while the picture is
// still moving, so the state is tested too. Without a play state or a camera the answer is false.
bool MatchPresentation::IsCoachViewSettled()
{
    const GSGameplay* play = GSGameplay::m_pInstance;
    const Camera* c = camera();
    return play && c && c->m_mode == play->GetCurrentCamCoach() && c->m_state != Camera::STATE_TRANSITION;
}

// The cast gives null when nothing is installed or when the installed presentation is of another
// class, and the call then has no effect.
void MatchPresentation::ShowTouchdownAnim()
{
    if (MatchPresentation* p = dynamic_cast<MatchPresentation*>(IMatchPresentation::Get()))
        p->m_touchdown->Show();
}

// Counterpart of ReleaseScene, which unloads both popups; they need loading again for the next
// match.
void MatchPresentation::LoadPopups()
{
    m_tutorial->Load();
    m_touchdown->Load();
}

void MatchPresentation::UpdatePopups(int32_t dt)
{
    m_tutorial->Update(dt);
    m_touchdown->Update(dt);
}

void MatchPresentation::DrawPopups()
{
    m_tutorial->Draw();
    m_touchdown->Draw();
}

// DrawPopups already includes the tutorial, so calling both in one frame draws it twice.
void MatchPresentation::DrawTutorial()
{
    m_tutorial->Draw();
}

bool MatchPresentation::DrawReceiverIcon(int32_t slot)
{
    return GSGameplay::m_pInstance && GSGameplay::m_pInstance->m_icons.DrawReceiver(slot);
}

void MatchPresentation::ShowTutorial(int32_t step, bool pausing, int32_t rampMs)
{
    m_tutorial->ShowTutorial(step, pausing, rampMs);
}

void MatchPresentation::HideTutorial(bool resume, int32_t rampMs)
{
    m_tutorial->HideTutorial(resume, rampMs);
}

void MatchPresentation::WithdrawTutorial(int32_t step)
{
    m_tutorial->WithdrawTutorial(step);
}

// A negative step stands for no step. This is a separate question from IsTutorialShow, which asks
// the tutorial for its own show flag.
bool MatchPresentation::IsTutorialStepShown() const
{
    return m_tutorial->GetStep() >= 0;
}

bool MatchPresentation::IsTutorialShow() const
{
    return m_tutorial->isShow();
}

void MatchPresentation::SetCameraTarget(const ITargetable* target)
{
    // The camera only reads its target.
    if (Camera* c = camera())
        c->SetTarget(const_cast<ITargetable*>(target));
}

void MatchPresentation::StartCameraFollow(bool reverse)
{
    if (Camera* c = camera())
        c->StartFollow(reverse);
}

void MatchPresentation::HandleCompletePass()
{
    if (GSGameplay::m_pInstance)
        GSGameplay::m_pInstance->HandleCompletePass();
}

void MatchPresentation::SetupSnapedCamera()
{
    if (GSGameplay::m_pInstance)
        GSGameplay::m_pInstance->SetupSnapedCamera();
}

// Without a camera the direction reads 1.0 and not 0, so a caller that multiplies by it keeps its
// value.
float MatchPresentation::GetCameraDirection()
{
    Camera* c = camera();
    return c ? c->GetDirection() : 1.0f;
}

bool MatchPresentation::IsTVPresentationShown() const
{
    return Hud::GetInstance()->IsTVPresVisible();
}

int32_t MatchPresentation::GetCameraState() const
{
    const Camera* c = camera();
    return c ? static_cast<int32_t>(c->m_state) : 0;
}

// The -1 for a missing camera fits SetCameraMode, which ignores negative modes: a mode saved
// without a camera and restored later changes nothing.
int32_t MatchPresentation::GetCameraMode() const
{
    const Camera* c = camera();
    return c ? c->m_mode : -1;
}

void MatchPresentation::SetCameraMode(int32_t mode, bool eased, bool startAtTarget)
{
    // A mode the camera never had (none was saved) leaves it as it is.
    if (mode < 0)
        return;
    if (Camera* c = camera())
        c->SetMode(mode, eased, startAtTarget);
}

void MatchPresentation::UpdateLoadingAnim(const MatchClock& frame)
{
    // The match loads inside the loading state's frame, which draws the
    // picture once its load step is done: drawing it here as well would only
    // be covered by that draw before the frame is shown.
    Hud::GetInstance()->AdvanceLoadingAnim(static_cast<int32_t>(frame.dt));
}

// Acts on the scale object of the receiver icons and not on the HUD's text popup.
void MatchPresentation::ResultPopupDisappear(int32_t ms)
{
    if (GSGameplay* g = GSGameplay::m_pInstance) {
        if (g->m_icons.scale)
            g->m_icons.scale->ForceDesappear(ms);
    }
}

// Only hiding has an effect; a call with true leaves the icons as they are.
void MatchPresentation::SetIconsVisible(bool visible)
{
    if (!visible && GSGameplay::m_pInstance)
        GSGameplay::m_pInstance->m_icons.Hide();
}

void MatchPresentation::UpdateStadium()
{
    if (Stadium* s = stadium())
        s->Update();
}

void MatchPresentation::UpdateCamera(const MatchClock& clock)
{
    if (Camera* c = camera())
        c->Update(clock);
}

// The sources are handed over anew before each record, since teams, ball node and stadium can be
// replaced or gone between frames. SetSources has to come before SaveFrameInfo, which would
// otherwise record from the previous pointers.
void MatchPresentation::SaveReplayFrame()
{
    ActionReplay::Sources sources;
    sources.teams[0] = gm()->m_sides[0].team;
    sources.teams[1] = gm()->m_sides[1].team;
    sources.scene = SceneHelper::GetSceneManager();
    sources.ballNode = m_pBallNode;
    sources.ballShadow = stadium() ? stadium()->m_pBallShadow : nullptr;
    m_replay->SetSources(sources);
    m_replay->SaveFrameInfo();
}

// Empties the ring first, then stores the play lists of the two teams for the frames to come. A
// side without a team is passed as null.
void MatchPresentation::ClearReplay()
{
    m_replay->ClearFrameArray();
    const Team* home = gm()->m_sides[0].team;
    const Team* away = gm()->m_sides[1].team;
    m_replay->SaveGeneralInfo(home ? home->GetPlayList() : nullptr, away ? away->GetPlayList() : nullptr);
}

void MatchPresentation::ShowScrimmageLine(bool visible, float z)
{
    if (Stadium* s = stadium())
        s->ShowScrimmageLine(visible, z);
}

void MatchPresentation::ShowFirstDownLine(bool visible, float z)
{
    if (Stadium* s = stadium())
        s->ShowFirstDownLine(visible, z);
}

void MatchPresentation::ShowSelector(int32_t index, bool visible, const vdr::core::vector3df& position)
{
    if (Stadium* s = stadium())
        s->ShowSelector(index, visible, position);
}

// The stadium takes a yes or no here: 0 gives true, and any other value, 1 as well as 2, gives
// false.
void MatchPresentation::ShowPlayerArrow(bool visible, int32_t which, const vdr::core::vector3df& direction)
{
    if (Stadium* s = stadium())
        s->ShowPlayerArrow(visible, which == 0, direction);
}

void MatchPresentation::ShowDefaultFieldGoal()
{
    if (Stadium* s = stadium())
        s->ShowDefaultFieldGoal();
}

void MatchPresentation::SetPlayerShowNameFlag(int32_t slot, bool show, bool home)
{
    Hud::GetInstance()->SetPlayerShowNameFlag(slot, show, home);
}

void MatchPresentation::SetTextPopupVisible(bool visible, bool blink, bool timed)
{
    Hud::GetInstance()->SetTextPopupVisible(visible, blink, timed);
}

void MatchPresentation::HideSelectors()
{
    if (Stadium* s = stadium()) {
        for (int32_t i = 0; i < SELECTORS; ++i)
            s->ShowSelector(i, false, vdr::core::vector3df(0, 0, 0));
    }
}

// The wait tested is the same field SetPendingRequest writes, so a pending request also keeps the
// pause from starting: after a request of 500 nothing happens here, after one of -1 the wait
// begins. The second delay is not used.
void MatchPresentation::StartTouchdownPause(int32_t lengthMs, int32_t)
{
    // The last ball holder's after-play emotion holds the next screen back,
    // unless a wait already runs.
    GSGameplay* play = GSGameplay::m_pInstance;
    if (play && play->m_waitCountdown == -1)
        play->StartPlayOverWait(lengthMs);
}

// Only runs the popup's time out; its state field is not touched here.
void MatchPresentation::EndQtePopup()
{
    Hud::GetInstance()->m_qteTimeLeft = 0;
}

void MatchPresentation::StartPopupQTE(int32_t anim, int32_t ms, int32_t iconFrame)
{
    Hud::GetInstance()->StartPopupQTE(anim, ms, iconFrame);
}

// The extra reference belongs to the caller, so the root survives being detached from the scene.
// ReleaseScene is the call that ends its use.
vdr::scene::ISceneNode* MatchPresentation::CreateSceneRoot()
{
    vdr::scene::ISceneManager* smgr = SceneHelper::GetSceneManager();
    if (!smgr)
        return nullptr;
    vdr::scene::ISceneNode* root = smgr->addEmptySceneNode();
    if (root)
        root->grab();
    return root;
}

// The caller gets ownership and hands the camera back through DeleteCamera; CreateStadium and
// DeleteStadium pair up in the same way.
Camera* MatchPresentation::CreateCamera()
{
    return new Camera();
}

Stadium* MatchPresentation::CreateStadium()
{
    return new Stadium();
}

bool MatchPresentation::LoadStadium(Stadium* s, const char* file, vdr::scene::ISceneNode* root)
{
    return s && s->Load(file, root);
}

void MatchPresentation::ResetCamera(Camera* c)
{
    if (c)
        c->ResetAll();
}

// Belongs before DeleteCamera and ReleaseScene: with the active camera cleared, the scene manager
// no longer points at a node that is about to go.
void MatchPresentation::BeginUnload()
{
    if (vdr::scene::ISceneManager* smgr = SceneHelper::GetSceneManager())
        smgr->setActiveCamera(nullptr);
    Hud::GetInstance()->Unload();
}

void MatchPresentation::DeleteStadium(Stadium* s)
{
    delete s;
}

void MatchPresentation::DeleteCamera(Camera* c)
{
    delete c;
}

// Takes the popups down along with the root. The ball isn't part of this and needs its own
// UnloadBall.
void MatchPresentation::ReleaseScene(vdr::scene::ISceneNode* root)
{
    SceneHelper::ReleaseNode(root);
    m_tutorial->Unload();
    m_touchdown->Unload();
}

// Stored twice: in the live state, where the wait runs, and here as the fallback for when there is
// no live state.
void MatchPresentation::SetPendingRequest(int32_t request)
{
    m_pendingRequest = request;
    if (GSGameplay::m_pInstance)
        GSGameplay::m_pInstance->m_waitCountdown = request;
}

// The live value wins. If 3000 was set and the state's countdown has since reached 1200, this
// returns 1200; with no state live it returns the stored 3000.
int32_t MatchPresentation::GetPendingRequest() const
{
    return GSGameplay::m_pInstance ? GSGameplay::m_pInstance->m_waitCountdown : m_pendingRequest;
}

void MatchPresentation::UnloadPlayBook()
{
    GSMenuPlayBook::UnInit();
}

void MatchPresentation::UnloadPauseMenu()
{
    GSPauseMenu::Unload();
}

// This and the other input reads treat a missing controller as an idle one: state 0, nothing
// pressed, no direction.
int32_t MatchPresentation::GetStateButtonA() const
{
    IController* c = controller();
    return c ? c->GetStateButtonA() : 0;
}

bool MatchPresentation::IsControllerActive() const
{
    const IController* c = controller();
    return c && c->IsControllerActive();
}

bool MatchPresentation::IsAPress() const
{
    const IController* c = controller();
    return c && c->IsAPress();
}

bool MatchPresentation::IsBPress() const
{
    const IController* c = controller();
    return c && c->IsBPress();
}

// Goes through the application's vibration object, so it doesn't depend on a controller being
// active.
void MatchPresentation::Vibrate()
{
    if (VibrationBase* v = Application::GetInstance()->m_vibration)
        v->Vibrate();
}

void MatchPresentation::SetStateButtonA(int32_t state)
{
    if (IController* c = controller())
        c->SetStateButtonA(state);
}

void MatchPresentation::SetStateButtonB(int32_t state)
{
    if (IController* c = controller())
        c->SetStateButtonB(state);
}

void MatchPresentation::SetDefaultStateButtons()
{
    if (IController* c = controller())
        c->SetDefaultStateButtons();
}

// Without a controller this is false, which leaves the AI running.
bool MatchPresentation::IsAIDisabled() const
{
    const IController* c = controller();
    return c && c->IsAIDisabled();
}

bool MatchPresentation::IsDPadPress() const
{
    const IController* c = controller();
    return c && c->IsDPadPress();
}

void MatchPresentation::ResetPosition()
{
    if (IController* c = controller())
        c->ResetPosition();
}

void MatchPresentation::InitController()
{
    if (IController* c = controller())
        c->Init();
}

void MatchPresentation::SetButtonVisibility(bool visible)
{
    if (IController* c = controller())
        c->SetButtonVisibility(visible);
}

void MatchPresentation::SetInternDPadVisibility(bool visible)
{
    if (IController* c = controller())
        c->SetInternDPadVisibility(visible);
}

vdr::core::vector3df MatchPresentation::GetDirection() const
{
    const IController* c = controller();
    return c ? c->m_direction : vdr::core::vector3df(0, 0, 0);
}

// A factor, so the neutral value is 1.0 and not 0.
float MatchPresentation::GetCamModifier() const
{
    const IController* c = controller();
    return c ? c->GetCamModifier() : 1.0f;
}

void MatchPresentation::FreezeReference()
{
    if (IController* c = controller())
        c->FreezeReference();
}

// The ring belongs to the installed presentation, so the pointer must not be kept beyond that
// presentation's life.
ActionReplay* MatchReplayRing()
{
    MatchPresentation* p = dynamic_cast<MatchPresentation*>(IMatchPresentation::Get());
    return p ? &p->GetReplay() : nullptr;
}
