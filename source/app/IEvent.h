#ifndef QBX_IEVENT_H_INCLUDED
#define QBX_IEVENT_H_INCLUDED

#include <cstdint>

class EventManager;

//! A game event: a small object with an integer id. A receiver sets the handled
//! flag to stop the delivery of the event to later receivers.
class IEvent
{
public:
    explicit IEvent(int32_t id) : m_id(id) {}
    virtual ~IEvent() {}

    virtual int32_t getEventID() const { return m_id; }

    int32_t m_id;
    bool m_handled = false;
};

//! The game's event receiver (not the engine's vdr::IEventReceiver): attached
//! to event ids on the EventManager.
class IEventReceiver
{
public:
    virtual ~IEventReceiver() {}
    virtual void onEvent(IEvent* event, const EventManager* manager) = 0;
};

#endif
