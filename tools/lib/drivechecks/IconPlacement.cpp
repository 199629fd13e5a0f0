/*
 * Measures where each receiver icon lands by drawing it alone on a cleared back buffer and
 * comparing that with an empty one. MeasureReceiverIcons reads the empty frame back once, then
 * clears, draws and reads back for each icon, and changedBox turns the differing pixels into a
 * landscape box. That box is noted together with the icon's rectangle and its receiver's anchor
 * points.
 */
#include "IconPlacement.h"

#include <GLES/gl.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "lib/drivefindings/Findings.h"
#include "states/GameplayIcons.h"
#include "IImage.h"
#include "IVideoDriver.h"
#include "states/MatchPresentation.h"
#include "states/MatchQuery.h"
#include "presentation/SceneHelper.h"

namespace drivechecks
{
using drivefindings::Box;
using drivefindings::Note;
using drivefindings::PlacementFinding;
using drivefindings::Point;

namespace
{

//! The frame as the screen holds it now.
std::vector<unsigned char> readBack(vdr::video::IVideoDriver* driver, int& width, int& height)
{
    // Stays empty when there is no screenshot or its pixels cannot be locked; the caller takes an
    // empty result as a failed read.
    std::vector<unsigned char> rgb;
    vdr::video::IImage* image = driver->createScreenShot();
    if (!image)
        return rgb;
    width = static_cast<int>(image->getDimension().Width);
    height = static_cast<int>(image->getDimension().Height);
    const unsigned char* p = static_cast<const unsigned char*>(image->lock());
    // Copies three bytes a pixel with no padding between rows, the layout changedBox steps
    // through.
    if (p)
        rgb.assign(p, p + static_cast<size_t>(width) * height * 3);
    image->unlock();
    image->drop();
    return rgb;
}

void clear()
{
    // glClear obeys the colour mask, so a channel left masked would keep old pixels, which would
    // then count as painted.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Both frames are compared over this same colour, so an icon pixel of exactly this colour
    // counts as unpainted.
    glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

//! The landscape box of the pixels that differ between the two frames; false
//! when none does.
bool changedBox(const std::vector<unsigned char>& before, const std::vector<unsigned char>& after, int width,
                int height, Box& out)
{
    // The bounds start inside out, so the first differing pixel sets all of them and c1 stays -1
    // when there is none.
    int c0 = width, c1 = -1, r0 = height, r1 = -1;
    const size_t pitch = static_cast<size_t>(width) * 3;
    for (int r = 0; r < height; ++r) {
        const unsigned char* a = before.data() + r * pitch;
        const unsigned char* b = after.data() + r * pitch;
        if (std::memcmp(a, b, pitch) == 0)
            continue;
        r0 = std::min(r0, r);
        r1 = r;
        for (int c = 0; c < width; ++c)
            if (std::memcmp(a + c * 3, b + c * 3, 3) != 0) {
                c0 = std::min(c0, c);
                c1 = std::max(c1, c);
            }
    }
    if (c1 < 0)
        return false;
    // The screen's pixels are turned to the landscape screen the way touches
    // and projections are: the box's two outer corners.
    const MatchQuery::Point a = MatchQuery::Landscape(c0, r0), b = MatchQuery::Landscape(c1 + 1, r1 + 1);
    // The far corner lies one past the last pixel, so columns 5 to 9 span 5 to 10. Turning to
    // landscape can swap which corner is smaller, hence the min and max.
    out = Box{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    return true;
}

Box boxOf(const MatchQuery::Box& b)
{
    return {b.left, b.top, b.right, b.bottom};
}

Point pointOf(const MatchQuery::Point& p)
{
    return {p.x, p.y};
}

} // namespace

void MeasureReceiverIcons()
{
    vdr::video::IVideoDriver* driver = SceneHelper::GetDriver();
    MatchPresentation* presentation = dynamic_cast<MatchPresentation*>(IMatchPresentation::Get());
    const MatchQuery::PassIcons icons = MatchQuery::ReceiverIcons();
    if (!driver || !presentation || !icons.present)
        return;
    int width = 0, height = 0;
    clear();
    // The reference for every icon, so it must be read before the first one is drawn.
    const std::vector<unsigned char> empty = readBack(driver, width, height);
    for (const MatchQuery::ReceiverIcon& icon : icons.shown) {
        if (!icon.receiver)
            continue;
        // Without a fresh clear the previous icon would still be there and widen this one's box.
        clear();
        driver->beginScene2D(true);
        presentation->DrawReceiverIcon(icon.slot);
        driver->endScene2D();
        int w = 0, h = 0;
        const std::vector<unsigned char> drawn = readBack(driver, w, h);
        PlacementFinding f;
        f.slot = icon.slot;
        // The size test comes first because changedBox reads both buffers to the same length; a
        // failed read ends here as not painted.
        const bool painted = !empty.empty() && drawn.size() == empty.size() && changedBox(empty, drawn, w, h, f.drawn);
        const MatchQuery::IconAnchors at = MatchQuery::AnchorsOf(icon);
        if (!painted || !at.hasHead) {
            // Drops the measured box, so a finding without a head carries no placement. When the
            // icon painted nothing, that outcome wins over the missing head.
            f.drawn = Box();
            f.outcome = painted ? PlacementFinding::Outcome::NoHead : PlacementFinding::Outcome::DrawnNothing;
            Note(f);
            continue;
        }
        f.rect = boxOf(icon.rect);
        f.head = pointOf(at.head);
        f.feet = pointOf(at.feet);
        f.anchor = pointOf(at.anchor);
        f.corner = {GameplayIcons::CORNER_X, GameplayIcons::CORNER_Y};
        Note(f);
    }
}

} // namespace drivechecks
