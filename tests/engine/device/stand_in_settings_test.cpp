// The stand-ins' trace switches: only 1 echoes the calls; 0 and an empty
// value are off; any other value is off too, and said once on standard
// error, as the stand-ins' other settings are, its bytes shown.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "CIN_Record.h"
#include "PDL.h"
#include "PDL_Record.h"
#include "SDL_cinema.h"

namespace
{
TEST(StandInSettings, ATraceSwitchIsOneOrZeroAndAnyOtherValueIsSaidOnce)
{
    struct Library
    {
        const char* setting;
        const char* name;
        std::function<void()> call;
        const char* echoed;
    };
    const Library libraries[] = {
        {"QBX_PDL_TRACE", "platform library", [] { PDL_SetOrientation(PDL_ORIENTATION_90); },
         "PDL_SetOrientation(1)\n"},
        {"QBX_CIN_TRACE", "movie library", [] { CIN_Stop(); }, "CIN_Stop() = 1\n"},
    };
    struct Case
    {
        const char* value;
        const char* shown; //!< null: no word
    };
    for (const Library& l : libraries) {
        for (const Case& c : {Case{"1", nullptr}, Case{"0", nullptr}, Case{"", nullptr}, Case{"abc", "abc"},
                              Case{"2", "2"}, Case{"yes", "yes"}, Case{"1\x1b", "1\\x1b"}}) {
            SCOPED_TRACE(std::string(l.setting) + "=" + c.value);
            setenv(l.setting, c.value, 1);
            testing::internal::CaptureStderr();
            l.call();
            l.call();
            const std::string said = testing::internal::GetCapturedStderr();
            if (std::string(c.value) == "1")
                EXPECT_EQ(said, std::string(l.echoed) + l.echoed);
            else if (!c.shown)
                EXPECT_EQ(said, "");
            else
                EXPECT_EQ(said, std::string(l.name) + ": " + l.setting + " is 1 or 0, not '" + c.shown +
                                    "': calls are not echoed\n");
        }
        unsetenv(l.setting);
    }
    PDLRecord_Reset();
    CINRecord_Reset();
}
} // namespace
