#ifndef QBX_I_MATCH_HOST_H_INCLUDED
#define QBX_I_MATCH_HOST_H_INCLUDED

#include <cstdint>

//! What the simulation writes into the state that hosts the match (the
//! in-match game state, or the headless match); NullMatchHost when none is wired.
class IMatchHost
{
public:
    virtual ~IMatchHost() {}

    //! The in-match state's pending request: -1 none, 1 open the play call
    //! (after the two-minute warning).
    virtual void SetPendingRequest(int32_t request) = 0;
    virtual int32_t GetPendingRequest() const = 0;

    //! The match is unloading: the play book's screen, then the pause menu, let go.
    virtual void UnloadPlayBook() = 0;
    virtual void UnloadPauseMenu() = 0;

    static IMatchHost* Get();
    //! Installs a host; null restores the null one.
    static void Set(IMatchHost* host);
};

#endif
