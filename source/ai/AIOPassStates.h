#ifndef QBX_AIO_PASS_STATES_H_INCLUDED
#define QBX_AIO_PASS_STATES_H_INCLUDED

#include <cstdint>
#include <vector>

#include "AIOffenseState.h"
#include "vector3d.h"

//! The quarterback with the ball on a pass play: when and to whom the
//! computer throws; the user's pad, run and throw-away buttons.
class AIOPassState : public AIOffenseState
{
public:
    static AIOPassState* GetInstance();
    void UpdateAI(Player& player, const MatchClock& clock) override;
    void Update(Player& player, const MatchClock& clock) override;
    void UpdateDisplacement(Player& player, const MatchClock& clock) override;
    void AIDTor(Player& player) override;
    bool IsAIStateSwitchable(AIBaseState*, Player&) override { return true; }
    bool IsStateSwitchable(AIBaseState*, Player&) override { return true; }
    bool TryToWarnPlayerOf(Player& player, int code, const MatchClock& clock) override;
    void ResetForMatch() override;

    //! The longest the computer holds the ball, by difficulty, ms.
    int32_t GetMaxPassTime() const;
    //! Pressure makes the computer throw now.
    bool DoPrematurePass(const Player& player) const;
    //! The computer's choice of receiver.
    static bool TimerCallback(Player* player, void* data, const MatchClock& clock);
    //! The quarterback becomes a runner; with redirect he heads straight down the field.
    static void SwitchInRunMode(Player& player, bool redirect);

    //! Warning 3 has gone out during this stay.
    bool m_bMovedUpWarned = false;
    //! Drawn once per stay: whether pressure makes the computer throw early.
    int32_t m_nPrematureRoll = 0;
};

//! The throw: the animation, then the catch, deflection or interference
//! event that launches the ball.
class AIOPassingState : public AIOffenseState
{
public:
    static AIOPassingState* GetInstance();
    void UpdateAI(Player& player, const MatchClock& clock) override;
    void Update(Player& player, const MatchClock& clock) override;
    void AIDTor(Player&) override {}
    bool IsAIStateSwitchable(AIBaseState*, Player&) override { return true; }
    bool IsStateSwitchable(AIBaseState*, Player&) override { return true; }

    //! Warns the defender nearest to where the receiver will be, when he can get there.
    bool WarnPossibleIntercepter(Player& passer, const MatchClock& clock);
    //! The defender nearest to the catch point among those who can reach it, and their count.
    Player* GetEstimatedClosestPlayerOfTarget(const Player& passer, int32_t& count) const;
    //! The same for a pass the passer would throw to this receiver now.
    static Player* ClosestDefenderOfCatch(const Player& passer, const Player& receiver, int32_t& count);
    //! The one of `opponents` nearest to the catch point of a pass from the
    //! passer to the receiver when he can get there by the ball (at
    //! 0.8 cm/ms), else null; `point` is that catch point.
    static Player* PossibleInterceptor(const Player& passer, const Player& receiver,
                                       const std::vector<Player*>& opponents, vdr::core::vector3df& point);
};

//! The user's throw-away beyond the side line.
class AIOThrowAwayState : public AIOffenseState
{
public:
    static AIOThrowAwayState* GetInstance();
    void UpdateAI(Player& player, const MatchClock& clock) override;
    void Update(Player& player, const MatchClock& clock) override;
    void AIDTor(Player&) override {}
    bool IsAIStateSwitchable(AIBaseState*, Player&) override { return true; }
    bool IsStateSwitchable(AIBaseState*, Player&) override { return true; }
    void ResetForMatch() override;

    vdr::core::vector3df m_vTarget;

private:
    bool m_bThrown = false;
};

//! A carrier at the line of scrimmage: his running lane until he has left the backfield.
class AIOPassScrimmageLineState : public AIOPlainState
{
public:
    static AIOPassScrimmageLineState* GetInstance();
    void UpdateAI(Player& player, const MatchClock& clock) override;
    void UpdateDisplacement(Player& player, const MatchClock& clock) override;
    void AIDTor(Player& player) override;
    bool TryToWarnPlayerOf(Player& player, int code, const MatchClock& clock) override;
    static bool TimerCallback(Player*, void*, const MatchClock&) { return false; }
};

#endif
