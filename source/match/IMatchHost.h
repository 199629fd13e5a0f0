#ifndef QBX_I_MATCH_HOST_H_INCLUDED
#define QBX_I_MATCH_HOST_H_INCLUDED

#include <cstdint>

//! What the simulation writes into the state that hosts the match (the
//! in-match game state, or the headless match). The null host keeps the last
//! pending request so that callers without a host can still read it.
class IMatchHost
{
public:
    virtual ~IMatchHost() {}

    //! The in-match state's pending request: -1 none, 1 open the play call
    //! (after the two-minute warning).
    virtual void SetPendingRequest(int32_t request) { m_pendingRequest = request; }
    virtual int32_t GetPendingRequest() const { return m_pendingRequest; }

    //! The match is unloading: the play book's screen, then the pause menu, let go.
    virtual void UnloadPlayBook() {}
    virtual void UnloadPauseMenu() {}

    static IMatchHost* Get();
    //! Installs a host; null restores the null one.
    static void Set(IMatchHost* host);

protected:
    int32_t m_pendingRequest = -1;
};

#endif
