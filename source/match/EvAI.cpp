/*
 * Raise builds the event on the stack and passes it to the manager last set; with none set, the
 * event is dropped without notice.
 */
#include "EvAI.h"

#include "app/EventManager.h"
#include "app/SeamRegistry.h"

namespace
{
EventManager* s_manager = nullptr;
}

void EvAI::SetEventManager(EventManager* manager)
{
    s_manager = manager;
}

EventManager* EvAI::GetEventManager()
{
    return s_manager;
}

void EvAI::Raise(int32_t code, Player* player)
{
    if (!s_manager)
        return;
    EvAI event(code, player);
    s_manager->raise(event);
}

namespace
{
const SeamRegistration s_seam("match events (EvAI)", [] { return s_manager == nullptr; });
} // namespace
