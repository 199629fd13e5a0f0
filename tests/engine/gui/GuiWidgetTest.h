// The fixture of the widget tests: an environment over a recording driver
// and a recording skin with the fixed-metric test font, the engine clock
// frozen, and a parent element that notes every event climbing to it.
#ifndef QBX_TESTS_GUI_WIDGET_TEST_H_INCLUDED
#define QBX_TESTS_GUI_WIDGET_TEST_H_INCLUDED

#include <gtest/gtest.h>

#include "../gui_draw/GuiDrawSupport.h"
#include "GuiTestSupport.h"

namespace guitest
{

using R = core::rect<s32>;
using P = core::position2d<s32>;

class WidgetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        driver = new (EMH_DEFAULT) guidraw::RecordingDriver(nullptr);
        env = new (EMH_DEFAULT) CGUIEnvironment(nullptr, driver, nullptr);
        skin = new (EMH_DEFAULT) RecordingSkin(driver);
        font = new (EMH_DEFAULT) CharFont();
        skin->setFont(font);
        env->setSkin(skin);
        parent = addElement("parent", env, env->getRootGUIElement(), R(0, 0, 480, 320), &log);
    }
    void TearDown() override
    {
        env->drop();
        skin->drop();
        font->drop();
        driver->drop();
    }

    bool post(const SEvent& e) { return env->postEventFromUser(e); }
    //! A left click (press and release) at the point.
    void click(s32 x, s32 y)
    {
        post(mouse(EMIE_LMOUSE_PRESSED_DOWN, x, y));
        post(mouse(EMIE_LMOUSE_LEFT_UP, x, y));
    }
    //! The GUI event codes the parent received from caller, in order,
    //! without the environment's hovered and left notices.
    std::vector<s32> codesFrom(const IGUIElement* caller) const
    {
        std::vector<s32> out;
        for (const Seen& s : log)
            if (s.event.EventType == EET_GUI_EVENT && s.event.GUIEvent.Caller == caller &&
                s.event.GUIEvent.EventType != EGET_ELEMENT_HOVERED && s.event.GUIEvent.EventType != EGET_ELEMENT_LEFT)
                out.push_back(s.event.GUIEvent.EventType);
        return out;
    }
    //! Forgets what was drawn and seen so far.
    void forget()
    {
        log.clear();
        skin->Calls.clear();
        driver->Images.clear();
        driver->Rects.clear();
        font->Draws.clear();
    }

    FrozenClock clock{1000};
    guidraw::RecordingDriver* driver = nullptr;
    CGUIEnvironment* env = nullptr;
    RecordingSkin* skin = nullptr;
    CharFont* font = nullptr;
    EventLog log;
    RecordingElement* parent = nullptr;
};

} // namespace guitest

#endif
