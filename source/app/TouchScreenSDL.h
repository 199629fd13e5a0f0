#ifndef QBX_TOUCH_SCREEN_SDL_H_INCLUDED
#define QBX_TOUCH_SCREEN_SDL_H_INCLUDED

#include <cstdint>

#include "IEvent.h"
#include "TouchScreenBase.h"

//! Presses of button 0 not yet released, over every instance; may go negative
//! when a release arrives without its press.
extern int32_t touchNum;

//! The touch screen fed by the application's mouse events, with the device's
//! finger index as touch id.
class TouchScreenSDL final : public ::IEventReceiver, public TouchScreenBase
{
public:
    //! Attaches to the mouse-button and mouse-move events of the manager.
    explicit TouchScreenSDL(EventManager* events);
    ~TouchScreenSDL() override;

    void onEvent(IEvent* event, const EventManager* manager) override;
};

#endif
