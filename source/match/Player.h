#ifndef QBX_PLAYER_H_INCLUDED
#define QBX_PLAYER_H_INCLUDED

#include <cstdint>
#include <deque>
#include <vector>

#include "HoleFinding.h"
#include "ITargetable.h"
#include "MatchClock.h"
#include "vector3d.h"

class AIBaseState;
class BlockFightSystem;
class GameplayManager;
class IPlayerModel;
class PlayerCmd;
class Team;
struct PlayerStats;

namespace Structs
{
class Player;
}

//! One footballer on the field: role and post, roster and statistics records,
//! position and motion, two behaviour-state slots, the playbook command stack
//! and the warning queue, the run-to order of the frame, the animation-driven
//! action and the binding to his model.
class Player : public ITargetable
{
public:
    //! Role codes.
    enum Role
    {
        ROLE_WR = 0,
        ROLE_OT = 1,
        ROLE_OG = 2,
        ROLE_C = 3,
        ROLE_TE = 4,
        ROLE_QB = 5,
        ROLE_FB = 6,
        ROLE_TB = 7,
        ROLE_CB = 8,
        ROLE_LE = 9,
        ROLE_RE = 10,
        ROLE_DL = 11,
        ROLE_LOLB = 12,
        ROLE_MLB = 13,
        ROLE_ROLB = 14,
        ROLE_FS = 15,
        ROLE_SS = 16,
        ROLE_K = 17,
        ROLE_P = 18,
        ROLE_KR = 19,
        ROLE_PR = 20,
        ROLE_H = 22
    };

    //! Playbook assignment kinds.
    enum Assignment
    {
        ASSIGN_NONE = 0,
        ASSIGN_PASSER = 1,
        ASSIGN_HANDOFF = 2,
        ASSIGN_RUNNER = 3,
        ASSIGN_BLOCKER = 4,
        ASSIGN_BLITZER = 5,
        ASSIGN_ZONE = 6,
        ASSIGN_MAN = 7,
        ASSIGN_PUNTER = 8,
        ASSIGN_KICKER = 9
    };

    //! The animation-driven action in progress.
    struct Action
    {
        int32_t kind = -1;
        bool bPersistent = true;
        bool bSteerable = true;
        bool bCollidable = true;
        Player* pPartner = nullptr;
        Player* pOwner = nullptr;

        //! Sets the five fields and copies the owner's velocity into his model's motion.
        void SetAction(int32_t kind, bool persistent, Player* partner, bool steerable, bool collidable);
        //! No action: the record back to its idle values, the model's motion from the velocity.
        void Clear();
        //! Applies the end of the action when its animation ends.
        void ApplyAnimCallback();
        //! The model's animation-over callback; stays registered.
        static bool AnimCallback(IPlayerModel* model, int32_t animId, bool flag, void* userData);
    };

    //! A proximity record over one team: the players within range and all of
    //! them, nearest first, refreshed at most once per frame.
    struct ProxyPlayerListInfo
    {
        uint32_t nextRefreshFrame = 0;
        float rangeSq = 0;
        std::vector<Player*> inRange;
        std::vector<Player*> all;
        Player* const* playList = nullptr;
    };

    //! One queued warning: its code and the reaction delay left, scaled ms.
    struct _warningElement
    {
        int32_t code;
        int32_t delay;
    };

    Player();
    ~Player() override;
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    const vdr::core::vector3df* GetPosition() const override { return &m_vPosition; }

    // Lifecycle.
    void Init(Team* team, int32_t rosterIndex);
    void InitMesh(IPlayerModel* model);
    void DeInitMesh();
    void ResetAll();

    // Per frame.
    void UpdatePlayerAI(const MatchClock& clock);
    void UpdatePlayer(const MatchClock& clock);
    void Animate(const MatchClock& clock);

    // State slots.
    bool SwitchState(AIBaseState* state);
    bool SwitchAIState(AIBaseState* state);
    void GoForTouchdown();
    vdr::core::vector3df GetActionSpot() const;

    // Accessors.
    int32_t GetRole() const { return m_nRole; }
    bool IsRole(int32_t role) const { return m_nRole == role; }
    //! The roster record's last name; empty without a record.
    const char* GetName() const;
    //! Places the name label's rectangle on the screen: centred on the
    //! player's projected position, as wide as his name in the HUD's
    //! player-name font, its top at the projected point.
    void UpdateNameRect();
    //! The label rectangle (left, top, right, bottom), placed first when it
    //! is empty.
    const int32_t* GetNameRect();
    Team* GetMyTeam() const { return m_pTeam; }
    Team* GetOppositeTeam() const;
    Player* GetPlayerToWatch() const { return m_pPlayerToWatch; }
    void SetPlayerToWatch(Player* p) { m_pPlayerToWatch = p; }
    void SetPlayerToThrowBallTo(Player* p)
    {
        m_pPassTarget = p;
        m_nPassTargetRole = 0;
    }
    void SetEstimatedLandingSpot(const vdr::core::vector3df* spot);
    //! 1 heavy for roster roles 1, 2, 3, 9, 10 and 11, else 0 medium.
    int32_t GetPlayerSize() const;
    bool IsOffensif() const;
    bool IsInPlayerTeam() const;
    bool IsInTeamWithBallControl() const;
    bool IsValidReceiver() const { return m_nCoverageScore != -1; }
    bool IsBallCarrier() const;
    bool IsOpponent(const Player* other) const { return other && other->m_pTeam != m_pTeam; }

    // Role predicates.
    bool IsLineMan() const;
    bool IsLineBacker() const;
    bool IsPossibleBallCarrier() const;
    bool IsValidReceiverRole() const;
    bool IsValidRunner() const { return false; }
    //! The rank of the player's post in his team's formation; 0 without one.
    int32_t GetPostRank() const;

    // State predicates.
    bool IsInPassState() const;
    bool IsInBlockMode() const;
    bool IsInCheckZoneMode() const;
    bool IsInHolderState() const;
    bool IsInProtectionCarrierMode() const;
    bool IsInCatchingState() const;
    bool IsInRunningMode() const;
    bool IsInBlitzMode() const;
    bool IsInFightMode() const;
    bool IsInTackleMode() const;
    //! In a block fight or in tackle mode.
    bool IsBlocked() const { return m_nFightIndex >= 0 || IsInTackleMode(); }
    bool IsInCatchingMode() const;
    BlockFightSystem* GetFightSystem() const;

    // Ball and human control.
    static bool IsTeamWithBallControl(const Team* team);
    bool IsUnderHumanAI() const;
    static Player* GetCurrentUnderHumanAI();
    bool TryToApplyControllerMovement(const MatchClock& clock);

    // Command stack and warnings.
    void LoadCmd(int32_t type, const float* args, int32_t argCount, bool mirrored);
    void PushCmd(PlayerCmd* cmd);
    PlayerCmd* GetCurrentCmd() const { return m_commands.empty() ? nullptr : m_commands.front(); }
    PlayerCmd* CmdOfType(int32_t type, int32_t n) const;
    int32_t GetCmdStackSize() const { return static_cast<int32_t>(m_commands.size()); }
    void ResetCmdStack();
    bool InitCmdStack();
    void SetPreSnapTarget(Player* p);
    int32_t GetPreSnapTargetKind() const;
    int32_t ApplyPreSnapCommand(const MatchClock& clock);
    void ClearMeetForHandoff();
    void AddWarning(int32_t code);
    void TryToWarnPlayerOf(const MatchClock& clock);
    void ClearWarning() { m_warnings.clear(); }
    const std::deque<_warningElement>& GetWarnings() const { return m_warnings; }

    // Movement.
    float GetCurrentMaxSpeed() const;
    bool SetRunToSQ(int32_t speedMode, int32_t orientMode, const vdr::core::vector3df* target, float toleranceSq,
                    const MatchClock& clock);
    //! SetRunToSQ to where he stands: he is there already, so no frame is
    //! needed to tell. False when he cannot be steered.
    bool HoldHere(int32_t speedMode, int32_t orientMode);
    void ApplyRunTo();
    bool SetPlayerSpeed(const vdr::core::vector3df& desired);
    int32_t GetMovementDirection(float refX, float refZ);
    void SetDisplacementAnim(float speedSq, int32_t idleAnim);
    void ForceStopMoving();
    void StartTurn(int32_t anim);
    //! A quarter turn: 2588 to a negative side, else 2589.
    void StartTurn90(float side) { StartTurn(side < 0 ? 2588 : 2589); }
    void _StartTurn();
    //! Stay near another player: a sprint to 2 m short of him along the
    //! direction of play, facing the action spot; a stop once there.
    void Watch(const Player* other, const MatchClock& clock);
    //! Run to another player and stop within 2 m of him.
    void Follow(const Player* other, const MatchClock& clock);
    //! Turns the model's root node to face along a direction.
    void SetNodeRotation(const vdr::core::vector3df& direction);
    //! The direction the body faces, from the back helper node to the front one.
    void GetNodeDirection(vdr::core::vector3df& out) const;
    //! The get-up animation of a lying player and the direction he gets up
    //! along; -1 when he is not lying.
    int32_t GetGetUpAnim(vdr::core::vector3df& dir) const;
    //! Pushes a team mate aside.
    void FriendlyPush(Player* other, const vdr::core::vector3df& dir, const MatchClock& clock);
    //! Moves a point beyond a side or end line back inside by the margin.
    void MoveTargetInField(vdr::core::vector3df& point, float margin) const;
    //! Puts the player at rest facing a direction: a velocity too small to
    //! count but pointing along it.
    void RestFacing(float dirZ);
    bool IsInZone(const vdr::core::vector3df& centre, float radiusSq) const;
    void UpdateSlowdownTimer(const MatchClock& clock);
    void UpdateBurstTimer(const MatchClock& clock);
    void UpdateBodyUpTimer(const MatchClock& clock);
    // Proximity (the lists are refreshed every one to five frames).
    bool UpdateProxyPlayerList(ProxyPlayerListInfo& info, const MatchClock& clock);
    const std::vector<Player*>& GetProximityPlayerList(const MatchClock& clock);
    const std::vector<Player*>& GetFullProximityPlayerList(const MatchClock& clock);
    const std::vector<Player*>& GetProximityTeammatePlayerList(const MatchClock& clock);
    const std::vector<Player*>& GetFullProximityTeammatePlayerList(const MatchClock& clock);
    static bool ByProximityOfTarget(const Player* a, const Player* b);
    static bool ByXPosition(const Player* a, const Player* b);
    static bool ByDefenseLine(const Player* a, const Player* b);
    static bool ByUserChoice(const Player* a, const Player* b);
    static bool Fastest(const Player* a, const Player* b);
    static bool BestOverall(const Player*, const Player*) { return true; }

    // Distance, field and zone tests.
    bool IsCloseEnoughForInteraction(const Player* other) const;
    bool IsCloseEnoughToHandOff(const Player* other) const;
    bool IsCloseEnoughToBlock(const Player* other) const;
    bool IsCloseEnoughToTackle(const Player* other) const;
    bool IsInRange(const Player* other, float rangeSq) const;
    float GetSQDistanceFromScrimmageLine() const;
    static bool IsInField(float x, float z, float margin);
    bool IsInField(float margin) const { return IsInField(m_vPosition.X, m_vPosition.Z, margin); }
    static bool IsCompleteInField(float x, float z);
    bool IsInTouchdownZone() const;
    bool IsInEndZone() const;
    bool IsInSafetyZone() const;
    bool IsPassFirstDownLine() const;
    bool IsInUpperField(float x, float z) const;
    bool IsInBackfield() const;
    bool IsPassTarget(const vdr::core::vector3df& point) const;
    bool IsBehind(const Player* other) const;
    bool IsPassOtherTeam() const;
    bool IsReallyBehind(const Player* other) const;
    bool AtMyRight(const vdr::core::vector3df& point) const;

    // Motion and sight.
    //! The velocity, or the animation's motion during an action that is not steerable.
    vdr::core::vector3df GetMotionVector() const;
    bool IsRunningInSameWay(const Player* other) const;
    bool IsReallyRunningInSameWay(const Player* other) const;
    bool LookInSameDirection(const vdr::core::vector3df& rotation, float halfAngle) const;
    bool IsInVisualFieldOf(const Player* other, float halfAngle) const;
    bool HasEyeContact(Player* other, float halfAngle);
    bool IsSomeoneBetweenUs(Player* other, const MatchClock& clock);
    bool IsSomeoneBeforeDestination(Player* stop, const vdr::core::vector3df& destination, const MatchClock& clock);
    Player* GetReceiverToWatchInZone(const vdr::core::vector3df& centre, float radiusSq) const;

    //! The running lane from the point: the waypoint one step ahead in the best lane.
    vdr::core::vector3df ComputeWaypoint(const vdr::core::vector3df& point, bool flag);
    // Meet point and reachability.
    vdr::core::vector3df GetMeetPoint(Player* runner, const MatchClock& clock);
    bool IsPointReachableIn(const vdr::core::vector3df& point, int32_t time, int32_t speedMode);

    // Actions, hits and contact checks.
    bool StartBasicAction(int32_t anim, bool rootMotion, int32_t priority, int32_t kind, bool collidable);
    bool StartSimpleInterception(int32_t anim, int32_t priority);
    bool StartSimpleDeflect(int32_t anim, int32_t priority);
    bool StartTackleQTE(int32_t anim);
    bool StartHandOff(int32_t anim);
    bool StartHesitation();
    //! 0 no contact, 1 body contact, 2 contact with a block fight.
    int32_t CollisionType(const Player* other, const MatchClock& clock) const;
    bool TryToHit(Player* victim, const MatchClock& clock);
    void GetBlockBy(Player* blocker, const MatchClock& clock);
    bool IsValidProspect(Player* carrier, const vdr::core::vector3df& point, const MatchClock& clock);
    //! Starts the tackle quick-time event between this tackler and the carrier.
    void InitTackleAction(Player* carrier, const vdr::core::vector3df& point, const MatchClock& clock);
    bool CanSwitchToTackleQTE(Player* carrier, vdr::core::vector3df point, bool usePoint, const MatchClock& clock);
    bool CanSwitchToDirectionQTE(const Player* ignored, const MatchClock& clock);
    bool CanJuke() const;
    //! The player lies on the ground (his model's front helper node below 30 cm).
    bool NeedToGetUp() const { return IsLying(); }

    // Statistics and scores.
    void PassingStats_IncTentative(bool completed, float yards, bool touchdown);
    void PassingStats_IncInterception();
    //! The passer sacked: the yards lost come off his passing yards, no attempt.
    void PassingStats_IncSacked(float yardsLost);
    void RushingStats_IncTentative(float yards, bool touchdown);
    void ReceivingStats_IncTentative(float yards, bool touchdown);
    void DefenceStats_IncTackle();
    void DefenceStats_IncSack();
    void DefenceStats_IncInterception(bool unused = false);
    void UpdatePressureScore(const MatchClock& clock);
    void UpdateCoverageScore(const MatchClock& clock);
    bool BlitzingQB(const MatchClock& clock);
    //! True while the model's front helper node is below 30 cm: he lies down.
    bool IsLying() const;

    int32_t m_nAssignment = ASSIGN_NONE;
    ProxyPlayerListInfo m_teammates;
    ProxyPlayerListInfo m_opponents;
    Action m_action;
    int32_t m_nPendingTurnAnim = -1;
    bool m_bNoTurnControl = false;
    bool m_bNoPushAside = false;
    GameplayManager* m_pGameplay;
    int32_t m_nStateCountdownA = 0;
    int32_t m_nStateCountdownB = -1;
    bool m_bEmoteAfterGetUp = false;
    vdr::core::vector3df m_vPosition;
    vdr::core::vector3df m_vSnapPosition;
    vdr::core::vector3df m_vSpeed;
    int32_t m_nPlayOverSpeedMode = 2;
    vdr::core::vector3df m_vFacing;
    vdr::core::vector3df m_vRotation;
    vdr::core::vector3df m_vActionTarget;
    float m_fHeading = 0;
    int32_t m_nMoveSector = -1;
    vdr::core::vector3df m_vAcceleration;
    int32_t m_nPost = -1;
    int32_t m_nRosterIndex = -1;
    int32_t m_nRouteClass = -1;
    Structs::Player* m_pRoster = nullptr;
    int32_t m_nRole = 0;
    vdr::core::vector3df m_vSteerPoint;
    Player* m_pPassTarget = nullptr;
    //! Between the playbook load and the play set-up: the preferred
    //! receiver's role plus one, or 0.
    int32_t m_nPassTargetRole = 0;
    Player* m_pHandOffPartner = nullptr;
    //! He stands at his snap post: the snap state sets it once he has
    //! settled there (the snap command, at once, for the player the user
    //! steers and the field-goal kicker) and the snap command clears it. While
    //! the match waits for the snap only players with it collide.
    bool m_bPreSnapCollide = false;
    int32_t m_nSnapDelay = 0;
    Player* m_pContactPartner = nullptr;
    int32_t m_nFightIndex = -1;
    bool m_bStateRestart = false;
    IPlayerModel* m_pModel = nullptr;
    bool m_bHitLocked = false;
    //! Set by the defence's counter actions: run orders steer him although he
    //! is the human-controlled player (the pad does not override them).
    bool m_bAISteering = false;
    //! The returner of a kick, marked by the kicking side's punt coverage.
    bool m_bKickReceiver = false;
    bool m_bInPlayList = false;
    int32_t m_nSpeedMode = 0;
    int32_t m_nOrientMode = 0;
    int32_t m_nCoverageScore = -1;
    int32_t m_nPressureScore = 0;
    int32_t m_nTimeInState = 0;
    int32_t m_nRealTimeInState = 0;
    bool m_bRunToActive = false;
    int32_t m_nRunToSpeedMode = 0;
    int32_t m_nRunToOrientMode = 0;
    vdr::core::vector3df m_vRunToTarget;
    AIBaseState* m_pState;
    AIBaseState* m_pAIState;
    //! The command stack: the front is the current command; owned.
    std::deque<PlayerCmd*> m_commands;
    Team* m_pTeam = nullptr;
    vdr::core::vector3df* m_pLandingSpot = nullptr;
    vdr::core::vector3df m_vLandingSpot;
    vdr::core::vector3df m_vLastRouteOffset;
    vdr::core::vector3df m_vRouteOffset;
    Player* m_pPlayerToWatch = nullptr;
    //! The warning queue: newest at the front, oldest at the back.
    std::deque<_warningElement> m_warnings;
    int32_t m_nGetUpDelay = -1;
    //! -2 leaves the choice of the get-up to the get-up state.
    int32_t m_nGetUpMark = -1;
    Player* m_pPreSnapTarget = nullptr;
    PlayerStats* m_pStats = nullptr;
    int32_t m_nBodyUpTimer = -1;
    int32_t m_nBurstTimer = 0;
    int32_t m_nSlowdownDuration = 0;
    int32_t m_nSlowdownHold = 0;
    float m_fSlowdownMin = 1.0f;
    int32_t m_nSlowdownLeft = 0;
    float m_fSlowdown = 1.0f;
    int32_t m_nameRect[4] = {0, 0, 0, 0};
    HoleFinding m_holeFinding;

    static Player* s_pTargetOfByProximity;
    static Player* s_pLastUnderHumanAI;
    static vdr::core::vector3df s_vDirection;
    static float s_fDirection;
    static float s_fDirectionDelta;
    static bool s_bAccelo;
    static bool s_bClickToGoEnabled;
    static int32_t s_nToGoClickState;
    static bool s_bLastClickedPositionHasBeenReach;
    static vdr::core::vector3df DBG_s_toGoPosition;
    static float s_carrierAngleWithDirection;

    //! Every static back to its value at program start.
    static void ResetStatics();

private:
    //! Sets the run-to target and its modes; false (and no run-to) when he
    //! cannot be steered or has no target to run to.
    bool AimRunTo(int32_t speedMode, int32_t orientMode, const vdr::core::vector3df* target);
    //! The order of Watch and Follow: a run to the target, replaced by a stop
    //! within the arrival distance.
    void StayNear(const vdr::core::vector3df& target, int32_t orientMode, float arrivalSq, const MatchClock& clock);
    //! Points the velocity at the victim and brings it to rest, so that the
    //! player faces him.
    void FaceAndStop(const Player* target);
    //! Places the player on the line from the other to him, at a distance from the other.
    void PlaceFrom(const Player* other, float distance);
    bool StartHitAnimation(int32_t anim, int32_t kind, Player* partner, AIBaseState* state);
    bool IsSomeoneOnSegment(Player* stop, const vdr::core::vector3df& b, const MatchClock& clock);
    void DeleteFrontCmd();
    void BuildPreSnapWalk();
};

#endif
