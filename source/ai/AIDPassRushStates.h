#ifndef QBX_AID_PASS_RUSH_STATES_H_INCLUDED
#define QBX_AID_PASS_RUSH_STATES_H_INCLUDED

#include "AIDefenseState.h"

//! The pass rush: at the quarterback's (or any holder's) meeting point, away
//! from a pile once the carrier has been hit.
class AIDBlitzState : public AIDefenseState
{
public:
    static AIDBlitzState* GetInstance();
    void UpdateAI(Player& player, const MatchClock& clock) override;
    void Update(Player& player, const MatchClock& clock) override;
    void UpdateDisplacement(Player& player, const MatchClock& clock) override;
    bool TryToWarnPlayerOf(Player& player, int code, const MatchClock& clock) override;
};

//! A defender engaged by a blocker: rolls the duel's outcome every one to
//! five seconds and breaks off towards a carrier on his side.
class AIDBlockFightState : public AIDefenseState
{
public:
    static AIDBlockFightState* GetInstance();
    void UpdateAI(Player& player, const MatchClock& clock) override;
    void UpdateDisplacement(Player& player, const MatchClock& clock) override;
    void AIDTor(Player& player) override;
    bool TryToWarnPlayerOf(Player& player, int code, const MatchClock& clock) override;
    void ResetForMatch() override;
    //! The duel roll of the AI timer.
    static bool BlockFightTimerCallback(Player* player, void* data, const MatchClock& clock);
    //! The play reset: the first duel frame of the play plays the engagement sounds.
    void SetEngagementSoundsPending() { m_bSoundsPending = true; }

    bool m_bSoundsPending = false;
};

//! A defender running a playbook run order, waiting for a pass.
class AIDRunningState : public AIDefenseState
{
public:
    static AIDRunningState* GetInstance();
    void UpdateAI(Player& player, const MatchClock& clock) override;
    void Update(Player& player, const MatchClock& clock) override;
    void UpdateDisplacement(Player& player, const MatchClock& clock) override;
};

//! The free defence state: pursuit, the play-over state, or standing still.
class AIDPureAIState : public AIDefenseState
{
public:
    static AIDPureAIState* GetInstance();
    void UpdateAI(Player& player, const MatchClock& clock) override;
    void Update(Player& player, const MatchClock& clock) override;
    bool TryToWarnPlayerOf(Player& player, int code, const MatchClock& clock) override;
};

#endif
