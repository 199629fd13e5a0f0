// The measure of a sprite control (a label or a pictogram, never a plain
// shape) and the composition of sheet frames it measures, which must place
// the modules as the game paints them.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "data/ASprite.h"
#include "data/Arrays.h"
#include "lib/controllabels/ControlLabels.h"
#include "lib/qbxdata_writer/SheetWriter.h"

namespace
{
using controllabels::Composed;
using controllabels::MeasuredFrame;

constexpr uint32_t BLUE = 0xFF1D3F73, ORANGE = 0xFFE8A628, WHITE = 0xFFFFFFFF, NAVY = 0xFF0C2248;

Composed canvas(int32_t w, int32_t h)
{
    Composed c;
    c.width = w;
    c.height = h;
    c.argb.assign(static_cast<std::size_t>(w) * h, 0);
    return c;
}

// Fills x0..x1 by y0..y1, bounds included.
void fill(Composed& c, int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t argb)
{
    for (int32_t y = y0; y <= y1; ++y)
        for (int32_t x = x0; x <= x1; ++x)
            c.argb[static_cast<std::size_t>(y) * c.width + x] = argb;
}

// A "T" of two-pixel strokes, 12 wide and 14 high, from (x, y).
void letterT(Composed& c, int32_t x, int32_t y, uint32_t argb)
{
    fill(c, x, y, x + 11, y + 1, argb);
    fill(c, x + 5, y, x + 6, y + 13, argb);
}

void border(Composed& c, int32_t width, uint32_t argb)
{
    fill(c, 0, 0, c.width - 1, width - 1, argb);
    fill(c, 0, c.height - width, c.width - 1, c.height - 1, argb);
    fill(c, 0, 0, width - 1, c.height - 1, argb);
    fill(c, c.width - width, 0, c.width - 1, c.height - 1, argb);
}
} // namespace

// A control shows what it does: a shape in a second colour inside it, of
// real size and with a sharp edge. A plain fill, an outline however wide, a
// shading, a dot, a bar that runs into the rim and a panel too faint or too
// small to see are no label.
TEST(ControlLabels, ALabelOrPictogramInsideTheControlCountsAPlainShapeDoesNot)
{
    struct Case
    {
        const char* name;
        void (*draw)(Composed&);
        bool labelled;
    };
    const Case cases[] = {
        {"plain fill", [](Composed&) {}, false},
        {"fill with a 3-pixel outline", [](Composed& c) { border(c, 3, WHITE); }, false},
        {"shading from dark to light",
         [](Composed& c) {
             for (int32_t y = 0; y < c.height; ++y) {
                 const uint32_t v = static_cast<uint32_t>(40 + 5 * y);
                 fill(c, 0, y, c.width - 1, y, 0xFF000000u | (v / 2) << 16 | v << 8 | std::min(255u, v + 60));
             }
         },
         false},
        {"a letter", [](Composed& c) { letterT(c, 24, 13, WHITE); }, true},
        {"a dark letter on orange",
         [](Composed& c) {
             fill(c, 0, 0, c.width - 1, c.height - 1, ORANGE);
             letterT(c, 24, 13, NAVY);
         },
         true},
        {"outline and letter",
         [](Composed& c) {
             border(c, 3, WHITE);
             letterT(c, 24, 13, WHITE);
         },
         true},
        {"a dot of 3 x 3", [](Composed& c) { fill(c, 29, 19, 31, 21, WHITE); }, false},
        {"a bar into the rim", [](Composed& c) { fill(c, 0, 18, c.width - 1, 21, WHITE); }, false},
        {"a faint panel",
         [](Composed& c) {
             fill(c, 0, 0, c.width - 1, c.height - 1, 0x601D3F73);
             letterT(c, 24, 13, WHITE);
         },
         false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Composed c = canvas(60, 40);
        fill(c, 0, 0, 59, 39, BLUE);
        k.draw(c);
        const MeasuredFrame m(std::move(c));
        EXPECT_EQ(m.everyControlLabelled(), k.labelled);
        const int32_t part = m.partAt(30, 20);
        ASSERT_GE(part, 0);
        EXPECT_EQ(m.parts()[part].labelled, k.labelled);
    }
}

// Each control of a frame is measured apart, and a tap finds the one under
// it, or the nearest within reach, in the frame's own coordinates.
TEST(ControlLabels, EachControlOfAFrameIsMeasuredApartAndFoundUnderAPoint)
{
    Composed c = canvas(150, 40);
    c.left = 100;
    c.top = 200;
    fill(c, 0, 0, 59, 39, BLUE);
    letterT(c, 24, 13, WHITE);
    fill(c, 90, 0, 149, 39, BLUE);
    fill(c, 70, 10, 75, 15, WHITE); // a speck between them, too small for a control
    const MeasuredFrame m(std::move(c));
    ASSERT_EQ(m.parts().size(), 3u);
    EXPECT_FALSE(m.everyControlLabelled()) << "the second control is plain";

    const int32_t labelled = m.partAt(130, 220), plain = m.partAt(220, 220);
    ASSERT_GE(labelled, 0);
    ASSERT_GE(plain, 0);
    EXPECT_TRUE(m.parts()[labelled].labelled);
    EXPECT_FALSE(m.parts()[plain].labelled);
    const SpriteRect& box = m.parts()[labelled].box;
    EXPECT_EQ(box.left, 100);
    EXPECT_EQ(box.right, 160);
    EXPECT_EQ(box.top, 200);
    EXPECT_EQ(box.bottom, 240);
    EXPECT_EQ(m.partAt(162, 220), labelled) << "2 pixels off its edge";
    EXPECT_EQ(m.partAt(165, 220), -1) << "5 pixels off";
    const int32_t speck = m.partAt(172, 212);
    ASSERT_GE(speck, 0);
    EXPECT_FALSE(m.parts()[speck].realSize);
    EXPECT_EQ(m.partAt(0, 0), -1);
}

// A tap just off the controls is judged by the part nearest to it, wherever
// it lies around the tap: a part three pixels above does not win over one a
// pixel beside, nor one a pixel below.
TEST(ControlLabels, ATapOffTheControlsFindsTheNearestPart)
{
    Composed c = canvas(40, 40);
    fill(c, 18, 5, 22, 17, BLUE);   // above the tap (20, 20): 3 pixels
    fill(c, 21, 19, 30, 19, WHITE); // beside it, a row higher: sqrt(2) pixels
    fill(c, 0, 21, 20, 21, NAVY);   // below it: 1 pixel
    fill(c, 24, 20, 30, 20, WHITE); // beside it on its row: 4 pixels, out of reach
    const MeasuredFrame m(std::move(c));
    ASSERT_EQ(m.parts().size(), 3u) << "the two white bars touch";
    auto partOf = [&m](int32_t x, int32_t y) { return m.partAt(x, y, 0); };
    struct Case
    {
        int32_t x, y;
        int32_t nearest; // the part under this pixel; -1 for none
    };
    const Case cases[] = {
        {20, 20, partOf(10, 21)}, // below wins over beside and above
        {26, 17, partOf(26, 19)}, // 2 below, 4 beside the blue one
        {20, 2, partOf(20, 5)},   // 3 above the blue one's top
        {35, 10, -1},             // nothing within 3 pixels
        {20, 10, partOf(20, 10)}, // on a part
    };
    for (const Case& k : cases)
        EXPECT_EQ(m.partAt(k.x, k.y), k.nearest) << "not the nearest part to " << k.x << "," << k.y;
}

// A tap meets a control where the game takes that control's touch, whatever
// the control shows: a plain control is one, a labelled shape that takes no
// touch is none. The play call's titles take the touch of the button table's
// records their level accepts (and not of those it refuses), an icon that of
// its pick distance around the centre of the rectangle it is painted on, at
// its scale, where of two icons of one control the nearer takes it.
TEST(ControlLabels, ATapMeetsAControlWhereTheGameTakesItsTouchNotWhereALabelShows)
{
    // The bottom row of the play call: OK, next and back (buttons 0 to 2).
    Structs::Boutton saved[3];
    const int16_t rows[3][4] = {{10, 150, 250, 310}, {165, 315, 250, 310}, {330, 470, 250, 310}};
    for (int b = 0; b < 3; ++b) {
        Structs::Boutton& button = Arrays::Bouttons::members[b];
        saved[b].xA = button.xA, saved[b].xB = button.xB, saved[b].yA = button.yA, saved[b].yB = button.yB;
        button.xA = rows[b][0], button.xB = rows[b][1], button.yA = rows[b][2], button.yB = rows[b][3];
    }
    auto labelledBox = [](int32_t w, int32_t h) {
        Composed c = canvas(w, h);
        fill(c, 0, 0, w - 1, h - 1, BLUE);
        letterT(c, w / 2 - 6, h / 2 - 7, WHITE);
        return c;
    };
    Composed plain = canvas(60, 40);
    fill(plain, 0, 0, 59, 39, BLUE);
    // The title of level 212 draws a labelled face over each of the three buttons.
    Composed title = canvas(480, 61);
    title.top = 250;
    for (const auto& r : rows) {
        fill(title, r[0], 0, r[1], 60, BLUE);
        letterT(title, (r[0] + r[1]) / 2 - 6, 23, WHITE);
    }
    const MeasuredFrame pause(std::move(plain)), board(labelledBox(60, 40)), level(std::move(title)),
        badge(labelledBox(40, 40));
    std::vector<controllabels::OnScreen> screen(5);
    screen[0] = {controllabels::HUD_SHEET, 212, 0, 0, 1.0f, false, &level};
    screen[1] = {controllabels::HUD_SHEET, 207, 400, 10, 1.0f, false, &pause};
    screen[2] = {controllabels::HUD_SHEET, 201, 100, 10, 1.0f, false, &board};
    // Two receiver badges at half their size, centred on (210, 110) and (224,
    // 110), the second painted over the first.
    screen[3] = {controllabels::ICONS_SHEET, 28, 200, 100, 0.5f, false, &badge};
    screen[4] = {controllabels::ICONS_SHEET, 31, 214, 100, 0.5f, false, &badge};
    ASSERT_EQ(MatchControls::RECEIVERS.pickDistanceSq, 2000);
    struct Case
    {
        const char* what;
        int32_t x, y;
        int32_t control, drawn;
        bool labelled;
    };
    const Case cases[] = {
        {"the plain pause button", 430, 30, 1, 1, false},
        {"the labelled score board", 130, 30, -1, 2, false},
        {"the next button under its title", 240, 280, 0, 0, true},
        {"the OK button its level refuses", 80, 280, -1, 0, false},
        {"the receiver badge at half its size", 210, 110, 3, 3, true},
        {"off the badge's picture, within its pick distance", 210, 150, 3, -1, false},
        {"on the upper badge, nearer the one under it", 216, 110, 3, 4, true},
        {"beyond the pick distance of both", 228, 156, -1, -1, false},
        {"the field", 240, 200, -1, -1, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const controllabels::TapMeets m = controllabels::tapMeets(screen, k.x, k.y);
        EXPECT_EQ(m.control, k.control) << "the control met";
        EXPECT_EQ(m.drawn, k.drawn) << "the frame drawn there";
        EXPECT_EQ(m.labelled, k.labelled);
    }
    // The one painted last is on top, and takes the tap.
    screen.push_back({controllabels::HUD_SHEET, 208, 400, 10, 1.0f, false, &board});
    EXPECT_EQ(controllabels::tapMeets(screen, 430, 30).control, 5);
    EXPECT_TRUE(controllabels::tapMeets(screen, 430, 30).labelled);
    for (int b = 0; b < 3; ++b) {
        Structs::Boutton& button = Arrays::Bouttons::members[b];
        button.xA = saved[b].xA, button.xB = saved[b].xB, button.yA = saved[b].yA, button.yB = saved[b].yB;
    }
}

// A frame is composed where the game paints it through a texture: the
// animation frame's offset (turned by its mirror bit), the module's offset,
// a sub-frame at its own offset; the flips of the animation frame and of the
// caller mirror the places and the pixels, a module's own flip its pixels in
// place. A frame that refers to a missing module composes nothing.
TEST(ControlLabels, FramesComposeWithTheirOffsetsFlipsAndSubFrames)
{
    // A picture of 4 x 2 distinct colours: A B C D over E F G H.
    controllabels::Picture picture;
    picture.width = 4;
    picture.height = 2;
    for (uint32_t i = 0; i < 8; ++i)
        picture.pixels.push_back(0xFF000000u | (i + 1) * 0x10);
    auto colour = [](char letter) { return 0xFF000000u | static_cast<uint32_t>(letter - 'A' + 1) * 0x10; };

    qbxdata::SpriteSheet sheet;
    sheet.modules.push_back({0, 0, 0, 0, 4, 2});
    sheet.frames.push_back({"plain", 1, 5, 2, 4, {{0, 1, 2, 0}}});
    sheet.frames.push_back({"module flipped across", 1, 5, 2, 4, {{0, 1, 2, 0x01}}});
    sheet.frames.push_back({"sub-frame", 11, 15, 2, 4, {{0, 10, 0, ASpriteData::FM_SUBFRAME}}});
    sheet.frames.push_back({"missing module", 0, 1, 0, 1, {{7, 0, 0, 0}}});
    sheet.anims.push_back({"offset", {{0, 1, 5, 0, 0}}});
    sheet.anims.push_back({"flipped module", {{1, 1, 0, 0, 0}}});
    sheet.anims.push_back({"sub-frame", {{2, 1, 0, 0, 0}}});
    sheet.anims.push_back({"mirrored offset, flipped down", {{0, 1, 5, 0, ASprite::AFRAME_MIRROR_OFFSET_X | 0x02}}});
    sheet.anims.push_back({"missing module", {{3, 1, 0, 0, 0}}});
    std::string error;
    const std::vector<uint8_t> bytes = qbxdata::bspriteBytes(sheet, error);
    ASSERT_FALSE(bytes.empty()) << error;
    const ASpriteData data(bytes.data(), bytes.size());

    struct Case
    {
        int32_t anim;
        uint32_t flags;
        int32_t left, top;
        struct
        {
            int32_t x, y;
            char letter;
        } pixels[2];
    };
    const Case cases[] = {
        {0, 0, 6, 2, {{6, 2, 'A'}, {9, 3, 'H'}}},
        {1, 0, 1, 2, {{4, 2, 'A'}, {1, 3, 'H'}}},
        {2, 0, 11, 2, {{11, 2, 'A'}, {14, 3, 'H'}}},
        {3, 0, -4, -4, {{-4, -3, 'A'}, {-4, -4, 'E'}}},
        {0, ASprite::FLAG_FLIP_X, 0, 2, {{3, 2, 'A'}, {0, 2, 'D'}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(sheet.anims[static_cast<std::size_t>(k.anim)].name);
        const Composed c = controllabels::composeAFrame(data, picture, k.anim, 0, k.flags);
        EXPECT_EQ(c.left, k.left);
        EXPECT_EQ(c.top, k.top);
        EXPECT_EQ(c.width, 4);
        EXPECT_EQ(c.height, 2);
        for (const auto& p : k.pixels)
            EXPECT_EQ(c.at(p.x, p.y), colour(p.letter)) << p.x << "," << p.y;
    }
    EXPECT_TRUE(controllabels::composeAFrame(data, picture, 4, 0).argb.empty());
    EXPECT_TRUE(controllabels::composeAFrame(data, picture, 5, 0).argb.empty()) << "no such animation";
    EXPECT_TRUE(controllabels::composeAFrame(data, picture, 0, 1).argb.empty()) << "no such frame";
}
