#include "TouchScreenSDL.h"

#include "EventManager.h"
#include "GameEvents.h"
#include "vdrDevice.h"

int32_t touchNum = 0;

TouchScreenSDL::TouchScreenSDL(EventManager* events) : TouchScreenBase(events)
{
    if (m_events) {
        m_events->attach(EV_MOUSE_BUTTON, this);
        m_events->attach(EV_MOUSE_MOVE, this);
    }
}

TouchScreenSDL::~TouchScreenSDL()
{
    if (m_events) {
        m_events->detach(EV_MOUSE_BUTTON, this);
        m_events->detach(EV_MOUSE_MOVE, this);
    }
}

void TouchScreenSDL::onEvent(IEvent* event, const EventManager*)
{
    // Once a first press has been seen this stays set (it is cleared only
    // when more releases than presses arrived), so every later pointer
    // movement is offered to touchMoved, which drops ids without a record.
    static bool isDown = false;

    const long id = (touchID >= 0 && touchID <= 5) ? touchID : 0;
    switch (event->m_id) {
    case EV_MOUSE_BUTTON: {
        const EvMouseButton* b = static_cast<const EvMouseButton*>(event);
        if (b->m_button != 0)
            return;
        const Point2D<short> p(b->m_x, b->m_y);
        if (b->m_pressed) {
            ++touchNum;
            isDown = true;
            touchBegan(p, id);
        } else {
            --touchNum;
            if (touchNum < 0)
                isDown = false;
            touchEnded(p, id);
        }
        break;
    }
    case EV_MOUSE_MOVE:
        if (isDown) {
            const EvMouseMove* m = static_cast<const EvMouseMove*>(event);
            touchMoved(Point2D<short>(m->m_x, m->m_y), id);
        }
        break;
    default:
        break;
    }
}
