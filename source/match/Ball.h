#ifndef QBX_BALL_H_INCLUDED
#define QBX_BALL_H_INCLUDED

#include <cstdint>

#include "ITargetable.h"

class Player;

//! The match ball as far as the players and the play set-up use it: its state,
//! holder, target and landing spot, and the placement for the snap.
class Ball : public ITargetable
{
public:
    enum State
    {
        STATE_REST = 0,
        STATE_SNAP_SET = 1,
        STATE_SNAPPED = 2,
        STATE_CARRIED = 3,
        STATE_LOOSE = 4,
        STATE_RECOVERED = 5,
        STATE_TOSS = 6,
        STATE_PASS = 7,
        STATE_DEFLECTED = 8,
        STATE_KICKED = 9
    };

    const vdr::core::vector3df* GetPosition() const override { return &m_vPosition; }

    int32_t GetState() const { return m_state; }
    Player* GetHolder() const { return m_pHolder; }
    Player* GetLastHolder() const { return m_pLastHolder; }
    Player* GetTarget() const { return m_pTarget; }
    const vdr::core::vector3df& GetLandingSpot() const { return m_vLandingSpot; }

    //! Puts the ball down for the snap at the line plus the offset, with the
    //! center standing over it; the match's snap spot takes the line.
    void SetupSnap(Player* center, const vdr::core::vector3df& line, const vdr::core::vector3df& offset);

    //! The carrier's run is decided and he is down; the dead-ball spot is where.
    bool IsCarrierDown() const { return m_bCarrierDown; }
    float GetDeadBallSpot() const { return m_fDeadBallSpot; }

    int32_t m_state = -1;
    bool m_bCarrierDown = false;
    //! The carrier's run is decided (a sack, a tackle): set once with the dead-ball spot.
    bool m_bBallDead = false;
    float m_fDeadBallSpot = 0;
    Player* m_pHolder = nullptr;
    Player* m_pLastHolder = nullptr;
    Player* m_pTarget = nullptr;
    vdr::core::vector3df m_vPosition;
    vdr::core::vector3df m_vLandingSpot;
};

#endif
