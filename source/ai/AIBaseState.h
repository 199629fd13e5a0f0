#ifndef QBX_AI_BASE_STATE_H_INCLUDED
#define QBX_AI_BASE_STATE_H_INCLUDED

#include <cstdint>

#include "vector3d.h"

class Ball;
class BlockFightSystem;
class GameplayManager;
class Player;
class Team;

//! A behaviour state: one shared instance per state class, every operation
//! takes the player it acts on. A player holds a movement slot (Update,
//! UpdateDisplacement) and an AI slot (UpdateAI, warnings).
class AIBaseState
{
public:
    AIBaseState();
    virtual ~AIBaseState() {}

    //! The per-frame decision step.
    virtual void UpdateAI(Player& player) = 0;
    //! The per-frame movement step, run before the player's run-to steering.
    virtual void Update(Player& player) = 0;
    //! Integrates the player's acceleration and velocity into his position.
    virtual void UpdateDisplacement(Player& player);
    //! Exit hook of the state left when the AI slot switches.
    virtual void AIDTor(Player& player) = 0;
    virtual bool IsOffensiveState() const = 0;
    //! Asked of the current AI state before the AI slot switches; false refuses.
    virtual bool IsAIStateSwitchable(AIBaseState* next, Player& player) = 0;
    //! Asked of the current movement state before the movement slot switches.
    virtual bool IsStateSwitchable(AIBaseState* next, Player& player) = 0;
    //! Handles the oldest due warning: true consumes it, false keeps it queued.
    virtual bool TryToWarnPlayerOf(Player& player, int code) = 0;
    //! The point a player faces in orientation mode 5: the ball's holder, or
    //! the scrimmage-line point without one.
    virtual vdr::core::vector3df GetActionSpot(const Player& player) const;

    //! Zeroes the player's two time-in-state counters.
    static void InitStateTimer(Player& player);
    //! Advances the time-in-state counters and lowers the two countdowns.
    static void UpdateStateTimer(Player& player);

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

    //! Every static back to its value at program start.
    static void ResetStatics();

protected:
    GameplayManager* m_pGameplay;
};

#endif
