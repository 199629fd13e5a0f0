// The movie description tool: what a description names, and the line it
// blames for a mistake.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "SwfMake.h"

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
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(swfmake::Build(c.text, nullptr, nullptr, &error)) << c.text;
        EXPECT_EQ(error.compare(0, std::strlen(c.line), c.line), 0) << c.text << " -> " << error;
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
