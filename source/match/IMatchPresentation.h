#ifndef QBX_I_MATCH_PRESENTATION_H_INCLUDED
#define QBX_I_MATCH_PRESENTATION_H_INCLUDED

#include <cstdint>

#include "MatchClock.h"
#include "vector3d.h"

class Camera;
class ITargetable;
class Player;
class Stadium;

namespace vdr
{
namespace scene
{
class ISceneNode;
}
} // namespace vdr

//! What the simulation asks of the match's presentation: the ball model, its
//! shadow and trail, the camera, the tutorial and the on-field icons. The
//! match runs with no presentation on NullMatchPresentation.
class IMatchPresentation
{
public:
    virtual ~IMatchPresentation() {}

    //! Builds the ball model under the scene root; drops it again.
    virtual void LoadBall(vdr::scene::ISceneNode* root) = 0;
    virtual void UnloadBall() = 0;
    //! The ball node: hung in a holder's hand (holder not null), otherwise
    //! under the scene root at the position with the Euler angles in degrees.
    virtual void PlaceBall(const vdr::core::vector3df& position, const vdr::core::vector3df& rotation,
                           const Player* holder) = 0;
    //! The ball shadow: shown or hidden, turned about y by the heading in
    //! degrees, circular or long, under the position.
    virtual void ShowBallShadow(bool show, float headingDeg, bool circular, const vdr::core::vector3df& position) = 0;
    //! The ball trail: a point when the ball moved far enough; cleared.
    virtual void PlayBallTrail(const vdr::core::vector3df& position, int32_t step) = 0;
    virtual void ResetBallTrail() = 0;

    //! The match camera follows the target; switches to its follow state.
    virtual void SetCameraTarget(const ITargetable* target) = 0;
    virtual void StartCameraFollow(bool reverse) = 0;
    //! The play screen's close-up when the carrier leaves the backfield on a hand-off play.
    virtual void HandleCompletePass() = 0;
    //! The play screen's camera after the user's snap.
    virtual void SetupSnapedCamera() = 0;
    //! The match camera's mirror sign along the field (its GetDirection): +1 or -1.
    virtual float GetCameraDirection() = 0;

    //! A tutorial step, shown once per save.
    virtual void ShowTutorial(int32_t step, bool flag, int32_t ms) = 0;
    //! The tutorial pop-up closes within the time.
    virtual void HideTutorial(bool flag, int32_t ms) = 0;
    //! The step, when it is the one up or coming, goes as if closed; unseen
    //! when it never came up (what it explained is gone).
    virtual void WithdrawTutorial(int32_t step) = 0;
    //! The tutorial and touchdown movies drawn over the 3D scene; the
    //! tutorial's alone.
    virtual void DrawPopups() = 0;
    virtual void DrawTutorial() = 0;
    //! The on-field choice icons shown or hidden.
    virtual void SetIconsVisible(bool visible) = 0;

    //! The frame's updates of what the match owns for show: the tutorial and
    //! touchdown pop-ups (unscaled dt), the stadium, the camera (after the ball).
    virtual void UpdatePopups(int32_t dt) = 0;
    virtual void UpdateStadium() = 0;
    virtual void UpdateCamera(const MatchClock& clock) = 0;
    //! One replay snapshot; every snapshot of the play dropped.
    virtual void SaveReplayFrame() = 0;
    virtual void ClearReplay() = 0;

    //! The field markers: the scrimmage and first-down lines at a z or hidden,
    //! a player selector (0-3) and a direction arrow (0-1), the goal posts.
    virtual void ShowScrimmageLine(bool visible, float z) = 0;
    virtual void ShowFirstDownLine(bool visible, float z) = 0;
    virtual void ShowSelector(int32_t index, bool visible, const vdr::core::vector3df& position) = 0;
    virtual void ShowPlayerArrow(bool visible, int32_t which, const vdr::core::vector3df& direction) = 0;
    virtual void ShowDefaultFieldGoal() = 0;

    //! The play-result pop-up fades out within the time.
    virtual void ResultPopupDisappear(int32_t ms) = 0;
    //! The name label of a play-list slot of the home or the away team.
    virtual void SetPlayerShowNameFlag(int32_t slot, bool show, bool home) = 0;
    //! The HUD's direction-arrow flag.
    virtual bool GetDirectionArrowFlag() const = 0;
    virtual void SetDirectionArrowFlag(bool on) = 0;

    //! The HUD's text pop-up (the two-minute warning).
    virtual void SetTextPopupVisible(bool visible, bool blink, bool timed) = 0;
    //! The stadium's four player selectors hidden.
    virtual void HideSelectors() = 0;

    //! The in-match screen's touchdown pause, unless one already runs: the
    //! pause length and the delay before its second step, ms.
    virtual void StartTouchdownPause(int32_t lengthMs, int32_t secondDelayMs) = 0;
    //! The HUD's quick-time-event pop-up ended at once.
    virtual void EndQtePopup() = 0;
    //! The HUD's quick-time-event pop-up: its animation, time and icon frame.
    virtual void StartPopupQTE(int32_t anim, int32_t ms, int32_t iconFrame) = 0;
    //! The HUD shows the TV presentation of the play.
    virtual bool IsTVPresentationShown() const = 0;
    //! The match camera's state (2: its eased transition).
    virtual int32_t GetCameraState() const = 0;
    //! The match camera's mode; -1 without a camera.
    virtual int32_t GetCameraMode() const = 0;
    //! The match camera to a mode, eased or at once, starting at its target or not.
    virtual void SetCameraMode(int32_t mode, bool eased, bool startAtTarget) = 0;
    //! A tutorial step is on screen; and it shows (a pausing step once the
    //! game has stopped), so the HUD keeps out of its way.
    virtual bool IsTutorialStepShown() const = 0;
    virtual bool IsTutorialShow() const = 0;
    //! Loading a match: the empty scene root its 3D content hangs under (the
    //! caller holds one reference; null without a scene), the match camera,
    //! the loading screen's animation one step on.
    virtual vdr::scene::ISceneNode* CreateSceneRoot() = 0;
    virtual Camera* CreateCamera() = 0;
    virtual void UpdateLoadingAnim(const MatchClock& frame) = 0;
    //! The stadium object, and the stadium of the file built under the root
    //! (false when the file cannot be loaded).
    virtual Stadium* CreateStadium() = 0;
    virtual bool LoadStadium(Stadium* stadium, const char* file, vdr::scene::ISceneNode* root) = 0;
    //! A new match: every camera mode back to its start; the tutorial and
    //! touchdown pop-ups loaded.
    virtual void ResetCamera(Camera* camera) = 0;
    virtual void LoadPopups() = 0;
    //! Unloading a match: first the scene's active camera cleared and the HUD
    //! unloaded; then the stadium and the camera deleted; last the scene root
    //! emptied, removed and dropped, the scene emptied, every texture dropped,
    //! and the pop-ups unloaded.
    virtual void BeginUnload() = 0;
    virtual void DeleteStadium(Stadium* stadium) = 0;
    virtual void DeleteCamera(Camera* camera) = 0;
    virtual void ReleaseScene(vdr::scene::ISceneNode* root) = 0;

    //! The presentation in use; a null one (every call does nothing) until set.
    static IMatchPresentation* Get();
    //! Installs a presentation; null restores the null one.
    static void Set(IMatchPresentation* presentation);
};

#endif
