// The game's menu screens: a named screen of a menu movie that knows the
// game state owning it and the video driver, with the commands every screen
// understands; and the game's menu layer, which pushes and pops screens with
// a chosen visibility and transition label.
#ifndef QBX_ABSTRACT_MENU_H_INCLUDED
#define QBX_ABSTRACT_MENU_H_INCLUDED

#include <atomic>
#include <cstdint>

#include "RuduVA.h"
#include "Audio/SoundIds.h"

class StateBase;

namespace vdr
{
namespace video
{
class IVideoDriver;
} // namespace video
} // namespace vdr

//! Plays a menu sound once, without position, at full volume.
void PlayMenuSound(int32_t id);
//! The text of a string id, or "" without string sheets.
const char* MenuText(int32_t id);
//! The text of a string id when it is a format of exactly the conversions
//! given ("d"), otherwise the fallback: texts from the string files are
//! outside input and never reach printf unchecked.
const char* MenuFormat(int32_t id, const char* conversions, const char* fallback);
class IEventReceiver;
//! Attaches the receiver to the touch press and move events, or detaches it.
void AttachTouchEvents(IEventReceiver* receiver, bool on);
namespace vdr
{
namespace video
{
class ITexture;
} // namespace video
} // namespace vdr
//! Draws a whole 480 by 320 picture over the screen in its own 2D pass;
//! nothing without a driver or a picture.
void DrawFullScreenPicture(vdr::video::IVideoDriver* driver, vdr::video::ITexture* picture);
//! The engine's video driver, or null before the device exists.
vdr::video::IVideoDriver* MenuVideoDriver();
class StateMachine;
//! The application's state stack, or the given one without it.
StateMachine* ActiveStateMachine(StateMachine* fallback);

class RuduVA2 : public RuduVA
{
public:
    using RuduVA::PopMenu;
    using RuduVA::PushMenu;
    //! Like RuduVA::PushMenu, with the clip's visibility and the label
    //! played chosen (null: "show").
    bool PushMenu(const char* name, bool visible, const char* label);
    //! Like RuduVA::PopMenu, with the uncovered clip's visibility chosen.
    void PopMenu(bool visible);
};

class AbstractMenu : public RuduVA::State
{
public:
    AbstractMenu(const char* name, StateBase* owner);
    ~AbstractMenu() override;

    void Create() override;
    void OnFSCommand(const char* command, const char* argument) override;
    //! Screens that draw sprites or pictures in the movie install their
    //! display callbacks here.
    virtual void RegisterDisplayCallback() {}

    bool PushMenuWithSound(const char* name, bool forward);
    void PopMenu(bool forward, bool playSound, bool visible);

    //! The layer this screen was registered with.
    RuduVA2* Menu() const { return static_cast<RuduVA2*>(m_pMenu); }
    //! "<screen>.<rest>".
    const char* Path(const char* rest) const;
    //! The standard show: the title and button texts (field, text id pairs
    //! ending with a null field), glyph preloading, "show" on "template".
    void StandardShow(const char* const* fields, const int32_t* ids, int count);

    //! The feed line's progress: 0 no fetch started, 1 started, 2 received,
    //! 3 line done.
    static std::atomic<int> m_FeedStep;

    StateBase* m_pOwner;
    vdr::video::IVideoDriver* m_pDriver;
    bool m_bInTransition;
};

//! Hands the screens to the layer, which binds them to their clips, then
//! installs their display callbacks.
void RegisterScreens(RuduVA& layer, AbstractMenu* const* screens, int count);
//! Deletes the screens and their array; both are cleared.
void DeleteScreens(AbstractMenu**& screens, int& count);

#endif
