/*
 * Works out how large an area each match control takes its taps in and words the faults the data
 * checker reports. matchControls turns each declared control into a width and height by its kind
 * of touch: a table row, the extent of its painted frames, or a disc. smallControls keeps those
 * that are too small and have no stated reason, then adds what rowFaults finds between the
 * controls and the button table. The row checks read Arrays::Bouttons, so that table has to be
 * loaded first.
 */
#include "TouchSizes.h"

#include "data/ASprite.h"
#include "data/Arrays.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

namespace touchsizes
{
namespace
{
constexpr const char* BUTTON_TABLE = "Menu_pyarray.bin";

// The smallest extent any frame of the control's animations paints; false
// when one of them is missing or paints nothing (the sheet's own check names
// those).
bool smallestExtent(const ASpriteData& sheet, const MatchControls::Control& c, int32_t& width, int32_t& height)
{
    // The start value doubles as the mark for nothing measured. On a false return both sizes may
    // hold it or a partial minimum, so a caller must not read them then.
    width = height = INT32_MAX;
    for (std::size_t i = 0; i < c.animCount; ++i) {
        const int32_t anim = c.anims[i];
        if (anim < 0 || anim >= sheet.count(ASpriteData::ANIMS))
            return false;
        const int32_t frames = sheet.anim(anim).count;
        for (int32_t f = 0; f < frames; ++f) {
            // Composed over no picture: the placed modules' extent alone.
            const controllabels::Composed composed =
                controllabels::composeAFrame(sheet, controllabels::Picture(), anim, f);
            // One empty frame fails the whole control, since its extent of zero would otherwise
            // become the minimum.
            if (composed.width <= 0 || composed.height <= 0)
                return false;
            width = std::min(width, composed.width);
            height = std::min(height, composed.height);
        }
    }
    // Still at the start value when the control lists no animations or they hold no frames.
    return width != INT32_MAX;
}
} // namespace

std::vector<Control> matchControls(const ASpriteData& hud, const ASpriteData& icons,
                                   const controllabels::Controls& controls)
{
    std::vector<Control> out;
    for (const MatchControls::Control& c : controls) {
        // Every sheet name other than the HUD's is measured on the icon sheet.
        const bool onHud = std::strcmp(c.sheet, MatchControls::HUD_SHEET) == 0;
        switch (c.touch) {
        case MatchControls::Touch::Row: {
            // The touch takes the rectangle with its bounds (isRegionPressed).
            SpriteRect r;
            // Both edges count as touched, hence the + 1: left 10 and right 53 give 44 pixels. A
            // row that RowRect refuses yields no entry here.
            if (MatchControls::RowRect(c.row, r))
                out.push_back(
                    {BUTTON_TABLE, c.name, c.screen, r.right - r.left + 1, r.bottom - r.top + 1, c.smallBecause});
            break;
        }
        case MatchControls::Touch::Frame: {
            int32_t w = 0, h = 0;
            if (smallestExtent(onHud ? hud : icons, c, w, h))
                out.push_back({c.sheet, std::string(c.name) + " (" + controllabels::rangesOf(c) + ")", c.screen, w, h,
                               c.smallBecause});
            break;
        }
        case MatchControls::Touch::Disc: {
            // The root is cut to a whole number before doubling, so the disc is never overstated:
            // a squared distance of 500 gives 22 and 44 across, 483 gives 21 and 42.
            const int32_t across = 2 * static_cast<int32_t>(std::sqrt(static_cast<double>(c.pickDistanceSq)));
            out.push_back({c.sheet, c.name, c.screen, across, across, c.smallBecause});
            break;
        }
        }
    }
    return out;
}

std::vector<std::string> rowFaults(const controllabels::Controls& controls)
{
    std::vector<std::string> faults;
    const int32_t rows = static_cast<int32_t>(Arrays::Bouttons::COUNT);
    // Marks rows with at least one control; several controls may share a row without a fault.
    std::vector<bool> taken(static_cast<std::size_t>(rows), false);
    for (const MatchControls::Control& c : controls) {
        if (c.touch != MatchControls::Touch::Row)
            continue;
        // The range test must come before the row is used as an index into taken.
        if (c.row < 0 || c.row >= rows)
            faults.push_back(std::string(BUTTON_TABLE) + ": " + c.name + " takes its touch in row " +
                             std::to_string(c.row) + " of the button table, which holds " + std::to_string(rows) +
                             " rows (" + c.screen + ")");
        else
            taken[static_cast<std::size_t>(c.row)] = true;
    }
    for (int32_t row = 0; row < rows; ++row)
        if (!taken[static_cast<std::size_t>(row)])
            faults.push_back(std::string(BUTTON_TABLE) + ": row " + std::to_string(row) +
                             " of the button table is no control's touch area (MatchControls.h)");
    return faults;
}

std::vector<std::string> smallControls(const ASpriteData& hud, const ASpriteData& icons,
                                       const controllabels::Controls& controls)
{
    std::vector<std::string> faults;
    for (const Control& c : matchControls(hud, icons, controls)) {
        // The shorter side decides: 44 x 44 passes, 60 x 43 is a fault unless the control carries
        // a reason.
        if (std::min(c.width, c.height) >= MIN_SIDE || c.smallBecause)
            continue;
        faults.push_back(c.file + ": " + c.name + " is touched in " + std::to_string(c.width) + " x " +
                         std::to_string(c.height) + ", under " + std::to_string(MIN_SIDE) + " px on its short side (" +
                         c.site + ")");
    }
    // Run on the full list of controls, so a control that matchControls left out still has its row
    // checked.
    for (const std::string& f : rowFaults(controls))
        faults.push_back(f);
    return faults;
}
} // namespace touchsizes
