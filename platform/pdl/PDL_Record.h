/* What the platform-library stand-in recorded: the state its calls left and
 * the calls themselves, oldest first. For tests. */
#ifndef QBX_PDL_RECORD_H_INCLUDED
#define QBX_PDL_RECORD_H_INCLUDED

#ifdef __cplusplus
extern "C" {
#endif

/* The most recent calls kept; older ones are dropped (PDLRecord_GetTotalCalls
 * still counts them). */
#define PDL_RECORD_CAPACITY 256
/* Longest browser address kept, terminator included; a longer one is cut. */
#define PDL_RECORD_URL_SIZE 512

typedef struct
{
    /* The function's name, e.g. "PDL_SetOrientation". */
    const char* name;
    /* The integer argument (0 for PDL_LaunchBrowser). */
    int value;
    /* The address of PDL_LaunchBrowser, empty for the other calls. */
    char text[PDL_RECORD_URL_SIZE];
} PDLRecord_Call;

typedef struct
{
    int orientation;
    int musicPlaying;
    int bannersEnabled;
    int screenTimeoutEnabled;
    /* The last address given to PDL_LaunchBrowser, empty before the first. */
    char lastBrowserURL[PDL_RECORD_URL_SIZE];
} PDLRecord_State;

/* Back to the start state (orientation 0, music not playing, banners and
 * screen time-out enabled, no address) with no calls recorded. */
void PDLRecord_Reset(void);
const PDLRecord_State* PDLRecord_GetState(void);
/* Calls kept, at most PDL_RECORD_CAPACITY. */
int PDLRecord_GetCallCount(void);
/* Calls made since the last reset. */
long PDLRecord_GetTotalCalls(void);
/* Kept call number index (0 is the oldest kept), or null when out of range. */
const PDLRecord_Call* PDLRecord_GetCall(int index);
/* Notices of PDL_LaunchBrowser that reached the screen since the program
 * started (each stands over SDL's X window for a few seconds, on a thread of
 * its own; none without a window). */
int PDLRecord_GetNoticesShown(void);

#ifdef __cplusplus
}
#endif

#endif
