/*
 * Gives menu screens their shared behaviour: sounds, texts, touch events, and moves from one
 * screen to another. Screens reach the application's managers through small helpers that accept a
 * missing manager, and reach their movie through the layer they were registered with. Commands
 * coming from the movie arrive in OnFSCommand and end in the same push, pop and sound calls that
 * the C++ code uses.
 */
#include "AbstractMenu.h"

#include <cstdio>
#include <cstring>

#include "app/Application.h"
#include "app/EventManager.h"
#include "app/GameEvents.h"
#include "IVideoDriver.h"
#include "Audio/SoundIds.h"
#include "Audio/SoundManager.h"
#include "data/StringManager.h"
#include "VideruroDevice.h"
#include "player/character.h"

std::atomic<int> AbstractMenu::m_FeedStep{0};

void PlayMenuSound(int32_t id)
{
    if (SoundManager* sound = SoundManager::GetInstance())
        sound->playEx(id, nullptr, false, 1.0f, 0, 1.0f, nullptr);
}

const char* MenuText(int32_t id)
{
    StringManager* strings = Application::GetInstance()->m_stringManager;
    const char* text = strings ? strings->getString(id) : nullptr;
    return text ? text : "";
}

const char* MenuFormat(int32_t id, const char* conversions, const char* fallback)
{
    // The format check runs on the text actually found, so a missing string, which MenuText turns
    // into "", is judged like any other text.
    const char* text = MenuText(id);
    return formatMatches(text, conversions) ? text : fallback;
}

void AttachTouchEvents(IEventReceiver* receiver, bool on)
{
    EventManager* events = Application::GetInstance()->m_eventManager;
    if (!events)
        return;
    for (int id : {EV_TOUCH_SCREEN_PRESS, EV_TOUCH_SCREEN_MOVE}) {
        if (on)
            events->attach(id, receiver);
        else
            events->detach(id, receiver);
    }
}

void DrawFullScreenPicture(vdr::video::IVideoDriver* driver, vdr::video::ITexture* picture)
{
    if (!driver || !picture)
        return;
    driver->beginScene2D(true);
    driver->draw2DImage(picture, vdr::core::position2d<vdr::s32>(0, 0), vdr::core::rect<vdr::s32>(0, 0, 480, 320),
                        nullptr, vdr::video::SColor(255, 255, 255, 255), true);
    driver->endScene2D();
}

vdr::video::IVideoDriver* MenuVideoDriver()
{
    Application* app = Application::GetInstance();
    return app->m_device ? app->m_device->getVideoDriver() : nullptr;
}

StateMachine* ActiveStateMachine(StateMachine* fallback)
{
    StateMachine* m = Application::GetInstance()->m_stateMachine;
    return m ? m : fallback;
}

void RegisterScreens(RuduVA& layer, AbstractMenu* const* screens, int count)
{
    kxswf::array<RuduVA::State*> states;
    for (int i = 0; i < count; ++i)
        states.push_back(screens[i]);
    // Taking the address of element 0 needs at least one element, so an empty list is passed as
    // null. Display callbacks follow in a second loop because they look up clips in the movie,
    // which the screens can reach only once they are registered.
    layer.RegisterStates(count > 0 ? &states[0] : nullptr, count);
    for (int i = 0; i < count; ++i)
        screens[i]->RegisterDisplayCallback();
}

void DeleteScreens(AbstractMenu**& screens, int& count)
{
    for (int i = 0; i < count; ++i)
        delete screens[i];
    delete[] screens;
    // Clearing the pointer and the count makes a second call do nothing.
    screens = nullptr;
    count = 0;
}

bool RuduVA2::PushMenu(const char* name, bool visible, const char* label)
{
    return PushState(name, visible, label ? label : "show");
}

void RuduVA2::PopMenu(bool visible)
{
    PopState(visible);
}

AbstractMenu::AbstractMenu(const char* name, StateBase* owner)
    : State(name), m_pOwner(owner), m_pDriver(MenuVideoDriver()), m_bInTransition(false)
{}

AbstractMenu::~AbstractMenu() = default;

const char* AbstractMenu::Path(const char* rest) const
{
    // One buffer serves every screen, and the next call overwrites it, so use or copy the result
    // before calling Path again. A screen named "options" with "btnOk.text" gives
    // "options.btnOk.text"; longer results are cut at 255 characters.
    static char path[RazidaZO::PATH_SIZE];
    std::snprintf(path, sizeof path, "%s.%s", m_name, rest);
    return path;
}

void AbstractMenu::Create()
{
    if (!m_pMenu)
        return;
    m_pMenu->SetText(Path("btnBack.text"), MenuText(1));
    m_pMenu->SetText(Path("btnOk.text"), MenuText(0));
}

void AbstractMenu::StandardShow(const char* const* fields, const int32_t* ids, int count)
{
    // The loop is bounded by count alone, so both arrays need that many entries. A negative id
    // blanks its field instead of looking up a string.
    for (int i = 0; i < count; ++i)
        m_pMenu->SetText(fields[i], ids[i] < 0 ? "" : MenuText(ids[i]));
    m_pMenu->PreloadGlyphs();
    m_pMenu->PlayAnim(m_pMenu->Find("template"), "show");
}

bool AbstractMenu::PushMenuWithSound(const char* name, bool forward)
{
    PlayMenuSound(forward ? SoundId::MENU_SELECT : SoundId::MENU_BACK);
    return Menu()->PushMenu(name, true, nullptr);
}

void AbstractMenu::PopMenu(bool forward, bool playSound, bool visible)
{
    if (playSound)
        PlayMenuSound(forward ? SoundId::MENU_SELECT : SoundId::MENU_BACK);
    Menu()->PopMenu(visible);
}

void AbstractMenu::OnFSCommand(const char* command, const char* argument)
{
    if (!m_pMenu || !command)
        return;
    if (std::strcmp(command, "PushMenu") == 0) {
        PlayMenuSound(SoundId::MENU_SELECT);
        Menu()->PushMenu(argument, true, "show");
    } else if (std::strcmp(command, "PopMenu") == 0) {
        // A pop asked for by the movie counts as going back: it plays the back sound and leaves
        // the uncovered clip visible.
        PopMenu(false, true, true);
    } else if (std::strcmp(command, "PlaySound") == 0 && argument) {
        if (std::strcmp(argument, "Selection") == 0)
            PlayMenuSound(SoundId::MENU_SELECT);
        else if (std::strcmp(argument, "Slide") == 0)
            PlayMenuSound(SoundId::MENU_SLIDE);
    }
}
