// The frames QBX_SCREENSHOTS asks the game for: a whole number from 0 to
// 1000, every other text refused with a line that says so (strtol alone took
// "3x" for 3 frames and "1e3" for 1, and lowered 2000 to 1000 in silence).
#include <gtest/gtest.h>

#include <string>

#include "app/Application.h"

namespace
{

TEST(ScreenshotCount, AWholeNumberUpTo1000IsTakenAndAnythingElseIsRefusedWithItsText)
{
    struct Case
    {
        const char* text;
        int32_t frames;
        bool refused;
    };
    const Case cases[] = {
        {"30", 30, false},     {"0", 0, false},
        {"1000", 1000, false}, {"0030", 30, false},
        {"", 0, false},        {"3x", 0, true},
        {"1e3", 0, true},      {"2000", 0, true},
        {"1001", 0, true},     {"-1", 0, true},
        {"+5", 0, true},       {" 5", 0, true},
        {"five", 0, true},     {"99999999999999999999", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("'") + c.text + "'");
        std::string refused = "left over";
        EXPECT_EQ(Application::ScreenshotCount(c.text, refused), c.frames);
        if (c.refused) {
            EXPECT_NE(refused.find(std::string("not '") + c.text + "': no frame is written"), std::string::npos)
                << refused;
        } else {
            EXPECT_EQ(refused, "");
        }
    }
}

} // namespace
