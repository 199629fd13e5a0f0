#ifndef QBX_AIO_BLOCK_STATES_H_INCLUDED
#define QBX_AIO_BLOCK_STATES_H_INCLUDED

#include <cstdint>

#include "AIOffenseState.h"
#include "vector3d.h"

//! A blocker of the playbook: sets up on his spot, then protects the passer
//! or opens the way for the carrier.
class AIOBlockState : public AIOffenseState
{
public:
    static AIOBlockState* GetInstance();
    void UpdateAI(Player& player, const MatchClock& clock) override;
    void Update(Player& player, const MatchClock& clock) override;
    void UpdateDisplacement(Player& player, const MatchClock& clock) override;
    void AIDTor(Player& player) override;
    bool IsAIStateSwitchable(AIBaseState*, Player&) override { return true; }
    bool IsStateSwitchable(AIBaseState*, Player&) override { return true; }
    bool TryToWarnPlayerOf(Player& player, int code, const MatchClock& clock) override;
    vdr::core::vector3df GetActionSpot(const Player& player) const override;
    void ResetForMatch() override;

    void UpdateAIPassMode(Player& player, const MatchClock& clock);
    void UpdateAIRunMode(Player& player, const MatchClock& clock);
    //! Gives each free rusher near the carrier his nearest free blocker, at
    //! most once every 500 ms of real time.
    void AssignBlocker(Player* carrier, const MatchClock& clock);

    //! Real time at which the assignment may run again, ms.
    uint32_t m_nextAssignment = 0;
};

//! A blocker locked in a duel; the duel record moves both duelists.
class AIOBlockFightState : public AIOffenseState
{
public:
    static AIOBlockFightState* GetInstance();
    void UpdateAI(Player& player, const MatchClock& clock) override;
    void Update(Player&, const MatchClock&) override {}
    void UpdateDisplacement(Player& player, const MatchClock& clock) override;
    void AIDTor(Player& player) override;
    bool IsAIStateSwitchable(AIBaseState*, Player&) override { return true; }
    bool IsStateSwitchable(AIBaseState*, Player&) override { return true; }
    bool TryToWarnPlayerOf(Player& player, int code, const MatchClock& clock) override;
};

#endif
