/*
 * Drives the first-person and orbit camera controllers by hand with made-up input events and frame
 * times, then checks where the camera ends up. A controller takes input in OnEvent and applies it
 * to the camera in a later animateNode, so a test sends its events first and then runs a frame;
 * swapping the two changes the result. Key movement depends on the time between frames, while
 * turning by the pointer is counted per frame. The first-person controller reads the pointer from
 * the mouse events when it has no cursor object, and from the cursor when it has one. Tests drop
 * the controllers and cursors they create.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "CCameraSceneNode.h"
#include "CSceneNodeAnimatorCameraFPS.h"
#include "CSceneNodeAnimatorCameraMaya.h"
#include "ICursorControl.h"
#include "NodeTestSupport.h"

using namespace vdr;
using namespace vdr::scene;
using namespace node_test;

namespace
{

//! A cursor whose relative position the test sets.
class TestCursor : public gui::ICursorControl
{
public:
    void setVisible(bool) override {}
    bool isVisible() const override { return true; }
    void setPosition(const core::position2d<f32>& pos) override { Relative = pos; }
    // Both float setters write Relative, so when a controller moves the cursor back to the middle
    // the test can read that from the field. The pixel setters do nothing and getPosition stays at
    // 0, 0, so pixel positions carry no information here.
    void setPosition(f32 x, f32 y) override { Relative = core::position2d<f32>(x, y); }
    void setPosition(const core::position2d<s32>&) override {}
    void setPosition(s32, s32) override {}
    core::position2d<s32> getPosition() override { return core::position2d<s32>(0, 0); }
    core::position2d<f32> getRelativePosition() override { return Relative; }
    void setReferenceRect(core::rect<s32>*) override {}
    core::position2d<f32> Relative{0.5f, 0.5f};
};

SEvent mouse(EMOUSE_INPUT_EVENT kind, s32 x = 0, s32 y = 0)
{
    SEvent e{};
    e.EventType = EET_MOUSE_INPUT_EVENT;
    e.MouseInput.Event = kind;
    e.MouseInput.X = x;
    e.MouseInput.Y = y;
    return e;
}

SEvent key(s32 code, bool down)
{
    SEvent e{};
    e.EventType = EET_KEY_INPUT_EVENT;
    e.KeyInput.Key = code;
    e.KeyInput.PressedDown = down;
    return e;
}

//! Degrees of yaw of the camera's look direction.
f64 yawOf(ICameraSceneNode* camera)
{
    const core::vector3df d = camera->getTarget() - camera->getPosition();
    // atan2(X, Z) is 0 for a look along +z and 90 along +x. Negative angles are lifted by 360, so
    // 25 degrees towards -x reads as 335, and expected values must be given in that range.
    f64 y = std::atan2(d.X, d.Z) * core::RADTODEG64;
    return y < 0 ? y + 360.0 : y;
}

struct Controllers : NodeFixture
{
    Controllers() : camera(new (EMH_DEFAULT) CCameraSceneNode(-1, core::vector3df(0, 0, 0), core::vector3df(0, 0, 100)))
    {}
    ~Controllers() override { camera->drop(); }

    //! One frame: the node's place, then the controller.
    void frame(ISceneNodeAnimator* a, u32 time)
    {
        // The camera is not added to the scene manager, so no scene walk refreshes its absolute
        // position. That has to happen here, before the controller runs.
        camera->updateAbsolutePosition();
        a->animateNode(camera, time);
    }

    CCameraSceneNode* camera;
};

} // namespace

// With 320 as the centre, x 480 lies a quarter of the width to the side, and 0.25 × 100 turns the
// camera 25 degrees each frame: 335, 310, 285. One move event is enough for all three frames,
// because the stored pointer position stays off centre until the next event.
TEST_F(Controllers, FirstPersonWithoutCursorKeepsTurningWhileThePointerRestsOffCentre)
{
    CSceneNodeAnimatorCameraFPS* fps = new (EMH_DEFAULT) CSceneNodeAnimatorCameraFPS(nullptr, 100.0f);
    frame(fps, 0);
    EXPECT_NEAR(yawOf(camera), 0.0, 1e-3);
    EXPECT_TRUE(fps->OnEvent(mouse(EMIE_MOUSE_MOVED, 480, 240)));
    for (int i = 1; i <= 3; ++i) {
        frame(fps, 16u * i);
        EXPECT_NEAR(yawOf(camera), 360.0 - 25.0 * i, 1e-3) << "frame " << i;
    }
    fps->OnEvent(mouse(EMIE_MOUSE_MOVED, 320, 240));
    frame(fps, 64);
    EXPECT_NEAR(yawOf(camera), 285.0, 1e-3);
    fps->drop();
}

// The pitch stops 88 degrees from level on both sides. Speed 400 asks for 0.5 × 400 = 200 degrees,
// which ends at 272, that is 88 upwards, so the look's Y is about +99.94 of its length 100. Speed
// 240 asks for 120, which ends at 88 downwards, about -99.94.
TEST_F(Controllers, FirstPersonPitchIsLimited)
{
    // Pointer at the bottom edge: the pitch moves by half the rotate speed.
    struct Case
    {
        f32 rotateSpeed;
        f32 lookY;
    };
    for (const Case& c : {Case{400.0f, static_cast<f32>(-100.0 * std::sin(272.0 * core::DEGTORAD64))},
                          Case{240.0f, static_cast<f32>(-100.0 * std::sin(88.0 * core::DEGTORAD64))}}) {
        // Both cases share the fixture's camera, so it is put back to a level look along +z;
        // otherwise the second case would start from the first one's limit.
        camera->setPosition(core::vector3df(0, 0, 0));
        camera->setTarget(core::vector3df(0, 0, 100));
        CSceneNodeAnimatorCameraFPS* fps = new (EMH_DEFAULT) CSceneNodeAnimatorCameraFPS(nullptr, c.rotateSpeed);
        fps->OnEvent(mouse(EMIE_MOUSE_MOVED, 320, 480));
        frame(fps, 0);
        EXPECT_NEAR((camera->getTarget() - camera->getPosition()).Y, c.lookY, 1e-3) << c.rotateSpeed;
        fps->drop();
    }
}

TEST_F(Controllers, FirstPersonKeysMoveByTimeFromTheSecondFrame)
{
    CSceneNodeAnimatorCameraFPS* fps = new (EMH_DEFAULT) CSceneNodeAnimatorCameraFPS(nullptr, 100.0f, 500.0f);
    EXPECT_TRUE(fps->OnEvent(key(38, true)));
    frame(fps, 1000);
    EXPECT_EQ(camera->getPosition(), core::vector3df(0, 0, 0)) << "the first frame has no time";
    // The constructor takes units per second: 500 over the 100 ms since the last frame gives 50
    // units along +z.
    frame(fps, 1100);
    EXPECT_TRUE(camera->getPosition().equals(core::vector3df(0, 0, 50), 1e-3f));
    // Releasing the forward key keeps z at 50 in the next step, so that step shows the sideways
    // move alone.
    fps->OnEvent(key(38, false));

    // setMoveSpeed takes units per millisecond.
    fps->setMoveSpeed(0.5f);
    EXPECT_EQ(fps->getMoveSpeed(), 0.5f);
    fps->OnEvent(key(37, true));
    frame(fps, 1200);
    // Left is +x: the view matrix mirrors the x axis.
    EXPECT_TRUE(camera->getPosition().equals(core::vector3df(50, 0, 50), 1e-3f));
    fps->drop();
}

TEST_F(Controllers, FirstPersonKeyMapRules)
{
    SKeyMap map[] = {{EKA_MOVE_FORWARD, 87}, {5, 65}, {EKA_MOVE_BACKWARD, 87}, {EKA_STRAFE_LEFT, 65}};
    CSceneNodeAnimatorCameraFPS* fps =
        new (EMH_DEFAULT) CSceneNodeAnimatorCameraFPS(nullptr, 100.0f, 1000.0f, 0.0f, map, 4);
    // The action-5 entry is skipped, so 'A' strafes; 'W' follows its first entry.
    EXPECT_FALSE(fps->OnEvent(key(38, true)));
    fps->OnEvent(key(87, true));
    fps->OnEvent(key(65, true));
    frame(fps, 0);
    // The constructor's 1000 units per second are 1 per millisecond, so 10 ms give 10 units. Both
    // axes get the full 10: the diagonal is not shortened to the length of a single move.
    frame(fps, 10);
    EXPECT_TRUE(camera->getPosition().equals(core::vector3df(10, 0, 10), 1e-3f));

    // The clone uses the constructor's map, even after the caller's array
    // changed.
    map[0].KeyCode = 1;
    fps->setKeyMap(map, 1);
    // By now the original listens to key code 1 alone, so the clone accepting 87 shows that it was
    // built from the map given at construction and not from the one in use.
    ISceneNodeAnimator* clone = fps->createClone();
    EXPECT_TRUE(clone->OnEvent(key(87, true)));
    EXPECT_EQ(static_cast<ISceneNodeAnimatorCameraFPS*>(clone)->getMoveSpeed(), 1.0f);
    EXPECT_FALSE(fps->OnEvent(key(87, true)));
    clone->drop();
    fps->drop();
}

TEST_F(Controllers, FirstPersonWithCursorRecentresIt)
{
    TestCursor* cursor = new (EMH_DEFAULT) TestCursor();
    CSceneNodeAnimatorCameraFPS* fps = new (EMH_DEFAULT) CSceneNodeAnimatorCameraFPS(cursor, 100.0f);
    frame(fps, 0);
    cursor->Relative = core::position2d<f32>(0.75f, 0.5f);
    // This event carries the coordinates 0, 0, so the turn of 0.25 × 100 = 25 degrees must come
    // from the cursor's relative position.
    fps->OnEvent(mouse(EMIE_MOUSE_MOVED));
    frame(fps, 10);
    EXPECT_NEAR(yawOf(camera), 335.0, 1e-3);
    EXPECT_EQ(cursor->Relative, core::position2d<f32>(0.5f, 0.5f));
    frame(fps, 20);
    EXPECT_NEAR(yawOf(camera), 335.0, 1e-3) << "a centred cursor does not turn";
    fps->drop();
    cursor->drop();
}

TEST(OrbitController, EventsAbsorbedAndPassedOn)
{
    TestCursor* cursor = new (EMH_DEFAULT) TestCursor();
    CSceneNodeAnimatorCameraMaya* maya = new (EMH_DEFAULT) CSceneNodeAnimatorCameraMaya(cursor);
    for (s32 code = 0; code <= 6; ++code)
        EXPECT_TRUE(maya->OnEvent(mouse(static_cast<EMOUSE_INPUT_EVENT>(code)))) << code;
    // An absorbed event returns true. The wheel and code 8 are passed on, while code 9 is absorbed
    // again, so the accepted codes are not one unbroken range.
    EXPECT_FALSE(maya->OnEvent(mouse(EMIE_MOUSE_WHEEL)));
    EXPECT_FALSE(maya->OnEvent(mouse(static_cast<EMOUSE_INPUT_EVENT>(8))));
    EXPECT_TRUE(maya->OnEvent(mouse(static_cast<EMOUSE_INPUT_EVENT>(9))));
    EXPECT_FALSE(maya->OnEvent(key(38, true)));
    EXPECT_TRUE(maya->isMouseKeyDown(1) == false);
    maya->OnEvent(mouse(EMIE_RMOUSE_PRESSED_DOWN));
    EXPECT_TRUE(maya->isMouseKeyDown(2));
    maya->drop();
    cursor->drop();
}

TEST_F(Controllers, OrbitZoomStaysPositiveWhileHeldAndKeepsItsValueOnANegativeRelease)
{
    TestCursor* cursor = new (EMH_DEFAULT) TestCursor();
    CSceneNodeAnimatorCameraMaya* maya = new (EMH_DEFAULT) CSceneNodeAnimatorCameraMaya(cursor);
    const auto drag = [&](f32 x) {
        cursor->Relative.X = x;
        maya->OnEvent(mouse(EMIE_MOUSE_MOVED));
    };
    const auto distance = [&]() { return (camera->getPosition() - camera->getTarget()).getLength(); };

    frame(maya, 0);
    EXPECT_NEAR(distance(), 70.0f, 1e-3f);
    maya->OnEvent(mouse(EMIE_MMOUSE_PRESSED_DOWN));
    // This frame sees the button down with the cursor still at 0.5, which makes 0.5 the point the
    // drag is measured from.
    frame(maya, 0);
    drag(1.0f);
    frame(maya, 0);
    // The later step of 0.1 takes off 20 units, so this one of 0.5 asks for 70 - 100 = -30. While
    // the button is held the distance is kept at 0.1 instead.
    EXPECT_NEAR(distance(), 0.1f, 1e-4f);
    maya->OnEvent(mouse(EMIE_MMOUSE_LEFT_UP));
    frame(maya, 0);
    // The release would store -30, so the zoom from before the drag remains.
    EXPECT_EQ(maya->getCurrentZoom(), 70.0f);

    drag(0.5f);
    maya->OnEvent(mouse(EMIE_MMOUSE_PRESSED_DOWN));
    frame(maya, 0);
    drag(0.6f);
    // The button goes up before any frame has seen the cursor at 0.6. The next frame must still
    // count that last movement, giving 70 - 20 = 50.
    maya->OnEvent(mouse(EMIE_MMOUSE_LEFT_UP));
    frame(maya, 0);
    EXPECT_NEAR(maya->getCurrentZoom(), 50.0f, 1e-3f);
    EXPECT_NEAR(distance(), 50.0f, 1e-3f);
    maya->drop();
    cursor->drop();
}

TEST_F(Controllers, OrbitRotationTurnsAboutTheTarget)
{
    TestCursor* cursor = new (EMH_DEFAULT) TestCursor();
    CSceneNodeAnimatorCameraMaya* maya = new (EMH_DEFAULT) CSceneNodeAnimatorCameraMaya(cursor, -900.0f);
    frame(maya, 0);
    const core::vector3df target = camera->getTarget();
    maya->OnEvent(mouse(EMIE_LMOUSE_PRESSED_DOWN));
    frame(maya, 0);
    cursor->Relative.X = 0.6f; // 0.1 × −900 = 90 degrees in the x-z plane
    maya->OnEvent(mouse(EMIE_MOUSE_MOVED));
    maya->OnEvent(mouse(EMIE_LMOUSE_LEFT_UP));
    frame(maya, 0);
    // The offset from the target is compared rather than the position, so the check covers the
    // direction and the unchanged distance of 70 together.
    const core::vector3df d = camera->getPosition() - target;
    EXPECT_TRUE(d.equals(core::vector3df(0, 0, 70), 1e-3f)) << d.X << " " << d.Y << " " << d.Z;
    EXPECT_EQ(camera->getTarget(), target);
    maya->drop();
    cursor->drop();
}

TEST_F(Controllers, ControllersOnlyMoveCameras)
{
    ISceneNode* empty = smgr->addEmptySceneNode();
    CSceneNodeAnimatorCameraFPS* fps = new (EMH_DEFAULT) CSceneNodeAnimatorCameraFPS(nullptr);
    // This pointer position would turn a camera, so the unchanged node below shows that the
    // controller leaves other node types alone.
    fps->OnEvent(mouse(EMIE_MOUSE_MOVED, 480, 240));
    fps->animateNode(empty, 0);
    EXPECT_EQ(empty->getPosition(), core::vector3df(0, 0, 0));
    fps->drop();

    ICameraSceneNode* fpsCamera = smgr->addCameraSceneNodeFPS();
    EXPECT_EQ(smgr->getActiveCamera(), fpsCamera);
    ASSERT_EQ(fpsCamera->getAnimators().getSize(), 1u);
    EXPECT_EQ((*fpsCamera->getAnimators().begin())->getType(), ESNAT_CAMERA_FPS);
    ICameraSceneNode* mayaCamera = smgr->addCameraSceneNodeMaya();
    EXPECT_EQ(smgr->getActiveCamera(), mayaCamera);
    EXPECT_EQ((*mayaCamera->getAnimators().begin())->getType(), ESNAT_CAMERA_MAYA);
}
