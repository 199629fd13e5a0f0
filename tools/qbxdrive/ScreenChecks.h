// What the scripted players look at on every screen: which screen is on top,
// the texts the game hands the menu movies, and the button clips that show
// nothing but their face.
#ifndef QBX_SCREEN_CHECKS_H_INCLUDED
#define QBX_SCREEN_CHECKS_H_INCLUDED

#include <string>

class RuduVA;

//! The play call's levels by index, as the walks name them.
extern const char* const PLAY_CALL_LEVELS[4];

//! The state on top and, for the states that show a menu movie, the screen
//! on top of it ("GSMenu/MainMenu"); a play call's level with the user's
//! side ("GSMenuPlayBook/Defence/Kind"); the presentation's phase
//! ("GSPresentation/Call"). The movie's layer when there is one.
std::string ScreenOnTop(RuduVA** layer);

//! From now on every text the game hands a movie's field is noted once per
//! screen, field and text: "set SCREEN PATH TEXT". A text set on another
//! thread (a menu loader) is noted with the screen "(loading)".
void WatchScreenTexts();

//! Notes "control SCREEN PATH blank" for every visible button clip (an
//! instance whose name holds "btn") of the screen on top of the layer that
//! shows nothing but its face: no text in it, no drawing beside the face, no
//! picture the game draws there. Once per screen and path; the first time a
//! screen is checked, "controls SCREEN N" with the count of its visible
//! buttons. Each button drawn on the screen is also noted once per screen
//! and state: "offered SCREEN PATH" when it takes touches, "greyed SCREEN
//! PATH" when it is disabled.
void CheckControls(RuduVA& layer, const std::string& screen);

//! The clip at the path and every clip above it take touches.
bool TakesTouches(RuduVA& layer, const std::string& path);

#endif
