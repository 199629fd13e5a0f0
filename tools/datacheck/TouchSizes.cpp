#include "TouchSizes.h"

#include "ASprite.h"
#include "Arrays.h"
#include "ControlLabels.h"
#include "DPadController.h"
#include "GameplayIcons.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace touchsizes
{
namespace
{
// The HUD sheet's buttons, hit-tested in the extent their current frame
// paints (SpriteAnim::IsPointInside).
struct SheetControl
{
    const char* anims;
    const char* name;
    const char* site;
};

const SheetControl HUD_CONTROLS[] = {
    {"195-196", "the kick's KICK button", "GSKick"},
    {"199-200", "the kick's AIM and SET button", "GSKick"},
    {"207-208", "the pause button", "Hud"},
    {"434-435", "the coin call's HEADS", "GSPresentation"},
    {"432-433", "the coin call's TAILS", "GSPresentation"},
    {"426 428", "the kick-off choice's RECEIVE", "GSPresentation"},
    {"429 431", "the kick-off choice's KICK", "GSPresentation"},
    {"424-425", "the OK after a toss lost", "GSPresentation"},
};

// The icons of the match's icon sheet picked by the nearest centre within a
// distance (squared pixels): their touch area is that disc, whatever they show.
struct PickedIcons
{
    const char* name;
    int32_t distanceSq;
    const char* site;
};

const PickedIcons PICKED[] = {
    {"the pad's action buttons", DPadController::BUTTON_HIT_SQ, "DPadController"},
    {"the quick-time choices", GameplayIcons::PICK_DISTANCE_SQ, "GameplayIcons"},
    {"the receiver badges", GameplayIcons::PICK_DISTANCE_SQ, "GameplayIcons"},
};

// The rows of the button table and what each one is.
const char* const BUTTON_NAMES[] = {"the play call's OK", "the play call's NEXT", "the play call's BACK",
                                    "the instant replay's EXIT"};
const char* const BUTTON_SITES[] = {"GSMenuPlayBook", "GSMenuPlayBook", "GSMenuPlayBook", "GSActionReplay"};

// The controls allowed under the least size, and why.
struct Exception
{
    const char* name;
    const char* reason;
};

const Exception EXCEPTIONS[] = {
    {"the TV presentation's bar",
     "a tap on it, or on the cards beside it (115 x 92), only cuts short a presentation that ends by itself"},
};

// The smallest extent any frame of the animations paints; false when one of
// them is missing or paints nothing (the sheet's own check names those).
bool smallestExtent(const ASpriteData& sheet, const char* anims, int32_t& width, int32_t& height)
{
    width = height = INT32_MAX;
    for (int32_t anim : controllabels::animsOf(anims)) {
        if (anim < 0 || anim >= sheet.count(ASpriteData::ANIMS))
            return false;
        const int32_t frames = sheet.anim(anim).count;
        for (int32_t f = 0; f < frames; ++f) {
            // Composed over no picture: the placed modules' extent alone.
            const controllabels::Composed c = controllabels::composeAFrame(sheet, controllabels::Picture(), anim, f);
            if (c.width <= 0 || c.height <= 0)
                return false;
            width = std::min(width, c.width);
            height = std::min(height, c.height);
        }
    }
    return width != INT32_MAX;
}
} // namespace

std::vector<Control> matchControls(const ASpriteData& hud, const ASpriteData& icons)
{
    std::vector<Control> out;
    for (uint32_t i = 0; i < Arrays::Bouttons::COUNT && i < sizeof BUTTON_NAMES / sizeof BUTTON_NAMES[0]; ++i) {
        // The touch takes the rectangle with its bounds (isRegionPressed).
        const Structs::Boutton& b = Arrays::Bouttons::members[i];
        out.push_back({"Menu_pyarray.bin", BUTTON_NAMES[i], BUTTON_SITES[i], std::abs(b.xB - b.xA) + 1,
                       std::abs(b.yB - b.yA) + 1});
    }
    for (const SheetControl& c : HUD_CONTROLS) {
        int32_t w = 0, h = 0;
        if (smallestExtent(hud, c.anims, w, h))
            out.push_back({"font_med.bsprite", std::string(c.name) + " (" + c.anims + ")", c.site, w, h});
    }
    for (const PickedIcons& p : PICKED) {
        const int32_t across = 2 * static_cast<int32_t>(std::sqrt(static_cast<double>(p.distanceSq)));
        out.push_back({"maneuver_icons.bsprite", p.name, p.site, across, across});
    }
    int32_t w = 0, h = 0;
    if (smallestExtent(icons, "75", w, h))
        out.push_back({"maneuver_icons.bsprite", "the TV presentation's bar", "Hud", w, h});
    if (smallestExtent(icons, "76-107", w, h))
        out.push_back({"maneuver_icons.bsprite", "the TV presentation's cards", "Hud", w, h});
    return out;
}

const char* exceptionFor(const std::string& name)
{
    for (const Exception& e : EXCEPTIONS)
        if (name == e.name)
            return e.reason;
    return nullptr;
}

std::vector<std::string> smallControls(const ASpriteData& hud, const ASpriteData& icons)
{
    std::vector<std::string> faults;
    for (const Control& c : matchControls(hud, icons)) {
        if (std::min(c.width, c.height) >= MIN_SIDE || exceptionFor(c.name))
            continue;
        faults.push_back(c.file + ": " + c.name + " is touched in " + std::to_string(c.width) + " x " +
                         std::to_string(c.height) + ", under " + std::to_string(MIN_SIDE) + " px on its short side (" +
                         c.site + ")");
    }
    return faults;
}
} // namespace touchsizes
