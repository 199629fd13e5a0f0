#ifndef QBX_APP_PATH_H_INCLUDED
#define QBX_APP_PATH_H_INCLUDED

#include <cstddef>

#include "vdrAppPath.h"

//! Size of the application-folder buffer, terminator included.
constexpr std::size_t APP_PATH_SIZE = 512;

static_assert(sizeof(g_appPath) == APP_PATH_SIZE, "one application-folder buffer");

//! Fills g_appPath from the link "/proc/self/exe", cut after the last '/' or
//! '\\' (the separator is kept). Returns false when the link cannot be read.
bool InitAppPath();

//! Sets g_appPath to the given folder (tests and tools); false when it does
//! not fit the buffer, in which case g_appPath is left unchanged.
bool SetAppPath(const char* folder);

#endif
