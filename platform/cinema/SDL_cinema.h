/* The handheld's movie library's C interface, as the game uses it. This is
 * our own stand-in: it shows no picture. A loaded movie is a file whose
 * playing length is read from its text header (see CIN_LoadCIN); playing it
 * starts a thread that waits that long and then posts the SDL user event
 * CIN_EVENT_END. Every call is recorded (see CIN_Record.h); with
 * QBX_CIN_TRACE=1 in the environment each call is echoed to standard error. */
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
/* Non-zero when the file exists and can be read. The playing length (ms) is
 * the number after "length" in the file's first 256 bytes ("length 3000"),
 * else CIN_DEFAULT_LENGTH; QBX_CIN_LENGTH=<ms> in the environment overrides
 * both. Fails before CIN_Init and replaces a movie loaded before. */
int CIN_LoadCIN(const char* path);
/* Starts playback of the loaded movie and returns at once: non-zero when it
 * started, 0 without a movie or while one plays. */
int CIN_Play(void);
/* Ends playback without posting the end event; returns when the playing
 * thread has ended. Nothing when nothing plays. */
void CIN_Stop(void);
/* Stops playback as CIN_Stop and forgets the movie and the initialisation. */
void CIN_DeInit(void);

#define CIN_DEFAULT_LENGTH 3000

#ifdef __cplusplus
}
#endif

#endif
