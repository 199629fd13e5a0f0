#ifndef QBX_AI_BASE_STATE_H_INCLUDED
#define QBX_AI_BASE_STATE_H_INCLUDED

#include <cstdint>

#include "match/MatchClock.h"
#include "vector3d.h"

class Ball;
class BlockFightSystem;
class GameplayManager;
class Player;
class Team;

//! A behaviour state: one shared instance per state class, every operation
//! takes the player it acts on. A player holds a movement slot (Update,
//! UpdateDisplacement) and an AI slot (UpdateAI, warnings).
//!
//! Every instance registers itself at construction (AIStateRegistry), so that
//! the match can give each its constructed state again between matches.
class AIBaseState
{
public:
    AIBaseState();
    virtual ~AIBaseState();
    AIBaseState(const AIBaseState&) = delete;
    AIBaseState& operator=(const AIBaseState&) = delete;

    //! The per-frame decision step.
    virtual void UpdateAI(Player& player, const MatchClock& clock) = 0;
    //! The per-frame movement step, run before the player's run-to steering.
    virtual void Update(Player& player, const MatchClock& clock) = 0;
    //! The standard displacement: velocity, contacts, position, carrier lean.
    virtual void UpdateDisplacement(Player& player, const MatchClock& clock);
    //! Exit hook of the state left when the AI slot switches.
    virtual void AIDTor(Player& player) = 0;
    virtual bool IsOffensiveState() const = 0;
    //! Asked of the current AI state before the AI slot switches; false refuses.
    virtual bool IsAIStateSwitchable(AIBaseState* next, Player& player) = 0;
    //! Asked of the current movement state before the movement slot switches.
    virtual bool IsStateSwitchable(AIBaseState* next, Player& player) = 0;
    //! Handles the oldest due warning: true consumes it, false keeps it queued.
    virtual bool TryToWarnPlayerOf(Player& player, int code, const MatchClock& clock) = 0;
    //! The point a player faces in orientation mode 5: the ball's holder, or
    //! the scrimmage-line point without one.
    virtual vdr::core::vector3df GetActionSpot(const Player& player) const;

    // The pairing table: "a" owns entry 11 + slot, "b" entry slot.
    virtual bool TryToLinkPlayer(Player* a, Player* b, bool force);
    virtual bool BreakPlayerLink(Player* a, Player* b);
    virtual bool IsPlayerLinked(Player* a, Player* b);
    virtual void SetValidFlag(Player* a, Player* b, bool linkable);
    //! Every link null and every flag false.
    virtual void InitializeODDO();

    //! Back to the state the constructor left: the pairing table and the
    //! state's own shared fields. Run between matches by the registry.
    virtual void ResetForMatch() { AIBaseState::InitializeODDO(); }

    //! Velocity integration, contacts and position integration of one frame.
    static void MovePlayer(Player& player, const MatchClock& clock);
    //! The catching states' landing estimate: the centre itself.
    static vdr::core::vector3df GeneratedRandomSpotInZone(const vdr::core::vector3df& centre, float radius);
    static vdr::core::vector3df GeneratedRandomSpotInZone(const vdr::core::vector3df& centre, int radius);

    //! Zeroes the player's two time-in-state counters.
    static void InitStateTimer(Player& player);
    //! Advances the time-in-state counters and lowers the two countdowns.
    static void UpdateStateTimer(Player& player, const MatchClock& clock);

    //! The play-over states may be left: play live, kick set up, play set up
    //! or waiting for the snap.
    static bool CanSwitchFromPlayover();
    //! Beyond the scrimmage line in the holder's direction of play; without a
    //! holder, inside the field.
    static bool IsInUpperField(const vdr::core::vector3df& point);

    //! One run of contacts of a player with another.
    struct ContactRecord
    {
        int32_t kind = 0;
        Player* other = nullptr;
        uint32_t firstFrame = 0;
        uint32_t lastFrame = 0;
    };
    //! The last contact of a player on the field with a teammate or with an
    //! opponent; null off the field.
    static ContactRecord* GetLastContact(const Player& player, bool opponent);
    //! The carrier's turn-lean countdown, ms; null off the field.
    static int32_t* GetTurnLean(const Player& player);

    static Ball* s_pBall;
    static vdr::core::vector3df* s_pScrimmageLine;
    static Team* s_pLocal;
    static Team* s_pVisitor;
    static bool s_bAction;
    static int32_t s_kickStep;
    //! The pool of block fights; a player keeps the index of his (-1 none).
    static constexpr int ACTIVE_FIGHT_COUNT = 11;
    static BlockFightSystem s_activeFight[ACTIVE_FIGHT_COUNT];
    //! Frees every fight of the pool.
    static void ResetActiveFights();

    //! Every static back to its value at program start, and every state
    //! instance back to its constructed state.
    static void ResetStatics();

    //! The ball's holder; null without a ball or a holder.
    static Player* BallHolder();
    //! A run order, repeated as a stop (pace 1) once it reports arrival.
    static void RunThenBrake(Player& player, int32_t pace, int32_t heading, const vdr::core::vector3df& target,
                             float toleranceSq, const MatchClock& clock);

    //! AI slot, then movement slot.
    static void SwitchBoth(Player& player, AIBaseState* state);
    //! Movement slot, then AI slot.
    static void SwitchBothMoveFirst(Player& player, AIBaseState* state);

protected:
    //! The locomotion clip for the speed, with the first idle clip while the
    //! player is in a block fight or an active tackle and the second
    //! otherwise, then the standard displacement.
    void DisplaceWithIdle(Player& player, int32_t engagedIdle, int32_t freeIdle, const MatchClock& clock);

    //! One entry of the pairing table.
    struct OddoEntry
    {
        Player* link = nullptr;
        bool linkable = false;
    };
    static constexpr int ODDO_SIZE = 22;
    //! The entry of a player: 11 + slot for "a", slot for "b"; null off the field.
    OddoEntry* Entry(const Player* player, bool first);

    OddoEntry m_oddo[ODDO_SIZE];
    GameplayManager* m_pGameplay;
};

//! The single instance of a state class, built on first use.
#define QBX_AI_STATE_GET_INSTANCE(Name)                                                                                \
    Name* Name::GetInstance()                                                                                          \
    {                                                                                                                  \
        static Name s_instance;                                                                                        \
        return &s_instance;                                                                                            \
    }

#endif
