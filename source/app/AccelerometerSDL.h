#ifndef QBX_ACCELEROMETER_SDL_H_INCLUDED
#define QBX_ACCELEROMETER_SDL_H_INCLUDED

#include "AccelerometerBase.h"
#include "IEvent.h"

class EventManager;

//! The accelerometer of the desktop build: a drag with the middle-button
//! codes of the engine (the physical right button) tilts the device; tilt
//! readings of a replayed input script arrive through the input hook.
class AccelerometerSDL final : public IEventReceiver, public AccelerometerBase
{
public:
    //! Attaches to the mouse-move and mouse-button events of the manager and
    //! takes the input script's tilt hook.
    explicit AccelerometerSDL(EventManager* events);
    ~AccelerometerSDL() override;

    AccelerometerSDL(const AccelerometerSDL&) = delete;
    AccelerometerSDL& operator=(const AccelerometerSDL&) = delete;

    void onEvent(IEvent* event, const EventManager* manager) override;
    //! A fixed reading: (-0.5, 0, 0) when wide, else (0, -0.5, 0).
    void setWide(bool wide);

    bool m_wide = false;

private:
    EventManager* m_events;
};

#endif
