#ifndef QBX_GS_GAME_LOADING_H_INCLUDED
#define QBX_GS_GAME_LOADING_H_INCLUDED

#include <cstdint>

#include "app/StateBase.h"

//! What the loading state asks of the match manager, the pause menu and the
//! in-match state. The program installs its own when it wires a match; tests
//! put their own.
class IMatchLoader
{
public:
    enum LoadResult
    {
        LOAD_MORE,   //!< one stage loaded, more to come
        LOAD_DONE,   //!< the last stage is loaded
        LOAD_FAILED, //!< a stage could not be loaded: FailedName says which
    };

    virtual ~IMatchLoader();
    //! One stage of the match scene, run within the loading state's frame.
    virtual LoadResult LoadStage(const FrameTime& frame) = 0;
    virtual void SetupNewGame() = 0;
    //! Loads the in-game menu; false when its movie cannot be loaded.
    virtual bool PreloadPauseMenu() = 0;
    //! The state the loaded match runs in.
    virtual StateBase* NewGameplay() = 0;
    //! What the last failing stage loaded (a file or object name).
    virtual const char* FailedName() const = 0;
};

//! Loads a match one step per frame behind the loading picture, then
//! switches to the in-match state. A step that fails goes back to the
//! front-end menu.
class GSGameLoading : public StateBase
{
public:
    static constexpr int32_t STEP_LAST = 5;

    void ctor(const StateMachine* sm) override;
    void dtor(const StateMachine* sm) override;
    void resume(const StateMachine* sm) override;
    void update(StateMachine* sm, const FrameTime& frame) override;
    void sleep(const StateMachine* sm) override;
    void wakeup(const StateMachine* sm) override;

    int32_t GetStep() const { return m_step; }

    //! Borrowed; null puts back the one that loads nothing (every step fails).
    static void SetMatchLoader(IMatchLoader* loader);
    static IMatchLoader* GetMatchLoader();

    //! Draw flag off, then one opaque black frame presented on the device.
    static void BlackFrame();

private:
    //! Logs the failure and replaces this state with the front-end menu.
    void fail(StateMachine* sm, const char* what);

    int32_t m_step = 0;
};

#endif
