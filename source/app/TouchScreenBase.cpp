/*
 * Turns touch calls into per-finger records and queued events. touchBegan creates or reuses a
 * record, and touchEnded keeps it as released until update finds it too old or boundReleased needs
 * the room. Queries look at touches that are down, so a released record is invisible to them.
 * Times come from m_time, which advances in update alone, so calls between two updates share one
 * time.
 */
#include "TouchScreenBase.h"

#include "EventManager.h"
#include "GameEvents.h"

const double TouchScreenBase::CLEAN_UP_DELAY = 0.5;

namespace
{
//! The delay in the clock's unit: the clock counts milliseconds.
constexpr double CLEAN_UP_DELAY_MS = 500.0;
} // namespace

TouchScreenBase::TouchScreenBase(EventManager* events) : m_events(events) {}

TouchScreenBase::~TouchScreenBase()
{
    clear();
}

void TouchScreenBase::clear()
{
    // Touches still down are dropped without a release event.
    m_touches.clear();
    m_last = nullptr;
}

TouchScreenBase::_TouchPointInfo* TouchScreenBase::findRecord(long id)
{
    auto it = m_touches.find(id);
    if (it == m_touches.end())
        return nullptr;
    m_last = &it->second;
    m_lastId = id;
    return m_last;
}

void TouchScreenBase::erase(std::map<long, _TouchPointInfo>::iterator it)
{
    // The remembered pointer must go before its node does, or record would hand out freed memory.
    if (m_last == &it->second)
        m_last = nullptr;
    m_touches.erase(it);
}

void TouchScreenBase::_trace(const char*) const {}

void TouchScreenBase::touchBegan(const Point2D<short>& p, long id)
{
    m_began = true;
    m_beganX = p.x;
    m_beganY = p.y;

    // A new id gets a fresh record; an id whose released record is still kept reuses it, so
    // pressCount goes on counting.
    _TouchPointInfo& t = m_touches[id];
    t.id = static_cast<int32_t>(id);
    ++t.pressCount;
    t.down = true;
    moveTo(t, p);
    if (m_events)
        m_events->raiseAsync(new EvTouchScreenPress(t.current.x, t.current.y, static_cast<int32_t>(id), true));
}

void TouchScreenBase::touchEnded(const Point2D<short>& p, long id)
{
    m_ended = true;
    if (_TouchPointInfo* t = record(id)) {
        release(*t, p, id);
        boundReleased();
    }
}

// Unlike touchEnded, this leaves m_ended alone and drops the record at once.
void TouchScreenBase::touchCancelled(const Point2D<short>& p, long id)
{
    auto it = m_touches.find(id);
    if (it == m_touches.end())
        return;
    release(it->second, p, id);
    erase(it);
}

void TouchScreenBase::release(_TouchPointInfo& t, const Point2D<short>& p, long id)
{
    moveTo(t, p);
    t.down = false;
    if (m_events)
        m_events->raiseAsync(new EvTouchScreenPress(t.current.x, t.current.y, static_cast<int32_t>(id), false));
}

void TouchScreenBase::boundReleased()
{
    // Each pass erases one record: with 17 released, the first pass removes the one with the
    // smallest time, and the second counts 16 and returns. On equal times the lowest id goes
    // first.
    for (;;) {
        std::size_t released = 0;
        auto oldest = m_touches.end();
        for (auto it = m_touches.begin(); it != m_touches.end(); ++it) {
            if (it->second.down)
                continue;
            ++released;
            if (oldest == m_touches.end() || it->second.time < oldest->second.time)
                oldest = it;
        }
        if (released <= MAX_RELEASED_RECORDS)
            return;
        erase(oldest);
    }
}

void TouchScreenBase::update(double dt)
{
    m_time += dt;

    // Latched flags hold what happened between the last two updates, so pollers see them for one
    // whole frame. A press and release within one frame sets both.
    m_latchedBegan = m_began;
    m_latchedEnded = m_ended;
    m_latchedBeganX = m_beganX;
    m_latchedBeganY = m_beganY;
    m_began = false;
    m_ended = false;

    for (auto it = m_touches.begin(); it != m_touches.end();) {
        // A record released at 1000 is still kept at 1500 and goes at the first update after that.
        // The iterator steps on before the erase makes its old node invalid.
        if (!it->second.down && it->second.time + CLEAN_UP_DELAY_MS < m_time)
            erase(it++);
        else
            ++it;
    }
}

const TouchScreenBase::_TouchPointInfo* TouchScreenBase::downRecord(long id) const
{
    auto it = m_touches.find(id);
    return it != m_touches.end() && it->second.down ? &it->second : nullptr;
}

// The pointer leads into the record itself: it follows later moves and must not be used once the
// record is erased.
const Point2D<short>* TouchScreenBase::getTouchPoint(long id) const
{
    const _TouchPointInfo* t = downRecord(id);
    return t ? &t->current : nullptr;
}

Point2D<short> TouchScreenBase::getTouchDisplacement(long id) const
{
    const _TouchPointInfo* t = downRecord(id);
    if (!t)
        return Point2D<short>(0, 0);
    return Point2D<short>(static_cast<short>(t->current.x - t->previous.x),
                          static_cast<short>(t->current.y - t->previous.y));
}

long TouchScreenBase::getTouchIDInRegion(const util::Rectangle<short>& r) const
{
    // The map is ordered by id: the first hit is the lowest.
    for (const auto& entry : m_touches)
        if (entry.second.down && r.contains(entry.second.current))
            return entry.first;
    return -1;
}

bool TouchScreenBase::isRegionPressed(const util::Rectangle<short>& r) const
{
    for (const auto& entry : m_touches)
        if (entry.second.down && r.contains(entry.second.current))
            return true;
    return false;
}
