/*
 * Fits a movie picture into a window and lays its pixels there, in two steps that share one
 * placement. PlaceMovie works out size, position and whether to turn; ComposeFrame copies a
 * picture already scaled to that size onto a black window buffer. Width and height stay in the
 * picture's own orientation even when turned, while x and y are window pixels. Both buffers hold
 * three bytes a pixel with no row padding.
 */
#include "CinemaFrame.h"

#include <cstddef>
#include <cstring>

CinemaPlacement PlaceMovie(int movieWidth, int movieHeight, int windowWidth, int windowHeight)
{
    CinemaPlacement p;
    if (movieWidth <= 0 || movieHeight <= 0 || windowWidth <= 0 || windowHeight <= 0)
        return p;
    // Turned when one is wider than tall and the other is not; a square movie or window stays
    // upright.
    p.turned = (movieWidth > movieHeight) != (windowWidth > windowHeight) && movieWidth != movieHeight &&
               windowWidth != windowHeight;
    // The room on the window, in the picture's own orientation.
    const long roomWidth = p.turned ? windowHeight : windowWidth;
    const long roomHeight = p.turned ? windowWidth : windowHeight;
    // The largest scale at which both sides fit, rounded to whole pixels.
    if (roomWidth * movieHeight <= roomHeight * movieWidth) {
        // A 1920x1080 movie on a 480x800 window is turned, so the room is 800x480: 800 * 1080 is
        // below 480 * 1920, giving 800x450, shown 450 wide at x 15, y 0.
        p.width = static_cast<int>(roomWidth);
        p.height = static_cast<int>((roomWidth * movieHeight + movieWidth / 2) / movieWidth);
    } else {
        p.height = static_cast<int>(roomHeight);
        p.width = static_cast<int>((roomHeight * movieWidth + movieHeight / 2) / movieHeight);
    }
    // A very flat movie can round to nothing: 4000x1 in a room 100 wide gives height 0, raised to
    // 1 here.
    if (p.width < 1)
        p.width = 1;
    if (p.height < 1)
        p.height = 1;
    if (p.width > roomWidth)
        p.width = static_cast<int>(roomWidth);
    if (p.height > roomHeight)
        p.height = static_cast<int>(roomHeight);
    const int shownWidth = p.turned ? p.height : p.width;
    const int shownHeight = p.turned ? p.width : p.height;
    p.x = (windowWidth - shownWidth) / 2;
    p.y = (windowHeight - shownHeight) / 2;
    return p;
}

void ComposeFrame(const CinemaPlacement& p, const uint8_t* picture, int windowWidth, int windowHeight, uint8_t* window)
{
    const size_t windowRow = static_cast<size_t>(windowWidth) * 3;
    std::memset(window, 0, windowRow * static_cast<size_t>(windowHeight));
    const size_t pictureRow = static_cast<size_t>(p.width) * 3;
    if (!p.turned) {
        for (int y = 0; y < p.height; ++y)
            std::memcpy(window + static_cast<size_t>(p.y + y) * windowRow + static_cast<size_t>(p.x) * 3,
                        picture + static_cast<size_t>(y) * pictureRow, pictureRow);
        return;
    }
    // Turned clockwise: the picture's left column becomes the top row, its
    // bottom row the left column.
    for (int wy = 0; wy < p.width; ++wy) {
        uint8_t* out = window + static_cast<size_t>(p.y + wy) * windowRow + static_cast<size_t>(p.x) * 3;
        for (int wx = 0; wx < p.height; ++wx) {
            // The row counts back from the last as wx grows, and the column follows wy.
            const uint8_t* in =
                picture + static_cast<size_t>(p.height - 1 - wx) * pictureRow + static_cast<size_t>(wy) * 3;
            out[0] = in[0];
            out[1] = in[1];
            out[2] = in[2];
            out += 3;
        }
    }
}
