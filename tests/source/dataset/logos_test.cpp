// The teams' logos of the generated data set, read with the engine's own
// loaders: every team's mark and name keep clear of the ring or the edge
// they are drawn in, at every size a logo is drawn, and the field's
// wordmarks, the markers' arrows and the kits' digits are stored the way up
// their files say.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "BuiltDataSet.h"
#include "CImageLoaderPNG.h"
#include "CImageLoaderTGA.h"
#include "IReadFile.h"
#include "TeamStatInfo.h"

namespace
{
using namespace vdr;

struct Dropper
{
    void operator()(video::IImage* image) const
    {
        if (image)
            image->drop();
    }
};
using Picture = std::unique_ptr<video::IImage, Dropper>;

Picture load(const std::string& name)
{
    std::ifstream in(DATA + name, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.empty())
        return nullptr;
    const bool png = name.compare(name.size() - 4, 4, ".png") == 0;
    video::IImageLoader* loader = png ? video::createImageLoaderPNG() : video::createImageLoaderTGA();
    io::IReadFile* file = io::createMemoryReadFile(bytes.data(), static_cast<s32>(bytes.size()), name.c_str(), false);
    Picture image(loader->loadImage(file));
    file->drop();
    loader->drop();
    return image;
}

//! Whether two pixels differ by more than an edge's smoothing would.
bool differ(video::SColor a, video::SColor b)
{
    return std::abs(static_cast<int>(a.getRed()) - static_cast<int>(b.getRed())) > 24 ||
           std::abs(static_cast<int>(a.getGreen()) - static_cast<int>(b.getGreen())) > 24 ||
           std::abs(static_cast<int>(a.getBlue()) - static_cast<int>(b.getBlue())) > 24;
}

//! The first pixel of the region (x0, y0, size) inside the ring of a round
//! emblem whose band just within the ring is not the emblem's plain colour,
//! as "x,y", or "".
std::string inkInsideTheRing(const video::IImage& image, int x0, int y0, int size)
{
    const float r = size / 2.0f, stroke = static_cast<float>(size / 24);
    const float inner = r - stroke - 1 - stroke / 2;
    const video::SColor plain = image.getPixel(x0 + size / 2, y0 + static_cast<int>(r - inner) + 3);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
            if (d < inner - size / 40.0f || d > inner - 1.5f)
                continue;
            if (differ(image.getPixel(x0 + x, y0 + y), plain))
                return std::to_string(x) + "," + std::to_string(y);
        }
    return "";
}

//! The same for a rectangle: the first pixel of the band of `width` just
//! within (left, top) to (right, bottom), less `corner` pixels at each
//! rounded corner, that is not the colour at the middle of its left side,
//! or "".
std::string inkInsideTheEdge(const video::IImage& image, int left, int top, int right, int bottom, int width,
                             int corner)
{
    const video::SColor plain = image.getPixel(left, (top + bottom) / 2);
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) {
            const bool side = x < left + width || x > right - width, end = y < top + width || y > bottom - width;
            const bool rounded = (x < left + corner || x > right - corner) && (y < top + corner || y > bottom - corner);
            if ((side || end) && !rounded && differ(image.getPixel(x, y), plain))
                return std::to_string(x) + "," + std::to_string(y);
        }
    return "";
}
} // namespace

// A table over the 32 teams: the round emblems of the summary (256), the
// statistics page and the team selection (128) and the hubs' backdrop (112
// at 184, 96), the mini logos of the lists and the bracket (64 x 22, eight a
// row) and the helmets' logos (64 x 64, between their stripes).
TEST(DataSetLogos, EveryTeamsMarkStaysInsideItsRing)
{
    const Picture minis = load("mini_logos.png");
    ASSERT_TRUE(minis);
    for (int t = 0; t < TeamStatInfos::COUNT; ++t) {
        const std::string team = TeamStatInfos::Get(t)->shortName;
        SCOPED_TRACE(team);
        struct Emblem
        {
            std::string file;
            int x, y, size;
        };
        const Emblem emblems[] = {{"tl_" + team + ".png", 0, 0, 256},
                                  {"ts_" + team + ".png", 0, 0, 128},
                                  {"bg_logo_" + team + ".png", 184, 96, 112}};
        for (const Emblem& e : emblems) {
            const Picture p = load(e.file);
            ASSERT_TRUE(p) << e.file;
            EXPECT_EQ(inkInsideTheRing(*p, e.x, e.y, e.size), "") << e.file;
        }
        const int cx = t % 8 * 64, cy = t / 8 * 22;
        EXPECT_EQ(inkInsideTheEdge(*minis, cx + 3, cy + 3, cx + 60, cy + 18, 3, 5), "") << "mini logo";
        const Picture helmet = load("helmet_logo_" + team + ".tga");
        ASSERT_TRUE(helmet);
        EXPECT_EQ(inkInsideTheEdge(*helmet, 0, 8, 63, 55, 5, 0), "") << "helmet logo";
    }
}

// ImageMagick stores a TGA's rows from the top and marks them so only when
// told to; unmarked, the engine (as any reader) takes the first row for the
// bottom one, and the field's wordmark shows upside down. A team's name
// without descenders has more ink below its middle (the small letters) than
// above it (the capital's top and the ascenders).
TEST(DataSetLogos, WordmarksAreStoredTheWayUpTheirFilesSay)
{
    int checked = 0;
    for (int t = 0; t < TeamStatInfos::COUNT; ++t) {
        const std::string team = TeamStatInfos::Get(t)->shortName;
        if (team.find_first_of("gjpqy") != std::string::npos)
            continue;
        SCOPED_TRACE(team);
        const Picture p = load("stadium_logo_" + team + ".tga");
        ASSERT_TRUE(p);
        const int w = p->getDimension().Width, h = p->getDimension().Height;
        std::vector<int> ink(static_cast<size_t>(h), 0);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                ink[static_cast<size_t>(y)] += p->getPixel(x, y).getAlpha() > 128;
        int first = 0, last = h - 1;
        while (first < h && ink[static_cast<size_t>(first)] == 0)
            ++first;
        while (last > first && ink[static_cast<size_t>(last)] == 0)
            --last;
        ASSERT_LT(first, last);
        int above = 0, below = 0;
        for (int y = first; y <= last; ++y)
            (2 * y < first + last ? above : below) += ink[static_cast<size_t>(y)];
        EXPECT_GT(below, above) << "rows " << first << " to " << last;
        ++checked;
    }
    EXPECT_GT(checked, 10);
}

//! The span from the first to the last inked pixel of the row, 0 for none.
int inkSpan(const video::IImage& image, int y)
{
    int first = -1, last = -1;
    for (int x = 0; x < image.getDimension().Width; ++x)
        if (image.getPixel(x, y).getAlpha() > 128) {
            if (first < 0)
                first = x;
            last = x;
        }
    return first < 0 ? 0 : last - first + 1;
}

// The field's markers lay their pictures with the picture's top towards the
// way they point (the kick's aim, a player's heading, a route's end): each
// arrow's tip is at the top as the engine reads the file, its widest row
// (the head's base, or the barbs) below the middle of its ink.
TEST(DataSetLogos, MarkerArrowsPointUpTheirPictures)
{
    for (const char* name : {"arrow.tga", "arrow2.tga", "redArrowHead.tga", "blueArrowHead.tga"}) {
        SCOPED_TRACE(name);
        const Picture p = load(name);
        ASSERT_TRUE(p);
        int first = -1, last = -1, widest = -1;
        for (int y = 0; y < p->getDimension().Height; ++y) {
            const int span = inkSpan(*p, y);
            if (span == 0)
                continue;
            if (first < 0)
                first = y;
            last = y;
            if (widest < 0 || span > inkSpan(*p, widest))
                widest = y;
        }
        ASSERT_LT(first, last);
        EXPECT_GT(2 * widest, first + last) << "rows " << first << " to " << last << ", widest " << widest;
    }
}

// The shirts' number quads read digit d from u (2d + 1) / 512 * 25 to
// (2d + 2) / 512 * 25 and v 0 to 45 / 512, and the engine's v runs up from
// the picture's bottom row: every kit holds its digits there, white on black
// (whatever the kit's own colours).
TEST(DataSetLogos, KitsHoldTheirDigitsWhereTheNumberQuadsRead)
{
    for (int t = 0; t < TeamStatInfos::COUNT; t += 5)
        for (const char* side : {"_home.tga", "_away.tga"}) {
            const std::string name = TeamStatInfos::Get(t)->shortName + std::string(side);
            SCOPED_TRACE(name);
            const Picture p = load(name);
            ASSERT_TRUE(p);
            ASSERT_EQ(p->getDimension(), core::dimension2d<s32>(256, 256));
            const int band = 256 - 256 * 45 / 512;
            for (int d = 0; d <= 9; ++d) {
                int white = 0, black = 0;
                for (int y = band; y < 256; ++y)
                    for (int x = (2 * d + 1) * 25 / 2; x < (2 * d + 2) * 25 / 2; ++x) {
                        const video::SColor c = p->getPixel(x, y);
                        white += c.getRed() > 200 && c.getGreen() > 200 && c.getBlue() > 200;
                        black += c.getRed() < 40 && c.getGreen() < 40 && c.getBlue() < 40;
                    }
                EXPECT_TRUE(white > 10 && black > 10)
                    << "digit " << d << ": " << white << " white, " << black << " black pixels";
            }
        }
}
