#ifndef QBX_GS_MOVIE_PLAYER_H_INCLUDED
#define QBX_GS_MOVIE_PLAYER_H_INCLUDED

#include <cstdint>

#include "app/StateBase.h"

//! The first game state: plays the intro movie through the platform's movie
//! library inside one update, blocking on the SDL event queue until the movie
//! ends or is tapped away, then switches to GSSplash.
class GSMoviePlayer : public StateBase
{
public:
    //! Frames on which the movie library may fail to start before the movie
    //! is skipped.
    static constexpr int32_t MAX_INIT_FAILURES = 60;
    //! The buffer the movie's full path is formed in.
    static constexpr int32_t PATH_SIZE = 256;

    GSMoviePlayer();

    //! Changes nothing.
    void setMovie(const char* name);
    void update(StateMachine* sm, const FrameTime& frame) override;

private:
    //! Relative to the application folder; borrowed.
    const char* m_movieName;
    int32_t m_initFailures = 0;

    //! Shows the movie until it ends, is tapped away or a quit request
    //! arrives; true when a quit request ended it.
    static bool waitForEnd();
    static void blackFrame();
};

#endif
