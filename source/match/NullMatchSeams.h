#ifndef QBX_NULL_MATCH_SEAMS_H_INCLUDED
#define QBX_NULL_MATCH_SEAMS_H_INCLUDED

#include "IMatchHost.h"
#include "IMatchInput.h"
#include "IMatchPresentation.h"
#include "IMatchSound.h"

// The do-nothing side of each match seam: what the match meets when nothing
// is installed (the headless match, tests), and the base of test doubles that
// record only the calls they care about. The program never derives from them.

//! No presentation: nothing is shown, no camera (mode -1), no tutorial.
class NullMatchPresentation : public IMatchPresentation
{
public:
    void LoadBall(vdr::scene::ISceneNode* /*root*/) override {}
    void UnloadBall() override {}
    void PlaceBall(const vdr::core::vector3df& /*position*/, const vdr::core::vector3df& /*rotation*/,
                   const Player* /*holder*/) override
    {}
    void ShowBallShadow(bool /*show*/, float /*headingDeg*/, bool /*circular*/,
                        const vdr::core::vector3df& /*position*/) override
    {}
    void PlayBallTrail(const vdr::core::vector3df& /*position*/, int32_t /*step*/) override {}
    void ResetBallTrail() override {}
    void SetCameraTarget(const ITargetable* /*target*/) override {}
    void StartCameraFollow(bool /*reverse*/) override {}
    void HandleCompletePass() override {}
    void SetupSnapedCamera() override {}
    float GetCameraDirection() override { return 1.0f; }
    void ShowTutorial(int32_t /*step*/, bool /*flag*/, int32_t /*ms*/) override {}
    void HideTutorial(bool /*flag*/, int32_t /*ms*/) override {}
    void WithdrawTutorial(int32_t /*step*/) override {}
    void DrawPopups() override {}
    void DrawTutorial() override {}
    void SetIconsVisible(bool /*visible*/) override {}
    void UpdatePopups(int32_t /*dt*/) override {}
    void UpdateStadium() override {}
    void UpdateCamera(const MatchClock&) override {}
    void SaveReplayFrame() override {}
    void ClearReplay() override {}
    void ShowScrimmageLine(bool /*visible*/, float /*z*/) override {}
    void ShowFirstDownLine(bool /*visible*/, float /*z*/) override {}
    void ShowSelector(int32_t /*index*/, bool /*visible*/, const vdr::core::vector3df& /*position*/) override {}
    void ShowPlayerArrow(bool /*visible*/, int32_t /*which*/, const vdr::core::vector3df& /*direction*/) override {}
    void ShowDefaultFieldGoal() override {}
    void ResultPopupDisappear(int32_t /*ms*/) override {}
    void SetPlayerShowNameFlag(int32_t /*slot*/, bool /*show*/, bool /*home*/) override {}
    bool GetDirectionArrowFlag() const override { return false; }
    void SetDirectionArrowFlag(bool /*on*/) override {}
    void SetTextPopupVisible(bool /*visible*/, bool /*blink*/, bool /*timed*/) override {}
    void HideSelectors() override {}
    void StartTouchdownPause(int32_t /*lengthMs*/, int32_t /*secondDelayMs*/) override {}
    void EndQtePopup() override {}
    void StartPopupQTE(int32_t /*anim*/, int32_t /*ms*/, int32_t /*iconFrame*/) override {}
    bool IsTVPresentationShown() const override { return false; }
    int32_t GetCameraState() const override { return 0; }
    int32_t GetCameraMode() const override { return -1; }
    void SetCameraMode(int32_t /*mode*/, bool /*eased*/, bool /*startAtTarget*/) override {}
    bool IsTutorialStepShown() const override { return false; }
    bool IsTutorialShow() const override { return false; }
    vdr::scene::ISceneNode* CreateSceneRoot() override { return nullptr; }
    Camera* CreateCamera() override { return nullptr; }
    void UpdateLoadingAnim(const MatchClock&) override {}
    Stadium* CreateStadium() override { return nullptr; }
    bool LoadStadium(Stadium* /*stadium*/, const char* /*file*/, vdr::scene::ISceneNode* /*root*/) override
    {
        return true;
    }
    void ResetCamera(Camera* /*camera*/) override {}
    void LoadPopups() override {}
    void BeginUnload() override {}
    void DeleteStadium(Stadium* /*stadium*/) override {}
    void DeleteCamera(Camera* /*camera*/) override {}
    void ReleaseScene(vdr::scene::ISceneNode* /*root*/) override {}
};

//! No controller on and no button pressed, as in the headless match.
class NullMatchInput : public IMatchInput
{
public:
    int32_t GetStateButtonA() const override { return 0; }
    bool IsControllerActive() const override { return false; }
    bool IsAPress() const override { return false; }
    bool IsBPress() const override { return false; }
    void Vibrate() override {}
    void SetStateButtonA(int32_t /*state*/) override {}
    void SetStateButtonB(int32_t /*state*/) override {}
    void SetDefaultStateButtons() override {}
    bool IsAIDisabled() const override { return false; }
    bool IsDPadPress() const override { return false; }
    void ResetPosition() override {}
    void InitController() override {}
    void SetButtonVisibility(bool /*visible*/) override {}
    void SetInternDPadVisibility(bool /*visible*/) override {}
    vdr::core::vector3df GetDirection() const override { return vdr::core::vector3df(0, 0, 0); }
    float GetCamModifier() const override { return 1.0f; }
    void FreezeReference() override {}
};

//! Silence; it draws no random number, which would shift every later draw.
class NullMatchSound : public IMatchSound
{
public:
    void PlayEx(int32_t /*soundId*/) override {}
    void PlayExVolume(int32_t soundId, float /*volume*/) override { PlayEx(soundId); }
    bool IsPlaying(int32_t /*soundId*/) const override { return false; }
    void PlaySoundEndTackle(bool /*variant*/) override {}
    void AnnouncerTwoMinWarning(int32_t /*teamId*/) override {}
    void AnnouncerTouchdown(int32_t /*teamId*/) override {}
    void AnnouncerNiceKickReturn(int32_t /*teamId*/) override {}
    void AnnouncerFirstDown(int32_t /*teamId*/) override {}
    void AnnouncerStartPlay(int32_t /*kind*/, int32_t /*quarter*/, int32_t /*down*/, int32_t /*yards*/,
                            int32_t /*userTeamId*/, bool /*userOnOffence*/, int32_t /*category*/) override
    {}
    void Busy(int32_t /*level*/, float /*volume*/) override {}
};

//! No host: the last pending request is kept so that callers can still read it.
class NullMatchHost : public IMatchHost
{
public:
    void SetPendingRequest(int32_t request) override { m_pendingRequest = request; }
    int32_t GetPendingRequest() const override { return m_pendingRequest; }
    void UnloadPlayBook() override {}
    void UnloadPauseMenu() override {}

private:
    int32_t m_pendingRequest = -1;
};

#endif
