// The menus' loaders (the front end's movie and tables, the roster's
// portraits) run on a thread of their own, so that the splash keeps drawing
// while they work; where no thread is made the menu loads at once, inside the
// frame that opens it.
#ifndef QBX_MENU_LOADER_H_INCLUDED
#define QBX_MENU_LOADER_H_INCLUDED

#include <SDL/SDL_thread.h>

//! The loader's thread, or null when none is made: the caller then runs
//! load(menu) itself.
SDL_Thread* StartMenuLoader(int (*load)(void*), void* menu);

//! For a program that plays the game on a clock of its own: the loaders run
//! on the caller's thread, so that a run waits for them on the same frame
//! every time. Set before a menu opens.
void SetMenuLoadersInline(bool onCallersThread);

#endif
