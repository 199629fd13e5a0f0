#ifndef QBX_TESTS_GUI_TEST_SUPPORT_H_INCLUDED
#define QBX_TESTS_GUI_TEST_SUPPORT_H_INCLUDED

#include <string>
#include <vector>

#include "CGUIEnvironment.h"
#include "IGUIElement.h"

namespace guitest
{

using namespace vdr;
using namespace vdr::gui;

//! One event as an element saw it.
struct Seen
{
    std::string who;
    SEvent event;
};

using EventLog = std::vector<Seen>;

//! A plain element that notes every event it gets in a shared log and then
//! either absorbs it or lets it climb to its parent.
class RecordingElement : public IGUIElement
{
public:
    RecordingElement(const char* name, IGUIEnvironment* env, IGUIElement* parent, const core::rect<s32>& r,
                     EventLog* log = nullptr, s32 id = -1)
        : IGUIElement(EGUIET_ELEMENT, env, parent, id, r), Name(name), Log(log)
    {}
    ~RecordingElement() override
    {
        if (Destroyed)
            *Destroyed = true;
    }

    bool OnEvent(const SEvent& e) override
    {
        if (Log)
            Log->push_back({Name, e});
        if (e.EventType == EET_GUI_EVENT) {
            if (e.GUIEvent.EventType == EGET_ELEMENT_FOCUS_LOST && RefuseToLoseFocus)
                return true;
            if (e.GUIEvent.EventType == EGET_ELEMENT_FOCUSED && RefuseFocus)
                return true;
        } else if (AbsorbInput) {
            return true;
        }
        return IGUIElement::OnEvent(e);
    }

    std::string Name;
    EventLog* Log;
    bool* Destroyed = nullptr;
    bool AbsorbInput = false;
    bool RefuseFocus = false;
    bool RefuseToLoseFocus = false;
};

//! Makes an element under the parent and leaves its only reference with the
//! parent, as the element creators do.
inline RecordingElement* addElement(const char* name, IGUIEnvironment* env, IGUIElement* parent,
                                    const core::rect<s32>& r, EventLog* log = nullptr, s32 id = -1)
{
    RecordingElement* e = new (EMH_DEFAULT) RecordingElement(name, env, parent, r, log, id);
    e->drop();
    return e;
}

inline SEvent mouse(EMOUSE_INPUT_EVENT what, s32 x, s32 y)
{
    SEvent e{};
    e.EventType = EET_MOUSE_INPUT_EVENT;
    e.MouseInput.X = x;
    e.MouseInput.Y = y;
    e.MouseInput.Event = what;
    return e;
}

inline SEvent key(s32 code, bool shift = false, bool control = false, bool pressed = true)
{
    SEvent e{};
    e.EventType = EET_KEY_INPUT_EVENT;
    e.KeyInput.Key = code;
    e.KeyInput.PressedDown = pressed;
    e.KeyInput.Shift = shift;
    e.KeyInput.Control = control;
    return e;
}

//! "name:code" for each GUI event of the log, in order.
inline std::vector<std::string> guiEvents(const EventLog& log)
{
    std::vector<std::string> out;
    for (const Seen& s : log)
        if (s.event.EventType == EET_GUI_EVENT)
            out.push_back(s.who + ":" + std::to_string(s.event.GUIEvent.EventType));
    return out;
}

} // namespace guitest

#endif
