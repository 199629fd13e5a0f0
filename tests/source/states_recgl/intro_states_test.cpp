// The intro movie and splash states over the movie-library stand-in, the
// recording GL and SDL's dummy video driver's event queue.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include "menus/GSMenu.h"
#include "app/Application.h"
#include "CIN_Record.h"
#include "states/GSMoviePlayer.h"
#include "states/GSSplash.h"
#include "match/GameplayManager.h"
#include "app/program/Memory.h"
#include "PDL_Record.h"
#include "RecordingGL.h"
#include "SDL_cinema.h"
#include "career/SaveGame.h"
#include "SdlEventQueue.h"
#include "app/StateMachine.h"
#include "TestAppFolder.h"
#include "TestMovies.h"
#include "app/TouchScreenSDL.h"
#include "app/UIOrientationBase.h"

namespace
{

// Queues an event as SDL's driver would. Mouse buttons get the left button and a fixed point,
// other types stay zero apart from the type. A full queue fails the check here but does not stop
// the calling test.
void push(Uint8 type)
{
    SDL_Event ev = {};
    ev.type = type;
    if (type == SDL_MOUSEBUTTONDOWN || type == SDL_MOUSEBUTTONUP) {
        ev.button.type = type;
        ev.button.button = SDL_BUTTON_LEFT;
        ev.button.x = 100;
        ev.button.y = 100;
    }
    ASSERT_EQ(SDL_PushEvent(&ev), 0);
}

// The names of the library calls since the last CINRecord_Reset, oldest first, so a test can
// compare a whole run with one list.
std::vector<std::string> cinemaCalls()
{
    std::vector<std::string> names;
    for (int i = 0; i < CINRecord_GetCallCount(); ++i)
        names.push_back(CINRecord_GetCall(i)->name);
    return names;
}

// Black frames drawn since the last reset: clears of the colour buffer alone.
size_t blackFrames()
{
    size_t n = 0;
    for (const recgl::Call& c : recgl::callsNamed("glClear"))
        n += c.arg(0) == 0x4000 ? 1 : 0;
    return n;
}

// Starts a state machine on the movie state and steps it with frame(). The tests then read which
// state is on top and what the movie library, the platform library, GL and SDL's queue recorded.
// The application is a singleton that borrows the fixture's objects for the length of a test.
class IntroStatesTest : public SdlEventQueueTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.ok());
        recgl::reset();
        CINRecord_Reset();
        PDLRecord_Reset();
        drainQueue();
        unsetenv("QBX_CIN_LENGTH");
        // The settings live in a singleton and would carry over from the test before.
        GameplayManager::GetInstance()->m_settings = GameSettings();
        save = new SaveGame();
        app->m_saveGame = save;
        app->m_touchScreen = &touch;
        app->m_stateMachine = &sm;
        sm._pushState(gameNew<GSMoviePlayer>());
    }
    void TearDown() override
    {
        // The application outlives the fixture, so its pointers are cleared before their targets
        // go. The state machine is a member and is destroyed only after this, when they are
        // already null.
        app->m_saveGame = nullptr;
        app->m_touchScreen = nullptr;
        app->m_stateMachine = nullptr;
        delete save;
        CINRecord_Reset();
        unsetenv("QBX_CIN_LENGTH");
        drainQueue();
    }

    // Also false when the top is null, as the cast of a null pointer is null.
    template <class T>
    bool topIs() const
    {
        return dynamic_cast<const T*>(sm.GetTop()) != nullptr;
    }
    //! The data set's intro, played for lengthMs.
    void writeMovie(int lengthMs) const
    {
        // The file is the same whatever the length, which comes from the environment alone. It
        // must lie within 0 to 86400000, or the movie's own length would be used.
        folder.write("intro.m4v", introMovieBytes());
        setenv("QBX_CIN_LENGTH", std::to_string(lengthMs).c_str(), 1);
    }
    // One frame of the state machine; returns the milliseconds it took.
    long frame()
    {
        // The time is measured because the movie state waits for the movie inside its update: a
        // whole movie passes in one frame, whatever the 16 ms handed in say.
        const auto start = std::chrono::steady_clock::now();
        sm.update(16.0);
        return static_cast<long>(
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
    }

    TestAppFolder folder;
    Application* app = Application::GetInstance();
    SaveGame* save = nullptr;
    TouchScreenSDL touch{nullptr};
    // Declared last and so destroyed first, while the touch screen and the folder still exist.
    StateMachine sm;
};

TEST_F(IntroStatesTest, WithoutTheMovieTwoBlackFramesThenTheSplashThenTheMenuOnAFirstRun)
{
    // One frame is enough: the load fails and the movie state hands over to the splash at once.
    frame();
    EXPECT_EQ(blackFrames(), 2u) << recgl::dump();
    // Together with the count above this says that no other kind of clear was made.
    EXPECT_EQ(recgl::count("glClear"), 2u);
    for (const recgl::Call& c : recgl::callsNamed("glClearColor"))
        EXPECT_EQ(c.args, (std::vector<double>{0, 0, 0, 0}));
    for (const recgl::Call& c : recgl::callsNamed("glColorMask"))
        EXPECT_EQ(c.args, (std::vector<double>{1, 1, 1, 1}));
    // A movie that did not load is neither played nor stopped, but the library that was started is
    // still shut down.
    EXPECT_EQ(cinemaCalls(), (std::vector<std::string>{"CIN_Init", "CIN_LoadCIN", "CIN_DeInit"}));
    EXPECT_EQ(std::string(CINRecord_GetCall(1)->path), folder.path("intro.m4v"));
    EXPECT_EQ(CINRecord_GetCall(1)->result, 0);
    ASSERT_TRUE(topIs<GSSplash>());

    // The splash was entered without a settings file: defaults, banners on.
    EXPECT_FALSE(folder.exists("GameSettings.save"));
    EXPECT_TRUE(GameplayManager::GetInstance()->m_settings.vibrationOn);
    EXPECT_FALSE(GameplayManager::GetInstance()->m_settings.uiOrientationSet);
    ASSERT_EQ(PDLRecord_GetCallCount(), 1);
    EXPECT_STREQ(PDLRecord_GetCall(0)->name, "PDL_BannerMessagesEnable");
    // The banners follow vibrationOn: 1 for the default here, 0 in the test with saved settings.
    EXPECT_EQ(PDLRecord_GetCall(0)->value, 1);
    EXPECT_EQ(PDLRecord_GetState()->bannersEnabled, 1);

    frame();
    EXPECT_TRUE(topIs<GSMenu>());
}

TEST_F(IntroStatesTest, OnAFirstRunTheOrientationServiceSetsTheOrientationSwitch)
{
    UIOrientationIPhone orientation;
    app->m_orientation = &orientation;
    for (const auto o : {UIOrientationBase::ORIENTATION_1, UIOrientationBase::ORIENTATION_0}) {
        SCOPED_TRACE(o);
        // Back to the defaults, so that the switch set in the first round cannot be taken for the
        // second's.
        GameplayManager::GetInstance()->m_settings = GameSettings();
        // The qualified name runs the base class's version even if the derived class overrides it.
        orientation.UIOrientationBase::SetUIOrientation(o);
        // Enters a splash by hand, outside the machine's stack, so that no frame has to run.
        GSSplash().ctor(&sm);
        EXPECT_EQ(GameplayManager::GetInstance()->m_settings.uiOrientationSet, o != 0);
    }
    // The orientation object is local to this test, so the application must not keep its address.
    app->m_orientation = nullptr;
}

TEST_F(IntroStatesTest, SavedSettingsDecideTheBannersAndKeepTheOrientationSwitch)
{
    // A reference to the live settings, not a copy. Setting it back to the defaults after the save
    // means that the values checked below can only have come from the file.
    GameSettings& s = GameplayManager::GetInstance()->m_settings;
    s.vibrationOn = false;
    s.uiOrientationSet = true;
    ASSERT_TRUE(save->SaveGameSettings());
    s = GameSettings();

    frame();
    ASSERT_TRUE(topIs<GSSplash>());
    EXPECT_FALSE(s.vibrationOn);
    EXPECT_TRUE(s.uiOrientationSet);
    ASSERT_EQ(PDLRecord_GetCallCount(), 1);
    EXPECT_EQ(PDLRecord_GetCall(0)->value, 0);
}

TEST_F(IntroStatesTest, TheEndOfTheMovieEndsItAndTheRecordReadsTheWholeRun)
{
    writeMovie(40);
    // The frame returns only when the movie is over, so it lasts at least the movie's 40 ms.
    const long took = frame();
    EXPECT_GE(took, 40);
    EXPECT_EQ(cinemaCalls(),
              (std::vector<std::string>{"CIN_Init", "CIN_LoadCIN", "CIN_Play", "CIN_Stop", "CIN_DeInit"}));
    for (int i = 0; i < CINRecord_GetCallCount(); ++i)
        EXPECT_EQ(CINRecord_GetCall(i)->result, 1) << CINRecord_GetCall(i)->name;
    EXPECT_EQ(CINRecord_GetEndEvents(), 1);
    EXPECT_FALSE(CINRecord_IsPlaying());
    // The state took the end event off the queue itself, so the splash does not meet it.
    EXPECT_TRUE(drainQueue().empty());
    // Two black frames first, then one per wake-up of the wait.
    EXPECT_GE(blackFrames(), 3u);
    EXPECT_TRUE(topIs<GSSplash>());
}

// Events queued when the movie starts. A tap or a quit request ends it at the
// first wake-up; other events are consumed and the movie plays on to its end.
TEST_F(IntroStatesTest, QueuedEventsEndTheMovieOnlyForATapOrAQuitAndNoneSurvives)
{
    // endsEarly says whether the queued events cut the movie short, and left is what the queue
    // must hold afterwards.
    struct Case
    {
        const char* what;
        std::vector<Uint8> queued;
        bool endsEarly;
        std::vector<Uint8> left;
    };
    const Case cases[] = {
        {"tap with events behind it", {SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_MOUSEMOTION, SDL_KEYUP}, true, {}},
        {"motion, release, focus, key", {SDL_MOUSEMOTION, SDL_MOUSEBUTTONUP, SDL_ACTIVEEVENT, SDL_KEYDOWN}, false, {}},
        {"quit request", {SDL_MOUSEMOTION, SDL_QUIT, SDL_MOUSEMOTION}, true, {SDL_QUIT}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CINRecord_Reset();
        // The case before left the splash on top, so a new movie state takes its place.
        sm._switchState(gameNew<GSMoviePlayer>());
        // A movie to be cut short lasts 5 s, so a frame of under 2 s proves the cut. One that has
        // to play out lasts only 150 ms, to keep the test quick.
        const int length = c.endsEarly ? 5000 : 150;
        writeMovie(length);
        for (Uint8 t : c.queued)
            push(t);
        const long took = frame();
        EXPECT_TRUE(topIs<GSSplash>());
        // A movie stopped before its end posts no end event.
        EXPECT_EQ(CINRecord_GetEndEvents(), c.endsEarly ? 0 : 1);
        if (c.endsEarly)
            EXPECT_LT(took, 2000);
        else
            EXPECT_GE(took, length);
        // The quit request has to be there once for the program's own loop to see, while the
        // motions on both sides of it are gone.
        EXPECT_EQ(drainQueue(), c.left);
    }
}

TEST_F(IntroStatesTest, TheTouchScreenIsEmptyWhenTheSplashIsEntered)
{
    writeMovie(5000);
    // One finished touch and one still held down: both kinds of record have to go.
    touch.touchBegan(Point2D<short>(10, 20), 1);
    touch.touchEnded(Point2D<short>(10, 20), 1);
    touch.touchBegan(Point2D<short>(30, 40), 2);
    ASSERT_GT(touch.getRecordCount(), 0u);
    // The tap ends the 5 s movie at once.
    push(SDL_MOUSEBUTTONDOWN);
    frame();
    ASSERT_TRUE(topIs<GSSplash>());
    EXPECT_EQ(touch.getRecordCount(), 0u);
    EXPECT_EQ(touch.getTouchPoint(2), nullptr);
}

TEST_F(IntroStatesTest, ALibraryThatWillNotStartIsRetriedThenSkippedAfterSixtyFrames)
{
    struct Case
    {
        int failures;
        int framesInMovieState;
        bool plays;
    };
    // With 3 failures the state stays for 3 frames, and the 4th starts the library and plays. 59
    // failures are the most that still end in a movie. With 1000, the 60th failure gives up, so
    // there are 59 frames in the state and none of them plays.
    const Case cases[] = {{3, 3, true}, {GSMoviePlayer::MAX_INIT_FAILURES - 1, 59, true}, {1000, 59, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failures);
        CINRecord_Reset();
        recgl::reset();
        sm._switchState(gameNew<GSMoviePlayer>());
        CINRecord_FailInit(c.failures);
        writeMovie(1);
        testing::internal::CaptureStdout();
        for (int f = 0; f < c.framesInMovieState; ++f) {
            frame();
            ASSERT_TRUE(topIs<GSMoviePlayer>()) << f;
        }
        // The deciding frame: the library starts and the movie plays, or the last failure allowed
        // sends the machine on to the splash.
        frame();
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_TRUE(topIs<GSSplash>());
        size_t lines = 0;
        for (size_t at = out.find("can't init\n"); at != std::string::npos; at = out.find("can't init\n", at + 1))
            ++lines;
        // One line for each failed start. When the movie is skipped, the deciding frame failed as
        // well and adds its own line.
        EXPECT_EQ(lines, static_cast<size_t>(c.plays ? c.framesInMovieState : c.framesInMovieState + 1));
        const std::vector<std::string> calls = cinemaCalls();
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "CIN_Play"), c.plays ? 1 : 0);
        // One start per frame, the deciding one included: 4 in the first case and 60 in the other
        // two.
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "CIN_Init"), c.framesInMovieState + 1);
        // Two black frames on every try.
        EXPECT_GE(blackFrames(), static_cast<size_t>(2 * (c.framesInMovieState + 1)));
        drainQueue();
    }
}

TEST_F(IntroStatesTest, AMoviePathThatDoesNotFitItsBufferIsAFailedLoad)
{
    // Full paths of 255 characters fit the buffer with its terminator; 256 do not.
    for (const size_t length : {size_t(255), size_t(256)}) {
        SCOPED_TRACE(length);
        CINRecord_Reset();
        sm._switchState(gameNew<GSMoviePlayer>());
        // The 13 are the three digits, the slash and the 9 letters of intro.m4v. For a folder path
        // of 20 characters and a length of 255, 222 letters d and "255/" make 226, and 20 + 226 +
        // 9 is 255. The folder path may have at most 242 characters, or the unsigned subtraction
        // wraps. The digits keep the two folders apart.
        const std::string sub = std::string(length - folder.dir().size() - 13, 'd') + std::to_string(length) + "/";
        ASSERT_EQ(folder.dir().size() + sub.size() + 9, length);
        ASSERT_TRUE(folder.makeDir(sub.substr(0, sub.size() - 1)));
        folder.write(sub + "intro.m4v", introMovieBytes());
        setenv("QBX_CIN_LENGTH", "1", 1);
        // The movie is looked for under the application path, so moving that path is what makes
        // the full name long.
        ASSERT_TRUE(SetAppPath((folder.dir() + sub).c_str()));
        frame();
        EXPECT_TRUE(topIs<GSSplash>());
        // At 256 the movie library never sees a load: the state gives up on the path before
        // calling it, yet still shuts the library down and goes on to the splash.
        if (length == 255)
            EXPECT_EQ(cinemaCalls(),
                      (std::vector<std::string>{"CIN_Init", "CIN_LoadCIN", "CIN_Play", "CIN_Stop", "CIN_DeInit"}));
        else
            EXPECT_EQ(cinemaCalls(), (std::vector<std::string>{"CIN_Init", "CIN_DeInit"}));
        // The application path is shared by the whole program, so it goes back to the test's own
        // folder before the next round.
        ASSERT_TRUE(SetAppPath(folder.dir().c_str()));
    }
}

} // namespace
