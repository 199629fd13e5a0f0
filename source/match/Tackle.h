#ifndef QBX_TACKLE_H_INCLUDED
#define QBX_TACKLE_H_INCLUDED

#include <cstdint>

#include "vector3d.h"

class Player;

//! The match's contact manager as far as the players ask it: the active
//! phase and its two participants, and the start of the scrimmage phase.
class Tackle
{
public:
    enum Phase
    {
        PHASE_NONE = -1,
        PHASE_TACKLE = 0,
        PHASE_DIRECTION = 1,
        PHASE_SCRIMMAGE = 2,
        PHASE_LINE_B = 3,
        PHASE_CATCHING = 4,
        PHASE_DEFLECTION = 5,
        PHASE_INTERFERENCE = 6,
        PHASE_SNAP = 7,
        PHASE_TOUCHBACK = 8
    };

    static Tackle* GetInstance();

    int32_t GetPhase() const { return m_phase; }
    //! Opens the scrimmage phase between the user's defender and his blocker;
    //! false while another phase is active.
    bool StartScrimmage(Player* defender, Player* blocker);
    //! The player is this manager's offensive participant in his tackle
    //! state, or its defensive participant in his.
    static bool IsInTackleMode(const Player* p);
    //! Closes the scrimmage phase; nothing in another phase.
    void EndScrimmage();
    //! No phase, no participants.
    void Reset();

    Player* m_pDefPlayer = nullptr;
    Player* m_pOffPlayer = nullptr;
    vdr::core::vector3df m_vContactPoint;
    int32_t m_phase = PHASE_NONE;
};

#endif
