// Where a movie's picture goes on a window, and the window's picture made
// from it.
#ifndef QBX_CINEMA_FRAME_H_INCLUDED
#define QBX_CINEMA_FRAME_H_INCLUDED

#include <cstdint>

//! A movie held the other way from its window (a landscape movie on the
//! portrait window, as the device is held for it) is turned a quarter turn
//! clockwise, as the game's own landscape screen is; then it is scaled to
//! fit the window, keeping its shape, and centred.
struct CinemaPlacement
{
    bool turned = false;
    //! The scaled picture, before it is turned.
    int width = 0;
    int height = 0;
    //! Its top left corner on the window, once turned.
    int x = 0;
    int y = 0;
};

//! The placement of a movie picture on a window; sizes of 0 when either
//! has no pixels.
CinemaPlacement PlaceMovie(int movieWidth, int movieHeight, int windowWidth, int windowHeight);

//! The window's picture (windowWidth x windowHeight, 3 bytes a pixel, rows
//! from the top): black, with the scaled picture (placement.width x height,
//! the same layout) turned and set in place.
void ComposeFrame(const CinemaPlacement& placement, const uint8_t* picture, int windowWidth, int windowHeight,
                  uint8_t* window);

#endif
