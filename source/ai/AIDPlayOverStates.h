#ifndef QBX_AID_PLAY_OVER_STATES_H_INCLUDED
#define QBX_AID_PLAY_OVER_STATES_H_INCLUDED

#include <cstdint>

#include "AIDefenseState.h"
#include "position2d.h"

//! The hitter while his hit animation plays: anchored, deaf to the whistle.
class AIDHitState : public AIDefenseState
{
public:
    static AIDHitState* GetInstance();
    void UpdateAI(Player& player, const MatchClock& clock) override;
    void UpdateDisplacement(Player&, const MatchClock&) override {}
    void AIDTor(Player& player) override;
    bool TryToWarnPlayerOf(Player& player, int code, const MatchClock& clock) override;
};

class GameplayManager;

//! The side that walks back to a gathering point after the whistle.
enum class PlayOverSide
{
    Offence,
    Defence
};

//! The defence after the whistle: get up, celebrate, then walk in a loose
//! group to a gathering point behind the ball. Left only for the next play
//! or to get up.
class AIDPlayOverState : public AIDefenseState
{
public:
    static AIDPlayOverState* GetInstance();
    void UpdateAI(Player& player, const MatchClock& clock) override;
    void Update(Player& player, const MatchClock& clock) override;
    void UpdateDisplacement(Player& player, const MatchClock& clock) override;
    bool IsAIStateSwitchable(AIBaseState* next, Player& player) override;
    bool IsStateSwitchable(AIBaseState* next, Player& player) override;
    void ResetForMatch() override;

    //! The gathering point of the whole defence for this play.
    void SetTeamDestination();
    //! Where a side gathers after the whistle: 7 m back from the ball (held
    //! 5 yards inside the end lines) against the side's direction of play, at
    //! the mean x of its players; from the scrimmage line after an incomplete
    //! pass; on the centre line after a dead kick-off, a field goal or a try
    //! (the defence at the centre spot). The defence stays within 40 m of the
    //! centre, a quarter of the field's width aside when held there.
    static vdr::core::vector3df TeamDestination(const GameplayManager& g, PlayOverSide side);
    //! The play reset.
    void ResetTeamDestination();
    //! 300 cm from the centre towards the player, every second one mirrored in z.
    static vdr::core::vector3df GetDispersion(const Player& player, const vdr::core::vector3df& centre);
    //! A ground push for a point of the 480 x 320 screen, by its 45-degree
    //! sector around the centre: 2000 cm along the nearer screen axis and
    //! 200 cm along the other, each towards the point's side, mirrored with
    //! the camera.
    static vdr::core::vector3df GetDispersionDirection(const Player& player,
                                                       const vdr::core::position2d<int32_t>& screen);
    //! The walk mode (intptr_t in the datum) and the run at that pace.
    static bool TimerCallBack(Player* player, void* data, const MatchClock& clock);

    bool m_bDestinationSet = false;
    vdr::core::vector3df m_vGathering;

private:
    static int32_t s_nDispersion;
};

#endif
