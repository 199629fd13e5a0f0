#ifndef QBX_AID_BALL_STATES_H_INCLUDED
#define QBX_AID_BALL_STATES_H_INCLUDED

#include <cstdint>

#include "AIDefenseState.h"

//! A defender's reaction to a thrown ball: to the landing spot when he can
//! reach it in time, else on a receiver close to him.
class AIDCatchState : public AIDefenseState
{
public:
    static AIDCatchState* GetInstance();
    void UpdateAI(Player& player, const MatchClock& clock) override;
    void Update(Player& player, const MatchClock& clock) override;
    void UpdateDisplacement(Player& player, const MatchClock& clock) override;
    bool TryToWarnPlayerOf(Player& player, int code, const MatchClock& clock) override;
};

//! The possible interceptor: runs to the point the ball reaches 50 ms before
//! it lands and decides in the last few hundred milliseconds to counter.
class AIDCounterPassActionState : public AIDefenseState
{
public:
    static AIDCounterPassActionState* GetInstance();
    //! Sends a defender warned of a pass he can reach to counter it: his
    //! commands dropped, both of his slots in this state.
    static void Engage(Player& player);
    void UpdateAI(Player& player, const MatchClock& clock) override;
    void Update(Player& player, const MatchClock& clock) override;
    void UpdateDisplacement(Player& player, const MatchClock& clock) override;
    bool TryToWarnPlayerOf(Player& player, int code, const MatchClock& clock) override;
    void ResetForMatch() override;
    //! The computer's chance in percent to try, by difficulty.
    int32_t GetCPUTryCounterPassPC() const;

    bool m_bTryCounter = false;
    bool m_bDeflect = false;
};

//! The shared timing of the two counter actions on the ball in flight.
class AIDSimpleActionBase : public AIDefenseState
{
public:
    void UpdateDisplacement(Player& player, const MatchClock& clock) override;
    void AIDTor(Player& player) override;
    void ResetForMatch() override;

    bool m_bFailed = false;
    int32_t m_nPhase = 0;
    int32_t m_nWait = 0;

protected:
    //! The first frame: when to act, how fast to run to the counter point,
    //! and whether the attempt is bound to miss.
    void SetUp(Player& player, int32_t leadTime);
    //! Phase 0 becomes 1 once the wait is over.
    void AdvanceWait(Player& player);
    //! Any press of A or B resets the buttons while no tutorial is shown.
    static void ResetPressedButtons();
};

//! Launches at the ball and knocks it away.
class AIDSimpleDeflectActionState : public AIDSimpleActionBase
{
public:
    static AIDSimpleDeflectActionState* GetInstance();
    void UpdateAI(Player& player, const MatchClock& clock) override;
    void Update(Player& player, const MatchClock& clock) override;
    bool TryToWarnPlayerOf(Player& player, int code, const MatchClock& clock) override;
    static bool DeflectCallback(Player* player, void* data, const MatchClock& clock);
};

//! Jumps for the ball and tries to take it; half of the attempts become
//! deflections.
class AIDSimpleInterceptionActionState : public AIDSimpleActionBase
{
public:
    static AIDSimpleInterceptionActionState* GetInstance();
    void UpdateAI(Player& player, const MatchClock& clock) override;
    void AIDTor(Player& player) override;
    bool TryToWarnPlayerOf(Player& player, int code, const MatchClock& clock) override;
    static bool CatchCallback(Player* player, void* data, const MatchClock& clock);
};

//! The remaining flight time of the ball, ms.
int32_t RemainingFlightTime();

#endif
