/*
 * Turns mouse drags and replayed tilt readings into calls of moved, from which the base class
 * derives its angles. A press stores the start point, each move until the release is measured from
 * it, and the release sends a resting reading. The constructor takes the event attachments and the
 * tilt hook, and the destructor gives them back.
 */
#include "AccelerometerSDL.h"

#include <cmath>
#include <cstdint>

#include "EventManager.h"
#include "GameEvents.h"
#include "InputScript.h"

namespace
{
// The user pointer must be the AccelerometerSDL pointer given to the hook; with two base classes,
// a base pointer passed through void* could be off.
void tiltHook(void* user, float x, float y, float z)
{
    static_cast<AccelerometerSDL*>(user)->moved(x, y, z);
}

//! Farthest a drag counts (pixels).
constexpr float DRAG_RANGE = 100.0f;
constexpr float PER_PIXEL = 0.01f;
} // namespace

AccelerometerSDL::AccelerometerSDL(EventManager* events) : m_events(events)
{
    if (m_events) {
        m_events->attach(EV_MOUSE_MOVE, this);
        m_events->attach(EV_MOUSE_BUTTON, this);
    }
    QBXInput_SetTiltHook(&tiltHook, this);
}

AccelerometerSDL::~AccelerometerSDL()
{
    QBXInput_ReleaseTiltHook(this);
    if (m_events) {
        m_events->detach(EV_MOUSE_MOVE, this);
        m_events->detach(EV_MOUSE_BUTTON, this);
    }
}

void AccelerometerSDL::setWide(bool wide)
{
    if (wide)
        moved(-0.5f, 0.0f, 0.0f);
    else
        moved(0.0f, -0.5f, 0.0f);
    m_wide = wide;
}

void AccelerometerSDL::onEvent(IEvent* event, const EventManager*)
{
    // Static, so the press is remembered from one event to the next; the values are common to all
    // instances.
    static bool weControl = false;
    static int16_t firstX = 0;
    static int16_t firstY = 0;

    switch (event->m_id) {
    case EV_MOUSE_BUTTON: {
        const EvMouseButton* b = static_cast<const EvMouseButton*>(event);
        if (b->m_button != 1)
            return;
        weControl = b->m_pressed;
        if (b->m_pressed) {
            firstX = b->m_x;
            firstY = b->m_y;
        } else {
            // Released: the device lies flat.
            moved(0.0f, 0.0f, -1.0f);
        }
        break;
    }
    case EV_MOUSE_MOVE: {
        if (!weControl)
            return;
        const EvMouseMove* m = static_cast<const EvMouseMove*>(event);
        float dx = static_cast<float>(m->m_x - firstX);
        float dy = static_cast<float>(m->m_y - firstY);
        float a;
        if (dx > DRAG_RANGE) {
            a = -1.0f;
            dx = DRAG_RANGE;
        } else if (dx < -DRAG_RANGE) {
            a = 1.0f;
            dx = -DRAG_RANGE;
        } else {
            a = -dx * PER_PIXEL;
        }
        if (dy > DRAG_RANGE)
            dy = DRAG_RANGE;
        else if (dy < -DRAG_RANGE)
            dy = -DRAG_RANGE;
        const float len = std::sqrt(dx * dx + dy * dy);
        // Each axis is clamped alone, so a diagonal drag can be longer than the range; the third
        // component then stays at zero and does not turn positive. A drag of 30 right and 40 down
        // has length 50 and gives (-0.4, -0.3, -0.5).
        const float c = len <= DRAG_RANGE ? -(DRAG_RANGE - len) * PER_PIXEL : -0.0f;
        moved(-dy * PER_PIXEL, a, c);
        break;
    }
    default:
        break;
    }
}
