#ifndef QBX_PLAY_CALLER_H_INCLUDED
#define QBX_PLAY_CALLER_H_INCLUDED

#include <cstdint>

#include "CoachAI.h"
#include "MatchClock.h"

//! The play call without its screen: the user's side is called by a coach
//! of its own, the computer's coach answers it as it answers the user, and
//! the match manager sets the play up. The side on offence calls first and
//! the defence answers its formation.
class PlayCaller
{
public:
    //! Hands over to the next play, opens the play clock, asks both coaches
    //! and sets the play up.
    void CallPlay(const MatchClock& clock);
    //! The offence's coach snaps now (the computer's, or the user side's).
    bool IsTimeToSnap();
    //! Back to the constructed state.
    void Reset() { *this = PlayCaller(); }

    int32_t m_userFormation = -1;
    int32_t m_userPlay = -1;
    int32_t m_cpuFormation = -1;
    int32_t m_cpuPlay = -1;

private:
    //! The user side's coach, asked with the sides seen from that side.
    void PickUserPlay(int32_t opponentFormation, int32_t opponentPlay);

    CoachAI m_userCoach;
};

#endif
