#include "MatchPresentation.h"

#include "ActionReplay.h"
#include "Application.h"
#include "Camera.h"
#include "GSGameplay.h"
#include "GSMenuPlayBook.h"
#include "GSPauseMenu.h"
#include "GameplayManager.h"
#include "Hud.h"
#include "IController.h"
#include "ISceneManager.h"
#include "ISceneNode.h"
#include "SceneHelper.h"
#include "Stadium.h"
#include "Team.h"
#include "Vibration.h"

namespace
{

constexpr int32_t SELECTORS = 4;

GameplayManager* gm()
{
    return GameplayManager::GetInstance();
}

Camera* camera()
{
    return gm()->m_pCamera;
}

Stadium* stadium()
{
    return gm()->m_pStadium;
}

IController* controller()
{
    return Application::GetInstance()->GetActiveController();
}

} // namespace

MatchPresentation::MatchPresentation() : m_replay(new ActionReplay()) {}

MatchPresentation::~MatchPresentation()
{
    if (IMatchPresentation::Get() == this)
        Uninstall();
}

bool MatchPresentation::IsCoachViewSettled()
{
    const GSGameplay* play = GSGameplay::m_pInstance;
    const Camera* c = camera();
    return play && c && c->m_mode == play->GetCurrentCamCoach() && c->m_state != Camera::STATE_TRANSITION;
}

void MatchPresentation::Install()
{
    IMatchPresentation::Set(this);
    IMatchHost::Set(this);
    IMatchInput::Set(this);
    Hud::s_isCoachViewSettled = IsCoachViewSettled;
}

void MatchPresentation::Uninstall()
{
    IMatchPresentation::Set(nullptr);
    IMatchHost::Set(nullptr);
    IMatchInput::Set(nullptr);
    Hud::s_isCoachViewSettled = nullptr;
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

void MatchPresentation::UpdateCamera()
{
    if (Camera* c = camera())
        c->Update();
}

void MatchPresentation::SaveReplayFrame()
{
    ActionReplay::Sources sources;
    sources.teams[0] = gm()->m_sides[0].team;
    sources.teams[1] = gm()->m_sides[1].team;
    sources.scene = SceneHelper::GetSceneManager();
    m_replay->SetSources(sources);
    m_replay->SaveFrameInfo();
}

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

void MatchPresentation::StartTouchdownPause(int32_t lengthMs, int32_t)
{
    // The last ball holder's after-play emotion holds the next screen back,
    // unless a wait already runs.
    GSGameplay* play = GSGameplay::m_pInstance;
    if (play && play->m_waitCountdown == -1)
        play->StartPlayOverWait(lengthMs);
}

void MatchPresentation::EndQtePopup()
{
    Hud::GetInstance()->m_qteTimeLeft = 0;
}

void MatchPresentation::StartPopupQTE(int32_t anim, int32_t ms, int32_t iconFrame)
{
    Hud::GetInstance()->StartPopupQTE(anim, ms, iconFrame);
}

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

void MatchPresentation::ReleaseScene(vdr::scene::ISceneNode* root)
{
    SceneHelper::ReleaseNode(root);
}

void MatchPresentation::SetPendingRequest(int32_t request)
{
    IMatchHost::SetPendingRequest(request);
    if (GSGameplay::m_pInstance)
        GSGameplay::m_pInstance->m_waitCountdown = request;
}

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
