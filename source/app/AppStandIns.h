#ifndef QBX_APP_STAND_INS_H_INCLUDED
#define QBX_APP_STAND_INS_H_INCLUDED

// The objects the application creates and calls whose own code is not written
// yet. Each keeps the name of the class it stands for and only the operations
// the application uses, logs once that it stands in ("stand-in: <name>") and
// does nothing else, so that the real class replaces it here and the
// application code stays as it is. The list of them is kept beside
// Application::GlobalLoader.

#include <cstdint>

#include "IEvent.h"
#include "IUpdatable.h"
#include "StateBase.h"

class EventManager;

//! Prints "stand-in: <what>" the first time it is called with that text.
void LogStandIn(const char* what);

// --- platform objects of Application::InitSDL ---

//! The screen-orientation object; its update applies nothing.
class UIOrientationIPhone : public IUpdatable
{
public:
    UIOrientationIPhone();
    void update(double dt) override;
};

//! An updatable receiver attached to two mouse event ids as long as it lives.
class MouseListenerStandIn : public IUpdatable, public IEventReceiver
{
public:
    MouseListenerStandIn(EventManager* events, int32_t firstId, int32_t secondId);
    ~MouseListenerStandIn() override;

    MouseListenerStandIn(const MouseListenerStandIn&) = delete;
    MouseListenerStandIn& operator=(const MouseListenerStandIn&) = delete;

    void update(double dt) override;
    void onEvent(IEvent* event, const EventManager* manager) override;

private:
    EventManager* m_events;
    int32_t m_ids[2];
};

//! The touch screen: attached to the mouse-button and mouse-move events as the
//! real one is, turning none of them into touches.
class TouchScreenSDL : public MouseListenerStandIn
{
public:
    explicit TouchScreenSDL(EventManager* events);
};

//! The accelerometer: attached to the mouse-move and mouse-button events as
//! the real one is, with no tilt emulation.
class AccelerometerSDL : public MouseListenerStandIn
{
public:
    explicit AccelerometerSDL(EventManager* events);
};

class VibrationBase
{
public:
    virtual ~VibrationBase() {}
    virtual void Vibrate() = 0;
};

//! The vibration object of this platform.
class VibrationWin32 : public VibrationBase
{
public:
    VibrationWin32();
    void Vibrate() override;
};

//! The input controller interface, reduced to its update and the calls of
//! the HUD: its sprites are loaded with the HUD and drawn in its pass.
class IController : public IUpdatable
{
public:
    void update(double dt) override;
    virtual void Load() {}
    virtual void Unload() {}
    virtual void Draw() {}
};

//! The on-screen pad (controller 1), a function-local singleton.
class DPadController : public IController
{
public:
    static DPadController* GetInstance();

private:
    DPadController();
};

//! The tilt controller (controller 0), a function-local singleton.
class AccelerometerController : public IController
{
public:
    static AccelerometerController* GetInstance();

private:
    AccelerometerController();
};

// --- services of the start-up loader ---

//! The save service.
class SaveGame
{
public:
    SaveGame();
    virtual ~SaveGame();
};

//! The first game state: it stays on the stack and shows nothing.
class GSMoviePlayer : public StateBase
{
public:
    GSMoviePlayer();
    void ctor(const StateMachine* sm) override;
};

#endif
