/* Recorded input for the desktop build: replays a script of pointer and tilt
 * lines into the running game, or records the pointer input of a live run in
 * the same format. Off unless QBX_INPUT_SCRIPT=<file> or QBX_INPUT_RECORD=<file>
 * is set; a recording is never made into the script being played, nor into a
 * file the record guard refuses (one log line instead). It is written beside
 * its file and renamed over it when it stops, so that a file replaced holds a
 * whole recording, and one never recorded stays as it was.
 *
 * One line per input:
 *   <frame> press|move|release <x> <y> <sdl-button> <finger>
 *   <frame> tilt <x> <y> <z>
 * Frames count the passes of the main loop from 0 and never go back;
 * coordinates are SDL window pixels (0 to 65535), buttons SDL's (0 to 8; a
 * press or release names 1 to 8, a move the button held or 0), fingers 0 to 7.
 * Pointer lines become SDL events pushed before that frame's pump (the finger
 * as `which`); tilt lines go to the hook the accelerometer registers. Blank
 * lines are ignored; every other line that is not sound is skipped with one
 * log line. */
#ifndef QBX_INPUT_SCRIPT_H_INCLUDED
#define QBX_INPUT_SCRIPT_H_INCLUDED

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef enum
{
    QBX_INPUT_PRESS = 0,
    QBX_INPUT_MOVE = 1,
    QBX_INPUT_RELEASE = 2,
    QBX_INPUT_TILT = 3
} QBXInput_Kind;

typedef struct
{
    int frame;
    QBXInput_Kind kind;
    /* pointer lines */
    int x, y, button, finger;
    /* tilt lines */
    float tx, ty, tz;
} QBXInput_Line;

typedef void (*QBXInput_TiltHook)(void* user, float x, float y, float z);
typedef void (*QBXInput_LogHook)(void* user, const char* line);
typedef void (*QBXInput_FrameHook)(void* user);
/* What the file at path is, when a recording must not replace it (written
 * into why, at most size bytes with the terminator); 0 when it may. */
typedef int (*QBXInput_RecordGuard)(void* user, const char* path, char* why, size_t size);

/* The one receiver of tilt lines; a later call replaces it. */
void QBXInput_SetTiltHook(QBXInput_TiltHook hook, void* user);
/* Clears the hook when user holds it. */
void QBXInput_ReleaseTiltHook(void* user);

/* Where log lines go (null: standard error). */
void QBXInput_SetLogHook(QBXInput_LogHook hook, void* user);

/* Run at the end of every BeginFrame, once the script's events of the frame
 * are pushed: the input of a player scripted in code. A later call replaces
 * it; a null hook removes it. A reset keeps it. */
void QBXInput_SetFrameHook(QBXInput_FrameHook hook, void* user);

/* Asked before QBX_INPUT_RECORD's recording starts (the program's own files);
 * a later call replaces it, a null guard removes it. A reset keeps it. */
void QBXInput_SetRecordGuard(QBXInput_RecordGuard guard, void* user);

/* Once per pass of the main loop, before the device pumps SDL's events. The
 * first call reads QBX_INPUT_SCRIPT and QBX_INPUT_RECORD. */
void QBXInput_BeginFrame(void);
/* The frame BeginFrame last started; -1 before the first. */
int QBXInput_GetFrame(void);

/* One line without its end of line: 1 when sound, else 0 with the reason. */
int QBXInput_ParseLine(const char* text, size_t length, QBXInput_Line* out, const char** why);
/* Writes a line in the script format (with its newline); the length, or -1. */
int QBXInput_FormatLine(const QBXInput_Line* line, char* buffer, size_t size);

/* Replaces the script by the text's lines; returns the number kept. */
int QBXInput_LoadScript(const char* text, size_t length);
/* The same from a file; -1, with one log line, when it cannot be opened or
 * read (a folder), the script before it kept. */
int QBXInput_LoadScriptFile(const char* path);
/* Lines of the script still to be played. */
int QBXInput_GetPendingCount(void);

/* Records the pointer events SDL delivers from now on, into a file beside
 * path (a link's file, or where a link to no file yet leads; the link kept),
 * with the mode a plain create gives (or the replaced file's); 0 when it
 * cannot be created (QBX_INPUT_RECORD's log line says why). */
int QBXInput_StartRecording(const char* path);
/* Renames the recording over its file; one log line when that fails. */
void QBXInput_StopRecording(void);

/* Forgets the script, stops recording, restarts the frame count and reads the
 * environment again at the next BeginFrame. */
void QBXInput_Reset(void);

#ifdef __cplusplus
}
#endif

#endif
