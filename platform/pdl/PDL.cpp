/*
 * Answers the game's PDL calls without a device: each notes its effect in g_state, enters a ring
 * of recent calls and reports success. The PDLRecord functions read both back, and a reset returns
 * them to their start. Nothing here is locked.
 */
#include "PDL.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "BrowserNotice.h"
#include "PDL_Record.h"
#include "StandInSetting.h"

namespace
{

// These starting values are repeated in resetState; the two have to agree.
PDLRecord_State g_state = {PDL_ORIENTATION_0, 0, 1, 1, {0}};
PDLRecord_Call g_calls[PDL_RECORD_CAPACITY];
// Ring of the most recent calls: g_first is the oldest kept.
int g_first = 0;
int g_count = 0;
long g_total = 0;

void resetState()
{
    g_state.orientation = PDL_ORIENTATION_0;
    g_state.musicPlaying = 0;
    g_state.bannersEnabled = 1;
    g_state.screenTimeoutEnabled = 1;
    g_state.lastBrowserURL[0] = 0;
    // The entries stay in g_calls, but PDLRecord_GetCall reaches none of them while the count is
    // 0.
    g_first = 0;
    g_count = 0;
    g_total = 0;
}

bool tracing()
{
    return standin::settingSwitch("QBX_PDL_TRACE", "platform library", "calls are not echoed");
}

// Taking the array by reference gives sizeof its full size; a longer text is cut and still
// terminated.
void copyText(char (&dst)[PDL_RECORD_URL_SIZE], const char* src)
{
    std::snprintf(dst, sizeof(dst), "%s", src ? src : "");
}

void record(const char* name, int value, const char* text)
{
    PDLRecord_Call* slot;
    if (g_count < PDL_RECORD_CAPACITY) {
        slot = &g_calls[(g_first + g_count) % PDL_RECORD_CAPACITY];
        ++g_count;
    } else {
        // The ring is full: the oldest call is overwritten and the next oldest becomes the first.
        // Were the capacity 4, the fifth call would take slot 0 and g_first become 1.
        slot = &g_calls[g_first];
        g_first = (g_first + 1) % PDL_RECORD_CAPACITY;
    }
    slot->name = name;
    slot->value = value;
    copyText(slot->text, text);
    ++g_total;
    if (tracing()) {
        if (text)
            std::fprintf(stderr, "%s(\"%s\")\n", name, text);
        else
            std::fprintf(stderr, "%s(%d)\n", name, value);
    }
}

PDL_Err setFlag(int& flag, const char* name, PDL_bool value)
{
    // The flag is brought to 0 or 1, while the call is recorded with the value as passed.
    flag = value ? 1 : 0;
    record(name, value, nullptr);
    return PDL_NOERROR;
}

} // namespace

extern "C" {

PDL_Err PDL_SetOrientation(PDL_Orientation orientation)
{
    g_state.orientation = orientation;
    record("PDL_SetOrientation", orientation, nullptr);
    return PDL_NOERROR;
}

PDL_Err PDL_NotifyMusicPlaying(PDL_bool musicPlaying)
{
    return setFlag(g_state.musicPlaying, "PDL_NotifyMusicPlaying", musicPlaying);
}

PDL_Err PDL_BannerMessagesEnable(PDL_bool enable)
{
    return setFlag(g_state.bannersEnabled, "PDL_BannerMessagesEnable", enable);
}

PDL_Err PDL_ScreenTimeoutEnable(PDL_bool enable)
{
    return setFlag(g_state.screenTimeoutEnabled, "PDL_ScreenTimeoutEnable", enable);
}

PDL_Err PDL_LaunchBrowser(const char* url)
{
    copyText(g_state.lastBrowserURL, url);
    // An empty text in place of null makes the trace print the text form rather than the number.
    record("PDL_LaunchBrowser", 0, url ? url : "");
    // No browser here: the player is shown the address it would open.
    browsernotice::Show(url);
    return PDL_NOERROR;
}

void PDLRecord_Reset(void)
{
    resetState();
}

const PDLRecord_State* PDLRecord_GetState(void)
{
    return &g_state;
}

int PDLRecord_GetCallCount(void)
{
    return g_count;
}

long PDLRecord_GetTotalCalls(void)
{
    return g_total;
}

// Counted since the program started: PDLRecord_Reset leaves it alone.
int PDLRecord_GetNoticesShown(void)
{
    return browsernotice::ShownCount();
}

// Index 0 is the oldest call kept. Later calls may reuse the slot returned, so it is not to be
// held across them.
const PDLRecord_Call* PDLRecord_GetCall(int index)
{
    if (index < 0 || index >= g_count)
        return nullptr;
    return &g_calls[(g_first + index) % PDL_RECORD_CAPACITY];
}

} // extern "C"
