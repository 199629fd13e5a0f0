// Small pieces every widget needs: holding a referenced object and
// reporting a GUI event to another element.
#ifndef VDR_GUI_WIDGET_HELPERS_H_INCLUDED
#define VDR_GUI_WIDGET_HELPERS_H_INCLUDED

#include "IEventReceiver.h"
#include "IGUIElement.h"

namespace vdr
{
namespace gui
{

//! Makes slot hold object: the new reference is taken before the old one
//! goes, so storing the object already held is safe. Null clears the slot.
template <class T>
void holdReference(T*& slot, T* object)
{
    if (object)
        object->grab();
    if (slot)
        slot->drop();
    slot = object;
}

//! A GUI event with the caller and no second element, handed to target's
//! OnEvent; the target's answer, false without a target.
inline bool sendGUIEvent(IGUIElement* target, IGUIElement* caller, EGUI_EVENT_TYPE code)
{
    if (!target)
        return false;
    SEvent e{};
    e.EventType = EET_GUI_EVENT;
    e.GUIEvent.Caller = caller;
    e.GUIEvent.Element = nullptr;
    e.GUIEvent.EventType = code;
    return target->OnEvent(e);
}

} // namespace gui
} // namespace vdr

#endif
