#ifndef QBX_AID_KICK_STATES_H_INCLUDED
#define QBX_AID_KICK_STATES_H_INCLUDED

#include "AIDefenseState.h"
#include "app/QBXConstants.h"

//! What the two kick-coverage states share: the pressure players chosen once
//! per play, the give-up rule around a hit returner, the direct chase.
class AIDKickCoverageBase : public AIDefenseState
{
public:
    void Update(Player& player, const MatchClock& clock) override;
    void UpdateDisplacement(Player& player, const MatchClock& clock) override;
    bool TryToWarnPlayerOf(Player& player, int code, const MatchClock& clock) override;
    void ResetForMatch() override
    {
        AIDefenseState::ResetForMatch();
        Init();
    }

    //! The play reset: no pressure chosen.
    void Init();
    //! Once per play: one to three players (three draws of a slot) go
    //! straight at the returner.
    void SetPressureGuys();
    //! Straight at the carrier's meeting point unless a hit starts.
    static void GoOnCarrier(Player& player, const MatchClock& clock);

    bool m_bPressureChosen = false;
    bool m_bPressure[QBXConstants::PLAYERS_PER_SIDE] = {};

protected:
    //! Next to a returner who has been hit: the after-whistle state.
    static bool GiveUp(Player& player);
    bool IsPressureGuy(const Player& player) const;
};

//! Kick-off coverage: 10 m downfield while the ball flies, then the pressure
//! players at the returner and the others closing in.
class AIDKickState : public AIDKickCoverageBase
{
public:
    static AIDKickState* GetInstance();
    void UpdateAI(Player& player, const MatchClock& clock) override;
    static void StopBallCarrier(Player& player, const MatchClock& clock);
};

//! Punt coverage: towards the ball's first reachable point while it flies,
//! then everybody after the returner.
class AIDPuntState : public AIDKickCoverageBase
{
public:
    static AIDPuntState* GetInstance();
    void UpdateAI(Player& player, const MatchClock& clock) override;
    static void StopBallCarrier(Player& player, const MatchClock& clock);
    //! Marks the player of the receiving team nearest to the ball's landing
    //! spot as the returner (the earlier one on a tie).
    static void AssignKickReceiverFlag(Player& player);
};

#endif
