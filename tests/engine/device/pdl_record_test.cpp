#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "PDL.h"
#include "PDL_Record.h"

namespace
{
struct PDLRecord : public ::testing::Test
{
    void SetUp() override { PDLRecord_Reset(); }
    void TearDown() override
    {
        // A trace switch left set would make later tests in this process echo their calls.
        unsetenv("QBX_PDL_TRACE");
        PDLRecord_Reset();
    }
};
} // namespace

TEST_F(PDLRecord, CallsReturnNoErrorAndLeaveTheirState)
{
    // The pointer is fetched once and read again after each call, so it has to refer to the live
    // state, not a snapshot.
    const PDLRecord_State* s = PDLRecord_GetState();
    EXPECT_EQ(s->orientation, 0);
    EXPECT_EQ(s->musicPlaying, 0);
    EXPECT_EQ(s->bannersEnabled, 1);
    EXPECT_EQ(s->screenTimeoutEnabled, 1);
    EXPECT_STREQ(s->lastBrowserURL, "");

    EXPECT_EQ(PDL_SetOrientation(PDL_ORIENTATION_270), PDL_NOERROR);
    EXPECT_EQ(PDL_NotifyMusicPlaying(5), PDL_NOERROR);
    EXPECT_EQ(PDL_BannerMessagesEnable(0), PDL_NOERROR);
    EXPECT_EQ(PDL_ScreenTimeoutEnable(0), PDL_NOERROR);
    EXPECT_EQ(PDL_LaunchBrowser("https://example.invalid/qbx"), PDL_NOERROR);
    EXPECT_EQ(s->orientation, 3);
    EXPECT_EQ(s->musicPlaying, 1);
    EXPECT_EQ(s->bannersEnabled, 0);
    EXPECT_EQ(s->screenTimeoutEnabled, 0);
    EXPECT_STREQ(s->lastBrowserURL, "https://example.invalid/qbx");

    ASSERT_EQ(PDLRecord_GetCallCount(), 5);
    EXPECT_STREQ(PDLRecord_GetCall(0)->name, "PDL_SetOrientation");
    EXPECT_EQ(PDLRecord_GetCall(0)->value, 3);
    // State and log differ here: musicPlaying is reduced to 1, while the log keeps the 5.
    EXPECT_EQ(PDLRecord_GetCall(1)->value, 5); // the argument as given
    EXPECT_STREQ(PDLRecord_GetCall(4)->name, "PDL_LaunchBrowser");
    EXPECT_STREQ(PDLRecord_GetCall(4)->text, "https://example.invalid/qbx");
    EXPECT_STREQ(PDLRecord_GetCall(3)->text, "");
    EXPECT_EQ(PDLRecord_GetCall(5), nullptr);
    EXPECT_EQ(PDLRecord_GetCall(-1), nullptr);

    EXPECT_EQ(PDL_LaunchBrowser(nullptr), PDL_NOERROR);
    EXPECT_STREQ(s->lastBrowserURL, "");
    const std::string longURL(PDL_RECORD_URL_SIZE + 10, 'u');
    PDL_LaunchBrowser(longURL.c_str());
    // One byte of the buffer goes to the terminator, so a longer URL is cut to PDL_RECORD_URL_SIZE
    // - 1 characters.
    EXPECT_EQ(std::string(s->lastBrowserURL), longURL.substr(0, PDL_RECORD_URL_SIZE - 1));
}

TEST_F(PDLRecord, KeepsTheMostRecentCalls)
{
    const int total = PDL_RECORD_CAPACITY + 10;
    for (int i = 0; i < total; ++i)
        PDL_SetOrientation(static_cast<PDL_Orientation>(i % 4));
    EXPECT_EQ(PDLRecord_GetCallCount(), PDL_RECORD_CAPACITY);
    EXPECT_EQ(PDLRecord_GetTotalCalls(), total);
    // Ten calls too many push out i = 0 to 9, so index 0 now holds i = 10, whose value is 2.
    EXPECT_EQ(PDLRecord_GetCall(0)->value, 10 % 4);
    EXPECT_EQ(PDLRecord_GetCall(PDL_RECORD_CAPACITY - 1)->value, (total - 1) % 4);

    PDLRecord_Reset();
    EXPECT_EQ(PDLRecord_GetCallCount(), 0);
    EXPECT_EQ(PDLRecord_GetTotalCalls(), 0);
    EXPECT_EQ(PDLRecord_GetState()->orientation, 0);
}

TEST_F(PDLRecord, TraceEchoesCallsToStandardError)
{
    testing::internal::CaptureStderr();
    PDL_SetOrientation(PDL_ORIENTATION_90);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    // Calls were already made with the switch unset, so it must be looked up again after the first
    // call.
    setenv("QBX_PDL_TRACE", "1", 1);
    testing::internal::CaptureStderr();
    PDL_SetOrientation(PDL_ORIENTATION_270);
    PDL_BannerMessagesEnable(1);
    PDL_LaunchBrowser("http://a.invalid");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "PDL_SetOrientation(3)\nPDL_BannerMessagesEnable(1)\nPDL_LaunchBrowser(\"http://a.invalid\")\n");
}
