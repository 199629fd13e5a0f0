// The movie description tool: what a description names, and the line it
// blames for a mistake.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "MenuTestMovie.h"
#include "menulayer/RuduVA.h"
#include "lib/moviedescription/SwfMake.h"
#include "character.h"
#include "kxswf_shape.h"
#include "kxswf_styles.h"

TEST(SwfMake, CollectsEveryNameTheMovieCarries)
{
    const char* text = R"(
movie 480 320
rect 1 10 10 FF0000FF
sprite 2
  label show
  place 1 1 name btn_ok
  actions
    function on_clicked
      fscommand "PushMenu" "Settings"
    endfunction
    stop
  end
end
place 2 1 name MainMenu
export 2 template
)";
    swfwriter::Bytes movie;
    swfmake::Names names;
    std::string error;
    ASSERT_TRUE(swfmake::Build(text, &movie, &names, &error)) << error;
    ASSERT_GT(movie.size(), 8u);
    EXPECT_EQ(std::string(movie.begin(), movie.begin() + 3), "FWS");
    EXPECT_EQ(names.names, (std::set<std::string>{"show", "btn_ok", "on_clicked", "PushMenu", "MainMenu", "template"}));

    // Names compare with case; comments and blank lines are skipped.
    const std::set<std::string> missing =
        swfmake::MissingNames(names, "MainMenu\n  btn_ok  # the button\n\nmainmenu\nQuestion\n");
    EXPECT_EQ(missing, (std::set<std::string>{"mainmenu", "Question"}));
}

TEST(SwfMake, RefusesMistakesNamingTheLine)
{
    struct Case
    {
        const char* text;
        const char* line;
    };
    const Case cases[] = {
        {"movie 480 320\nbogus 1\n", "line 2:"},
        {"rect 1 10 10 FF0000FF\nmovie 480 320\n", "line 2:"},
        {"movie 0 320\n", "line 1:"},
        {"rect 1 10 10 FF00\n", "line 1:"},
        {"rect 1 10 10 FF0000FF\nrect 1 10 10 FF0000FF\n", "line 2:"},
        {"place 9 1\n", "line 1:"},
        {"sprite 3\nframe\n", "line 1:"},
        {"end\n", "line 1:"},
        {"text 4 10 10 7 12\n", "line 1:"},
        {"font 1 Sans\ntext 4 10 10 1 12 color\n", "line 2: bad text colour"},
        {"font 1 Sans\ntext 4 10 10 1 12 color FFFFFF \"six digits\"\n", "line 2: bad text colour"},
        {"font 1 Sans\ntext 4 10 10 1 12 color white\n", "line 2: bad text colour"},
        {"font 1 Sans\ntext 4 10 10 1 12 color \"FFFFFFFF\"\n", "line 2: bad text colour"},
        {"label \"unterminated\n", "line 1:"},
        {"actions\n  push\nend\n", "line 2:"},
        {"actions\n  jump nowhere\nend\n", "line 2:"},
        {"actions\n  function f\n  stop\nend\n", "line 1:"},
        {"actions\n  stop\n", "line 1:"},
        {"actions\n  endfunction\nend\n", "line 2:"},
        {"export 5 name\n", "line 1:"},
        {"rect 1 10 10 FF0000FF\nplace 1 1\nplace 1 1\nframe\n", "line 3: depth 1 is taken in this frame already"},
        {"rect 1 10 10 FF0000FF\nsprite 2\nplace 1 4\nplace 1 4 name b\nend\n", "line 4: depth 4 is taken"},
        // The player reads no definition inside a sprite: the movie would lack it.
        {"sprite 1\nsprite 2\nend\nend\n", "line 2: a definition inside a sprite"},
        {"sprite 1\nrect 2 10 10 FF0000FF\nend\n", "line 2: a definition inside a sprite"},
        {"font 1 Sans\nsprite 2\ntext 3 10 10 1 12\nend\n", "line 3: a definition inside a sprite"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(swfmake::Build(c.text, nullptr, nullptr, &error)) << c.text;
        EXPECT_EQ(error.compare(0, std::strlen(c.line), c.line), 0) << c.text << " -> " << error;
    }
    // A depth taken again after its removal, or in the next frame, is no
    // mistake.
    for (const char* fine : {"rect 1 10 10 FF0000FF\nplace 1 1\nremove 1\nplace 1 1\nframe\n",
                             "rect 1 10 10 FF0000FF\nplace 1 1\nframe\nremove 1\nplace 1 1\nframe\n",
                             "rect 1 10 10 FF0000FF\nplace 1 1\nsprite 2\nplace 1 1\nend\nframe\n"}) {
        std::string error;
        EXPECT_TRUE(swfmake::Build(fine, nullptr, nullptr, &error)) << fine << " -> " << error;
    }
}

// The text colour is the RGBA of the field's tag, after its font id and
// height; without the option the text stays black, as before.
TEST(SwfMake, TextFieldCarriesItsColour)
{
    struct Case
    {
        const char* options;
        std::vector<uint8_t> rgba;
    };
    const Case cases[] = {
        {"", {0x00, 0x00, 0x00, 0xFF}},
        {"color F0E1D2C3", {0xF0, 0xE1, 0xD2, 0xC3}},
        {"html color ffffff80 \"Hi\"", {0xFF, 0xFF, 0xFF, 0x80}},
        {"\"Hi\" color 102030FF", {0x10, 0x20, 0x30, 0xFF}},
    };
    for (const Case& c : cases) {
        const std::string text = std::string("movie 100 100\nfont 7 Sans\ntext 9 50 20 7 12 ") + c.options + "\n";
        swfwriter::Bytes movie;
        std::string error;
        ASSERT_TRUE(swfmake::Build(text, &movie, nullptr, &error)) << c.options << ": " << error;
        // Font 7, height 12 px in twips (240), then the colour.
        std::vector<uint8_t> field = {0x07, 0x00, 0xF0, 0x00};
        field.insert(field.end(), c.rgba.begin(), c.rgba.end());
        EXPECT_NE(std::search(movie.begin(), movie.end(), field.begin(), field.end()), movie.end()) << c.options;
    }
}

namespace
{
// The body of the movie's only DefineEditText tag (empty when it has none).
std::vector<uint8_t> editTextBody(const swfwriter::Bytes& movie)
{
    for (std::size_t at : swfwriter::tag_offsets(movie)) {
        const int header = movie[at] | movie[at + 1] << 8;
        std::size_t length = header & 0x3F, body = at + 2;
        if (length == 0x3F) {
            length = movie[at + 2] | movie[at + 3] << 8 | movie[at + 4] << 16 |
                     static_cast<std::size_t>(movie[at + 5]) << 24;
            body = at + 6;
        }
        if (header >> 6 == kxswf::TAG_DEFINE_EDIT_TEXT)
            return std::vector<uint8_t>(movie.begin() + body, movie.begin() + body + length);
    }
    return {};
}

std::vector<uint8_t> buildField(const std::string& options)
{
    swfwriter::Bytes movie;
    std::string error;
    EXPECT_TRUE(
        swfmake::Build("movie 100 100\nfont 7 Sans\ntext 9 50 20 7 12 " + options + "\n", &movie, nullptr, &error))
        << options << ": " << error;
    return editTextBody(movie);
}
} // namespace

// Every layout option lands in the field's record as the player reads it:
// the two flag bytes, then font, colour and the layout record (alignment
// byte, margins as unsigned and indent and leading as signed twips).
TEST(SwfMake, TextFieldWritesItsLayoutByteForByte)
{
    swfwriter::BitWriter head;
    head.u16(9);
    head.rect(swfwriter::Rect{0, 1000, 0, 400});
    std::vector<uint8_t> want(head.data().begin(), head.data().end());
    const std::vector<uint8_t> rest = {
        0xED, 0x30,             // text, wrap, multiline, read-only, colour, font; layout, no selection
        0x07, 0x00, 0xF0, 0x00, // font 7 at 240 twips
        0x11, 0x22, 0x33, 0x44, // colour
        0x02,                   // centred
        0x50, 0x00, 0x78, 0x00, // margins 80 and 120
        0xD8, 0xFF, 0x3C, 0x00, // indent -40, leading 60
        0x00, 'H',  'i',  0x00};
    want.insert(want.end(), rest.begin(), rest.end());
    EXPECT_EQ(buildField("wrap multiline align center margins 4 6 indent -2 leading 3 color 11223344 \"Hi\""), want);

    // Without layout options the record keeps its old form: no layout flag,
    // nothing after the colour but the variable name.
    const std::vector<uint8_t> plain = buildField("");
    ASSERT_GE(plain.size(), head.data().size() + 2);
    EXPECT_EQ(plain[head.data().size()], 0x0D);
    EXPECT_EQ(plain[head.data().size() + 1], 0x10);
    EXPECT_EQ(plain.size(), head.data().size() + 2 + 4 + 4 + 1);
}

TEST(SwfMake, EachLayoutOptionSetsItsOwnPart)
{
    struct Case
    {
        const char* options;
        uint8_t flags0, flags1;
        std::vector<uint8_t> layout; // after the colour, before the variable name
    };
    const Case cases[] = {
        {"wrap", 0x4D, 0x10, {}},
        {"multiline", 0x2D, 0x10, {}},
        {"align left", 0x0D, 0x30, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"align right", 0x0D, 0x30, {1, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"align justify", 0x0D, 0x30, {3, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"margins 0 3276", 0x0D, 0x30, {0, 0, 0, 0xF0, 0xFF, 0, 0, 0, 0}},
        {"indent 1638", 0x0D, 0x30, {0, 0, 0, 0, 0, 0xF8, 0x7F, 0, 0}},
        {"leading -1638", 0x0D, 0x30, {0, 0, 0, 0, 0, 0, 0, 0x08, 0x80}},
        {"html align center", 0x0D, 0x32, {2, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    swfwriter::BitWriter head;
    head.u16(9);
    head.rect(swfwriter::Rect{0, 1000, 0, 400});
    const std::size_t at = head.data().size();
    for (const Case& c : cases) {
        const std::vector<uint8_t> body = buildField(c.options);
        ASSERT_EQ(body.size(), at + 2 + 4 + 4 + c.layout.size() + 1) << c.options;
        EXPECT_EQ(body[at], c.flags0) << c.options;
        EXPECT_EQ(body[at + 1], c.flags1) << c.options;
        EXPECT_EQ(std::vector<uint8_t>(body.begin() + at + 10, body.end() - 1), c.layout) << c.options;
    }
}

TEST(SwfMake, RefusesBadLayoutOptions)
{
    const char* const cases[] = {
        "align",  "align middle", "align \"center\"", "margins 4", "margins -1 0",     "margins 0 3277",
        "indent", "indent 1639",  "leading -1639",    "leading x", "wrap \"a\" \"b\"",
    };
    for (const char* options : cases) {
        std::string error;
        EXPECT_FALSE(
            swfmake::Build(std::string("font 7 Sans\ntext 9 50 20 7 12 ") + options + "\n", nullptr, nullptr, &error))
            << options;
        EXPECT_EQ(error.compare(0, 8, "line 2: "), 0) << options << " -> " << error;
    }
}

// A moved character is the same instance in every frame, forwards and
// backwards (a slider's knob keeps the press on it while it moves), at the
// position of the frame.
namespace
{
class SwfMakeMovie : public menutest::MenuFixture
{};
} // namespace

TEST_F(SwfMakeMovie, MovedCharacterIsOneInstanceInEveryFrame)
{
    const char* text = R"(
movie 480 320
rect 1 10 10 FF0000FF
sprite 2
  place 1 1 name knob at 10 0
  actions
    stop
  end
  frame
  move 1 at 20 0
  frame
  move 1 at 30 5
  frame
end
place 2 1 name slider
frame
)";
    swfwriter::Bytes bytes;
    std::string error;
    ASSERT_TRUE(swfmake::Build(text, &bytes, nullptr, &error)) << error;
    folder.write("moved.swf", bytes);
    RuduVA menu;
    menu.Load("moved.swf");
    ASSERT_NE(menu.GetRoot(), nullptr);
    menu.Update(0, false);
    kxswf::character* knob = menu.Find("slider.knob");
    ASSERT_NE(knob, nullptr);
    const struct
    {
        int frame;
        float x, y;
    } steps[] = {{2, 30, 5}, {0, 10, 0}, {1, 20, 0}, {2, 30, 5}, {1, 20, 0}};
    for (const auto& s : steps) {
        ASSERT_TRUE(menu.GotoFrame("slider", s.frame, false));
        EXPECT_EQ(menu.Find("slider.knob"), knob) << s.frame;
        EXPECT_FLOAT_EQ(knob->get_matrix().tx, s.x * 20) << s.frame;
        EXPECT_FLOAT_EQ(knob->get_matrix().ty, s.y * 20) << s.frame;
    }

    for (const char* bad : {"move 1 at 2\n", "move 0 at 1 1\n", "move 1 to 1 1\n", "move 1 at x 1\n"}) {
        EXPECT_FALSE(swfmake::Build(bad, nullptr, nullptr, &error)) << bad;
        EXPECT_EQ(error.compare(0, 8, "line 1: "), 0) << bad << " -> " << error;
    }
}

// A gradient is a rectangle shaded down its height from the first colour to
// the second; a circle fills the square of its diameter. Both place and
// draw like any other shape, and a line short of a colour is refused.
TEST_F(SwfMakeMovie, GradientShadesDownItsHeightAndCircleFillsItsSquare)
{
    const char* text = R"(
movie 480 320
gradient 1 200 100 102040FF 2E5C9A80
circle 2 64 F0B030FF
place 1 1 name backdrop
place 2 2 name ball at 300 10
frame
)";
    swfwriter::Bytes bytes;
    std::string error;
    ASSERT_TRUE(swfmake::Build(text, &bytes, nullptr, &error)) << error;
    folder.write("shapes.swf", bytes);
    RuduVA menu;
    menu.Load("shapes.swf");
    ASSERT_NE(menu.GetRoot(), nullptr);
    menu.Update(0, false);

    kxswf::character* backdrop = menu.Find("backdrop");
    ASSERT_NE(backdrop, nullptr);
    const auto* shade = dynamic_cast<const kxswf::shape_character_def*>(backdrop->get_character_def());
    ASSERT_NE(shade, nullptr);
    ASSERT_EQ(shade->get_fill_styles().size(), 1);
    const kxswf::fill_style& fill = shade->get_fill_styles()[0];
    EXPECT_EQ(fill.get_type(), kxswf::fill_style::LINEAR_GRADIENT);
    const kxswf::rgba top = fill.sample_gradient(0), bottom = fill.sample_gradient(255);
    EXPECT_EQ((std::vector<int>{top.r, top.g, top.b, top.a}), (std::vector<int>{0x10, 0x20, 0x40, 0xFF}));
    EXPECT_EQ((std::vector<int>{bottom.r, bottom.g, bottom.b, bottom.a}), (std::vector<int>{0x2E, 0x5C, 0x9A, 0x80}));
    // Where a corner falls along the gradient: both top corners at its start,
    // the bottom ones at its end.
    auto along = [&fill](float x, float y) {
        kxswf::point p;
        fill.m_gradient_matrix.transform(&p, kxswf::point(x * 20, y * 20));
        return p.x;
    };
    EXPECT_NEAR(along(0, 0), along(200, 0), 0.01f);
    EXPECT_NEAR(along(0, 100), along(200, 100), 0.01f);
    EXPECT_LT(along(0, 0) + 0.5f, along(0, 100));

    kxswf::character* ball = menu.Find("ball");
    ASSERT_NE(ball, nullptr);
    kxswf::rect bound;
    ball->get_bound(&bound);
    EXPECT_NEAR(bound.x_min, 300 * 20, 20);
    EXPECT_NEAR(bound.x_max, 364 * 20, 20);
    EXPECT_NEAR(bound.y_min, 10 * 20, 20);
    EXPECT_NEAR(bound.y_max, 74 * 20, 20);

    for (const char* bad : {"gradient 1 10 10 FF0000FF\n", "gradient 1 10 10 FF0000FF 00FF\n", "circle 1 0 FF0000FF\n",
                            "circle 1 10\n"}) {
        EXPECT_FALSE(swfmake::Build(bad, nullptr, nullptr, &error)) << bad;
        EXPECT_EQ(error.compare(0, 8, "line 1: "), 0) << bad << " -> " << error;
    }
}
