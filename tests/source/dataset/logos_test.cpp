// The teams' logos of the generated data set, read with the engine's own
// loaders: every team's mark and name keep clear of the ring or the edge
// they are drawn in, at every size a logo is drawn, and the field's
// wordmarks, the markers' arrows and the kits' digits are stored the way up
// their files say; the hubs' title reads on every team's backdrop, and no
// stadium's stands wear a team's colour.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "lib/bdaewriter/BdaeDescription.h"
#include "BuiltDataSet.h"
#include "CImageLoaderPNG.h"
#include "CImageLoaderTGA.h"
#include "IReadFile.h"
#include "lib/scenesetwriter/SceneSet.h"
#include "data/TeamStatInfo.h"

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

namespace
{
std::string sourceText(const std::string& name)
{
    std::ifstream in(std::string(QBX_SOURCE_DIR) + "/" + name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

//! An sRGB channel's linear light.
double linear(u32 channel)
{
    const double v = channel / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

//! A colour's relative luminance (sRGB, as the contrast ratio of readable
//! text is measured).
double luminance(video::SColor c)
{
    return 0.2126 * linear(c.getRed()) + 0.7152 * linear(c.getGreen()) + 0.0722 * linear(c.getBlue());
}

double contrast(video::SColor a, video::SColor b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

//! CIE L*a*b* (1976, white D65) of an sRGB colour.
std::vector<double> lab(video::SColor c)
{
    const double r = linear(c.getRed()), g = linear(c.getGreen()), b = linear(c.getBlue());
    const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047, y = 0.2126 * r + 0.7152 * g + 0.0722 * b,
                 z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double colourDistance(video::SColor a, video::SColor b)
{
    const std::vector<double> p = lab(a), q = lab(b);
    return std::sqrt((p[0] - q[0]) * (p[0] - q[0]) + (p[1] - q[1]) * (p[1] - q[1]) + (p[2] - q[2]) * (p[2] - q[2]));
}

std::string hex(video::SColor c)
{
    char text[8];
    std::snprintf(text, sizeof text, "%02X%02X%02X", c.getRed(), c.getGreen(), c.getBlue());
    return text;
}
} // namespace

// The hubs show their title in the titles' gold of menu.swfd (text 6) at 20,
// 10 in a field 440 x 40, over the team's backdrop: on every team's it keeps
// the contrast of readable text (4.5 : 1) against every pixel of that field.
TEST(DataSetLogos, TheHubsTitleReadsOnEveryTeamsBackdrop)
{
    std::smatch m;
    const std::string movie = sourceText("data/menus/menu.swfd");
    ASSERT_TRUE(std::regex_search(movie, m, std::regex("\ntext 6 [^\n]* color ([0-9A-Fa-f]{6})[0-9A-Fa-f]{2}")));
    const video::SColor title(255, std::stoi(m[1].str().substr(0, 2), nullptr, 16),
                              std::stoi(m[1].str().substr(2, 2), nullptr, 16),
                              std::stoi(m[1].str().substr(4, 2), nullptr, 16));
    for (int t = 0; t < TeamStatInfos::COUNT; ++t) {
        const std::string file = "bg_logo_" + std::string(TeamStatInfos::Get(t)->shortName) + ".png";
        const Picture p = load(file);
        ASSERT_TRUE(p) << file;
        double worst = 21;
        video::SColor under;
        for (int y = 10; y < 50; ++y)
            for (int x = 20; x < 460; ++x)
                if (const double c = contrast(title, p->getPixel(x, y)); c < worst) {
                    worst = c;
                    under = p->getPixel(x, y);
                }
        EXPECT_GE(worst, 4.5) << file << ": the title on " << hex(under);
    }
}

// The stands belong to no team: every colour the stands of each stadium
// show (their cells of the scenes' palette) stays at least 25 apart in CIE
// L*a*b* (1976), two colours one tells apart at a glance, from every team's
// kit colour, which its players and its tiles are told by.
TEST(DataSetLogos, NoStadiumsStandsWearATeamsColour)
{
    qbxscenes::Description all, stadiums;
    std::string error;
    ASSERT_TRUE(qbxscenes::readDescription(sourceText("data/scenes/scenes.txt"), "scenes.txt", all, error)) << error;
    stadiums.palette = all.palette;
    for (const qbxscenes::Prop& prop : all.props)
        if (prop.kind == qbxscenes::Prop::Stadium)
            stadiums.props.push_back(prop);
    ASSERT_EQ(stadiums.props.size(), 6u);
    const Picture palette = load(stadiums.palette);
    ASSERT_TRUE(palette) << stadiums.palette;
    const int width = palette->getDimension().Width, height = palette->getDimension().Height;

    std::vector<std::pair<std::string, video::SColor>> kits;
    for (int t = 0; t < TeamStatInfos::COUNT; ++t) {
        const std::string file = TeamStatInfos::Get(t)->shortName + std::string("_home.tga");
        const Picture kit = load(file);
        ASSERT_TRUE(kit) << file;
        kits.emplace_back(file, kit->getPixel(128, 128));
    }

    for (const auto& scene : qbxscenes::sceneTexts(stadiums)) {
        SCOPED_TRACE(scene.first);
        bdae::Value root;
        ASSERT_TRUE(bdae::parseDescription(scene.second, root, error)) << error;
        const bdae::Value* geometries = root.field("geometries");
        ASSERT_NE(geometries, nullptr);
        const bdae::Value* mesh = nullptr;
        for (const bdae::Value& g : geometries->items)
            if (g.field("id") && g.field("id")->text == "stands")
                mesh = g.field("mesh");
        ASSERT_NE(mesh, nullptr) << "no stands";
        const bdae::Value* streams = mesh->field("streams");
        const bdae::Value* buffer = mesh->field("buffers") ? &mesh->field("buffers")->items.at(0) : nullptr;
        ASSERT_TRUE(streams && buffer && buffer->field("texCoord0Stream"));
        const std::size_t uvStream = std::stoul(buffer->field("texCoord0Stream")->text);
        ASSERT_LT(uvStream, streams->items.size());
        const std::vector<bdae::Value>& uv = streams->items[uvStream].field("values")->items;
        ASSERT_FALSE(uv.empty());
        std::vector<u32> seen;
        for (std::size_t i = 0; i + 1 < uv.size(); i += 2) {
            // The engine puts the picture's top row at v = 1.
            const int x = std::clamp(static_cast<int>(std::stod(uv[i].text) * width), 0, width - 1);
            const int y = std::clamp(static_cast<int>((1 - std::stod(uv[i + 1].text)) * height), 0, height - 1);
            const video::SColor stand = palette->getPixel(x, y);
            if (std::find(seen.begin(), seen.end(), stand.color) != seen.end())
                continue;
            seen.push_back(stand.color);
            for (const auto& kit : kits)
                EXPECT_GE(colourDistance(stand, kit.second), 25.0)
                    << "the stands' " << hex(stand) << " is " << kit.first << "'s " << hex(kit.second);
        }
    }
}
