// The play call's cards of the generated data set: every card's name is set
// in the one type of the cards and stands inside the card's frame and between
// its two rules with a margin, whatever the length of its words.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <utility>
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
// stroke, the first pixel inside the frame. Given the card's ground colour,
// past the rule that runs along that side inside the frame too.
int32_t insideFrom(const controllabels::Picture& p, int32_t x, int32_t y, int32_t dx, int32_t dy, int32_t steps,
                   const uint32_t* ground = nullptr)
{
    int32_t k = 0;
    auto at = [&](int32_t i) { return pixel(p, x + i * dx, y + i * dy); };
    for (; k < steps && !opaque(at(k)); ++k) {
    }
    for (; k < steps && light(at(k)); ++k) {
    }
    if (ground) {
        // The stroke's blend, the ground, the rule.
        for (; k < steps && at(k) != *ground; ++k) {
        }
        for (; k < steps && at(k) == *ground; ++k) {
        }
        for (; k < steps && at(k) != *ground; ++k) {
        }
    }
    return k;
}
} // namespace

TEST(PlayCallCards, EveryNameIsSetInTheCardTypeInsideItsFrameAndRulesWithAMargin)
{
    std::ifstream in(DATA + "playbook_module.bsprite", std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const ASpriteData sheet(bytes.data(), bytes.size());
    const char* why = nullptr;
    ASSERT_TRUE(!bytes.empty() && sheet.validate(&why)) << (why ? why : "no sheet");
    controllabels::Picture picture;
    ASSERT_TRUE(controllabels::loadPicture(DATA + "playbook_module.png", picture));

    // The card is module 0; its frame's inner edges, on its middle row, and
    // its two rules across it, on its middle column.
    const ASpriteData::Module card = sheet.module(0);
    const int32_t midY = card.y + card.height / 2, midX = card.x + card.width / 2;
    const int32_t left = insideFrom(picture, card.x, midY, 1, 0, card.width);
    const int32_t right = card.width - 1 - insideFrom(picture, card.x + card.width - 1, midY, -1, 0, card.width);
    const uint32_t ground = pixel(picture, midX, midY);
    const int32_t top = insideFrom(picture, midX, card.y, 0, 1, card.height, &ground);
    const int32_t bottom =
        card.height - 1 - insideFrom(picture, midX, card.y + card.height - 1, 0, -1, card.height, &ground);
    ASSERT_LT(left + 2 * MARGIN, right);
    ASSERT_LT(top + 2 * MARGIN, bottom);
    ASSERT_GT(top, 8) << "the card's rules";

    // The card type: the size of the glyphs that set most names.
    std::map<std::pair<int32_t, int32_t>, int32_t> sizes;
    for (int32_t f = 0; f < sheet.count(ASpriteData::FRAMES); ++f) {
        const ASpriteData::Frame frame = sheet.frame(f);
        for (int32_t i = 0; i < frame.count; ++i) {
            const ASpriteData::FModule fm = sheet.fmodule(frame.firstFModule + i);
            if (fm.id != 0 && !(fm.flags & ASpriteData::FM_SUBFRAME))
                ++sizes[{sheet.module(fm.id).width, sheet.module(fm.id).height}];
        }
    }
    ASSERT_FALSE(sizes.empty());
    const std::pair<int32_t, int32_t> type =
        std::max_element(sizes.begin(), sizes.end(), [](const auto& a, const auto& b) {
            return a.second < b.second;
        })->first;

    std::string misplaced, smaller;
    std::set<std::string> reported, inOtherType;
    int32_t named = 0;
    for (int32_t f = 0; f < sheet.count(ASpriteData::FRAMES); ++f) {
        const ASpriteData::Frame frame = sheet.frame(f);
        // The ink of the name's glyphs, in the card's coordinates.
        int32_t x0 = card.width, y0 = card.height, x1 = -1, y1 = -1;
        bool other = false;
        for (int32_t i = 0; i < frame.count; ++i) {
            const ASpriteData::FModule fm = sheet.fmodule(frame.firstFModule + i);
            if (fm.id == 0 || (fm.flags & ASpriteData::FM_SUBFRAME))
                continue;
            const ASpriteData::Module m = sheet.module(fm.id);
            if (std::make_pair(int32_t(m.width), int32_t(m.height)) != type)
                other = true;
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
        if (other && inOtherType.insert(name).second)
            smaller += "\"" + name + "\" ";
        if ((x0 < left + MARGIN || x1 > right - MARGIN || y0 < top + MARGIN || y1 > bottom - MARGIN) &&
            reported.insert(name).second)
            misplaced += "\"" + name + "\" inks " + std::to_string(x0) + "," + std::to_string(y0) + " to " +
                         std::to_string(x1) + "," + std::to_string(y1) + "; ";
    }
    EXPECT_GT(named, 20);
    EXPECT_EQ(smaller, "") << "names set in another type than the cards' " << type.first << " x " << type.second;
    EXPECT_EQ(misplaced, "") << "the inside of the frame and rules runs " << left << "," << top << " to " << right
                             << "," << bottom << ", a name keeps " << MARGIN << " pixels clear of it";
}
