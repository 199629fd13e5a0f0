// The menu movies' buttons measured as a finger meets them: everything that
// takes a tap in the game (a button of the player, a clip a script gave a
// mouse handler, a character of the menu layer's "btn" rule), at the size
// where it takes its taps when idle (a button's hit records, a clip's first
// frame), on the game's landscape screen, wherever a frame places it.
#ifndef DATACHECK_MOVIE_BUTTONS_H_INCLUDED
#define DATACHECK_MOVIE_BUTTONS_H_INCLUDED

#include <string>
#include <vector>

namespace datacheck
{
//! The least a button measures on its short side, in screen pixels: a
//! fingertip.
constexpr double MIN_TOUCH_PIXELS = 44.0;

struct MovieButton
{
    //! Instance names from the movie's root down ("MainMenu.btnQuickplay").
    std::string path;
    //! Where it takes its taps when idle (a reach it does not paint
    //! included), as placed, in pixels of the 480 by 320 screen.
    double width = 0;
    double height = 0;
};

//! Every placement of a button in the movie's timelines (the root's and the
//! clips' it shows, through every frame: placed, moved or scaled), once per
//! path and size, the movie played as the game loads it (its first frame's
//! scripts run, which give the clips their handlers). False, with the
//! reason, when the movie cannot be read.
bool MovieButtons(const std::string& file, std::vector<MovieButton>* buttons, std::string* why);

//! One line per placement of a button of the movie under MIN_TOUCH_PIXELS on
//! its short side: its path and size. None for a movie that cannot be read
//! (the movie check names it).
std::vector<std::string> CheckMovieButtons(const std::string& folder, const std::string& movie);
} // namespace datacheck

#endif
