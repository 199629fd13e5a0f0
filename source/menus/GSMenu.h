// The front-end state: loads "menu.swf" and the deferred tables on a loader
// thread behind the splash, registers the front-end screens, waits for the
// first tap of the run, feeds touches to the menus, keeps the menu music
// playing and switches to the match loading when a screen starts a match.
#ifndef QBX_GS_MENU_H_INCLUDED
#define QBX_GS_MENU_H_INCLUDED

#include <atomic>
#include <cstdint>

#include "menulayer/AbstractMenu.h"
#include "app/IEvent.h"
#include "app/Point2D.h"
#include "app/StateBase.h"

class Playoff;
struct SDL_Thread;

//! What the confirmation screen does after an answer.
struct ConfirmAction
{
    bool bPushMenu = false;
    char menuName[255] = {};
    void* userData = nullptr;
    void (*callback)(void* userData) = nullptr;
};

class GSMenu : public StateBase, public IEventReceiver
{
public:
    enum
    {
        STATE_COUNT = 23,
        INPUT_LOCK_MS = 500,
        MUSIC_DELAY_MS = 750
    };

    GSMenu();
    ~GSMenu() override;

    void ctor(const StateMachine* sm) override;
    void dtor(const StateMachine* sm) override;
    void pause(const StateMachine* sm) override;
    void resume(const StateMachine* sm) override;
    void update(StateMachine* sm, const FrameTime& frame) override;
    void draw3D(const StateMachine* sm) override;
    void onEvent(IEvent* event, const EventManager* manager) override;

    static int LoadingProcess(void* menu);
    void PostLoading();
    void RegisterStates();
    void InitSound();
    void ActivateNormalMode();
    void ActivateSeasonMode();
    void ActivatePlayoffMode();

    int GetLoadPhase() const { return m_loadPhase.load(std::memory_order_acquire); }
    RuduVA2& GetMenu() { return m_ruduVA; }
    AbstractMenu* GetScreen(int i) const { return i >= 0 && i < m_stateCount ? m_states[i] : nullptr; }

    int m_gameMode;
    int m_statsKind;
    bool m_bStartGame;
    int m_userTeam;
    int m_opponentTeam;
    Playoff* m_pPlayoff;
    char m_confirmText[256];
    ConfirmAction m_confirmYes;
    ConfirmAction m_confirmNo;
    bool m_bConfirmAnswer;
    //! What the notice screen tells (ShowNotice).
    char m_noticeText[256];
    bool m_bNewCompetition;
    int m_stateCount;
    AbstractMenu** m_states;
    RuduVA2 m_ruduVA;
    bool m_bTouchDown;
    Point2D<short> m_touchPos;
    int m_musicDelay;
    int m_musicId;
    SDL_Thread* m_loaderThread;
    bool m_bSplashAnimRequest;
    bool m_bStatesRegistered;
    std::atomic<int> m_loadPhase;
    int m_inputLockTime;

    static bool s_bFirstTime;
    static std::atomic<bool> s_bValid;
    static bool s_bIsScrClicked;

private:
    void Attach(bool on);
};

//! The font-file rule of the menu movies: "<lower-case name>[ italic].ttf",
//! and the bitmap font "batang.fnt" for "Batang" and "Arial". False when
//! the name or the result does not fit.
bool get_fontfile(const char* name, bool bold, bool italic, char* out, int size);

#endif
