/*
 * Puts recorded frames back onto the live match objects, so the match's own players, ball and
 * camera act the replay. Entering the state readies the models, takes the exit button's sprite and
 * shows the first record; update then calls Replay, which poses the scene and moves m_recordIndex
 * and m_halfStep on. When Replay returns false, update has to set both back to the start. The exit
 * is polled from the touch screen in update, not taken from events.
 */
#include "GSActionReplay.h"

#include "presentation/ActionReplay.h"
#include "presentation/AnimatedModel.h"
#include "app/Application.h"
#include "match/Ball.h"
#include "app/EventManager.h"
#include "GSGameplay.h"
#include "match/GameplayManager.h"
#include "presentation/Hud.h"
#include "presentation/IAnimationChannels.h"
#include "ICameraSceneNode.h"
#include "ISceneManager.h"
#include "ISceneNode.h"
#include "ITimelineController.h"
#include "MatchPresentation.h"
#include "match/Player.h"
#include "presentation/SceneHelper.h"
#include "Audio/SoundIds.h"
#include "Audio/SoundManager.h"
#include "data/SpriteManager.h"
#include "presentation/Stadium.h"
#include "app/StateMachine.h"
#include "match/Team.h"
#include "app/TouchScreenSDL.h"
#include "app/UIOrientationBase.h"
#include "matrix4.h"
#include "vdrTypes.h"
#include "app/QBXConstants.h"

bool GSActionReplay::s_bIsInReplay = false;

namespace
{

constexpr int32_t HUD_SLOT = 0;
// The exit, drawn at its place and touched in its row of the button table.
using MatchControls::REPLAY_EXIT;
static_assert(REPLAY_EXIT.touch == MatchControls::Touch::Row, "the replay's exit takes its touch in a row");
constexpr int32_t KEYBOARD_EVENT = 0;

// Null when the current presentation is not a MatchPresentation; Replay then poses nothing and
// returns false.
ActionReplay* gameRing()
{
    MatchPresentation* p = dynamic_cast<MatchPresentation*>(IMatchPresentation::Get());
    return p ? &p->GetReplay() : nullptr;
}

vdr::scene::ISceneNode* rootOf(IPlayerModel* model)
{
    AnimatedModel* animated = dynamic_cast<AnimatedModel*>(model);
    IAnimationChannels* channels = animated ? animated->GetChannels() : nullptr;
    return channels ? channels->GetRootNode() : nullptr;
}

// Maps a slot of 0 to 21 to a side by the quotient and to a place in that side's play list by the
// remainder, so slot PLAYERS_PER_SIDE is the first place of side 1. An index outside the range
// gives null, which pose takes as no carrier.
Player* slotPlayer(const GameplayManager* g, int32_t index)
{
    if (index < 0 || index >= 22)
        return nullptr;
    const Team* team = g->m_sides[index / QBXConstants::PLAYERS_PER_SIDE].team;
    return team ? team->GetPlayListPlayer(index % QBXConstants::PLAYERS_PER_SIDE) : nullptr;
}

} // namespace

GSActionReplay::GSActionReplay(ActionReplay* ring)
    : m_pMatch(GameplayManager::GetInstance()), m_ring(ring ? ring : gameRing())
{
    m_recordIndex = m_ring ? m_ring->GetStartIndex() : 0;
}

GSActionReplay::~GSActionReplay() = default;

int32_t GSActionReplay::NewestIndex(int32_t writeIndex)
{
    // The write index is the slot to be filled next, so the newest record lies one behind it: 5
    // gives 4, and 0 wraps to SLOTS - 1.
    return writeIndex == 0 ? ActionReplay::SLOTS - 1 : writeIndex - 1;
}

void GSActionReplay::onEvent(IEvent*, const EventManager*) {}

void GSActionReplay::ctor(const StateMachine*)
{
    if (EventManager* events = Application::GetInstance()->m_eventManager)
        events->attach(KEYBOARD_EVENT, this);
    GameplayManager* g = m_pMatch;
    if (g->m_pBall && g->m_pBall->GetHolder())
        Ball::LeaveOnGroundNow(g->m_pBall->GetHolder(), g->m_pBall);
    // The ring reads the teams' own play lists, so they are the recorded ones.
    for (int32_t i = 0; i < 22; ++i) {
        Player* p = slotPlayer(g, i);
        if (!p || !p->m_pModel)
            continue;
        // Current priority and floor both go to 0, below the priority 1 that pose gives its
        // requests.
        p->m_pModel->SetVisible(true);
        p->m_pModel->SetCurrentPriority(0);
        p->m_pModel->SetPriorityFloor(0);
    }
    if (Stadium* stadium = g->m_pStadium) {
        for (int32_t i = 0; i < 4; ++i)
            stadium->ShowSelector(i, false, vdr::core::vector3df(0, 0, 0));
    }
    m_sprite = SpriteManager::GetInstance()->Grab(HUD_SLOT);
    m_exit.reset(new SpriteAnim(m_sprite));
    m_exit->SetAnim(ANIM_EXIT, false);
    m_exit->SetPosition(static_cast<float>(REPLAY_EXIT.x), static_cast<float>(REPLAY_EXIT.y));
    SetupCamera();
    // Counts as the first of the first record's two showings, so the scene is already posed before
    // the first update.
    Replay();
}

void GSActionReplay::dtor(const StateMachine*)
{
    s_bIsInReplay = false;
    if (EventManager* events = Application::GetInstance()->m_eventManager)
        events->detach(KEYBOARD_EVENT, this);
    if (m_sprite)
        SpriteManager::GetInstance()->Drop(HUD_SLOT);
    m_sprite = nullptr;
    m_exit.reset();
    // The last pose may have left a carrier on the ball, so it is taken off on leaving.
    if (m_pMatch->m_pBall)
        m_pMatch->m_pBall->setReplayInHand(nullptr);
}

void GSActionReplay::SetupCamera()
{
    vdr::scene::ISceneManager* smgr = SceneHelper::GetSceneManager();
    vdr::scene::ICameraSceneNode* cam = smgr ? smgr->getActiveCamera() : nullptr;
    if (!cam)
        return;
    cam->setFarValue(GSGameplay::FAR_PLANE);
    cam->setNearValue(GSGameplay::NEAR_PLANE);
    const Application* app = Application::GetInstance();
    SceneHelper::SetCameraOrientationOfDevice(
        cam, app->m_orientation ? static_cast<int>(app->m_orientation->GetUIOrientation()) : 0);
}

// The header only forward-declares ActionReplay and so cannot name its nested record type; data
// must point to a FrameReplayInfo.
void GSActionReplay::pose(const void* data)
{
    const ActionReplay::FrameReplayInfo& r = *static_cast<const ActionReplay::FrameReplayInfo*>(data);
    GameplayManager* g = m_pMatch;
    Ball* ball = g->m_pBall;
    if (ball) {
        ball->SwitchState(Ball::STATE_REPLAY);
        IMatchPresentation::Get()->ResetBallTrail();
    }
    for (int32_t i = 0; i < ActionReplay::PLAYERS; ++i) {
        Player* p = slotPlayer(g, i);
        if (!p || !p->m_pModel)
            continue;
        if (vdr::scene::ISceneNode* node = rootOf(p->m_pModel)) {
            node->setPosition(r.position[i]);
            node->setRotation(r.rotation[i]);
        }
        AnimatedModel* model = dynamic_cast<AnimatedModel*>(p->m_pModel);
        if (!model)
            continue;
        // Below full weight the record holds a mix of two animations: 0.7 passes anim, anim2 and
        // 0.7, while 1.0 plays anim alone.
        if (r.weight[i] < 1.0f)
            model->SetAnim(AnimRequest(r.anim[i]).Priority(1).Loop(true), r.anim2[i], r.weight[i]);
        else
            model->SetAnim(AnimRequest(r.anim[i]).Priority(1).Loop(true));
        // Update gets the live frame's step, so the jump to the recorded time has to follow it;
        // the other way round, the step could move the pose off the record.
        model->Update(g->LastFrame());
        if (vdr::scene::ITimelineController* t = model->GetTimeCtrl())
            t->jumpTo(r.time[i]);
        model->ForceBlending(r.prevAnim[i], r.prevTime[i],
                             static_cast<float>(vdr::core::sat_cast<int32_t>(r.prevWeight[i])), true);
    }
    if (ball) {
        Player* carrier = slotPlayer(g, r.carrier);
        ball->setReplayInHand(carrier);
        // Without a carrier the ball's model takes its recorded place.
        const MatchPresentation* p = dynamic_cast<const MatchPresentation*>(IMatchPresentation::Get());
        vdr::scene::ISceneNode* node = p ? p->GetBallNode() : nullptr;
        if (node && !carrier) {
            node->setPosition(r.ballPosition);
            node->setRotation(r.ballRotation);
        }
        if (node)
            node->setVisible(true);
    }
    if (Stadium* stadium = g->m_pStadium)
        stadium->ShowBallShadow(r.ballShadowVisible, vdr::core::matrix4(), false, r.ballShadowPosition);
    vdr::scene::ISceneManager* smgr = SceneHelper::GetSceneManager();
    if (vdr::scene::ICameraSceneNode* cam = smgr ? smgr->getActiveCamera() : nullptr) {
        cam->setPosition(r.cameraPosition);
        cam->setTarget(r.cameraTarget);
    }
}

bool GSActionReplay::Replay()
{
    if (!m_ring)
        return false;
    if (m_recordIndex < 0 || m_recordIndex >= ActionReplay::SLOTS)
        m_recordIndex = m_ring->GetStartIndex();
    pose(&m_ring->GetFrame(m_recordIndex));
    if (m_halfStep == 0) {
        m_halfStep = 1;
        return true;
    }
    // Tested before the step, since the slot after the newest is the write index, which does not
    // continue the sequence. With a write index of 3, the second showing of record 2 ends here,
    // and m_halfStep stays 1 until update resets it.
    if (m_recordIndex == NewestIndex(m_ring->GetWriteIndex()))
        return false;
    m_recordIndex = m_recordIndex + 1 >= ActionReplay::SLOTS ? 0 : m_recordIndex + 1;
    m_halfStep = 0;
    return true;
}

void GSActionReplay::update(StateMachine* sm, const FrameTime& frame)
{
    Application* app = Application::GetInstance();
    if (m_exit)
        m_exit->Update(static_cast<int32_t>(frame.dt));
    // Only the indices go back here; the newest record stays posed until the next update shows the
    // oldest, so it too gets its two updates.
    if (!Replay()) {
        m_recordIndex = m_ring ? m_ring->GetStartIndex() : 0;
        m_halfStep = 0;
    }
    TouchScreenSDL* touch = app->m_touchScreen;
    SpriteRect row;
    // The touch counts anywhere in the exit's row, not just on the drawn button. While the pressed
    // animation runs no further touch is tested, so one press gives one sound.
    if (touch && m_exit && m_exit->m_anim != ANIM_EXIT_PRESSED && MatchControls::RowRect(REPLAY_EXIT.row, row)) {
        if (touch->isRegionPressed(util::Rectangle<short>(static_cast<short>(row.left), static_cast<short>(row.top),
                                                          static_cast<short>(row.right),
                                                          static_cast<short>(row.bottom)))) {
            m_exit->SetAnim(ANIM_EXIT_PRESSED, false);
            SoundManager::GetInstance()->playEx(SoundId::MENU_BACK, nullptr, false, 1.0f, 0, 1.0f, nullptr);
        }
    }
    if (m_exit && m_exit->m_anim == ANIM_EXIT_PRESSED && m_exit->IsAnimOver()) {
        m_exit->SetAnim(ANIM_EXIT, false);
        // Clears the latched start of the touch, so the state uncovered by the pop does not find
        // it.
        if (touch)
            touch->m_latchedBegan = false;
        GSGameplay::SetSceneVisible(false);
        // The pop comes last: nothing of this state is used after it.
        StateMachine* m = app->m_stateMachine ? app->m_stateMachine : sm;
        m->popState();
    }
}

void GSActionReplay::drawHUD(const StateMachine*)
{
    Hud::GetInstance()->HideAll();
    if (m_exit)
        m_exit->Draw();
}
