/*
 * Decides whether a menu's load function gets its own thread or is left to the caller.
 */
#include "MenuLoader.h"

#include <SDL/SDL.h>

namespace
{
bool g_inline = false;
} // namespace

SDL_Thread* StartMenuLoader(int (*load)(void*), void* menu)
{
    return g_inline ? nullptr : SDL_CreateThread(load, menu);
}

void SetMenuLoadersInline(bool onCallersThread)
{
    g_inline = onCallersThread;
}
