/* Files read only when they are plain files. A pipe, a device, a socket or a
 * folder in a file's place is refused at once, never waited on (the open of a
 * pipe waits for a writer, and a read of one or of a device may never end),
 * and the reason is said in one set of words: the system's own for a path
 * that cannot be opened, or what the path names instead of a file. Shared by
 * the engine, the movie player, the game, the stand-ins and the tools.
 *
 * Once switched on, every file opened here is also kept in a record of what
 * the process read, with the path it was read by, so that a program can
 * refuse to write over any of them, by whatever name the output gives. */
#ifndef QBX_PLAIN_FILE_H_INCLUDED
#define QBX_PLAIN_FILE_H_INCLUDED

#include <stddef.h>
#include <stdio.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Room enough for any reason with a path in it. */
#define QBX_PLAIN_WHY_SIZE 4200

/* Opens path for reading when it names a plain file, its links followed: the
 * descriptor (close-on-exec, blocking as usual), or -1 with errno set and why
 * (at most size bytes; why may be null) saying what kept it: the system's
 * reason ("No such file or directory", "Too many levels of symbolic links",
 * "Permission denied"), or "it is a folder", "it is a pipe, not a file", "it
 * is a device, not a file", "it is a socket, not a file". */
int QBXPlain_Open(const char* path, char* why, size_t size);

/* The same as a stream for reading ("rb"); null with errno and why set. */
FILE* QBXPlain_OpenStream(const char* path, char* why, size_t size);

/* Why QBXPlain_Open would refuse path now, in the same words; "" when it
 * would not. Returns why. For a file a library opened by other means and
 * could not read. */
const char* QBXPlain_Why(const char* path, char* why, size_t size);

/* The reason for a node of that mode (st_mode) that is no plain file; null
 * for a plain file. */
const char* QBXPlain_Kind(unsigned int mode);

/* The record of what the process read: off until switched on; once on, it
 * holds every file QBXPlain_Open opens and every file QBXPlain_Note names,
 * each once, as the file itself (its device and node), so that a link or
 * another name of it is the same file. */
void QBXPlain_Record(int on);

/* Keeps the file path names in the record, when the record is on (as the
 * file is now: a path that names no file is passed over), under the name as
 * (the path itself when null). For a file read by other means (a library
 * that opens its own), one the program is built to read, or the program
 * itself. */
void QBXPlain_Note(const char* path, const char* as);

/* Whether the file path names (its links followed) is in the record: 1 with
 * the name it is kept under in read (at most size bytes), else 0. */
int QBXPlain_WasRead(const char* path, char* read, size_t size);

#ifdef __cplusplus
}
#endif

#endif
