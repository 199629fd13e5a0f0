#include "AppStandIns.h"

#include <set>
#include <string>

#include "EventManager.h"
#include "GameEvents.h"
#include "Logs.h"

void LogStandIn(const char* what)
{
    static std::set<std::string> logged;
    if (!logged.insert(what).second)
        return;
    const std::string line = std::string("stand-in: ") + what;
    Logs::info(line.c_str());
}

UIOrientationIPhone::UIOrientationIPhone()
{
    LogStandIn("UIOrientationIPhone");
}

void UIOrientationIPhone::update(double) {}

MouseListenerStandIn::MouseListenerStandIn(EventManager* events, int32_t firstId, int32_t secondId)
    : m_events(events), m_ids{firstId, secondId}
{
    if (m_events)
        for (int32_t id : m_ids)
            m_events->attach(id, this);
}

MouseListenerStandIn::~MouseListenerStandIn()
{
    if (m_events)
        for (int32_t id : m_ids)
            m_events->detach(id, this);
}

void MouseListenerStandIn::update(double) {}

void MouseListenerStandIn::onEvent(IEvent*, const EventManager*) {}

TouchScreenSDL::TouchScreenSDL(EventManager* events) : MouseListenerStandIn(events, EV_MOUSE_BUTTON, EV_MOUSE_MOVE)
{
    LogStandIn("TouchScreenSDL");
}

AccelerometerSDL::AccelerometerSDL(EventManager* events)
    : MouseListenerStandIn(events, EV_MOUSE_MOVE, EV_MOUSE_BUTTON)
{
    LogStandIn("AccelerometerSDL");
}

VibrationWin32::VibrationWin32()
{
    LogStandIn("VibrationWin32");
}

void VibrationWin32::Vibrate() {}

void IController::update(double) {}

DPadController::DPadController()
{
    LogStandIn("DPadController");
}

DPadController* DPadController::GetInstance()
{
    static DPadController instance;
    return &instance;
}

AccelerometerController::AccelerometerController()
{
    LogStandIn("AccelerometerController");
}

AccelerometerController* AccelerometerController::GetInstance()
{
    static AccelerometerController instance;
    return &instance;
}

SaveGame::SaveGame()
{
    LogStandIn("SaveGame");
}

SaveGame::~SaveGame() {}

GSMoviePlayer::GSMoviePlayer()
{
    LogStandIn("GSMoviePlayer");
}

void GSMoviePlayer::ctor(const StateMachine*)
{
    LogStandIn("GSMoviePlayer::ctor");
}
