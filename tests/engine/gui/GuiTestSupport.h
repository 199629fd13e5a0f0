#ifndef QBX_TESTS_GUI_TEST_SUPPORT_H_INCLUDED
#define QBX_TESTS_GUI_TEST_SUPPORT_H_INCLUDED

#include <string>
#include <vector>

#include "CGUIEnvironment.h"
#include "IGUIElement.h"
#include "IGUIFont.h"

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

//! A font of fixed metrics: every character 10 pixels wide, 8 high, with a
//! line kerning of 2 (a line is 10 pixels); it notes every text it draws.
class CharFont : public IGUIFont
{
public:
    static constexpr s32 WIDTH = 10;
    static constexpr s32 HEIGHT = 8;

    struct Drawn
    {
        std::wstring text;
        core::rect<s32> position;
        video::SColor color;
        bool hcenter, vcenter;
        const core::rect<s32>* clip;
    };

    void draw(const wchar_t* text, const core::rect<s32>& position, video::SColor color, bool hcenter, bool vcenter,
              const core::rect<s32>* clip) override
    {
        Draws.push_back({text, position, color, hcenter, vcenter, clip});
    }
    void draw(const c8*, const core::rect<s32>&, video::SColor, bool, bool, const core::rect<s32>*) override {}
    void drawInTexture(const wchar_t*, video::ITexture*, const core::rect<s32>&, video::SColor) override {}
    void drawInTexture(const c8*, video::ITexture*, const core::rect<s32>&, video::SColor) override {}
    core::dimension2d<s32> getDimension(const wchar_t* text) const override
    {
        return core::dimension2d<s32>(WIDTH * static_cast<s32>(std::wstring(text).size()), HEIGHT);
    }
    core::dimension2d<s32> getDimension(const c8* text) const override
    {
        return core::dimension2d<s32>(WIDTH * static_cast<s32>(std::string(text).size()), HEIGHT);
    }
    //! The first character whose right edge reaches the distance; -1 past the end.
    s32 getCharacterFromPos(const wchar_t* text, s32 pixelX) const override
    {
        s32 x = 0;
        for (s32 i = 0; text && text[i]; ++i) {
            x += WIDTH;
            if (x >= pixelX)
                return i;
        }
        return -1;
    }
    void setKerningWidth(s32) override {}
    void setKerningHeight(s32) override {}
    void setBorder(s32, video::SColor) override {}
    s32 getKerningWidth(const wchar_t*, const wchar_t*) const override { return 0; }
    s32 getKerningHeight() const override { return 2; }
    void setTracking(s32) override {}

    std::vector<Drawn> Draws;
};

} // namespace guitest

#endif
