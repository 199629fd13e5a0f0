/* What the movie-library stand-in recorded, and the switches tests use to
 * steer it. */
#ifndef QBX_CIN_RECORD_H_INCLUDED
#define QBX_CIN_RECORD_H_INCLUDED

#ifdef __cplusplus
extern "C" {
#endif

/* The most recent calls kept; older ones are dropped. */
#define CIN_RECORD_CAPACITY 256
/* Longest path kept, terminator included; a longer one is cut. */
#define CIN_RECORD_PATH_SIZE 512

typedef struct
{
    /* The function's name, e.g. "CIN_LoadCIN". */
    const char* name;
    /* What the call returned (1 for the calls that return nothing). */
    int result;
    /* The path of CIN_LoadCIN, empty for the other calls. */
    char path[CIN_RECORD_PATH_SIZE];
} CINRecord_Call;

/* Stops a playing movie, forgets the movie, the initialisation, the pending
 * failures, the calls and the frames shown. */
void CINRecord_Reset(void);
/* The next count calls of CIN_Init fail. */
void CINRecord_FailInit(int count);
int CINRecord_GetCallCount(void);
/* Kept call number index (0 is the oldest kept), or null when out of range. */
const CINRecord_Call* CINRecord_GetCall(int index);
/* The playing length (ms) of the loaded movie, -1 without one. */
int CINRecord_GetLength(void);
/* Non-zero from a started CIN_Play until the stop that joins its thread. */
int CINRecord_IsPlaying(void);
/* End events posted since the last reset. */
int CINRecord_GetEndEvents(void);
/* Frames put on the window since the last reset. */
int CINRecord_GetFramesShown(void);
/* The last frame put on the window, as the window shows it: width x height
 * pixels of 3 bytes (red, green, blue), rows from the top. Stores its size in
 * width and height (0 and 0 without one), copies it into rgb when capacity
 * bytes hold it, and returns the number of bytes it takes (0 without one). */
int CINRecord_GetShownFrame(unsigned char* rgb, int capacity, int* width, int* height);

#ifdef __cplusplus
}
#endif

#endif
