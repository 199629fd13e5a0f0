#ifndef QBX_APP_STAND_INS_H_INCLUDED
#define QBX_APP_STAND_INS_H_INCLUDED

// The objects the application, the input controllers and the target icons
// create and call whose own code is not written yet. Each keeps the name of the class it stands for
// and only the operations and state its callers use, logs once that it stands
// in ("stand-in: <name>"), and otherwise holds what tests and callers set, so
// that the real class replaces it here and the callers stay as they are. The
// list of them is kept beside Application::GlobalLoader.

#include <cstdint>
#include <vector>

#include "IEvent.h"
#include "IUpdatable.h"
#include "StateBase.h"
#include "position2d.h"
#include "vector3d.h"

class EventManager;

namespace vdr
{
namespace scene
{
class ICameraSceneNode;
}
} // namespace vdr

//! Prints "stand-in: <what>" the first time it is called with that text.
void LogStandIn(const char* what);

// --- the match the input controllers steer ---

//! Anything with a world position (cm) that the camera, the HUD and the AI
//! aim at.
class ITargetable
{
public:
    virtual const vdr::core::vector3d<float>* GetPosition() const = 0;

protected:
    ~ITargetable() {}
};

//! The presentation's projection helpers, as far as the HUD icons use them.
class SceneHelper
{
public:
    //! The landscape screen pixel of a world point seen by the active camera:
    //! (-1000, -1000) without a device or camera, (-10000, -10000) behind it.
    static vdr::core::position2d<int> GetScreenCoordinatesFrom3DPosition(const vdr::core::vector3d<float>& p);
};

class Player;

//! One side of the match: its direction of play along z.
class Team
{
public:
    Team();
    //! +1 or -1: the team attacks the goal line at z = direction x 4572.
    float m_fDirection = 1.0f;
};

//! A player of the match, as far as the controllers read and write him.
class Player
{
public:
    Player();
    Team* GetMyTeam() { return m_pTeam; }
    //! The opponents within interaction range, nearest first.
    const std::vector<Player*>& GetProximityPlayerList() { return m_proximity; }

    Team* m_pTeam = nullptr;
    vdr::core::vector3d<float> m_vPosition;
    //! Velocity (cm/ms).
    vdr::core::vector3d<float> m_vSpeed;
    //! No turn animation starts while it runs (ms); the pad sets it.
    int32_t m_nStateCountdownB = 0;
    std::vector<Player*> m_proximity;

    //! The direction of the user's steering input.
    static vdr::core::vector3d<float> s_vDirection;
    //! The user steers the ball carrier.
    static bool s_bAccelo;
    //! The last player the user steered.
    static Player* s_pLastUnderHumanAI;
    //! The tilt's turn away from obstacles.
    static float s_fDirectionDelta;
};

//! The match ball: who holds it.
class Ball
{
public:
    Ball();
    Player* m_pHolder = nullptr;
};

//! The behaviour states' shared view of the match.
class AIBaseState
{
public:
    static Ball* s_pBall;
};

//! The match manager singleton, as the controllers ask it.
class GameplayManager
{
public:
    static GameplayManager* GetInstance();
    //! The user's team has the ball.
    bool IsPlayerHaveBallControl() const;
    //! The player the user steers, or null.
    Player* GetRealActivePlayer() const;
    //! The match camera's engine node, or null.
    vdr::scene::ICameraSceneNode* GetCameraNode() const;

    bool m_playerHasBall = false;
    Player* m_realActivePlayer = nullptr;
    vdr::scene::ICameraSceneNode* m_cameraNode = nullptr;

private:
    GameplayManager();
};

//! The gameplay constants the controllers read.
class QBXConstants
{
public:
    //! Degrees on either side of the tilt direction.
    static const float ACCELEROMETER_DIRECTION_RANGE;
};

// --- services of the start-up loader ---

//! The save service.
class SaveGame
{
public:
    SaveGame();
    virtual ~SaveGame();
};

//! The sound system, a function-local singleton; its update plays nothing.
class SoundManager : public IUpdatable
{
public:
    static SoundManager* GetInstance();
    void Init();
    void update(double dt) override;

private:
    SoundManager();
};

//! The first game state: it stays on the stack and shows nothing.
class GSMoviePlayer : public StateBase
{
public:
    GSMoviePlayer();
    void ctor(const StateMachine* sm) override;
};

#endif
