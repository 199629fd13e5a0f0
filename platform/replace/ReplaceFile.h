/* A file written whole or not at all: under a temporary name beside the file
 * it replaces, then renamed over it, so that a failure or a crash leaves the
 * old file (or none) and never half of the new one. A link is followed: the
 * file it leads to is replaced, or made where a link leads to no file yet, and
 * the link stays. The temporary file gets the mode of the file it replaces,
 * or for a new file the mode a plain create would give it (0666 less the
 * process's file-creation mask, which is read, never set: setting it, even
 * for a moment, would change the mode of a file another thread creates).
 * Shared by the stand-ins, the tools and the game. */
#ifndef QBX_REPLACE_FILE_H_INCLUDED
#define QBX_REPLACE_FILE_H_INCLUDED

#include <stddef.h>
#include <sys/types.h>

#ifdef __cplusplus
extern "C" {
#endif

#define QBX_REPLACE_PATH_SIZE 4096

typedef struct
{
    /* The file the bytes end up in: the path, its links followed. */
    char target[QBX_REPLACE_PATH_SIZE];
    /* Where they are written until QBXReplace_Commit; empty without one. */
    char temporary[QBX_REPLACE_PATH_SIZE];
} QBXReplace_File;

/* Where writing path puts the bytes, into target (at most size bytes with the
 * terminator): the file its chain of links ends on, or for a chain that ends
 * on no file yet, that name in its folder; path itself when it is no link.
 * 0, or -1 with errno set (a loop of links, a link that cannot be read, a
 * name too long). */
int QBXReplace_Target(const char* path, char* target, size_t size);

/* Makes the temporary file beside path's target, open for writing: its
 * descriptor, which the caller owns (and closes before the commit); -1 when
 * it cannot be made, with errno set and why (at most size bytes) saying what
 * kept it: "it is a folder", "it is no regular file", "no folder F", or the
 * system's reason. */
int QBXReplace_Begin(const char* path, QBXReplace_File* file, char* why, size_t size);

/* Renames the temporary file over the target: 0, or -1 with errno set and
 * the temporary file removed. */
int QBXReplace_Commit(QBXReplace_File* file);

/* Removes the temporary file, if there is one. */
void QBXReplace_Abandon(QBXReplace_File* file);

/* The process's file-creation mask, read without changing it; 077 (a file
 * for its owner alone) when it cannot be read. */
mode_t QBXReplace_Umask(void);

#ifdef __cplusplus
}
#endif

#endif
