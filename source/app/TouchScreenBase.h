#ifndef QBX_TOUCH_SCREEN_BASE_H_INCLUDED
#define QBX_TOUCH_SCREEN_BASE_H_INCLUDED

#include <cstdint>
#include <map>

#include "EventManager.h"
#include "GameEvents.h"
#include "IUpdatable.h"
#include "Point2D.h"
#include "Rectangle.h"

//! One record per finger (touch id): where it is and was, whether it is
//! down, when it last changed. Beginnings, moves and ends become queued touch
//! events on the event manager; region queries serve the pad and the menus;
//! the began and ended flags are latched by update for the states that poll
//! them.
class TouchScreenBase : public IUpdatable
{
public:
    //! Seconds a released record is kept after its last change.
    static const double CLEAN_UP_DELAY;
    //! Released records kept at most; the oldest released goes first.
    static constexpr std::size_t MAX_RELEASED_RECORDS = 16;

    struct _TouchPointInfo
    {
        int32_t id = 0;
        Point2D<short> current;
        Point2D<short> previous;
        int32_t pressCount = 0;
        double time = 0.0;
        bool down = false;
    };

    //! events: where the touch events are queued (borrowed; null queues nothing).
    explicit TouchScreenBase(EventManager* events);
    ~TouchScreenBase() override;

    TouchScreenBase(const TouchScreenBase&) = delete;
    TouchScreenBase& operator=(const TouchScreenBase&) = delete;

    //! dt: the frame time in ms; the touch screen's clock is their sum.
    void update(double dt) override;
    virtual void touchBegan(const Point2D<short>& p, long id);
    virtual void touchMoved(const Point2D<short>& p, long id);
    virtual void touchEnded(const Point2D<short>& p, long id);
    virtual void touchCancelled(const Point2D<short>& p, long id);
    virtual bool isRegionPressed(const util::Rectangle<short>& r) const;
    //! The lowest id down inside the rectangle, or -1.
    virtual long getTouchIDInRegion(const util::Rectangle<short>& r) const;
    //! The position of a touch that is down, or null.
    virtual const Point2D<short>* getTouchPoint(long id) const;
    //! Current minus previous of a touch that is down, else (0, 0).
    virtual Point2D<short> getTouchDisplacement(long id) const;

    //! Forgets every record.
    void clear();
    void _trace(const char* text) const;

    //! The clock (ms) the records' times are measured on.
    double getTime() const { return m_time; }
    std::size_t getRecordCount() const { return m_touches.size(); }

    bool m_latchedBegan = false;
    bool m_began = false;
    bool m_latchedEnded = false;
    bool m_ended = false;
    int32_t m_latchedBeganX = 0;
    int32_t m_latchedBeganY = 0;
    int32_t m_beganX = 0;
    int32_t m_beganY = 0;

protected:
    const _TouchPointInfo* downRecord(long id) const;
    //! The record of the id, or null; remembers the last one found, since a
    //! stream of moves asks for the same finger again and again.
    _TouchPointInfo* record(long id) { return m_last && m_lastId == id ? m_last : findRecord(id); }
    _TouchPointInfo* findRecord(long id);
    void erase(std::map<long, _TouchPointInfo>::iterator it);
    //! previous = current, current = p, time = now.
    void moveTo(_TouchPointInfo& t, const Point2D<short>& p)
    {
        t.previous = t.current;
        t.current = p;
        t.time = m_time;
    }
    //! Moves to p, lifts the touch and queues its end.
    void release(_TouchPointInfo& t, const Point2D<short>& p, long id);
    //! Keeps at most MAX_RELEASED_RECORDS released records.
    void boundReleased();

    EventManager* m_events;
    std::map<long, _TouchPointInfo> m_touches;
    //! The record last found and its id (map nodes stay put until erased).
    _TouchPointInfo* m_last = nullptr;
    long m_lastId = 0;
    double m_time = 0.0;
};

// In the header so that the touch screen's mouse handler, which calls it for
// every pointer movement, can take it inline.
inline void TouchScreenBase::touchMoved(const Point2D<short>& p, long id)
{
    _TouchPointInfo* t = record(id);
    if (!t)
        return;
    moveTo(*t, p);
    if (m_events)
        m_events->raiseAsync(new EvTouchScreenMove(t->current.x, t->current.y, static_cast<int32_t>(id)));
}

#endif
