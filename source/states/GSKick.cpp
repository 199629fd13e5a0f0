/*
 * Runs a kick as a state of its own, from aiming to launch, for a human or a computer kicker. The
 * kick driver owns the sequence of steps; while it stands at STEP_READY for a human, m_userStep
 * lays the aim and power steps over it, and GetStep() merges the two. Each update() steps the
 * match, looks for a pause, handles one step and then advances the gauges. Two taps freeze the
 * swinging gauges, whose frames become the direction and power handed to the driver. ctor() grabs
 * the sprite sheet and alters the ball, kicker and arrow; dtor() has to undo that.
 */
#include "GSKick.h"

#include <algorithm>
#include <cmath>

#include "ai/AIBaseState.h"
#include "presentation/AnimatedModel.h"
#include "app/Application.h"
#include "data/Arrays.h"
#include "match/Ball.h"
#include "presentation/Camera.h"
#include "match/GameRand.h"
#include "match/GameplayManager.h"
#include "presentation/Hud.h"
#include "ICameraSceneNode.h"
#include "presentation/IController.h"
#include "match/IMatchPresentation.h"
#include "ISceneManager.h"
#include "ISceneNode.h"
#include "data/MatchControls.h"
#include "MatchPresentation.h"
#include "match/Player.h"
#include "app/QBXConstants.h"
#include "presentation/SceneHelper.h"
#include "Audio/SoundIds.h"
#include "Audio/SoundManager.h"
#include "data/SpriteManager.h"
#include "presentation/Stadium.h"
#include "app/StateMachine.h"
#include "StateRegistry.h"
#include "data/StringManager.h"
#include "match/Team.h"
#include "app/TouchScreenSDL.h"
#include "vdrDevice.h"
#include "vdrTypes.h"

using vdr::core::vector3df;

// The camera is given this object's address in afterLaunch() and may still follow it once the kick
// state has gone, so it is static rather than a member of one kick.
Target GSKick::m_dummyTarget;

namespace
{

// Indices into m_gauge. GAUGE_E swings for the aim and GAUGE_F is its button; GAUGE_B swings for
// the power and GAUGE_C is the kick button. GAUGE_A and GAUGE_D keep the animation they get in
// ctor().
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
// The gauges' buttons take a tap in the extent their frames paint (tapped).
using MatchControls::AIM_BUTTON;
using MatchControls::KICK_BUTTON;
static_assert(KICK_BUTTON.touch == MatchControls::Touch::Frame && AIM_BUTTON.touch == MatchControls::Touch::Frame,
              "the kick's buttons are hit-tested by the extent they paint");
constexpr int32_t CAM_KICK = 10;
// Gauge speeds by difficulty 0 to 2: the harder the match, the faster the swing and the shorter
// the time to hit a given frame.
constexpr float AIM_SPEED[3] = {0.6f, 0.75f, 0.9f};
constexpr float POWER_SPEED[3] = {0.7f, 0.85f, 1.0f};
// First of four consecutive strings, one for each grade from GradeOf(): grade 2 shows string 8224.
constexpr int32_t STRING_GRADE = 8222;
constexpr float DEG = 3.14159265f / 180.0f;
constexpr float BALL_SCALE = 1.25f;
// Used for a kickoff; dtor() puts back BALL_SCALE whatever the kind was.
constexpr float BALL_SCALE_TEE = 1.85f;

IController* controller()
{
    return Application::GetInstance()->GetActiveController();
}

// Prefers the application's machine and falls back on the one passed in.
StateMachine* machine(StateMachine* sm)
{
    StateMachine* m = Application::GetInstance()->m_stateMachine;
    return m ? m : sm;
}

// Keeps the difficulty inside the three-entry speed tables: -1 becomes 0 and 5 becomes 2.
int32_t clampDifficulty(int32_t d)
{
    return d < 0 ? 0 : d > 2 ? 2 : d;
}

void playSound(int32_t id)
{
    SoundManager::GetInstance()->playEx(id, nullptr, false, 1.0f, 0, 1.0f, nullptr);
}

// Scales the ground movement baked into the kicker's animations, leaving the height alone. A
// negative factor turns the movement round, and 1 restores it. Does nothing without a kicker or
// when his model is not an AnimatedModel.
void setRootMotion(Player* kicker, float factor)
{
    if (!kicker)
        return;
    if (AnimatedModel* model = dynamic_cast<AnimatedModel*>(kicker->m_pModel)) {
        model->m_rootMotionScaleX = factor;
        model->m_rootMotionScaleZ = factor;
    }
}

} // namespace

GSKick::GSKick() : m_pMatch(GameplayManager::GetInstance()) {}

GSKick::~GSKick() = default;

// The power rises over ten frames and falls again: frame 0 gives 0, 5 gives 0.5, 10 gives the full
// 1.0 and 15 gives 0.5. Frames outside 0 to 19 count as no power.
float GSKick::PowerOfFrame(int32_t p)
{
    if (p < 0 || p > 19)
        return 0.0f;
    return p < 10 ? static_cast<float>(p) / 10.0f : 1.0f - static_cast<float>(p - 10) / 10.0f;
}

// Grade 0 is the best and 3 the worst. As gauge power moves in tenths, frame 10 alone reaches
// grade 0; frames 9 and 11 give 0.9 and so grade 1.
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

// Maps two passes of 16 frames to a direction from -1 to 1, in steps of an eighth. Frame 0 gives
// -1, 8 gives 0 and 12 gives 0.5; from frame 16 on the sign is flipped, so 16 gives 1 and 28 gives
// -0.5. f must not be negative.
float GSKick::DirectionOfFrame(int32_t f)
{
    const float d = static_cast<float>((f % 16) - 8) * 0.125f;
    return f > 15 ? -d : d;
}

// The driver knows nothing of the aim and power steps: it waits at STEP_READY while m_userStep is
// set. Code that needs the true progress of a human kick must ask here, not the driver.
int32_t GSKick::GetStep() const
{
    const int32_t step = m_driver.GetStep();
    return step == STEP_READY && m_userStep != 0 ? m_userStep : step;
}

// -1 means that the aim gauge has no animation, as before the aim step or for a computer kicker.
int32_t GSKick::GetAimFrame() const
{
    return m_gauge[GAUGE_E].m_anim >= 0 ? m_gauge[GAUGE_E].GetCurrentAFrame() : -1;
}

int32_t GSKick::GetPowerFrame() const
{
    return m_gauge[GAUGE_B].m_anim >= 0 ? m_gauge[GAUGE_B].GetCurrentAFrame() : -1;
}

// Does nothing when the presentation is of another type or has no ball node.
void GSKick::setBallScale(float scale) const
{
    if (const MatchPresentation* p = dynamic_cast<const MatchPresentation*>(IMatchPresentation::Get()))
        if (vdr::scene::ISceneNode* node = p->GetBallNode())
            node->setScale(vector3df(scale, scale, scale));
}

// Entry of the state, not the C++ constructor. The driver must begin first, since the kind, the
// kicker and who controls him decide all the setup after it.
void GSKick::ctor(const StateMachine*)
{
    GameplayManager* g = m_pMatch;
    m_pBall = g->m_pBall;
    m_pStadium = g->m_pStadium;
    // Kind, kicker and his place, stance and the computer's delay.
    if (!m_driver.Begin())
        return;
    const int32_t kind = m_driver.GetKind();
    const bool computer = m_driver.ComputerKicks();

    Camera* cam = g->m_pCamera;
    // A punt leaves the camera as it is for the snap; update() turns it to the ball when the
    // punter starts his kick.
    if (kind != KIND_PUNT && cam) {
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
    // Remembers that the grab succeeded, so that dtor() drops the sheet once and never without a
    // grab.
    m_holdsSprite = sprite != nullptr;
    for (SpriteAnim& a : m_gauge)
        a.m_sprite = sprite;
    const int32_t difficulty = clampDifficulty(g->m_difficulty);
    m_gauge[GAUGE_E].m_speed = AIM_SPEED[difficulty];
    m_gauge[GAUGE_B].m_speed = POWER_SPEED[difficulty];
    // For a computer kicker the animation is -1, which drawHUD() takes as nothing to draw. The two
    // swinging gauges are missing here because update() starts them at their own steps.
    const int32_t firstAnims[4][2] = {
        {GAUGE_A, 193}, {GAUGE_C, KICK_BUTTON.anim(0)}, {GAUGE_D, 197}, {GAUGE_F, AIM_BUTTON.anim(0)}};
    for (const auto& fa : firstAnims)
        m_gauge[fa[0]].SetAnim(computer ? -1 : fa[1], false);

    if (kind == KIND_KICKOFF)
        setBallScale(BALL_SCALE_TEE);
    // His kick animations carry him towards the opponents' goal.
    setRootMotion(m_driver.GetKicker(), m_driver.GetSide());
    Hud::GetInstance()->SetFirstDownPopupVisible(kind == KIND_TRY);

    if (m_pStadium && m_pStadium->m_pRoot) {
        // Created hidden, because it has no place or angle until the aim step sets them.
        m_pArrow = Stadium::CreateSelector(m_pStadium->m_pRoot, "arrow2.tga", 228, 928, 12, 247,
                                           vdr::video::SColor(0xFFFFFFFF));
        if (m_pArrow)
            m_pArrow->setVisible(false);
    }
    // Stays off until the first update() has stepped the match and sets it again.
    Application::GetInstance()->m_drawEnabled = false;
    // Button states left over from the play before must not carry into the kick.
    if (IController* c = controller()) {
        c->SetStateButtonA(0);
        c->SetStateButtonB(0);
        c->SetInternDPadVisibility(false);
    }
}

// Exit of the state, undoing ctor(). The sheet is dropped before the ball test, so the grab is
// matched even when the match has no ball and the rest is skipped.
void GSKick::dtor(const StateMachine*)
{
    if (m_holdsSprite) {
        SpriteManager::GetInstance()->Drop(HUD_SLOT);
        m_holdsSprite = false;
        // Once dropped the sheet may be freed, so no gauge may keep its pointer.
        for (SpriteAnim& a : m_gauge)
            a.m_sprite = nullptr;
    }
    if (!m_pMatch->m_pBall)
        return;
    setRootMotion(m_driver.GetKicker(), 1.0f);
    if (m_pArrow) {
        m_pArrow->remove();
        m_pArrow = nullptr;
    }
    setBallScale(BALL_SCALE);
}

void GSKick::pause(const StateMachine*)
{
    GSGameplay::SetSceneVisible(false);
}

void GSKick::resume(const StateMachine*)
{
    GSGameplay::SetSceneVisible(true);
}

void GSKick::animate(StateMachine*)
{
    m_pMatch->Animate();
}

void GSKick::draw3D(const StateMachine*)
{
    IMatchPresentation::Get()->DrawTutorial();
}

// Answers to the start of a touch, not to its release, so the gauge stops the moment the finger
// lands. The latch is read but not cleared.
bool GSKick::tapped(const SpriteAnim& anim) const
{
    const TouchScreenSDL* touch = Application::GetInstance()->m_touchScreen;
    return touch && touch->m_latchedBegan &&
           anim.IsPointInside(static_cast<float>(touch->m_latchedBeganX), static_cast<float>(touch->m_latchedBeganY));
}

// Runs one frame. The match is stepped before the pause test, and a pause or a finished kick
// returns early, leaving the driver and gauges untouched.
void GSKick::update(StateMachine* sm, const FrameTime& frame)
{
    Application* app = Application::GetInstance();
    GameplayManager* g = m_pMatch;
    app->m_drawEnabled = true;
    GSGameplay::StepMatch(g, frame, false);
    IController* c = controller();
    if (c)
        c->update(static_cast<double>(frame.dt));

    TouchScreenSDL* touch = app->m_touchScreen;
    Hud* hud = Hud::GetInstance();
    const bool pressed = touch && touch->m_latchedBegan;
    if ((pressed || isOpenIGM) && hud->m_pauseState != 0) {
        const vdr::core::position2d<int32_t> at(touch ? touch->m_latchedBeganX : 0, touch ? touch->m_latchedBeganY : 0);
        if (isOpenIGM || hud->IsPointInsidePauseMenu(at)) {
            // Cleared before the menu is pushed, so the same request or press does not open it
            // again on return.
            isOpenIGM = false;
            if (touch)
                touch->m_latchedBegan = false;
            machine(sm)->_pushState(StateRegistry::Create(StateRegistry::PAUSE_MENU));
            return;
        }
    }

    // Read once, so that one step is handled per frame: the press that fixes the aim is not also
    // tested against the kick button in the same call.
    const int32_t step = GetStep();
    if (step == STEP_DONE) {
        machine(sm)->popState();
        return;
    }
    const bool user = !m_driver.ComputerKicks();
    IMatchPresentation* pres = IMatchPresentation::Get();
    if (step == STEP_TUTORIAL && user)
        pres->ShowTutorial(3, true, 0);

    // The driver is ready and the user has the kick, so the aim step is laid over it and the aim
    // gauge starts to swing. From here to the kick the driver is not updated.
    if (m_driver.IsActive() && user && step == STEP_READY) {
        if (m_driver.GetKind() == KIND_TRY)
            playSound(GameRand() % 2 == 0 ? SoundId::TRY_KICK_A : SoundId::TRY_KICK_B);
        if (m_pStadium)
            m_pStadium->RandomizeWindSpeed(0.1f);
        m_userStep = STEP_AIM;
        m_gauge[GAUGE_E].SetAnim(198, true);
        m_gauge[GAUGE_F].SetAnim(AIM_BUTTON.anim(MatchControls::anims::AIM_SWINGING), false);
        if (c)
            c->FreezeReference();
    } else if (step == STEP_AIM) {
        // The gauge can report a negative frame, which DirectionOfFrame() does not accept. Frame
        // 12 gives 0.5, so the angle is half of the driver's maximum.
        m_direction = DirectionOfFrame(std::max(0, m_gauge[GAUGE_E].GetCurrentAFrame()));
        m_aimAngle = m_direction * m_driver.MaxAngle();
        const float d = m_driver.GetSide();
        if (m_pArrow && m_pBall) {
            // The arrow faces the way the kicking side attacks, then turns by the aim, in radians.
            // An angle of 10 degrees gives -10 on the positive side and 170 on the other.
            m_pArrow->setRotation(vdr::core::quaternion(0, (d > 0 ? -m_aimAngle : 180.0f - m_aimAngle) * DEG, 0));
            m_pArrow->setPosition(m_pBall->m_vPosition);
            m_pArrow->setVisible(true);
        }
        // The last direction computed above is the one kept: after this tap the aim gauge is no
        // longer advanced, while the power gauge starts.
        if (!pres->IsTutorialStepShown() && tapped(m_gauge[GAUGE_F])) {
            m_userStep = STEP_POWER;
            m_gauge[GAUGE_B].SetAnim(194, true);
            m_gauge[GAUGE_F].SetAnim(AIM_BUTTON.anim(MatchControls::anims::AIM_SWINGING), false);
        }
    } else if (step == STEP_POWER) {
        if (tapped(m_gauge[GAUGE_C])) {
            m_gauge[GAUGE_C].SetAnim(KICK_BUTTON.anim(1), false);
            const float power = PowerOfFrame(m_gauge[GAUGE_B].GetCurrentAFrame());
            // The graded value serves the text on screen alone; the driver gets the plain power
            // below. Full power with direction -1 is multiplied by 1 - 1 = 0 and so shows grade 3.
            float graded = power;
            // A try or field goal aimed to a gauge end grades as no power at all.
            if (m_driver.GetKind() == KIND_TRY || m_driver.GetKind() == KIND_FIELD_GOAL)
                graded *= 1.0f - static_cast<float>(std::abs(vdr::core::sat_cast<int32_t>(m_direction)));
            m_grade = GradeOf(graded);
            // Ends the overlay, so GetStep() reports the driver's own steps again.
            m_userStep = 0;
            m_driver.SetHumanKick(power, m_direction);
        }
    } else if (m_driver.IsActive()) {
        // The driver's own steps: the tutorial page, the computer's wait and
        // pick, the start of the kick, the run-up and the launch.
        const int32_t anim = m_driver.GetKickAnim();
        // The step and kick animation were noted before this call; the tests below compare them
        // with the new ones to catch the single frame in which a change happens.
        m_driver.Update(frame);
        Camera* cam = g->m_pCamera;
        const int32_t now = m_driver.GetStep();
        if (step == STEP_START && now == STEP_CONTACT &&
            (m_driver.GetKind() == KIND_KICKOFF || m_driver.GetKind() == KIND_PUNT) && cam) {
            cam->StartRotate();
            // The camera turns round to watch the kick: the arrow left on the
            // field would point back at the player.
            if (m_pArrow)
                m_pArrow->setVisible(false);
        }
        if (step == STEP_CONTACT && now == STEP_CONTACT && m_driver.GetKind() == KIND_PUNT &&
            anim != m_driver.GetKickAnim()) {
            // The punter has the snap and starts his kick.
            if (cam) {
                cam->SetTarget(m_pBall);
                cam->StartFollow(true);
            }
            // Leaves before the gauges are advanced and before the tests that could end the state
            // in this frame.
            return;
        }
        if (step == STEP_CONTACT && now == STEP_DONE)
            afterLaunch();
    }

    const int32_t dt = frame.dtScaled;
    // Asked again, because the branches above may have moved the kick on. The comparisons below
    // rely on the order of the step values: aim, power, contact and then done.
    const int32_t shown = GetStep();
    if (GSGameplay* play = GSGameplay::m_pInstance)
        play->SetDefaultDPadVisibility(shown > STEP_CONTACT);
    for (int32_t gauge : {GAUGE_A, GAUGE_C, GAUGE_D, GAUGE_F})
        m_gauge[gauge].Update(dt);
    // A gauge stops being advanced once its step is past, which leaves it standing at the frame
    // the user hit.
    if (shown <= STEP_POWER)
        m_gauge[GAUGE_B].Update(dt);
    if (shown <= STEP_AIM)
        m_gauge[GAUGE_E].Update(dt);

    // The state also ends when a wait is running, the driver has stopped or the play is over, even
    // if the kick never reached STEP_DONE.
    const bool waiting = GSGameplay::m_pInstance && GSGameplay::m_pInstance->m_waitCountdown > 0;
    if (waiting || !m_driver.IsActive() || KickDriver::PlayOver())
        machine(sm)->popState();
}

// Runs once, when the driver goes from contact to done. For a try or field goal the camera follows
// the kick; for other kinds it is sent to where the ball will land.
void GSKick::afterLaunch()
{
    GameplayManager* g = m_pMatch;
    Camera* cam = g->m_pCamera;
    const int32_t kind = m_driver.GetKind();
    if (kind == KIND_TRY || kind == KIND_FIELD_GOAL) {
        if (cam)
            cam->StartFollow(false);
        return;
    }
    if (!m_pBall)
        return;
    const vector3df landing = m_pBall->GetLandingSpot();
    // The landing spot can lie beyond the area the camera may look at, so X and Z are held within
    // its limits. The height is passed on unchanged.
    m_dummyTarget.m_position = vector3df(
        std::clamp(landing.X, QBXConstants::MIN_CAMERA_TARGET_X, QBXConstants::MAX_CAMERA_TARGET_X), landing.Y,
        std::clamp(landing.Z, QBXConstants::MIN_CAMERA_TARGET_Z, QBXConstants::MAX_CAMERA_TARGET_Z));
    if (cam) {
        cam->SetTarget(&m_dummyTarget);
        cam->SetMode(0, false, true);
        // The flag is true when the user is on the side that does not have the offence.
        cam->StartCloseUp(g->m_userSide != g->m_offence);
    }
}

void GSKick::drawHUD(const StateMachine* sm)
{
    if (IMatchPresentation::Get()->IsTutorialShow())
        return;
    Hud* hud = Hud::GetInstance();
    if (hud->IsLoaded())
        hud->DrawHUD(StateMachine::FrameDt(sm));
    if (GetStep() <= STEP_CONTACT) {
        // Drawn after the HUD, so the gauges lie on top of it, with the aim gauge last and over
        // the others. They vanish once the kick is past contact.
        for (int32_t gauge : {GAUGE_A, GAUGE_B, GAUGE_C, GAUGE_D, GAUGE_F, GAUGE_E}) {
            if (m_gauge[gauge].m_anim >= 0)
                m_gauge[gauge].Draw();
        }
    }
    // A grade is set by the user's power tap, so a computer's kick shows no text. This sits
    // outside the step test above, so the grade stays up after the gauges are gone.
    if (m_grade >= 0 && hud->IsLoaded()) {
        if (StringManager* strings = Application::GetInstance()->m_stringManager) {
            const char* text = strings->getString(STRING_GRADE + m_grade);
            if (text)
                hud->DrawStringCenter(430, 205, text, Hud::FONT_MEDIUM, 255, 1.0f);
        }
    }
}
