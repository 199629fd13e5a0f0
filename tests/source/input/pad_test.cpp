// The on-screen pad through the real application: engine mouse events become
// touches, the touch events reach the pad as the match state hands them on,
// and the pad's update runs in the application's update list.
#include <gtest/gtest.h>

#include <cmath>

#include "presentation/Camera.h"
#include "match/GameplayManager.h"
#include "CCameraSceneNode.h"
#include "states/DPadController.h"
#include "MatchWorld.h"
#include "PadFixture.h"
#include "data/SpriteAnim.h"
#include "presentation/SpriteIcon.h"
#include "data/SpriteManager.h"

namespace
{
using vdr::core::vector2d;
using vdr::core::vector3d;

//! Hands the touch events to the pad, as the match state does.
class PadFeed : public IEventReceiver
{
public:
    // The destructor detaches the same two event types that are attached here, so the manager must
    // outlive this object. A type added to one list needs adding to the other, or the manager
    // would keep a pointer to a destroyed receiver.
    explicit PadFeed(EventManager* events) : m_events(events)
    {
        events->attach(EV_TOUCH_SCREEN_PRESS, this);
        events->attach(EV_TOUCH_SCREEN_MOVE, this);
    }
    ~PadFeed() override
    {
        m_events->detach(EV_TOUCH_SCREEN_PRESS, this);
        m_events->detach(EV_TOUCH_SCREEN_MOVE, this);
    }
    void onEvent(IEvent* e, const EventManager* m) override { DPadController::GetInstance()->Event(e, m); }

private:
    EventManager* m_events;
};

// Base classes are built before members, so AppFrames is complete when feed takes the event
// manager, and feed detaches before AppFrames is destroyed. The pad is a singleton: a change that
// Init leaves alone carries over into the next test.
class PadTest : public ::testing::Test, public padfx::AppFrames
{
protected:
    // The sheets are written before Load because the pad takes its sprites from them, and the pad
    // joins the update list once it is loaded.
    void SetUp() override
    {
        ASSERT_TRUE(folder.ok());
        padfx::writeSheets(folder);
        pad->Init();
        pad->Load();
        ASSERT_TRUE(pad->IsLoaded());
        pad->SetInternDPadVisibility(true);
        app->RegisterForUpdate(pad);
        // Looking down the field towards growing z: the camera sign is +1.
        camera = new vdr::scene::CCameraSceneNode(-1, vector3d<float>(0, 500, -1000), vector3d<float>(0, 0, 0));
        // The match camera with a free node of the test's own.
        matchCamera.m_pCameraNode = camera;
        GameplayManager::GetInstance()->m_pCamera = &matchCamera;
        Player::s_vDirection = vector3d<float>();
    }
    // The update registration goes before the sprites do. The manager's link to matchCamera and
    // matchCamera's link to the node are cleared before drop gives up the reference that new
    // created, so neither is left pointing at a freed node.
    void TearDown() override
    {
        app->UnRegisterForUpdate(pad);
        pad->Unload();
        GameplayManager::GetInstance()->m_pCamera = nullptr;
        matchCamera.m_pCameraNode = nullptr;
        camera->drop();
    }

    // Runs frames of 25 ms until ms is used up, rounding up: 175 gives seven frames, and the
    // seventh is the one that turns a pending press into a hold. A shorter time leaves the press
    // pending.
    void hold(int x, int y, uint32_t ms = 175)
    {
        press(x, y);
        for (uint32_t t = 0; t < ms; t += 25)
            frame(25);
    }

    TestAppFolder folder;
    DPadController* pad = DPadController::GetInstance();
    PadFeed feed{app->m_eventManager};
    vdr::scene::CCameraSceneNode* camera = nullptr;
    Camera matchCamera;
};

TEST_F(PadTest, PressHeldOutsideTheCentreZoneClampsThePadAndSteers)
{
    // The pad rests at (81, 238). This press is too far away for the centre to come all the way to
    // the finger, so the centre stops at (67, 253).
    press(40, 300);
    for (int i = 0; i < 6; ++i)
        frame(25);
    EXPECT_FALSE(pad->IsControllerActive()) << "150 ms: still pending";
    EXPECT_FALSE(Player::s_bAccelo);
    // The seventh frame completes 175 ms, and the hold starts within that update.
    frame(25);
    ASSERT_TRUE(pad->IsControllerActive());
    EXPECT_TRUE(pad->IsDPadPress());
    EXPECT_TRUE(Player::s_bAccelo);
    EXPECT_EQ(pad->m_centre, vector2d<int>(67, 253));
    EXPECT_EQ(pad->m_touchPoint, vector2d<int>(40, 300));
    EXPECT_EQ(pad->m_base->m_x, 67.0f);
    EXPECT_EQ(pad->m_base->m_y, 253.0f);

    // The finger is 27 left of the centre and 47 below it, 54.2 pixels away. Scaled to length 100
    // that gives X = 49.8 and Z = -86.7: with this camera, left on the screen is growing x and
    // down is falling z.
    const double len = std::sqrt(27.0 * 27.0 + 47.0 * 47.0);
    EXPECT_NEAR(Player::s_vDirection.X, 100.0 * 27.0 / len, 1e-3);
    EXPECT_EQ(Player::s_vDirection.Y, 0.0f);
    EXPECT_NEAR(Player::s_vDirection.Z, 100.0 * -47.0 / len, 1e-3);
    EXPECT_TRUE(pad->IsAIDisabled());
    // The knob is drawn at most 35 pixels from the centre, towards the finger.
    EXPECT_NEAR(pad->m_knob->m_x, 67.0 - 35.0 * 27.0 / len, 1e-3);
    // With the same 54.2 pixels the knob lands at about (49.6, 283.4), short of the finger at (40,
    // 300).
    EXPECT_NEAR(pad->m_knob->m_y, 253.0 + 35.0 * 47.0 / len, 1e-3);

    // Seen from the other end the directions turn round.
    camera->setTarget(vector3d<float>(0, 0, -2000));
    // The camera at z = -1000 now looks towards z = -2000. The finger has not moved, so the new
    // sign shows that the direction is worked out again in the update and not just on a touch
    // event.
    frame(25);
    EXPECT_NEAR(Player::s_vDirection.X, -100.0 * 27.0 / len, 1e-3);

    release(40, 300);
    frame(25);
    EXPECT_FALSE(pad->IsControllerActive());
    EXPECT_FALSE(Player::s_bAccelo);
    EXPECT_EQ(Player::s_vDirection, vector3d<float>(0, 0, 0));
    EXPECT_EQ(pad->m_touchPoint, vector2d<int>(81, 238)) << "the pad goes home";
    EXPECT_EQ(pad->m_centre, vector2d<int>(81, 238));
}

// Giving the ball to the away side makes the user's team the defenders. The marker is cleared
// before the hold so that finding the steered player in it afterwards proves the hold put him
// there.
TEST_F(PadTest, HoldMarksTheSteeredPlayer)
{
    // The user defends: the steered player is the active one.
    MatchWorld world;
    ASSERT_TRUE(world.built);
    Player* steered = world.Home(3);
    world.gm->m_pActivePlayer = steered;
    world.GiveBall(world.Away(0));
    Player::s_pLastUnderHumanAI = nullptr;
    hold(100, 200); // inside the centre zone: the pad comes to the finger
    EXPECT_EQ(Player::s_pLastUnderHumanAI, steered);
    EXPECT_EQ(steered->m_nStateCountdownB, 300);
    EXPECT_EQ(pad->m_centre, vector2d<int>(100, 200));
    EXPECT_EQ(Player::s_vDirection, vector3d<float>(0, 0, 0)) << "on the centre: the dead zone";
    EXPECT_FALSE(pad->IsAIDisabled()) << "a newly steered player";
}

// The finger ends 5 pixels right of the centre, which a visible pad ignores and a hidden one turns
// into full length. A visible pad's zones go by distance from (100, 200): 11 pixels is still type
// 2, 12 is type 1 and 35 is type 0. A hidden pad gives 0 even on the centre.
TEST_F(PadTest, DeadZoneHoldsOnlyWhileThePadIsVisible)
{
    hold(100, 200);
    move(105, 200);
    frame(25);
    EXPECT_EQ(pad->m_touchPoint, vector2d<int>(105, 200));
    EXPECT_EQ(Player::s_vDirection, vector3d<float>(0, 0, 0));

    pad->SetInternDPadVisibility(false);
    frame(25);
    EXPECT_NEAR(Player::s_vDirection.X, -100.0f, 1e-3) << "hidden: a full-length direction";
    EXPECT_EQ(pad->ZoneType(vector2d<int>(100, 200)), 0);
    pad->SetInternDPadVisibility(true);
    EXPECT_EQ(pad->ZoneType(vector2d<int>(111, 200)), 2);
    EXPECT_EQ(pad->ZoneType(vector2d<int>(112, 200)), 1);
    EXPECT_EQ(pad->ZoneType(vector2d<int>(135, 200)), 0);
}

TEST_F(PadTest, LeavingTheBandEndsTheHold)
{
    // Two flags are told apart here: IsDPadPress ends as soon as the finger leaves the band, while
    // IsControllerActive stays set. Moving the same finger back does not restart the hold.
    hold(100, 200);
    move(150, 180);
    frame(25);
    EXPECT_TRUE(pad->IsDPadPress());
    move(475, 180);
    frame(25);
    EXPECT_FALSE(pad->IsDPadPress());
    EXPECT_TRUE(pad->IsControllerActive()) << "active until the next release";
    EXPECT_EQ(pad->m_touchPoint, vector2d<int>(81, 238));
    EXPECT_EQ(pad->m_knob->m_x, 81.0f);
    move(200, 200);
    frame(25);
    EXPECT_EQ(pad->m_touchPoint, vector2d<int>(81, 238)) << "moves no longer hold it";
}

// The shortcut needs two things: a pad that is already active and a move whose squared distance
// from the press is above 63. The first move covers 10 pixels, squared 100, but the pad is
// inactive, so the full seven frames are needed.
TEST_F(PadTest, PendingPressThatMovesWhileThePadIsActiveHoldsAtOnce)
{
    press(100, 200);
    frame(25);
    move(110, 200); // the pad is not active yet: the countdown runs on
    frame(25);
    EXPECT_FALSE(pad->IsControllerActive());
    for (int i = 0; i < 5; ++i)
        frame(25);
    ASSERT_TRUE(pad->IsDPadPress());
    move(475, 200); // out of the band: the hold ends, the pad stays active
    frame(25);
    ASSERT_FALSE(pad->IsDPadPress());
    ASSERT_TRUE(pad->IsControllerActive());

    // A second finger presses while the first is still down. The pad takes over its id, 1, and
    // centres on its press point, not on the point it moved to.
    press(120, 220, 1);
    frame(25);
    move(127, 224, 1); // 49 + 16 = 65, more than 63
    frame(25);
    EXPECT_TRUE(pad->IsDPadPress()) << "held after 50 ms instead of 175";
    EXPECT_EQ(pad->m_padTouchId, 1);
    EXPECT_EQ(pad->m_centre, vector2d<int>(120, 220)) << "the centre goes to where it was pressed";
}

// The counterpart of the test before: the pad is active, but 58 does not exceed 63. The countdown
// therefore runs its whole length, two frames and then five, 175 ms in all.
TEST_F(PadTest, SmallMovesOfAPendingPressDoNotHurryIt)
{
    hold(100, 200);
    move(475, 200);
    frame(25);
    press(120, 220, 1);
    frame(25);
    move(127, 223, 1); // 49 + 9 = 58
    frame(25);
    EXPECT_FALSE(pad->IsDPadPress());
    for (int i = 0; i < 5; ++i)
        frame(25);
    EXPECT_TRUE(pad->IsDPadPress());
}

TEST_F(PadTest, TapNearAButtonPressesItForOneFrame)
{
    // The states decide which animations are expected below: state 1 is 64 released and 63
    // pressed, state 2 is 60 released and 59 pressed.
    pad->SetStateButtonA(1);
    pad->SetStateButtonB(2);
    frame(25); // the buttons take their animations
    EXPECT_EQ(pad->m_iconA->getAnimID(), 64);
    EXPECT_EQ(pad->m_iconB->getAnimID(), 60);

    // No countdown applies outside the pad area, so the press counts in the very next frame.
    // IsAPress then drops after that frame, while IsAActionZonePressed and the pressed look last
    // until the finger lifts.
    press(350, 255, 1); // outside the pad area: an action press
    frame(25);
    EXPECT_TRUE(pad->IsAPress());
    EXPECT_FALSE(pad->IsBPress());
    EXPECT_EQ(pad->m_iconA->getAnimID(), 63) << "pressed";
    EXPECT_TRUE(pad->IsAActionZonePressed());
    frame(25);
    EXPECT_FALSE(pad->IsAPress()) << "one frame only";
    frame(25);
    frame(25);
    release(350, 255, 1);
    frame(25);
    EXPECT_FALSE(pad->IsAActionZonePressed());
    EXPECT_EQ(pad->m_iconA->getAnimID(), 64);

    // Equally far from both: A.
    press(400, 260, 1);
    frame(25);
    EXPECT_TRUE(pad->IsAPress());
    EXPECT_FALSE(pad->IsBPress());
    release(400, 260, 1);
    frame(25);

    // Nearer to B; hidden buttons or a button without state do not count.
    press(430, 270, 1);
    frame(25);
    EXPECT_TRUE(pad->IsBPress());
    release(430, 270, 1);
    frame(25);
    // State 0 takes the button out of play, so a press that would otherwise be A's gives nothing.
    // The next block gets the same result by hiding the buttons.
    pad->SetStateButtonA(0);
    press(360, 260, 1);
    frame(25);
    EXPECT_FALSE(pad->IsAPress());
    release(360, 260, 1);
    frame(25);
    pad->SetStateButtonA(1);
    pad->SetButtonVisibility(false);
    press(360, 260, 1);
    frame(25);
    EXPECT_FALSE(pad->IsAPress());
    release(360, 260, 1);
    frame(25);
    // Init does not bring the buttons back, so without this line they would stay hidden for later
    // tests that use the same pad.
    pad->SetButtonVisibility(true);
}

// The finger lifts after four frames, 100 ms, before the countdown ends. The press then counts as
// an action at its point, for one frame, instead of a hold.
TEST_F(PadTest, ShortTapInThePadAreaIsAnActionPressAtItsPoint)
{
    pad->SetStateButtonA(1);
    frame(25);
    press(200, 250);
    for (int i = 0; i < 4; ++i)
        frame(25);
    release(200, 250);
    vector2d<int> p;
    frame(25);
    EXPECT_FALSE(pad->IsControllerActive()) << "no hold";
    ASSERT_TRUE(pad->ActionPressedZone(p));
    EXPECT_EQ(p, vector2d<int>(200, 250));
    EXPECT_FALSE(pad->IsAPress()) << "too far from A";
    frame(25);
    EXPECT_FALSE(pad->ActionPressedZone(p));
    EXPECT_FALSE(pad->ActionPressZone(p));
}

// A repeated Load must not take a second hold on the sheets, or the single Unload after it would
// leave them allocated. A repeated Unload must do no harm either.
TEST_F(PadTest, LoadHoldsBothSheetsUntilUnload)
{
    SpriteManager* sheets = SpriteManager::GetInstance();
    EXPECT_TRUE(sheets->IsAllocated(0));
    EXPECT_TRUE(sheets->IsAllocated(1)) << "the buttons draw from it";
    pad->Load(); // loaded already: nothing more grabbed
    pad->Unload();
    EXPECT_FALSE(sheets->IsAllocated(0));
    EXPECT_FALSE(sheets->IsAllocated(1));
    EXPECT_EQ(pad->m_iconA, nullptr);
    pad->Unload();
    pad->Load();
}

// Ten frames make 250 ms, well past the 175 a hold needs, so an inactive pad shows that the press
// was ignored and is not merely pending.
TEST_F(PadTest, UnloadedPadTouchesNoSprite)
{
    pad->Unload();
    pad->SetDPadStyle(0);
    pad->ResetPosition();
    pad->Draw();
    press(40, 300);
    for (int i = 0; i < 10; ++i)
        frame(25);
    EXPECT_FALSE(pad->IsControllerActive());
    EXPECT_EQ(pad->m_pendingTouchId, -1) << "events are ignored";
    release(40, 300);
    frame(25);
    pad->Load();
}

TEST_F(PadTest, InitResetsThePadButKeepsButtonsVisibilityAndCountdown)
{
    pad->SetStateButtonA(3);
    pad->SetDPadEnable(false);
    pad->SetButtonVisibility(false);
    // An arbitrary value, there to be recognised after Init.
    pad->m_holdCountdown = 42;
    Player::s_bAccelo = true;
    pad->Init();
    EXPECT_EQ(pad->GetStateButtonA(), 3);
    EXPECT_FALSE(pad->m_buttonVisible);
    EXPECT_TRUE(pad->m_padVisible);
    EXPECT_EQ(pad->m_holdCountdown, 42);
    EXPECT_TRUE(pad->m_padEnabled);
    EXPECT_FALSE(Player::s_bAccelo);
    EXPECT_EQ(pad->getY(), 100.0f) << "touch point (0, 0)";
    pad->SetButtonVisibility(true);
}

// With style 1 the finger at (100, 200) is 19 right of the resting centre and 38 above it, so Z is
// 100 * 38 / 42.5, about 89.4. With the centre at the finger it would be 0.
TEST_F(PadTest, StyleOneKeepsThePadInPlaceAndDefaultsFollowBallControl)
{
    pad->SetDPadStyle(1);
    hold(100, 200);
    EXPECT_EQ(pad->m_centre, vector2d<int>(81, 238));
    EXPECT_NEAR(Player::s_vDirection.Z, 100.0f * 38.0f / std::sqrt(19.0f * 19.0f + 38.0f * 38.0f), 1e-3);
    release(100, 200);
    frame(25);
    pad->SetDPadStyle(0);

    MatchWorld world;
    ASSERT_TRUE(world.built);
    world.GiveBall(world.Home(0)); // the user's team
    pad->SetDefaultStateButtons();
    EXPECT_EQ(pad->GetStateButtonA(), 0);
    EXPECT_EQ(pad->GetStateButtonB(), 0);
    world.GiveBall(world.Away(0));
    pad->SetDefaultStateButtons();
    EXPECT_EQ(pad->GetStateButtonB(), 1);

    // Disabling the pad lets go of the steered player, while enabling it leaves the pointer as it
    // was.
    Player* p = world.Home(1);
    Player::s_pLastUnderHumanAI = p;
    pad->SetDPadEnable(true);
    EXPECT_EQ(Player::s_pLastUnderHumanAI, p);
    pad->SetDPadEnable(false);
    EXPECT_EQ(Player::s_pLastUnderHumanAI, nullptr);
    pad->SetDPadEnable(true);
}

TEST(PadButtons, StatesSelectReleasedAndPressedAnimations)
{
    // The row is the state, and the columns are the released and the pressed animation. -1 stands
    // for no animation, given for state 0 and for 9. States 6 to 8 look the same pressed or not.
    const int32_t expected[][2] = {{-1, -1}, {64, 63}, {60, 59}, {68, 67}, {66, 65},
                                   {62, 61}, {74, 74}, {73, 73}, {73, 73}, {-1, -1}};
    for (int state = 0; state < 10; ++state) {
        // No entry of the table is 0, so an output that the call left unwritten would fail the
        // comparison.
        int32_t released = 0, pressed = 0;
        DPadController::ButtonAnims(state, released, pressed);
        EXPECT_EQ(released, expected[state][0]) << state;
        EXPECT_EQ(pressed, expected[state][1]) << state;
    }
}

} // namespace
