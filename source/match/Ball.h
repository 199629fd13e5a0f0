#ifndef QBX_BALL_H_INCLUDED
#define QBX_BALL_H_INCLUDED

#include <cstdint>

#include "MatchClock.h"
#include "ITargetable.h"

class Player;
class Team;

namespace vdr
{
namespace scene
{
class ISceneNode;
}
} // namespace vdr

//! The one ball of a match: who holds it, where it flies and in which phase of
//! a play it is. Every event of a play that concerns the ball goes through it.
//! Units: cm, ms, cm/ms, degrees.
class Ball : public ITargetable
{
public:
    enum State
    {
        STATE_REST = 0,
        STATE_SNAP_SET = 1,
        STATE_SNAPPED = 2,
        STATE_CARRIED = 3,
        STATE_LOOSE = 4,
        STATE_RECOVERED = 5,
        STATE_TOSS = 6,
        STATE_PASS = 7,
        STATE_DEFLECTED = 8,
        STATE_KICKED = 9,
        STATE_KICK_OUT = 10,
        STATE_FAIR_CATCH = 11,
        STATE_FIELD_GOAL_GOOD = 12,
        STATE_KICK_MISSED = 13,
        STATE_TOUCHBACK = 14,
        STATE_REPLAY = 15
    };

    Ball();
    ~Ball() override;
    Ball(const Ball&) = delete;
    Ball& operator=(const Ball&) = delete;

    const vdr::core::vector3df* GetPosition() const override { return &m_vPosition; }

    // Lifecycle.
    //! Builds the ball model under the scene root; does nothing when loaded.
    void Load(vdr::scene::ISceneNode* root);
    void Unload();
    bool IsLoaded() const { return m_bLoaded; }
    //! Stores the state unless it is the current one.
    void SwitchState(int32_t state);

    // Set-up and snap.
    //! The center stands over the ball at the spot, turned by the Euler angles.
    void SetupSnap(Player* center, const vdr::core::vector3df& spot, const vdr::core::vector3df& rotation);
    void Snap(Player* receiver);

    // Possession.
    bool PlayerGetPossession(Player* player);
    bool PlayerGivePossession(Player* player);

    // Throws and kicks.
    //! A hand toss; false (nothing thrown) without a receiver.
    bool Toss(Player* thrower, Player* receiver, int32_t time);
    //! A pass aimed at a point; returns the first reachable spot.
    vdr::core::vector3df ForwardPass(Player* passer, Player* receiver, const vdr::core::vector3df& aim, float time);
    //! A pass aimed where the receiver will be.
    vdr::core::vector3df ForwardPass(Player* passer, Player* receiver);
    //! A pass released with a given velocity.
    void ForwardPassWithVelocity(Player* passer, Player* receiver, const vdr::core::vector3df& velocity);
    void Kick(Player* kicker, const vdr::core::vector3df& velocity);
    void DeflectBall(const vdr::core::vector3df& velocity);
    void DeflectBall();

    // Fumble and the ball left after the play.
    void Drop(Player* carrier, const vdr::core::vector3df& velocity);
    void LeaveOnGround(bool delayed);
    static bool LeaveOnGroundTimerCallback(Player* holder, void* ball, const MatchClock& clock);
    //! The ball left on the ground at once (or marked to wait for the holder to get up).
    static bool LeaveOnGroundNow(Player* holder, Ball* ball);
    void Touchback();
    void ApplyTouchback(const Team* team);
    void setReplayInHand(Player* player);

    //! Once per simulated frame, after the contact manager.
    void Update(const MatchClock& clock);

    // Flight.
    static int32_t ComputePassTime(float squaredDistance);
    static vdr::core::vector3df CalculatePassForce(const Player* passer, const Player* receiver,
                                                   const vdr::core::vector3df& offset);
    static float ComputeRisingTimeDependingOfDeltaHeight(int32_t t, float dy);
    //! Counts, one millisecond at a time, the flight time to the ground and the
    //! time until the ball comes within a player's reach.
    void SimulateBallTrajectory(const vdr::core::vector3df& position, const vdr::core::vector3df& velocity,
                                int32_t& flightTime, int32_t& reachTime) const;
    float GetHeighIn(int32_t t) const;
    vdr::core::vector3df GetFirstAccessibleSpotApprox(const Player* player) const;
    float GetLastDirectionAngle();
    void ApplyBasicPhysic(const MatchClock& clock);
    void ApplyPlayerInteractionPhysic(const MatchClock& clock);

    // Accessors.
    int32_t GetState() const { return m_state; }
    Player* GetHolder() const { return m_pHolder; }
    Player* GetLastHolder() const { return m_pLastHolder; }
    Player* GetTarget() const { return m_pTarget; }
    const vdr::core::vector3df& GetLandingSpot() const { return m_vLandingSpot; }
    bool IsCarrierDown() const { return m_bCarrierDown; }
    float GetDeadBallSpot() const { return m_fDeadBallSpot; }
    bool IsHeld() const { return IsHeldState(m_state); }
    static bool IsHeldState(int32_t state);

    bool m_bTouchbackRequested = false;
    int32_t m_state = -1;
    Player* m_pHolder = nullptr;
    Player* m_pLastHolder = nullptr;
    Player* m_pTarget = nullptr;
    vdr::core::vector3df m_vPosition;
    vdr::core::vector3df m_vVelocity;
    vdr::core::vector3df m_vRotation;
    vdr::core::vector3df m_vRotationSpeed;
    float m_fDeadBallSpot = 0;
    float m_fSpinAngle = 0;
    vdr::scene::ISceneNode* m_pSceneRoot = nullptr;
    float m_fLastHeading = 0;
    bool m_bTumbling = false;
    int32_t m_nFlightTime = 0;
    int32_t m_nElapsedTime = 0;
    vdr::core::vector3df m_vLandingSpot;
    bool m_bCarrierDown = false;
    //! The carrier's run is decided (a sack, a tackle): set once with the dead-ball spot.
    bool m_bBallDead = false;
    int32_t m_nReachTime = 0;
    vdr::core::vector3df m_vFirstReachableSpot;
    bool m_bPassedOrKicked = false;
    bool m_bNoTarget = false;
    bool m_bSlowMotionOn = false;
    int32_t m_nSlowMotionTimer = -1;
    int32_t m_nLooseBounces = -1;
    bool m_bGetUpPending = false;
    int32_t m_nPassResult = -1;
    //! The stalled-ball counter, ms of a live play with the ball still on the ground.
    int32_t m_nStalledTime = 0;
    //! Set by the passing state when an incompletion should draw no crowd reaction.
    bool m_bNoReaction = false;

    //! The per-play data back to the start of a play.
    void ResetPlayFlags();
    //! The carrier has been reached: from now on the dead-ball spot follows
    //! his forward progress, starting at the ball's z. Once per possession.
    void TrackForwardProgress();

private:
    //! The flight-time and reach-time count of a launch, with both landing
    //! estimates at ground level.
    void EstimateLaunch(const vdr::core::vector3df& start, const vdr::core::vector3df& velocity);
    //! A ball on the ground: stop, or bounce off it.
    void Land(bool firstLanding);
    void PlaceNode();
    void UpdateSlowMotion(const MatchClock& clock);

    bool m_bLoaded = false;
    //! Set by the kick catch assist: no trail point this frame.
    bool m_bCaughtThisFrame = false;
};

#endif
