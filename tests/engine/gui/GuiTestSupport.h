#ifndef QBX_TESTS_GUI_TEST_SUPPORT_H_INCLUDED
#define QBX_TESTS_GUI_TEST_SUPPORT_H_INCLUDED

#include <string>
#include <vector>

#include "CGUIEnvironment.h"
#include "CGUISkin.h"
#include "IGUIElement.h"
#include "IGUIFont.h"
#include "IGUISpriteBank.h"
#include "os.h"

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
            if (e.GUIEvent.EventType == AbsorbGUICode)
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
    //! GUI events with this code are absorbed.
    s32 AbsorbGUICode = -1;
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

//! A key release.
inline SEvent keyUp(s32 code)
{
    return key(code, false, false, false);
}

//! A key press that types a character.
inline SEvent typed(wchar_t c, s32 code = 0)
{
    SEvent e = key(code);
    e.KeyInput.Char = c;
    return e;
}

inline SEvent wheel(s32 x, s32 y, f32 amount)
{
    SEvent e = mouse(EMIE_MOUSE_WHEEL, x, y);
    e.MouseInput.Wheel = amount;
    return e;
}

//! A GUI event as the environment sends it.
inline SEvent guiEvent(EGUI_EVENT_TYPE code, IGUIElement* caller, IGUIElement* element = nullptr)
{
    SEvent e{};
    e.EventType = EET_GUI_EVENT;
    e.GUIEvent.Caller = caller;
    e.GUIEvent.Element = element;
    e.GUIEvent.EventType = code;
    return e;
}

//! Key codes the widgets act on.
enum TestKey : s32
{
    K_BACK = 8,
    K_TAB = 9,
    K_RETURN = 13,
    K_SHIFT = 16,
    K_ESCAPE = 27,
    K_SPACE = 32,
    K_PRIOR = 33,
    K_NEXT = 34,
    K_END = 35,
    K_HOME = 36,
    K_LEFT = 37,
    K_UP = 38,
    K_RIGHT = 39,
    K_DOWN = 40,
    K_DELETE = 46,
    K_A = 65,
    K_N = 78,
    K_Y = 89,
    K_F1 = 112
};

//! Holds the engine clock at a time of the test's choosing while it lives.
class FrozenClock
{
public:
    explicit FrozenClock(u32 time = 1000)
    {
        os::Timer::stopTimer();
        os::Timer::setTime(time);
    }
    ~FrozenClock() { os::Timer::startTimer(); }
    FrozenClock(const FrozenClock&) = delete;
    FrozenClock& operator=(const FrozenClock&) = delete;

    void set(u32 time) { os::Timer::setTime(time); }
    void advance(u32 ms) { os::Timer::setTime(os::Timer::getTime() + ms); }
    u32 now() const { return os::Timer::getTime(); }
};

//! A sprite bank that notes what it is asked to draw.
struct NotingBank : public IGUISpriteBank
{
    struct Drawn
    {
        u32 index;
        core::position2d<s32> pos;
        u32 start, now;
        bool loop, center;
    };
    core::array<core::rect<s32>>& getPositions() override { return Positions; }
    core::array<SGUISprite>& getSprites() override { return Sprites; }
    u32 getTextureCount() const override { return 0; }
    video::ITexture* getTexture(u32) const override { return nullptr; }
    void addTexture(video::ITexture*) override {}
    void setTexture(u32, video::ITexture*) override {}
    void draw2DSprite(u32 index, const core::position2d<s32>& pos, const core::rect<s32>*, const video::SColor&,
                      u32 start, u32 now, bool loop, bool center) override
    {
        Draws.push_back({index, pos, start, now, loop, center});
    }
    core::array<core::rect<s32>> Positions;
    core::array<SGUISprite> Sprites;
    std::vector<Drawn> Draws;
};

//! One drawing call the skin received.
struct SkinCall
{
    std::string what;
    core::rect<s32> rect;
    video::SColor color;
    s32 icon;
    core::position2d<s32> pos;
    u32 start;
    u32 now;
    const core::rect<s32>* clip;
    IGUIElement* element;
};

//! A skin of the given type that notes every drawing call it receives (by
//! the operation's short name) and then draws as the real skin does.
class RecordingSkin : public CGUISkin
{
public:
    explicit RecordingSkin(video::IVideoDriver* driver, EGUI_SKIN_TYPE type = EGST_WINDOWS_CLASSIC)
        : CGUISkin(type, driver)
    {}

    void draw3DButtonPaneStandard(IGUIElement* e, const core::rect<s32>& r, const core::rect<s32>* clip) override
    {
        note("button", e, r, clip);
        CGUISkin::draw3DButtonPaneStandard(e, r, clip);
    }
    void draw3DButtonPanePressed(IGUIElement* e, const core::rect<s32>& r, const core::rect<s32>* clip) override
    {
        note("pressed", e, r, clip);
        CGUISkin::draw3DButtonPanePressed(e, r, clip);
    }
    void draw3DSunkenPane(IGUIElement* e, video::SColor bg, bool flat, bool fill, const core::rect<s32>& r,
                          const core::rect<s32>* clip) override
    {
        note("sunken", e, r, clip, bg);
        CGUISkin::draw3DSunkenPane(e, bg, flat, fill, r, clip);
    }
    core::rect<s32> draw3DWindowBackground(IGUIElement* e, bool titleBar, video::SColor titleColor,
                                           const core::rect<s32>& r, const core::rect<s32>* clip) override
    {
        note(titleBar ? "window+title" : "window", e, r, clip, titleColor);
        return CGUISkin::draw3DWindowBackground(e, titleBar, titleColor, r, clip);
    }
    void draw3DMenuPane(IGUIElement* e, const core::rect<s32>& r, const core::rect<s32>* clip) override
    {
        note("menu", e, r, clip);
        CGUISkin::draw3DMenuPane(e, r, clip);
    }
    void draw3DToolBar(IGUIElement* e, const core::rect<s32>& r, const core::rect<s32>* clip) override
    {
        note("toolbar", e, r, clip);
        CGUISkin::draw3DToolBar(e, r, clip);
    }
    void draw3DTabButton(IGUIElement* e, bool active, const core::rect<s32>& r, const core::rect<s32>* clip,
                         EGUI_ALIGNMENT alignment) override
    {
        note(active ? "tab+active" : "tab", e, r, clip);
        CGUISkin::draw3DTabButton(e, active, r, clip, alignment);
    }
    void draw3DTabBody(IGUIElement* e, bool border, bool background, const core::rect<s32>& r,
                       const core::rect<s32>* clip, s32 tabHeight, EGUI_ALIGNMENT alignment) override
    {
        note("tabbody", e, r, clip);
        CGUISkin::draw3DTabBody(e, border, background, r, clip, tabHeight, alignment);
    }
    void drawIcon(IGUIElement* e, EGUI_DEFAULT_ICON icon, const core::position2d<s32> position, u32 start, u32 now,
                  bool loop, const core::rect<s32>* clip) override
    {
        SkinCall c{"icon", core::rect<s32>(), video::SColor(0), icon, position, start, now, clip, e};
        Calls.push_back(c);
        CGUISkin::drawIcon(e, icon, position, start, now, loop, clip);
    }
    void draw2DRectangle(IGUIElement* e, const video::SColor& color, const core::rect<s32>& r,
                         const core::rect<s32>* clip) override
    {
        note("rect", e, r, clip, color);
        CGUISkin::draw2DRectangle(e, color, r, clip);
    }

    //! The calls of one kind, in order.
    std::vector<SkinCall> of(const std::string& what) const
    {
        std::vector<SkinCall> out;
        for (const SkinCall& c : Calls)
            if (c.what == what)
                out.push_back(c);
        return out;
    }
    //! The names of the calls, in order.
    std::vector<std::string> names() const
    {
        std::vector<std::string> out;
        for (const SkinCall& c : Calls)
            out.push_back(c.what);
        return out;
    }

    std::vector<SkinCall> Calls;

private:
    void note(const char* what, IGUIElement* e, const core::rect<s32>& r, const core::rect<s32>* clip,
              video::SColor color = video::SColor(0))
    {
        Calls.push_back({what, r, color, -1, core::position2d<s32>(0, 0), 0, 0, clip, e});
    }
};

//! The element's children in list order.
inline std::vector<IGUIElement*> childrenOf(const IGUIElement* e)
{
    std::vector<IGUIElement*> out;
    for (core::list<IGUIElement*>::ConstIterator it = e->getChildren().begin(); it != e->getChildren().end(); ++it)
        out.push_back(*it);
    return out;
}

//! How many GUI events of the code the caller sent, as the log saw them.
inline size_t countGUIEvents(const EventLog& log, s32 code, const IGUIElement* caller)
{
    size_t n = 0;
    for (const Seen& s : log)
        n += s.event.EventType == EET_GUI_EVENT && s.event.GUIEvent.EventType == code &&
             s.event.GUIEvent.Caller == caller;
    return n;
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

//! A font of fixed metrics: every character 10 pixels wide, 8 high (unless
//! a test sets Height), with a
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
        return core::dimension2d<s32>(WIDTH * static_cast<s32>(std::wstring(text).size()), Height);
    }
    core::dimension2d<s32> getDimension(const c8* text) const override
    {
        return core::dimension2d<s32>(WIDTH * static_cast<s32>(std::string(text).size()), Height);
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
    //! The height of every text; tests may change it.
    s32 Height = HEIGHT;
};

} // namespace guitest

#endif
