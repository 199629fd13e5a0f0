// How large a finger finds the match's sprite controls: the touch area each
// takes its taps in, as the game declares and hit-tests it (MatchControls.h),
// against the least size a fingertip hits without aiming.
#ifndef DATACHECK_TOUCH_SIZES_H_INCLUDED
#define DATACHECK_TOUCH_SIZES_H_INCLUDED

#include <cstdint>
#include <string>
#include <vector>

#include "lib/controllabels/ControlLabels.h"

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
    //! Why it may stay under MIN_SIDE; null when it may not.
    const char* smallBecause = nullptr;
};

//! Every control of the list with its touch area: a control on a row of the
//! button table (Arrays::Bouttons, as loaded) by that row's rectangle, a
//! control hit-tested in the extent its frames paint by the smallest extent
//! of its animations' frames, an icon picked within a distance of its centre
//! by that disc.
std::vector<Control> matchControls(const ASpriteData& hud, const ASpriteData& icons,
                                   const controllabels::Controls& controls = controllabels::matchControls());

//! The faults of the button table against the controls: a row that no
//! control takes its touch in, a control on a row the table lacks.
std::vector<std::string> rowFaults(const controllabels::Controls& controls = controllabels::matchControls());

//! One line per control under MIN_SIDE on its short side that the game gives
//! no reason for, in the data checker's form: "FILE: NAME is touched in W x
//! H, under 44 px on its short side (SITE)"; then the rows' faults.
std::vector<std::string> smallControls(const ASpriteData& hud, const ASpriteData& icons,
                                       const controllabels::Controls& controls = controllabels::matchControls());
} // namespace touchsizes

#endif
