// How large a finger finds the match's sprite controls: the touch area each
// takes its taps in, as the game hit-tests it, against the least size a
// fingertip hits without aiming.
#ifndef DATACHECK_TOUCH_SIZES_H_INCLUDED
#define DATACHECK_TOUCH_SIZES_H_INCLUDED

#include <cstdint>
#include <string>
#include <vector>

class ASpriteData;

namespace touchsizes
{
//! The least short side of a touch area, in pixels of the 480 x 320 screen.
constexpr int32_t MIN_SIDE = 44;

//! One control of the match and the area its taps land in.
struct Control
{
    //! The file that shapes the area and what the control is, as a fault names it.
    std::string file, name;
    //! The code that takes its taps.
    std::string site;
    int32_t width = 0, height = 0;
};

//! Every sprite control of the match with its touch area: the buttons of
//! the button table (Arrays::Bouttons, as loaded), the HUD sheet's buttons
//! hit-tested in the extent their frames paint (the smallest over each
//! animation's frames), the icons picked within a distance of their centre
//! (a disc) and the TV presentation's bar and cards.
std::vector<Control> matchControls(const ASpriteData& hud, const ASpriteData& icons);

//! The reason a control may stay under MIN_SIDE, or null when none is given.
const char* exceptionFor(const std::string& name);

//! One line per control under MIN_SIDE on its short side that is no named
//! exception, in the data checker's form: "FILE: NAME is touched in W x H,
//! under 44 px on its short side (SITE)".
std::vector<std::string> smallControls(const ASpriteData& hud, const ASpriteData& icons);
} // namespace touchsizes

#endif
