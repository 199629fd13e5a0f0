// Small helpers every widget needs: key codes, holding and releasing
// referenced objects, the ancestry test and reporting a GUI event to another
// element.
#ifndef VDR_GUI_WIDGET_HELPERS_H_INCLUDED
#define VDR_GUI_WIDGET_HELPERS_H_INCLUDED

#include "IAttributes.h"
#include "IEventReceiver.h"
#include "IGUIElement.h"

namespace vdr
{
namespace gui
{

//! Key codes of the key events the widgets act on.
enum EGUI_WIDGET_KEY : s32
{
    GUI_KEY_BACK = 8,
    GUI_KEY_TAB = 9,
    GUI_KEY_RETURN = 13,
    GUI_KEY_SHIFT = 16,
    GUI_KEY_ESCAPE = 27,
    GUI_KEY_SPACE = 32,
    GUI_KEY_PRIOR = 33,
    GUI_KEY_NEXT = 34,
    GUI_KEY_END = 35,
    GUI_KEY_HOME = 36,
    GUI_KEY_LEFT = 37,
    GUI_KEY_UP = 38,
    GUI_KEY_RIGHT = 39,
    GUI_KEY_DOWN = 40,
    GUI_KEY_DELETE = 46,
    GUI_KEY_A = 65,
    GUI_KEY_C = 67,
    GUI_KEY_N = 78,
    GUI_KEY_V = 86,
    GUI_KEY_X = 88,
    GUI_KEY_Y = 89,
    GUI_KEY_F1 = 112,
    GUI_KEY_F24 = 135
};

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

//! Gives up the references held in the slots, in order, and clears them.
template <class... T>
void dropReferences(T*&... slots)
{
    (holdReference(slots, static_cast<T*>(nullptr)), ...);
}

//! True when element is ancestor or lies below it.
inline bool isWithin(const IGUIElement* ancestor, const IGUIElement* element)
{
    for (; element; element = element->getParent())
        if (element == ancestor)
            return true;
    return false;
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

//! A count of entries read from attributes: never negative and never more
//! than the set holds, since each entry is written with attributes of its
//! own; a larger count comes from a damaged or hostile file.
inline s32 readCount(io::IAttributes* in, const c8* name)
{
    const s32 count = in->getAttributeAsInt(name);
    if (count < 0)
        return 0;
    return count < in->getAttributeCount() ? count : in->getAttributeCount();
}

} // namespace gui
} // namespace vdr

#endif
