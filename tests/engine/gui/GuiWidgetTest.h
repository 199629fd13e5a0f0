// A fixture for the widget tests: an environment over a driver that notes
// the rectangles it fills, the fixed-metric font as the skin's font, a
// frozen engine clock, and key helpers for typing.
#ifndef QBX_TESTS_GUI_WIDGET_TEST_H_INCLUDED
#define QBX_TESTS_GUI_WIDGET_TEST_H_INCLUDED

#include <gtest/gtest.h>

#include <vector>

#include "CNullDriver.h"
#include "GuiTestSupport.h"
#include "IGUISkin.h"
#include "os.h"

namespace guitest
{

//! Notes every filled rectangle.
struct FillRecordingDriver : public video::CNullDriver
{
    FillRecordingDriver() : CNullDriver(nullptr, core::dimension2d<s32>(480, 320)) {}
    using CNullDriver::draw2DRectangle;
    void draw2DRectangle(video::SColor color, const core::rect<s32>& pos, const core::rect<s32>* clip) override
    {
        Fills.push_back({color, pos, clip});
    }
    struct Fill
    {
        video::SColor color;
        core::rect<s32> rect;
        const core::rect<s32>* clip;
    };
    std::vector<Fill> Fills;
};

inline SEvent typed(wchar_t c)
{
    SEvent e = key(0);
    e.KeyInput.Char = c;
    return e;
}

inline SEvent guiEvent(IGUIElement* caller, EGUI_EVENT_TYPE type, IGUIElement* element = nullptr)
{
    SEvent e{};
    e.EventType = EET_GUI_EVENT;
    e.GUIEvent.Caller = caller;
    e.GUIEvent.Element = element;
    e.GUIEvent.EventType = type;
    return e;
}

class GuiWidgetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        os::Timer::setTime(10000);
        driver = new (EMH_DEFAULT) FillRecordingDriver();
        env = new (EMH_DEFAULT) CGUIEnvironment(nullptr, driver, nullptr);
        font = new (EMH_DEFAULT) CharFont();
        env->getSkin()->setFont(font);
        root = env->getRootGUIElement();
    }
    void TearDown() override
    {
        env->drop();
        font->drop();
        driver->drop();
    }

    //! Types the text into the focused element, one key press per character.
    void type(const wchar_t* text)
    {
        for (; *text; ++text)
            env->postEventFromUser(typed(*text));
    }
    bool press(s32 code, bool shift = false, bool control = false)
    {
        return env->postEventFromUser(key(code, shift, control));
    }

    FillRecordingDriver* driver = nullptr;
    CGUIEnvironment* env = nullptr;
    CharFont* font = nullptr;
    IGUIElement* root = nullptr;
};

} // namespace guitest

#endif
