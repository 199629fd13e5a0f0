#ifndef QBX_GS_GAMEPLAY_H_INCLUDED
#define QBX_GS_GAMEPLAY_H_INCLUDED

#include <cstdint>

#include "GameplayIcons.h"
#include "app/IEvent.h"
#include "match/ITargetable.h"
#include "app/StateBase.h"
#include "data/TVPresentation.h"
#include "TiltJuke.h"
#include "position2d.h"

class Camera;
class GameplayManager;
class IController;
class Player;
class Team;
struct TeamStatInfo;
namespace Structs
{
class Player;
}

//! A fixed world point the camera can aim at.
class Target : public ITargetable
{
public:
    Target() = default;
    explicit Target(const vdr::core::vector3df& p) : m_position(p) {}
    const vdr::core::vector3df* GetPosition() const override { return &m_position; }

    vdr::core::vector3df m_position;
};

//! The state that runs a match: one simulation step per frame, the camera
//! direction, the touches, the pad, the HUD and the overlays pushed on top of
//! it (presentation, kick, play call, summary, pause menu). Other code reaches
//! the live one through m_pInstance.
class GSGameplay : public StateBase, public IEventReceiver
{
public:
    //! Camera modes chosen here.
    enum
    {
        CAM_FOLLOW = 0,
        CAM_INTERCEPTION = 2,
        CAM_COACH = 6,
        CAM_COACH_HANDOFF = 8,
        CAM_AFTER_PLAY_A = 12,
        CAM_AFTER_PLAY_B = 14,
        CAM_QB0 = 16,
        CAM_QB1 = 22,
        CAM_TOUCHDOWN_A = 30,
        CAM_TOUCHDOWN_B = 32
    };
    static constexpr int32_t WAIT_PERIOD_END = 2000;
    static constexpr int32_t WAIT_POPUP = 3500;
    static constexpr int32_t WAIT_LONG_POPUP = 5500;
    static constexpr int32_t TAP_GUARD = 500;
    static constexpr int32_t TV_PRES_TIME = 5000;
    static constexpr int32_t ICON_FADE = 300;
    static constexpr float NEAR_PLANE = 100.0f;
    static constexpr float FAR_PLANE = 18000.0f;

    GSGameplay();
    ~GSGameplay() override;
    GSGameplay(const GSGameplay&) = delete;
    GSGameplay& operator=(const GSGameplay&) = delete;

    void ctor(const StateMachine* sm) override;
    void dtor(const StateMachine* sm) override;
    void pause(const StateMachine* sm) override;
    void resume(const StateMachine* sm) override;
    void update(StateMachine* sm, const FrameTime& frame) override;
    void animate(StateMachine* sm) override;
    void draw3D(const StateMachine* sm) override;
    void drawHUD(const StateMachine* sm) override;
    void onEvent(IEvent* event, const EventManager* manager) override;

    // Camera direction.
    int32_t GetCurrentCamCoach() const;
    int32_t GetCurrentCamQB0() const;
    int32_t GetCurrentCamQB1() const;
    void SetupSnapCamera();
    void SetupSnapedCamera();
    void ToggleSnapCam();
    void UpdateCameraMode();
    void HandleCompletePass();
    void HandleBeginRun();
    void HandleInterception();
    //! The snap position of formation 8's first quarterback post for the
    //! attacking team; fallback unchanged when there is none.
    vdr::core::vector3df GetPreferredQBCamSnapPosition(const vdr::core::vector3df& fallback) const;
    //! The match event of code and player (EvAI).
    void HandleAIEvent(int32_t code, Player* player);

    // Touch input, pad and juke.
    static bool IsInsideButtonZone(const vdr::core::position2d<int>& p);
    Player* SelectPlayerByTouch(const vdr::core::position2d<int>& p, float radius, int32_t teams) const;
    //! The nearest of the teams' on-field players to a ground point within
    //! the radius (truncated squared distances; ties keep the earlier).
    Player* NearestPlayer(const vdr::core::vector3df& ground, float radius, int32_t teams) const;
    void SetDefaultDPadVisibility(bool allowPad);
    void VerifyForJukeActivationFromAccelerometer(int32_t dt);

    // HUD and TV presentation.
    //! The roster record of the first role of roles that one of the row's
    //! players has, or null (the lookup of the TV presentation's tables).
    static const Structs::Player* GetPlayerOfRole(const TVPresInfo& row, const int32_t* roles, int32_t count,
                                                  const Structs::Player* roster, int32_t rosterSize)
    {
        return TVPresentation::GetPlayerOfRole(row, roles, count, roster, rosterSize);
    }
    //! The head-shot file name of a roster record: "tvp_<team>_<last>_<first>.png",
    //! '-' and ' ' as '_', lower case; false when it does not fit.
    static bool TVPresHeadshotName(char* out, std::size_t size, const char* team, const char* last, const char* first);

    //! The frame of the off-screen arrow for a projected point (-1 when the
    //! point is on screen, 0 to 480 by 0 to 320), the point clamped to the screen.
    static int32_t OffScreenArrowFrame(vdr::core::position2d<int>& p);

    //! The play-over wait starts at ms (the after-play emotion's start): the
    //! same clean-up as the state's own start.
    void StartPlayOverWait(int32_t ms);

    //! Every player of both play lists hidden, his commands dropped.
    static void ClearField();
    //! The match scene attached or detached.
    static void SetSceneVisible(bool visible);
    //! One frame of the match on the frame the state was given; the time
    //! scale the match asks for goes back to the application for the next
    //! frames. Every state that runs the match calls it.
    static void StepMatch(GameplayManager* match, const FrameTime& frame, bool menu);
    //! The match event (EvAI) delivered to the live state.
    static void DeliverMatchEvent(IEvent* event);

    static GSGameplay* m_pInstance;

    int32_t m_waitCountdown = -1;
    int32_t m_tapGuard = -1;
    GameplayManager* m_pMatch;
    Team* const* m_ppHome;
    Team* const* m_ppAway;
    Camera* const* m_ppCamera;
    bool m_hideSceneOnPause = true;
    int32_t m_interceptionStep = 0;
    int32_t m_closeUpPending = 0;
    int32_t m_snapCamArmed = 0;
    int32_t m_snapFollowStep = 0;
    GameplayIcons m_icons;
    Target m_qbTarget;
    int32_t m_tvPresCountdown = TV_PRES_TIME;
    TiltJuke m_juke;
    bool m_slowMotion = false;

private:
    Camera* camera() const { return *m_ppCamera; }
    Team* attackingTeam() const;
    Team* userTeam() const;
    bool userAttacks() const;
    Player* ballHolder() const;
    int32_t ballState() const;
    //! The quarterback target applied when the attacking team is in a shotgun formation.
    void applyQBTarget();
    void snapFollowStep();
    //! Step 6: true when GSKick was pushed.
    bool kickCheck();
    void hudSettings(int32_t dt);
    void buildTVPresentation();
    //! Step 10: true when the pause menu was pushed.
    bool pauseTap();
    void snapPrompt();
    void actionZoneTouch(const FrameTime& frame);
    //! Step 15: true when a state was pushed.
    bool playOverWait(int32_t dt);
    void tiltJuke(int32_t dt);
    void drawSelectorArrow();
    void setWaitCleanUp();
    void shrinkIcons();
};

#endif
