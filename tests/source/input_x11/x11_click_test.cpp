// A click made by xdotool through the X server, on the real SDL device: it
// reaches the touch screen in landscape coordinates and is recorded in the
// input script format. Runs alone: it moves the display's one pointer.
#include <gtest/gtest.h>

#include <SDL/SDL.h>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "../input/DeviceFixture.h"
#include "OwnProcess.h"
#include "TestAppFolder.h"

namespace
{
using devfx::DeviceApp;

TEST(InputDevice, XServerClickArrivesInLandscapeCoordinatesAndIsRecorded)
{
    if (std::system("command -v xdotool >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xdotool is not installed (scripts/setup installs it)";
    inOwnProcess([] {
        TestAppFolder folder;
        DeviceApp d;
        ASSERT_NE(d.device, nullptr);
        const std::string record = folder.path("record.txt");
        ASSERT_TRUE(QBXInput_StartRecording(record.c_str()));
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(d.frame());
        ASSERT_EQ(std::system("xdotool mousemove 60 400 click 1"), 0);
        for (int i = 0; i < 200 && d.state->seen.size() < 8; ++i) {
            ASSERT_TRUE(d.frame());
            SDL_Delay(5);
        }
        QBXInput_StopRecording();
        // The pointer leaves the corner where the next tests open their windows.
        EXPECT_EQ(std::system("xdotool mousemove 1000 700"), 0);
        std::vector<std::string> touches;
        for (const std::string& s : d.state->seen)
            if (s.rfind("update", 0) != 0)
                touches.push_back(s);
        EXPECT_EQ(touches, (std::vector<std::string>{"press 400 260 id 0", "release 400 260 id 0"}));

        std::ifstream in(record);
        std::vector<std::string> kinds;
        for (std::string line; std::getline(in, line);) {
            QBXInput_Line l;
            ASSERT_TRUE(QBXInput_ParseLine(line.data(), line.size(), &l, nullptr)) << line;
            if (l.kind != QBX_INPUT_MOVE)
                kinds.push_back(line.substr(line.find(' ') + 1));
        }
        EXPECT_EQ(kinds, (std::vector<std::string>{"press 60 400 1 0", "release 60 400 1 0"}));
    });
}

} // namespace
