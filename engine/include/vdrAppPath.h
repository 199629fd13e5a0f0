#ifndef VDR_APP_PATH_H_INCLUDED
#define VDR_APP_PATH_H_INCLUDED

//! The application folder, ending with its separator; filled by the program's
//! main before the engine starts. The engine and the movie player only read it:
//! every name they open is this folder followed by the name.
extern char g_appPath[512];

#endif
