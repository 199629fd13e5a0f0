#ifndef QBX_MATCH_PRESENTATION_H_INCLUDED
#define QBX_MATCH_PRESENTATION_H_INCLUDED

#include <memory>

#include "app/FrameTime.h"
#include "match/IMatchHost.h"
#include "match/IMatchInput.h"
#include "match/IMatchPresentation.h"

class ActionReplay;
class ObjTraceManager;
class TouchdownAnim;
class Tutorial;

//! What the game shows of a match: the simulation's presentation calls go to
//! the match camera, the stadium, the HUD, the replay ring and the live
//! in-match state; its host requests to that state's play-over wait; its
//! input reads the active controller. The program installs one when it wires
//! a match (the composition root); the headless match keeps the null ones.
class MatchPresentation : public IMatchPresentation, public IMatchHost, public IMatchInput
{
public:
    MatchPresentation();
    ~MatchPresentation() override;

    //! Puts the presentation behind the match's presentation, host and input
    //! seams and the HUD's two calls into it; null puts the defaults back.
    static void Install(MatchPresentation* presentation);

    //! The HUD's question before the snap: the match camera shows the
    //! in-match state's coach view and is not easing towards it.
    static bool IsCoachViewSettled();

    // IMatchPresentation
    void LoadBall(vdr::scene::ISceneNode* root) override;
    void UnloadBall() override;
    void PlaceBall(const vdr::core::vector3df& position, const vdr::core::vector3df& rotation,
                   const Player* holder) override;
    void ShowBallShadow(bool show, float headingDeg, bool circular, const vdr::core::vector3df& position) override;
    void PlayBallTrail(const vdr::core::vector3df& position, int32_t step) override;
    void ResetBallTrail() override;
    void SetCameraTarget(const ITargetable* target) override;
    void StartCameraFollow(bool reverse) override;
    void HandleCompletePass() override;
    void SetupSnapedCamera() override;
    float GetCameraDirection() override;
    bool IsTVPresentationShown() const override;
    int32_t GetCameraState() const override;
    int32_t GetCameraMode() const override;
    void SetCameraMode(int32_t mode, bool eased, bool startAtTarget) override;
    void UpdateLoadingAnim(const MatchClock& frame) override;
    void ResultPopupDisappear(int32_t ms) override;
    bool GetDirectionArrowFlag() const override { return m_directionArrow; }
    void SetDirectionArrowFlag(bool on) override { m_directionArrow = on; }
    void ShowTutorial(int32_t step, bool pausing, int32_t rampMs) override;
    void HideTutorial(bool resume, int32_t rampMs) override;
    void WithdrawTutorial(int32_t step) override;
    void DrawPopups() override;
    void DrawTutorial() override;
    bool IsTutorialStepShown() const override;
    bool IsTutorialShow() const override;
    void UpdatePopups(int32_t dt) override;
    void LoadPopups() override;
    void SetIconsVisible(bool visible) override;
    void UpdateStadium() override;
    void UpdateCamera(const MatchClock& clock) override;
    void SaveReplayFrame() override;
    void ClearReplay() override;
    void ShowScrimmageLine(bool visible, float z) override;
    void ShowFirstDownLine(bool visible, float z) override;
    void ShowSelector(int32_t index, bool visible, const vdr::core::vector3df& position) override;
    void ShowPlayerArrow(bool visible, int32_t which, const vdr::core::vector3df& direction) override;
    void ShowDefaultFieldGoal() override;
    void SetPlayerShowNameFlag(int32_t slot, bool show, bool home) override;
    void SetTextPopupVisible(bool visible, bool blink, bool timed) override;
    void HideSelectors() override;
    void StartTouchdownPause(int32_t lengthMs, int32_t secondDelayMs) override;
    void EndQtePopup() override;
    void StartPopupQTE(int32_t anim, int32_t ms, int32_t iconFrame) override;
    vdr::scene::ISceneNode* CreateSceneRoot() override;
    Camera* CreateCamera() override;
    Stadium* CreateStadium() override;
    bool LoadStadium(Stadium* stadium, const char* file, vdr::scene::ISceneNode* root) override;
    void ResetCamera(Camera* camera) override;
    void BeginUnload() override;
    void DeleteStadium(Stadium* stadium) override;
    void DeleteCamera(Camera* camera) override;
    void ReleaseScene(vdr::scene::ISceneNode* root) override;

    // IMatchHost: the pending request is the in-match state's play-over wait.
    void SetPendingRequest(int32_t request) override;
    int32_t GetPendingRequest() const override;
    //! The play call's menus and the in-game menu's movie go with the match.
    void UnloadPlayBook() override;
    void UnloadPauseMenu() override;

    // IMatchInput
    int32_t GetStateButtonA() const override;
    bool IsControllerActive() const override;
    bool IsAPress() const override;
    bool IsBPress() const override;
    void Vibrate() override;
    void SetStateButtonA(int32_t state) override;
    void SetStateButtonB(int32_t state) override;
    void SetDefaultStateButtons() override;
    bool IsAIDisabled() const override;
    bool IsDPadPress() const override;
    void ResetPosition() override;
    void InitController() override;
    void SetButtonVisibility(bool visible) override;
    void SetInternDPadVisibility(bool visible) override;
    void FreezeReference() override;
    vdr::core::vector3df GetDirection() const override;
    float GetCamModifier() const override;

    //! The replay ring of the match.
    ActionReplay& GetReplay() { return *m_replay; }
    //! The ball model ("ball.bdae") while a match is loaded, else null.
    vdr::scene::ISceneNode* GetBallNode() const { return m_pBallNode; }
    ObjTraceManager* GetBallTrail() const { return m_pBallTrail; }
    Tutorial& GetTutorial() { return *m_tutorial; }
    TouchdownAnim& GetTouchdownAnim() { return *m_touchdown; }
    const TouchdownAnim& GetTouchdownAnim() const { return *m_touchdown; }

    //! The HUD's touchdown call: the installed presentation's animation.
    static void ShowTouchdownAnim();

    //! Draws the receiver icon of the slot alone into the frame under way, as
    //! the play screen draws it (a check measures what it paints); false when
    //! the play screen shows none there.
    bool DrawReceiverIcon(int32_t slot);

private:
    std::unique_ptr<ActionReplay> m_replay;
    std::unique_ptr<Tutorial> m_tutorial;
    std::unique_ptr<TouchdownAnim> m_touchdown;
    vdr::scene::ISceneNode* m_pBallNode = nullptr;
    vdr::scene::ISceneNode* m_pBallRoot = nullptr;
    ObjTraceManager* m_pBallTrail = nullptr;
    //! The HUD's direction-arrow flag: the pad's arrows may show.
    bool m_directionArrow = false;
    //! The last request, for the time no in-match state is live.
    int32_t m_pendingRequest = -1;
};

//! The match's replay ring, or null while the game shows no match.
ActionReplay* MatchReplayRing();

#endif
