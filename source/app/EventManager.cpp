#include "EventManager.h"

#include <algorithm>

// The event classes, so that the queue's deletes are not guessed to be of the
// bare interface.
#include "GameEvents.h"

EventManager::EventManager() {}

EventManager::~EventManager()
{
    for (std::size_t i = m_queueHead; i < m_queue.size(); ++i)
        delete m_queue[i];
    m_queue.clear();
    m_receivers.clear();
}

std::vector<IEventReceiver*>* EventManager::listOfLarge(int32_t id)
{
    auto it = m_receivers.find(id);
    return it == m_receivers.end() ? nullptr : &it->second;
}

bool EventManager::attach(int32_t id, IEventReceiver* receiver)
{
    std::vector<IEventReceiver*>& list = m_receivers[id];
    if (id >= 0 && id < DIRECT_IDS)
        m_direct[id] = &list;
    if (!receiver || std::find(list.begin(), list.end(), receiver) != list.end())
        return false;
    list.push_back(receiver);
    return true;
}

bool EventManager::detach(int32_t id, IEventReceiver* receiver)
{
    std::vector<IEventReceiver*>* found = listOf(id);
    if (!receiver || !found)
        return false;
    std::vector<IEventReceiver*>& list = *found;
    auto pos = std::find(list.begin(), list.end(), receiver);
    if (pos == list.end())
        return false;
    if (m_deliveryDepth > 0) {
        *pos = nullptr;
        m_hasHoles = true;
    } else {
        list.erase(pos);
    }
    return true;
}

// Inlined into the queue's walk, which runs it for every queued event. The
// caller holds a delivery depth for the walk.
inline __attribute__((always_inline)) void EventManager::deliverTo(std::vector<IEventReceiver*>& list, IEvent* event)
{
    // The list is reached by index because an attach may move its storage.
    // Receivers attached during this delivery come after the count taken
    // here and wait for the next event.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (IEventReceiver* r = list[i]) {
            r->onEvent(event, this);
            if (event->m_handled)
                break;
        }
    }
}

void EventManager::update(double)
{
    // One delivery depth for the whole walk: receivers detached on the way
    // leave holes, skipped by the deliveries and closed once the walk ends.
    ++m_deliveryDepth;
    // A run of events of one id (a frame of touch moves) looks its list up
    // once: map nodes stay put while other ids are added and are never
    // removed, so a list once found is the id's list for the whole walk.
    int32_t listId = 0;
    std::vector<IEventReceiver*>* list = nullptr;
    while (m_queueHead < m_queue.size()) {
        // Off the queue before delivery, so a nested update cannot deliver or
        // delete it a second time.
        IEvent* e = m_queue[m_queueHead++];
        const int32_t id = e->getEventID();
        if (!list || id != listId) {
            list = listOf(id);
            listId = id;
        }
        if (list)
            deliverTo(*list, e);
        delete e;
    }
    m_queue.clear();
    m_queueHead = 0;
    endDelivery();
}

void EventManager::deliver(IEvent* event)
{
    ++m_deliveryDepth;
    if (std::vector<IEventReceiver*>* list = listOf(event->getEventID()))
        deliverTo(*list, event);
    endDelivery();
}

void EventManager::endDelivery()
{
    if (--m_deliveryDepth == 0 && m_hasHoles)
        compact();
}

void EventManager::compact()
{
    for (auto& entry : m_receivers) {
        std::vector<IEventReceiver*>& list = entry.second;
        list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
    }
    m_hasHoles = false;
}

void EventManager::_trace(const char*) const {}
