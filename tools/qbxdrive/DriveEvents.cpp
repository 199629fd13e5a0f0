#include "DriveEvents.h"

#include <cstdlib>
#include <cxxabi.h>
#include <typeinfo>

#include "ASprite.h"
#include "Application.h"
#include "DPadController.h"
#include "Arrays.h"
#include "SpriteIcon.h"
#include "SpriteManager.h"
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

bool HudAnimCentre(int anim, int& x, int& y)
{
    SpriteManager* sprites = SpriteManager::GetInstance();
    if (!sprites->IsAllocated(0))
        return false;
    ASprite* sheet = sprites->Grab(0);
    const SpriteRect r = sheet->GetAnimFrameBoundingRect(anim, 0);
    sprites->Drop(0);
    if (r.right <= r.left || r.bottom <= r.top)
        return false;
    x = (r.left + r.right) / 2;
    y = (r.top + r.bottom) / 2;
    return true;
}

bool ButtonCentre(int button, int& x, int& y)
{
    if (button < 0 || button >= static_cast<int>(Arrays::Bouttons::COUNT))
        return false;
    const Structs::Boutton& b = Arrays::Bouttons::members[button];
    x = (b.xA + b.xB) / 2;
    y = (b.yA + b.yB) / 2;
    return true;
}

bool SnapButtonCentre(const Application* app, int& x, int& y)
{
    // The pad's B button in its snap state.
    constexpr int PAD_SNAP = 3;
    const DPadController* pad = dynamic_cast<const DPadController*>(app->GetActiveController());
    if (!pad || !pad->m_iconB || pad->m_stateB != PAD_SNAP || !pad->m_buttonVisible)
        return false;
    const IconRect& r = pad->m_iconB->m_boundingRect;
    x = (r.left + r.right) / 2;
    y = (r.top + r.bottom) / 2;
    return true;
}
