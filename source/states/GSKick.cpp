#include "GSKick.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "AIBaseState.h"
#include "AIDKickStates.h"
#include "AIStateSkeletons.h"
#include "AnimatedModel.h"
#include "Application.h"
#include "Arrays.h"
#include "Ball.h"
#include "Camera.h"
#include "GameplayManager.h"
#include "Hud.h"
#include "ICameraSceneNode.h"
#include "IController.h"
#include "IMatchPresentation.h"
#include "IPlayerModel.h"
#include "ISceneManager.h"
#include "ISceneNode.h"
#include "Player.h"
#include "QBXConstants.h"
#include "SceneHelper.h"
#include "SoundManager.h"
#include "SpriteManager.h"
#include "Stadium.h"
#include "StateMachine.h"
#include "StateRegistry.h"
#include "StringManager.h"
#include "Structs.h"
#include "Team.h"
#include "TouchScreenSDL.h"
#include "vdrDevice.h"
#include "vdrTypes.h"

using vdr::core::sat_cast;
using vdr::core::vector3df;

const GSKick::KickInfo GSKick::s_KickInfo[4] = {
    {1.7f, 2.75f, {16, 20, 23}},
    {1.35f, 1.8f, {10, 13, 15}},
    {1.6f, 2.4f, {9, 11, 13}},
    {1.5f, 2.4f, {25, 25, 25}},
};

Target GSKick::m_dummyTarget;

namespace
{

enum Gauge
{
    GAUGE_A = 0,
    GAUGE_B,
    GAUGE_C,
    GAUGE_D,
    GAUGE_E,
    GAUGE_F
};

constexpr int32_t HUD_SLOT = 0;
constexpr int32_t CAM_KICK = 10;
constexpr int32_t STANCE_ANIM[4] = {2314, 2314, 2314, 2317};
constexpr int32_t KICK_ANIM[4] = {2609, 2611, 2611, 2610};
constexpr int32_t CONTACT_TIME[4] = {1733, 924, 924, 733};
constexpr float AIM_SPEED[3] = {0.6f, 0.75f, 0.9f};
constexpr float POWER_SPEED[3] = {0.7f, 0.85f, 1.0f};
constexpr int32_t WARNING_KICK_STARTED = 7;
constexpr int32_t WARNING_PUNT = 8;
constexpr int32_t SOUND_KICK = 32;
constexpr int32_t SOUND_PUNT_A = 35;
constexpr int32_t SOUND_PUNT_B = 30;
constexpr int32_t SOUND_TRY_A = 401;
constexpr int32_t SOUND_TRY_B = 358;
constexpr int32_t STRING_GRADE = 8222;
constexpr float ELEVATION_DEG = 56.0f;
constexpr float DEG = 3.14159265f / 180.0f;
constexpr int32_t MOVE_MODE_RETURN = 5;
constexpr int32_t RETURN_MARGIN = 300;
constexpr int32_t SELECTOR_LANDING = 3;

GSKick::ComputerChoice g_choice = nullptr;

IController* controller()
{
    return Application::GetInstance()->GetActiveController();
}

StateMachine* machine(StateMachine* sm)
{
    StateMachine* m = Application::GetInstance()->m_stateMachine;
    return m ? m : sm;
}

int32_t clampDifficulty(int32_t d)
{
    return d < 0 ? 0 : d > 2 ? 2 : d;
}

bool soundPlaying(int32_t id)
{
    return !SoundManager::GetInstance()->GetInstances(id).empty();
}

void playSound(int32_t id)
{
    SoundManager::GetInstance()->playEx(id, nullptr, false, 1.0f, 0, 1.0f, nullptr);
}

} // namespace

void GSKick::SetComputerChoice(ComputerChoice choice)
{
    g_choice = choice;
}

void GSKick::RandomComputerChoice(float& power, float& direction)
{
    const int32_t r = std::rand() % 100;
    if (r < 5) {
        power = static_cast<float>(60 + std::rand() % 30) / 100.0f;
        direction = static_cast<float>(60 + std::rand() % 30) / 100.0f;
    } else {
        power = static_cast<float>(75 + std::rand() % 25) / 100.0f;
        direction = static_cast<float>(std::rand() % 25) / 100.0f;
    }
    if (std::rand() % 2 == 0)
        direction = -direction;
}

GSKick::GSKick() : m_pMatch(GameplayManager::GetInstance()) {}

GSKick::~GSKick() = default;

float GSKick::PowerOfFrame(int32_t p)
{
    if (p < 0 || p > 19)
        return 0.0f;
    return p < 10 ? static_cast<float>(p) / 10.0f : 1.0f - static_cast<float>(p - 10) / 10.0f;
}

int32_t GSKick::GradeOf(float power)
{
    if (power >= 0.98f)
        return 0;
    if (power >= 0.8f)
        return 1;
    if (power >= 0.5f)
        return 2;
    return 3;
}

float GSKick::DirectionOfFrame(int32_t f)
{
    const float d = static_cast<float>((f % 16) - 8) * 0.125f;
    return f > 15 ? -d : d;
}

float GSKick::AccuracyError(int32_t accuracy, int32_t draw)
{
    // A rating of 100 or more leaves no room for error (and no modulus of 0).
    const int32_t range = 1000 - 10 * accuracy;
    if (range <= 0)
        return 0.0f;
    const int32_t r = draw < 0 ? -(draw % range) : draw % range;
    return static_cast<float>(r) / 100.0f;
}

vector3df GSKick::LaunchVelocity(int32_t kind, int32_t aimRow, float direction, float power, float d, float signedError,
                                 int32_t kickPower)
{
    const KickInfo& info = s_KickInfo[kind];
    const float yaw = direction * (info.maxAngle[aimRow] + signedError) * DEG;
    vector3df dir(-d * std::sin(yaw), std::cos(yaw) * std::sin(ELEVATION_DEG * DEG),
                  d * std::cos(yaw) * std::cos(ELEVATION_DEG * DEG));
    dir.normalize();
    const float speed =
        (info.minSpeed + (info.maxSpeed - info.minSpeed) * power * static_cast<float>(kickPower) / 100.0f) *
        QBXConstants::KICK_MODIFIER;
    return dir * speed;
}

Player* GSKick::ChooseReturner(Team* receiving, int32_t role, const vector3df& landing, int32_t flightTime)
{
    if (!receiving)
        return nullptr;
    for (int32_t rank = 0; rank < 2; ++rank) {
        Player* p = receiving->GetPlayerOfRoleAndRank(role, rank);
        if (p && p->IsPointReachableIn(landing, flightTime - RETURN_MARGIN, MOVE_MODE_RETURN))
            return p;
    }
    Player* best = nullptr;
    float bestD = 0;
    for (int32_t i = 0; i < 11; ++i) {
        Player* p = receiving->GetPlayListPlayer(i);
        if (!p)
            continue;
        const float d = p->GetPosition()->getDistanceFromSQ(landing);
        if (!best || d < bestD) {
            best = p;
            bestD = d;
        }
    }
    return best;
}

void GSKick::ctor(const StateMachine*)
{
    GameplayManager* g = m_pMatch;
    m_pBall = g->m_pBall;
    m_pStadium = g->m_pStadium;
    const bool userIsOffence = g->m_userSide == g->m_offence;
    if (g->m_playKind == GameplayManager::KIND_TRY)
        m_kind = KIND_TRY;
    else if (g->m_kickingKind == GameplayManager::KICKING_FIELD_GOAL)
        m_kind = KIND_FIELD_GOAL;
    else if (g->m_kickingKind == GameplayManager::KICKING_PUNT)
        m_kind = KIND_PUNT;
    else
        m_kind = KIND_KICKOFF;
    m_computer = m_kind == KIND_KICKOFF ? userIsOffence : !userIsOffence;
    m_elapsed = 0;
    const int32_t difficulty = clampDifficulty(g->m_difficulty);
    m_aimRow = m_computer ? 2 - difficulty : difficulty;

    Camera* cam = g->m_pCamera;
    if (m_kind != KIND_PUNT && cam) {
        if (cam->m_pCameraNode) {
            if (vdr::scene::ISceneManager* smgr = SceneHelper::GetSceneManager())
                smgr->setActiveCamera(cam->m_pCameraNode);
        }
        cam->SetTarget(m_pBall);
        cam->SetMode(CAM_KICK, false, false);
        if (cam->m_pCameraNode) {
            cam->m_pCameraNode->setNearValue(GSGameplay::NEAR_PLANE);
            cam->m_pCameraNode->setFarValue(GSGameplay::FAR_PLANE);
        }
        if (CAM_KICK < static_cast<int32_t>(Arrays::CameraModes::COUNT))
            cam->SetFOV(Arrays::CameraModes::members[CAM_KICK].fov);
        cam->SetupOrientation();
    }

    // The gauges hold the sheet for as long as they live: dropped at once it
    // would be freed under them whenever the HUD does not hold it too.
    ASprite* sprite = SpriteManager::GetInstance()->Grab(HUD_SLOT);
    m_holdsSprite = sprite != nullptr;
    for (SpriteAnim& a : m_gauge)
        a.m_sprite = sprite;
    m_gauge[GAUGE_E].m_speed = AIM_SPEED[difficulty];
    m_gauge[GAUGE_B].m_speed = POWER_SPEED[difficulty];
    const int32_t firstAnims[4][2] = {{GAUGE_A, 193}, {GAUGE_C, 195}, {GAUGE_D, 197}, {GAUGE_F, 199}};
    for (const auto& fa : firstAnims)
        m_gauge[fa[0]].SetAnim(m_computer ? -1 : fa[1], false);

    Team* offence = g->m_sides[g->m_offence == 1 ? 1 : 0].team;
    Team* kicking = m_kind == KIND_KICKOFF ? g->m_sides[g->m_defence == 1 ? 1 : 0].team : offence;
    const float d = kicking ? kicking->GetDirection() : 1.0f;
    placeKicker(d);

    if (m_pKicker) {
        const vector3df here = *m_pKicker->GetPosition();
        m_pKicker->SetRunToSQ(0, 4, &here, 2500.0f);
        if (AnimatedModel* model = dynamic_cast<AnimatedModel*>(m_pKicker->m_pModel)) {
            model->m_rootMotionScaleX = d;
            model->m_rootMotionScaleZ = d;
        }
    }
    AIBaseState::s_kickStep = 0;
    Hud::GetInstance()->SetFirstDownPopupVisible(m_kind == KIND_TRY);

    if (m_pStadium && m_pStadium->m_pRoot) {
        m_pArrow = Stadium::CreateSelector(m_pStadium->m_pRoot, "arrow2.tga", 228, 928, 12, 247,
                                           vdr::video::SColor(0xFFFFFFFF));
        if (m_pArrow)
            m_pArrow->setVisible(false);
    }
    Application::GetInstance()->m_drawEnabled = false;
    if (IController* c = controller()) {
        c->SetStateButtonA(0);
        c->SetStateButtonB(0);
        c->SetInternDPadVisibility(false);
    }
    g->m_matchInProgress = true;
}

void GSKick::placeKicker(float d)
{
    GameplayManager* g = m_pMatch;
    Team* offence = g->m_sides[g->m_offence == 1 ? 1 : 0].team;
    m_pKicker = nullptr;
    if (m_kind == KIND_TRY || m_kind == KIND_FIELD_GOAL) {
        if (offence) {
            m_pKicker = offence->GetPlayerOfRole(GameplayManager::ROLE_KICKER, 0);
            Player* holder = offence->GetPlayerOfRole(GameplayManager::ROLE_HOLDER, 0);
            if (holder) {
                holder->m_vPosition.X = -70.0f * d;
                if (m_pKicker)
                    m_pKicker->m_vPosition = vector3df(239.0f * d, 0, holder->m_vPosition.Z - 471.0f * d);
            }
        }
    } else if (m_kind == KIND_PUNT) {
        if (offence)
            m_pKicker = offence->GetPlayerOfRole(GameplayManager::ROLE_PUNTER, 0);
    } else if (m_pBall) {
        m_pKicker = m_pBall->GetHolder();
        if (m_pKicker) {
            const vector3df& b = m_pBall->m_vPosition;
            m_pKicker->m_vPosition = vector3df(b.X + 239.0f * d, b.Y, b.Z - 471.0f * d);
        }
    }
    m_computerDelay =
        (m_kind == KIND_TRY || m_kind == KIND_FIELD_GOAL) ? 2000 + std::rand() % 2000 : 400 + std::rand() % 600;
    m_kickAnim = STANCE_ANIM[m_kind];
    if (!m_pKicker || !m_pKicker->m_pModel)
        return;
    IPlayerModel* model = m_pKicker->m_pModel;
    model->SetCurrentPriority(0);
    model->SetPriorityFloor(0);
    model->SetNoBlend(true);
    model->SetAnim(STANCE_ANIM[m_kind], 10, true, false, 0, false);
}

void GSKick::dtor(const StateMachine*)
{
    if (m_holdsSprite) {
        SpriteManager::GetInstance()->Drop(HUD_SLOT);
        m_holdsSprite = false;
        for (SpriteAnim& a : m_gauge)
            a.m_sprite = nullptr;
    }
    if (!m_pMatch->m_pBall)
        return;
    if (m_pKicker) {
        if (AnimatedModel* model = dynamic_cast<AnimatedModel*>(m_pKicker->m_pModel)) {
            model->m_rootMotionScaleX = 1.0f;
            model->m_rootMotionScaleZ = 1.0f;
        }
    }
    if (m_pArrow) {
        m_pArrow->remove();
        m_pArrow = nullptr;
    }
}

void GSKick::pause(const StateMachine*)
{
    GSGameplay::SetSceneVisible(false);
}

void GSKick::resume(const StateMachine*)
{
    GSGameplay::SetSceneVisible(true);
    m_pMatch->m_matchInProgress = true;
}

void GSKick::animate(StateMachine*)
{
    m_pMatch->Animate();
}

void GSKick::draw3D(const StateMachine*)
{
    IMatchPresentation::Get()->DrawPopups();
}

bool GSKick::tapped(const SpriteAnim& anim) const
{
    const TouchScreenSDL* touch = Application::GetInstance()->m_touchScreen;
    return touch && touch->m_latchedBegan &&
           anim.IsPointInside(static_cast<float>(touch->m_latchedBeganX), static_cast<float>(touch->m_latchedBeganY));
}

void GSKick::update(StateMachine* sm)
{
    Application* app = Application::GetInstance();
    GameplayManager* g = m_pMatch;
    app->m_drawEnabled = true;
    GSGameplay::FeedMatchClock();
    g->Update(false);
    GSGameplay::ApplyMatchTimeScale();
    IController* c = controller();
    if (c)
        c->update(0.0);

    TouchScreenSDL* touch = app->m_touchScreen;
    Hud* hud = Hud::GetInstance();
    const bool pressed = touch && touch->m_latchedBegan;
    if ((pressed || isOpenIGM) && hud->m_pauseState != 0) {
        const vdr::core::position2d<int32_t> at(touch ? touch->m_latchedBeganX : 0, touch ? touch->m_latchedBeganY : 0);
        if (isOpenIGM || hud->IsPointInsidePauseMenu(at)) {
            isOpenIGM = false;
            if (touch)
                touch->m_latchedBegan = false;
            machine(sm)->_pushState(StateRegistry::Create(StateRegistry::PAUSE_MENU));
            return;
        }
    }

    const bool tutorial = IMatchPresentation::Get()->IsTutorialStepShown();
    switch (m_step) {
    case STEP_TUTORIAL:
        if (!m_computer)
            IMatchPresentation::Get()->ShowTutorial(3, true, 0);
        if (!IMatchPresentation::Get()->IsTutorialStepShown())
            m_step = STEP_READY;
        break;
    case STEP_READY:
        if (m_computer) {
            if (m_elapsed >= m_computerDelay) {
                (g_choice ? g_choice : RandomComputerChoice)(m_power, m_direction);
                m_step = STEP_START;
            }
        } else {
            if (m_kind == KIND_TRY)
                playSound(std::rand() % 2 == 0 ? SOUND_TRY_A : SOUND_TRY_B);
            if (m_pStadium)
                m_pStadium->RandomizeWindSpeed(0.1f);
            m_step = STEP_AIM;
            m_gauge[GAUGE_E].SetAnim(198, true);
            m_gauge[GAUGE_F].SetAnim(200, false);
            if (c)
                c->FreezeReference();
        }
        break;
    case STEP_AIM: {
        m_direction = DirectionOfFrame(std::max(0, m_gauge[GAUGE_E].GetCurrentAFrame()));
        m_aimAngle = m_direction * s_KickInfo[m_kind].maxAngle[m_aimRow];
        Team* kicking = m_pKicker ? m_pKicker->GetMyTeam() : nullptr;
        const float d = kicking ? kicking->GetDirection() : 1.0f;
        if (m_pArrow && m_pBall) {
            m_pArrow->setRotation(vdr::core::quaternion(0, (d > 0 ? -m_aimAngle : 180.0f - m_aimAngle) * DEG, 0));
            m_pArrow->setPosition(m_pBall->m_vPosition);
            m_pArrow->setVisible(true);
        }
        if (!tutorial && tapped(m_gauge[GAUGE_F])) {
            m_step = STEP_POWER;
            m_gauge[GAUGE_B].SetAnim(194, true);
            m_gauge[GAUGE_F].SetAnim(200, false);
        }
        break;
    }
    case STEP_POWER:
        if (tapped(m_gauge[GAUGE_C])) {
            m_step = STEP_START;
            m_gauge[GAUGE_C].SetAnim(196, false);
            m_power = PowerOfFrame(m_gauge[GAUGE_B].GetCurrentAFrame());
            float graded = m_power;
            // A try or field goal aimed to a gauge end grades as no power at all.
            if (m_kind == KIND_TRY || m_kind == KIND_FIELD_GOAL)
                graded *= 1.0f - static_cast<float>(std::abs(sat_cast<int32_t>(m_direction)));
            m_grade = GradeOf(graded);
        }
        break;
    case STEP_START:
        if (m_pKicker && m_kind != KIND_PUNT) {
            m_kickAnim = KICK_ANIM[m_kind];
            m_pKicker->StartBasicAction(m_kickAnim, true, 10, 0, true);
        }
        if (m_kind != KIND_KICKOFF)
            AIBaseState::s_bAction = true;
        m_step = STEP_CONTACT;
        Team::s_warningList.push_back(WARNING_KICK_STARTED);
        AIBaseState::s_kickStep = 0;
        if (c)
            c->FreezeReference();
        if ((m_kind == KIND_KICKOFF || m_kind == KIND_PUNT) && g->m_pCamera)
            g->m_pCamera->StartRotate();
        break;
    case STEP_CONTACT:
        if (m_kind == KIND_PUNT && m_pKicker && m_pKicker->m_action.kind == -1 && m_kickAnim != KICK_ANIM[KIND_PUNT]) {
            if (m_pBall && m_pBall->GetHolder()) {
                if (g->m_pCamera) {
                    g->m_pCamera->SetTarget(m_pBall);
                    g->m_pCamera->StartFollow(true);
                }
                m_kickAnim = KICK_ANIM[KIND_PUNT];
                m_pKicker->StartBasicAction(m_kickAnim, true, 10, 0, true);
                return;
            }
            break;
        }
        if (m_pKicker && m_pKicker->m_pModel) {
            const IPlayerModel* model = m_pKicker->m_pModel;
            if (model->GetClipTime() >= CONTACT_TIME[m_kind] || model->GetCurrentAnim() != m_kickAnim) {
                if (m_kind == KIND_PUNT) {
                    if (!soundPlaying(SOUND_PUNT_A) && !soundPlaying(SOUND_PUNT_B))
                        playSound(std::rand() % 2 == 0 ? SOUND_PUNT_A : SOUND_PUNT_B);
                } else if (!soundPlaying(SOUND_KICK)) {
                    playSound(SOUND_KICK);
                }
                launch();
                m_step = STEP_DONE;
            }
        } else {
            // A kicker without a model kicks at once.
            launch();
            m_step = STEP_DONE;
        }
        break;
    case STEP_DONE:
        machine(sm)->popState();
        return;
    default:
        break;
    }

    const int32_t dt = app->GetDtScaled();
    if (GSGameplay* play = GSGameplay::m_pInstance)
        play->SetDefaultDPadVisibility(m_step > STEP_CONTACT);
    for (int32_t gauge : {GAUGE_A, GAUGE_C, GAUGE_D, GAUGE_F})
        m_gauge[gauge].Update(dt);
    if (m_step <= STEP_POWER)
        m_gauge[GAUGE_B].Update(dt);
    if (m_step <= STEP_AIM)
        m_gauge[GAUGE_E].Update(dt);
    m_elapsed += dt;

    const int32_t state = g->m_playState;
    const bool waiting = GSGameplay::m_pInstance && GSGameplay::m_pInstance->m_waitCountdown > 0;
    if (waiting || state == GameplayManager::PLAY_DEAD || state == GameplayManager::PLAY_TOUCHDOWN ||
        state == GameplayManager::PLAY_SAFETY || state == GameplayManager::PLAY_PERIOD_OVER ||
        state == GameplayManager::PLAY_GAME_OVER)
        machine(sm)->popState();
}

void GSKick::launch()
{
    GameplayManager* g = m_pMatch;
    if (!m_pKicker || !m_pBall)
        return;
    Team* kicking = m_pKicker->GetMyTeam();
    const float d = kicking ? kicking->GetDirection() : 1.0f;
    const Structs::Player* rec = m_pKicker->m_pRoster;
    const int32_t accuracy = rec ? rec->kickAccuracy : 0;
    const int32_t kickPower = rec ? rec->kickPower : 0;
    const float error = AccuracyError(accuracy, std::rand());
    const float sign = std::rand() % 2 == 1 ? 1.0f : -1.0f;
    const vector3df velocity = LaunchVelocity(m_kind, m_aimRow, m_direction, m_power, d, sign * error, kickPower);

    if (m_kind == KIND_PUNT) {
        for (const GameplayManager::Side& s : g->m_sides) {
            for (int32_t i = 0; s.team && i < 11; ++i) {
                Player* p = s.team->GetPlayListPlayer(i);
                if (!p)
                    continue;
                p->InitCmdStack();
                AIBaseState* next = p->IsOffensif() ? static_cast<AIBaseState*>(AIDPuntState::GetInstance())
                                                    : static_cast<AIBaseState*>(AIOPuntState::GetInstance());
                p->SwitchAIState(next);
                p->SwitchState(next);
            }
        }
        Team::s_warningList.push_back(WARNING_PUNT);
    }
    AIBaseState::s_kickStep = 1;
    m_pBall->Kick(m_pKicker, velocity);
    if (m_pStadium) {
        m_pStadium->ShowScrimmageLine(false, 0);
        m_pStadium->ShowFirstDownLine(false, 0);
    }

    const vector3df landing = m_pBall->GetLandingSpot();
    Camera* cam = g->m_pCamera;
    if (m_kind == KIND_KICKOFF || m_kind == KIND_PUNT) {
        Team* receiving = kicking ? kicking->GetOppositeTeam() : nullptr;
        const int32_t role =
            m_kind == KIND_PUNT ? GameplayManager::ROLE_PUNT_RETURNER : GameplayManager::ROLE_KICK_RETURNER;
        if (Player* returner = ChooseReturner(receiving, role, landing, m_pBall->m_nFlightTime)) {
            returner->InitCmdStack();
            returner->SwitchAIState(AIOCatchState::GetInstance());
            returner->SwitchState(AIOCatchState::GetInstance());
            returner->m_bKickReceiver = true;
            m_pBall->m_pTarget = returner;
        }
        if (m_pStadium)
            m_pStadium->ShowSelector(SELECTOR_LANDING, true, landing);
        m_dummyTarget.m_position = vector3df(
            std::clamp(landing.X, QBXConstants::MIN_CAMERA_TARGET_X, QBXConstants::MAX_CAMERA_TARGET_X), landing.Y,
            std::clamp(landing.Z, QBXConstants::MIN_CAMERA_TARGET_Z, QBXConstants::MAX_CAMERA_TARGET_Z));
        if (cam) {
            cam->SetTarget(&m_dummyTarget);
            cam->SetMode(0, false, true);
            cam->StartCloseUp(g->m_userSide != g->m_offence);
        }
    } else if (cam) {
        cam->StartFollow(false);
    }

    if (m_kind == KIND_KICKOFF && g->m_userSide != g->m_offence && kicking) {
        Player* best = nullptr;
        int32_t bestD = 0;
        for (int32_t i = 0; i < 11; ++i) {
            Player* p = kicking->GetPlayListPlayer(i);
            if (!p)
                continue;
            const int32_t dx = std::abs(sat_cast<int32_t>(p->GetPosition()->X - landing.X));
            if (!best || dx < bestD) {
                best = p;
                bestD = dx;
            }
        }
        if (best)
            g->SetActivePlayer(best);
    }
    if (IController* c = controller()) {
        c->SetDefaultStateButtons();
        c->SetInternDPadVisibility(true);
    }
}

void GSKick::drawHUD(const StateMachine*)
{
    if (IMatchPresentation::Get()->IsTutorialStepShown())
        return;
    Hud* hud = Hud::GetInstance();
    if (hud->IsLoaded())
        hud->DrawHUD();
    if (m_step <= STEP_CONTACT) {
        for (int32_t gauge : {GAUGE_A, GAUGE_B, GAUGE_C, GAUGE_D, GAUGE_F, GAUGE_E}) {
            if (m_gauge[gauge].m_anim >= 0)
                m_gauge[gauge].Draw();
        }
    }
    if (m_grade >= 0 && hud->IsLoaded()) {
        if (StringManager* strings = Application::GetInstance()->m_stringManager) {
            const char* text = strings->getString(STRING_GRADE + m_grade);
            if (text)
                hud->DrawStringCenter(430, 205, text, Hud::FONT_MEDIUM, 255, 1.0f);
        }
    }
}
