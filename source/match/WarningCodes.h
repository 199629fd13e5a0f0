#ifndef QBX_WARNING_CODES_H_INCLUDED
#define QBX_WARNING_CODES_H_INCLUDED

#include <cstdint>

//! The events of a play that every player hears, with his reaction delay,
//! through Team::s_warningList and Player::AddWarning; each behaviour state
//! decides in TryToWarnPlayerOf what a code means to it.
enum WarningCode : int32_t
{
    //! Placeholder of the frame's list; never queued.
    WARNING_NONE = -1,
    //! The ball has been thrown (a pass or a throw-away).
    WARNING_BALL_THROWN = 0,
    //! A player has become the ball carrier (hand-off, catch, interception,
    //! kick caught, run started).
    WARNING_NEW_CARRIER = 1,
    //! The carrier has left the backfield.
    WARNING_LEFT_BACKFIELD = 2,
    //! The passer steps up.
    WARNING_PASSER_STEPS_UP = 3,
    //! The possession has changed (interception); empties every queue.
    WARNING_POSSESSION_CHANGED = 4,
    //! The play is over; empties every queue.
    WARNING_PLAY_OVER = 5,
    //! The kicker starts his kick.
    WARNING_KICK_STARTED = 7,
    //! The punt is away.
    WARNING_PUNT = 8,
    //! A fair catch is signalled.
    WARNING_FAIR_CATCH = 9
};

#endif
