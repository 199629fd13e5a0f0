#ifndef VDR_APP_PATH_H_INCLUDED
#define VDR_APP_PATH_H_INCLUDED

#include <cstddef>

//! The application folder, ending with its separator; filled by the program's
//! main before the engine starts. The engine and the movie player only read it:
//! every name they open is this folder followed by the name.
extern char g_appPath[512];

namespace vdr
{
namespace io
{

//! The one rule for making a path of a folder and a name, for every body: out
//! (outSize bytes, terminator included) receives folder followed by name, and
//! a path that does not fit is refused whole (false, out empty) rather than cut
//! to another name. A null part joins as empty. Each caller passes the buffer
//! limit its own file system has.
bool joinPath(const char* folder, const char* name, char* out, std::size_t outSize);

} // namespace io
} // namespace vdr

#endif
