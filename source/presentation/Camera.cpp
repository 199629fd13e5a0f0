/*
 * Drives the match camera as a state machine: follow, timed transition, close-up, rotate and
 * touchdown, with idle leaving it still. The Start and SetMode calls choose the state and prepare
 * its profiles or points; Update then runs the matching step each frame, which moves the camera
 * node. Placement turns a camera mode row into an eye and a look-at around a point, flipped along
 * Z by a sign that depends on the followed team's direction. A transition ends in follow, while
 * close-up, rotate and touchdown end in idle until another call starts something.
 */
#include "Camera.h"

#include <cmath>

#include "ai/AIStateSkeletons.h"
#include "AnimatedModel.h"
#include "AnimatedModelScene.h"
#include "app/Application.h"
#include "data/Arrays.h"
#include "match/Ball.h"
#include "match/GameplayManager.h"
#include "ICameraSceneNode.h"
#include "ILODSceneNode.h"
#include "ISceneManager.h"
#include "match/Player.h"
#include "SceneHelper.h"
#include "match/Team.h"
#include "app/UIOrientationBase.h"
#include "matrix4.h"
#include "quaternion.h"

using vdr::core::vector3df;

namespace
{
// The row after a mode's own serves when the player lacks ball control: mode 4 reads row 4 with
// control and row 5 without.
const Structs::CameraMode& Row(int mode, bool ballControl)
{
    int row = mode + (ballControl ? 0 : 1);
    // An index outside the table falls back on DEFAULT_MODE, used directly as a row, so the
    // returned reference is valid for any mode.
    if (row < 0 || row >= static_cast<int>(Arrays::CameraModes::COUNT))
        row = Camera::DEFAULT_MODE;
    return Arrays::CameraModes::members[row];
}

//! The level scene the holder's model shows now, or null.
vdr::scene::ISceneNode* ShownLevel(const Player* holder)
{
    // A null model, or one of another type, makes the casts give null and the result null. The
    // holder itself must not be null.
    const AnimatedModel* model = dynamic_cast<const AnimatedModel*>(holder->m_pModel);
    const AnimatedModelScene* scenes = model ? dynamic_cast<const AnimatedModelScene*>(model->GetChannels()) : nullptr;
    return scenes && scenes->GetLODNode() ? scenes->GetLODNode()->GetCurrentModel() : nullptr;
}

//! Sets a profile up in the order it needs: positions, speed, acceleration.
void Arm(MotionProfile& profile, const vector3df& from, const vector3df& to, float speed, float acceleration)
{
    profile.SetPositions(from, to);
    profile.SetSpeed(speed);
    profile.SetAcceleration(acceleration);
    profile.Setup();
}

// A zero vector comes back unchanged, so a close-up point already at its destination gets a zero
// step.
vector3df Normalised(vector3df v)
{
    if (v.getLength() != 0)
        v.normalize();
    return v;
}
} // namespace

Camera::Camera()
{
    m_follow.m_maxSpeed = 20.0f;
    m_follow.m_factor = 0.00006f;
    // Without a scene manager there is no camera node, which is why the methods below test it
    // before use.
    if (vdr::scene::ISceneManager* smgr = SceneHelper::GetSceneManager()) {
        m_pCameraNode = smgr->addCameraSceneNode(nullptr, vector3df(0, 0, 0), vector3df(0, 0, 100), -1);
        m_pSceneNode = m_pCameraNode;
    }
}

Camera::~Camera()
{
    if (m_pCameraNode)
        m_pCameraNode->remove();
}

// The follow point needs the same target, because UpdateFollow places the camera around that point
// and not around m_pTarget.
void Camera::SetTarget(ITargetable* target)
{
    m_pTarget = target;
    m_follow.SetTarget(target);
}

void Camera::SetState(State state)
{
    m_previousState = m_state;
    m_state = state;
}

void Camera::ResetAll()
{
    m_state = m_previousState = STATE_IDLE;
    m_pTarget = nullptr;
    m_pFollowedTeam = nullptr;
    m_mode = DEFAULT_MODE;
    m_directionSign = 1.0f;
}

void Camera::SetupOrientation()
{
    const Application* app = Application::GetInstance();
    const int orientation = app->m_orientation ? static_cast<int>(app->m_orientation->GetUIOrientation()) : 0;
    SceneHelper::SetCameraOrientationOfDevice(m_pCameraNode, orientation);
}

// Scales the tangent of the half angle by 1.5, which widens the visible extent by exactly that
// factor; scaling the angle itself would not. For 60 degrees: tan 30 is 0.577, times 1.5 is 0.866,
// whose arctangent is 0.714, giving 1.427 radians or about 82 degrees.
float Camera::FovFromDegrees(float degrees)
{
    return 2.0f * std::atan(1.5f * std::tan(degrees * 0.017453292f * 0.5f));
}

void Camera::SetFOV(float degrees)
{
    // m_fov holds the widened angle in radians, not the degrees passed in.
    m_fov = FovFromDegrees(degrees);
    if (m_pCameraNode)
        m_pCameraNode->setFOV(m_fov);
}

// Gives the sign that Placement applies to Z offsets. The holder's team is remembered, so the view
// keeps its side while nobody holds the ball; before there has been a holder, the offence's team
// serves. With m_directionSign 1 and team direction 1 the result is -1, and reversing either one
// makes it 1.
float Camera::MirrorSign()
{
    GameplayManager* gm = GameplayManager::GetInstance();
    if (gm->m_pBall && gm->m_pBall->GetHolder())
        m_pFollowedTeam = gm->m_pBall->GetHolder()->GetMyTeam();
    if (!m_pFollowedTeam)
        m_pFollowedTeam = gm->m_sides[gm->m_offence].team;
    const float direction = m_pFollowedTeam ? m_pFollowedTeam->GetDirection() : 1.0f;
    return -(m_directionSign * direction);
}

// Not a plain read: the call can also change the followed team.
float Camera::GetDirection()
{
    return MirrorSign();
}

// The answer can change during a play. StartFollow, StartCloseUp, StartRotate and both SetMode
// calls sample it into m_directionSign, so the view doesn't flip by itself when the ball's state
// changes later.
bool Camera::KickReverse() const
{
    const GameplayManager* gm = GameplayManager::GetInstance();
    return gm->m_userSide == gm->m_offence &&
           (gm->m_playKind == GameplayManager::KIND_KICKOFF || gm->m_kickingKind == GameplayManager::KICKING_PUNT) &&
           gm->m_pBall && gm->m_pBall->GetState() == Ball::STATE_KICKED;
}

int Camera::GetDefaultReverse() const
{
    return KickReverse() ? -1 : 1;
}

// Puts the tracked point on the target, so a follow that starts now doesn't glide in from an old
// place.
void Camera::SnapFollowPoint()
{
    // The output catches up at the follow point's next update.
    if (m_follow.m_pTarget)
        m_follow.m_trackedPoint = *m_follow.m_pTarget->GetPosition();
}

// The mirror sign touches only Z: around Z 1000, an offset of 500 lands at 1500 for a sign of 1
// and at 500 for -1. Eye and look-at flip together, so the camera still faces the point from the
// other side.
void Camera::Placement(int mode, bool ballControl, float mirror, const vector3df& at, vector3df& eye,
                       vector3df& lookAt) const
{
    const Structs::CameraMode& row = Row(mode, ballControl);
    eye = vector3df(at.X + row.eye.x, at.Y + row.eye.y, at.Z + row.eye.z * mirror);
    lookAt = vector3df(at.X + row.lookAt.x, at.Y + row.lookAt.y, at.Z + row.lookAt.z * mirror);
}

void Camera::StartFollow(bool reverse)
{
    m_previousState = m_state;
    m_state = STATE_FOLLOW;
    // The two reversals multiply, so a reverse asked for during a reversed kick cancels out: -1
    // times -1 is 1.
    m_directionSign = (reverse ? -1.0f : 1.0f) * (KickReverse() ? -1.0f : 1.0f);
    SnapFollowPoint();
}

void Camera::StartCloseUp(bool reverse)
{
    m_previousState = m_state;
    m_state = STATE_CLOSE_UP;
    m_eyeMoving = m_lookAtMoving = true;
    if (m_pCameraNode) {
        // UpdateCloseUp needs these starting points to tell when a step has gone past the
        // destination.
        m_closeUpStartEye = m_pCameraNode->getPosition();
        m_closeUpStartLookAt = m_pCameraNode->getTarget();
    }
    m_directionSign = (reverse ? -1.0f : 1.0f) * (KickReverse() ? -1.0f : 1.0f);
}

void Camera::StartRotate()
{
    m_previousState = m_state;
    m_state = STATE_ROTATE;
    // X in this profile is an angle in degrees, not a place: UpdateRotate turns the eye by its
    // change from frame to frame.
    Arm(m_eyeProfile, vector3df(0, 0, 0), vector3df(180, 0, 0), 1000, 2000);
    // Without a target the look-at stays where it is.
    const vector3df from = m_pCameraNode ? m_pCameraNode->getTarget() : vector3df();
    Arm(m_lookAtProfile, from, m_pTarget ? *m_pTarget->GetPosition() : from, 4500, 2000);
    m_elapsed = 0;
    m_directionSign = KickReverse() ? -1.0f : 1.0f;
}

// Lays out four spline points relative to the present eye. The scoring team's direction multiplies
// the X and Z offsets, so the sweep is turned half round for the other direction, and the height
// stays the same. Without a scorer or team the direction is 1.
void Camera::StartTouchdown()
{
    m_touchdownElapsed = 0;
    m_previousState = m_state;
    m_state = STATE_TOUCHDOWN;
    const GameplayManager* gm = GameplayManager::GetInstance();
    const Player* scorer = gm->m_pBall ? gm->m_pBall->GetTarget() : nullptr;
    const float a = scorer && scorer->GetMyTeam() ? scorer->GetMyTeam()->GetDirection() : 1.0f;
    const vector3df e = m_pCameraNode ? m_pCameraNode->getPosition() : vector3df();
    m_touchdownPoints[0] = e;
    m_touchdownPoints[1] = e + vector3df(900 * a, 0, 480 * a);
    m_touchdownPoints[2] = e + vector3df(-900 * a, 0, 840 * a);
    m_touchdownPoints[3] = e + vector3df(0, 0, 1200 * a);
}

void Camera::ResetTouchdownPoints()
{
    for (vector3df& p : m_touchdownPoints)
        p = vector3df(0, 0, 0);
}

// Has three outcomes: not eased cuts to follow at once, eased with a target starts a transition,
// and eased without a target records the mode and direction sign but leaves the state alone.
void Camera::SetMode(int mode, bool eased, bool startAtTarget)
{
    const GameplayManager* gm = GameplayManager::GetInstance();
    // Swapped before the mode is stored or looked up, so the kick-off view is used throughout.
    if (mode == 0 && gm->m_playKind == GameplayManager::KIND_KICKOFF)
        mode = 4;
    const bool ballControl = gm->IsPlayerHaveBallControl();
    m_mode = mode;
    if (!eased) {
        m_previousState = m_state;
        m_state = STATE_FOLLOW;
        m_directionSign = KickReverse() ? -1.0f : 1.0f;
        SnapFollowPoint();
    } else if (m_pTarget) {
        m_previousState = m_state;
        m_state = STATE_TRANSITION;
        const float mirror = MirrorSign();
        const vector3df t = *m_pTarget->GetPosition();
        vector3df startEye = t, startLookAt = t;
        // The move sets out from where the camera is now, or from the target itself when
        // startAtTarget is set or there is no node.
        if (!startAtTarget && m_pCameraNode) {
            startEye = m_pCameraNode->getPosition();
            startLookAt = m_pCameraNode->getTarget();
        }
        vector3df endEye, endLookAt;
        Placement(mode, ballControl, mirror, t, endEye, endLookAt);
        const Structs::CameraMode& row = Row(mode, ballControl);
        Arm(m_eyeProfile, startEye, endEye, row.speed, row.acceleration);
        Arm(m_lookAtProfile, startLookAt, endLookAt, row.speed, row.acceleration);
        m_elapsed = 0;
    }
    m_directionSign = KickReverse() ? -1.0f : 1.0f;
}

// Moves between the placements of two modes, so the starting point is computed from the first mode
// and not read from the camera. Does nothing without a target.
void Camera::SetMode(int from, int to)
{
    if (!m_pTarget)
        return;
    const bool ballControl = GameplayManager::GetInstance()->IsPlayerHaveBallControl();
    const float mirror = MirrorSign();
    const vector3df t = *m_pTarget->GetPosition();
    m_mode = to;
    m_previousState = m_state;
    m_state = STATE_TRANSITION;
    vector3df fromEye, fromLookAt, toEye, toLookAt;
    Placement(from, ballControl, mirror, t, fromEye, fromLookAt);
    Placement(to, ballControl, mirror, t, toEye, toLookAt);
    // The mode being left sets the pace here; the other SetMode takes it from the mode being
    // entered.
    const Structs::CameraMode& row = Row(from, ballControl);
    Arm(m_eyeProfile, fromEye, toEye, row.speed, row.acceleration);
    Arm(m_lookAtProfile, fromLookAt, toLookAt, row.speed, row.acceleration);
    // The field of view travels in the X of a position profile, in degrees; UpdateTransition reads
    // it back from there.
    Arm(m_fovProfile, vector3df(row.fov, 0, 0), vector3df(Row(to, ballControl).fov, 0, 0), 100, row.acceleration);
    m_elapsed = 0;
    m_directionSign = KickReverse() ? -1.0f : 1.0f;
}

void Camera::Update(const MatchClock& clock)
{
    // Runs each frame, also in idle, so the followed team stays current.
    const float mirror = MirrorSign();
    GameplayManager* gm = GameplayManager::GetInstance();
    // Both target pointers are swapped only for this call and restored at the end. The ball
    // therefore stays the real target, and the view returns to it once nobody holds it.
    ITargetable* kept = m_pTarget;
    Ball* ball = gm->m_pBall;
    // The ball's holder stands in for the ball for this frame (not at a kick-off).
    if (ball && m_pTarget == ball && ball->GetHolder() && gm->m_playKind != GameplayManager::KIND_KICKOFF)
        m_pTarget = ball->GetHolder();
    const bool ballControl = gm->IsPlayerHaveBallControl();
    ITargetable* followKept = m_follow.m_pTarget;
    if (m_pTarget != kept)
        m_follow.m_pTarget = m_pTarget;
    if (m_pCameraNode) {
        switch (m_state) {
        case STATE_FOLLOW:
            UpdateFollow(ballControl, mirror, clock);
            break;
        case STATE_TRANSITION:
            UpdateTransition(clock);
            break;
        case STATE_CLOSE_UP:
            UpdateCloseUp(ballControl, mirror);
            break;
        case STATE_ROTATE:
            UpdateRotate(clock);
            break;
        case STATE_TOUCHDOWN:
            UpdateTouchdown(clock);
            break;
        default:
            break;
        }
    }
    m_follow.m_pTarget = followKept;
    m_pTarget = kept;
}

void Camera::UpdateFollow(bool ballControl, float mirror, const MatchClock& clock)
{
    if (!m_pTarget)
        return;
    m_follow.Update(clock);
    // The camera is placed around the follow point's output, not the target's raw position, so the
    // follow point's speed limit and factor shape the motion.
    const vector3df p = *m_follow.GetPosition();
    vector3df eye, lookAt;
    Placement(m_mode, ballControl, mirror, p, eye, lookAt);

    const GameplayManager* gm = GameplayManager::GetInstance();
    const Player* holder = gm->m_pBall ? gm->m_pBall->GetHolder() : nullptr;
    if (holder && gm->m_playState == GameplayManager::PLAY_LIVE &&
        holder->m_pAIState == AIORunToGoalState::GetInstance() && holder->IsInPlayerTeam() && m_mode == 0) {
        // The runner view: the eye height follows the hips, the view rolls with the pelvis.
        vdr::scene::ISceneNode* level = ShownLevel(holder);
        vdr::scene::ISceneNode* bip = SceneHelper::FindNodeByName(level, "Bip01", -1);
        vdr::scene::ISceneNode* pelvis = SceneHelper::FindNodeByName(level, "Bip01_Pelvis", -1);
        if (bip && pelvis) {
            // Hip movement counts double in the eye height: with k at 90 and the hips at 100, the
            // eye stands at 250 + 2 * 10 = 270. This replaces the height from the mode row.
            const float k = holder->m_pModel && holder->m_pModel->GetCurrentAnim() == 2325 ? 95.0f : 90.0f;
            eye.Y = 250.0f + 2.0f * (bip->getPosition().Y - k);
            const float* m = pelvis->getAbsoluteTransformation().pointer();
            // Recovers the pelvis's rotation about Z from its matrix: first the Y angle from m[2],
            // then Z from m[0] and m[1] divided by the cosine of Y. Near a cosine of zero those
            // two elements vanish with it, so m[4] and m[5] are used instead of a division by
            // almost nothing.
            const double y = -std::asin(static_cast<double>(m[2]));
            const double c = std::cos(y);
            double z = std::fabs(c) > 1e-8 ? std::atan2(m[1] / c, m[0] / c) : std::atan2(-m[4], m[5]);
            z *= 180.0 / 3.14159265358979323846;
            if (z < 0)
                z += 360.0;
            vdr::core::matrix4 turn;
            // Half of the departure from 90 degrees becomes roll: 90 gives none, 110 gives 10
            // degrees.
            turn.setRotationDegrees(vector3df(0, 0, static_cast<float>((z - 90.0) / 2.0)));
            vdr::core::quaternion q(turn);
            q.normalize();
            m_pCameraNode->setRotation(q);
        }
    }
    m_pCameraNode->setPosition(eye);
    m_pCameraNode->setTarget(lookAt);
}

void Camera::UpdateTransition(const MatchClock& clock)
{
    // The profiles are evaluated at the time since the start, not per step, so m_elapsed adds up:
    // a dt of 16 adds 0.016.
    m_elapsed += static_cast<float>(clock.dt) / 1000.0f;
    m_eyeProfile.Update(m_elapsed);
    m_lookAtProfile.Update(m_elapsed);
    m_fovProfile.Update(m_elapsed);
    m_pCameraNode->setPosition(m_eyeProfile.m_currentPosition);
    m_pCameraNode->setTarget(m_lookAtProfile.m_currentPosition);
    SetFOV(m_fovProfile.m_currentPosition.X);
    SetupOrientation();
    // The slowest of the three profiles decides the end, so none is cut off while it still moves.
    float longest = m_eyeProfile.m_totalTime;
    if (m_lookAtProfile.m_totalTime > longest)
        longest = m_lookAtProfile.m_totalTime;
    if (m_fovProfile.m_totalTime > longest)
        longest = m_fovProfile.m_totalTime;
    if (m_elapsed > longest) {
        // Follow takes over with m_mode, which SetMode already set to the destination when the
        // transition began.
        m_previousState = STATE_TRANSITION;
        m_state = STATE_FOLLOW;
    }
}

// Moves eye and look-at by a fixed step per call, whatever the frame time, and works out the
// destination again each frame because the target may move.
void Camera::UpdateCloseUp(bool ballControl, float mirror)
{
    if (!m_pTarget)
        return;
    vector3df destEye, destLookAt;
    Placement(m_mode, ballControl, mirror, *m_pTarget->GetPosition(), destEye, destLookAt);
    vector3df e = m_pCameraNode->getPosition();
    vector3df l = m_pCameraNode->getTarget();
    const vector3df u = Normalised(destEye - e);
    const vector3df v = Normalised(destLookAt - l);
    if (m_eyeMoving)
        e += u * CLOSE_UP_STEP;
    if (m_lookAtMoving)
        l += v * CLOSE_UP_STEP;
    // Past the destination, or exactly on it (a step that lands there would
    // otherwise leave the close-up running for good).
    if ((destEye - e).dotProduct(destEye - m_closeUpStartEye) < 0 || e == destEye) {
        // A negative dot product means the remaining way points back toward the start: from 0 to a
        // destination of 100, an eye at 105 gives -5 * 100. Setting the destination exactly
        // removes the overshoot.
        e = destEye;
        m_eyeMoving = false;
    }
    // The look-at is judged on its own, so one point can arrive and stop stepping while the other
    // goes on.
    if ((destLookAt - l).dotProduct(destLookAt - m_closeUpStartLookAt) < 0 || l == destLookAt) {
        l = destLookAt;
        m_lookAtMoving = false;
    }
    m_pCameraNode->setPosition(e);
    m_pCameraNode->setTarget(l);
    if (!m_eyeMoving && !m_lookAtMoving) {
        m_previousState = STATE_CLOSE_UP;
        m_state = STATE_IDLE;
    }
}

void Camera::UpdateRotate(const MatchClock& clock)
{
    if (!m_pTarget)
        return;
    m_elapsed += static_cast<float>(clock.dt) / 1000.0f;
    vector3df e = m_pCameraNode->getPosition();
    const vector3df l = m_pCameraNode->getTarget();
    // The angle before the update is kept so that only this frame's share is applied: going from
    // 30 to 33 degrees turns the eye by 3.
    const float a0 = m_eyeProfile.m_currentPosition.X;
    m_eyeProfile.Update(m_elapsed);
    const double delta = static_cast<double>(m_eyeProfile.m_currentPosition.X - a0) * 3.14159265358979323846 / 180.0;
    // Turns the eye about the vertical axis through the look-at, with its height unchanged: an
    // offset of X 100, Z 0 turned by 90 degrees becomes X 0, Z 100. Both offsets are read before e
    // is written, as each new coordinate needs both old ones.
    const float dx = e.X - l.X, dz = e.Z - l.Z;
    const float c = static_cast<float>(std::cos(delta)), s = static_cast<float>(std::sin(delta));
    e.Z = l.Z + c * dz + s * dx;
    e.X = l.X + c * dx - s * dz;
    m_lookAtProfile.Update(m_elapsed);
    m_pCameraNode->setPosition(e);
    const float longest =
        m_eyeProfile.m_totalTime > m_lookAtProfile.m_totalTime ? m_eyeProfile.m_totalTime : m_lookAtProfile.m_totalTime;
    if (m_elapsed > longest) {
        m_previousState = STATE_ROTATE;
        m_state = STATE_IDLE;
    }
}

void Camera::UpdateTouchdown(const MatchClock& clock)
{
    // Tested before moving, so the call that ends the state leaves the camera where the previous
    // one put it.
    if (m_touchdownElapsed > TOUCHDOWN_TIME) {
        m_previousState = STATE_TOUCHDOWN;
        m_state = STATE_IDLE;
        return;
    }
    ITargetable* target = m_pTarget;
    // Without a target of its own the camera looks at the ball's target, the same one
    // StartTouchdown took as scorer.
    if (!target) {
        const GameplayManager* gm = GameplayManager::GetInstance();
        target = gm->m_pBall ? gm->m_pBall->GetTarget() : nullptr;
    }
    m_pCameraNode->setPosition(CalculateBSpline(m_touchdownPoints, m_touchdownElapsed, TOUCHDOWN_TIME));
    if (target)
        m_pCameraNode->setTarget(*target->GetPosition());
    // Added after the spline is evaluated, so the first frame uses time 0. This runs on dtScaled,
    // while transition and rotate count dt.
    m_touchdownElapsed += clock.dtScaled;
}

// Evaluates one uniform cubic B-spline segment at t = a / c, as nested powers of t. The curve is
// drawn toward the points without passing through them in general: it starts at (p0 + 4 p1 + p2) /
// 6 and ends at (p1 + 4 p2 + p3) / 6. The touchdown points for direction 1 thus run, before
// truncation, from X 450, Z 460 to X -450, Z 840 relative to the eye.
vector3df CalculateBSpline(const vector3df points[4], int a, int c)
{
    // A zero duration gives the start of the curve instead of a division by zero. The casts come
    // before the division, since 1 / 4 in ints would be 0.
    const float t = c != 0 ? static_cast<float>(a) / static_cast<float>(c) : 0.0f;
    const vector3df &p0 = points[0], &p1 = points[1], &p2 = points[2], &p3 = points[3];
    const vector3df b =
        (p0 + p1 * 4.0f + p2) / 6.0f +
        ((p2 * 3.0f - p0 * 3.0f) / 6.0f +
         ((p0 * 3.0f - p1 * 6.0f + p2 * 3.0f) / 6.0f + (p1 * 3.0f - p0 - p2 * 3.0f + p3) / 6.0f * t) * t) *
            t;
    // Coordinates are cut toward zero to whole units: 12.9 becomes 12 and -12.9 becomes -12.
    return vector3df(std::trunc(b.X), std::trunc(b.Y), std::trunc(b.Z));
}

// The node is lent, not handed over: the Camera's destructor removes it, so the pointer must not
// outlive the camera.
vdr::scene::ICameraSceneNode* GetMatchCameraNode()
{
    const Camera* camera = GameplayManager::GetInstance()->m_pCamera;
    return camera ? camera->m_pCameraNode : nullptr;
}
