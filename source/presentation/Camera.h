#ifndef QBX_CAMERA_H_INCLUDED
#define QBX_CAMERA_H_INCLUDED

#include <cstdint>

#include "FollowerTarget.h"
#include "MotionProfile.h"
#include "vector3d.h"

class ITargetable;
class Team;

namespace vdr
{
namespace scene
{
class ICameraSceneNode;
class ISceneNode;
} // namespace scene
} // namespace vdr

//! The match camera: drives one engine camera node that looks at a target
//! through a smoothed follow point, at eye and look-at offsets of the camera
//! mode table; eases between modes, swings in for a close-up, orbits half a
//! turn and flies the touchdown curve. Callers choose target, mode and state.
class Camera
{
public:
    enum State
    {
        STATE_IDLE = 0,
        STATE_FOLLOW = 1,
        STATE_TRANSITION = 2,
        STATE_CLOSE_UP = 3,
        STATE_ROTATE = 4,
        STATE_TOUCHDOWN = 5
    };
    static constexpr int32_t DEFAULT_MODE = 16;
    //! The close-up's step per frame (cm).
    static constexpr float CLOSE_UP_STEP = 100.0f;
    //! The touchdown curve's duration (ms).
    static constexpr int32_t TOUCHDOWN_TIME = 1000;

    Camera();
    ~Camera();
    Camera(const Camera&) = delete;
    Camera& operator=(const Camera&) = delete;

    void SetTarget(ITargetable* target);
    ITargetable* GetTarget() const { return m_pTarget; }
    void SetState(State state);
    void ResetAll();
    void SetupOrientation();
    //! The field of view from degrees: 2 atan(1.5 tan(d / 2)) radians.
    void SetFOV(float degrees);
    //! The mirror sign of the z offsets: -(direction sign x the followed team's direction).
    float GetDirection();
    int GetDefaultReverse() const;

    void StartFollow(bool reverse);
    void StartCloseUp(bool reverse);
    void StartRotate();
    void StartTouchdown();
    void ResetTouchdownPoints();
    void SetMode(int mode, bool eased, bool startAtTarget);
    void SetMode(int from, int to);
    void Update(const MatchClock& clock);

    //! The eye and look-at point of a mode's row around a point.
    void Placement(int mode, bool ballControl, float mirror, const vdr::core::vector3df& at, vdr::core::vector3df& eye,
                   vdr::core::vector3df& lookAt) const;
    //! The node's field of view for d degrees (radians).
    static float FovFromDegrees(float degrees);

    vdr::scene::ICameraSceneNode* m_pCameraNode = nullptr;
    vdr::scene::ISceneNode* m_pSceneNode = nullptr;
    ITargetable* m_pTarget = nullptr;
    FollowerTarget m_follow;
    Team* m_pFollowedTeam = nullptr;
    MotionProfile m_eyeProfile;
    MotionProfile m_lookAtProfile;
    MotionProfile m_fovProfile;
    int32_t m_mode = DEFAULT_MODE;
    float m_elapsed = 0;
    State m_previousState = STATE_IDLE;
    State m_state = STATE_IDLE;
    bool m_eyeMoving = false;
    bool m_lookAtMoving = false;
    vdr::core::vector3df m_closeUpStartEye;
    vdr::core::vector3df m_closeUpStartLookAt;
    float m_directionSign = 1.0f;
    float m_fov = 0;
    int32_t m_touchdownElapsed = 0;
    vdr::core::vector3df m_touchdownPoints[4];

private:
    //! Refreshes the followed team and gives the mirror sign.
    float MirrorSign();
    bool KickReverse() const;
    void SnapFollowPoint();
    void UpdateFollow(bool ballControl, float mirror, const MatchClock& clock);
    void UpdateTransition(const MatchClock& clock);
    void UpdateCloseUp(bool ballControl, float mirror);
    void UpdateRotate(const MatchClock& clock);
    void UpdateTouchdown(const MatchClock& clock);
};

//! The touchdown curve at t = a / c: the uniform cubic B-spline segment on
//! the four points, each coordinate truncated to whole centimetres.
vdr::core::vector3df CalculateBSpline(const vdr::core::vector3df points[4], int a, int c);

//! The engine node of the loaded match's camera, or null.
vdr::scene::ICameraSceneNode* GetMatchCameraNode();

#endif
