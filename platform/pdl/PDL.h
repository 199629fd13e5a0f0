/* The handheld platform library's C interface, as the game uses it. This is
 * our own stand-in: every call returns PDL_NOERROR and is recorded with the
 * state it leaves (see PDL_Record.h); with QBX_PDL_TRACE=1 in the environment
 * each call is echoed to standard error. */
#ifndef QBX_PDL_H_INCLUDED
#define QBX_PDL_H_INCLUDED

#ifdef __cplusplus
extern "C" {
#endif

typedef enum
{
    PDL_NOERROR = 0
} PDL_Err;

/* Which way the screen's top points. */
typedef enum
{
    PDL_ORIENTATION_0 = 0,
    PDL_ORIENTATION_90 = 1,
    PDL_ORIENTATION_180 = 2,
    PDL_ORIENTATION_270 = 3
} PDL_Orientation;

typedef int PDL_bool;

PDL_Err PDL_SetOrientation(PDL_Orientation orientation);
PDL_Err PDL_NotifyMusicPlaying(PDL_bool musicPlaying);
PDL_Err PDL_BannerMessagesEnable(PDL_bool enable);
PDL_Err PDL_ScreenTimeoutEnable(PDL_bool enable);
/* Records the address; no browser is started: a notice naming the address
 * stands over the game's window for a few seconds instead. */
PDL_Err PDL_LaunchBrowser(const char* url);

#ifdef __cplusplus
}
#endif

#endif
