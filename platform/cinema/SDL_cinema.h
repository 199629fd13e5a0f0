/* The handheld's movie library's C interface, as the game uses it. This is
 * our own stand-in. A movie is an MP4 file with a video stream; playing it
 * starts a thread that shows its frames at their times over the SDL window
 * (in a window of its own on the window's X display, turned and scaled as
 * the device shows it) for the movie's length, then posts the SDL user event
 * CIN_EVENT_END and keeps the last frame up until stopped. Without an X
 * window (SDL's dummy video driver) the movie plays on the clock alone.
 * Every call is recorded (see CIN_Record.h); with QBX_CIN_TRACE=1 in the
 * environment each call is echoed to standard error, with the decoding
 * library's errors. */
#ifndef QBX_SDL_CINEMA_H_INCLUDED
#define QBX_SDL_CINEMA_H_INCLUDED

#ifdef __cplusplus
extern "C" {
#endif

/* The SDL event type posted when playback reaches its end (SDL_USEREVENT). */
#define CIN_EVENT_END 24

/* Non-zero on success. Fails while failures are pending (CINRecord_FailInit,
 * or QBX_CIN_INIT_FAILS=<n> read at the first call). */
int CIN_Init(void);
/* Non-zero when the file is a movie of a known length whose first frame
 * decodes. The playing length (ms) is the movie's own; QBX_CIN_LENGTH=<ms>
 * in the environment replaces it (frames after it are not shown; the last
 * one stays up until it). Fails before CIN_Init and replaces a movie loaded
 * before. */
int CIN_LoadCIN(const char* path);
/* Starts playback of the loaded movie and returns at once: non-zero when it
 * started, 0 without a movie or while one plays. */
int CIN_Play(void);
/* Ends playback without posting the end event; returns when the playing
 * thread has ended and its window is gone. Nothing when nothing plays. */
void CIN_Stop(void);
/* Stops playback as CIN_Stop and forgets the movie and the initialisation. */
void CIN_DeInit(void);

#ifdef __cplusplus
}
#endif

#endif
