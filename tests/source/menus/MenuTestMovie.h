// A small menu movie for the menu layer's suites: two screens "A" and "B",
// labelled and unlabelled buttons, a button whose onRelease sends
// "PushMenu" "B", and name traps for the lookup rules.
#ifndef QBX_TESTS_MENU_TEST_MOVIE_H_INCLUDED
#define QBX_TESTS_MENU_TEST_MOVIE_H_INCLUDED

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "menulayer/RazidaZO.h"
#include "RecordingRenderHandler.h"
#include "lib/moviedescription/SwfMake.h"
#include "TestAppFolder.h"

namespace menutest
{
// Frames of the labelled button: 0 idle, 1 focus_in, 2 focus_out, 3 pressed,
// 4-5 released (plays one frame, then stops).
inline const char* kMovie = R"(
movie 480 320 rate 10
font 1 DejaVuSans
rect 2 100 40 3366CCFF
text 3 200 30 1 16 "title"

sprite 10                  # labelled button
  place 2 1
  actions
    stop
  end
  frame
  label focus_in
  actions
    stop
  end
  frame
  label focus_out
  actions
    stop
  end
  frame
  label pressed
  actions
    stop
  end
  frame
  label released
  frame
  actions
    stop
  end
  frame
end

sprite 11                  # button without state labels
  place 2 1
  actions
    stop
  end
end

sprite 12                  # holds a deeper button of a shallow button's name
  place 11 1 name btn_go
end

sprite 20                  # screen A: has focus_out
  label show
  place 10 1 name btn_go at 50 50
  place 11 2 name btn_plain at 50 150
  place 12 3 name inner at 300 250
  place 11 4 name btn_gone at 300 50
  actions
    push "btn_go"
    getvariable
    push "onRelease"
    function -
      fscommand "PushMenu" "B"
    endfunction
    setmember
    stop
  end
  frame
  label focus_out
  actions
    stop
  end
  frame
end

sprite 21                  # screen B: only hide
  label show
  place 10 1 name btn_back at 200 100
  actions
    stop
  end
  frame
  label hide
  frame
  actions
    stop
  end
  frame
end

sprite 22                  # screen C: no labels at all
  place 11 1 name btn_c at 10 10
  actions
    stop
  end
end

place 20 1 name A
place 21 2 name B
place 22 3 name C
place 3 4 name MenuTitle
frame
)";

//! Builds the movie into a fresh application folder as "menu.swf", with a
//! recording render handler installed for the menu layer's set-up.
class MenuFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.ok());
        swfwriter::Bytes bytes;
        std::string error;
        ASSERT_TRUE(swfmake::Build(kMovie, &bytes, nullptr, &error)) << error;
        folder.write("menu.swf", bytes);
        // Finalize deletes the installed handler.
        new kxswftest::RecordingRenderHandler();
        RazidaZO::InitializationParameters p;
        RazidaZO::Initialize(p);
    }
    void TearDown() override { RazidaZO::Finalize(); }

    TestAppFolder folder;
};

//! A tap as two samples at a movie pixel (the viewport shows the movie 1:1).
inline RazidaZO::Cursor Sample(float x, float y, bool pressed)
{
    RazidaZO::Cursor c;
    c.m_x = x;
    c.m_y = y;
    c.m_pressed = pressed ? 1 : 0;
    return c;
}
//! A file of the source tree, whole ("" when it cannot be read).
inline std::string ReadSource(const char* rel)
{
    std::ifstream in(std::string(QBX_SOURCE_DIR) + "/" + rel, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
} // namespace menutest

#endif
