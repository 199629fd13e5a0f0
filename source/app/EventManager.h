#ifndef QBX_EVENT_MANAGER_H_INCLUDED
#define QBX_EVENT_MANAGER_H_INCLUDED

#include <cstdint>
#include <map>
#include <vector>

#include "IEvent.h"
#include "IUpdatable.h"

//! The game's event hub. Receivers attach to event ids; an event is delivered
//! at once (raise) or queued for the next update pass (raiseAsync). Receivers
//! are borrowed; queued events belong to the hub, which deletes them after
//! delivery. Receivers may attach, detach and raise from inside onEvent.
class EventManager : public IUpdatable
{
public:
    EventManager();
    ~EventManager() override;

    EventManager(const EventManager&) = delete;
    EventManager& operator=(const EventManager&) = delete;

    //! False, and nothing changes, when the receiver is already attached to the id.
    bool attach(int32_t id, IEventReceiver* receiver);
    //! False when the id has no list or the receiver is not in it.
    bool detach(int32_t id, IEventReceiver* receiver);

    //! Delivers at once; the caller keeps the event.
    void raise(IEvent& event) { deliver(&event); }
    void raise(IEvent* event)
    {
        if (event)
            deliver(event);
    }
    //! Queues the event (made with GameAlloc and its constructor); the hub
    //! deletes it after delivery.
    void raiseAsync(IEvent* event)
    {
        if (event)
            m_queue.push_back(event);
    }

    //! Delivers the queue, including events queued while it is delivered.
    void update(double dt) override;

    void _trace(const char* text) const;

private:
    void deliver(IEvent* event);
    void deliverTo(std::vector<IEventReceiver*>& list, IEvent* event);
    //! Ends a delivery; the last one to end closes the holes.
    void endDelivery();
    std::vector<IEventReceiver*>* listOf(int32_t id)
    {
        return id >= 0 && id < DIRECT_IDS ? m_direct[id] : listOfLarge(id);
    }
    std::vector<IEventReceiver*>* listOfLarge(int32_t id);
    void compact();

    //! Receivers per id in attach order. A receiver detached while a delivery
    //! is under way is set to null and removed once every delivery has ended,
    //! so that the walks in progress keep their places.
    std::map<int32_t, std::vector<IEventReceiver*>> m_receivers;
    //! The lists of the small ids, straight from the id (map nodes stay put).
    static constexpr int32_t DIRECT_IDS = 16;
    std::vector<IEventReceiver*>* m_direct[DIRECT_IDS] = {};
    //! Queued events from m_queueHead on; emptied once delivered, so that a
    //! steady stream of events allocates nothing for the queue.
    std::vector<IEvent*> m_queue;
    std::size_t m_queueHead = 0;
    int32_t m_deliveryDepth = 0;
    bool m_hasHoles = false;
};

#endif
