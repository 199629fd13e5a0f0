// The menu movies' buttons measured as a finger meets them: every clip whose
// instance name holds "btn" (the menus' buttons, which take touches), at the
// size its idle face is drawn on the game's landscape screen.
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
    //! What its first frame draws (a reach it does not paint included), in
    //! pixels of the 480 by 320 screen.
    double width = 0;
    double height = 0;
};

//! Every placement of a button in the movie's timelines (the root's and the
//! sprites' it places, through every frame), once per path. False, with the
//! reason, when the movie cannot be read.
bool MovieButtons(const std::string& file, std::vector<MovieButton>* buttons, std::string* why);

//! One line per button of the movie under MIN_TOUCH_PIXELS on its short side
//! that the list of exceptions does not name: its path and size. None for a
//! movie that cannot be read (the movie check names it).
std::vector<std::string> CheckMovieButtons(const std::string& folder, const std::string& movie);
} // namespace datacheck

#endif
