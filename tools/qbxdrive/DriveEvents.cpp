#include "DriveEvents.h"

#include <cstdlib>
#include <cxxabi.h>
#include <typeinfo>

#include "StateBase.h"

std::string StateName(const StateBase* s)
{
    if (!s)
        return "(none)";
    int status = 0;
    char* demangled = abi::__cxa_demangle(typeid(*s).name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : typeid(*s).name();
    std::free(demangled);
    return name;
}

void PushMouse(Uint8 type, int x, int y)
{
    SDL_Event ev = {};
    ev.type = type;
    const Uint16 sdlX = static_cast<Uint16>(320 - y), sdlY = static_cast<Uint16>(x);
    if (type == SDL_MOUSEMOTION) {
        ev.motion.type = type;
        ev.motion.x = sdlX;
        ev.motion.y = sdlY;
    } else {
        ev.button.type = type;
        ev.button.button = SDL_BUTTON_LEFT;
        ev.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        ev.button.x = sdlX;
        ev.button.y = sdlY;
    }
    SDL_PushEvent(&ev);
}
