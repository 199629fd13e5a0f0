// The in-match menu: "ig_menu.swf" on a menu layer of its own, loaded while
// the match loads and kept until the match is unloaded; each opening
// registers its screens (the main page, both teams' statistics, the quit
// question and the settings screens) and runs them over the paused match.
#ifndef QBX_GS_PAUSE_MENU_H_INCLUDED
#define QBX_GS_PAUSE_MENU_H_INCLUDED

#include <cstdint>

#include "menulayer/AbstractMenu.h"
#include "app/IEvent.h"
#include "app/Point2D.h"
#include "app/StateBase.h"

class PauseMenu;
class RuduVA;

class GSPauseMenu : public StateBase, public IEventReceiver
{
public:
    enum
    {
        STATE_COUNT = 6,
        //! The quit step at which the match is left.
        QUIT_LEAVE = 4
    };

    //! The looping music of the half-time statistics, and the menu musics
    //! under which the match's music is not paused.

    GSPauseMenu();
    ~GSPauseMenu() override;

    //! The movie loaded into the menu layer; false when it cannot be read.
    static bool Preload();
    static void Unload();
    //! The movie let go, then the movie player's set-up (the end of a match).
    static void FinalizeMenus();
    //! The in-match menu layer: made on first use and never destroyed, so
    //! that no exit order can leave it behind the player it uses.
    static RuduVA2& Layer();
    //! The statistics-only mode (the period summary's pages): set before the
    //! state is pushed, cleared when it closes.
    static bool IsTeamStatsOnly();
    static void SetTeamStatsOnly(bool on);

    void ctor(const StateMachine* sm) override;
    void dtor(const StateMachine* sm) override;
    void pause(const StateMachine* sm) override;
    void resume(const StateMachine* sm) override;
    void update(StateMachine* sm, const FrameTime& frame) override;
    void draw3D(const StateMachine* sm) override;
    void drawHUD(const StateMachine* sm) override;
    void onEvent(IEvent* event, const EventManager* manager) override;

    void RegisterStates();
    void Timeout();
    void Replay();
    void Rosters();
    void Stats();
    void Settings();
    void Resume();
    void ExitMenu();
    void Quit();

    AbstractMenu* GetScreen(int i) const { return i >= 0 && i < m_stateCount ? m_states[i] : nullptr; }

    int m_stateCount;
    AbstractMenu** m_states;
    bool m_bTouchDown;
    Point2D<short> m_touchPos;
    PauseMenu* m_pPauseMenu;
    bool m_bClose;
    int m_quitStep;

    static bool m_bStatesRegistered;

private:
    //! Leaves the match for the front end, showing the loading picture once
    //! more advanced by dt (the frame's unscaled ms); nothing of this state is
    //! used after it.
    static void LeaveMatch(StateMachine* sm, int32_t dt);
};

#endif
