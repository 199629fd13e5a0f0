// The play call's cards of the generated data set: every card's name stands
// inside the card's frame with a margin, whatever the length of its words.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "data/ASprite.h"
#include "BuiltDataSet.h"
#include "lib/controllabels/ControlLabels.h"

namespace
{
// Clear pixels between the ink of a name and the inner edge of the frame.
constexpr int32_t MARGIN = 4;

uint32_t pixel(const controllabels::Picture& p, int32_t x, int32_t y)
{
    if (x < 0 || y < 0 || x >= p.width || y >= p.height)
        return 0;
    return p.pixels[static_cast<std::size_t>(y) * p.width + x];
}

bool opaque(uint32_t argb)
{
    return (argb >> 24) >= 0x80;
}

// The white of the frame's stroke.
bool light(uint32_t argb)
{
    return opaque(argb) && ((argb >> 16) & 0xFF) >= 0xC0 && ((argb >> 8) & 0xFF) >= 0xC0 && (argb & 0xFF) >= 0xC0;
}

// From (x, y) stepping by (dx, dy): past the transparent ground and the frame's
// stroke, the first pixel inside the frame.
int32_t insideFrom(const controllabels::Picture& p, int32_t x, int32_t y, int32_t dx, int32_t dy, int32_t steps)
{
    int32_t k = 0;
    for (; k < steps && !opaque(pixel(p, x + k * dx, y + k * dy)); ++k) {
    }
    for (; k < steps && light(pixel(p, x + k * dx, y + k * dy)); ++k) {
    }
    return k;
}
} // namespace

TEST(PlayCallCards, EveryNameStandsInsideItsFrameWithAMargin)
{
    std::ifstream in(DATA + "playbook_module.bsprite", std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const ASpriteData sheet(bytes.data(), bytes.size());
    const char* why = nullptr;
    ASSERT_TRUE(!bytes.empty() && sheet.validate(&why)) << (why ? why : "no sheet");
    controllabels::Picture picture;
    ASSERT_TRUE(controllabels::loadPicture(DATA + "playbook_module.png", picture));

    // The card is module 0; its frame's inner edges, on its middle row and column.
    const ASpriteData::Module card = sheet.module(0);
    const int32_t midY = card.y + card.height / 2, midX = card.x + card.width / 2;
    const int32_t left = insideFrom(picture, card.x, midY, 1, 0, card.width);
    const int32_t right = card.width - 1 - insideFrom(picture, card.x + card.width - 1, midY, -1, 0, card.width);
    const int32_t top = insideFrom(picture, midX, card.y, 0, 1, card.height);
    const int32_t bottom = card.height - 1 - insideFrom(picture, midX, card.y + card.height - 1, 0, -1, card.height);
    ASSERT_LT(left + 2 * MARGIN, right);
    ASSERT_LT(top + 2 * MARGIN, bottom);

    std::string misplaced;
    std::set<std::string> reported;
    int32_t named = 0;
    for (int32_t f = 0; f < sheet.count(ASpriteData::FRAMES); ++f) {
        const ASpriteData::Frame frame = sheet.frame(f);
        // The ink of the name's glyphs, in the card's coordinates.
        int32_t x0 = card.width, y0 = card.height, x1 = -1, y1 = -1;
        for (int32_t i = 0; i < frame.count; ++i) {
            const ASpriteData::FModule fm = sheet.fmodule(frame.firstFModule + i);
            if (fm.id == 0 || (fm.flags & ASpriteData::FM_SUBFRAME))
                continue;
            const ASpriteData::Module m = sheet.module(fm.id);
            for (int32_t y = 0; y < m.height; ++y)
                for (int32_t x = 0; x < m.width; ++x)
                    if (opaque(pixel(picture, m.x + x, m.y + y))) {
                        x0 = std::min(x0, fm.ox + x);
                        x1 = std::max(x1, fm.ox + x);
                        y0 = std::min(y0, fm.oy + y);
                        y1 = std::max(y1, fm.oy + y);
                    }
        }
        if (x1 < 0)
            continue;
        ++named;
        const std::string name = sheet.text(frame.name);
        if ((x0 < left + MARGIN || x1 > right - MARGIN || y0 < top + MARGIN || y1 > bottom - MARGIN) &&
            reported.insert(name).second)
            misplaced += "\"" + name + "\" inks " + std::to_string(x0) + "," + std::to_string(y0) + " to " +
                         std::to_string(x1) + "," + std::to_string(y1) + "; ";
    }
    EXPECT_GT(named, 20);
    EXPECT_EQ(misplaced, "") << "the frame's inside runs " << left << "," << top << " to " << right << "," << bottom
                             << ", a name keeps " << MARGIN << " pixels clear of it";
}
