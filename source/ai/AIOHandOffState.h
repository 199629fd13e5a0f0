#ifndef QBX_AIO_HAND_OFF_STATE_H_INCLUDED
#define QBX_AIO_HAND_OFF_STATE_H_INCLUDED

#include <cstdint>

#include "AIOffenseState.h"

//! The carrier giving the ball to a back: a hand-off on the back's path or a toss.
class AIOHandOffState : public AIOffenseState
{
public:
    static AIOHandOffState* GetInstance();
    void UpdateAI(Player& player, const MatchClock& clock) override;
    void Update(Player& player, const MatchClock& clock) override;
    void UpdateDisplacement(Player& player, const MatchClock& clock) override;
    void AIDTor(Player& player) override;
    bool IsAIStateSwitchable(AIBaseState*, Player&) override { return true; }
    bool IsStateSwitchable(AIBaseState*, Player&) override { return true; }
    bool TryToWarnPlayerOf(Player& player, int code, const MatchClock& clock) override;
    void ResetForMatch() override;

    //! The play's hand-off at the snap: the receiver and his partner.
    static void Init(Player& giver);
    void UpdateAIHandOff(Player& giver, const MatchClock& clock);
    void UpdateAIToss(Player& giver);
    void UpdateAIFake(Player&) {}
    //! Where the giver can meet the receiver on his Run commands; the giver
    //! is ordered there when a meeting is found within 30 steps of 125 ms.
    bool ComputeTimeMeetPoint(Player* giver, Player* receiver, const MatchClock& clock);
    void ThrowBall(Player& giver);
    void GiveBall(Player& giver);
    static bool GiveBallCallback(Player* giver, void* receiver, const MatchClock& clock);

    static constexpr int32_t NONE = INT32_MAX;
    int32_t m_nHandOffTime = NONE;
    bool m_bTossed = false;
    Player* m_pReceiver = nullptr;
};

#endif
