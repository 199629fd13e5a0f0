#ifndef QBX_PLAYER_CMD_H_INCLUDED
#define QBX_PLAYER_CMD_H_INCLUDED

#include <cstdint>
#include <deque>
#include <vector>

#include "MatchClock.h"
#include "vector3d.h"

class Player;

//! One step of what a player does in a play. The player's command stack owns
//! the commands; the front one is current and is asked once per decision step
//! whether it is complete.
class PlayerCmd
{
public:
    explicit PlayerCmd(Player* player) : m_pPlayer(player) {}
    virtual ~PlayerCmd() { m_pPlayer = nullptr; }
    PlayerCmd(const PlayerCmd&) = delete;
    PlayerCmd& operator=(const PlayerCmd&) = delete;

    //! The playbook command type; -1 for commands no playbook entry creates.
    virtual int32_t GetType() const = 0;
    virtual bool IsComplete(const MatchClock& clock) = 0;
    //! Starts the command when it reaches the front of the stack.
    virtual void InitCmd(const MatchClock& clock) = 0;

    void SetComplete(bool complete) { m_bComplete = complete; }
    Player* GetPlayer() const { return m_pPlayer; }

    //! Playbook command types.
    enum Type
    {
        TYPE_NONE = -1,
        TYPE_BLITZ = 0,
        TYPE_BLOCK = 1,
        TYPE_CHECK_ZONE = 2,
        TYPE_HAND_OFF = 8,
        TYPE_FIELD_GOAL_KICKER = 10,
        TYPE_CHECK_MAN = 11,
        TYPE_PASS = 12,
        TYPE_RUN = 14,
        TYPE_SNAP = 15,
        TYPE_WAIT = 16,
        TYPE_PUNTER = 17,
        TYPE_PREFERRED_RECEIVER = 18
    };

protected:
    Player* m_pPlayer;
    bool m_bComplete = false;
};

class PlayerCmd_Blitz : public PlayerCmd
{
public:
    explicit PlayerCmd_Blitz(Player* player) : PlayerCmd(player) {}
    int32_t GetType() const override { return TYPE_BLITZ; }
    bool IsComplete(const MatchClock&) override { return m_bComplete; }
    void InitCmd(const MatchClock& clock) override;
};

class PlayerCmd_Block : public PlayerCmd
{
public:
    PlayerCmd_Block(Player* player, const vdr::core::vector3df& point, float distance);
    PlayerCmd_Block(Player* player, float x, float z, float distance);
    int32_t GetType() const override { return TYPE_BLOCK; }
    bool IsComplete(const MatchClock&) override { return m_bComplete; }
    void InitCmd(const MatchClock& clock) override;

    float m_fDistance;
    vdr::core::vector3df m_vPoint;
    Player* m_pTarget = nullptr;
};

class PlayerCmd_CheckZone : public PlayerCmd
{
public:
    PlayerCmd_CheckZone(Player* player, const vdr::core::vector3df& centre, float radius);
    int32_t GetType() const override { return TYPE_CHECK_ZONE; }
    bool IsComplete(const MatchClock&) override { return m_bComplete; }
    void InitCmd(const MatchClock& clock) override;

    float m_fRadiusSq;
    float m_fRadius;
    vdr::core::vector3df m_vCentre;
};

class PlayerCmd_HandOff : public PlayerCmd
{
public:
    PlayerCmd_HandOff(Player* player, int32_t receiverRole, int32_t mode);
    int32_t GetType() const override { return TYPE_HAND_OFF; }
    bool IsComplete(const MatchClock&) override { return m_bComplete; }
    void InitCmd(const MatchClock& clock) override;

    //! 0 hand-off, 1 toss.
    int32_t m_nMode;
    int32_t m_nReceiverRole;
};

class PlayerCmd_CheckMan : public PlayerCmd
{
public:
    explicit PlayerCmd_CheckMan(Player* player) : PlayerCmd(player) {}
    int32_t GetType() const override { return TYPE_CHECK_MAN; }
    bool IsComplete(const MatchClock&) override { return false; }
    void InitCmd(const MatchClock& clock) override;
};

class PlayerCmd_Pass : public PlayerCmd
{
public:
    explicit PlayerCmd_Pass(Player* player) : PlayerCmd(player) {}
    //! The receivers stop counting as receivers.
    ~PlayerCmd_Pass() override;
    int32_t GetType() const override { return TYPE_PASS; }
    //! Complete once the passer no longer holds the ball.
    bool IsComplete(const MatchClock& clock) override;
    void InitCmd(const MatchClock& clock) override;

    std::vector<Player*> m_receivers;
    //! The least covered receiver, refreshed by the passer each frame.
    Player* m_pBestReceiver = nullptr;
    //! The user's passer has dropped the receiver the play names: a receiver
    //! he has when he comes back to the pass state is the user's pick.
    bool m_bNamedReceiverDropped = false;
};

class PlayerCmd_PureAI : public PlayerCmd
{
public:
    explicit PlayerCmd_PureAI(Player* player) : PlayerCmd(player) {}
    int32_t GetType() const override { return TYPE_NONE; }
    bool IsComplete(const MatchClock&) override { return false; }
    void InitCmd(const MatchClock& clock) override;
};

class PlayerCmd_Run : public PlayerCmd
{
public:
    explicit PlayerCmd_Run(Player* player);
    PlayerCmd_Run(Player* player, const vdr::core::vector3df& target, float radius);
    PlayerCmd_Run(Player* player, float x, float z, float radius);
    int32_t GetType() const override { return TYPE_RUN; }
    //! Orders the run again and answers whether the player got there.
    bool IsComplete(const MatchClock& clock) override;
    void InitCmd(const MatchClock& clock) override;

    float m_fRadius;
    float m_fRadiusSq;
    vdr::core::vector3df m_vTarget;
};

class PlayerCmd_Snap : public PlayerCmd
{
public:
    explicit PlayerCmd_Snap(Player* player) : PlayerCmd(player) {}
    int32_t GetType() const override { return TYPE_SNAP; }
    //! The snap reaction: true once the player's delay after the snap has run out.
    bool IsComplete(const MatchClock& clock) override;
    void InitCmd(const MatchClock& clock) override;

    //! The snap reaction delay range of a role, in decision steps.
    static void GetDelayRange(int32_t role, int32_t& min, int32_t& max);
};

class PlayerCmd_Wait : public PlayerCmd
{
public:
    PlayerCmd_Wait(Player* player, float seconds);
    int32_t GetType() const override { return TYPE_WAIT; }
    bool IsComplete(const MatchClock&) override { return m_bComplete; }
    void InitCmd(const MatchClock& clock) override;

    //! ms.
    float m_fDuration;
};

//! A scripted command: timed run orders and animations, without a behaviour
//! state of its own (the walk-up to the snap spot, the pre-game presentation).
class PlayerCmd_CutScene : public PlayerCmd
{
public:
    struct RunToAction
    {
        int32_t startTime;
        int32_t pace;
        vdr::core::vector3df target;
        //! Arrival radius, cm.
        float tolerance;
    };

    enum ActionKind
    {
        ACTION_WAIT = 0,
        ACTION_WAIT_RUNS = 2,
        ACTION_ANIMATION = 3
    };

    struct ActionStep
    {
        int32_t startTime;
        int32_t kind;
        int32_t value;
        bool rootMotion;
    };

    explicit PlayerCmd_CutScene(Player* player) : PlayerCmd(player) {}
    int32_t GetType() const override { return TYPE_NONE; }
    bool IsComplete(const MatchClock& clock) override;
    void InitCmd(const MatchClock& clock) override;

    //! Queues a run step; the tolerance is a radius in cm, squared once when ordered.
    void AddRunTo(int32_t startTime, const vdr::core::vector3df& target, int32_t pace, float tolerance);
    void AddRunWait(int32_t time);
    void AddActionWait(int32_t startTime, int32_t duration);
    void AddAction(int32_t startTime, int32_t animId, bool rootMotion);
    bool IsActionOver() const { return m_runs.empty() && m_actions.empty(); }

    //! Newest at the front, oldest (worked on) at the back.
    std::deque<RunToAction> m_runs;
    std::deque<ActionStep> m_actions;
};

#endif
