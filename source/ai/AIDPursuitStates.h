#ifndef QBX_AID_PURSUIT_STATES_H_INCLUDED
#define QBX_AID_PURSUIT_STATES_H_INCLUDED

#include <cstdint>

#include "AIDefenseState.h"

class IPlayerModel;

//! Pursuit at a distance: to the meeting point while the carrier has not
//! passed the player, else one of the three nearest eligible pursuers keeps
//! on him and the others give up.
class AIDStopBallCarrierState : public AIDefenseState
{
public:
    static AIDStopBallCarrierState* GetInstance();
    void UpdateAI(Player& player, const MatchClock& clock) override;
    void Update(Player& player, const MatchClock& clock) override;
    void UpdateDisplacement(Player& player, const MatchClock& clock) override;
    bool TryToWarnPlayerOf(Player& player, int code, const MatchClock& clock) override;

    //! The player is among the first three of the carrier's near opponents
    //! that count (no block fight, no tackle, no linemen).
    static bool IsAmongFirstPursuers(Player& carrier, const Player& player, const MatchClock& clock);
};

//! Close pursuit: within 700 cm, a hit every frame it is possible, else the
//! best line to the carrier, offered to the contact manager as a tackle.
class AIDTackleRunnerState : public AIDefenseState
{
public:
    static AIDTackleRunnerState* GetInstance();
    void UpdateAI(Player& player, const MatchClock& clock) override;
    void Update(Player& player, const MatchClock& clock) override;
    void UpdateDisplacement(Player& player, const MatchClock& clock) override;
    bool TryToWarnPlayerOf(Player& player, int code, const MatchClock& clock) override;
};

//! The defender of a tackle contact: held on the contact point, playing the
//! tackle animation of the contact's outcome, ending the contact after it.
class AIDTackleModeState : public AIDefenseState
{
public:
    static AIDTackleModeState* GetInstance();
    void UpdateAI(Player& player, const MatchClock& clock) override;
    void AIDTor(Player& player) override;
    bool TryToWarnPlayerOf(Player& player, int code, const MatchClock& clock) override;
    void ResetForMatch() override;
    static bool AnimCallback(IPlayerModel* model, int32_t animId, bool flag, void* userData);
    //! The defender's tackle animation for an outcome and impact sector; -1 none.
    //! Rows of the resolved outcomes alternate from one tackle to the next.
    static int32_t ChooseAnimation(int32_t outcome, int32_t sector);

    //! The tackle animation has started: the contact is made and both
    //! participants keep their velocity.
    bool m_bContact = false;

private:
    static int32_t s_mod2;
};

//! A diving tackle by the human-controlled defender: he lies on after the
//! dive until he gets up. Nothing in a match starts it.
class AIDActiveTacklingState : public AIDefenseState
{
public:
    static AIDActiveTacklingState* GetInstance();
    void UpdateAI(Player& player, const MatchClock& clock) override;
    void UpdateDisplacement(Player&, const MatchClock&) override {}
    //! The dive of the human-controlled defender; a carrier met 150 to 200 cm
    //! ahead, nearly straight along his run, falls with it. False when no
    //! human defender is free to dive.
    static bool StartActiveTackle(const MatchClock& clock);
};

#endif
