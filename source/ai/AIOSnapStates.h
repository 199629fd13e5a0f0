#ifndef QBX_AIO_SNAP_STATES_H_INCLUDED
#define QBX_AIO_SNAP_STATES_H_INCLUDED

#include <cstdint>

#include "AIOffenseState.h"
#include "app/QBXConstants.h"

//! Every player from the play's first command to the snap: the walk to the
//! snap spot, the shift of the defensive front, the pad set-up and the snap.
class AIOSnapState : public AIOffenseState
{
public:
    static AIOSnapState* GetInstance();

    void UpdateAI(Player& player, const MatchClock& clock) override;
    void Update(Player& player, const MatchClock& clock) override;
    void UpdateDisplacement(Player& player, const MatchClock& clock) override;
    void AIDTor(Player& player) override;
    bool IsAIStateSwitchable(AIBaseState*, Player&) override { return true; }
    bool IsStateSwitchable(AIBaseState*, Player&) override { return true; }
    void ResetForMatch() override;

    //! The pre-snap shift of the defensive front, at most once per frame.
    void UpdateRandomMouvement(const MatchClock& clock);
    //! Plays the animation in the datum (-1 none) unless the player is human-controlled.
    static bool TimerCallback(Player* player, void* data, const MatchClock& clock);

    //! One field slot's shift: times in ms, -1 for none.
    struct ShiftRecord
    {
        int32_t elapsed = 0;
        int32_t delay = -1;
        int32_t anim = -1;
        int32_t lateral = 0;
        int32_t lateralLimit = 1;
        int32_t shifts = 0;
    };

    uint32_t m_lastFrame = 0;
    ShiftRecord m_shift[22];
    Player* m_defenders[QBXConstants::PLAYERS_PER_SIDE] = {};
    int32_t m_defenderSlots[QBXConstants::PLAYERS_PER_SIDE] = {};
    int32_t m_defenderCount = 0;
    //! The records and the defender list are rebuilt at the next shift pass.
    bool m_bFresh = true;
    //! Everybody is on his spot (or out of time) and the pad is set for the snap.
    bool m_bReady = false;

private:
    //! The snap itself: the ball to its first receiver.
    void DoSnap(Player& holder);
    //! The buttons of the pad while the offence waits for the snap.
    void SetSnapButtons(Player& holder);
};

//! Orders players and their field slots together: kind 0 by depth
//! descending, 1 ascending; 2 by the lateral key descending, 3 ascending.
void SortPlayers(Player** players, int32_t* slots, int32_t count, int32_t kind);

//! A player holding his spot for a Wait command.
class AIOWaitState : public AIOPlainState
{
public:
    static AIOWaitState* GetInstance();
    void UpdateAI(Player& player, const MatchClock& clock) override;
    bool TryToWarnPlayerOf(Player& player, int code, const MatchClock& clock) override;
};

//! The free offence player between commands: receivers run free, the carrier
//! heads for the goal, the others escort him.
class AIOPureAIState : public AIOPlainState
{
public:
    static AIOPureAIState* GetInstance();
    void UpdateAI(Player& player, const MatchClock& clock) override;
    bool TryToWarnPlayerOf(Player& player, int code, const MatchClock& clock) override;
};

#endif
