#ifndef QBX_AIO_RUNNER_STATES_H_INCLUDED
#define QBX_AIO_RUNNER_STATES_H_INCLUDED

#include "AIOffenseState.h"
#include "vector3d.h"

//! A player running a Run command of the playbook; the carrier following one
//! takes the running lane once it is over.
class AIORunningState : public AIOPlainState
{
public:
    static AIORunningState* GetInstance();
    void UpdateAI(Player& player, const MatchClock& clock) override;
    void Update(Player& player, const MatchClock& clock) override;
    bool TryToWarnPlayerOf(Player& player, int code, const MatchClock& clock) override;
};

//! The carrier heading for the end zone along his running lane.
class AIORunToGoalState : public AIOPlainState
{
public:
    static AIORunToGoalState* GetInstance();
    void UpdateAI(Player& player, const MatchClock& clock) override;
    void Update(Player&, const MatchClock&) override {}
    void AIDTor(Player& player) override;
    bool TryToWarnPlayerOf(Player& player, int code, const MatchClock& clock) override;
    void ResetForMatch() override;

    //! The announcer's call when a carrier running free crosses a 10-yard mark or midfield.
    void SoundForRunningFree(Player& player);

    //! The carrier's position at the previous decision step.
    vdr::core::vector3df m_vPrevious;
};

//! A receiver whose route is over, running free to open spots.
class AIOReceiverRunningState : public AIOPlainState
{
public:
    static AIOReceiverRunningState* GetInstance();
    void UpdateAI(Player& player, const MatchClock& clock) override;
    void Update(Player&, const MatchClock&) override {}
    void AIDTor(Player& player) override;
    bool TryToWarnPlayerOf(Player& player, int code, const MatchClock& clock) override;

    //! A new free-run target around the player.
    static bool TimerCallback(Player* player, void* data, const MatchClock& clock);
};

//! An escort of the carrier: watches a defender, meets and blocks him, or
//! trails the carrier.
class AIOProtectBallCarrierState : public AIOPlainState
{
public:
    static AIOProtectBallCarrierState* GetInstance();
    void UpdateAI(Player& player, const MatchClock& clock) override;
    void UpdateDisplacement(Player& player, const MatchClock& clock) override;
    bool TryToWarnPlayerOf(Player& player, int code, const MatchClock& clock) override;
};

#endif
