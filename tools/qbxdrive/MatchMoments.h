// The pop-ups of a match the scripted match frames: each is named once it
// has been open long enough to be seen.
#ifndef QBX_MATCH_MOMENTS_H_INCLUDED
#define QBX_MATCH_MOMENTS_H_INCLUDED

//! Called once a frame while the match is on top: the name of a pop-up that
//! has been open long enough to be seen ("touchdown" the banner movie,
//! "play_result" the result's text, "first_down" the down and distance,
//! "quick_time" the close-up's choice pop-up, "tv_presentation" the players'
//! cards), or null. A name may come again on later frames.
const char* MomentOnScreen();

#endif
